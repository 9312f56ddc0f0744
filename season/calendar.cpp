// The table of the events' entry loops, predictions and drivers. To bring an
// event into the game, fill its row of season_events with the functions
// named in its comment. The dates are in season/calendar_dates.cpp.
#include "season/calendar.h"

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

// Rows in SeasonEventKind order: needs, entry loop, prediction, driver, area driver, areas.
SeasonEvent season_events[EVENT_COUNT] = {
    /* EVENT_NONE */ {0, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    // univ_5000m_entry_loop, run_univ_5000m_meet
    /* EVENT_UNIV_5000M */ {NEEDS_ENTRY | NEEDS_DRIVER, univ_5000m_entry_loop, nullptr, run_univ_5000m_meet, nullptr, 0, nullptr},
    // univ_10000m_entry_loop, run_univ_10000m_meet
    /* EVENT_UNIV_10000M */ {NEEDS_ENTRY | NEEDS_DRIVER, univ_10000m_entry_loop, nullptr, run_univ_10000m_meet, nullptr, 0, nullptr},
    // univ_half_entry_loop, run_univ_half_meet
    /* EVENT_UNIV_HALF */ {NEEDS_ENTRY | NEEDS_DRIVER, univ_half_entry_loop, nullptr, run_univ_half_meet, nullptr, 0, nullptr},
    // november_qualifier_entry_loop, show_november_qualifier_prediction, run_november_qualifier
    /* EVENT_NOVEMBER_QUALIFIER */ {NEEDS_ENTRY | NEEDS_DRIVER, november_qualifier_entry_loop, show_november_qualifier_prediction, run_november_qualifier, nullptr, 0, nullptr},
    // new_year_qualifier_entry_loop, show_new_year_qualifier_prediction, run_new_year_qualifier
    /* EVENT_NEW_YEAR_QUALIFIER */ {NEEDS_ENTRY | NEEDS_DRIVER, new_year_qualifier_entry_loop, show_new_year_qualifier_prediction, run_new_year_qualifier, nullptr, 0, nullptr},
    // student_half_entry_loop, run_student_half
    /* EVENT_STUDENT_HALF */ {NEEDS_ENTRY | NEEDS_DRIVER, student_half_entry_loop, nullptr, run_student_half, nullptr, 0, nullptr},
    // october_ekiden_entry_loop, show_october_ekiden_prediction, run_october_ekiden
    /* EVENT_OCTOBER_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, october_ekiden_entry_loop, show_october_ekiden_prediction, run_october_ekiden, nullptr, 0, nullptr},
    // november_ekiden_entry_loop, show_november_ekiden_prediction, run_november_ekiden
    /* EVENT_NOVEMBER_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, november_ekiden_entry_loop, show_november_ekiden_prediction, run_november_ekiden, nullptr, 0, nullptr},
    // new_year_ekiden_entry_loop, show_new_year_ekiden_prediction, run_new_year_ekiden
    /* EVENT_NEW_YEAR_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, new_year_ekiden_entry_loop, show_new_year_ekiden_prediction, run_new_year_ekiden, nullptr, 0, nullptr},
    // summer_camp_loop; the turn adds the camp growth itself
    /* EVENT_SUMMER_CAMP */ {NEEDS_ENTRY, summer_camp_loop, nullptr, nullptr, nullptr, 0, nullptr},
    // run_annual_finance
    /* EVENT_ANNUAL_FINANCE */ {NEEDS_DRIVER, nullptr, nullptr, run_annual_finance, nullptr, 0, nullptr},
    // hs_1500m_entry_loop, run_hs_1500m_meet
    /* EVENT_HS_1500M */ {NEEDS_ENTRY | NEEDS_DRIVER, hs_1500m_entry_loop, nullptr, run_hs_1500m_meet, nullptr, 0, nullptr},
    // hs_5000m_entry_loop, run_hs_5000m_meet
    /* EVENT_HS_5000M */ {NEEDS_ENTRY | NEEDS_DRIVER, hs_5000m_entry_loop, nullptr, run_hs_5000m_meet, nullptr, 0, nullptr},
    // hs_10000m_entry_loop, run_hs_10000m_meet
    /* EVENT_HS_10000M */ {NEEDS_ENTRY | NEEDS_DRIVER, hs_10000m_entry_loop, nullptr, run_hs_10000m_meet, nullptr, 0, nullptr},
    // prefecture_qualifier_entry_loop, run_prefecture_qualifier for every prefecture
    /* EVENT_PREFECTURE_QUALIFIERS */ {NEEDS_ENTRY | NEEDS_AREA_DRIVER, prefecture_qualifier_entry_loop, nullptr, nullptr, run_prefecture_qualifier, NUM_PREFECTURES, prefecture_qualifiers_ahead},
    // regional_meet_entry_loop, run_regional_meet for every region
    /* EVENT_REGIONAL_MEETS */ {NEEDS_ENTRY | NEEDS_AREA_DRIVER, regional_meet_entry_loop, nullptr, nullptr, run_regional_meet, NUM_REGIONS, regional_meets_ahead},
    // national_hs_ekiden_entry_loop, run_national_hs_ekiden
    /* EVENT_NATIONAL_HS_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, national_hs_ekiden_entry_loop, nullptr, run_national_hs_ekiden, nullptr, 0, nullptr},
    // spring_ekiden_entry_loop, run_spring_ekiden
    /* EVENT_SPRING_EKIDEN */ {NEEDS_ENTRY | NEEDS_DRIVER, spring_ekiden_entry_loop, nullptr, run_spring_ekiden, nullptr, 0, nullptr},
    // run_year_rollover
    /* EVENT_YEAR_ROLLOVER */ {NEEDS_DRIVER, nullptr, nullptr, run_year_rollover, nullptr, 0, nullptr},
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
