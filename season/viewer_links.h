// Screens of other parts of the game that the recruiting events open.
#pragma once

#include "menu/school_search.h"

// The previous-race menu, opened from the recruiting event (it knows it was
// opened from there).
void open_previous_race_menu_from_scouting();
