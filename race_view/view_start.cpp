// Opening a university live view: the view-start values of the view state.
// The display choices (2-D or 3-D, camera heading, speed, panels, scale)
// carry over from the last view.
#include "core/game_values.h"
#include "race/univ_race.h"
#include "race_view/view_state.h"

void start_univ_live_view()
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
    if (player_university >= 0 && player_university < NUM_UNIVERSITIES &&
        universities[player_university].*univ_race->entry_flag == 1) {
        followed_team = player_university;
        followed_place = -1;
    } else {
        followed_team = -1;
        followed_place = 0;
    }
    race_simulated = 1;
}

// The view's key loop is not in the game yet: every race ends as it does in
// holiday mode.
void univ_live_view_loop() {}
