// The start choices of a new game as the player makes them: a scripted easy
// start (editing mode, a university refused once and then taken, a school
// found by the arrow keys) and a scripted hard start (both lists), each from
// a freshly generated world to the opening day, on the headless backend.
#include <cstring>

#include "core/game_values.h"
#include "menu/new_game.h"
#include "menu/new_game_world.h"
#include "menu/start_screens.h"
#include "tests/check.h"
#include "tests/picker_fixture.h"

static int runs_grown(int university, int school)
{
    int n = 0;
    for (const UniversityRunner& r : university_runners)
        if (r.university == university)
            n += r.growth_steps;
    for (const HighSchoolRunner& r : high_school_runners)
        if (r.school == school)
            n += r.growth_steps;
    return n;
}

static void check_opening_day()
{
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK(current_year == 1 && current_month == 4 && current_day == 5);
    CHECK_EQ(new_game_in_progress, 0);
    CHECK_EQ(headless_script_line(), 0);  // every scripted input was taken
}

static void test_easy_start()
{
    CHECK_EQ(generate_new_world(), 1);
    script("click 410 505\nwait 300\n"           // 楽ちんスタート
           "click 410 505\nwait 300\n"           // コリマルモード
           "tap ENTER\nwait 300\n"               // introduction
           "tap DOWN\nwait 300\ntap DOWN\nwait 300\nclick 900 5\nwait 300\n"
           "click 210 305\nwait 300\n"           // いいえ: back into the picker
           "click 900 5\nwait 300\nclick 60 305\nwait 300\n"
           "tap UP\nwait 300\nclick 900 5\nwait 300\nclick 60 305\nwait 300\n"
           "text -123\ntap ENTER\nwait 300\n"    // salary
           "tap ENTER\n");                       // coaching tips
    CHECK_EQ(run_start_choices(), 1);
    CHECK_EQ(finish_new_world(1), 1);
    check_opening_day();
    CHECK(easy_start == 1 && edit_mode == 1);
    CHECK_EQ(player_university, 2);
    CHECK_EQ(player_high_school, 1740);
    CHECK(shown_university == 2 && shown_high_school == 1740);
    CHECK_EQ(universities[2].coach_salary, -123);
    CHECK(runs_grown(2, 1740) > 0);
    // The picker's confirmation set the funds by the facilities.
    int luxury = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        luxury += facility_defs[3].owned[u];
    CHECK_EQ(luxury, 1);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (facility_defs[3].owned[u])
            CHECK(universities[u].funds >= 14000);
}

static void test_hard_start()
{
    CHECK_EQ(generate_new_world(), 1);
    // The list opens on the page shown last (school 1740's); university 5.
    script("click 410 705\nwait 300\n"           // いばらの道スタート
           "tap ENTER\nwait 300\n"
           "click 10 180\nwait 300\nclick 60 305\nwait 300\n"
           "click 410 125\nwait 300\nclick 60 305\nwait 300\n"
           "text 777\ntap ENTER\nwait 300\n"
           "tap ENTER\n");
    CHECK_EQ(run_start_choices(), 1);
    CHECK_EQ(finish_new_world(1), 1);
    check_opening_day();
    CHECK(easy_start == 0 && edit_mode == 0);
    CHECK_EQ(player_university, 5);
    CHECK_EQ(player_high_school, 1740);
    CHECK_EQ(universities[5].coach_salary, 777);
    CHECK_EQ(universities[5].funds, 1000);
    CHECK_EQ(league_division[5], 4);
    CHECK_EQ(runs_grown(5, 1740), 0);
    int owned = 0;
    for (const FacilityDef& d : facility_defs)
        owned += d.owned[5];
    CHECK_EQ(owned, 0);
}

static void test_window_gone()
{
    CHECK_EQ(generate_new_world(), 1);
    script("click 410 505\nwait 300\nquit\n");
    CHECK_EQ(run_start_choices(), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
}

int main()
{
    start_platform();
    test_easy_start();
    test_hard_start();
    test_window_gone();
    return check_summary();
}
