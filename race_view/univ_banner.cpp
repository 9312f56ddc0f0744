// The New Year live view's own drawing: the button to the instruction
// summary and the coach-call banner "漢を魅せろ！", shown over the steps of a
// requested leg around the release of the stored effort, its rim in fresh
// random colours every frame.
#include "core/game_values.h"
#include "platform/platform.h"
#include "race/univ_instructions.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"

int coach_call_banner_size(const UnivRaceSource& s, int t)
{
    if (t < 0 || t >= NUM_UNIVERSITIES)
        return 0;
    int k = team_current_leg[t];
    if (k <= 0 || k >= MAX_LEGS || coach_call_requested[t][k] != 1)
        return 0;
    double into;
    int step = univ_leg_at(s, team_distance[t], &into) >= 0 ? (int)(into / 100.0) : 0;
    int start = coach_call_release_start[k], n = coach_call_release_steps;
    if (step < start - 3 || step >= start + n)
        return 0;
    int level = coach_call_level[t][k];
    if (step < start)
        return 12;
    if (step < start + n - 3)
        return level != 0 ? 30 : 12;
    return level == 0 ? 12 : level == 1 ? 30 : 80;
}

void draw_new_year_view_extras(const UnivRaceKind&, const UnivRaceSource& s)
{
    int x = fixed_point_direction == 0 ? 130 : 888;
    DrawBox(x, 160, x + 112, 176, GetColor(0, 0, 0), TRUE);
    view_text(x, 160, view_green(), font_16, "指示内容確認へ");
    if (fixed_point_mode != 0)
        return;
    int z = coach_call_banner_size(s, univ_followed_team());
    if (z == 0)
        return;
    int blue = GetRand(255), green = GetRand(255), red = GetRand(255);
    DrawOval(512, 676, 255, 55, GetColor(red, green, blue), TRUE, 1);
    DrawOval(512, 676, 250, 50, GetColor(0, 0, 0), TRUE, 1);
    view_extend_text(512 - 3 * z, 676 - z / 2, z / 40.0, view_grey(), font_40, "漢を魅せろ！");
}
