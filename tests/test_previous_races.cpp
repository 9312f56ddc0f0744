// The previous-race menu and the previous university race viewers: the
// menu's dates, the viewer's load and rebuild against the driver's tables,
// the view point's keys, the rows and gaps, the summaries, the road-race
// pages of one university, the November qualifier pages, and the chronicle
// viewer's scrolling and damaged files. Screens go to previous_races_shots/.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race/univ_history.h"
#include "records/chronicle_viewer.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "team/school_links.h"
#include "season/news_screen.h"
#include "season/viewer_links.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/univ_race_fixture.h"

static std::string shot_dir;

static void shot(const char* name)
{
    CHECK_EQ(headless_save_png((shot_dir + "/" + name + ".png").c_str()), 0);
}

// Runs a loop on a script from the playing mode; the script's end quits.
static void run(void (*loop)(), const char* script)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(script, "previous", err, sizeof err), 0);
    game_mode = GAME_MODE_PLAYING;
    loop();
}

#define WAKE "tap SPACE\nwait 300\n"
#define BACK "click 220 8\n"

// ---- menu ------------------------------------------------------------------------

static void test_menu_dates()
{
    struct Case {
        int item, y, m, d, want;
    } cases[] = {
        {PREV_OCTOBER_EKIDEN, 1, 10, 5, 0},      {PREV_OCTOBER_EKIDEN, 1, 10, 15, 1},
        {PREV_NEW_YEAR_QUALIFIER, 1, 10, 15, 0}, {PREV_NEW_YEAR_QUALIFIER, 1, 10, 25, 1},
        {PREV_NEW_YEAR_QUALIFIER, 1, 11, 5, 1},  {PREV_NOVEMBER_QUALIFIER, 1, 6, 15, 0},
        {PREV_NOVEMBER_QUALIFIER, 1, 6, 25, 1},  {PREV_NOVEMBER_EKIDEN, 1, 11, 5, 0},
        {PREV_NOVEMBER_EKIDEN, 1, 12, 5, 1},     {PREV_NEW_YEAR_EKIDEN, 1, 12, 25, 0},
        {PREV_NEW_YEAR_EKIDEN, 2, 1, 5, 0},      {PREV_NEW_YEAR_EKIDEN, 2, 1, 15, 1},
        {PREV_STUDENT_HALF, 2, 3, 5, 0},         {PREV_STUDENT_HALF, 2, 3, 15, 1},
        {PREV_STUDENT_HALF, 1, 12, 25, 0},       {PREV_PREFECTURE_QUALIFIERS, 1, 10, 25, 0},
        {PREV_PREFECTURE_QUALIFIERS, 1, 11, 5, 1}, {PREV_REGIONAL_MEETS, 1, 11, 25, 0},
        {PREV_REGIONAL_MEETS, 1, 12, 5, 1},      {PREV_NATIONAL_HS_EKIDEN, 1, 12, 25, 0},
        {PREV_NATIONAL_HS_EKIDEN, 2, 1, 5, 1},   {PREV_SPRING_EKIDEN, 2, 3, 15, 0},
        {PREV_SPRING_EKIDEN, 2, 3, 25, 1},       {PREV_SPRING_EKIDEN, 3, 1, 5, 1},
        {PREV_OCTOBER_EKIDEN, 1, 4, 5, 0},       {PREV_OCTOBER_EKIDEN, 3, 4, 5, 1},
    };
    for (const Case& c : cases) {
        int got = previous_race_item_available(c.item, c.y, c.m, c.d);
        if (got != c.want)
            std::fprintf(stderr, "  item %d on %d/%d/%d\n", c.item, c.y, c.m, c.d);
        CHECK_EQ(got, c.want);
    }
    // Year 3 April: every item offered.
    for (int i = 0; i < PREV_RACE_ITEMS; ++i)
        CHECK_EQ(previous_race_item_available(i, 3, 4, 5), 1);
}

static void test_menu_screen()
{
    current_year = 1;
    current_month = 10;
    current_day = 15;
    last_race_menu_from_scouting = 0;
    draw_previous_race_menu();
    CHECK(shows(400, 170, "前回10月駅伝", kTextGreen));
    CHECK(shows(400, 290, "前回正月駅伝", kTextGrey));
    CHECK(shows(800, 600, "大学対校戦年表", kTextGreen));
    CHECK(shows(210, 0, "前回大会", kTextGrey));
    shot("menu");

    // A grey item does nothing; the header leaves to the school screen.
    screen_state = SCREEN_PREVIOUS_RACE;
    run(previous_race_menu_loop, WAKE "click 420 295\nwait 50\nclick 140 8\n");
    CHECK_EQ(screen_state, SCREEN_SCHOOL);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    // From the recruiting screens: one button back, no header.
    run(open_previous_race_menu_from_scouting, WAKE "click 10 8\n");
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(last_race_menu_from_scouting, 0);
    last_race_menu_from_scouting = 1;
    draw_previous_race_menu();
    CHECK(shows(0, 0, "選手獲得画面に戻る", kTextGreen));
    CHECK(!shows(210, 0, "前回大会", kTextGrey));
    screen_state = SCREEN_PREVIOUS_RACE;
    run(previous_race_menu_loop, WAKE "tap ENTER\nwait 300\nclick 10 8\n");
    CHECK_EQ(screen_state, SCREEN_PREVIOUS_RACE);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    last_race_menu_from_scouting = 0;
}

// ---- the New Year ekiden of the fixture ----------------------------------------------

static int driver_positions[NUM_UNIVERSITIES][MAX_LEGS][MAX_LEG_STEPS];
static int driver_rank_5000[NUM_UNIVERSITIES][MAX_LEGS];

// The fixture race with its histories entered (U19 wins, U00 is 20th), the
// driver's tables kept, and its snapshot written in the form asked for.
static void write_fixture_snapshot(int compact, void (*damage)() = nullptr)
{
    lay_down_world();
    current_year = 2;   // January 5 of year 2: a play's first New Year ekiden
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].best_5000 = 900 + (i * 37) % 200;
    run_fixture_race();
    for (int u = 0; u < 20; ++u) {
        universities[u].new_year_history.place_by_year[0] = 19 - u;
        universities[u].new_year_history.time_by_year[0] = 6200.0 - 10 * u;
    }
    build_univ_position_tables();
    std::memcpy(driver_positions, team_position_by_step, sizeof driver_positions);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int l = 0; l < MAX_LEGS; ++l)
            driver_rank_5000[u][l] = leg_entry_rank_5000[u][l];
    course_record_broken = 1;
    leg_record_broken[3] = 1;
    compact_race_snapshot = compact;
    if (damage)
        damage();
    CHECK_EQ(write_last_race_snapshot(univ_snapshot_files[0]), 0);
    current_day = 15;   // the race's news day: the race run stands as the last edition
}

static University first_universities[NUM_UNIVERSITIES];
static UniversityRunner first_runners[RACE_RUNNERS_NEW_YEAR];

static void test_ekiden_rebuild()
{
    for (int compact : {1, 0}) {
        write_fixture_snapshot(compact);
        // The reader goes by size: the other setting changes nothing.
        compact_race_snapshot = !compact;
        std::memset(team_position_by_step, 0x55, sizeof team_position_by_step);
        std::memset(leg_entry_rank_5000, 0x55, sizeof leg_entry_rank_5000);
        replay_setup_done = 1;
        run(previous_new_year_ekiden_loop, WAKE BACK);
        CHECK_EQ(replay_setup_done, 0);
        CHECK_EQ(last_race_leg_count, 10);
        int same = 1;
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            for (int l = 0; l < 10; ++l) {
                same &= driver_rank_5000[u][l] == leg_entry_rank_5000[u][l];
                for (int s = 0; s < 2; ++s)
                    same &= driver_positions[u][l][s] == team_position_by_step[u][l][s];
            }
        CHECK(same);
        CHECK_EQ(team_position_by_step[19][9][1], 0);
        CHECK_EQ(team_position_by_step[0][4][1], 0);
        // Both forms give the same race: the universities, and the entrants in pool order.
        int n = 0, same_copies = 1;
        for (const UniversityRunner& r : last_race_university_runners) {
            if (r.grade < 1 || r.new_year_leg[r.grade - 1] < 0)
                continue;
            if (compact)
                first_runners[n] = r;
            else
                same_copies &= std::memcmp(&first_runners[n], &r, sizeof r) == 0;
            ++n;
        }
        CHECK_EQ(n, RACE_RUNNERS_NEW_YEAR);
        if (compact)
            std::memcpy(first_universities, last_race_universities, sizeof first_universities);
        else
            same_copies &= std::memcmp(first_universities, last_race_universities, sizeof first_universities) == 0;
        CHECK(same_copies);
    }
    // A snapshot of the right size whose year, leg count or a runner's grade
    // is out of range: the race's message and a key, as for a missing file;
    // the copies, the game and the file stay as they were.
    const long runner5 = 48096 + 5 * (long)sizeof(UniversityRunner);
    const struct {
        long at;
        int value;
    } damage[] = {{0, 0}, {4, 21}, {runner5 + (long)offsetof(UniversityRunner, grade), -1}};
    for (const auto& d : damage) {
        write_fixture_snapshot(1);
        FILE* f = std::fopen(univ_snapshot_files[0].path, "r+b");
        CHECK(f && std::fseek(f, d.at, SEEK_SET) == 0 && std::fwrite(&d.value, 4, 1, f) == 1);
        if (f)
            std::fclose(f);
        const auto written = std::filesystem::last_write_time(univ_snapshot_files[0].path);
        last_race_leg_count = 7;
        last_race_year = 3;
        run(previous_new_year_ekiden_loop, "wait 100\ntap SPACE\nwait 100\n");
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK_EQ(last_race_leg_count, 7);
        CHECK_EQ(last_race_year, 3);
        CHECK(shows(100, 100, "data/kako/ekiden01/last.datの読み込みに失敗", kTextGrey));
        CHECK(std::filesystem::last_write_time(univ_snapshot_files[0].path) == written);
    }

    // A missing snapshot: its message and a key, then back with the game going on.
    std::remove(univ_snapshot_files[0].path);
    last_race_leg_count = 7;
    run(previous_new_year_ekiden_loop, "wait 100\ntap SPACE\nwait 100\n");
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(last_race_leg_count, 7);
}

// Moves of the view point over legs of 25, 8 and 30 steps.
static void test_view_point_keys()
{
    last_race_leg_count = 3;
    last_race_leg_length[0] = 25;
    last_race_leg_length[1] = 8;
    last_race_leg_length[2] = 30;
    struct Case {
        int leg, step, dir, amount, want_leg, want_step;
    } cases[] = {
        {0, 24, 1, 1, 0, 25},   {0, 25, 1, 1, 1, 0},    {1, 0, -1, 1, 0, 25},  {0, 0, -1, 1, 0, 0},
        {2, 30, 1, 1, 2, 30},   {0, 20, 1, 10, 0, 25},  {0, 25, 1, 10, 1, 0},  {0, 14, 1, 10, 0, 24},
        {1, 10, -1, 10, 0, 25}, {1, 0, -1, 10, 0, 25},  {2, 11, -1, 10, 2, 1}, {0, 5, -1, 10, 0, 0},
        {2, 0, 1, 100, 2, 30},  {2, 30, -1, 100, 1, 8}, {0, 1, -1, 1, 0, 0},   {1, 7, 1, 100, 1, 8},
    };
    for (const Case& c : cases) {
        last_race_view_leg = c.leg;
        last_race_view_step = c.step;
        last_race_view_range_start = 3;
        last_race_view_range_end = 5;
        move_view_point(c.dir, c.amount);
        CHECK_EQ(last_race_view_leg, c.want_leg);
        CHECK_EQ(last_race_view_step, c.want_step);
        // A change of leg sets the section back to its first 100 m.
        CHECK_EQ(last_race_view_range_end, c.leg == c.want_leg ? 5 : 1);
    }
    // Out-of-range browsing state left by another race or a damaged save.
    last_race_view_leg = 2;
    last_race_view_step = 31;
    last_race_view_mode = 7;
    road_race_view_row = 400;
    qualifier_view_university = -4;
    last_race_view_range_start = 0;
    last_race_view_range_end = 40;
    bring_view_state_into_range();
    CHECK_EQ(last_race_view_leg, 0);
    CHECK_EQ(last_race_view_step, 0);
    CHECK_EQ(last_race_view_mode, 0);
    CHECK_EQ(road_race_view_row, 0);
    CHECK_EQ(qualifier_view_university, 0);
    CHECK_EQ(last_race_view_range_end, 1);
}

// Opening a race brings the viewer's own words into range and leaves the
// other screens' words as they stand, whatever they hold (here values the
// load would not even keep).
static void test_open_keeps_other_screens()
{
    write_fixture_snapshot(1);
    road_race_view_row = 400;
    replay_speed_level = 12;
    graduate_view_year = 1;
    saved_coach_career_position = 3;
    league_chronicle_position = 4;
    ekiden_chronicle_position = 5;
    hs_ekiden_chronicle_position = 6;
    university_chronicle_positions[2] = 7;
    high_school_chronicle_positions[3] = 8;
    university_runner_chronicle_positions[4] = 9;
    hs_runner_chronicle_positions[5] = 10;
    CHECK_EQ(open_previous_viewer(new_year_ekiden_viewer), 1);
    CHECK_EQ(road_race_view_row, 0);
    CHECK_EQ(replay_speed_level, 12);
    CHECK_EQ(graduate_view_year, 1);
    CHECK_EQ(saved_coach_career_position, 3);
    CHECK_EQ(league_chronicle_position, 4);
    CHECK_EQ(ekiden_chronicle_position, 5);
    CHECK_EQ(hs_ekiden_chronicle_position, 6);
    CHECK_EQ(university_chronicle_positions[2], 7);
    CHECK_EQ(high_school_chronicle_positions[3], 8);
    CHECK_EQ(university_runner_chronicle_positions[4], 9);
    CHECK_EQ(hs_runner_chronicle_positions[5], 10);
    replay_speed_level = 0;
    graduate_view_year = 2;
    saved_coach_career_position = league_chronicle_position = ekiden_chronicle_position = 0;
    hs_ekiden_chronicle_position = university_chronicle_positions[2] = high_school_chronicle_positions[3] = 0;
    university_runner_chronicle_positions[4] = hs_runner_chronicle_positions[5] = 0;
}

static void test_ekiden_views()
{
    write_fixture_snapshot(1);
    CHECK_EQ(load_previous_univ_race(1), 1);
    last_race_view_mode = VIEW_UNIVERSITIES;
    last_race_view_leg = last_race_view_step = 0;
    last_race_view_page = 0;
    // At the start every entrant has 0: number order, 0-second gaps.
    draw_previous_new_year_ekiden();
    CHECK(shows(40, 200, " 1位", kTextGreen, font_24, 24));
    CHECK(shows(100, 200, "U00", kTextGreen, font_24, 24));
    CHECK(shows(476, 248, "+0秒", kTextGrey, font_24, 24));
    CHECK(shows(590, 248, " 0時間00分00秒", kTextGrey, font_24, 24));
    CHECK_EQ(previous_ekiden_view_picks[9], 9);
    // End of leg 5: U00 leads, U01 2 s behind a leg... 10 s in all.
    last_race_view_leg = 4;
    last_race_view_step = 2;
    draw_previous_new_year_ekiden();
    CHECK(shows(100, 248, "U01", kTextGreen, font_24, 24));
    CHECK(shows(476, 248, "+10秒", kTextGrey, font_24, 24));
    CHECK(shows(590, 200, " 0時間50分00秒", kTextGrey, font_24, 24));
    // The last leg's end: U19 wins; the gap of 19 x 10 s = 3 min 10 s.
    last_race_view_leg = 9;
    last_race_view_step = 2;
    last_race_view_page = 1;
    draw_previous_new_year_ekiden();
    CHECK(shows(100, 632, "U00", kTextGreen, font_24, 24));
    CHECK(shows(476, 632, "+10秒", kTextGrey, font_24, 24));
    CHECK_EQ(previous_ekiden_view_picks[9], 0);
    // A field of 20: pages 3 and 4 show only their number.
    last_race_view_page = 2;
    draw_previous_new_year_ekiden();
    CHECK(shows(900, 170, "3頁目", kTextGrey));
    CHECK_EQ(previous_ekiden_view_picks[0], -1);
    shot("new_year_page3");
    // Runner view of leg 10 at its end: U19's runner first, pool 379.
    last_race_view_mode = VIEW_RUNNERS;
    last_race_view_scroll = 0;
    draw_previous_new_year_ekiden();
    CHECK(shows(112, 200, "R379(1)", kTextGrey, font_24, 24));
    CHECK(shows(476, 248, "+4秒", kTextGrey, font_24, 24));
    shot("new_year_runners");
    // A gap of exactly a minute: 1 min 00 s.
    last_race_view_leg = 0;
    last_race_view_step = 2;
    draw_previous_new_year_ekiden();
    CHECK(shows(590, 200, " 0時間10分00秒", kTextGrey, font_24, 24));

    // The section: ESC in the start box, or in the end box, changes nothing.
    last_race_view_mode = VIEW_SECTION;
    last_race_view_range_start = 0;
    last_race_view_range_end = 1;
    run(previous_new_year_ekiden_loop, WAKE "click 320 175\ntap ESC\nwait 300\n" BACK);
    CHECK_EQ(last_race_view_range_end, 1);
    run(previous_new_year_ekiden_loop, WAKE "click 320 175\ntext 1\ntap ENTER\nwait 100\ntap ESC\nwait 300\n" BACK);
    CHECK_EQ(last_race_view_range_start, 0);
    CHECK_EQ(last_race_view_range_end, 1);
    // SHIFT + RIGHT at the end of leg 1 goes on to leg 2; the tab stays.
    last_race_view_leg = 0;
    last_race_view_step = 2;
    run(previous_new_year_ekiden_loop, WAKE "press LSHIFT\ntap RIGHT\nrelease LSHIFT\nwait 300\n" BACK);
    CHECK_EQ(last_race_view_leg, 1);
    CHECK_EQ(last_race_view_step, 0);
    CHECK_EQ(last_race_view_mode, VIEW_SECTION);
    // Team times and gaps of any value: the longest a file may hold keeps its
    // thousandths, one no race gives shows dashes.
    struct TimeCase {
        double time;
        const char* text;
        const char* thousandths;
        const char* gap;
    } times[] = {
        {3000000.5, "833時間20分00秒", ".500", "+49999分59秒"},
        {NAN, "--時間--分--秒", ".---", "--秒"},
        {-1e30, "--時間--分--秒", ".---", "--秒"},
        {INFINITY, "--時間--分--秒", ".---", "--秒"},
        {-1.0, "--時間--分--秒", ".---", "--秒"},
    };
    for (const TimeCase& c : times) {
        ClearDrawScreen();
        draw_team_time(200, c.time);
        draw_gap(476, 248, 1.0, c.time);
        CHECK(shows(590, 200, c.text, kTextGrey, font_24, 24));
        CHECK(shows(772, 200, c.thousandths, kTextGrey));
        CHECK(shows(476, 248, c.gap, kTextGrey, font_24, 24));
    }
}

// ---- summaries ---------------------------------------------------------------------------

static void test_summaries()
{
    write_fixture_snapshot(1);
    CHECK_EQ(load_previous_univ_race(1), 1);
    new_year_summary_page = 0;
    draw_univ_race_result_summary(1);
    CHECK(shows(2, 150, " 1位　U19　 1時間40分10秒 ※大会新", kTextGrey));
    CHECK(shows(2, 606, "20位　U00　 1時間43分20秒", kTextGrey));
    CHECK(shows(500, 150 + 24 * 3, " 4区　R120(1)U00　10分00秒 ※区間新", kTextGrey));
    CHECK(shows(500, 150 + 24 * 5, " 6区　R219(1)U19　09分24秒", kTextGrey));
    shot("new_year_summary");
    // Page 1: halves; a 2 left by the news reads as page 0.
    new_year_summary_page = 1;
    draw_univ_race_result_summary(1);
    CHECK(shows(370, 150, " 1位 U00  0時間50分00秒", kTextGrey));
    CHECK(shows(700, 150, " 1位 U19  0時間47分00秒", kTextGrey));
    new_year_summary_page = 2;
    draw_univ_race_result_summary(1);
    CHECK(shows(600, 130, "区間賞", kTextGrey));

    // The team page of U00: 20th, its leg-1 runner first on the leg.
    draw_univ_team_result_summary(0, 1);
    CHECK(shows(200, 80, "総合20位 1時間43分20秒", kTextGrey));
    CHECK(shows(300, 140, "R0(1)", kTextGrey));
    CHECK(shows(450, 140, " 1位", kTextGrey));
    shot("team_summary");
    // A leg without the university's runner leaves his cells empty.
    for (UniversityRunner& r : last_race_university_runners)
        if (std::strcmp(r.name, "R40") == 0)
            r.new_year_leg[0] = -1;
    draw_univ_team_result_summary(0, 1);
    CHECK(shows(200, 170, " 2区", kTextGrey));
    CHECK(!shows(300, 170, "R40(1)", kTextGrey));
    CHECK(!shows(450, 170, " 1位", kTextGrey));
    CHECK(shows(300, 200, "R80(1)", kTextGrey));
    // A university outside the last edition gets the message page.
    run([] { univ_team_result_summary_loop(30, 1); }, "wait 100\ntap SPACE\n");
    CHECK(shows(400, 300, "前回大会は出場していません", kTextGrey));
    // So does one that the save says ran but the newer file's race does not
    // hold (an older save put back): never an 11th of 10 summed from the
    // file's "no time" of each step.
    const int saved_place = universities[30].new_year_history.place_by_year[0];
    universities[30].new_year_history.place_by_year[0] = 4;
    run([] { univ_team_result_summary_loop(30, 1); }, "wait 100\ntap SPACE\n");
    CHECK(shows(400, 300, "前回大会は出場していません", kTextGrey));
    CHECK(!shows(200, 80, "総合", kTextGrey));
    universities[30].new_year_history.place_by_year[0] = saved_place;
}

// Every runner's results in the other races and at his other grades, and
// his step times of other grades, impossible: they only describe the past,
// so the snapshot still opens, and its views and summaries draw as before.
static UniversityRunner undamaged_runners[UNIV_RUNNERS];

static void test_impossible_past_results()
{
    write_fixture_snapshot(1, [] {
        std::memcpy(undamaged_runners, university_runners, sizeof undamaged_runners);
        for (UniversityRunner& r : university_runners)
            for (int g = 0; g < UNIV_GRADES; ++g) {
                r.october_leg_place[g] = r.november_leg_place[g] = r.student_half_place[g] = INT_MAX;
                r.new_year_qualifier_place[g] = r.november_qualifier_place[g] = INT_MIN;
                r.october_leg_time[g] = r.november_leg_time[g] = NAN;
                r.new_year_qualifier_time[g] = r.november_qualifier_time[g] = r.student_half_time[g] = 1e300;
                if (g == r.grade - 1)
                    continue;
                r.new_year_leg_place[g] = INT_MAX;
                r.new_year_leg_time[g] = -1e300;
                for (int st = 0; st < MAX_LEG_STEPS; ++st)
                    r.step_time[g][st] = NAN;
            }
    });
    std::memcpy(university_runners, undamaged_runners, sizeof undamaged_runners);
    CHECK_EQ(load_previous_univ_race(1), 1);
    last_race_view_leg = 9;
    last_race_view_step = 2;
    last_race_view_page = 1;
    for (int mode : {VIEW_UNIVERSITIES, VIEW_RUNNERS}) {
        last_race_view_mode = mode;
        draw_previous_new_year_ekiden();
    }
    last_race_view_mode = VIEW_UNIVERSITIES;
    draw_previous_new_year_ekiden();
    CHECK(shows(100, 632, "U00", kTextGreen, font_24, 24));
    new_year_summary_page = 0;
    draw_univ_race_result_summary(1);
    CHECK(shows(2, 150, " 1位　U19　 1時間40分10秒 ※大会新", kTextGrey));
    CHECK(shows(500, 150 + 24 * 3, " 4区　R120(1)U00　10分00秒 ※区間新", kTextGrey));
    draw_univ_team_result_summary(0, 1);
    CHECK(shows(200, 80, "総合20位 1時間43分20秒", kTextGrey));
    CHECK(shows(450, 140, " 1位", kTextGrey));
    // The viewer itself loads the file and shows it, not its message.
    run(previous_new_year_ekiden_loop, "wait 100\ntap SPACE\nwait 100\n");
    CHECK(!shows(100, 100, "data/kako/ekiden01/last.datの読み込みに失敗", kTextGrey));
    last_race_view_page = 0;
}

// The October and November summaries list 10 and 15 places, whatever the
// histories hold; a leg prize without a runner leaves its row empty.
static void test_summary_rows()
{
    struct Case {
        UnivRaceIndex index;
        int code, teams, legs, rows;
        const char* title;
    } cases[] = {
        {UNIV_RACE_OCTOBER, 10, 10, 6, 10, "1年10月駅伝 結果概要"},
        {UNIV_RACE_NOVEMBER, 11, 15, 8, 15, "1年11月駅伝 結果概要"},
    };
    for (const Case& c : cases) {
        const UnivRaceDesc& race = univ_races[c.index];
        lay_down_world();
        current_month = 11;   // November 25: the autumn relays of the year have run
        current_day = 25;
        run_fixture_race_of(race, c.teams, c.legs);
        for (int u = 0; u < 20; ++u) {
            (universities[u].*race.history).place_by_year[0] = 19 - u;
            (universities[u].*race.history).time_by_year[0] = 3600.0 + u;
        }
        compact_race_snapshot = 1;
        CHECK_EQ(write_last_race_snapshot(univ_snapshot_files[c.index == UNIV_RACE_OCTOBER ? 1 : 2]), 0);
        CHECK_EQ(load_previous_univ_race(c.code), 1);
        draw_univ_race_result_summary(c.code);
        CHECK(shows(300, 50, c.title, kTextGrey));
        char row[80];
        std::snprintf(row, sizeof row, "%2d位　U%02d　 1時間00分%02d秒", c.rows, 20 - c.rows, 20 - c.rows);
        CHECK(shows(2, 150 + 24 * (c.rows - 1), row, kTextGrey));
        std::snprintf(row, sizeof row, "%2d位　U%02d　 1時間00分%02d秒", c.rows + 1, 19 - c.rows, 19 - c.rows);
        CHECK(!shows(2, 150 + 24 * c.rows, row, kTextGrey));
        // Leg 1's prize: the fastest, U00's runner; no ※区間新 unflagged.
        CHECK(shows(500, 150, " 1区　R0(1)U00　10分00秒", kTextGrey));
        CHECK(!shows(500, 150 + 24 * c.legs, " 1区", kTextGrey));
    }
    // The school screen's link with the snapshot gone: the message, no summary.
    std::remove(univ_snapshot_files[1].path);
    run([] { open_univ_race_result_summary(10); }, "wait 100\ntap SPACE\nwait 100\n");
    CHECK(shows(100, 100, "data/kako/ekiden10/last.datの読み込みに失敗", kTextGrey));
}

// The course page of the loaded race: a flat leg of 300 steps ends at x 899;
// a leg of one step and one of none show 高低差0m.
static void test_course_profile()
{
    last_race_leg_count = 3;
    const int lengths[3] = {300, 1, 0};
    for (int l = 0; l < MAX_LEGS; ++l) {
        last_race_leg_length[l] = l < 3 ? lengths[l] : 0;
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            last_race_course_slopes[l][s] = l == 1 ? 0.05 : 0.0;
    }
    draw_previous_ekiden_course_info();
    CHECK(shows(10, 40, "全3区間　合計30.1km", kTextGrey));
    CHECK(shows(50, 120, "高低差0m", kTextGrey));
    CHECK(shows(50, 180, "高低差0m", kTextGrey));
    CHECK(shows(50, 240, "高低差0m", kTextGrey));
    int right = 0;
    for (int y = 105; y < 112; ++y)
        for (int x = 880; x < 1000; ++x)
            if ((g_framebuffer[y][x] & 0xFFFFFF) == 0x00C800u && x > right)
                right = x;
    CHECK_EQ(right, 898);   // the last line ends at x 899, a point DrawLine leaves out
    shot("course_profile");
}

// ---- qualifier and half: one university's pages ----------------------------------------

static void write_qualifier_snapshot()
{
    lay_down_world();
    current_month = 11;   // November 25: after the qualifier of October 15
    current_day = 25;
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.new_year_qualifier_entry[g] = r.new_year_qualifier_place[g] = -1;
    // Universities 0..29 run twelve runners each (slots 0..11, grade 1 or 2).
    course_leg_count = 1;
    course_leg_length[0] = 3;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].runs_new_year_qualifier = u < 30;
        for (int s = 0; s < 3; ++s)
            universities[u].step_team_time[0][s] = 100.0 + u;
        for (int k = 0; k < 12 && u < 30; ++k) {
            UniversityRunner& r = university_runners[k * NUM_UNIVERSITIES + u];
            r.new_year_qualifier_entry[r.grade - 1] = 0;
            for (int s = 0; s < 3; ++s)
                r.step_time[r.grade - 1][s] = 20.0 + k + u / 100.0;
        }
    }
    compact_race_snapshot = 1;
    CHECK_EQ(write_last_race_snapshot(univ_snapshot_files[3]), 0);
}

static void test_qualifier_pages()
{
    write_qualifier_snapshot();
    last_race_view_mode = VIEW_RUNNERS;
    qualifier_view_mode = 0;
    qualifier_view_university = 3;
    road_race_view_row = 1;
    last_race_view_leg = 0;
    last_race_view_step = 3;
    run(previous_new_year_qualifier_loop, WAKE BACK);
    CHECK_EQ(last_race_year, 1);
    // 12 runners: 10 on page 1, 2 on page 2, the rest empty.
    draw_previous_new_year_qualifier();
    CHECK(shows(900, 170, "2頁目", kTextGrey));
    CHECK(shows(112, 200, "R403(2)", kTextGrey, font_24, 24));
    CHECK(shows(112, 248, "R443(2)", kTextGrey, font_24, 24));
    CHECK(road_race_view_runners[0] >= 0 && road_race_view_runners_2[0] > road_race_view_runners[0]);
    CHECK_EQ(road_race_view_runners_2[1], UNIV_RUNNERS - 1);
    CHECK_EQ(road_race_view_runners[2], UNIV_RUNNERS - 1);
    shot("qualifier_one_university");
    road_race_view_row = 2;
    draw_previous_new_year_qualifier();
    CHECK(shows(900, 170, "3頁目", kTextGrey));
    CHECK(!shows(40, 200, " 1位", kTextGrey, font_24, 24));
    // The university view: names in grey, the gap at x 440; the title's year is the next.
    last_race_view_mode = VIEW_UNIVERSITIES;
    draw_previous_new_year_qualifier();
    CHECK(shows(0, 30, "2年正月の予選", kTextGrey));
    CHECK(shows(100, 200, "U00", kTextGrey, font_24, 24));
    CHECK(shows(440, 248, "+3秒", kTextGrey, font_24, 24));
    shot("qualifier_universities");
    // Its team page: the title with both years, rows for its 12 runners only.
    universities[3].new_year_qualifier_history.place_by_year[0] = 0;
    draw_univ_team_result_summary(3, 101);
    CHECK(shows(200, 50, "1年に行われた2年正月駅伝予選　U03 結果概要", kTextGrey));
    CHECK(!shows(200, 140 + 30 * 11, "  1位", kTextGrey));
    // The half left in tab 0 shows no table and both tabs green.
    CHECK_EQ(write_last_race_snapshot(student_half_snapshot), 0);
    run(previous_student_half_loop, WAKE BACK);
    draw_previous_student_half();
    CHECK(shows(110, 170, "個人順表示", kTextGreen));
    CHECK(!shows(900, 170, "1頁目", kTextGrey));
}

// ---- November qualifier -------------------------------------------------------------------

static void test_november_qualifier()
{
    lay_down_world();
    current_month = 11;   // November 25: after the qualifier of June 15
    current_day = 25;
    player_university = 5;
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.november_qualifier_entry[g] = -1;
    for (int u = 0; u < 32; ++u) {
        universities[u].november_qualifier_history.place_by_year[0] = u;
        universities[u].november_qualifier_history.time_by_year[0] = 30000.0 + u;
        for (int k = 0; k < 8; ++k) {
            UniversityRunner& r = university_runners[k * NUM_UNIVERSITIES + u];
            r.november_qualifier_entry[r.grade - 1] = 0;
            r.november_qualifier_time[r.grade - 1] = 1700.0 + k * 10 + u;
        }
    }
    for (int u = 32; u < NUM_UNIVERSITIES; ++u)
        universities[u].november_qualifier_history.place_by_year[0] = -1;
    // The player's slot-2 runner set his best that day.
    university_runners[2 * NUM_UNIVERSITIES + 5].best_10000_date[0] = 1;
    university_runners[2 * NUM_UNIVERSITIES + 5].best_10000_date[1] = 6;
    university_runners[2 * NUM_UNIVERSITIES + 5].best_10000_date[2] = 15;
    compact_race_snapshot = 1;
    CHECK_EQ(write_last_race_snapshot(univ_snapshot_files[4]), 0);
    result_page = 0;
    run(previous_november_qualifier_loop, WAKE "tap DOWN\nwait 300\n" BACK);
    CHECK_EQ(result_page, 1);
    CHECK_EQ(replay_setup_done, 0);
    CHECK(shows(70, 128, "R85(1)", kTextGrey));
    CHECK(shows(280, 128, "※PB", kTextGrey));
    CHECK(!shows(280, 104, "※PB", kTextGrey));
    shot("november_qualifier_own");
    result_page = 0;
    draw_previous_november_qualifier();
    CHECK(shows(200, 80 + 20 * 6, "通過", kTextGrey));
    CHECK(!shows(200, 80 + 20 * 7, "通過", kTextGrey));
    CHECK(shows(250, 700, "32位", kTextGrey));
    CHECK(shows(420, 80, "8時間20分00秒", kTextGrey));
    shot("november_qualifier_field");
    // The team page of a university that did not run: its heading, no rows.
    draw_univ_team_result_summary(33, 111);
    CHECK(shows(200, 50, "1年11月駅伝予選　U33 結果概要", kTextGrey));
    CHECK(!shows(200, 140, "  1位", kTextGrey));
    draw_univ_team_result_summary(5, 111);
    CHECK(shows(200, 80, "8人合計 6位 8時間20分05秒", kTextGrey));
    CHECK(shows(300, 140, "R5(1)", kTextGrey));
}

// ---- chronicles ---------------------------------------------------------------------------

static void test_chronicle_scrolls()
{
    struct Case {
        int n, p, amount, up, want;
    } cases[] = {
        {1, 0, 10, 0, 2},     {2, 0, 10, 0, 1},   {30, 0, 300, 0, -27}, {100, -97, 30, 1, -67},
        {100, -50, 300, 1, 0}, {100, 0, 2, 0, -2}, {100, -96, 2, 0, -97}, {1, 2, 10, 1, 0},
        {100, -500, 10, 1, -490},  // beyond the end, moved back up without a jump to the bound
    };
    for (const Case& c : cases)
        CHECK_EQ(c.up ? chronicle_scroll_up(c.p, c.amount, c.n) : chronicle_scroll_down(c.p, c.amount, c.n), c.want);
}

static void test_chronicle_viewer()
{
    // 100 whole records and 5 stray bytes: the 100 are shown.
    FILE* f = std::fopen(CHRONICLE_LEAGUE, "wb");
    CHECK(f != nullptr);
    for (int i = 0; i < 100 && f; ++i) {
        ChronicleRecord rec;
        std::memset(&rec, 0, sizeof rec);
        rec.kind = i % 3 == 2 ? CHRONICLE_EMPTY : i % 3 == 1 ? CHRONICLE_CONTINUATION : 1 + i;
        rec.month = 4;
        rec.day = 25;
        std::memset(rec.text, 'a' + i % 26, sizeof rec.text);   // no NUL: bounded by the record
        std::fwrite(&rec, sizeof rec, 1, f);
    }
    if (f) {
        std::fwrite("junk!", 1, 5, f);
        std::fclose(f);
    }
    league_chronicle_position = 0;
    run(show_league_chronicle, "wait 100\npress LCTRL\ntap END\nrelease LCTRL\nwait 300\nclick 20 15\n");
    CHECK_EQ(league_chronicle_position, -97);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    run(show_league_chronicle, "wait 100\npress LSHIFT\ntap UP\nrelease LSHIFT\nwait 300\nclick 20 15\n");
    CHECK_EQ(league_chronicle_position, -67);
    shot("chronicle");

    // Missing or empty: the message, a key, the position kept.
    std::remove(CHRONICLE_EKIDEN);
    ekiden_chronicle_position = -5;
    run([] { show_ekiden_chronicle(1); }, "wait 100\ntap SPACE\nwait 400\n");
    CHECK(shows(240, 372, "データが見つかりません。Hit Any Key", kTextGrey));
    CHECK_EQ(ekiden_chronicle_position, -5);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    f = std::fopen(CHRONICLE_EKIDEN, "wb");
    if (f) {
        std::fwrite("abc", 1, 3, f);   // less than one record
        std::fclose(f);
    }
    run([] { show_ekiden_chronicle(1); }, "wait 100\ntap SPACE\nwait 400\n");
    CHECK(shows(240, 372, "データが見つかりません。Hit Any Key", kTextGrey));
    // A runner outside the pool: not found, nothing indexed.
    run([] { show_runner_chronicle(UNIV_RUNNERS, 1); }, "wait 100\ntap SPACE\nwait 400\n");
    CHECK(shows(240, 372, "データが見つかりません。Hit Any Key", kTextGrey));
    run([] { show_runner_chronicle(0, 2); }, "wait 100\ntap SPACE\nwait 400\n");
    CHECK(shows(240, 372, "データが見つかりません。Hit Any Key", kTextGrey));
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    const char* bin = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(bin ? bin : ".") + "/previous_races_shots";
    std::filesystem::create_directories(shot_dir);
    test_menu_dates();
    test_menu_screen();
    test_ekiden_rebuild();
    test_view_point_keys();
    test_open_keeps_other_screens();
    test_ekiden_views();
    test_summaries();
    test_impossible_past_results();
    test_summary_rows();
    test_course_profile();
    test_qualifier_pages();
    test_november_qualifier();
    test_chronicle_scrolls();
    test_chronicle_viewer();
    return check_summary();
}
