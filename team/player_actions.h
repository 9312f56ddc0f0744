// The pieces of the player screen's loop that work on the tables alone.
#pragma once

#include "menu/school_search.h"   // school_search_text, find_school_by_name

// The search box over the screen (0,600)-(800,767): the typed text goes into
// school_search_text and the school found is returned; -1 when cancelled or
// nothing matches, SEARCH_GAME_ENDED when the window went away (game_mode 1).
enum { SEARCH_GAME_ENDED = -2 };
int ask_school_search();

// ↑ (direction -1) and ↓ (+1) on the runner list of the shown school, from
// the shown runner's position or, when he is not in the list, from *last;
// *last becomes the new position. The high-school list stops at 0 and 14,
// the university list wraps between 0 and 39 and turns the runner page.
void step_hs_runner(int direction, int* last);
void step_univ_runner(int direction, int* last);

// One step of the training-target ring of a university runner: left
// (backwards 0) or right (backwards 1).
void cycle_training_target(int* special, int* target, int backwards);
