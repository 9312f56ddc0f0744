// The live race view's position at the clock on a small hand-made race
// (clock 0, a step's exact end, a leg change, the finish, three teams home,
// equal distances, a university outside the field), the camera and panel
// keys (the 8/2 ring over a scattered field, T, Y, top-down keys), and the
// drawn texts of the top block, the gap and record lines, the runner card
// and the side panels.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "race_view/view_keys.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/race_view_fixture.h"

// The view state as the program starts, and what opening a view resets.
static void test_view_state()
{
    CHECK(race_clock == 0.0 && race_paused == 0 && seconds_per_frame == 1.0 && replay_speed_level == 0);
    CHECK(view_3d == 1 && top_down_view == 0 && camera_x == 0.0f && camera_z == 0.0f);
    CHECK(camera_height == 2500.0f && camera_heading == 1);
    CHECK(followed_team == -1 && followed_place == 0);
    CHECK(fixed_point_mode == 0 && fixed_point_leg == 0 && fixed_point_step == 0 && fixed_point_distance == 0.0);
    CHECK(fixed_point_order == 0 && fixed_point_direction == 0 && info_panel_shown == 0);
    CHECK(world_units_per_metre == 10.0 && runner_model_scale == 1.0 && race_view_setting == 5);

    make_race_fixture();
    univ_race = &univ_races[UNIV_RACE_NOVEMBER];
    race_clock = 900.0;
    race_paused = 0;
    fixed_point_mode = fixed_point_leg = fixed_point_step = 1;
    fixed_point_distance = 1100.0;
    top_down_view = 1;
    camera_x = camera_z = 5.0f;
    camera_height = 100.0f;
    camera_heading = 0;
    view_3d = 0;
    start_univ_live_view();
    CHECK(race_clock == 0.0 && race_paused == 1 && race_simulated == 1);
    CHECK(fixed_point_mode == 0 && fixed_point_leg == 0 && fixed_point_step == 0 && fixed_point_distance == 0.0);
    CHECK(top_down_view == 0 && camera_x == 0.0f && camera_z == 0.0f && camera_height == 2500.0f);
    CHECK(followed_team == 3 && followed_place == -1);
    CHECK(camera_heading == 0 && view_3d == 0);   // kept from the last view
    player_university = 0;                         // not in the November field
    start_univ_live_view();
    CHECK(followed_team == -1 && followed_place == 0);
}

static void positions()
{
    UnivRaceSource s = fx_source();
    compute_univ_positions(november_ekiden_live, s);
}

static void test_clock_zero()
{
    make_race_fixture();
    race_clock = 0.0;
    positions();
    for (int k = 0; k < FX_TEAMS; ++k) {
        int u = FX_FIRST + k;
        CHECK_EQ(university_order[k], u);
        CHECK_EQ(team_place[u], k);
        CHECK_EQ(team_current_leg[u], 0);
        CHECK(team_distance[u] == 0.0);
        CHECK_EQ(team_finished[u], 0);
        CHECK(team_slope[u] == 1.0);
    }
    CHECK_EQ(view_leg_start_step, 0);
    // Outside the field: behind the field in number order, no place.
    CHECK_EQ(university_order[FX_TEAMS], 0);
    CHECK_EQ(university_order[FX_TEAMS + 1], FX_FIRST + FX_TEAMS);
    CHECK_EQ(team_place[0], -1);
    CHECK_EQ(team_current_leg[0], -1);
    CHECK(team_distance[0] == 0.0 && team_altitude[0] == 0.0);
}

static void test_step_ends()
{
    make_race_fixture();
    // Team 3 runs a step in 23 s: at 115 s it has run exactly five steps.
    race_clock = 5 * fx_step(3);
    positions();
    CHECK(team_distance[3] == 500.0);
    CHECK_EQ(team_current_leg[3], 0);
    CHECK_EQ(team_map_x[3], 25);
    CHECK(std::fabs(team_altitude[3] - 5.0) < 1e-9);
    // Half way through the next step.
    race_clock = 5.5 * fx_step(3);
    positions();
    CHECK(std::fabs(team_distance[3] - 550.0) < 1e-9);
    CHECK(std::fabs(team_altitude[3] - 5.5) < 1e-9);
    CHECK_EQ(team_map_x[3], 25);
    // The exact end of leg 1: fraction 0 of the first step of leg 2.
    race_clock = 10 * fx_step(3);
    positions();
    CHECK(team_distance[3] == 1000.0);
    CHECK_EQ(team_current_leg[3], 1);
    CHECK_EQ(team_map_x[3], 50);
    CHECK(std::fabs(team_slope[3] - -0.46) < 1e-9);
}

static void test_finish_and_places()
{
    make_race_fixture();
    // Team 1's whole race: it is home at the clock equal to its total.
    race_clock = fx_course_steps * fx_step(1);
    positions();
    CHECK_EQ(team_finished[1], 1);
    CHECK_EQ(team_current_leg[1], -1);
    CHECK(team_distance[1] == 0.0);
    CHECK_EQ(team_map_x[1], 0);
    CHECK_EQ(team_place[1], 0);
    CHECK_EQ(view_leg_start_step, 1);
    CHECK(std::fabs(team_altitude[1] - (10 * 1.0 + 213 * -0.46)) < 1e-6);
    CHECK(team_slope[1] == 0.0);

    // Three home, with final places 2, 0, 1 from the race history: the
    // running teams hold places 3, 4, 5, ... by distance.
    universities[1].november_history.place_by_year[0] = 2;
    universities[2].november_history.place_by_year[0] = 0;
    universities[3].november_history.place_by_year[0] = 1;
    race_clock = fx_course_steps * fx_step(3);
    positions();
    CHECK_EQ(view_leg_start_step, 3);
    CHECK_EQ(team_place[1], 2);
    CHECK_EQ(team_place[2], 0);
    CHECK_EQ(team_place[3], 1);
    for (int u = 4; u <= 15; ++u)
        CHECK_EQ(team_place[u], u - 1);
    // In the 2-D order the finished teams sit behind the runners, by number.
    CHECK_EQ(university_order[0], 4);
    CHECK_EQ(university_order[12], 1);
    CHECK_EQ(university_order[14], 3);
    // The 3-D order moves them past the finish by final place.
    UnivRaceSource s = fx_source();
    move_finished_past_finish(november_ekiden_live, s);
    CHECK_EQ(university_order[0], 2);
    CHECK_EQ(university_order[1], 3);
    CHECK_EQ(university_order[2], 1);
    CHECK_EQ(university_order[3], 4);
    CHECK(team_distance[2] == 23500.0 + 400.0);
    CHECK(team_distance[1] == 23500.0 + 380.0);
    CHECK_EQ(team_place[4], 3);
}

static void test_equal_distances()
{
    make_race_fixture();
    // Team 9 runs exactly like team 8: the lower number stays ahead.
    for (int k = 0; k < FX_LEGS; ++k)
        for (int i = 0; i < fx_leg_length[k]; ++i)
            universities[9].step_team_time[k][i] = fx_step(8);
    race_clock = 1234.5;
    positions();
    CHECK(team_distance[8] == team_distance[9]);
    CHECK_EQ(university_order[7], 8);
    CHECK_EQ(university_order[8], 9);
    CHECK_EQ(team_place[8], 7);
    CHECK_EQ(team_place[9], 8);
}

// Keys 2 and 8 over a field of 15 scattered universities, T and Y.
static void test_target_keys()
{
    make_race_fixture();
    const int field[15] = {2, 5, 6, 9, 11, 14, 17, 20, 22, 25, 28, 31, 33, 36, 39};
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_november = 0;
    for (int u : field)
        universities[u].runs_november = 1;
    UnivRaceSource s = fx_source();
    const UnivRaceKind& kind = november_ekiden_live;

    view_key_follow_leader();
    CHECK(followed_place == 0 && followed_team == -1);
    for (int p = 1; p <= 14; ++p) {
        view_key_next_target(kind, s);
        CHECK(followed_place == p && followed_team == -1);
    }
    for (int u : field) {
        view_key_next_target(kind, s);
        CHECK(followed_team == u && followed_place == -1);
    }
    view_key_next_target(kind, s);
    CHECK(followed_place == 0 && followed_team == -1);
    // Backwards: place 0 goes to the highest-numbered university, and on.
    for (int i = 14; i >= 0; --i) {
        view_key_previous_target(kind, s);
        CHECK(followed_team == field[i] && followed_place == -1);
    }
    view_key_previous_target(kind, s);
    CHECK(followed_place == 14 && followed_team == -1);
    view_key_previous_target(kind, s);
    CHECK_EQ(followed_place, 13);

    // Y: the player's university when it runs; otherwise the target stays.
    player_university = 5;
    fixed_point_mode = 1;
    view_key_follow_player(kind, s);
    CHECK(followed_team == 5 && followed_place == -1 && fixed_point_mode == 0);
    view_key_follow_leader();
    player_university = 3;
    fixed_point_mode = 1;
    view_key_follow_player(kind, s);
    CHECK(followed_place == 0 && followed_team == -1 && fixed_point_mode == 0);

    // An empty field: the ring is just the places.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_november = 0;
    followed_place = 14;
    followed_team = -1;
    view_key_next_target(kind, s);
    CHECK(followed_place == 0 && followed_team == -1);
    view_key_previous_target(kind, s);
    CHECK_EQ(followed_place, 14);
}

static void test_camera_keys()
{
    make_race_fixture();
    camera_heading = 0;
    view_key_move_top_down(1, 0, 0);
    CHECK(camera_x == -100.0f);
    view_key_move_top_down(1, 1, 0);
    CHECK(camera_x == -1100.0f);
    view_key_move_top_down(1, 0, 1);
    CHECK(camera_x == -11100.0f);
    view_key_move_top_down(1, 1, 1);
    CHECK(camera_x == -11100.0f);
    view_key_move_top_down(0, 0, 0);
    CHECK(camera_x == -11000.0f);
    view_key_toggle_heading();
    CHECK_EQ(camera_heading, 1);
    view_key_move_top_down(1, 0, 0);
    CHECK(camera_x == -10900.0f);
    camera_height = 9450.0f;
    view_key_raise_camera(1);
    view_key_raise_camera(1);
    CHECK(camera_height == 9500.0f);
    camera_height = 50.0f;
    view_key_raise_camera(0);
    view_key_raise_camera(0);
    CHECK(camera_height == 0.0f);
    view_key_reset_top_down();
    CHECK(camera_x == 0.0f && camera_height == 2500.0f && camera_z == 0.0f);
    view_key_toggle_zoom();
    CHECK(world_units_per_metre == 30.0 && runner_model_scale == 3.0);
    view_key_toggle_zoom();
    CHECK(world_units_per_metre == 10.0 && runner_model_scale == 1.0);
    view_key_toggle_top_down();
    CHECK_EQ(top_down_view, 1);
    view_key_toggle_top_down();
    CHECK_EQ(top_down_view, 0);
}

// One 3-D frame's lines without the scene: position, 3-D order, top block, panels.
static void draw_lines()
{
    UnivRaceSource s = fx_source();
    fx_texts.clear();
    compute_univ_positions(november_ekiden_live, s);
    move_finished_past_finish(november_ekiden_live, s);
    draw_univ_top_block(november_ekiden_live, s);
    draw_univ_panels(november_ekiden_live, s);
}

static void test_gap_and_record_lines()
{
    make_race_fixture();
    race_clock = 3000.0;
    followed_team = -1;
    followed_place = 0;
    draw_lines();
    CHECK(fx_find("トップから0m") != nullptr);
    CHECK_EQ(fx_count_prefix("前"), 0);
    CHECK(fx_find("後649m") != nullptr);   // 14285.7 m and 13636.4 m
    CHECK_EQ(fx_count_prefix("9位から"), 1);
    // No record lines in year 1.
    CHECK_EQ(fx_count_prefix("+"), 0);

    // The 8th team 120 m ahead of the 9th; the 9th 80 m behind the 8th.
    UnivRaceSource s = fx_source();
    compute_univ_positions(november_ekiden_live, s);
    team_distance[university_order[7]] = 5000.0;
    team_distance[university_order[8]] = 4880.0;
    followed_place = 7;
    fx_texts.clear();
    draw_univ_top_block(november_ekiden_live, s);
    CHECK(fx_find("9位から-120m") != nullptr);
    team_distance[university_order[8]] = 4920.0;
    followed_place = 8;
    fx_texts.clear();
    draw_univ_top_block(november_ekiden_live, s);
    CHECK(fx_find("8位から80m") != nullptr);
    // The last of the 15 has no team behind.
    followed_place = 14;
    fx_texts.clear();
    draw_univ_top_block(november_ekiden_live, s);
    CHECK_EQ(fx_count_prefix("後"), 0);
    CHECK_EQ(fx_count_prefix("前"), 1);

    // Year 2, team 3 level with the record team at its last whole 100 m.
    current_year = 2;
    race_record_split_year = 1;
    std::strcpy(race_record_split_team, "RecU");
    for (int k = 0; k < MAX_LEGS; ++k)
        for (int i = 0; i < MAX_LEG_STEPS; ++i) {
            race_record_splits[k][i] = universities[3].step_team_time[k][i];
            leg_record_splits[k][i] = fx_step(3) + 1.0;
        }
    leg_record_split_years[1] = 1;
    std::strcpy(leg_record_split_holders[1], "Holder");
    std::strcpy(leg_record_split_teams[1], "RecU");
    leg_record_split_grades[1] = 4;
    followed_place = -1;
    followed_team = 3;
    race_clock = 15 * fx_step(3) + 7.0;   // 5 steps and a bit into leg 2
    draw_lines();
    CHECK(fx_find("+0秒=Univ3と大会記録(1年に記録 RecU)との差") != nullptr);
    // His five steps were 5 s quicker than the holder's.
    CHECK(fx_find("-5秒=R403(2)Univ3と区間記録(1年に記録 Holder(4)RecU)との差") != nullptr);
    CHECK(fx_find("2区 0.5km/21.3km") != nullptr);
    CHECK(fx_find("4.348m/s") != nullptr);
    // 10 m up on leg 1, then 5 steps and 7/23 of a step down 0.46 m each.
    CHECK(fx_find("標高7.5m(-0.46)") != nullptr);
    // A slower team: whole minutes.
    for (int i = 0; i < 5; ++i)
        race_record_splits[1][i] -= 30.0;
    draw_lines();
    CHECK(fx_find("+2分30秒=Univ3と大会記録(1年に記録 RecU)との差") != nullptr);
    // Fixed-point mode draws no top block.
    fixed_point_mode = 1;
    draw_lines();
    CHECK_EQ(fx_count_prefix("+"), 0);
    CHECK_EQ(fx_count_prefix("トップから"), 0);
}

static void test_altitude_text()
{
    char buf[16];
    const struct {
        double metres;
        const char* text;
    } cases[] = {{-0.46, "-0.4"}, {-3.46, "-3.4"}, {0.46, "0.4"}, {12.99, "12.9"}, {-0.04, "0.0"}, {0.0, "0.0"}};
    for (const auto& c : cases) {
        format_altitude(buf, sizeof buf, c.metres);
        CHECK(std::strcmp(buf, c.text) == 0);
    }
}

static void test_card()
{
    make_race_fixture();
    followed_team = 3;
    followed_place = -1;
    race_clock = 15 * fx_step(3) + 7.0;
    int runner = 10 * NUM_UNIVERSITIES + 3;   // slot 10: leg 2
    draw_lines();
    CHECK(fx_find("走者=2区 R403(2)") != nullptr);
    CHECK(fx_find("疲労35調子50 突破0粘CスパC") != nullptr);
    CHECK(fx_find("1345-4 2830-4 6205-4") != nullptr);
    CHECK(fx_find("スピS スタS 登C 下C 単C") != nullptr);
    university_runners[runner].injured = 1;
    draw_lines();
    CHECK(fx_find("怪我有 疲労60 調子50") != nullptr);
    ability_display_mode = 1;
    university_runners[runner].curve_b = 0.10;
    draw_lines();
    CHECK_EQ(fx_count_prefix("走力"), 1);
    bool err = false;
    for (const FxText& t : fx_texts)
        err = err || t.text.find("距離err") != std::string::npos;
    CHECK(err);
    // The split panel hides the card.
    info_panel_shown = 1;
    draw_lines();
    CHECK_EQ(fx_count_prefix("走者="), 0);
}

static void test_leg_places_panel()
{
    make_race_fixture();
    followed_team = 3;
    followed_place = -1;
    // Team 3 on leg 2; the last team (15) still on leg 1: leg 1's row of team
    // 3 has no leg place yet.
    race_clock = 10 * fx_step(3) + 100.0;
    draw_lines();
    CHECK(fx_find("Univ3") != nullptr);
    CHECK(fx_find(" 1区 R3(1)") != nullptr);
    CHECK(fx_find("区間？位 3分50秒 総合3位") != nullptr);
    CHECK(fx_find("個人？位(最後尾未到達区間)") != nullptr);
    CHECK(fx_find("1345-4 2830-4 6205-4") != nullptr);   // leg 3 not run yet, and the card
    // Every team past leg 1, team 15 at 0.5 km of leg 2: leg 1 gets its place,
    // leg 2 the place among the runners at the last team's point.
    race_clock = 15 * fx_step(15) + 1.0;
    draw_lines();
    CHECK(fx_find("区間3位 3分50秒 総合3位") != nullptr);
    CHECK(fx_find("個人3位(全員通過0.5km地点)") != nullptr);
    // Finished: the total, no card.
    race_clock = fx_course_steps * fx_step(3);
    draw_lines();
    CHECK(fx_find("総合3位 1時間30分05秒") != nullptr);
    CHECK_EQ(fx_count_prefix("走者="), 0);
}

static void test_split_panel()
{
    make_race_fixture();
    followed_team = 3;
    followed_place = -1;
    info_panel_shown = 1;
    // 0.9 km into leg 1: the empty title bar only.
    race_clock = 9 * fx_step(3) + 1.0;
    draw_lines();
    CHECK_EQ(fx_count_prefix("Univ3 "), 0);
    // Inside leg 3 (under 1 km): the whole 213-step leg 2.
    race_clock = 223 * fx_step(3) + 1.0;
    draw_lines();
    CHECK(fx_find("Univ3 2区") != nullptr);
    int rows = 0;
    for (const FxText& t : fx_texts)
        rows += t.text.find("km 3分50秒") != std::string::npos;
    CHECK_EQ(rows, 21);
    CHECK(fx_find(" 0~ 1km 3分50秒") != nullptr);
    CHECK(fx_find("20~21km 3分50秒") != nullptr);
    CHECK(fx_find("21~last 1分09秒") != nullptr);
    // 1.2 km into leg 2: one row of the current leg and no last row.
    race_clock = 22 * fx_step(3) + 1.0;
    draw_lines();
    CHECK(fx_find("Univ3 2区") != nullptr);
    CHECK(fx_find(" 0~ 1km 3分50秒") != nullptr);
    CHECK(fx_find(" 1~ 2km 3分50秒") == nullptr);
    CHECK_EQ(fx_count_prefix("21~last"), 0);
}

static void test_order_panels()
{
    make_race_fixture();
    race_clock = 4000.0;
    draw_lines();
    CHECK(fx_find("現在順位") != nullptr);
    CHECK(fx_find(" 1位 Univ1") != nullptr);
    CHECK(fx_find("15位 Univ15") != nullptr);
    CHECK(fx_find("LapTime表示へ") != nullptr);
    // Fixed point at leg 2, 5.0 km: passing order of the teams past it.
    fixed_point_mode = 1;
    fixed_point_leg = 1;
    fixed_point_step = 50;
    race_clock = 60 * fx_step(4) + 1.0;   // teams 1..4 are past 6.0 km of the course
    draw_lines();
    CHECK(fx_find("定点通過順位") != nullptr);
    CHECK(fx_find(" 4位 Univ4") != nullptr);
    CHECK(fx_find(" 5位 Univ5") == nullptr);
    CHECK_EQ(fx_count_prefix("走者="), 0);
    // Individual order: split times, runners of the leg in pool order on ties.
    fixed_point_order = 1;
    draw_lines();
    CHECK(fx_find("定点個人順位") != nullptr);
    CHECK(fx_find(" 1位 R401(2)Univ1") != nullptr);
    CHECK(fx_find(" 4位 R404(2)Univ4") != nullptr);
    fixed_point_step = 0;
    universities[2].step_team_time[1][0] = 10.0;
    draw_lines();
    CHECK(fx_find(" 1位 R401(2)Univ1") != nullptr);
    CHECK(fx_find(" 2位 R402(2)Univ2") != nullptr);
}

int main()
{
    CHECK_EQ(open_game_screen(), 0);
    init_fixed_tables();
    test_view_state();
    test_clock_zero();
    test_step_ends();
    test_finish_and_places();
    test_equal_distances();
    test_target_keys();
    test_camera_keys();
    test_altitude_text();
    test_gap_and_record_lines();
    test_card();
    test_leg_places_panel();
    test_split_panel();
    test_order_panels();
    return check_summary();
}
