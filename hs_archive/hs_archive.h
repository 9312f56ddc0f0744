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
// The rows of a school's summary as read (hs_school_places, hs_summary_*):
// "総合%s位 %s" at (x, y), the column heads 30 below, then one row for each of
// its first legs legs. Places and times a race cannot give show as dashes
// (place_text, time_text).
void draw_school_summary(int school, int legs, int x, int y);
void hs_team_result_summary_loop(int school, int race_code);
// The first ten places of the race (of the school's prefecture or region for
// codes 0 and 2) with the leg prizes; a click on a prize shows the leg's top 10.
void draw_hs_race_result_summary(int school, int race_code);
// The rows of a race overview as read (hs_overview_*): places 1..10 with
// school and team time (only the schools in the area of the given school's
// race; every school when race is null), then "区間賞" and the prizes of the
// first prize_legs legs in prize_colour. Times a race cannot give show as
// dashes (time_text).
void draw_overview_rows(const HsRaceDesc* race, int school, int prize_legs, unsigned prize_colour);
void hs_race_result_summary_loop(int school, int race_code);

// ---- the 3-D replays of the previous relays, over the last-race copies ------------

struct HsViewSource;

// The teams of the replayed race of that kind (HsRaceKind) and area.
int hs_replay_team_count(int race_kind, int area);
// The copies as a frame source: the field of the viewer, the copies' course,
// year and weather, no record lines, the fatigue as stored.
void last_race_hs_view_source(HsViewSource* source, int race_kind, int area);

// One frame each, flipped.
void draw_prefecture_qualifier_replay(int prefecture);
void draw_regional_meet_replay(int region);
void draw_national_hs_ekiden_replay();
void draw_spring_ekiden_replay();
// The replay loops ("VTR再生" of the viewers): set up once per viewer visit,
// left by "イベント終了＞＞" or ENTER.
void prefecture_qualifier_replay_loop(int prefecture);
void regional_meet_replay_loop(int region);
void national_hs_ekiden_replay_loop();
void spring_ekiden_replay_loop();
// The replay's leg entries (E) and leg-end standings (R), over the copies.
void draw_prefecture_qualifier_replay_leg_entries(int prefecture);
void prefecture_qualifier_replay_leg_entries_loop(int prefecture);
void draw_regional_meet_replay_leg_entries(int region);
void regional_meet_replay_leg_entries_loop(int region);
void draw_national_hs_ekiden_replay_leg_entries();
void national_hs_ekiden_replay_leg_entries_loop();
void draw_spring_ekiden_replay_leg_entries();
void spring_ekiden_replay_leg_entries_loop();
void draw_prefecture_qualifier_replay_leg_standings(int prefecture);
void prefecture_qualifier_replay_leg_standings_loop(int prefecture);
void draw_regional_meet_replay_leg_standings(int region);
void regional_meet_replay_leg_standings_loop(int region);
void draw_national_hs_ekiden_replay_leg_standings();
void national_hs_ekiden_replay_leg_standings_loop();
void draw_spring_ekiden_replay_leg_standings();
void spring_ekiden_replay_leg_standings_loop();
