// The rankings behind the records screen's lists, for the screen, its tests
// and its benchmark. Every order is ascending by key with equal keys in index
// order; descending rankings use negated keys.
#pragma once

// The 26,115 high-school runners by their best of a category (0..5 or
// 14..16: 1500 m, 5000 m, 10000 m); with a grade filter other than 0 the
// runners of other grades get 360001.
void rank_hs_runners(int category, int grade_filter, int* order);
// The 1741 schools by the sum of their seven best of a category 14..16;
// sums[school] receives the sum (the average is sum / 7).
void rank_hs_schools_by_best7(int category, int* order, double* sums);

// The 1600 university runners by their time of a category 3..8 (best or
// latest 5000 m, 10000 m, half); the grade filter acts in categories 3..5.
void rank_univ_runners(int category, int grade_filter, int* order);
// The 40 universities by the sum of their ten best of a category 14..19;
// sums[university] receives the sum (the average is sum / 10, truncated).
void rank_universities_by_best10(int category, int* order, long long* sums);

// The winners files are read only once the first edition of the last race
// of the page has been run: 1 from March 25 of year 2 (high schools), from
// January 15 of year 2 (universities).
int hs_winners_readable();
int univ_winners_readable();
