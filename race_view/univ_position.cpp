// Where every team stands at race_clock, replayed from the stored step times.
// Nothing is kept between frames: any clock, forwards or backwards, is exact.
#include "core/game_values.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"

// 39 passes of neighbour swaps, only on a strictly greater later key, so
// equal keys keep the lower university number first.
static void sort_order_by_keys()
{
    // A large key at the end moves forward just one place per pass, which is why one pass fewer
    // than the number of teams is needed. Key and team number are swapped together so that they
    // stay paired.
    for (int pass = 0; pass < NUM_UNIVERSITIES - 1; ++pass)
        for (int k = 1; k < NUM_UNIVERSITIES; ++k)
            if (university_order_keys[k] > university_order_keys[k - 1]) {
                double key = university_order_keys[k];
                university_order_keys[k] = university_order_keys[k - 1];
                university_order_keys[k - 1] = key;
                int u = university_order[k];
                university_order[k] = university_order[k - 1];
                university_order[k - 1] = u;
            }
}

// Returns the leg being run, or -1 when the clock has reached the end of the stored times;
// distance and steps are then 0, while the altitude is that of the course end. The slope is
// written only when a step is visited, so the caller must initialise it.
int walk_team_position(const UnivRaceSource& s, const double (*step_team_time)[MAX_LEG_STEPS], double* distance,
                       double* altitude_out, double* slope_out, int* steps_out)
{
    double elapsed = 0.0, altitude = 0.0;
    int steps = 0;
    *distance = 0.0;
    *altitude_out = 0.0;
    *steps_out = 0;
    for (int leg = 0; leg < s.leg_count; ++leg)
        for (int step = 0; step < s.leg_length[leg]; ++step) {
            double t = step_team_time[leg][step];
            double rise = s.slopes[leg][step] * 100.0;
            *slope_out = rise;
            // From a clock of 0 on, elapsed never exceeds race_clock here, so a step of zero time
            // fails this test and is never divided by.
            if (elapsed + t > race_clock) {
                // Metres into the step: clock 100, elapsed 90 and a 20-second step give 50, so
                // after 12 full steps the distance is 1250.
                double into = (race_clock * 100.0 - elapsed * 100.0) / t;
                *distance = steps * 100 + into;
                *altitude_out = altitude + into * rise / 100.0;
                *steps_out = steps;
                return leg;
            }
            altitude += rise;
            *altitude_out = altitude;
            ++steps;
            elapsed += t;
        }
    return -1;
}

// A finished team's final place from its copy's history, held to the 40
// places: a copy read from a file may hold any number there.
static int finished_place(const UnivRaceKind& kind, const UnivRaceSource& s, int u)
{
    const int p = (s.teams[u].*kind.race->history).place_by_year[0];
    return p < 0 ? 0 : p >= NUM_UNIVERSITIES ? NUM_UNIVERSITIES - 1 : p;
}

void compute_univ_positions(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        team_current_leg[u] = -1;
        team_map_x[u] = 0;
        team_distance[u] = 0.0;
        team_altitude[u] = 0.0;
        university_order[u] = u;
        if (!univ_in_field(kind, s, u)) {
            // Below the 0 of a finished or just starting team, so universities outside the field
            // sort last.
            university_order_keys[u] = -10.0;
            continue;
        }
        university_order_keys[u] = 0.0;
        double altitude, slope = team_slope[u];
        int steps;
        int leg = walk_team_position(s, s.teams[u].step_team_time, &team_distance[u], &altitude, &slope, &steps);
        team_current_leg[u] = leg;
        team_altitude[u] = altitude;
        team_slope[u] = slope;
        if (leg >= 0) {
            team_map_x[u] = steps * race_view_setting;
            university_order_keys[u] = team_distance[u];
        }
    }
    sort_order_by_keys();

    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        team_place[university_order[k]] = univ_in_field(kind, s, university_order[k]) ? k : -1;
    int finished = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        // A distance of 0 after the first second means the walk ran out of steps; the clock test
        // keeps teams on the start line from counting as finished.
        team_finished[u] = univ_in_field(kind, s, u) && race_clock > 1.0 && team_distance[u] < 0.001;
        finished += team_finished[u];
    }
    view_leg_start_step = finished;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        if (!univ_in_field(kind, s, u))
            continue;
        if (team_finished[u])
            team_place[u] = finished_place(kind, s, u);
        else
            team_place[u] += finished;
    }
}

void move_finished_past_finish(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    // Needs compute_univ_positions first for the finished flags. The winner is put 400 metres past
    // the finish and place index 39 10 metres past it, so finished teams sort ahead of the rest in
    // their final order. team_place is left alone.
    double course_metres = 100.0 * univ_steps_before_leg(s, s.leg_count);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        university_order[u] = u;
        if (!univ_in_field(kind, s, u)) {
            university_order_keys[u] = -10.0;
            continue;
        }
        if (team_finished[u])
            team_distance[u] = course_metres + (40 - finished_place(kind, s, u)) * 10.0;
        university_order_keys[u] = team_distance[u];
    }
    sort_order_by_keys();
}
