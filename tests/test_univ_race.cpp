// The university race engine, leg results and the New Year ekiden driver:
// single steps against their formulas, packs, the record books, and whole
// seeded races on the shipped ekiden01 course.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "core/runner_model.h"
#include "entry/course.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_instructions.h"
#include "race/univ_race.h"
#include "tests/check.h"
#include "tests/frame_check.h"
#include "tests/game_screen.h"
#include "tests/temp_runtime.h"
#include "tests/univ_field_fixture.h"

static bool near(double a, double b, double eps = 1e-9)
{
    return std::fabs(a - b) <= eps * (1.0 + std::fabs(b));
}

static const UnivStepRules& new_year_rules()
{
    return univ_races[UNIV_RACE_NEW_YEAR].step;
}

// The New Year entries without the coach's orders, as the October and November ekidens run.
static const UnivStepRules& october_rules()
{
    static UnivStepRules plain;
    plain = univ_races[UNIV_RACE_NEW_YEAR].step;
    plain.instructions = 0;
    plain.gap[0][0] = 7.0;
    return plain;
}

// A course of flat legs of the given lengths.
static void flat_course(int legs, const int* lengths)
{
    course_leg_count = legs;
    for (int l = 0; l < MAX_LEGS; ++l) {
        course_leg_length[l] = l < legs ? lengths[l] : 0;
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            course_slopes[l][s] = 0.0;
    }
}

// The fixture with nobody entered, a calm day, and only the given runners on
// the given legs (pool index p = slot * 40 + university).
static void field_of(const int* runners, const int* legs, int n)
{
    make_univ_race_fixture(1);
    current_wind = 0;
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        for (int g = 0; g < UNIV_GRADES; ++g)
            university_runners[p].new_year_leg[g] = -1;
    for (int i = 0; i < n; ++i) {
        UniversityRunner& r = university_runners[runners[i]];
        neutral_runner(r);
        r.new_year_leg[r.grade - 1] = legs[i];
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].race_team_time = 0.0;
    std::memset(race_analysis, 0, sizeof(RaceAnalysisRecord) * UNIV_RUNNERS);
    std::memset(race_analysis_extra, 0, sizeof(RaceAnalysisExtra) * UNIV_RUNNERS);
    std::memset(fast_start_triggered, 0, sizeof fast_start_triggered);
    std::memset(holding_back_triggered, 0, sizeof holding_back_triggered);
    std::memset(coach_call_requested, 0, sizeof coach_call_requested);
    std::memset(start_dash_order, 0, sizeof start_dash_order);
}

static void run_steps(const UnivStepRules& rules, int leg, int from, int to)
{
    for (int s = from; s < to; ++s)
        run_univ_race_step(rules, leg, s);
}

// ---- single steps ------------------------------------------------------------

static void test_flat_and_slopes()
{
    const int p = 0;
    int legs[] = {0};
    int lengths[] = {20};
    field_of(&p, legs, 1);
    flat_course(1, lengths);
    course_slopes[0][3] = 0.02;
    course_slopes[0][4] = -0.03;
    course_slopes[0][5] = 1e-8;   // below the flat threshold
    course_slopes[0][6] = 5.0;    // a mistyped "5" for 5 %
    UniversityRunner& r = university_runners[p];
    r.uphill = 40;
    r.downhill = 70;
    prepare_univ_race_leg(october_rules(), 0);
    const double v = r.leg_base_speed;
    const double flat = 100 / v;
    run_steps(october_rules(), 0, 0, 20);
    CHECK(r.step_time[0][0] == flat);
    CHECK(r.step_time[0][5] == flat);
    CHECK(r.step_time[0][3] == 100 / ((1 - (0.044 - 40 * 1.7e-4 * 0.65) * (0.02 / 0.01)) * v));
    CHECK(r.step_time[0][4] == 100 / ((1 + (70 * 1.8e-4 * 0.58 + 0.00965) * (0.03 / 0.01)) * v));
    CHECK(std::isfinite(r.step_time[0][6]) && r.step_time[0][6] > flat);
    CHECK(near(race_analysis[p].uphill_effect, r.step_time[0][3] - flat + r.step_time[0][6] - flat));
    CHECK(near(race_analysis[p].downhill_effect, r.step_time[0][4] - flat));

    // A flat leg with no other term takes the runner's raw time.
    course_slopes[0][3] = course_slopes[0][4] = course_slopes[0][5] = course_slopes[0][6] = 0.0;
    prepare_univ_race_leg(october_rules(), 0);
    run_steps(october_rules(), 0, 0, 20);
    double d = 2000.0;
    CHECK(near(r.new_year_leg_time[0], r.curve_a * d * d + r.curve_b * d + compute_distance_offset(d)));
    CHECK(r.runs_this_leg == 1 && university_runners[1].runs_this_leg == 0);
    CHECK(university_runners[1].leg_elapsed == NOT_RUNNING_D && university_runners[1].current_step_time == NOT_RUNNING_D);
}

// Each factor multiplies the step time so far: t = w (1 + f).
static void test_factors()
{
    struct Case {
        const char* what;
        int temperature, wind, injured, fatigue, condition, tolerance, cold_climb, grade3_history;
        double f;
    } cases[] = {
        {"none", 0, 0, 0, 0, 100, 60, 0, 0, 0.0},
        {"injury", 0, 0, 1, 0, 100, 60, 0, 0, 0.2},
        {"fatigue", 0, 0, 0, 50, 100, 60, 0, 0, 50 * 3e-4},
        {"condition", 0, 0, 0, 0, 80, 60, 0, 0, 20 * 3e-4},
        {"wind 1", 0, 1, 0, 0, 100, 60, 0, 0, 40 * 5e-5},
        {"wind 2", 0, 2, 0, 0, 100, 60, 0, 0, 40 * 1.5e-4 + 0.005},
        {"wind 3", 0, 3, 0, 0, 100, 60, 0, 0, 40 * 3e-4 + 0.015},
        {"wind 4", 0, 4, 0, 0, 100, 60, 0, 0, 40 * 5e-4 + 0.03},
        {"heat 1", 1, 0, 0, 0, 100, 60, 0, 0, 40 * 5e-5},
        {"heat 2", 2, 0, 0, 0, 100, 60, 0, 0, 40 * 1.5e-4 + 0.005},
        {"heat 3", 3, 0, 0, 0, 100, 60, 0, 0, 40 * 3e-4 + 0.015},
        {"cold below 700 m", 4, 0, 0, 0, 100, 60, 0, 0, 0.0},
        {"cold above 700 m", 4, 0, 0, 0, 100, 60, 1, 0, 40 * 5e-4},
        {"cold climb on a warm day", 0, 0, 0, 0, 100, 60, 1, 0, 0.0},
        {"experience", 0, 0, 0, 0, 100, 60, 0, 1, -0.004},
    };
    for (const Case& c : cases) {
        // the runner of university 0 in grade 3 (slot 20) runs leg 1
        const int p = 20 * NUM_UNIVERSITIES;
        int legs[] = {1};
        int lengths[] = {71, 10};
        field_of(&p, legs, 1);
        flat_course(2, lengths);
        if (c.cold_climb)
            for (int s = 0; s < 71; ++s)
                course_slopes[0][s] = 0.1;   // 710 m up over leg 1
        current_temperature = c.temperature;
        current_wind = c.wind;
        UniversityRunner& r = university_runners[p];
        r.injured = c.injured;
        r.fatigue = c.fatigue;
        r.condition = c.condition;
        r.wind_tolerance = r.heat_tolerance = r.cold_tolerance = c.tolerance;
        if (c.grade3_history) {
            r.new_year_leg[0] = 1;   // ran this leg in grade 1
            r.new_year_leg[1] = 0;   // another leg in grade 2
        }
        prepare_univ_race_leg(october_rules(), 1);
        run_univ_race_step(october_rules(), 1, 0);
        double w = 100 / r.leg_base_speed;
        if (!near(r.current_step_time, w * (1 + c.f), 1e-12)) {
            std::fprintf(stderr, "factor case %s: %.12f vs %.12f\n", c.what, r.current_step_time, w * (1 + c.f));
            CHECK(false);
        }
        double loss = r.step_wind_loss[2][0] + r.step_heat_loss[2][0] + r.step_cold_loss[2][0];
        bool weather = c.wind || (c.temperature >= 1 && c.temperature <= 3) || (c.cold_climb && c.temperature == 4);
        CHECK(near(loss, weather ? c.f : 0.0, 1e-12));
    }
    current_temperature = 0;
    current_wind = 0;
}

static void test_solo_repay_tenacity_spurt()
{
    const int p = 0;
    int legs[] = {0};
    int lengths[] = {217};
    field_of(&p, legs, 1);
    flat_course(1, lengths);
    UniversityRunner& r = university_runners[p];
    r.solo_running = 50;
    prepare_univ_race_leg(october_rules(), 0);
    const double flat = 100 / r.leg_base_speed;
    run_steps(october_rules(), 0, 0, 3);
    CHECK(r.step_time[0][0] == flat && r.step_time[0][1] == flat);   // nobody pays at steps 0 and 1
    CHECK(near(r.step_time[0][2], flat * (1 + 50 * 3e-4)));

    // Repayment inside t2 < s < L - 8 (t2 = 144, L - 8 = 209), for a runner alone.
    r.solo_running = 100;
    run_steps(october_rules(), 0, 3, 145);
    struct Repay {
        double debt, paid;
    } repay[] = {{0.999, 0.0}, {2.0, 2.0 / (217 - 145 - 8)}, {1000.0, 5.0}};
    for (const Repay& c : repay) {
        UniversityRunner saved = r;
        double leg_time = r.new_year_leg_time[0];
        r.fatigue_debt = c.debt;
        run_univ_race_step(october_rules(), 0, 145);
        CHECK(near(r.step_time[0][145], flat + c.paid));
        CHECK(near(r.fatigue_debt, c.debt - c.paid));
        r = saved;
        r.new_year_leg_time[0] = leg_time;
        universities[0].race_team_time -= flat + c.paid;
    }
    // Tenacity from step 150 to L - 9; spurt over the last 8 steps.
    r.tenacity = 50;
    r.spurt = 49;
    run_steps(october_rules(), 0, 145, 217);
    CHECK(near(r.step_time[0][149], flat));
    CHECK(near(r.step_time[0][150], flat + 49 * 3 / 98.0));
    CHECK(near(r.step_time[0][208], flat + 49 * 3 / 98.0));
    CHECK(near(r.step_time[0][209], flat - 2.0));
    CHECK(near(race_analysis_extra[p].tenacity_effect, 59 * 49 * 3 / 98.0));
    CHECK(near(race_analysis[p].spurt_effect, -16.0));

    // The spurt never takes a step below 1 s.
    r.curve_a = 0.0;
    r.curve_b = 0.015;
    r.spurt = 99;
    prepare_univ_race_leg(october_rules(), 0);
    run_steps(october_rules(), 0, 0, 217);
    CHECK(r.step_time[0][216] == 1.0);
    CHECK(r.step_time[0][200] > 1.0);
}

// Holding back with the late recovery on a leg of L steps: the recovery
// over t2 < s < L - 8 with m = int(L / 3.0) and r = m / (m - 8) x 0.45.
static void test_recovery()
{
    struct Case {
        int length;
        double recovered;
    } cases[] = {{217, 64 * (72.0 / 64 * 0.44999999999999996)}, {100, 25 * (33.0 / 25 * 0.44999999999999996)},
                 {26, 0.0}};
    for (const Case& c : cases) {
        const int p = 0;
        int legs[] = {1};
        int lengths[] = {10, c.length};
        field_of(&p, legs, 1);
        flat_course(2, lengths);
        prepare_univ_race_leg(new_year_rules(), 1);
        run_univ_race_step(new_year_rules(), 1, 0);   // the order test at step 0 leaves no order
        holding_back_triggered[0][1] = 1;
        recovery_flag[0][1] = 1;
        run_steps(new_year_rules(), 1, 1, c.length);
        int h = c.length / 2;
        CHECK(near(race_analysis[p].push_fatigue_effect, -c.recovered));
        CHECK(near(race_analysis[p].early_push_effect, 0.3 * (h - 1)));
        CHECK(university_runners[p].step_dropped[0][1] == 1);
        recovery_flag[0][1] = 0;
        holding_back_triggered[0][1] = 0;
    }
    // 0.3 s lost a step over the first half, the 0.3 x 108 s of a 217-step leg given back as 32.4 s.
    CHECK(near(64 * (72.0 / 64 * 0.44999999999999996), 32.4));
}

// ---- packs -----------------------------------------------------------------------

static void test_groups()
{
    // Three equal runners of universities 0, 1, 2: one pack, the leader by
    // charisma (the lower pool index on a tie), members 0.01 s apart.
    int ps[] = {0, 1, 2};
    int legs[] = {0, 0, 0};
    int lengths[] = {30};
    field_of(ps, legs, 3);
    flat_course(1, lengths);
    university_runners[0].charisma = 50;
    university_runners[1].charisma = 70;
    university_runners[2].charisma = 70;
    prepare_univ_race_leg(new_year_rules(), 0);
    run_univ_race_step(new_year_rules(), 0, 0);
    const double flat = 100 / university_runners[0].leg_base_speed;
    CHECK(univ_step_order[0] == 0 && univ_step_order[1] == 1 && univ_step_order[2] == 2);
    // the rest of the pool behind, in pool order, with the not-running key
    CHECK(univ_step_order[3] == 3 && univ_step_order[UNIV_RUNNERS - 1] == UNIV_RUNNERS - 1);
    CHECK(university_sort_keys[2] == university_sort_keys[0] && university_sort_keys[3] == NOT_RUNNING_D);
    CHECK_EQ(group_leader_ids[0], 1);
    CHECK(university_runners[1].group_leader == 1 && university_runners[0].group_leader == 0);
    CHECK(university_runners[1].step_time[0][0] == flat);
    CHECK(near(university_runners[0].step_time[0][0], flat + 0.01, 1e-12));
    CHECK(near(university_runners[2].step_time[0][0], flat + 0.02, 1e-12));
    CHECK(university_runners[0].step_group[0][0] == 1 && university_runners[2].step_group[0][0] == 1);
    CHECK(opening_pack_step_time == flat);
    CHECK(near(race_analysis[2].group_effect, 0.02, 1e-9));
    CHECK(universities[0].race_team_time < universities[2].race_team_time);

    // Equal charisma: the first to arrive leads.
    field_of(ps, legs, 3);
    flat_course(1, lengths);
    prepare_univ_race_leg(new_year_rules(), 0);
    run_univ_race_step(new_year_rules(), 0, 0);
    CHECK_EQ(group_leader_ids[0], 0);

    // The first arrival alone: no group 1, no opening pack; the two behind
    // form group 2. A stamped runner is skipped but still advances the counter.
    field_of(ps, legs, 3);
    flat_course(1, lengths);
    university_runners[0].curve_b = 0.12;   // 4 s a step faster
    prepare_univ_race_leg(new_year_rules(), 0);
    run_univ_race_step(new_year_rules(), 0, 0);
    CHECK_EQ(group_leader_ids[0], -1);
    CHECK(opening_pack_step_time == -1.0);
    CHECK_EQ(university_runners[1].step_group[0][0], 2);
    CHECK_EQ(university_runners[2].step_group[0][0], 2);
    CHECK_EQ(university_runners[0].step_group[0][0], 0);

    field_of(ps, legs, 3);
    flat_course(1, lengths);
    prepare_univ_race_leg(new_year_rules(), 0);
    university_runners[0].broke_away = 1;
    university_runners[0].broke_away_step = 0;
    run_univ_race_step(new_year_rules(), 0, 0);
    CHECK_EQ(university_runners[1].step_group[0][0], 2);
    CHECK_EQ(university_runners[0].step_group[0][0], 0);
    CHECK_EQ(university_runners[0].step_broke_away[0][0], 1);
    // the stamp expires six steps later
    run_steps(new_year_rules(), 0, 1, 7);
    CHECK_EQ(university_runners[0].step_broke_away[0][5], 1);
    CHECK_EQ(university_runners[0].step_broke_away[0][6], 0);

    // After t5 everyone is alone.
    run_steps(new_year_rules(), 0, 7, 30);
    CHECK_EQ(university_runners[1].step_group[0][29], 0);
    CHECK_EQ(university_runners[2].step_group[0][26], 0);
}

// ---- the coach's orders, as the engine applies them --------------------------------

// One runner alone on leg 2 (leg index 1) of L steps; the order is set after
// step 0, whose order test finds no order enabled and clears the triggered flags.
static UniversityRunner& alone_on_leg_1(int length)
{
    const int p = 0;
    int legs[] = {1};
    int lengths[] = {10, length};
    field_of(&p, legs, 1);
    flat_course(2, lengths);
    coach_call_release_start[1] = length - 6;
    coach_call_release_steps = 5;
    prepare_univ_race_leg(new_year_rules(), 1);
    run_univ_race_step(new_year_rules(), 1, 0);
    return university_runners[p];
}

static void test_coach_call()
{
    // L = 60, h = 30: storing over steps 31..45, release over 54..58 (large call: 5 s a step).
    UniversityRunner& r = alone_on_leg_1(60);
    const double flat = 100 / r.leg_base_speed;
    coach_call_requested[0][1] = 1;
    coach_call_level[0][1] = 2;
    run_steps(new_year_rules(), 1, 1, 60);
    for (int s = 1; s < 60; ++s) {
        double extra = (s >= 31 && s <= 45 ? 1.0 : 0.0) - (s >= 54 && s <= 58 ? 5.0 : 0.0);
        CHECK(near(r.step_time[0][s], flat + extra));
        // dropped from the storing until six steps after its last stamp (step 39)
        CHECK_EQ(r.step_dropped[0][s], s >= 31 && s <= 44 ? 1 : 0);
        CHECK_EQ(r.step_broke_away[0][s], s >= 54 ? 1 : 0);
    }
    CHECK(near(race_analysis[0].early_push_effect, 15.0));
    CHECK(near(race_analysis[0].spurt_effect, -25.0));

    // A leg of 40 steps: storing (21..35) and release (34..38) overlap.
    UniversityRunner& q = alone_on_leg_1(40);
    coach_call_requested[0][1] = 1;
    coach_call_level[0][1] = 0;
    run_steps(new_year_rules(), 1, 1, 40);
    CHECK(near(q.step_time[0][34], 100 / q.leg_base_speed + 1.0 - 1.0));
    CHECK(near(q.step_time[0][36], 100 / q.leg_base_speed - 1.0));
    coach_call_requested[0][1] = 0;
}

static void test_fast_start()
{
    for (int wave = 0; wave <= 1; ++wave) {
        UniversityRunner& r = alone_on_leg_1(60);
        const double flat = 100 / r.leg_base_speed;
        fast_start_triggered[0][1] = 1;
        wave_flag[0][1] = wave;
        run_steps(new_year_rules(), 1, 1, 30);
        double gained = 0.0;
        for (int s = 1; s < 30; ++s) {
            double gain = flat - r.step_time[0][s];
            int tenths = (int)std::lround(gain * 10);
            CHECK(tenths >= 5 && tenths <= 20 && near(gain, tenths * 0.1));
            CHECK_EQ(r.step_broke_away[0][s], 1);
            gained += gain;
        }
        double rate = wave ? 0.5 : 2.0;
        CHECK(near(r.fatigue_debt, rate * gained));
        CHECK(near(race_analysis[0].surge_debt, rate * gained));
        CHECK(near(race_analysis[0].early_push_effect, -gained));
        // the second half runs at his own pace until the debt falls due after t2 = 40
        run_steps(new_year_rules(), 1, 30, 41);
        CHECK(near(r.step_time[0][35], flat));
        fast_start_triggered[0][1] = 0;
        wave_flag[0][1] = 0;
    }
}

static void test_start_dash()
{
    // Three equal runners form group 1 at the first step; university 0 dashes.
    int ps[] = {0, 1, 2};
    int legs[] = {0, 0, 0};
    int lengths[] = {30};
    for (int pack = 0; pack <= 1; ++pack) {
        field_of(ps, legs, pack ? 3 : 1);
        flat_course(1, lengths);
        prepare_univ_race_leg(new_year_rules(), 0);
        run_univ_race_step(new_year_rules(), 0, 0);
        UniversityRunner& r = university_runners[0];
        const double flat = 100 / r.leg_base_speed;
        CHECK(pack ? opening_pack_step_time == flat : opening_pack_step_time == -1.0);
        start_dash_order[0] = 1;
        run_steps(new_year_rules(), 0, 1, 8);
        if (!pack) {
            CHECK(near(r.step_time[0][1], flat));   // no pack at the start: no dash
            CHECK(r.fatigue_debt == 0.0);
            continue;
        }
        for (int s = 1; s <= 5; ++s)
            CHECK(near(r.step_time[0][s], flat - 5.0));
        CHECK(start_dash_euphoria[0] == 0 || start_dash_euphoria[0] == 1);
        CHECK(near(r.fatigue_debt, 25.0 * (start_dash_euphoria[0] ? 0.7 : 3.0)));
        CHECK(near(race_analysis[0].early_push_effect, -25.0));
        CHECK_EQ(r.broke_away_step, 1);
        CHECK_EQ(r.step_broke_away[0][6], 1);
        CHECK_EQ(r.step_broke_away[0][7], 0);
    }
    start_dash_order[0] = 0;
}

// ---- pack debt, the target place, the gaps of the three ekidens ---------------------

static void test_pack_debt_and_target()
{
    // Two runners in one pack: the slower one leads (more charisma).
    int ps[] = {0, 1};
    int legs[] = {1, 1};
    int lengths[] = {10, 60};
    struct Case {
        double member_debt, expected;   // the faster member is held 1 s back: 0.8 s recovered
    } cases[] = {{10.0, 9.2}, {0.5, 0.0}};
    for (const Case& c : cases) {
        field_of(ps, legs, 2);
        flat_course(2, lengths);
        university_runners[0].curve_b = 0.159;   // about 0.4 s a step faster
        university_runners[0].willpower = 0;     // never breaks away
        university_runners[1].charisma = 90;
        prepare_univ_race_leg(october_rules(), 1);
        university_runners[0].fatigue_debt = c.member_debt;
        run_univ_race_step(october_rules(), 1, 0);
        double own = 100 / university_runners[0].leg_base_speed, lead = 100 / university_runners[1].leg_base_speed;
        CHECK(university_runners[0].step_group[0][0] == 1 && university_runners[1].group_leader == 1);
        double expected = c.member_debt + (own - lead) * 0.8;
        CHECK(near(university_runners[0].fatigue_debt, expected < 0 ? 0.0 : expected));
        CHECK(near(university_runners[0].step_time[0][0], lead + 0.01));
    }
    // The leader pulls a slower member: his debt grows by the group factor.
    field_of(ps, legs, 2);
    flat_course(2, lengths);
    university_runners[1].curve_b = 0.161;
    university_runners[1].willpower = 100;   // never drops back
    university_runners[0].charisma = 90;
    prepare_univ_race_leg(october_rules(), 1);
    run_univ_race_step(october_rules(), 1, 0);
    double gap = 100 / university_runners[1].leg_base_speed - 100 / university_runners[0].leg_base_speed;
    CHECK(near(university_runners[1].fatigue_debt, gap * 0.8));
    CHECK(near(race_analysis[1].group_debt, gap * 0.8));

    // Alone behind the target place in the first half of a later leg: a surge.
    const int p = 0;
    int one[] = {1};
    field_of(&p, one, 1);
    flat_course(2, lengths);
    universities[0].target_place = -1;
    university_runners[0].willpower = 80;
    prepare_univ_race_leg(october_rules(), 1);
    run_steps(october_rules(), 1, 0, 31);
    const UniversityRunner& r = university_runners[0];
    double flat = 100 / r.leg_base_speed, surged = 0.0;
    for (int s = 0; s < 30; ++s) {
        double gain = flat - r.step_time[0][s];
        CHECK(gain >= 0.0 && gain <= 0.8 + 1e-12);
        surged += gain;
    }
    CHECK(surged > 0.0);
    CHECK(near(r.step_time[0][30], flat));
    CHECK(near(race_analysis[0].surge_debt, surged * 1.4));
    // not while his holding-back order acts
    field_of(&p, one, 1);
    flat_course(2, lengths);
    universities[0].target_place = -1;
    prepare_univ_race_leg(new_year_rules(), 1);
    run_univ_race_step(new_year_rules(), 1, 0);
    holding_back_triggered[0][1] = 1;
    run_univ_race_step(new_year_rules(), 1, 1);
    CHECK(near(university_runners[0].step_time[0][1], 100 / university_runners[0].leg_base_speed + 0.3));
    holding_back_triggered[0][1] = 0;
}

// On the first half of leg 1 a runner 5 s behind joins the pack in the
// October and November ekidens (7.0 s), not in the New Year ekiden (3.5 s).
static void test_leg1_gaps()
{
    const int races[] = {UNIV_RACE_NEW_YEAR, UNIV_RACE_OCTOBER, UNIV_RACE_NOVEMBER};
    for (int race : races) {
        const UnivStepRules& rules = univ_races[race].step;
        int ps[] = {0, 1};
        int legs[] = {0, 0};
        int lengths[] = {30};
        field_of(ps, legs, 2);
        flat_course(1, lengths);
        for (int p : ps) {
            UniversityRunner& r = university_runners[p];
            (r.*rules.entry)[r.grade - 1] = 0;
        }
        university_runners[1].curve_b += 5.0 / 100;   // 5 s slower over each 100 m
        prepare_univ_race_leg(rules, 0);
        run_univ_race_step(rules, 0, 0);
        int joined = university_runners[1].step_group[0][0] == 1;
        CHECK_EQ(joined, race == UNIV_RACE_NEW_YEAR ? 0 : 1);
    }
}

// ---- results and record books --------------------------------------------------

static void set_leg_time(int p, double t)
{
    UniversityRunner& r = university_runners[p];
    r.runs_this_leg = 1;
    r.new_year_leg_time[r.grade - 1] = t;
    for (int s = 0; s < 10; ++s)
        r.step_time[r.grade - 1][s] = t / 10;
}

static void clear_leg()
{
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        university_runners[p].runs_this_leg = 0;
    for (int l = 0; l < MAX_LEGS; ++l)
        leg_record_broken[l] = 0;
}

static void test_leg_results()
{
    make_univ_race_fixture(3);
    univ_race = &univ_races[UNIV_RACE_NEW_YEAR];
    int lengths[] = {10};
    flat_course(1, lengths);
    remove("data/kako/ekiden01/hikakukiroku.dat");
    // pool 400 = univ 0 grade 2, 401 = univ 1 grade 2, 2 = univ 2 grade 1
    clear_leg();
    set_leg_time(401, 1000.7);
    set_leg_time(400, 1000.2);
    set_leg_time(2, 1001.9);
    record_univ_leg_results(0);
    CHECK_EQ(university_runners[400].new_year_leg_place[1], 0);
    CHECK_EQ(university_runners[401].new_year_leg_place[1], 1);
    CHECK_EQ(university_runners[2].new_year_leg_place[0], 2);
    // first edition: a leg record; equal truncated times keep the leg order
    CHECK_EQ(leg_record_broken[0], 1);
    CHECK(new_year_leg_top10_time[0][0] == 1000 && std::strcmp(new_year_leg_top10_name[0][0], "R0400") == 0);
    CHECK(new_year_leg_top10_time[0][1] == 1000 && std::strcmp(new_year_leg_top10_name[0][1], "R0401") == 0);
    CHECK(new_year_leg_top10_time[0][2] == 1001 && new_year_leg_top10_time[0][3] == NO_RECORD);
    CHECK(std::strcmp(new_year_leg_top10_team[0][0], "Univ00") == 0 && new_year_leg_top10_grade[0][0] == 2);
    CHECK(leg_record_splits[0][3] == 1000.2 / 10 && std::strcmp(leg_record_split_holders[0], "R0400") == 0);
    struct stat st;
    CHECK(stat("data/kako/ekiden01/hikakukiroku.dat", &st) == 0 && st.st_size == 96697);
    // only a first-year sets the freshman record
    CHECK(new_year_freshman_leg_record_time[0] == 1001 && std::strcmp(new_year_freshman_leg_record_name[0], "R0002") == 0);
    CHECK(universities[2].new_year_freshman_leg_records.time[0] == 1001);
    CHECK(universities[0].new_year_freshman_leg_records.time[0] == NO_RECORD);
    CHECK(universities[0].new_year_leg_records.time[0] == 1000 && universities[0].new_year_leg_records.grade[0] == 2);

    // Next edition: the same second as the record lands behind the equal entries, no record.
    current_year = 2;
    clear_leg();
    set_leg_time(403, 1000.9);
    set_leg_time(3, 1500.0);
    record_univ_leg_results(0);
    CHECK_EQ(leg_record_broken[0], 0);
    CHECK(new_year_leg_top10_time[0][2] == 1000 && std::strcmp(new_year_leg_top10_name[0][2], "R0403") == 0);
    CHECK(new_year_leg_top10_time[0][3] == 1001);
    CHECK(new_year_freshman_leg_record_time[0] == 1001);   // 1500 does not beat it
    CHECK(universities[3].new_year_freshman_leg_records.time[0] == 1500);

    // A full row: the slowest does not enter; a runner who enters pushes slot 9 out.
    clear_leg();
    for (int k = 0; k < 6; ++k)
        set_leg_time(10 + k, 1100.0 + k);
    record_univ_leg_results(0);
    CHECK(new_year_leg_top10_time[0][9] == 1105);   // the old 1500 pushed out
    clear_leg();
    set_leg_time(20, 1200.0);
    set_leg_time(21, 1050.0);
    record_univ_leg_results(0);
    CHECK(new_year_leg_top10_time[0][4] == 1050 && new_year_leg_top10_time[0][9] == 1104);
    for (int i = 0; i < TOP10; ++i)
        CHECK(std::strcmp(new_year_leg_top10_name[0][i], "R0020") != 0);

    // A second-year's faster time leaves the freshman record alone.
    clear_leg();
    set_leg_time(440, 900.0);
    record_univ_leg_results(0);
    CHECK(new_year_freshman_leg_record_time[0] == 1001 && leg_record_broken[0] == 1);

    // Row of a leg beyond the course stays untouched.
    CHECK(new_year_leg_top10_time[1][0] == NO_RECORD);
}

static void test_team_order_and_race_record()
{
    make_univ_race_fixture(4);
    univ_race = &univ_races[UNIV_RACE_NEW_YEAR];
    int lengths[] = {10, 10};
    flat_course(2, lengths);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].runs_new_year = u < 20;
        universities[u].race_team_time = u < 20 ? 4000.0 + (u % 5) : NOT_RUNNING_D;
        for (int l = 0; l < 2; ++l)
            for (int s = 0; s < 10; ++s)
                universities[u].step_team_time[l][s] = universities[u].race_team_time / 20;
    }
    universities[7].race_team_time = 3999.5;
    universities[25].team_best_time[0] = 1234;
    rank_univ_teams(&University::runs_new_year);
    CHECK(university_order[0] == 7 && university_order[1] == 0 && university_order[2] == 5);
    for (int k = 20; k < 40; ++k)
        CHECK_EQ(university_order[k], k);
    course_record_broken = 0;
    record_univ_race_record();
    CHECK(course_record_broken == 1 && new_year_race_record_time == 3999);
    CHECK(std::strcmp(new_year_race_record_team, "Univ07") == 0);
    CHECK(race_record_splits[1][9] == universities[7].step_team_time[1][9]);
    CHECK(universities[3].team_best_time[0] == 4003 && universities[3].team_best_year[0] == 1);
    CHECK_EQ(universities[25].team_best_time[0], 1234);
    // the same second again breaks nothing
    course_record_broken = 0;
    record_univ_race_record();
    CHECK_EQ(course_record_broken, 0);

    // A field team slower than the mark of the teams outside the field (New
    // Year 3600001, the autumn relays 360001) still ranks before every one
    // of them, and the history places it in the field.
    struct { const char* name; int index; double outside, slow; } slow_cases[] = {
        {"New Year, slower than 3600001", UNIV_RACE_NEW_YEAR, NOT_RUNNING_D, 4000000.0},
        {"October, slower than 360001", UNIV_RACE_OCTOBER, NO_TIME_D, 400000.0},
    };
    for (const auto& c : slow_cases) {
        const UnivRaceDesc& race = univ_races[c.index];
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            universities[u].*race.entry_flag = u >= 20;
            universities[u].race_team_time = u >= 20 ? 40000.0 + u : c.outside;
        }
        universities[39].race_team_time = c.slow;
        rank_univ_teams(race.entry_flag);
        enter_univ_race_history(race, HISTORY_ENTER);
        std::fprintf(stderr, "case: %s\n", c.name);
        CHECK(university_order[19] == 39 && (universities[39].*race.history).place_by_year[0] == 19);
        CHECK(university_order[20] == 0 && (universities[0].*race.history).place_by_year[0] == NO_PLACE);
    }
}

// ---- whole races -----------------------------------------------------------------

static uint64_t race_hash()
{
    return univ_race_world_hash(univ_races[UNIV_RACE_NEW_YEAR]);
}

static void fresh_race(uint64_t seed)
{
    make_univ_race_fixture(seed);
    compact_race_snapshot = 1;
    remove("data/kako/ekiden01/hikakukiroku.dat");
    remove("data/kako/ekiden01/hikakukiroku_last.dat");
    platform_seed_rand(seed);
}

// The live view that follows a race outside holiday mode: ENTER, and ENTER
// again in its end dialog.
static void end_live_view_with_enter()
{
    char err[160];
    CHECK_EQ(headless_load_script_text("tap ENTER\nwait 300\ntap ENTER\nwait 100000000\n", "view", err, sizeof err), 0);
}

static void test_seeded_race()
{
    fresh_race(11);
    end_live_view_with_enter();
    run_new_year_ekiden();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(course_leg_count, 10);
    uint64_t first = race_hash();

    // sums: leg time = the runner's step history = his team's step row
    int checked = 0;
    for (int u = 0; u < 20; ++u) {
        double total = 0.0;
        for (int l = 0; l < course_leg_count; ++l) {
            const UniversityRunner& r = university_runners[fixture_leg_slot(u, l) * NUM_UNIVERSITIES + u];
            int g = r.grade - 1;
            double steps = 0.0, team = 0.0;
            for (int s = 0; s < course_leg_length[l]; ++s) {
                steps += r.step_time[g][s];
                team += universities[u].step_team_time[l][s];
            }
            CHECK(near(r.new_year_leg_time[g], steps, 1e-12));
            CHECK(steps == team);
            CHECK(near(race_analysis[r.id].leg_time, r.new_year_leg_time[g], 1e-12));
            CHECK(race_analysis[r.id].leg == l && race_analysis[r.id].team == u);
            CHECK(r.new_year_leg_time[g] > 1000.0 && r.new_year_leg_time[g] < 6000.0);
            total += r.new_year_leg_time[g];
            ++checked;
        }
        CHECK(near(universities[u].race_team_time, total, 1e-12));
        int last = course_leg_count - 1;
        CHECK(near(team_elapsed_by_step[u][last][course_leg_length[last] - 1], universities[u].race_team_time, 1e-9));
    }
    CHECK_EQ(checked, 200);
    for (int u = 20; u < 40; ++u) {
        CHECK(universities[u].race_team_time == NOT_RUNNING_D);
        CHECK(universities[u].step_team_time[0][0] == NO_TIME_D);
        CHECK(team_elapsed_by_step[u][0][0] == OUTSIDE_STEP_D);
        CHECK(team_position_by_step[u][9][100] == u);
    }
    // first edition: every leg record and the race record fall
    for (int l = 0; l < course_leg_count; ++l) {
        CHECK_EQ(leg_record_broken[l], 1);
        CHECK(new_year_leg_top10_time[l][9] != NO_RECORD);   // twenty runners filled the row
    }
    CHECK_EQ(course_record_broken, 1);
    // The live view reorders university_order frame by frame: the winner is
    // the one the race history places first.
    int winner = 0;
    while (winner < 19 && universities[winner].new_year_history.place_by_year[0] != 0)
        ++winner;
    CHECK_EQ(new_year_race_record_time, trunc_to_int(universities[winner].race_team_time));
    CHECK(race_analysis[25].runner == -1 || race_analysis[25].leg >= 0);
    // the winner is first at the last step; entry ranks are a permutation
    CHECK_EQ(team_position_by_step[winner][9][course_leg_length[9] - 1], 0);
    int seen[HS_RACE_MAX_TEAMS] = {};
    for (int t = 0; t < HS_RACE_MAX_TEAMS; ++t)
        seen[leg_entry_rank_10000[t][3]]++;
    for (int t = 0; t < HS_RACE_MAX_TEAMS; ++t)
        CHECK_EQ(seen[t], 1);
    CHECK(leg_entry_rank_5000[25][0] >= 20);
    // leg_runner_by_university is filled from the entries
    CHECK(leg_runner_by_university[0][0] == fixture_leg_slot(0, 0) * NUM_UNIVERSITIES);
    CHECK_EQ(leg_runner_by_university[25][0], -1);

    // the same seed twice: the same world; another seed differs
    fresh_race(11);
    end_live_view_with_enter();
    run_new_year_ekiden();
    CHECK(race_hash() == first);
    fresh_race(12);
    end_live_view_with_enter();
    run_new_year_ekiden();
    CHECK(race_hash() != first);

    // a second call in the same turn touches nothing
    uint64_t done = race_hash();
    remove("data/kako/ekiden01/hikakukiroku_last.dat");
    end_live_view_with_enter();
    run_new_year_ekiden();
    CHECK(race_hash() == done);
    struct stat st;
    CHECK(stat("data/kako/ekiden01/hikakukiroku_last.dat", &st) != 0);
}

// Same-shaped frame check as the holiday messages: the screen shows exactly these lines.
static bool frame_is_progress(int leg_number, int count)
{
    return frame_redraws_as([&] { draw_univ_race_progress(leg_number, count); });
}

static void test_holiday_race()
{
    char err[160];
    // The window goes away after leg 10's progress line: the driver ends at
    // once, with that line on screen and leg 10 not entered.
    fresh_race(21);
    holiday_active = 1;
    holiday_end_year = 3;
    holiday_end_month = 6;
    CHECK_EQ(headless_load_script_text("wait 100000000\n", "race", err, sizeof err), 0);
    headless_set_max_frames(10);
    run_new_year_ekiden();
    headless_set_max_frames(0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(race_simulated, 0);
    std::string shots = "shots";
    if (const char* bin = std::getenv("KORI_BINARY_DIR"))
        shots = std::string(bin) + "/shots/univ_race";
    std::system(("mkdir -p " + shots).c_str());
    headless_set_shot_dir(shots.c_str());
    headless_take_shot("leg10_holiday");
    struct stat st;
    CHECK(stat((shots + "/leg10_holiday.png").c_str(), &st) == 0);
    CHECK(frame_is_progress(10, course_leg_length[9]));
    CHECK(leg_record_broken[8] == 1 && leg_record_broken[9] == 0);

    // ESC during the race: the message, a key, holiday mode ends, the race completes.
    fresh_race(22);
    holiday_active = 1;
    holiday_end_year = 3;
    holiday_end_month = 6;
    CHECK_EQ(headless_load_script_text("frames 3\npress ESC\nwait 20\nrelease ESC\nwait 20\ntap A\ntap ENTER\nwait 300\ntap ENTER\n"
                                       "wait 100000000\n",
                                       "esc", err, sizeof err),
             0);
    run_new_year_ekiden();
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(race_simulated, 1);
    CHECK(leg_record_broken[9] == 1);
}

static void test_missing_course()
{
    fresh_race(31);
    char err[160];
    CHECK_EQ(headless_load_script_text("wait 30\ntap A\nwait 100000000\n", "missing", err, sizeof err), 0);
    rename("data/hyoukousa/ekiden01/03.txt", "data/hyoukousa/ekiden01/03.bak");
    leg_record_broken[4] = 1;
    run_new_year_ekiden();
    rename("data/hyoukousa/ekiden01/03.bak", "data/hyoukousa/ekiden01/03.txt");
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(race_simulated, 0);
    CHECK_EQ(leg_record_broken[4], 0);   // cleared before the course is read
    struct stat st;
    CHECK(stat("data/kako/ekiden01/hikakukiroku_last.dat", &st) == 0);
    CHECK(universities[0].race_team_time == 0.0 && university_runners[0].new_year_leg_time[0] == NO_TIME_D);
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 2;
    char err[160];
    if (headless_load_script_text("wait 100000000\n", "idle", err, sizeof err) != 0)
        return 2;
    test_flat_and_slopes();
    test_factors();
    test_solo_repay_tenacity_spurt();
    test_recovery();
    test_groups();
    test_coach_call();
    test_fast_start();
    test_start_dash();
    test_pack_debt_and_target();
    test_leg1_gaps();
    test_leg_results();
    test_team_order_and_race_record();
    test_seeded_race();
    test_holiday_race();
    test_missing_course();
    return check_summary();
}
