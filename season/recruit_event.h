// The two recruiting events of the rollover: the university event, where the
// player negotiates for graduating high-school third-years, and the
// high-school event, where he negotiates for the new first-years.
#pragma once

#include "core/world.h"

enum {
    RECRUIT_ROWS = 20,
    RECRUIT_PAGES = 436,          // 8705 runners, 20 a page
    UNIV_OFFER_ROWS = 10,
    HS_OFFER_ROWS = 5,
};

// Sort codes of the lists (ascending, equal keys in pool order).
enum {
    SORT_BEST_10000 = -2,
    SORT_BEST_1500 = -1,
    SORT_BEST_5000 = 0,
    SORT_SPEED = 1,
    SORT_STAMINA = 2,
    SORT_TRAIT_FIRST = 3,         // 3..12: uphill .. recovery, largest first
    SORT_TRAIT_LAST = 12,
    SORT_SCHOOL = 101,
    SORT_SEARCHED_SCHOOL = 102,
    SORT_FILTERED_SCHOOL = 103,
    SORT_PLAYER_SCHOOL = 104,
    SORT_DESTINATION = 201,
    SORT_PLAYER_UNIVERSITY = 202,
    SORT_FRIENDSHIP = 301,
};

extern int recruit_sort_mode;                    // kept from event to event
extern int recruit_page;                         // 0..435, kept from event to event
extern int recruit_school_filter;                // the school order 103 brings to the top
extern int row_runner_ids[RECRUIT_ROWS];         // runner on each drawn row, -1 = empty
extern int row_school_ids[RECRUIT_ROWS];
extern int offer_list[UNIV_OFFER_ROWS];          // the player's committed runners as last drawn
extern int recruit_list_count;                   // runners in the sorted list (hs_sort_ids)

// The sort key of runner h in the third-year list (hs_list 0) or in the
// first-year list (hs_list 1).
double recruit_sort_key(int h, int code, int hs_list);

// Builds the sorted list of the runners of the given grade into hs_sort_ids
// and returns their count.
int build_recruit_list(int grade, int code, int hs_list);

// A page number moved by step, wrapping around 0..435.
int wrap_recruit_page(int page, int step);

void draw_univ_recruiting_event();
void draw_univ_offer_list();
void univ_recruiting_event_loop();

void draw_hs_recruiting_event();
void draw_hs_offer_list();
void hs_recruiting_event_loop();
