// A scratch runtime folder for the season tests that build their own small
// world: the folders the turn writes into, the screen and fonts, the fixed
// tables, and runners seated in the schools of their pool slots.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/world.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "core/settings.h"
#include "core/tables.h"
#include "tests/check.h"
#include "tests/temp_runtime.h"

inline std::string enter_season_scratch()
{
    std::string dir = temp_template("kori_season");
    CHECK(mkdtemp(dir.data()) != nullptr);
    CHECK(chdir(dir.c_str()) == 0);
    for (const char* f : {"data", "data/tenki", "data/kako", "save", "settei"})
        CHECK(mkdir(f, 0755) == 0);
    SetGraphMode(1024, 768, 16);
    DxLib_Init();
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    init_fixed_tables();
    return dir;
}

inline void leave_season_scratch(const std::string& dir)
{
    DxLib_End();
    platform_wait_for_removals();  // the game's remover works by names relative to dir
    CHECK(chdir("/") == 0);
    int rc = std::system(("rm -rf " + dir).c_str());
    (void)rc;
}

inline void load_season_script(const char* text)
{
    char error[256];
    CHECK(headless_load_script_text(text, "season", error, sizeof error) == 0);
}

// Every runner in the school of his pool slot; the player's teams as given,
// yearbooks for their 55 runners only.
inline void seat_runners_in_slots(int university, int high_school)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].university = i % NUM_UNIVERSITIES;
    for (int i = 0; i < HS_RUNNERS; ++i)
        high_school_runners[i].school = i % NUM_HIGH_SCHOOLS;
    player_university = university;
    player_high_school = high_school;
    yearbook_all = 0;
}
