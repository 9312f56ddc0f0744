// The checks of the snapshot header that both snapshot readers make first.
#include "race/snapshot_header.h"

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/save_game.h"

int snapshot_header_in_range(FILE* f)
{
    enum { LEGS_AT = 4, LENGTHS_AT = 8 + (int)sizeof last_race_course_slopes, WEATHER_AT = LENGTHS_AT + 4 * MAX_LEGS };
    static_assert(WEATHER_AT + 8 == SNAPSHOT_HEADER_SIZE, "snapshot header");
    return file_ints_in_range(f, 0, 0, 1, 1, MAX_SAVED_YEAR) && file_ints_in_range(f, LEGS_AT, 0, 1, 1, MAX_LEGS) &&
           file_ints_in_range(f, LENGTHS_AT, 4, MAX_LEGS, 0, MAX_LEG_STEPS) &&
           file_ints_in_range(f, WEATHER_AT, 4, 2, 0, 4);
}

static double scratch_slopes[MAX_LEGS][MAX_LEG_STEPS];

static int slopes_in_range(const void* slopes)
{
    return course_slopes_in_range((const double*)slopes, MAX_LEGS * MAX_LEG_STEPS);
}

int snapshot_slopes_in_range(FILE* f)
{
    return file_records_pass(f, 8, 0, 1, scratch_slopes, 0, sizeof scratch_slopes, slopes_in_range);
}
