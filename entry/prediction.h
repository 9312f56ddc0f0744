// The pre-race prediction screens: the field ordered by the sum of its
// entered runners' predicted times, and the predicted leg-prize winners.
//
// University (called by the turn after the entry, outside holiday mode):
// "＜＜戻る" leaves game_mode 10 (the turn returns), "進む(ENTER)＞＞" or
// ENTER returns with game_mode unchanged (the race runs), a failed message
// pump sets game_mode 1. The four base-time screens estimate a runner by his
// time curve alone; the New Year one asks the leg-time network and adds a
// leg-by-leg page.
//
// High school (called by the relay drivers before the race): forward only,
// by a left click on "進む(ENTER)＞＞" or ENTER; a failed pump sets
// game_mode 1.
//
// Nothing of the world is written: only the scratch orderings.
#pragma once

#include "core/world.h"

// ---- university ------------------------------------------------------------------

enum UnivPredictionMember {
    PREDICT_OCTOBER_EKIDEN,
    PREDICT_NOVEMBER_EKIDEN,
    PREDICT_NEW_YEAR_EKIDEN,
    PREDICT_NOVEMBER_QUALIFIER,
    PREDICT_NEW_YEAR_QUALIFIER,
    UNIV_PREDICTION_MEMBERS
};

void show_october_ekiden_prediction();
void show_november_ekiden_prediction();
void show_new_year_ekiden_prediction();
void show_november_qualifier_prediction();
void show_new_year_qualifier_prediction();

// The prediction of a member: every runner's key in university_sort_keys
// (his predicted time, 360001.0 without an entry on the loaded course or
// with a university out of range), the 40 totals in predicted order in
// university_order / university_order_keys (3600001.0 outside the field,
// 0.0 for a field university without entrants; equal totals by number).
// Returns n, the universities of the field.
int compute_univ_prediction(int member);

// The leg-prize winner of each leg 0..course_leg_count-1 from the last
// compute_univ_prediction: the least key among the runners of the leg, of
// equal keys the lower pool index; -1 for a leg nobody runs.
void find_univ_leg_prizes(int winners[MAX_LEGS]);

// The overall page of a member (the New Year one as its page flag says),
// cleared and flipped.
void draw_univ_prediction(int member);

// The subtitle, "総合順位予想" and the three notes of the screens that
// predict from the time curve alone (both families).
void draw_base_prediction_texts();

// The leg-prize line of a leg at (400, 120 + 20 * leg): "%2d区 %s(%d) %s", or
// the leg number alone when nobody runs it (runner_name null).
void draw_leg_prize_line(int leg, const char* runner_name, int grade, const char* team_name);

// New Year: 0 the overall page, 1 the leg-by-leg page, and that page's
// horizontal offset (0 down to -5580 in steps of 310).
extern int new_year_prediction_page;
extern int new_year_prediction_offset;

// ---- high school --------------------------------------------------------------------

void show_prefecture_qualifier_prediction(int prefecture);
void show_regional_meet_prediction(int region);
void show_national_hs_ekiden_prediction();
void show_spring_ekiden_prediction();

// The prediction over one field of a relay (HsRelay): schools[0..n-1] in
// school-number order, runners[0..runner_count-1] their runners. Fills
// hs_sort_keys[k] for runner k of the list (360001.0 without a leg on the
// course, or when his school is not listed), team_sort_keys[0..n-1] with the
// team times in predicted order and school_order[0..n-1] with the field
// positions in that order (equal times keep the list order), and
// hs_prediction_winners with the leg-prize winners (pool indices, -1 none).
// n is held to 0..179 and runner_count to 0..15n.
void compute_hs_prediction(int relay, const int* schools, int n, const int* runners, int runner_count);
extern int hs_prediction_winners[MAX_LEGS];

// The screen of that prediction, cleared and flipped; title_area names the
// prefecture or region in the title (ignored by the national and spring).
void draw_hs_prediction(int relay, int title_area, const int* schools, int n);

// The field of one race by the relay's rule (as list_hs_race_field, at most
// 179 schools) and its runners in pool order, into the prediction's own
// lists; returns n.
int list_hs_prediction_field(int relay, int area);
extern int hs_prediction_school_ids[HS_RACE_MAX_TEAMS];
extern int hs_prediction_runner_ids[HS_RACE_MAX_RUNNERS];
extern int hs_prediction_runner_count;
