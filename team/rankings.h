// Where the shown university stands among the 40: by fame and by the sum of
// its ten fastest times in one time field. Recomputed on every draw of the
// school screen's records view; nothing is kept between draws.
#pragma once

// Sorts ids[0..n-1] together with keys[0..n-1] by ascending key; equal keys
// keep the lower id first (a stable sort when ids start in ascending order);
// n at most HS_RUNNERS.
void sort_ids_by_key(int* ids, double* keys, int n);

// university_order by fame, greatest first, equal fame lower number first.
void rank_universities_by_fame();

// The six time fields of the top-10 rankings.
enum TopTenField {
    TOP10_BEST_5000,
    TOP10_RECENT_5000,
    TOP10_BEST_10000,
    TOP10_RECENT_10000,
    TOP10_BEST_HALF,
    TOP10_RECENT_HALF,
    TOP10_FIELDS
};

// university_order by the sum of each university's ten fastest times in the
// field (all runners count, also injured ones and those without a time),
// smallest sum first, equal sums lower number first; sums[u] gets the sums.
void rank_universities_by_top10(int field, int sums[]);

// 1 + the position of a university in university_order (41 when absent).
int university_rank_of(int university);
