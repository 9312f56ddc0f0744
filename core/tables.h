// Fixed tables filled at start-up and the six shipped name files that name
// the universities, high schools, prefectures and regions.
#pragma once

#include <cstddef>

#include "core/world.h"

enum {
    APTITUDE_CODE_MIN = 1450,
    APTITUDE_CODE_MAX = 1700,
    APTITUDE_CODES = APTITUDE_CODE_MAX - APTITUDE_CODE_MIN + 1,  // 251
    MIN_SCHOOLS_PER_PREFECTURE = 6,
};

// Aptitude distance in km by distance code 1450..1700 (index = code - 1450).
extern int aptitude_distance_km[APTITUDE_CODES];

// New Year instruction conditions by [team][leg]; the university rows are 0..39.
extern int fast_start_place[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern int fast_start_gap_sense[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern int fast_start_gap_seconds[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern int fast_start_place_sense[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern int holding_back_place[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern int holding_back_gap_sense[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern int holding_back_gap_seconds[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern int holding_back_place_sense[NUM_HIGH_SCHOOLS][MAX_LEGS];

extern int schools_per_prefecture[NUM_PREFECTURES];
extern const int regional_meet_team_counts[NUM_REGIONS];
// A two-character word and its NUL (7 bytes in the clang fuzz build, whose
// literals stay UTF-8).
#ifdef KORI_UTF8_LITERALS
enum { WEATHER_WORD_LEN = 7 };
#else
enum { WEATHER_WORD_LEN = 5 };
#endif
extern const char temperature_words[5][WEATHER_WORD_LEN];  // "適温" .. "極寒"
extern const char wind_words[5][WEATHER_WORD_LEN];         // "無風" .. "暴風"

// aptitude_distance_km and the eight instruction tables.
void init_fixed_tables();

// Reads names of at most 12 bytes, one a line, into count fields that lie
// stride bytes apart. A CR before the line end is dropped, a longer line is
// cut at a CP932 character boundary, a last line without a line feed counts.
// Lines past count are ignored; entries without a line keep their contents.
// 0, or -1 when the file cannot be opened.
int read_name_file(const char* path, char* first, size_t stride, int count);

// Reads one integer a line into count fields stride bytes apart by the number
// tokens of core/tokens.h; a line's last value wins, a line without a digit
// leaves its entry alone. 0, or -1 when the file cannot be opened or read.
int read_number_file(const char* path, int* first, size_t stride, int count);

// The six name files in order, schools_per_prefecture after todoufukenid.txt.
// 0 when all were read and their numbers are sound; otherwise -1 with the
// failing file's message (CP932) in *message: a file that cannot be opened, a
// prefecture outside 0..46, a prefecture with fewer than 6 or more than 179
// schools, or a region outside 0..10.
int load_name_files(const char** message);

// The saved tables as start-up makes them, over tables zeroed: the fixed
// tables and the name files (a file that cannot be read leaves its names
// zero). A continue refused part-way through its read leaves the world so.
void restore_startup_tables();
