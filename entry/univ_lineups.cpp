// Computer line-ups of the October and November ekidens.
#include "entry/univ_lineups.h"

#include "core/game_values.h"
#include "core/runner_model.h"
#include "team/rankings.h"

// Fills leg slots by repeated greedy passes. Each pass keys the whole pool for one distance in the
// shared arrays university_sort_keys and university_sort_ids, then walks that ranking once per
// university in the field. A leg written by one pass takes the runner out of the later ones, so
// the order of the passes decides who runs what, and the slots must be -1 before the first pass.
enum { NO_LEG = -1 };
static const double INJURED_KEY = 360001.0;

// The tenacity rate per point below 99 at the distances the passes use, kept
// as the constants the races were tuned with.
static double tenacity_rate(double d)
{
    if (d < 15000.0)
        return 0.0;
    // Equal to the formula below up to rounding: 3 / 98 * 3000.001 / 100 = 0.918367653.
    if (d == 18000.0)
        return 0.9183676530612246;
    if (d == 21097.5)
        return 1.8665819387755103;
    return 3.0 / 98.0 * (d - 14999.999) / 100.0;
}

double estimate_univ_leg_time(int runner, double d)
{
    if (runner < 0 || runner >= UNIV_RUNNERS)
        return INJURED_KEY;
    const UniversityRunner& r = university_runners[runner];
    if (r.injured == 1)
        return INJURED_KEY;
    // Spurt lowers the key and tenacity below 99 raises it: tenacity 89 at 18000 m adds 10 * 0.918
    // = 9.18.
    return compute_distance_offset(d) +
           (r.spurt * -0.32653061224489793 + ((r.curve_a * d * d + r.curve_b * d) + (99 - r.tenacity) * tenacity_rate(d)));
}

void rank_runners_for_distance(double d)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        university_sort_ids[i] = i;
        university_sort_keys[i] = estimate_univ_leg_time(i, d);
    }
    sort_ids_by_key(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
}

int* univ_leg_slot(int runner, UnivLegField field)
{
    if (runner < 0 || runner >= UNIV_RUNNERS)
        return nullptr;
    UniversityRunner& r = university_runners[runner];
    if (r.grade < 1 || r.grade > UNIV_GRADES)
        return nullptr;
    return &(r.*field)[r.grade - 1];
}

void clear_univ_legs(UnivLegField field)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (int* slot = univ_leg_slot(i, field))
            *slot = NO_LEG;
}

void assign_univ_pass(UnivLegField field, UnivFieldFlag in_field, double d, const int* legs, int n)
{
    rank_runners_for_distance(d);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        if (universities[u].*in_field != 1)
            continue;
        int given = 0;
        // A university with fewer than n free runners reaches the end of the pool, and its last
        // legs stay unassigned.
        for (int k = 0; k < UNIV_RUNNERS && given < n; ++k) {
            int runner = university_sort_ids[k];
            if (university_runners[runner].university != u)
                continue;
            int* slot = univ_leg_slot(runner, field);
            // Injury is not tested here: the large key only ranks a runner late, so he still gets
            // a leg when his teammates run out.
            if (!slot || *slot != NO_LEG)
                continue;
            *slot = legs[given++];
        }
    }
}

void assign_october_computer_legs()
{
    static const int leg3[1] = {2}, leg6[1] = {5}, leg1[1] = {0}, leg2[1] = {1}, legs45[2] = {3, 4};
    UnivLegField f = &UniversityRunner::october_leg;
    UnivFieldFlag in = &University::runs_october;
    assign_univ_pass(f, in, 8500.0, leg3, 1);
    assign_univ_pass(f, in, 10200.0, leg6, 1);
    assign_univ_pass(f, in, 8000.0, leg1, 1);
    assign_univ_pass(f, in, 5800.0, leg2, 1);
    assign_univ_pass(f, in, 6300.0, legs45, 2);
}

void assign_november_computer_legs()
{
    // The order is a priority: of those left after the 18000 m pass, the best at 10000 m gets 2,
    // the next 1, then 0.
    static const int long_legs[2] = {6, 7}, short_legs[6] = {2, 1, 0, 3, 4, 5};
    UnivLegField f = &UniversityRunner::november_leg;
    UnivFieldFlag in = &University::runs_november;
    assign_univ_pass(f, in, 18000.0, long_legs, 2);
    assign_univ_pass(f, in, 10000.0, short_legs, 6);
}
