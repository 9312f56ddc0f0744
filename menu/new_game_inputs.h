// The shipped files a new game reads: the family and given names of runners
// and the initial fame and coaching values of every school.
#pragma once

#include "core/name_records.h"

// Reads both name files whole and tests that the four initial-value files
// can be opened, before anything of the old game is touched. On a missing or
// short file shows its message, sets game_mode 1 and returns 0.
int check_new_game_inputs();

// Draws the name of every university runner, then of every high-school
// runner, from the name records read by check_new_game_inputs.
void draw_runner_names();

// Reads the four initial-value files into fame and coaching. On a file that
// cannot be opened shows its message, sets game_mode 1 and returns 0.
int read_initial_values();
