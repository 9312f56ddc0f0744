// University runners: creation and one growth step.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/platform.h"

// Fills a university runner's record with random starting values and later moves him on by single
// growth steps. His speed is a curve, time = curve_a * d * d + curve_b * d, so a lower curve_a is
// faster; the code handles it as whole numbers, curve_a in units of 1e-9 and curve_b in units of
// 1e-4 (the distance code). A step trains one attribute, or shifts the distance code at an
// unchanged margin over the limit curve, or lowers curve_a and may break the limit. Both entry
// points change university_runners in place, and growth_system_switch picks between two sets of
// formulas.
enum { TARGET_TRACK_5000 = 1500, TARGET_TRACK_10000 = 1565, TARGET_ROAD = 1650 };

static int clamp_to_int(long long v)
{
    if (v < INT_MIN)
        return INT_MIN;
    if (v > INT_MAX)
        return INT_MAX;
    return (int)v;
}

// Turns the whole-number pair back into the record's doubles: value 2100 and code 1600 give 2.1e-6
// and 0.16, which over 5000 m makes 52.5 + 800 = 852.5.
static void store_curve(UniversityRunner& r, long long value, int w)
{
    r.curve_a = (double)value * 1e-9;
    r.curve_b = w * 1e-4;
}

// The runner's university; a corrupt field falls back to the one his pool
// index belongs to.
static int runner_university(int runner)
{
    // The remainder is a valid university only for a non-negative index, which grow_univ_runner
    // checks before anything here runs.
    int u = university_runners[runner].university;
    return u >= 0 && u < NUM_UNIVERSITIES ? u : runner % NUM_UNIVERSITIES;
}

// ---- creation ----------------------------------------------------------------

static void clear_univ_race_history(UniversityRunner& r)
{
    for (int g = 0; g < UNIV_GRADES; ++g) {
        // A new per-grade place or time must be added to the matching list, or a new runner keeps
        // the value of whoever held this slot before.
        int* places[] = {&r.new_year_leg_place[g], &r.new_year_leg[g], &r.october_leg_place[g], &r.october_leg[g],
                         &r.november_leg_place[g], &r.november_leg[g], &r.new_year_qualifier_place[g],
                         &r.new_year_qualifier_entry[g], &r.november_qualifier_place[g],
                         &r.november_qualifier_entry[g], &r.student_half_place[g], &r.student_half_entry[g],
                         &r.league_5000_place[g], &r.league_10000_place[g], &r.league_half_place[g]};
        for (int* p : places)
            *p = NO_PLACE;
        double* times[] = {&r.new_year_leg_time[g], &r.october_leg_time[g], &r.november_leg_time[g],
                           &r.new_year_qualifier_time[g], &r.november_qualifier_time[g], &r.student_half_time[g],
                           &r.league_5000_time[g], &r.league_10000_time[g], &r.league_half_time[g]};
        for (double* t : times)
            *t = NO_TIME_D;
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            r.step_time[g][s] = NO_TIME_D;
    }
}

// Walks the running sum of the percentages until it passes a roll of 0 to 99: with 30, 20, ... a
// roll of 30 is not below 30 but is below 50, giving pattern 1. If the table adds up to less than
// 100, the uncovered rolls fall to pattern 0.
static int draw_growth_pattern()
{
    int r = GetRand(99);
    long long sum = 0;
    for (int k = 0; k < 20; ++k) {
        sum += growth_type_percentages[k];
        if (r < sum)
            return k;
    }
    return 0;
}

// Leaves name, grade and university as they are. With growth_system_switch at 1 the name must
// already be set, since its first byte picks the training target. An index outside the table is
// ignored.
void create_univ_runner(int runner)
{
    if (runner < 0 || runner >= UNIV_RUNNERS)
        return;
    UniversityRunner& r = university_runners[runner];
    int mode1 = growth_system_switch == 1;

    std::memset(r.memo, 0, sizeof r.memo);
    double base = REFERENCE_BASE_POWER - provisional_limit;
    r.base_running_power = base;
    latest_base_power = base;
    r.graduation_year = 0;
    university_runner_hs_careers[runner].school = -1;
    university_growth_patterns[runner] = draw_growth_pattern();

    if (mode1) {
        draw_new_runner_curve(base, &r.curve_a, &r.curve_b, &r.growth_limit);
    } else {
        int w, v;
        // GetRand(n) can return n itself, so 98 rolls in 100 land here, with code 1600 to 1680 and
        // curve 2000 to 2500. The other two give code 1550 to 1600, and half of those also draw a
        // lower curve of 1500 to 2000.
        if (GetRand(99) >= 2) {
            w = 1600 + GetRand(80);
            v = 2000 + GetRand(500);
        } else {
            w = 1550 + GetRand(50);
            v = GetRand(99) < 50 ? 1500 + GetRand(500) : 2000 + GetRand(500);
        }
        r.curve_a = v * 1e-9;
        r.growth_limit = w;
        // Only the limit is redrawn, to 1580 to 1620. curve_b below still uses w, so a runner may
        // start at code 1660 with a growth limit of 1600.
        if (w > 1620 && GetRand(99) < limit_face_index)
            r.growth_limit = 1580 + GetRand(40);
        r.curve_b = w * 1e-4;
    }

    r.limit_breaks = r.limit_hits = r.growth_steps = 0;
    university_special_training[runner] = 0;

    if (mode1) {
        // The first name byte as a signed number; truncating remainder -2
        // (some CP932 lead bytes) trains for the 5000 m.
        int n = (int8_t)r.name[0];
        r.training_target = n % 3 == -2 ? TARGET_TRACK_5000 : TARGET_TRACK_10000;
    } else {
        r.training_target = GetRand(99) < 20 ? TARGET_TRACK_5000 : TARGET_ROAD;
    }

    // Needs both curve values, so it follows the branches above. Curve 2000 and code 1600 give
    // about 50 + 800 = 850. A new runner thus has a 5000 m mark, while the longer distances start
    // at NO_RECORD.
    int t = trunc_to_int(r.curve_a * 5000 * 5000 + r.curve_b * 5000);
    r.best_5000 = r.recent_5000 = r.entry_5000 = t;
    r.best_10000 = r.best_half = r.recent_10000 = r.recent_half = NO_RECORD;
    r.tenacity = 1 + GetRand(98);
    r.spurt = 1 + GetRand(98);
    for (int i = 0; i < 3; ++i) {
        r.best_5000_date[i] = r.best_10000_date[i] = r.best_half_date[i] = 0;
        r.recent_5000_date[i] = r.recent_10000_date[i] = r.recent_half_date[i] = 0;
    }
    std::memset(r.reserved_53704, 0, sizeof r.reserved_53704);
    r.injured = 0;
    r.fatigue = 0;
    r.recovery = 1 + GetRand(98);
    r.stability = 1 + GetRand(98);
    // Drawn after stability, which is its lower bound: stability 70 gives a condition of 70 to
    // 100. Stability is at most 99, so GetRand gets at least 1.
    r.condition = r.stability + GetRand(100 - r.stability);
    r.condition_trend = GetRand(1);
    int* attributes[] = {&r.willpower, &r.charisma, &r.wind_tolerance, &r.heat_tolerance,
                         &r.cold_tolerance, &r.uphill, &r.downhill, &r.solo_running};
    for (int* a : attributes)
        *a = 1 + GetRand(98);
    clear_univ_race_history(r);
}

// ---- growth ------------------------------------------------------------------

// The new distance code of one step: toward the training target.
static int drift_distance_code(int w, int target)
{
    // k bounds the random move and is capped at 49. For the 5000 m it is measured from 1450, not
    // from the target value 1500.
    long long k = (long long)w - (target == TARGET_TRACK_5000 ? 1450 : target);
    if (k < 0)
        k = -k;
    if (k > 49)
        k = 49;
    if (target == TARGET_ROAD) {
        // The floor of 1 keeps the code moving around the target: 1649 goes to 1650 or 1651, and
        // 1650 to 1649 or 1650.
        if (k < 3)
            k = 1;
        return w < target ? w + 1 + GetRand((int)k) : w - GetRand((int)k);
    }
    if (k < 6)
        k = 5;
    if (target == TARGET_TRACK_5000) {
        int x = GetRand((int)k);
        // Above 1525 the code steps down, otherwise it is redrawn upward from 1451: 1530 gives
        // 1480 to 1529, and 1500 gives 1451 to 1500.
        return w > 1525 ? w - x - 1 : 1451 + x;
    }
    return w < target ? w + 1 + GetRand((int)k) : w - GetRand((int)k);
}

// A kind outside 1 to 10 yields null, which run_special_training takes as nothing to train.
static int* special_training_attribute(UniversityRunner& r, int kind)
{
    switch (kind) {
    case 1: return &r.uphill;
    case 2: return &r.downhill;
    case 3: return &r.solo_running;
    case 4: return &r.willpower;
    case 5: return &r.charisma;
    case 6: return &r.wind_tolerance;
    case 7: return &r.heat_tolerance;
    case 8: return &r.cold_tolerance;
    case 9: return &r.stability;
    case 10: return &r.recovery;
    }
    return nullptr;
}

static void raise_capped(int* value, int gain)
{
    long long v = (long long)*value + gain;
    *value = v > 99 ? 99 : (int)v;
}

static void run_special_training(int runner, int kind)
{
    UniversityRunner& r = university_runners[runner];
    int* attribute = special_training_attribute(r, kind);
    if (!attribute)
        return;
    // 67 rolls in 100 end here, so even the rare jump below depends on passing this first.
    if (GetRand(99) >= 33)
        return;
    int t = *attribute;
    int gain = 0;
    // The setting decides how far the full gain of 2, 4 or 6 reaches: at 0 for any value, at 1
    // below 80, at 2 below 60. Past that the gain is 0 or 1, so at setting 1 a 78 can become 84
    // but an 80 only 81.
    if (special_training_effect == 0 || (special_training_effect == 1 && t < 80) ||
        (special_training_effect == 2 && t < 60))
        gain = 2 + 2 * GetRand(2);
    else if (special_training_effect == 1 || special_training_effect == 2)
        gain = GetRand(1);
    // One roll in 1000 replaces the gain with 99, which raise_capped cuts to a final value of 99.
    if (GetRand(999) < 1) {
        gain = 99;
        if (runner_university(runner) == player_university && holiday_active == 0) {
            char name[NAME_LEN];
            char text[160];
            copy_text_cut(name, NAME_LEN, r.name);
            std::snprintf(text, sizeof text, "%s(%d)が特訓で開眼しました！！(Hit Enter Key)", name, r.grade);
            // A failed message ends the step before the attribute is changed.
            if (!wait_growth_message(100, 300, text))
                return;
        }
    }
    raise_capped(attribute, gain);
}

static void apply_side_gains(UniversityRunner& r)
{
    if (r.training_target == TARGET_ROAD) {
        if (GetRand(99) < 10 && r.solo_running < 99)
            r.solo_running += 1;
        if (GetRand(99) < 30) {
            if (r.tenacity < 93)
                r.tenacity += 1;
            else if (GetRand(99) < 3 && r.tenacity < 99)
                r.tenacity += 1;
        }
    }
    // The increment above stops at 99 by itself; this cap brings down a value that was already
    // higher.
    if (r.solo_running > 99)
        r.solo_running = 99;
    if (r.tenacity > 99)
        r.tenacity = 99;
    if (r.training_target == TARGET_TRACK_5000 && GetRand(99) < 3) {
        if (r.spurt < 93)
            r.spurt += 1;
        else if (GetRand(99) < 3 && r.spurt < 99)
            r.spurt += 1;
    }
    if (r.spurt > 99)
        r.spurt = 99;
}

static int facility_training_sum(int university)
{
    long long sum = 0;
    for (int i = 0; i < NUM_FACILITIES; ++i)
        if (facility_defs[i].owned[university] == 1)
            sum += facility_defs[i].training_effect;
    return clamp_to_int(sum);
}

// Growth amount after the growth-power and final-year factors.
static long long apply_growth_factors(long long g, const UniversityRunner& r, int runner)
{
    // Pattern and year are forced into the table's range before indexing, so a grade of 0 grows as
    // a first-year.
    int pattern = university_growth_patterns[runner];
    if (pattern < 0 || pattern >= 20)
        pattern = 0;
    int year = r.grade;
    if (year < 1)
        year = 1;
    if (year > 4)
        year = 4;
    g = trunc_to_int(g * (double)growth_type_powers[pattern][year - 1] / 100.0);
    // Tests the raw grade, so a 5 uses the fourth-year power without this factor. Each stage
    // truncates: 100 at power 120 is 120, then 138.9 becomes 138.
    if (r.grade == 4 && current_year >= 2)
        g = trunc_to_int(g * 66.0 / 57.0);
    return g;
}

// The step's curve after growth; sets *hit when the limit curve stopped it.
static void grow_curve(int runner, int university, int facilities, int* hit)
{
    UniversityRunner& r = university_runners[runner];
    const University& u = universities[university];
    long long a = curve_value(r.curve_a);
    int w = growth_distance_code(r.curve_b);
    double base = r.base_running_power;
    long long new_a;
    int new_w;
    if (growth_system_switch == 1) {
        // A lower growth_limit speeds growth here: 1600 adds 80, 1680 adds nothing.
        long long s = (long long)u.coaching + u.great_coach_bonus + (1680LL - r.growth_limit) + facilities;
        long long x = rand_upto(s);
        long long g = apply_growth_factors(trunc_to_int(0.2 * (double)(s + x)), r, runner);
        long long limit = limit_curve(w, base);
        long long grown = a - g;
        // Growth lowers a, and the limit is its floor. With a = 2100, g = 30 and a limit of 2080
        // the step would reach 2070 and is put back to 2080 to 2090.
        if (limit > grown) {
            grown = limit + GetRand(10);
            *hit = 1;
        }
        long long margin = grown - limit;
        new_w = drift_distance_code(w, r.training_target);
        // The margin is measured at the old code and laid over the limit at the new one, so
        // changing the code alone gains no ground on the limit.
        new_a = limit_curve(new_w, base) + margin;
    } else {
        long long s0 = (long long)u.coaching + u.great_coach_bonus + facilities;
        long long k = trunc_to_int((double)s0 * 0.1);
        long long x = rand_upto(k);
        long long g = apply_growth_factors(x + k, r, runner);
        long long limit = limit_curve(r.growth_limit, base);
        long long grown = a - g;
        if (limit > grown) {
            grown = limit + GetRand(10);
            *hit = 1;
        }
        long long margin = grown - limit;
        // The margin keeps its share of the room under 2850: with limit 1850, margin 200 and
        // limit2 1950 it becomes a fifth of 900, so new_a is 1950 + 180 = 2130.
        long long room = 2850 - limit;
        // Moves by 1 to 50 however near the target is, so it can cross it; a code exactly on the
        // target moves down.
        new_w = w < r.training_target ? w + 1 + GetRand(49) : w - 1 - GetRand(49);
        long long limit2 = limit_curve(new_w, base);
        // Without room under 2850 the margin is kept as it is.
        new_a = room > 0 ? limit2 + trunc_to_int((double)margin / (double)room * (double)(2850 - limit2))
                         : limit2 + margin;
    }
    count_up(&r.growth_steps);
    store_curve(r, new_a, new_w);
}

// Returns 0 when a failed message pump ended the step.
static int limit_hit(int runner, int university)
{
    UniversityRunner& r = university_runners[runner];
    // Counted before the roll, so limit_hits includes hits that broke nothing.
    count_up(&r.limit_hits);
    int chance = r.limit_breaks < 3 ? 33 : 10;
    if (GetRand(99) >= chance)
        return 1;
    if (university == player_university && new_game_in_progress == 0 && holiday_active == 0) {
        char uname[NAME_LEN];
        char name[NAME_LEN];
        char text[200];
        copy_text_cut(uname, NAME_LEN, universities[university].name);
        copy_text_cut(name, NAME_LEN, r.name);
        std::snprintf(text, sizeof text, "%s大学の%s(%d)が走力の限界を突破(%d回目)しました！！(Hit Enter Key)", uname,
                      name, r.grade, r.limit_breaks < INT_MAX ? r.limit_breaks + 1 : INT_MAX);
        // Leaves before the break is applied; the counted hit and the curve stored by grow_curve
        // remain.
        if (!wait_growth_message(10, 300, text))
            return 0;
    }
    r.base_running_power -= 25 + GetRand(75);
    count_up(&r.limit_breaks);
    // Reset just under the reference curve, so the next growth has room again.
    int reference = limit_curve(distance_code(r.curve_b), REFERENCE_BASE_POWER);
    // A reference of 2000 resets the curve to 1990 to 1999; a curve already below the reference is
    // left alone.
    if (curve_value(r.curve_a) >= reference)
        r.curve_a = ((long long)reference - 1 - GetRand(9)) * 1e-9;
    return 1;
}

void grow_univ_runner(int runner)
{
    if (runner < 0 || runner >= UNIV_RUNNERS)
        return;
    UniversityRunner& r = university_runners[runner];
    int university = runner_university(runner);
    int kind = university_special_training[runner];
    // Special training takes the place of growth: even a kind that matches no attribute ends the
    // step with the curve untouched.
    if (kind != 0) {
        run_special_training(runner, kind);
        return;
    }
    int facilities = facility_training_sum(university);
    // 940 steps in 1000 only drift. With curve 2200 over a limit of 2080 the margin is 120, and a
    // limit of 2095 at the new code gives 2215.
    if (GetRand(999) >= 60) {
        int w = growth_distance_code(r.curve_b);
        long long margin = (long long)curve_value(r.curve_a) - limit_curve(w, r.base_running_power);
        int new_w = drift_distance_code(w, r.training_target);
        store_curve(r, limit_curve(new_w, r.base_running_power) + margin, new_w);
    } else {
        int hit = 0;
        grow_curve(runner, university, facilities, &hit);
        // A hit alone does not end the step; only a failed message skips the side gains.
        if (hit && !limit_hit(runner, university))
            return;
    }
    apply_side_gains(r);
}
