// The rows of the race information tables, computed apart from drawing.
#pragma once

#include "core/world.h"
#include "race/univ_race.h"
#include "race_info/race_info.h"
#include "race_view/univ_view.h"

enum { UNIV_ENTRY_MAX_ROWS = 23 };

// The runners (indices into runners) of the leg in table order by the sort
// key, as university_sort_ids leaves them; at most max_rows. The count.
int univ_leg_entry_rows(const UnivRaceDesc& race, const UniversityRunner* runners, int leg, int key, int* rows,
                        int max_rows);

enum StandingsState { STANDINGS_PASSED, STANDINGS_ON_LEG, STANDINGS_AHEAD };

// One standings table: the state of the leg, the point, and both lists.
struct StandingsRows {
    int state;
    int point_km, point_tenths;       // the title's point (on the leg)
    int steps;                        // steps of the leg counted at the point
    int count;                        // rows (the field size, 0 when ahead)
    int teams[HS_RACE_MAX_TEAMS];     // team in each row
    double team_times[HS_RACE_MAX_TEAMS];
    int runners[HS_RACE_MAX_TEAMS];   // runner in each row, -1 = the place alone
    double runner_times[HS_RACE_MAX_TEAMS];
};

// The university standings of leg `leg` from the view state (team_distance,
// team_current_leg, university_order, the finished count, view_3d).
void compute_univ_standings(const UnivRaceDesc& race, const UnivRaceSource& source, int leg, StandingsRows* out);

// The record lines' four times at the standings' point.
struct RecordLineTimes {
    double race_total, race_point, leg_total, leg_point;
};
void compute_record_lines(int leg_count, const int* leg_length, int leg, int steps, RecordLineTimes* out);
