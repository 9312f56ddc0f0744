// The record pages of the high-school and university ekidens: a school's
// own records, a race's records as a school sees them, and the all-time top
// 10 of one leg. Each page clears the screen, draws itself, flips and (the
// loops and show_*) waits for "戻る" at (0,18)-(50,34); the caller redraws.
// A race code outside a page's set, or a leg beyond the race's legs, shows
// "戻る" alone.
#pragma once

// High-school race codes: 0 prefecture qualifier, 1 national, 2 regional
// meet, 3 spring ekiden.
void draw_hs_own_records(int school, int race_code);
void hs_own_records_loop(int race_code);        // shown_high_school
void draw_hs_race_records(int school, int race_code);
void hs_race_records_loop(int race_code);       // shown_high_school
void show_hs_leg_top10(int race_code, int leg); // codes 1 and 3

// University race codes: 10 October, 11 November, 1 New Year ekiden.
void show_univ_leg_top10(int race_code, int leg);
void draw_univ_own_records(int university, int race_code);
void univ_own_records_loop(int race_code);      // shown_university

