// Freshman calibration on 400 freshmen with chosen margins and scripted
// draws: the limit-facing chances (equal margins, limit_face_index 99, a
// margin below 100), the growth-power ladder and its cap, both kinds of
// ready-made freshmen, and tenacity and spurt by rank.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "season/calibration.h"
#include "tests/check.h"
#include "tests/fake_platform.h"

enum { CODE = 1600, FRESHMEN = 400 };

// The curve value of the high-school limit line at distance code 1600.
static int hs_line()
{
    return limit_curve(CODE, REFERENCE_BASE_POWER + 1000);
}

// 400 freshmen (every fourth slot) with the given high-school margins; the
// others are older runners the calibration must not touch.
static void lay_out(const std::vector<int>& margins)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.grade = i % 4 == 0 ? 1 : 2;
        r.curve_b = (double)CODE * 1e-4 + 1e-9;
        r.base_running_power = REFERENCE_BASE_POWER;
        r.growth_limit = 1600;
        r.tenacity = r.spurt = 77;
        r.theory_marathon = 9000 + (i * 37) % 1000;
        r.theory_1500 = 230 + (i * 13) % 40;
        int m = r.grade == 1 ? margins[i / 4] : 5000;
        r.curve_a = (hs_line() + m + 0.5) * 1e-9;
    }
}

static int slot(int p)
{
    return 4 * p;
}

// The limit-facing draws, then n = 3 ready-made freshmen who take the
// "all but developed" branch with the smallest offset, so growth limits
// change by the limit-facing step alone; the rest from the generator.
static void script_draws(int limit_draw)
{
    fake::reset();
    for (int i = 0; i < FRESHMEN; ++i)
        fake::rand_script.push_back(limit_draw);
    fake::script({0, 0, 0, 0, 0, 0, 0});
}

static std::vector<int> growth_limits()
{
    std::vector<int> v(FRESHMEN);
    for (int p = 0; p < FRESHMEN; ++p)
        v[p] = university_runners[slot(p)].growth_limit;
    return v;
}

static void test_limit_facing()
{
    // Equal margins 3000: d = 0, chance 100 for positions 0..394, flagged by a
    // draw of 99; 395..399 have chance 1. Each flagged cap is
    // trunc((-1000 - 3000 + 8145) / 4.5) = 921 (power 759); the ladder gives
    // position 394 power 759, 393 760, ..., 0 1153.
    limit_face_index = 33;
    lay_out(std::vector<int>(FRESHMEN, 3000));
    script_draws(99);
    calibrate_univ_freshmen();
    CHECK_EQ(fake::rand_script_errors, 0);
    std::vector<int> g = growth_limits();
    for (int p = 0; p < FRESHMEN; ++p)
        CHECK_EQ(g[p], p <= 394 ? 527 + p : 1600);
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (i % 4 != 0) {
            CHECK_EQ(university_runners[i].growth_limit, 1600);
            CHECK_EQ(university_runners[i].tenacity, 77);
            CHECK_EQ(university_runners[i].spurt, 77);
        }

    // limit_face_index 99: every chance at 0..394 is at least 99, so a draw of
    // 98 flags them all; position 394 (margin 4440) has the top power
    // 1680 - trunc((7145 - 4440) / 4.5) = 1079, position 0 gets 1079 + 394.
    limit_face_index = 99;
    std::vector<int> rising(FRESHMEN);
    for (int p = 0; p < FRESHMEN; ++p)
        rising[p] = 500 + 10 * p;
    lay_out(rising);
    script_draws(98);
    calibrate_univ_freshmen();
    g = growth_limits();
    for (int p = 0; p < FRESHMEN; ++p)
        CHECK_EQ(1680 - g[p], p <= 394 ? 1473 - p : 80);

    // A margin below 100 is flagged even when the draw fails: margins -500
    // (position 0), 50 (position 1, chance 87, draw 99), the rest 4000 with
    // chance 1. Caps 1600 (power 80) and 1576 (power 104): P = 104.
    limit_face_index = 1;
    std::vector<int> low(FRESHMEN, 4000);
    low[250] = -500;
    low[120] = 50;
    lay_out(low);
    script_draws(99);
    calibrate_univ_freshmen();
    g = growth_limits();
    for (int p = 0; p < FRESHMEN; ++p)
        CHECK_EQ(g[p], p == 120 ? 1680 - 104 : p == 250 ? 1680 - 105 : 1600);

    // Power above 1500 from the start: every flagged freshman gets 180.
    lay_out(std::vector<int>(FRESHMEN, 3000));
    for (int p = 0; p < FRESHMEN; ++p)
        university_runners[slot(p)].growth_limit = -1000;
    script_draws(0);
    calibrate_univ_freshmen();
    g = growth_limits();
    CHECK(std::all_of(g.begin(), g.end(), [](int v) { return v == 180; }));
}

static void test_ready_made()
{
    // n = 3: the three freshmen closest to the university limit line (the
    // lowest margins) become all but developed, 10 + draw units above the line.
    limit_face_index = 33;
    std::vector<int> m(FRESHMEN);
    for (int p = 0; p < FRESHMEN; ++p)
        m[p] = 3000 + 7 * ((p * 7919) % 400);
    m[17] = 2000;
    m[5] = 2001;
    m[300] = 2002;
    lay_out(m);
    fake::reset();
    for (int i = 0; i < FRESHMEN; ++i)
        fake::rand_script.push_back(99);
    fake::script({0, 10, 4, 60, 3});   // n = 3; j = 0 draw 10 then +4; j = 1 the power branch; j = 2 draw 3 ...
    fake::script({0});                 // ... below 50 with offset 0
    std::vector<double> before(UNIV_RUNNERS);
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        before[i] = university_runners[i].curve_a;
    calibrate_univ_freshmen();
    int line = limit_curve(CODE, REFERENCE_BASE_POWER);
    CHECK(std::abs(university_runners[slot(17)].curve_a * 1e9 - (line + 10 + 4)) < 1e-3);
    CHECK(std::abs(university_runners[slot(300)].curve_a * 1e9 - (line + 10)) < 1e-3);
    CHECK(university_runners[slot(5)].curve_a == before[slot(5)]);
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        CHECK(university_runners[i].curve_a <= before[i]);

    // The power branch for all six: +300, +250, ... on top of the ladder value,
    // never above 1500.
    lay_out(std::vector<int>(FRESHMEN, 3000));
    fake::reset();
    for (int i = 0; i < FRESHMEN; ++i)
        fake::rand_script.push_back(99);
    fake::script({3, 99, 99, 99, 99, 99, 99});
    calibrate_univ_freshmen();
    std::vector<int> g = growth_limits();
    for (int j = 0; j < 6; ++j) {
        int ladder = 1680 - (527 + j);
        CHECK_EQ(1680 - g[j], std::min(1500, ladder + 300 - 50 * j));
    }
    CHECK_EQ(g[6], 527 + 6);
}

static void test_tenacity_and_spurt_ranks()
{
    limit_face_index = 33;
    lay_out(std::vector<int>(FRESHMEN, 3000));
    fake::reset();
    platform_seed_rand(7);
    calibrate_univ_freshmen();
    std::vector<int> by_marathon, by_1500;
    for (int p = 0; p < FRESHMEN; ++p)
        by_marathon.push_back(slot(p));
    by_1500 = by_marathon;
    std::stable_sort(by_marathon.begin(), by_marathon.end(), [](int a, int b) {
        return university_runners[a].theory_marathon < university_runners[b].theory_marathon;
    });
    std::stable_sort(by_1500.begin(), by_1500.end(), [](int a, int b) {
        return university_runners[a].theory_1500 < university_runners[b].theory_1500;
    });
    int drawn = 0;
    for (int p = 0; p < FRESHMEN; ++p) {
        int t = university_runners[by_marathon[p]].tenacity;
        if (p < 40) {
            CHECK(t == 40 - p / 10 || (t >= 50 && t <= 89));
            drawn += t >= 50;
        } else {
            CHECK_EQ(t, std::max(1, 40 - p / 10));
        }
        CHECK_EQ(university_runners[by_1500[p]].spurt, std::max(1, 99 - p / 4));
    }
    CHECK(drawn > 5 && drawn < 35);
    CHECK_EQ(university_runners[by_marathon[399]].tenacity, 1);
    CHECK_EQ(university_runners[by_1500[3]].spurt, 99);
    CHECK_EQ(university_runners[by_1500[399]].spurt, 1);
}

int main()
{
    test_limit_facing();
    test_ready_made();
    test_tenacity_and_spurt_ranks();
    return check_summary();
}
