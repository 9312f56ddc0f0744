// The live view of a high-school relay after its simulation: the key loop
// around the race's frame, on the rows every race view shares. The camera
// targets run round a ring of the n places and the n teams of the field;
// there is no 2-D map and no instruction button.
#include "core/game_values.h"
#include "core/input.h"
#include "entry/course_page.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race_view/hs_frame.h"
#include "race_view/hs_view_loop.h"
#include "race_view/view_links.h"
#include "race_view/view_loop.h"
#include "race_view/view_state.h"

// The race being watched: kind (HsRaceKind), area and field size.
static int view_kind, view_area, view_teams;

static HsInfoRace info_race()
{
    HsInfoRace race = {view_teams, hs_race_school_ids, hs_race_runner_ids, school_order, hs_team_current_leg,
                       hs_team_distance, 0};
    return race;
}

static void hs_entries()
{
    hs_race_leg_entries_loop(view_kind, view_area, info_race());
}

static void hs_standings()
{
    hs_race_leg_standings_loop(view_kind, view_area, info_race());
}

static void hs_analysis(const ViewLoopPass&)
{
    hs_time_analysis_loop(view_kind, view_kind == HS_KIND_PREFECTURE || view_kind == HS_KIND_REGIONAL ? view_area : 0,
                          info_race());
}

static void hs_graph(const ViewLoopPass&)
{
    int k = hs_followed_team(view_teams);
    if (k >= 0)
        show_position_graph(k, 0, 0, hs_team_distance[k]);
}

static void hs_follow_player(const ViewLoopPass&)
{
    hs_view_follow_player(view_teams, hs_race_school_ids);
}

static int hs_next_target(const ViewLoopPass&)
{
    hs_view_next_target(view_teams);
    return 1;
}

static int hs_previous_target(const ViewLoopPass&)
{
    hs_view_previous_target(view_teams);
    return 1;
}

static const ViewLoopRace hs_view_rows = {
    nullptr, 0, hs_entries, hs_standings, hs_analysis, hs_graph, ekiden_course_info_loop, hs_follow_player,
    hs_next_target, hs_previous_target, 0,
};

static void draw_view()
{
    switch (view_kind) {
    case HS_KIND_PREFECTURE: draw_prefecture_qualifier_live_view(view_area); break;
    case HS_KIND_REGIONAL: draw_regional_meet_live_view(view_area); break;
    case HS_KIND_NATIONAL: draw_national_hs_ekiden_live_view(); break;
    default: draw_spring_ekiden_live_view(); break;
    }
}

void hs_live_view_loop(int race_kind, int area)
{
    if (holiday_active == 1 || race_kind < HS_KIND_PREFECTURE || race_kind > HS_KIND_SPRING)
        return;
    view_kind = race_kind;
    view_area = area;
    view_teams = hs_view_team_count(race_kind, area);
    draw_view();
    while (game_mode != GAME_MODE_QUIT) {
        if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN)) {
            if (confirm_end_of_view())
                return;
        }
        UnivRaceSource course;
        live_univ_source(&course);
        ViewLoopPass pass = {&hs_view_rows, course.leg_count, course.leg_length};
        if (!run_view_key_rows(pass) || !finish_view_pass())
            return;
        draw_view();
    }
}
