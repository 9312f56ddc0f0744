// ---- TEMPORARY: empty bodies of the screens the race views open, each line
// removed when its screen lands.
#include "race_view/view_links.h"

void new_year_ekiden_leg_entries_loop(int) {}
void november_ekiden_leg_entries_loop() {}
void october_ekiden_leg_entries_loop() {}
void new_year_ekiden_leg_standings_loop() {}
void november_ekiden_leg_standings_loop() {}
void october_ekiden_leg_standings_loop() {}
void univ_time_analysis_loop(int) {}
void show_position_graph(int, int, int, double) {}
void show_instruction_summary(int) {}
void october_ekiden_replay_leg_entries_loop() {}
void november_ekiden_replay_leg_entries_loop() {}
void new_year_ekiden_replay_leg_entries_loop() {}
void october_ekiden_replay_leg_standings_loop() {}
void november_ekiden_replay_leg_standings_loop() {}
void new_year_ekiden_replay_leg_standings_loop() {}
void univ_replay_time_analysis_loop(int) {}
void previous_ekiden_course_info_loop() {}
