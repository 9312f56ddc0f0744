// The news of January 15, own-result page: reading the New Year snapshot and
// drawing the player's university's leg-by-leg summary, from the compact and
// the full snapshot of a 20-team race over ten legs of 21 km.
#include <cstdio>

#include "bench/bench.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "season/news_screen.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"
#include "tests/univ_race_fixture.h"

enum { BENCH_STEPS = 210 };

// The fixture race stretched to ten legs of 210 steps in the live tables.
static void stretch_race()
{
    course_leg_count = 10;
    for (int l = 0; l < 10; ++l) {
        course_leg_length[l] = BENCH_STEPS;
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            for (int s = 0; s < BENCH_STEPS; ++s)
                universities[u].step_team_time[l][s] = 17.0 + (u * 7 + s * 3 + l) % 11 * 0.1;
        for (UniversityRunner& r : university_runners)
            if (r.grade >= 1 && r.new_year_leg[r.grade - 1] == l)
                for (int s = 0; s < BENCH_STEPS; ++s)
                    r.step_time[r.grade - 1][s] = 17.0 + (r.id + s) % 13 * 0.1;
    }
}

static void bench_form(int compact)
{
    compact_race_snapshot = compact;
    CHECK_EQ(write_last_race_snapshot(*univ_snapshot_file(1)), 0);
    double page = bench_median_ms(compact ? 9 : 5, [](int) {
        ClearDrawScreen();
        draw_relay_news();
    });
    if (compact)
        std::printf("January 15 own-result page, compact snapshot: %.1f ms (goal < 100 ms)\n", page);
    else
        std::printf("January 15 own-result page, full snapshot: %.1f ms\n", page);
}

int main()
{
    std::string root = enter_scratch_runtime();
    SetGraphMode(1024, 768, 16);
    DxLib_Init();
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_40 = CreateFontToHandle(nullptr, 40, -1);
    lay_down_world();
    run_fixture_race();
    stretch_race();
    player_university = 3;
    universities[player_university].new_year_history.place_by_year[0] = 5;
    current_month = 1;
    current_day = 15;
    new_year_summary_page = 2;
    bench_form(1);
    bench_form(0);
    DxLib_End();
    return check_summary();
}
