// What the start choices do to the world, apart from asking: the league
// divisions, the luxury dormitory, the hard start's bare university and seed
// hand-over, and the pre-growth of the older grades. The start-choice screens
// and the scripted start both run these in the order of their path.
#pragma once

// Lowest pool index of a university's runners / a high school's runners.
int first_runner_of_university(int university);
int first_runner_of_school(int school);

// Divisions 1..4 by fame, highest first, ten universities each.
void assign_league_divisions_by_fame();
// One random university gets the luxury dormitory in place of its own. The
// easy form raises its incomes by 6000 each; the hard form never picks the
// player's university and leaves the incomes. Returns the university, or -1
// when the message pump failed while drawing again (game_mode 1).
int give_luxury_dormitory(int hard);
// Hard start: the player's university owns nothing and has small fixed money.
void strip_player_university();
// Hard start: the player's seeds go to university 39.
void hand_seeds_to_last_university();
// Hard start: the player's university swaps divisions with the lowest-numbered
// university of division 4 unless it is there already.
void move_player_to_division4();

// The older grades grow for their past years: 36 turns and a summer camp of
// 30 days (40 with the camp lodge) a year for university runners, 36 turns for
// high-school runners. A school number of -1 leaves nobody out.
void pre_grow_universities(int skip_university);
void pre_grow_high_schools(int skip_school);
// Theory times and both ratings of every university runner; both ratings of
// every high-school runner.
void rate_all_univ_runners();
void rate_all_hs_runners();

// The stretches of the start choices that do not ask, shared by the screens
// and the scripted start. Easy start, before the university picker: the
// divisions, the luxury dormitory, every university runner pre-grown and
// rated. Easy start, before the high-school picker: every high-school runner
// pre-grown and rated, then the rankings behind a progress line. Hard start,
// once both schools and the salary are chosen: the luxury dormitory, the
// seeds, the divisions with the player in division 4, and the pre-growth
// that leaves out the player's teams; 0 when the message pump failed.
void prepare_easy_universities();
void prepare_easy_high_schools();
int settle_hard_start_world();
