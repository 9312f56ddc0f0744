// The coach's instructions of the New Year ekiden. The order screens and
// draws are not in the game yet: every hook keeps the orders cleared, so the
// race runs as if no coach gave any order and no runner dashed at the start.
#include "race/univ_instructions.h"

int fast_start_enabled[NUM_HIGH_SCHOOLS][MAX_LEGS];
int holding_back_enabled[NUM_HIGH_SCHOOLS][MAX_LEGS];

int coach_call_requested[NUM_UNIVERSITIES][MAX_LEGS];
int coach_call_level[NUM_UNIVERSITIES][MAX_LEGS];
int coach_call_release_start[MAX_LEGS];
int coach_call_release_steps = 5;
double coach_call_store_seconds[3] = {1, 1, 1};
double coach_call_release_seconds[3] = {1, 3, 5};
int fast_start_triggered[NUM_UNIVERSITIES][MAX_LEGS];
int holding_back_triggered[NUM_UNIVERSITIES][MAX_LEGS];
int wave_flag[NUM_UNIVERSITIES][MAX_LEGS];
int recovery_flag[NUM_UNIVERSITIES][MAX_LEGS];
int start_dash_order[NUM_UNIVERSITIES];
int dash_ordered[NUM_UNIVERSITIES];
int no_dash_order[NUM_UNIVERSITIES];
int start_dash_euphoria[NUM_UNIVERSITIES];
int leg_runner_by_university[NUM_UNIVERSITIES][MAX_LEGS];

void roll_coach_call_levels()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int l = 0; l < MAX_LEGS; ++l)
            coach_call_level[u][l] = 0;
}

void coach_call_order_loop() {}

void pace_order_loop() {}

void roll_pace_order_luck()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int l = 0; l < MAX_LEGS; ++l) {
            wave_flag[u][l] = 0;
            recovery_flag[u][l] = 0;
        }
}

void evaluate_pace_orders(int university, int leg)
{
    if (university < 0 || university >= NUM_UNIVERSITIES || leg < 0 || leg >= MAX_LEGS)
        return;
    fast_start_triggered[university][leg] = 0;
    holding_back_triggered[university][leg] = 0;
}

void decide_start_dash(int university, int runner)
{
    (void)runner;
    if (university < 0 || university >= NUM_UNIVERSITIES)
        return;
    start_dash_order[university] = 0;
    dash_ordered[university] = 0;
    no_dash_order[university] = 0;
    start_dash_euphoria[university] = 0;
}
