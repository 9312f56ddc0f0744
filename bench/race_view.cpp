// Frame time of the university live view on the software rasteriser: one
// whole frame (position step, scene, lines, panels, flip) of a November race
// of 8 legs, with the 15-team field and with 20 universities flagged (the
// largest university field): every model in one pack seen from above, zoom 3 with
// named labels, the fixed-point individual order, the 2-D map; and a New
// Year frame with the coach-call banner at its largest. Goal: 8 ms.
// Run from the runtime folder (models at mmd/test%02d.pmx, gazou/hito.png).
#include <cstdio>
#include <cstring>

#include "bench/bench.h"
#include "core/game_values.h"
#include "core/models.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "race/univ_instructions.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"

enum { LEGS = 8, STEPS = 213 };

static void make_race(int teams)
{
    course_leg_count = LEGS;
    for (int k = 0; k < MAX_LEGS; ++k) {
        course_leg_length[k] = k < LEGS ? STEPS - 10 * (k % 3) : 0;
        for (int i = 0; i < MAX_LEG_STEPS; ++i)
            course_slopes[k][i] = 0.001 * ((i * 7 + k) % 11 - 5);
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& t = universities[u];
        std::snprintf(t.name, sizeof t.name, "大学%02d", u);
        t.runs_november = u < teams;
        for (int k = 0; k < MAX_LEGS; ++k)
            for (int i = 0; i < MAX_LEG_STEPS; ++i)
                t.step_team_time[k][i] = u < teams && k < LEGS ? 17.5 + 0.01 * u + 0.001 * ((i * 13 + u) % 17) : 360001.0;
        t.november_history.place_by_year[0] = u < teams ? u : -1;
        t.november_history.time_by_year[0] = 30000.0 + u;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / NUM_UNIVERSITIES / UNIV_RUNNERS_PER_GRADE + 1;
        std::snprintf(r.name, sizeof r.name, "選手%04d", i);
        int slot = i / NUM_UNIVERSITIES;
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.november_leg[g] = -1;
        if (slot < LEGS)
            r.november_leg[r.grade - 1] = slot;
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            r.step_time[r.grade - 1][s] = 17.5 + 0.001 * ((s + i) % 13);
        r.best_5000 = 830;
        r.best_10000 = 1720;
        r.best_half = 3740;
    }
    current_year = 3;
    current_month = 11;
    race_clock = 1.0;
    race_paused = 0;
    view_3d = 1;
    top_down_view = 0;
    camera_height = 2500.0f;
    followed_team = -1;
    followed_place = 0;
    fixed_point_mode = 0;
    fixed_point_direction = 1;
    world_units_per_metre = 10.0;
    runner_model_scale = 1.0;
}

// The same race as the New Year ekiden, every team asking for the coach
// call on leg 2, the leader followed at step L - 3 of that leg: the banner at
// its largest size over the 20-team field.
static int make_new_year_race()
{
    make_race(20);
    for (University& t : universities) {
        t.runs_new_year = t.runs_november;
        t.new_year_history = t.november_history;
    }
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.new_year_leg[g] = r.november_leg[g];
    for (int k = 0; k < LEGS; ++k)
        coach_call_release_start[k] = course_leg_length[k] - 6;
    coach_call_release_steps = 5;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int k = 0; k < MAX_LEGS; ++k) {
            coach_call_requested[u][k] = 1;
            coach_call_level[u][k] = 2;
        }
    race_clock = 17.5 * (course_leg_length[0] + course_leg_length[1] - 3);
    UnivRaceSource s;
    live_univ_source(&s);
    compute_univ_positions(new_year_ekiden_live, s);
    return coach_call_banner_size(s, university_order[0]);
}

static double frame_ms()
{
    return bench_median_ms(31, [](int) { draw_november_ekiden_live_view(); });
}

int main()
{
    SetGraphMode(1024, 768, 16, 60);
    if (DxLib_Init() != 0)
        return 1;
    SetDrawScreen(DX_SCREEN_BACK);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    font_40 = CreateFontToHandle(nullptr, 40, 3);
    init_fixed_tables();
    load_university_models();
    if (university_model_handles[0] < 0) {
        std::fprintf(stderr, "race_view: run from the runtime folder (mmd/test00.pmx missing)\n");
        return 1;
    }
    image_hito = LoadGraph("gazou/hito.png", FALSE);

    for (int teams : {15, 20}) {
        make_race(teams);
        // The pack from above, so that every model is in view.
        top_down_view = 1;
        camera_height = 1800.0f;
        double pack = frame_ms();
        top_down_view = 0;
        race_clock = 2000.0;
        world_units_per_metre = 30.0;
        runner_model_scale = 3.0;
        double zoom = frame_ms();
        world_units_per_metre = 10.0;
        runner_model_scale = 1.0;
        fixed_point_mode = 1;
        fixed_point_order = 1;
        fixed_point_leg = 1;
        fixed_point_step = 50;
        fixed_point_distance = 100.0 * (course_leg_length[0] + 50);
        double fixed = frame_ms();
        fixed_point_mode = 0;
        view_3d = 0;
        double map = frame_ms();
        std::printf("race_view: %d teams, one pack in view:             median %.2f ms (goal <= 8 ms)\n", teams, pack);
        std::printf("race_view: %d teams, zoom 3, named labels:         median %.2f ms (goal <= 8 ms)\n", teams, zoom);
        std::printf("race_view: %d teams, fixed-point individual order: median %.2f ms (goal <= 8 ms)\n", teams, fixed);
        std::printf("race_view: %d teams, 2-D map:                      median %.2f ms (goal <= 8 ms)\n", teams, map);
    }
    int banner = make_new_year_race();
    double new_year = bench_median_ms(31, [](int) { draw_new_year_ekiden_live_view(); });
    std::printf("race_view: New Year, 20 teams, banner size %d:      median %.2f ms (goal <= 8 ms)\n", banner, new_year);
    delete_runner_models();
    DxLib_End();
    return 0;
}
