// The coach's instructions of the New Year ekiden: the draws made before the
// race for every university, the trigger test of the pace orders at the
// start of a leg, and the start dash of the leg-1 runners.
#include "race/univ_instructions.h"

#include <cmath>

#include "core/game_values.h"
#include "core/settings.h"
#include "core/tables.h"
#include "platform/platform.h"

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

static int order_legs()
{
    return course_leg_count < MAX_LEGS ? course_leg_count : MAX_LEGS;
}

// University outer, leg inner: 小 33 %, 中 34 %, 大 33 %.
void roll_coach_call_levels()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int l = 1; l < order_legs(); ++l) {
            int r = GetRand(99);
            coach_call_level[u][l] = r <= 32 ? 0 : r <= 66 ? 1 : 2;
        }
}

void roll_pace_order_luck()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int l = 1; l < order_legs(); ++l) {
            wave_flag[u][l] = GetRand(99) < 50;
            recovery_flag[u][l] = GetRand(99) < 85;
        }
}

// One order's condition: own place r against the target place T, the gap to
// the university in place T against G; every comparison strict.
static int order_fires(int u, int r, int place, int gap_seconds, int gap_sense, int place_sense)
{
    int t = place < 0 ? 0 : place >= NUM_UNIVERSITIES ? NUM_UNIVERSITIES - 1 : place;
    int other = university_order[t];
    if (other < 0 || other >= NUM_UNIVERSITIES)
        return 0;
    double gap = std::fabs(universities[u].race_team_time - universities[other].race_team_time);
    int place_holds = place_sense == 0 ? r < place : r > place;
    int gap_holds = gap_sense == 0 ? gap < gap_seconds : gap > gap_seconds;
    return place_holds && gap_holds;
}

void evaluate_pace_orders(int u, int l)
{
    if (u < 0 || u >= NUM_UNIVERSITIES || l < 0 || l >= MAX_LEGS)
        return;
    int r = 0;
    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        if (university_order[k] == u) {
            r = k;
            break;
        }
    fast_start_triggered[u][l] =
        fast_start_enabled[u][l] != 0 && order_fires(u, r, fast_start_place[u][l], fast_start_gap_seconds[u][l],
                                                     fast_start_gap_sense[u][l], fast_start_place_sense[u][l]);
    holding_back_triggered[u][l] =
        holding_back_enabled[u][l] != 0 &&
        order_fires(u, r, holding_back_place[u][l], holding_back_gap_seconds[u][l], holding_back_gap_sense[u][l],
                    holding_back_place_sense[u][l]);
}

// The computer's draw first (also the player's "選手に任せる"): c chances in
// 10,000, c = 4 at willpower 1 and 303 at 99; then the player's answer.
void decide_start_dash(int u, int p)
{
    if (u < 0 || u >= NUM_UNIVERSITIES || p < 0 || p >= UNIV_RUNNERS)
        return;
    int c = (int)(university_runners[p].willpower * 3.0510204081632653 + 1);
    start_dash_order[u] = GetRand(9999) < c;
    if (u == player_university && holiday_active != 1 && no_university_coaching == 0)
        start_dash_order_loop(p);
}
