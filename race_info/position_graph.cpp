// The position graph (順位推移グラフ, G): a relay team's place after every
// 100 m from the start up to the distance it has covered, with the leg ends
// and its current, best and worst place.
#include "core/game_values.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "race_info/info_common.h"
#include "race_info/info_rows.h"
#include "race_view/view_text.h"

// Holding a leg to 0..MAX_LEG_STEPS keeps the total within places, which has room for MAX_LEGS
// legs of that length.
static int clamp_length(int n)
{
    return n < 0 ? 0 : n > MAX_LEG_STEPS ? MAX_LEG_STEPS : n;
}

// Walks the course in 100 m steps and copies the team's place after each one. With no step
// plotted, best stays at 10000 and worst at -10000, so callers must test steps before showing
// them.
void compute_position_plot(int team, int leg_count, const int* leg_length, double distance_m, PositionPlot* out)
{
    out->steps = 0;
    out->best = 10000;
    out->worst = -10000;
    out->current = 0;
    if (team < 0 || team >= HS_RACE_MAX_TEAMS)
        return;
    double r = 0.0;
    for (int c = 0; c < leg_count && c < MAX_LEGS; ++c)
        for (int j = 0; j < clamp_length(leg_length[c]); ++j) {
            r += 100.0;
            // Ends both loops at the first step not fully covered: at 250 m the steps at 100 and
            // 200 are taken and 300 is not. A step ending exactly at the distance counts.
            if (r > distance_m)
                return;
            int p = team_position_by_step[team][c][j];
            out->places[out->steps++] = p;
            out->best = p < out->best ? p : out->best;
            out->worst = p > out->worst ? p : out->worst;
            out->current = p;
        }
}

// Reused by each call. Old entries of places may remain beyond steps, so nothing past that count
// may be read.
static PositionPlot plot;

void show_position_graph(int team, int is_university, int is_replay, double distance_m)
{
    int leg_count = is_replay ? last_race_leg_count : course_leg_count;
    const int* leg_length = is_replay ? last_race_leg_length : course_leg_length;
    if (team < 0 || team >= (is_university ? NUM_UNIVERSITIES : HS_RACE_MAX_TEAMS))
        team = -1;
    compute_position_plot(team, leg_count, leg_length, distance_m, &plot);
    const char* name = "";
    if (is_university && team >= 0)
        name = (is_replay ? last_race_universities : universities)[team].name;
    else if (!is_university && team >= 0 && is_replay)
        name = hs_race_schools[team].name;
    else if (!is_university && team >= 0)
        name = info_school_name(high_schools, NUM_HIGH_SCHOOLS, hs_race_school_ids[team]);

    int e = plot.steps, spread = plot.worst - plot.best;
    // The steps covered fill 900 pixels: 450 steps give 2 pixels each.
    double m = e > 0 ? 900.0 / e : 900.0;
    // The range of places fills 600 pixels: best 2 and worst 7 give 120 per place, with the best
    // on top at y 100. A constant place, or the negative spread of an empty plot, gives 0.
    double k = spread < 0.01 ? 0.0 : 600.0 / spread;
    auto x = [m](int i) { return (int)(100 + i * m); };
    auto y = [k](int p) { return (int)(100 + (p - plot.best) * k); };
    unsigned grey = view_grey(), dark = view_dark_grey(), green = view_green();
    ClearDrawScreen();
    view_text(0, 5, green, font_16, "戻る(Gキー)");
    view_text(100, 748, grey, font_16, "※100mごとの観測結果なので瞬間的な順位変動は捉えきれてない可能性があります");
    view_text(100, 20, grey, font_24, is_university ? "順位推移グラフ　%s大学" : "順位推移グラフ　%s高校", name);
    if (e > 0) {
        view_text(100, 50, grey, font_24, "現在順位 %d位　最高順位 %d位  最低順位 %d位", plot.current + 1,
                  plot.best + 1, plot.worst + 1);
        view_text(2, 92, grey, font_16, "%d位", plot.best + 1);
        view_text(2, 692, grey, font_16, "%d位", plot.worst + 1);
    } else {
        // No step plotted yet: no place is known.
        view_text(100, 50, grey, font_24, "現在順位 -位　最高順位 -位  最低順位 -位");
    }
    DrawLine(100, 700, x(e), 700, grey);
    DrawLine(100, 100, 100, 700, grey);
    if (e > 0) {
        int j = 0;
        for (int c = 0; c < leg_count && c < MAX_LEGS; ++c) {
            int len = clamp_length(leg_length[c]);
            if (len == 0)
                continue;
            // j is the step at which leg c ends, counted from the start. A leg end beyond the
            // covered steps ends the loop, so only completed legs are marked.
            j += len;
            if (j > e)
                break;
            DrawLine(x(j), 100, x(j), 700, dark);
            view_text(x(j) - 8, 718, grey, font_16, "%d区", c + 1);
        }
        for (int p = 5; p <= 175; p += 5) {
            // Here p is the place as shown, from 1, hence the extra - 1. With best 2 and 120
            // pixels per place, 5位 lies at y 340.
            int gy = (int)(100 + (p - 1 - plot.best) * k);
            // Skips lines outside the plot and on its edges, where the best and worst place are
            // already labelled.
            if (gy < 101 || gy > 699)
                continue;
            DrawLine(100, gy, x(e), gy, dark);
            // From a spread of 30 on, only every tenth place is labelled, though the lines stay at
            // every fifth.
            if (spread < 30 || p % 10 == 0)
                view_text(50, gy - 8, grey, font_16, "%d位", p);
        }
        // A segment needs two observed places, so a single step draws no curve. When the place
        // never changed, the line runs at y 400, halfway up the plot.
        for (int s = 2; s <= e; ++s) {
            int y1 = k < 0.0001 ? 400 : y(plot.places[s - 2]), y2 = k < 0.0001 ? 400 : y(plot.places[s - 1]);
            info_thick_line(x(s), y1, x(s + 1), y2, green);
        }
    }
    ScreenFlip();
    info_wait_back(0, 5, 50, 21, KEY_INPUT_G);
}
