// The easy start's high-school picker: choose the high school to coach and
// edit any school of the new world before the first season.
#pragma once

// Draws the picker for shown_high_school and high_school_select_page, with
// the uniform preview, and flips.
void draw_hs_picker();

// Runs until the player clicks the confirm button (shown_high_school is his
// choice) or game_mode is 1.
void hs_picker_loop();

// Moves every runner of one school to the other and back the other way.
void exchange_hs_squads(int a, int b);

// The school at a 1500 m best-seven place (0-based), nationally or within a
// prefecture; -1 when no school holds it.
int hs_at_national_place(int place);
int hs_at_prefecture_place(int prefecture, int place);

// 0 when every school holds 15 runners; otherwise draws the failure message
// (not flipped) and returns 1.
int draw_hs_squad_check_failure();

// Makes school s the shown one: its page and its first runner of grade 1..3.
void show_high_school(int s);
