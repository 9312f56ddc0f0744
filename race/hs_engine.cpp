// The high-school race engine: one leg is prepared, then run in 100 m steps.
// Each step works out every runner's own step time (slope, factors, running
// alone, debt repaid, the final stretch), orders the arrivals, forms packs
// on legs over 3 km, lets runners break away or drop back, and commits the
// step into the histories and the team clocks.
//
// Only the runners of the leg (those appended in field order) are sorted and
// walked: a school without a runner on the leg leaves no empty entry behind.
#include <cstring>

#include "core/runner_model.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race/step_phases.h"
#include "race/univ_race.h"
#include "season/holiday.h"

int hs_step_order[HS_RACE_MAX_RUNNERS];
int hs_leg_runner_count;

// The leg at hand: its runners in field order, their final-stretch gain, the
// altitude climbed before each step and the pack scratch.
static int leg_runners[HS_RACE_MAX_RUNNERS];
static double final_stretch_delta[HS_RACE_MAX_RUNNERS];   // by index in leg_runners
static double leg_altitude[MAX_LEG_STEPS + 1];
static int arrival[HS_RACE_MAX_RUNNERS];                  // leg_runners indices in the last arrival order
static double arrival_key[HS_RACE_MAX_RUNNERS];           // by leg_runners index
static int best_charisma[HS_RACE_MAX_RUNNERS + 1];
static int paced_members[HS_RACE_MAX_RUNNERS + 1];
static double leader_keys[HS_RACE_MAX_RUNNERS + 1];
static int target_place_at[HS_RACE_MAX_RUNNERS];         // target place of the school at each position

static inline int hs_grade_index(const HighSchoolRunner& r)
{
    return r.grade >= 1 && r.grade <= HS_GRADES ? r.grade - 1 : -1;
}

static inline double hs_base_time(const HighSchoolRunner& r, double d)
{
    return apply_hs_time_curve(r.curve_a * d * d + r.curve_b * d, d);
}

void prepare_hs_race_leg(int leg)
{
    hs_leg_runner_count = 0;
    if (leg < 0 || leg >= MAX_LEGS || !hs_race)
        return;
    const HsRaceDesc& race = *hs_race;
    const int L = course_leg_length[leg];
    const double d = L * 100.0;
    const double d8 = L * 0.125 * 100.0;
    for (int i = 0; i < hs_race_runner_count; ++i) {
        HighSchoolRunner& r = high_school_runners[hs_race_runner_ids[i]];
        double T = hs_base_time(r, d);
        r.leg_base_speed = T > 0.0 ? d / T : 0.0;
        r.leg_elapsed = 0.0;
        r.group_id = 0;
        r.broke_away = 0;
        r.dropped = 0;
        r.early_push_debt = 0.0;
        r.group_leader = 0;
        int g = hs_grade_index(r);
        if (g >= 0 && (r.*race.entry)[g] == leg && r.school >= 0 && r.school < NUM_HIGH_SCHOOLS &&
            r.leg_base_speed > 0.0) {
            r.runs_this_leg = 1;
            (r.*race.leg_time)[g] = 0.0;
            // The 100 m time at the pace of an eighth of the leg minus that at the whole leg's.
            double T8 = hs_base_time(r, d8);
            double delta = T8 > 0.0 && d8 > 0.0 ? 100.0 / (d8 / T8) - 100.0 / (d / T) : 0.0;
            final_stretch_delta[hs_leg_runner_count] = delta;
            leg_runners[hs_leg_runner_count++] = hs_race_runner_ids[i];
        } else {
            r.runs_this_leg = 0;
            r.current_step_time = NOT_RUNNING_D;
        }
    }
    // the arrival order starts in field order; the unused entries stay clear
    for (int i = 0; i < hs_leg_runner_count; ++i)
        arrival[i] = i;
    for (int i = 0; i < hs_race_runner_count; ++i) {
        hs_step_order[i] = 0;
        hs_sort_keys[i] = NOT_RUNNING_D;
    }
    double sum = 0.0;
    for (int l = 0; l < leg && l < course_leg_count; ++l)
        for (int s = 0; s < course_leg_length[l] && s < MAX_LEG_STEPS; ++s)
            sum += course_slopes[l][s];
    leg_altitude[0] = 100.0 * sum;
    for (int s = 0; s < MAX_LEG_STEPS; ++s) {
        sum += course_slopes[leg][s];
        leg_altitude[s + 1] = 100.0 * sum;
    }
}

// Phase 1: the runner's own time for this step, before the packs.
static void own_step_time(int i, int l, int s, int L, int t2, int t48)
{
    const HsRaceDesc& race = *hs_race;
    const int p = leg_runners[i];
    HighSchoolRunner& r = high_school_runners[p];
    RaceAnalysisRecord& an = race_analysis[p];
    const int g = r.grade - 1;
    const double v = r.leg_base_speed;
    const double x = course_slopes[l][s];

    double w = slope_step_time(r, v, x, &an);
    StepFactors f = step_factors(r, leg_altitude[s], r.*race.entry, g, l);
    double t = apply_step_factors(f, w, &an);
    t = solo_and_repay(r, t, s, t2, L - 5, &HighSchoolRunner::early_push_debt, &an);
    r.current_step_time = t;
    // the final stretch at a shorter race's pace
    if (s > t48) {
        r.current_step_time += final_stretch_delta[i];
        an.spurt_effect += final_stretch_delta[i];
    }
}

static inline double team_clock(const HighSchoolRunner& r)
{
    return high_schools[r.school].race_team_time;
}

void run_hs_race_step(int l, int s)
{
    if (!hs_race || l < 0 || l >= MAX_LEGS || s < 0 || s >= MAX_LEG_STEPS)
        return;
    const HsRaceDesc& race = *hs_race;
    const int L = course_leg_length[l];
    const int h = (int)(L * 0.5);
    const int t2 = (int)(L * 2 / 3.0);
    const int t5 = (int)(L * 5 / 6.0);
    const int t48 = (int)(L * 48 / 50.0);
    const int n = hs_leg_runner_count;

    // 1. own step times, field order
    for (int i = 0; i < n; ++i)
        own_step_time(i, l, s, L, t2, t48);

    // 2. arrival order: the team's clock at the end of this step, ties in
    //    field order. Sorting the last step's order by (key, field order) is
    //    the stable sort of the field order, and the order changes little.
    for (int i = 0; i < n; ++i) {
        const HighSchoolRunner& r = high_school_runners[leg_runners[i]];
        arrival_key[i] = team_clock(r) + r.current_step_time;
    }
    for (int j = 1; j < n; ++j) {
        int idx = arrival[j];
        double key = arrival_key[idx];
        int k = j;
        for (; k > 0 && (arrival_key[arrival[k - 1]] > key ||
                         (arrival_key[arrival[k - 1]] == key && arrival[k - 1] > idx));
             --k)
            arrival[k] = arrival[k - 1];
        arrival[k] = idx;
    }
    for (int j = 0; j < n; ++j) {
        hs_step_order[j] = leg_runners[arrival[j]];
        hs_sort_keys[j] = arrival_key[arrival[j]];
    }

    // 3. expiry of the break-away and drop stamps, 4. no packs yet
    const PackStep<HighSchoolRunner> ps = {high_school_runners, hs_step_order, hs_sort_keys, n, s,
                                           &HighSchoolRunner::early_push_debt, 1};
    expire_pack_marks(ps);   // the runners off the leg stay out of packs from its start

    // 5. packs on legs over 3 km up to the last sixth
    if (L > 30 && s <= t5)
        form_packs(ps, s < h ? (l == 0 ? 7.0 : 3.0) : s > t2 ? 0.5 : (l == 0 ? 3.5 : 1.5));

    // 6., 7. leaders: the highest charisma, the earliest on a tie
    for (int i = 0; i < n; ++i)
        high_school_runners[leg_runners[i]].group_leader = 0;
    choose_pack_leaders(ps, group_leader_ids, best_charisma, leader_keys);

    // 8. pack debt, 9. leaving the packs (behind the target place from leg 2)
    charge_pack_debt(ps, group_leader_ids);
    const int* target_at = nullptr;
    if (l > 0) {
        for (int i = 0; i < n; ++i)
            target_place_at[i] = high_schools[high_school_runners[hs_step_order[i]].school].target_place;
        target_at = target_place_at;
    }
    leave_packs(ps, group_leader_ids, s > t5 ? 0 : s < h ? 99999 : s > t2 ? 199 : 9999, target_at);

    // 10. pack pace: members arrive 0.01 s apart behind their leader
    pace_packs(ps, group_leader_ids, leader_keys, paced_members);

    // 11. running alone behind the target place in the first half: a surge
    if (l > 0 && s < h) {
        for (int i = 0; i < n; ++i) {
            int p = hs_step_order[i];
            HighSchoolRunner& r = high_school_runners[p];
            if (r.group_id != 0 || !(high_schools[r.school].target_place < i))
                continue;
            double gain = GetRand(r.willpower) * 0.01;
            r.current_step_time -= gain;
            r.early_push_debt += gain * surge_debt_factor;
            race_analysis[p].early_push_effect -= gain;
            race_analysis[p].surge_debt += gain * surge_debt_factor;
        }
    }

    // 12. commit, arrival order
    for (int i = 0; i < n; ++i) {
        int p = hs_step_order[i];
        HighSchoolRunner& r = high_school_runners[p];
        HighSchool& school = high_schools[r.school];
        int g = r.grade - 1;
        double t = r.current_step_time;
        race_analysis[p].leg_time += t;
        r.step_time[g][s] = t;
        school.step_team_time[l][s] = t;
        school.race_team_time += t;
        r.leg_elapsed += t;
        (r.*race.leg_time)[g] += t;
        r.step_group[g][s] = r.group_id;
        r.step_broke_away[g][s] = r.broke_away;
        r.step_dropped[g][s] = r.dropped;
    }

    // 13. ESC ends holiday mode; the race goes on
    if (holiday_active == 1)
        test_holiday_escape();
}
