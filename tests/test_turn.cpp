// The turn advance with stand-in events: the order of a shared date, leaving
// an entry or prediction screen and coming back, predictions skipped in
// holiday mode, callees that end the game (the turn stops, nothing is saved),
// events not in the game yet, the camp growth and its cost, joint practice
// and recruiting in auto mode, the freshman lists, the end of holiday mode,
// the flags and the fame clamp at the end of a turn.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/file_io.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "menu/menu_screen.h"
#include "race/univ_history.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "season/calendar.h"
#include "season/draws.h"
#include "season/holiday.h"
#include "core/settings.h"
#include "core/tables.h"
#include "season/turn.h"
#include "season/weather.h"
#include "tests/check.h"
#include "tests/read_file.h"
#include "tests/season_scratch.h"

static std::string g_calls;
static int g_univ_entry_result = GAME_MODE_ADVANCE;
static int g_hs_entry_result = GAME_MODE_ADVANCE;
static int g_prediction_result = GAME_MODE_ADVANCE;
static int g_driver_result = GAME_MODE_ADVANCE;

static void univ_entry() { g_calls += "U"; entry_done = 1; game_mode = g_univ_entry_result; }
static void univ_prediction() { g_calls += "P"; game_mode = g_prediction_result; }
static void univ_driver() { g_calls += "D"; race_simulated = 1; game_mode = g_driver_result; }
static void hs_entry() { g_calls += "h"; entry_done = 1; game_mode = g_hs_entry_result; }
static void hs_driver() { g_calls += "d"; race_simulated = 1; }
static void area_driver(int area) { g_calls += "a"; prefecture_qualifier_done[area % NUM_PREFECTURES] = 1; }
static void camp_loop() { g_calls += "C"; game_mode = g_univ_entry_result; }
static void rollover() { g_calls += "R"; }
// A history file the disk refuses: its temporary's name is taken by a folder.
static const char REFUSED_FILE[] = "data/kako/refused.dat";

static void write_refused_file()
{
    const int year = current_year;
    const FileBlock block = {&year, sizeof year};
    write_file_blocks(REFUSED_FILE, &block, 1);
}

// The New Year ekiden's snapshot, the file the previous-race viewer opens.
static void write_new_year_snapshot()
{
    write_last_race_snapshot(univ_snapshot_files[0]);
}

// Stand-in drivers as far as a history file. As the real drivers do, one
// entered again after its race ran only shows the result view again ("v").
static void drive_once(void (*write)())
{
    if (race_simulated == 1) {
        g_calls += "v";
        return;
    }
    g_calls += "D";
    race_simulated = 1;
    write();
}

static void snapshot_driver() { drive_once(write_new_year_snapshot); }
static void refused_driver() { drive_once(write_refused_file); }

// Stand-in area drivers that act on their area's flag as the real ones do.
static void run_area(int* done, int area)
{
    g_calls += done[area] == 1 ? "v" : "a";
    done[area] = 1;
}

static void prefecture_driver(int area) { run_area(prefecture_qualifier_done, area); }
static void region_driver(int area) { run_area(regional_meet_done, area); }

static void refused_area_driver(int area)
{
    if (prefecture_qualifier_done[area] == 1) {
        g_calls += "v";
        return;
    }
    g_calls += "a";
    prefecture_qualifier_done[area] = 1;
    if (area == 0)
        write_refused_file();
}

static long weather_records()
{
    struct stat st;
    return stat(WEATHER_LOG_FILE, &st) == 0 ? (long)st.st_size / WEATHER_LOG_RECORD_SIZE : 0;
}

static bool file_exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

static long file_size(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long)st.st_size : 0;
}

static void reset(int year, int month, int day)
{
    g_calls.clear();
    g_univ_entry_result = g_hs_entry_result = g_prediction_result = g_driver_result = GAME_MODE_ADVANCE;
    current_year = year, current_month = month, current_day = day;
    game_mode = GAME_MODE_ADVANCE;
    screen_state = SCREEN_NEWS;
    holiday_active = 0;
    entry_done = race_simulated = university_event_done = 0;
    joint_practice_recruit_auto = 0;
    for (int k = 0; k < EVENT_COUNT; ++k) {
        season_events[k].entry_loop = nullptr;
        season_events[k].prediction = nullptr;
        season_events[k].driver = nullptr;
        season_events[k].area_driver = nullptr;
    }
}

// The player comes back with "進む(ENTER)＞＞" after leaving a screen.
static void advance_again(int* leave_result)
{
    g_calls.clear();
    *leave_result = GAME_MODE_ADVANCE;
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
}

static void set_event(int kind, void (*entry)(), void (*prediction)(), void (*driver)())
{
    season_events[kind].entry_loop = entry;
    season_events[kind].prediction = prediction;
    season_events[kind].driver = driver;
}

static void test_calendar()
{
    int seen[13][26] = {};
    std::set<int> shared;
    for (const CalendarDate& d : season_calendar) {
        CHECK(d.month >= 1 && d.month <= 12 && (d.day == 5 || d.day == 15 || d.day == 25));
        ++seen[d.month][d.day];
        CHECK(find_calendar_date(d.month, d.day) == &d);
        if (d.university_event != EVENT_NONE && d.high_school_event != EVENT_NONE)
            shared.insert(d.month * 100 + d.day);
    }
    for (int m = 1; m <= 12; ++m)
        for (int d = 5; d <= 25; d += 10)
            CHECK_EQ(seen[m][d], 1);
    CHECK((shared == std::set<int>{725, 805, 1025, 1115, 1125}));
    CHECK(find_calendar_date(4, 6) == nullptr);
    // Dates without an event.
    int quiet[][2] = {{12, 5}, {12, 15}, {1, 25}, {3, 25}};
    for (auto& q : quiet) {
        const CalendarDate* d = find_calendar_date(q[0], q[1]);
        CHECK(d && d->university_event == EVENT_NONE && d->high_school_event == EVENT_NONE);
    }
    // An event runs only once every part it needs is there.
    reset(1, 4, 5);
    CHECK(!season_event_ready(EVENT_HS_1500M));
    set_event(EVENT_HS_1500M, hs_entry, nullptr, nullptr);
    CHECK(!season_event_ready(EVENT_HS_1500M));
    set_event(EVENT_HS_1500M, hs_entry, nullptr, hs_driver);
    CHECK(season_event_ready(EVENT_HS_1500M));
    CHECK(!season_event_ready(EVENT_NONE));
}

// July 25: the university half, then the high-school 1500 m; the player
// leaves the high-school entry and comes back.
static void test_shared_date_and_return()
{
    reset(1, 7, 25);
    set_event(EVENT_UNIV_HALF, univ_entry, nullptr, univ_driver);
    set_event(EVENT_HS_1500M, hs_entry, nullptr, hs_driver);
    g_hs_entry_result = GAME_MODE_PLAYING;
    long before = weather_records();
    advance_turn();
    CHECK(g_calls == "UDh");
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(current_month == 7 && current_day == 25);
    CHECK_EQ(weather_records(), before);
    CHECK_EQ(university_event_done, 1);
    CHECK_EQ(entry_done, 1);   // set again by the high-school entry
    CHECK_EQ(race_simulated, 0);

    advance_again(&g_hs_entry_result);
    CHECK(g_calls == "hd");
    CHECK(current_month == 8 && current_day == 5);
    CHECK_EQ(weather_records(), before + 1);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK(entry_done == 0 && race_simulated == 0 && university_event_done == 0);
}

static void test_predictions_and_areas()
{
    // Outside holiday mode: entry, prediction, driver.
    reset(1, 10, 5);
    set_event(EVENT_OCTOBER_EKIDEN, univ_entry, univ_prediction, univ_driver);
    advance_turn();
    CHECK(g_calls == "UPD");
    // "＜＜戻る" on the prediction: back to the screens before the driver.
    reset(1, 10, 5);
    set_event(EVENT_OCTOBER_EKIDEN, univ_entry, univ_prediction, univ_driver);
    g_prediction_result = GAME_MODE_PLAYING;
    advance_turn();
    CHECK(g_calls == "UP");
    CHECK(current_month == 10 && current_day == 5);
    // Holiday mode: no prediction, and screen_state stays.
    reset(1, 10, 5);
    set_event(EVENT_OCTOBER_EKIDEN, univ_entry, univ_prediction, univ_driver);
    holiday_active = 1;
    holiday_end_year = 99, holiday_end_month = 1;
    screen_state = SCREEN_HOLIDAY;
    advance_turn();
    CHECK(g_calls == "UD");
    CHECK_EQ(screen_state, SCREEN_HOLIDAY);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    // October 25: the university 10000 m is not in the game yet, the
    // prefecture qualifiers run for all 47 prefectures in order.
    reset(1, 10, 25);
    season_events[EVENT_PREFECTURE_QUALIFIERS].entry_loop = hs_entry;
    season_events[EVENT_PREFECTURE_QUALIFIERS].area_driver = area_driver;
    advance_turn();
    CHECK(g_calls == "h" + std::string(NUM_PREFECTURES, 'a'));
    CHECK(current_month == 11 && current_day == 5);
    CHECK_EQ(prefecture_qualifier_done[46], 0);   // cleared at the end of the turn
}

// A callee that ends the game stops the turn at once: no weather record, no
// date advance, no autosave.
static void test_halts()
{
    int modes[] = {GAME_MODE_QUIT, GAME_MODE_PUMP_FAILED};
    for (int mode : modes) {
        reset(2, 3, 15);
        set_event(EVENT_SPRING_EKIDEN, hs_entry, nullptr, univ_driver);
        g_driver_result = mode;
        long before = weather_records();
        advance_turn();
        CHECK_EQ(game_mode, mode);
        CHECK(current_month == 3 && current_day == 15);
        CHECK_EQ(weather_records(), before);
        CHECK_EQ(entry_done, 1);   // nothing was cleared
    }
    // The rollover of year 2 ends the game: the autosave of April 5 never runs.
    reset(2, 3, 25);
    set_event(EVENT_YEAR_ROLLOVER, nullptr, nullptr, univ_driver);
    g_driver_result = GAME_MODE_QUIT;
    advance_turn();
    CHECK(g_calls == "D");
    CHECK(current_month == 3 && current_day == 25);
    CHECK(!file_exists("save/save.dat"));
}

static void test_camp()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        university_runners[i].summer_camp_entry = 0;
        university_runners[i].injured = 0;
        university_runners[i].university = i % NUM_UNIVERSITIES;
        university_runners[i].grade = 1 + (i / NUM_UNIVERSITIES) % 4;
        university_runners[i].stability = 50;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].funds = 1000;
        universities[u].summer_camp_days = 0;
    }
    universities[1].summer_camp_days = 3;
    universities[2].summer_camp_days = 0;
    university_runners[1].summer_camp_entry = 1;        // university 1: grows 3 times
    university_runners[41].summer_camp_entry = 1;       // university 1 as well
    university_runners[81].summer_camp_entry = 1;       // injured: stays home
    university_runners[81].injured = 1;
    university_runners[2].summer_camp_entry = 1;        // university 2 has no camp days

    // Leaving the camp screen: no growth, nothing spent, the camp opens again.
    reset(1, 8, 5);
    set_event(EVENT_SUMMER_CAMP, camp_loop, nullptr, nullptr);
    set_event(EVENT_HS_5000M, hs_entry, nullptr, hs_driver);
    g_univ_entry_result = GAME_MODE_PLAYING;
    advance_turn();
    CHECK(g_calls == "C");
    CHECK_EQ(universities[1].funds, 1000);
    CHECK_EQ(university_event_done, 0);

    advance_again(&g_univ_entry_result);
    CHECK(g_calls == "Chd");
    CHECK_EQ(universities[1].funds, 1000 - 2 * 3);
    CHECK_EQ(universities[2].funds, 1000);
    CHECK_EQ(universities[0].funds, 1000);
}

static void test_auto_practice()
{
    for (int i = 0; i < HS_RUNNERS; ++i) {
        high_school_runners[i].injured = 0;
        high_school_runners[i].joint_practice_effort = 0;
        high_school_runners[i].joint_practice_growths = 0;
        high_school_runners[i].school = i % NUM_HIGH_SCHOOLS;
        high_school_runners[i].grade = 1 + (i / NUM_HIGH_SCHOOLS) / 5;
        high_school_runners[i].curve_a = 3e-6;
        high_school_runners[i].curve_b = 0.155;
        high_school_runners[i].growth_limit = 1000;
        high_school_runners[i].stability = 50;
    }
    player_high_school = 9;
    int mine = 9 + 1741 * 11;           // grade 3 of the player's school
    int other = 10 + 1741 * 2;          // grade 1 elsewhere
    int other_third = 10 + 1741 * 12;   // grade 3 elsewhere
    for (int k = 0; k < RECENT_CHOICES; ++k)
        recent_joint_practice_runners[k] = recent_recruit_targets[k] = -1;

    // An ordinary practice: effort rises, nothing grows.
    reset(1, 6, 5);
    joint_practice_recruit_auto = 1;
    joint_practice_runner = mine;
    recruit_target = other_third;
    joint_practice_done = recruit_done = 0;
    no_joint_practice = no_recruiting = 0;
    season_rand = [](int) { return 50; };
    CHECK_EQ(run_auto_joint_practice(), 1);
    CHECK_EQ(high_school_runners[mine].joint_practice_effort, 1);
    CHECK_EQ(high_school_runners[mine].joint_practice_growths, 0);
    CHECK(joint_practice_done == 1 && recent_joint_practice_runners[0] == mine);
    // Recruiting a third-year does nothing at all.
    CHECK_EQ(run_auto_recruiting(), 1);
    CHECK(recruit_done == 0 && recent_recruit_targets[0] == -1);
    recruit_target = mine;   // nor does one of the player's own school
    CHECK_EQ(run_auto_recruiting(), 1);
    CHECK(recruit_done == 0);

    // A burst on March 25 for a third-year, whatever the draw; in holiday mode
    // (no message) the passes double until he grows.
    joint_practice_done = 0;
    current_month = 3, current_day = 25;
    holiday_active = 1;
    platform_seed_rand(7);
    CHECK_EQ(run_auto_joint_practice(), 1);
    CHECK_EQ(high_school_runners[mine].joint_practice_effort, 0);
    CHECK(high_school_runners[mine].joint_practice_growths >= 1);
    CHECK(joint_practice_burst == 0 && joint_practice_grew == 0);
    CHECK(recent_joint_practice_runners[0] == mine && recent_joint_practice_runners[1] == mine);

    // Recruiting a first-year of another school: a big gain, capped at 100.
    recruit_target = other;
    high_school_runners[other].friendship = 90;
    static int draws[] = {0, 10};
    static int at;
    at = 0;
    season_rand = [](int) { return draws[at++ % 2]; };
    CHECK_EQ(run_auto_recruiting(), 1);
    CHECK_EQ(high_school_runners[other].friendship, 100);
    CHECK(recruit_done == 1 && recent_recruit_targets[0] == other);
    season_rand = GetRand;
    holiday_active = 0;

    // A runner index out of the pool (a corrupt save) is left alone.
    joint_practice_done = recruit_done = 0;
    joint_practice_runner = -5;
    recruit_target = HS_RUNNERS;
    CHECK_EQ(run_auto_joint_practice(), 1);
    CHECK_EQ(run_auto_recruiting(), 1);
    CHECK(joint_practice_done == 0 && recruit_done == 0);

    // The window goes in the pause after the burst's message on March 25 of
    // year 2: the turn stops there, before the rollover, the weather log, the
    // date advance and the autosave.
    reset(2, 3, 25);
    set_event(EVENT_YEAR_ROLLOVER, nullptr, nullptr, rollover);
    joint_practice_recruit_auto = 1;
    joint_practice_runner = mine;
    joint_practice_done = 0;
    no_recruiting = 1;
    long before = weather_records();
    load_season_script("wait 10\npress A\nwait 100\nquit\n");
    advance_turn();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(g_calls.empty());
    CHECK(current_month == 3 && current_day == 25);
    CHECK_EQ(weather_records(), before);
    CHECK(!file_exists("save/save.dat"));
    load_season_script("wait 100000000\n");
    no_recruiting = 0;
    joint_practice_recruit_auto = 0;

    // In manual mode the turn neither practises nor recruits, even when the
    // player has done neither.
    reset(1, 6, 5);
    joint_practice_runner = mine;
    recruit_target = other;
    joint_practice_done = recruit_done = 0;
    for (int k = 0; k < RECENT_CHOICES; ++k)
        recent_joint_practice_runners[k] = recent_recruit_targets[k] = -1;
    const int effort = high_school_runners[mine].joint_practice_effort;
    const int friendship = high_school_runners[other].friendship;
    advance_turn();
    CHECK(current_month == 6 && current_day == 15);
    CHECK(recent_joint_practice_runners[0] == -1 && recent_recruit_targets[0] == -1);
    CHECK_EQ(high_school_runners[mine].joint_practice_effort, effort);
    CHECK_EQ(high_school_runners[other].friendship, friendship);
}

// The banner stays 5 s after the turn of March 15 (the graduation hint),
// 1.5 s after any other; a window lost meanwhile ends the game.
static void test_banner_wait()
{
    int dates[][3] = {{1, 3, 15}, {1, 12, 5}};
    int waits[] = {5000, 1500};
    for (int k = 0; k < 2; ++k) {
        reset(dates[k][0], dates[k][1], dates[k][2]);
        uint64_t t0 = headless_clock_ms();
        advance_turn();
        uint64_t spent = headless_clock_ms() - t0;
        CHECK(spent >= (uint64_t)waits[k] && spent < (uint64_t)waits[k] + 200);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    }
    // The window gone while the banner stands ends the game.
    reset(1, 12, 5);
    load_season_script("wait 100\nquit\n");
    advance_turn();
    CHECK(current_month == 12 && current_day == 15);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    load_season_script("wait 100000000\n");
}

// A history file the disk refuses (here the snapshot's temporary cannot be
// made) is told at once: the turn ends after its event with the date as it
// was, holiday mode ends, the news screen. No entry is left open: holiday
// mode can start at once. The next 進む goes on behind the event: neither
// its entry screen nor its driver runs again. A refused write after the date
// moved (the weather log) ends the turn without the autosave of April 5.
static void test_write_failures()
{
    CHECK(mkdir("data/kako/ekiden01", 0755) == 0);
    CHECK(mkdir("data/kako/ekiden01/last.dat.tmp", 0755) == 0);
    reset(3, 3, 15);
    holiday_active = 1;
    screen_state = SCREEN_HOLIDAY;
    set_event(EVENT_SPRING_EKIDEN, hs_entry, nullptr, snapshot_driver);
    long before = weather_records();
    load_season_script("tap ENTER\nwait 100000000\n");
    advance_turn();
    CHECK(g_calls == "hD");
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(holiday_active, 0);
    CHECK(current_year == 3 && current_month == 3 && current_day == 15);
    CHECK_EQ(weather_records(), before);
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(entry_done, 0);
    CHECK_EQ(write_failure_noted(), 0);   // told
    CHECK_EQ(headless_script_line(), 2);  // with its key taken
    CHECK(rmdir("data/kako/ekiden01/last.dat.tmp") == 0);

    // ルンルン休暇 from the MENU is accepted at once.
    load_season_script("click 260 505\ntext 0\ntap ENTER\ntext 12\ntap ENTER\nwait 100000000\n");
    menu_screen_loop();
    CHECK_EQ(holiday_active, 1);
    CHECK_EQ(screen_state, SCREEN_HOLIDAY);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    g_calls.clear();
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK(g_calls.empty());               // no entry screen, no second run, no view
    CHECK(current_month == 3 && current_day == 25);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(holiday_active, 1);
    CHECK(!file_exists("data/kako/ekiden01/last.dat"));
    load_season_script("wait 100000000\n");

    // Every kind of event day: each part that ran is not offered again. On a
    // shared date a refusal in the university part ends the turn before the
    // high-school part, which the next 進む opens fresh.
    struct Case {
        int month, day;
        int univ_kind, hs_kind;
        bool univ_refuses;   // else the high-school part holds the refusal
        std::string first;   // calls of the turn the refusal ends
        const char* second;  // calls of the next 進む
    };
    const Case cases[] = {
        {10, 5, EVENT_OCTOBER_EKIDEN, EVENT_NONE, true, "UPD", ""},      // university relay
        {5, 15, EVENT_UNIV_10000M, EVENT_NONE, true, "UD", ""},          // track meet
        {3, 5, EVENT_STUDENT_HALF, EVENT_NONE, true, "UD", ""},          // road race
        {1, 15, EVENT_ANNUAL_FINANCE, EVENT_NONE, true, "D", ""},        // no entry screen
        {12, 25, EVENT_NONE, EVENT_NATIONAL_HS_EKIDEN, false, "hD", ""}, // high-school relay
        {4, 15, EVENT_NONE, EVENT_HS_5000M, false, "hD", ""},            // high-school meet
        {7, 25, EVENT_UNIV_HALF, EVENT_HS_1500M, true, "UD", "hd"},      // shared date
        {11, 15, EVENT_UNIV_HALF, EVENT_HS_5000M, false, "UDhD", ""},    // shared date
        {10, 25, EVENT_UNIV_10000M, EVENT_PREFECTURE_QUALIFIERS, false,  // area races
         "UDh" + std::string(NUM_PREFECTURES, 'a'), ""},
    };
    CHECK(mkdir("data/kako/refused.dat.tmp", 0755) == 0);
    for (const Case& c : cases) {
        reset(3, c.month, c.day);
        if (c.univ_kind != EVENT_NONE)
            set_event(c.univ_kind, c.univ_kind == EVENT_ANNUAL_FINANCE ? nullptr : univ_entry,
                      c.univ_kind == EVENT_OCTOBER_EKIDEN ? univ_prediction : nullptr,
                      c.univ_refuses ? refused_driver : univ_driver);
        if (c.hs_kind == EVENT_PREFECTURE_QUALIFIERS) {
            season_events[c.hs_kind].entry_loop = hs_entry;
            season_events[c.hs_kind].area_driver = refused_area_driver;
        } else if (c.hs_kind != EVENT_NONE) {
            set_event(c.hs_kind, hs_entry, nullptr, c.univ_refuses ? hs_driver : refused_driver);
        }
        for (int p = 0; p < NUM_PREFECTURES; ++p)
            prefecture_qualifier_done[p] = 0;
        load_season_script("tap ENTER\nwait 100000000\n");
        advance_turn();
        CHECK(g_calls == c.first);
        if (g_calls != c.first)
            std::fprintf(stderr, "  %d/%d: the first turn ran \"%s\"\n", c.month, c.day, g_calls.c_str());
        CHECK(current_month == c.month && current_day == c.day);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK_EQ(entry_done, 0);
        CHECK_EQ(write_failure_noted(), 0);   // told

        g_calls.clear();
        game_mode = GAME_MODE_ADVANCE;
        load_season_script("wait 100000000\n");
        advance_turn();
        CHECK(g_calls == c.second);
        if (g_calls != c.second)
            std::fprintf(stderr, (const char*)u8"  %d/%d: the next 進む ran \"%s\"\n", c.month, c.day, g_calls.c_str());
        CHECK(current_month != c.month || current_day != c.day);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK_EQ(write_failure_noted(), 0);
    }
    CHECK(rmdir("data/kako/refused.dat.tmp") == 0);

    // A save that an earlier version made after such a failure holds the
    // race done with its entry still open: the turn goes on behind it too.
    reset(3, 10, 5);
    set_event(EVENT_OCTOBER_EKIDEN, univ_entry, univ_prediction, snapshot_driver);
    race_simulated = entry_done = 1;
    advance_turn();
    CHECK(g_calls.empty());
    CHECK(current_month == 10 && current_day == 15);
    CHECK_EQ(entry_done, 0);

    // An earlier version left race_simulated 0 behind the area races of a
    // shared date, its high-school entry still open. A save of it made after
    // every area ran goes on behind them: no entry, no view of a race run.
    struct AreaSave {
        int month, day, hs_kind;
        void (*area_driver)(int);
        int* done;
        int areas;
    };
    const AreaSave area_saves[] = {
        {10, 25, EVENT_PREFECTURE_QUALIFIERS, prefecture_driver, prefecture_qualifier_done, NUM_PREFECTURES},
        {11, 25, EVENT_REGIONAL_MEETS, region_driver, regional_meet_done, NUM_REGIONS},
    };
    for (const AreaSave& s : area_saves) {
        reset(3, s.month, s.day);
        set_event(EVENT_UNIV_10000M, univ_entry, nullptr, univ_driver);
        season_events[s.hs_kind].entry_loop = hs_entry;
        season_events[s.hs_kind].area_driver = s.area_driver;
        university_event_done = entry_done = 1;
        for (int a = 0; a < s.areas; ++a)
            s.done[a] = 1;
        advance_turn();
        CHECK(g_calls.empty());
        if (!g_calls.empty())
            std::fprintf(stderr, "  %d/%d: the turn ran \"%s\"\n", s.month, s.day, g_calls.c_str());
        CHECK(current_month != s.month || current_day != s.day);
        CHECK_EQ(entry_done, 0);
    }
    // One area short of the whole: the turn takes the event up again, and
    // only the area that did not run races.
    reset(3, 11, 25);
    set_event(EVENT_UNIV_10000M, univ_entry, nullptr, univ_driver);
    season_events[EVENT_REGIONAL_MEETS].entry_loop = hs_entry;
    season_events[EVENT_REGIONAL_MEETS].area_driver = region_driver;
    university_event_done = 1;
    for (int a = 0; a < NUM_REGIONS; ++a)
        regional_meet_done[a] = a != NUM_REGIONS - 1;
    advance_turn();
    CHECK(g_calls == "h" + std::string(NUM_REGIONS - 1, 'v') + "a");
    CHECK(current_month == 12 && current_day == 5);

    // April 5 of year 3 with the weather log refused. It costs only itself:
    // the last school and university in the lists still get theirs, the
    // player's last runners their yearbook entries.
    reset(3, 3, 25);
    set_event(EVENT_YEAR_ROLLOVER, nullptr, nullptr, rollover);
    std::remove(WEATHER_LOG_FILE);
    CHECK(mkdir(WEATHER_LOG_FILE, 0755) == 0);
    char last_univ_yearbook[64], last_hs_yearbook[64];
    std::snprintf(last_univ_yearbook, sizeof last_univ_yearbook, "data/tenki/n_s_univ%d.dat",
                  player_university + NUM_UNIVERSITIES * (UNIV_RUNNERS / NUM_UNIVERSITIES - 1));
    std::snprintf(last_hs_yearbook, sizeof last_hs_yearbook, "data/tenki/n_s_koukou%d.dat",
                  player_high_school + NUM_HIGH_SCHOOLS * (HS_RUNNERS / NUM_HIGH_SCHOOLS - 1));
    const char* const grown[] = {"data/kako/nenpyou_koukou1740.dat", "data/kako/nenpyou_univ39.dat",
                                 last_univ_yearbook, last_hs_yearbook};
    long sizes[4];
    for (int k = 0; k < 4; ++k)
        sizes[k] = file_size(grown[k]);
    // Keys now and then: the lists' message pumps pass over the ones that
    // come before the message.
    std::string keys;
    for (int k = 0; k < 200; ++k)
        keys += "tap ENTER\nwait 200\n";
    load_season_script((keys + "wait 100000000\n").c_str());
    advance_turn();
    CHECK(current_month == 4 && current_day == 5);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(entry_done, 0);              // the turn ran to its end
    CHECK(!file_exists("save/save.dat"));
    CHECK_EQ(write_failure_noted(), 0);
    for (int k = 0; k < 4; ++k) {
        CHECK(file_size(grown[k]) > sizes[k] && file_size(grown[k]) % 113 == 0);
        if (file_size(grown[k]) <= sizes[k])
            std::fprintf(stderr, "  %s did not grow\n", grown[k]);
    }
    CHECK(rmdir(WEATHER_LOG_FILE) == 0);
    load_season_script("wait 100000000\n");
}

static void test_year_end_and_holiday()
{
    // March 25 of year 1: the rollover, April 5 freshman lists, no autosave.
    reset(1, 3, 25);
    set_event(EVENT_YEAR_ROLLOVER, nullptr, nullptr, rollover);
    player_university = 3;
    player_high_school = 9;
    universities[0].fame = 2147483000;
    high_schools[1740].fame = 2147480001;
    high_schools[0].fame = 5;
    // University 39's ten first-years, entered slowest first; one came from
    // no known high school. School 1739 has no first-years, school 1740 five.
    std::strcpy(universities[39].name, "北都");
    std::strcpy(high_schools[7].name, "青葉");
    std::strcpy(high_schools[1740].name, "港");
    for (int k = 0; k < 40; k += 4) {
        int id = k * NUM_UNIVERSITIES + 39;
        CHECK_EQ(university_runners[id].grade, 1);
        university_runners[id].entry_5000 = 900 - k;
        std::snprintf(university_runners[id].name, NAME_LEN, "U%d", k);
        university_runner_hs_careers[id].school = k == 0 ? -1 : 7;
    }
    for (int j = 0; j < 5; ++j) {
        high_school_runners[1739 + NUM_HIGH_SCHOOLS * j].grade = 2;
        HighSchoolRunner& r = high_school_runners[1740 + NUM_HIGH_SCHOOLS * j];
        CHECK_EQ(r.grade, 1);
        r.entry_1500 = 250.7 - j;
        std::snprintf(r.name, NAME_LEN, "H%d", j);
    }
    advance_turn();
    CHECK(g_calls == "R");
    CHECK(current_year == 1 && current_month == 4 && current_day == 5);
    CHECK_EQ(universities[0].fame, 2147480000);
    CHECK_EQ(high_schools[1740].fame, 2147480000);
    CHECK_EQ(high_schools[0].fame, 5);
    CHECK(!file_exists("save/save.dat"));
    // Every school's chronicle got its list, fastest first; one without
    // freshmen its heading and blank line.
    std::string got;
    auto text = [&](int record) { return std::string(got.c_str() + record * 113 + 12); };
    auto kind = [&](int record) {
        int k;
        std::memcpy(&k, got.data() + record * 113, 4);
        return k;
    };
    CHECK(read_file("data/kako/nenpyou_univ39.dat", got));
    CHECK(got.size() == (2 + 10) * 113u);   // heading, ten first-years, blank line
    if (got.size() == 12 * 113u) {
        CHECK(kind(0) == 1 && text(0) == "北都大学新入生5000m持ちタイム");
        CHECK(kind(1) == -1 && text(1) == "14分24秒　U36 青葉");
        CHECK(kind(10) == -1 && text(10) == "15分00秒　U0 出身高校不明");
        CHECK(kind(11) == -2 && text(11).empty());
    }
    CHECK(read_file("data/kako/nenpyou_koukou1740.dat", got));
    CHECK(got.size() == (2 + 5) * 113u);
    if (got.size() == 7 * 113u)
        CHECK(text(0) == "港高校新入生1500m持ちタイム" && text(1) == " 4分06秒　H4" && text(5) == " 4分10秒　H0");
    CHECK(read_file("data/kako/nenpyou_koukou1739.dat", got));
    CHECK(got.size() == 2 * 113u);
    CHECK(read_file("data/kantokukeireki.dat", got));
    CHECK(got.size() == (1 + 5 + 1 + 10 + 1) * 113u);

    // Holiday mode ending in this turn: the message, then the news screen with its banner.
    reset(1, 4, 5);
    holiday_active = 1;
    holiday_end_year = 1;
    holiday_end_month = 4;
    screen_state = SCREEN_HOLIDAY;
    load_season_script("wait 10\ntap A\nwait 100000\n");
    advance_turn();
    CHECK(current_month == 4 && current_day == 15);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    // The same answers from April 25: May is not April, so the holiday runs on
    // (until April of the next year).
    reset(1, 4, 25);
    holiday_active = 1;
    holiday_end_year = 1;
    holiday_end_month = 4;
    screen_state = SCREEN_HOLIDAY;
    advance_turn();
    CHECK(current_month == 5 && current_day == 5);
    CHECK_EQ(holiday_active, 1);
    CHECK_EQ(screen_state, SCREEN_HOLIDAY);
}

// 1 when the frame on screen is exactly a cleared screen with these two grey
// lines at (140,200) and (140,240), as the holiday messages draw them.
static bool frame_shows(const char* line1, const char* line2)
{
    static uint32_t shown[SCREEN_H][SCREEN_W];
    std::memcpy(shown, g_framebuffer, sizeof shown);
    ClearDrawScreen();
    unsigned grey = GetColor(200, 200, 200);
    DrawStringToHandle(140, 200, line1, grey, font_16);
    DrawStringToHandle(140, 240, line2, grey, font_16);
    bool same = std::memcmp(shown, g_framebuffer, sizeof shown) == 0;
    std::memcpy(g_framebuffer, shown, sizeof shown);
    return same;
}

// The ESC test of holiday mode, as the main loop's holiday screen and the
// yearbook pass use it: nothing without ESC; with ESC the message, a key,
// then the news screen, and the next turn ends there with its banner.
static void test_holiday_escape_key()
{
    reset(1, 12, 5);
    holiday_active = 1;
    holiday_end_year = 5, holiday_end_month = 6;
    screen_state = SCREEN_HOLIDAY;
    CHECK_EQ(test_holiday_escape(), 0);
    CHECK_EQ(holiday_active, 1);

    load_season_script("press ESC\nwait 20\nrelease ESC\nwait 20\ntap A\nwait 100000000\n");
    ProcessMessage();   // ESC goes down
    CHECK_EQ(test_holiday_escape(), 1);
    CHECK(frame_shows("ルンルン休暇を中断して復帰しました！", "Hit Any Key"));
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK(current_month == 12 && current_day == 15);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    // The window gone during the key wait: the game ends.
    holiday_active = 1;
    load_season_script("press ESC\nwait 20\nquit\n");
    ProcessMessage();
    CHECK_EQ(test_holiday_escape(), -1);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    load_season_script("wait 100000000\n");
}

int main()
{
    std::string dir = enter_season_scratch();
    platform_seed_rand(1);
    load_season_script("wait 100000000\n");
    seat_runners_in_slots(0, 0);
    // The stand-in world is all zeros: keep the growth rules' limit-break
    // messages for the player's runners off screen, as during a new game.
    new_game_in_progress = 1;

    test_calendar();
    test_shared_date_and_return();
    test_predictions_and_areas();
    test_halts();
    test_camp();
    test_auto_practice();
    test_banner_wait();
    test_year_end_and_holiday();
    test_holiday_escape_key();
    test_write_failures();

    leave_season_scratch(dir);
    return check_summary();
}
