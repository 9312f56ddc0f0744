// The game date and its weather, and the weather log data/tenki/tenki.dat
// (one 20-byte record per played turn: year, month, day, temperature class,
// wind class, as little-endian int32).
#pragma once

enum { WEATHER_LOG_RECORD_SIZE = 20 };

#define WEATHER_LOG_FILE "data/tenki/tenki.dat"

// Moves the date on by one turn and draws the new date's weather.
void advance_date_and_weather();

// The date one turn after year/month/day.
void step_game_date(int* year, int* month, int* day);

// Draws the temperature and wind classes of the date month/day into
// current_temperature and current_wind.
void draw_weather(int month, int day);

// Appends the current date with its weather to the log. 0 when written,
// -1 when the file could not be opened or written (the record is skipped and
// the failure noted).
int append_weather_log();
