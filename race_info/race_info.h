// The race information screens that the race views and replays open: the
// leg-entry tables (E), the leg standings (R), the time analysis (B) with its
// glossary and speed graph, the position graph (G), and the New Year
// instruction summary and notes. Each table is a draw function and its input
// loop; the pages draw once and wait for their back button. None of them
// changes the race; they return to the caller, which redraws.
#pragma once

#include "core/world.h"

// ---- view state, kept from one opening to the next (not saved) ----------------

extern int entry_table_leg;           // leg of every leg-entry table, 0-based
extern int entry_table_sort_key;      // 0..3: school, then the three bests
extern int entry_table_page;          // page of the high-school entry tables
extern int view_leg;                  // leg of every standings table
extern int hs_standings_page;         // page of the high-school standings
extern int field_team_count;          // teams of the race a standings or analysis table shows
extern int analysis_leg;              // leg of the time analysis
extern int analysis_sort_column;      // 0..19 (university) or 0..18 (high school); 1 at start
extern int analysis_scroll_x;         // 0, -200 .. -1600
extern int analysis_page;             // page of the high-school analysis
extern int analysis_row_runners[20];  // pool index drawn in each analysis row, -1 none
extern int speed_graph_main_runner;   // pool index of the speed graph's main runner, -1 none

// ---- a high-school race as its view passes it ------------------------------------

// The field of a high-school relay and the state its view left at the race
// clock; the high-school race views and replays fill one and pass it on.
struct HsInfoRace {
    int team_count;                   // n, the schools of the field
    const int* school_ids;            // [n] school of each team index
    const int* runner_ids;            // [15n] pool indices of the field's runners, in list order
    const int* order;                 // [n] team indices in running order, finished teams first
    const int* current_leg;           // [n] leg each team is on, -1 once finished
    const double* distance;           // [n] metres covered at the clock
    int replay;                       // 1: the last-race copies (runner i of the list is hs_race_runners[i],
                                      // team k hs_race_schools[k], the course last_race_*); runner_ids
                                      // still hold the pool indices for the analysis file
    const int* place = nullptr;       // [n] place at the clock, -1 for a team outside the field
                                      // (teams outside it follow the field in order); null: every team runs
};

// ---- leg-entry tables ---------------------------------------------------------------

void draw_new_year_ekiden_leg_entries(int before_race);
void new_year_ekiden_leg_entries_loop(int before_race);
void draw_november_ekiden_leg_entries();
void november_ekiden_leg_entries_loop();
void draw_october_ekiden_leg_entries();
void october_ekiden_leg_entries_loop();
void draw_new_year_ekiden_replay_leg_entries();
void new_year_ekiden_replay_leg_entries_loop();
void draw_november_ekiden_replay_leg_entries();
void november_ekiden_replay_leg_entries_loop();
void draw_october_ekiden_replay_leg_entries();
void october_ekiden_replay_leg_entries_loop();

void draw_prefecture_qualifier_leg_entries(int prefecture, const HsInfoRace& race);
void prefecture_qualifier_leg_entries_loop(int prefecture, const HsInfoRace& race);
void draw_regional_meet_leg_entries(int region, const HsInfoRace& race);
void regional_meet_leg_entries_loop(int region, const HsInfoRace& race);
void draw_national_hs_ekiden_leg_entries(const HsInfoRace& race);
void national_hs_ekiden_leg_entries_loop(const HsInfoRace& race);
void draw_spring_ekiden_leg_entries(const HsInfoRace& race);
void spring_ekiden_leg_entries_loop(const HsInfoRace& race);
// The one of the four above for race_kind (HsRaceKind) and its area.
void hs_race_leg_entries_loop(int race_kind, int area, const HsInfoRace& race);

// ---- leg standings -------------------------------------------------------------------

void draw_october_ekiden_leg_standings();
void october_ekiden_leg_standings_loop();
void draw_november_ekiden_leg_standings();
void november_ekiden_leg_standings_loop();
void draw_new_year_ekiden_leg_standings();
void new_year_ekiden_leg_standings_loop();
void draw_new_year_ekiden_replay_leg_standings();
void new_year_ekiden_replay_leg_standings_loop();
void draw_november_ekiden_replay_leg_standings();
void november_ekiden_replay_leg_standings_loop();
void draw_october_ekiden_replay_leg_standings();
void october_ekiden_replay_leg_standings_loop();

void draw_prefecture_qualifier_leg_standings(int prefecture, const HsInfoRace& race);
void prefecture_qualifier_leg_standings_loop(int prefecture, const HsInfoRace& race);
void draw_regional_meet_leg_standings(int region, const HsInfoRace& race);
void regional_meet_leg_standings_loop(int region, const HsInfoRace& race);
void draw_national_hs_ekiden_leg_standings(const HsInfoRace& race);
void national_hs_ekiden_leg_standings_loop(const HsInfoRace& race);
void draw_spring_ekiden_leg_standings(const HsInfoRace& race);
void spring_ekiden_leg_standings_loop(const HsInfoRace& race);
// The one of the four above for race_kind (HsRaceKind) and its area.
void hs_race_leg_standings_loop(int race_kind, int area, const HsInfoRace& race);

// ---- time analysis, glossary, speed graph ---------------------------------------------

// race_code 1 New Year, 10 October, 11 November.
void draw_univ_time_analysis(int race_code);
void univ_time_analysis_loop(int race_code);
void draw_univ_replay_time_analysis(int race_code);
void univ_replay_time_analysis_loop(int race_code);
// race_kind 0 prefecture qualifier (index = prefecture), 1 national (0),
// 2 regional meet (index = region), 3 spring ekiden (0). The replay passes the
// stored field: runner_ids = last_race_hs_runner_ids.
void draw_hs_time_analysis(int race_kind, int index, const HsInfoRace& race);
void hs_time_analysis_loop(int race_kind, int index, const HsInfoRace& race);
void draw_hs_replay_time_analysis(int race_kind, int index, const HsInfoRace& race);
void hs_replay_time_analysis_loop(int race_kind, int index, const HsInfoRace& race);

void show_time_analysis_glossary();
// The speed of speed_graph_main_runner over analysis_leg; compare_runner -1 = none.
void show_speed_graph(int is_university, int is_replay, int race, int compare_runner);

// ---- position graph, New Year instruction pages ---------------------------------------

// team: university number, or the team index of a high-school race.
void show_position_graph(int team, int is_university, int is_replay, double distance_m);
void show_instruction_summary(int university);
void show_pace_instruction_notes();
void show_coach_call_notes();
