// The per-turn runner rules with exact draws: condition steps and turns,
// injuries and healing, fatigue recovery with facility effects, growth
// gating by grade and date, and the computer's training targets.
#include "platform/platform.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/world.h"
#include "season/runner_rules.h"
#include "tests/check.h"
#include "tests/scripted_draws.h"

static void test_condition()
{
    struct Case {
        const char* what;
        int stability, condition, trend;
        int draws[2];
        int n_draws;
        int want_condition, want_trend;
        int bounds[2];
    } cases[] = {
        // stability 99: the first draw is GetRand(0), so the step is redrawn as 5..10
        {"stable, redrawn 5", 99, 99, 1, {0, 0}, 2, 100, 0, {0, 5}},
        {"stable, falls back to stability", 99, 100, 0, {0, 5}, 2, 99, 1, {0, 5}},
        // stability 1: GetRand(33) + 1 gives 1..34; 1..4 are redrawn as 5..10
        {"unstable, big step", 1, 50, 1, {33, 0}, 1, 84, 1, {33, 0}},
        {"unstable, small step redrawn", 1, 50, 0, {2, 0}, 2, 45, 0, {33, 5}},
        {"unstable, step 5 kept", 1, 50, 0, {4, 0}, 1, 45, 0, {33, 0}},
        // rising from 97 by 6 stops at 100 and turns
        {"rises to the top", 40, 97, 1, {5, 0}, 1, 100, 0, {20, 0}},
        // falling to or below stability stops there and turns
        {"falls to stability", 40, 45, 0, {5, 0}, 1, 40, 1, {20, 0}},
        {"falls below stability", 40, 42, 0, {19, 0}, 1, 40, 1, {20, 0}},
        // corrupt records: no overflow, condition back within its bounds
        {"condition at the int top", 50, 2147483647, 1, {16, 0}, 1, 100, 0, {16, 0}},
        {"condition at the int bottom", 50, -2147483647 - 1, 0, {16, 0}, 1, 50, 1, {16, 0}},
        {"stability far below", -2147483647 - 1, 50, 0, {33, 0}, 1, 16, 0, {33, 0}},
    };
    for (const Case& c : cases) {
        if (c.n_draws == 2)
            script_draws(c.draws[0], c.draws[1]);
        else
            script_draws(c.draws[0]);
        int condition = c.condition, trend = c.trend;
        move_condition(&condition, &trend, c.stability);
        if (condition != c.want_condition || trend != c.want_trend || g_draws_taken != c.n_draws)
            std::fprintf(stderr, "condition case: %s\n", c.what);
        CHECK_EQ(condition, c.want_condition);
        CHECK_EQ(trend, c.want_trend);
        CHECK_EQ(g_draws_taken, c.n_draws);
        for (int i = 0; i < c.n_draws; ++i)
            CHECK_EQ(g_draw_bounds[i], c.bounds[i]);
    }
}

static void test_injury()
{
    injury_fatigue_threshold = 50;
    injury_random_range = 500;
    injury_recovery_percent = 6;
    struct Case {
        int injured, fatigue, draw, want, draws_taken, bound;
    } cases[] = {
        {0, 49, 0, 0, 0, 0},      // below the threshold: no draw, never injured
        {0, 60, 59, 1, 1, 500},   // draw below fatigue: injured (60 chances in 501)
        {0, 60, 60, 0, 1, 500},
        {1, 99, 5, 0, 1, 99},     // healing: draw below 6 per cent
        {1, 99, 6, 1, 1, 99},     // stays injured, not injured again
        {7, 0, 99, 1, 1, 99},     // an odd value counts as injured and leaves as 1
    };
    for (const auto& c : cases) {
        script_draws(c.draw);
        int injured = c.injured;
        apply_injury_rule(&injured, c.fatigue);
        CHECK_EQ(injured, c.want);
        CHECK_EQ(g_draws_taken, c.draws_taken);
        if (c.draws_taken)
            CHECK_EQ(g_draw_bounds[0], c.bound);
    }
}

static void test_fatigue()
{
    // A high-school runner (x = trunc(7 / 10.0) = 0): fatigue 3 drops by exactly 1.
    script_draws(0);
    int fatigue = 3;
    recover_fatigue(&fatigue, 0);
    CHECK_EQ(fatigue, 2);
    // Never below 0, whatever the record holds.
    script_draws(9);
    fatigue = 4;
    recover_fatigue(&fatigue, 9);
    CHECK_EQ(fatigue, 0);
    script_draws(2147483647);
    fatigue = -2147483647 - 1;
    recover_fatigue(&fatigue, 2147483647);
    CHECK_EQ(fatigue, 0);

    // University runners through the whole pass: university 3 owns facilities
    // worth 10 recovery, university 4 owns none (and an unowned flag of 2 is not owned).
    for (int f = 0; f < NUM_FACILITIES; ++f)
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            facility_defs[f].owned[u] = 0;
    facility_defs[0].recovery_effect = 4;
    facility_defs[5].recovery_effect = 6;
    facility_defs[7].recovery_effect = 50;
    facility_defs[0].owned[3] = 1;
    facility_defs[5].owned[3] = 1;
    facility_defs[7].owned[4] = 2;
    CHECK_EQ(university_recovery_effect(3), 10);
    CHECK_EQ(university_recovery_effect(4), 0);
    CHECK_EQ(university_recovery_effect(-1), 0);
    CHECK_EQ(university_recovery_effect(NUM_UNIVERSITIES), 0);

    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        university_runners[i].university = i % NUM_UNIVERSITIES;
        university_runners[i].stability = 99;
        university_runners[i].condition = 99;
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        high_school_runners[i].stability = 99;
        high_school_runners[i].condition = 99;
    }
    UniversityRunner& a = university_runners[3];    // university 3
    UniversityRunner& b = university_runners[4];    // university 4
    a.fatigue = 3, a.recovery = 7;
    b.fatigue = 3, b.recovery = 7;
    HighSchoolRunner& h = high_school_runners[0];
    h.fatigue = 3, h.recovery = 7;
    injury_fatigue_threshold = 50;
    // Every draw 0 except the ones the fatigue pass takes: those the test reads back.
    season_rand = [](int bound) { return bound == 1 ? 1 : 0; };
    apply_condition_injury_fatigue();
    CHECK_EQ(a.fatigue, 1);   // x = trunc(2.0 * 7 / 10.0) = 1, draw 1: drops by 2
    CHECK_EQ(b.fatigue, 2);   // x = 0: drops by 1
    CHECK_EQ(h.fatigue, 2);
    CHECK_EQ(a.injured, 0);
    CHECK_EQ(a.condition, 99);   // stability 99 holds condition in 99..100
    season_rand = GetRand;
}

static void test_growth_gating()
{
    for (int month = 1; month <= 12; ++month)
        for (int grade = 1; grade <= 4; ++grade)
            CHECK_EQ(univ_runner_may_grow(grade, month), !(grade == 4 && month <= 3));
    for (int month = 1; month <= 12; ++month)
        for (int day = 5; day <= 25; day += 10)
            for (int grade = 1; grade <= 3; ++grade) {
                bool blocked = grade == 3 && (month <= 3 || (month == 12 && day == 25));
                CHECK_EQ(hs_runner_may_grow(grade, month, day), !blocked);
            }
}

static void test_training_targets()
{
    universities[1] = University{};
    universities[2] = University{};
    universities[2].new_year_seed = 1;
    universities[2].runs_november = 1;
    universities[5] = University{};
    universities[5].new_year_seed = 1;  // seeded, not in the November field
    struct Case {
        int university, spurt, tenacity, month, day, want;
    } cases[] = {
        {1, 80, 10, 3, 5, 1500},  {1, 79, 80, 4, 5, 1650},  {1, 79, 79, 4, 5, 1565}, {1, 99, 99, 7, 25, 1650},
        {1, 99, 99, 11, 5, 1650}, {1, 99, 99, 8, 5, 1650},  {2, 90, 1, 8, 5, 1500},  {2, 89, 99, 8, 5, 1565},
        {2, 1, 90, 10, 5, 1650},  {2, 99, 89, 10, 5, 1565}, {5, 99, 1, 10, 5, 1650}, {1, 99, 1, 10, 5, 1650},
        {1, 99, 99, 6, 15, 1234}, {1, 99, 99, 3, 15, 1234},
    };
    for (const auto& c : cases) {
        UniversityRunner& r = university_runners[0];
        r.university = c.university;
        r.spurt = c.spurt;
        r.tenacity = c.tenacity;
        r.training_target = 1234;
        CHECK_EQ(computer_training_target(0, c.month, c.day), c.want);
    }

    // The player's university keeps its targets outside holiday mode only.
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        university_runners[i].university = i % NUM_UNIVERSITIES;
        university_runners[i].training_target = 1234;
        university_runners[i].spurt = 99;
    }
    player_university = 7;
    current_month = 4, current_day = 5;
    holiday_active = 0;
    set_computer_training_targets();
    CHECK_EQ(university_runners[7].training_target, 1234);
    CHECK_EQ(university_runners[8].training_target, 1500);
    holiday_active = 1;
    set_computer_training_targets();
    CHECK_EQ(university_runners[7].training_target, 1500);
    holiday_active = 0;
}

int main()
{
    test_condition();
    test_injury();
    test_fatigue();
    test_growth_gating();
    test_training_targets();
    return check_summary();
}
