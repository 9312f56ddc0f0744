// Opening a race view: the view-start values of the view state. The display
// choices (2-D or 3-D, camera heading, speed, panels, scale) carry over from
// the last view.
#include "core/game_values.h"
#include "race/univ_race.h"
#include "race_view/view_loop.h"
#include "race_view/view_state.h"

void start_race_view(int team)
{
    race_clock = 0.0;
    race_paused = 1;
    fixed_point_mode = 0;
    fixed_point_leg = 0;
    fixed_point_step = 0;
    fixed_point_distance = 0.0;
    top_down_view = 0;
    camera_x = 0.0f;
    camera_height = 2500.0f;
    camera_z = 0.0f;
    followed_team = team;
    followed_place = team == -1 ? 0 : -1;
}

void start_univ_live_view()
{
    int runs = player_university >= 0 && player_university < NUM_UNIVERSITIES &&
               universities[player_university].*univ_race->entry_flag == 1;
    start_race_view(runs ? player_university : -1);
    race_simulated = 1;
}
