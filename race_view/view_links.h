// Screens that the race views and replays open between two frames. Each
// draws over the whole screen, runs its own loop and returns to the view.
// They belong to the race information screens and the previous-race
// viewers; until those are in the game, view_links.cpp holds empty bodies.
#pragma once

// Leg entries (E) and leg-end standings (R) of the running university race;
// the New Year table takes 1 before the race, 0 from the live view.
void new_year_ekiden_leg_entries_loop(int before_race);
void november_ekiden_leg_entries_loop();
void october_ekiden_leg_entries_loop();
void new_year_ekiden_leg_standings_loop();
void november_ekiden_leg_standings_loop();
void october_ekiden_leg_standings_loop();

// Time analysis (B) of a university race: 1 New Year, 11 November, 10 October.
void univ_time_analysis_loop(int race_code);

// Position graph (G) of a team every 100 m up to distance_m.
void show_position_graph(int team, int is_university, int is_replay, double distance_m);

// The New Year instructions of a university and their outcomes.
void show_instruction_summary(int university);

// The same tables of a replayed race, from the last-race copies.
void october_ekiden_replay_leg_entries_loop();
void november_ekiden_replay_leg_entries_loop();
void new_year_ekiden_replay_leg_entries_loop();
void october_ekiden_replay_leg_standings_loop();
void november_ekiden_replay_leg_standings_loop();
void new_year_ekiden_replay_leg_standings_loop();
void univ_replay_time_analysis_loop(int race_code);

// The course profile of the race held by the last-race copies.
void previous_ekiden_course_info_loop();
