// A new game without asking: the start choices given up front and applied in
// the order of the easy or the hard start. Tests, benchmarks and scripted
// runs use it to build a whole world.
#pragma once

struct StartChoices {
    int easy;          // 1 easy start, 0 hard start
    int edit;          // easy start only: 1 editing mode
    int university;    // the player's university, 0..39
    int high_school;   // the player's high school, 0..1740
    int salary;        // coach salary, -5000..1000000
};

// Applies the choices and grows the older grades as the chosen start does.
// Returns 0 when the message pump failed (game_mode 1).
int apply_start_choices(const StartChoices *choices);

// generate_new_world, apply_start_choices and finish_new_world without the
// confirmation and the waits for the player. Returns 1 when the world stands
// with game_mode 10 and screen_state 3.
int start_new_game_scripted(const StartChoices *choices);
