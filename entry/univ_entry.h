// The entry loops and screens of the university ekidens, built from one race
// descriptor: the preparation once per date (announcement, course, the
// computer's line-ups, the player's legs cleared when he coaches), then, when
// he coaches and his university runs, the table of his 40 runners on which a
// click on a runner's leg cell cycles his leg.
//
// Outcome in game_mode: unchanged = the line-up is complete, go on to the
// race; 10 = left through the header row (screen_state set), the next 進む
// shows the screen again as it was left; 1 = the game ends.
#pragma once

#include "entry/course.h"
#include "entry/univ_lineups.h"

struct UnivEkidenRace {
    int month;                     // the race is on day 5 of this month
    UnivFieldFlag in_field;        // runs_october ...
    UnivLegField legs;             // october_leg ...
    CourseCaller course;
    const char* announcement;      // "大学　10月駅伝"
    const char* screen_title;      // "%d年10月駅伝" with current_year
    int summary_legs;              // legs in the paged view's summary
    int size_button_x;             // the row-size button at (x,0)-(x+96,16)

    // Steps of the preparation. computer_lineups gives every university in
    // the field its legs (they are all -1 before); it and explanation_page
    // return 0 when the game is to end (game_mode 1 set). progress_frame runs
    // before the course is loaded, explanation_page after the player's legs
    // were cleared; both may be null.
    void (*progress_frame)();
    int (*computer_lineups)();
    int (*explanation_page)();

    // The screen's own view: draw_view draws everything between the header
    // row and the leg summary (null: sort headers and the ability rows);
    // test_view_spots tests the spots from コース紹介 to the sort keys (null:
    // コース紹介, best / recent and the 21 sort keys).
    void (*draw_view)();
    void (*test_view_spots)();
};

extern const UnivEkidenRace october_ekiden_race;
extern const UnivEkidenRace november_ekiden_race;

void univ_ekiden_entry_loop(const UnivEkidenRace& race);
void draw_univ_ekiden_entry(const UnivEkidenRace& race);

void october_ekiden_entry_loop();
void november_ekiden_entry_loop();
void draw_october_ekiden_entry();
void draw_november_ekiden_entry();

// The New Year ekiden: its screen adds the prediction view and the automatic
// assignment. Screen state, not saved: entry_view_mode 0 ability / 1
// prediction view; prediction_sort_key a leg type 0..9 or 16 / 17 for the
// two ability columns; sort_by_prediction 1 when both views sort by it.
extern int entry_view_mode;
extern int prediction_sort_key;
extern int sort_by_prediction;
void new_year_ekiden_entry_loop();
void draw_new_year_ekiden_entry();

// ---- parts the entry screens and the summer camp share ------------------------

// 1 when the player sets his university's entries himself: no holiday and
// university coaching not handed to the computer.
int player_coaches_university();

// The entry notice over the last frame: the title, "次の画面で出場選手を決定し
// てください", a key, 400 ms. 0 when the window went away (game_mode 1).
int show_entry_announcement(const char* title);

// MENU, 選手画面, 学校画面, 前回大会, 記録画面 and 大会へ進む＞＞ at y 0, green.
void draw_entry_header_row();
// The header buttons MENU .. 記録画面: 1 when one was clicked (200 ms wait,
// screen_state set, game_mode 10); the caller returns.
int test_entry_header_row();
// "大会へ進む＞＞" clicked, or ENTER pressed and released (while the window is
// inactive the typed characters are dropped instead).
int entry_advance_requested();

// For views that replace the default: the leg cell of a row, the ability
// rows, the redraw of the race on screen, and the 200 ms wait after an action.
void draw_univ_entry_leg_cell(int runner, int y);
void draw_univ_entry_ability_view();
void redraw_univ_entry();
