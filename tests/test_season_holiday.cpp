// Holiday mode over the main loop from a new game: set to end three years
// later in January it runs every turn without screens (autosaving each April
// 5) and stops on the first new date of that month with the news screen;
// ESC during a holiday turn ends it at once and the turn finishes on the
// news screen, also when the main loop itself runs the holiday.
#include "core/main_loop.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "tests/season_fixture.h"

static void load_script(const char* text)
{
    char error[128];
    CHECK(headless_load_script_text(text, "holiday", error, sizeof error) == 0);
}

int main()
{
    std::string root = enter_season_world(99);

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

    // ESC held during a holiday turn: the message, a key, and the turn ends
    // on the news screen outside holiday mode.
    start_holiday(1, 4);
    game_mode = GAME_MODE_PLAYING;
    load_script("press ESC\nwait 20\nrelease ESC\nwait 20\ntap A\nwait 3600000\n");
    turns = run_season_loop(5, [](int) {}, [](int) {});
    CHECK_EQ(turns, 1);
    CHECK(current_year == 4 && current_month == 1 && current_day == 15);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    // The same through the main loop itself: its holiday screen asks for a
    // turn, ESC during that turn ends holiday mode, the turn ends on the news
    // screen, which runs until the window goes.
    start_holiday(1, 4);
    game_mode = GAME_MODE_PLAYING;
    load_script("press ESC\nwait 20\nrelease ESC\nwait 20\ntap A\nwait 3000\n");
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

    leave_season_world(root);
    return check_summary();
}
