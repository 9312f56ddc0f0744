// The one ordering every ranking uses: ascending keys, equal keys in
// ascending index (pool order for runners, number order for schools).
// A descending ranking sorts the negated values.
#pragma once

// Fills order[0..n-1] with the indices 0..n-1 sorted by keys[index].
void rank_ascending(int* order, const double* keys, int n);
