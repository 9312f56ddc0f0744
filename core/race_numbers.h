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
// A season's year any game can have written: 1 (the first season) to the
// calendar's last year (MAX_SAVED_YEAR). The history files outlive the save
// set (a new game, an older save loaded), so a year after the loaded game's
// own is still a real one.
bool year_in_range(int year);
// A calendar month 1..12 and a day of the month 1..31.
bool month_in_range(int month);
bool day_in_range(int day);

// ---- numbers of the save set that the screens only show ----------------------

// A count that grows by one a season at most (wins, appearances, titles,
// seasons in a division): 0 to the calendar's last year.
bool season_count_in_range(int count);
// A record's or a best time's date: "%d年%d月%d日" with each number outside
// what the game writes (year_in_range, month 1..12, day 1..31, or 0
// throughout for "none yet") as dashes. Returns out.
const char* date_text(char* out, int size, int year, int month, int day);
// The year a record was set: a year_in_range, or 0 ("none yet").
bool record_year_in_range(int year);
// A 0-based place or leg as shown, plus one: the "%*d" text of value + 1 for
// -1 ("none", drawn as 0) .. hi, else dashes of the field's width.
const char* shown_place_text(char* out, int size, int value, int hi, int width);
// A best or entry time in whole seconds as "%3d分%02d秒" (minutes not
// wrapped), or "---分--秒" for a time outside race_time_in_range. Returns out.
const char* best_time_text(char* out, int size, double t);
// A time as a ranking key: itself in race_time_in_range, else one key after
// every time in range, so that every impossible time ranks alike.
double ranked_time(double t);
// The "%+d" text of value in lo..hi, else dashes of width. Returns out.
const char* signed_number_text(char* out, int size, int value, int lo, int hi, int width);
// A runner's counts of limit breaks, limit hits and growth steps: at most
// one a day over his seven seasons.
inline constexpr int MAX_RUNNER_COUNT = 9999;
// A runner's 1..99 attributes, and his condition 0..100.
inline constexpr int RUNNER_ABILITY_MIN = 1, RUNNER_ABILITY_MAX = 99, RUNNER_CONDITION_MAX = 100;
// A runner's fatigue as shown, less the charge of a race already counted in
// it: the "%*d" text of fatigue - charge for a fatigue of 0..FATIGUE_MAX, else
// dashes of width (number_text). Returns out.
const char* fatigue_text(char* out, int size, int fatigue, int charge, int width);
// A record's year (record_year_in_range) as "%*d", else dashes. Returns out.
const char* record_year_text(char* out, int size, int year, int width);
// A season count (season_count_in_range) as "%*d", else dashes. Returns out.
const char* season_count_text(char* out, int size, int count, int width);

// ---- numbers of the history files ------------------------------------------

// A season's year read from a file: "%d" for a year_in_range, else "--".
// Returns out.
const char* year_text(char* out, int size, int year);
// A grade read from a file: "%d" for lo..grades (1..HS_GRADES or
// 1..UNIV_GRADES; lo 0 where the game writes 0 for "no runner"), else "--".
// Returns out.
const char* grade_text(char* out, int size, int grade, int lo, int grades);
// A whole number of seconds read from a file as a signed difference: "%+d秒"
// for a finite value whose magnitude is at most MAX_FILE_TIME, else "--秒".
// Returns out.
const char* seconds_diff_text(char* out, int size, double seconds);
// A turn's date read from a file: "%d年%d月上旬" (day 5), "中旬" (15) or "下旬"
// (25), each number or the third shown as dashes ("--年--月--") outside the
// year_in_range, the month_in_range and those three days. Returns out.
const char* turn_date_text(char* out, int size, int year, int month, int day);

// The climb of a 100 m step: the runner's speed is multiplied by 1 -
// (UPHILL_DRAG - his uphill skill term) * (slope / 0.01), held at
// MIN_CLIMB_FACTOR so that no slope makes a step negative or infinite.
inline constexpr double UPHILL_DRAG = 0.044;
inline constexpr double MIN_CLIMB_FACTOR = 0.01;
// The steepest slope a course may hold, either way: the climb that halves
// the speed of a runner without climbing skill (uphill 0), about 0.114. Up to
// it the factor follows the slope and no step takes more than twice its flat
// time, so a race on any accepted course stays within the times the files
// hold and is ranked by them; steeper, the factor falls towards its floor,
// where steps take 100 times as long. A descent speeds a runner up by 1 +
// (0.00965 + his downhill skill term) * (-slope / 0.01), with no limit of its
// own: it is held to the same bound.
inline constexpr double MIN_COURSE_CLIMB_FACTOR = 0.5;
inline constexpr double MAX_COURSE_SLOPE = (1.0 - MIN_COURSE_CLIMB_FACTOR) * 0.01 / UPHILL_DRAG;

// A 0-based place as the "%*d" text of place + 1 (width 0: no padding), or
// dashes of the field's width for a place outside race_place_in_range
// (number_text).
const char* place_number_text(char* out, int size, int place, int width);
