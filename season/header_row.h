// The header row shared by the main screens (news, player, school, previous
// races, records): the eight buttons at the top, the date and its weather at
// y 30, the hit test in the fixed order every screen uses, and the standard
// move each button makes.
#pragma once

enum HeaderButton {
    HEADER_NONE = -1,
    HEADER_MENU = 0,
    HEADER_PLAYER,
    HEADER_SCHOOL,
    HEADER_PREVIOUS_RACES,
    HEADER_RECORDS,
    HEADER_COACH_CAREER,
    HEADER_NEWS,
    HEADER_ADVANCE,
    HEADER_BUTTONS
};

// The eight labels at y 0 in the 16 px font: the current screen's in grey,
// the others in green. current is a HeaderButton (HEADER_NONE: all green).
void draw_header_row(int current);

// "%d年%d月上旬/中旬/下旬" at (0,30), the temperature word at (128,30) and the
// wind word at (180,30), in grey.
void draw_date_and_weather();

// The weather words of a temperature and a wind class; a class outside 1..4
// reads as the mild one ("適温", "無風").
const char* temperature_word(int temperature);
const char* wind_word(int wind);

// Tests the buttons in the fixed order 監督実績, MENU, 選手画面, 学校画面,
// 前回大会, 記録画面, ニュース, 進む(ENTER)＞＞ and then the ENTER key (acting
// once released); the current screen's button is skipped. Returns the first
// button clicked with the left button (clicks count on release inside), or
// HEADER_NONE. A right click does nothing.
int check_header_row(int current);

enum { HEADER_STAY = 0, HEADER_LEAVE = 1, HEADER_STAY_REDRAW = 2 };

// The standard move of a button, after the 200 ms wait: MENU, 選手画面 (with
// the shown school taken from the shown runners), 学校画面, 前回大会, 記録画面
// and ニュース set screen_state; 進む sets game_mode 55 while an entry screen
// of the date has been opened, otherwise opens the news screen; 監督実績 opens
// the coach-career page and comes back. Returns HEADER_LEAVE when the caller's
// screen is to be left, HEADER_STAY_REDRAW when a page was shown over it, and
// HEADER_STAY when nothing happened (a screen that is not in the game yet).
int header_row_switch(int button);

// 1 when the main-screen loop for a screen_state value is in the game.
int main_screen_ready(int screen);
