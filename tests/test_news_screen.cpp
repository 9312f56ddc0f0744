// The news screen on small hand-made worlds: the advance check of
// "進む(ENTER)＞＞" in manual and auto mode, the loop's buttons and page keys,
// the rankings (ties rank 1, 1, 3 and keep pool order), the league tables, the
// title streak and the notice lines.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/game_values.h"
#include "menu/menu_screen.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "season/news_screen.h"
#include "season/rank_sort.h"
#include "tests/check.h"
#include "tests/game_screen.h"

enum { PLAYER_SCHOOL = 5 };

static int hs_index(int school, int slot)
{
    return slot * NUM_HIGH_SCHOOLS + school;
}

static void reset_flags();
static unsigned pixel(int x, int y);

// Every school with its fifteen runners, five a grade, in the pool's layout.
static void reset_world()
{
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.school = i % NUM_HIGH_SCHOOLS;
        r.grade = i / NUM_HIGH_SCHOOLS / HS_RUNNERS_PER_GRADE + 1;
        r.entry_1500 = 300.0;
        std::snprintf(r.name, sizeof r.name, "H%d", i);
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / NUM_UNIVERSITIES / UNIV_RUNNERS_PER_GRADE + 1;
        r.entry_5000 = 900;
        std::snprintf(r.name, sizeof r.name, "U%d", i);
        university_runner_hs_careers[i].school = -1;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        std::snprintf(universities[u].name, sizeof universities[u].name, "Univ%d", u);
        for (int e = 0; e < HISTORY_EDITIONS; ++e)
            universities[u].november_qualifier_history.place_by_year[e] = -1;
    }
    reset_flags();
}

// The date, the player's schools and the turn's flags and choices.
static void reset_flags()
{
    player_high_school = PLAYER_SCHOOL;
    player_university = 3;
    current_year = 2;
    current_month = 6;
    current_day = 15;
    joint_practice_recruit_auto = 0;
    joint_practice_done = recruit_done = 0;
    no_joint_practice = no_recruiting = 0;
    joint_practice_runner = recruit_target = 0;
    for (int i = 0; i < RECENT_CHOICES; ++i)
        recent_joint_practice_runners[i] = recent_recruit_targets[i] = -1;
    shown_high_school = shown_high_school_runner = 999;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
    result_page = 0;
    new_year_summary_page = 0;
}

// ---- the advance check -------------------------------------------------------

struct AdvanceCase {
    const char* what;
    int auto_mode;
    int month, day;
    int recruit_done, joint_done, no_recruit, no_joint;
    int joint_runner, recruit_runner;  // auto choices (pool indices)
    int recent_recruit, recent_joint;  // element 0 of the recent lists
    int verdict;
    int school, runner;  // the runner the player screen opens on (-1: none)
};

static void test_advance_table()
{
    const int own_first = hs_index(PLAYER_SCHOOL, 0);
    const int own_grade2 = hs_index(PLAYER_SCHOOL, 6);
    const int own_grade3 = hs_index(PLAYER_SCHOOL, 10);
    const int other_grade1 = hs_index(7, 0);
    const int other_grade3 = hs_index(7, 12);
    const AdvanceCase cases[] = {
        // manual mode
        {"manual, both done", 0, 6, 15, 1, 1, 0, 0, 0, 0, -1, -1, NEWS_ADVANCE_GO, -1, -1},
        {"manual, both switched off", 0, 6, 15, 0, 0, 1, 1, 0, 0, -1, -1, NEWS_ADVANCE_GO, -1, -1},
        {"manual, recruiting open, no recent", 0, 6, 15, 0, 1, 0, 0, 0, 0, -1, -1, NEWS_RECRUIT_OPEN, 0, 0},
        {"manual, recruiting open before joint practice", 0, 6, 15, 0, 0, 0, 0, 0, 0, other_grade1, own_grade2,
         NEWS_RECRUIT_OPEN, 7, other_grade1},
        {"manual, joint practice open, no recent", 0, 6, 15, 1, 0, 0, 0, 0, 0, -1, -1, NEWS_JOINT_PRACTICE_OPEN,
         PLAYER_SCHOOL, own_first},
        {"manual, joint practice open, recent", 0, 6, 15, 0, 0, 1, 0, 0, 0, -1, own_grade2, NEWS_JOINT_PRACTICE_OPEN,
         PLAYER_SCHOOL, own_grade2},
        {"manual, wrong choices do not matter", 0, 3, 25, 1, 1, 0, 0, other_grade3, own_first, -1, -1,
         NEWS_ADVANCE_GO, -1, -1},
        // auto mode
        {"auto, valid choices, nothing done", 1, 6, 15, 0, 0, 0, 0, own_grade2, other_grade1, -1, -1,
         NEWS_ADVANCE_GO, -1, -1},
        {"auto, both switched off, wrong choices", 1, 3, 25, 0, 0, 1, 1, other_grade1, own_first, -1, -1,
         NEWS_ADVANCE_GO, -1, -1},
        {"auto, joint practice with another school", 1, 6, 15, 1, 1, 0, 0, other_grade1, other_grade1, -1, -1,
         NEWS_JOINT_RUNNER_OTHER_SCHOOL, PLAYER_SCHOOL, own_first},
        {"auto, joint practice checked before recruiting", 1, 6, 15, 0, 0, 0, 0, other_grade1, own_first, -1, -1,
         NEWS_JOINT_RUNNER_OTHER_SCHOOL, PLAYER_SCHOOL, own_first},
        {"auto, joint runner outside the pool", 1, 6, 15, 0, 0, 0, 0, HS_RUNNERS, other_grade1, -1, -1,
         NEWS_JOINT_RUNNER_OTHER_SCHOOL, PLAYER_SCHOOL, own_first},
        {"auto, March 25 with a second-year", 1, 3, 25, 0, 0, 0, 0, own_grade2, other_grade1, -1, -1,
         NEWS_JOINT_RUNNER_NOT_THIRD_YEAR, PLAYER_SCHOOL, own_grade3},
        {"auto, March 25 with a first-year", 1, 3, 25, 0, 0, 0, 0, own_first, other_grade1, -1, -1,
         NEWS_JOINT_RUNNER_NOT_THIRD_YEAR, PLAYER_SCHOOL, own_grade3},
        {"auto, March 25 second-year once practice is done", 1, 3, 25, 0, 1, 0, 0, own_grade2, other_grade1, -1, -1,
         NEWS_ADVANCE_GO, -1, -1},
        {"auto, March 25 with a third-year", 1, 3, 25, 0, 0, 0, 0, own_grade3, other_grade1, -1, -1,
         NEWS_ADVANCE_GO, -1, -1},
        {"auto, March 15 with a second-year", 1, 3, 15, 0, 0, 0, 0, own_grade2, other_grade1, -1, -1,
         NEWS_ADVANCE_GO, -1, -1},
        {"auto, recruit target of the own school", 1, 6, 15, 0, 0, 0, 0, own_first, own_grade2, -1, -1,
         NEWS_RECRUIT_TARGET_OWN_SCHOOL, 0, 0},
        {"auto, recruit target of the own school, grade 3", 1, 6, 15, 0, 0, 0, 0, own_first, own_grade3, -1, -1,
         NEWS_RECRUIT_TARGET_OWN_SCHOOL, 0, 0},
        {"auto, recruit target in grade 3 elsewhere", 1, 6, 15, 0, 0, 0, 0, own_first, other_grade3, -1, -1,
         NEWS_RECRUIT_TARGET_THIRD_YEAR, 0, 0},
        {"auto, recruiting done does not excuse grade 3", 1, 6, 15, 1, 1, 0, 0, own_first, other_grade3, -1, -1,
         NEWS_RECRUIT_TARGET_THIRD_YEAR, 0, 0},
        {"auto, recruit target outside the pool", 1, 6, 15, 0, 0, 0, 0, own_first, -5, -1, -1,
         NEWS_RECRUIT_TARGET_OWN_SCHOOL, 0, 0},
    };
    reset_world();
    for (const AdvanceCase& c : cases) {
        reset_flags();
        joint_practice_recruit_auto = c.auto_mode;
        current_month = c.month;
        current_day = c.day;
        recruit_done = (unsigned char)c.recruit_done;
        joint_practice_done = (unsigned char)c.joint_done;
        no_recruiting = c.no_recruit;
        no_joint_practice = c.no_joint;
        joint_practice_runner = c.joint_runner;
        recruit_target = c.recruit_runner;
        recent_recruit_targets[0] = c.recent_recruit;
        recent_joint_practice_runners[0] = c.recent_joint;
        NewsAdvanceCheck r = judge_news_advance();
        int failed_before = g_checks_failed;
        CHECK_EQ(r.verdict, c.verdict);
        if (c.verdict != NEWS_ADVANCE_GO) {
            CHECK_EQ(r.school, c.school);
            CHECK_EQ(r.runner, c.runner);
        }
        // The check itself: the turn starts, or the message in its box, a
        // key, and the player screen's high-school tab on the runner.
        char err[128];
        CHECK_EQ(headless_load_script_text("wait 50\ntap SPACE\nwait 600\n", "advance", err, sizeof err), 0);
        ClearDrawScreen();
        player_screen_kind = 1;
        run_news_advance_check();
        if (c.verdict == NEWS_ADVANCE_GO) {
            CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
            CHECK_EQ(screen_state, SCREEN_NEWS);
            CHECK_EQ(pixel(285, 165), 0u);
            CHECK_EQ(pixel(205, 520), 0u);
        } else {
            CHECK_EQ(game_mode, GAME_MODE_PLAYING);
            CHECK_EQ(screen_state, SCREEN_PLAYER);
            CHECK_EQ(player_screen_kind, 0);
            CHECK_EQ(shown_high_school, c.school);
            CHECK_EQ(shown_high_school_runner, c.runner);
            int manual = c.verdict == NEWS_RECRUIT_OPEN || c.verdict == NEWS_JOINT_PRACTICE_OPEN;
            // The small box of manual mode, the large one of auto mode.
            CHECK_EQ(pixel(285, 165), manual ? 0x003200u : 0u);
            CHECK_EQ(pixel(205, 520), manual ? 0u : 0x003200u);
        }
        if (g_checks_failed != failed_before)
            std::fprintf(stderr, "  in case: %s\n", c.what);
    }

    // The candidate of another school skips a third-year at the head of the
    // pool, and moves to school 1 when the player coaches school 0.
    reset_flags();
    high_school_runners[0].grade = 3;
    NewsAdvanceCheck r = judge_news_advance();
    CHECK_EQ(r.verdict, NEWS_RECRUIT_OPEN);
    CHECK_EQ(r.runner, hs_index(0, 1));
    player_high_school = 0;
    r = judge_news_advance();
    CHECK_EQ(r.school, 1);
    CHECK_EQ(r.runner, hs_index(1, 0));
    high_school_runners[0].grade = 1;
}

static void test_advance_messages()
{
    struct {
        int verdict;
        int manual_box;
        const char* first;
    } expected[] = {
        {NEWS_RECRUIT_OPEN, 1, "他の高校の2年生以下を熱烈勧誘しましょう！"},
        {NEWS_JOINT_PRACTICE_OPEN, 1, "自分の高校の選手と一緒に練習しましょう！"},
        {NEWS_JOINT_RUNNER_OTHER_SCHOOL, 0, "一緒に練習する選手が他校の選手になってしまっています。"},
        {NEWS_JOINT_RUNNER_NOT_THIRD_YEAR, 0, "今日は卒業記念に3年生と一緒に練習しましょう。"},
        {NEWS_RECRUIT_TARGET_OWN_SCHOOL, 0, "熱烈勧誘する選手が自分の学校の選手になってしまっています。"},
        {NEWS_RECRUIT_TARGET_THIRD_YEAR, 0, "熱烈勧誘する選手が3年生になってしまっています。"},
    };
    for (const auto& e : expected) {
        int manual_box = -1;
        const char* const* lines = news_advance_message(e.verdict, &manual_box);
        CHECK(lines != nullptr);
        if (!lines)
            continue;
        CHECK_EQ(manual_box, e.manual_box);
        CHECK(std::strcmp(lines[0], e.first) == 0);
    }
    // The other lines of the auto messages.
    struct {
        int verdict;
        const char* rest[3];
    } rest[] = {
        {NEWS_JOINT_RUNNER_OTHER_SCHOOL,
         {"自分の学校の選手を選択しましょう。", "一緒に練習する選手を変更するには、",
          "一緒に練習したい選手の選手画面で「一緒に練習」をクリックしてください。"}},
        {NEWS_JOINT_RUNNER_NOT_THIRD_YEAR,
         {"", "一緒に練習する選手を変更するには、", "一緒に練習したい選手の選手画面で「一緒に練習」をクリックしてください。"}},
        {NEWS_RECRUIT_TARGET_OWN_SCHOOL,
         {"他校の2年生以下の選手を選択しましょう。", "熱烈勧誘する選手を変更するには、",
          "熱烈勧誘したい選手の選手画面で「熱烈勧誘」をクリックしてください。"}},
        {NEWS_RECRUIT_TARGET_THIRD_YEAR,
         {"他校の2年生以下の選手を選択しましょう。", "熱烈勧誘する選手を変更するには、",
          "熱烈勧誘したい選手の選手画面で「熱烈勧誘」をクリックしてください。"}},
    };
    for (const auto& e : rest) {
        int manual_box = -1;
        const char* const* lines = news_advance_message(e.verdict, &manual_box);
        CHECK(lines != nullptr);
        for (int i = 0; lines && i < 3; ++i)
            CHECK(std::strcmp(lines[i + 1], e.rest[i]) == 0);
    }
}

// ---- the loop, driven by a script ------------------------------------------

static void run_loop(const char* script)
{
    char err[256] = "";
    int r = headless_load_script_text(script, "news", err, sizeof err);
    CHECK_EQ(r, 0);
    if (r != 0) {
        std::fprintf(stderr, "  script error: %s\n", err);
        return;
    }
    news_screen_loop();
}

static unsigned pixel(int x, int y)
{
    return g_framebuffer[y][x] & 0xFFFFFF;
}

// Opens with a key press that only wakes the screen, as a player's first key does.
#define WAKE "tap SPACE\nwait 300\n"

static void test_loop_advance()
{
    // Both settled: ENTER and a left click on the button start the turn.
    reset_flags();
    recruit_done = joint_practice_done = 1;
    run_loop(WAKE "tap ENTER\n");
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(screen_state, SCREEN_NEWS);

    reset_flags();
    no_recruiting = no_joint_practice = 1;
    run_loop(WAKE "click 950 8\n");
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);

    // A right click there does nothing; the script's end closes the window.
    reset_flags();
    no_recruiting = no_joint_practice = 1;
    run_loop(WAKE "rclick 950 8\nwait 300\n");
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(screen_state, SCREEN_NEWS);

    // Manual, recruiting open: the small box, a key, the player screen on a
    // candidate of school 0.
    reset_flags();
    shown_high_school = shown_high_school_runner = 999;
    player_screen_kind = 1;
    run_loop(WAKE "tap ENTER\nwait 300\ntap SPACE\nwait 600\n");
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(player_screen_kind, 0);
    CHECK_EQ(shown_high_school, 0);
    CHECK_EQ(shown_high_school_runner, 0);
    CHECK_EQ(pixel(285, 165), 0x003200u);
    CHECK_EQ(pixel(205, 520), 0u);  // not the large box

    // Auto, a third-year target: the large box and the candidate.
    reset_flags();
    joint_practice_recruit_auto = 1;
    joint_practice_runner = hs_index(PLAYER_SCHOOL, 0);
    recruit_target = hs_index(9, 14);
    run_loop(WAKE "click 950 8\nwait 300\nclick 10 700\nwait 600\n");
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(shown_high_school, 0);
    CHECK_EQ(pixel(205, 520), 0x003200u);
}

static void test_loop_header_and_pages()
{
    // MENU leaves to the menu.
    reset_flags();
    run_loop(WAKE "click 10 8\n");
    CHECK_EQ(screen_state, SCREEN_MENU);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    // 前回大会 leaves to the previous-race menu.
    reset_flags();
    run_loop(WAKE "click 220 8\n");
    CHECK_EQ(screen_state, SCREEN_PREVIOUS_RACE);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    // ニュース is the screen itself: it keeps the news.
    reset_flags();
    run_loop(WAKE "click 820 8\nwait 300\n");
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);

    // 記録画面 leaves to the records screen.
    reset_flags();
    run_loop(WAKE "click 300 8\n");
    CHECK_EQ(screen_state, SCREEN_RECORDS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    // 選手画面 opens the player screen on the schools of the shown runners;
    // 学校画面 the school screen.
    reset_flags();
    shown_university_runner = 7 + NUM_UNIVERSITIES * 2;
    shown_high_school_runner = hs_index(11, 4);
    shown_university = shown_high_school = -3;
    run_loop(WAKE "click 60 8\n");
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(shown_university, 7);
    CHECK_EQ(shown_high_school, 11);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    reset_flags();
    run_loop(WAKE "click 140 8\n");
    CHECK_EQ(screen_state, SCREEN_SCHOOL);

    // Page keys: two pages on April 5, three on January 15, none on June 15.
    struct {
        int month, day, start_page;
        const char* keys;
        int result_page, new_year_page;
    } pages[] = {
        {4, 5, 0, "tap DOWN\nwait 300\n", 1, 0},
        {4, 5, 0, "tap DOWN\nwait 300\ntap DOWN\nwait 300\n", 0, 0},
        {4, 5, 0, "tap UP\nwait 300\n", 1, 0},
        {1, 15, 0, "tap DOWN\nwait 300\ntap DOWN\nwait 300\n", 0, 2},
        {1, 15, 0, "tap DOWN\nwait 300\ntap DOWN\nwait 300\ntap DOWN\nwait 300\n", 0, 0},
        {1, 15, 0, "tap UP\nwait 300\n", 0, 2},
        {6, 15, 1, "tap DOWN\nwait 300\ntap UP\nwait 300\n", 1, 0},
    };
    for (const auto& c : pages) {
        reset_flags();
        current_month = c.month;
        current_day = c.day;
        result_page = c.start_page;
        std::string script = std::string(WAKE) + c.keys;
        run_loop(script.c_str());
        CHECK_EQ(result_page, c.result_page);
        CHECK_EQ(new_year_summary_page, c.new_year_page);
    }
}

// The news screen, then, as the main loop goes on after a pump, the MENU
// when the news left to it.
static void news_then_menu()
{
    news_screen_loop();
    Sleep(1);
    if (ProcessMessage() == 0 && screen_state == SCREEN_MENU)
        menu_screen_loop();
}

// MENU and then ルンルン休暇 clicked in one burst (the second click made
// while the first one's action still waited): the MENU opens and takes the
// second click as its first press, as when clicked slowly, and the holiday
// prompts come up.
static void test_click_burst_onto_the_menu()
{
    reset_flags();
    holiday_active = 0;
    entry_done = 0;
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(WAKE "click 10 8\nclick 260 505\ntext 0\ntap ENTER\ntext 4\ntap ENTER\n",
                                       "burst", err, sizeof err),
             0);
    news_then_menu();
    CHECK_EQ(holiday_active, 1);
    CHECK_EQ(screen_state, (int)SCREEN_HOLIDAY);
    CHECK_EQ(holiday_end_year, current_year);
    CHECK_EQ(holiday_end_month, 4);
}

// ---- content ---------------------------------------------------------------

static void test_rank_ascending()
{
    const double keys[] = {5, 3, 5, 3, 1, 3};
    int order[6];
    rank_ascending(order, keys, 6);
    const int expected[] = {4, 1, 3, 5, 0, 2};
    for (int i = 0; i < 6; ++i)
        CHECK_EQ(order[i], expected[i]);
}

static void test_title_streak()
{
    static RaceHistory h;
    for (int e = 0; e < HISTORY_EDITIONS; ++e)
        h.place_by_year[e] = 0;
    CHECK_EQ(count_title_streak(&h), HISTORY_EDITIONS);
    h.place_by_year[2] = 4;
    CHECK_EQ(count_title_streak(&h), 2);
    h.place_by_year[0] = -1;
    CHECK_EQ(count_title_streak(&h), 0);
}

static void test_league_standings()
{
    reset_world();
    current_month = 5;
    current_day = 15;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        league_division[u] = u / 10 + 1;
        league_points[u] = 0;
        league_standing_places[u] = -7;
    }
    // Division 1: universities 4 and 2 share the lead, 7 follows alone.
    league_points[2] = 30;
    league_points[4] = 30;
    league_points[7] = 25;
    league_points[1] = 10;
    draw_league_standings();
    CHECK_EQ(league_standing_places[2], 1);
    CHECK_EQ(league_standing_places[4], 1);
    CHECK_EQ(league_standing_places[7], 3);
    CHECK_EQ(league_standing_places[1], 4);
    CHECK_EQ(league_standing_places[0], 5);  // the six on 0 points share place 5
    CHECK_EQ(league_standing_places[9], 5);
    CHECK_EQ(league_standing_places[39], 1);  // division 4: all equal

    // Before the divisions are filled nothing is drawn or stored.
    league_division[0] = 0;
    league_standing_places[5] = -7;
    ClearDrawScreen();
    draw_league_standings();
    CHECK_EQ(league_standing_places[5], -7);
    int lit = 0;
    for (int y = 40; y < 700; ++y)
        for (int x = 0; x < 1024; ++x)
            lit += pixel(x, y) != 0;
    CHECK_EQ(lit, 0);
}

static int row_lit(int x1, int x2, int y1, int y2)
{
    int lit = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            lit += pixel(x, y) != 0;
    return lit;
}

static void test_final_table_and_qualifiers()
{
    // June 5: rows follow the stored places, not the points.
    reset_world();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        previous_league_division[u] = 0;
        previous_league_place[u] = 0;
    }
    previous_league_division[0] = 1;
    previous_league_place[0] = 3;
    previous_league_points[0] = 99;
    ClearDrawScreen();
    draw_league_final_table();
    CHECK(row_lit(10, 300, 160, 175) > 0);   // place 3 of division 1
    CHECK_EQ(row_lit(10, 300, 120, 135), 0);  // place 1 is empty
    CHECK_EQ(row_lit(10, 300, 140, 155), 0);  // place 2 is empty

    // June 25: place 3 held by nobody leaves its row empty.
    reset_world();
    universities[6].november_qualifier_history.place_by_year[0] = 0;
    universities[6].november_qualifier_history.time_by_year[0] = 3 * 3600 + 62.7;
    universities[2].november_qualifier_history.place_by_year[0] = 1;
    universities[9].november_qualifier_history.place_by_year[0] = 3;
    ClearDrawScreen();
    draw_november_qualifier_table();
    CHECK(row_lit(200, 600, 150, 165) > 0);
    CHECK(row_lit(200, 600, 174, 189) > 0);
    CHECK_EQ(row_lit(200, 600, 198, 213), 0);
    CHECK(row_lit(200, 600, 222, 237) > 0);
    CHECK_EQ(row_lit(200, 600, 246, 330), 0);
}

static void test_rankings()
{
    // April 5: freshmen by entry time; equal times keep pool order.
    reset_world();
    current_month = 4;
    current_day = 5;
    for (int i = 0; i < HS_RUNNERS; ++i)
        high_school_runners[i].entry_1500 = 400.0;
    high_school_runners[hs_index(30, 1)].entry_1500 = 250.5;
    high_school_runners[hs_index(20, 2)].entry_1500 = 260.0;
    high_school_runners[hs_index(10, 3)].entry_1500 = 260.0;
    high_school_runners[hs_index(40, 12)].entry_1500 = 100.0;  // a third-year does not count
    university_runners[25].entry_5000 = 820;
    university_runners[5].entry_5000 = 830;
    university_runners[15].entry_5000 = 830;
    university_runners[1500].entry_5000 = 700;  // a fourth-year does not count
    draw_freshman_rankings();
    CHECK_EQ(hs_sort_ids[0], hs_index(30, 1));
    CHECK_EQ(hs_sort_ids[1], hs_index(20, 2));  // lower pool index first
    CHECK_EQ(hs_sort_ids[2], hs_index(10, 3));
    CHECK_EQ(university_sort_ids[0], 25);
    CHECK_EQ(university_sort_ids[1], 5);
    CHECK_EQ(university_sort_ids[2], 15);
    CHECK_EQ(university_sort_ids[3], 0);

    // February 15, wind tolerance lowest first: fourth-years never appear,
    // equal values keep pool order.
    reset_world();
    current_month = 2;
    current_day = 15;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].wind_tolerance = 50;
    for (int i = 1200; i < UNIV_RUNNERS; ++i)
        university_runners[i].wind_tolerance = 1;  // grade 4
    university_runners[700].wind_tolerance = 3;
    university_runners[44].wind_tolerance = 3;
    draw_attribute_ranking();
    CHECK_EQ(university_sort_ids[0], 44);
    CHECK_EQ(university_sort_ids[1], 700);
    CHECK_EQ(university_sort_ids[2], 0);
    int fourth_year_in_top10 = 0;
    for (int p = 0; p < 10; ++p)
        fourth_year_in_top10 += university_runners[university_sort_ids[p]].grade == 4;
    CHECK_EQ(fourth_year_in_top10, 0);

    // January 25, willpower highest first.
    reset_world();
    current_month = 1;
    current_day = 25;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].willpower = i >= 1200 ? 99 : 10;
    university_runners[3].willpower = 98;
    draw_attribute_ranking();
    CHECK_EQ(university_sort_ids[0], 3);
    CHECK_EQ(university_sort_ids[1], 0);
}

// The race-day weather line from the weather log: the first record of the
// date, nothing for a date the log does not hold or without a log.
static void test_race_day_weather()
{
    char dir_template[] = "/tmp/kori_news_weather_XXXXXX";
    const char* dir = mkdtemp(dir_template);
    CHECK(dir != nullptr);
    char cwd[4096];
    if (!dir || !getcwd(cwd, sizeof cwd) || chdir(dir) != 0)
        return;
    const int no_log = draw_race_day_weather(1, 10, 5);
    CHECK_EQ(no_log, 0);
    mkdir("data", 0755);
    mkdir("data/tenki", 0755);
    const int records[3][5] = {{1, 10, 5, 3, 4}, {1, 10, 15, 0, 0}, {1, 10, 5, 1, 1}};
    FILE* f = std::fopen("data/tenki/tenki.dat", "wb");
    CHECK(f != nullptr);
    if (f) {
        std::fwrite(records, sizeof records, 1, f);
        std::fclose(f);
    }
    struct {
        int year, month, day;
        int lit;
    } cases[] = {{1, 10, 5, 1}, {1, 10, 15, 1}, {1, 10, 25, 0}, {2, 10, 5, 0}};
    for (const auto& c : cases) {
        game_mode = GAME_MODE_PLAYING;
        ClearDrawScreen();
        CHECK_EQ(draw_race_day_weather(c.year, c.month, c.day), 0);
        CHECK_EQ(row_lit(0, 300, 120, 136) > 0, c.lit == 1);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    }
    // 酷暑 and 暴風 of the first record, drawn like a text of their own.
    ClearDrawScreen();
    draw_race_day_weather(1, 10, 5);
    static unsigned shown[120][400];
    for (int y = 0; y < 120 && y + 120 < 768; ++y)
        for (int x = 0; x < 400; ++x)
            shown[y][x] = pixel(x, y + 120);
    ClearDrawScreen();
    unsigned grey = GetColor(200, 200, 200);
    DrawStringToHandle(0, 120, "開催日の天候　酷暑", grey, font_16);
    DrawStringToHandle(180, 120, "暴風", grey, font_16);
    int differ = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 400; ++x)
            differ += shown[y][x] != pixel(x, y + 120);
    CHECK_EQ(differ, 0);

    std::remove("data/tenki/tenki.dat");
    rmdir("data/tenki");
    rmdir("data");
    CHECK_EQ(chdir(cwd), 0);
    rmdir(dir);
}

static void test_notices()
{
    // The help lines of April 5 stand in the first season only.
    reset_world();
    current_month = 4;
    current_day = 5;
    current_year = 1;
    ClearDrawScreen();
    draw_news_notices();
    CHECK(row_lit(2, 400, 708, 724) > 0);
    CHECK(row_lit(2, 400, 728, 744) > 0);
    CHECK(row_lit(2, 400, 748, 764) > 0);
    current_year = 2;
    ClearDrawScreen();
    draw_news_notices();
    CHECK_EQ(row_lit(2, 400, 708, 744), 0);
    CHECK(row_lit(2, 400, 748, 764) > 0);
    // An empty cell draws nothing.
    current_month = 12;
    current_day = 5;
    ClearDrawScreen();
    draw_news_notices();
    CHECK(row_lit(2, 400, 708, 724) > 0);
    CHECK_EQ(row_lit(0, 1023, 728, 767), 0);
}

int main()
{
    CHECK_EQ(open_game_screen(), 0);
    test_advance_table();
    test_advance_messages();
    test_rank_ascending();
    test_title_streak();
    test_league_standings();
    test_final_table_and_qualifiers();
    test_rankings();
    test_notices();
    test_race_day_weather();
    test_loop_advance();
    test_loop_header_and_pages();
    test_click_burst_onto_the_menu();
    DxLib_End();
    return check_summary();
}
