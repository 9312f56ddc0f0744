// The computer line-ups of the high-school relays on a whole new world: the
// 7-leg plan over all 1741 schools (the prefecture qualifiers' field), and the
// spring's preparation, the fame ranks recomputed and the invitation before
// its 2-pass line-ups of the 150 invited schools.
#include <cstdio>

#include "bench/bench.h"
#include "core/runner_model.h"
#include "entry/hs_lineups.h"
#include "tests/season_fixture.h"

static void clear_entries(int relay)
{
    for (int i = 0; i < HS_RUNNERS; ++i) {
        int* leg = hs_current_leg(i, relay);
        if (leg)
            *leg = -1;
    }
}

int main()
{
    std::string root = enter_season_world(4242);

    double seven = bench_median_ms(21, [](int) {
        clear_entries(HS_PREFECTURE_QUALIFIER);
        build_hs_computer_lineups(HS_PREFECTURE_QUALIFIER);
    });
    std::printf("7-leg line-ups of all 1741 schools (clearing included): median %.1f ms (goal: under 30 ms)\n", seven);

    double clearing = bench_median_ms(21, [](int) { clear_entries(HS_PREFECTURE_QUALIFIER); });
    std::printf("  of which clearing the 26,115 entries: median %.1f ms\n", clearing);

    double ranks = bench_median_ms(11, [](int) { recompute_hs_rankings(); });
    double spring = bench_median_ms(11, [](int) {
        invite_spring_schools();
        clear_entries(HS_SPRING_EKIDEN);
        build_hs_computer_lineups(HS_SPRING_EKIDEN);
    });
    std::printf("spring preparation (ranks, invitation, line-ups): median %.1f ms, of which recompute_hs_rankings "
                "%.1f ms\n",
                spring, ranks);

    leave_season_world(root);
    return check_summary();
}
