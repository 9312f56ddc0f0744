// The computer's line-ups of the October and November ekidens: every runner
// ranked by his theory time over a distance, and each university in the field
// takes its free runners from the top of the ranking, leg by leg.
#pragma once

#include "core/world.h"

// A leg field of UniversityRunner (one slot per grade) and a field flag of
// University: the two members that tell the races apart.
typedef int (UniversityRunner::*UnivLegField)[UNIV_GRADES];
typedef int University::*UnivFieldFlag;

// The ranking key of a runner over d metres: his theory time (distance
// offset, spurt, curve and, from 15 km on, tenacity); 360001.0 when injured.
double estimate_univ_leg_time(int runner, double d);

// Every one of the 1600 runners ranked at d into university_sort_keys and
// university_sort_ids: ascending, equal keys in pool order.
void rank_runners_for_distance(double d);

// The slot of this season in a runner's leg field, or null when his grade is
// outside 1..4 (a damaged record takes no part in an entry).
int* univ_leg_slot(int runner, UnivLegField field);

// Sets this season's slot of every runner's leg field to -1.
void clear_univ_legs(UnivLegField field);

// One pass: rank at d, then every university in the field gives legs[0..n-1]
// (0-based) in turn to its free runners from the top of the ranking.
void assign_univ_pass(UnivLegField field, UnivFieldFlag in_field, double d, const int* legs, int n);

// The whole line-ups of every university in the field (legs cleared before).
void assign_october_computer_legs();
void assign_november_computer_legs();
