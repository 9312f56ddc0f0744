// The tables a university race leaves for the after-race steps, the views and
// the information screens: the per-runner analysis, the step order and packs,
// and the team sort scratch. Apart from the engine, so that readers of the
// results do not pull in the step code.
#include "race/univ_race.h"

RaceAnalysisRecord race_analysis[RACE_ANALYSIS_RECORDS];
RaceAnalysisExtra race_analysis_extra[RACE_ANALYSIS_RECORDS];

int univ_step_order[UNIV_RUNNERS];
int group_leader_ids[HS_RACE_MAX_RUNNERS];
double opening_pack_step_time = -1.0;
int univ_leg_runner_count;

int team_sort_ids[HS_RACE_MAX_TEAMS];
double team_sort_keys[HS_RACE_MAX_TEAMS];
