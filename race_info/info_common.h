// Pieces the race information screens share: the row stripes and frames,
// time texts, wrapping, the stable sort of the scratch rankings and the wait
// of the read-only pages.
#pragma once

#include "core/world.h"

enum { INFO_ROW_PITCH = 25 };

// The dark green band of an even row, across the screen.
void info_stripe(int y1, int y2);
// The player's double red frame: the rectangle and one a pixel taller.
void info_red_frame(int x1, int y1, int x2, int y2);

// Whole seconds, cut toward zero (trunc_to_int).
int info_seconds(double t);
// "%2d分%02d秒", "%02d分%02d秒" and "%2d時間%02d分%02d秒" of a time; dashes
// for a time no race can give (time_text).
void info_minutes_text(char* out, int size, double t);
void info_minutes_text_02(char* out, int size, double t);
void info_hours_text(char* out, int size, double t);

// v - 1 from 0 to last, v + 1 from last to 0.
int info_wrap_back(int v, int last);
int info_wrap_forward(int v, int last);

// A thick line: drawn as given and moved one pixel left, right, up and down.
void info_thick_line(int x1, int y1, int x2, int y2, unsigned colour);

// End of a pass: sleep 1 ms and pump; 1 when the window went away (game_mode
// is then 1).
int info_pass_end();

// Waits for a left click released inside the rectangle (and, with key >= 0,
// for that key pressed and released); returns then, or when the game ends.
void info_wait_back(int x1, int y1, int x2, int y2, int key);

// "Hit Any Key" style messages: cleared screen, the text at (x, y), flip, key.
void info_message(int x, int y, const char* text);

struct UnivRaceDesc;
struct UnivRaceSource;

// The ekiden of a race code (1, 10, 11), or null.
const UnivRaceDesc* info_univ_race(int race_code);
// The live world (replay 0) or the last-race copies (replay 1).
void info_univ_source(int replay, UnivRaceSource* source);
// The leg a runner has in the race at his own grade; -1 for none and for a
// grade outside 1..4 (an empty slot of a last-race copy).
int info_univ_runner_leg(const UniversityRunner& r, int (UniversityRunner::*entry)[UNIV_GRADES]);
int info_hs_runner_leg(const HighSchoolRunner& r, int (HighSchoolRunner::*entry)[HS_GRADES]);
// A school or university name, "" for a number out of range.
const char* info_univ_name(const University* teams, int u);
const char* info_school_name(const HighSchool* schools, int count, int s);
