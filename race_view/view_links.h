// Screens that the race views and replays open between two frames. Each
// draws over the whole screen, runs its own loop and returns to the view:
// the race information screens (E, R, B, G and the New Year instruction
// summary) and the course profile of the previous race.
#pragma once

#include "race_info/race_info.h"
#include "records/previous_races.h"
