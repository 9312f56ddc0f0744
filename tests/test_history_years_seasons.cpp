// Played seasons against the years of the history files and the calendar's
// end. After one holiday season, a copy of its save set, one more season and
// the older set put back, 前回大会 → 大学駅伝の年表 draws the New Year relay
// of year 3 as written: loading the older set takes nothing from the newer's
// history. Then the same game moved to April 5 of year 9999 and
// played one holiday year on: every turn of year 9999 runs, the turn of
// December 25 that would turn the year is refused with its message and the
// holiday ends there; the set saved before stays as it was and loads. Last,
// a new game over all these files plays its first season: in January of
// year 2 the previous-race items of the races of April to December open,
// and in April every item does.
#include <cstdio>
#include <string>
#include <vector>

#include "core/save_game.h"
#include "core/undo_log.h"
#include "records/previous_races.h"
#include "season/weather.h"
#include "tests/last_turn_fixture.h"
#include "tests/season_fixture.h"

static void load_script_text(const char* text)
{
    char error[128];
    CHECK(headless_load_script_text(text, "years", error, sizeof error) == 0);
}

// Holiday mode for that many years until a month; the closing message gets
// its key on the holiday's last turn.
static void holiday_until(int years, int month)
{
    start_holiday(years, month);
    game_mode = GAME_MODE_ADVANCE;
    load_script_text("wait 3600000\n");
    const int end_year = holiday_end_year;
    run_season_loop(
        60,
        [&](int) {
            int y = current_year, m = current_month, d = current_day;
            step_game_date(&y, &m, &d);
            if (y == end_year && m == month)
                load_script_text("wait 600000\ntap A\nwait 3600000\n");
        },
        [](int) {});
    CHECK(current_year == end_year && current_month == month && current_day == 5);
    CHECK_EQ(holiday_active, 0);
}

static void holiday_year()
{
    holiday_until(1, 4);
}

// The set's files and its id, as a player's copy of the folders holds them.
static std::vector<std::string> save_set_names()
{
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i)
        if (save_set_file_name(i)[0])
            names.push_back(save_set_file_name(i));
    names.push_back(SAVE_ID_FILE);
    return names;
}

static void copy_set(const char* from_dir, const char* to_dir)
{
    for (const std::string& name : save_set_names()) {
        fs::path from = fs::path(from_dir) / name, to = fs::path(to_dir) / name;
        fs::create_directories(to.parent_path());
        std::error_code ec;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        CHECK(!ec);
    }
}

// The university ekiden chronicle from the previous-race menu, from its end
// (CTRL+End brings the last line to the top) ten lines up at a time: whether
// one of the rows on the way is dated with date.
static bool chronicle_end_shows(const char* date, int steps = 12)
{
    for (int up = 0; up < steps; ++up) {
        std::string script = "wait 300\nclick 820 175\nwait 1000\npress LCTRL\ntap END\nrelease LCTRL\nwait 300\n";
        for (int k = 0; k < up; ++k)
            script += "tap UP\nwait 300\n";
        load_script_text(script.c_str());
        game_mode = GAME_MODE_PLAYING;
        screen_state = SCREEN_PREVIOUS_RACE;
        previous_race_menu_loop();
        for (int row = 0; row < 30; ++row)
            if (shows(2, 50 + 24 * row, date, kTextGrey))
                return true;
    }
    return false;
}

static void test_older_set_put_back()
{
    holiday_year();   // to April 5 of year 2, autosaved
    copy_set(".", "older");
    holiday_year();   // to April 5 of year 3: the New Year relay of year 3 ran
    copy_set("older", ".");
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(current_year, 2);
    // The history belongs to the newer set, which may be put back in turn:
    // loading the older one takes nothing from it, and both relays draw.
    CHECK(chronicle_end_shows("3年1月上旬"));
    CHECK(chronicle_end_shows("2年1月上旬", 40));   // a year further up
}

static void test_last_year_played()
{
    const std::string before = save_game_on(9999, 4, 5);

    start_holiday(1, 4);
    game_mode = GAME_MODE_ADVANCE;
    load_script_text("wait 3600000\n");
    const int turns = run_season_loop(
        60,
        [](int) {
            if (current_month == 12 && current_day == 25)
                load_script_text("wait 600000\ntap A\nwait 3600000\n");
        },
        [](int) {});
    CHECK_EQ(turns, 27);   // April 5 to December 15 run; December 25 refused
    check_stopped_at_calendar_end();
    CHECK(save_set_state() == before);
    // The year's relays are in the chronicle with their year.
    CHECK(chronicle_end_shows("9999年11月上旬"));
    current_year = 1;
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(current_year == 9999 && current_month == 4 && current_day == 5);
}

// The previous-race items that open: their rows (the regional and
// prefecture items open a picker first); each must show its race's page,
// none a message.
struct PreviousItem {
    int y, picker;
};

static void check_items_open(const PreviousItem* items, int count)
{
    for (int i = 0; i < count; ++i) {
        const PreviousItem& item = items[i];
        std::string script = "wait 300\nclick 420 " + std::to_string(item.y + 5) + "\nwait 2000\n";
        if (item.picker)
            script += "click 210 35\nwait 2000\n";
        load_script_text(script.c_str());
        game_mode = GAME_MODE_PLAYING;
        screen_state = SCREEN_PREVIOUS_RACE;
        previous_race_menu_loop();
        // A race's page, not a message page: its " 戻る " to the menu.
        const bool page = shows(210, 0, " 戻る ", kTextGreen);
        if (!page)
            std::fprintf(stderr, "%d/%d/%d: the item of row %d shows no race's page\n", current_year, current_month,
                         current_day, item.y);
        CHECK(page);
    }
}

// A new game over the files of the game before (its years 1 to 3 and 9999
// in every history file a new game keeps): in January of year 2 the items of
// the races of April to December open on their race's page, and after its
// first season every item of the previous-race menu does.
static void test_new_game_over_earlier_files()
{
    StartChoices hard = {0, 0, kSeasonPlayerUniversity, kSeasonPlayerHighSchool, 0};
    script_idle();
    CHECK_EQ(start_new_game_scripted(&hard), 1);
    CHECK_EQ(current_year, 1);
    yearbook_all = 0;
    // 10月駅伝, 11月駅伝予選, 11月駅伝, 正月駅伝予選, the prefecture qualifiers,
    // the regional meets and the national high-school ekiden.
    static const PreviousItem autumn[] = {{170, 0}, {200, 0}, {230, 0}, {260, 0}, {355, 1}, {385, 1}, {415, 0}};
    holiday_until(1, 1);   // to January 5 of year 2
    check_items_open(autumn, 7);
    holiday_until(0, 4);   // to April 5 of year 2
    static const PreviousItem every[] = {{80, 0},  {170, 0}, {200, 0}, {230, 0}, {260, 0},
                                         {290, 0}, {355, 1}, {385, 1}, {415, 0}, {445, 0}};
    check_items_open(every, 10);
}

int main()
{
    std::string root = enter_season_world(23);
    test_older_set_put_back();
    test_last_year_played();
    test_new_game_over_earlier_files();
    leave_season_world(root);
    return check_summary();
}
