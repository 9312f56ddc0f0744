// Quit during a game saves first; "つづきから始める" then brings the game back.
// A game saved in holiday mode goes on in holiday mode, on the holiday screen.
#include <cstdio>
#include <filesystem>

#include "core/game_values.h"
#include "menu/menu_screen.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/loadable_world.h"
#include "tests/temp_runtime.h"

static void play(const char* script)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(script, "t", err, sizeof err), 0);
    menu_screen_loop();
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);

    // A game in holiday mode (as after the ESC-free start of one) in year 3.
    make_world_loadable();
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_MENU;
    current_year = 3;
    current_month = 7;
    current_day = 15;
    holiday_active = 1;
    holiday_end_year = 5;
    holiday_end_month = 4;
    play("click 250 25\nclick 20 375\nwait 1000\n");
    CHECK_EQ(game_mode, (int)GAME_MODE_QUIT);
    CHECK(std::filesystem::exists("save/save.dat"));
    CHECK(std::filesystem::exists("save/save5.dat"));

    // A fresh run: the pre-game MENU, continue.
    game_mode = GAME_MODE_NONE;
    screen_state = SCREEN_MENU;
    current_year = 0;
    current_month = 0;
    holiday_active = 0;
    holiday_end_year = 0;
    load_failed = 0;
    play("click 20 25\nwait 1000\n");
    CHECK_EQ(load_failed, 0);
    CHECK_EQ(game_mode, (int)GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, (int)SCREEN_HOLIDAY);
    CHECK_EQ(current_year, 3);
    CHECK_EQ(current_month, 7);
    CHECK_EQ(holiday_active, 1);
    CHECK_EQ(holiday_end_year, 5);
    CHECK_EQ(holiday_end_month, 4);

    // A set that is refused (a file one byte short): its message, and the
    // pre-game MENU stays with nothing loaded.
    std::filesystem::resize_file("save/save.dat", std::filesystem::file_size("save/save.dat") - 1);
    game_mode = GAME_MODE_NONE;
    screen_state = SCREEN_MENU;
    current_year = 0;
    holiday_active = 0;
    load_failed = 0;
    play("click 20 25\nwait 300\ntap SPACE\n");
    CHECK_EQ(load_failed, 1);
    CHECK(game_mode != GAME_MODE_PLAYING);
    CHECK_EQ(current_year, 0);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, (int)SCREEN_MENU);

    // With no save set: the message, and the pre-game MENU stays.
    std::filesystem::remove("save/save5.dat");
    game_mode = GAME_MODE_NONE;
    screen_state = SCREEN_MENU;
    current_year = 0;
    play("click 20 25\nwait 300\ntap SPACE\n");
    CHECK_EQ(load_failed, 1);
    CHECK_EQ(current_year, 0);
    CHECK_EQ(screen_state, (int)SCREEN_MENU);

    DxLib_End();
    return check_summary();
}
