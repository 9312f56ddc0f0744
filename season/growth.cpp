// The growth pass of a turn: training targets, one growth step for every
// runner who may train, then fresh estimates and ratings for everyone.
#include "core/runner_model.h"
#include "core/world.h"
#include "season/runner_rules.h"
#include "season/turn.h"

int grow_and_rate_runners()
{
    set_computer_training_targets();

    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        if (r.injured != 0 || !univ_runner_may_grow(r.grade, current_month))
            continue;
        grow_univ_runner(i);
        if (turn_halted())
            return 0;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        refresh_univ_theory_times(i);

    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& r = high_school_runners[i];
        if (r.injured != 0 || !hs_runner_may_grow(r.grade, current_month, current_day))
            continue;
        grow_hs_runner(i);
        if (turn_halted())
            return 0;
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.speed_rating = rate_hs_speed(i);
        r.stamina_rating = rate_hs_stamina(i);
    }
    return 1;
}
