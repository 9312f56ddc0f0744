// The rules every turn applies to every runner: the computer's training
// targets, growth with the refreshed estimates and ratings, condition,
// injuries, fatigue, and the runner yearbooks. The passes go over the pools
// in pool order, university runners first.
#pragma once

// ---- one runner (the draws come from season_rand) ----

// The training target the computer gives university runner `runner` on
// month/day; his current target on a date without a rule.
int computer_training_target(int runner, int month, int day);

// Whether a runner may grow on the date just played (injured runners never do).
int univ_runner_may_grow(int grade, int month);
int hs_runner_may_grow(int grade, int month, int day);

// Condition moves by a drawn step toward 100 or down to the runner's stability.
void move_condition(int* condition, int* trend, int stability);

// A healthy runner at or above the fatigue threshold may get injured, an
// injured one may heal; never both in one turn.
void apply_injury_rule(int* injured, int fatigue);

// Fatigue falls by a draw of 0..x plus 1, never below 0.
void recover_fatigue(int* fatigue, int x);

// Sum of the recovery effects of the facilities a university owns.
int university_recovery_effect(int university);

// ---- the passes of one turn ----

// On the date just played: the computer's training targets.
void set_computer_training_targets();

// On the date just played: growth of every runner who may grow, then the
// estimated times and ratings of all. 0 when a growth message lost the
// window (game_mode is then 1 or -1), 1 otherwise.
int grow_and_rate_runners();

// On the new date: condition, injuries, then fatigue recovery.
void apply_condition_injury_fatigue();

// On the new date: the yearbook entries of the runners whose yearbooks are
// kept, with the progress line, the holiday ESC test and a message pump
// every 100 entries. 0 when the pump failed (game_mode 1), 1 otherwise.
int write_runner_yearbooks();

// The progress line after yearbook entry number c (0-based) with the holiday
// lines and ESC test; a flip and a message pump every 100th entry. 0 when the
// window went away (game_mode 1), 1 otherwise.
int show_yearbook_progress(int c);

// One yearbook entry of a runner, appended to his file (skipped when the file
// cannot be opened).
void write_univ_yearbook_entry(int runner);
void write_hs_yearbook_entry(int runner);
