// Freshman calibration: limit facing, ready-made freshmen, tenacity and spurt.
#include "season/calibration.h"

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "season/draft.h"

enum {
    GROWTH_POWER_BASE = 1680,   // growth power shown = 1680 - growth_limit
    // Caps the power side: a growth_limit written back from a capped power is at least 1680 - 1500
    // = 180.
    GROWTH_POWER_MAX = 1500,
    LIMIT_FACE_LAST = 394,      // positions after this one face their limit with chance 1
};

static int freshmen[UNIV_RUNNERS];
static int freshman_count;
static double margin_keys[UNIV_RUNNERS];
static int position_order[UNIV_RUNNERS];
// Scratch keys indexed by pool slot, refilled by each ranking below: curve margins first, theory
// times later.
static long long margin[UNIV_RUNNERS];
static int limit_facing[UNIV_RUNNERS];

static int clamp_int(long long v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : (int)v;
}

// Distance of a runner's curve above the limit line of base power B.
static long long curve_margin(const UniversityRunner& r, double base)
{
    return (long long)curve_value(r.curve_a) - limit_curve(distance_code(r.curve_b), base);
}

static void collect_freshmen()
{
    freshman_count = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].grade == 1)
            freshmen[freshman_count++] = i;
}

// Orders the freshmen by value[] (indexed by pool slot), ascending, equal
// values in pool order; fills freshmen[] with the result.
static void order_freshmen_by(const long long* value)
{
    // Starting again from pool order matters: sort_by_keys breaks ties by position, and freshmen[]
    // may still hold an earlier ranking.
    collect_freshmen();
    for (int i = 0; i < freshman_count; ++i)
        margin_keys[i] = (double)value[freshmen[i]];
    sort_by_keys(margin_keys, freshman_count, position_order);
    // position_order refers to positions in the old list, so the new order is built aside before
    // it overwrites freshmen[].
    int sorted[UNIV_RUNNERS];
    for (int i = 0; i < freshman_count; ++i)
        sorted[i] = freshmen[position_order[i]];
    for (int i = 0; i < freshman_count; ++i)
        freshmen[i] = sorted[i];
}

static void pick_limit_facing()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        limit_facing[i] = 0;
        margin[i] = curve_margin(university_runners[i], REFERENCE_BASE_POWER + 1000);
    }
    order_freshmen_by(margin);
    if (freshman_count == 0)
        return;
    int last = freshman_count - 1 < LIMIT_FACE_LAST ? freshman_count - 1 : LIMIT_FACE_LAST;
    long long m0 = margin[freshmen[0]];
    long long d = margin[freshmen[last]] - m0;
    // The slope takes the chance from 100 at the smallest margin down to limit_face_index at
    // position last. With an index of 20 and d = 800, k is 0.1, and a margin 400 above m0 gives
    // 60. When d is 0, the chance stays 100 through position 394.
    double k = d != 0 ? (100.0 - limit_face_index) / (double)d : 0.0;

    long long top_power = 0;
    for (int p = 0; p < freshman_count; ++p) {
        int u = freshmen[p];
        UniversityRunner& r = university_runners[u];
        int chance = 1;
        if (p <= LIMIT_FACE_LAST) {
            chance = trunc_to_int(100 - (double)(margin[u] - m0) * k);
            if (chance < limit_face_index)
                chance = limit_face_index;
            if (chance < 1)
                chance = 1;
        }
        int draw = GetRand(99);
        // Draws run from 0 to 99, so a chance of 60 passes on 0 to 59. A margin under 100 is
        // flagged whatever the draw.
        if (draw >= chance && margin[u] >= 100)
            continue;
        limit_facing[u] = 1;
        long long reach = (long long)limit_curve(distance_code(r.curve_b), r.base_running_power) -
                          curve_value(r.curve_a) + 8145;
        // A reach of 2700 gives a cap of 600. The lowered value serves to find top_power; the loop
        // below rewrites it for each flagged freshman.
        int cap = trunc_to_int((double)reach / 4.5);
        if (cap < r.growth_limit)
            r.growth_limit = cap;
        long long power = (long long)GROWTH_POWER_BASE - r.growth_limit;
        if (power > top_power)
            top_power = power;
    }
    // The flagged freshman farthest from his limit gets the top growth power,
    // each one closer to it one more, up to the cap.
    for (int p = freshman_count - 1; p >= 0; --p) {
        int u = freshmen[p];
        if (!limit_facing[u])
            continue;
        // top_power keeps rising past the cap: from 1498 the powers are 1498, 1499, 1500, 1500 and
        // the growth limits 182, 181, 180, 180.
        long long power = top_power < GROWTH_POWER_MAX ? top_power : (long long)GROWTH_POWER_MAX;
        university_runners[u].growth_limit = (int)(GROWTH_POWER_BASE - power);
        ++top_power;
    }
}

static void make_ready_made()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        margin[i] = curve_margin(university_runners[i], REFERENCE_BASE_POWER);
    order_freshmen_by(margin);
    // Gives 3 to 6 runners, taken from the smallest margins upward.
    int n = 3 + GetRand(3);
    for (int j = 0; j < n && j < freshman_count; ++j) {
        UniversityRunner& r = university_runners[freshmen[j]];
        if (GetRand(99) < 50) {
            long long v = (long long)limit_curve(distance_code(r.curve_b), r.base_running_power) + 10 + GetRand(10);
            double a = (double)v * 1e-9;
            // The new curve sits 10 to 20 above his own limit curve and is taken only if it lowers
            // curve_a.
            if (a < r.curve_a)
                r.curve_a = a;
        } else {
            // The bonus shrinks from 300 for the first runner to 50 for the sixth. At j = 2 a
            // growth_limit of 700 means power 980 + 200 = 1180, so the limit becomes 500.
            long long power = (long long)GROWTH_POWER_BASE - r.growth_limit + 300 - 50 * j;
            if (power > GROWTH_POWER_MAX)
                power = GROWTH_POWER_MAX;
            r.growth_limit = clamp_int(GROWTH_POWER_BASE - power, -2147483647, 2147483647);
        }
    }
}

static void rank_tenacity_and_spurt()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        margin[i] = university_runners[i].theory_marathon;
    order_freshmen_by(margin);
    for (int p = 0; p < freshman_count; ++p) {
        UniversityRunner& r = university_runners[freshmen[p]];
        // Falls from 40 to 1 over 400 ranks; the first 40 have an even chance of 50 to 89 instead.
        int t = 40 - p / 10;
        if (p < 40 && GetRand(99) < 50)
            t = 50 + GetRand(39);
        r.tenacity = clamp_int(t, 1, 99);
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        margin[i] = university_runners[i].theory_1500;
    order_freshmen_by(margin);
    for (int p = 0; p < freshman_count; ++p)
        university_runners[freshmen[p]].spurt = clamp_int(99 - p / 4, 1, 99);
}

void calibrate_univ_freshmen()
{
    // Must run before make_ready_made, whose growth bonus builds on the growth_limit set here and
    // would otherwise be overwritten for flagged freshmen.
    pick_limit_facing();
    make_ready_made();
    rank_tenacity_and_spurt();
}
