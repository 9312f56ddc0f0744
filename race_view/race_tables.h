// Tables the relay drivers fill before a university view opens: each team's
// leg-entry ranks by best time and the record comparison as it stood before
// the race (the step times of the race-record team and of each leg-record
// holder).
#pragma once

#include "core/world.h"

extern int leg_entry_rank_5000[HS_RACE_MAX_TEAMS][MAX_LEGS];
extern int leg_entry_rank_10000[HS_RACE_MAX_TEAMS][MAX_LEGS];
extern int leg_entry_rank_half[HS_RACE_MAX_TEAMS][MAX_LEGS];

extern double race_record_splits[MAX_LEGS][MAX_LEG_STEPS];
extern int race_record_split_year;
extern char race_record_split_team[NAME_LEN];
extern double leg_record_splits[MAX_LEGS][MAX_LEG_STEPS];
extern int leg_record_split_years[MAX_LEGS];
extern char leg_record_split_holders[MAX_LEGS][NAME_LEN];
extern char leg_record_split_teams[MAX_LEGS][NAME_LEN];
extern int leg_record_split_grades[MAX_LEGS];
