// High-school runners: creation and one growth attempt.
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/platform.h"

// The runner's school; a corrupt field falls back to the one his pool index
// belongs to.
static int runner_school(int runner)
{
    // The result indexes high_schools with no further check. The remainder stays in range only
    // because grow_hs_runner has already turned away a negative runner.
    int s = high_school_runners[runner].school;
    return s >= 0 && s < NUM_HIGH_SCHOOLS ? s : runner % NUM_HIGH_SCHOOLS;
}

// Overwrites the places, leg numbers and times of every grade with the "none" marks, so nothing
// the pool slot held before shows up as a result of the new runner.
static void clear_hs_race_history(HighSchoolRunner& r)
{
    for (int g = 0; g < HS_GRADES; ++g) {
        int* places[] = {&r.national_leg_place[g], &r.national_leg[g], &r.spring_leg_place[g], &r.spring_leg[g],
                         &r.prefecture_leg_place[g], &r.prefecture_leg[g], &r.regional_leg_place[g],
                         &r.regional_leg[g], &r.national_meet5000_place[g], &r.national_meet1500_place[g]};
        for (int* p : places)
            *p = NO_PLACE;
        double* times[] = {&r.national_leg_time[g], &r.spring_leg_time[g], &r.prefecture_leg_time[g],
                           &r.regional_leg_time[g], &r.national_meet5000_time[g], &r.national_meet1500_time[g]};
        for (double* t : times)
            *t = NO_TIME_D;
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            r.step_time[g][s] = NO_TIME_D;
    }
}

void create_hs_runner(int runner)
{
    if (runner < 0 || runner >= HS_RUNNERS)
        return;
    HighSchoolRunner& r = high_school_runners[runner];
    r.id = runner;
    std::memset(r.memo, 0, sizeof r.memo);
    double base = REFERENCE_BASE_POWER - provisional_limit;
    latest_base_power = base;
    r.base_running_power = base + 1000;
    r.graduation_year = 0;
    r.joint_practice_effort = r.joint_practice_growths = r.friendship = 0;

    // The curve is drawn from base_running_power, so that field has to be set first.
    draw_new_runner_curve(r.base_running_power, &r.curve_a, &r.curve_b, &r.growth_limit);
    r.limit_breaks = r.limit_hits = r.growth_steps = 0;
    r.training_target = 1460 + GetRand(80);

    // The curve gives seconds as a*d*d + b*d for d metres; with curve_b 0.15 the linear part alone
    // is 225 s over 1500 m.
    double t = apply_hs_time_curve(r.curve_a * 1500 * 1500 + r.curve_b * 1500, 1500);
    r.entry_1500 = r.best_1500 = t;
    r.best_5000 = r.best_10000 = NO_RECORD_D;
    for (int i = 0; i < 3; ++i)
        r.best_5000_date[i] = r.best_1500_date[i] = r.best_10000_date[i] = 0;
    r.injured = 0;
    r.fatigue = 0;
    r.recovery = 1 + GetRand(98);
    r.stability = 1 + GetRand(98);
    // GetRand includes its upper bound, so condition lies between stability and 100: a stability
    // of 70 gives 70..100.
    r.condition = r.stability + GetRand(100 - r.stability);
    r.condition_trend = GetRand(1);
    int* attributes[] = {&r.willpower, &r.charisma, &r.wind_tolerance, &r.heat_tolerance,
                         &r.cold_tolerance, &r.uphill, &r.downhill, &r.solo_running};
    for (int* a : attributes)
        *a = 1 + GetRand(98);
    clear_hs_race_history(r);
}

void grow_hs_runner(int runner)
{
    if (runner < 0 || runner >= HS_RUNNERS)
        return;
    // Only 60 of the 1000 equally likely draws go on, a 6% chance per call.
    if (GetRand(999) >= 60)
        return;
    if (joint_practice_burst == 1)
        joint_practice_grew = 1;

    HighSchoolRunner& r = high_school_runners[runner];
    int school = runner_school(runner);
    const HighSchool& s = high_schools[school];
    long long a = curve_value(r.curve_a);
    int w = growth_distance_code(r.curve_b);
    double base = r.base_running_power;

    // A lower growth_limit widens the bound. With no coach bonus, coaching 50 and growth_limit
    // 1600 it is 130; a draw of 70 then gives g = 0.2 * 200 = 40, which the third-grade factor
    // below raises to 53.
    long long bound = (long long)s.great_coach_bonus + s.coaching + (1680LL - r.growth_limit);
    long long x = rand_upto(bound);
    long long g = trunc_to_int(0.2 * (double)(bound + x));
    if (r.grade == 3 && current_year >= 2)
        g = trunc_to_int(g * 36.0 / 27.0);

    // A smaller curve value means a faster runner, so growth subtracts and the limit is a floor.
    // From 3000 with g 40 and limit 2970, 2960 would pass it, so the value becomes 2970..2980 and
    // counts as a hit.
    long long grown = a - g;
    long long limit = limit_curve(w, base);
    int hit = 0;
    if (limit > grown) {
        grown = limit + GetRand(10);
        hit = 1;
    }
    long long margin = grown - limit;
    // The distance code moves 1..10 towards training_target and may overshoot it; at the target
    // itself it steps down. The limit depends on that code, so curve_a is rebuilt from the new
    // limit plus the old margin.
    int new_w = w < r.training_target ? w + 1 + GetRand(9) : w - 1 - GetRand(9);
    count_up(&r.growth_steps);
    r.curve_b = new_w * 1e-4;
    r.curve_a = ((long long)limit_curve(new_w, base) + margin) * 1e-9;

    if (!hit)
        return;
    count_up(&r.limit_hits);
    // The first three breaks have a 33% chance each, later ones 10%.
    int chance = r.limit_breaks < 3 ? 33 : 10;
    if (GetRand(99) >= chance)
        return;
    if (school == player_high_school && new_game_in_progress == 0 && holiday_active == 0) {
        char sname[NAME_LEN];
        char name[NAME_LEN];
        char text[200];
        copy_text_cut(sname, NAME_LEN, s.name);
        copy_text_cut(name, NAME_LEN, r.name);
        std::snprintf(text, sizeof text, "%s高校の%s(%d)が走力の限界を突破(%d回目)しました！！(Hit Enter Key)", sname,
                      name, r.grade, r.limit_breaks < INT_MAX ? r.limit_breaks + 1 : INT_MAX);
        // Leaving here skips the break itself, but the new curve and the raised limit_hits are
        // already stored.
        if (!wait_growth_message(10, 300, text))
            return;
    }
    // Later attempts compute their limit from this base, now 25..100 lower.
    r.base_running_power -= 25 + GetRand(75);
    count_up(&r.limit_breaks);
}
