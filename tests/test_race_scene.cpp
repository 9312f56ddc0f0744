// The live race view's 3-D scene and frames on a small hand-made race, with
// the shipped runner models: spacing across the road and the label offsets,
// the animation wrap, each camera mode's view matrix, the fixed-point prompt
// of key 9 (answered and cancelled), headless frames checked for pixels
// (start box, header, the followed model, top-down and fixed-point views,
// the 2-D map holding the leader at x 724 and pinning the finish at 974),
// and the map's saved positions through save and load.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/models.h"
#include "core/save_game.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race_view/view_keys.h"
#include "tests/check.h"
#include "tests/loadable_world.h"
#include "tests/game_screen.h"
#include "tests/frame_check.h"
#include "tests/race_view_fixture.h"
#include "tests/race_view_screen.h"

static std::string shot_dir;

static void shot(const char* name)
{
    if (!shot_dir.empty())
        CHECK_EQ(headless_save_png((shot_dir + "/" + name + ".png").c_str()), 0);
}

static uint32_t rgb(int r, int g, int b)
{
    return (uint32_t)(r << 16 | g << 8 | b);
}

static bool is_grey(uint32_t p)
{
    int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
    return r == g && g == b && r >= 150 && r <= 200;
}
static bool is_reddish(uint32_t p)
{
    int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
    return r > 40 && r > 2 * g && r > 2 * b;
}
static bool is_greenish(uint32_t p)
{
    int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
    return g > 40 && g > 2 * r && g > 2 * b;
}
static bool is_picture(uint32_t p) { return p != 0 && p != rgb(0, 50, 0); }

static void scene()
{
    UnivRaceSource s = fx_source();
    fx_texts.clear();
    draw_univ_scene(november_ekiden_live, s);
}

static void frame()
{
    fx_texts.clear();
    draw_november_ekiden_live_view();
}

static bool same_matrix(const MATRIX& a, const MATRIX& b)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(a.m[i][j] - b.m[i][j]) > 1e-3f)
                return false;
    return true;
}

static bool camera_is(VECTOR position, VECTOR target)
{
    MATRIX now = GetCameraViewMatrix();
    SetCameraPositionAndTarget_UpVecY(position, target);
    MATRIX expected = GetCameraViewMatrix();
    SetCameraViewMatrix(now);
    return same_matrix(now, expected);
}

static const FxText* label_of(int u)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, " Univ%d", u);
    for (const FxText& t : fx_texts)
        if (t.text.find("位") != std::string::npos && t.text.size() >= std::strlen(suffix) &&
            t.text.compare(t.text.size() - std::strlen(suffix), std::strlen(suffix), suffix) == 0)
            return &t;
    return nullptr;
}

static void test_spacing_and_labels()
{
    make_race_fixture();
    race_clock = 100.0;
    UnivRaceSource s = fx_source();
    compute_univ_positions(november_ekiden_live, s);
    const double metres[16] = {0, 1000, 999, 998, 996, 500, 498.6, 497.2, 495.8, 300, 250, 200, 150, 100, 50, 0};
    for (int u = 1; u <= 15; ++u) {
        team_distance[u] = metres[u];
        team_finished[u] = 0;
    }
    followed_team = 1;
    followed_place = -1;
    scene();
    const float z[9] = {0, -50, -100, -150, -50, -50, -100, -150, -200};
    for (int u = 1; u <= 8; ++u)
        CHECK(MV1GetPosition(university_model_handles[u]).z == z[u]);
    CHECK(MV1GetPosition(university_model_handles[1]).x == 10000.0f);
    // Labels of the first pack rise 0, 16 and 32 pixels over their models.
    for (int u = 1; u <= 3; ++u) {
        const FxText* t = label_of(u);
        CHECK(t != nullptr);
        if (!t)
            continue;
        VECTOR p = ConvWorldPosToScreenPos(MV1GetPosition(university_model_handles[u]));
        CHECK_EQ(t->x, (int)p.x + 25);
        CHECK_EQ(t->y, (int)p.y - 16 * (u - 1));
    }
    // Clock 0: one pack in university order, the 15th at z -750.
    make_race_fixture();
    race_clock = 0.0;
    compute_univ_positions(november_ekiden_live, s);
    scene();
    for (int u = 1; u <= 15; ++u)
        CHECK(MV1GetPosition(university_model_handles[u]).z == -50.0f * u);
}

static void test_anim_clock()
{
    float total0 = university_model_anim_times[0], total1 = university_model_anim_times[1];
    university_model_anim_times[0] = university_model_anim_times[1] = 40.0f;
    university_model_anim_clocks[0] = 38.0f;
    university_model_anim_clocks[1] = 10.0f;
    advance_univ_anim_clocks();
    CHECK(university_model_anim_clocks[0] == 0.0f);
    CHECK(university_model_anim_clocks[1] == 12.0f);
    university_model_anim_times[0] = total0;
    university_model_anim_times[1] = total1;
    // Paused frames and map frames leave the clocks alone.
    make_race_fixture();
    university_model_anim_clocks[2] = 4.0f;
    race_paused = 1;
    frame();
    race_paused = 0;
    view_3d = 0;
    frame();
    CHECK(university_model_anim_clocks[2] == 4.0f);
    view_3d = 1;
    frame();
    CHECK(university_model_anim_clocks[2] == 6.0f);
}

static void test_cameras()
{
    make_race_fixture();
    race_clock = 30 * fx_step(3);   // team 3 at 3000 m, alone: z -50
    UnivRaceSource s = fx_source();
    compute_univ_positions(november_ekiden_live, s);
    followed_team = 3;
    followed_place = -1;
    scene();
    CHECK(camera_is(VGet(30150, 50, 50), VGet(30000, 0, -50)));
    fixed_point_direction = 1;
    compute_univ_positions(november_ekiden_live, s);
    scene();
    CHECK(camera_is(VGet(29850, 50, 50), VGet(30000, 0, -50)));
    // Place mode follows the leader.
    followed_team = -1;
    followed_place = 0;
    fixed_point_direction = 0;
    compute_univ_positions(november_ekiden_live, s);
    scene();
    float lead = (float)(10.0 * team_distance[1]);
    CHECK(camera_is(VGet(lead + 150, 50, 50), VGet(lead, 0, -50)));
    CHECK(fx_find("カメラ＝1位(Univ1)") != nullptr);
    // Fixed point at 1.5 km.
    fixed_point_mode = 1;
    fixed_point_leg = 1;
    fixed_point_step = 5;
    fixed_point_distance = 1500.0;
    compute_univ_positions(november_ekiden_live, s);
    scene();
    CHECK(camera_is(VGet(15150, 50, 50), VGet(15000, 0, -50)));
    CHECK(fx_find("カメラ＝定点（2区0.5km地点）") != nullptr);
    // 10 m up leg 1, 5 steps down 0.46 m each: 7.7 m, on a -0.46 step.
    CHECK(fx_find("標高7.7m(-0.5)") != nullptr);
    // The very end of a leg (no step of its own there) and the finish show
    // the slope of the leg's last step.
    fixed_point_step = 213;
    compute_univ_positions(november_ekiden_live, s);
    scene();
    CHECK(fx_find("標高-87.9m(-0.5)") != nullptr);   // 10 - 97.98 m
    fixed_point_leg = 2;
    fixed_point_step = 12;
    course_slopes[2][11] = 0.02;
    compute_univ_positions(november_ekiden_live, s);
    scene();
    CHECK(fx_find("標高-85.9m(+2.0)") != nullptr);
    course_slopes[2][11] = 0.0;
    // Top-down over the followed team, moved 300 units on, heading the running way.
    fixed_point_mode = 0;
    followed_team = 3;
    followed_place = -1;
    top_down_view = 1;
    camera_x = 300.0f;
    camera_height = 2500.0f;
    camera_heading = 1;
    compute_univ_positions(november_ekiden_live, s);
    scene();
    CHECK(camera_is(VGet(30150, 2550, 50), VGet(30300, 0, -50)));
    CHECK(fx_find("SHIFT+WS、CTRL+WSで高速前後  (x=3 y=25)") != nullptr);
    camera_heading = 0;
    compute_univ_positions(november_ekiden_live, s);
    scene();
    CHECK(camera_is(VGet(30450, 2550, 50), VGet(30300, 0, -50)));
    // Kilometre labels only in front of the camera, within the screen.
    int labels = 0;
    for (const FxText& t : fx_texts)
        if (t.text.find("区") != std::string::npos && t.text.find("km") != std::string::npos) {
            ++labels;
            CHECK(t.x >= 0 && t.x < 924);
        }
    CHECK(labels > 0);
    // Down at the road the camera looks along it: no label for a point
    // behind the camera.
    camera_heading = 1;
    camera_height = 0.0f;
    camera_x = 0.0f;
    compute_univ_positions(november_ekiden_live, s);
    scene();
    labels = 0;
    for (const FxText& t : fx_texts) {
        int leg, km, tenth;
        if (std::sscanf(t.text.c_str(), "%d区%d.%dkm", &leg, &km, &tenth) == 3) {
            int steps = 100 * (km * 10 + tenth + 1);
            for (int k = 0; k < leg - 1; ++k)
                steps += 100 * fx_leg_length[k];
            CHECK(steps * 10.0f > 30000.0f - 150.0f);
            ++labels;
        }
    }
    CHECK(labels > 0);
    top_down_view = 0;
}

// Key 9 answered 2 and 107, and cancelled at each question.
static void play(const char* script)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(script, "key9", err, sizeof err), 0);
}

static void test_fixed_point_prompt()
{
    make_race_fixture();
    play("text 2\ntap ENTER\nwait 100\ntext 107\ntap ENTER\n");
    CHECK_EQ(view_key_ask_fixed_point(course_leg_count, course_leg_length), 1);
    CHECK(fixed_point_leg == 1 && fixed_point_step == 107 && fixed_point_mode == 1);
    CHECK(fixed_point_distance == 100.0 * (10 + 107));
    // Cancelled at the first question: nothing changes.
    fixed_point_mode = 0;
    play("tap ESC\n");
    CHECK_EQ(view_key_ask_fixed_point(course_leg_count, course_leg_length), 0);
    CHECK(fixed_point_leg == 1 && fixed_point_step == 107 && fixed_point_mode == 0);
    // Cancelled at the second: the new leg stays, the rest is the old point.
    play("text 3\ntap ENTER\nwait 100\ntap ESC\n");
    CHECK_EQ(view_key_ask_fixed_point(course_leg_count, course_leg_length), 0);
    CHECK(fixed_point_leg == 2 && fixed_point_step == 107 && fixed_point_mode == 0);
    CHECK(fixed_point_distance == 11700.0);
    view_key_toggle_fixed_point();
    CHECK_EQ(fixed_point_mode, 1);
    view_key_toggle_fixed_point();
    CHECK_EQ(fixed_point_mode, 0);
    play("");
}

static void test_frames()
{
    make_race_fixture();
    followed_team = 1;
    // Clock 0, paused: the start box and the header.
    frame();
    shot("start");
    CHECK(count_pixels(300, 300, 700, 340, is_yellow) > 100);
    CHECK(count_pixels(0, 30, 140, 46, is_grey) > 50);
    CHECK(count_pixels(500, 100, 760, 116, is_yellow) > 50);
    CHECK(fx_find("1年11月11月駅伝") != nullptr);
    CHECK(fx_find("経過時間：00時間00分00秒") != nullptr);
    CHECK(fx_find("一時停止中(SPACEキーで再開)") != nullptr);
    // A clock moved back to 0 shows the box again; running, it does not.
    race_paused = 0;
    race_clock = 7384.9;
    frame();
    CHECK(fx_find("経過時間：02時間03分04秒") != nullptr);
    CHECK(fx_find("↑↓で再生速度調整(+0)") != nullptr);
    CHECK_EQ(count_pixels(300, 300, 700, 340, is_yellow), 0);

    // The followed model in its uniform colours at its projected point.
    race_clock = 500.0;
    race_paused = 1;
    followed_team = 1;
    followed_place = -1;
    apply_uniform_colours(university_model_handles[1], 255, 0, 0, 255, 0, 0);
    frame();
    shot("follow_red");
    VECTOR feet = ConvWorldPosToScreenPos(MV1GetPosition(university_model_handles[1]));
    int fx = (int)feet.x, fy = (int)feet.y;
    CHECK(count_pixels(fx - 40, fy - 120, fx + 40, fy, is_reddish) > 20);
    apply_uniform_colours(university_model_handles[1], 0, 255, 0, 0, 255, 0);
    frame();
    CHECK(count_pixels(fx - 40, fy - 120, fx + 40, fy, is_greenish) > 20);
    CHECK_EQ(count_pixels(fx - 40, fy - 120, fx + 40, fy, is_reddish), 0);

    // Top-down and fixed-point frames show the pack.
    top_down_view = 1;
    camera_height = 600.0f;
    frame();
    shot("top_down");
    CHECK(count_pixels(200, 150, 824, 600, is_coloured) > 30);
    CHECK(fx_find("WとSで前後、FとVで高度、AとDでカメラ向き、Zで初期位置") != nullptr);
    top_down_view = 0;
    fixed_point_mode = 1;
    fixed_point_leg = 1;
    fixed_point_step = 10;
    fixed_point_distance = 2000.0;
    frame();
    shot("fixed_point");
    // Teams 5..15 still coming towards the point, 1..4 past it.
    CHECK(count_pixels(0, 150, 1023, 600, is_coloured) > 100);
    CHECK(fx_find("定点通過順位") != nullptr);
    CHECK(fx_find(" 4位 Univ4") != nullptr);
    CHECK(fx_find(" 5位 Univ5") == nullptr);
    fixed_point_mode = 0;
    // Zoomed: named labels 140 pixels over the models.
    view_key_toggle_zoom();
    frame();
    shot("zoom");
    CHECK(fx_find("1位 Univ1 R401(2)") != nullptr);
    view_key_toggle_zoom();
}

static void test_map()
{
    make_race_fixture();
    view_3d = 0;
    race_paused = 0;
    // The leader 94 steps (470 px) in: the map shifts by -20 and holds his
    // picture's right edge at x 724.
    race_clock = 94 * fx_step(1) + 1.0;
    frame();
    shot("map_leader");
    CHECK_EQ(team_map_x[1], 470);
    CHECK(count_pixels(700, 100, 723, 131, is_picture) > 20);
    CHECK_EQ(count_pixels(724, 100, 740, 131, is_picture), 0);
    const FxText* label = fx_find("R401(2)");
    CHECK(label && label->x == 700 - 8 * 4 - 32 && label->y == 100);
    const FxText* first = fx_find(" 1位");
    CHECK(first && first->colour == GetColor(255, 0, 0));
    CHECK(fx_find(" 4位") && fx_find(" 4位")->colour == GetColor(200, 200, 200));
    CHECK(count_pixels(500, 65, 760, 81, is_lit) > 50);   // the speed line at y 65
    CHECK_EQ(fx_count_prefix("現在順位"), 0);
    CHECK_EQ(fx_count_prefix("8と2で"), 0);
    CHECK_EQ(leg_screen_positions[0], 50);
    CHECK_EQ(leg_screen_positions[1], 1115);
    CHECK_EQ(spare_block_km_x(0, 0), 50);
    CHECK_EQ(spare_block_km_x(1, 20), 1100);
    CHECK_EQ(spare_block_km_x(2, 0), 1165);
    // Closer to the finish: the finish pinned at x 974.
    race_clock = 100 * fx_step(1) + 1.0;
    frame();
    shot("map_finish");
    CHECK(count_pixels(974, 100, 976, 700, is_yellow) > 600);
    CHECK(fx_find("3区終点") && fx_find("3区終点")->x == 942);
    // Finished teams: place and time; the rows keep their order.
    race_clock = fx_course_steps * fx_step(2);
    frame();
    CHECK(fx_find("01時間22分15秒") != nullptr);
    // At clock 0 no places or labels; pictures at the start.
    race_clock = 0.0;
    fx_texts.clear();
    frame();
    CHECK_EQ(fx_count_prefix(" 1位"), 0);
    CHECK(fx_find("R1(1)") == nullptr);
}

// Tables a file or an old save may have spoiled: every frame kind draws
// without reading outside a table (the sanitizers watch).
static void test_guards()
{
    make_race_fixture();
    race_clock = 1500.0;
    race_paused = 0;
    // Names of 13 bytes without their NUL.
    std::memset(universities[3].name, 'N', NAME_LEN);
    std::memset(university_runners[403].name, 'R', NAME_LEN);
    followed_team = 3;
    frame();
    CHECK(fx_find("NNNNNNNNNNNNN") != nullptr);
    CHECK(fx_find("走者=2区 RRRRRRRRRRRRR(2)") != nullptr);
    // No runner on the team's leg: the card and labels go without him.
    university_runners[403].november_leg[1] = -1;
    view_key_toggle_zoom();
    frame();
    CHECK_EQ(fx_count_prefix("走者="), 0);
    CHECK(fx_find("3位 NNNNNNNNNNNNN") != nullptr);
    view_key_toggle_zoom();
    view_3d = 0;
    frame();
    // A followed team outside 0..39 and a place outside the order.
    view_3d = 1;
    for (int t : {-7, 40, 1000}) {
        followed_team = t;
        followed_place = -1;
        frame();
        CHECK(fx_find("トップから0m") == nullptr);
    }
    followed_team = -1;
    followed_place = 77;
    frame();
    // Course globals past their tables: held to 20 legs of 300 steps.
    course_leg_count = 25;
    course_leg_length[4] = 400;
    course_leg_length[5] = -3;
    followed_place = 0;
    for (int mode = 0; mode < 4; ++mode) {
        view_3d = mode != 3;
        top_down_view = mode == 1;
        fixed_point_mode = mode == 2;
        fixed_point_leg = 30;
        fixed_point_step = 900;
        fixed_point_order = 1;
        info_panel_shown = 1;
        frame();
        info_panel_shown = 0;
        fixed_point_order = 0;
        frame();
    }
    // An empty field.
    make_race_fixture();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_november = 0;
    race_clock = 100.0;
    frame();
    CHECK_EQ(view_leg_start_step, 0);
    CHECK_EQ(fx_count_prefix(" 1位"), 0);
    view_3d = 0;
    frame();
}

static void test_map_saved()
{
    make_race_fixture();
    view_3d = 0;
    race_clock = 94 * fx_step(1) + 1.0;
    frame();
    int ticks[MAX_LEGS][MAP_KM_TICKS], ends[MAX_LEGS];
    for (int k = 0; k < MAX_LEGS; ++k) {
        ends[k] = leg_screen_positions[k];
        for (int i = 0; i < MAP_KM_TICKS; ++i)
            ticks[k][i] = spare_block_km_x(k, i);
    }
    current_day = 5;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_MENU;
    make_world_loadable();
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    race_view_setting = 9;
    for (int k = 0; k < MAX_LEGS; ++k) {
        leg_screen_positions[k] = -1;
        for (int i = 0; i < MAP_KM_TICKS; ++i)
            store_spare_block_km_x(k, i, -1);
    }
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(race_view_setting, 5);
    bool same = true;
    for (int k = 0; k < MAX_LEGS; ++k) {
        same = same && ends[k] == leg_screen_positions[k];
        for (int i = 0; i < MAP_KM_TICKS; ++i)
            same = same && ticks[k][i] == spare_block_km_x(k, i);
    }
    CHECK(same);
}

int main()
{
    const char* shots = open_race_view_screen("race_view_shots");
    if (!shots)
        return 1;
    shot_dir = shots;
    test_spacing_and_labels();
    test_anim_clock();
    test_cameras();
    test_fixed_point_prompt();
    test_frames();
    test_map();
    test_guards();
    test_map_saved();
    return check_summary();
}
