// The world's record types and tables. Every record is a file format: the
// tables are written raw into the save set, so field order, widths, padding
// and reserved bytes keep their places. Sizes and offsets are checked below.
#pragma once

#include <cstddef>

// ---- table sizes -------------------------------------------------------------

enum {
    NUM_UNIVERSITIES = 40,
    NUM_HIGH_SCHOOLS = 1741,
    NUM_PREFECTURES = 47,
    NUM_REGIONS = 11,
    NUM_FACILITIES = 100,
    NUM_FACILITIES_DEFINED = 12,
    UNIV_RUNNERS = 1600,             // 40 universities x 4 grades x 10
    UNIV_RUNNERS_PER_GRADE = 10,
    HS_RUNNERS = 26115,              // 1741 schools x 15
    HS_RUNNERS_PER_SCHOOL = 15,
    HS_RUNNERS_PER_GRADE = 5,
    UNIV_GRADES = 4,
    HS_GRADES = 3,
    HS_RACE_MAX_TEAMS = 179,         // largest field of a high-school relay
    HS_RACE_MAX_RUNNERS = 2685,      // 179 teams x 15
    GRADUATE_VIEW_COUNT = 10,
    MAX_LEGS = 20,
    MAX_LEG_STEPS = 300,             // 100 m steps of one leg
    HISTORY_EDITIONS = 100,
    TOP10 = 10,
    NAME_LEN = 13,                   // char[13]: 12 bytes of CP932 and the NUL
    MEMO_LEN = 81,
    FACILITY_NAME_LEN = 101,
    CHRONICLE_TEXT_LEN = 101,
    GAME_STATE_SLOTS = 1600,
    RACE_RUNNERS_NEW_YEAR = 200,
    RACE_RUNNERS_OCTOBER = 60,
    RACE_RUNNERS_NOVEMBER = 120,
    RACE_RUNNERS_NEW_YEAR_QUALIFIER = 360,
    RACE_RUNNERS_NOVEMBER_QUALIFIER = 256,
};

// ---- sentinels ---------------------------------------------------------------

inline constexpr int NO_TIME = 360001;            // no time yet / did not run
inline constexpr double NO_TIME_D = 360001.0;
inline constexpr int NO_RECORD = 59940;           // no best or record time yet
inline constexpr double NO_RECORD_D = 59940.0;
inline constexpr int NO_PLACE = -1;               // none, not entered, not placed
inline constexpr int NO_BEST_PLACE = 98;          // ekiden summary: no place yet
inline constexpr int NO_BEST_PLACE_HS = 998;      // the same for the hs spring, prefecture and regional relays

// Index of the three values of an ekiden_summary row.
enum { SUMMARY_WINS = 0, SUMMARY_APPEARANCES = 1, SUMMARY_BEST_PLACE = 2 };

// A double that sits on a 4-byte boundary inside a record (the high-school
// track top-10 lists are 500 bytes long and packed back to back).
typedef double double_a4 __attribute__((aligned(4)));

// ---- sub-records -------------------------------------------------------------

// One race's results of one school over 100 editions; element 0 is the latest.
struct RaceHistory {
    int place_by_year[HISTORY_EDITIONS];       // 0-based place, -1 = none
    double time_by_year[HISTORY_EDITIONS];     // team time, 360001.0 = none
};

// A school's own best time on each leg of one relay.
struct LegRecordSet {
    int time[MAX_LEGS];                        // 59940 = none
    int year[MAX_LEGS];
    char holder[MAX_LEGS][NAME_LEN];
    int grade[MAX_LEGS];
};

// A university's best time by a first-year runner on each leg.
struct FreshmanLegRecordSet {
    int time[MAX_LEGS];
    int year[MAX_LEGS];
    char holder[MAX_LEGS][NAME_LEN];
};

struct UniversityTrackRecord {
    int time;                                  // 59940 = none
    int year;
    int month;
    int day;
    char holder[NAME_LEN];
    char pad_29[3];
    int grade;
};

struct FreshmanTrackRecord {
    int time;
    int year;
    int month;
    int day;
    char holder[NAME_LEN];
    char pad_29[3];
};

struct SchoolTrackRecord {
    double time;                               // 59940.0 = none
    int year;
    int month;
    int day;
    char holder[NAME_LEN];
    char pad_33[3];
    int grade;
};

// Best time on each leg of one high-school relay among an area's schools.
struct AreaLegRecordSet {
    int time[MAX_LEGS];
    int year[MAX_LEGS];
    char holder[MAX_LEGS][NAME_LEN];
    char holder_school[MAX_LEGS][NAME_LEN];
    int grade[MAX_LEGS];
};

struct AreaTrackRecord {
    double time;
    int year;
    int month;
    int day;
    char holder[NAME_LEN];
    char holder_school[NAME_LEN];
    char pad_46[2];
    int grade;
    char pad_52[4];
};

// ---- runners -----------------------------------------------------------------

struct UniversityRunner {
    int id;
    char name[NAME_LEN];
    char pad_17[3];
    int university;
    int graduation_year;
    int grade;
    char memo[MEMO_LEN];
    char pad_113[7];
    double curve_a;
    double curve_b;
    int training_target;
    // race scratch
    int runs_this_leg;
    double leg_base_speed;
    double current_step_time;
    double leg_elapsed;
    int group_id;
    int broke_away;
    int dropped;
    int broke_away_step;
    int dropped_step;
    int group_leader;
    double fatigue_debt;
    // per grade results
    int new_year_leg_place[UNIV_GRADES];
    double new_year_leg_time[UNIV_GRADES];
    int new_year_leg[UNIV_GRADES];
    int october_leg_place[UNIV_GRADES];
    double october_leg_time[UNIV_GRADES];
    int october_leg[UNIV_GRADES];
    int november_leg_place[UNIV_GRADES];
    double november_leg_time[UNIV_GRADES];
    int november_leg[UNIV_GRADES];
    int new_year_qualifier_place[UNIV_GRADES];
    double new_year_qualifier_time[UNIV_GRADES];
    int new_year_qualifier_entry[UNIV_GRADES];
    int november_qualifier_place[UNIV_GRADES];
    double november_qualifier_time[UNIV_GRADES];
    int november_qualifier_entry[UNIV_GRADES];
    int student_half_place[UNIV_GRADES];
    double student_half_time[UNIV_GRADES];
    int student_half_entry[UNIV_GRADES];
    int league_5000_place[UNIV_GRADES];
    double league_5000_time[UNIV_GRADES];
    int league_10000_place[UNIV_GRADES];
    double league_10000_time[UNIV_GRADES];
    int league_half_place[UNIV_GRADES];
    double league_half_time[UNIV_GRADES];
    int summer_camp_entry;
    int half_meet_entry;
    int meet5000_entry;
    int meet10000_entry;
    char reserved_744[8];
    double meet_time;
    int meet_place;
    char pad_764[4];
    // per grade and 100 m step of the last leg
    double step_time[UNIV_GRADES][MAX_LEG_STEPS];
    double step_wind_loss[UNIV_GRADES][MAX_LEG_STEPS];
    double step_heat_loss[UNIV_GRADES][MAX_LEG_STEPS];
    double step_cold_loss[UNIV_GRADES][MAX_LEG_STEPS];
    int step_group[UNIV_GRADES][MAX_LEG_STEPS];
    int step_broke_away[UNIV_GRADES][MAX_LEG_STEPS];
    int step_dropped[UNIV_GRADES][MAX_LEG_STEPS];
    int speed_rating;
    int stamina_rating;
    int growth_limit;
    int best_5000;
    int best_10000;
    int best_half;
    int recent_5000;
    int recent_10000;
    int recent_half;
    int tenacity;
    int spurt;
    int theory_5000;
    int theory_10000;
    int theory_half;
    int theory_1500;
    int theory_marathon;
    int best_5000_date[3];                     // {year, month, day}
    int best_10000_date[3];
    int best_half_date[3];
    int recent_5000_date[3];
    int recent_10000_date[3];
    int recent_half_date[3];
    char reserved_53704[24];
    int entry_5000;
    char pad_53732[4];
    double base_running_power;
    int limit_breaks;
    int limit_hits;
    int growth_steps;
    int injured;
    int fatigue;
    int recovery;
    int stability;
    int condition;
    int condition_trend;
    int willpower;
    int charisma;
    int wind_tolerance;
    int heat_tolerance;
    int cold_tolerance;
    int uphill;
    int downhill;
    int solo_running;
    char pad_53812[4];
};

struct HighSchoolRunner {
    char reserved_0[28];
    int id;
    int destination_university;
    int destination_runner_slot;
    char name[NAME_LEN];
    char pad_53[3];
    int school;
    int graduation_year;
    int grade;
    char memo[MEMO_LEN];
    char pad_149[3];
    double curve_a;
    double curve_b;
    int training_target;
    int joint_practice_effort;
    int joint_practice_growths;
    int friendship;
    // race scratch
    int runs_this_leg;
    char pad_188[4];
    double leg_base_speed;
    double current_step_time;
    double leg_elapsed;
    int group_id;
    int broke_away;
    int dropped;
    int broke_away_step;
    int dropped_step;
    int group_leader;
    double early_push_debt;
    // per grade results
    int national_leg_place[HS_GRADES];
    char pad_260[4];
    double national_leg_time[HS_GRADES];
    int national_leg[HS_GRADES];
    int spring_leg_place[HS_GRADES];
    double spring_leg_time[HS_GRADES];
    int spring_leg[HS_GRADES];
    int prefecture_leg_place[HS_GRADES];
    double prefecture_leg_time[HS_GRADES];
    int prefecture_leg[HS_GRADES];
    int regional_leg_place[HS_GRADES];
    double regional_leg_time[HS_GRADES];
    int regional_leg[HS_GRADES];
    int national_meet5000_place[HS_GRADES];
    double national_meet5000_time[HS_GRADES];
    int national_meet1500_place[HS_GRADES];
    char pad_492[4];
    double national_meet1500_time[HS_GRADES];
    int meet10000_entry;
    int meet5000_entry;
    int meet1500_entry;
    char pad_532[4];
    double meet_time;
    int meet_place;
    char pad_548[4];
    double step_time[HS_GRADES][MAX_LEG_STEPS];
    int step_group[HS_GRADES][MAX_LEG_STEPS];
    int step_broke_away[HS_GRADES][MAX_LEG_STEPS];
    int step_dropped[HS_GRADES][MAX_LEG_STEPS];
    int speed_rating;
    int stamina_rating;
    int growth_limit;
    char pad_18564[4];
    double entry_1500;
    double best_5000;
    double best_1500;
    double best_10000;
    int best_5000_date[3];
    int best_1500_date[3];
    int best_10000_date[3];
    char pad_18636[4];
    double base_running_power;
    int limit_breaks;
    int limit_hits;
    int growth_steps;
    int injured;
    int fatigue;
    int recovery;
    int stability;
    int condition;
    int condition_trend;
    int willpower;
    int charisma;
    int wind_tolerance;
    int heat_tolerance;
    int cold_tolerance;
    int uphill;
    int downhill;
    int solo_running;
    char pad_18716[4];
};

// ---- schools and areas -------------------------------------------------------

struct University {
    char reserved_0[20];
    int great_coach_bonus;
    char name[NAME_LEN];
    char pad_37[3];
    int coach_salary;
    int funds;
    int board_reserve;
    int alumni_reserve;
    int board_income;
    int alumni_income;
    int fame;
    int coaching;
    int target_place;
    int summer_camp_days;
    RaceHistory new_year_history;
    RaceHistory october_history;
    RaceHistory november_history;
    RaceHistory new_year_qualifier_history;
    RaceHistory november_qualifier_history;
    int ekiden_summary[3][3];                  // New Year, October, November x SUMMARY_*
    int team_best_time[3];
    int team_best_year[3];
    LegRecordSet new_year_leg_records;
    LegRecordSet october_leg_records;
    LegRecordSet november_leg_records;
    UniversityTrackRecord track_records[3];    // 5000 m, 10000 m, half marathon
    FreshmanTrackRecord freshman_track_records[3];
    FreshmanLegRecordSet new_year_freshman_leg_records;
    FreshmanLegRecordSet october_freshman_leg_records;
    FreshmanLegRecordSet november_freshman_leg_records;
    int runs_new_year;
    int runs_october;
    int runs_november;
    int runs_new_year_qualifier;
    int runs_november_qualifier;
    int new_year_seed;
    int november_seed;
    char pad_9132[4];
    double race_team_time;
    double step_team_time[MAX_LEGS][MAX_LEG_STEPS];
};

struct HighSchool {
    char reserved_0[20];
    int great_coach_bonus;
    char reserved_24[24];
    int prefecture;
    char name[NAME_LEN];
    char pad_65[3];
    int fame;
    int coaching;
    int target_place;
    RaceHistory national_history;
    RaceHistory spring_history;
    RaceHistory prefecture_history;
    RaceHistory regional_history;
    int ekiden_summary[4][3];                  // national, spring, prefecture, regional x SUMMARY_*
    int team_best_time[4];
    int team_best_year[4];
    LegRecordSet national_leg_records;
    LegRecordSet spring_leg_records;
    LegRecordSet prefecture_leg_records;
    LegRecordSet regional_leg_records;
    SchoolTrackRecord track_records[3];        // 5000 m, 1500 m, 10000 m
    int fame_rank_national;
    int fame_rank_prefecture;
    int best7_rank_national[3];                // 1500 m, 5000 m, 10000 m
    int best7_average[3];
    int best7_rank_prefecture[3];
    int qualified_national;
    int invited_spring;
    int qualified_regional;
    int berth_via_regional;
    char pad_7140[4];
    double race_team_time;
    double step_team_time[MAX_LEGS][MAX_LEG_STEPS];
};

enum { AREA_SPARES = 100 };

struct Prefecture {
    char reserved_0[26];
    char name[NAME_LEN];
    char pad_39[1];
    int region;
    char spare_names[AREA_SPARES][NAME_LEN];
    int spare_ids[AREA_SPARES];
    // from here on the same as Region
    double spare_times[AREA_SPARES];
    int spare_values[4];
    int team_best_time[3];                     // national, spring, prefecture qualifier
    int team_best_year[3];
    char team_best_school[3][NAME_LEN];
    char pad_2623[1];
    AreaLegRecordSet national_leg_records;
    AreaLegRecordSet spring_leg_records;
    AreaLegRecordSet qualifier_leg_records;
    AreaTrackRecord track_records[3];          // 5000 m, 1500 m, 10000 m
};

// A region has no region number, so its spare lists sit 4 or 5 bytes earlier.
struct Region {
    char reserved_0[26];
    char name[NAME_LEN];
    char spare_names[AREA_SPARES][NAME_LEN];
    char pad_1339[1];
    int spare_ids[AREA_SPARES];
    char pad_1740[4];
    // from here on the same as Prefecture
    double spare_times[AREA_SPARES];
    int spare_values[4];
    int team_best_time[3];                     // national, spring, regional meet
    int team_best_year[3];
    char team_best_school[3][NAME_LEN];
    char pad_2623[1];
    AreaLegRecordSet national_leg_records;
    AreaLegRecordSet spring_leg_records;
    AreaLegRecordSet qualifier_leg_records;
    AreaTrackRecord track_records[3];
};

// One facility of the catalogue and which universities own it.
struct FacilityDef {
    int owned[NUM_UNIVERSITIES];
    char name[FACILITY_NAME_LEN];
    char description[3][FACILITY_NAME_LEN];
    int training_effect;
    int scout_effect;
    int recovery_effect;
    int price;
    int upkeep;
    int acquired_year[NUM_UNIVERSITIES];
    int service_life;
};

// One line of a chronicle, yearbook or the change history (113 bytes, no padding).
struct __attribute__((packed)) ChronicleRecord {
    int kind;                                  // year >= 1, -1 continuation, -2 empty line
    int month;
    int day;
    char text[CHRONICLE_TEXT_LEN];
};

// ---- high-school record book -------------------------------------------------

// All-time top 10 of one high-school track event (500 bytes).
struct HsTrackTopTen {
    double_a4 time[TOP10];                     // 59940.0 = empty place
    int year[TOP10];
    int month[TOP10];
    int day[TOP10];
    char runner[TOP10][NAME_LEN];
    char school[TOP10][NAME_LEN];
    int grade[TOP10];
};

// All-time top 10 of each leg of a high-school ekiden (leg-major).
struct HsLegTopTen {
    int time[MAX_LEGS][TOP10];                 // 59940 = empty place
    int year[MAX_LEGS][TOP10];
    char name[MAX_LEGS][TOP10][NAME_LEN];
    char school[MAX_LEGS][TOP10][NAME_LEN];
    int grade[MAX_LEGS][TOP10];
};

struct HsRaceRecord {
    int time;                                  // 360001 = none
    int year;
    char team[NAME_LEN];
    char pad_21[3];
};

struct HsRecordBook {
    HsTrackTopTen track5000_top10;
    char pad_500[4];
    HsTrackTopTen track1500_top10;
    char pad_1004[4];
    HsTrackTopTen track10000_top10;
    HsLegTopTen national_leg_top10;
    HsLegTopTen spring_leg_top10;
    HsRaceRecord national_race_record;
    HsRaceRecord spring_race_record;
    char pad_16756[4];
};

// ---- the world's tables ------------------------------------------------------

extern UniversityRunner university_runners[UNIV_RUNNERS];
extern UniversityRunner last_race_university_runners[UNIV_RUNNERS];
extern UniversityRunner race_runners_new_year[RACE_RUNNERS_NEW_YEAR];
extern UniversityRunner race_runners_october[RACE_RUNNERS_OCTOBER];
extern UniversityRunner race_runners_november[RACE_RUNNERS_NOVEMBER];
extern UniversityRunner race_runners_new_year_qualifier[RACE_RUNNERS_NEW_YEAR_QUALIFIER];
extern UniversityRunner race_runners_november_qualifier[RACE_RUNNERS_NOVEMBER_QUALIFIER];
extern UniversityRunner graduate_view_university_runners[GRADUATE_VIEW_COUNT];
extern UniversityRunner graduate_read_university_runner;

extern HighSchoolRunner high_school_runners[HS_RUNNERS];
extern HighSchoolRunner university_runner_hs_careers[UNIV_RUNNERS];
extern HighSchoolRunner hs_race_runners[HS_RACE_MAX_RUNNERS];
extern HighSchoolRunner graduate_view_hs_careers[GRADUATE_VIEW_COUNT];
extern HighSchoolRunner graduate_read_hs_career;

extern University universities[NUM_UNIVERSITIES];
extern University last_race_universities[NUM_UNIVERSITIES];
extern HighSchool high_schools[NUM_HIGH_SCHOOLS];
extern HighSchool hs_race_schools[HS_RACE_MAX_TEAMS];
extern Prefecture prefectures[NUM_PREFECTURES];
extern Region regions[NUM_REGIONS];
extern FacilityDef facility_defs[NUM_FACILITIES];

extern HsRecordBook hs_record_book;

static_assert(sizeof university_runners == 86105600 && sizeof high_school_runners == 488872800 &&
              sizeof university_runner_hs_careers == 29952000 && sizeof hs_race_runners == 50263200 &&
              sizeof universities == 2285760 && sizeof high_schools == 96019632 &&
              sizeof hs_race_schools == 9872208 && sizeof prefectures == 238384 && sizeof regions == 55792 &&
              sizeof facility_defs == 74800, "world table sizes");

// Texts of records read from a file (the save set, snapshots, the graduates
// file): every char[] field of each record ended within its field on a
// character boundary (end_file_text), so that nothing prints past it.
void end_univ_runner_texts(UniversityRunner* runners, int count);
void end_hs_runner_texts(HighSchoolRunner* runners, int count);
void end_university_texts(University* records, int count);
void end_high_school_texts(HighSchool* records, int count);
// The numbers of the runner and school copies read from a race snapshot that
// the screens only show (fatigue, condition, counts, ratings, attributes,
// the steps' marks; the places of the schools' race histories). Each keeps
// whatever a game writes there; one beyond is held to the value its table in
// core/snapshot_holds.cpp names, which every screen draws as no value.
void hold_shown_univ_runner_numbers(UniversityRunner* runners, int count);
void hold_shown_hs_runner_numbers(HighSchoolRunner* runners, int count);
void hold_shown_university_numbers(University* records, int count);
void hold_shown_high_school_numbers(HighSchool* records, int count);
// Every text of the tables and record books that a load of the save set reads.
void end_saved_texts();
// The same but for the runner and school tables, which the load ends as it
// reads them: the graduate views, the areas, the facilities, the record books.
void end_other_saved_texts();

// At start-up: huge pages for the large tables and their pre-fault while the
// title and the MENU wait. The wait comes before a new game or a load fills
// them; the stop (which joins without finishing) before the program ends.
void prepare_world_memory();
void wait_for_world_memory();
void stop_world_memory_prefault();

#include "core/world_layout.h"
#include "core/game_values.h"
