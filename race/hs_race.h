// High-school relay races: the race descriptor of the four relays (prefecture
// qualifiers, regional meets, national high-school ekiden, spring ekiden),
// the 100 m step engine, the leg and race results with their record books,
// the per-race result tables and the history file layouts their readers share.
//
// A race is run as: prepare_hs_race_leg(l), then run_hs_race_step(l, s) for
// every step of the leg, then record_hs_leg_results(l); after the last leg
// the after-race steps in hs_driver.cpp. Everything works on the race at hand
// (hs_race) and its field (hs_race_school_ids, hs_race_runner_ids).
#pragma once

#include <cstddef>

#include "core/world.h"
#include "race/snapshot_header.h"

// ---- the race descriptor -----------------------------------------------------------

// Codes of the four relays as the time analysis and the live view take them.
enum HsRaceKind { HS_KIND_PREFECTURE = 0, HS_KIND_NATIONAL = 1, HS_KIND_REGIONAL = 2, HS_KIND_SPRING = 3 };

// What one race of the relay covers.
enum HsAreaKind { HS_AREA_NONE, HS_AREA_PREFECTURE, HS_AREA_REGION };

// What the race decides after its fatigue step.
enum HsAfterRule { HS_AFTER_NONE, HS_AFTER_TARGET_PLACES, HS_AFTER_QUALIFY, HS_AFTER_REGIONAL_BERTH };

// Everything in which the four high-school relays differ. The file names and
// texts with %d take the area (prefecture or region; unused by the national
// and spring races); the texts with a leading %s take the area's name ("" for
// the national and spring races).
struct HsRaceDesc {
    int relay;                                       // HsRelay of entry/hs_lineups.h
    int kind;                                        // HsRaceKind
    int area_kind;                                   // HsAreaKind
    int course_caller;                               // CourseCaller of entry/course.h
    int (HighSchoolRunner::*entry)[HS_GRADES];       // leg per grade, -1 = not entered
    double (HighSchoolRunner::*leg_time)[HS_GRADES];
    int (HighSchoolRunner::*leg_place)[HS_GRADES];
    RaceHistory HighSchool::*history;
    LegRecordSet HighSchool::*leg_records;           // the school's own leg bests
    int school_record_index;                         // ekiden_summary row, team_best_* element of a school
    int area_record_index;                           // team_best_* element of a Prefecture or Region
    AreaLegRecordSet Prefecture::*prefecture_leg_records;
    AreaLegRecordSet Region::*region_leg_records;
    HsLegTopTen HsRecordBook::*top10;                // null: the leg record is the area's own
    HsRaceRecord HsRecordBook::*race_record;         // null: the race record is the area's team best
    int after_rule;                                  // HsAfterRule
    int fame_lines;                                  // lines of the fame table (places 0..)
    int leg_prize_fame;
    int every_school_fame;                           // max(0, 10 - i / m) for place i
    int race_chronicle_places;                       // lines of nenpyou_ekiden_koukou.dat, 0 = no entry
    int chronicle_legs;                              // leg lines of a school's chronicle block
    const char* comparison_file;
    const char* comparison_last_file;
    const char* analysis_file;
    const char* summary_file;                        // %d = school number
    const char* overview_file;
    const char* top10_file;
    const char* winners_file;
    const char* snapshot_file;
    const char* fame_file;
    const char* fame_missing;
    const char* progress_leg;                        // "%s...%d区の走路を準備中です…  "
    const char* progress_files;
    const char* progress_snapshot;
    const char* yearbook_line;                       // "%s... %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位"
    const char* race_chronicle_header;               // "%s" area name, then temperature and wind
    const char* school_chronicle_header;
    int event_kind;                                  // SeasonEventKind: the edition due
    const char* title;                               // "全国高校駅伝": the race in messages
};

extern const HsRaceDesc hs_races[4];                 // by HsRelay

// The race at hand and its area (prefecture or region, 0 for the others):
// set by the driver; the engine and the result steps work on them.
extern const HsRaceDesc* hs_race;
extern int hs_race_area;

// ---- the field -------------------------------------------------------------------

// Schools (hs_race_school_ids[0..count)) and runners (hs_race_runner_ids) of
// the race being run or shown: set by the driver from the list it built;
// views, predictions and information screens read them. Not saved.
extern int hs_race_team_count;
extern int hs_race_runner_count;

// Builds the field of the race at hand into hs_race_school_ids and
// hs_race_runner_ids (bounded by 179 schools and 2685 runners); returns the
// number of schools.
int build_hs_race_field();

// ---- engine work tables ----------------------------------------------------------

// Runners of the current leg in order of arrival at the end of the step (the
// first hs_leg_runner_count entries); their keys in hs_sort_keys.
extern int hs_step_order[HS_RACE_MAX_RUNNERS];
extern int hs_leg_runner_count;

// ---- per-race result tables -------------------------------------------------------

// By school number: the last edition each school ran of the last race run or read.
extern int hs_school_places[NUM_HIGH_SCHOOLS];
extern double hs_school_team_times[NUM_HIGH_SCHOOLS];
extern int hs_summary_places_after_leg[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern char hs_summary_runner_names[NUM_HIGH_SCHOOLS][MAX_LEGS][NAME_LEN];
extern int hs_summary_runner_grades[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern int hs_summary_leg_places[NUM_HIGH_SCHOOLS][MAX_LEGS];
extern double hs_summary_leg_times[NUM_HIGH_SCHOOLS][MAX_LEGS];

// The overview of one race.
extern int hs_overview_places[NUM_HIGH_SCHOOLS];               // -1 outside the field
extern double hs_overview_team_times[NUM_HIGH_SCHOOLS];        // 360001.0 outside the field
extern char hs_overview_leg_winner_names[MAX_LEGS][NAME_LEN];
extern int hs_overview_leg_winner_grades[MAX_LEGS];
extern char hs_overview_leg_winner_schools[MAX_LEGS][NAME_LEN];
extern double hs_overview_leg_winner_times[MAX_LEGS];
extern int hs_overview_record_broken;
extern int hs_overview_leg_records_broken[MAX_LEGS];

// The best ten of each leg of one edition, [leg][leg place].
extern char hs_leg_top10_names[MAX_LEGS][TOP10][NAME_LEN];
extern int hs_leg_top10_grades[MAX_LEGS][TOP10];
extern char hs_leg_top10_schools[MAX_LEGS][TOP10][NAME_LEN];
extern double hs_leg_top10_times[MAX_LEGS][TOP10];

// By field index: the rank of the school's leg runner among the leg's runners
// by his best 1500 m (5000 m and 10000 m in univ_race.h).
extern int leg_entry_rank_1500[HS_RACE_MAX_TEAMS][MAX_LEGS];

// ---- file layouts ------------------------------------------------------------------

#pragma pack(push, 1)
// One school's last result in a relay (last_gaiyou_koukougoto%d.dat).
struct SchoolRaceSummary {
    int year;
    int place;
    double team_time;
    int places_after_leg[MAX_LEGS];
    char runner_names[MAX_LEGS][NAME_LEN];
    int runner_grades[MAX_LEGS];
    int leg_places[MAX_LEGS];
    double leg_times[MAX_LEGS];
};

// One race's whole field and leg prizes (last_gaiyou_zenkoku.dat and the area files).
struct RaceOverview {
    int year;
    int places[NUM_HIGH_SCHOOLS];
    double team_times[NUM_HIGH_SCHOOLS];
    char leg_winner_names[MAX_LEGS][NAME_LEN];
    int leg_winner_grades[MAX_LEGS];
    char leg_winner_schools[MAX_LEGS][NAME_LEN];
    double leg_winner_times[MAX_LEGS];
    int record_broken;
    int leg_records_broken[MAX_LEGS];
};

// The best ten of each leg of one edition (last_kukantop10_*.dat).
struct LegTopTenFile {
    int year;
    char names[MAX_LEGS][TOP10][NAME_LEN];
    int grades[MAX_LEGS][TOP10];
    char schools[MAX_LEGS][TOP10][NAME_LEN];
    double times[MAX_LEGS][TOP10];
};
#pragma pack(pop)

static_assert(sizeof(SchoolRaceSummary) == 676, "SchoolRaceSummary size");
static_assert(offsetof(SchoolRaceSummary, place) == 4 && offsetof(SchoolRaceSummary, team_time) == 8 &&
                  offsetof(SchoolRaceSummary, places_after_leg) == 16 &&
                  offsetof(SchoolRaceSummary, runner_names) == 96 && offsetof(SchoolRaceSummary, runner_grades) == 356 &&
                  offsetof(SchoolRaceSummary, leg_places) == 436 && offsetof(SchoolRaceSummary, leg_times) == 516,
              "SchoolRaceSummary layout");
static_assert(sizeof(RaceOverview) == 21740, "RaceOverview size");
static_assert(offsetof(RaceOverview, places) == 4 && offsetof(RaceOverview, team_times) == 6968 &&
                  offsetof(RaceOverview, leg_winner_names) == 20896 &&
                  offsetof(RaceOverview, leg_winner_grades) == 21156 &&
                  offsetof(RaceOverview, leg_winner_schools) == 21236 &&
                  offsetof(RaceOverview, leg_winner_times) == 21496 && offsetof(RaceOverview, record_broken) == 21656 &&
                  offsetof(RaceOverview, leg_records_broken) == 21660,
              "RaceOverview layout");
static_assert(sizeof(LegTopTenFile) == 7604, "LegTopTenFile size");
static_assert(offsetof(LegTopTenFile, names) == 4 && offsetof(LegTopTenFile, grades) == 2604 &&
                  offsetof(LegTopTenFile, schools) == 3404 && offsetof(LegTopTenFile, times) == 6004,
              "LegTopTenFile layout");

// The high-school snapshot (last.dat): the shared header (course, weather), the field's runner and
// school copies in hs_race_runners / hs_race_schools (whole buffers), their
// ids and the record flags.
enum : long long {
    HS_SNAPSHOT_RUNNERS_AT = SNAPSHOT_HEADER_SIZE,
    HS_SNAPSHOT_SCHOOLS_AT = HS_SNAPSHOT_RUNNERS_AT + (long long)sizeof(HighSchoolRunner) * HS_RACE_MAX_RUNNERS,
    HS_SNAPSHOT_RUNNER_IDS_AT = HS_SNAPSHOT_SCHOOLS_AT + (long long)sizeof(HighSchool) * HS_RACE_MAX_TEAMS,
    HS_SNAPSHOT_SCHOOL_IDS_AT = HS_SNAPSHOT_RUNNER_IDS_AT + 4LL * HS_RACE_MAX_RUNNERS,
    HS_SNAPSHOT_FLAGS_AT = HS_SNAPSHOT_SCHOOL_IDS_AT + 4LL * HS_RACE_MAX_TEAMS,
    HS_SNAPSHOT_SIZE = HS_SNAPSHOT_FLAGS_AT + 4LL + 4LL * MAX_LEGS,
};
static_assert(HS_SNAPSHOT_SCHOOLS_AT == 50311296 && HS_SNAPSHOT_RUNNER_IDS_AT == 60183504 &&
                  HS_SNAPSHOT_SCHOOL_IDS_AT == 60194244 && HS_SNAPSHOT_FLAGS_AT == 60194960 &&
                  HS_SNAPSHOT_SIZE == 60195044,
              "high-school snapshot layout");

// The edition a reader takes: the year the file must store and the race
// history whose latest places the save keeps (null: the year alone).
struct HsEdition {
    int year;
    RaceHistory HighSchool::*history;
    int slot = 0;   // the place_by_year slot that holds that edition's places
};
// The edition of a relay that this play ran last (in an area of an area
// relay), from the date and the saved turn flags, with the race's history
// and where in it the places of that edition stand.
HsEdition hs_edition_due(const HsRaceDesc& race, int area);
// The saved flag that marks the relay run (in an area of an area relay) in
// today's turn; null for an area out of range.
int* hs_race_done_flag(const HsRaceDesc& race, int area);
// The message of a screen whose file holds another edition than due.
const char* hs_missing_edition_text(const HsRaceDesc& race, const HsEdition& due);

// Writers: 0 on success, -1 on failure (the old file is kept). Each reader
// takes a file of exactly its size that holds the edition due into the
// result tables above (the summary at index `school`) and returns
// HS_FILE_READ; a file of the edition's year whose places are not the save's
// (a summary's place of its school, an overview's place of each school it
// places) is another play's: that and any other year return
// HS_FILE_OTHER_EDITION; any other size, a missing or unreadable file
// returns HS_FILE_UNREADABLE. Both leave the tables alone. The year read
// goes to *year.
enum { HS_FILE_UNREADABLE = 0, HS_FILE_READ = 1, HS_FILE_OTHER_EDITION = 2 };
int write_school_race_summary(const char* path, int school);
int read_school_race_summary(const char* path, int school, const HsEdition& due, int* year);
int write_race_overview(const char* path);
int read_race_overview(const char* path, const HsEdition& due, int* year);
int write_leg_top_ten_file(const char* path);
int read_leg_top_ten_file(const char* path, const HsEdition& due, int* year);
// Copies the field into hs_race_runners / hs_race_schools and writes the snapshot.
int write_hs_race_snapshot(const char* path);
// Reads a snapshot of relay kind (HsRaceKind) with a field of n schools into
// the last-race copies. A file missing, of another size, with a header word
// out of range (the checks of snapshot_header_in_range), a pool or school
// number out of range, a field runner copy with a grade or school out of
// range, or a place or time out of the ranges of core/race_numbers.h (the
// field runners' place and time in this relay and step times at their grade,
// and their best times; the field schools' team times and step team times)
// is refused with the copies untouched; a failed read leaves an empty race
// (0 legs). The runners' results in the other relays and at earlier grades
// and the school copies' relay histories are not checked: they describe the
// past, and the screens draw an impossible one as dashes. A whole file of
// another edition than due (its year, or the field schools' places in it
// against the save's) is HS_SNAPSHOT_OTHER_EDITION, the copies untouched.
enum { HS_SNAPSHOT_LOADED, HS_SNAPSHOT_REFUSED, HS_SNAPSHOT_EMPTIED, HS_SNAPSHOT_OTHER_EDITION };
int read_hs_race_snapshot(const char* path, int kind, int n, const HsEdition& due);

// ---- the engine --------------------------------------------------------------------

// Leg start: base speed and cleared scratch of every field runner, the runners
// of the leg with their leg time at 0.
void prepare_hs_race_leg(int leg);
// One 100 m step of every runner of the leg, committed into the histories.
void run_hs_race_step(int leg, int step);

// ---- results -----------------------------------------------------------------------

// After leg l: leg places, the leg record books with the record-comparison
// file, the area leg records and each school's own.
void record_hs_leg_results(int leg);
// After the race: history shift (HISTORY_SHIFT of univ_history.h) and the
// final order of the field into school_order[0..n) with this edition's
// places and times in the race's history.
void shift_hs_race_history();
void rank_hs_race_field();
// Race record with the record-comparison file, area team bests, own team
// bests, wins, appearances and best places.
void record_hs_race_records();
// hs_school_places, hs_school_team_times and the hs_summary_* tables.
void build_hs_race_summaries();
// team_elapsed_by_step, team_position_by_step and the three leg-entry ranks of
// field indices 0..n-1, from copies of the field (the snapshot buffers after
// a race, or a snapshot read back for a replay): school k is schools[k] with
// number school_ids[k]; its runner of leg l is the first of runners[0..count)
// of that school whose entry at his grade is l, over the course of leg_count
// legs of leg_length steps (the race's own, or the copies'). The ranking leaves the field
// indices in school_order[0..n).
void build_hs_position_tables(const HighSchool* schools, const int* school_ids, int n,
                              const HighSchoolRunner* runners, int runner_count,
                              int (HighSchoolRunner::*entry)[HS_GRADES], int leg_count, const int* leg_length);

// ---- drivers -------------------------------------------------------------------------

void run_national_hs_ekiden();
void run_spring_ekiden();
void run_prefecture_qualifier(int prefecture);
void run_regional_meet(int region);
// Every race of an event told to the history's log ahead, inside the step
// over all of them that the caller made.
void prefecture_qualifiers_ahead();
void regional_meets_ahead();
void hs_relay_areas_ahead(const HsRaceDesc& race, int areas);
// The shared driver of the four relays.
void run_hs_relay(const HsRaceDesc& race, int area);
// 1 when the race belongs to the player's area: the prefecture of his high
// school or its region (whether or not the school runs); always for the
// national and spring races. Only such a race has a prediction, the coach's
// career block, the position tables and the view.
int hs_race_in_player_area(const HsRaceDesc& race, int area);
// The decisions after the fatigue step, on the final order in school_order:
// next season's target places (national), the qualifiers' flags, and the
// regional berth (berth_via_regional cleared at region 0).
void set_hs_target_places();
void set_prefecture_qualification();
void give_regional_berth(int region);
// The fame every school of a prefecture qualifier of n schools gains at
// place i: max(0, 10 - i / m) with m = max(1, n / 10).
int every_school_fame(int place, int n);

// ---- screens of other subsystems the drivers open ----------------------------------

void show_national_hs_ekiden_prediction();
void show_spring_ekiden_prediction();
void show_prefecture_qualifier_prediction(int prefecture);
void show_regional_meet_prediction(int region);
// The live view of the race of that kind (HsRaceKind) and area: the key loop
// around its frame, until the end dialog is confirmed (hs_view_loop.cpp).
void hs_live_view_loop(int race_kind, int area);
