// A New Year ekiden laid down by hand, as the engine would leave it after the
// last leg: universities 0..19 run ten legs of two steps each, the others
// stay outside. Leg times are even seconds so every sum is exact:
//   legs 1-5: university u runs 600 + 2u s (U00 fastest),
//   legs 6-10: 640 - 4u s (U19 fastest),
// so the team total is 6200 - 10u (U19 wins in 1:40:10, U00 is 20th in
// 1:43:20), U00 leads the first half and is last in the second.
// The runner of university u on leg l is pool index 40 l + u ("R<index>",
// grade 1). The leg results go through the engine's record_univ_leg_results.
// The October and November ekidens take the same shape with their own
// arrays, a field of `teams` and `legs` legs (run_fixture_race_of).
#pragma once

#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "race/univ_history.h"

inline const UnivRaceDesc& new_year_race()
{
    return univ_races[UNIV_RACE_NEW_YEAR];
}

inline double fixture_leg_time(int u, int l)
{
    return l < 5 ? 600.0 + 2 * u : 640.0 - 4 * u;
}

// The world before the race: names, grades, an empty record book, the field.
inline void lay_down_world()
{
    current_year = 1;
    current_month = 1;
    current_day = 5;
    current_temperature = 0;
    current_wind = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.id = 5000 + i;
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / 400 + 1;
        r.fatigue = 10;
        std::snprintf(r.name, NAME_LEN, "R%d", i);
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = universities[u];
        std::snprintf(uni.name, NAME_LEN, "U%02d", u);
        uni.fame = 1000;
        uni.target_place = 30 + u;
        uni.runs_new_year = u < 20;
        uni.new_year_seed = 1;
        uni.runs_october = 1;
        for (int e = 0; e < HISTORY_EDITIONS; ++e) {
            uni.new_year_history.place_by_year[e] = NO_PLACE;
            uni.new_year_history.time_by_year[e] = NO_TIME_D;
        }
        for (int k = 0; k < 3; ++k) {
            uni.ekiden_summary[k][SUMMARY_WINS] = 0;
            uni.ekiden_summary[k][SUMMARY_APPEARANCES] = 0;
            uni.ekiden_summary[k][SUMMARY_BEST_PLACE] = NO_BEST_PLACE;
            uni.team_best_time[k] = NO_TIME;
        }
    }
    for (const UnivRaceDesc& race : univ_races) {
        for (University& uni : universities)
            for (int l = 0; l < MAX_LEGS; ++l) {
                (uni.*race.leg_records).time[l] = NO_RECORD;
                (uni.*race.freshman_leg_records).time[l] = NO_RECORD;
            }
        *race.book.race_record_time = NO_TIME;
        for (int l = 0; l < MAX_LEGS; ++l) {
            for (int i = 0; i < TOP10; ++i)
                race.book.top10_time[l][i] = NO_RECORD;
            race.book.freshman_time[l] = NO_TIME;
        }
    }
}

// The race itself: entries, step times, totals, and the leg results.
inline void run_fixture_race_of(const UnivRaceDesc& race, int teams, int legs)
{
    univ_race = &race;
    copy_record_comparison(race.comparison_file, race.comparison_last_file);
    course_record_broken = 0;
    for (int l = 0; l < MAX_LEGS; ++l)
        leg_record_broken[l] = 0;
    course_leg_count = legs;
    for (int l = 0; l < MAX_LEGS; ++l)
        course_leg_length[l] = l < legs ? 2 : 0;
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g) {
            (r.*race.step.entry)[g] = NO_PLACE;
            (r.*race.leg_place)[g] = NO_PLACE;
            (r.*race.step.leg_time)[g] = NO_TIME_D;
        }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = universities[u];
        uni.*race.entry_flag = u < teams;
        uni.race_team_time = u < teams ? 0.0 : race.outside_team_time;
        for (int l = 0; l < MAX_LEGS; ++l)
            for (int s = 0; s < MAX_LEG_STEPS; ++s)
                uni.step_team_time[l][s] = NO_TIME_D;
    }
    for (int l = 0; l < legs; ++l) {
        for (UniversityRunner& r : university_runners)
            r.runs_this_leg = 0;
        for (int u = 0; u < teams; ++u) {
            UniversityRunner& r = university_runners[40 * l + u];
            double t = fixture_leg_time(u, l);
            (r.*race.step.entry)[0] = l;
            (r.*race.step.leg_time)[0] = t;
            r.runs_this_leg = 1;
            r.step_time[0][0] = r.step_time[0][1] = t / 2;
            universities[u].step_team_time[l][0] = universities[u].step_team_time[l][1] = t / 2;
            universities[u].race_team_time += t;
        }
        record_univ_leg_results(l);
    }
}

inline void run_fixture_race()
{
    run_fixture_race_of(new_year_race(), 20, 10);
}

// The race stretched to ten legs of `steps` steps with uneven step times, in
// the live tables or in the last-race copies (benchmarks).
inline void stretch_fixture_race(University* unis, UniversityRunner* runners, int& leg_count, int* leg_length,
                                 int steps)
{
    leg_count = 10;
    for (int l = 0; l < 10; ++l) {
        leg_length[l] = steps;
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            for (int s = 0; s < steps; ++s)
                unis[u].step_team_time[l][s] = 17.0 + (u * 7 + s * 3 + l) % 11 * 0.1;
        for (int i = 0; i < UNIV_RUNNERS; ++i) {
            UniversityRunner& r = runners[i];
            if (r.grade >= 1 && r.new_year_leg[r.grade - 1] == l)
                for (int s = 0; s < steps; ++s)
                    r.step_time[r.grade - 1][s] = 17.0 + (r.id + s) % 13 * 0.1;
        }
    }
}

// A fame table of 40 lines: place k + 1 earns 10 (k + 1); a leg prize 80.
inline void write_fixture_fame_table(const UnivRaceDesc& race = new_year_race())
{
    FILE* f = std::fopen(race.fame_file, "w");
    for (int k = 1; k <= 40 && f; ++k)
        std::fprintf(f, "%d\n", 10 * k);
    if (f)
        std::fclose(f);
}
