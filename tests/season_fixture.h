// A new world for the season tests, and the main loop's way of running
// turns: a turn while game_mode is 55, the holiday screen while screen_state
// is 999, until something else is to be shown.
#pragma once

#include <sys/stat.h>

#include <initializer_list>
#include <string>

#include "core/settings.h"
#include "core/tables.h"
#include "core/world.h"
#include "menu/new_game_script.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "season/holiday.h"
#include "season/turn.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"

inline const int kSeasonPlayerUniversity = 3;
inline const int kSeasonPlayerHighSchool = 100;

inline bool season_file_exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

// Copies a shipped file or folder into the runtime folder: from the sources'
// assets/, or from the runtime folder the program was started in (make bench).
inline void copy_shipped_data(const char* path, const fs::path& started_in)
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    fs::path from = src ? fs::path(src) / "assets" / path : started_in / path;
    std::error_code ec;
    if (fs::is_directory(from)) {
        fs::create_directories(path);
        fs::copy(from, path, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    } else {
        fs::copy_file(from, path, fs::copy_options::overwrite_existing, ec);
    }
    CHECK(!ec);
}

// The shipped files of races into the runtime folder: each course folder
// ("yosen01") and each fame table ("half03.txt").
inline void copy_shipped_race_files(std::initializer_list<const char*> courses,
                                    std::initializer_list<const char*> fame_tables)
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    fs::path assets = fs::path(src ? src : ".") / "assets/data";
    std::error_code ec;
    for (const char* c : courses)
        for (const char* d : {"kukansuu", "hyoukousa"}) {
            fs::create_directories(fs::path("data") / d / c);
            fs::copy(assets / d / c, fs::path("data") / d / c,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
            CHECK(!ec);
        }
    for (const char* f : fame_tables) {
        fs::copy_file(assets / "meisei" / f, fs::path("data/meisei") / f, fs::copy_options::overwrite_existing, ec);
        CHECK(!ec);
    }
}

// A scratch runtime folder with a hard-start world of April 5, year 1, the
// fonts made and yearbooks kept for the player's runners only; the shipped
// courses and fame tables are in place for the races the turn runs, and the
// shipped name files are read as the program's start reads them, so that
// the schools lie in their prefectures and regions (47 prefecture
// qualifiers, 11 regional meets, a national field of 58).
inline std::string enter_season_world(uint64_t seed)
{
    fs::path started_in = fs::current_path();
    std::string root = enter_scratch_runtime();
    for (const char* d : {"data/kukansuu", "data/hyoukousa", "data/meisei", "data/name"})
        copy_shipped_data(d, started_in);
    const char* failure = nullptr;
    CHECK_EQ(load_name_files(&failure), 0);
    fs::create_directories("save");
    fs::create_directories("settei");
    // The season's university road races run on their shipped courses.
    copy_shipped_race_files({"yosen01", "half03"}, {"half03.txt"});
    SetGraphMode(1024, 768, 16);
    DxLib_Init();
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    platform_seed_rand(seed);
    script_idle();
    StartChoices hard = {0, 0, kSeasonPlayerUniversity, kSeasonPlayerHighSchool, 0};
    CHECK_EQ(start_new_game_scripted(&hard), 1);
    CHECK(current_year == 1 && current_month == 4 && current_day == 5);
    yearbook_all = 0;
    return root;
}

inline void leave_season_world(const std::string& root)
{
    DxLib_End();
    leave_scratch_runtime(root);
}

// The menu's holiday mode: n years on, until the given month.
inline void start_holiday(int years, int month)
{
    holiday_active = 1;
    holiday_end_year = current_year + years;
    holiday_end_month = month;
    screen_state = SCREEN_HOLIDAY;
}

// A key for the holiday's closing message, which waits for one: given before
// the holiday's last turn.
inline void answer_holiday_close()
{
    char error[128];
    CHECK(headless_load_script_text("wait 1\ntap A\nwait 3600000\n", "end", error, sizeof error) == 0);
}

// Runs main-loop passes until neither a turn nor the holiday screen is due.
// before_turn(n) runs before the n-th turn (0-based), after_turn(n) after it.
template <typename Before, typename After>
inline int run_season_loop(int max_turns, Before before_turn, After after_turn)
{
    int turns = 0;
    while (game_mode != GAME_MODE_QUIT && turns < max_turns) {
        if (game_mode == GAME_MODE_ADVANCE) {
            before_turn(turns);
            advance_turn();
            after_turn(turns);
            ++turns;
        } else if (screen_state == SCREEN_HOLIDAY) {
            // one frame of the main loop's holiday screen
            ClearDrawScreen();
            draw_holiday_notice();
            draw_holiday_date();
            ScreenFlip();
            if (test_holiday_escape() >= 0)
                game_mode = GAME_MODE_ADVANCE;
        } else {
            break;
        }
    }
    return turns;
}
