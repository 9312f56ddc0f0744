// The preparation of the October and November ekiden entries (course, the
// computer's line-ups of all 40 universities) and the turn of August 5 with
// every university camping, on a whole new world in holiday mode.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/bench.h"
#include "entry/univ_entry.h"
#include "tests/season_fixture.h"

// The shipped courses: from the sources, or from the runtime folder the
// bench was started in (make bench).
static void copy_courses(const fs::path& from)
{
    for (const char* d : {"data/kukansuu", "data/hyoukousa"}) {
        std::error_code ec;
        fs::copy(from / d, fs::path(d), fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec)
            std::fprintf(stderr, "copying %s: %s\n", d, ec.message().c_str());
    }
}

int main()
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    fs::path shipped = src ? fs::path(src) / "assets" : fs::current_path();
    std::string root = enter_season_world(1005);
    copy_courses(shipped);
    start_holiday(98, 1);   // no screens; never ends during the bench
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_october = universities[u].runs_november = 1;

    double october = bench_median_ms(21, [](int) {
        entry_done = 0;
        game_mode = GAME_MODE_ADVANCE;
        october_ekiden_entry_loop();
    });
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    std::printf("October entry preparation, 40 universities: median %.2f ms (goal: under 10 ms)\n", october);
    double november = bench_median_ms(21, [](int) {
        entry_done = 0;
        game_mode = GAME_MODE_ADVANCE;
        november_ekiden_entry_loop();
    });
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    std::printf("November entry preparation, 40 universities: median %.2f ms (goal: under 10 ms)\n", november);

    // August 5: every university camps 30 or 40 days with all its runners.
    double camp = bench_median_ms(7, [](int) {
        current_month = 8, current_day = 5;
        entry_done = university_event_done = 0;
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            universities[u].funds = 100000;
        game_mode = GAME_MODE_ADVANCE;
        advance_turn();
    });
    CHECK(current_month == 8 && current_day == 15);
    std::printf("turn of August 5 with every university camping (holiday mode): median %.1f ms (goal: under 100 ms)\n",
                camp);

    leave_season_world(root);
    return check_summary();
}
