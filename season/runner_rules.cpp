// Per-turn runner rules: computer training targets, condition, injuries and
// fatigue recovery.
#include "season/runner_rules.h"

#include "core/runner_model.h"
#include "core/settings.h"
#include "core/world.h"
#include "season/draws.h"


// Decides what one turn does to runners outside of races: which target the computer trains for,
// who may still grow, and how condition, injury and fatigue move. The small functions work on one
// runner's values through pointers or plain arguments, and the two void passes without parameters
// apply them to the global pools. Since season_rand is drawn inside those functions, the order of
// the loops also decides which runner gets which draw.
enum { TARGET_TRACK_5000 = 1500, TARGET_TRACK_10000 = 1565, TARGET_ROAD = 1650 };

int computer_training_target(int runner, int month, int day)
{
    const UniversityRunner& r = university_runners[runner];
    int u = r.university;
    int seeded = 0, runs_november = 0;
    // A runner without a valid university keeps both flags at 0 and so takes the unseeded branches
    // below.
    if (u >= 0 && u < NUM_UNIVERSITIES) {
        seeded = universities[u].new_year_seed == 1;
        runs_november = universities[u].runs_november == 1;
    }
    if ((month == 3 || month == 4) && day == 5) {
        // Spurt is tested before tenacity, so a runner with 80 in both gets 1500. Tenacity only
        // separates 1650 from 1565 among those with a spurt below 80.
        if (r.spurt >= 80)
            return TARGET_TRACK_5000;
        return r.tenacity >= 80 ? TARGET_ROAD : TARGET_TRACK_10000;
    }
    if ((month == 7 && day == 25) || (month == 11 && day == 5))
        return TARGET_ROAD;
    if (month == 8 && day == 5) {
        if (!seeded)
            return TARGET_ROAD;
        return r.spurt >= 90 ? TARGET_TRACK_5000 : TARGET_TRACK_10000;
    }
    if (month == 10 && day == 5) {
        // Both flags are needed here: a seeded university that does not run in November still
        // trains for 1650.
        if (!(seeded && runs_november))
            return TARGET_ROAD;
        return r.tenacity >= 90 ? TARGET_ROAD : TARGET_TRACK_10000;
    }
    return r.training_target;
}

void set_computer_training_targets()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        // The player's own runners keep the targets he gave them, except during a holiday, when
        // the computer sets theirs too.
        if (r.university == player_university && holiday_active != 1)
            continue;
        r.training_target = computer_training_target(i, current_month, current_day);
    }
}

int univ_runner_may_grow(int grade, int month)
{
    return !(grade == 4 && month >= 1 && month <= 3);
}

int hs_runner_may_grow(int grade, int month, int day)
{
    if (grade != 3)
        return 1;
    // Third-years stop growing from the December 25 turn until the end of March, while December 5
    // or 15 would still let them grow.
    return !((month >= 1 && month <= 3) || (month == 12 && day == 25));
}

void move_condition(int* condition, int* trend, int stability)
{
    // A stability outside 0..100 (a corrupt record) is held there, and the
    // sum is taken wide, so no record can overflow the arithmetic.
    int floor = stability < 0 ? 0 : stability > 100 ? 100 : stability;
    // Low stability gives wide swings: at 40 the draw is 0..20, so the step is 1..21. A step below
    // 5 is drawn again as 5..10, which keeps condition moving even at stability 100, where the
    // first draw can only give 1.
    int step = season_rand((int)((100 - floor) / 3.0)) + 1;
    if (step < 5)
        step = season_rand(5) + 5;
    long long c = *condition + (long long)(*trend == 1 ? step : -step);
    // The trend turns at the limits, so condition swings between stability and 100. At stability
    // 100 both tests hold for a sum of 100 or less, and it stays at 100 with trend 0.
    if (c <= floor) {
        c = floor;
        *trend = 1;
    }
    if (c >= 100) {
        c = 100;
        *trend = 0;
    }
    *condition = (int)c;
}

void apply_injury_rule(int* injured, int fatigue)
{
    if (*injured == 0) {
        // The draw is made only once the threshold is reached. With a range of 99 and a fatigue of
        // 80, draws 0..79 injure, which is 80 in 100; a fatigue above the range injures for
        // certain.
        if (fatigue >= injury_fatigue_threshold && season_rand(injury_random_range) < fatigue)
            *injured = 1;
        return;
    }
    // Any other value counts as injured; it leaves this rule as 0 or 1.
    *injured = season_rand(99) < injury_recovery_percent ? 0 : 1;
}

void recover_fatigue(int* fatigue, int x)
{
    // The subtraction is done in long long so that an extreme fatigue value cannot overflow before
    // it is held at 0.
    long long f = (long long)*fatigue - season_rand(x) - 1;
    *fatigue = f < 0 ? 0 : (int)f;
}

int university_recovery_effect(int university)
{
    if (university < 0 || university >= NUM_UNIVERSITIES)
        return 0;
    int sum = 0;
    for (int f = 0; f < NUM_FACILITIES; ++f)
        if (facility_defs[f].owned[university] == 1)
            sum += facility_defs[f].recovery_effect;
    return sum;
}

void apply_condition_injury_fatigue()
{
    // Injuries are drawn before recovery, so they are judged on the fatigue the runner brought
    // into the turn, not on what is left after resting.
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        move_condition(&r.condition, &r.condition_trend, r.stability);
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        move_condition(&r.condition, &r.condition_trend, r.stability);
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        apply_injury_rule(&university_runners[i].injured, university_runners[i].fatigue);
    for (int i = 0; i < HS_RUNNERS; ++i)
        apply_injury_rule(&high_school_runners[i].injured, high_school_runners[i].fatigue);

    // The sums are taken once per university instead of once per runner, as the facilities do not
    // change during the pass.
    int effect[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        effect[u] = university_recovery_effect(u);
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        int u = r.university;
        int e = (u >= 0 && u < NUM_UNIVERSITIES) ? effect[u] : 0;
        // Each effect point adds a tenth to the runner's own recovery: effect 5 and recovery 60
        // give 1.5 * 60 / 10 = 9, so fatigue falls by 1..10. High-school runners below get no such
        // bonus.
        recover_fatigue(&r.fatigue, trunc_to_int((e * 0.1 + 1.0) * r.recovery / 10.0));
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        recover_fatigue(&r.fatigue, trunc_to_int(r.recovery / 10.0));
    }
}
