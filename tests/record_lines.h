// The record comparison in the tests: a file image with a record on every leg
// and the race, and the R screen's record lines drawn from the globals.
#pragma once

#include <cstdio>
#include <cstring>

#include "race/univ_history.h"
#include "race_info/info_rows.h"

// Leg l's record: holder "H<l>" of team "T<l>" in the given grade and year,
// leg_step + s % 7 seconds a step; the race record: team "RT", race_step +
// s % 5 seconds a step.
inline void fill_record_comparison(RecordComparison& c, int year, int grade, double leg_step, double race_step)
{
    std::memset(&c, 0, sizeof c);
    for (int l = 0; l < MAX_LEGS; ++l) {
        for (int s = 0; s < MAX_LEG_STEPS; ++s) {
            c.leg_record_splits[l][s] = leg_step + s % 7;
            c.race_record_splits[l][s] = race_step + s % 5;
        }
        c.leg_record_split_years[l] = year;
        c.leg_record_split_grades[l] = grade;
        std::snprintf(c.leg_record_split_holders[l], NAME_LEN, "H%d", l);
        std::snprintf(c.leg_record_split_teams[l], NAME_LEN, "T%d", l);
    }
    c.race_record_split_year = year;
    std::snprintf(c.race_record_split_team, NAME_LEN, "RT");
}

// The R screen of a university race at leg `leg`, passed, with its record
// lines at `steps` steps into the leg of a course of leg_count legs.
inline void draw_record_standings(int leg, int leg_count, const int* leg_length, int steps)
{
    static StandingsRows rows;
    rows.state = STANDINGS_PASSED;
    static StandingsScreen sc;
    sc = StandingsScreen{};
    sc.leg = leg;
    sc.leg_length = leg_length[leg];
    sc.rows = &rows;
    sc.team_header = sc.runner_team_header = sc.footer = "";
    sc.record_lines = 1;
    sc.record_grades = UNIV_GRADES;
    compute_record_lines(leg_count, leg_length, leg, steps, &sc.records);
    draw_standings_screen(sc);
}
