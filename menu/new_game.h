// MENU "新規スタート": a new world after the player's confirmation.
#pragma once

// Asks for confirmation, builds the new world, runs the start choices and
// writes the first chronicle lines. Leaves the world and its files untouched
// when the player declines (or, with game_mode 1, when a shipped input file is
// missing or short), complete with game_mode 10 and screen_state 3, or, after
// a later failure that ends the program, with game_mode 1.
void start_new_game();

// The start choices (start type, mode, own schools, salary) with the
// pre-growth of their path; defined with the start-choice screens. 0 when the
// window is gone (game_mode 1).
int run_start_choices();
