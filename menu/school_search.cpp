#include "menu/school_search.h"

#include "core/text.h"
#include "core/world.h"

char school_search_text[13];

bool match_school_name(const char* name)
{
    // A byte-wise test would also match across two characters: the trail
    // byte of one and the lead byte of the next.
    return text_contains(name, school_search_text);
}

int find_school_by_search()
{
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        if (match_school_name(high_schools[s].name))
            return s;
    return -1;
}
