// Quit during a game saves first; "つづきから始める" then brings the game back.
// A game saved in holiday mode goes on in holiday mode, on the holiday screen.
// The messages of a save that committed but could not be put wholly in place,
// of the continue that cannot finish it yet, and of a write the load could
// not make, each saying what is true then.
#include <cstdio>
#include <filesystem>
#include <sys/mount.h>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/main_loop.h"
#include "menu/menu_screen.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/loadable_world.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"

static void play(const char* script)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(script, "t", err, sizeof err), 0);
    menu_screen_loop();
}

static bool shows_24(int x, int y, const char* text)
{
    return shows(x, y, text, kTextGrey, font_24, 24);
}

// What stops the commit, put in its way once the marker stands (before the
// first rename), and taken away again.
struct Obstacle {
    const char* what;
    int (*put)();  // 0 when it could be put here
    void (*lift)();
    const char* quit_advice;
    const char* continue_advice;
};

static int put_folder()
{
    namespace fs = std::filesystem;
    fs::remove("save/save.dat");
    fs::create_directories("save/save.dat/inside");
    return 0;
}

static void lift_folder()
{
    std::filesystem::remove_all("save/save.dat");
}

// save/ mounted over itself, then read-only: a file system that takes no
// writes. Skipped where mounting is not permitted.
static int put_read_only()
{
    if (mount("save", "save", nullptr, MS_BIND, nullptr) != 0)
        return -1;
    if (mount(nullptr, "save", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        umount("save");
        return -1;
    }
    return 0;
}

static void lift_read_only()
{
    CHECK_EQ(umount("save"), 0);
}

static const Obstacle* s_obstacle;
static int s_obstacle_put;

static void put_obstacle_at_first_rename(int point)
{
    if (point == 2 && s_obstacle_put == 0)  // 0-1 write the marker
        s_obstacle_put = s_obstacle->put() == 0 ? 1 : -1;
}

static void test_waiting_set()
{
    namespace fs = std::filesystem;
    // The advice is what helps against what stopped the commit: free space
    // helps against neither of these.
    static const Obstacle obstacles[] = {
        {"a folder at save/save.dat", put_folder, lift_folder, "その前にその場所にあるものを移してください。",
         "データは壊れていません。その場所にあるものを移してから、"},
        {"a read-only save folder", put_read_only, lift_read_only, "その前に書き込めるようにしてください。",
         "データは壊れていません。書き込めるようにしてから、"},
    };
    for (const Obstacle& o : obstacles) {
        // A quit whose save commits but cannot put its files in place: the
        // play is saved and the next start finishes the set, and the quit
        // page says so; its 終了 ends the game.
        make_world_loadable();
        game_mode = GAME_MODE_PLAYING;
        screen_state = SCREEN_MENU;
        current_year = 4;
        current_month = 7;
        current_day = 15;
        holiday_active = 0;
        s_obstacle = &o;
        s_obstacle_put = 0;
        file_set_probe = put_obstacle_at_first_rename;
        play("click 250 25\nclick 20 375\nwait 1000\ntap SPACE\nwait 300\nclick 20 375\nwait 300\n");
        file_set_probe = nullptr;
        if (s_obstacle_put != 1) {
            std::printf("%s: skipped (it cannot be made here)\n", o.what);
            continue;
        }
        if (!shows_24(10, 70, o.quit_advice))
            std::fprintf(stderr, "%s: other advice at the quit\n", o.what);
        CHECK_EQ(game_mode, (int)GAME_MODE_QUIT);
        CHECK(fs::exists("save/commit.dat"));
        CHECK(shows_24(10, 10, "セーブデータの書き換えを完了できませんでした。"));
        CHECK(shows_24(10, 40, "ここまでのプレイはセーブされていて、次回の起動時に書き換えを完了します。"));
        CHECK(shows_24(10, 70, o.quit_advice));
        CHECK(!shows_24(10, 70, "その前にディスクの空きを作るか、書き込みを許可してください。"));
        CHECK(shows(0, 372, "終了", kTextGreen));
        CHECK(!shows_24(10, 10, "セーブできませんでした。前回のセーブデータは残っています。"));
        CHECK(!shows_24(10, 40, "セーブせずに終了すると、前回のセーブから後のプレイは失われます。"));
        CHECK(!shows(0, 372, "セーブせずに終了", kTextGreen));

        // A continue while the obstacle is still there cannot finish the
        // set: it says the set is waiting, not damaged, and what helps.
        game_mode = GAME_MODE_NONE;
        screen_state = SCREEN_MENU;
        current_year = 0;
        load_failed = 0;
        play("click 20 25\nwait 1000\n");
        CHECK_EQ(load_failed, 1);
        CHECK_EQ(current_year, 0);
        if (!shows(240, 392, o.continue_advice, kTextGrey))
            std::fprintf(stderr, "%s: other advice at the continue\n", o.what);
        CHECK(shows(240, 372, "セーブデータの書き換えが終わっていないため、まだ読み込めません", kTextGrey));
        CHECK(shows(240, 392, o.continue_advice, kTextGrey));
        CHECK(shows(240, 412, "もう一度「つづきから始める」を選んでください Hit any key", kTextGrey));
        CHECK(!shows(240, 372, "セーブデータが壊れているため読み込めません Hit any key", kTextGrey));

        // Once it is gone, the same continue finishes the set and loads it.
        o.lift();
        game_mode = GAME_MODE_NONE;
        load_failed = 0;
        play("click 20 25\nwait 1000\n");
        CHECK_EQ(load_failed, 0);
        CHECK_EQ(current_year, 4);
        CHECK(!fs::exists("save/commit.dat"));
    }

    // A write the load makes (save/save2.dat, missing, is created) that
    // fails is told once the MENU is left, in the words of a screen: no
    // turn is running.
    fs::remove("save/save2.dat");
    fs::create_directories("save/save2.dat.tmp/inside");
    game_mode = GAME_MODE_NONE;
    screen_state = SCREEN_MENU;
    current_year = 0;
    char err[256] = "";
    CHECK_EQ(headless_load_script_text("click 20 25\nwait 1000\n", "t", err, sizeof err), 0);
    game_main_root();
    CHECK_EQ(current_year, 4);
    CHECK(shows(80, 315, "save/save2.datの書き込みに失敗しました", kTextRed));
    CHECK(shows(80, 345, "ファイルの場所にフォルダがあります。この書き込みは行われませんでした。", kTextGrey));
    CHECK(shows(80, 370, "その場所にあるものを移してください。", kTextGrey));
    CHECK(!shows(80, 345, "ファイルの場所にフォルダがあります。進行中のターンはここで終わります。", kTextGrey));
    fs::remove_all("save/save2.dat.tmp");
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

    test_waiting_set();
    DxLib_End();
    return check_summary();
}
