// The records screen (記録画面), screen_state 5: all-time lists, current
// bests, ekiden records, averages, winners and rankings of the high schools
// (records_screen_kind 0) or the universities (1), one of 25 categories at a
// time. draw_records_screen draws it whole; records_screen_loop is its input
// loop, run by the main loop while screen_state is 5.
#pragma once

enum { RECORDS_CATEGORIES = 25, RECORDS_LISTED = 10 };

// Grade filters of categories 3..5 (0 = every grade), the page of the
// all-time winners (category 21), kept for the whole run but not saved.
extern int records_hs_grade_filter;
extern int records_univ_grade_filter;
extern int records_winners_page;
// Pool indices of the ten rows of the last drawing of categories 3..5.
extern int records_listed_runners[RECORDS_LISTED];

// Notice flipped first, then the frame and the selected category's page.
// When the message pump fails while a winners file is read, game_mode is 1
// and nothing more is drawn or flipped.
void draw_records_screen();
void records_screen_loop();

// The page of one category below the frame; no clear, no flip. 0 when the
// message pump failed while a winners file was read (game_mode is then 1).
int draw_hs_records_category(int category);
int draw_univ_records_category(int category);

// The frame's label of a category ("" for a row without one).
const char* records_category_label(int kind, int category);
