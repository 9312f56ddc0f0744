// The edition the history readers ask for is the one the race's writer
// stored, at every date of the game. Four seasons are walked on the game's
// own date steps; each date runs through the turn's own run_event_of_date
// with the race drivers replaced by the writers of the races' history files
// (the previous-race snapshot of a university race, the overview of a
// high-school relay, one an area), which store the year themselves. Before,
// during and after each date's events, every reader's edition must be the
// year in the file its race wrote last (none before its first run).
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "entry/hs_lineups.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "season/calendar.h"
#include "season/turn.h"
#include "season/weather.h"
#include "tests/check.h"
#include "tests/temp_runtime.h"

struct UnivRace {
    const char* name;
    int event_kind;
    const UnivSnapshotFile* file;
    int stored;   // the year in its file, 0 before the first write
};

struct HsRace {
    const char* name;
    int event_kind;
    int relay;
    int areas;    // 1 for a relay run as a whole
    int stored[NUM_PREFECTURES];
};

static UnivRace univ_relays[] = {
    {"October ekiden", EVENT_OCTOBER_EKIDEN, univ_snapshot_file(10), 0},
    {"November qualifier", EVENT_NOVEMBER_QUALIFIER, univ_snapshot_file(111), 0},
    {"November ekiden", EVENT_NOVEMBER_EKIDEN, univ_snapshot_file(11), 0},
    {"New Year qualifier", EVENT_NEW_YEAR_QUALIFIER, univ_snapshot_file(101), 0},
    {"New Year ekiden", EVENT_NEW_YEAR_EKIDEN, univ_snapshot_file(1), 0},
    {"student half", EVENT_STUDENT_HALF, &student_half_snapshot, 0},
};

static HsRace hs_relays[] = {
    {"prefecture qualifiers", EVENT_PREFECTURE_QUALIFIERS, HS_PREFECTURE_QUALIFIER, NUM_PREFECTURES, {}},
    {"regional meets", EVENT_REGIONAL_MEETS, HS_REGIONAL_MEET, NUM_REGIONS, {}},
    {"national HS ekiden", EVENT_NATIONAL_HS_EKIDEN, HS_NATIONAL_EKIDEN, 1, {}},
    {"spring ekiden", EVENT_SPRING_EKIDEN, HS_SPRING_EKIDEN, 1, {}},
};

static const char* moment = "";
static int wrong = 0;

static int year_in_file(const char* path)
{
    int year = -1;
    FILE* f = std::fopen(path, "rb");
    CHECK(f != nullptr);
    if (f) {
        CHECK_EQ(std::fread(&year, sizeof year, 1, f), 1u);
        std::fclose(f);
    }
    return year;
}

static void compare(const char* race, int area, int asked, int stored)
{
    if (asked == stored)
        return;
    if (++wrong <= 12)
        std::fprintf(stderr, "%d/%d/%d %s: %s area %d: asked for %d, its file holds %d\n", current_year,
                     current_month, current_day, moment, race, area, asked, stored);
}

// Every reader's edition against what its race's writer stored.
static void check_readers(const char* when)
{
    moment = when;
    for (const UnivRace& r : univ_relays)
        compare(r.name, -1, latest_edition_year(r.file->event_kind, -1), r.stored);
    for (const HsRace& r : hs_relays) {
        const HsRaceDesc& race = hs_races[r.relay];
        int whole = r.stored[0];
        for (int a = 0; a < r.areas; ++a) {
            compare(r.name, a, hs_edition_due(race, a).year, r.stored[a]);
            whole = r.stored[a] < whole ? r.stored[a] : whole;
        }
        if (r.areas > 1)   // asked as a whole: every area's latest edition
            compare(r.name, -1, latest_edition_year(race.event_kind, -1), whole);
    }
}

static const CalendarDate& today()
{
    return *find_calendar_date(current_month, current_day);
}

static void run_univ_race()
{
    for (UnivRace& r : univ_relays)
        if (r.event_kind == today().university_event) {
            check_readers("before its writer");
            CHECK_EQ(write_last_race_snapshot(*r.file), 0);
            r.stored = year_in_file(r.file->path);
        }
}

static void write_hs_relay(HsRace& r, int area)
{
    const HsRaceDesc& race = hs_races[r.relay];
    char path[256];
    std::snprintf(path, sizeof path, race.overview_file, area);
    CHECK_EQ(write_race_overview(path), 0);
    r.stored[area] = year_in_file(path);
}

// As the relay driver: the files, then the area's flag (the whole relay's
// mark for one run as a whole).
static void run_hs_relay_by_date()
{
    for (HsRace& r : hs_relays)
        if (r.areas == 1 && r.event_kind == today().high_school_event) {
            check_readers("before its writer");
            write_hs_relay(r, 0);
            race_simulated = 1;
        }
}

static void run_hs_area(int area)
{
    for (HsRace& r : hs_relays)
        if (r.areas > 1 && r.event_kind == today().high_school_event) {
            check_readers("before an area's writer");
            write_hs_relay(r, area);
            (r.relay == HS_PREFECTURE_QUALIFIER ? prefecture_qualifier_done : regional_meet_done)[area] = 1;
            check_readers("after an area ran");
        }
}

// Every event of the calendar does nothing but the races' writers.
static void replace_drivers()
{
    for (SeasonEvent& e : season_events)
        e = SeasonEvent{};
    for (const UnivRace& r : univ_relays)
        season_events[r.event_kind] = {NEEDS_DRIVER, nullptr, nullptr, run_univ_race, nullptr, 0, nullptr};
    for (const HsRace& r : hs_relays)
        season_events[r.event_kind] = r.areas > 1
                                          ? SeasonEvent{NEEDS_AREA_DRIVER, nullptr, nullptr, nullptr, run_hs_area, r.areas, nullptr}
                                          : SeasonEvent{NEEDS_DRIVER, nullptr, nullptr, run_hs_relay_by_date, nullptr, 0, nullptr};
}

static void walk_seasons(int seasons)
{
    replace_drivers();
    compact_race_snapshot = 1;
    current_year = 1, current_month = 4, current_day = 5;   // a new game's first date
    clear_turn_flags();
    for (int step = 0; step < seasons * CALENDAR_DATES; ++step) {
        check_readers("the date's events not run");
        CHECK_EQ(run_event_of_date(), 1);
        check_readers("the date's events run");
        clear_turn_flags();
        step_game_date(&current_year, &current_month, &current_day);
    }
    CHECK_EQ(current_year, seasons + 1);
    for (const UnivRace& r : univ_relays)
        CHECK(r.stored >= seasons);   // every race ran in every season
    for (const HsRace& r : hs_relays)
        CHECK(r.stored[r.areas - 1] >= seasons);
    if (wrong)
        std::fprintf(stderr, "%d editions asked for are not the ones stored\n", wrong);
    CHECK_EQ(wrong, 0);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    walk_seasons(4);
    return check_summary();
}
