// The pieces of the school screen's loop that work on the tables and files.
#pragma once

// Stores a colour as the upper (upper 1) or lower uniform colour of a
// university (is_university 1) or high school, recolours the university's
// model, and rewrites the whole colour file of that kind. 0, or -1 when the
// file could not be written (the colours stay in memory).
int store_uniform_colour(int is_university, int school, int upper, int r, int g, int b);

// The path of a university race's previous-race file (codes 1, 10, 11, 101,
// 111); null for any other code.
const char* previous_univ_race_file(int race_code);

// Whether SHIFT + left on a university race button opens the overall
// summary on the current date (codes 10, 11 and 1).
int univ_summary_open(int race_code);
