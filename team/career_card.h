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

// Time texts of the cards: an entry or best time as whole minutes and
// seconds, and a race time truncated first (the stored no-result values
// print as they are).
void split_best_time(double t, int* minutes, int* seconds);
void split_race_time(double t, int* minutes, int* seconds);

// A time of a runner's record with its date at (x, y): "%s%3d分%02d秒(%d年%d月
// %d日)" with the label; a time or date number no race or calendar gives shows
// as dashes (best_time_text, date_text).
void draw_dated_time(int x, int y, const char* label, double t, const int date[3]);
// A university runner's recent and best 5000 m, 10000 m and half-marathon
// times with their dates, as draw_dated_time draws them.
void draw_univ_dated_times(const UniversityRunner& u);
