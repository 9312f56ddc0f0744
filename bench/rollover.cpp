// The year rollover of March 25 in holiday mode on a whole world: graduation,
// the draft of 400 freshmen and 8705 first-years, calibration, names and the
// 9105 yearbook files. Prints the median of seven years in a scratch folder.
#include <cstdio>

#include "bench/bench.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "season/rollover.h"
#include "tests/world_fixture.h"

int main()
{
    SetGraphMode(1024, 768, 16, 60);
    DxLib_Init();
    font_16 = CreateFontToHandle(nullptr, 16, 2);
    platform_seed_rand(12345);
    std::string dir = fixture::enter_scratch_dir("bench_rollover");
    fixture::build_world();
    game_mode = GAME_MODE_PLAYING;

    int failed = 0;
    double median = bench_median_ms(7, [&failed](int year) {
        char err[128];
        headless_load_script_text("wait 100000000\n", "bench", err, sizeof err);
        current_year = year + 1;
        run_year_rollover();
        failed |= game_mode != GAME_MODE_PLAYING;
    });
    fixture::remove_scratch_dir(dir);
    DxLib_End();
    if (failed) {
        std::printf("the rollover failed\n");
        return 1;
    }
    std::printf("year rollover in holiday mode: median %.0f ms (goal < 2000 ms)\n", median);
    return 0;
}
