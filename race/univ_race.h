// University relay races: the race descriptor of the three university ekidens,
// the 100 m step engine, the leg results and record books, and the tables
// the live view and information screens read after a race.
//
// A race is run as: prepare_univ_race_leg(rules, l), then run_univ_race_step
// (rules, l, s) for every step of the leg, then record_univ_leg_results(l);
// after the last leg the after-race steps (race/univ_history.h) with
// rank_univ_teams, record_univ_race_record and build_univ_position_tables.
#pragma once

#include <cstddef>

#include "core/world.h"

// ---- step rules ----------------------------------------------------------------

// What one race changes in the 100 m step. The ekidens take the rules of their
// descriptor; a road race (the qualifiers) passes a table of its own.
struct UnivStepRules {
    int (UniversityRunner::*entry)[UNIV_GRADES];       // leg per grade, -1 = not entered
    double (UniversityRunner::*leg_time)[UNIV_GRADES]; // leg time per grade, summed by the commit
    int instructions;        // coach's orders, start dash, coach call, leg-start order and its pump
    int team_clock;          // 1: runners race on their university's race_team_time; 0: on their own leg_elapsed
    double gap[2][3];        // group gap [leg 0, later legs][s < h, h <= s <= t2, t2 < s <= t5]
    int leave_draw[3];       // GetRand range of breaking away and dropping back, same stretches; 0 after t5
    int target_terms;        // break-away and surge behind the team target place (legs >= 1)
    int experience;          // the experience factor
    int analysis;            // race_analysis is summed
    int commit_team;         // the commit writes step_team_time and race_team_time
};

// ---- race descriptor -----------------------------------------------------------

// The national record book of one ekiden (the twelve globals of game_values.h).
struct UnivRecordBook {
    int* race_record_time;                     // 360001 = none
    int* race_record_year;
    char* race_record_team;                    // char[NAME_LEN]
    int (*top10_time)[TOP10];                  // [MAX_LEGS][TOP10], 59940 = empty
    int (*top10_year)[TOP10];
    char (*top10_name)[TOP10][NAME_LEN];
    char (*top10_team)[TOP10][NAME_LEN];
    int (*top10_grade)[TOP10];
    int* freshman_time;                        // [MAX_LEGS], 360001 = none
    int* freshman_year;
    char (*freshman_name)[NAME_LEN];
    char (*freshman_team)[NAME_LEN];
};

enum UnivSeedRule { UNIV_SEEDS_NONE, UNIV_SEEDS_NEW_YEAR, UNIV_SEEDS_NOVEMBER };

enum UnivRaceIndex { UNIV_RACE_NEW_YEAR, UNIV_RACE_OCTOBER, UNIV_RACE_NOVEMBER, UNIV_RACE_COUNT };

// Everything in which the New Year, October and November ekidens differ.
struct UnivRaceDesc {
    int race_code;                             // 1 New Year, 10 October, 11 November
    const char* folder;                        // "ekiden01": data/kako/, data/kukansuu/, data/hyoukousa/
    int course_caller;                         // CourseCaller of entry/course.h
    int University::*entry_flag;               // runs_new_year ...
    UnivStepRules step;
    int (UniversityRunner::*leg_place)[UNIV_GRADES];
    RaceHistory University::*history;
    LegRecordSet University::*leg_records;
    FreshmanLegRecordSet University::*freshman_leg_records;
    UnivRecordBook book;
    int summary_index;                         // into ekiden_summary, team_best_time, team_best_year
    int field_size;                            // 20, 10, 15: places of the chronicle, camera ring
    int compact_count;                         // records of the compact snapshot
    UniversityRunner* compact_buffer;
    double outside_team_time;                  // race_team_time of a university outside the field
    int fatigue_charge;                        // added to each runner who ran
    int seeds;                                 // UnivSeedRule
    int sets_target_places;                    // set_univ_target_places after the race
    int chronicle_halves;                      // first-half and second-half lines in the chronicles
    const char* comparison_file;               // "data/kako/ekiden01/hikakukiroku.dat"
    const char* comparison_last_file;          // "data/kako/ekiden01/hikakukiroku_last.dat"
    const char* analysis_file;                 // "data/kako/ekiden01/eikyou.dat"
    const char* analysis_extra_file;           // "data/kako/ekiden01/eikyou2.dat"
    const char* winners_file;                  // "data/kako/ekiden01/rekidaiyuushou.dat"
    const char* fame_file;                     // "data/meisei/ekiden01.txt"
    const char* fame_missing;                  // "ekiden01.txtの読み込みに失敗"
    const char* yearbook_line;                 // "正月駅伝 %d区 ..."
    const char* chronicle_header;              // "大学 正月駅伝  (%s %s)"
};

extern const UnivRaceDesc univ_races[UNIV_RACE_COUNT];

// The race at hand: set by the driver before it starts; the results, the
// record books and the after-race steps work on it.
extern const UnivRaceDesc* univ_race;

// ---- time analysis (the records of eikyou.dat and eikyou2.dat) -----------------

struct RaceAnalysisRecord {
    int runner;                                // pool index, -1 = no entry
    int team;
    int leg;                                   // 0-based, -1 = none
    char name[NAME_LEN];
    char pad_25[3];
    int grade;
    double raw_time;                           // base time for the leg
    double uphill_effect;
    double downhill_effect;
    double injury_effect;
    double fatigue_effect;
    double condition_effect;
    double wind_effect;
    double heat_effect;
    double cold_effect;
    double experience_effect;
    double solo_effect;
    double early_push_effect;
    double group_fatigue_effect;
    double push_fatigue_effect;
    double spurt_effect;
    double group_effect;
    double group_debt;
    double surge_debt;
    double leg_time;
};
static_assert(sizeof(RaceAnalysisRecord) == 184, "RaceAnalysisRecord size");
static_assert(offsetof(RaceAnalysisRecord, grade) == 28 && offsetof(RaceAnalysisRecord, raw_time) == 32 &&
                  offsetof(RaceAnalysisRecord, uphill_effect) == 40 &&
                  offsetof(RaceAnalysisRecord, group_debt) == 160 && offsetof(RaceAnalysisRecord, leg_time) == 176,
              "RaceAnalysisRecord layout");

struct RaceAnalysisExtra {
    double tenacity_effect;
    double reserved[5];                        // always 0.0
};
static_assert(sizeof(RaceAnalysisExtra) == 48, "RaceAnalysisExtra size");

enum { RACE_ANALYSIS_RECORDS = HS_RUNNERS };   // 26,115: the high-school races share the file layout

extern RaceAnalysisRecord race_analysis[RACE_ANALYSIS_RECORDS];
extern RaceAnalysisExtra race_analysis_extra[RACE_ANALYSIS_RECORDS];

// ---- engine work tables --------------------------------------------------------

extern int univ_step_order[UNIV_RUNNERS];      // pool indices in order of arrival at the end of the step
extern int group_leader_ids[HS_RACE_MAX_RUNNERS];   // [k - 1] = leader of group k, -1 = none
extern double opening_pack_step_time;          // leader of group 1 at the first step of leg 1, -1.0 = none
extern int univ_leg_runner_count;              // runners of the current leg (the first entries of univ_step_order)

// Team sort scratch shared with the high-school races.
extern int team_sort_ids[HS_RACE_MAX_TEAMS];
extern double team_sort_keys[HS_RACE_MAX_TEAMS];

// ---- tables for the live view and the information screens ----------------------

extern double team_elapsed_by_step[HS_RACE_MAX_TEAMS][MAX_LEGS][MAX_LEG_STEPS];
extern int team_position_by_step[HS_RACE_MAX_TEAMS][MAX_LEGS][MAX_LEG_STEPS];
extern int leg_entry_rank_5000[HS_RACE_MAX_TEAMS][MAX_LEGS];
extern int leg_entry_rank_10000[HS_RACE_MAX_TEAMS][MAX_LEGS];
extern int leg_entry_rank_half[HS_RACE_MAX_TEAMS][MAX_LEGS];

// ---- sentinels -------------------------------------------------------------------

inline constexpr double NOT_RUNNING_D = 3600001.0;   // arrival key and clock of a runner or team not in the race
inline constexpr double OUTSIDE_STEP_D = 1001.0;     // per step in team_elapsed_by_step for a team outside the field

// ---- the engine ------------------------------------------------------------------

// Leg start: base speed of every runner, cleared scratch, runs_this_leg and
// the leg time of the runners of the leg.
void prepare_univ_race_leg(const UnivStepRules& rules, int leg);

// One 100 m step of every runner of the leg, committed into the histories.
// May set game_mode = 1 (failed pump at a leg start) or holiday_active = 0.
void run_univ_race_step(const UnivStepRules& rules, int leg, int step);

// The wind or heat factor of a step at weather level 0..4 for a runner of
// tolerance 100 - q (heat has no level 4: the caller passes 0 factor then).
double race_weather_factor(int level, int q);

// Spurt gain per 98 points of spurt, seconds per step.
double get_spurt_coefficient();

// ---- results -----------------------------------------------------------------------

// Stable ascending insertion sort of ids[0..n) by keys[0..n) (kept in step):
// equal keys keep the order of the list.
void sort_ids_by_keys(int* ids, double* keys, int n);
// A name into a char[13] record field, cut on a character boundary.
void copy_record_name(char* dst, const char* src);

// Leg places, all-time top 10, freshman and own leg records, new leg record
// with the record-comparison file; for the race at hand (univ_race).
void record_univ_leg_results(int leg);
// Final order of the 40 universities into university_order: the race's field
// (field == 1) by team time, then the others in number order, however long a
// field team took.
void rank_univ_teams(int University::*field);
// Race record with the record-comparison file, and each university's team best.
void record_univ_race_record();
// team_elapsed_by_step, team_position_by_step and the leg-entry ranks.
void build_univ_position_tables();
// The same tables for any copy of a race (the previous-race viewers rebuild
// them from the last-race copies), with the progress line drawn first.
void build_position_tables_of(const UnivRaceDesc& race, const University* teams, const UniversityRunner* runners,
                              int leg_count, const int* leg_length);

// ---- drivers -------------------------------------------------------------------------

void run_new_year_ekiden();
void run_october_ekiden();
void run_november_ekiden();
// The shared driver of the three university ekidens.
void run_univ_ekiden(const UnivRaceDesc& race);
// Field, clocks, scratch flags and the time analysis before the first step.
void set_up_univ_race_field(const UnivRaceDesc& race);
// The coach calls, the player's instruction screens (when he coaches a
// university of the field) and the pace-order luck; false when the game ends.
bool set_up_univ_race_instructions(const UnivRaceDesc& race);
// The progress line of a race being simulated: "%d区の走路を準備中です…  %d"
// with the two holiday lines in holiday mode; cleared screen, flipped.
void draw_univ_race_progress(int leg_number, int count);
// The live-view loop of the race at hand (returns at once in holiday mode).
void univ_live_view_loop();
// Step 1 of the live view: the view start words and race_simulated = 1.
void start_univ_live_view();

// Live-view words the driver sets before the race (the live view owns them).
extern int followed_team;
extern int followed_place;
extern float university_model_anim_clocks[NUM_UNIVERSITIES];
