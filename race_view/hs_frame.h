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
    int field_prefecture;                            // -1: every slot runs; else only this prefecture's schools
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

// "%d年...": the title of the race kind's view for the year, with the
// prefecture's or region's name where the kind has one.
void hs_view_title(char* out, int size, int race_kind, int area, int year);

// The live world of the race just run: high_schools and high_school_runners
// through the field lists hs_race_school_ids / hs_race_runner_ids, the
// teams of hs_view_team_count, the loaded course, the date and weather.
void live_hs_view_source(HsViewSource* source, int race_kind, int area);

// ---- per-frame results (field slot 0..n - 1)
// A slot outside the field (a school of another prefecture in a prefecture
// qualifier) has leg -1, distance 0, place -1, never finishes and follows
// every team of the field in school_order: the field is school_order[0..count).
extern int hs_field_team_count;
extern int hs_team_current_leg[HS_RACE_MAX_TEAMS];   // -1 once finished
extern double hs_team_distance[HS_RACE_MAX_TEAMS];   // metres; parked past the finish in the 3-D pass
extern double hs_team_altitude[HS_RACE_MAX_TEAMS];
extern double hs_team_slope[HS_RACE_MAX_TEAMS];
extern int hs_team_finished[HS_RACE_MAX_TEAMS];
extern int hs_team_place[HS_RACE_MAX_TEAMS];         // 0-based; -1 outside the field
extern float hs_model_anim_clocks[HS_RACE_MAX_TEAMS];

// Position at the clock, order and places (school_order, team_sort_keys,
// view_leg_start_step, hs_field_team_count); then, with park set, finished
// teams parked at L + 10 x (count - p + 1) and the order rebuilt.
void compute_hs_positions(const HsViewSource& source, int park);
// The followed slot: followed_team, or the slot at followed_place of the
// order; the leader when that is no slot or a slot outside the field, -1 for
// an empty field.
int hs_followed_team(int n);
// One whole frame, flipped.
void draw_hs_race_frame(const HsViewSource& source);

void draw_prefecture_qualifier_live_view(int prefecture);
void draw_regional_meet_live_view(int region);
void draw_national_hs_ekiden_live_view();
void draw_spring_ekiden_live_view();
