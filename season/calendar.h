// The season's calendar: the event of each of the 36 dates of a year, and
// the table of the screens and drivers that run each kind of event.
#pragma once

enum SeasonEventKind {
    EVENT_NONE,
    // university
    EVENT_UNIV_5000M,            // league, time trial or resort meet by date
    EVENT_UNIV_10000M,
    EVENT_UNIV_HALF,             // league, city half or resort half by date
    EVENT_NOVEMBER_QUALIFIER,
    EVENT_NEW_YEAR_QUALIFIER,
    EVENT_STUDENT_HALF,
    EVENT_OCTOBER_EKIDEN,
    EVENT_NOVEMBER_EKIDEN,
    EVENT_NEW_YEAR_EKIDEN,
    EVENT_SUMMER_CAMP,
    EVENT_ANNUAL_FINANCE,
    // high school
    EVENT_HS_1500M,              // time trial or national championships by date
    EVENT_HS_5000M,
    EVENT_HS_10000M,
    EVENT_PREFECTURE_QUALIFIERS,
    EVENT_REGIONAL_MEETS,
    EVENT_NATIONAL_HS_EKIDEN,
    EVENT_SPRING_EKIDEN,
    // not on the calendar: run by the turn on March 25
    EVENT_YEAR_ROLLOVER,
    EVENT_COUNT
};

struct CalendarDate {
    int month;
    int day;
    int university_event;   // SeasonEventKind
    int high_school_event;
};

enum { CALENDAR_DATES = 36 };
extern const CalendarDate season_calendar[CALENDAR_DATES];

// The calendar row of a date; null for a date that is not a turn date.
const CalendarDate* find_calendar_date(int month, int day);

// What runs for one kind of event, in this order: the entry loop (the turn
// returns when it leaves game_mode 10), the prediction screen outside holiday
// mode (likewise), then the driver, or the area driver once for every area
// 0..area_count-1. A pointer stays null until its code is in the game; an
// event runs only when every part in `needs` is there, otherwise the turn
// skips it.
enum { NEEDS_ENTRY = 1, NEEDS_DRIVER = 2, NEEDS_AREA_DRIVER = 4 };

struct SeasonEvent {
    int needs;
    void (*entry_loop)();
    void (*prediction)();
    void (*driver)();
    void (*area_driver)(int area);
    int area_count;
    void (*areas_ahead)();  // every area's race told ahead (one step over them all), or nullptr
};

extern SeasonEvent season_events[EVENT_COUNT];

// 1 when every part the event needs is in the game.
int season_event_ready(int kind);

// 1 once the whole event of the date has run, from the saved turn flags:
// race_simulated, on a shared date once university_event_done ends the
// university part; an area event also once every area's own flag is 1 (an
// earlier version left race_simulated 0 behind the area races).
int event_of_date_done(const CalendarDate& date);

// The year of the latest edition of an event that this play has run, as its
// files store it (the game's year on the race's date), decided by the game's
// date and the saved turn flags alone: this year's once its date has passed
// in the year or its part of today's turn has run, last year's before; 0 when
// none has run yet (before its first date in the play). area: for the area
// events (prefecture qualifiers, regional meets) the area whose own run
// counts on the day itself; -1 for the others, and for an area event asked
// as a whole (every area run).
int latest_edition_year(int event_kind, int area);

