// The 2-D course map: a row per team of the field, kilometre and leg-end
// lines, each runner's picture at his position, scrolling with the leader.
#include <cstring>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "platform/platform.h"

// Draws the flat course map in layers: striped rows for the teams in the field, then kilometre and
// leg-end lines, then each team's runner, name and place. Course positions are step counts times
// race_view_setting, shifted by one scroll offset D that follows the furthest running team. Both
// team loops skip the same universities and count rows alike, which keeps runners on their
// stripes. It reads the positions and places left by compute_univ_positions.
void draw_univ_map(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    unsigned grey = view_grey(), black = GetColor(0, 0, 0);
    int row = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (univ_in_field(kind, s, u)) {
            int y = 100 + 32 * row;
            if (row % 2 == 0)
                DrawBox(0, y, 1023, y + 32, view_dark_green(), TRUE);
            ++row;
        }

    int P = univ_steps_before_leg(s, s.leg_count) * race_view_setting;
    int M = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (univ_in_field(kind, s, u) && team_map_x[u] > M)
            M = team_map_x[u];
    // Up to 450 pixels nothing scrolls; beyond that M = 900 gives D = -450, which holds the leader
    // at x = 700. Near the end D = 700 - P holds the finish line at x = 974. Finished teams have a
    // team_map_x of 0 and so do not drive the scroll.
    int D = M > P - 700 ? 700 - P : M > 450 ? 450 - M : 0;

    int steps = 0;
    for (int leg = 0; leg < s.leg_count; ++leg) {
        for (int i = 1; i <= s.leg_length[leg]; ++i) {
            ++steps;
            if (i % 10 != 0)
                continue;
            int m = steps * race_view_setting;
            // Stored without D and before the visibility test, so the stored positions do not
            // depend on the scrolling.
            store_spare_block_km_x(leg, i / 10 - 1, m);
            int x = m + D + 274;
            if (x > 250) {
                DrawBox(x, 100, x + 2, 733, view_dark_grey(), TRUE);
                view_text(x - 16, 735, grey, font_16, "%dkm", i / 10);
            }
        }
        int m = steps * race_view_setting;
        leg_screen_positions[leg] = m;
        int x = m + D + 274;
        if (x > 250) {
            DrawBox(x, 100, x + 2, 733, view_yellow(), TRUE);
            view_text(x - 32, 80, grey, font_16, "%d区終点", leg + 1);
        }
    }

    row = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        if (!univ_in_field(kind, s, u))
            continue;
        int y = 100 + 32 * row++;
        int X = team_map_x[u] + D + 250;
        if (race_clock > 0.1 && !team_finished[u]) {
            int runner = univ_leg_runner(kind, s, u, team_current_leg[u]);
            if (runner >= 0) {
                const UniversityRunner& r = s.runners[runner];
                // The label's width comes from bytes at 8 pixels each plus 32 for the bracketed
                // grade: an 8-byte name starts 96 pixels left of X.
                int n = (int)strnlen(r.name, NAME_LEN);
                DrawBox(X - 8 * n - 32, y, X, y + 18, black, TRUE);
                view_text(X - 8 * n - 32, y, grey, font_16, "%s(%d)", r.name, r.grade);
            }
        }
        DrawTurnGraph(X, y, image_hito, TRUE);
        // Painted after the runner and his label, so whatever has scrolled under the name column
        // is covered.
        DrawBox(40, y, 184, y + 24, black, TRUE);
        view_text(40, y, grey, font_24, "%s", s.teams[u].name);
        DrawBox(0, y, 32, y + 16, black, TRUE);
        if (race_clock <= 0.1)
            continue;
        if (team_finished[u]) {
            // The copy's history entry as read: one no race gives shows as dashes.
            const RaceHistory& h = s.teams[u].*kind.race->history;
            // Places count from 0, so 0 to 2 are the top three; a negative entry stays grey.
            int place = h.place_by_year[0];
            char text[40];
            view_text(0, y, place >= 0 && place <= 2 ? view_red() : grey, font_16, "%s位",
                      place_text(text, sizeof text, place));
            DrawBox(280, y, 392, y + 16, black, TRUE);
            view_text(280, y, grey, font_16, "%s", time_text(text, sizeof text, TIME_HMS_02, h.time_by_year[0]));
        } else {
            view_text(0, y, team_place[u] >= 0 && team_place[u] <= 2 ? view_red() : grey, font_16, "%2d位", team_place[u] + 1);
        }
    }
}
