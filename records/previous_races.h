// The previous-race menu (前回大会) and what it opens of the university races:
// the three ekiden viewers, the qualifier and student-half viewers, the
// November qualifier result, the result summaries and the course profile.
// Every viewer reads its race's snapshot into the last-race copies when it
// opens; the copies stay loaded for whatever it opens.
#pragma once

#include "race_view/univ_replay.h"

#include "core/world.h"

// 1 while the recruiting screens have the menu open (header row replaced).
extern int last_race_menu_from_scouting;

// 0: the next replay of a previous race starts afresh (the replays set it to 1).
extern int replay_setup_done;

// ---- the menu ------------------------------------------------------------------

enum PreviousRaceItem {
    PREV_STUDENT_HALF,
    PREV_OCTOBER_EKIDEN,
    PREV_NOVEMBER_QUALIFIER,
    PREV_NOVEMBER_EKIDEN,
    PREV_NEW_YEAR_QUALIFIER,
    PREV_NEW_YEAR_EKIDEN,
    PREV_PREFECTURE_QUALIFIERS,
    PREV_REGIONAL_MEETS,
    PREV_NATIONAL_HS_EKIDEN,
    PREV_SPRING_EKIDEN,
    PREV_RACE_ITEMS
};

// 1 from the turn after the race's first edition in a game (the date only).
int previous_race_item_available(int item, int year, int month, int day);

void draw_previous_race_menu();
void previous_race_menu_loop();

// ---- university ekiden viewers -------------------------------------------------

void previous_new_year_ekiden_loop();
void previous_november_ekiden_loop();
void previous_october_ekiden_loop();
void draw_previous_new_year_ekiden();
void draw_previous_november_ekiden();
void draw_previous_october_ekiden();

// ---- qualifier and student-half viewers ----------------------------------------

void previous_new_year_qualifier_loop();
void previous_student_half_loop();
void draw_previous_new_year_qualifier();
void draw_previous_student_half();
void draw_previous_new_year_qualifier_course_info();
void draw_previous_student_half_course_info();

// ---- November qualifier result -------------------------------------------------

void previous_november_qualifier_loop();
void draw_previous_november_qualifier();

// ---- result summaries (race codes 1, 10, 11; the team page also 101, 111) ----------

void univ_team_result_summary_loop(int university, int race_code);
void draw_univ_team_result_summary(int university, int race_code);
// The rows of a relay's team summary (codes 1, 10, 11) without clearing or
// flipping: the title at (300,title_y), the rest below it as on the page.
void draw_univ_team_ekiden_summary(int university, int race_code, int title_y);
void univ_race_result_summary_loop(int race_code);
void draw_univ_race_result_summary(int race_code);
// The wait of a page drawn alone: fresh press, then a click on "戻る"
// (0,18)-(50,34); a failed pump sets game_mode 1.
void wait_summary_back();

// ---- course profile of the loaded race ------------------------------------------

void draw_previous_ekiden_course_info();
void previous_ekiden_course_info_loop();

// ---- screens of other parts that these open ------------------------------------

void previous_prefecture_qualifier_loop(int prefecture);
void previous_regional_meet_loop(int region);
void previous_national_hs_ekiden_loop();
void previous_spring_ekiden_loop();
void draw_previous_prefecture_qualifier(int prefecture);
void draw_previous_regional_meet(int region);
void draw_previous_national_hs_ekiden();
void draw_previous_spring_ekiden();
