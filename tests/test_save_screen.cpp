// save_game and load_game as the MENU and the turn call them: progress text,
// the message pump, and the messages of a missing, refused or failed set.
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "core/save_game.h"
#include "tests/check.h"
#include "tests/fake_platform.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

static bool drew(const char *text)
{
    for (const std::string &s : fake::drawn_text)
        if (s == text)
            return true;
    return false;
}

static bool no_temporaries()
{
    for (const char *dir : {"save", "settei"})
        for (const auto &e : fs::directory_iterator(dir))
            if (e.path().extension() == ".tmp")
                return false;
    return true;
}

static void test_load_messages()
{
    // No save at all: the message, a key, load_failed, and the menu's state kept.
    fake::reset();
    game_mode = GAME_MODE_NONE;
    screen_state = SCREEN_MENU;
    load_failed = 0;
    load_game();
    CHECK(drew("走り込み中です… 長時間かかる可能性があります"));
    CHECK(drew("セーブデータが見つかりません Hit any key"));
    CHECK_EQ(fake::wait_keys, 1);
    CHECK_EQ(load_failed, 1);
    CHECK_EQ(game_mode, GAME_MODE_NONE);
    CHECK_EQ(screen_state, SCREEN_MENU);

    // A set that is there but incomplete is refused the same way.
    fake::reset();
    FILE *f = std::fopen("save/save5.dat", "wb");
    std::fclose(f);
    load_failed = 0;
    load_game();
    CHECK(drew("セーブデータが壊れているため読み込めません Hit any key"));
    CHECK_EQ(fake::wait_keys, 1);
    CHECK_EQ(load_failed, 1);
    CHECK_EQ(game_mode, GAME_MODE_NONE);
    fs::remove("save/save5.dat");

    // The window gone before the load starts: the game ends, nothing read.
    fake::reset();
    fake::pump_script = {-1};
    load_game();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(fake::wait_keys, 0);
}

static void test_save_messages()
{
    // Window gone before the save starts: nothing is written.
    fake::reset();
    game_mode = GAME_MODE_PLAYING;
    holiday_active = 0;
    fake::pump_script = {-1};
    save_game();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(drew("走り込み中です…　長時間かかる可能性があります"));
    CHECK(!fs::exists("settei/nenpyouichi_inkare.dat") && !fs::exists("save/save5.dat"));

    // Holiday mode draws nothing but still pumps between files; the window
    // going after save5.dat abandons the save and keeps no part of it.
    fake::reset();
    game_mode = GAME_MODE_ADVANCE;
    holiday_active = 1;
    fake::pump_script = {0, -1};
    save_game();
    CHECK(fake::drawn_text.empty());
    CHECK(fake::pump_script.empty());
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(!fs::exists("save/save5.dat") && !fs::exists("settei/nenpyouichi_univ.dat"));
    CHECK(no_temporaries());

    // A file that cannot be written: the message names the file, the cause
    // and what helps; a key, the game goes on. No set was saved before, so
    // none is said to remain.
    fake::reset();
    game_mode = GAME_MODE_PLAYING;
    holiday_active = 0;
    fs::create_directory("save/save5.dat.tmp");
    save_game();
    fs::remove("save/save5.dat.tmp");
    CHECK(drew("セーブデータを書き込めないため、セーブしませんでした"));
    CHECK(drew("ファイル：save/save5.dat.tmp"));
    CHECK(drew("ファイルの場所にフォルダがあります。"));
    CHECK(drew("その場所にあるものを移してから、もう一度セーブしてください。"));
    CHECK(drew("セーブデータはまだありません。"));
    CHECK(!drew("前回のセーブデータは残っています。"));
    CHECK_EQ(fake::wait_keys, 1);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(!fs::exists("save/save5.dat"));
    CHECK(no_temporaries());
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    test_load_messages();
    test_save_messages();
    return check_summary();
}
