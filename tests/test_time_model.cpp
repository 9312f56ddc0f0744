// Time model and ratings: the worked values, and every rating threshold from
// both sides.
#include <cmath>
#include <cstring>

#include "core/runner_model.h"
#include "tests/check.h"

static bool near(double a, double b, double eps) { return std::fabs(a - b) <= eps; }

static void test_limit_curve()
{
    struct { int w; int expect; } cases[] = {
        {1450, 2820}, {1500, 2020}, {1550, 1385}, {1565, 1227}, {1600, 918}, {1650, 616}, {1680, 515},
    };
    for (auto& c : cases)
        CHECK_EQ(limit_curve(c.w, 98470), c.expect);
    // The high-school start is 1000 higher; the provisional limit lowers it.
    CHECK_EQ(limit_curve(1600, 99470), 1918);
    CHECK_EQ(limit_curve(1600, 98470 - 500), 418);
    // Corrupt codes neither overflow nor wrap.
    CHECK_EQ(limit_curve(2000000000, 98470), 2147483647);
}

static void test_terms()
{
    // Tenacity: nothing up to 14999.999 m, then linear in the excess.
    university_runners[0].tenacity = 1;
    CHECK(compute_tenacity_penalty(14999.999, 0) == 0);
    CHECK(compute_tenacity_penalty(10000, 0) == 0);
    CHECK(near(compute_tenacity_penalty(15000, 0), 0.00003, 1e-9));
    university_runners[0].tenacity = 50;
    CHECK(near(compute_tenacity_penalty(21097.5, 0), 49 * 1.8665819387755103, 1e-9));
    CHECK(near(compute_tenacity_penalty(42195, 0), 49 * 8.32500030612245, 1e-9));

    CHECK(near(compute_distance_offset(10000), 29.999, 0.001));
    CHECK(near(compute_distance_offset(5000) - 0.0008155 * std::pow(5000.0, 1.141421356), 25.0, 1e-9));
    CHECK(near(compute_distance_offset(1500) - 0.0008155 * std::pow(1500.0, 1.141421356), 42.5, 1e-9));

    university_runners[0].spurt = 49;
    CHECK(near(compute_spurt_bonus(0), -16.0, 1e-12));
    university_runners[0].spurt = 0;
    CHECK(compute_spurt_bonus(0) == 0);

    // High-school curve: unchanged below c, c at c, the worked value above.
    double c = 0.0812 * std::pow(1500.0, 1.0837);
    CHECK(near(c, 224.64, 0.01));
    CHECK(apply_hs_time_curve(220, 1500) == 220);
    CHECK(apply_hs_time_curve(c - 1e-9, 1500) == c - 1e-9);
    CHECK(apply_hs_time_curve(c, 1500) == c);
    CHECK(near(apply_hs_time_curve(250, 1500), 340.628, 0.001));

    // The bend c and the linear and square factors above it at three distances.
    struct { double d, c, linear, square; } bends[] = {
        {1500, 224.64, 0.0087, 0.18}, {5000, 828.19, 1.4087, 0.11}, {10000, 1755.32, 3.4087, 0.01},
    };
    for (auto& b : bends) {
        double at = 0.0812 * std::pow(b.d, 1.0837);
        CHECK(near(at, b.c, 0.005));
        CHECK(near(apply_hs_time_curve(at + 10, b.d), at + 10 * b.linear + 100 * b.square, 1e-6));
    }
}

static void test_theory_times_worked_example()
{
    UniversityRunner& r = university_runners[7];
    r.curve_a = 2218 * 1e-9;
    r.curve_b = 0.16;
    r.tenacity = 50;
    r.spurt = 50;
    refresh_univ_theory_times(7);
    // The unrounded sums of the four terms, then the stored whole seconds.
    struct { double d, unrounded; } sums[] = {
        {5000, 877.72}, {10000, 1835.47}, {21097.5, 4508.32}, {1500, 274.60}, {42195, 11246.93},
    };
    for (auto& c : sums) {
        double t = r.curve_a * c.d * c.d + r.curve_b * c.d + compute_tenacity_penalty(c.d, 7) +
                   compute_spurt_bonus(7) + compute_distance_offset(c.d);
        CHECK(near(t, c.unrounded, 0.005));
    }
    CHECK_EQ(r.theory_5000, 877);
    CHECK_EQ(r.theory_10000, 1835);
    CHECK_EQ(r.theory_half, 4508);
    CHECK_EQ(r.theory_1500, 274);
    CHECK_EQ(r.theory_marathon, 11246);
    CHECK_EQ(r.speed_rating, 5);
    CHECK_EQ(r.stamina_rating, 5);
    CHECK_EQ(rate_univ_base_power(7), 5);
    // The replay views rate the snapshot copy the same way.
    last_race_university_runners[3] = r;
    CHECK_EQ(rate_previous_univ_base_power(3), 5);
    CHECK_EQ(rate_previous_univ_base_power(1600), 5);
}

// Curves the ability editor and a load can give: a negative time is held at
// 0 where it is computed, and the longest curve a load accepts stays below
// THEORY_TIME_MAX.
static void test_theory_times_at_the_curves_reach()
{
    UniversityRunner& r = university_runners[9];
    r.tenacity = r.spurt = 50;
    r.curve_a = -4517 * 1e-9;   // base power -5000 at distance aptitude 249 (code 1699)
    r.curve_b = 0.1699;
    const double marathon = r.curve_a * 42195.0 * 42195.0 + r.curve_b * 42195.0 +
                            compute_tenacity_penalty(42195, 9) + compute_spurt_bonus(9) + compute_distance_offset(42195);
    CHECK_EQ((int)marathon, -326);
    refresh_univ_theory_times(9);
    CHECK_EQ(r.theory_marathon, 0);
    CHECK(r.theory_half > 0);
    CHECK_EQ(r.stamina_rating, 0);
    r.curve_a = 1e-3;
    r.curve_b = 1.0;
    r.tenacity = 1;
    r.spurt = 1;
    refresh_univ_theory_times(9);
    CHECK_EQ(r.theory_marathon, 1823583);
    CHECK(r.theory_marathon < THEORY_TIME_MAX);
    r.curve_a = 1e9;            // past any curve a load accepts
    refresh_univ_theory_times(9);
    CHECK_EQ(r.theory_5000, THEORY_TIME_MAX);
}

static void test_univ_ratings()
{
    // For each threshold: the value one below rates i, the threshold itself i + 1.
    const int speed[5] = {227, 237, 245, 250, 253};
    const int stamina[5] = {7764, 8654, 9854, 10675, 10885};
    const int power[5] = {-246, -130, 0, 191, 699};
    UniversityRunner& r = university_runners[11];
    r.curve_b = 0.16;                 // distance code 1600, reference limit 918
    for (int i = 0; i < 5; ++i) {
        r.theory_1500 = speed[i] - 1;
        CHECK_EQ(rate_univ_speed(11), i);
        r.theory_1500 = speed[i];
        CHECK_EQ(rate_univ_speed(11), i + 1);
        r.theory_marathon = stamina[i] - 1;
        CHECK_EQ(rate_univ_stamina(11), i);
        r.theory_marathon = stamina[i];
        CHECK_EQ(rate_univ_stamina(11), i + 1);
        r.curve_a = (918 + power[i] - 1) * 1e-9;
        CHECK_EQ(rate_univ_base_power(11), i);
        r.curve_a = (918 + power[i]) * 1e-9;
        CHECK_EQ(rate_univ_base_power(11), i + 1);
    }
    // On the reference curve exactly: C. The runner's own base power plays no part.
    r.curve_a = 918 * 1e-9;
    r.base_running_power = 50000;
    CHECK_EQ(rate_univ_base_power(11), 3);
}

// A curve whose estimate at distance d (through the high-school curve or
// raw) is value + 0.5, so that it truncates to value.
static void set_hs_curve(HighSchoolRunner& r, double d, double value, bool hs_curve)
{
    r.curve_b = 0.1;
    double lo = -1e-3, hi = 1e-3;
    for (int it = 0; it < 200; ++it) {
        double mid = (lo + hi) / 2;
        double t = mid * d * d + r.curve_b * d;
        if (hs_curve)
            t = apply_hs_time_curve(t, d);
        if (t < value + 0.5)
            lo = mid;
        else
            hi = mid;
    }
    r.curve_a = lo;
}

static void test_hs_ratings()
{
    struct {
        int (*rate)(int);
        double d;
        bool hs_curve;
        int thresholds[5];
    } scales[] = {
        {rate_hs_speed, 1500, true, {263, 292, 305, 334, 363}},
        {rate_hs_stamina, 10000, true, {2030, 2226, 2311, 2505, 2689}},
        {rate_hs_speed_univ_scale, 1500, false, {227, 237, 245, 250, 253}},
        {rate_hs_stamina_univ_scale, 42195, false, {7764, 8654, 9854, 10675, 10885}},
    };
    HighSchoolRunner& r = high_school_runners[100];
    for (auto& s : scales) {
        for (int i = 0; i < 5; ++i) {
            set_hs_curve(r, s.d, s.thresholds[i] - 1, s.hs_curve);
            CHECK_EQ(s.rate(100), i);
            set_hs_curve(r, s.d, s.thresholds[i], s.hs_curve);
            CHECK_EQ(s.rate(100), i + 1);
        }
    }
    // An index outside the pool rates E instead of reading past the table.
    CHECK_EQ(rate_hs_speed(-1), 5);
    CHECK_EQ(rate_hs_stamina(HS_RUNNERS), 5);
}

static void test_rate_ability()
{
    struct { int value; int index; } cases[] = {
        {99, 0}, {97, 0}, {96, 1}, {80, 1}, {79, 2}, {60, 2}, {59, 3},
        {40, 3}, {39, 4}, {20, 4}, {19, 5}, {1, 5},
    };
    for (auto& c : cases)
        CHECK_EQ(rate_ability(c.value), c.index);
}

static void test_conversions()
{
    CHECK_EQ(trunc_to_int(-1.9), -1);
    CHECK_EQ(trunc_to_int(1.9), 1);
    CHECK_EQ(trunc_to_int(1e300), 2147483647);
    CHECK_EQ(trunc_to_int(-1e300), (-2147483647 - 1));
    CHECK_EQ(trunc_to_int(std::nan("")), 0);
    // The stored curve reads back as the integers it was made from.
    for (int v = -3000; v < 20000; ++v)
        if (curve_value(v * 1e-9) != v) {
            CHECK_EQ(curve_value(v * 1e-9), v);
            break;
        }
    for (int w = 1000; w < 2500; ++w)
        if (distance_code(w * 1e-4) != w) {
            CHECK_EQ(distance_code(w * 1e-4), w);
            break;
        }
}

int main()
{
    test_limit_curve();
    test_terms();
    test_theory_times_worked_example();
    test_theory_times_at_the_curves_reach();
    test_univ_ratings();
    test_hs_ratings();
    test_rate_ability();
    test_conversions();
    return check_summary();
}
