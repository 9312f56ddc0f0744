// The header every race snapshot starts with, of the university races and of
// the high-school relays alike: the year, the leg count, the course slopes,
// the leg lengths, the temperature and the wind (48,096 bytes).
//
// A race on a course writes its own course (1..MAX_LEGS legs). The November
// qualifier, 10,000 m on the track, writes no course: 0 legs, every slope and
// length 0.
#pragma once

#include <cstdio>

enum { SNAPSHOT_HEADER_SIZE = 48096 };

// Read from the file without touching the world: 1 when its words lie in
// range (the year 1..MAX_SAVED_YEAR, the leg count min_legs..MAX_LEGS, the
// leg lengths 0..MAX_LEG_STEPS, the weather words 0..4, every course slope
// within MAX_COURSE_SLOPE either way, as course_slopes_in_range).
int snapshot_header_in_range(FILE* f, int min_legs);

// Runs of run times (race_time_in_range) or 0-based places (-1 or
// race_place_in_range) at offset of count records, one every stride bytes
// (file_doubles_in_range, file_int_runs_in_range).
int file_times_in_range(FILE* f, long long offset, long long stride, int count, int run);
int file_places_in_range(FILE* f, long long offset, long long stride, int count, int run);

// The same for a field kept per grade (the grades runs of run values from
// offset): only the run at each record's own grade, read from its int at
// grade_at (1..grades; 0, an empty slot, has none). That is the result of
// the race the snapshot holds, the one its screens compute with; the runs of
// the other grades only describe earlier seasons and are drawn as dashes
// where impossible.
int file_times_at_grade_in_range(FILE* f, long long offset, long long stride, int count, long long grade_at,
                                 int grades, int run);
int file_places_at_grade_in_range(FILE* f, long long offset, long long stride, int count, long long grade_at,
                                  int grades);
