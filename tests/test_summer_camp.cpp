// The summer camp on a whole world: holiday turns up to August 5, then the
// turn of that date played with scripted input on the headless backend: the
// days, "全て参加", an injured camper and a shortage refused, leaving through
// 学校画面 and coming back, "いいえ" asking the days again, the confirmation,
// and the camp the turn then runs. Also: debts with no campers, and no
// screen in holiday mode. Screens go to summer_camp_shots/ of the build folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "season/summer_camp.h"
#include "team/univ_roster.h"
#include "tests/season_fixture.h"

namespace fs = std::filesystem;

static void script(const std::string& text)
{
    char error[128];
    int r = headless_load_script_text(text.c_str(), "camp", error, sizeof error);
    CHECK_EQ(r, 0);
    if (r != 0)
        std::fprintf(stderr, "%s\n", error);
}

static std::string cell(int row, const char* how = "click")
{
    return std::string(how) + " 20 " + std::to_string(50 + 18 * row + 5) + "\nwait 300\n";
}

static int campers(int u)
{
    int n = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        n += university_runners[i].university == u && university_runners[i].summer_camp_entry == 1;
    return n;
}

static std::string taps(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "wait 300\ntap ENTER\n";
    return s;
}

int main()
{
    const char* bin = std::getenv("KORI_BINARY_DIR");
    std::string shots = std::string(bin ? bin : ".") + "/summer_camp_shots";
    std::string root = enter_season_world(805);
    fs::create_directories(shots);
    headless_set_shot_dir(shots.c_str());
    joint_practice_recruit_auto = 0;

    // Holiday turns until the new date of August 5.
    start_holiday(0, 8);
    script(taps(5));  // the holiday's closing message
    run_season_loop(40, [](int) {}, [](int) {});
    CHECK(current_month == 8 && current_day == 5);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    const int me = player_university;
    facility_defs[11].owned[me] = 0;
    facility_defs[11].owned[5] = 1;
    university_list_paged = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].university == me)
            university_runners[i].injured = 0;
    int list[40];
    CHECK_EQ(order_univ_roster(me, list), 40);
    int hurt = list[2], stays = list[5];
    university_runners[hurt].injured = 1;
    universities[me].funds = 380;   // 38 campers for 10 days, exactly

    // The days, everybody in, the injured camper refused and taken out, then away to 学校画面.
    game_mode = GAME_MODE_ADVANCE;
    script("wait 300\nshot camp_days\ntext 10\ntap ENTER\nwait 300\ntap SPACE\nwait 300\nclick 20 22\nwait 300\n"
           "shot camp_all_in\ntap ENTER\nwait 300\nshot camp_injured\ntap SPACE\nwait 300\n" + cell(2) +
           "click 160 8\n");
    advance_turn();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_SCHOOL);
    CHECK_EQ(entry_done, 1);
    CHECK(current_month == 8 && current_day == 5);
    CHECK_EQ(universities[me].summer_camp_days, 10);
    CHECK_EQ(campers(me), 39);
    CHECK_EQ(university_runners[hurt].summer_camp_entry, 0);
    CHECK_EQ(universities[me].funds, 380);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (u != me) {
            CHECK_EQ(universities[u].summer_camp_days, facility_defs[11].owned[u] == 1 ? 40 : 30);
            CHECK_EQ(campers(u), 40);
        }

    static double curve_before[UNIV_RUNNERS];
    static double curve_b_before[UNIV_RUNNERS];
    static int funds_before[NUM_UNIVERSITIES];
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        curve_before[i] = university_runners[i].curve_a;
        curve_b_before[i] = university_runners[i].curve_b;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        funds_before[u] = universities[u].funds;
    int healthy5 = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        healthy5 += university_runners[i].university == 5 && university_runners[i].injured != 1;

    // Back: the same roster; 39 campers are one too many for the money;
    // one out with the right button; いいえ asks the days again; はい.
    game_mode = GAME_MODE_ADVANCE;
    script("wait 300\nshot camp_again\ntap SPACE\nwait 300\ntap ENTER\nwait 300\nshot camp_shortage\ntap SPACE\n"
           "wait 300\n" + cell(5, "rclick") + "tap ENTER\nwait 300\nclick 420 405\nwait 300\nshot camp_days_again\n"
           "text 10\ntap ENTER\nwait 300\ntap ENTER\nwait 300\nshot camp_confirm\ntap ENTER\n" + taps(40));
    advance_turn();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK(current_month == 8 && current_day == 15);
    CHECK_EQ(university_runners[stays].summer_camp_entry, 0);
    CHECK_EQ(campers(me), 38);
    CHECK_EQ(funds_before[me] - universities[me].funds, 38 * 10);
    CHECK_EQ(funds_before[5] - universities[5].funds, 40 * healthy5);   // the lodge: 40 days
    // Growth steps that neither hit nor drift (a runner at his target
    // distance) leave the curve alone; nearly every camper still moved.
    int campers_grown = 0, campers_all = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        if (r.summer_camp_entry != 1 || r.injured == 1 || university_special_training[i] != 0)
            continue;
        ++campers_all;
        campers_grown += r.curve_a != curve_before[i] || r.curve_b != curve_b_before[i];
    }
    CHECK(campers_all > 1500 && campers_grown * 100 >= campers_all * 95);

    // Debts and no campers: nothing to pay, so the camp is accepted.
    entry_done = 0;
    game_mode = GAME_MODE_ADVANCE;
    universities[me].funds = -100;
    script("text 5\ntap ENTER\nwait 300\ntap SPACE\nwait 300\ntap ENTER\nwait 300\ntap ENTER\nwait 300\n");
    summer_camp_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(universities[me].summer_camp_days, 5);
    CHECK_EQ(campers(me), 0);
    CHECK_EQ(universities[me].funds, -100);

    // Holiday: no screen; the player's university camps the longest with everybody.
    entry_done = 0;
    holiday_active = 1;
    script("");
    summer_camp_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(universities[me].summer_camp_days, 30);
    CHECK_EQ(campers(me), 40);
    holiday_active = 0;

    leave_season_world(root);
    return check_summary();
}
