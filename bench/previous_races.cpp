// The previous-race viewers: the New Year viewer's opening (rebuild of the
// position tables and the first drawing, the snapshot read timed apart) on
// the compact and the full snapshot of a 20-team race over ten legs of
// 21 km, a redraw of the runner view, and the opening of a chronicle of
// 10,000 records.
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench.h"
#include "core/chronicle.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "records/chronicle_viewer.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"
#include "tests/univ_race_fixture.h"

enum { BENCH_STEPS = 210 };

// The fixture race stretched to ten legs of 210 steps in the copies.
static void stretch_loaded_race()
{
    stretch_fixture_race(last_race_universities, last_race_university_runners, last_race_leg_count,
                         last_race_leg_length, BENCH_STEPS);
}

static void bench_form(int compact)
{
    compact_race_snapshot = compact;
    CHECK_EQ(write_last_race_snapshot(univ_snapshot_files[0]), 0);
    double read = bench_median_ms(5, [](int) { read_univ_snapshot(univ_snapshot_files[0]); });
    stretch_loaded_race();
    last_race_view_leg = 9;
    last_race_view_step = 100;
    last_race_view_mode = VIEW_UNIVERSITIES;
    double open = bench_median_ms(9, [](int) {
        build_position_tables_of(univ_races[UNIV_RACE_NEW_YEAR], last_race_universities, last_race_university_runners,
                                 last_race_leg_count, last_race_leg_length);
        draw_previous_new_year_ekiden();
    });
    std::printf("New Year viewer opening, %s snapshot: %.1f ms (goal <= %d ms); the read %.1f ms apart\n",
                compact ? "compact" : "full", open, compact ? 100 : 500, read);
    last_race_view_mode = VIEW_RUNNERS;
    double redraw = bench_median_ms(21, [](int) { draw_previous_new_year_ekiden(); });
    std::printf("runner-view redraw (%s): %.2f ms (goal <= 8 ms)\n", compact ? "compact" : "full", redraw);
}

int main()
{
    std::string root = enter_scratch_runtime();
    SetGraphMode(1024, 768, 16);
    DxLib_Init();
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    lay_down_world();
    run_fixture_race();
    bench_form(1);
    bench_form(0);

    FILE* f = std::fopen(CHRONICLE_LEAGUE, "wb");
    for (int i = 0; i < 10000 && f; ++i) {
        ChronicleRecord rec;
        std::memset(&rec, 0, sizeof rec);
        rec.kind = 1 + i / 36;
        rec.month = 4;
        rec.day = 5;
        std::snprintf(rec.text, sizeof rec.text, "対校戦 第%d行", i);
        std::fwrite(&rec, sizeof rec, 1, f);
    }
    if (f)
        std::fclose(f);
    double chronicle = bench_median_ms(9, [](int) {
        league_chronicle_position = -5000;
        headless_set_max_frames(2);   // the preparing line and the first page, then the window goes
        game_mode = GAME_MODE_PLAYING;
        show_league_chronicle();
        headless_set_max_frames(0);
    });
    std::printf("chronicle of 10,000 records, opening: %.2f ms (goal <= 20 ms)\n", chronicle);
    return 0;
}
