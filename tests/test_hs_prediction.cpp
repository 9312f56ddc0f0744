// The high-school prediction screens: the computation as a table on a small
// explicit field (team times, equal times, leg prizes, keys by list position,
// runners outside the field, stale list entries), the four screens on a
// fixture world with the computer's line-ups (the player's extra row, the
// spring's three-digit place, a one-prefecture region), and the wait.
// Screens are kept in hs_prediction_shots/ of the build folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "entry/hs_lineups.h"
#include "entry/prediction.h"
#include "platform/headless.h"
#include "race/univ_race.h"
#include "tests/check.h"
#include "tests/screen_text.h"
#include "tests/team_fixture.h"

static std::string shot_dir;

static void shot(const char* name)
{
    CHECK_EQ(headless_save_png((shot_dir + "/" + name + ".png").c_str()), 0);
}

static int pool(int school, int slot)
{
    return slot * NUM_HIGH_SCHOOLS + school;
}

static int* leg(int runner, int relay)
{
    return hs_current_leg(runner, relay);
}

static const int seven_legs[7] = {100, 30, 81, 80, 30, 50, 50};

static void seven_leg_course()
{
    course_leg_count = 7;
    for (int k = 0; k < MAX_LEGS; ++k)
        course_leg_length[k] = k < 7 ? seven_legs[k] : 0;
}

static double base_time(int r, int k)
{
    double d = seven_legs[k] * 100.0;
    return high_school_runners[r].curve_a * d * d + high_school_runners[r].curve_b * d;
}

// The explicit field 3, 10, 25, 40 in the driver's lists with a stale fifth
// school (77) and its runners behind them. 3 and 10 alike on slots 0..6;
// 25 slower but for its slot-0 runner on leg 7, equal to the others there;
// 40 without a leg.
static void test_computation_table()
{
    fill_team_fixture();
    seven_leg_course();
    const int relay = HS_NATIONAL_EKIDEN;
    static const int field[5] = {3, 10, 25, 40, 77};
    for (int j = 0; j < 5; ++j)
        hs_race_school_ids[j] = field[j];
    // The four schools' 60 runners in pool order, then the stale school's:
    // what a longer field of an earlier race leaves behind.
    int k = 0;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        for (int j = 0; j < 4; ++j)
            hs_race_runner_ids[k++] = pool(field[j], slot);
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        hs_race_runner_ids[k++] = pool(77, slot);
    for (int slot = 0; slot < 7; ++slot) {
        *leg(pool(3, slot), relay) = slot;
        *leg(pool(10, slot), relay) = slot;
        *leg(pool(25, slot + 1), relay) = slot == 6 ? -1 : slot;
        high_school_runners[pool(25, slot + 1)].curve_a = 5.5e-6;
        *leg(pool(77, slot), relay) = slot;
        high_school_runners[pool(77, slot)].curve_a = 1.0e-6;   // would win everything
    }
    *leg(pool(25, 0), relay) = 6;
    // A runner of another school listed by mistake, fast, on leg 1: he adds
    // nothing and wins nothing.
    const int stray = pool(500, 0);
    *leg(stray, relay) = 0;
    high_school_runners[stray].curve_a = 1.0e-6;
    hs_race_runner_ids[59] = stray;   // in place of school 40's slot-14 runner
    // A runner whose school number is damaged: skipped.
    high_school_runners[pool(40, 13)].school = 5000;
    *leg(pool(40, 13), relay) = 2;

    compute_hs_prediction(relay, hs_race_school_ids, 4, hs_race_runner_ids, 75);   // held to 15 x 4
    // Team order: 40 (0.0), 3 and 10 (equal, list order), 25.
    static const int order[4] = {3, 0, 1, 2};
    for (int i = 0; i < 4; ++i)
        CHECK_EQ(school_order[i], order[i]);
    double t3 = 0.0, t25 = 0.0;
    for (int slot = 0; slot < 7; ++slot)
        t3 += base_time(pool(3, slot), slot);
    for (int slot = 0; slot < 7; ++slot)
        t25 += base_time(pool(25, slot), slot == 0 ? 6 : slot - 1);
    CHECK(team_sort_keys[0] == 0.0);
    CHECK(team_sort_keys[1] == t3);
    CHECK(team_sort_keys[2] == t3);
    CHECK(team_sort_keys[3] == t25);
    // Keys by list position: school 10's slot-2 runner is entry 4 * 2 + 1.
    CHECK(hs_sort_keys[9] == base_time(pool(10, 2), 2));
    CHECK(hs_sort_keys[8 + 3] == 360001.0);   // school 40: no leg
    CHECK(hs_sort_keys[59] == 360001.0);      // the stray runner
    CHECK(hs_sort_keys[4 * 13 + 3] == 360001.0);
    // Leg prizes: equal times to the lower pool index, the stale school never.
    for (int l = 0; l < 6; ++l)
        CHECK_EQ(hs_prediction_winners[l], pool(3, l));
    CHECK_EQ(hs_prediction_winners[6], pool(25, 0));
    CHECK_EQ(hs_prediction_winners[7], -1);

    // The screen of that field: neither the stale school nor the stray runner.
    draw_hs_prediction(relay, -1, hs_race_school_ids, 4);
    shot("explicit_field");
    CHECK(shows(2, 120, " 1位 高校0040", kTextGrey));
    CHECK(shows(2, 180, " 4位 高校0025", kTextGrey));
    CHECK(!shows(2, 200, " 5位 高校0077", kTextGrey));
    CHECK(shows(400, 120, " 1区 H00003(1) 高校0003", kTextGrey));
    CHECK(shows(400, 240, " 7区 H00025(1) 高校0025", kTextGrey));

    // A leg nobody runs: its number alone.
    for (int j = 0; j < 4; ++j)
        for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
            if (int* l = leg(pool(field[j], slot), relay); l && *l == 4)
                *l = -1;
    compute_hs_prediction(relay, hs_race_school_ids, 4, hs_race_runner_ids, 60);
    CHECK_EQ(hs_prediction_winners[4], -1);
    draw_hs_prediction(relay, -1, hs_race_school_ids, 4);
    CHECK(shows(400, 200, " 5区", kTextGrey));
    CHECK(!shows(400, 200, " 5区 H", kTextGrey));

    // Counts out of range are held: no field, or at most 179 schools.
    compute_hs_prediction(relay, hs_race_school_ids, -3, hs_race_runner_ids, 60);
    CHECK_EQ(hs_prediction_winners[0], -1);
}

// The world's fields with the computer's line-ups.
static void world_field(int relay)
{
    fill_team_fixture();
    seven_leg_course();
    if (relay == HS_SPRING_EKIDEN) {
        course_leg_count = 6;
        static const int spring[6] = {100, 80, 80, 80, 52, 52};
        for (int k = 0; k < 6; ++k)
            course_leg_length[k] = spring[k];
    }
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        high_schools[s].qualified_national = high_schools[s].qualified_regional = high_schools[s].invited_spring = 0;
    for (int i = 0; i < HS_RUNNERS; ++i)
        *leg(i, relay) = -1;
}

static void line_up(int relay)
{
    CHECK_EQ(build_hs_computer_lineups(relay), 1);
}

// The world's field of one race listed, predicted and drawn; its n.
static int predict_world_field(int relay, int area)
{
    int n = list_hs_prediction_field(relay, area);
    compute_hs_prediction(relay, hs_prediction_school_ids, n, hs_prediction_runner_ids, hs_prediction_runner_count);
    draw_hs_prediction(relay, area, hs_prediction_school_ids, n);
    return n;
}

static void test_national_player_rows()
{
    // 58 schools 100..157, all alike: the order is the number order.
    struct Case {
        int player, extra;
    } cases[] = {{119, 0}, {120, 1}, {900, 0}};
    for (const Case& c : cases) {
        world_field(HS_NATIONAL_EKIDEN);
        for (int s = 100; s < 158; ++s)
            high_schools[s].qualified_national = 1;
        line_up(HS_NATIONAL_EKIDEN);
        player_high_school = c.player;
        int n = predict_world_field(HS_NATIONAL_EKIDEN, -1);
        CHECK_EQ(n, 58);
        CHECK_EQ(hs_prediction_runner_count, 870);
        CHECK(shows(300, 20, "全国高校駅伝直前順位予想！！", kTextGrey, font_24, 24));
        CHECK(shows(2, 500, "20位 高校0119", kTextGrey));
        CHECK(!shows(2, 520, "21位", kTextGrey));
        CHECK_EQ(shows(2, 580, "21位 高校0120", kTextGrey), c.extra == 1);
        int lit = 0;
        for (int y = 580; y < 596; ++y)
            for (int x = 0; x < 200; ++x)
                lit += g_framebuffer[y][x] == kTextGrey;
        CHECK_EQ(lit > 0, c.extra == 1);
        if (c.extra)
            shot("national_player_21st");
    }
    CHECK(shows(0, 0, "※高校の駅伝の予想画面からは戻れませんm(__)m", kTextGrey));
    CHECK(shows(890, 0, "進む(ENTER)＞＞", kTextGreen));
    CHECK(shows(2, 60, "コンピュータが出場選手の基本走力と距離適性のみから算出した順位予想です", kTextGrey));
    CHECK(shows(0, 732, "　実際のタイムの計算は、基本走力と距離適性によるタイムを算出した後に、天候、登り下りなどの各能力、",
                kTextGrey));
    for (int k = 0; k < 7; ++k) {
        char text[64];
        // The computer's line-ups give each school's slots the same legs:
        // school 100 (the lowest number) takes every prize.
        int w = hs_prediction_winners[k];
        CHECK(w >= 0 && high_school_runners[w].school == 100);
        std::snprintf(text, sizeof text, "%2d区 %s(%d) 高校0100", k + 1, high_school_runners[w].name,
                      high_school_runners[w].grade);
        CHECK(shows(400, 120 + 20 * k, text, kTextGrey));
    }
}

static void test_spring_last_place()
{
    world_field(HS_SPRING_EKIDEN);
    for (int s = 0; s < 150; ++s)
        high_schools[s * 11].invited_spring = 1;
    player_high_school = 33;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        high_school_runners[pool(33, slot)].curve_a = 5.0e-6;
    line_up(HS_SPRING_EKIDEN);
    int n = predict_world_field(HS_SPRING_EKIDEN, -1);
    CHECK_EQ(n, 150);
    CHECK_EQ(hs_prediction_runner_count, 2250);
    shot("spring_player_last");
    CHECK(shows(300, 20, "居間駅伝直前順位予想！！", kTextGrey, font_24, 24));
    CHECK(shows(2, 580, "150位 高校0033", kTextGrey));
    CHECK(shows(2, 120, " 1位 高校0000", kTextGrey));
    CHECK(shows(400, 220, " 6区", kTextGrey));
    CHECK(!shows(400, 240, " 7区", kTextGrey));
    // Third-years do not run: no prize goes to one.
    for (int k = 0; k < 6; ++k)
        CHECK(hs_prediction_winners[k] >= 0 && high_school_runners[hs_prediction_winners[k]].grade < 3);
}

static void test_regional_and_prefecture()
{
    // Region 10 is prefecture 10 alone: its six qualified schools.
    world_field(HS_REGIONAL_MEET);
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        prefectures[p].region = p == 10 ? 10 : p % 10;
    int listed = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        if (high_schools[s].prefecture == 10 && listed < 6) {
            high_schools[s].qualified_regional = 1;
            ++listed;
        } else if (high_schools[s].prefecture != 10 && s % 9 == 0) {
            high_schools[s].qualified_regional = 1;   // other regions' fields
        }
    line_up(HS_REGIONAL_MEET);
    player_high_school = 10;
    int n = predict_world_field(HS_REGIONAL_MEET, 10);
    CHECK_EQ(n, 6);
    shot("regional_one_prefecture");
    CHECK(shows(300, 20, "高校駅伝地区10地区直前順位予想！！", kTextGrey, font_24, 24));
    CHECK(shows(2, 220, " 6位 高校0245", kTextGrey));
    CHECK(!shows(2, 240, " 7位", kTextGrey));
    // A region number out of range has no field at all.
    CHECK_EQ(list_hs_prediction_field(HS_REGIONAL_MEET, 11), 0);
    CHECK_EQ(list_hs_prediction_field(HS_PREFECTURE_QUALIFIER, -1), 0);

    // The prefecture qualifier of prefecture 7: every school of it.
    world_field(HS_PREFECTURE_QUALIFIER);
    set_name(prefectures[7].name, NAME_LEN, "県七");
    line_up(HS_PREFECTURE_QUALIFIER);
    n = predict_world_field(HS_PREFECTURE_QUALIFIER, 7);
    CHECK_EQ(n, 37);
    shot("prefecture");
    CHECK(shows(300, 20, "高校駅伝県七予選直前順位予想！！", kTextGrey, font_24, 24));
    CHECK(shows(2, 120, " 1位 高校0007", kTextGrey));
    CHECK(!shows(2, 580, "21位", kTextGrey));   // the player's school is first
}

static void test_wait()
{
    world_field(HS_NATIONAL_EKIDEN);
    for (int s = 100; s < 158; ++s)
        high_schools[s].qualified_national = 1;
    line_up(HS_NATIONAL_EKIDEN);
    struct Case {
        const char* script;
        int mode;
    } cases[] = {
        {"click 900 8\n", GAME_MODE_ADVANCE},
        {"tap ENTER\n", GAME_MODE_ADVANCE},
        {"rclick 900 8\nwait 300\nclick 40 8\nwait 300\ntap ESC\nwait 300\n", GAME_MODE_QUIT},   // nothing else acts
    };
    for (const Case& c : cases)
        CHECK_EQ(game_mode_after(show_national_hs_ekiden_prediction, c.script), c.mode);
    // ENTER held on arrival: the screen goes on when it is released.
    int mode = 0;
    uint64_t flips = headless_frame_count();
    CHECK(ms_with_enter_held(show_spring_ekiden_prediction, &mode) >= 500);
    CHECK_EQ(mode, GAME_MODE_ADVANCE);
    CHECK_EQ((int)(headless_frame_count() - flips), 1);
    // The area screens through their entry points.
    game_mode = GAME_MODE_ADVANCE;
    load_script("tap ENTER\n");
    show_prefecture_qualifier_prediction(7);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    game_mode = GAME_MODE_ADVANCE;
    load_script("tap ENTER\n");
    show_regional_meet_prediction(99);   // no such region: an empty field, shown all the same
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK(shows(2, 100, "総合順位予想", kTextGrey));
    CHECK(!shows(2, 120, " 1位", kTextGrey));
}

int main()
{
    const char* bin = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(bin ? bin : ".") + "/hs_prediction_shots";
    start_platform();
    std::filesystem::create_directories(shot_dir);
    test_computation_table();
    test_national_player_rows();
    test_spring_last_place();
    test_regional_and_prefecture();
    test_wait();
    return check_summary();
}
