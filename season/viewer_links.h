// Screens of other parts of the game that the recruiting events and cards
// open. They are declared weak so that this code links before those screens
// are in the tree; a call is skipped while its screen is missing.
#pragma once

void previous_race_menu_loop() __attribute__((weak));
extern int last_race_menu_from_scouting __attribute__((weak));
void hs_team_result_summary_loop(int school, int race) __attribute__((weak));
void hs_race_result_summary_loop(int school, int race) __attribute__((weak));
void hs_own_records_loop(int race) __attribute__((weak));
void hs_race_records_loop(int race) __attribute__((weak));

// The text of the last high-school name search, shared with the other
// school searches.
extern char school_search_text[13];
