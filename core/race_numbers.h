// Times and places as a race produces them, for the numbers read back from
// history files: the range checks a reader makes, and texts that a screen
// can draw for any value (a number no race can produce shows as dashes,
// never as an overflowed or garbled figure).
#pragma once

#include "core/world.h"

// The longest time in seconds any file may hold: the mark of a runner not
// running the leg (3600001.0). "No time yet" (360001.0) lies below it.
inline constexpr double MAX_FILE_TIME = 3600001.0;
// Places are 0-based; a file may hold up to this one (far beyond any field).
inline constexpr int MAX_FILE_PLACE = 99998;

// True for a time of 0..MAX_FILE_TIME seconds; false for NaN, the
// infinities, negatives and anything longer.
bool race_time_in_range(double t);
// True for a 0-based place of 0..MAX_FILE_PLACE (-1, "none", is not one).
bool race_place_in_range(int place);

// The same over count values: every time in range.
bool race_times_in_range(const double* t, int count);
// Course slopes (rise per metre): finite, at most MAX_COURSE_SLOPE either
// way.
bool course_slopes_in_range(const double* slope, int count);

// A 0-based place as the "%2d" text of place + 1, or "--" for a place
// outside race_place_in_range. Returns out.
const char* place_text(char* out, int size, int place);

// The forms of a time, cut to whole seconds.
enum TimeForm {
    TIME_HMS,      // "%d時間%02d分%02d秒"
    TIME_HMS_2,    // "%2d時間%02d分%02d秒"
    TIME_MS,       // "%2d分%02d秒", minutes not wrapped at 60
    TIME_MS_02,    // "%02d分%02d秒", minutes not wrapped at 60
    TIME_HMS_02,   // "%02d時間%02d分%02d秒"
};
// A time in the given form, or the form with dashes for its numbers ("--時間
// --分--秒", "--分--秒") for a time outside race_time_in_range. Returns out.
const char* time_text(char* out, int size, TimeForm form, double t);

// Whole numbers read from a file for a screen: the "%*d" text of value (width
// 0: no padding) when it lies in lo..hi, else dashes as wide as the field
// (width characters, at least two), so every impossible value draws the
// same. Returns out.
const char* number_text(char* out, int size, int value, int lo, int hi, int width);
// A season's year the game can have written: 1 (the first season) to the
// current one.
bool year_in_range(int year);
// A calendar month 1..12 and a day of the month 1..31.
bool month_in_range(int month);
bool day_in_range(int day);

// The climb of a 100 m step: the runner's speed is multiplied by 1 -
// (UPHILL_DRAG - his uphill skill term) * (slope / 0.01), held at
// MIN_CLIMB_FACTOR so that no slope makes a step negative or infinite.
inline constexpr double UPHILL_DRAG = 0.044;
inline constexpr double MIN_CLIMB_FACTOR = 0.01;
// The steepest slope a course may hold, either way: the climb on which a
// runner without climbing skill (uphill 0) reaches MIN_CLIMB_FACTOR (0.225).
// Steeper, the factor no longer follows the slope and every such runner's
// steps take 100 times as long. A descent speeds a runner up by 1 +
// (0.00965 + his downhill skill term) * (-slope / 0.01), with no limit of its
// own: it is held to the same bound.
inline constexpr double MAX_COURSE_SLOPE = (1.0 - MIN_CLIMB_FACTOR) * 0.01 / UPHILL_DRAG;

// A 0-based place as the "%*d" text of place + 1 (width 0: no padding), or
// dashes of the field's width for a place outside race_place_in_range
// (number_text).
const char* place_number_text(char* out, int size, int place, int width);
