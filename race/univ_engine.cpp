// The university race engine: one leg is prepared, then run in 100 m steps.
// Each step works out every runner's own step time (slope, orders, factors,
// running alone, debt, tenacity, spurt), orders the arrivals, forms packs
// that run at their leader's pace, lets runners break away or drop back, and
// commits the step into the histories and the clocks.
//
// Only the runners of the leg are sorted and walked; the other pool slots
// stand behind them in pool order with the key 3600001.0, which is where a
// full stable sort of the 1600 keys would put them.
#include "race/univ_race.h"

#include <cstring>

#include "core/runner_model.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "race/step_phases.h"
#include "race/univ_instructions.h"
#include "season/holiday.h"

// The leg at hand: its runners in pool order, the others behind them, the
// altitude climbed before each step and the per-step scratch.
static int leg_runners[UNIV_RUNNERS];
static int leg_others[UNIV_RUNNERS];
static int leg_other_count;
static double leg_altitude[MAX_LEG_STEPS + 1];     // 100 x slopes summed before step s
static int sort_scratch[UNIV_RUNNERS];
static double arrival_key[UNIV_RUNNERS];           // by pool index, for the sort
static int group_best_charisma[UNIV_RUNNERS + 1];
static int group_members_paced[UNIV_RUNNERS + 1];
static double group_leader_keys[UNIV_RUNNERS + 1];
static int target_place_at[UNIV_RUNNERS];            // target place of the team at each position

double get_spurt_coefficient()
{
    return -4.0;
}

static inline int grade_index(const UniversityRunner& r)
{
    return r.grade >= 1 && r.grade <= UNIV_GRADES ? r.grade - 1 : -1;
}

void prepare_univ_race_leg(const UnivStepRules& rules, int leg)
{
    univ_leg_runner_count = 0;
    leg_other_count = 0;
    if (leg < 0 || leg >= MAX_LEGS)
        return;
    double d = course_leg_length[leg] * 100.0;
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        UniversityRunner& r = university_runners[p];
        r.leg_base_speed = d / (r.curve_a * d * d + r.curve_b * d + compute_distance_offset(d));
        r.leg_elapsed = 0.0;
        r.group_id = 0;
        r.broke_away = 0;
        r.dropped = 0;
        r.fatigue_debt = 0.0;
        int g = grade_index(r);
        if (g >= 0 && (r.*rules.entry)[g] == leg) {
            r.runs_this_leg = 1;
            (r.*rules.leg_time)[g] = 0.0;
            leg_runners[univ_leg_runner_count++] = p;
        } else {
            r.runs_this_leg = 0;
            r.current_step_time = NOT_RUNNING_D;
            leg_others[leg_other_count++] = p;
        }
    }
    // The altitude climbed over the earlier legs, then within this one.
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

static inline double runner_clock(const UnivStepRules& rules, const UniversityRunner& r)
{
    return rules.team_clock ? universities[r.university].race_team_time : r.leg_elapsed;
}

// Stable ascending merge sort of ids by keys[pool index].
static void sort_leg_runners(int* ids, int n, const double* keys)
{
    for (int width = 1; width < n; width *= 2) {
        for (int lo = 0; lo < n; lo += 2 * width) {
            int mid = lo + width < n ? lo + width : n;
            int hi = lo + 2 * width < n ? lo + 2 * width : n;
            int a = lo, b = mid, k = lo;
            while (a < mid && b < hi)
                sort_scratch[k++] = keys[ids[a]] > keys[ids[b]] ? ids[b++] : ids[a++];
            while (a < mid)
                sort_scratch[k++] = ids[a++];
            while (b < hi)
                sort_scratch[k++] = ids[b++];
        }
        std::memcpy(ids, sort_scratch, sizeof(int) * n);
    }
}

double race_weather_factor(int level, int q)
{
    switch (level) {
    case 1: return q * 5e-5;
    case 2: return q * 1.5e-4 + 0.005;
    case 3: return q * 3e-4 + 0.015;
    case 4: return q * 5e-4 + 0.03;
    default: return 0.0;
    }
}

// Phase 1: the runner's own time for this step, before the packs. False when
// the player's start-dash screen lost the window: the step stops there.
static bool own_step_time(const UnivStepRules& rules, int p, int l, int s, int L, int h, int t2)
{
    UniversityRunner& r = university_runners[p];
    RaceAnalysisRecord& an = race_analysis[p];
    const int u = r.university;
    const int g = r.grade - 1;
    const bool ny = rules.instructions != 0;
    const bool orders = ny && l >= 1 && u >= 0 && u < NUM_UNIVERSITIES;
    const double v = r.leg_base_speed;
    const double x = course_slopes[l][s];
    double surge_debt = 0.0;

    // 1.1 orders
    if (orders && s == 0)
        evaluate_pace_orders(u, l);

    // 1.2 slope
    double t = slope_step_time(r, v, x, rules.analysis ? &an : nullptr);

    // 1.3 coach call: stores effort after the middle, releases it at the end
    if (orders && coach_call_requested[u][l] == 1) {
        int k = coach_call_level[u][l];
        k = k < 0 ? 0 : k > 2 ? 2 : k;
        if (h < s && s <= h + 3 * coach_call_release_steps) {
            r.dropped = 1;
            if (s < h + 10)
                r.dropped_step = s;
            t += coach_call_store_seconds[k];
            an.early_push_effect += coach_call_store_seconds[k];
        }
        int start = coach_call_release_start[l];
        if (start <= s && s < start + coach_call_release_steps) {
            r.broke_away = 1;
            if (s == start)
                r.broke_away_step = s;
            t -= coach_call_release_seconds[k];
            an.spurt_effect -= coach_call_release_seconds[k];
        }
    }

    // 1.4 holding back
    if (orders && fast_start_triggered[u][l] != 1 && holding_back_triggered[u][l] == 1) {
        if (s < h) {
            r.dropped = 1;
            r.dropped_step = s;
            t += 0.3;
            an.early_push_effect += 0.3;
        } else if (recovery_flag[u][l] == 1) {
            r.broke_away = 1;
            r.broke_away_step = s;
        } else {
            r.dropped = 1;
            r.dropped_step = s;
        }
        if (recovery_flag[u][l] == 1) {
            int m = (int)(L / 3.0);
            if (t2 < s && s < L - 8 && m > 8) {
                double back = (double)m / (m - 8) * 0.44999999999999996;
                t -= back;
                an.push_fatigue_effect -= back;
            }
        } else if (s >= h) {
            t += 0.3;
            an.push_fatigue_effect += 0.3;
        }
    }

    // 1.5 fast start
    if (orders && s < h && fast_start_triggered[u][l] == 1) {
        r.broke_away = 1;
        r.broke_away_step = s;
        double gain = (GetRand(15) + 5) * 0.1;
        t -= gain;
        an.early_push_effect -= gain;
        double debt = wave_flag[u][l] == 1 ? 0.5 * gain : 2 * gain;
        r.fatigue_debt += debt;
        surge_debt += debt;
    }

    // 1.6 start dash decision, 1.7 its effect over steps 1..5 of leg 1
    if (ny && l == 0 && u >= 0 && u < NUM_UNIVERSITIES) {
        if (s == 0) {
            decide_start_dash(u, p);
            if (game_mode == GAME_MODE_QUIT)
                return false;
        }
        if (start_dash_order[u] == 1 && opening_pack_step_time > 0.0 && 1 <= s && s <= 5) {
            double dashed = t - 5.0 > 1.0 ? t - 5.0 : 1.0;
            an.early_push_effect -= t - dashed;
            if (s == 1)
                start_dash_euphoria[u] = GetRand(99) < 50;
            double debt = (t - dashed) * (start_dash_euphoria[u] == 1 ? 0.7 : 3.0);
            r.fatigue_debt += debt;
            surge_debt += debt;
            r.broke_away = 1;
            r.broke_away_step = 1;
            t = dashed;
        }
    }
    if (rules.analysis)
        an.surge_debt += surge_debt;

    // 1.8 factors, each a fraction of the step time so far
    RaceAnalysisRecord* book = rules.analysis ? &an : nullptr;
    StepFactors f = step_factors(r, leg_altitude[s], rules.experience ? (r.*rules.entry) : nullptr, g, l);
    r.step_wind_loss[g][s] = f.wind;
    r.step_heat_loss[g][s] = f.heat;
    r.step_cold_loss[g][s] = f.cold;
    t = apply_step_factors(f, t, book);

    // 1.9 running alone, and repaying the debt in the repay window
    t = solo_and_repay(r, t, s, t2, L - 8, &UniversityRunner::fatigue_debt, book);

    // 1.10 tenacity, from 15 km to 800 m before the end
    if (150 <= s && s < L - 8) {
        double c = (99 - r.tenacity) * 3 / 98.0;
        t += c;
        if (rules.analysis)
            race_analysis_extra[p].tenacity_effect += c;
    }

    // 1.11 final spurt over the last 800 m, never below 1 s a step
    if (s >= L - 8) {
        double c = r.spurt * get_spurt_coefficient() / 98;
        if (-c > t - 1.0)
            c = -(t - 1.0);
        t += c;
        if (rules.analysis)
            an.spurt_effect += c;
    }

    r.current_step_time = t;
    return true;
}

void run_univ_race_step(const UnivStepRules& rules, int l, int s)
{
    if (l < 0 || l >= MAX_LEGS || s < 0 || s >= MAX_LEG_STEPS)
        return;
    const int L = course_leg_length[l];
    const int h = (int)(L * 0.5);
    const int t2 = (int)(2 * L / 3.0);
    const int t5 = (int)(5 * L / 6.0);
    const int n = univ_leg_runner_count;

    // 0. leg-start order, with a message pump
    if (rules.instructions && l >= 1 && s == 0) {
        rank_univ_teams(univ_race->entry_flag);
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
    }

    // 1. own step times, pool order
    for (int i = 0; i < n; ++i)
        if (!own_step_time(rules, leg_runners[i], l, s, L, h, t2))
            return;

    // 2. arrival order; university_sort_keys[i] is the key of univ_step_order[i]
    for (int i = 0; i < n; ++i) {
        int p = leg_runners[i];
        arrival_key[p] = runner_clock(rules, university_runners[p]) + university_runners[p].current_step_time;
    }
    std::memcpy(univ_step_order, leg_runners, sizeof(int) * n);
    sort_leg_runners(univ_step_order, n, arrival_key);
    for (int i = 0; i < n; ++i)
        university_sort_keys[i] = arrival_key[univ_step_order[i]];
    std::memcpy(univ_step_order + n, leg_others, sizeof(int) * leg_other_count);
    for (int i = n; i < n + leg_other_count; ++i)
        university_sort_keys[i] = NOT_RUNNING_D;

    // 3. expiry of the break-away and drop stamps; 4. no packs yet
    const PackStep<UniversityRunner> ps = {university_runners, univ_step_order, university_sort_keys, n, s,
                                           &UniversityRunner::fatigue_debt, rules.analysis};
    expire_pack_marks(ps);

    // 5. packs up to the last sixth
    if (s <= t5) {
        int stretch = s < h ? 0 : s <= t2 ? 1 : 2;
        form_packs(ps, rules.gap[l == 0 ? 0 : 1][stretch]);
    }

    // 6. leaders cleared (the whole pool once per leg, later only the leg's runners)
    if (s == 0) {
        for (int p = 0; p < UNIV_RUNNERS; ++p)
            university_runners[p].group_leader = 0;
    } else {
        for (int i = 0; i < n; ++i)
            university_runners[leg_runners[i]].group_leader = 0;
    }

    // 7. leaders: the highest charisma, the earliest on a tie
    for (int k = 0; k < UNIV_RUNNERS; ++k)
        group_leader_ids[k] = -1;
    choose_pack_leaders(ps, group_leader_ids, group_best_charisma, group_leader_keys);
    if (rules.instructions && l == 0 && s == 0)
        opening_pack_step_time =
            group_leader_ids[0] >= 0 ? university_runners[group_leader_ids[0]].current_step_time : -1.0;

    // 8. pack debt, 9. breaking away, dropping back, and breaking away behind the target place
    charge_pack_debt(ps, group_leader_ids);
    int range = s > t5 ? 0 : s < h ? rules.leave_draw[0] : s > t2 ? rules.leave_draw[2] : rules.leave_draw[1];
    const int* target_at = nullptr;
    if (rules.target_terms && l >= 1) {
        for (int i = 0; i < n; ++i)
            target_place_at[i] = universities[university_runners[univ_step_order[i]].university].target_place;
        target_at = target_place_at;
    }
    leave_packs(ps, group_leader_ids, range, target_at);

    // 10. pack pace: members arrive 0.01 s apart behind their leader
    pace_packs(ps, group_leader_ids, group_leader_keys, group_members_paced);

    // 11. running alone behind the target place in the first half: a surge
    if (rules.target_terms && l >= 1 && s < h) {
        for (int i = 0; i < n; ++i) {
            int p = univ_step_order[i];
            UniversityRunner& r = university_runners[p];
            int u = r.university;
            if (rules.instructions && (fast_start_triggered[u][l] == 1 || holding_back_triggered[u][l] == 1))
                continue;
            if (r.group_id != 0 || !(universities[u].target_place < i))
                continue;
            double gain = GetRand(r.willpower) * 0.01;
            r.current_step_time -= gain;
            r.fatigue_debt += gain * surge_debt_factor;
            if (rules.analysis) {
                race_analysis[p].early_push_effect -= gain;
                race_analysis[p].surge_debt += gain * surge_debt_factor;
            }
        }
    }

    // 12. commit, pool order
    for (int i = 0; i < n; ++i) {
        int p = leg_runners[i];
        UniversityRunner& r = university_runners[p];
        int g = r.grade - 1;
        double t = r.current_step_time;
        if (rules.analysis)
            race_analysis[p].leg_time += t;
        r.step_time[g][s] = t;
        r.leg_elapsed += t;
        if (rules.commit_team) {
            University& uni = universities[r.university];
            uni.step_team_time[l][s] = t;
            uni.race_team_time += t;
        }
        (r.*rules.leg_time)[g] += t;
        r.step_group[g][s] = r.group_id;
        r.step_broke_away[g][s] = r.broke_away;
        r.step_dropped[g][s] = r.dropped;
    }
    if (s == 0)
        for (int i = 0; i < leg_other_count; ++i)
            university_runners[leg_others[i]].leg_elapsed = NOT_RUNNING_D;

    // 13. ESC ends holiday mode; the race goes on
    if (holiday_active == 1)
        test_holiday_escape();
}
