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

// The sum of the first count step times.
double standings_steps_sum(const double* steps, int count);

// The point of the rearmost team at `distance` metres: the first leg whose
// end lies beyond it, the metres into that leg as km and tenths, and the
// whole steps (at most out->steps, the shown leg's length, on entry).
void standings_point(int leg_count, const int* leg_length, double distance, StandingsRows* out);

// The university standings of leg `leg` from the view state (team_distance,
// team_current_leg, university_order, the finished count, view_3d).
void compute_univ_standings(const UnivRaceDesc& race, const UnivRaceSource& source, int leg, StandingsRows* out);

// The record lines' four times at the standings' point.
struct RecordLineTimes {
    double race_total, race_point, leg_total, leg_point;
};
void compute_record_lines(int leg_count, const int* leg_length, int leg, int steps, RecordLineTimes* out);

// One standings screen as drawn: the rows resolved to texts and frames.
struct StandingsLine {
    const char* team_name;
    double team_time;
    int team_is_player;
    const char* runner_name;          // null: the place alone
    int runner_grade;
    const char* runner_team;
    double runner_time;
    int runner_is_player;
};
struct StandingsScreen {
    int leg;                          // 0-based
    int leg_length;                   // 100 m steps
    const StandingsRows* rows;
    int first_place;                  // place of the first line, 0-based
    int line_count;
    StandingsLine lines[20];
    const char* team_header;          // "大学名" or "高校名"
    const char* runner_team_header;   // "所属大学" or "所属高校"
    const char* footer;
    int page, page_count;             // page_count 0: no page line
    int record_lines;                 // 1: draw the record lines
    RecordLineTimes records;
    int record_grades;                // HS_GRADES or UNIV_GRADES: the record holders' grades
};
void draw_standings_screen(const StandingsScreen& screen);
// The key loop of the standings tables: view_leg (and, when paged,
// hs_standings_page) brought into range, drawn, then R or "戻る" close and
// the arrows switch with wrap, redrawing through redraw(arg).
void standings_loop(int last_leg, int last_page, int paged, void (*redraw)(const void*), const void* arg);

// ---- time analysis

// One member of the time analysis: university or high school, live or replay.
struct AnalysisMember {
    int university;                   // 1 university ekiden, 0 high-school relay
    int replay;
    int race;                         // race code (university) or race kind (high school)
    int index;                        // prefecture or region of a high-school race
    const HsInfoRace* hs;             // the high-school field and view (null for universities)
};

enum { ANALYSIS_FILE_SIZE = 4805160, ANALYSIS_EXTRA_FILE_SIZE = 1253520 };

// The member's analysis files into race_analysis (and race_analysis_extra,
// zeroed when its file is missing or of another size): ANALYSIS_READ when the
// main file was read whole, ANALYSIS_UNREADABLE when it is missing, of
// another size or unreadable, or the race has no such file. The files store
// no year: which edition they hold is not told.
enum { ANALYSIS_UNREADABLE = 0, ANALYSIS_READ = 1 };
int read_analysis_files(const AnalysisMember& m);
// F of the member, stored in field_team_count.
int analysis_field_size(const AnalysisMember& m);
// 1 when every team still running has left analysis_leg.
int analysis_leg_done(const AnalysisMember& m, int field);
// The sort key of a record in a column (0..19 university, 0..18 high school).
double analysis_sort_value(const AnalysisMember& m, int runner, int column);
// The rows of the table page into analysis_row_runners; the count.
int compute_analysis_rows(const AnalysisMember& m, int field);
// The drawn text of a cell: "%+d秒" cut toward zero, "%2d分%02d秒" of a time.
void analysis_effect_text(char* out, int size, double seconds);

// ---- speed graph

// The main runner's figures over the L steps of his leg; ok 0 (all figures
// 0) when L, a step time or the total is not above 0.
struct SpeedStats {
    int ok;
    double average, top, low;
};
void compute_speed_stats(const double* times, int steps, SpeedStats* out);
// Screen x of the end of step count i, and y of a speed, cut toward zero.
int speed_graph_x(int i, int steps);
int speed_graph_y(double speed);

// ---- position graph

// The steps plotted up to distance_m (whole 100 m steps ending at or before
// it) with the places after them; best, worst and current are 0-based.
struct PositionPlot {
    int steps;
    int best, worst, current;
    int places[MAX_LEGS * MAX_LEG_STEPS];
};
void compute_position_plot(int team, int leg_count, const int* leg_length, double distance_m, PositionPlot* out);

// ---- New Year instruction summary

// A runner's rank on the leg by one best (0 5000 m, 1 10000 m, 2 half): 1 +
// the runners of other universities on that New Year leg with a strictly
// better best.
int instruction_best_rank(int runner, int university, int leg, int which);
// The start-dash line's text at (2,100) and its trance result (null: none).
const char* start_dash_text(int university, int leg1_done, const char** trance);

// ---- high-school tables

// A high-school relay's per-grade leg, place and time fields.
struct HsRelayFields {
    int (HighSchoolRunner::*leg)[HS_GRADES];
    int (HighSchoolRunner::*place)[HS_GRADES];
    double (HighSchoolRunner::*time)[HS_GRADES];
};
extern const HsRelayFields hs_relay_fields[4];   // prefecture, regional, national, spring

// The field size of a passed race, held to 0..HS_RACE_MAX_TEAMS.
int hs_info_team_count(const HsInfoRace& race);
// The teams that run (every team, or those whose place is not -1); team k
// runs; school h runs (its first team runs, or it is no team of the race).
int hs_info_field_size(const HsInfoRace& race);
int hs_info_team_runs(const HsInfoRace& race, int k);
int hs_info_school_runs(const HsInfoRace& race, int school);
// The id of runner i of the list: live a pool index, in a replay the copy
// index i; -1 when it is not one.
int hs_info_runner(const HsInfoRace& race, int i);
// The record of a runner id, and of team k (null when none).
const HighSchoolRunner* hs_info_runner_record(const HsInfoRace& race, int id);
const HighSchool* hs_info_school_record(const HsInfoRace& race, int k);
// The course of the race: the loaded one live, the copies' in a replay.
int hs_info_leg_count(const HsInfoRace& race);
int hs_info_leg_length(const HsInfoRace& race, int leg);

// The page's runners of the leg by the sort key, as hs_sort_ids leaves them
// (at most 20, from place 20 × page); the count.
int hs_leg_entry_rows(const HsInfoRace& race, const HsRelayFields& f, int leg, int key, int page, int rows[20]);

// The high-school standings of leg `leg` from the passed view state; the
// lists hold every place (the draw shows a page of them).
void compute_hs_standings(const HsInfoRace& race, const HsRelayFields& f, int leg, StandingsRows* out);
