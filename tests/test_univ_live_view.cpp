// The November ekiden watched live through its driver on a seeded new world,
// the player coaching university 3 in the field: the race is run, then the
// driver entered again goes straight into the view, which opens paused on
// the start box with the followed model at the centre; Q 1000, nine ↑ and
// SPACE play the whole race (after leg 1, mid race, the finish with the
// total line, every team home), then BackSpace, P, 0 and 9 (2, 107); the end
// dialog answered "いいえ" returns to the view, and ENTER, ENTER ends it with
// the game going on. The screens are kept as PNG shots.
#include <cstring>
#include <string>
#include <vector>

#include "core/models.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race/univ_race.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "tests/frame_check.h"
#include "tests/season_fixture.h"

// Texts of the last frame drawn (a frame starts with its back label).
static std::vector<std::string> frame_texts;

static void log_text(int, int, unsigned, const char* text)
{
    if (std::string(text) == "イベント終了＞＞")
        frame_texts.clear();
    frame_texts.push_back(text);
}

static int drawn(const char* prefix)
{
    int n = 0;
    for (const std::string& t : frame_texts)
        n += t.compare(0, std::strlen(prefix), prefix) == 0;
    return n;
}

static const UnivRaceDesc& november() { return univ_races[UNIV_RACE_NOVEMBER]; }

// Plays a script into the view through the driver's second entry; the view
// ends when the script does (the window is gone) or by its end dialog.
static void watch(const std::string& script)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(script.c_str(), "view", err, sizeof err), 0);
    game_mode = GAME_MODE_PLAYING;
    run_univ_ekiden(november());
}

// Plays 20 frames at a time until `done` holds (at most `limit` rounds).
template <typename Done>
static bool watch_until(Done done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        watch("frames 20\n");
    }
    return done();
}


int main()
{
    std::string root = enter_season_world(2031);
    const char* src = std::getenv("KORI_SOURCE_DIR");
    const char* runtime = std::getenv("KORI_RUNTIME_DIR");
    const char* bin = std::getenv("KORI_BINARY_DIR");
    std::error_code ec;
    for (const char* d : {"data/kukansuu/ekiden11", "data/hyoukousa/ekiden11"}) {
        fs::create_directories(d);
        fs::copy(fs::path(src ? src : ".") / "assets" / d, d,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        CHECK(!ec);
    }
    fs::copy_file(fs::path(src ? src : ".") / "assets/data/meisei/ekiden11.txt", "data/meisei/ekiden11.txt",
                  fs::copy_options::overwrite_existing, ec);
    CHECK(!ec);
    for (const char* d : {"mmd", "gazou"})
        fs::create_directory_symlink(fs::path(runtime ? runtime : ".") / d, d, ec);
    if (bin) {
        std::string shots = std::string(bin) + "/live_view_shots";
        fs::create_directories(shots);
        headless_set_shot_dir(shots.c_str());
    }
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_40 = CreateFontToHandle(nullptr, 40, 3);
    SetDrawScreen(DX_SCREEN_BACK);
    load_university_models();
    image_hito = LoadGraph("gazou/hito.png", FALSE);

    // The field: the player's university 3 and fourteen others, the first
    // eight runners of each on legs 1 to 8.
    current_month = 11;
    current_day = 5;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_november = u < 15;
    int next_leg[NUM_UNIVERSITIES] = {};
    for (UniversityRunner& r : university_runners) {
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.november_leg[g] = NO_PLACE;
        int u = r.university;
        if (u >= 0 && u < 15 && r.grade >= 1 && r.grade <= 4 && next_leg[u] < 8)
            r.november_leg[r.grade - 1] = next_leg[u]++;
    }
    // The race is run without its view (holiday mode), as the turn runs it.
    start_holiday(5, 4);
    race_simulated = 0;
    game_mode = GAME_MODE_ADVANCE;
    run_univ_ekiden(november());
    CHECK_EQ(race_simulated, 1);
    CHECK(game_mode != GAME_MODE_QUIT);
    holiday_active = 0;
    screen_state = SCREEN_NEWS;
    view_text_log = log_text;
    const int me = player_university;
    CHECK_EQ(me, kSeasonPlayerUniversity);

    // Opened paused at 0 on the player's university.
    watch("frames 2\nshot live_start\n");
    CHECK(race_clock == 0.0 && race_paused == 1 && followed_team == me && followed_place == -1);
    CHECK(count_pixels(300, 300, 700, 340, is_yellow) > 100);
    CHECK(count_pixels(0, 30, 140, 46, is_lit) > 50);
    CHECK(count_pixels(462, 342, 562, 384, is_coloured) > 30);
    CHECK(drawn("SPACEキーでスタート") == 1 && drawn("一時停止中(SPACEキーで再開)") == 1);
    CHECK(drawn("1年11月11月駅伝") == 1);

    // Q 1000, nine ↑ and SPACE: 19 s a pass.
    std::string start = "tap Q\ntext 1000\ntap ENTER\nwait 300\n";
    for (int i = 0; i < 9; ++i)
        start += "tap UP\nwait 300\n";
    start += "press SPACE\nrelease SPACE\nframes 20\n";
    watch(start);
    CHECK(seconds_per_frame == 10.0 && replay_speed_level == 9 && race_paused == 0);
    CHECK(race_clock >= 19.0 * 20);

    CHECK(watch_until([&] { return team_current_leg[me] >= 1; }, 100));
    headless_take_shot("live_leg2");
    CHECK(drawn("2区") > 0);
    CHECK(watch_until([&] { return team_current_leg[me] >= 4; }, 200));
    headless_take_shot("live_mid");
    CHECK(watch_until([&] { return team_finished[me] == 1; }, 200));
    headless_take_shot("live_finished");
    CHECK_EQ(drawn("総合"), 1);
    CHECK(watch_until([&] { return view_leg_start_step == 15; }, 100));
    CHECK(race_clock < 360000.0);

    // BackSpace to the map and back, the top-down camera, the zoom, the
    // fixed point at 10.7 km of leg 2.
    watch("tap BACK\nwait 300\nframes 2\nshot live_map\n");
    CHECK_EQ(view_3d, 0);
    CHECK_EQ(drawn("8と2で"), 0);
    watch("tap BACK\nwait 300\ntap P\nwait 300\ntap 0\nwait 300\nframes 2\nshot live_top_down\n");
    CHECK(view_3d == 1 && top_down_view == 1 && world_units_per_metre == 30.0 && runner_model_scale == 3.0);
    watch("tap P\nwait 300\ntap 9\ntext 2\ntap ENTER\nwait 100\ntext 107\ntap ENTER\nwait 300\nframes 2\n"
          "shot live_fixed_point\n");
    CHECK(fixed_point_mode == 1 && fixed_point_leg == 1 && fixed_point_step == 107);
    CHECK(fixed_point_distance == 100.0 * (course_leg_length[0] + 107));

    // The end dialog: いいえ returns to the view, then ENTER and a new ENTER end it.
    watch("tap ENTER\nwait 300\nshot live_end_dialog\nclick 410 405\nwait 300\nframes 3\n");
    CHECK(drawn("経過時間：") == 1);
    watch("tap ENTER\nwait 300\ntap ENTER\nwait 300\nframes 100\n");
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(drawn("本当にイベントを終了してよろしいですか？") == 1 && drawn("はい(ENTER)") == 1);
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(screen_state, SCREEN_NEWS);

    view_text_log = nullptr;
    leave_season_world(root);
    return check_summary();
}
