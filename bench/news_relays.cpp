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
    stretch_fixture_race(universities, university_runners, course_leg_count, course_leg_length, BENCH_STEPS);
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
