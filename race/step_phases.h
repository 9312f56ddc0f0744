// The phases of a 100 m step that the university and the high-school
// engines share: the runner records of both carry the same attributes and
// race scratch (group_id, broke_away, dropped and their steps, group_leader,
// current_step_time, charisma, willpower), so each phase is written once over
// either pool. The analysis record, when given, sums each term's seconds.
//
// A step hands the phases its leg runners in arrival order (pool indices)
// with their arrival keys (the runner's clock at the end of his own step).
// Packs are numbered by the 1-based position of their first member and are
// contiguous in the arrival order, so one walk of the order visits them pack
// by pack, members in order; leader_of[k - 1] is the leader of pack k.
#pragma once

#include "core/race_numbers.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "race/univ_race.h"

// 100 m at the runner's own speed v (m/s) on a step of slope x.
template <typename Runner>
double slope_step_time(const Runner& r, double v, double x, RaceAnalysisRecord* an)
{
    if (x > 1e-7) {
        double f = 1 - (UPHILL_DRAG - r.uphill * 1.7e-4 * 0.65) * (x / 0.01);
        if (f < MIN_CLIMB_FACTOR)
            f = MIN_CLIMB_FACTOR;
        double t = 100 / (f * v);
        if (an)
            an->uphill_effect += t - 100 / v;
        return t;
    }
    if (x < -1e-7) {
        double t = 100 / ((1 + (r.downhill * 1.8e-4 * 0.58 + 0.00965) * (-x / 0.01)) * v);
        if (an)
            an->downhill_effect += t - 100 / v;
        return t;
    }
    return 100 / v;
}

// The percentage factors of a step: injury, fatigue, condition, wind, heat,
// cold above 700 m, and the experience of the earlier grades' legs in the
// same race (earlier_legs: the runner's entries by grade, null for none).
struct StepFactors {
    double injury, fatigue, condition, wind, heat, cold, experience;
};

template <typename Runner>
StepFactors step_factors(const Runner& r, double altitude, const int* earlier_legs, int grade_index, int leg)
{
    StepFactors f;
    f.injury = r.injured == 1 ? 0.2 : 0.0;
    f.fatigue = r.fatigue * 3e-4 * bl_settings[2] / bl_settings[3];
    f.condition = (100 - r.condition) * 3e-4 * bl_settings[0] / bl_settings[1];
    f.wind = race_weather_factor(current_wind, 100 - r.wind_tolerance);
    f.heat = current_temperature == 4 ? 0.0 : race_weather_factor(current_temperature, 100 - r.heat_tolerance);
    f.cold = current_temperature == 4 && altitude > 700 ? (100 - r.cold_tolerance) * 5e-4 : 0.0;
    f.experience = 0.0;
    if (earlier_legs)
        for (int e = 0; e < grade_index; ++e) {
            int earlier = earlier_legs[e];
            if (earlier >= 0)
                f.experience -= 0.001;
            if (earlier >= 0 && earlier == leg)
                f.experience -= 0.002;
        }
    return f;
}

// w x (1 + the sum of the factors), each factor's share booked.
inline double apply_step_factors(const StepFactors& f, double w, RaceAnalysisRecord* an)
{
    if (an) {
        an->injury_effect += f.injury * w;
        an->fatigue_effect += f.fatigue * w;
        an->condition_effect += f.condition * w;
        an->wind_effect += f.wind * w;
        an->heat_effect += f.heat * w;
        an->cold_effect += f.cold * w;
        an->experience_effect += f.experience * w;
    }
    return w * (1 + (f.injury + f.fatigue + f.condition + f.wind + f.heat + f.cold + f.experience));
}

// From step 2 a runner out of a pack (the pack of the previous step) pays the
// solo term; within t2 < s < repay_end he repays his debt over the steps
// left, at most 5 s a step, once it is above 0.999 s. The repayment is booked
// to the pack and surge debts in proportion.
template <typename Runner>
double solo_and_repay(Runner& r, double t, int s, int t2, int repay_end, double Runner::*debt, RaceAnalysisRecord* an)
{
    if (s <= 1 || r.group_id != 0)
        return t;
    double a = (100 - r.solo_running) * 3e-4 * t;
    t += a;
    if (an)
        an->solo_effect += a;
    if (t2 < s && s < repay_end && r.*debt > 0.999) {
        double pay = r.*debt / (repay_end - s);
        if (pay > 5.0)
            pay = 5.0;
        t += pay;
        r.*debt -= pay;
        if (an && an->group_debt + an->surge_debt > 0.01) {
            double from_group = pay * an->group_debt / (an->group_debt + an->surge_debt);
            an->group_fatigue_effect += from_group;
            an->push_fatigue_effect += pay - from_group;
            an->group_debt -= from_group;
            an->surge_debt -= pay - from_group;
        }
    }
    return t;
}

template <typename Runner>
struct PackStep {
    Runner* pool;
    const int* order;          // pool indices in arrival order
    const double* keys;        // arrival key of each entry of order
    int n;                     // runners of the leg
    int step;
    double Runner::*debt;      // the time debt still to repay
    int analysis;              // race_analysis (by pool index) is summed
};

// The break-away and drop marks end five steps after they were set; nobody
// is in a pack yet.
template <typename Runner>
void expire_pack_marks(const PackStep<Runner>& ps)
{
    for (int i = 0; i < ps.n; ++i) {
        Runner& r = ps.pool[ps.order[i]];
        if (r.broke_away == 1 && r.broke_away_step + 5 < ps.step)
            r.broke_away = 0;
        if (r.dropped == 1 && r.dropped_step + 5 < ps.step)
            r.dropped = 0;
        r.group_id = 0;
    }
}

// A runner joins the open pack while he arrives within the gap of its first
// member; runners who broke away or dropped back are skipped but still
// advance the numbering. A first member whom nobody joins stays alone.
template <typename Runner>
void form_packs(const PackStep<Runner>& ps, double gap)
{
    int open = 0, first = -1;
    double ref = 0.0;
    for (int i = 0; i < ps.n; ++i) {
        Runner& r = ps.pool[ps.order[i]];
        if (r.broke_away == 1 || r.dropped == 1)
            continue;
        double key = ps.keys[i];
        if (open && key < ref + gap) {
            r.group_id = open;
            ps.pool[first].group_id = open;
            continue;
        }
        open = i + 1;
        first = ps.order[i];
        ref = key;
    }
}

// Leaders: the member with the highest charisma, the earliest on a tie.
// leader_of[0..n) and best[0..n] are the caller's scratch; leader_key[k]
// gets the arrival key of the leader of pack k.
template <typename Runner>
void choose_pack_leaders(const PackStep<Runner>& ps, int* leader_of, int* best, double* leader_key)
{
    for (int k = 0; k <= ps.n; ++k) {
        best[k] = 0;
        if (k < ps.n)
            leader_of[k] = -1;
    }
    for (int i = 0; i < ps.n; ++i) {
        const Runner& r = ps.pool[ps.order[i]];
        int k = r.group_id;
        if (k > 0 && r.charisma > best[k]) {
            best[k] = r.charisma;
            leader_of[k - 1] = ps.order[i];
            leader_key[k] = ps.keys[i];
        }
    }
    for (int k = 1; k <= ps.n; ++k)
        if (leader_of[k - 1] >= 0)
            ps.pool[leader_of[k - 1]].group_leader = 1;
}

// Pulled above his own pace a member owes time; held below it he recovers
// part of his debt, never below 0.
template <typename Runner>
void charge_pack_debt(const PackStep<Runner>& ps, const int* leader_of)
{
    for (int i = 0; i < ps.n; ++i) {
        int p = ps.order[i];
        Runner& m = ps.pool[p];
        if (m.group_id == 0 || leader_of[m.group_id - 1] < 0)
            continue;
        RaceAnalysisRecord& an = race_analysis[p];
        double lambda = ps.pool[leader_of[m.group_id - 1]].current_step_time;
        double o = m.current_step_time;
        if (o > lambda) {
            double e = (o - lambda) * group_debt_factor;
            m.*ps.debt += e;
            if (ps.analysis)
                an.group_debt += e;
        } else {
            m.*ps.debt += (o - lambda) * 0.8;
            if (m.*ps.debt < 0.0)
                m.*ps.debt = 0.0;
            if (ps.analysis) {
                double x = (o - lambda) * 0.8;
                double part =
                    an.group_debt + an.surge_debt > 0.01 ? x * an.group_debt / (an.group_debt + an.surge_debt) : 0.0;
                an.group_debt += part;
                an.surge_debt += x - part;
                if (an.group_debt < 0.0)
                    an.group_debt = 0.0;
                if (an.surge_debt < 0.0)
                    an.surge_debt = 0.0;
            }
        }
    }
}

// Leaving the packs, three passes in this order: members faster than their
// leader break away (GetRand(range) < willpower), slower ones drop back
// (GetRand(range) < 100 - willpower), then, when target_at is given (the
// target place of the team of the runner at each position), members faster
// than the leader whose team is behind its target break away
// (GetRand(99) < willpower).
template <typename Runner>
void leave_packs(const PackStep<Runner>& ps, const int* leader_of, int range, const int* target_at)
{
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 2 && !target_at)
            break;
        for (int i = 0; i < ps.n; ++i) {
            Runner& m = ps.pool[ps.order[i]];
            if (m.group_id == 0)
                continue;
            int leader = leader_of[m.group_id - 1];
            if (leader < 0)
                continue;
            double lambda = ps.pool[leader].current_step_time;
            double o = m.current_step_time;
            if (pass == 0) {
                if (lambda > o && GetRand(range) < m.willpower) {
                    m.group_id = 0;
                    m.broke_away = 1;
                    m.broke_away_step = ps.step;
                }
            } else if (pass == 1) {
                if (o > lambda && GetRand(range) < 100 - m.willpower) {
                    m.group_id = 0;
                    m.dropped = 1;
                    m.dropped_step = ps.step;
                }
            } else if (lambda > o && target_at[i] < i && GetRand(99) < m.willpower) {
                m.group_id = 0;
                m.broke_away = 1;
                m.broke_away_step = ps.step;
            }
        }
    }
}

// The members that stayed arrive 0.01 s, 0.02 s, ... after their leader.
// paced[0..n] is the caller's scratch.
template <typename Runner>
void pace_packs(const PackStep<Runner>& ps, const int* leader_of, const double* leader_key, int* paced)
{
    for (int k = 0; k <= ps.n; ++k)
        paced[k] = 0;
    for (int i = 0; i < ps.n; ++i) {
        int p = ps.order[i];
        Runner& m = ps.pool[p];
        int k = m.group_id;
        if (k == 0 || m.broke_away == 1 || m.dropped == 1)
            continue;
        int leader = leader_of[k - 1];
        if (leader < 0 || leader == p)
            continue;
        int j = ++paced[k];
        double delta = leader_key[k] - ps.keys[i] + 0.01 * j;
        m.current_step_time += delta;
        if (ps.analysis)
            race_analysis[p].group_effect += delta;
    }
}
