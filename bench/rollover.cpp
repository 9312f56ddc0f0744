// The year rollover of March 25 in holiday mode on a whole new world:
// graduation, the draft of 400 freshmen and 8705 first-years, calibration,
// names and the 9105 yearbook files. Prints the median of seven years, run
// in a scratch folder.
#include <cstdio>

#include "bench/bench.h"
#include "core/game_values.h"
#include "menu/new_game_script.h"
#include "platform/platform.h"
#include "season/rollover.h"
#include "tests/new_game_fixture.h"

int main()
{
    std::string root = enter_scratch_runtime();
    platform_seed_rand(12345);
    StartChoices hard = {0, 0, 3, 100, 0};
    script_idle();
    if (!start_new_game_scripted(&hard)) {
        std::printf("no new world\n");
        leave_scratch_runtime(root);
        return 1;
    }
    holiday_active = 1;
    current_month = 3;
    current_day = 25;

    int failed = 0;
    double median = bench_median_ms(7, [&failed](int year) {
        script_idle();
        current_year = year + 1;
        game_mode = GAME_MODE_ADVANCE;
        run_year_rollover();
        failed |= game_mode != GAME_MODE_ADVANCE;
    });
    leave_scratch_runtime(root);
    if (failed) {
        std::printf("the rollover failed\n");
        return 1;
    }
    std::printf("year rollover in holiday mode: median %.0f ms (goal < 2000 ms)\n", median);
    return 0;
}
