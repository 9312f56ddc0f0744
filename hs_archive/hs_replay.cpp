// The 3-D replays of the previous high-school relays: the live views' frame
// and key rows fed from the last-race copies that the race's viewer loaded,
// with the replay's own set-up (clock 0, paused, the player's school or the
// leader, the field in today's uniforms) and its E and R tables over the
// copies.
#include <climits>

#include "core/game_values.h"
#include "core/models.h"
#include "core/settings.h"
#include "hs_archive/hs_archive.h"
#include "race/hs_race.h"
#include "race_view/hs_frame.h"
#include "race_view/hs_view_loop.h"
#include "race_view/univ_replay.h"
#include "race_view/view_links.h"
#include "race_view/view_loop.h"
#include "records/previous_viewer.h"

// Plays back a finished high-school relay by pointing the live race view at the global last_race_*
// and hs_race_* copies instead of a running race. The four race replay loops go through
// run_hs_replay, which stores kind, area and team count in file statics, does the one-time set-up
// and hands a callback table to run_replay_passes. The callbacks get no race argument, so they
// read those statics. Every frame refills one shared view source from the copies. The copies must
// already be loaded for the same kind and area, because nothing here reads them from disk.
static const PreviousViewer& viewer_of_kind(int race_kind)
{
    switch (race_kind) {
    case HS_KIND_PREFECTURE: return prefecture_qualifier_viewer;
    case HS_KIND_REGIONAL: return regional_meet_viewer;
    case HS_KIND_NATIONAL: return national_hs_ekiden_viewer;
    default: return spring_ekiden_viewer;
    }
}

// Asks the viewer row for the count, the same function open_hs_viewer uses when it loads the
// snapshot, so the replay and the loaded copies agree on how many slots are in use.
int hs_replay_team_count(int race_kind, int area)
{
    return hs_viewer_team_count(viewer_of_kind(race_kind), area);
}

// Fills the source mostly with pointers into the global copies, so it owns nothing and shows
// whatever snapshot was loaded last. Loading another race changes what an already filled source
// points at.
void last_race_hs_view_source(HsViewSource* s, int race_kind, int area)
{
    const HsRaceDesc* race = hs_race_of_code(race_kind);
    // A kind without a descriptor borrows the national one, because the fields taken from race
    // further down need a real descriptor to read.
    if (!race)
        race = hs_race_of_code(HS_KIND_NATIONAL);
    hs_view_title(s->title, sizeof s->title, race_kind, area, last_race_year);
    s->back_label = "イベント終了＞＞";
    s->n = hs_replay_team_count(race_kind, area);
    s->school_ids = last_race_hs_school_ids;
    // Slot t is the team's position in the copies, not a school id; last_race_hs_school_ids[t]
    // turns one into the other.
    for (int t = 0; t < s->n; ++t)
        s->schools[t] = &hs_race_schools[t];
    // Runners of the field lie packed at the front of the array, so 58 teams give 58 *
    // HS_RUNNERS_PER_SCHOOL pointers. Entries beyond n and runner_count keep what an earlier,
    // larger race left there, so loops over the source must stop at these two counts.
    s->runner_count = HS_RUNNERS_PER_SCHOOL * s->n;
    for (int i = 0; i < s->runner_count; ++i)
        s->runners[i] = &hs_race_runners[i];
    // These come from the descriptor and select which race's members of a school or runner are
    // read; entry, for instance, is a pointer to member that picks the leg entries of this race.
    s->history = race->history;
    s->entry = race->entry;
    s->leg_time = race->leg_time;
    s->leg_place = race->leg_place;
    // No record lines: the record files hold today's records, not the race's.
    s->record_lines_after_year = INT_MAX;
    // The copies were taken before the race charged its fatigue.
    s->fatigue_charge = 0;
    // A prefecture qualifier's field is that prefecture's schools.
    s->field_prefecture = race_kind == HS_KIND_PREFECTURE ? area : -1;
    // The course part reuses the university structure. Its team and runner pointers stay null
    // because the high-school field travels in s->schools and s->runners.
    UnivRaceSource& c = s->course;
    fill_view_course(&c, last_race_leg_count, last_race_leg_length);
    c.teams = nullptr;
    c.runners = nullptr;
    c.slopes = last_race_course_slopes;
    c.year = last_race_year;
    c.month = 0;
    c.temperature = last_race_temperature;
    c.wind = last_race_wind;
    c.rate_base_power = nullptr;
}

// ---- frames

static HsViewSource replay_source;

// Rebuilds the source before each frame instead of keeping it between calls, so a change of race,
// area or loaded copies shows in the very next frame.
static void draw_replay(int race_kind, int area)
{
    last_race_hs_view_source(&replay_source, race_kind, area);
    draw_hs_race_frame(replay_source);
}

void draw_prefecture_qualifier_replay(int prefecture) { draw_replay(HS_KIND_PREFECTURE, prefecture); }
void draw_regional_meet_replay(int region) { draw_replay(HS_KIND_REGIONAL, region); }
void draw_national_hs_ekiden_replay() { draw_replay(HS_KIND_NATIONAL, 0); }
void draw_spring_ekiden_replay() { draw_replay(HS_KIND_SPRING, 0); }

// ---- E and R over the copies

static HsInfoRace replay_info(int race_kind, int area)
{
    // The initialiser is positional, so its order must follow the members of HsInfoRace. Ids come
    // from the last-race copies, while order, current leg, distance and place come from the shared
    // running arrays; the tables therefore show the point the replay has reached, not the final
    // result.
    HsInfoRace race = {hs_replay_team_count(race_kind, area), last_race_hs_school_ids, last_race_hs_runner_ids,
                       school_order, hs_team_current_leg, hs_team_distance, 1, hs_team_place};
    return race;
}

void draw_prefecture_qualifier_replay_leg_entries(int p)
{
    draw_prefecture_qualifier_leg_entries(p, replay_info(HS_KIND_PREFECTURE, p));
}
void prefecture_qualifier_replay_leg_entries_loop(int p)
{
    prefecture_qualifier_leg_entries_loop(p, replay_info(HS_KIND_PREFECTURE, p));
}
void draw_regional_meet_replay_leg_entries(int r) { draw_regional_meet_leg_entries(r, replay_info(HS_KIND_REGIONAL, r)); }
void regional_meet_replay_leg_entries_loop(int r) { regional_meet_leg_entries_loop(r, replay_info(HS_KIND_REGIONAL, r)); }
void draw_national_hs_ekiden_replay_leg_entries() { draw_national_hs_ekiden_leg_entries(replay_info(HS_KIND_NATIONAL, 0)); }
void national_hs_ekiden_replay_leg_entries_loop() { national_hs_ekiden_leg_entries_loop(replay_info(HS_KIND_NATIONAL, 0)); }
void draw_spring_ekiden_replay_leg_entries() { draw_spring_ekiden_leg_entries(replay_info(HS_KIND_SPRING, 0)); }
void spring_ekiden_replay_leg_entries_loop() { spring_ekiden_leg_entries_loop(replay_info(HS_KIND_SPRING, 0)); }

void draw_prefecture_qualifier_replay_leg_standings(int p)
{
    draw_prefecture_qualifier_leg_standings(p, replay_info(HS_KIND_PREFECTURE, p));
}
void prefecture_qualifier_replay_leg_standings_loop(int p)
{
    prefecture_qualifier_leg_standings_loop(p, replay_info(HS_KIND_PREFECTURE, p));
}
void draw_regional_meet_replay_leg_standings(int r)
{
    draw_regional_meet_leg_standings(r, replay_info(HS_KIND_REGIONAL, r));
}
void regional_meet_replay_leg_standings_loop(int r)
{
    regional_meet_leg_standings_loop(r, replay_info(HS_KIND_REGIONAL, r));
}
void draw_national_hs_ekiden_replay_leg_standings()
{
    draw_national_hs_ekiden_leg_standings(replay_info(HS_KIND_NATIONAL, 0));
}
void national_hs_ekiden_replay_leg_standings_loop()
{
    national_hs_ekiden_leg_standings_loop(replay_info(HS_KIND_NATIONAL, 0));
}
void draw_spring_ekiden_replay_leg_standings() { draw_spring_ekiden_leg_standings(replay_info(HS_KIND_SPRING, 0)); }
void spring_ekiden_replay_leg_standings_loop() { spring_ekiden_leg_standings_loop(replay_info(HS_KIND_SPRING, 0)); }

// ---- the loop

// The replay being run: kind (HsRaceKind), area and field size.
static int replay_kind, replay_area, replay_teams;

// Takes no parameters because the callback table calls it that way; the race is found through the
// statics that run_hs_replay sets first.
static void replay_entries()
{
    hs_race_leg_entries_loop(replay_kind, replay_area, replay_info(replay_kind, replay_area));
}

static void replay_standings()
{
    hs_race_leg_standings_loop(replay_kind, replay_area, replay_info(replay_kind, replay_area));
}

static void replay_analysis(const ViewLoopPass&)
{
    // Only the prefecture and regional races are divided by area; the other two pass 0 whatever
    // replay_area holds.
    int area = replay_kind == HS_KIND_PREFECTURE || replay_kind == HS_KIND_REGIONAL ? replay_area : 0;
    hs_replay_time_analysis_loop(replay_kind, area, replay_info(replay_kind, replay_area));
}

static void replay_graph(const ViewLoopPass&)
{
    // A negative slot means no team is being followed, and then no graph opens. The check also
    // keeps hs_team_distance from being indexed below zero.
    int t = hs_followed_team(replay_teams);
    if (t >= 0)
        show_position_graph(t, 0, 1, hs_team_distance[t]);
}

static void replay_follow_player(const ViewLoopPass&)
{
    hs_view_follow_player(replay_teams, last_race_hs_school_ids);
}

static int replay_next_target(const ViewLoopPass&)
{
    hs_view_next_target(replay_teams);
    return 1;
}

static int replay_previous_target(const ViewLoopPass&)
{
    hs_view_previous_target(replay_teams);
    return 1;
}

// A positional table: entries, standings, analysis, graph, course information, follow, next and
// previous must keep this order. Several callbacks share a signature, so the compiler would not
// notice two of them being swapped.
static const ViewLoopRace hs_replay_rows = {
    nullptr, 1, replay_entries, replay_standings, replay_analysis, replay_graph, previous_ekiden_course_info_loop,
    replay_follow_player, replay_next_target, replay_previous_target, 0,
};

static void draw_running_replay()
{
    draw_replay(replay_kind, replay_area);
}

// The field in today's uniforms: model k wears school k's colours.
static void recolour_replay_field(int n)
{
    // k indexes the models by field slot and s indexes the uniform tables by school id; mixing
    // them up would dress teams in another school's colours. A slot whose id is outside the school
    // table keeps the colours its model already has.
    for (int k = 0; k < n; ++k) {
        int s = last_race_hs_school_ids[k];
        if (s < 0 || s >= NUM_HIGH_SCHOOLS)
            continue;
        apply_uniform_colours(hs_model_handles[k], high_school_uniform_upper_r[s], high_school_uniform_upper_g[s],
                              high_school_uniform_upper_b[s], high_school_uniform_lower_r[s],
                              high_school_uniform_lower_g[s], high_school_uniform_lower_b[s]);
    }
}

// The three statics must be set before anything else, since the draw function and the table
// callbacks read them throughout run_replay_passes.
static void run_hs_replay(int race_kind, int area)
{
    replay_kind = race_kind;
    replay_area = area;
    replay_teams = hs_replay_team_count(race_kind, area);
    // The flag keeps the set-up from repeating when the loop is entered again, so the clock and
    // followed team are not reset. Code that starts a new viewer visit has to bring the flag back
    // to 0.
    if (replay_setup_done == 0) {
        start_race_view(hs_view_player_slot(replay_teams, last_race_hs_school_ids));
        recolour_replay_field(replay_teams);
        replay_setup_done = 1;
    }
    // course serves only to carry the leg count and lengths into pass. It stays in scope until
    // run_replay_passes returns, so whatever pass refers to in it remains valid.
    UnivRaceSource course;
    fill_view_course(&course, last_race_leg_count, last_race_leg_length);
    ViewLoopPass pass = {&hs_replay_rows, course.leg_count, course.leg_length};
    run_replay_passes(pass, draw_running_replay);
}

void prefecture_qualifier_replay_loop(int prefecture) { run_hs_replay(HS_KIND_PREFECTURE, prefecture); }
void regional_meet_replay_loop(int region) { run_hs_replay(HS_KIND_REGIONAL, region); }
void national_hs_ekiden_replay_loop() { run_hs_replay(HS_KIND_NATIONAL, 0); }
void spring_ekiden_replay_loop() { run_hs_replay(HS_KIND_SPRING, 0); }
