// A small university world for the race tests and the benchmark: 40
// universities of 40 runners with attributes drawn from a seed, the first 20
// universities in the New Year field with one runner per leg, empty record
// books, plain settings and a mild day.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/settings.h"
#include "core/world.h"
#include "menu/record_init.h"
#include "race/univ_race.h"
#include "tests/read_file.h"

struct FixtureRng {
    uint64_t s;
    int next(int lo, int hi)  // lo..hi inclusive
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (int)((s >> 33) % (uint64_t)(hi - lo + 1));
    }
};

// The slot of university u's runner on leg l: ten distinct slots over all grades.
inline int fixture_leg_slot(int u, int l)
{
    return (l * 4 + u) % 40;
}

inline void make_univ_race_fixture(uint64_t seed, int field = 20, int legs = 10)
{
    FixtureRng rng{seed * 2654435761ULL + 17};
    init_record_books();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = universities[u];
        std::memset(&uni, 0, sizeof uni);
        std::snprintf(uni.name, NAME_LEN, "Univ%02d", u);
        uni.target_place = u;
        uni.runs_new_year = u < field;
        for (int l = 0; l < MAX_LEGS; ++l) {
            uni.new_year_leg_records.time[l] = NO_RECORD;
            uni.new_year_freshman_leg_records.time[l] = NO_RECORD;
        }
        for (int k = 0; k < 3; ++k)
            uni.team_best_time[k] = NO_TIME;
    }
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        UniversityRunner& r = university_runners[p];
        std::memset(&r, 0, sizeof r);
        int u = p % NUM_UNIVERSITIES, slot = p / NUM_UNIVERSITIES;
        r.id = p;
        std::snprintf(r.name, NAME_LEN, "R%04d", p);
        r.university = u;
        r.grade = slot / UNIV_RUNNERS_PER_GRADE + 1;
        r.curve_a = (1000 + rng.next(0, 300)) * 1e-9;
        r.curve_b = (1500 + rng.next(0, 150)) * 1e-4;
        r.condition = rng.next(70, 100);
        r.fatigue = rng.next(0, 40);
        r.injured = 0;
        int* attrs[] = {&r.willpower, &r.charisma, &r.wind_tolerance, &r.heat_tolerance, &r.cold_tolerance,
                        &r.uphill, &r.downhill, &r.solo_running, &r.tenacity, &r.spurt};
        for (int* a : attrs)
            *a = rng.next(1, 99);
        r.best_5000 = 800 + rng.next(0, 100);
        r.best_10000 = 1650 + rng.next(0, 200);
        r.best_half = 3700 + rng.next(0, 400);
        for (int g = 0; g < UNIV_GRADES; ++g) {
            r.new_year_leg[g] = -1;
            r.october_leg[g] = -1;
            r.november_leg[g] = -1;
            r.new_year_leg_time[g] = NO_TIME_D;
        }
    }
    for (int u = 0; u < field; ++u)
        for (int l = 0; l < legs; ++l) {
            UniversityRunner& r = university_runners[fixture_leg_slot(u, l) * NUM_UNIVERSITIES + u];
            r.new_year_leg[r.grade - 1] = l;
        }
    for (int i = 0; i < 4; ++i)
        bl_settings[i] = 1;
    group_debt_factor = 0.8;
    surge_debt_factor = 1.4;
    current_year = 1;
    current_month = 1;
    current_day = 5;
    current_temperature = 0;
    current_wind = 1;
    race_simulated = 0;
    holiday_active = 0;
    player_university = 30;
    no_university_coaching = 0;
    game_mode = GAME_MODE_PLAYING;
}

// The field of an October or November ekiden on the same runners: universities
// 0..field - 1 enter, university u's runner on leg l is the New Year slot.
// The race's own leg records start empty.
inline void enter_fixture_field(const UnivRaceDesc& race, int field, int legs)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = universities[u];
        uni.*race.entry_flag = u < field;
        for (int l = 0; l < MAX_LEGS; ++l) {
            (uni.*race.leg_records).time[l] = NO_RECORD;
            (uni.*race.freshman_leg_records).time[l] = NO_RECORD;
        }
        for (int e = 0; e < HISTORY_EDITIONS; ++e) {
            (uni.*race.history).place_by_year[e] = NO_PLACE;
            (uni.*race.history).time_by_year[e] = NO_TIME_D;
        }
    }
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g) {
            (r.*race.step.entry)[g] = -1;
            (r.*race.leg_place)[g] = -1;
            (r.*race.step.leg_time)[g] = NO_TIME_D;
        }
    for (int u = 0; u < field; ++u)
        for (int l = 0; l < legs; ++l) {
            UniversityRunner& r = university_runners[fixture_leg_slot(u, l) * NUM_UNIVERSITIES + u];
            (r.*race.step.entry)[r.grade - 1] = l;
        }
}

// What a race leaves in memory: runners, universities, the time analysis,
// the race's record book and the position tables.
inline uint64_t univ_race_world_hash(const UnivRaceDesc& race)
{
    uint64_t h = 1469598103934665603ULL;
    h = hash_bytes(university_runners, sizeof university_runners, h);
    h = hash_bytes(universities, sizeof universities, h);
    h = hash_bytes(race_analysis, sizeof(RaceAnalysisRecord) * UNIV_RUNNERS, h);
    h = hash_bytes(race_analysis_extra, sizeof(RaceAnalysisExtra) * UNIV_RUNNERS, h);
    h = hash_bytes(race.book.top10_time, sizeof(int) * MAX_LEGS * TOP10, h);
    h = hash_bytes(race.book.top10_name, sizeof(char) * MAX_LEGS * TOP10 * NAME_LEN, h);
    h = hash_bytes(race.book.freshman_time, sizeof(int) * MAX_LEGS, h);
    h = hash_bytes(race.book.race_record_time, sizeof(int), h);
    h = hash_bytes(team_position_by_step, sizeof(int) * NUM_UNIVERSITIES * MAX_LEGS * MAX_LEG_STEPS, h);
    return h;
}

// A neutral runner: no factor, no solo term, no tenacity, no spurt.
inline void neutral_runner(UniversityRunner& r)
{
    r.injured = 0;
    r.fatigue = 0;
    r.condition = 100;
    r.solo_running = 100;
    r.tenacity = 99;
    r.spurt = 0;
    r.willpower = 50;
    r.charisma = 50;
    r.wind_tolerance = r.heat_tolerance = r.cold_tolerance = 50;
    r.uphill = r.downhill = 50;
    r.curve_a = 1.1e-6;
    r.curve_b = 0.16;
}
