// Entry-time orderings of the runner pools and the drawing of a new world's
// first-years into schools by fame.
#pragma once

// Orders the university pool into university_sort_ids / university_sort_keys
// by entry_5000, ascending and stable. With freshmen_only every runner above
// the first grade gets the key 360001 and so comes after all first-years.
void order_univ_by_entry_time(int freshmen_only);
// The same for the high-school pool by entry_1500 into hs_sort_ids / hs_sort_keys.
void order_hs_freshmen_by_entry_time();

// Draws the 400 university first-years into universities, fastest first, with
// weights from fame and scouting, and checks that each got 10. On a failed
// check shows its message, sets game_mode 1 and returns 0.
int assign_univ_freshmen();
// The same for the 8705 high-school first-years, 5 a school, weights = fame.
int assign_hs_freshmen();

// Index drawn from n weights with probability weight / total, where total is
// the sum of the positive ones; -1 when no weight is positive.
int draw_weighted(const long long *weights, int n, long long total);
