// A small world for the tests of the start-choice screens and the pickers,
// run in-process on the headless backend inside a fresh copy of the runtime
// folder: fonts, name files, runner models and camera defaults as start-up
// leaves them, and runners spread over the schools by slot.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/game_values.h"
#include "core/models.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/headless.h"
#include "platform/platform.h"

inline std::string g_picker_dir;

inline void leave_picker_runtime()
{
    platform_wait_for_removals();  // the game's remover works by names relative to the folder
    if (!g_picker_dir.empty() && chdir("/") == 0)
        std::system(("rm -rf '" + g_picker_dir + "'").c_str());
}

inline void enter_picker_runtime()
{
    const char* rt = std::getenv("KORI_RUNTIME_DIR");
    char tmpl[] = "/tmp/kori_picker_XXXXXX";
    if (!rt || !mkdtemp(tmpl)) {
        std::fprintf(stderr, "no runtime folder or temp folder\n");
        std::exit(1);
    }
    g_picker_dir = tmpl;
    std::string cmd = "cp -r '" + std::string(rt) + "/.' '" + g_picker_dir + "'";
    if (std::system(cmd.c_str()) != 0 || chdir(g_picker_dir.c_str()) != 0) {
        std::fprintf(stderr, "cannot copy the runtime folder\n");
        std::exit(1);
    }
    std::atexit(leave_picker_runtime);
}

inline void script(const char* text)
{
    char err[256];
    if (headless_load_script_text(text, "test", err, sizeof err) != 0) {
        std::fprintf(stderr, "%s\n", err);
        std::exit(1);
    }
}

inline void start_platform()
{
    enter_picker_runtime();
    platform_seed_rand(7);
    SetGraphMode(1024, 768, 16, 60);
    DxLib_Init();
    SetDrawScreen(DX_SCREEN_BACK);
    init_fixed_tables();
    font_40 = CreateFontToHandle(nullptr, 40, 3, -1, -1, -1, FALSE, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1, -1, -1, -1, FALSE, -1);
    font_12 = CreateFontToHandle(nullptr, 12, -1, -1, -1, -1, FALSE, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, FALSE, -1);
    const char* failure = nullptr;
    if (load_name_files(&failure) != 0) {
        std::fprintf(stderr, "name files\n");
        std::exit(1);
    }
    load_university_models();
    load_hs_models();
    keep_camera_defaults();
    read_startup_settings();
}

// Runners by slot as a new world places them; desk half times that make
// university u the u-th strongest; high-school bests that rank school s s-th.
inline void build_small_world()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.university = i % NUM_UNIVERSITIES;
        r.grade = 4 - i / 400;
        r.theory_half = 3600 + 10 * r.university + i / NUM_UNIVERSITIES;
    }
    for (int j = 0; j < HS_RUNNERS; ++j) {
        HighSchoolRunner& r = high_school_runners[j];
        r.school = j % NUM_HIGH_SCHOOLS;
        r.grade = 3 - j / 8705;
        r.best_1500 = 240.0 + r.school * 0.01 + j / NUM_HIGH_SCHOOLS;
        r.best_5000 = r.best_10000 = 900.0 + r.school;
    }
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        high_schools[s].fame = 5000 - s;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].fame = 3000 - u;
        universities[u].new_year_seed = u < 10;
        universities[u].runs_october = u < 10;
        universities[u].november_seed = u < 8;
        league_division[u] = u / 10 + 1;
    }
    static const char* const names[NUM_FACILITIES_DEFINED] = {"DormA", "DormB", "DormC", "DormLux", "SysA", "SysB",
                                                               "SysC", "Diet", "Trainer", "Scout", "Course", "Lodge"};
    for (int f = 0; f < NUM_FACILITIES_DEFINED; ++f) {
        std::snprintf(facility_defs[f].name, sizeof facility_defs[f].name, "%s", names[f]);
        facility_defs[f].service_life = 10;
        facility_defs[f].upkeep = 100 * f;
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            facility_defs[f].owned[u] = 0;
            facility_defs[f].acquired_year[u] = 0;
        }
    }
    current_year = 1;
    school_screen_view = 1;
    game_mode = GAME_MODE_PLAYING;
}
