// The high-school entry screen on the headless platform with a small world
// and the shipped courses: the October 25 entry through the turn (the
// announcement, the progress line, the leg cells held left and right, the
// check of "大会へ進む＞＞", leaving by MENU and coming back), the header
// items and names, list orders, the spring screen's locked third-years, the
// computer running the player's school, and the course failures.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "entry/hs_entry.h"
#include "entry/hs_lineups.h"
#include "platform/internal.h"
#include "season/calendar.h"
#include "season/turn.h"
#include "tests/check.h"
#include "tests/screen_text.h"
#include "tests/team_fixture.h"

namespace fs = std::filesystem;

enum { SCHOOL = 7 };

static const unsigned kGrey = 0xC8C8C8u, kGreen = 0x00C800u;

static int pool(int school, int slot)
{
    return slot * NUM_HIGH_SCHOOLS + school;
}

static std::string shot_dir;

// The back buffer as it is, under KORI_BINARY_DIR/hs_entry_shots/ for review.
static void shot(const char* name)
{
    save_screen_shot(shot_dir, name);
}

static int green_pixels(int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += g_framebuffer[y][x] == kGreen;
    return n;
}

static int* leg(int slot, int relay = HS_PREFECTURE_QUALIFIER)
{
    return hs_current_leg(pool(SCHOOL, slot), relay);
}

static void set_school_legs(std::initializer_list<int> legs, int relay = HS_PREFECTURE_QUALIFIER)
{
    int slot = 0;
    for (int l : legs)
        *leg(slot++, relay) = l;
    for (; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        *leg(slot, relay) = -1;
}

static int area_driver_calls = 0;

// Stands in for the qualifier driver; it ends the game so that the turn stops
// right after the entry and the drivers.
static void stop_after_driver(int)
{
    ++area_driver_calls;
    game_mode = GAME_MODE_QUIT;
}

static void fixture()
{
    fill_team_fixture();
    set_name(prefectures[SCHOOL].name, NAME_LEN, "県七");
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        high_schools[s].qualified_regional = high_schools[s].qualified_national = high_schools[s].invited_spring = 0;
    current_month = 10;
    current_day = 25;
    current_temperature = current_wind = 0;
    holiday_active = 0;
    no_high_school_coaching = 0;
    // The university meet of the date is over: the turn goes to the high schools.
    university_event_done = 1;
    race_simulated = entry_done = 0;
    runner_list_view = 5;
    player_high_school = shown_high_school = SCHOOL;
    headless_set_max_frames(0);
}

// The October 25 entry through the turn, with the qualifier driver stood in.
static void test_prefecture_entry_through_turn()
{
    fixture();
    // The entries and the drivers are in: every relay runs on its date.
    for (int kind : {EVENT_PREFECTURE_QUALIFIERS, EVENT_REGIONAL_MEETS, EVENT_NATIONAL_HS_EKIDEN, EVENT_SPRING_EKIDEN}) {
        CHECK(season_events[kind].entry_loop != nullptr);
        CHECK(season_event_ready(kind));
    }
    season_events[EVENT_PREFECTURE_QUALIFIERS].area_driver = stop_after_driver;
    CHECK(season_event_ready(EVENT_PREFECTURE_QUALIFIERS));

    // The announcement over the last frame; the window goes away while it waits.
    load_script("wait 3600000\n");
    headless_set_max_frames(1);
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(g_framebuffer[175][285], 0x003200u);
    CHECK(shows(300, 180, "高校　高校駅伝都道府県予選", kGrey, font_24, 24));
    CHECK(shows(300, 215, "次の画面で出場選手を決定してください", kGrey));
    shot("announcement");
    CHECK_EQ(entry_done, 0);

    // The progress line; the window goes away during the line-ups, which end
    // the entry unfinished.
    load_script("tap SPACE\n");
    headless_set_max_frames(2);
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(shows(140, 20, "高校駅伝の都道府県予選のエントリー選手選考のため走り込み中…", kGrey));
    CHECK_EQ(g_framebuffer[175][285], 0u);
    CHECK_EQ(entry_done, 0);
    CHECK_EQ(area_driver_calls, 0);
    headless_set_max_frames(0);

    // The whole preparation, then the screen: five left presses on row 0 and
    // one right press on row 1; the script ends there.
    std::string presses = "tap SPACE\nwait 500\ntap SPACE\nwait 300\n";
    for (int i = 0; i < 5; ++i)
        presses += "click 20 55\nwait 300\n";
    presses += "rclick 20 85\nwait 300\n";
    load_script(presses.c_str());
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK_EQ(entry_done, 1);
    CHECK_EQ(course_leg_count, 7);
    // Rows by grade: the third-years (slots 10..14) first.
    CHECK_EQ(list_row_runners[0], pool(SCHOOL, 10));
    CHECK_EQ(*leg(10), 4);
    CHECK_EQ(*leg(11), 6);
    int others = 0;
    for (int slot = 0; slot < 10; ++slot)
        others += *leg(slot) != -1;
    CHECK_EQ(others, 0);
    CHECK(shows(2, 50, " 5区", kGreen));
    CHECK(shows(2, 80, " 7区", kGreen));
    CHECK(shows(2, 110, "不出場", kGreen));
    CHECK(shows(0, 30, "県七予選", kGrey));
    CHECK(shows(10, 550, "高校0007高校の出場選手選択画面です", kGrey, font_24, 24));
    CHECK(shows(810, 700, "5区", kGrey));
    CHECK(shows(850, 700, "H17417(3)", kGrey));
    shot("prefecture_entry");
    // The computer's line-up of another school stands.
    int placed = 0;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        placed += *hs_current_leg(pool(8, slot), HS_PREFECTURE_QUALIFIER) != -1;
    CHECK_EQ(placed, 7);

    // "大会へ進む＞＞" with leg 1 empty; coming back shows no announcement.
    load_script("tap SPACE\nwait 300\nclick 900 5\n");
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK(shows(200, 300, "1区の選手が現在0名選択されています", kGrey));
    CHECK_EQ(*leg(10), 4);

    // Two runners on leg 3 after one each on legs 1 and 2; the box of leg 3
    // leaves the label of the empty leg 4 standing.
    set_school_legs({0, 1, 2, 2});
    draw_prefecture_qualifier_entry();
    CHECK(shows(450, 700, "複数選択中", kGrey));
    CHECK(shows(610, 700, "4区", kGrey));
    shot("two_on_leg_3");
    CHECK(shows(50, 700, "H00007(1)", kGrey));
    load_script("tap SPACE\nwait 300\nclick 900 5\n");
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK(shows(200, 300, "3区の選手が現在2名選択されています", kGrey));
    shot("check_message");

    // Leaving by MENU, then ENTER with a full line-up: the drivers run.
    load_script("tap SPACE\nwait 300\nclick 10 5\n");
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_MENU);
    CHECK_EQ(*leg(3), 2);
    set_school_legs({0, 1, 2, 3, 4, 5, 6});
    load_script("tap SPACE\nwait 300\ntap ENTER\nwait 300\n");
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK_EQ(area_driver_calls, 1);
    CHECK_EQ(*leg(6), 6);

    // In holiday mode the next season's entry shows nothing: the computer's
    // line-up of the player's school goes to the drivers.
    university_event_done = entry_done = 0;
    holiday_active = 1;
    screen_state = SCREEN_HOLIDAY;
    load_script("wait 3600000\n");
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK_EQ(area_driver_calls, 2);
    CHECK_EQ(entry_done, 1);
    CHECK_EQ(screen_state, SCREEN_HOLIDAY);
    placed = 0;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        placed += *leg(slot) != -1;
    CHECK_EQ(placed, 7);
    CHECK_EQ(*leg(0), 0);   // all alike: slot 0 runs leg 1
    holiday_active = 0;
    season_events[EVENT_PREFECTURE_QUALIFIERS].area_driver = nullptr;
}

// Header items, names and list orders, with the entry already prepared.
static void test_header_names_and_orders()
{
    fixture();
    entry_done = 1;
    course_leg_count = 7;
    set_school_legs({});
    struct Case {
        const char* script;
        int shown_runner, kind;
        int want_state, want_school, want_runner, want_kind;
    } cases[] = {
        // 選手画面 keeps the tab and takes the school of the shown runner.
        {"tap SPACE\nwait 300\nclick 60 5\n", pool(300, 2), 1, SCREEN_PLAYER, 300, pool(300, 2), 1},
        // ... or keeps the shown school when that runner is not in the pool.
        {"tap SPACE\nwait 300\nclick 60 5\n", HS_RUNNERS, 1, SCREEN_PLAYER, SCHOOL, HS_RUNNERS, 1},
        // A name opens the high-school tab on its runner.
        {"tap SPACE\nwait 300\nclick 90 85\n", 0, 1, SCREEN_PLAYER, SCHOOL, pool(SCHOOL, 11), 0},
        {"tap SPACE\nwait 300\nclick 140 5\n", 0, 1, SCREEN_SCHOOL, SCHOOL, 0, 1},
        {"tap SPACE\nwait 300\nclick 220 5\n", 0, 1, SCREEN_PREVIOUS_RACE, SCHOOL, 0, 1},
        // A right click on a name or on 大会へ進む does nothing; MENU leaves.
        {"tap SPACE\nwait 300\nrclick 90 85\nwait 300\n"
         "rclick 900 5\nwait 300\nclick 10 5\n",
         0, 1, SCREEN_MENU, SCHOOL, 0, 1},
        {"tap SPACE\nwait 300\nclick 300 5\n", 0, 1, SCREEN_RECORDS, SCHOOL, 0, 1},
    };
    for (const Case& c : cases) {
        shown_high_school = SCHOOL;
        shown_high_school_runner = c.shown_runner;
        player_screen_kind = c.kind;
        screen_state = SCREEN_NEWS;
        game_mode = GAME_MODE_ADVANCE;
        load_script(c.script);
        prefecture_qualifier_entry_loop();
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK_EQ(screen_state, c.want_state);
        CHECK_EQ(shown_high_school, c.want_school);
        CHECK_EQ(shown_high_school_runner, c.want_runner);
        CHECK_EQ(player_screen_kind, c.want_kind);
    }

    // An order this screen lacks lists in pool order with no button grey; a
    // sort button replaces it (best 1500 m: slot 14 is the fastest).
    runner_list_view = 3;
    draw_prefecture_qualifier_entry();
    CHECK_EQ(list_row_runners[0], pool(SCHOOL, 0));
    CHECK(shows(235, 30, "学年順", kGreen));
    high_school_runners[pool(SCHOOL, 14)].best_1500 = 250;
    load_script("tap SPACE\nwait 300\nclick 770 35\nwait 300\nclick 10 5\n");
    game_mode = GAME_MODE_ADVANCE;
    prefecture_qualifier_entry_loop();
    CHECK_EQ(runner_list_view, 2);
    runner_list_view = 5;

    // A runner whose grade is outside 1..3 is listed without a leg cell.
    high_school_runners[pool(SCHOOL, 10)].grade = 9;
    draw_prefecture_qualifier_entry();
    int row = -1;
    for (int k = 0; k < 15; ++k)
        row = list_row_runners[k] == pool(SCHOOL, 10) ? k : row;
    CHECK(row >= 0);
    CHECK_EQ(green_pixels(2, 50 + 30 * row, 50, 66 + 30 * row), 0);
    high_school_runners[pool(SCHOOL, 10)].grade = 3;

    // A school of fourteen: presses on the empty last row, on its leg cell
    // and on its name, change nothing; MENU still leaves.
    high_school_runners[pool(SCHOOL, 14)].school = SCHOOL + 1;
    set_school_legs({});
    shown_high_school_runner = pool(SCHOOL, 3);
    player_screen_kind = 1;
    screen_state = SCREEN_NEWS;
    game_mode = GAME_MODE_ADVANCE;
    load_script("tap SPACE\nwait 300\nclick 20 475\nwait 300\nrclick 20 475\nwait 300\nclick 90 475\nwait 300\n"
                "click 10 5\n");
    prefecture_qualifier_entry_loop();
    CHECK_EQ(list_row_runners[14], -1);
    CHECK_EQ(screen_state, SCREEN_MENU);
    CHECK_EQ(shown_high_school_runner, pool(SCHOOL, 3));
    CHECK_EQ(player_screen_kind, 1);
    for (int slot = 0; slot < 14; ++slot)
        CHECK_EQ(*leg(slot), -1);
    high_school_runners[pool(SCHOOL, 14)].school = SCHOOL;
}

// The spring screen: third-years listed without a leg cell, presses on it
// ignored; six summary slots.
static void test_spring_screen()
{
    fixture();
    current_month = 3;
    current_day = 15;
    entry_done = 1;
    course_leg_count = 6;
    high_schools[SCHOOL].invited_spring = 1;
    set_school_legs({}, HS_SPRING_EKIDEN);
    load_script("tap SPACE\nwait 300\nclick 20 55\nwait 300\nrclick 20 55\nwait 300\nclick 20 205\nwait 300\n"
                "click 10 5\n");
    game_mode = GAME_MODE_ADVANCE;
    spring_ekiden_entry_loop();
    CHECK_EQ(screen_state, SCREEN_MENU);
    CHECK_EQ(list_row_runners[0], pool(SCHOOL, 10));
    CHECK_EQ(*leg(10, HS_SPRING_EKIDEN), -1);
    CHECK_EQ(*leg(5, HS_SPRING_EKIDEN), 0);   // row 5: the first second-year
    draw_spring_ekiden_entry();
    for (int k = 0; k < 5; ++k)
        CHECK_EQ(green_pixels(2, 50 + 30 * k, 50, 66 + 30 * k), 0);
    CHECK(shows(2, 200, " 1区", kGreen));
    shot("spring_entry");
    CHECK(shows(70, 50, "H17417(3)", kGreen));
    CHECK(shows(0, 30, "居間駅伝", kGrey));
    CHECK(shows(10, 740, "6区", kGrey));
    CHECK(!shows(210, 740, "7区", kGrey));
}

// The computer runs the player's school: no announcement, no screen; the
// progress line still shows. Then the course failures.
static void test_computer_coaching_and_failures()
{
    fixture();
    no_high_school_coaching = 1;
    load_script("wait 3600000\n");
    game_mode = GAME_MODE_ADVANCE;
    prefecture_qualifier_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(entry_done, 1);
    CHECK(shows(140, 20, "高校駅伝の都道府県予選のエントリー選手選考のため走り込み中…", kGrey));
    int placed = 0;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        placed += *leg(slot) != -1;
    CHECK_EQ(placed, 7);
    // Not in the regional field: nothing of the player's school runs there.
    entry_done = 0;
    no_high_school_coaching = 0;
    game_mode = GAME_MODE_ADVANCE;
    regional_meet_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    int regional = 0;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        regional += *leg(slot, HS_REGIONAL_MEET) != -1;
    CHECK_EQ(regional, 0);

    // A missing leg-count file: the entry screens' message, game_mode 1, no
    // leg entry changed and entry_done still 0.
    fs::rename("data/kukansuu/ekidenkoukou/kukansuu.txt", "kukansuu.koukou");
    holiday_active = 1;
    entry_done = 0;
    *leg(3, HS_NATIONAL_EKIDEN) = 5;
    load_script("tap SPACE\n");
    game_mode = GAME_MODE_ADVANCE;
    national_hs_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(entry_done, 0);
    CHECK_EQ(*leg(3, HS_NATIONAL_EKIDEN), 5);
    CHECK(shows(100, 100, "ekidenkoukou/kukansuu.txtの読み込みに失敗", kGrey));
    fs::rename("kukansuu.koukou", "data/kukansuu/ekidenkoukou/kukansuu.txt");

    // The spring entry has rewritten the ranks and the invitation first.
    fs::rename("data/hyoukousa/ekidenima/03.txt", "03.ima");
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        high_schools[s].fame = s;
        high_schools[s].invited_spring = s < 150;
    }
    load_script("tap SPACE\n");
    game_mode = GAME_MODE_ADVANCE;
    spring_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(entry_done, 0);
    CHECK_EQ(high_schools[0].invited_spring, 0);
    CHECK_EQ(high_schools[1740].invited_spring, 1);
    CHECK_EQ(high_schools[1740].fame_rank_national, 0);
    CHECK(shows(100, 100, "/hyoukousa/ekidenima/03.txtの読み込みに失敗", kGrey));
    fs::rename("03.ima", "data/hyoukousa/ekidenima/03.txt");
    holiday_active = 0;
}

int main()
{
    char dir[] = "/tmp/kori_hsentry_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0)
        return 2;
    const char* src = std::getenv("KORI_SOURCE_DIR");
    fs::path assets = fs::path(src ? src : ".") / "assets/data";
    for (const char* kind : {"kukansuu", "hyoukousa"})
        for (const char* race : {"ekidenkoukou", "ekidenima"})
            fs::create_directories(fs::path("data") / kind), fs::copy(assets / kind / race, fs::path("data") / kind / race, fs::copy_options::recursive);
    fs::create_directories("data/tenki");
    const char* bin = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(bin ? bin : fs::current_path().c_str()) + "/hs_entry_shots";
    start_platform();
    test_prefecture_entry_through_turn();
    test_header_names_and_orders();
    test_spring_screen();
    test_computer_coaching_and_failures();
    DxLib_End();
    if (chdir("/") == 0)
        fs::remove_all(dir);
    return check_summary();
}
