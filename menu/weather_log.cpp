/*
 * Reads the weather log record by record and turns its class numbers into words. Both scans take
 * the records as they come, without relying on date order, and close the file once they are done;
 * one seeks an exact date, the other a date at or past the given one.
 */
#include "menu/weather_log.h"

#include <cstdio>

#include "platform/platform.h"

const char* weather_temperature_word(int temperature)
{
    switch (temperature) {
    case 1: return "小暑";
    case 2: return "中暑";
    case 3: return "酷暑";
    case 4: return "極寒";
    default: return "適温";
    }
}

const char* weather_wind_word(int wind)
{
    switch (wind) {
    case 1: return "弱風";
    case 2: return "中風";
    case 3: return "強風";
    case 4: return "暴風";
    default: return "無風";
    }
}

int find_weather_record(const char* path, int year, int month, int day,
                        WeatherLogRecord* out, int (*pump)())
{
    FILE* f = platform_open_file(path, "rb");
    if (!f)
        return WEATHER_LOG_MISSING;
    int result = 0;
    WeatherLogRecord rec;
    // A short last record (a log cut off mid-write) is not a record.
    while (std::fread(&rec, sizeof rec, 1, f) == 1) {
        if (rec.year == year && rec.month == month && rec.day == day) {
            *out = rec;
            result = 1;
            break;
        }
        // Runs after each record that did not match, so a long scan can be broken off; out is then
        // untouched.
        if (pump() != 0) {
            result = -1;
            break;
        }
    }
    std::fclose(f);
    return result;
}

static long long date_key(int year, int month, int day)
{
    // Puts dates in order as one number: 3/12/25 becomes 31225 and 4/1/5 becomes 40105.
    return ((long long)year * 100 + month) * 100 + day;
}

int weather_log_reaches(const char* path, int year, int month, int day)
{
    FILE* f = platform_open_file(path, "rb");
    if (!f)
        return 0;
    const long long from = date_key(year, month, day);
    int reached = 0;
    WeatherLogRecord rec;
    while (!reached && std::fread(&rec, sizeof rec, 1, f) == 1)
        reached = date_key(rec.year, rec.month, rec.day) >= from;
    std::fclose(f);
    return reached;
}
