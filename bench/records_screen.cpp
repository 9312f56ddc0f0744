// The records screen on a whole new world: draw_records_screen for every
// category of both kinds (notice, frame, list and both flips), and the
// rankings it computes at every drawing timed apart.
#include <cstdio>

#include "bench/bench.h"
#include "records/records_rank.h"
#include "records/records_screen.h"
#include "tests/season_fixture.h"

static int order[HS_RUNNERS];

int main()
{
    std::string root = enter_season_world(4242);
    char err[64];
    headless_load_script_text("wait 100000000\n", "bench", err, sizeof err);  // the window stays up
    current_year = 5;  // the winners files are read (empty in a new game)

    double worst = 0.0;
    int worst_kind = 0, worst_category = 0;
    for (int kind = 0; kind < 2; ++kind)
        for (int k = 0; k < RECORDS_CATEGORIES; ++k) {
            records_screen_kind = kind;
            records_screen_category = k;
            double t = bench_median_ms(11, [](int) { draw_records_screen(); });
            std::printf("%s category %2d: median %6.2f ms\n", kind ? "university " : "high school", k, t);
            if (t > worst)
                worst = t, worst_kind = kind, worst_category = k;
        }
    std::printf("slowest drawing: %s category %d, %.2f ms (goal: each under 15 ms)\n",
                worst_kind ? "university" : "high school", worst_category, worst);

    // 1500 m: every runner has his own time; 5000 m: nobody has run it yet.
    double hs = bench_median_ms(21, [](int) { rank_hs_runners(3, 0, order); });
    std::printf("ranking the 26,115 high-school runners by 1500 m: median %.2f ms (goal: under 5 ms)\n", hs);
    double hs_equal = bench_median_ms(21, [](int) { rank_hs_runners(4, 0, order); });
    std::printf("  the same by 5000 m, every key equal: median %.2f ms\n", hs_equal);
    static double sums[NUM_HIGH_SCHOOLS];
    double best7 = bench_median_ms(21, [](int) { rank_hs_schools_by_best7(15, order, sums); });
    std::printf("seven-best sums and order of the 1741 schools (runner ranking included): median %.2f ms\n", best7);
    double univ = bench_median_ms(21, [](int) { rank_univ_runners(3, 0, order); });
    std::printf("ranking the 1600 university runners: median %.2f ms\n", univ);

    leave_season_world(root);
    return check_summary();
}
