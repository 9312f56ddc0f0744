// Runner-model speed: one turn's growth (every university and high-school
// runner grown once, then the theory times and ratings refreshed) and one
// recompute_hs_rankings over the whole world. Prints the medians.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/runner_model.h"
#include "core/world.h"
#include "bench/bench.h"
#include "platform/platform.h"

int main()
{
    platform_seed_rand(12345);
    // Growth messages are silent while a world is being generated.
    new_game_in_progress = 1;
    growth_system_switch = 1;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner* r = &university_runners[i];
        r->university = i % NUM_UNIVERSITIES;
        r->grade = 1 + (i / NUM_UNIVERSITIES) / UNIV_RUNNERS_PER_GRADE;
        create_univ_runner(i);
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner* r = &high_school_runners[i];
        r->school = i % NUM_HIGH_SCHOOLS;
        r->grade = 1 + (i / NUM_HIGH_SCHOOLS) / HS_RUNNERS_PER_GRADE;
        create_hs_runner(i);
    }

    double turn = bench_median_ms(11, [](int) {
        for (int i = 0; i < UNIV_RUNNERS; ++i)
            grow_univ_runner(i);
        for (int i = 0; i < HS_RUNNERS; ++i)
            grow_hs_runner(i);
        for (int i = 0; i < UNIV_RUNNERS; ++i)
            refresh_univ_theory_times(i);
        for (int i = 0; i < HS_RUNNERS; ++i) {
            high_school_runners[i].speed_rating = rate_hs_speed(i);
            high_school_runners[i].stamina_rating = rate_hs_stamina(i);
        }
    });
    double rankings = bench_median_ms(11, [](int) { recompute_hs_rankings(); });

    std::printf("one turn of growth (27,715 runners + refresh): median %.2f ms (goal < 20 ms)\n", turn);
    std::printf("recompute_hs_rankings: median %.2f ms (goal < 5 ms)\n", rankings);
    return 0;
}
