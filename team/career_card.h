// The high-school career card (高校時代の成績) of a university runner, and the
// part of it that the player screen's high-school card shares: the 1500 m
// entry time, the three best times, the memo and the six race histories.
#pragma once

#include "core/world.h"

// Entry and best times, memo (label in the given colour) and the race
// histories of grades 3, 2 and 1 of a high-school record; school names the
// region of the regional-meet heading.
void draw_hs_record_body(const HighSchoolRunner& r, unsigned memo_label_colour);

// Clear, draw the card of the record, flip; no waiting.
void draw_hs_career_card(const HighSchoolRunner& r);
void draw_univ_runner_hs_career();   // university_runner_hs_careers[shown_university_runner]
void draw_graduate_hs_career();      // graduate_view_hs_careers[graduate_view_row]

// The caller's wait after drawing a card: until a left click on "戻る"
// (10,30)-(90,46); ends at once when game_mode is 1, and sets it to 1 when
// the message pump fails.
void wait_career_card_back();

// A best time with its date, "%s%3d分%02d秒(%d年%d月%d日)" of label, time and
// date, any number the game cannot have written as dashes.
void draw_best_time(int x, int y, const char* label, double t, const int date[3]);
// One grade's row of a race history: "%d年" at x, the leg "%2d区" at leg_x
// (none when leg_x < 0), the place "%*d位" of place_width at place_x and the
// time "%02d分%02d秒" at time_x; a leg, place or time the game cannot have
// written shows as dashes.
void draw_history_entry(int x, int y, int grade, int leg_x, int leg, int place_x, int place_width, int place,
                        int time_x, double time);

