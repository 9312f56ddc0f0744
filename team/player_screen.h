// The player screen (選手画面): one school at a time, high school or
// university, with the school list, the runner list and the card of the
// shown runner. draw_player_screen draws it whole; player_screen_loop is its
// input loop, run by the main loop while screen_state is 1.
#pragma once

#include "core/world.h"

void draw_player_screen();
void player_screen_loop();

// The runners of a school in list order: highest grade first, within a grade
// in ascending pool index. Returns the count (15 and 40 in a sound world; at
// most 5 or 10 of a grade are listed); a school number outside the tables
// gives an empty list.
int list_hs_runners(int school, int list[HS_RUNNERS_PER_SCHOOL]);
int list_univ_runners(int university, int list[UNIV_GRADES * UNIV_RUNNERS_PER_GRADE]);

// The runner of the lowest pool index whose grade is 1..3 (1..4); -1 when none.
int first_hs_runner_of_school(int school);
int first_univ_runner_of_school(int university);

// 1 when the index names a runner of the pool.
inline int valid_hs_runner(int runner) { return runner >= 0 && runner < HS_RUNNERS; }
inline int valid_univ_runner(int runner) { return runner >= 0 && runner < UNIV_RUNNERS; }

// The name of a high school, university, prefecture or region; "" outside the tables.
const char* hs_name(int school, char buffer[NAME_LEN]);
const char* univ_name(int university, char buffer[NAME_LEN]);
const char* prefecture_name_of_school(int school, char buffer[NAME_LEN]);
const char* region_name_of_school(int school, char buffer[NAME_LEN]);

enum { PLAYER_HS_PAGES = 88, SCHOOLS_PER_PAGE = 20, RUNNERS_PER_PAGE = 20 };

// The letter "S".."E" of a rating index 0..5 ("" outside), one buffer per
// index so that one format can take several.
const char* index_letter(int index);

// Parts of the university card that the graduates list repeats: a time with
// its date ("%s%3d分%02d秒(%d年%d月%d日)") and the nine race-history blocks.
void draw_univ_time(int x, int y, const char* label, int t, const int date[3]);
// The recent and best 5000 m, 10000 m and half-marathon times with their dates.
void draw_univ_recent_and_best(const UniversityRunner& u);
void draw_univ_history(const UniversityRunner& u);

// A card's injury, fatigue and condition on y 60 from x 550; "限界突破回数%2d回"
// at (x, y) for a runner with any limit breaks. A fatigue, condition or
// count the game cannot have written shows as dashes.
void draw_health(int injured, int fatigue, int condition);
void draw_limit_breaks(int x, int y, int limit_breaks);

// Colours of the screens.
unsigned colour_grey();
unsigned colour_green();
unsigned colour_dark_grey();
unsigned colour_red();
unsigned colour_yellow();

// A stored 0-based leg or place as shown: plus one (held at the int range).
inline int shown_number(int stored) { return stored == 2147483647 ? stored : stored + 1; }
