// The pre-race predictions: the spring ekiden's computation (150 invited
// schools, 2250 listed runners, the computer's line-ups) and one redraw of
// each New Year page (a 20-university field, its network evaluations).
#include <cstdio>

#include "bench/bench.h"
#include "entry/hs_lineups.h"
#include "entry/prediction.h"
#include "tests/team_fixture.h"
#include "tests/univ_field_fixture.h"

// Builds the spring field the prediction is timed on. Invitations are set and old legs cleared
// before the computer line-ups are built.
static void spring_world()
{
    fill_team_fixture();
    FixtureRng rng{99};
    for (int i = 0; i < HS_RUNNERS; ++i) {
        // Curve values vary by runner: curve_a starts at 4.0e-6 and spreads to about 5.5e-6,
        // curve_b from 0.145 to about 0.17.
        high_school_runners[i].curve_a = (4000 + rng.next(0, 1500)) * 1e-9;
        high_school_runners[i].curve_b = (1450 + rng.next(0, 250)) * 1e-4;
    }
    // Invites schools 0, 11, 22 and so on; with 150 places the last is 1639, as 1650 / 11 is
    // already 150. The assignment also clears the flag of every other school.
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        high_schools[s].invited_spring = s % 11 == 0 && s / 11 < SPRING_INVITED_SCHOOLS;
    // -1 means no leg, so no entry left by the fixture survives into the line-ups.
    for (int i = 0; i < HS_RUNNERS; ++i)
        *hs_current_leg(i, HS_SPRING_EKIDEN) = -1;
    build_hs_computer_lineups(HS_SPRING_EKIDEN);
    course_leg_count = 6;
    // Lengths are in steps of 100 m: 10, 8, 8, 8, 5.2 and 5.2 km, 444 steps in all.
    static const int legs[6] = {100, 80, 80, 80, 52, 52};
    for (int k = 0; k < 6; ++k)
        course_leg_length[k] = legs[k];
}

// Times the spring pages first and the New Year pages second, because the two share the course
// globals and the second half overwrites them.
int main()
{
    start_platform();

    spring_world();
    // The listing must come before the computation, which takes its school and runner arrays and
    // the team count n.
    int n = list_hs_prediction_field(HS_SPRING_EKIDEN, -1);
    double compute = bench_median_ms(101, [n](int) {
        compute_hs_prediction(HS_SPRING_EKIDEN, hs_prediction_school_ids, n, hs_prediction_runner_ids,
                              hs_prediction_runner_count);
    });
    std::printf("spring prediction, %d teams and %d runners: median %.3f ms (goal: under 2 ms)\n", n,
                hs_prediction_runner_count, compute);
    double listing = bench_median_ms(51, [](int) { list_hs_prediction_field(HS_SPRING_EKIDEN, -1); });
    // Listing is left out of this figure; add the listing median for the cost of a full opening.
    double screen = bench_median_ms(51, [n](int) {
        compute_hs_prediction(HS_SPRING_EKIDEN, hs_prediction_school_ids, n, hs_prediction_runner_ids,
                              hs_prediction_runner_count);
        draw_hs_prediction(HS_SPRING_EKIDEN, -1, hs_prediction_school_ids, n);
    });
    std::printf("  listing the field from the world: median %.3f ms; computation and drawing: median %.3f ms\n",
                listing, screen);

    make_univ_race_fixture(7);
    // The spring course left six legs here; the New Year pages need ten.
    course_leg_count = 10;
    int entered = 0;
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& r = university_runners[p];
        // Grades count from 1, so the current year's leg is at grade - 1. The comparison adds 1
        // for a runner with a leg and 0 for one holding -1.
        entered += r.new_year_leg[r.grade - 1] >= 0;
    }
    new_year_prediction_page = 0;
    double overall = bench_median_ms(51, [](int) { draw_univ_prediction(PREDICT_NEW_YEAR_EKIDEN); });
    new_year_prediction_page = 1;
    new_year_prediction_offset = -1240;
    double legs = bench_median_ms(51, [](int) { draw_univ_prediction(PREDICT_NEW_YEAR_EKIDEN); });
    new_year_prediction_page = 0;
    std::printf("New Year overall page redraw (%d + 10 network evaluations): median %.2f ms (goal: under 20 ms)\n",
                entered, overall);
    std::printf("New Year leg-by-leg page redraw (%d network evaluations, rankings of 1600 for the columns on screen): median %.2f ms "
                "(goal: under 20 ms)\n",
                entered, legs);
    return 0;
}
