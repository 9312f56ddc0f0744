// Stand-in for the university live view until it is in the game: the view
// start words the driver sets and a view loop that returns at once, so every
// race ends as it does in holiday mode. The live view replaces this file.
#include "race/univ_race.h"

int followed_team = -1;
int followed_place;
float university_model_anim_clocks[NUM_UNIVERSITIES];

void start_univ_live_view()
{
    race_clock = 0;
    race_paused = 1;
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

void univ_live_view_loop() {}
