// The checks of the snapshot header that both snapshot readers make first,
// and the range checks of the numbers both read from the copies after it.
#include "race/snapshot_header.h"

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/save_game.h"

int snapshot_header_in_range(FILE* f, int min_legs)
{
    enum { LEGS_AT = 4, LENGTHS_AT = 8 + (int)sizeof last_race_course_slopes, WEATHER_AT = LENGTHS_AT + 4 * MAX_LEGS };
    static_assert(WEATHER_AT + 8 == SNAPSHOT_HEADER_SIZE, "snapshot header");
    return file_ints_in_range(f, 0, 0, 1, 1, MAX_SAVED_YEAR) &&
           file_ints_in_range(f, LEGS_AT, 0, 1, min_legs, MAX_LEGS) &&
           file_int_runs_in_range(f, LENGTHS_AT, 0, 1, MAX_LEGS, 0, MAX_LEG_STEPS) &&
           file_ints_in_range(f, WEATHER_AT, 4, 2, 0, 4) &&
           file_doubles_in_range(f, 8, 0, 1, MAX_LEGS * MAX_LEG_STEPS, -MAX_COURSE_SLOPE, MAX_COURSE_SLOPE);
}

int file_times_in_range(FILE* f, long long offset, long long stride, int count, int run)
{
    return file_doubles_in_range(f, offset, stride, count, run, 0.0, MAX_FILE_TIME);
}

int file_places_in_range(FILE* f, long long offset, long long stride, int count, int run)
{
    return file_int_runs_in_range(f, offset, stride, count, run, NO_PLACE, MAX_FILE_PLACE);
}
