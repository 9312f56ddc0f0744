// Date advance, weather draw and the weather log.
#include "season/weather.h"
#include "core/file_io.h"

#include <cstdio>

#include "core/world.h"
#include "core/write_failure.h"
#include "platform/platform.h"
#include "season/draws.h"

// Temperature class by month: class_a below the first bound of a 0..99 draw,
// class_b below the second, class_c otherwise.
struct TemperatureRow {
    int class_a, bound_a, class_b, bound_b, class_c;
};

static const TemperatureRow temperature_rows[12] = {
    {4, 30, 0, 90, 1},  // January
    {4, 10, 0, 80, 1},  // February
    {4, 5, 0, 50, 1},   // March
    {0, 10, 1, 80, 2},  // April
    {0, 3, 1, 70, 2},   // May
    {1, 30, 2, 90, 3},  // June
    {1, 10, 2, 70, 3},  // July
    {1, 10, 2, 70, 3},  // August
    {1, 30, 2, 90, 3},  // September
    {1, 70, 2, 95, 3},  // October
    {0, 30, 1, 95, 2},  // November
    {4, 10, 0, 90, 1},  // December
};

void step_game_date(int* year, int* month, int* day)
{
    *day += 10;
    if (*day > 25) {
        *day = 5;
        *month += 1;
    }
    if (*month > 12) {
        *year += 1;
        *month = 1;
    }
}

void draw_weather(int month, int day)
{
    int c = season_rand(99);
    int m = (month >= 1 && month <= 12) ? month - 1 : 3;  // a corrupt month reads as April
    const TemperatureRow& row = temperature_rows[m];
    if (c < row.bound_a)
        current_temperature = row.class_a;
    else if (c < row.bound_b)
        current_temperature = row.class_b;
    else
        current_temperature = row.class_c;

    int w = season_rand(99);
    if (w < 10)
        current_wind = 0;
    else if (w < 70)
        current_wind = 1;
    else if (w < 85)
        current_wind = 2;
    else if (w < 97)
        current_wind = 3;
    else
        current_wind = 4;

    // The resort meets always get mild, still weather.
    if ((month == 8 && (day == 15 || day == 25)) || (month == 9 && day == 5)) {
        current_temperature = 0;
        current_wind = 0;
    }
}

void advance_date_and_weather()
{
    step_game_date(&current_year, &current_month, &current_day);
    draw_weather(current_month, current_day);
}

int append_weather_log()
{
    int record[5] = {current_year, current_month, current_day, current_temperature, current_wind};
    static_assert(sizeof record == WEATHER_LOG_RECORD_SIZE, "weather log record");
    FILE* f = open_record_append(WEATHER_LOG_FILE, WEATHER_LOG_RECORD_SIZE);
    if (!f)
        return -1;
    // A record that does not get out whole is cut off again, so that the
    // records after it stay on their 20-byte boundaries.
    long before = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    int err = before >= 0 && std::fwrite(record, sizeof record, 1, f) == 1 ? 0 : failed_call_errno();
    if (std::fclose(f) != 0 && !err)
        err = failed_call_errno();
    int ok = !err;
    if (!ok && before >= 0)
        (void)platform_truncate_file(WEATHER_LOG_FILE, before);
    if (!ok)
        note_write_failure(WEATHER_LOG_FILE, err);
    return ok ? 0 : -1;
}
