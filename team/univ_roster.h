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
