#include "season/rank_sort.h"

#include <cstdlib>

// qsort's comparator sees only the two indices; the keys of the sort at hand.
static const double* keys_in_use;

static int compare_ranked(const void* a, const void* b)
{
    int ia = *(const int*)a;
    int ib = *(const int*)b;
    double ka = keys_in_use[ia];
    double kb = keys_in_use[ib];
    // A key that is not a number (a damaged record) ranks last.
    int na = ka != ka, nb = kb != kb;
    if (na || nb) {
        if (na != nb)
            return na ? 1 : -1;
        return ia < ib ? -1 : ia > ib ? 1 : 0;
    }
    if (ka < kb)
        return -1;
    if (ka > kb)
        return 1;
    return ia < ib ? -1 : ia > ib ? 1 : 0;
}

void rank_ascending(int* order, const double* keys, int n)
{
    for (int i = 0; i < n; ++i)
        order[i] = i;
    if (n < 2)
        return;
    keys_in_use = keys;
    std::qsort(order, (size_t)n, sizeof order[0], compare_ranked);
    keys_in_use = nullptr;
}
