#include "menu/school_search.h"

#include "core/text.h"
#include "core/world.h"

char school_search_text[13];

// A name field read only within its 13 bytes: a damaged save may hold one
// without its NUL.
static const char* bounded_name(char (&buffer)[NAME_LEN], const char* field)
{
    copy_text_cut(buffer, NAME_LEN, field);
    return buffer;
}

bool match_school_name(const char* name)
{
    // A byte-wise test would also match across two characters: the trail
    // byte of one and the lead byte of the next.
    char shown[NAME_LEN];
    return text_contains(bounded_name(shown, name), school_search_text);
}

int find_school_by_name(const char* text)
{
    char name[NAME_LEN];
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        if (text_contains(bounded_name(name, high_schools[s].name), text))
            return s;
    return -1;
}

int find_school_by_search()
{
    return find_school_by_name(school_search_text);
}
