// The four high-school relays as the entries and drivers see them: which
// leg-entry field each uses, which schools make up its field, and the
// computer's line-ups of every school of the field.
#pragma once

#include "core/world.h"

enum HsRelay {
    HS_PREFECTURE_QUALIFIER,   // October 25, every school, one race per prefecture
    HS_REGIONAL_MEET,          // November 25, qualified_regional, one race per region
    HS_NATIONAL_EKIDEN,        // December 25, qualified_national
    HS_SPRING_EKIDEN,          // March 15, invited_spring
    HS_RELAYS
};

enum { SPRING_INVITED_SCHOOLS = 150 };

// The relay's leg entries of a runner, one per grade (prefecture_leg,
// regional_leg, national_leg or spring_leg).
int* hs_relay_legs(HighSchoolRunner& runner, int relay);

// This season's leg entry of pool runner `runner` in the relay (the element
// of his current grade); null when the index is not a runner or his grade is
// outside 1..3, so nothing outside the int[3] is ever read or written.
int* hs_current_leg(int runner, int relay);

// 1 when the school runs the relay this season, by the relay's flag (every
// school for the prefecture qualifiers).
int hs_school_in_field(int relay, int school);

// The schools of one race of the relay in ascending school number: for the
// qualifiers and regional meets those of prefecture or region `area`, for the
// national and spring ekidens the whole field (area is ignored there); area
// -1 gives the whole field of any relay. At most max are written; the count
// of schools that belong is returned.
int list_hs_race_field(int relay, int area, int* schools, int max);

// The computer's line-ups of every school in the relay's field, by the
// relay's plan and key rule, into the leg entries of this season (which the
// caller has cleared to -1). The placement counters live in
// prefecture_school_order, the rankings in hs_sort_ids and hs_sort_keys.
// Messages are pumped before the first pass and after each; 0 when the pump
// failed (game_mode is then 1 and the line-ups are incomplete), 1 otherwise.
int build_hs_computer_lineups(int relay);

// The spring ekiden's invitation: the fame ranks recomputed, then
// invited_spring 1 for exactly the schools ranked below 150, 0 for the rest.
void invite_spring_schools();
