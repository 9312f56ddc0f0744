// The two automatic line-ups of the New Year ekiden: the standard assignment
// (a half-marathon ranking, climber and descender from the first ten, then a
// fixed order of legs) and the exhaustive search over the 3,628,800 orders in
// which the ten legs can pick their fastest free runner by the leg-time
// network; and the player's screen that applies either to his university.
#pragma once

#include "entry/leg_time_net.h"
#include "entry/univ_lineups.h"

enum { SEARCH_ORDERS = 3628800, SEARCH_FRAME_EVERY = 100000, ALL_UNIVERSITIES = -1 };

// Scratch of the search (contents matter during one operation only).
extern double leg_type_predictions[NEW_YEAR_LEG_TYPES][UNIV_RUNNERS];
extern int leg_type_rankings[NEW_YEAR_LEG_TYPES][UNIV_RUNNERS];
extern int search_assigned_legs[UNIV_RUNNERS];
// The order the last search kept and its total.
extern int search_best_order[NEW_YEAR_LEG_TYPES];
extern double search_best_total;

// The half-marathon ranking into university_sort_keys / university_sort_ids
// over one university (or ALL_UNIVERSITIES); injured runners and runners
// outside the scope 360001.0. Then one message pump: 0 when it failed
// (game_mode 1), else 1.
int rank_runners_by_half_time(int scope);

// Ten legs of university u from the current half-time ranking and
// leg_assignment_flags (zeroed by the caller once before the first university).
void assign_standard_new_year_legs(int university);

// The exhaustive search for university u. computer_count 0 draws the player's
// progress frames; k >= 1 adds "... %d校目" with k and "%d/40" with u + 1.
// 0 when the message pump failed (game_mode 1), else 1.
int search_best_new_year_leg_order(int university, int computer_count);

// The player's screen: the search or the standard assignment for his
// university, or "＜＜戻る" with nothing changed.
void auto_leg_assignment_loop();
