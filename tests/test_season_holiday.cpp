// Holiday mode over the main loop from a new game: set to end three years
// later in January it runs every turn without screens or live views
// (autosaving each April 5) and stops on the first new date of that month
// with the news screen; ESC during a holiday turn ends it at once and the
// turn finishes on the news screen, also when the main loop itself runs the
// holiday. ESC that ends it during a race lets the race's live view run.
#include <cstring>
#include <string>

#include "core/main_loop.h"
#include "core/save_game.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race_view/view_text.h"
#include "tests/season_fixture.h"

static void load_script(const std::string& text)
{
    char error[128];
    CHECK(headless_load_script_text(text.c_str(), "holiday", error, sizeof error) == 0);
}

// Every live view ends through its end dialog; the views draw their texts
// through view_text, so a count of view texts and of end dialogs tells which
// views ran.
static int view_texts = 0;
static int end_dialogs = 0;

static void count_view_text(int, int, unsigned, const char* text)
{
    ++view_texts;
    end_dialogs += std::strcmp(text, "本当にイベントを終了してよろしいですか？") == 0;
}

// ESC held from the start of the turn until the game has shown the return
// message: the turn's first ESC test may come seconds of game time in (the
// New Year ekiden's entry searches line-ups on screen before its race, with
// no ESC test). Then a key for the message, and ENTER now and then, which
// ends any live view (ENTER) and its end dialog (a new ENTER) that runs once
// holiday mode is off, and any message of the turn that waits for a key.
static std::string escape_script()
{
    std::string s = "press ESC\nwait 30000\nrelease ESC\nwait 20\ntap A\n";
    for (int k = 0; k < 200; ++k)
        s += "wait 100\ntap ENTER\n";
    return s + "wait 3600000\n";
}

int main()
{
    std::string root = enter_season_world(99);

    view_text_log = count_view_text;
    start_holiday(3, 1);
    CHECK_EQ(holiday_end_year, 4);
    int holiday_screens_seen = 0;
    int turns = run_season_loop(
        200,
        [&](int) {
            holiday_screens_seen += screen_state == SCREEN_HOLIDAY;
            // The closing message of the last turn waits for a key; the
            // national high-school ekiden of the date runs before it.
            if (current_year == 3 && current_month == 12 && current_day == 25)
                load_script("wait 600000\ntap A\nwait 3600000\n");
        },
        [](int) {});
    CHECK_EQ(turns, 99);   // April 5 of year 1 to January 5 of year 4
    CHECK_EQ(holiday_screens_seen, 99);
    CHECK(current_year == 4 && current_month == 1 && current_day == 5);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(season_file_exists("save/save.dat"));
    CHECK_EQ(view_texts, 0);   // every race of the three seasons ran without its view

    // ESC held during a holiday turn, January 5 with the New Year ekiden:
    // the race sees it, the message, a key, the race goes on and its live
    // view runs, and the turn ends on the news screen outside holiday mode.
    start_holiday(1, 4);
    game_mode = GAME_MODE_PLAYING;
    load_script(escape_script());
    turns = run_season_loop(5, [](int) {}, [](int) {});
    CHECK_EQ(turns, 1);
    CHECK(current_year == 4 && current_month == 1 && current_day == 15);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(end_dialogs, 1);
    view_text_log = nullptr;

    // The same through the main loop itself: its holiday screen asks for a
    // turn, ESC during that turn ends holiday mode, the turn ends on the news
    // screen, which runs until the window goes.
    start_holiday(1, 4);
    game_mode = GAME_MODE_PLAYING;
    load_script("press ESC\nwait 30000\nrelease ESC\nwait 20\ntap A\nwait 3000\n");
    game_main_root();
    CHECK(current_year == 4 && current_month == 1 && current_day == 25);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(headless_script_line(), 0);
    // The last frame is the news screen: its header row in green.
    int green = 0;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 17; ++y)
            green += g_framebuffer[y][x] == 0x00c800;
    CHECK(green > 10);

    // Every save the game writes passes the load's checks: the autosave of
    // April 5 of year 3, and a save of the world three seasons on. Both load.
    CHECK_EQ(check_save_set_values(), 0);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    CHECK_EQ(check_save_set_values(), 0);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);

    leave_season_world(root);
    return check_summary();
}
