/*
 * Compares ints stored at regular steps in a history file with expected ones, and words the notice
 * for a missing edition.
 */
#include "race/edition.h"

#include "core/race_numbers.h"
#include "platform/platform.h"

int file_ints_equal(FILE* f, long long offset, long long stride, int count, const int* expected)
{
    // With offset 8 and stride 20, entry 2 is read at 48; a count of 0 gives 1.
    for (int i = 0; i < count; ++i) {
        int v;
        if (platform_read_at(f, &v, (int)sizeof v, offset + i * stride) != 0 || v != expected[i])
            return 0;
    }
    return 1;
}

const char* missing_edition_text(int year, const char* race_title)
{
    static char text[160];
    char y[16];
    if (year > 0)
        std::snprintf(text, sizeof text, "%s年%sの記録はありません", year_text(y, sizeof y, year), race_title);
    else
        std::snprintf(text, sizeof text, "%sの記録はありません", race_title);
    return text;
}
