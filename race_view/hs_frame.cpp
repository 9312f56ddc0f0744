// One frame of a high-school relay view: header, position at the clock, the
// 3-D scene with its camera, the followed team's lines, the side panels, the
// start box, flip. Nothing is kept between frames but the animation clocks.
#include "race_view/hs_frame.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/models.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/tables.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "race_view/hs_view_loop.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "platform/platform.h"

// Turns an HsViewSource into one drawn frame. build_lookups ties runners to team slots,
// compute_hs_positions fills the per-slot arrays and school_order from the step times, and the
// scene and panel functions then read them, so that order of calls must hold. The arrays are
// indexed by slot in the source, not by school id, while school_order lists slots from the leader
// to the rear. Finished teams are parked beyond the finish line, so their distances order them but
// measure nothing. The live functions at the end refill one shared source before each frame.
int hs_team_current_leg[HS_RACE_MAX_TEAMS];
double hs_team_distance[HS_RACE_MAX_TEAMS];
double hs_team_altitude[HS_RACE_MAX_TEAMS];
double hs_team_slope[HS_RACE_MAX_TEAMS];
int hs_team_finished[HS_RACE_MAX_TEAMS];
// Counts from 0; -1 marks a slot outside the field, and the drawing code tests for it before using
// a slot.
int hs_team_place[HS_RACE_MAX_TEAMS];
float hs_model_anim_clocks[HS_RACE_MAX_TEAMS];
// May be smaller than the number of slots when the source restricts the field to one prefecture.
int hs_field_team_count;

// By HsRaceKind.
const HsViewKind hs_view_kinds[4] = {
    {"%d年高校駅伝%s予選", 1, 1},
    {"%d年全国高校駅伝", 0, 1},
    {"%d年高校駅伝%s地区大会", 1, 1},
    {"%d年春の高校居間駅伝", 0, 2},
};

// ---- this frame's lookups, rebuilt at its start
static int team_of_runner[HS_RACE_MAX_RUNNERS];        // first slot of his school, -1 none
static int leg_runner[HS_RACE_MAX_TEAMS][MAX_LEGS];     // first runner of the slot on the leg, -1 none
// Not cleared between sources, so an entry can be left over from another race; build_lookups
// checks it before use.
static int slot_of_school[NUM_HIGH_SCHOOLS];
static double descending_keys[HS_RACE_MAX_TEAMS];
// Sized for runners because the order panel sorts either team slots or runner indices in it.
static int order_ids[HS_RACE_MAX_RUNNERS];
static double runner_keys[HS_RACE_MAX_RUNNERS];
static double team_keys[HS_RACE_MAX_TEAMS];
static float scene_x[HS_RACE_MAX_TEAMS];
static float scene_z[HS_RACE_MAX_TEAMS];

// The entry is held per grade, so the current grade picks it. A grade out of range gives -1, but
// the entry itself is not checked, and callers that index with it test its range.
static int runner_leg(const HsViewSource& s, const HighSchoolRunner& r)
{
    return r.grade >= 1 && r.grade <= HS_GRADES ? (r.*s.entry)[r.grade - 1] : -1;
}

static void build_lookups(const HsViewSource& s)
{
    for (int t = s.n - 1; t >= 0; --t)
        for (int k = 0; k < MAX_LEGS; ++k)
            leg_runner[t][k] = -1;
    // Going downwards lets the lowest slot win when a school appears twice: for slots 3 and 7, the
    // 7 is written first and then replaced by 3.
    for (int t = s.n - 1; t >= 0; --t)
        slot_of_school[s.school_ids[t]] = t;
    for (int i = 0; i < s.runner_count; ++i) {
        int school = s.runners[i]->school;
        int t = school >= 0 && school < NUM_HIGH_SCHOOLS ? slot_of_school[school] : -1;
        // Confirms that the slot really belongs to this school in the present source, since
        // slot_of_school may hold an old value.
        if (t >= 0 && (t >= s.n || s.school_ids[t] != school))
            t = -1;
        team_of_runner[i] = t;
        int leg = runner_leg(s, *s.runners[i]);
        // The first runner found keeps the leg; a second one entered for the same school and leg
        // is ignored.
        if (t >= 0 && leg >= 0 && leg < MAX_LEGS && leg_runner[t][leg] < 0)
            leg_runner[t][leg] = i;
    }
}

// Accepts the -1 that stands for no team or no leg, so callers can pass hs_team_current_leg
// straight in.
static int team_leg_runner(int t, int leg)
{
    return t >= 0 && leg >= 0 && leg < MAX_LEGS ? leg_runner[t][leg] : -1;
}

// The n slots by team_sort_keys, descending; equal keys keep slot order.
static void sort_school_order(int n)
{
    for (int t = 0; t < n; ++t) {
        school_order[t] = t;
        // The sort is ascending, so negated keys put the greatest distance first; reversing an
        // ascending result would also reverse the ties.
        descending_keys[t] = -team_sort_keys[t];
    }
    stable_sort_ids(school_order, n, descending_keys);
}

// A finished team's final place, held to the field: a copy read from a file
// may hold any number.
static int stored_place(const HsViewSource& s, int t)
{
    int p = (s.schools[t]->*s.history).place_by_year[0];
    // The field count must be set before this call. In a field of 20, a stored 25 becomes 19 and a
    // negative place becomes 0.
    int field = hs_field_team_count;
    return p < 0 ? 0 : p >= field ? field - 1 : p;
}

// A negative field_prefecture admits each slot, which is what the live views use.
static int in_field(const HsViewSource& s, int t)
{
    return s.field_prefecture < 0 || s.schools[t]->prefecture == s.field_prefecture;
}

// Below any distance: a slot outside the field sorts behind every team of it.
static const double OUTSIDE_FIELD_KEY = -10.0;

// Works in passes: distances, a first sort, finishers, then places. With park set, finishers are
// moved past the line and the order is sorted again; without it they stay near distance 0, behind
// the running teams.
void compute_hs_positions(const HsViewSource& s, int park)
{
    const UnivRaceSource& c = s.course;
    int field = 0;
    for (int t = 0; t < s.n; ++t) {
        hs_team_current_leg[t] = -1;
        hs_team_distance[t] = 0.0;
        hs_team_altitude[t] = 0.0;
        team_sort_keys[t] = OUTSIDE_FIELD_KEY;
        if (!in_field(s, t)) {
            hs_team_slope[t] = 0.0;
            continue;
        }
        ++field;
        int steps;
        hs_team_current_leg[t] = walk_team_position(c, s.schools[t]->step_team_time, &hs_team_distance[t],
                                                    &hs_team_altitude[t], &hs_team_slope[t], &steps);
        team_sort_keys[t] = hs_team_distance[t];
    }
    hs_field_team_count = field;
    // At this point finishers have a distance near 0, so they rank behind the running teams but
    // ahead of slots outside the field.
    sort_school_order(s.n);
    for (int k = 0; k < s.n; ++k)
        hs_team_place[school_order[k]] = k < field ? k : -1;
    int finished = 0;
    for (int t = 0; t < s.n; ++t) {
        // A finished team reads as distance 0, just like one on the start line; the clock test
        // tells the two apart.
        hs_team_finished[t] = hs_team_place[t] >= 0 && race_clock > 1.0 && hs_team_distance[t] < 0.001;
        finished += hs_team_finished[t];
    }
    // Holds the number of finished teams; draw_leg_places compares it with the field size.
    view_leg_start_step = finished;
    // Running teams were ranked among themselves from 0, so they move down by the finishers: with
    // 3 finished, the leading runner gets place 3. Finishers take their stored place.
    for (int t = 0; t < s.n; ++t)
        if (hs_team_place[t] >= 0)
            hs_team_place[t] = hs_team_finished[t] ? stored_place(s, t) : hs_team_place[t] + finished;
    if (!park)
        return;
    // One step is 100 m, and the steps before leg leg_count are those of the whole course.
    double course_metres = 100.0 * univ_steps_before_leg(c, c.leg_count);
    for (int t = 0; t < s.n; ++t) {
        // Better places are parked farther out: in a field of 10, place 0 stands 110 m past the
        // line and place 9 stands 20 m past it, so finishers lead the runners in the right order.
        if (hs_team_finished[t])
            hs_team_distance[t] = course_metres + 10.0 * (field - hs_team_place[t] + 1);
        // Slots outside the field keep their negative key and stay at the end of school_order.
        if (hs_team_place[t] >= 0)
            team_sort_keys[t] = hs_team_distance[t];
    }
    sort_school_order(s.n);
}

// A followed_place of -1 means a fixed team slot is followed; any other value follows whoever
// holds that position. It reads school_order and the places, so it needs this frame's positions.
int hs_followed_team(int n)
{
    int t = followed_team;
    if (followed_place != -1)
        t = followed_place >= 0 && followed_place < n ? school_order[followed_place] : -1;
    if (t >= 0 && t < n && hs_team_place[t] >= 0)
        return t;
    // A target out of the field (a stale or damaged view state) shows the leader.
    return n > 0 && hs_field_team_count > 0 ? school_order[0] : -1;
}

// ---- scene

static void draw_labels(const HsViewSource& s)
{
    int offset = 0;
    unsigned grey = view_grey();
    for (int k = 0; k < hs_field_team_count; ++k) {
        int t = school_order[k];
        // Labels less than 1.5 m behind the team in front are stacked 16 pixels apart. Distances
        // 100, 99 and 98 give offsets 0, 16 and 32; a larger gap starts again at 0.
        if (k > 0)
            offset = hs_team_distance[t] + 1.5 > hs_team_distance[school_order[k - 1]] ? offset + 16 : 0;
        VECTOR pos = MV1GetPosition(hs_model_handles[t]);
        // Teams out of the camera's view get no label. The offset was updated before this test, so
        // they still count in the stacking.
        if (CheckCameraViewClip(pos))
            continue;
        VECTOR sp = ConvWorldPosToScreenPos(pos);
        int sx = (int)sp.x, sy = (int)sp.y;
        const char* name = s.schools[t]->name;
        int place = hs_team_place[t] + 1;
        if (runner_model_scale < 1.1) {
            if (hs_team_finished[t])
                view_text(sx + 25, sy, grey, VIEW_FONT_DEFAULT, "%d位でGOAL %s", place, name);
            else
                view_text(sx + 25, sy - offset, grey, VIEW_FONT_DEFAULT, "%d位 %s", place, name);
            continue;
        }
        // A finisher has no runner on the road, so the label falls back to the school name alone.
        int runner = hs_team_finished[t] ? -1 : team_leg_runner(t, hs_team_current_leg[t]);
        if (race_clock > 0.1 && runner >= 0)
            view_text(sx - 50, sy - 140, grey, VIEW_FONT_DEFAULT, "%d位 %s %s(%d)", place, name,
                      s.runners[runner]->name, s.runners[runner]->grade);
        else if (hs_team_finished[t])
            view_text(sx - 50, sy - 140, grey, VIEW_FONT_DEFAULT, "%d位でGOAL %s", place, name);
        else
            view_text(sx - 50, sy - 140, grey, VIEW_FONT_DEFAULT, "%d位 %s", place, name);
    }
}

// Places the models first, then sets light and camera, then draws road and models. The labels come
// last because they convert world positions with the camera set here.
static void draw_scene(const HsViewSource& s)
{
    // Clears the full arrays, so slots outside the field, and slot 0 when the field is empty, have
    // a defined position for light and camera.
    for (int t = 0; t < HS_RACE_MAX_TEAMS; ++t) {
        scene_x[t] = 0.0f;
        scene_z[t] = 0.0f;
    }
    int field = hs_field_team_count;
    for (int t = 0; t < s.n; ++t)
        if (hs_team_place[t] >= 0)
            scene_x[t] = (float)(world_units_per_metre * hs_team_distance[t]);
    int offset = 0;
    for (int k = 0; k < field; ++k) {
        int t = school_order[k];
        // Teams within 1.5 m of the one in front move 50 units sideways, so a close group stands
        // at z -50, -100, -150 instead of inside one another.
        if (k > 0 && hs_team_distance[t] + 1.5 > hs_team_distance[school_order[k - 1]])
            offset += 50;
        else
            offset = 0;
        scene_z[t] = (float)(-50 - offset);
        MV1SetPosition(hs_model_handles[t], VGet(scene_x[t], 0.0f, scene_z[t]));
    }
    // Finished teams get no new animation time and hold their last pose.
    for (int t = 0; t < s.n; ++t)
        if (hs_team_place[t] >= 0 && !hs_team_finished[t])
            MV1SetAttachAnimTime(hs_model_handles[t], hs_model_anims[t], hs_model_anim_clocks[t]);
    int lead = field > 0 ? school_order[0] : 0;
    SetLightPosition(VGet(scene_x[lead] + 100.0f, 1000.0f, scene_z[lead]));
    SetLightDirection(VGet(-0.3f, -0.58f, 0.58f));

    int f = hs_followed_team(s.n);
    set_view_camera(f >= 0 ? scene_x[f] : 0.0f, f >= 0 ? scene_z[f] : 0.0f);
    draw_road(s.course);
    view_text(260, 684, view_grey(), VIEW_FONT_DEFAULT, "Pキー見下ろしカメラモードONOFF、SPACE一時停止再開");
    if (top_down_view == 1)
        draw_km_labels(s.course);
    draw_leg_ends(s.course);
    float scale = (float)runner_model_scale;
    for (int i = 0; i < field; ++i) {
        int t = school_order[fixed_point_direction == 0 ? field - 1 - i : i];
        MV1SetScale(hs_model_handles[t], VGet(scale, scale, scale));
        MV1DrawModel(hs_model_handles[t]);
    }
    draw_labels(s);
    // A zero result means no fixed-point status applies, and the followed team's line takes its
    // place.
    if (!draw_fixed_point_status(s.course))
        draw_followed_status(f >= 0 ? s.schools[f]->name : "", f >= 0 ? hs_team_place[f] + 1 : 0);
}

// ---- the followed team's lines

static void draw_record_lines(const HsViewSource& s, int t, int leg, int steps_in)
{
    const HighSchool& school = *s.schools[t];
    double gap = race_record_gap(s.course, school.step_team_time, leg, steps_in);
    int runner = team_leg_runner(t, leg);
    // Without a runner on the leg there is still a team gap to show; the null name marks the
    // missing personal part.
    if (runner < 0) {
        draw_record_gap_lines(school.name, gap, leg, nullptr, 0, 0.0, HS_GRADES);
        return;
    }
    const HighSchoolRunner& r = *s.runners[runner];
    draw_record_gap_lines(school.name, gap, leg, r.name, r.grade, leg_record_gap(r.step_time[r.grade - 1], leg, steps_in),
                          HS_GRADES);
}

// other is a position in school_order, not a slot; ahead picks the sign so that the gap comes out
// positive. Nothing is printed if either team has finished, because a parked distance is no real
// gap.
static void draw_gap(int x, const char* format, int t, int other, int ahead)
{
    int o = school_order[other];
    if (hs_team_finished[t] || hs_team_finished[o])
        return;
    double gap = ahead ? hs_team_distance[o] - hs_team_distance[t] : hs_team_distance[t] - hs_team_distance[o];
    view_text(x, 75, view_grey(), VIEW_FONT_DEFAULT, format, trunc_to_int(gap));
}

static void draw_top_block(const HsViewSource& s)
{
    int t = hs_followed_team(s.n);
    if (fixed_point_mode == 1 || t < 0)
        return;
    unsigned grey = view_grey();
    if (!hs_team_finished[t]) {
        double x;
        int leg = univ_leg_at(s.course, hs_team_distance[t], &x);
        if (leg >= 0) {
            // For x = 12345 m, n is 123 and km is 12, so the text reads 12.3km. n is also the
            // index of the step being run.
            int n = (int)(x / 100.0), km = (int)(x / 1000.0), len = s.course.leg_length[leg];
            view_text(300, 55, grey, VIEW_FONT_DEFAULT, "%d区 %d.%dkm/%d.%dkm", leg + 1, km, n - 10 * km, len / 10,
                      len % 10);
            char alt[32];
            format_altitude(alt, sizeof alt, hs_team_altitude[t]);
            view_text(500, 55, grey, font_16, "標高%sm(%+.2lf)", alt, hs_team_slope[t]);
            // Speed is the 100 m of a step over its time: 18 seconds give 5.556m/s. The distance
            // test leaves it out while the team is still on the start line.
            if (hs_team_distance[t] > 0.1)
                view_text(0, 80, grey, font_16, "%.3lfm/s", 100.0 / s.schools[t]->step_team_time[leg][n]);
            if (s.course.year > s.record_lines_after_year)
                draw_record_lines(s, t, leg, n);
        }
    }
    // The neighbours are found by position in school_order, so the followed slot is first turned
    // back into a position; one outside the field has no neighbours to compare.
    int p = followed_place != -1 ? followed_place : hs_team_place[t];
    if (p < 0 || p >= hs_field_team_count)
        return;
    if (p >= 1)
        draw_gap(400, "前%dm", t, p - 1, 1);
    if (p < hs_field_team_count - 1)
        draw_gap(500, "後%dm", t, p + 1, 0);
    draw_gap(600, "トップから%dm", t, 0, 1);
}

// ---- side panels

static void order_row(int x, int row, const char* format, const char* a, int grade, const char* b)
{
    // Rows below the window's bottom edge are not drawn.
    int y = 320 + 20 * row;
    // Row 21 ends at y 756 and still fits; row 22 would end at 776.
    if (y + 16 > 768)
        return;
    // b also decides how many arguments are passed, so a format with a grade and a second name
    // must come with a non-null b, and the short format with null.
    if (b)
        view_text(x, y, view_grey(), VIEW_FONT_DEFAULT, format, row + 1, a, grade, b);
    else
        view_text(x, y, view_grey(), VIEW_FONT_DEFAULT, format, row + 1, a);
}

// Shows one of three lists: the current order, the teams' order at the fixed point, or the
// runners' order on their leg at that point.
static void draw_order_panel(const HsViewSource& s)
{
    const UnivRaceSource& c = s.course;
    int x = fixed_point_direction == 0 ? 880 : 0;
    unsigned grey = view_grey();
    if (fixed_point_mode != 1) {
        view_text(x, 300, grey, VIEW_FONT_DEFAULT, "現在順位");
        for (int k = 0; k < hs_field_team_count && 320 + 20 * k + 16 <= 768; ++k)
            order_row(x, k, "%2d位 %s", s.schools[school_order[k]]->name, 0, nullptr);
        return;
    }
    double point = fixed_point_steps(c) * 100.0;
    int in_leg = fixed_point_leg_steps(c);
    int leg = fixed_point_leg;
    int row = 0;
    if (fixed_point_order != 1) {
        view_text(x, 300, grey, VIEW_FONT_DEFAULT, "定点通過順位");
        // Sums the stored step times up to the point, whether or not the clock has got there;
        // teams that have not yet passed it are left out when the rows are printed.
        for (int t = 0; t < s.n; ++t) {
            order_ids[t] = t;
            double time = 0.0;
            for (int k = 0; k < leg && k < c.leg_count; ++k)
                for (int i = 0; i < c.leg_length[k]; ++i)
                    time += s.schools[t]->step_team_time[k][i];
            if (leg >= 0 && leg < c.leg_count)
                for (int i = 0; i < in_leg; ++i)
                    time += s.schools[t]->step_team_time[leg][i];
            team_keys[t] = time;
        }
        stable_sort_ids(order_ids, s.n, team_keys);
        // row advances just for printed teams, so the places run on without gaps. Finishers pass
        // the distance test because they are parked beyond the course.
        for (int k = 0; k < s.n; ++k)
            if (hs_team_place[order_ids[k]] >= 0 && hs_team_distance[order_ids[k]] > point)
                order_row(x, row++, "%2d位 %s", s.schools[order_ids[k]]->name, 0, nullptr);
        return;
    }
    x = fixed_point_direction == 0 ? 720 : 0;
    view_text(x, 300, grey, VIEW_FONT_DEFAULT, "定点個人順位");
    int m = 0;
    for (int i = 0; i < s.runner_count; ++i) {
        const HighSchoolRunner& r = *s.runners[i];
        runner_keys[i] = NO_TIME_D;
        if (leg < 0 || runner_leg(s, r) != leg)
            continue;
        double time = 0.0;
        for (int j = 0; j < in_leg; ++j)
            time += r.step_time[r.grade - 1][j];
        // Keys are stored by runner index while order_ids is packed to the m runners of the leg;
        // the sort looks keys up through the ids.
        runner_keys[i] = time;
        order_ids[m++] = i;
    }
    stable_sort_ids(order_ids, m, runner_keys);
    for (int k = 0; k < m; ++k) {
        const HighSchoolRunner& r = *s.runners[order_ids[k]];
        int t = team_of_runner[order_ids[k]];
        if (t >= 0 && hs_team_place[t] >= 0 && hs_team_distance[t] > point)
            order_row(x, row++, "%2d位 %s(%d)%s", r.name, r.grade, s.schools[t]->name);
    }
}

// "%d%02d-%d %d%02d-%d %d%02d-%d": a runner's three bests with his entry ranks.
static void draw_bests(const HighSchoolRunner& r, int t, int leg, int x, int y)
{
    // An invalid leg reads column 0 instead of leaving the rank tables. A 1500 m best of 232
    // seconds with rank 3 prints as 352-4, since ranks are stored from 0.
    int k = leg >= 0 && leg < MAX_LEGS ? leg : 0;
    int b1 = trunc_to_int(r.best_1500), b5 = trunc_to_int(r.best_5000), b10 = trunc_to_int(r.best_10000);
    view_text(x, y, view_grey(), font_16, "%d%02d-%d %d%02d-%d %d%02d-%d", b1 / 60, b1 % 60,
              leg_entry_rank_1500[t][k] + 1, b5 / 60, b5 % 60, leg_entry_rank_5000[t][k] + 1, b10 / 60, b10 % 60,
              leg_entry_rank_10000[t][k] + 1);
}

// Sits below the leg rows, so its top depends on the leg count: 7 legs put it at y 480.
static void draw_card(const HsViewSource& s, int t, int ax)
{
    int leg = hs_team_current_leg[t];
    int runner = team_leg_runner(t, leg);
    int y0 = 40 * s.course.leg_count + 200, x = ax + 2;
    unsigned grey = view_grey();
    DrawBox(ax, y0, ax + 240, y0 + 80, view_dark_green(), TRUE);
    if (runner >= 0) {
        const HighSchoolRunner& r = *s.runners[runner];
        char breaks[16];
        view_text(x, y0, grey, font_16, "走者=%d区 %s(%d)", leg + 1, r.name, r.grade);
        if (r.injured == 1)
            view_text(x, y0 + 20, grey, font_16, "怪我有 疲労%d 調子%d", r.fatigue, r.condition);
        else
            view_text(x, y0 + 20, grey, font_16, "疲労%d 調子%d 突破%s", r.fatigue - s.fatigue_charge, r.condition,
                      number_text(breaks, sizeof breaks, r.limit_breaks, 0, MAX_RUNNER_COUNT, 0));
        view_text(x, y0 + 40, grey, font_16, "スピ%s スタ%s 登%s 下%s 単%s", univ_rating_letter(r.speed_rating),
                  univ_rating_letter(r.stamina_rating), univ_ability_letter(r.uphill), univ_ability_letter(r.downhill),
                  univ_ability_letter(r.solo_running));
        view_text(x, y0 + 60, grey, font_16, "気%s カリ%s 風%s 暑%s 寒%s", univ_ability_letter(r.willpower),
                  univ_ability_letter(r.charisma), univ_ability_letter(r.wind_tolerance),
                  univ_ability_letter(r.heat_tolerance), univ_ability_letter(r.cold_tolerance));
    }
    DrawBox(ax, y0 + 80, ax + 240, y0 + 160, view_dark_green(), TRUE);
    view_text(x, y0 + 100, grey, font_16, "※未走破選手は距離ごとの");
    view_text(x, y0 + 120, grey, font_16, "　持ちタイムと同じ区間の");
    view_text(x, y0 + 140, grey, font_16, "　出場選手中の順位を表示");
    // Comes after the second box, which is filled and would otherwise paint over this line.
    if (runner >= 0)
        draw_bests(*s.runners[runner], t, leg, x, y0 + 80);
}

// A leg runner's own time over the first `steps` steps; 360001 when none.
static double runner_time_to(const HsViewSource& s, int t, int leg, int steps)
{
    int runner = team_leg_runner(t, leg);
    // A team without a runner gets a time behind real ones, so it does not push another runner
    // down in the ranking.
    if (runner < 0)
        return NO_TIME_D;
    const HighSchoolRunner& r = *s.runners[runner];
    double time = 0.0;
    // Also bounded by the array size, so a step count that is too large cannot read past the
    // runner's times.
    for (int i = 0; i < steps && i < MAX_LEG_STEPS; ++i)
        time += r.step_time[r.grade - 1][i];
    return time;
}

// Writes a row for each leg of team b. A leg already run shows time and places, the leg being run
// shows a place at the rear team's point, and a leg to come shows the runner's bests.
static void draw_leg_places(const HsViewSource& s, int b)
{
    const UnivRaceSource& c = s.course;
    int ax = fixed_point_direction == 0 ? 0 : 783, E = ax + 241;
    int L = c.leg_count;
    unsigned grey = view_grey();
    int field = hs_field_team_count;
    int last = field > 0 ? school_order[field - 1] : -1;
    // A is the last leg the whole field has completed: with the rear team on leg index 3 it is 2.
    // It relies on finishers being parked in front, so that the last slot is a running team.
    int A = view_leg_start_step >= field ? L - 1 : hs_team_current_leg[last] - 1;

    DrawBox(ax, 158, ax + 240, 40 * L + 220, view_dark_green(), TRUE);
    view_text(ax + 2, 160, grey, font_16, "%s", s.schools[b]->name);
    // Overall places are shown through leg A, and through every leg b has passed.
    int passed = hs_team_finished[b] ? L - 1 : hs_team_current_leg[b] - 1;
    int totals_to = A > passed ? A : passed;
    // Reused as running totals; they must start from zero and grow leg by leg in the loop below.
    for (int t = 0; t < s.n; ++t)
        team_keys[t] = 0.0;
    for (int k = 0; k < L; ++k) {
        // Team times through leg k, accumulated leg by leg.
        for (int t = 0; t < s.n && k <= totals_to; ++t)
            for (int i = 0; i < c.leg_length[k]; ++i)
                team_keys[t] += s.schools[t]->step_team_time[k][i];
        int y = 40 * k;
        DrawLine(ax, 178 + y, ax + 240, 178 + y, view_dark_grey());
        int runner = team_leg_runner(b, k);
        if (runner >= 0)
            view_text(ax + 2, 180 + y, grey, font_16, "%2d区 %s(%d)", k + 1, s.runners[runner]->name,
                      s.runners[runner]->grade);
        else
            view_text(ax + 2, 180 + y, grey, font_16, "%2d区", k + 1);
        // One more than the number of field teams with a smaller total, so equal totals share a
        // place.
        int overall = 1;
        for (int t = 0; t < s.n && k <= totals_to; ++t)
            if (t != b && hs_team_place[t] >= 0 && team_keys[t] < team_keys[b])
                ++overall;
        int done = hs_team_finished[b] || hs_team_current_leg[b] - 1 >= k;
        if (runner >= 0 && (k <= A || done)) {
            const HighSchoolRunner& r = *s.runners[runner];
            long long secs = trunc_to_int((r.*s.leg_time)[r.grade - 1]);
            // The place on a leg is shown once the rear team has completed it; until then b's time
            // is known but its rank appears as ？.
            if (k <= A)
                view_text(ax + 2, 200 + y, grey, font_16, "区間%d位 %lld分%02lld秒 総合%d位",
                          (r.*s.leg_place)[r.grade - 1] + 1, secs / 60, secs % 60, overall);
            else
                view_text(ax + 2, 200 + y, grey, font_16, "区間？位 %lld分%02lld秒 総合%d位", secs / 60, secs % 60,
                          overall);
        } else if (!done && hs_team_current_leg[b] == k && last >= 0 && hs_team_current_leg[last] == k) {
            // Compares runners at the rear team's point, which the whole field has reached. At
            // 5432 m into the leg, w is 54 and the label reads 5.4km.
            double z = hs_team_distance[last] - univ_steps_before_leg(c, k) * 100.0;
            int w = (int)(z / 100.0);
            double own = runner_time_to(s, b, k, w);
            int place = 1;
            for (int t = 0; t < s.n; ++t)
                if (t != b && hs_team_place[t] >= 0 && runner_time_to(s, t, k, w) < own)
                    ++place;
            view_text(ax + 2, 200 + y, grey, font_16, "個人%d位(全員通過%d.%dkm地点)", place, (int)(z / 1000.0),
                      w % 10);
        } else if (!done && hs_team_current_leg[b] == k) {
            // The rear team is still on an earlier leg, so there is no common point at which to
            // compare.
            view_text(ax + 2, 200 + y, grey, font_16, "個人？位(最後尾未到達区間)");
        } else if (runner >= 0 && !done) {
            draw_bests(*s.runners[runner], b, k, ax + 2, 200 + y);
        }
        if (hs_team_current_leg[b] == k) {
            DrawBox(ax, 178 + y, ax + 240, 220 + y, view_red(), FALSE);
            // A second frame shifted by one pixel makes the red outline thicker.
            DrawBox(ax - 1, 177 + y, E, 219 + y, view_red(), FALSE);
        }
    }
    if (hs_team_finished[b]) {
        // The copy's history entry as read: one no race gives shows as dashes.
        const RaceHistory& h = s.schools[b]->*s.history;
        char place[16], time[40];
        view_text(ax + 2, 40 * L + 200, grey, font_16, "総合%s位 %s",
                  place_number_text(place, sizeof place, h.place_by_year[0], 0),
                  time_text(time, sizeof time, TIME_HMS, h.time_by_year[0]));
    } else if (hs_team_current_leg[b] >= 0) {
        draw_card(s, b, ax);
    }
}

static void draw_panels(const HsViewSource& s)
{
    draw_order_panel(s);
    // The label names the panel a click leads to, not the one on display.
    view_text(fixed_point_direction == 0 ? 2 : 888, 140, view_green(), font_16,
              info_panel_shown == 0 ? "LapTime表示へ" : "区間順位表示へ");
    int b = hs_followed_team(s.n);
    if (fixed_point_mode == 1 || b < 0)
        return;
    if (info_panel_shown == 0)
        draw_leg_places(s, b);
    else
        draw_split_panel(s.course, s.schools[b]->name, s.schools[b]->step_team_time, hs_team_distance[b],
                         hs_team_finished[b]);
}

// Positions are computed parked, as the scene, the gaps and the leg rows expect. The panels follow
// the scene so that they lie on top of it, and the flip comes last to show the finished picture.
void draw_hs_race_frame(const HsViewSource& s)
{
    view_3d = 1;
    ClearDrawScreen();
    draw_view_header(s.back_label, s.course.temperature, s.course.wind, 0);
    view_text(0, 0, view_grey(), font_16, "%s", s.title);
    build_lookups(s);
    compute_hs_positions(s, 1);
    draw_scene(s);
    draw_top_block(s);
    draw_view_key_help();
    draw_panels(s);
    // Clocks move by 2 per drawn frame and return to 0 on reaching the animation's length; while
    // paused they stand still.
    if (race_paused == 0)
        for (int t = 0; t < HS_RACE_MAX_TEAMS; ++t) {
            float clock = hs_model_anim_clocks[t] + 2.0f;
            hs_model_anim_clocks[t] = clock < hs_model_anim_times[t] ? clock : 0.0f;
        }
    draw_view_start_box();
    ScreenFlip();
}

// ---- the live views

static HsViewSource live_source;

// An unknown kind falls back to the first race, so the result is always a usable reference.
static const HsRaceDesc& race_of_kind(int race_kind)
{
    for (const HsRaceDesc& race : hs_races)
        if (race.kind == race_kind)
            return race;
    return hs_races[0];
}

// has_area must agree with the title format: it decides whether the area name is passed for a %s.
// An area out of range gives an empty name.
void hs_view_title(char* out, int size, int race_kind, int area, int year)
{
    const HsViewKind& kind = hs_view_kinds[race_kind >= 0 && race_kind < 4 ? race_kind : 0];
    const char* area_name = "";
    if (race_kind == HS_KIND_PREFECTURE && area >= 0 && area < NUM_PREFECTURES)
        area_name = prefectures[area].name;
    else if (race_kind == HS_KIND_REGIONAL && area >= 0 && area < NUM_REGIONS)
        area_name = regions[area].name;
    if (kind.has_area)
        std::snprintf(out, (size_t)size, kind.title, year, area_name);
    else
        std::snprintf(out, (size_t)size, kind.title, year);
}

// Stores pointers to the live schools and runners instead of copies, so the frame shows their
// present values. The ids in hs_race_school_ids are used unchecked as indices.
void live_hs_view_source(HsViewSource* s, int race_kind, int area)
{
    const HsRaceDesc& race = race_of_kind(race_kind);
    const HsViewKind& kind = hs_view_kinds[race_kind >= 0 && race_kind < 4 ? race_kind : 0];
    hs_view_title(s->title, sizeof s->title, race_kind, area, current_year);
    s->back_label = "イベント終了＞＞";
    s->n = hs_view_team_count(race_kind, area);
    s->school_ids = hs_race_school_ids;
    for (int t = 0; t < s->n; ++t)
        s->schools[t] = &high_schools[hs_race_school_ids[t]];
    // Reckons with 15 runners for each school, so 47 schools give 705, held to the number actually
    // listed.
    int runners = 15 * s->n;
    if (runners > hs_race_runner_count)
        runners = hs_race_runner_count;
    s->runner_count = 0;
    // Invalid ids are skipped and the list closes up, so an index in runners need not match one in
    // hs_race_runner_ids.
    for (int i = 0; i < runners; ++i)
        if (hs_race_runner_ids[i] >= 0 && hs_race_runner_ids[i] < HS_RUNNERS)
            s->runners[s->runner_count++] = &high_school_runners[hs_race_runner_ids[i]];
    s->history = race.history;
    s->entry = race.entry;
    s->leg_time = race.leg_time;
    s->leg_place = race.leg_place;
    s->record_lines_after_year = kind.record_lines_after_year;
    // draw_card takes this off the fatigue it prints for an uninjured runner.
    s->fatigue_charge = 15;
    s->field_prefecture = -1;
    live_univ_source(&s->course);
}

// Refills the shared source for each frame, so a change of race or area needs no separate reset.
static void draw_live(int race_kind, int area)
{
    live_hs_view_source(&live_source, race_kind, area);
    draw_hs_race_frame(live_source);
}

void draw_prefecture_qualifier_live_view(int p) { draw_live(HS_KIND_PREFECTURE, p); }
void draw_regional_meet_live_view(int r) { draw_live(HS_KIND_REGIONAL, r); }
// National and spring titles carry no area name, so the 0 does not appear in them.
void draw_national_hs_ekiden_live_view() { draw_live(HS_KIND_NATIONAL, 0); }
void draw_spring_ekiden_live_view() { draw_live(HS_KIND_SPRING, 0); }
