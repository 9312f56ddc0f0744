// The entries of the four high-school relays: one contract and one screen,
// driven by each relay's parameters. An entry loop prepares once per date
// (entry_done): the spring's invitation, the announcement, the course, this
// season's leg entries cleared and the computer's line-ups; then, while the
// player coaches a school of the field, the screen on which he puts one of
// his runners on each leg.
//
// On return game_mode is still 55 (the entries are complete, the drivers
// follow), 10 (the player left through the header row; the turn returns and
// this entry resumes its screen at the next advance) or 1 (a course file or
// the message pump failed).
#pragma once

void prefecture_qualifier_entry_loop();
void regional_meet_entry_loop();
void national_hs_ekiden_entry_loop();
void spring_ekiden_entry_loop();

// The entry screen of the player's high school, drawn whole and flipped;
// they write list_row_runners.
void draw_prefecture_qualifier_entry();
void draw_regional_meet_entry();
void draw_national_hs_ekiden_entry();
void draw_spring_ekiden_entry();

// The shared loop and screen, by HsRelay.
void hs_entry_loop(int relay);
void draw_hs_entry(int relay);

// The header buttons MENU .. 記録画面 of the high-school entry screens: 1 when
// one was clicked (200 ms wait, screen_state set, for 選手画面 the shown
// school taken from the shown runner, game_mode 10); the caller returns.
int test_hs_entry_header_row();
// A click on a name of the 15 rows (list_row_runners, y 50 + 30 k): 1 when
// the player screen is to open on him (shown runner and school set,
// screen_state 1, game_mode 10); the caller returns.
int test_hs_entry_names();
