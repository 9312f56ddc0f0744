// The last edition of each high-school relay looked back on: the result
// summaries of a school and of a race, read from the driver's summary files.
#pragma once

struct HsRaceDesc;

// The relay of a race code (0 prefecture qualifier, 1 national, 2 regional
// meet, 3 spring ekiden), or null.
const HsRaceDesc* hs_race_of_code(int race_code);

// 1 once the race has had an edition in this game by the given date.
int hs_race_summary_held(int race_code, int year, int month, int day);

// A school's result in the last edition: its place, time and legs. The loop
// shows "前回大会は出場していません" for a school that did not run, and
// "データがありません" for a summary file missing or of another size.
void draw_hs_team_result_summary(int school, int race_code);
void hs_team_result_summary_loop(int school, int race_code);
// The first ten places of the race (of the school's prefecture or region for
// codes 0 and 2) with the leg prizes; a click on a prize shows the leg's top 10.
void draw_hs_race_result_summary(int school, int race_code);
void hs_race_result_summary_loop(int school, int race_code);
