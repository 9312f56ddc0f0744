// The calendar of events and the table of their entry loops, predictions
// and drivers. To bring an event into the game, fill its row of
// season_events with the functions named in its comment.
#include "season/calendar.h"

#include "core/game_values.h"
#include "core/world.h"
#include "entry/hs_entry.h"
#include "entry/prediction.h"
#include "entry/univ_entry.h"
#include "race/hs_race.h"
#include "meets/hs_meets.h"
#include "meets/univ_meets.h"
#include "race/univ_race.h"
#include "season/finance.h"
#include "season/rollover.h"
#include "season/summer_camp.h"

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

int latest_edition_year(int event_kind, int area)
{
    int event_at = -1;
    for (int i = 0; i < CALENDAR_DATES && event_at < 0; ++i)
        if (season_calendar[i].university_event == event_kind || season_calendar[i].high_school_event == event_kind)
            event_at = i;
    int today = calendar_index(current_month, current_day);
    if (event_at < 0 || today < 0)
        return 0;
    int year = current_year;
    if (today < event_at || (today == event_at && !run_today(season_calendar[event_at], event_kind, area)))
        --year;
    return year > 0 ? year : 0;
}

// Rows in SeasonEventKind order: needs, entry loop, prediction, driver, area driver, areas.
SeasonEvent season_events[EVENT_COUNT] = {
    /* EVENT_NONE */ {0, nullptr, nullptr, nullptr, nullptr, 0},
    // univ_5000m_entry_loop, run_univ_5000m_meet
    /* EVENT_UNIV_5000M */ {NEEDS_ENTRY | NEEDS_DRIVER, univ_5000m_entry_loop, nullptr, run_univ_5000m_meet, nullptr, 0},
    // univ_10000m_entry_loop, run_univ_10000m_meet
    /* EVENT_UNIV_10000M */ {NEEDS_ENTRY | NEEDS_DRIVER, univ_10000m_entry_loop, nullptr, run_univ_10000m_meet, nullptr, 0},
    // univ_half_entry_loop, run_univ_half_meet
    /* EVENT_UNIV_HALF */ {NEEDS_ENTRY | NEEDS_DRIVER, univ_half_entry_loop, nullptr, run_univ_half_meet, nullptr, 0},
    // november_qualifier_entry_loop, show_november_qualifier_prediction, run_november_qualifier
    /* EVENT_NOVEMBER_QUALIFIER */ {NEEDS_ENTRY | NEEDS_DRIVER, november_qualifier_entry_loop, show_november_qualifier_prediction, run_november_qualifier, nullptr, 0},
    // new_year_qualifier_entry_loop, show_new_year_qualifier_prediction, run_new_year_qualifier
    /* EVENT_NEW_YEAR_QUALIFIER */ {NEEDS_ENTRY | NEEDS_DRIVER, new_year_qualifier_entry_loop, show_new_year_qualifier_prediction, run_new_year_qualifier, nullptr, 0},
    // student_half_entry_loop, run_student_half
    /* EVENT_STUDENT_HALF */ {NEEDS_ENTRY | NEEDS_DRIVER, student_half_entry_loop, nullptr, run_student_half, nullptr, 0},
    // october_ekiden_entry_loop, show_october_ekiden_prediction, run_october_ekiden
    /* EVENT_OCTOBER_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, october_ekiden_entry_loop, show_october_ekiden_prediction, run_october_ekiden, nullptr, 0},
    // november_ekiden_entry_loop, show_november_ekiden_prediction, run_november_ekiden
    /* EVENT_NOVEMBER_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, november_ekiden_entry_loop, show_november_ekiden_prediction, run_november_ekiden, nullptr, 0},
    // new_year_ekiden_entry_loop, show_new_year_ekiden_prediction, run_new_year_ekiden
    /* EVENT_NEW_YEAR_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, new_year_ekiden_entry_loop, show_new_year_ekiden_prediction, run_new_year_ekiden, nullptr, 0},
    // summer_camp_loop; the turn adds the camp growth itself
    /* EVENT_SUMMER_CAMP */ {NEEDS_ENTRY, summer_camp_loop, nullptr, nullptr, nullptr, 0},
    // run_annual_finance
    /* EVENT_ANNUAL_FINANCE */ {NEEDS_DRIVER, nullptr, nullptr, run_annual_finance, nullptr, 0},
    // hs_1500m_entry_loop, run_hs_1500m_meet
    /* EVENT_HS_1500M */ {NEEDS_ENTRY | NEEDS_DRIVER, hs_1500m_entry_loop, nullptr, run_hs_1500m_meet, nullptr, 0},
    // hs_5000m_entry_loop, run_hs_5000m_meet
    /* EVENT_HS_5000M */ {NEEDS_ENTRY | NEEDS_DRIVER, hs_5000m_entry_loop, nullptr, run_hs_5000m_meet, nullptr, 0},
    // hs_10000m_entry_loop, run_hs_10000m_meet
    /* EVENT_HS_10000M */ {NEEDS_ENTRY | NEEDS_DRIVER, hs_10000m_entry_loop, nullptr, run_hs_10000m_meet, nullptr, 0},
    // prefecture_qualifier_entry_loop, run_prefecture_qualifier for every prefecture
    /* EVENT_PREFECTURE_QUALIFIERS */ {NEEDS_ENTRY | NEEDS_AREA_DRIVER, prefecture_qualifier_entry_loop, nullptr, nullptr, run_prefecture_qualifier, NUM_PREFECTURES},
    // regional_meet_entry_loop, run_regional_meet for every region
    /* EVENT_REGIONAL_MEETS */ {NEEDS_ENTRY | NEEDS_AREA_DRIVER, regional_meet_entry_loop, nullptr, nullptr, run_regional_meet, NUM_REGIONS},
    // national_hs_ekiden_entry_loop, run_national_hs_ekiden
    /* EVENT_NATIONAL_HS_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, national_hs_ekiden_entry_loop, nullptr, run_national_hs_ekiden, nullptr, 0},
    // spring_ekiden_entry_loop, run_spring_ekiden
    /* EVENT_SPRING_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, spring_ekiden_entry_loop, nullptr, run_spring_ekiden, nullptr, 0},
    // run_year_rollover
    /* EVENT_YEAR_ROLLOVER */ {NEEDS_DRIVER, nullptr, nullptr, run_year_rollover, nullptr, 0},
};

int season_event_ready(int kind)
{
    if (kind <= EVENT_NONE || kind >= EVENT_COUNT)
        return 0;
    const SeasonEvent& e = season_events[kind];
    if ((e.needs & NEEDS_ENTRY) && !e.entry_loop)
        return 0;
    if ((e.needs & NEEDS_DRIVER) && !e.driver)
        return 0;
    if ((e.needs & NEEDS_AREA_DRIVER) && !e.area_driver)
        return 0;
    return 1;
}
