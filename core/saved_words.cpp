// What a load of the save set does with each word of the saved records that
// it does not refuse (the refusals, of the words the game computes with, are
// save_game.cpp's index, double and set checks): a word out of what the
// game's writers can write is held to the writer's own "none", reserved
// bytes the game keeps zero are zeroed, and each text is ended within its
// field. Anything a game wrote is left exactly as it was, and a word is
// written only where it must change. The load holds each run of records as
// it reads it, while the records are at hand.
#include "core/saved_words.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/save_game.h"
#include "core/world.h"

// A saved number that no computation depends on beyond "is there one": a
// time, a date, a place, a count, a record. Out of its field's reach it is
// not a reason to refuse the game: after the load it holds the field's own
// "no value" (the value the game writes where there is none yet), so that
// every screen, card, editor and file writer meets only what the game can
// write, and two impossible values of a field read alike. Each entry is a
// run of run words back to back at byte offset of a record.
struct HeldInt {
    long offset;
    int run;
    int min;
    int max;
    int none;
};

struct HeldDouble {
    long offset;
    int run;
    double min;
    double max;
    double none;
};

// The reaches: a count grows by at most one a day, a season count by one a
// season; a date is {year, month, day} with 0 throughout for "none yet".
#define HELD(T, f, min, max, none) {(long)offsetof(T, f), (int)(sizeof(((T *)0)->f) / sizeof(int)), min, max, none}
#define HELD_DATE(T, f)                                                \
    {(long)offsetof(T, f), 1, 0, MAX_SAVED_YEAR, 0},                   \
    {(long)offsetof(T, f) + 4, 1, 0, 12, 0},                           \
    {(long)offsetof(T, f) + 8, 1, 0, 31, 0}
#define HELD_TIME(T, f, none) {(long)offsetof(T, f), (int)(sizeof(((T *)0)->f) / sizeof(double)), 0.0, MAX_FILE_TIME, none}
#define HELD_VALUE(T, f, min, max, none) {(long)offsetof(T, f), (int)(sizeof(((T *)0)->f) / sizeof(double)), min, max, none}
#define PLACES(T, f) HELD(T, f, NO_PLACE, MAX_FILE_PLACE, NO_PLACE)
#define LEGS(T, f) HELD(T, f, NO_PLACE, MAX_LEGS - 1, NO_PLACE)
#define FLAGS(T, f) HELD(T, f, 0, 1, 0)
#define BESTS(T, f) HELD(T, f, 0, NO_RECORD, NO_RECORD)
#define YEARS(T, f) HELD(T, f, 0, MAX_SAVED_YEAR, 0)
// A count the game adds one to (count_up) from 0, its "none".
#define COUNTS(T, f) HELD(T, f, 0, MAX_RUNNER_COUNT, 0)
// An entry mark of the qualifiers and the student half: 0 entered, -1 not.
#define ENTRIES(T, f) HELD(T, f, -1, 0, -1)

// The 100 m steps of a runner's last legs: a step's time and the parts of it
// lost to the weather, the group he ran in and whether he broke away or was
// dropped there. A group is numbered by the arrival place of its first
// member among the runners of the leg (0 = none), so at most the pool's size.
enum { STEP_LOSS_MAX = 3600 };

// What both runner records share: the id, the graduation year, the race
// scratch (set anew as each race starts), the last meet's place, the steps of
// the last legs and the counts.
#define RUNNER_HELD(T, groups)                                                                           \
    HELD(T, id, 0, MAX_NEXT_RUNNER_ID, NO_PLACE), YEARS(T, graduation_year), FLAGS(T, runs_this_leg),    \
    HELD(T, group_id, 0, groups, 0), FLAGS(T, broke_away), FLAGS(T, dropped),                            \
    HELD(T, broke_away_step, 0, MAX_LEG_STEPS, 0), HELD(T, dropped_step, 0, MAX_LEG_STEPS, 0),           \
    FLAGS(T, group_leader), PLACES(T, meet_place), HELD(T, step_group, 0, groups, 0),                      \
    FLAGS(T, step_broke_away), FLAGS(T, step_dropped), COUNTS(T, limit_breaks), COUNTS(T, limit_hits),    \
    COUNTS(T, growth_steps)
#define RUNNER_HELD_TIMES(T)                                                                    \
    HELD_TIME(T, leg_base_speed, 0.0), HELD_TIME(T, current_step_time, 0.0), HELD_TIME(T, leg_elapsed, 0.0), \
    HELD_TIME(T, meet_time, NO_TIME_D), HELD_TIME(T, step_time, 0.0)

static const HeldInt univ_runner_held[] = {
    RUNNER_HELD(UniversityRunner, UNIV_RUNNERS),
    PLACES(UniversityRunner, new_year_leg_place),
    LEGS(UniversityRunner, new_year_leg),
    PLACES(UniversityRunner, october_leg_place),
    LEGS(UniversityRunner, october_leg),
    PLACES(UniversityRunner, november_leg_place),
    LEGS(UniversityRunner, november_leg),
    PLACES(UniversityRunner, new_year_qualifier_place),
    ENTRIES(UniversityRunner, new_year_qualifier_entry),
    PLACES(UniversityRunner, november_qualifier_place),
    ENTRIES(UniversityRunner, november_qualifier_entry),
    PLACES(UniversityRunner, student_half_place),
    ENTRIES(UniversityRunner, student_half_entry),
    // A league place is division * 10000 + the place in the division.
    HELD(UniversityRunner, league_5000_place, NO_PLACE, 49999, NO_PLACE),
    HELD(UniversityRunner, league_10000_place, NO_PLACE, 49999, NO_PLACE),
    HELD(UniversityRunner, league_half_place, NO_PLACE, 49999, NO_PLACE),
    FLAGS(UniversityRunner, summer_camp_entry),
    FLAGS(UniversityRunner, half_meet_entry),
    FLAGS(UniversityRunner, meet5000_entry),
    FLAGS(UniversityRunner, meet10000_entry),
    BESTS(UniversityRunner, best_5000),
    BESTS(UniversityRunner, best_10000),
    BESTS(UniversityRunner, best_half),
    BESTS(UniversityRunner, recent_5000),
    BESTS(UniversityRunner, recent_10000),
    BESTS(UniversityRunner, recent_half),
    BESTS(UniversityRunner, theory_5000),
    BESTS(UniversityRunner, theory_10000),
    BESTS(UniversityRunner, theory_half),
    BESTS(UniversityRunner, theory_1500),
    BESTS(UniversityRunner, theory_marathon),
    HELD_DATE(UniversityRunner, best_5000_date),
    HELD_DATE(UniversityRunner, best_10000_date),
    HELD_DATE(UniversityRunner, best_half_date),
    HELD_DATE(UniversityRunner, recent_5000_date),
    HELD_DATE(UniversityRunner, recent_10000_date),
    HELD_DATE(UniversityRunner, recent_half_date),
    BESTS(UniversityRunner, entry_5000),
};

static const HeldDouble univ_runner_held_times[] = {
    RUNNER_HELD_TIMES(UniversityRunner),
    HELD_TIME(UniversityRunner, fatigue_debt, 0.0),
    HELD_TIME(UniversityRunner, new_year_leg_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, october_leg_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, november_leg_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, new_year_qualifier_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, november_qualifier_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, student_half_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, league_5000_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, league_10000_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, league_half_time, NO_TIME_D),
    HELD_VALUE(UniversityRunner, step_wind_loss, -STEP_LOSS_MAX, STEP_LOSS_MAX, 0.0),
    HELD_VALUE(UniversityRunner, step_heat_loss, -STEP_LOSS_MAX, STEP_LOSS_MAX, 0.0),
    HELD_VALUE(UniversityRunner, step_cold_loss, -STEP_LOSS_MAX, STEP_LOSS_MAX, 0.0),
};

static const HeldInt hs_runner_held[] = {
    RUNNER_HELD(HighSchoolRunner, HS_RUNNERS),
    COUNTS(HighSchoolRunner, joint_practice_growths),
    PLACES(HighSchoolRunner, national_leg_place),
    LEGS(HighSchoolRunner, national_leg),
    PLACES(HighSchoolRunner, spring_leg_place),
    LEGS(HighSchoolRunner, spring_leg),
    PLACES(HighSchoolRunner, prefecture_leg_place),
    LEGS(HighSchoolRunner, prefecture_leg),
    PLACES(HighSchoolRunner, regional_leg_place),
    LEGS(HighSchoolRunner, regional_leg),
    PLACES(HighSchoolRunner, national_meet5000_place),
    PLACES(HighSchoolRunner, national_meet1500_place),
    FLAGS(HighSchoolRunner, meet10000_entry),
    FLAGS(HighSchoolRunner, meet5000_entry),
    FLAGS(HighSchoolRunner, meet1500_entry),
    HELD_DATE(HighSchoolRunner, best_5000_date),
    HELD_DATE(HighSchoolRunner, best_1500_date),
    HELD_DATE(HighSchoolRunner, best_10000_date),
};

static const HeldDouble hs_runner_held_times[] = {
    RUNNER_HELD_TIMES(HighSchoolRunner),
    HELD_TIME(HighSchoolRunner, early_push_debt, 0.0),
    HELD_TIME(HighSchoolRunner, national_leg_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, spring_leg_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, prefecture_leg_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, regional_leg_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, national_meet5000_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, national_meet1500_time, NO_TIME_D),
};

// A school's results of one race over the editions.
#define HISTORY_PLACES(T, h) HELD(T, h.place_by_year, NO_PLACE, MAX_FILE_PLACE, NO_PLACE)
#define HISTORY_TIMES(T, h) HELD_TIME(T, h.time_by_year, NO_TIME_D)
// An ekiden summary row: wins and appearances (season counts the game adds
// one to from 0, its "none") and the best place (none_place when none yet).
#define SUMMARY(T, row, none_place)                                                        \
    {(long)offsetof(T, ekiden_summary[row][SUMMARY_WINS]), 2, 0, MAX_SAVED_YEAR, 0}, \
    {(long)offsetof(T, ekiden_summary[row][SUMMARY_BEST_PLACE]), 1, 0, none_place, none_place}
#define LEG_RECORDS(T, set, grades) BESTS(T, set.time), YEARS(T, set.year), HELD(T, set.grade, 0, grades, 0)
#define FRESHMAN_LEG_RECORDS(T, set) BESTS(T, set.time), YEARS(T, set.year)
#define TRACK_RECORD(T, r) \
    YEARS(T, r.year), HELD(T, r.month, 0, 12, 0), HELD(T, r.day, 0, 31, 0)

static const HeldInt university_held[] = {
    HISTORY_PLACES(University, new_year_history),
    HISTORY_PLACES(University, october_history),
    HISTORY_PLACES(University, november_history),
    HISTORY_PLACES(University, new_year_qualifier_history),
    HISTORY_PLACES(University, november_qualifier_history),
    SUMMARY(University, 0, NO_BEST_PLACE),
    SUMMARY(University, 1, NO_BEST_PLACE),
    SUMMARY(University, 2, NO_BEST_PLACE),
    HELD(University, team_best_time, 0, NO_TIME, NO_TIME),
    YEARS(University, team_best_year),
    LEG_RECORDS(University, new_year_leg_records, UNIV_GRADES),
    LEG_RECORDS(University, october_leg_records, UNIV_GRADES),
    LEG_RECORDS(University, november_leg_records, UNIV_GRADES),
    BESTS(University, track_records[0].time), TRACK_RECORD(University, track_records[0]),
    HELD(University, track_records[0].grade, 0, UNIV_GRADES, 0),
    BESTS(University, track_records[1].time), TRACK_RECORD(University, track_records[1]),
    HELD(University, track_records[1].grade, 0, UNIV_GRADES, 0),
    BESTS(University, track_records[2].time), TRACK_RECORD(University, track_records[2]),
    HELD(University, track_records[2].grade, 0, UNIV_GRADES, 0),
    BESTS(University, freshman_track_records[0].time), TRACK_RECORD(University, freshman_track_records[0]),
    BESTS(University, freshman_track_records[1].time), TRACK_RECORD(University, freshman_track_records[1]),
    BESTS(University, freshman_track_records[2].time), TRACK_RECORD(University, freshman_track_records[2]),
    FRESHMAN_LEG_RECORDS(University, new_year_freshman_leg_records),
    FRESHMAN_LEG_RECORDS(University, october_freshman_leg_records),
    FRESHMAN_LEG_RECORDS(University, november_freshman_leg_records),
    // Whether it runs each race this season and holds its seeds: the game
    // asks "== 1" only.
    FLAGS(University, runs_new_year),
    FLAGS(University, runs_october),
    FLAGS(University, runs_november),
    FLAGS(University, runs_new_year_qualifier),
    FLAGS(University, runs_november_qualifier),
    FLAGS(University, new_year_seed),
    FLAGS(University, november_seed),
};

static const HeldDouble university_held_times[] = {
    HISTORY_TIMES(University, new_year_history),
    HISTORY_TIMES(University, october_history),
    HISTORY_TIMES(University, november_history),
    HISTORY_TIMES(University, new_year_qualifier_history),
    HISTORY_TIMES(University, november_qualifier_history),
    HELD_TIME(University, race_team_time, NO_TIME_D),
    HELD_TIME(University, step_team_time, 0.0),
};

static const HeldInt high_school_held[] = {
    HISTORY_PLACES(HighSchool, national_history),
    HISTORY_PLACES(HighSchool, spring_history),
    HISTORY_PLACES(HighSchool, prefecture_history),
    HISTORY_PLACES(HighSchool, regional_history),
    SUMMARY(HighSchool, 0, NO_BEST_PLACE),
    SUMMARY(HighSchool, 1, NO_BEST_PLACE_HS),
    SUMMARY(HighSchool, 2, NO_BEST_PLACE_HS),
    SUMMARY(HighSchool, 3, NO_BEST_PLACE_HS),
    HELD(HighSchool, team_best_time, 0, NO_TIME, NO_TIME),
    YEARS(HighSchool, team_best_year),
    LEG_RECORDS(HighSchool, national_leg_records, HS_GRADES),
    LEG_RECORDS(HighSchool, spring_leg_records, HS_GRADES),
    LEG_RECORDS(HighSchool, prefecture_leg_records, HS_GRADES),
    LEG_RECORDS(HighSchool, regional_leg_records, HS_GRADES),
    TRACK_RECORD(HighSchool, track_records[0]), HELD(HighSchool, track_records[0].grade, 0, HS_GRADES, 0),
    TRACK_RECORD(HighSchool, track_records[1]), HELD(HighSchool, track_records[1].grade, 0, HS_GRADES, 0),
    TRACK_RECORD(HighSchool, track_records[2]), HELD(HighSchool, track_records[2].grade, 0, HS_GRADES, 0),
    FLAGS(HighSchool, qualified_national),
    FLAGS(HighSchool, invited_spring),
    FLAGS(HighSchool, qualified_regional),
    FLAGS(HighSchool, berth_via_regional),
};

static const HeldDouble high_school_held_times[] = {
    HISTORY_TIMES(HighSchool, national_history),
    HISTORY_TIMES(HighSchool, spring_history),
    HISTORY_TIMES(HighSchool, prefecture_history),
    HISTORY_TIMES(HighSchool, regional_history),
    HELD_VALUE(HighSchool, track_records[0].time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_VALUE(HighSchool, track_records[1].time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_VALUE(HighSchool, track_records[2].time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_TIME(HighSchool, race_team_time, NO_TIME_D),
    HELD_TIME(HighSchool, step_team_time, 0.0),
};

// Prefectures and regions share their records from spare_times on: the
// spares (never read; a new game writes no time, 0, no place, 0, no place),
// the area's team and leg bests and its track records.
#define AREA_HELD(T)                                                                                       \
    HELD(T, spare_values[0], 0, MAX_SAVED_YEAR, 0), HELD(T, spare_values[1], 0, NO_BEST_PLACE, NO_BEST_PLACE), \
    HELD(T, spare_values[2], 0, MAX_SAVED_YEAR, 0),                                                        \
    HELD(T, spare_values[3], 0, NO_BEST_PLACE_HS, NO_BEST_PLACE_HS),                                       \
    HELD(T, team_best_time, 0, NO_TIME, NO_TIME), YEARS(T, team_best_year),                                \
    LEG_RECORDS(T, national_leg_records, HS_GRADES), LEG_RECORDS(T, spring_leg_records, HS_GRADES),        \
    LEG_RECORDS(T, qualifier_leg_records, HS_GRADES),                                                      \
    TRACK_RECORD(T, track_records[0]), HELD(T, track_records[0].grade, 0, HS_GRADES, 0),                   \
    TRACK_RECORD(T, track_records[1]), HELD(T, track_records[1].grade, 0, HS_GRADES, 0),                   \
    TRACK_RECORD(T, track_records[2]), HELD(T, track_records[2].grade, 0, HS_GRADES, 0)
#define AREA_HELD_TIMES(T)                                                        \
    HELD_TIME(T, spare_times, NO_TIME_D),                                         \
    HELD_VALUE(T, track_records[0].time, 0.0, NO_RECORD_D, NO_RECORD_D),          \
    HELD_VALUE(T, track_records[1].time, 0.0, NO_RECORD_D, NO_RECORD_D),          \
    HELD_VALUE(T, track_records[2].time, 0.0, NO_RECORD_D, NO_RECORD_D)

static const HeldInt prefecture_held[] = {AREA_HELD(Prefecture)};
static const HeldDouble prefecture_held_times[] = {AREA_HELD_TIMES(Prefecture)};
static const HeldInt region_held[] = {AREA_HELD(Region)};
static const HeldDouble region_held_times[] = {AREA_HELD_TIMES(Region)};

#undef AREA_HELD
#undef AREA_HELD_TIMES

// Which universities own a facility: the game asks "== 1" only.
static const HeldInt facility_held[] = {FLAGS(FacilityDef, owned)};

// The high-school record book: track top tens, leg top tens, race records.
#define TOP10_TRACK(f) \
    YEARS(HsRecordBook, f.year), HELD(HsRecordBook, f.month, 0, 12, 0), HELD(HsRecordBook, f.day, 0, 31, 0), \
    HELD(HsRecordBook, f.grade, 0, HS_GRADES, 0)
#define TOP10_LEGS(f) LEG_RECORDS(HsRecordBook, f, HS_GRADES)
#define RACE_RECORD(f) HELD(HsRecordBook, f.time, 0, NO_TIME, NO_TIME), YEARS(HsRecordBook, f.year)

static const HeldInt record_book_held[] = {
    TOP10_TRACK(track5000_top10), TOP10_TRACK(track1500_top10), TOP10_TRACK(track10000_top10),
    TOP10_LEGS(national_leg_top10), TOP10_LEGS(spring_leg_top10),
    RACE_RECORD(national_race_record), RACE_RECORD(spring_race_record),
};

static const HeldDouble record_book_held_times[] = {
    HELD_VALUE(HsRecordBook, track5000_top10.time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_VALUE(HsRecordBook, track1500_top10.time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_VALUE(HsRecordBook, track10000_top10.time, 0.0, NO_RECORD_D, NO_RECORD_D),
};

#undef TOP10_TRACK
#undef TOP10_LEGS
#undef RACE_RECORD

#undef HELD
#undef HELD_DATE
#undef HELD_TIME
#undef HELD_VALUE
#undef PLACES
#undef LEGS
#undef FLAGS
#undef BESTS
#undef YEARS
#undef COUNTS
#undef ENTRIES
#undef HISTORY_PLACES
#undef RUNNER_HELD
#undef RUNNER_HELD_TIMES
#undef HISTORY_TIMES
#undef SUMMARY
#undef LEG_RECORDS
#undef FRESHMAN_LEG_RECORDS
#undef TRACK_RECORD

// Bytes the game keeps zero (reserved, never read): zero again after a load,
// so that nothing found there is written on.
struct ZeroRun {
    long offset;
    long size;
};

#define ZERO(T, f) {(long)offsetof(T, f), (long)sizeof(((T *)0)->f)}
static const ZeroRun univ_runner_zero[] = {
    ZERO(UniversityRunner, pad_17), ZERO(UniversityRunner, pad_113), ZERO(UniversityRunner, reserved_744), ZERO(UniversityRunner, pad_764), ZERO(UniversityRunner, reserved_53704),
    ZERO(UniversityRunner, pad_53732), ZERO(UniversityRunner, pad_53812)};
static const ZeroRun hs_runner_zero[] = {
    ZERO(HighSchoolRunner, reserved_0), ZERO(HighSchoolRunner, pad_53), ZERO(HighSchoolRunner, pad_149),
    ZERO(HighSchoolRunner, pad_188),   ZERO(HighSchoolRunner, pad_260),
    ZERO(HighSchoolRunner, pad_492),    ZERO(HighSchoolRunner, pad_532),   ZERO(HighSchoolRunner, pad_548),
    ZERO(HighSchoolRunner, pad_18564),  ZERO(HighSchoolRunner, pad_18636), ZERO(HighSchoolRunner, pad_18716)};
static const ZeroRun university_zero[] = {
    ZERO(University, reserved_0), ZERO(University, pad_37), ZERO(University, track_records[0].pad_29),
    ZERO(University, track_records[1].pad_29), ZERO(University, track_records[2].pad_29),
    ZERO(University, freshman_track_records[0].pad_29), ZERO(University, freshman_track_records[1].pad_29),
    ZERO(University, freshman_track_records[2].pad_29), ZERO(University, pad_9132)};
static const ZeroRun high_school_zero[] = {
    ZERO(HighSchool, reserved_0), ZERO(HighSchool, reserved_24), ZERO(HighSchool, pad_65),
    ZERO(HighSchool, track_records[0].pad_33), ZERO(HighSchool, track_records[1].pad_33),
    ZERO(HighSchool, track_records[2].pad_33), ZERO(HighSchool, pad_7140)};
static const ZeroRun prefecture_zero[] = {
    ZERO(Prefecture, reserved_0), ZERO(Prefecture, pad_39), ZERO(Prefecture, pad_2623),
    ZERO(Prefecture, track_records[0].pad_46), ZERO(Prefecture, track_records[0].pad_52),
    ZERO(Prefecture, track_records[1].pad_46), ZERO(Prefecture, track_records[1].pad_52),
    ZERO(Prefecture, track_records[2].pad_46), ZERO(Prefecture, track_records[2].pad_52)};
static const ZeroRun region_zero[] = {
    ZERO(Region, reserved_0), ZERO(Region, pad_1339), ZERO(Region, pad_1740), ZERO(Region, pad_2623),
    ZERO(Region, track_records[0].pad_46), ZERO(Region, track_records[0].pad_52),
    ZERO(Region, track_records[1].pad_46), ZERO(Region, track_records[1].pad_52),
    ZERO(Region, track_records[2].pad_46), ZERO(Region, track_records[2].pad_52)};
static const ZeroRun record_book_zero[] = {
    ZERO(HsRecordBook, pad_500), ZERO(HsRecordBook, pad_1004), ZERO(HsRecordBook, national_race_record.pad_21),
    ZERO(HsRecordBook, spring_race_record.pad_21), ZERO(HsRecordBook, pad_16756)};
#undef ZERO

// One table of records: the texts of its record type and its held fields.
struct HeldTable {
    void *records;
    long stride;
    int count;
    void (*end_texts)(void *first, int count);  // null: ended with the other texts
    const HeldInt *ints;
    int n_ints;
    const HeldDouble *doubles;
    int n_doubles;
    const ZeroRun *zero;
    int n_zero;
};

static void univ_runner_texts(void *first, int count)
{
    end_univ_runner_texts(static_cast<UniversityRunner *>(first), count);
}
static void hs_runner_texts(void *first, int count)
{
    end_hs_runner_texts(static_cast<HighSchoolRunner *>(first), count);
}
static void university_texts(void *first, int count)
{
    end_university_texts(static_cast<University *>(first), count);
}
static void high_school_texts(void *first, int count)
{
    end_high_school_texts(static_cast<HighSchool *>(first), count);
}

#define COUNT(a) (int)(sizeof a / sizeof a[0])
#define HELD_TABLE(t, texts, ints, doubles, zero) \
    {t, (long)sizeof t[0], COUNT(t), texts, ints, COUNT(ints), doubles, COUNT(doubles), zero, COUNT(zero)}

static const HeldTable held_tables[] = {
    HELD_TABLE(university_runners, univ_runner_texts, univ_runner_held, univ_runner_held_times, univ_runner_zero),
    HELD_TABLE(last_race_university_runners, univ_runner_texts, univ_runner_held, univ_runner_held_times,
               univ_runner_zero),
    HELD_TABLE(high_school_runners, hs_runner_texts, hs_runner_held, hs_runner_held_times, hs_runner_zero),
    HELD_TABLE(university_runner_hs_careers, hs_runner_texts, hs_runner_held, hs_runner_held_times, hs_runner_zero),
    HELD_TABLE(hs_race_runners, hs_runner_texts, hs_runner_held, hs_runner_held_times, hs_runner_zero),
    HELD_TABLE(universities, university_texts, university_held, university_held_times, university_zero),
    HELD_TABLE(last_race_universities, university_texts, university_held, university_held_times, university_zero),
    HELD_TABLE(high_schools, high_school_texts, high_school_held, high_school_held_times, high_school_zero),
    HELD_TABLE(hs_race_schools, high_school_texts, high_school_held, high_school_held_times, high_school_zero),
    HELD_TABLE(prefectures, nullptr, prefecture_held, prefecture_held_times, prefecture_zero),
    HELD_TABLE(regions, nullptr, region_held, region_held_times, region_zero),
    {facility_defs, (long)sizeof facility_defs[0], NUM_FACILITIES, nullptr, facility_held, COUNT(facility_held),
     nullptr, 0, nullptr, 0},
    {&hs_record_book, (long)sizeof hs_record_book, 1, nullptr, record_book_held, COUNT(record_book_held),
     record_book_held_times, COUNT(record_book_held_times), record_book_zero, COUNT(record_book_zero)},
};

#undef HELD_TABLE
#undef COUNT

// Whether any of n words from p lies outside min..max: one pass without
// branches or writes (most runs are whole, and are only read), keeping the
// largest distance above min (out when it exceeds the width). The runs are
// most of the records' bytes: where the processor has 256-bit vectors the
// pass runs in them. The choice is made while the program is being loaded,
// before ThreadSanitizer's runtime is up to follow a call: its builds take
// the plain pass.
#if defined(__SANITIZE_THREAD__)
#define WIDE_PASS
#else
#define WIDE_PASS __attribute__((target_clones("avx2", "default")))
#endif

WIDE_PASS static bool ints_out_of_range(const char *p, int n, int min, int max)
{
    const unsigned width = (unsigned)max - (unsigned)min;
    unsigned top = 0;
    for (int k = 0; k < n; k++) {
        int v;
        std::memcpy(&v, p + 4 * (long)k, sizeof v);
        unsigned d = (unsigned)v - (unsigned)min;
        top = d > top ? d : top;
    }
    return top > width;
}

// The same for doubles, NaN out too, as a first look that may report a run
// whose words are all in range (the hold then finds nothing to change) but
// never misses one out of it. The bits of a double that is not negative
// order as its value, and NaN's lie above infinity's: a double whose high
// word (sign left out where the range is -max..max) lies below max's high
// word is in range. The look runs on those 32-bit words, in vector
// registers.
WIDE_PASS static bool doubles_out_of_range(const char *p, int n, double min, double max)
{
    uint32_t sign;
    if (min == 0.0)
        sign = 0;
    else if (min == -max && max > 0.0)
        sign = 0x80000000u;
    else
        return true;
    uint64_t top;
    std::memcpy(&top, &max, sizeof top);
    if ((top >> 32) == 0)
        return true;
    const uint32_t below = (uint32_t)(top >> 32) - 1;
    uint32_t highest = 0;
    for (int k = 0; k < n; k++) {
        uint32_t high;
        std::memcpy(&high, p + 8 * (long)k + 4, sizeof high);
        high &= ~sign;
        highest = high > highest ? high : highest;
    }
    return highest > below;
}

#undef WIDE_PASS

// Holds one record's words; a word is written only where it changes.
static void hold_record(char *rec, const HeldTable &t)
{
    for (int i = 0; i < t.n_ints; i++) {
        const HeldInt &h = t.ints[i];
        char *p = rec + h.offset;
        if (!ints_out_of_range(p, h.run, h.min, h.max))
            continue;
        for (int k = 0; k < h.run; k++) {
            int v;
            std::memcpy(&v, p + 4 * (long)k, sizeof v);
            if (v < h.min || v > h.max)
                std::memcpy(p + 4 * (long)k, &h.none, sizeof v);
        }
    }
    for (int i = 0; i < t.n_doubles; i++) {
        const HeldDouble &h = t.doubles[i];
        char *p = rec + h.offset;
        if (!doubles_out_of_range(p, h.run, h.min, h.max))
            continue;
        for (int k = 0; k < h.run; k++) {
            double v;
            std::memcpy(&v, p + 8 * (long)k, sizeof v);
            if (!(v >= h.min && v <= h.max))
                std::memcpy(p + 8 * (long)k, &h.none, sizeof v);
        }
    }
    for (int i = 0; i < t.n_zero; i++) {
        char *z = rec + t.zero[i].offset;
        unsigned char any = 0;
        for (long k = 0; k < t.zero[i].size; k++)
            any |= (unsigned char)z[k];
        if (any)
            std::memset(z, 0, (size_t)t.zero[i].size);
    }
}

int saved_record_table(const void *first, long *stride)
{
    for (int i = 0; i < (int)(sizeof held_tables / sizeof held_tables[0]); i++)
        if (held_tables[i].records == first) {
            *stride = held_tables[i].stride;
            return i;
        }
    return -1;
}

void hold_saved_records(int table, void *first, int count)
{
    const HeldTable &t = held_tables[table];
    if (t.end_texts)
        t.end_texts(first, count);
    for (int r = 0; r < count; r++)
        hold_record(static_cast<char *>(first) + (long)r * t.stride, t);
}

void hold_all_saved_records()
{
    for (int i = 0; i < (int)(sizeof held_tables / sizeof held_tables[0]); i++)
        hold_saved_records(i, held_tables[i].records, held_tables[i].count);
    end_other_saved_texts();
}
