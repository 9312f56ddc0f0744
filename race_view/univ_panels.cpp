// The side panels of the 3-D view: the order panel (current order, or the
// passing order at the fixed point), the panel button, and the followed
// team's leg places with the runner card or its 1-km splits.
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "platform/platform.h"

// Draws the panels beside the 3-D scene from the positions already computed for the frame.
// draw_univ_panels puts the order panel on one side, chosen by fixed_point_direction, and the
// followed team's leg places or splits on the other. Passing orders sum stored step times into key
// arrays, sort ids by them with stable_sort_ids and then hide teams that have not yet passed the
// point. In that mode university_order_keys is overwritten with times, so it no longer holds
// distances for later readers.
static int panel_ids[UNIV_RUNNERS];
// Scratch of the merge: the largest list is a high-school field's runners.
static int merge_ids[UNIV_RUNNERS > HS_RACE_MAX_RUNNERS ? UNIV_RUNNERS : HS_RACE_MAX_RUNNERS];

// Stable merge sort of ids by keys[id], ascending (n at most the scratch
// size): equal keys keep their order.
void stable_sort_ids(int* ids, int n, const double* keys)
{
    // Sorted runs double in length each pass: ids 0, 1, 2 with keys 5, 3, 5 become 1, 0, 2 after
    // the first pass and stay so after the second. An n of 0 or 1 is left as it is.
    for (int width = 1; width < n; width *= 2) {
        for (int lo = 0; lo < n; lo += 2 * width) {
            // Both ends are held to n, so a last run that is short or has no partner is just
            // copied.
            int mid = lo + width < n ? lo + width : n, hi = lo + 2 * width < n ? lo + 2 * width : n;
            int a = lo, b = mid, o = lo;
            // The right run goes first only when its key is strictly smaller; this is what keeps
            // equal keys in order.
            while (a < mid && b < hi)
                merge_ids[o++] = keys[ids[b]] < keys[ids[a]] ? ids[b++] : ids[a++];
            while (a < mid)
                merge_ids[o++] = ids[a++];
            while (b < hi)
                merge_ids[o++] = ids[b++];
        }
        for (int i = 0; i < n; ++i)
            ids[i] = merge_ids[i];
    }
}

// Steps from the start to the fixed point.
int fixed_point_steps(const UnivRaceSource& s)
{
    int n = 0;
    for (int k = 0; k < fixed_point_leg && k < s.leg_count; ++k)
        n += s.leg_length[k];
    return n + (fixed_point_step > 0 ? fixed_point_step : 0);
}

int fixed_point_leg_steps(const UnivRaceSource& s)
{
    int leg = fixed_point_leg;
    // The cap keeps the step loops within the leg's stored times; when the leg index itself is out
    // of range, the array size serves as the limit.
    int limit = leg >= 0 && leg < s.leg_count ? s.leg_length[leg] : MAX_LEG_STEPS;
    return fixed_point_step < 0 ? 0 : fixed_point_step > limit ? limit : fixed_point_step;
}

static void draw_order_panel(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    int x = fixed_point_direction == 0 ? 880 : 0;
    unsigned grey = view_grey();
    int row = 0;
    // Rows are numbered by their position in university_order after skipping teams outside the
    // field, so no gaps appear; team_place is not used here.
    if (fixed_point_mode != 1) {
        view_text(x, 300, grey, VIEW_FONT_DEFAULT, "現在順位");
        for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
            int u = university_order[k];
            if (univ_in_field(kind, s, u)) {
                view_text(x, 320 + 20 * row, grey, VIEW_FONT_DEFAULT, "%2d位 %s", row + 1, s.teams[u].name);
                ++row;
            }
        }
        return;
    }
    // A step is 100 metres, which puts the point in the same unit as team_distance.
    double point = fixed_point_steps(s) * 100.0;
    int in_leg = fixed_point_leg_steps(s);
    int leg = fixed_point_leg;
    if (fixed_point_order != 1) {
        view_text(x, 300, grey, VIEW_FONT_DEFAULT, "定点通過順位");
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            panel_ids[u] = u;
            // All universities are sorted, so each needs a key; those outside the field keep this
            // large one and sink to the end.
            university_order_keys[u] = NO_TIME_D;
            if (!univ_in_field(kind, s, u))
                continue;
            double t = 0.0;
            for (int k = 0; k < leg && k < s.leg_count; ++k)
                for (int i = 0; i < s.leg_length[k]; ++i)
                    t += s.teams[u].step_team_time[k][i];
            if (leg >= 0 && leg < s.leg_count)
                for (int i = 0; i < in_leg; ++i)
                    t += s.teams[u].step_team_time[leg][i];
            university_order_keys[u] = t;
        }
        stable_sort_ids(panel_ids, NUM_UNIVERSITIES, university_order_keys);
        for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
            int u = panel_ids[k];
            // The stored times also cover steps not yet run at this clock, so the distance decides
            // who is listed. A finished team's distance is 0 until move_finished_past_finish
            // raises it, and without that it would drop out of the list.
            if (univ_in_field(kind, s, u) && team_distance[u] > point) {
                view_text(x, 320 + 20 * row, grey, VIEW_FONT_DEFAULT, "%2d位 %s", row + 1, s.teams[u].name);
                ++row;
            }
        }
        return;
    }
    // Individual order: the runners of the leg by their own time from the
    // leg's start to the point.
    x = fixed_point_direction == 0 ? 720 : 0;
    view_text(x, 300, grey, VIEW_FONT_DEFAULT, "定点個人順位");
    int n = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = s.runners[i];
        university_sort_keys[i] = NO_TIME_D;
        // The grade is checked first because it indexes the entry array. A negative
        // fixed_point_leg matches nobody, even where an entry is negative too.
        if (r.grade < 1 || r.grade > UNIV_GRADES || (r.*kind.race->step.entry)[r.grade - 1] != leg || leg < 0)
            continue;
        double t = 0.0;
        for (int j = 0; j < in_leg; ++j)
            t += r.step_time[r.grade - 1][j];
        university_sort_keys[i] = t;
        panel_ids[n++] = i;
    }
    stable_sort_ids(panel_ids, n, university_sort_keys);
    for (int k = 0; k < n; ++k) {
        const UniversityRunner& r = s.runners[panel_ids[k]];
        // The runner's team must be past the point, and his university number is checked before it
        // is used as an index.
        if (r.university < 0 || r.university >= NUM_UNIVERSITIES || !(team_distance[r.university] > point))
            continue;
        view_text(x, 320 + 20 * row, grey, VIEW_FONT_DEFAULT, "%2d位 %s(%d)%s", row + 1, r.name, r.grade,
                  s.teams[r.university].name);
        ++row;
    }
}

// Team time over legs 0..leg; a university outside the field counts 360001.
static double time_through_leg(const UnivRaceKind& kind, const UnivRaceSource& s, int u, int leg)
{
    if (!univ_in_field(kind, s, u))
        return NO_TIME_D;
    // The sum ignores race_clock, so callers must decide whether the team has really completed the
    // leg.
    double t = 0.0;
    for (int k = 0; k <= leg && k < s.leg_count; ++k)
        for (int i = 0; i < s.leg_length[k]; ++i)
            t += s.teams[u].step_team_time[k][i];
    return t;
}

// A leg runner's own time over the first `steps` steps; 360001 when none.
static double runner_time_to(const UnivRaceKind& kind, const UnivRaceSource& s, int u, int leg, int steps)
{
    if (!univ_in_field(kind, s, u))
        return NO_TIME_D;
    int runner = univ_leg_runner(kind, s, u, leg);
    if (runner < 0)
        return NO_TIME_D;
    const UniversityRunner& r = s.runners[runner];
    double t = 0.0;
    for (int i = 0; i < steps && i < MAX_LEG_STEPS; ++i)
        t += r.step_time[r.grade - 1][i];
    return t;
}

static void draw_leg_places(const UnivRaceKind& kind, const UnivRaceSource& s, int b)
{
    int ax = fixed_point_direction == 0 ? 0 : 783, E = fixed_point_direction == 0 ? 241 : 1024;
    int L = s.leg_count;
    unsigned grey = view_grey();
    int N = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        N += univ_in_field(kind, s, u);
    // Teams outside the field sort behind the others, so the first N entries are the field and
    // entry N - 1 is its rearmost team.
    int last = N > 0 ? university_order[N - 1] : -1;
    int A = -1;
    // A is the last leg that the whole field has completed. With the rearmost team on leg index 2,
    // A is 1; once the finished count in view_leg_start_step reaches N, it is the final leg.
    if (N > 0)
        A = view_leg_start_step >= N ? L - 1 : team_current_leg[last] - 1;

    DrawBox(ax, 158, ax + 240, 40 * L + 220, view_dark_green(), TRUE);
    view_text(ax + 2, 160, grey, font_16, "%s", s.teams[b].name);
    for (int k = 0; k < L; ++k) {
        int y = 40 * k;
        DrawLine(ax, 178 + y, ax + 240, 178 + y, view_dark_grey());
        int runner = univ_leg_runner(kind, s, b, k);
        if (runner >= 0)
            view_text(ax + 2, 180 + y, grey, font_16, "%2d区 %s(%d)", k + 1, s.runners[runner].name,
                      s.runners[runner].grade);
        else
            view_text(ax + 2, 180 + y, grey, font_16, "%2d区", k + 1);
        // The place is one more than the number of strictly faster teams, so equal times share it:
        // 3600, 3610 and 3610 seconds give 1, 2 and 2.
        int overall = 1;
        double mine = time_through_leg(kind, s, b, k);
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            if (u != b && time_through_leg(kind, s, u, k) < mine)
                ++overall;
        // A finished team has a current leg of -1, so it needs its own test here.
        int done = team_finished[b] || team_current_leg[b] - 1 >= k;
        if (runner >= 0 && (k <= A || done)) {
            const UniversityRunner& r = s.runners[runner];
            long long secs = trunc_to_int((r.*kind.race->step.leg_time)[r.grade - 1]);
            // The leg place is shown once the whole field has completed the leg; before that a
            // question mark stands in, while the runner's own time is already known.
            if (k <= A)
                view_text(ax + 2, 200 + y, grey, font_16, "区間%d位 %lld分%02lld秒 総合%d位",
                          (r.*kind.race->leg_place)[r.grade - 1] + 1, secs / 60, secs % 60, overall);
            else
                view_text(ax + 2, 200 + y, grey, font_16, "区間？位 %lld分%02lld秒 総合%d位", secs / 60, secs % 60,
                          overall);
        } else if (!done && team_current_leg[b] == k && last >= 0 && team_current_leg[last] == k) {
            // Runners are compared at the last full step that the rearmost team has reached, a
            // point everyone on the leg has passed. If that team is 5340 metres into the leg, w is
            // 53, times are summed over 53 steps and the text shows 5.3km.
            double z = team_distance[last] - univ_steps_before_leg(s, k) * 100.0;
            int w = (int)(z / 100.0);
            double own = runner_time_to(kind, s, b, k, w);
            int place = 1;
            for (int u = 0; u < NUM_UNIVERSITIES; ++u)
                if (u != b && runner_time_to(kind, s, u, k, w) < own)
                    ++place;
            view_text(ax + 2, 200 + y, grey, font_16, "個人%d位(全員通過%d.%dkm地点)", place, (int)(z / 1000.0),
                      w % 10);
        } else if (!done && team_current_leg[b] == k) {
            view_text(ax + 2, 200 + y, grey, font_16, "個人？位(最後尾未到達区間)");
        } else if (runner >= 0 && !done) {
            // For a leg still ahead of the team there is no result yet, so the runner's bests fill
            // the line.
            draw_univ_bests(s, runner, b, k, ax + 2, 200 + y);
        }
        if (team_current_leg[b] == k) {
            // Two outlines one pixel apart make the frame around the current leg thicker.
            DrawBox(ax, 178 + y, ax + 240, 220 + y, view_red(), FALSE);
            DrawBox(ax - 1, 177 + y, E, 219 + y, view_red(), FALSE);
        }
    }
    if (team_finished[b]) {
        // The copy's history entry as read: one no race gives shows as dashes.
        const RaceHistory& h = s.teams[b].*kind.race->history;
        // Two buffers are needed because both texts are arguments of the same call.
        char place[16], time[40];
        view_text(ax + 2, 40 * L + 200, grey, font_16, "総合%s位 %s",
                  place_number_text(place, sizeof place, h.place_by_year[0], 0),
                  time_text(time, sizeof time, TIME_HMS, h.time_by_year[0]));
    } else if (team_current_leg[b] >= 0) {
        draw_univ_card(kind, s, b, ax);
    }
}

static void draw_split_box(int sx, int j)
{
    DrawBox(sx, 180 + 20 * j, sx + 135, 200 + 20 * j, view_dark_green(), TRUE);
}

static void draw_splits(const UnivRaceSource& s, int b)
{
    draw_split_panel(s, s.teams[b].name, s.teams[b].step_team_time, team_distance[b], team_finished[b]);
}

void draw_split_panel(const UnivRaceSource& s, const char* name, const double (*step_team_time)[MAX_LEG_STEPS],
                      double distance, int finished)
{
    int sx = fixed_point_direction == 0 ? 0 : 888;
    // Drawn before the early returns, so during the first kilometre of the race the title box
    // appears empty.
    DrawBox(sx, 158, sx + 135, 180, view_dark_green(), TRUE);
    double x = 0.0;
    int c = univ_leg_at(s, distance, &x);
    int w = (int)(x / 100.0);
    int leg, title, rows, whole;
    // A finished team shows its last leg in full. Otherwise the current leg appears once a
    // kilometre of it is done, and until then the previous leg stays up: 530 metres into leg index
    // 3 shows leg index 2, titled 3, while 1250 metres shows leg index 3 with one row.
    if (finished || c < 0) {
        leg = s.leg_count - 1;
        title = s.leg_count;
        whole = 1;
    } else if (w >= 10) {
        leg = c;
        title = c + 1;
        whole = 0;
    } else if (c >= 1) {
        leg = c - 1;
        title = c;
        whole = 1;
    } else {
        return;
    }
    if (leg < 0)
        return;
    int len = s.leg_length[leg];
    rows = whole ? len / 10 : w / 10;
    view_text(sx + 2, 160, view_grey(), font_16, "%s %d区", name, title);
    const double* steps = step_team_time[leg];
    for (int j = 0; j < rows; ++j) {
        double t = 0.0;
        for (int i = 10 * j; i < 10 * j + 10; ++i)
            t += steps[i];
        // Each split is cut to whole seconds separately, so the rows can add up to slightly less
        // than the leg time.
        long long secs = trunc_to_int(t);
        draw_split_box(sx, j);
        view_text(sx + 2, 180 + 20 * j, view_grey(), font_16, "%2d~%2dkm %lld分%02lld秒", j, j + 1, secs / 60,
                  secs % 60);
    }
    // A leg that is not a whole number of kilometres gets a closing row: 213 steps give 21 full
    // rows and one for the last 3 steps.
    if (whole && len % 10 != 0) {
        double t = 0.0;
        for (int i = 10 * rows; i < len; ++i)
            t += steps[i];
        long long secs = trunc_to_int(t);
        draw_split_box(sx, rows);
        view_text(sx + 2, 180 + 20 * rows, view_grey(), font_16, "%2d~last %lld分%02lld秒", rows, secs / 60,
                  secs % 60);
    }
}

void draw_univ_panels(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    draw_order_panel(kind, s);
    view_text(fixed_point_direction == 0 ? 2 : 888, 140, view_green(), font_16,
              info_panel_shown == 0 ? "LapTime表示へ" : "区間順位表示へ");
    // In fixed-point mode the team panel is left out, though the button text above is still drawn.
    if (fixed_point_mode == 1)
        return;
    int b = univ_followed_team();
    if (b < 0)
        return;
    if (info_panel_shown == 0)
        draw_leg_places(kind, s, b);
    else
        draw_splits(s, b);
}
