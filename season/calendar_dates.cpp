// The dates of the season and the edition of a race that this play has run
// last: the readers of the history files need them without the drivers of
// the events table.
#include "core/game_values.h"
#include "core/world.h"
#include "season/calendar.h"

const CalendarDate season_calendar[CALENDAR_DATES] = {
    {4, 5, EVENT_NONE, EVENT_HS_1500M},
    {4, 15, EVENT_NONE, EVENT_HS_5000M},
    {4, 25, EVENT_NONE, EVENT_HS_10000M},
    {5, 5, EVENT_UNIV_5000M, EVENT_NONE},
    {5, 15, EVENT_UNIV_10000M, EVENT_NONE},
    {5, 25, EVENT_UNIV_HALF, EVENT_NONE},
    {6, 5, EVENT_NONE, EVENT_HS_1500M},
    {6, 15, EVENT_NOVEMBER_QUALIFIER, EVENT_NONE},
    {6, 25, EVENT_NONE, EVENT_HS_5000M},
    {7, 5, EVENT_UNIV_5000M, EVENT_NONE},
    {7, 15, EVENT_UNIV_10000M, EVENT_NONE},
    {7, 25, EVENT_UNIV_HALF, EVENT_HS_1500M},
    {8, 5, EVENT_SUMMER_CAMP, EVENT_HS_5000M},
    {8, 15, EVENT_UNIV_HALF, EVENT_NONE},
    {8, 25, EVENT_UNIV_10000M, EVENT_NONE},
    {9, 5, EVENT_UNIV_5000M, EVENT_NONE},
    {9, 15, EVENT_NONE, EVENT_HS_10000M},
    {9, 25, EVENT_NONE, EVENT_HS_5000M},
    {10, 5, EVENT_OCTOBER_EKIDEN, EVENT_NONE},
    {10, 15, EVENT_NEW_YEAR_QUALIFIER, EVENT_NONE},
    {10, 25, EVENT_UNIV_10000M, EVENT_PREFECTURE_QUALIFIERS},
    {11, 5, EVENT_NOVEMBER_EKIDEN, EVENT_NONE},
    {11, 15, EVENT_UNIV_HALF, EVENT_HS_5000M},
    {11, 25, EVENT_UNIV_10000M, EVENT_REGIONAL_MEETS},
    {12, 5, EVENT_NONE, EVENT_NONE},
    {12, 15, EVENT_NONE, EVENT_NONE},
    {12, 25, EVENT_NONE, EVENT_NATIONAL_HS_EKIDEN},
    {1, 5, EVENT_NEW_YEAR_EKIDEN, EVENT_NONE},
    {1, 15, EVENT_ANNUAL_FINANCE, EVENT_NONE},
    {1, 25, EVENT_NONE, EVENT_NONE},
    {2, 5, EVENT_NONE, EVENT_HS_1500M},
    {2, 15, EVENT_NONE, EVENT_HS_5000M},
    {2, 25, EVENT_NONE, EVENT_HS_10000M},
    {3, 5, EVENT_STUDENT_HALF, EVENT_NONE},
    {3, 15, EVENT_NONE, EVENT_SPRING_EKIDEN},
    {3, 25, EVENT_NONE, EVENT_NONE},
};

const CalendarDate* find_calendar_date(int month, int day)
{
    for (int i = 0; i < CALENDAR_DATES; ++i)
        if (season_calendar[i].month == month && season_calendar[i].day == day)
            return &season_calendar[i];
    return nullptr;
}

static int calendar_index(int month, int day)
{
    for (int i = 0; i < CALENDAR_DATES; ++i)
        if (season_calendar[i].month == month && season_calendar[i].day == day)
            return i;
    return -1;
}

// The saved flags of an area event, one an area; null for any other event.
static const int* area_flags(int event_kind, int* areas)
{
    if (event_kind == EVENT_PREFECTURE_QUALIFIERS) {
        *areas = NUM_PREFECTURES;
        return prefecture_qualifier_done;
    }
    if (event_kind == EVENT_REGIONAL_MEETS) {
        *areas = NUM_REGIONS;
        return regional_meet_done;
    }
    *areas = 0;
    return nullptr;
}

int event_of_date_done(const CalendarDate& date)
{
    int shared = date.university_event != EVENT_NONE && date.high_school_event != EVENT_NONE;
    if (shared && university_event_done != 1)
        return 0;
    if (race_simulated == 1)
        return 1;
    int areas;
    const int* done = area_flags(date.high_school_event, &areas);
    if (!done)
        return 0;
    for (int a = 0; a < areas; ++a)
        if (done[a] != 1)
            return 0;
    return 1;
}

// 1 when today's part of the event has run: the university part of a shared
// date ends with university_event_done; an area asked alone by its own flag.
static int run_today(const CalendarDate& date, int event_kind, int area)
{
    int shared = date.university_event != EVENT_NONE && date.high_school_event != EVENT_NONE;
    if (date.university_event == event_kind)
        return university_event_done == 1 || (!shared && race_simulated == 1);
    int areas;
    const int* done = area_flags(event_kind, &areas);
    if (done && area >= 0)
        return area < areas && done[area] == 1;
    return event_of_date_done(date);
}

// The game's year turns on the first date of January (step_game_date) and a
// race's files store the year of the date it ran on: the latest edition is
// this year's once the race's date has come in the year and its part of
// today's turn has run, last year's before. The play opens on the season's
// first date of year 1, so a race dated before it has none in year 1.
int latest_edition_year(int event_kind, int area)
{
    int event_at = -1;
    for (int i = 0; i < CALENDAR_DATES && event_at < 0; ++i)
        if (season_calendar[i].university_event == event_kind || season_calendar[i].high_school_event == event_kind)
            event_at = i;
    if (event_at < 0 || calendar_index(current_month, current_day) < 0)
        return 0;
    const CalendarDate& race = season_calendar[event_at];
    const int race_day = race.month * 100 + race.day, today = current_month * 100 + current_day;
    int year = current_year;
    if (today < race_day || (today == race_day && !run_today(race, event_kind, area)))
        --year;
    if (year == 1 && race_day < season_calendar[0].month * 100 + season_calendar[0].day)
        return 0;
    return year > 0 ? year : 0;
}
