// The screen, fonts and tables of the race-view benchmarks, and the runner
// models of the views measured.
#pragma once

#include <cstdio>

#include "core/game_values.h"
#include "core/models.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "race_view/view_state.h"

// Opens the screen with the game's four fonts and fixed tables and loads the
// university models (university 1) or the high-school pool (0); 0 when the
// models are missing (the message names the benchmark).
inline int open_view_bench(const char* name, int university)
{
    SetGraphMode(1024, 768, 16, 60);
    if (DxLib_Init() != 0)
        return 0;
    SetDrawScreen(DX_SCREEN_BACK);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    font_40 = CreateFontToHandle(nullptr, 40, 3);
    init_fixed_tables();
    if (university)
        load_university_models();
    else
        load_hs_models();
    if ((university ? university_model_handles[0] : hs_model_handles[0]) < 0) {
        std::fprintf(stderr, "%s: run from the runtime folder (mmd/test00.pmx missing)\n", name);
        return 0;
    }
    return 1;
}

// The view of the measured frames: the clock running at `clock`, the ground
// camera on the leader, the panels on the right, the normal scale.
inline void set_bench_view(double clock)
{
    race_clock = clock;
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
