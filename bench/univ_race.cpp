// One race of each university ekiden on its shipped course with a fixture
// field (New Year 20 universities, October 10, November 15): the race set-up,
// every leg in 100 m steps and the leg results (the record books hold
// unbeatable entries, so no record file is written). Then the bytes the
// after-race files of one race come to.
#include <algorithm>
#include <cstdio>

#include "bench/bench.h"
#include "entry/course.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "tests/univ_field_fixture.h"

static double leg_ms[MAX_LEGS];
static double setup_ms;

// Returns the time of the race itself, without the fixture.
static double one_race(const UnivRaceDesc& race, int field, int seed)
{
    make_univ_race_fixture(seed, field, course_leg_count);
    if (race.race_code != 1)
        enter_fixture_field(race, field, course_leg_count);
    for (int l = 0; l < MAX_LEGS; ++l)
        race.book.top10_time[l][0] = 1;
    platform_seed_rand(seed);
    univ_race = &race;
    double a = bench_now_ms();
    set_up_univ_race_field(race);
    setup_ms = bench_now_ms() - a;
    for (int l = 0; l < course_leg_count; ++l) {
        a = bench_now_ms();
        prepare_univ_race_leg(race.step, l);
        for (int s = 0; s < course_leg_length[l]; ++s)
            run_univ_race_step(race.step, l, s);
        record_univ_leg_results(l);
        leg_ms[l] = bench_now_ms() - a;
    }
    double total = setup_ms;
    for (int l = 0; l < course_leg_count; ++l)
        total += leg_ms[l];
    return total;
}

static int bench_race(const UnivRaceDesc& race, const char* title, int field, double goal_ms)
{
    if (!load_course((CourseCaller)race.course_caller)) {
        std::printf("cannot load the %s course\n", race.folder);
        return 1;
    }
    double runs[11];
    for (int i = 0; i < 11; ++i)
        runs[i] = one_race(race, field, 100 + i);
    std::sort(runs, runs + 11);
    std::printf("%s, %d universities, %d legs: median %.1f ms (goal: under %.0f ms)\n", title, field,
                course_leg_count, runs[5], goal_ms);
    std::printf("  set-up %.2f ms\n", setup_ms);
    for (int l = 0; l < course_leg_count; ++l)
        std::printf("  leg %2d: %3d steps %.2f ms\n", l + 1, course_leg_length[l], leg_ms[l]);
    return 0;
}

// Snapshot, both analysis files, the comparison copy and one winner record;
// each new record adds a rewrite of the comparison file.
static void race_bytes(const char* title, int compact_count)
{
    long long rest = (long long)sizeof race_analysis + (long long)sizeof race_analysis_extra +
                     (long long)sizeof(RecordComparison) + (long long)sizeof(WinnerRecord);
    std::printf("%s: bytes written a race: compact %lld, full %lld, plus %zu per record write\n", title,
                snapshot_size(compact_count) + rest, snapshot_full_size() + rest, sizeof(RecordComparison));
}

int main()
{
    int failed = bench_race(univ_races[UNIV_RACE_NEW_YEAR], "New Year ekiden", 20, 50.0);
    failed |= bench_race(univ_races[UNIV_RACE_OCTOBER], "October ekiden", 10, 15.0);
    failed |= bench_race(univ_races[UNIV_RACE_NOVEMBER], "November ekiden", 15, 30.0);
    race_bytes("New Year ekiden", RACE_RUNNERS_NEW_YEAR);
    race_bytes("October ekiden", RACE_RUNNERS_OCTOBER);
    race_bytes("November ekiden", RACE_RUNNERS_NOVEMBER);
    return failed;
}
