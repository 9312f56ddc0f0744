// The New Year coach's instructions: the trigger test of the pace orders,
// the seeded frequencies of the draws, the coach call's net effect, the three
// order screens on the headless screen (layout checked on the frame, shots in
// KORI_BINARY_DIR/shots/univ_instructions/), and whole races given orders
// through the real screens.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "core/game_values.h"
#include "core/settings.h"
#include "core/tables.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_instructions.h"
#include "race/univ_race.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/temp_runtime.h"
#include "tests/univ_field_fixture.h"

static bool near(double a, double b, double eps = 1e-9)
{
    return std::fabs(a - b) <= eps * (1.0 + std::fabs(b));
}

static void load_script(const char* text)
{
    char err[160];
    CHECK_EQ(headless_load_script_text(text, "script", err, sizeof err), 0);
}

static void idle_script()
{
    load_script("tap ENTER\nwait 300\ntap ENTER\nwait 100000000\n");
}

static const UnivStepRules& new_year_rules()
{
    return univ_races[UNIV_RACE_NEW_YEAR].step;
}

// ---- the trigger test -------------------------------------------------------------

// A field of `field` universities, place k held by university k with the
// clock 1000 + 10 k (10 s between neighbours); the others outside.
static void standings(int field)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        university_order[u] = u;
        universities[u].race_team_time = u < field ? 1000.0 + 10 * u : NOT_RUNNING_D;
    }
}

static void test_evaluate_pace_orders()
{
    struct Case {
        const char* what;
        int field, u, place, gap, gap_sense, place_sense, fires;
    } cases[] = {
        // defaults of the fast start: worse than 10th (T = 9) and more than 30 s behind it
        {"fast start at 14th, 40 s behind 10th", 20, 13, 9, 30, 1, 1, 1},
        {"fast start at 11th, 10 s behind", 20, 10, 9, 30, 1, 1, 0},
        {"fast start at 13th, exactly 30 s behind", 20, 12, 9, 30, 1, 1, 0},
        {"fast start at 10th itself", 20, 9, 9, 0, 1, 1, 0},
        {"fast start at 11th, gap over 5 s", 20, 10, 9, 5, 1, 1, 1},
        // defaults of holding back: better than 11th (T = 10) and more than 60 s ahead of it
        {"holding back at 4th, 70 s ahead of 11th", 20, 3, 10, 60, 1, 0, 1},
        {"holding back at 5th, exactly 60 s ahead", 20, 4, 10, 60, 1, 0, 0},
        {"holding back at 10th, 10 s ahead", 20, 9, 10, 60, 1, 0, 0},
        {"holding back at 10th, gap over 5 s", 20, 9, 10, 5, 1, 0, 1},
        {"holding back at 11th itself", 20, 10, 10, 0, 1, 0, 0},
        // small-gap sense: within G of place T
        {"small gap: 20 s behind, G 25", 20, 12, 10, 25, 0, 1, 1},
        {"small gap: exactly 20 s, G 20", 20, 12, 10, 20, 0, 1, 0},
        // T = 19 (entered 20): the last of a field of 20, an outsider in a field of 10
        {"T 19 in a field of 20, small gap", 20, 15, 19, 50, 0, 0, 1},
        {"T 19 in a field of 10, small gap never", 10, 5, 19, 999, 0, 0, 0},
        {"T 19 in a field of 10, large gap always", 10, 5, 19, 999, 1, 0, 1},
    };
    const int l = 3;
    for (const Case& c : cases)
        for (int order = 0; order < 2; ++order) {
            standings(c.field);
            int (*enabled)[MAX_LEGS] = order ? holding_back_enabled : fast_start_enabled;
            int (*place)[MAX_LEGS] = order ? holding_back_place : fast_start_place;
            int (*gap)[MAX_LEGS] = order ? holding_back_gap_seconds : fast_start_gap_seconds;
            int (*gap_sense)[MAX_LEGS] = order ? holding_back_gap_sense : fast_start_gap_sense;
            int (*place_sense)[MAX_LEGS] = order ? holding_back_place_sense : fast_start_place_sense;
            int(*triggered)[MAX_LEGS] = order ? holding_back_triggered : fast_start_triggered;
            int(*other)[MAX_LEGS] = order ? fast_start_triggered : holding_back_triggered;
            fast_start_enabled[c.u][l] = holding_back_enabled[c.u][l] = 0;
            place[c.u][l] = c.place;
            gap[c.u][l] = c.gap;
            gap_sense[c.u][l] = c.gap_sense;
            place_sense[c.u][l] = c.place_sense;
            for (int on = 0; on < 2; ++on) {
                enabled[c.u][l] = on;
                triggered[c.u][l] = other[c.u][l] = 7;
                evaluate_pace_orders(c.u, l);
                int want = on ? c.fires : 0;
                CHECK_EQ(triggered[c.u][l], want);
                CHECK_EQ(other[c.u][l], 0);
                if (triggered[c.u][l] != want)
                    std::fprintf(stderr, "  %s (%s)\n", c.what, order ? "holding back" : "fast start");
            }
            enabled[c.u][l] = 0;
        }
    // Both orders fire on one leg: both flags stay set.
    standings(20);
    const int u = 12;
    fast_start_enabled[u][l] = holding_back_enabled[u][l] = 1;
    fast_start_place[u][l] = 9, fast_start_gap_seconds[u][l] = 5, fast_start_gap_sense[u][l] = 1;
    fast_start_place_sense[u][l] = 1;
    holding_back_place[u][l] = 15, holding_back_gap_seconds[u][l] = 5, holding_back_gap_sense[u][l] = 1;
    holding_back_place_sense[u][l] = 0;
    evaluate_pace_orders(u, l);
    CHECK(fast_start_triggered[u][l] == 1 && holding_back_triggered[u][l] == 1);
    fast_start_enabled[u][l] = holding_back_enabled[u][l] = 0;
    // The conditions go back to their defaults for the screens below.
    init_fixed_tables();
}

// ---- draws ------------------------------------------------------------------------------

static void test_draw_frequencies()
{
    platform_seed_rand(77);
    course_leg_count = 20;
    long size[3] = {}, wave = 0, recovery = 0, n = 0;
    for (int round = 0; round < 40; ++round) {
        roll_coach_call_levels();
        roll_pace_order_luck();
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            for (int l = 1; l < 20; ++l) {
                size[coach_call_level[u][l]]++;
                wave += wave_flag[u][l];
                recovery += recovery_flag[u][l];
                ++n;
            }
    }
    CHECK_EQ(n, 40L * 40 * 19);
    CHECK(std::fabs(size[0] / (double)n - 0.33) < 0.01);
    CHECK(std::fabs(size[1] / (double)n - 0.34) < 0.01);
    CHECK(std::fabs(size[2] / (double)n - 0.33) < 0.01);
    CHECK(std::fabs(wave / (double)n - 0.50) < 0.01);
    CHECK(std::fabs(recovery / (double)n - 0.85) < 0.01);
    // Leg 1 draws nothing.
    coach_call_level[5][0] = 9;
    roll_coach_call_levels();
    CHECK_EQ(coach_call_level[5][0], 9);

    // The computer's start dash: 303 in 10,000 at willpower 99, 4 at willpower 1.
    player_university = 39;
    const int draws = 400000;
    for (int willpower : {99, 1}) {
        university_runners[0].willpower = willpower;
        long dashes = 0;
        for (int i = 0; i < draws; ++i) {
            decide_start_dash(0, 0);
            dashes += start_dash_order[0];
        }
        double expected = (willpower == 99 ? 303 : 4) * (draws / 10000.0);
        CHECK(std::fabs(dashes - expected) < 4 * std::sqrt(expected));
        if (std::fabs(dashes - expected) >= 4 * std::sqrt(expected))
            std::fprintf(stderr, "  willpower %d: %ld dashes, expected %.0f\n", willpower, dashes, expected);
    }
}

// ---- engine effects -------------------------------------------------------------------

// One neutral runner of university 0 alone on leg 2 of L flat steps.
static UniversityRunner& alone_on_leg_2(int length)
{
    make_univ_race_fixture(1);
    current_wind = 0;
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.new_year_leg[g] = -1;
    UniversityRunner& r = university_runners[0];
    neutral_runner(r);
    r.new_year_leg[r.grade - 1] = 1;
    universities[0].target_place = 39;
    course_leg_count = 2;
    for (int l = 0; l < MAX_LEGS; ++l) {
        course_leg_length[l] = l < 2 ? length : 0;
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            course_slopes[l][s] = 0.0;
    }
    std::memset(race_analysis, 0, sizeof(RaceAnalysisRecord) * UNIV_RUNNERS);
    coach_call_release_start[1] = length - 6;
    coach_call_release_steps = 5;
    return r;
}

// A call of each size: 15 s stored after the middle, 5 / 15 / 25 s released
// at the end, so the leg is 10 s slower, even, or 10 s faster.
static void test_coach_call_sizes()
{
    const double net[3] = {10.0, 0.0, -10.0};
    for (int k = 0; k < 3; ++k) {
        UniversityRunner& r = alone_on_leg_2(60);
        coach_call_requested[0][1] = 1;
        coach_call_level[0][1] = k;
        prepare_univ_race_leg(new_year_rules(), 1);
        for (int s = 0; s < 60; ++s)
            run_univ_race_step(new_year_rules(), 1, s);
        double flat = 60 * (100 / r.leg_base_speed);
        CHECK(near(r.new_year_leg_time[0] - flat, net[k], 1e-9));
        CHECK(near(race_analysis[0].early_push_effect, 15.0));
        CHECK(near(race_analysis[0].spurt_effect, -5.0 - 10.0 * k));
        coach_call_requested[0][1] = 0;
    }
}

// Holding back without the recovery: 0.3 s a step over the whole leg; with
// both orders fired, only the fast start acts.
static void test_holding_back_and_both()
{
    UniversityRunner& r = alone_on_leg_2(60);
    prepare_univ_race_leg(new_year_rules(), 1);
    run_univ_race_step(new_year_rules(), 1, 0);
    holding_back_triggered[0][1] = 1;
    recovery_flag[0][1] = 0;
    for (int s = 1; s < 60; ++s)
        run_univ_race_step(new_year_rules(), 1, s);
    const double flat = 100 / r.leg_base_speed;
    for (int s = 1; s < 60; ++s)
        CHECK(near(r.step_time[0][s], flat + 0.3));
    CHECK(near(race_analysis[0].early_push_effect, 29 * 0.3));
    CHECK(near(race_analysis[0].push_fatigue_effect, 30 * 0.3));

    alone_on_leg_2(60);
    prepare_univ_race_leg(new_year_rules(), 1);
    run_univ_race_step(new_year_rules(), 1, 0);
    holding_back_triggered[0][1] = 1;
    fast_start_triggered[0][1] = 1;
    for (int s = 1; s < 30; ++s)
        run_univ_race_step(new_year_rules(), 1, s);
    for (int s = 1; s < 30; ++s)
        CHECK(r.step_time[0][s] < flat - 0.49);   // the fast start's gain, no 0.3 s cost
    CHECK_EQ(r.step_dropped[0][10], 0);
    holding_back_triggered[0][1] = fast_start_triggered[0][1] = 0;
}

// A start dash never makes a step shorter than 1 s.
static void test_start_dash_floor()
{
    make_univ_race_fixture(2);
    current_wind = 0;
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.new_year_leg[g] = -1;
    int lengths = 30;
    course_leg_count = 1;
    course_leg_length[0] = lengths;
    for (int s = 0; s < MAX_LEG_STEPS; ++s)
        course_slopes[0][s] = 0.0;
    for (int p : {0, 1, 2}) {
        UniversityRunner& r = university_runners[p];
        r.curve_a = 0.0;
        r.curve_b = 0.01;   // a fantasy pace: a few seconds a step
        r.condition = 100;
        r.fatigue = 0;
        r.new_year_leg[r.grade - 1] = 0;
    }
    player_university = 39;
    prepare_univ_race_leg(new_year_rules(), 0);
    run_univ_race_step(new_year_rules(), 0, 0);
    const double own = 100 / university_runners[0].leg_base_speed;
    CHECK(own < 6.0);
    CHECK(opening_pack_step_time > 0.0);
    start_dash_order[0] = 1;
    run_univ_race_step(new_year_rules(), 0, 1);
    CHECK(university_runners[0].step_time[0][1] >= 1.0);
    CHECK(near(university_runners[0].fatigue_debt, (own - 1.0) * (start_dash_euphoria[0] ? 0.7 : 3.0)));
    start_dash_order[0] = 0;
}

// ---- the screens ------------------------------------------------------------------------

static std::string shot_dir()
{
    std::string dir = "shots";
    if (const char* bin = std::getenv("KORI_BINARY_DIR"))
        dir = std::string(bin) + "/shots/univ_instructions";
    std::system(("mkdir -p " + dir).c_str());
    return dir;
}

// Pixels of the colour inside the inclusive rectangle.
static int pixels_of(unsigned rgb, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += (g_framebuffer[y][x] & 0xFFFFFF) == rgb;
    return n;
}

static const unsigned GREY = 0xC8C8C8, GREEN = 0x00C800, RED = 0xFF0000, DARK_GREEN = 0x003200;

// The player's university 3 in a field of 20 on the shipped ekiden01 course,
// the entries in leg_runner_by_university, the orders cleared.
static void coached_world(uint64_t seed)
{
    make_univ_race_fixture(seed);
    player_university = 3;
    universities[3].target_place = 4;
    current_temperature = 2;
    current_wind = 1;
    compact_race_snapshot = 1;
    std::memset(coach_call_requested, 0, sizeof coach_call_requested);
    std::memset(fast_start_enabled, 0, sizeof fast_start_enabled);
    std::memset(holding_back_enabled, 0, sizeof holding_back_enabled);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int l = 0; l < MAX_LEGS; ++l)
            leg_runner_by_university[u][l] = u < 20 && l < 10 ? fixture_leg_slot(u, l) * NUM_UNIVERSITIES + u : -1;
    for (const char* path : {"data/kako/ekiden01/hikakukiroku.dat", "data/kako/ekiden01/hikakukiroku_last.dat"})
        std::remove(path);
}

// The common parts of the two order screens on the frame.
static void check_order_screen_frame()
{
    CHECK(pixels_of(GREY, 2, 20, 700, 44) > 0);         // title, 24 px
    CHECK(pixels_of(GREY, 2, 60, 300, 76) > 0);         // weather
    CHECK(pixels_of(GREY, 2, 80, 500, 96) > 0);         // target place
    CHECK(pixels_of(GREEN, 800, 60, 976, 76) > 0);      // 出場選手一覧を見る
    CHECK(pixels_of(GREEN, 943, 2, 1023, 18) > 0);      // 補足説明
    CHECK(pixels_of(GREEN, 470, 120, 614, 136) > 0);    // 全て確定して進む
    CHECK(pixels_of(GREY, 2, 734, 1000, 750) > 0);      // the note on the bests
    for (int k = 1; k < 10; ++k) {
        int y = 100 + 60 * k;
        // unfilled frame (0, y - 2)-(1023, y + 59), right and bottom edges exclusive
        CHECK((g_framebuffer[y - 2][0] & 0xFFFFFF) == GREY && (g_framebuffer[y + 58][1022] & 0xFFFFFF) == GREY);
        CHECK(pixels_of(GREY, 2, y, 190, y + 15) > 0);      // leg, name, grade
        CHECK(pixels_of(GREY, 200, y, 330, y + 15) > 0);    // 5000 m best
        CHECK(pixels_of(GREY, 980, y, 1010, y + 15) > 0);   // 暑 on a hot day
        CHECK(pixels_of(GREY, 920, y + 20, 1010, y + 35) > 0);
    }
    CHECK(pixels_of(GREY, 0, 701, 1023, 733) == 0);   // no block past the last leg
}

static void test_coach_call_screen()
{
    coached_world(5);
    course_leg_count = 10;
    for (int l = 0; l < 10; ++l)
        course_leg_length[l] = 100;
    // Legs 2 and 10 asked for, leg 10 twice back and forth, then the window goes.
    load_script("wait 50\nclick 10 185\nwait 50\nclick 10 665\nwait 50\nclick 10 665\nwait 50\nclick 10 665\n"
                "wait 50\nclick 900 65\nwait 50\nclick 950 8\nwait 50\nrclick 10 245\nwait 50\nquit\n");
    game_mode = GAME_MODE_PLAYING;
    coach_call_order_loop();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    for (int l = 0; l < MAX_LEGS; ++l)
        CHECK_EQ(coach_call_requested[3][l], l == 1 || l == 9 ? 1 : 0);
    headless_set_shot_dir(shot_dir().c_str());
    headless_take_shot("coach_call");
    check_order_screen_frame();
    for (int k = 1; k < 10; ++k)
        CHECK(pixels_of(GREEN, 2, 100 + 60 * k + 20, 82, 100 + 60 * k + 36) > 0);

    // A leg without an entered runner: the frame and the label, no columns.
    leg_runner_by_university[3][5] = -1;
    load_script("wait 50\nquit\n");
    coach_call_order_loop();
    CHECK(pixels_of(GREY, 2, 400, 1020, 456) == 0);
    CHECK(pixels_of(GREEN, 2, 420, 82, 436) > 0);
    CHECK((g_framebuffer[398][0] & 0xFFFFFF) == GREY);
    idle_script();
}

static void test_pace_screen()
{
    coached_world(6);
    course_leg_count = 10;
    // Leg 5 (k = 4, lines at 360 and 380): the fast start enabled, 5位 (after
    // an out-of-range 25) and 120 s typed, both senses toggled; holding back
    // enabled on leg 3 (k = 2, line 260); a click on leg 7's place box while
    // its order is off still asks for the place (12位); then leg 3's holding
    // back place box is open when the window goes.
    load_script("wait 50\nclick 110 365\nwait 50\nclick 210 365\nwait 50\ntext 25\ntap ENTER\nwait 50\ntext 5\n"
                "tap ENTER\nwait 50\nclick 290 365\nwait 50\ntext 120\ntap ENTER\nwait 50\nclick 400 365\n"
                "wait 50\nclick 750 365\nwait 50\nclick 110 265\nwait 50\nclick 210 485\nwait 50\ntext 12\n"
                "tap ENTER\nwait 50\nshot pace_orders\nclick 210 265\nwait 50\nshot pace_input\nquit\n");
    headless_set_shot_dir(shot_dir().c_str());
    game_mode = GAME_MODE_PLAYING;
    pace_order_loop();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(fast_start_enabled[3][4], 1);
    CHECK_EQ(fast_start_place[3][4], 4);
    CHECK_EQ(fast_start_gap_seconds[3][4], 120);
    CHECK_EQ(fast_start_gap_sense[3][4], 0);
    CHECK_EQ(fast_start_place_sense[3][4], 0);
    CHECK_EQ(holding_back_enabled[3][2], 1);
    CHECK_EQ(holding_back_place[3][2], 10);   // the input was cut short by the window
    CHECK_EQ(fast_start_enabled[3][6], 0);
    CHECK_EQ(fast_start_place[3][6], 11);
    // The frame: the number box over leg 3's block, red frames around it.
    int y = 100 + 60 * 2;
    CHECK((g_framebuffer[y - 2][0] & 0xFFFFFF) == RED && (g_framebuffer[y - 1][1] & 0xFFFFFF) == RED);
    CHECK((g_framebuffer[y + 58][500] & 0xFFFFFF) == RED && (g_framebuffer[y + 57][500] & 0xFFFFFF) == RED);
    CHECK((g_framebuffer[125][790] & 0xFFFFFF) == DARK_GREEN);
    CHECK(pixels_of(GREY, 210, 80, 790, 96) > 0);
    idle_script();

    // Redrawn without the box: the order lines of legs 3 and 5.
    load_script("wait 50\nquit\n");
    game_mode = GAME_MODE_PLAYING;
    pace_order_loop();
    check_order_screen_frame();
    CHECK(pixels_of(GREEN, 100, 360, 190, 376) > 0);    // 発動条件→
    CHECK(pixels_of(GREEN, 200, 360, 236, 376) > 0);    // 5位
    CHECK(pixels_of(GREY, 240, 360, 270, 376) > 0);     // とは
    CHECK(pixels_of(GREEN, 280, 360, 340, 376) > 0);    // 120秒差
    CHECK(pixels_of(GREEN, 380, 360, 444, 376) > 0);    // 小さい差
    CHECK(pixels_of(GREY, 470, 360, 730, 376) > 0);
    CHECK(pixels_of(GREEN, 740, 360, 804, 376) > 0);    // 良い順位
    CHECK(pixels_of(GREY, 820, 360, 870, 376) > 0);     // の場合
    CHECK(pixels_of(GREEN, 100, 380, 190, 396) > 0);    // 指示せず
    CHECK(pixels_of(GREEN, 200, 380, 1023, 396) == 0);  // nothing more on a line not ordered
    CHECK(pixels_of(GREY, 2, 380, 70, 396) > 0);        // 前半抑え
    init_fixed_tables();
    idle_script();
}

static void test_start_dash_screen()
{
    coached_world(7);
    const int p = leg_runner_by_university[3][0];
    struct Case {
        const char* script;
        int dash_ordered, no_dash, order;   // order -1: the draw stays
    } cases[] = {
        {"wait 50\nclick 310 255\n", 1, 0, 1},
        {"wait 50\nclick 600 305\n", 0, 1, 0},
        {"wait 50\nclick 900 65\nwait 50\ntap E\nwait 50\nclick 310 355\n", 0, 0, -1},  // the entry table opens and closes on E
    };
    for (const Case& c : cases) {
        load_script(c.script);
        dash_ordered[3] = 1 - c.dash_ordered;
        no_dash_order[3] = 1 - c.no_dash;
        start_dash_order[3] = 5;
        game_mode = GAME_MODE_PLAYING;
        start_dash_order_loop(p);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK(dash_ordered[3] == c.dash_ordered && no_dash_order[3] == c.no_dash);
        CHECK_EQ(start_dash_order[3], c.order < 0 ? 5 : c.order);
    }
    load_script("wait 50\nquit\n");
    start_dash_order_loop(p);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    headless_set_shot_dir(shot_dir().c_str());
    headless_take_shot("start_dash");
    CHECK(pixels_of(GREY, 2, 20, 700, 44) > 0);
    CHECK(pixels_of(GREY, 2, 60, 700, 76) > 0);
    CHECK(pixels_of(GREEN, 800, 60, 976, 76) > 0);
    CHECK(pixels_of(GREY, 200, 80, 1010, 96) > 0);       // the runner's row
    CHECK(pixels_of(GREY, 980, 80, 1023, 96) == 0);      // no heat column
    CHECK(pixels_of(GREY, 2, 100, 500, 116) > 0);        // target place
    for (int y : {250, 300, 350})
        CHECK(pixels_of(GREEN, 300, y, 620, y + 16) > 0);
    for (int y : {500, 520, 540, 560, 580, 620, 640, 660, 700, 740})
        CHECK(pixels_of(GREY, 2, y, 1023, y + 16) > 0);
    CHECK(pixels_of(GREY, 2, 600, 1023, 616) == 0);
    idle_script();
}

// ---- whole races ---------------------------------------------------------------------

static uint64_t race_hash()
{
    return univ_race_world_hash(univ_races[UNIV_RACE_NEW_YEAR]);
}

static void race_world(uint64_t seed)
{
    coached_world(seed);
    current_temperature = 0;
    platform_seed_rand(seed);
}

// Confirming both order screens without an order and leaving the dash to the
// runner gives the race of a university the player does not coach.
static void test_no_order_race()
{
    race_world(81);
    load_script("wait 100\nclick 480 125\nwait 100\nclick 480 125\nwait 100\nclick 310 355\ntap ENTER\nwait 300\ntap ENTER\nwait 100000000\n");
    uint64_t frames = headless_frame_count();
    run_new_year_ekiden();
    CHECK_EQ(race_simulated, 1);
    CHECK(headless_frame_count() - frames >= 3 + 10);   // three screens, ten progress lines
    uint64_t coached = race_hash();
    race_world(81);
    no_university_coaching = 1;
    idle_script();
    run_new_year_ekiden();
    CHECK_EQ(race_simulated, 1);
    CHECK(race_hash() == coached);
    no_university_coaching = 0;
}

// Orders through the real screens: calls on legs 2 and 10, a fast start on
// leg 5 (5位, 120 s, both senses toggled), holding back on leg 3, a dash.
static void test_ordered_race()
{
    race_world(82);
    load_script("wait 100\nclick 10 185\nwait 100\nclick 10 665\nwait 100\nclick 480 125\nwait 100\n"
                "click 110 365\nwait 100\nclick 210 365\nwait 100\ntext 5\ntap ENTER\nwait 100\nclick 290 365\n"
                "wait 100\ntext 120\ntap ENTER\nwait 100\nclick 400 365\nwait 100\nclick 750 365\nwait 100\n"
                "click 110 265\nwait 100\nclick 480 125\nwait 100\nclick 310 255\ntap ENTER\nwait 300\ntap ENTER\nwait 100000000\n");
    run_new_year_ekiden();
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(coach_call_requested[3][1] == 1 && coach_call_requested[3][9] == 1 && coach_call_requested[3][2] == 0);
    CHECK(fast_start_enabled[3][4] == 1 && fast_start_place[3][4] == 4 && fast_start_gap_seconds[3][4] == 120);
    CHECK(fast_start_gap_sense[3][4] == 0 && fast_start_place_sense[3][4] == 0);
    CHECK_EQ(holding_back_enabled[3][2], 1);
    CHECK(dash_ordered[3] == 1 && no_dash_order[3] == 0 && start_dash_order[3] == 1);
    // The call acted on leg 2: held back from the storing until six steps
    // after its last stamp (h + 9), out ahead over its release.
    const UniversityRunner& r = university_runners[leg_runner_by_university[3][1]];
    const int L = course_leg_length[1], h = L / 2;
    for (int s = h + 1; s <= h + 14; ++s)
        CHECK_EQ(r.step_dropped[r.grade - 1][s], 1);
    for (int s = L - 6; s < L - 1; ++s)
        CHECK_EQ(r.step_broke_away[r.grade - 1][s], 1);
    // Computer universities are never given an order.
    for (int u = 0; u < 20; ++u)
        for (int l = 1; l < 10; ++l)
            if (u != 3)
                CHECK(coach_call_requested[u][l] == 0 && fast_start_triggered[u][l] == 0 &&
                      holding_back_triggered[u][l] == 0);
    // The dash fields are this race's: a second race without the screen clears the order.
    race_world(83);
    dash_ordered[3] = 1;
    start_dash_euphoria[7] = 1;
    holiday_active = 1;
    idle_script();
    run_new_year_ekiden();
    holiday_active = 0;
    CHECK_EQ(dash_ordered[3], 0);
    CHECK(start_dash_euphoria[7] == 0 || start_dash_order[7] == 1);
}

// The window goes while the start-dash screen is up: the step stops there,
// no later runner is timed and nothing is recorded.
static void test_dash_screen_pump_failure()
{
    race_world(84);
    std::remove("data/kako/ekiden01/eikyou.dat");
    load_script("wait 100\nclick 480 125\nwait 100\nclick 480 125\nwait 100\nquit\n");
    run_new_year_ekiden();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(race_simulated, 0);
    // Leg-1 runners in pool order: university u's is 41 u; the player's (3) is 123.
    for (int u = 0; u < 20; ++u) {
        const UniversityRunner& q = university_runners[41 * u];
        CHECK_EQ(leg_runner_by_university[u][0], 41 * u);
        CHECK(u < 3 ? q.current_step_time > 0.0 : u > 3 ? q.current_step_time == 0.0 : true);
        CHECK(q.step_time[q.grade - 1][0] == 0.0);
        CHECK(universities[u].race_team_time == 0.0);
    }
    struct stat st;
    CHECK(stat("data/kako/ekiden01/eikyou.dat", &st) != 0);
    idle_script();
    game_mode = GAME_MODE_PLAYING;
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 2;
    idle_script();
    test_evaluate_pace_orders();
    test_draw_frequencies();
    test_coach_call_sizes();
    test_holding_back_and_both();
    test_start_dash_floor();
    test_coach_call_screen();
    test_pace_screen();
    test_start_dash_screen();
    test_no_order_race();
    test_ordered_race();
    test_dash_screen_pump_failure();
    return check_summary();
}
