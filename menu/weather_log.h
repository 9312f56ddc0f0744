// The weather log data/tenki/tenki.dat: one record per turn played, appended
// by the turn advance and read by the past-weather viewer.
#pragma once

// One entry of the log (20 bytes, little-endian, no header).
struct WeatherLogRecord {
    int year;         // from 1
    int month;        // 1..12
    int day;          // 5, 15 or 25
    int temperature;  // 0..4
    int wind;         // 0..4
};
static_assert(sizeof(WeatherLogRecord) == 20, "WeatherLogRecord size");

#define WEATHER_LOG_PATH "data/tenki/tenki.dat"

// Scans the log at path from the start for the first record of the date.
// pump is called between records and ends the scan when it returns non-zero.
// 1 = found (into *out), 0 = not in the log, -1 = pump failed, and
// WEATHER_LOG_MISSING when the log cannot be opened.
enum { WEATHER_LOG_MISSING = -2 };
int find_weather_record(const char* path, int year, int month, int day,
                        WeatherLogRecord* out, int (*pump)());

// 1 when the log at path holds a record dated on or after the date: a play
// in it has left that turn. 0 when none does, the log is missing or no
// whole record can be read.
int weather_log_reaches(const char* path, int year, int month, int day);

// The viewer's words for a temperature and a wind class; any class outside
// 1..4 reads as the mild one.
const char* weather_temperature_word(int temperature);
const char* weather_wind_word(int wind);
