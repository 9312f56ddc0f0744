// The layout and keys that the university and high-school standings share.
#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race_info/info_common.h"
#include "race_info/info_rows.h"
#include "race_view/view_text.h"

// Computes points and record times within a leg, paints the standings page and runs its keys.
// standings_point turns a race distance into a point of a leg and a step count;
// standings_steps_sum and compute_record_lines take such a count, so times can be compared at the
// same spot. draw_standings_screen paints a filled StandingsScreen and ranks nothing itself.
// standings_loop changes the shared view_leg and hs_standings_page and calls back for a redraw
// after each change.
double standings_steps_sum(const double* steps, int count)
{
    double t = 0.0;
    for (int j = 0; j < count && j < MAX_LEG_STEPS; ++j)
        t += steps[j];
    return t;
}

// Walks the leg ends to find the leg that holds the distance, then takes the metres into it. With
// legs of 50 and 80 steps, 7300 m lies 2300 m into the second: 23 steps, point 2.3 km.
void standings_point(int leg_count, const int* leg_length, double distance, StandingsRows* out)
{
    double d = 0.0, start = 0.0;
    for (int c = 0; c < leg_count && c < MAX_LEGS; ++c) {
        double end = start + leg_length[c] * 100.0;
        // The test is strict, so a distance exactly on a leg's end counts as 0 m of the next leg;
        // past the last leg d stays 0.
        if (end > distance) {
            d = distance - start;
            break;
        }
        start = end;
    }
    if (!(d >= 0.0))
        d = 0.0;
    int n = info_seconds(d / 100.0);
    out->point_km = info_seconds(d / 1000.0);
    out->point_tenths = n - 10 * out->point_km;
    // steps is an input as well: it must hold an upper limit before the call, and is only ever
    // lowered here.
    out->steps = n < out->steps ? n : out->steps;
}

// The point times cover the first steps of the leg, and for the race every earlier leg in full as
// well. With leg 2 and steps 30, race_point adds all of legs 0 and 1 and the first 30 splits of
// leg 2.
void compute_record_lines(int leg_count, const int* leg_length, int leg, int steps, RecordLineTimes* out)
{
    *out = RecordLineTimes{};
    for (int c = 0; c < leg_count && c < MAX_LEGS; ++c) {
        int len = leg_length[c] < 0 ? 0 : leg_length[c] > MAX_LEG_STEPS ? MAX_LEG_STEPS : leg_length[c];
        for (int j = 0; j < len; ++j) {
            out->race_total += race_record_splits[c][j];
            if (c < leg || (c == leg && j < steps))
                out->race_point += race_record_splits[c][j];
            if (c == leg) {
                out->leg_total += leg_record_splits[c][j];
                if (j < steps)
                    out->leg_point += leg_record_splits[c][j];
            }
        }
    }
}

static void draw_record_lines(int leg, const RecordLineTimes& t, int record_grades)
{
    unsigned grey = view_grey();
    char text[64], year[16], grade[16];
    // A record of year 0 is none (not set yet, or lost to damage): not drawn.
    if (race_record_split_year != 0) {
        view_text(0, 60, grey, font_16, "大会記録 %s(%s年に記録)", race_record_split_team,
                  record_year_text(year, sizeof year, race_record_split_year, 0));
        view_text(50, 80, grey, font_16, "記録タイム");
        info_hours_text(text, sizeof text, t.race_total);
        view_text(160, 80, grey, font_16, "%s", text);
        view_text(50, 100, grey, font_16, "この地点");
        info_hours_text(text, sizeof text, t.race_point);
        view_text(160, 100, grey, font_16, "%s", text);
    }
    // leg is checked before it indexes the record years; the race record above does not depend on
    // it.
    if (leg < 0 || leg >= MAX_LEGS || leg_record_split_years[leg] == 0)
        return;
    view_text(550, 60, grey, font_16, "区間記録 %s(%s)%s(%s年に記録)", leg_record_split_holders[leg],
              grade_text(grade, sizeof grade, leg_record_split_grades[leg], 0, record_grades),
              leg_record_split_teams[leg], record_year_text(year, sizeof year, leg_record_split_years[leg], 0));
    view_text(700, 80, grey, font_16, "記録タイム");
    info_minutes_text_02(text, sizeof text, t.leg_total);
    view_text(810, 80, grey, font_16, "%s", text);
    view_text(700, 100, grey, font_16, "この地点");
    info_minutes_text_02(text, sizeof text, t.leg_point);
    view_text(810, 100, grey, font_16, "%s", text);
}

void draw_standings_screen(const StandingsScreen& s)
{
    unsigned grey = view_grey();
    char text[64];
    ClearDrawScreen();
    view_text(550, 125, grey, font_16, "氏名(学年)");
    view_text(700, 125, grey, font_16, "%s", s.runner_team_header);
    view_text(810, 125, grey, font_16, "走破タイム");
    view_text(0, 748, grey, font_16, "%s", s.footer);
    if (s.page_count > 0)
        view_text(380, 80, grey, font_16, "%d/%d頁", s.page + 1, s.page_count);
    int len = s.leg_length;
    if (s.rows->state == STANDINGS_ON_LEG)
        view_text(2, 2, grey, font_24, "%d区(%d.%dkm) %d.%dkm地点(最後尾通過の地点)　チーム通過順位・個人区間順位",
                  s.leg + 1, len / 10, len % 10, s.rows->point_km, s.rows->point_tenths);
    else
        view_text(2, 2, grey, font_24, "%d区(%d.%dkm)終了時点　チーム通過順位・個人区間順位", s.leg + 1, len / 10,
                  len % 10);
    if (s.rows->state == STANDINGS_AHEAD)
        view_text(2, 150, grey, font_16, "まだ最後尾がたどり着いていない区間です");
    // The runners' half is drawn first, together with the stripes; the teams' half follows in a
    // second pass, so no later stripe can cover its text.
    for (int r = 0; r < s.line_count; ++r) {
        const StandingsLine& l = s.lines[r];
        int y = 148 + INFO_ROW_PITCH * r;
        if (r % 2 == 0)
            info_stripe(y, y + 20);
        if (l.runner_is_player)
            info_red_frame(500, y, 1023, y + 20);
        // first_place is the number of places before this page: 20 makes the first line place 21.
        view_text(502, y + 2, grey, font_16, "%2d位", s.first_place + r + 1);
        // Without a runner name the line keeps only its place number on this side.
        if (l.runner_name) {
            view_text(550, y + 2, grey, font_16, "%s(%d)", l.runner_name, l.runner_grade);
            view_text(700, y + 2, grey, font_16, "%s", l.runner_team);
            info_minutes_text(text, sizeof text, l.runner_time);
            view_text(810, y + 2, grey, font_16, "%s", text);
        }
    }
    if (s.record_lines)
        draw_record_lines(s.leg, s.records, s.record_grades);
    view_text(50, 125, grey, font_16, "%s", s.team_header);
    view_text(160, 125, grey, font_16, "走破タイム");
    for (int r = 0; r < s.line_count; ++r) {
        const StandingsLine& l = s.lines[r];
        int y = 148 + INFO_ROW_PITCH * r;
        if (l.team_is_player)
            info_red_frame(0, y, 300, y + 20);
        view_text(2, y + 2, grey, font_16, "%2d位", s.first_place + r + 1);
        view_text(50, y + 2, grey, font_16, "%s", l.team_name);
        info_hours_text(text, sizeof text, l.team_time);
        view_text(160, y + 2, grey, font_16, "%s", text);
    }
    view_text(2, 30, view_green(), font_16, "戻る");
    ScreenFlip();
}

// last_leg and last_page are the highest valid indices, not counts. redraw receives arg unchanged
// and has to take the leg and page from view_leg and hs_standings_page, since the loop passes it
// nothing else.
void standings_loop(int last_leg, int last_page, int paged, void (*redraw)(const void*), const void* arg)
{
    // The view state outlives the table and may come from a race with more legs or pages, so it is
    // checked before the first drawing.
    if (view_leg > last_leg || view_leg < 0)
        view_leg = 0;
    if (paged && (hs_standings_page > last_page || hs_standings_page < 0))
        hs_standings_page = 0;
    redraw(arg);
    while (game_mode != GAME_MODE_QUIT) {
        if (wait_click_in_rect(0, 30, 64, 46) == 1)
            return;
        if (wait_key_release(KEY_INPUT_R))
            return;
        if (paged && wait_key_release(KEY_INPUT_UP)) {
            hs_standings_page = info_wrap_back(hs_standings_page, last_page);
            redraw(arg);
        }
        if (paged && wait_key_release(KEY_INPUT_DOWN)) {
            hs_standings_page = info_wrap_forward(hs_standings_page, last_page);
            redraw(arg);
        }
        if (wait_key_release(KEY_INPUT_LEFT)) {
            view_leg = info_wrap_back(view_leg, last_leg);
            redraw(arg);
        }
        if (wait_key_release(KEY_INPUT_RIGHT)) {
            view_leg = info_wrap_forward(view_leg, last_leg);
            redraw(arg);
        }
        if (info_pass_end())
            return;
    }
}
