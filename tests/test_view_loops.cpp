// The key loops of the race views on a small hand-made race: the shared key
// rows as tables (held clock and speed keys with their bounds, SHIFT+CTRL
// together, 4 and 6 in one pass, keypad twins, rows that only work in the
// 3-D view, the top-down camera or outside fixed-point mode, the Q prompt
// answered and cancelled), the clock advance, the camera-target rings of the
// 20- and 10-team races, the New Year coach-call banner step by step, the
// seed lines, record lines and fatigue of the three live frames, and
// the New Year replay from a compact and a full snapshot (title, back label,
// no record lines, resume within a visit, a fresh start after it).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/models.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race/univ_instructions.h"
#include "race_view/univ_replay.h"
#include "race_view/view_keys.h"
#include "race_view/view_loop.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/race_view_fixture.h"
#include "tests/race_view_screen.h"

// ---- rows with stub screens that count their calls

static int opened_entries, opened_standings, opened_analysis, opened_graph, opened_course, asked_player;
static void count_entries() { ++opened_entries; }
static void count_standings() { ++opened_standings; }
static void count_analysis(const ViewLoopPass&) { ++opened_analysis; }
static void count_graph(const ViewLoopPass&) { ++opened_graph; }
static void count_course() { ++opened_course; }
static void count_player(const ViewLoopPass&) { ++asked_player; }
static int no_target(const ViewLoopPass&) { return 1; }

static ViewLoopRace counting_rows = {
    &november_ekiden_live, 0, count_entries, count_standings, count_analysis, count_graph, count_course,
    count_player, no_target, no_target, 1,
};

// Loads a script, delivers its first `pumps` events, then runs the rows once.
static int rows_after(const char* script, int pumps)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(script, "rows", err, sizeof err), 0);
    for (int i = 0; i < pumps; ++i)
        ProcessMessage();
    ViewLoopPass pass = {&counting_rows, course_leg_count, course_leg_length};
    int result = run_view_key_rows(pass);
    game_mode = GAME_MODE_PLAYING;
    return result;
}

static void test_clock_rows()
{
    struct Case {
        const char* keys;
        int pumps;
        double clock, expected;
    };
    const Case cases[] = {
        {"press RIGHT\n", 1, 100.0, 160.0},
        {"press LEFT\n", 1, 30.0, 0.0},
        {"press RIGHT\n", 1, 359990.0, 360000.0},
        {"press LSHIFT\npress LEFT\n", 2, 1000.0, 400.0},
        {"press RSHIFT\npress LEFT\n", 2, 100.0, 0.0},
        {"press RCTRL\npress LEFT\n", 2, 5000.0, 1400.0},
        {"press LCTRL\npress RIGHT\n", 2, 358000.0, 360000.0},
        // SHIFT and CTRL together: both rows in one pass.
        {"press LSHIFT\npress LCTRL\npress RIGHT\n", 3, 0.0, 4200.0},
    };
    for (const Case& c : cases) {
        make_race_fixture();
        race_clock = c.clock;
        rows_after(c.keys, c.pumps);
        CHECK(race_clock == c.expected);
    }
}

static void test_speed_and_pause_rows()
{
    struct Case {
        const char* keys;
        int level, expected;
    };
    const Case cases[] = {{"press UP\n", 0, 1}, {"press UP\n", 9, 9}, {"press DOWN\n", -8, -9}, {"press DOWN\n", -9, -9}};
    for (const Case& c : cases) {
        make_race_fixture();
        replay_speed_level = c.level;
        rows_after(c.keys, 1);
        CHECK_EQ(replay_speed_level, c.expected);
    }
    // Held SPACE toggles once a pass (the pass then waits 200 ms).
    make_race_fixture();
    uint64_t before = headless_clock_ms();
    rows_after("press SPACE\nwait 400\n", 1);
    CHECK_EQ(race_paused, 0);
    CHECK(headless_clock_ms() - before >= 200);
    rows_after("press SPACE\n", 1);
    CHECK_EQ(race_paused, 1);
    replay_speed_level = 0;
}

// Clock advance at the end of a pass.
static void test_clock_advance()
{
    struct Case {
        int paused, level;
        double step, clock, expected;
    };
    const Case cases[] = {
        {0, 0, 1.0, 0.0, 1.0},         {0, -9, 1.0, 0.0, 0.1},         {0, 9, 10.0, 100.0, 119.0},
        {0, 9, 10.0, 359990.0, 360000.0}, {1, 9, 10.0, 500.0, 500.0}, {0, 3, 0.01, 0.0, 0.013},
    };
    for (const Case& c : cases) {
        race_paused = c.paused;
        replay_speed_level = c.level;
        seconds_per_frame = c.step;
        race_clock = c.clock;
        advance_race_clock();
        CHECK(std::fabs(race_clock - c.expected) < 1e-9);
    }
    seconds_per_frame = 1.0;
    replay_speed_level = 0;
}

static void test_view_rows()
{
    // 4 and 6 released in one pass toggle twice; one of them once.
    make_race_fixture();
    rows_after("press 4\npress 6\nrelease 4\nrelease 6\n", 2);
    CHECK_EQ(fixed_point_direction, 0);
    rows_after("press NUMPAD6\nrelease NUMPAD6\n", 1);
    CHECK_EQ(fixed_point_direction, 1);
    // A main-row digit and its keypad twin: only one acts in a pass.
    rows_after("press 5\npress NUMPAD5\nrelease 5\nrelease NUMPAD5\n", 2);
    CHECK_EQ(fixed_point_order, 1);
    // A and D do the same.
    rows_after("press D\nrelease D\n", 1);
    CHECK_EQ(camera_heading, 0);
    // The 2-D map: the digit rows do nothing.
    view_3d = 0;
    rows_after("press 7\nrelease 7\n", 1);
    CHECK_EQ(fixed_point_mode, 0);
    rows_after("press BACK\nrelease BACK\n", 1);
    CHECK_EQ(view_3d, 1);
    rows_after("press 7\nrelease 7\n", 1);
    CHECK_EQ(fixed_point_mode, 1);
    // A view without the map switch (the high-school views).
    counting_rows.switch_view = 0;
    rows_after("press BACK\nrelease BACK\n", 1);
    CHECK_EQ(view_3d, 1);
    counting_rows.switch_view = 1;

    // G only outside fixed-point mode; E, R, B and the course button open
    // their screens.
    opened_graph = 0;
    rows_after("press G\nrelease G\n", 1);
    CHECK_EQ(opened_graph, 0);
    fixed_point_mode = 0;
    rows_after("press G\nrelease G\n", 1);
    CHECK_EQ(opened_graph, 1);
    opened_entries = opened_standings = opened_analysis = opened_course = 0;
    rows_after("press E\nrelease E\n", 1);
    rows_after("press R\nrelease R\n", 1);
    rows_after("press B\nrelease B\n", 1);
    CHECK(opened_entries == 1 && opened_standings == 1 && opened_analysis == 1);
    rows_after("click 850 40\n", 1);
    CHECK_EQ(opened_course, 1);
    rows_after("click 900 150\n", 1);
    CHECK_EQ(info_panel_shown, 1);
    rows_after("rclick 10 150\n", 1);
    CHECK_EQ(info_panel_shown, 1);

    // The top-down camera keys work only with the camera on; W with SHIFT and
    // CTRL both down does not move it.
    rows_after("press W\n", 1);
    CHECK(camera_x == 0.0f);
    rows_after("press P\nrelease P\n", 1);
    CHECK_EQ(top_down_view, 1);
    camera_heading = 1;
    rows_after("press W\n", 1);
    CHECK(camera_x == 100.0f);
    rows_after("press LSHIFT\npress LCTRL\npress W\n", 3);
    CHECK(camera_x == 100.0f);
    rows_after("press F\n", 1);
    CHECK(camera_height == 2600.0f);
    rows_after("press Z\nrelease Z\n", 1);
    CHECK(camera_x == 0.0f && camera_height == 2500.0f);
}

// Q asks the clock step; ESC leaves it.
static void test_step_prompt()
{
    make_race_fixture();
    seconds_per_frame = 1.0;
    CHECK_EQ(rows_after("press Q\ntext 25\ntap ENTER\nrelease Q\n", 1), 1);
    CHECK(std::fabs(seconds_per_frame - 0.25) < 1e-12);
    CHECK(fx_find("何秒単位で再生するかを0.01秒を1として入力してください（例:0.1秒なら10、1秒なら100）"));
    CHECK(fx_find("1から1000までの範囲で入力願います(ESCでキャンセル)"));
    CHECK_EQ(rows_after("press Q\ntap ESC\nrelease Q\n", 1), 1);
    CHECK(std::fabs(seconds_per_frame - 0.25) < 1e-12);
    CHECK_EQ(rows_after("press Q\ntext 1000\ntap ENTER\nrelease Q\n", 1), 1);
    CHECK(seconds_per_frame == 10.0);
    // The window gone while waiting for the ENTER release ends the loop.
    CHECK_EQ(rows_after("press Q\ntext 1\npress ENTER\n", 1), 0);
    seconds_per_frame = 1.0;
}

// ---- the fixture as a New Year race

static void fx_as_new_year()
{
    for (University& t : universities) {
        t.runs_new_year = t.runs_november;
        t.new_year_history = t.november_history;
    }
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g) {
            r.new_year_leg[g] = r.november_leg[g];
            r.new_year_leg_time[g] = r.november_leg_time[g];
            r.new_year_leg_place[g] = r.november_leg_place[g];
        }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int k = 0; k < MAX_LEGS; ++k) {
            coach_call_requested[u][k] = 0;
            coach_call_level[u][k] = 2;
        }
    for (int k = 1; k < FX_LEGS; ++k)
        coach_call_release_start[k] = fx_leg_length[k] - 6;
    coach_call_release_steps = 5;
    current_year = 2;
    current_month = 1;
}

// Camera rings of the New Year (20 places) and the October replay (10).
static void test_rings()
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text("wait 100000000\n", "idle", err, sizeof err), 0);
    make_race_fixture();
    fx_as_new_year();
    ViewLoopRace rows = counting_rows;
    rows.univ = &new_year_ekiden_live;
    ViewLoopPass pass = {&rows, course_leg_count, course_leg_length};
    followed_team = -1;
    followed_place = 19;
    univ_loop_next_target(pass);
    CHECK(followed_team == FX_FIRST && followed_place == -1);
    univ_loop_previous_target(pass);
    CHECK(followed_team == -1 && followed_place == 19);
    followed_place = 0;
    univ_loop_previous_target(pass);
    CHECK(followed_team == FX_FIRST + FX_TEAMS - 1 && followed_place == -1);

    // October replay: universities 0, 4 and 30 ran.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        last_race_universities[u] = universities[u];
        last_race_universities[u].runs_october = u == 0 || u == 4 || u == 30;
    }
    rows.univ = &october_ekiden_replay;
    rows.replay = 1;
    followed_place = 9;
    followed_team = -1;
    univ_loop_next_target(pass);
    CHECK(followed_team == 0 && followed_place == -1);
    univ_loop_next_target(pass);
    CHECK_EQ(followed_team, 4);
    univ_loop_previous_target(pass);
    univ_loop_previous_target(pass);
    CHECK(followed_team == -1 && followed_place == 9);
    // Y with the player's university outside the replayed field keeps the target.
    player_university = 3;
    fixed_point_mode = 1;
    univ_loop_follow_player(pass);
    CHECK(followed_team == -1 && followed_place == 9 && fixed_point_mode == 0);
    player_university = 30;
    univ_loop_follow_player(pass);
    CHECK(followed_team == 30 && followed_place == -1);
    player_university = 3;
    // The search pumps at every university it passes: the window gone on the
    // way from 4 to 30 ends the loop and keeps the target.
    followed_team = 4;
    CHECK_EQ(headless_load_script_text("", "gone", err, sizeof err), 0);
    CHECK_EQ(univ_loop_next_target(pass), 0);
    CHECK(game_mode == GAME_MODE_QUIT && followed_team == 4);
    game_mode = GAME_MODE_PLAYING;
}

// ---- the New Year frame and its banner

static uint32_t px(int x, int y)
{
    return g_framebuffer[y][x];
}

// Clock at which university u is `into` of the way through step s of leg 2.
static double clock_in_leg2(int u, int s)
{
    return (fx_leg_length[0] + s + 0.5) * fx_step(u);
}

static void test_banner()
{
    make_race_fixture();
    fx_as_new_year();
    const int L = fx_leg_length[1];
    const int u = player_university;
    coach_call_requested[u][1] = 1;
    struct Case {
        int step, level, size;
    };
    const Case cases[] = {
        {L - 10, 2, 0}, {L - 9, 2, 12}, {L - 7, 2, 12}, {L - 6, 2, 30}, {L - 5, 2, 30}, {L - 4, 2, 80},
        {L - 2, 2, 80}, {L - 1, 2, 0},  {L - 5, 0, 12}, {L - 2, 0, 12}, {L - 5, 1, 30}, {L - 2, 1, 30},
    };
    for (const Case& c : cases) {
        coach_call_level[u][1] = c.level;
        race_clock = clock_in_leg2(u, c.step);
        race_paused = 0;
        fx_texts.clear();
        draw_new_year_ekiden_live_view();
        const FxText* text = fx_find("漢を魅せろ！");
        CHECK_EQ(text != nullptr, c.size != 0);
        if (c.size == 0)
            continue;
        CHECK(text && text->x == 512 - 3 * c.size && text->y == 676 - c.size / 2);
        // The rim in one colour all round, black inside.
        uint32_t rim = px(765, 676);
        CHECK(rim != 0 && px(259, 676) == rim && px(512, 623) == rim && px(512, 729) == rim);
        CHECK_EQ(px(512, 630), 0u);
    }
    CHECK(fx_find("指示内容確認へ") && fx_find("指示内容確認へ")->x == 130);
    CHECK(fx_find("%d年%d月正月駅伝") == nullptr && fx_find("2年1月正月駅伝"));

    // Fixed-point mode: the button (moved by the direction) but no banner.
    race_clock = clock_in_leg2(u, L - 4);
    fixed_point_mode = 1;
    fixed_point_direction = 1;
    fx_texts.clear();
    draw_new_year_ekiden_live_view();
    CHECK(fx_find("漢を魅せろ！") == nullptr);
    CHECK(fx_find("指示内容確認へ") && fx_find("指示内容確認へ")->x == 888);
    fixed_point_mode = 0;
    fixed_point_direction = 0;
    // Another team followed, or a request on leg 1: none.
    followed_team = 5;
    fx_texts.clear();
    draw_new_year_ekiden_live_view();
    CHECK(fx_find("漢を魅せろ！") == nullptr);
    followed_team = u;
    coach_call_requested[u][1] = 0;
    coach_call_requested[u][0] = 1;
    coach_call_release_start[0] = fx_leg_length[0] - 6;
    race_clock = (fx_leg_length[0] - 4 + 0.5) * fx_step(u);
    fx_texts.clear();
    draw_new_year_ekiden_live_view();
    CHECK(fx_find("漢を魅せろ！") == nullptr);
    // The October frame: its title, no seed-line gap, no banner or button.
    for (University& t : universities)
        t.runs_october = t.runs_november, t.october_history = t.november_history;
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.october_leg[g] = r.november_leg[g];
    followed_team = -1;
    followed_place = 8;
    race_clock = 1000.0;
    fx_texts.clear();
    draw_october_ekiden_live_view();
    CHECK(fx_find("2年1月10月駅伝") && fx_count_prefix("指示内容確認へ") == 0);
    CHECK(fx_count_prefix("9位から") == 0 && fx_count_prefix("8位から") == 0);
}

// What the three live frames draw differently: the seed-line gap, the year
// of the first record lines, the fatigue charge taken off the card.
static void test_frame_variants()
{
    make_race_fixture();
    fx_as_new_year();
    race_record_split_year = 1;   // a race record of year 1 (year 0: none, no line)
    for (University& t : universities)
        t.runs_october = t.runs_november, t.october_history = t.november_history;
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.october_leg[g] = r.november_leg[g];
    struct Case {
        void (*frame)();
        int year, place;
        int record_lines;
        const char* seed;          // prefix of the seed-line gap, null: none
        const char* fatigue;
    };
    const Case cases[] = {
        {draw_new_year_ekiden_live_view, 2, 9, 0, "11位から", "疲労25調子"},
        {draw_new_year_ekiden_live_view, 3, 10, 1, "10位から", "疲労25調子"},
        {draw_november_ekiden_live_view, 1, 7, 0, "9位から", "疲労35調子"},
        {draw_november_ekiden_live_view, 2, 8, 1, "8位から", "疲労35調子"},
        {draw_october_ekiden_live_view, 1, 8, 0, nullptr, "疲労35調子"},
        {draw_october_ekiden_live_view, 2, 9, 1, nullptr, "疲労35調子"},
    };
    for (const Case& c : cases) {
        current_year = c.year;
        followed_team = -1;
        followed_place = c.place;
        race_clock = 1000.0;
        fx_texts.clear();
        c.frame();
        int at_100 = 0;
        for (const FxText& t : fx_texts)
            at_100 += t.x == 0 && (t.y == 100 || t.y == 120);
        CHECK_EQ(at_100 > 0, c.record_lines == 1);
        CHECK_EQ(fx_count_prefix("11位から") + fx_count_prefix("10位から") + fx_count_prefix("9位から") +
                     fx_count_prefix("8位から"),
                 c.seed ? 1 : 0);
        if (c.seed)
            CHECK_EQ(fx_count_prefix(c.seed), 1);
        CHECK_EQ(fx_count_prefix(c.fatigue), 1);
    }
}

// ---- the replay from the snapshot

static void play(const char* script)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(script, "replay", err, sizeof err), 0);
    game_mode = GAME_MODE_PLAYING;
}

static void test_replay(int compact)
{
    make_race_fixture();
    fx_as_new_year();
    course_leg_count = FX_LEGS;
    for (University& t : universities)
        t.new_year_history.place_by_year[0] = t.november_history.place_by_year[0];
    compact_race_snapshot = compact;
    const UnivSnapshotFile* file = univ_snapshot_file(1);
    CHECK(file != nullptr);
    CHECK_EQ(write_last_race_snapshot(*file), 0);
    // The world moves on after the race: new names, other fatigue.
    for (UniversityRunner& r : university_runners)
        r.fatigue = 99;
    std::snprintf(universities[player_university].name, NAME_LEN, "Renamed");
    current_month = 3;   // later in the season: the race stays the last edition
    current_day = 25;
    CHECK_EQ(read_univ_snapshot(*file), SNAPSHOT_LOADED);
    if (compact)
        CHECK_EQ(last_race_university_runners[200].grade, 0);

    replay_setup_done = 0;
    race_clock = 5000.0;
    race_paused = 0;
    play("frames 2\nshot replay_start\npress SPACE\nrelease SPACE\nframes 30\ntap ENTER\n");
    fx_texts.clear();
    new_year_ekiden_replay_loop();
    CHECK_EQ(replay_setup_done, 1);
    CHECK(game_mode != GAME_MODE_QUIT);
    CHECK(race_clock > 20.0 && race_paused == 0);
    CHECK(followed_team == player_university && followed_place == -1);
    const FxText* back = fx_find("戻る　　　　＞＞");
    CHECK(back && back->x == 890 && back->y == 0);
    CHECK(fx_find("2年正月駅伝") != nullptr);
    CHECK(fx_count_prefix("2年1月") == 0 && fx_count_prefix("2年3月") == 0);
    CHECK(fx_count_prefix("イベント終了") == 0 && fx_count_prefix("指示内容確認へ") == 0);
    int at_100 = 0;
    for (const FxText& t : fx_texts)
        at_100 += t.x == 0 && (t.y == 100 || t.y == 120);
    CHECK_EQ(at_100, 0);
    CHECK(fx_find("Univ3") != nullptr && fx_count_prefix("Renamed") == 0);
    // The card's fatigue as stored: 60, nothing subtracted.
    CHECK(fx_count_prefix("疲労60調子") > 0);

    // A second replay in the same visit resumes where the first was left.
    double left_at = race_clock;
    followed_team = -1;
    followed_place = 4;
    play("frames 2\ntap ENTER\n");
    new_year_ekiden_replay_loop();
    CHECK(race_clock >= left_at && followed_place == 4);
    // After the viewer was left: a fresh start, paused at 0.
    replay_setup_done = 0;
    play("frames 2\ntap ENTER\n");
    new_year_ekiden_replay_loop();
    CHECK(race_clock == 0.0 && race_paused == 1 && followed_team == player_university);
    play("");
}

int main()
{
    const char* shots = open_race_view_screen("view_loop_shots");
    if (!shots)
        return 1;
    if (*shots)
        headless_set_shot_dir(shots);
    platform_seed_rand(7);
    test_clock_rows();
    test_speed_and_pause_rows();
    test_clock_advance();
    test_view_rows();
    test_step_prompt();
    test_rings();
    test_banner();
    test_frame_variants();
    test_replay(1);
    test_replay(0);
    return check_summary();
}
