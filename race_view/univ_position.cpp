// Where every team stands at race_clock, replayed from the stored step times.
// Nothing is kept between frames: any clock, forwards or backwards, is exact.
#include "core/game_values.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"

// 39 passes of neighbour swaps, only on a strictly greater later key, so
// equal keys keep the lower university number first.
static void sort_order_by_keys()
{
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

void compute_univ_positions(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        team_current_leg[u] = -1;
        team_map_x[u] = 0;
        team_distance[u] = 0.0;
        team_altitude[u] = 0.0;
        university_order[u] = u;
        if (!univ_in_field(kind, s, u)) {
            university_order_keys[u] = -10.0;
            continue;
        }
        university_order_keys[u] = 0.0;
        const University& team = s.teams[u];
        double elapsed = 0.0, altitude = 0.0;
        int steps = 0;
        for (int leg = 0; leg < s.leg_count; ++leg)
            for (int step = 0; step < s.leg_length[leg]; ++step) {
                double t = team.step_team_time[leg][step];
                double rise = s.slopes[leg][step] * 100.0;
                team_slope[u] = rise;
                if (elapsed + t > race_clock) {
                    double into = (race_clock * 100.0 - elapsed * 100.0) / t;
                    team_current_leg[u] = leg;
                    team_map_x[u] = steps * map_pixels_per_step;
                    team_distance[u] = steps * 100 + into;
                    team_altitude[u] = altitude + into * rise / 100.0;
                    university_order_keys[u] = team_distance[u];
                    goto next_team;
                }
                altitude += rise;
                team_altitude[u] = altitude;
                ++steps;
                elapsed += t;
            }
    next_team:;
    }
    sort_order_by_keys();

    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        team_place[university_order[k]] = univ_in_field(kind, s, university_order[k]) ? k : -1;
    int finished = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        team_finished[u] = univ_in_field(kind, s, u) && race_clock > 1.0 && team_distance[u] < 0.001;
        finished += team_finished[u];
    }
    view_leg_start_step = finished;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        if (!univ_in_field(kind, s, u))
            continue;
        if (team_finished[u])
            team_place[u] = (s.teams[u].*kind.race->history).place_by_year[0];
        else
            team_place[u] += finished;
    }
}

void move_finished_past_finish(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    double course_metres = 100.0 * univ_steps_before_leg(s, s.leg_count);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        university_order[u] = u;
        if (!univ_in_field(kind, s, u)) {
            university_order_keys[u] = -10.0;
            continue;
        }
        if (team_finished[u])
            team_distance[u] = course_metres + (40 - (s.teams[u].*kind.race->history).place_by_year[0]) * 10.0;
        university_order_keys[u] = team_distance[u];
    }
    sort_order_by_keys();
}
