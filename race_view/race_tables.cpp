/*
 * Holds the storage for the leg-entry ranks and the record comparison; being global it starts as
 * zero, and a record year of 0 reads as no record.
 */
#include "race_view/race_tables.h"

int leg_entry_rank_5000[HS_RACE_MAX_TEAMS][MAX_LEGS];
int leg_entry_rank_10000[HS_RACE_MAX_TEAMS][MAX_LEGS];
int leg_entry_rank_half[HS_RACE_MAX_TEAMS][MAX_LEGS];

double race_record_splits[MAX_LEGS][MAX_LEG_STEPS];
int race_record_split_year;
char race_record_split_team[NAME_LEN];
double leg_record_splits[MAX_LEGS][MAX_LEG_STEPS];
int leg_record_split_years[MAX_LEGS];
char leg_record_split_holders[MAX_LEGS][NAME_LEN];
char leg_record_split_teams[MAX_LEGS][NAME_LEN];
int leg_record_split_grades[MAX_LEGS];
