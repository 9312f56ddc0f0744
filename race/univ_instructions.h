// The coach's instructions of the New Year ekiden: the order tables, the
// per-race instruction state the engine reads, the draws that decide how the
// orders work out, the trigger test made at the start of a leg, and the three
// screens on which the player gives his orders.
#pragma once

#include "core/world.h"

// Order tables [university][leg] (rows 0..39 used by the New Year ekiden);
// the condition tables are in core/tables.h.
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

// Draws made for every university, whether it is given an order or not.
void roll_coach_call_levels();   // sizes of the coach calls, legs 2..count
void roll_pace_order_luck();     // wave and recovery flags, legs 2..count

// The player's order screens (the driver shows them when the player's
// university runs, he coaches it and holiday mode is off). A failed message
// pump sets game_mode = 1 and ends the screen at once.
void coach_call_order_loop();
void pace_order_loop();
void start_dash_order_loop(int runner);

// Engine hooks: the fast-start and holding-back test at step 0 of legs 2 and
// later (from university_order, the places after the previous leg), and the
// start dash of the leg-1 runner at the first step (may show the player's
// start-dash screen).
void evaluate_pace_orders(int university, int leg);
void decide_start_dash(int university, int runner);

// The race-information screens these screens open.
void new_year_ekiden_leg_entries_loop(int before_race);
void show_coach_call_notes();
void show_pace_instruction_notes();
