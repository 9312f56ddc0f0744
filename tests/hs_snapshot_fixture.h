// A small high-school snapshot: the regional meet of region 0 with its 6
// schools (numbers 10..15) of 15 runners, over 7 legs of `steps` steps.
// School k runs every step in 20 + k seconds, except school 12 (slot 2),
// which ties with slot 1 at 21; its final place is k and every runner's
// stored leg place is k. Runner 15k + j runs leg j (j < 7), grade 1 + j % 3;
// the leg runners of slots 3 and 4 tie on their best 1500 m.
#pragma once

#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "core/world.h"
#include "race/hs_race.h"
#include "tests/check.h"

inline double small_snapshot_step(int k)
{
    return k == 2 ? 21.0 : 20.0 + k;
}

inline void fill_small_field(int steps)
{
    course_leg_count = 7;
    for (int l = 0; l < MAX_LEGS; ++l)
        course_leg_length[l] = l < 7 ? steps : 0;
    hs_race_team_count = 6;
    hs_race_runner_count = 90;
    for (int k = 0; k < 6; ++k) {
        HighSchool& s = high_schools[10 + k];
        std::snprintf(s.name, NAME_LEN, "S%d", k);
        for (int l = 0; l < 7; ++l)
            for (int st = 0; st < steps; ++st)
                s.step_team_time[l][st] = small_snapshot_step(k);
        s.regional_history.place_by_year[0] = k;
        s.regional_history.time_by_year[0] = 7 * steps * small_snapshot_step(k);
        hs_race_school_ids[k] = 10 + k;
    }
    for (int i = 0; i < 90; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        const int k = i / 15, j = i % 15;
        std::snprintf(r.name, NAME_LEN, "R%d", i);
        r.school = 10 + k;
        r.grade = 1 + j % 3;
        for (int g = 0; g < HS_GRADES; ++g) {
            r.regional_leg[g] = j < 7 ? j : -1;
            r.regional_leg_place[g] = k;
            r.regional_leg_time[g] = steps * small_snapshot_step(k);
        }
        r.best_1500 = k == 3 || k == 4 ? 240.5 : 250.0 - k;
        r.best_5000 = 900.0 + k;
        r.best_10000 = 1900.0 - k;
        for (int st = 0; st < steps; ++st)
            r.step_time[r.grade - 1][st] = small_snapshot_step(k);
        hs_race_runner_ids[i] = i;
    }
    current_year = 4;   // December 5: the regional meets of year 4 have run
    current_month = 12;
    current_day = 5;
}

// A school's summary of year 7: second in 2:05:09.9, on each leg R<leg>
// of grade 1 + leg % 3, third after the leg and on it, in 10 minutes.
inline void fill_school_summary(SchoolRaceSummary& s)
{
    std::memset(&s, 0, sizeof s);
    s.year = 7;
    s.place = 2;
    s.team_time = 7509.9;
    for (int k = 0; k < MAX_LEGS; ++k) {
        std::snprintf(s.runner_names[k], NAME_LEN, "R%d", k);
        s.runner_grades[k] = 1 + k % 3;
        s.places_after_leg[k] = s.leg_places[k] = 3;
        s.leg_times[k] = 600.0;
    }
}

inline void write_small_snapshot(const char* path, int steps = 3)
{
    fill_small_field(steps);
    CHECK_EQ(write_hs_race_snapshot(path), 0);
}
