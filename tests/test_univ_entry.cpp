// The October and November ekiden entries: the computer's two passes as
// tables on a fixture world, and the entry loops driven in-process on the
// headless platform with scripted input (announcement, leg cells, the check,
// the header exits, coming back, holiday and hand-over, a missing course).
// Screens are kept in univ_entry_shots/ of the build folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "entry/univ_entry.h"
#include "entry/univ_lineups.h"
#include "platform/headless.h"
#include "season/holiday.h"
#include "season/turn.h"
#include "team/univ_roster.h"
#include "tests/check.h"
#include "tests/team_fixture.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

static std::string shot_dir;

static void shot(const char* name)
{
    std::string path = shot_dir + "/" + name + ".png";
    CHECK_EQ(headless_save_png(path.c_str()), 0);
}

// The pool index of the k-th runner (0-based, pool order) of a university.
static int runner_of(int u, int k)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].university == u && k-- == 0)
            return i;
    return -1;
}

static int& oct_slot(int r)
{
    return university_runners[r].october_leg[university_runners[r].grade - 1];
}

static int& nov_slot(int r)
{
    return university_runners[r].november_leg[university_runners[r].grade - 1];
}

static void set_field(int october, int november)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].runs_october = october;
        universities[u].runs_november = november;
    }
}

// ---- the computer's passes -----------------------------------------------------------

static void test_estimate()
{
    UniversityRunner& r = university_runners[5];
    r.curve_a = 1.234567e-6;
    r.curve_b = 0.1571234;
    r.tenacity = 37;
    r.spurt = 81;
    r.injured = 0;
    struct Case {
        double d, tau;
    } cases[] = {{5800, 0}, {8500, 0}, {10000, 0}, {14999, 0}, {18000, 0.9183676530612246}, {21097.5, 1.8665819387755103}};
    for (const Case& c : cases) {
        double want = compute_distance_offset(c.d) +
                      (r.spurt * -0.32653061224489793 + ((r.curve_a * c.d * c.d + r.curve_b * c.d) + (99 - r.tenacity) * c.tau));
        double got = estimate_univ_leg_time(5, c.d);
        CHECK(got == want);  // bit for bit
    }
    r.injured = 1;
    CHECK(estimate_univ_leg_time(5, 8500) == 360001.0);
    r.injured = 0;
}

static void test_october_pass()
{
    fill_team_fixture();
    set_field(1, 0);
    universities[4].runs_october = 0;
    // u0: all equal: the first six in pool order in pass order 3,6,1,2,4,5区.
    // u1: every runner injured but six; the fastest of all is injured, one
    //     of the six healthy is very slow.
    int star = runner_of(1, 39), slow = runner_of(1, 3);
    for (int k = 0; k < 40; ++k)
        university_runners[runner_of(1, k)].injured = k < 6 ? 0 : 1;
    university_runners[star].curve_a = 0.9e-6;
    university_runners[slow].curve_a = 2.5e-6;
    // u2: one runner best at every distance takes 3区 and nothing else.
    int ace = runner_of(2, 20);
    university_runners[ace].curve_a = 1.0e-6;
    // u5: a runner of grade 7 (damaged) is fastest: left out, his slots untouched.
    int broken = runner_of(5, 0);
    university_runners[broken].grade = 7;
    university_runners[broken].curve_a = 0.8e-6;
    // u6: a second-year's first-year slot is last season's record.
    int second = runner_of(6, 12);
    CHECK_EQ(university_runners[second].grade, 2);
    university_runners[second].october_leg[0] = 3;

    clear_univ_legs(&UniversityRunner::october_leg);
    assign_october_computer_legs();

    static const int pass_legs[6] = {2, 5, 0, 1, 3, 4};
    for (int k = 0; k < 6; ++k)
        CHECK_EQ(oct_slot(runner_of(0, k)), pass_legs[k]);
    for (int k = 6; k < 40; ++k)
        CHECK_EQ(oct_slot(runner_of(0, k)), -1);
    CHECK_EQ(oct_slot(star), -1);
    CHECK(oct_slot(slow) >= 0);
    for (int k = 0; k < 6; ++k)
        CHECK(oct_slot(runner_of(1, k)) >= 0);
    CHECK_EQ(oct_slot(ace), 2);
    CHECK_EQ(oct_slot(runner_of(2, 0)), 5);  // the next by pool order takes 6区
    for (int k = 0; k < 40; ++k)
        CHECK_EQ(oct_slot(runner_of(4, k)), -1);
    for (int g = 0; g < UNIV_GRADES; ++g)
        CHECK_EQ(university_runners[broken].october_leg[g], -1);
    CHECK_EQ(oct_slot(runner_of(5, 1)), 2);
    CHECK_EQ(university_runners[second].october_leg[0], 3);
    // Every university in the field: legs 0..5 once each.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int count[6] = {0, 0, 0, 0, 0, 0}, other = 0;
        for (int k = 0; k < 40; ++k) {
            int r = runner_of(u, k);
            if (university_runners[r].grade < 1 || university_runners[r].grade > 4)
                continue;
            int s = oct_slot(r);
            if (s >= 0 && s < 6)
                ++count[s];
            else if (s != -1)
                ++other;
        }
        for (int i = 0; i < 6; ++i)
            CHECK_EQ(count[i], u == 4 ? 0 : 1);
        CHECK_EQ(other, 0);
    }
}

static void test_november_pass()
{
    fill_team_fixture();
    set_field(0, 1);
    // u0: the quickest on paper has no tenacity: over 18 km the tenacious
    //     take 7区 and 8区, over 10 km he is best and takes 3区.
    int quick = runner_of(0, 30), steady1 = runner_of(0, 31), steady2 = runner_of(0, 32);
    university_runners[quick].curve_a = 1.26e-6;
    university_runners[quick].tenacity = 1;
    university_runners[steady1].curve_a = university_runners[steady2].curve_a = 1.28e-6;
    university_runners[steady1].tenacity = university_runners[steady2].tenacity = 99;
    // u1: spurt counts at 10 km too: two equal runners, the later one with more spurt.
    int spurter = runner_of(1, 25);
    university_runners[spurter].spurt = 99;
    clear_univ_legs(&UniversityRunner::november_leg);
    assign_november_computer_legs();

    CHECK_EQ(nov_slot(steady1), 6);
    CHECK_EQ(nov_slot(steady2), 7);
    CHECK_EQ(nov_slot(quick), 2);
    CHECK(estimate_univ_leg_time(quick, 10000) < estimate_univ_leg_time(steady1, 10000));
    CHECK(estimate_univ_leg_time(quick, 18000) > estimate_univ_leg_time(steady1, 18000));
    CHECK_EQ(nov_slot(spurter), 6);  // best at 18 km too
    // The rest of u1 in pool order: 8区, then 3,2,1,4,5,6区.
    static const int order[7] = {7, 2, 1, 0, 3, 4, 5};
    for (int k = 0; k < 7; ++k)
        CHECK_EQ(nov_slot(runner_of(1, k)), order[k]);
    CHECK_EQ(nov_slot(runner_of(1, 7)), -1);
}

// ---- the loops -------------------------------------------------------------------------

static void script(const std::string& text)
{
    load_script(text.c_str());
}

// The middle of a row's text line: 40 rows 18 px apart, or 20 rows 30 px apart.
static int row_y(int row, int paged = 0)
{
    return 50 + (paged ? 30 : 18) * row + 5;
}

static std::string click_row(int row, int times, const char* how = "click", int paged = 0)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += std::string(how) + " 20 " + std::to_string(row_y(row, paged)) + "\nwait 300\n";
    return s;
}

static void entry_world()
{
    fill_team_fixture();
    set_field(1, 1);
    universities[7].runs_october = 0;
    holiday_active = 0;
    no_university_coaching = 0;
    entry_done = 0;
    runner_list_view = 5;
    university_list_sort_key = 0;
    university_list_paged = 0;
    university_list_page = 0;
    current_month = 10;
    current_day = 5;
}

static int player_legs_set()
{
    int n = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        n += university_runners[i].university == player_university && oct_slot(i) != -1;
    return n;
}

static void test_october_loop()
{
    entry_world();
    game_mode = GAME_MODE_ADVANCE;
    // Announcement, the screen's first key, row 0 left once (1区), row 1
    // right once (from 不出場 round to 6区), then 学校画面.
    script("tap SPACE\nwait 600\ntap SPACE\nwait 300\n" + click_row(0, 1) + click_row(1, 1, "rclick") +
           "shot october_two_legs\nclick 160 8\n");
    october_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_SCHOOL);
    CHECK_EQ(entry_done, 1);
    CHECK_EQ(course_leg_count, 6);
    int r0 = list_row_runners[0], r1 = list_row_runners[1];
    CHECK_EQ(oct_slot(r0), 0);
    CHECK_EQ(oct_slot(r1), 5);
    CHECK_EQ(player_legs_set(), 2);
    CHECK_EQ(oct_slot(runner_of(7, 0)), -1);   // outside the field
    CHECK_EQ(oct_slot(runner_of(0, 0)), 2);    // the computer's line-up
    // A mark in another line-up shows that no new line-ups are made.
    oct_slot(runner_of(0, 39)) = 4;

    // Back on the same date: no announcement (one flip: the screen), 3区
    // with two runners refused, one of them off again, then accepted.
    for (int row = 2; row < 6; ++row)
        oct_slot(list_row_runners[row]) = row - 1;  // 2区 .. 5区
    oct_slot(list_row_runners[6]) = 2;              // a second 3区
    game_mode = GAME_MODE_ADVANCE;
    uint64_t flips = headless_frame_count();
    script("wait 300\nshot october_again\ntap SPACE\nwait 300\ntap ENTER\nwait 300\nshot october_check_message\ntap SPACE\nwait 300\n" +
           click_row(6, 4) + "tap ENTER\nwait 300\n");
    october_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(oct_slot(list_row_runners[6]), -1);
    CHECK_EQ(oct_slot(runner_of(0, 39)), 4);
    CHECK_EQ(player_legs_set(), 6);
    // the screen, the message, its redraw and four cell redraws (the
    // second 3区 went through 4..6区 to 不出場)
    CHECK_EQ((int)(headless_frame_count() - flips), 1 + 1 + 1 + 4);

    // Each header exit returns 10 with its screen.
    struct Exit {
        int x, screen;
    } exits[5] = {{10, SCREEN_MENU}, {80, SCREEN_PLAYER}, {160, SCREEN_SCHOOL}, {240, SCREEN_PREVIOUS_RACE}, {320, SCREEN_RECORDS}};
    for (const Exit& e : exits) {
        game_mode = GAME_MODE_ADVANCE;
        screen_state = -5;
        shown_university_runner = runner_of(9, 3);
        shown_university = 0;
        script("tap SPACE\nwait 300\nclick " + std::to_string(e.x) + " 8\n");
        october_ekiden_entry_loop();
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK_EQ(screen_state, e.screen);
        if (e.screen == SCREEN_PLAYER)
            CHECK_EQ(shown_university, 9);
    }
    // A name opens the player screen on him.
    game_mode = GAME_MODE_ADVANCE;
    player_screen_kind = 0;
    script("tap SPACE\nwait 300\nclick 100 " + std::to_string(row_y(3)) + "\n");
    october_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(player_screen_kind, 1);
    CHECK_EQ(shown_university_runner, list_row_runners[3]);
    CHECK_EQ(shown_university, player_university);
    CHECK_EQ(player_legs_set(), 6);
}

// Left past the last leg gives 不出場, right from 不出場 the last leg; the
// paged view with a second runner on 1区; the course page and back.
static void test_cells_and_shots()
{
    entry_world();
    entry_done = 1;
    course_leg_count = 6;
    game_mode = GAME_MODE_ADVANCE;
    std::string s = "tap SPACE\nwait 300\n";
    s += click_row(0, 6) + "shot cell_last_leg\n";
    s += click_row(0, 1) + "shot cell_left_wraps\n";
    s += click_row(0, 1, "rclick") + "shot cell_right_wraps\n";
    s += "click 450 8\nwait 300\n";                   // 20 rows a page
    s += click_row(1, 1, "click", 1) + click_row(2, 1, "click", 1) + "shot paged_two_on_1ku\n";
    s += "click 620 8\nwait 300\nshot course_page\nclick 20 25\nwait 300\nclick 20 25\nwait 300\nshot course_page_back\n";   // course page and back
    s += "click 160 8\n";
    script(s);
    october_ekiden_entry_loop();
    int first = list_row_runners[0];
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(university_list_paged, 1);
    CHECK_EQ(oct_slot(first), 5);        // 6 left = 6区, 7th = 不出場, right = 6区
    CHECK_EQ(oct_slot(list_row_runners[1]), 0);
    CHECK_EQ(oct_slot(list_row_runners[2]), 0);
    // Page 0 fills rows 0..19 only.
    CHECK(list_row_runners[19] >= 0);
    CHECK_EQ(list_row_runners[20], -1);

    // The saved frames: the 40-row view, the paged view with 複数選択中.
    university_list_paged = 0;
    draw_october_ekiden_entry();
    shot("october_40_rows");
    university_list_paged = 1;
    draw_october_ekiden_entry();
    shot("october_paged_summary");
    university_list_page = 1;
    draw_october_ekiden_entry();
    CHECK(list_row_runners[39] >= 0 && list_row_runners[0] >= 0);  // page 1 fills all 40
    shot("october_paged_page2");
    university_list_page = 0;
    nov_slot(list_row_runners[0]) = 7;
    course_leg_count = 8;
    draw_november_ekiden_entry();
    shot("november_paged_summary");
}

// Holiday, or the university handed to the computer: no screen, and the
// computer's line-up of the player's university stands.
static void test_no_screen()
{
    for (int c = 0; c < 2; ++c) {
        entry_world();
        holiday_active = c == 0;
        no_university_coaching = c == 1;
        game_mode = GAME_MODE_ADVANCE;
        script("");   // any pump would fail: nothing may wait for input
        uint64_t flips = headless_frame_count();
        november_ekiden_entry_loop();
        CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
        CHECK_EQ(entry_done, 1);
        CHECK_EQ(course_leg_count, 8);
        CHECK_EQ((int)(headless_frame_count() - flips), 0);
        int legs[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < UNIV_RUNNERS; ++i)
            if (university_runners[i].university == player_university && nov_slot(i) >= 0 && nov_slot(i) < 8)
                ++legs[nov_slot(i)];
        for (int l = 0; l < 8; ++l)
            CHECK_EQ(legs[l], 1);
    }
    holiday_active = 0;
    no_university_coaching = 0;
    // Not in the field: the preparation runs, the player's line-up is cleared, no screen.
    entry_world();
    universities[player_university].runs_october = 0;
    game_mode = GAME_MODE_ADVANCE;
    script("");
    october_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(entry_done, 1);
    CHECK_EQ(player_legs_set(), 0);
}

static void test_missing_course()
{
    entry_world();
    std::error_code ec;
    fs::remove("data/kukansuu/ekiden10/kukansuu.txt", ec);
    game_mode = GAME_MODE_ADVANCE;
    oct_slot(runner_of(0, 0)) = 3;   // last season's line-up must not be touched
    script("tap SPACE\nwait 600\ntap SPACE\nwait 300\n");
    october_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(entry_done, 0);
    CHECK_EQ(oct_slot(runner_of(0, 0)), 3);
    CHECK_EQ(oct_slot(runner_of(0, 1)), -1);
}

// On their dates the turn runs the race's entry, then its driver: in holiday
// mode the computer enters every team of the field and the race is run and
// recorded without a screen but the progress lines.
static void test_turn_runs_races()
{
    for (int month : {10, 11}) {
        entry_world();
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            universities[u].runs_october = u < 10;
            universities[u].runs_november = u < 15;
        }
        current_month = month;
        holiday_active = 1;
        holiday_end_year = current_year + 1;
        holiday_end_month = 4;
        entry_done = race_simulated = university_event_done = 0;   // a new turn
        game_mode = GAME_MODE_ADVANCE;
        script("wait 100000000\n");
        CHECK_EQ(run_event_of_date(), 1);
        CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
        // The event is over: marked done, no entry left open.
        CHECK(entry_done == 0 && race_simulated == 1 && university_event_done == 1);
        int placed = 0;
        for (const University& u : universities) {
            const RaceHistory& h = month == 10 ? u.october_history : u.november_history;
            placed += h.place_by_year[0] >= 0;
        }
        CHECK_EQ(placed, month == 10 ? 10 : 15);
        holiday_active = 0;
    }
}

int main()
{
    const char* bin = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(bin ? bin : ".") + "/univ_entry_shots";
    if (!enter_temp_runtime())
        return 1;
    start_platform();
    fs::create_directories(shot_dir);
    headless_set_shot_dir(shot_dir.c_str());
    test_estimate();
    test_october_pass();
    test_november_pass();
    test_october_loop();
    test_cells_and_shots();
    test_no_screen();
    test_turn_runs_races();
    test_missing_course();
    return check_summary();
}
