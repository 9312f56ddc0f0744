// The checks of the snapshot header that both snapshot readers make first,
// and the range checks of the numbers both read from the copies after it.
#include "race/snapshot_header.h"

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/save_game.h"
#include "platform/platform.h"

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

// The run of record i at its grade checked by check; grades outside
// 1..grades have none (the grade itself is checked by the reader).
static int at_grade_in_range(FILE* f, long long offset, long long stride, int count, long long grade_at, int grades,
                             int run, int doubles)
{
    const long long run_size = (long long)run * (doubles ? (long long)sizeof(double) : (long long)sizeof(int));
    for (int i = 0; i < count; ++i) {
        int grade;
        if (platform_read_at(f, &grade, (int)sizeof grade, grade_at + i * stride) != 0)
            return 0;
        if (grade < 1 || grade > grades)
            continue;
        const long long at = offset + i * stride + (grade - 1) * run_size;
        if (!(doubles ? file_times_in_range(f, at, 0, 1, run) : file_places_in_range(f, at, 0, 1, run)))
            return 0;
    }
    return 1;
}

int file_times_at_grade_in_range(FILE* f, long long offset, long long stride, int count, long long grade_at,
                                 int grades, int run)
{
    return at_grade_in_range(f, offset, stride, count, grade_at, grades, run, 1);
}

int file_places_at_grade_in_range(FILE* f, long long offset, long long stride, int count, long long grade_at,
                                  int grades)
{
    return at_grade_in_range(f, offset, stride, count, grade_at, grades, 1, 0);
}
