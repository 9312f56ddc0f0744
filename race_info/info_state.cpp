// The view state of the race information screens, with its program-start values.
#include "race_info/race_info.h"

int entry_table_leg = 0;
int entry_table_sort_key = 0;
int entry_table_page = 0;
int view_leg = 0;
int hs_standings_page = 0;
int field_team_count = 0;
int analysis_leg = 0;
int analysis_sort_column = 1;
int analysis_scroll_x = 0;
int analysis_page = 0;
int analysis_row_runners[20];
int speed_graph_main_runner = -1;
