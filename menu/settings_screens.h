// The nine settings screens of the MENU. Each draws its page, takes the
// player's choice or number, rewrites its settings file and returns.
#pragma once

void strain_settings_loop();
void condition_fatigue_settings_loop();
void limit_face_settings_loop();
void provisional_limit_settings_loop();
void injury_settings_loop();
void growth_type_settings_loop();
void special_training_settings_loop();
void runner_chronicle_settings_loop();
void window_mode_settings_loop();
