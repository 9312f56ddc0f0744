// The coach's instructions of the New Year ekiden: the order tables, the
// per-race instruction state the engine reads, and the hooks the driver and
// the engine call. Until the instruction screens are in the game the hooks
// are stubs and every order stays cleared: nobody gets a coach call, a pace
// order or a start dash.
#pragma once

#include "core/world.h"

// Order tables [university][leg] (rows 0..39 used by the New Year ekiden).
extern int fast_start_enabled[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern int holding_back_enabled[NUM_HIGH_SCHOOLS][MAX_LEGS];

// Per-race state.
extern int coach_call_requested[NUM_UNIVERSITIES][MAX_LEGS];
extern int coach_call_level[NUM_UNIVERSITIES][MAX_LEGS];        // 0 small, 1 medium, 2 large
extern int coach_call_release_start[MAX_LEGS];
extern int coach_call_release_steps;
extern double coach_call_store_seconds[3];
extern double coach_call_release_seconds[3];
extern int fast_start_triggered[NUM_UNIVERSITIES][MAX_LEGS];
extern int holding_back_triggered[NUM_UNIVERSITIES][MAX_LEGS];
extern int wave_flag[NUM_UNIVERSITIES][MAX_LEGS];
extern int recovery_flag[NUM_UNIVERSITIES][MAX_LEGS];
extern int start_dash_order[NUM_UNIVERSITIES];
extern int dash_ordered[NUM_UNIVERSITIES];
extern int no_dash_order[NUM_UNIVERSITIES];
extern int start_dash_euphoria[NUM_UNIVERSITIES];
extern int leg_runner_by_university[NUM_UNIVERSITIES][MAX_LEGS];  // pool index, -1 = none

// Driver hooks.
void roll_coach_call_levels();
void coach_call_order_loop();
void pace_order_loop();
void roll_pace_order_luck();
// Engine hooks (first step of a leg, first step of the race).
void evaluate_pace_orders(int university, int leg);
void decide_start_dash(int university, int runner);
