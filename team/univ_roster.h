// The university roster (所属選手タイム一覧): the 40 runners of
// shown_university, sorted by any of 21 keys, best or recent times, 40 rows
// or 20 a page; the player's own runners' training targets change with left
// and right clicks, and a click on a name opens the player screen on him.
// Read-only (no picks, no targets) while new_game_in_progress is set.
#pragma once

// 1 = 20 rows a page, 0 = all 40; the page 0..1. Shared with the runner
// lists of the entry screens, not saved.
extern int university_list_paged;
extern int university_list_page;

void univ_roster_loop();
void draw_univ_roster(int university);

// A runner's number under a sort key 0..20 of the university lists (best or
// recent times by university_list_sort_key); 0 for any other key.
double univ_roster_sort_value(int runner, int key);

// The runners of a university in roster order into list; the count.
int order_univ_roster(int university, int list[40]);

// ---- the parts the entry and camp screens share with the roster -------------

// The sort headers (21 keys) and the best / recent switch; the second form
// greys the header of grey_key (-1: none) instead of runner_list_view's.
void draw_univ_list_headers();
void draw_univ_list_headers_grey(int grey_key);
// The ability letters of a row at x 190..212 (by ability_display_mode).
void draw_univ_list_letters(int runner, int y);
// A screen that sorts its list by its own values sets the sort hook (the key
// of each of the 1600 runners); one that draws its own columns the row hook
// (in place of draw_univ_list_row). Both null by default.
extern double (*univ_list_sort_hook)(int runner);
extern void (*univ_list_row_hook)(int runner, int y);
// "20人表示へ" or "40人表示へ" at (x,0); when paged also the page line at (700,0).
void draw_univ_list_size_button(int x);
// 20 rows when paged, else 40; the text line of a row slot.
int univ_list_rows();
int univ_list_row_y(int r);
// A runner's columns from x 70 on; targets_editable draws the player's
// training targets green (the roster changes them), else grey.
void draw_univ_list_row(int runner, int y, int targets_editable);
// The bands and the rows of a university's 40 runners in list order (the page
// shown when paged), rebuilding list_row_runners; draw_cell (may be null)
// adds the cell at x 2 of each drawn row.
void draw_univ_list_rows(int university, int targets_editable, void (*draw_cell)(int runner, int y));
// The runner on row r of the page shown; -1 for none.
int univ_list_row_runner(int r);

// Hot-spots in the lists' order; a hit sets the state, calls redraw and waits
// 200 ms. The best / recent switch and the 21 sort keys:
void test_univ_list_sort_spots(void (*redraw)());
// The row-size button at (x,0)-(x+96,16):
void test_univ_list_size_button(int x, void (*redraw)());
// Up and Down turn the page when paged:
void test_univ_list_paging(void (*redraw)());
// A left click on the name of a row at y opens the player screen on the
// runner (game_mode 10, screen_state 1, player_screen_kind 1); 1 when it did.
int open_univ_list_name(int y, int runner);
