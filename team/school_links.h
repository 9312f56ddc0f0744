// The pages the school screen opens that live in other parts of the game.
// Each is one call; those whose screens have not landed yet do nothing.
#pragma once

void open_univ_chronicle();   // show_univ_chronicle: shown_university
void open_hs_chronicle();     // show_hs_chronicle: shown_high_school

// The previous edition of a university race (codes 1, 10, 11, 101, 111),
// after its previous-race file has been found: load_previous_univ_race and
// the university's result, the overall summary, its own records.
void open_univ_team_result_summary(int university, int race_code);
void open_univ_race_result_summary(int race_code);
void open_univ_own_records(int race_code);
// The all-time top 10 of one leg (show_univ_leg_top10).
void open_univ_leg_top10(int race_code, int leg);

// The previous edition of a high-school race (codes 0 prefecture qualifier,
// 1 national, 2 regional meet, 3 spring).
void open_hs_team_result_summary(int school, int race_code);
void open_hs_race_result_summary(int school, int race_code);
void open_hs_own_records(int race_code);
void open_hs_race_records(int race_code);

// The colour picker: 1 with the colour chosen, 0 when the player left it
// without a change.
int choose_uniform_colour(int* r, int* g, int* b);
