// The frame of the high-school relay views: one routine over a race source
// (the field, the leg and history blocks of the race, the course, year,
// weather and title) that the live views and the replays fill their own way.
// The frame draws one whole 3-D screen at race_clock and flips it; it reads
// no input and changes only the per-team arrays below, school_order[0..n),
// team_sort_keys, view_leg_start_step, view_3d (always 1) and the models'
// animation clocks. Every per-team array is indexed by the field slot
// 0..n - 1, never by the school number.
#pragma once

#include "core/world.h"
#include "race_view/univ_view.h"

struct HsViewSource {
    char title[64];                                  // drawn at (0,0)
    const char* back_label;                          // at (890,0)
    int n;                                           // teams, 0..179
    const int* school_ids;                           // [n] school number of each slot
    const HighSchool* schools[HS_RACE_MAX_TEAMS];    // [n] the school record of each slot
    int runner_count;                                // 15n at most 2685
    const HighSchoolRunner* runners[HS_RACE_MAX_RUNNERS];  // the field's runners in list order
    RaceHistory HighSchool::*history;                // element 0: this edition
    int (HighSchoolRunner::*entry)[HS_GRADES];       // leg run, per grade (-1 none)
    double (HighSchoolRunner::*leg_time)[HS_GRADES];
    int (HighSchoolRunner::*leg_place)[HS_GRADES];
    int record_lines_after_year;                     // record lines when the year is greater
    int fatigue_charge;                              // subtracted from the card's fatigue
    UnivRaceSource course;                           // course, year, weather (teams and runners unused)
};

// The live side of the four relays, by HsRaceKind: their title formats and
// first years of record lines.
struct HsViewKind {
    const char* title;          // "%d年...%s..." (year, area name) or "%d年..." (year)
    int has_area;               // 1: prefecture (kind 0) or region (kind 2) name
    int record_lines_after_year;
};
extern const HsViewKind hs_view_kinds[4];

// The live world of the race just run: high_schools and high_school_runners
// through the field lists hs_race_school_ids / hs_race_runner_ids, the
// teams of hs_view_team_count, the loaded course, the date and weather.
void live_hs_view_source(HsViewSource* source, int race_kind, int area);

// ---- per-frame results (field slot 0..n - 1)
extern int hs_team_current_leg[HS_RACE_MAX_TEAMS];   // -1 once finished
extern double hs_team_distance[HS_RACE_MAX_TEAMS];   // metres; parked past the finish in the 3-D pass
extern double hs_team_altitude[HS_RACE_MAX_TEAMS];
extern double hs_team_slope[HS_RACE_MAX_TEAMS];
extern int hs_team_finished[HS_RACE_MAX_TEAMS];
extern int hs_team_place[HS_RACE_MAX_TEAMS];         // 0-based
extern float hs_model_anim_clocks[HS_RACE_MAX_TEAMS];

// Position at the clock, order and places (school_order, team_sort_keys,
// view_leg_start_step); then, with park set, finished teams parked at
// L + 10 x (n - p + 1) and the order rebuilt.
void compute_hs_positions(const HsViewSource& source, int park);
// The followed slot: followed_team, or the slot at followed_place of the
// order; -1 when that is not a slot of the field.
int hs_followed_team(int n);
// One whole frame, flipped.
void draw_hs_race_frame(const HsViewSource& source);

void draw_prefecture_qualifier_live_view(int prefecture);
void draw_regional_meet_live_view(int region);
void draw_national_hs_ekiden_live_view();
void draw_spring_ekiden_live_view();
