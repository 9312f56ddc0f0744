// The New Year entry driven in-process on the headless platform: the
// preparation with its draw (a seed where no university of the field wins
// shows no search frame; one where the player's university wins searches and
// then clears his line-up), the explanation page, the prediction view sorted
// by a leg, the ability view sorted alike, the automatic assignment and its
// "＜＜戻る", and the check before the race. Screens in new_year_entry_shots/.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "entry/new_year_lineups.h"
#include "entry/univ_entry.h"
#include "platform/headless.h"
#include "team/univ_roster.h"
#include "tests/check.h"
#include "tests/team_fixture.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

static std::string shot_dir;

static int& ny_slot(int r)
{
    return university_runners[r].new_year_leg[university_runners[r].grade - 1];
}

static int player_legs()
{
    int n = 0;
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        n += university_runners[r].university == player_university && ny_slot(r) != -1;
    return n;
}

// Three universities in the field (the player's 3, 5 and 7); runners differ
// in curve and traits so that the leg rankings differ.
static void entry_world()
{
    fill_team_fixture();
    for (int r = 0; r < UNIV_RUNNERS; ++r) {
        UniversityRunner& u = university_runners[r];
        u.curve_a = (1100 + (r * 37) % 300) * 1e-9;
        u.curve_b = (1500 + (r * 53) % 200) * 1e-4;
        u.uphill = 1 + (r * 11) % 99;
        u.downhill = 1 + (r * 17) % 99;
        u.condition = 80;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_new_year = u == 3 || u == 5 || u == 7;
    university_runners[3 + 40 * 6].injured = 1;
    holiday_active = 0;
    no_university_coaching = 0;
    entry_done = 0;
    runner_list_view = 5;
    university_list_sort_key = 0;
    university_list_paged = 0;
    entry_view_mode = 0;
    sort_by_prediction = 0;
    prediction_sort_key = 0;
    current_month = 1;
    current_day = 5;
    current_temperature = 4;
    current_wind = 1;
    init_leg_time_net_weights();
}

// A seed whose 40 draws of the field's universities win only where wanted.
static uint64_t seed_with_winners(bool player_wins)
{
    for (uint64_t s = 1;; ++s) {
        platform_seed_rand(s);
        int d[NUM_UNIVERSITIES];
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            d[u] = GetRand(99);
        if ((d[3] < 20) == player_wins && d[5] >= 20 && d[7] >= 20) {
            platform_seed_rand(s);
            return s;
        }
    }
}

static void script(const std::string& text)
{
    load_script(text.c_str());
}

// The rows shown, in order, are ascending in the key.
static bool rows_sorted_by(double (*key)(int runner))
{
    for (int p = 1; p < 40; ++p)
        if (list_row_runners[p] < 0 || key(list_row_runners[p - 1]) > key(list_row_runners[p]))
            return false;
    return true;
}

static double leg6_time(int runner)
{
    return predict_leg_time(runner, 5);
}

static void test_coaching_day()
{
    entry_world();
    game_mode = GAME_MODE_ADVANCE;
    seed_with_winners(false);
    // Announcement, explanation page, the screen: AI予測へ, sort by 6区, back
    // to the ability view, then 学校画面 to leave with the state kept.
    script("tap SPACE\nwait 600\ntap SPACE\nwait 300\ntap SPACE\nwait 300\n"
           "click 540 8\nwait 300\nclick 650 38\nwait 300\nclick 540 8\nwait 300\nclick 160 8\n");
    uint64_t flips = headless_frame_count();
    new_year_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_SCHOOL);
    CHECK_EQ(entry_done, 1);
    CHECK_EQ(course_leg_count, 10);
    // announcement, progress, explanation, the screen and three redraws: no
    // search frame
    CHECK_EQ((int)(headless_frame_count() - flips), 1 + 1 + 1 + 1 + 3);
    CHECK_EQ(entry_view_mode, 0);
    CHECK_EQ(sort_by_prediction, 1);
    CHECK_EQ(prediction_sort_key, 5);
    CHECK(rows_sorted_by(leg6_time));   // the ability view sorted by 6区 too
    CHECK_EQ(player_legs(), 0);
    // The computer's standard line-ups: ten legs each, injured runner out.
    for (int u : {5, 7}) {
        int legs = 0;
        for (int r = 0; r < UNIV_RUNNERS; ++r)
            legs += university_runners[r].university == u && ny_slot(r) >= 0;
        CHECK_EQ(legs, 10);
    }
    CHECK_EQ(ny_slot(3 + 40 * 6), -1);

    // Back on the date: the prediction view, sorted by 6区 (header grey).
    game_mode = GAME_MODE_ADVANCE;
    entry_view_mode = 1;
    script("tap SPACE\nwait 300\nshot prediction_by_leg6\nclick 160 8\n");
    new_year_ekiden_entry_loop();
    CHECK(rows_sorted_by(leg6_time));
    int shown_first = list_row_runners[0];

    // AIに区間配置を任せる, then ＜＜戻る: nothing changes.
    game_mode = GAME_MODE_ADVANCE;
    ny_slot(shown_first) = 2;
    script("tap SPACE\nwait 300\nclick 750 22\nwait 300\nshot auto_screen\nclick 20 8\nwait 300\nclick 160 8\n");
    new_year_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(player_legs(), 1);
    CHECK_EQ(ny_slot(shown_first), 2);

    // The standard assignment: ten legs, the message, the screen shows them;
    // ENTER then accepts the line-up.
    game_mode = GAME_MODE_ADVANCE;
    script("tap SPACE\nwait 300\nclick 750 22\nwait 300\nclick 400 508\nwait 300\nshot auto_done\ntap SPACE\n"
           "wait 300\nshot line_up_shown\ntap ENTER\nwait 300\n");
    new_year_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(player_legs(), 10);
    int count[10] = {};
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        if (university_runners[r].university == player_university && ny_slot(r) >= 0 && ny_slot(r) < 10)
            ++count[ny_slot(r)];
    for (int l = 0; l < 10; ++l)
        CHECK_EQ(count[l], 1);
}

// The player's university wins its draw: the search runs with its frames,
// and his line-up is cleared afterwards because he coaches.
static void test_player_wins_draw()
{
    entry_world();
    game_mode = GAME_MODE_ADVANCE;
    seed_with_winners(true);
    script("tap SPACE\nwait 600\ntap SPACE\nwait 300\ntap SPACE\nwait 300\nclick 160 8\n");
    uint64_t flips = headless_frame_count();
    new_year_ekiden_entry_loop();
    CHECK_EQ(screen_state, SCREEN_SCHOOL);
    CHECK_EQ((int)(headless_frame_count() - flips), 1 + 1 + 38 + 1 + 1);
    CHECK_EQ(player_legs(), 0);

    // Handed over to the computer: the searched line-up stands, no screen.
    entry_world();
    no_university_coaching = 1;
    game_mode = GAME_MODE_ADVANCE;
    seed_with_winners(true);
    script("wait 3600000\n");
    new_year_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(player_legs(), 10);
    CHECK_EQ(search_best_order[0] >= 0, true);
}

int main()
{
    const char* bin = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(bin ? bin : ".") + "/new_year_entry_shots";
    if (!enter_temp_runtime())
        return 1;
    start_platform();
    fs::create_directories(shot_dir);
    headless_set_shot_dir(shot_dir.c_str());
    test_coaching_day();
    test_player_wins_draw();
    return check_summary();
}
