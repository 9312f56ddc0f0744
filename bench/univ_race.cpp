// One New Year ekiden on the shipped ekiden01 course with a 20-university
// field: the race set-up, every leg in 100 m steps and the leg results
// (the record books hold unbeatable entries, so no record file is written).
#include <algorithm>
#include <cstdio>

#include "bench/bench.h"
#include "entry/course.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "tests/univ_field_fixture.h"

static double leg_ms[MAX_LEGS];

// Returns the time of the race itself, without the fixture.
static double one_race(int seed)
{
    make_univ_race_fixture(seed);
    for (int l = 0; l < MAX_LEGS; ++l)
        new_year_leg_top10_time[l][0] = 1;
    platform_seed_rand(seed);
    univ_race = &univ_races[UNIV_RACE_NEW_YEAR];
    const UnivStepRules& rules = univ_race->step;
    double a = bench_now_ms();
    set_up_univ_race_field(*univ_race);
    leg_ms[MAX_LEGS - 1] = bench_now_ms() - a;
    for (int l = 0; l < course_leg_count; ++l) {
        a = bench_now_ms();
        prepare_univ_race_leg(rules, l);
        for (int s = 0; s < course_leg_length[l]; ++s)
            run_univ_race_step(rules, l, s);
        record_univ_leg_results(l);
        leg_ms[l] = bench_now_ms() - a;
    }
    double total = leg_ms[MAX_LEGS - 1];
    for (int l = 0; l < course_leg_count; ++l)
        total += leg_ms[l];
    return total;
}

int main()
{
    if (!load_course(COURSE_NEW_YEAR)) {
        std::printf("cannot load the ekiden01 course\n");
        return 1;
    }
    double runs[11];
    for (int i = 0; i < 11; ++i)
        runs[i] = one_race(100 + i);
    std::sort(runs, runs + 11);
    double whole = runs[5];
    std::printf("New Year ekiden, 20 universities, %d legs: median %.1f ms (goal: under 50 ms)\n", course_leg_count,
                whole);
    std::printf("  set-up %.2f ms\n", leg_ms[MAX_LEGS - 1]);
    for (int l = 0; l < course_leg_count; ++l)
        std::printf("  leg %2d: %3d steps %.2f ms\n", l + 1, course_leg_length[l], leg_ms[l]);
    return 0;
}
