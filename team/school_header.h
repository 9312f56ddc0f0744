// ---- TEMPORARY: the school screen's header row until the shared one of the
// main screens lands; then both bodies become calls to it.
#pragma once

// The eight buttons at y 0 ("学校画面" grey) and the date and weather at y 30.
void draw_school_header_row();

// "監督実績" first, then MENU, 選手画面, 前回大会, 記録画面, ニュース and
// 進む(ENTER)＞＞ (or ENTER), each with its move. 1 when the school screen is
// to be left (screen_state or game_mode set), 0 otherwise.
int test_school_header_row();
