// The year rollover of March 25 in holiday mode on a whole new world, run in
// a scratch folder: the rollover alone (graduation, the draft of 400 freshmen
// and 8705 first-years, calibration, names and the 9105 yearbook files), then
// the whole turn of March 25 around it (runner rules, date and weather, the
// freshman lists of April 5 and the autosave). Medians of five years each,
// and the autosave alone.
#include <cstdio>

#include "bench/bench.h"
#include "core/save_game.h"
#include "season/rollover.h"
#include "season/turn.h"
#include "tests/season_fixture.h"

int main()
{
    std::string root = enter_season_world(12345);
    start_holiday(98, 1);   // never ends during the bench

    int failed = 0;
    int year = 1;
    double alone = bench_median_ms(5, [&](int) {
        current_year = year++, current_month = 3, current_day = 25;
        game_mode = GAME_MODE_ADVANCE;
        run_year_rollover();
        failed |= game_mode != GAME_MODE_ADVANCE;
    });
    double turn = bench_median_ms(5, [&](int) {
        current_year = year++, current_month = 3, current_day = 25;
        game_mode = GAME_MODE_ADVANCE;
        advance_turn();
        failed |= turn_halted() || current_month != 4;
    });
    // The turn of March 25 ends with the autosave of April 5; its disk time
    // is by far the largest part, so it is timed apart too.
    double save = bench_median_ms(3, [](int) { save_game(); });
    leave_season_world(root);
    if (failed) {
        std::printf("the rollover failed\n");
        return 1;
    }
    std::printf("year rollover alone (holiday mode): median %.0f ms\n", alone);
    std::printf("turn of March 25 with the rollover (holiday mode): median %.0f ms (goal: under 500 ms on a quiet machine)\n", turn);
    std::printf("autosave alone: median %.0f ms; the turn without it: about %.0f ms\n", save, turn - save);
    return check_summary() == 0 ? 0 : 1;
}
