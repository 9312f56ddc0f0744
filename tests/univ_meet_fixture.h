// A small university world for the meet and road-race tests.
#pragma once

#include "core/game_values.h"
#include "core/settings.h"
#include "tests/univ_field_fixture.h"

// The seeded world of the race tests with empty record books and the
// track-meet state: funds 100, fame 1000, no seeds, divisions 1..4 by
// university number, no entries, holiday mode (no screens).
inline void make_univ_meet_world(uint64_t seed)
{
    make_univ_race_fixture(seed);
    for (University& u : universities) {
        for (int d = 0; d < 3; ++d) {
            u.track_records[d].time = NO_RECORD;
            u.freshman_track_records[d].time = NO_RECORD;
        }
        u.funds = 100;
        u.fame = 1000;
        u.new_year_seed = 0;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        league_division[u] = u % 4 + 1;
        league_points[u] = 0;
    }
    for (UniversityRunner& r : university_runners) {
        r.meet5000_entry = r.meet10000_entry = 0;
        r.stability = 50;
        r.recent_5000 = r.recent_10000 = r.recent_half = NO_RECORD;
        for (int g = 0; g < UNIV_GRADES; ++g) {
            r.league_5000_place[g] = -5;
            r.new_year_qualifier_entry[g] = r.student_half_entry[g] = -1;
            r.new_year_qualifier_place[g] = r.student_half_place[g] = -1;
        }
    }
    holiday_active = 1;
    game_mode = GAME_MODE_PLAYING;
    entry_done = 0;
    yearbook_all = 0;
    current_temperature = current_wind = 0;
}

// The date of a meet, before its entry loop and driver.
inline void set_meet_date(int month, int day)
{
    current_month = month;
    current_day = day;
    race_simulated = 0;
    entry_done = 0;
}
