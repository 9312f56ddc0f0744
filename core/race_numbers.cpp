#include "core/race_numbers.h"

#include <cstdio>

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
    for (int i = 0; i < count; ++i)
        if (!race_time_in_range(t[i]))
            return false;
    return true;
}

bool course_slopes_in_range(const double* slope, int count)
{
    for (int i = 0; i < count; ++i)
        if (!(slope[i] >= -MAX_COURSE_SLOPE && slope[i] <= MAX_COURSE_SLOPE))
            return false;
    return true;
}

const char* place_text(char* out, int size, int place)
{
    if (race_place_in_range(place))
        std::snprintf(out, (size_t)size, "%2d", place + 1);
    else
        std::snprintf(out, (size_t)size, "--");
    return out;
}

const char* time_text(char* out, int size, TimeForm form, double t)
{
    const int in_range = race_time_in_range(t);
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
    if (size < 1)
        return out;
    if (value >= lo && value <= hi) {
        std::snprintf(out, (size_t)size, "%*d", width, value);
        return out;
    }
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
    return year >= 1 && year <= current_year;
}

bool month_in_range(int month)
{
    return month >= 1 && month <= 12;
}

bool day_in_range(int day)
{
    return day >= 1 && day <= 31;
}

const char* place_number_text(char* out, int size, int place, int width)
{
    return number_text(out, size, race_place_in_range(place) ? place + 1 : 0, 1, MAX_FILE_PLACE + 1, width);
}
