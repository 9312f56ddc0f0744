// The headless screen of the race-view tests: a scratch runtime with the
// shipped runner models and pictures, the game's fonts, the fixed tables,
// the models loaded; the shots go to KORI_BINARY_DIR/<shots> when that is set.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/models.h"
#include "core/tables.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/temp_runtime.h"

// The shots folder ("" without one), or null when the runtime is missing.
inline const char* open_race_view_screen(const char* shots)
{
    static std::string shot_dir;
    const char* runtime = std::getenv("KORI_RUNTIME_DIR");
    const char* bin = std::getenv("KORI_BINARY_DIR");
    if (!runtime || !enter_temp_runtime())
        return nullptr;
    for (const char* d : {"mmd", "gazou"})
        CHECK_EQ(symlink((std::string(runtime) + "/" + d).c_str(), d), 0);
    if (bin) {
        shot_dir = std::string(bin) + "/" + shots;
        mkdir(shot_dir.c_str(), 0755);
    }
    CHECK_EQ(open_game_screen(), 0);
    SetDrawScreen(DX_SCREEN_BACK);
    init_fixed_tables();
    load_university_models();
    image_hito = LoadGraph("gazou/hito.png", FALSE);
    CHECK(image_hito >= 0);
    return shot_dir.c_str();
}
