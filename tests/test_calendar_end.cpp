// The calendar ends with the last year a save set takes: December 25 of year
// 9998 still turns to January 5 of year 9999, but the turn of December 25 of
// year 9999, which would turn the year once more, is refused before any of it
// runs: the player is told, holiday mode ends, the game stays on its screen
// in game_mode 10, and nothing is written, so the save set stays and loads.
#include <string>

#include "core/save_game.h"
#include "season/calendar.h"
#include "season/weather.h"
#include "tests/last_turn_fixture.h"
#include "tests/season_fixture.h"

// The save set and the weather log as they stand on disk.
static std::string written_files()
{
    return save_set_state() + "log:" + file_state(WEATHER_LOG_FILE);
}

static void load_script_text(const char* text)
{
    char error[128];
    CHECK(headless_load_script_text(text, "calendar", error, sizeof error) == 0);
}

static void set_date(int year, int month, int day)
{
    current_year = year, current_month = month, current_day = day;
}

// December 25 of year 9998 turns to January 5 of year 9999 (the high-school
// national ekiden of the date is left out: it is not what is tested).
static void test_year_9998_turns()
{
    const SeasonEvent national = season_events[EVENT_NATIONAL_HS_EKIDEN];
    season_events[EVENT_NATIONAL_HS_EKIDEN] = SeasonEvent{};
    set_date(9998, 12, 25);
    start_holiday(1, 4);
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK(current_year == 9999 && current_month == 1 && current_day == 5);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(holiday_active, 1);
    season_events[EVENT_NATIONAL_HS_EKIDEN] = national;
}

// A set saved on December 25 of year 9999, played on in holiday mode for a
// year: the one turn is refused with its message, and the holiday ends.
static void test_last_turn_refused_in_holiday()
{
    save_game_on(9999, 12, 25);
    const std::string before = written_files();

    start_holiday(1, 4);
    CHECK_EQ(holiday_end_year, 10000);
    game_mode = GAME_MODE_ADVANCE;
    load_script_text("wait 2000\ntap A\nwait 100000000\n");
    const int turns = run_season_loop(3, [](int) {}, [](int) {});
    CHECK_EQ(turns, 1);
    check_stopped_at_calendar_end();
    CHECK(written_files() == before);

    current_year = 1;
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(current_year == 9999 && current_month == 12 && current_day == 25);
}

// Outside holiday mode (進む from any screen, or the news screen's advance):
// the message, then the same screen in game_mode 10, every time.
static void test_last_turn_refused_on_screen()
{
    const std::string before = written_files();
    for (int screen : {SCREEN_SCHOOL, SCREEN_NEWS}) {
        set_date(9999, 12, 25);
        screen_state = screen;
        holiday_active = 0;
        game_mode = GAME_MODE_ADVANCE;
        load_script_text("wait 500\ntap A\nwait 100000000\n");
        advance_turn();
        CHECK(shows(300, 180, kLastYearText, kTextGrey));
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK_EQ(screen_state, screen);
        CHECK(current_year == 9999 && current_month == 12 && current_day == 25);
    }
    CHECK(written_files() == before);
    // The window gone while the message waits ends the game.
    game_mode = GAME_MODE_ADVANCE;
    load_script_text("wait 100\nquit\n");
    advance_turn();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(current_month == 12 && current_day == 25);
}

int main()
{
    std::string root = enter_season_world(31);
    test_year_9998_turns();
    test_last_turn_refused_in_holiday();
    test_last_turn_refused_on_screen();
    leave_season_world(root);
    return check_summary();
}
