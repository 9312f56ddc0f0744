// The school screen (学校画面): one high school or university at a time,
// chosen by two tabs; the university page has a records view and a
// facilities view with a runner model in the university's uniform.
// draw_school_screen draws it whole and flips; school_screen_loop is its
// input loop, run by the main loop while screen_state is 2.
#pragma once

#include "core/world.h"

void draw_school_screen();
void school_screen_loop();

enum { HS_LIST_PAGES = 88, UNIV_LIST_PAGES = 2 };

// 1 when the shown school of the page is the player's own.
int shown_school_is_players();

// Coaching power shown: the high school's coaching plus its great-coach
// bonus; the university's plus the training effect of every owned facility.
int hs_coaching_power(int school);
int univ_coaching_power(int university);

// One race's block of a school page at x: its title (green) at y 112, the
// summary lines (wins and best place, or those and appearances) and the
// places of the five latest editions; numbers the game cannot have written
// show as dashes.
enum { SUMMARY_NONE = 0, SUMMARY_WINS_BEST = 1, SUMMARY_ALL = 2 };
void draw_history_block(int x, const char* title, const RaceHistory& h, const int* summary, int lines);
// A high school's 1500 m, 5000 m and 10000 m records with their holders and
// dates and its best-seven averages with their ranks, from y 350.
void draw_hs_records(const HighSchool& h);
