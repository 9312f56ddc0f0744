// The leg-time network and the New Year line-ups: one evaluation of the
// network, one exhaustive leg-order search with its progress frames, and a
// redraw of the entry screen's prediction view sorted by a leg type.
#include <cstdio>

#include "bench/bench.h"
#include "core/game_values.h"
#include "entry/new_year_lineups.h"
#include "entry/univ_entry.h"
#include "tests/game_screen.h"
#include "tests/univ_field_fixture.h"

// Each timed block relies on globals set just before it, so the order of the blocks matters:
// fixture, weights and weather come first, then the entry-screen settings. The exit status is 1
// when the screen cannot open or the summed predictions are not positive.
int main()
{
    if (open_game_screen() != 0)
        return 1;
    make_univ_race_fixture(21);
    init_leg_time_net_weights();
    current_temperature = 4;
    current_wind = 1;

    // Volatile makes every addition observable, so the compiler cannot drop the evaluations as
    // unused work.
    volatile double sink = 0.0;
    double eval = bench_median_ms(21, [&](int i) {
        // A thousand evaluations a run make the median in milliseconds equal to microseconds for
        // one: 2.5 ms a run is 2.5 us each.
        for (int k = 0; k < 1000; ++k)
            sink = sink + predict_leg_time((i * 1000 + k) % UNIV_RUNNERS, k % 10);
    });
    std::printf("leg-time network: %.2f us an evaluation (1000 per run, median)\n", eval);

    int u = 0;
    double search = bench_median_ms(11, [&](int i) {
        u = (i * 7) % NUM_UNIVERSITIES;
        search_best_new_year_leg_order(u, 1);
    });
    std::printf("exhaustive search of one university, 3,628,800 orders, 38 frames: median %.1f ms "
                "(goal: under 1000 ms, aim 100 ms)\n", search);

    // Repeats just the clear, text and flip 38 times, so drawing cost can be told apart from
    // search cost.
    double frames = bench_median_ms(11, [&](int) {
        for (int f = 0; f < 38; ++f) {
            ClearDrawScreen();
            DrawFormatStringToHandle(400, 400, GetColor(200, 200, 200), font_16, "%d/%d", f, 3628800);
            ScreenFlip();
        }
    });
    std::printf("  of which its 38 progress frames on this platform: about %.1f ms\n", frames);

    player_university = 3;
    entry_view_mode = 1;
    sort_by_prediction = 1;
    double redraw = bench_median_ms(21, [&](int i) {
        // The key changes with the run, so successive redraws sort by different leg types.
        prediction_sort_key = i % 10;
        draw_new_year_ekiden_entry();
    });
    std::printf("prediction view redraw sorted by a leg type: median %.1f ms (goal: under 30 ms)\n", redraw);
    entry_view_mode = 0;
    double ability = bench_median_ms(21, [&](int i) {
        prediction_sort_key = i % 10;
        draw_new_year_ekiden_entry();
    });
    std::printf("ability view redraw sorted by a leg type: median %.1f ms\n", ability);
    return sink > 0.0 ? 0 : 1;
}
