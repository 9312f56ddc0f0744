// The time model: limit curve, estimate terms, theory times and ratings.
#include <cmath>
#include <climits>

#include "core/runner_model.h"

int trunc_to_int(double x)
{
    // Only a NaN differs from itself.
    if (x != x)
        return 0;
    if (x >= 2147483647.0)
        return INT_MAX;
    if (x <= -2147483648.0)
        return INT_MIN;
    return (int)x;
}

int limit_curve(int w, double base_power)
{
    // w * w as an integer product (64-bit so a corrupt code cannot overflow).
    double ww = (double)((long long)w * w);
    // The parabola bottoms out near w = 1715, so over the codes 1450..1700 a higher code gives a
    // lower limit: 1500 gives base_power - 96450, 1600 gives base_power - 97552.
    return trunc_to_int(ww * 0.0333 - w * 114.25 + base_power);
}

double compute_distance_offset(double distance_m)
{
    // The short-distance term below shrinks to 0 at 10000 m, so the offset has no jump there; at
    // 5000 m it adds 25.
    double t = 0.0008155 * std::pow(distance_m, 1.141421356);
    if (distance_m < 10000)
        t += 0.005 * (10000 - distance_m);
    return t;
}

double compute_tenacity_penalty(double distance_m, int runner)
{
    // Counted in hundreds of metres, from just under 15000 so that exactly 15000 m already lies
    // past the start. A tenacity of 99 costs nothing and 1 costs 3 per 100 m; at 21097.5 m a
    // tenacity of 50 adds about 91.5.
    double over = (distance_m - 14999.999) / 100;
    if (over <= 0 || runner < 0 || runner >= UNIV_RUNNERS)
        return 0;
    return (99.0 - university_runners[runner].tenacity) * 3 / 98 * over;
}

double compute_spurt_bonus(int runner)
{
    if (runner < 0 || runner >= UNIV_RUNNERS)
        return 0;
    // Negative, so it shortens the time whatever the distance: a spurt of 49 takes off 16.
    return university_runners[runner].spurt * (-16.0 / 49.0);
}

double apply_hs_time_curve(double time, double distance_m)
{
    double c = 0.0812 * std::pow(distance_m, 1.0837);
    if (time < c)
        return time;
    // Only the excess over c is reshaped, so the result meets the unchanged branch at c. An excess
    // of 10 becomes about 18.1 at 1500 m and 35.1 at 10000 m. Above 10500 m the square's factor
    // turns negative.
    double x = time - c;
    return c + (0.0004 * distance_m - 0.5913) * x + (0.21 - 0.00002 * distance_m) * x * x;
}

// ---- ratings -----------------------------------------------------------------

// First index whose threshold v lies below, else 5.
static int rate_by_thresholds(int v, const int thresholds[5])
{
    for (int i = 0; i < 5; ++i)
        if (v < thresholds[i])
            return i;
    return 5;
}

// Each table must ascend, as the first match wins. A theory_1500 of 226 rates 0, 227 rates 1, and
// 253 or more rates 5.
static const int univ_speed_thresholds[5] = {227, 237, 245, 250, 253};
static const int univ_stamina_thresholds[5] = {7764, 8654, 9854, 10675, 10885};
// Margins from base_power_margin, so they may be negative: a curve exactly on the reference rates
// 3, one just below it rates 2.
static const int base_power_thresholds[5] = {-246, -130, 0, 191, 699};
static const int hs_speed_thresholds[5] = {263, 292, 305, 334, 363};
static const int hs_stamina_thresholds[5] = {2030, 2226, 2311, 2505, 2689};

static int valid_univ(int runner) { return runner >= 0 && runner < UNIV_RUNNERS; }
static int valid_hs(int runner) { return runner >= 0 && runner < HS_RUNNERS; }

static double base_time(double a, double b, double d) { return a * d * d + b * d; }

int rate_univ_speed(int runner)
{
    if (!valid_univ(runner))
        return 5;
    return rate_by_thresholds(university_runners[runner].theory_1500, univ_speed_thresholds);
}

int rate_univ_stamina(int runner)
{
    if (!valid_univ(runner))
        return 5;
    return rate_by_thresholds(university_runners[runner].theory_marathon, univ_stamina_thresholds);
}

// Distance of the curve from the reference limit curve: the base-power rating
// reads the curve alone, never the runner's own base power.
int base_power_margin(const UniversityRunner& r)
{
    // Subtracted in 64 bits because limit_curve can return either end of the int range; the
    // difference is clamped afterwards.
    long long v = (long long)curve_value(r.curve_a) - limit_curve(distance_code(r.curve_b), REFERENCE_BASE_POWER);
    if (v < INT_MIN)
        v = INT_MIN;
    if (v > INT_MAX)
        v = INT_MAX;
    return (int)v;
}

static int rate_curve_base_power(const UniversityRunner& r)
{
    return rate_by_thresholds(base_power_margin(r), base_power_thresholds);
}

int rate_univ_base_power(int runner)
{
    if (!valid_univ(runner))
        return 5;
    return rate_curve_base_power(university_runners[runner]);
}

int rate_previous_univ_base_power(int index)
{
    if (!valid_univ(index))
        return 5;
    return rate_curve_base_power(last_race_university_runners[index]);
}

// A high-school runner's base time at d, through the high-school curve or
// raw, against a set of thresholds.
static int rate_hs_time(int runner, double d, int through_hs_curve, const int thresholds[5])
{
    if (!valid_hs(runner))
        return 5;
    const HighSchoolRunner& r = high_school_runners[runner];
    // The raw curve alone: the tenacity, spurt and distance terms of refresh_univ_theory_times are
    // not added here.
    double t = base_time(r.curve_a, r.curve_b, d);
    if (through_hs_curve)
        t = apply_hs_time_curve(t, d);
    return rate_by_thresholds(trunc_to_int(t), thresholds);
}

int rate_hs_speed(int runner) { return rate_hs_time(runner, 1500, 1, hs_speed_thresholds); }
int rate_hs_stamina(int runner) { return rate_hs_time(runner, 10000, 1, hs_stamina_thresholds); }
int rate_hs_speed_univ_scale(int runner) { return rate_hs_time(runner, 1500, 0, univ_speed_thresholds); }
int rate_hs_stamina_univ_scale(int runner) { return rate_hs_time(runner, 42195, 0, univ_stamina_thresholds); }

// Runs opposite to the time ratings, as a larger value gets the smaller rating: 97 rates 0, 96
// rates 1, 19 rates 5.
int rate_ability(int value)
{
    if (value >= 97)
        return 0;
    if (value >= 80)
        return 1;
    if (value >= 60)
        return 2;
    if (value >= 40)
        return 3;
    if (value >= 20)
        return 4;
    return 5;
}

void refresh_univ_theory_times(int runner)
{
    if (!valid_univ(runner))
        return;
    UniversityRunner& r = university_runners[runner];
    static const double distances[5] = {5000, 10000, 21097.5, 1500, 42195};
    // Paired by index with distances, so both lists must keep the same order.
    int* fields[5] = {&r.theory_5000, &r.theory_10000, &r.theory_half, &r.theory_1500, &r.theory_marathon};
    for (int i = 0; i < 5; ++i) {
        double d = distances[i];
        double t = base_time(r.curve_a, r.curve_b, d) + compute_tenacity_penalty(d, runner) +
                   compute_spurt_bonus(runner) + compute_distance_offset(d);
        int v = trunc_to_int(t);
        *fields[i] = v < 0 ? 0 : v > THEORY_TIME_MAX ? THEORY_TIME_MAX : v;
    }
    // Rated last, since both calls read the theory_1500 and theory_marathon just stored.
    r.speed_rating = rate_univ_speed(runner);
    r.stamina_rating = rate_univ_stamina(runner);
}
