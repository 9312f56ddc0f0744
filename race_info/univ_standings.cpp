// The university leg standings (R): the teams' order with cumulative times
// and the leg's runners with their leg times, at the leg's end once the
// rearmost running team has left it, at that team's point while it runs it.
#include "core/game_values.h"
#include "platform/platform.h"
#include "race_info/info_common.h"
#include "race_info/info_rows.h"
#include "race_view/view_state.h"
#include "team/rankings.h"

// The state of the leg by the rearmost team still running; the point and its
// whole steps on the leg.
static void standings_state(const UnivRaceSource& s, int field, int leg, StandingsRows* out)
{
    // Used here as the number of finished teams, whatever the name suggests; a negative value
    // counts as none.
    int finished = view_leg_start_step < 0 ? 0 : view_leg_start_step;
    out->steps = leg >= 0 && leg < MAX_LEGS ? s.leg_length[leg] : 0;
    // Cleared before the first return, so the point is defined in the states that have none.
    out->point_km = out->point_tenths = 0;
    // With nobody left running there is no rear team to look up, and the index below would drop to
    // -1 outside the 3-D view.
    if (finished >= field) {
        out->state = STANDINGS_PASSED;
        return;
    }
    // In the 3-D view finished teams are taken to stand at the front of the order, otherwise at
    // its tail. With 20 teams and 3 finished, the rearmost runner is at index 19 or at index 16.
    int k = view_3d == 1 ? field - 1 : field - finished - 1;
    int rear = k >= 0 && k < NUM_UNIVERSITIES ? university_order[k] : -1;
    int at = rear >= 0 && rear < NUM_UNIVERSITIES ? team_current_leg[rear] : -1;
    // With the rear team on leg index 3, leg 2 is passed, 3 is being run and 4 is still ahead. A
    // missing rear team gives -1 and so counts as ahead.
    out->state = at > leg ? STANDINGS_PASSED : at == leg ? STANDINGS_ON_LEG : STANDINGS_AHEAD;
    if (out->state != STANDINGS_ON_LEG)
        return;
    standings_point(s.leg_count, s.leg_length, team_distance[rear], out);
}

// Ranks teams by time through the earlier legs plus out->steps of this one, then fills the runners
// beside them: from the stored leg places once the leg is passed, by a fresh sort while it is
// being run.
void compute_univ_standings(const UnivRaceDesc& race, const UnivRaceSource& s, int leg, StandingsRows* out)
{
    int field = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        field += s.teams[u].*race.entry_flag == 1;
    // Published for other code as well; it is refreshed on each call, even when no rows follow.
    field_team_count = field;
    standings_state(s, field, leg, out);
    // Set before the early return, so a leg not yet reached yields an empty table.
    out->count = 0;
    if (out->state == STANDINGS_AHEAD || leg < 0 || leg >= MAX_LEGS)
        return;
    int n = out->steps;
    // A local id list leaves university_order untouched, which standings_state reads to find the
    // rear team. The keys do go into the shared university_order_keys.
    int ids[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        ids[u] = u;
        // Teams not entered keep this time and sort last, so the first field ids are the entrants.
        double t = NO_TIME_D;
        if (s.teams[u].*race.entry_flag == 1) {
            // For leg index 2 and n = 50 this adds the first 50 steps of that leg to the full legs
            // 0 and 1.
            t = standings_steps_sum(s.teams[u].step_team_time[leg], n);
            for (int c = 0; c < leg; ++c)
                t += standings_steps_sum(s.teams[u].step_team_time[c], s.leg_length[c]);
        }
        university_order_keys[u] = t;
    }
    sort_ids_by_key(ids, university_order_keys, NUM_UNIVERSITIES);
    for (int i = 0; i < field; ++i) {
        // Time i belongs to id i because the sort moves the keys together with the ids.
        out->teams[i] = ids[i];
        out->team_times[i] = university_order_keys[i];
    }
    out->count = field;
    if (out->state == STANDINGS_PASSED) {
        for (int i = 0; i < field; ++i) {
            // Stays -1 when no runner holds this place, for instance after a shared one; the
            // drawing code must allow for it. Stored places count from 0.
            out->runners[i] = -1;
            out->runner_times[i] = 0.0;
            for (int p = 0; p < UNIV_RUNNERS; ++p) {
                const UniversityRunner& r = s.runners[p];
                if (info_univ_runner_leg(r, race.step.entry) == leg && (r.*race.leg_place)[r.grade - 1] == i) {
                    out->runners[i] = p;
                    out->runner_times[i] = (r.*race.step.leg_time)[r.grade - 1];
                    break;
                }
            }
        }
        return;
    }
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& r = s.runners[p];
        university_sort_ids[p] = p;
        university_sort_keys[p] =
            info_univ_runner_leg(r, race.step.entry) == leg ? standings_steps_sum(r.step_time[r.grade - 1], n) : NO_TIME_D;
    }
    sort_ids_by_key(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
    // Expects one runner on the leg for each entered team, as the first field ids are taken
    // unchecked.
    for (int i = 0; i < field; ++i) {
        out->runners[i] = university_sort_ids[i];
        out->runner_times[i] = university_sort_keys[i];
    }
}

// Static because the screen keeps a pointer to the rows; both are refilled on each draw.
static StandingsRows univ_rows;
static StandingsScreen univ_screen;

struct UnivStandingsTable {
    const UnivRaceDesc* race;
    int replay;
};

static void draw_univ_standings(const void* arg)
{
    const UnivStandingsTable& t = *(const UnivStandingsTable*)arg;
    UnivRaceSource s;
    info_univ_source(t.replay, &s);
    // Clamped in a local, so view_leg itself is not altered by drawing.
    int leg = view_leg >= 0 && view_leg < MAX_LEGS ? view_leg : 0;
    compute_univ_standings(*t.race, s, leg, &univ_rows);
    StandingsScreen& sc = univ_screen;
    sc.leg = leg;
    sc.leg_length = s.leg_length[leg];
    sc.rows = &univ_rows;
    sc.first_place = 0;
    sc.line_count = univ_rows.count < 20 ? univ_rows.count : 20;
    for (int i = 0; i < sc.line_count; ++i) {
        StandingsLine& l = sc.lines[i];
        int u = univ_rows.teams[i], p = univ_rows.runners[i];
        l.team_name = info_univ_name(s.teams, u);
        l.team_time = univ_rows.team_times[i];
        l.team_is_player = u == player_university;
        // A row without a runner has p = -1, so the name, grade and team are guarded before p is
        // used as an index.
        l.runner_name = p >= 0 ? s.runners[p].name : nullptr;
        l.runner_grade = p >= 0 ? s.runners[p].grade : 0;
        l.runner_team = p >= 0 ? info_univ_name(s.teams, s.runners[p].university) : "";
        l.runner_time = univ_rows.runner_times[i];
        l.runner_is_player = p >= 0 && s.runners[p].university == player_university;
    }
    sc.team_header = "大学名";
    sc.runner_team_header = "所属大学";
    sc.footer = "←→で表示区間切り替え、Rキーで戻る";
    sc.page = sc.page_count = 0;
    // The first editions run in game year 1 (New Year: year 2): record lines
    // from the second edition on, live only.
    int first_year = t.race->race_code == 1 ? 3 : 2;
    sc.record_grades = UNIV_GRADES;
    sc.record_lines = !t.replay && univ_rows.state != STANDINGS_AHEAD && current_year >= first_year;
    // Needs univ_rows.steps, so it must follow compute_univ_standings: records are compared over
    // the same stretch as the times above.
    compute_record_lines(s.leg_count, s.leg_length, leg, univ_rows.steps, &sc.records);
    draw_standings_screen(sc);
}

// The source is read here for its leg count; draw_univ_standings fetches it again on each redraw.
static void univ_standings_loop(const UnivStandingsTable& t)
{
    UnivRaceSource s;
    info_univ_source(t.replay, &s);
    standings_loop(s.leg_count > 0 ? s.leg_count - 1 : 0, 0, 0, draw_univ_standings, &t);
}

// Static, so the pointer handed to the loop as callback argument stays valid. The second value is
// the replay flag.
static const UnivStandingsTable october_live = {&univ_races[UNIV_RACE_OCTOBER], 0};
static const UnivStandingsTable november_live = {&univ_races[UNIV_RACE_NOVEMBER], 0};
static const UnivStandingsTable new_year_live = {&univ_races[UNIV_RACE_NEW_YEAR], 0};
static const UnivStandingsTable october_replay = {&univ_races[UNIV_RACE_OCTOBER], 1};
static const UnivStandingsTable november_replay = {&univ_races[UNIV_RACE_NOVEMBER], 1};
static const UnivStandingsTable new_year_replay = {&univ_races[UNIV_RACE_NEW_YEAR], 1};

void draw_october_ekiden_leg_standings() { draw_univ_standings(&october_live); }
void october_ekiden_leg_standings_loop() { univ_standings_loop(october_live); }
void draw_november_ekiden_leg_standings() { draw_univ_standings(&november_live); }
void november_ekiden_leg_standings_loop() { univ_standings_loop(november_live); }
void draw_new_year_ekiden_leg_standings() { draw_univ_standings(&new_year_live); }
void new_year_ekiden_leg_standings_loop() { univ_standings_loop(new_year_live); }
void draw_new_year_ekiden_replay_leg_standings() { draw_univ_standings(&new_year_replay); }
void new_year_ekiden_replay_leg_standings_loop() { univ_standings_loop(new_year_replay); }
void draw_november_ekiden_replay_leg_standings() { draw_univ_standings(&november_replay); }
void november_ekiden_replay_leg_standings_loop() { univ_standings_loop(november_replay); }
void draw_october_ekiden_replay_leg_standings() { draw_univ_standings(&october_replay); }
void october_ekiden_replay_leg_standings_loop() { univ_standings_loop(october_replay); }
