// The high-school name search: the last search text, shared by the hard
// start's list, the high-school picker and the team screens' searches.
#pragma once

extern char school_search_text[13];

// True when name contains school_search_text starting on a character
// boundary (an empty text matches every name).
bool match_school_name(const char* name);

// The lowest-numbered high school whose name contains text on a character
// boundary, or -1; an empty text finds school 0.
int find_school_by_name(const char* text);

// The lowest school number whose name matches school_search_text, or -1.
int find_school_by_search();
