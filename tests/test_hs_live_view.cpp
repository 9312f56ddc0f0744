// The player's prefecture qualifier and the national high-school ekiden
// watched live through their drivers on a seeded world: the computer enters
// every school and the race is run in holiday mode, then the driver entered
// again goes straight into the view, which opens paused on the start box with
// the player's school at the centre; T, 8, 2 and Y move round the ring of
// targets; Q 1000, nine ↑ and SPACE play the race to the end (after leg 1,
// mid race, the total line of the followed school, every team home);
// BackSpace changes nothing, P, 0 and 9 (3, 57) work at once, ESC only
// cancels a number box; the end dialog answered "いいえ" returns to the view,
// and ENTER, ENTER ends it with the game going on. The screens are kept as
// PNG shots.
#include <cstdio>
#include <string>

#include "core/models.h"
#include "entry/hs_entry.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race/hs_race.h"
#include "race_view/hs_frame.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "tests/frame_check.h"
#include "tests/live_view_watch.h"
#include "tests/season_fixture.h"

static int player_prefecture;

static void run_player_prefecture() { run_prefecture_qualifier(player_prefecture); }

// The computer's line-ups of the race's entry loop, then the race itself,
// both in holiday mode: the driver leaves the view ready at its start.
static void run_race_in_holiday(void (*entry)(), void (*driver)(), int month, int day)
{
    current_month = month;
    current_day = day;
    start_holiday(5, 4);
    entry_done = 0;
    game_mode = GAME_MODE_ADVANCE;
    entry();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    driver();
    CHECK(game_mode != GAME_MODE_QUIT);
    holiday_active = 0;
    screen_state = SCREEN_NEWS;
    watched_driver = driver;
}

// Watches the race just run from its start to the end of the view.
static void watch_race(const char* name, const char* title, int teams)
{
    auto shot = [&](const char* what) { return std::string(name) + "_" + what; };
    CHECK_EQ(hs_race_team_count, teams);
    int me = -1;
    for (int k = 0; k < hs_race_team_count; ++k)
        if (hs_race_school_ids[k] == player_high_school)
            me = k;
    CHECK(me >= 0);

    // Opened paused at 0 on the player's school, the title at the top.
    watch("frames 2\nshot " + shot("start") + "\n");
    CHECK(race_clock == 0.0 && race_paused == 1 && followed_team == me && followed_place == -1);
    CHECK(count_pixels(300, 300, 700, 340, is_yellow) > 100);
    CHECK(count_pixels(0, 0, 140, 16, is_lit) > 50);
    CHECK(count_pixels(462, 342, 562, 384, is_coloured) > 30);
    CHECK(drawn("SPACEキーでスタート") == 1 && drawn(title) == 1);
    CHECK_EQ(view_3d, 1);

    // The ring: T the leader, 8 back to the last slot, 2 on to the leader, Y home.
    watch("tap T\nwait 300\ntap 8\nwait 300\nframes 1\n");
    CHECK(followed_place == -1 && followed_team == teams - 1);
    watch("tap 2\nwait 300\nframes 1\n");
    CHECK(followed_team == -1 && followed_place == 0);
    watch("tap Y\nwait 300\nframes 1\n");
    CHECK(followed_team == me && followed_place == -1);

    play_at_full_speed();

    CHECK(watch_until([&] { return hs_team_current_leg[me] >= 1; }, 100));
    headless_take_shot(shot("leg2").c_str());
    CHECK(drawn(" 2区") > 0);
    CHECK(watch_until([&] { return hs_team_current_leg[me] >= 4; }, 200));
    headless_take_shot(shot("mid").c_str());
    CHECK(watch_until([&] { return hs_team_finished[me] == 1; }, 200));
    headless_take_shot(shot("finished").c_str());
    CHECK_EQ(drawn("総合"), 1);
    CHECK(watch_until([&] { return view_leg_start_step == teams; }, 200));
    CHECK(race_clock < 360000.0);

    // No 2-D map: BackSpace leaves the scene; P, 0 and the fixed point at
    // 5.7 km of leg 3 work at once.
    watch("tap BACK\nwait 300\ntap P\nwait 300\ntap 0\nwait 300\nframes 2\nshot " + shot("top_down") + "\n");
    CHECK(view_3d == 1 && top_down_view == 1 && world_units_per_metre == 30.0 && runner_model_scale == 3.0);
    CHECK_EQ(drawn("8と2で"), 1);
    // ESC only cancels the boxes: the second one cancelled keeps the new leg.
    int step_before = fixed_point_step;
    watch("tap ESC\nwait 300\ntap 9\ntext 4\ntap ENTER\nwait 100\ntap ESC\nwait 300\nframes 2\n");
    CHECK(fixed_point_leg == 3 && fixed_point_step == step_before && fixed_point_mode == 0);
    CHECK_EQ(drawn("経過時間："), 1);
    watch("tap P\nwait 300\ntap 0\nwait 300\ntap 9\ntext 3\ntap ENTER\nwait 100\ntext 57\ntap ENTER\nwait 300\n"
          "frames 2\nshot " + shot("fixed_point") + "\n");
    CHECK(fixed_point_mode == 1 && fixed_point_leg == 2 && fixed_point_step == 57);
    CHECK(fixed_point_distance == 100.0 * (course_leg_length[0] + course_leg_length[1] + 57));
    CHECK_EQ(drawn("定点通過順位"), 1);
    watch("tap 7\nwait 300\nframes 1\n");
    CHECK_EQ(fixed_point_mode, 0);

    // The end dialog: いいえ returns to the view, then ENTER and a new ENTER end it.
    watch("tap ENTER\nwait 300\nshot " + shot("end_dialog") + "\nclick 410 405\nwait 300\nframes 3\n");
    CHECK(drawn("経過時間：") == 1);
    watch("tap ENTER\nwait 300\ntap ENTER\nwait 300\nframes 100\n");
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(drawn("本当にイベントを終了してよろしいですか？") == 1 && drawn("はい(ENTER)") == 1);
    CHECK_EQ(screen_state, SCREEN_NEWS);
}

int main()
{
    std::string root = enter_season_world(2031);
    open_live_view_screen("hs_live_view_shots");
    load_hs_models();
    view_text_log = log_frame_text;
    char title[64];

    // The player's prefecture qualifier: every school of the prefecture, at
    // most 179 (this world puts every school in one prefecture).
    player_prefecture = high_schools[player_high_school].prefecture;
    run_race_in_holiday(prefecture_qualifier_entry_loop, run_player_prefecture, 10, 25);
    CHECK_EQ(prefecture_qualifier_done[player_prefecture], 1);
    std::snprintf(title, sizeof title, "%d年高校駅伝%s予選", current_year, prefectures[player_prefecture].name);
    int schools = 0;
    for (const HighSchool& h : high_schools)
        schools += h.prefecture == player_prefecture;
    watch_race("prefecture", title, schools < HS_RACE_MAX_TEAMS ? schools : HS_RACE_MAX_TEAMS);

    // The national ekiden: the 58 lowest-numbered schools, the player's among them.
    int n = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        int in = s == player_high_school || n < 57;
        high_schools[s].qualified_national = in;
        n += in && s != player_high_school;
    }
    race_simulated = 0;
    run_race_in_holiday(national_hs_ekiden_entry_loop, run_national_hs_ekiden, 12, 25);
    CHECK_EQ(race_simulated, 1);
    std::snprintf(title, sizeof title, "%d年全国高校駅伝", current_year);
    watch_race("national", title, 58);

    view_text_log = nullptr;
    leave_season_world(root);
    return check_summary();
}
