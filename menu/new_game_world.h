// A new world, step by step: what start_new_game runs between the player's
// confirmation and the start choices, and after them. Each phase runs to its
// end before the next begins; a phase that returns 0 has shown its message
// and set game_mode 1 (a history that cannot be emptied leaves game_mode as
// it was: back to the MENU).
#pragma once

// Progress line, reset of the world tables, facility catalogue, each
// university's facilities and money.
void new_game_reset_phase();
// Runner names, then grade, school and id by slot.
void new_game_names_phase();
// Initial fame and coaching values, record initialisation and seeds.
int new_game_values_phase();
// Switches, progress line and the 1600 university runners.
void new_game_create_univ_phase();
// The 26,115 high-school runners (after the university freshmen).
void new_game_create_hs_phase();

// All of the above in order, with the input check and the check that the
// history files can be emptied first, their emptying after the reset and
// the freshman assignments after each creation, then the opening state
// (date, weather, game_mode 10, screen_state 3). Returns 1 when the world
// stands.
int generate_new_world();

// After the start choices: spurt and tenacity, the coaching tips page (when
// show_tips), the final ranking and selections, the first chronicle lines.
int finish_new_world(int show_tips);
