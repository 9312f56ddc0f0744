// Frame time of the high-school live view on the software rasteriser with
// the largest field any view draws: prefecture 0's 179 teams and 2685
// runners over the seven legs of a 42.2 km course. Measured: the whole pack
// in view from above, the fixed-point individual order over every runner,
// and the leg panel with the runner card of the followed leader. Goal: 8 ms.
// Run from the runtime folder (models at mmd/test00.pmx).
#include <cstdio>

#include "bench/bench.h"
#include "core/game_values.h"
#include "core/models.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race/univ_race.h"
#include "race_view/hs_frame.h"
#include "race_view/view_state.h"

enum { LEGS = 7, TEAMS = HS_RACE_MAX_TEAMS };
static const int leg_steps[LEGS] = {100, 30, 81, 81, 50, 50, 30};

static void make_race()
{
    const HsRaceDesc& race = hs_races[0].kind == HS_KIND_PREFECTURE ? hs_races[0] : hs_races[2];
    course_leg_count = LEGS;
    for (int k = 0; k < MAX_LEGS; ++k) {
        course_leg_length[k] = k < LEGS ? leg_steps[k] : 0;
        for (int i = 0; i < MAX_LEG_STEPS; ++i)
            course_slopes[k][i] = 0.001 * ((i * 7 + k) % 11 - 5);
    }
    schools_per_prefecture[0] = TEAMS;
    hs_race_team_count = TEAMS;
    hs_race_runner_count = 15 * TEAMS;
    for (int t = 0; t < TEAMS; ++t) {
        hs_race_school_ids[t] = t;
        HighSchool& s = high_schools[t];
        std::snprintf(s.name, sizeof s.name, "高校%03d", t);
        for (int k = 0; k < MAX_LEGS; ++k)
            for (int i = 0; i < MAX_LEG_STEPS; ++i)
                s.step_team_time[k][i] = k < LEGS ? 18.0 + 0.001 * t + 0.001 * ((i * 13 + t) % 17) : 360001.0;
        (s.*race.history).place_by_year[0] = t;
        (s.*race.history).time_by_year[0] = 8000.0 + t;
        for (int j = 0; j < 15; ++j) {
            int i = 15 * t + j;
            hs_race_runner_ids[i] = i;
            HighSchoolRunner& r = high_school_runners[i];
            std::snprintf(r.name, sizeof r.name, "選手%04d", i);
            r.school = t;
            r.grade = j % 3 + 1;
            for (int g = 0; g < HS_GRADES; ++g)
                (r.*race.entry)[g] = -1;
            if (j < LEGS)
                (r.*race.entry)[r.grade - 1] = j;
            for (int s = 0; s < MAX_LEG_STEPS; ++s)
                r.step_time[r.grade - 1][s] = 18.0 + 0.001 * ((s + i) % 13);
            r.best_1500 = 240.0;
            r.best_5000 = 870.0;
            r.best_10000 = 1820.0;
        }
    }
    current_year = 3;
    race_clock = 1.0;
    race_paused = 0;
    top_down_view = 0;
    camera_height = 2500.0f;
    followed_team = -1;
    followed_place = 0;
    fixed_point_mode = 0;
    fixed_point_direction = 1;
    info_panel_shown = 0;
    world_units_per_metre = 10.0;
    runner_model_scale = 1.0;
}

static double frame_ms()
{
    return bench_median_ms(31, [](int) { draw_prefecture_qualifier_live_view(0); });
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
    load_hs_models();
    if (hs_model_handles[0] < 0) {
        std::fprintf(stderr, "hs_race_view: run from the runtime folder (mmd/test00.pmx missing)\n");
        return 1;
    }
    make_race();
    // The pack from above, so that every model is in view.
    top_down_view = 1;
    camera_height = 1800.0f;
    double pack = frame_ms();
    top_down_view = 0;
    race_clock = 1800.0;
    double panel = frame_ms();
    fixed_point_mode = 1;
    fixed_point_order = 1;
    fixed_point_leg = 1;
    fixed_point_step = 20;
    fixed_point_distance = 100.0 * (leg_steps[0] + 20);
    double fixed = frame_ms();
    std::printf("hs_race_view: 179 teams, one pack in view:                  median %.2f ms (goal <= 8 ms)\n", pack);
    std::printf("hs_race_view: 179 teams, leg panel and card:                median %.2f ms (goal <= 8 ms)\n", panel);
    std::printf("hs_race_view: 2685 runners, fixed-point individual order:   median %.2f ms (goal <= 8 ms)\n", fixed);
    delete_runner_models();
    DxLib_End();
    return 0;
}
