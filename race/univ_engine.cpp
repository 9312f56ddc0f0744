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
#include "race/univ_instructions.h"
#include "season/holiday.h"

RaceAnalysisRecord race_analysis[RACE_ANALYSIS_RECORDS];
RaceAnalysisExtra race_analysis_extra[RACE_ANALYSIS_RECORDS];

int univ_step_order[UNIV_RUNNERS];
int group_leader_ids[UNIV_RUNNERS];
double opening_pack_step_time = -1.0;
int univ_leg_runner_count;

int team_sort_ids[HS_RACE_MAX_TEAMS];
double team_sort_keys[HS_RACE_MAX_TEAMS];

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

// Smallest speed factor a climb may leave: a mistyped slope ("5" for 0.05)
// would otherwise make the step negative or infinite.
static const double MIN_CLIMB_FACTOR = 0.01;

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

double univ_weather_factor(int level, int q)
{
    switch (level) {
    case 1: return q * 5e-5;
    case 2: return q * 1.5e-4 + 0.005;
    case 3: return q * 3e-4 + 0.015;
    case 4: return q * 5e-4 + 0.03;
    default: return 0.0;
    }
}

// Phase 1: the runner's own time for this step, before the packs.
static void own_step_time(const UnivStepRules& rules, int p, int l, int s, int L, int h, int t2)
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
    double t;
    if (x > 1e-7) {
        double f = 1 - (0.044 - r.uphill * 1.7e-4 * 0.65) * (x / 0.01);
        if (f < MIN_CLIMB_FACTOR)
            f = MIN_CLIMB_FACTOR;
        t = 100 / (f * v);
        if (rules.analysis)
            an.uphill_effect += t - 100 / v;
    } else if (x < -1e-7) {
        t = 100 / ((1 + (r.downhill * 1.8e-4 * 0.58 + 0.00965) * (-x / 0.01)) * v);
        if (rules.analysis)
            an.downhill_effect += t - 100 / v;
    } else {
        t = 100 / v;
    }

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
        if (s == 0)
            decide_start_dash(u, p);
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
    const double w = t;
    double f_injury = r.injured == 1 ? 0.2 : 0.0;
    double f_fatigue = r.fatigue * 3e-4 * bl_settings[2] / bl_settings[3];
    double f_condition = (100 - r.condition) * 3e-4 * bl_settings[0] / bl_settings[1];
    double f_wind = univ_weather_factor(current_wind, 100 - r.wind_tolerance);
    double f_heat = current_temperature == 4 ? 0.0 : univ_weather_factor(current_temperature, 100 - r.heat_tolerance);
    double f_cold = current_temperature == 4 && leg_altitude[s] > 700 ? (100 - r.cold_tolerance) * 5e-4 : 0.0;
    double f_experience = 0.0;
    if (rules.experience)
        for (int e = 0; e < g; ++e) {
            int earlier = (r.*rules.entry)[e];
            if (earlier >= 0)
                f_experience -= 0.001;
            if (earlier >= 0 && earlier == l)
                f_experience -= 0.002;
        }
    if (rules.analysis) {
        an.injury_effect += f_injury * w;
        an.fatigue_effect += f_fatigue * w;
        an.condition_effect += f_condition * w;
        an.wind_effect += f_wind * w;
        an.heat_effect += f_heat * w;
        an.cold_effect += f_cold * w;
        an.experience_effect += f_experience * w;
    }
    r.step_wind_loss[g][s] = f_wind;
    r.step_heat_loss[g][s] = f_heat;
    r.step_cold_loss[g][s] = f_cold;
    t = w * (1 + (f_injury + f_fatigue + f_condition + f_wind + f_heat + f_cold + f_experience));

    // 1.9 running alone, and repaying the debt in the repay window
    if (s > 1) {
        if (r.group_id == 0) {
            double a = (100 - r.solo_running) * 3e-4 * t;
            t += a;
            if (rules.analysis)
                an.solo_effect += a;
        }
        if (t2 < s && s < L - 8 && r.group_id == 0 && r.fatigue_debt > 0.999) {
            double pay = r.fatigue_debt / (L - s - 8);
            if (pay > 5.0)
                pay = 5.0;
            t += pay;
            r.fatigue_debt -= pay;
            if (rules.analysis && an.group_debt + an.surge_debt > 0.01) {
                double from_group = pay * an.group_debt / (an.group_debt + an.surge_debt);
                an.group_fatigue_effect += from_group;
                an.push_fatigue_effect += pay - from_group;
                an.group_debt -= from_group;
                an.surge_debt -= pay - from_group;
            }
        }
    }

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
}

// Leaving a pack: the three passes over the members of every pack with a leader.
static void leave_groups(const UnivStepRules& rules, int l, int s, int h, int t2, int t5)
{
    const int n = univ_leg_runner_count;
    int range = s > t5 ? 0 : s < h ? rules.leave_draw[0] : s > t2 ? rules.leave_draw[2] : rules.leave_draw[1];
    // Packs are contiguous in the arrival order and numbered by it, so one
    // walk of the order visits them pack by pack, members in order.
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 2 && !(rules.target_terms && l >= 1))
            break;
        for (int i = 0; i < n; ++i) {
            UniversityRunner& m = university_runners[univ_step_order[i]];
            if (m.group_id == 0)
                continue;
            int leader = group_leader_ids[m.group_id - 1];
            if (leader < 0)
                continue;
            double lambda = university_runners[leader].current_step_time;
            double o = m.current_step_time;
            if (pass == 0) {
                if (lambda > o && GetRand(range) < m.willpower) {
                    m.group_id = 0;
                    m.broke_away = 1;
                    m.broke_away_step = s;
                }
            } else if (pass == 1) {
                if (o > lambda && GetRand(range) < 100 - m.willpower) {
                    m.group_id = 0;
                    m.dropped = 1;
                    m.dropped_step = s;
                }
            } else {
                if (lambda > o && universities[m.university].target_place < i && GetRand(99) < m.willpower) {
                    m.group_id = 0;
                    m.broke_away = 1;
                    m.broke_away_step = s;
                }
            }
        }
    }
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
        rank_univ_teams();
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
    }

    // 1. own step times, pool order
    for (int i = 0; i < n; ++i)
        own_step_time(rules, leg_runners[i], l, s, L, h, t2);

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
    for (int i = 0; i < n; ++i) {
        UniversityRunner& r = university_runners[univ_step_order[i]];
        if (r.broke_away == 1 && r.broke_away_step + 5 < s)
            r.broke_away = 0;
        if (r.dropped == 1 && r.dropped_step + 5 < s)
            r.dropped = 0;
        r.group_id = 0;
    }

    // 5. packs: a runner joins the open pack while he arrives within the gap
    //    of its first member; skipped runners still advance the counter
    if (s <= t5) {
        int stretch = s < h ? 0 : s <= t2 ? 1 : 2;
        double gap = rules.gap[l == 0 ? 0 : 1][stretch];
        int open = 0, first = -1;
        double ref = 0.0;
        for (int i = 0; i < n; ++i) {
            int p = univ_step_order[i];
            UniversityRunner& r = university_runners[p];
            if (r.broke_away == 1 || r.dropped == 1)
                continue;
            double key = university_sort_keys[i];
            if (open && key < ref + gap) {
                r.group_id = open;
                university_runners[first].group_id = open;
                continue;
            }
            open = i + 1;
            first = p;
            ref = key;
        }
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
    for (int k = 0; k <= n; ++k)
        group_best_charisma[k] = 0;
    for (int i = 0; i < n; ++i) {
        int p = univ_step_order[i];
        int k = university_runners[p].group_id;
        if (k > 0 && university_runners[p].charisma > group_best_charisma[k]) {
            group_best_charisma[k] = university_runners[p].charisma;
            group_leader_ids[k - 1] = p;
        }
    }
    for (int k = 1; k <= n; ++k)
        if (group_leader_ids[k - 1] >= 0)
            university_runners[group_leader_ids[k - 1]].group_leader = 1;
    if (rules.instructions && l == 0 && s == 0)
        opening_pack_step_time =
            group_leader_ids[0] >= 0 ? university_runners[group_leader_ids[0]].current_step_time : -1.0;

    // 8. pack debt: pulled above his own pace a member owes time; held below it he recovers
    for (int i = 0; i < n; ++i) {
        int p = univ_step_order[i];
        UniversityRunner& m = university_runners[p];
        if (m.group_id == 0 || group_leader_ids[m.group_id - 1] < 0)
            continue;
        RaceAnalysisRecord& an = race_analysis[p];
        double lambda = university_runners[group_leader_ids[m.group_id - 1]].current_step_time;
        double o = m.current_step_time;
        if (o > lambda) {
            double e = (o - lambda) * group_debt_factor;
            m.fatigue_debt += e;
            if (rules.analysis)
                an.group_debt += e;
        } else {
            m.fatigue_debt += (o - lambda) * 0.8;
            if (m.fatigue_debt < 0.0)
                m.fatigue_debt = 0.0;
            if (rules.analysis) {
                double x = (o - lambda) * 0.8;
                double part = an.group_debt + an.surge_debt > 0.01 ? x * an.group_debt / (an.group_debt + an.surge_debt) : 0.0;
                an.group_debt += part;
                an.surge_debt += x - part;
                if (an.group_debt < 0.0)
                    an.group_debt = 0.0;
                if (an.surge_debt < 0.0)
                    an.surge_debt = 0.0;
            }
        }
    }

    // 9. breaking away, dropping back, and breaking away behind the target place
    leave_groups(rules, l, s, h, t2, t5);

    // 10. pack pace: members arrive 0.01 s apart behind their leader
    for (int k = 0; k <= n; ++k)
        group_members_paced[k] = 0;
    for (int i = 0; i < n; ++i) {
        int p = univ_step_order[i];
        UniversityRunner& m = university_runners[p];
        int k = m.group_id;
        if (k == 0 || m.broke_away == 1 || m.dropped == 1)
            continue;
        int leader = group_leader_ids[k - 1];
        if (leader < 0 || leader == p)
            continue;
        const UniversityRunner& ld = university_runners[leader];
        int j = ++group_members_paced[k];
        double delta = runner_clock(rules, ld) + ld.current_step_time - (runner_clock(rules, m) + m.current_step_time) +
                       0.01 * j;
        m.current_step_time += delta;
        if (rules.analysis)
            race_analysis[p].group_effect += delta;
    }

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
