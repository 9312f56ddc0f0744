// The pieces of the school screen's loop that work on the tables and files.
#pragma once

#include "race/univ_history.h"   // previous_univ_race_file

// Stores a colour as the upper (upper 1) or lower uniform colour of a
// university (is_university 1) or high school, recolours the university's
// model, and rewrites the whole colour file of that kind. 0, or -1 when the
// file could not be written (the colours stay in memory).
int store_uniform_colour(int is_university, int school, int upper, int r, int g, int b);


// Whether SHIFT + left on a university race button opens the overall
// summary on the current date (codes 10, 11 and 1).
int univ_summary_open(int race_code);
