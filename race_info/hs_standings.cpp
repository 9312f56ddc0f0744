// The high-school leg standings (R): the teams' passing order with their
// cumulative times and the leg's runners with their leg times, 20 places to
// a page, at the leg's end or at the rearmost running team's point.
#include "core/game_values.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race/univ_race.h"
#include "race_info/info_common.h"
#include "race_info/info_rows.h"
#include "team/rankings.h"

// Fills out from the view state in two halves: first the leg's state and the number of 100 m steps
// to count, then the team list and the runner list, both cut at that same step. The early return
// leaves count at 0, and the other arrays of out are then not written.
void compute_hs_standings(const HsInfoRace& race, const HsRelayFields& f, int leg, StandingsRows* out)
{
    // Teams outside the field follow it in the order and have no rows.
    int n = hs_info_team_count(race), field = hs_info_field_size(race);
    // The shared global is refreshed on each call, so it holds the field size of the race computed
    // last.
    field_team_count = field;
    out->count = 0;
    out->point_km = out->point_tenths = 0;
    // Must be set before standings_point, which takes the full leg length as its upper limit and
    // lowers it to the steps the rearmost team has run.
    out->steps = hs_info_leg_length(race, leg);
    if (view_leg_start_step >= field || field == 0) {
        out->state = STANDINGS_PASSED;
    } else {
        // The rearmost running team decides the state, since a leg can be compared in full once
        // this team has left it. With field 15 it is order[14]. A number that is no team gives leg
        // -1, which reads as not yet reached.
        int t = race.order[field - 1];
        int at = t >= 0 && t < n ? race.current_leg[t] : -1;
        out->state = at > leg ? STANDINGS_PASSED : at == leg ? STANDINGS_ON_LEG : STANDINGS_AHEAD;
        if (out->state == STANDINGS_ON_LEG) {
            int lengths[MAX_LEGS];
            for (int c = 0; c < MAX_LEGS; ++c)
                lengths[c] = hs_info_leg_length(race, c);
            standings_point(hs_info_leg_count(race), lengths, race.distance[t], out);
        }
    }
    // From here on leg is a valid index and never -1, which the runner tests below rely on.
    if (out->state == STANDINGS_AHEAD || leg < 0 || leg >= MAX_LEGS)
        return;
    int s = out->steps, m = 0;
    for (int k = 0; k < n; ++k) {
        if (!hs_info_team_runs(race, k))
            continue;
        const HighSchool* h = hs_info_school_record(race, k);
        double time = NO_TIME_D;
        if (h) {
            // The shown leg counts up to step s, the earlier legs in full. For leg 2 with s at 15
            // that is 15 steps of leg 2 plus the whole of legs 0 and 1. A team without a record
            // keeps NO_TIME_D.
            time = standings_steps_sum(h->step_team_time[leg], s);
            for (int c = 0; c < leg; ++c)
                time += standings_steps_sum(h->step_team_time[c], hs_info_leg_length(race, c));
        }
        // m advances for running teams alone, so the keys stay dense while the id remains the team
        // number k.
        team_sort_ids[m] = k;
        team_sort_keys[m++] = time;
    }
    sort_ids_by_key(team_sort_ids, team_sort_keys, m);
    for (int i = 0; i < m; ++i) {
        out->teams[i] = team_sort_ids[i];
        out->team_times[i] = team_sort_keys[i];
    }
    out->count = m;
    int runners = n * HS_RUNNERS_PER_SCHOOL;
    // On a passed leg the places and times stored with the runners are used directly, with no
    // sorting. A place that no runner claims stays -1.
    if (out->state == STANDINGS_PASSED) {
        for (int q = 0; q < n; ++q) {
            out->runners[q] = -1;
            out->runner_times[q] = 0.0;
        }
        for (int i = 0; i < runners; ++i) {
            int id = hs_info_runner(race, i);
            const HighSchoolRunner* p = hs_info_runner_record(race, id);
            // A match also proves the grade is in range, because info_hs_runner_leg gives -1 for a
            // bad one and leg is at least 0. The grade - 1 indexes below depend on this.
            if (!p || info_hs_runner_leg(*p, f.leg) != leg || !hs_info_school_runs(race, p->school))
                continue;
            const HighSchoolRunner& r = *p;
            int q = (r.*f.place)[r.grade - 1];
            // Places are 0-based rows. If two runners carry the same place, the first in the list
            // keeps it.
            if (q >= 0 && q < n && out->runners[q] < 0) {
                out->runners[q] = id;
                out->runner_times[q] = (r.*f.time)[r.grade - 1];
            }
        }
        return;
    }
    // On a running leg each list entry gets a key, and runners of other legs keep NO_TIME_D, so
    // the leg's own runners come first after the sort.
    for (int i = 0; i < runners; ++i) {
        int id = hs_info_runner(race, i);
        hs_sort_ids[i] = id;
        hs_sort_keys[i] = NO_TIME_D;
        const HighSchoolRunner* r = hs_info_runner_record(race, id);
        if (r && info_hs_runner_leg(*r, f.leg) == leg && hs_info_school_runs(race, r->school))
            hs_sort_keys[i] = standings_steps_sum(r->step_time[r->grade - 1], s);
    }
    sort_ids_by_key(hs_sort_ids, hs_sort_keys, runners);
    for (int i = 0; i < n; ++i) {
        // With fewer runners than places, the sort brings NO_TIME_D keys into the first n, and
        // these become rows without a runner.
        out->runners[i] = hs_sort_keys[i] < NO_TIME_D ? hs_sort_ids[i] : -1;
        out->runner_times[i] = hs_sort_keys[i];
    }
}

// Both buffers are reused by each draw. The screen points into hs_rows instead of copying it, so
// the two belong together until the next draw.
static StandingsRows hs_rows;
static StandingsScreen hs_screen;

struct HsStandingsTable {
    const HsRelayFields* fields;
    const HsInfoRace* race;
};

// The last page, counted from 0: 47 teams give 46 / 20 = 2, 20 teams give 0, and an empty field
// also gives 0.
static int hs_last_page(const HsInfoRace& race)
{
    int n = hs_info_field_size(race);
    return n > 0 ? (n - 1) / 20 : 0;
}

static void draw_hs_standings(const void* arg)
{
    const HsStandingsTable& t = *(const HsStandingsTable*)arg;
    // An out-of-range view_leg is shown as leg 0 but not corrected here, because this function can
    // also be called outside the key loop.
    int leg = view_leg >= 0 && view_leg < MAX_LEGS ? view_leg : 0;
    compute_hs_standings(*t.race, *t.fields, leg, &hs_rows);
    StandingsScreen& sc = hs_screen;
    int page = hs_standings_page < 0 ? 0 : hs_standings_page;
    sc.leg = leg;
    sc.leg_length = hs_info_leg_length(*t.race, leg);
    sc.rows = &hs_rows;
    sc.first_place = 20 * page;
    int left = hs_rows.count - sc.first_place;
    // With 47 rows, page 2 starts at place 40 and has 7 lines. A page beyond the end, or a leg not
    // yet reached, has none.
    sc.line_count = left < 0 ? 0 : left > 20 ? 20 : left;
    for (int i = 0; i < sc.line_count; ++i) {
        StandingsLine& l = sc.lines[i];
        // Team and runner of a line share a place but not necessarily a school: the left list
        // ranks cumulative times, the right one the leg alone.
        int k = hs_rows.teams[sc.first_place + i], p = hs_rows.runners[sc.first_place + i];
        int h = t.race->school_ids[k];
        const HighSchool* team = hs_info_school_record(*t.race, k);
        l.team_name = team ? team->name : "";
        l.team_time = hs_rows.team_times[sc.first_place + i];
        l.team_is_player = h == player_high_school;
        const HighSchoolRunner* r = p >= 0 ? hs_info_runner_record(*t.race, p) : nullptr;
        l.runner_name = r ? r->name : nullptr;
        l.runner_grade = r ? r->grade : 0;
        l.runner_team = r ? info_school_name(high_schools, NUM_HIGH_SCHOOLS, r->school) : "";
        l.runner_time = hs_rows.runner_times[sc.first_place + i];
        l.runner_is_player = r && r->school == player_high_school;
    }
    sc.team_header = "高校名";
    sc.runner_team_header = "所属高校";
    sc.footer = "←→で表示区間切り替え、↑↓でページ切替、Rキーで戻る";
    sc.page = page;
    sc.page_count = hs_last_page(*t.race) + 1;
    // A replay has no record lines: the record files hold today's records.
    sc.record_grades = HS_GRADES;
    // A leg not yet reached has no point to compare at, and year 1 shows no records either.
    sc.record_lines = !t.race->replay && hs_rows.state != STANDINGS_AHEAD && current_year > 1;
    int lengths[MAX_LEGS];
    for (int c = 0; c < MAX_LEGS; ++c)
        lengths[c] = hs_info_leg_length(*t.race, c);
    // Passing the steps of the rows makes the record times refer to the same point as the times in
    // the table.
    compute_record_lines(hs_info_leg_count(*t.race), lengths, leg, hs_rows.steps, &sc.records);
    draw_standings_screen(sc);
}

static void hs_standings_loop(int fields, const HsInfoRace& race)
{
    // The table lives on this stack frame, and standings_loop hands its address to each redraw, so
    // it must outlive the loop.
    HsStandingsTable t = {&hs_relay_fields[fields], &race};
    int legs = hs_info_leg_count(race);
    standings_loop(legs > 0 ? legs - 1 : 0, hs_last_page(race), 1, draw_hs_standings, &t);
}

static void draw_hs_table(int fields, const HsInfoRace& race)
{
    HsStandingsTable t = {&hs_relay_fields[fields], &race};
    draw_hs_standings(&t);
}

// The number in these wrappers is the index into hs_relay_fields: 0 prefecture, 1 regional, 2
// national, 3 spring. Reordering that table would show the wrong race's places and times.
void draw_prefecture_qualifier_leg_standings(int, const HsInfoRace& race) { draw_hs_table(0, race); }
void prefecture_qualifier_leg_standings_loop(int, const HsInfoRace& race) { hs_standings_loop(0, race); }
void draw_regional_meet_leg_standings(int, const HsInfoRace& race) { draw_hs_table(1, race); }
void regional_meet_leg_standings_loop(int, const HsInfoRace& race) { hs_standings_loop(1, race); }
void draw_national_hs_ekiden_leg_standings(const HsInfoRace& race) { draw_hs_table(2, race); }
void national_hs_ekiden_leg_standings_loop(const HsInfoRace& race) { hs_standings_loop(2, race); }
void draw_spring_ekiden_leg_standings(const HsInfoRace& race) { draw_hs_table(3, race); }
void spring_ekiden_leg_standings_loop(const HsInfoRace& race) { hs_standings_loop(3, race); }

void hs_race_leg_standings_loop(int race_kind, int area, const HsInfoRace& race)
{
    switch (race_kind) {
    case HS_KIND_PREFECTURE: prefecture_qualifier_leg_standings_loop(area, race); break;
    case HS_KIND_REGIONAL: regional_meet_leg_standings_loop(area, race); break;
    case HS_KIND_NATIONAL: national_hs_ekiden_leg_standings_loop(race); break;
    // Any kind other than the three above opens the spring relay.
    default: spring_ekiden_leg_standings_loop(race); break;
    }
}
