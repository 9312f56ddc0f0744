// Joint practice and recruiting made by the turn itself in auto mode, on the
// runners the player picked on the player screen.
#include <climits>
#include <cstdio>

#include "core/runner_model.h"
#include "core/text.h"
#include "core/world.h"
#include "platform/platform.h"
#include "season/draws.h"
#include "season/turn.h"
#include "team/joint_practice.h"

// The dark green box over the last frame with one or two lines and the key
// prompt; waits for a key, then 400 ms. 0 when the window went away
// (game_mode is then 1).
static int show_practice_box(const char* line1, const char* line2)
{
    unsigned grey = GetColor(200, 200, 200);
    DrawBox(200, 350, 1000, 530, GetColor(0, 50, 0), TRUE);
    DrawStringToHandle(210, 360, line1, grey, font_16);
    if (line2)
        DrawStringToHandle(210, 385, line2, grey, font_16);
    DrawStringToHandle(500, 500, "Hit any key or click", grey, font_16);
    ScreenFlip();
    // The window may also go during the pause after the key: the turn must
    // not go on to the rollover or the files of the new date without it.
    if (WaitKey() < 0 || platform_wait_repeat(400) < 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

int run_auto_joint_practice()
{
    int j = joint_practice_runner;
    if (no_joint_practice == 1 || joint_practice_done != 0 || j < 0 || j >= HS_RUNNERS ||
        high_school_runners[j].school != player_high_school)
        return 1;
    HighSchoolRunner& r = high_school_runners[j];
    int draw = season_rand(99);
    int ok = 1;
    if (draw < 5 || (r.grade == 3 && current_month == 3 && current_day == 25)) {
        int grown = run_joint_practice_burst(j, 0);
        if (turn_halted()) {
            ok = 0;
        } else {
            if (holiday_active != 1) {
                char name[NAME_LEN];
                copy_text_cut(name, NAME_LEN, r.name);
                char text[128];
                snprintf(text, sizeof text, "一緒に練習している %s(%d) が %d回 成長しました!", name, r.grade, grown);
                ok = show_practice_box(text, nullptr);
            }
            r.joint_practice_effort = 0;
        }
    } else if (r.joint_practice_effort < INT_MAX) {
        r.joint_practice_effort += 1;
    }
    push_recent_runner(recent_joint_practice_runners, j);
    joint_practice_burst = 0;
    joint_practice_grew = 0;
    joint_practice_done = 1;
    return ok;
}

int run_auto_recruiting()
{
    int t = recruit_target;
    if (no_recruiting == 1 || recruit_done != 0 || t < 0 || t >= HS_RUNNERS)
        return 1;
    HighSchoolRunner& r = high_school_runners[t];
    if ((r.grade != 1 && r.grade != 2) || r.school == player_high_school)
        return 1;
    int gain = season_rand(99) == 0 ? season_rand(10) + 20 : season_rand(2);
    int ok = 1;
    if (gain > 19 && holiday_active != 1) {
        char school[NAME_LEN] = "";
        if (r.school >= 0 && r.school < NUM_HIGH_SCHOOLS)
            copy_text_cut(school, NAME_LEN, high_schools[r.school].name);
        char name[NAME_LEN];
        copy_text_cut(name, NAME_LEN, r.name);
        char line1[128], line2[64];
        snprintf(line1, sizeof line1, "熱烈勧誘している%s高校 %s(%d) との仲良し度が", school, name, r.grade);
        snprintf(line2, sizeof line2, "%d 上昇しました！", gain);
        ok = show_practice_box(line1, line2);
    }
    push_recent_runner(recent_recruit_targets, t);
    r.friendship = r.friendship > 100 - gain ? 100 : r.friendship + gain;
    recruit_done = 1;
    return ok;
}
