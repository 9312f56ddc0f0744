// The university team rankings of the school screen's records view.
#include "team/rankings.h"

#include <cstdlib>

#include "core/game_values.h"
#include "core/race_numbers.h"

static int sort_scratch_ids[HS_RUNNERS];

// The keys of the sort at hand, by position in the caller's arrays.
static const double* sort_keys_in_use;
static const int* sort_ids_in_use;

static int compare_positions(const void* a, const void* b)
{
    int pa = *(const int*)a, pb = *(const int*)b;
    double ka = sort_keys_in_use[pa], kb = sort_keys_in_use[pb];
    // A key that is not a number (a damaged record) ranks last.
    int na = ka != ka, nb = kb != kb;
    if (na != nb)
        return na ? 1 : -1;
    if (!na && ka < kb)
        return -1;
    if (!na && ka > kb)
        return 1;
    int ia = sort_ids_in_use[pa], ib = sort_ids_in_use[pb];
    return ia < ib ? -1 : ia > ib ? 1 : 0;
}

void sort_ids_by_key(int* ids, double* keys, int n)
{
    static int positions[HS_RUNNERS];
    static double sorted_keys[HS_RUNNERS];
    if (n < 2)
        return;
    // Callers sort at most the high-school pool.
    if (n > HS_RUNNERS)
        n = HS_RUNNERS;
    for (int i = 0; i < n; ++i)
        positions[i] = i;
    sort_keys_in_use = keys;
    sort_ids_in_use = ids;
    std::qsort(positions, (size_t)n, sizeof positions[0], compare_positions);
    for (int i = 0; i < n; ++i) {
        sort_scratch_ids[i] = ids[positions[i]];
        sorted_keys[i] = keys[positions[i]];
    }
    for (int i = 0; i < n; ++i) {
        ids[i] = sort_scratch_ids[i];
        keys[i] = sorted_keys[i];
    }
    sort_keys_in_use = nullptr;
    sort_ids_in_use = nullptr;
}

void rank_universities_by_fame()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        university_order[u] = u;
        university_order_keys[u] = -(double)universities[u].fame;
    }
    sort_ids_by_key(university_order, university_order_keys, NUM_UNIVERSITIES);
}

static int stored_top10_time(const UniversityRunner& r, int field)
{
    switch (field) {
    case TOP10_BEST_5000: return r.best_5000;
    case TOP10_RECENT_5000: return r.recent_5000;
    case TOP10_BEST_10000: return r.best_10000;
    case TOP10_RECENT_10000: return r.recent_10000;
    case TOP10_BEST_HALF: return r.best_half;
    default: return r.recent_half;
    }
}

// A time no race can give ranks and sums as one value after every real time.
static int top10_time(const UniversityRunner& r, int field)
{
    return (int)ranked_time(stored_top10_time(r, field));
}

void rank_universities_by_top10(int field, int sums[])
{
    int counts[NUM_UNIVERSITIES];
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        university_sort_ids[i] = i;
        university_sort_keys[i] = top10_time(university_runners[i], field);
    }
    sort_ids_by_key(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        sums[u] = counts[u] = 0;
    for (int k = 0; k < UNIV_RUNNERS; ++k) {
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        int u = r.university;
        if (u < 0 || u >= NUM_UNIVERSITIES || counts[u] >= 10)
            continue;
        // Held inside the int range: ten damaged times cannot overflow the sum.
        long long s = (long long)sums[u] + top10_time(r, field);
        sums[u] = s > 2147483647LL ? 2147483647 : s < -2147483647LL ? -2147483647 : (int)s;
        counts[u] += 1;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        university_order[u] = u;
        university_order_keys[u] = sums[u];
    }
    sort_ids_by_key(university_order, university_order_keys, NUM_UNIVERSITIES);
}

int university_rank_of(int university)
{
    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        if (university_order[k] == university)
            return k + 1;
    return NUM_UNIVERSITIES + 1;
}
