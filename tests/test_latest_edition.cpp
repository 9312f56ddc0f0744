// Which edition of a race this play has run, from the date and the saved
// turn flags alone, named by the year its files store (the game's year turns
// on January 5): a race whose date has passed in the year is this year's, one
// still to come last year's, and on its own date it counts once its part
// of the turn has run (the university part of a shared date by
// university_event_done, an area event by its area's flag, or as a whole by
// every area's flag or the mark of the whole event).
#include <cstring>

#include "core/game_values.h"
#include "season/calendar.h"
#include "tests/check.h"

struct EditionCase {
    const char* what;
    int year, month, day;
    int univ_done, simulated, area_done;   // area_done: every prefecture's or region's flag
    int event_kind, area;
    int expected;
};

static void set_flags(const EditionCase& c)
{
    current_year = c.year, current_month = c.month, current_day = c.day;
    university_event_done = c.univ_done;
    race_simulated = c.simulated;
    for (int& d : prefecture_qualifier_done)
        d = c.area_done;
    for (int& d : regional_meet_done)
        d = c.area_done;
}

static void test_cases()
{
    static const EditionCase cases[] = {
        {"first season, before the October ekiden", 1, 9, 25, 0, 0, 0, EVENT_OCTOBER_EKIDEN, -1, 0},
        {"first season, on its date, not run", 1, 10, 5, 0, 0, 0, EVENT_OCTOBER_EKIDEN, -1, 0},
        {"first season, on its date, run", 1, 10, 5, 1, 1, 0, EVENT_OCTOBER_EKIDEN, -1, 1},
        {"on its date, simulated (univ-only date)", 2, 10, 5, 0, 1, 0, EVENT_OCTOBER_EKIDEN, -1, 2},
        {"second season, the day after", 2, 10, 15, 0, 0, 0, EVENT_OCTOBER_EKIDEN, -1, 2},
        {"second season, before it", 2, 4, 5, 0, 0, 0, EVENT_OCTOBER_EKIDEN, -1, 1},
        {"new-year ekiden in January is the season's", 3, 1, 15, 0, 0, 0, EVENT_NEW_YEAR_EKIDEN, -1, 3},
        {"new-year ekiden in December: run on January 5 of the year", 3, 12, 25, 0, 0, 0, EVENT_NEW_YEAR_EKIDEN, -1, 3},
        {"October ekiden in January: last year's October", 3, 1, 15, 0, 0, 0, EVENT_OCTOBER_EKIDEN, -1, 2},
        {"the first new-year ekiden, on its date, not run", 2, 1, 5, 0, 0, 0, EVENT_NEW_YEAR_EKIDEN, -1, 0},
        {"first season: no January of the play before it", 1, 12, 25, 0, 0, 0, EVENT_STUDENT_HALF, -1, 0},
        {"spring ekiden on March 25", 4, 3, 25, 0, 0, 0, EVENT_SPRING_EKIDEN, -1, 4},
        {"student half not run on its date", 4, 3, 5, 0, 0, 0, EVENT_STUDENT_HALF, -1, 3},
        {"national HS ekiden run", 5, 12, 25, 0, 1, 0, EVENT_NATIONAL_HS_EKIDEN, -1, 5},
        {"shared date: univ part run, HS part not", 5, 10, 25, 1, 0, 0, EVENT_PREFECTURE_QUALIFIERS, 3, 4},
        {"shared date: the area's own flag", 5, 10, 25, 1, 0, 1, EVENT_PREFECTURE_QUALIFIERS, 3, 5},
        {"shared date: every area run", 5, 11, 25, 1, 0, 1, EVENT_REGIONAL_MEETS, -1, 5},
        {"shared date: the turn marked the area event run", 5, 11, 25, 1, 1, 0, EVENT_REGIONAL_MEETS, -1, 5},
        {"an area out of range", 5, 11, 25, 1, 0, 1, EVENT_REGIONAL_MEETS, 99, 4},
        {"not a race of the calendar", 5, 6, 5, 0, 0, 0, EVENT_YEAR_ROLLOVER, -1, 0},
    };
    for (const EditionCase& c : cases) {
        set_flags(c);
        int got = latest_edition_year(c.event_kind, c.area);
        if (got != c.expected)
            std::fprintf(stderr, "case: %s: got %d, expected %d\n", c.what, got, c.expected);
        CHECK_EQ(got, c.expected);
    }
    // One area run of several: the whole event is not.
    set_flags({"", 5, 10, 25, 1, 0, 0, 0, 0, 0});
    prefecture_qualifier_done[0] = 1;
    CHECK_EQ(latest_edition_year(EVENT_PREFECTURE_QUALIFIERS, -1), 4);
    CHECK_EQ(latest_edition_year(EVENT_PREFECTURE_QUALIFIERS, 0), 5);
}

int main()
{
    test_cases();
    return check_summary();
}
