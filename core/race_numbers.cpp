/*
 * Checks numbers read from files against the ranges the game accepts and turns them into text for
 * the screens. The text functions write into the caller's buffer and return it, so a call can
 * stand directly as an argument of a drawing or formatting call. Most whole numbers end up in
 * number_text, which prints a value inside its bounds and dashes otherwise; callers force the
 * dashes by passing a value outside the bounds.
 */
#include "core/race_numbers.h"

#include <cstdio>

#include "core/runner_model.h"
#include "core/save_game.h"

bool race_time_in_range(double t)
{
    return t >= 0.0 && t <= MAX_FILE_TIME;   // false for NaN
}

bool race_place_in_range(int place)
{
    return place >= 0 && place <= MAX_FILE_PLACE;
}

bool race_times_in_range(const double* t, int count)
{
    // The first bad time ends the check; a count of 0 passes.
    for (int i = 0; i < count; ++i)
        if (!race_time_in_range(t[i]))
            return false;
    return true;
}

bool course_slopes_in_range(const double* slope, int count)
{
    // The test is written as "not inside" because NaN fails both comparisons and is thereby
    // refused.
    for (int i = 0; i < count; ++i)
        if (!(slope[i] >= -MAX_COURSE_SLOPE && slope[i] <= MAX_COURSE_SLOPE))
            return false;
    return true;
}

const char* place_text(char* out, int size, int place)
{
    // Place 0 prints as " 1".
    if (race_place_in_range(place))
        std::snprintf(out, (size_t)size, "%2d", place + 1);
    else
        std::snprintf(out, (size_t)size, "--");
    return out;
}

const char* time_text(char* out, int size, TimeForm form, double t)
{
    const int in_range = race_time_in_range(t);
    // The cast waits for the range check, since converting NaN or a huge double to int is
    // undefined. 3725.9 becomes 3725, so 1 hour, 2 minutes and 5 seconds.
    const int s = in_range ? (int)t : 0, h = s / 3600, m = s % 3600 / 60, sec = s % 60;
    switch (form) {
    case TIME_HMS:
    case TIME_HMS_2:
    case TIME_HMS_02:
        if (!in_range)
            std::snprintf(out, (size_t)size, "--時間--分--秒");
        else
            std::snprintf(out, (size_t)size,
                          form == TIME_HMS     ? "%d時間%02d分%02d秒"
                          : form == TIME_HMS_2 ? "%2d時間%02d分%02d秒"
                                               : "%02d時間%02d分%02d秒",
                          h, m, sec);
        break;
    // The two forms without hours land here and let the minutes run on: 3725 s prints as 62
    // minutes 05.
    default:
        if (!in_range)
            std::snprintf(out, (size_t)size, "--分--秒");
        else
            std::snprintf(out, (size_t)size, form == TIME_MS ? "%2d分%02d秒" : "%02d分%02d秒", s / 60, sec);
        break;
    }
    return out;
}

const char* number_text(char* out, int size, int value, int lo, int hi, int width)
{
    // Without room for even the terminator, the buffer is left untouched.
    if (size < 1)
        return out;
    if (value >= lo && value <= hi) {
        std::snprintf(out, (size_t)size, "%*d", width, value);
        return out;
    }
    // At least two dashes, but never more than fit before the terminator: width 5 in a buffer of 4
    // gives three.
    int dashes = width < 2 ? 2 : width;
    if (dashes > size - 1)
        dashes = size - 1;
    for (int i = 0; i < dashes; ++i)
        out[i] = '-';
    out[dashes] = '\0';
    return out;
}

bool year_in_range(int year)
{
    return year >= 1 && year <= MAX_SAVED_YEAR;
}

bool month_in_range(int month)
{
    return month >= 1 && month <= 12;
}

bool day_in_range(int day)
{
    return day >= 1 && day <= 31;
}

bool season_count_in_range(int count)
{
    return count >= 0 && count <= MAX_SAVED_YEAR;
}

bool record_year_in_range(int year)
{
    return year == 0 || year_in_range(year);
}

// The "%d" text of value when ok, else "--".
static const char* part_text(char* out, int size, int value, int ok)
{
    // With value as both bounds number_text must accept it; 0 against the empty range 1..0 must
    // give dashes. Other functions here use the same empty range.
    return ok ? number_text(out, size, value, value, value, 0) : number_text(out, size, 0, 1, 0, 0);
}

const char* date_text(char* out, int size, int year, int month, int day)
{
    char y[16], m[16], d[16];
    // Each part is judged alone, so a bad month leaves year and day readable, and day 31 passes in
    // any month.
    part_text(y, sizeof y, year, record_year_in_range(year));
    part_text(m, sizeof m, month, month == 0 || month_in_range(month));
    part_text(d, sizeof d, day, day == 0 || day_in_range(day));
    std::snprintf(out, (size_t)size, "%s年%s月%s日", y, m, d);
    return out;
}

const char* shown_place_text(char* out, int size, int value, int hi, int width)
{
    // value + 1 cannot overflow: only -1..hi is shown, and hi lies below INT_MAX.
    if (value >= -1 && value <= hi && hi < 2147483647)
        return number_text(out, size, value + 1, value + 1, value + 1, width);
    return number_text(out, size, 0, 1, 0, width);
}

const char* best_time_text(char* out, int size, double t)
{
    if (!race_time_in_range(t)) {
        std::snprintf(out, (size_t)size, "---分--秒");
        return out;
    }
    const int s = (int)t;
    std::snprintf(out, (size_t)size, "%3d分%02d秒", s / 60, s % 60);
    return out;
}

double ranked_time(double t)
{
    // The key for bad times is 3600002.0. It also replaces NaN, which compares false with
    // everything and would upset a sort.
    return race_time_in_range(t) ? t : MAX_FILE_TIME + 1.0;
}

const char* signed_number_text(char* out, int size, int value, int lo, int hi, int width)
{
    // The sign is always printed: 5 in width 4 gives "  +5", and 0 gives "+0".
    if (size >= 1 && value >= lo && value <= hi) {
        std::snprintf(out, (size_t)size, "%+*d", width, value);
        return out;
    }
    return number_text(out, size, 0, 1, 0, width);
}

const char* record_year_text(char* out, int size, int year, int width)
{
    return number_text(out, size, year, 0, MAX_SAVED_YEAR, width);  // 0, or a year_in_range
}

const char* season_count_text(char* out, int size, int count, int width)
{
    return number_text(out, size, count, 0, MAX_SAVED_YEAR, width);
}

const char* year_text(char* out, int size, int year)
{
    return number_text(out, size, year, 1, MAX_SAVED_YEAR, 0);
}

const char* grade_text(char* out, int size, int grade, int lo, int grades)
{
    return number_text(out, size, grade, lo, grades, 0);
}

const char* seconds_diff_text(char* out, int size, double seconds)
{
    // NaN fails both comparisons and gets the dashes. The cast cuts towards zero, so -0.9 prints
    // as "+0秒".
    if (seconds >= -MAX_FILE_TIME && seconds <= MAX_FILE_TIME)
        std::snprintf(out, (size_t)size, "%+d秒", (int)seconds);
    else
        std::snprintf(out, (size_t)size, "--秒");
    return out;
}

const char* turn_date_text(char* out, int size, int year, int month, int day)
{
    char y[16], m[16];
    // Only the days 5, 15 and 25 name a third of the month; day 10, for example, gives dashes.
    const char* third = day == 5 ? "上旬" : day == 15 ? "中旬" : day == 25 ? "下旬" : "--";
    std::snprintf(out, (size_t)size, "%s年%s月%s", year_text(y, sizeof y, year),
                  number_text(m, sizeof m, month, 1, 12, 0), third);
    return out;
}

const char* place_number_text(char* out, int size, int place, int width)
{
    // One is added only after the range check, so a huge place cannot overflow; a bad one is
    // passed as 0, below the lower bound 1, and turns into dashes.
    return number_text(out, size, race_place_in_range(place) ? place + 1 : 0, 1, MAX_FILE_PLACE + 1, width);
}

const char* fatigue_text(char* out, int size, int fatigue, int charge, int width)
{
    // The stored fatigue is judged before the charge comes off, so a negative difference is still
    // shown: fatigue 3 with charge 10 prints -7.
    if (fatigue < 0 || fatigue > FATIGUE_MAX)
        return number_text(out, size, -1, 0, 0, width);
    return number_text(out, size, fatigue - charge, -FATIGUE_MAX, FATIGUE_MAX, width);
}
