// The easy start's university picker: choose the university to coach and
// edit any university of the new world before the first season.
#pragma once

// Draws the picker for shown_university and university_select_page, with the
// ranking recomputed, and flips.
void draw_univ_picker();

// Runs until the player confirms a valid world (shown_university is then his
// choice and every university's funds are recomputed) or game_mode is 1.
void univ_picker_loop();

// Ranks the universities by the sum of their ten best desk half-marathon
// times into university_order / university_order_keys; the place (0-based)
// of a university in that order.
void rank_universities_by_half();
int university_half_place(int university);

// Moves every runner of one university to the other and back the other way.
void exchange_univ_squads(int a, int b);

// 0 when every university holds 40 runners; otherwise draws the failure
// message (not flipped) and returns 1.
int draw_univ_squad_check_failure();

// The dormitory cycle none -> 0 -> 1 -> 2 -> 3 -> none; the sports-scholarship
// cycle none -> 4 -> 5 -> 6 -> none (the new system acquired in year 1).
void cycle_dormitory(int university);
void cycle_scholarship_system(int university);

// Funds of every university from its facilities, as the confirmation sets them.
void recompute_university_funds();

// Failure messages of the confirmation checks in their order, at most 6,
// each up to 160 bytes; returns how many.
int univ_confirmation_failures(char messages[6][160]);
