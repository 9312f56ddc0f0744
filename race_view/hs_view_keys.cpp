// The camera-target keys of the high-school views and their field size.
#include "core/game_values.h"
#include "core/tables.h"
#include "race/hs_race.h"
#include "race_view/hs_view_loop.h"
#include "race_view/view_state.h"

int hs_view_team_count(int race_kind, int area)
{
    int n = 0;
    // A prefecture's field is every school of it, as the driver listed them.
    if (race_kind == HS_KIND_PREFECTURE)
        n = area >= 0 && area < NUM_PREFECTURES ? hs_race_team_count : 0;
    else if (race_kind == HS_KIND_REGIONAL)
        n = area >= 0 && area < NUM_REGIONS ? regional_meet_team_counts[area] : 0;
    else if (race_kind == HS_KIND_NATIONAL)
        n = 58;
    else if (race_kind == HS_KIND_SPRING)
        n = 150;
    // The count is held to the size of the per-team arrays and to what the driver filled, so the
    // scan below never reads past the filled part of the school list.
    n = n < 0 ? 0 : n > HS_RACE_MAX_TEAMS ? HS_RACE_MAX_TEAMS : n;
    if (n > hs_race_team_count)
        n = hs_race_team_count;
    // Counting stops at the first bad school number, so good slots behind a gap are dropped too.
    // Slots 0 up to the result can then index the school records unchecked.
    int valid = 0;
    while (valid < n && hs_race_school_ids[valid] >= 0 && hs_race_school_ids[valid] < NUM_HIGH_SCHOOLS)
        ++valid;
    return valid;
}

// Setting one target clears the other to -1. The ring functions test followed_place first, so a
// leftover place would hide a team choice.
static void follow_place(int p)
{
    followed_team = -1;
    followed_place = p;
}

static void follow_team(int t)
{
    followed_place = -1;
    followed_team = t;
}

void hs_view_next_target(int n)
{
    if (n < 1)
        return;
    // With n = 3 the steps run place 0, 1, 2, slot 0, 1, 2, place 0. A place outside the field
    // goes to slot 0, a slot outside it to place 0.
    if (followed_place != -1) {
        if (followed_place >= 0 && followed_place < n - 1)
            follow_place(followed_place + 1);
        else
            follow_team(0);
    } else if (followed_team >= 0 && followed_team < n - 1) {
        follow_team(followed_team + 1);
    } else {
        follow_place(0);
    }
}

void hs_view_previous_target(int n)
{
    if (n < 1)
        return;
    if (followed_place != -1) {
        if (followed_place > 0 && followed_place < n)
            follow_place(followed_place - 1);
        else
            follow_team(n - 1);
    } else if (followed_team > 0 && followed_team < n) {
        // Going back, slot 0 or a slot outside the field leads to the last place, and place 0
        // leads to the last slot.
        follow_team(followed_team - 1);
    } else {
        follow_place(n - 1);
    }
}

// Fixed-point mode is left first, so the view returns to following a team. Slot 0 stays chosen
// when no slot matches.
void hs_view_follow_player(int n)
{
    fixed_point_mode = 0;
    int slot = 0;
    for (int t = 0; t < n; ++t)
        if (hs_race_school_ids[t] == player_high_school) {
            slot = t;
            break;
        }
    follow_team(slot);
}
