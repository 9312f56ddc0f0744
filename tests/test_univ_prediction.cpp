// The university prediction screens: each member's totals, order and leg
// prizes as tables on a fixture field; the overall and leg-by-leg pages of
// the New Year screen; the screens' texts on the headless frame; the input
// loops driven by scripts; and the October screen through the turn.
// Screens are kept in univ_prediction_shots/ of the build folder.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "entry/leg_time_net.h"
#include "entry/prediction.h"
#include "entry/univ_lineups.h"
#include "platform/headless.h"
#include "race/univ_race.h"
#include "season/calendar.h"
#include "season/turn.h"
#include "tests/check.h"
#include "tests/screen_text.h"
#include "tests/team_fixture.h"
#include "tests/temp_runtime.h"

static std::string shot_dir;

static void shot(const char* name)
{
    CHECK_EQ(headless_save_png((shot_dir + "/" + name + ".png").c_str()), 0);
}

// Pool index of a university's runner in a slot (the fixture's layout).
static int pool(int u, int slot)
{
    return slot * NUM_UNIVERSITIES + u;
}

static int& entry_of(UnivLegField field, int p)
{
    UniversityRunner& r = university_runners[p];
    return (r.*field)[r.grade - 1];
}

struct MemberDef {
    int member;
    UnivFieldFlag flag;
    UnivLegField entry;
    int relay;         // entries by leg; otherwise twelve entrants at 0
    double fixed_d;    // 0: the course leg's length
    int qualifying;
};

static const MemberDef defs[] = {
    {PREDICT_OCTOBER_EKIDEN, &University::runs_october, &UniversityRunner::october_leg, 1, 0, 0},
    {PREDICT_NOVEMBER_EKIDEN, &University::runs_november, &UniversityRunner::november_leg, 1, 0, 0},
    {PREDICT_NOVEMBER_QUALIFIER, &University::runs_november_qualifier, &UniversityRunner::november_qualifier_entry, 0,
     10000.0, 7},
    {PREDICT_NEW_YEAR_QUALIFIER, &University::runs_new_year_qualifier, &UniversityRunner::new_year_qualifier_entry, 0, 0,
     10},
};

static const int relay_lengths[6] = {214, 231, 114, 209, 207, 120};

static void clear_entries(const MemberDef& m)
{
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        for (int g = 0; g < UNIV_GRADES; ++g)
            (university_runners[p].*m.entry)[g] = -1;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].*m.flag = 0;
}

static double base_time(int p, double d)
{
    return university_runners[p].curve_a * d * d + university_runners[p].curve_b * d;
}

// Field 2, 5, 9, 12 (5 without entrants). 2 and 9 alike (equal totals); 12
// slow but for one runner. Relays: legs 0..4 of a 6-leg course (leg 6 empty);
// 9 on slots 0..4, 2 on slots 3..7, so the equal leg times go to 9's runners
// on legs 0 and 1. Qualifiers: twelve entrants each.
static void member_field(const MemberDef& m)
{
    fill_team_fixture();
    clear_entries(m);
    for (int u : {2, 5, 9, 12})
        universities[u].*m.flag = 1;
    if (m.member == PREDICT_NEW_YEAR_QUALIFIER) {
        course_leg_count = 1;
        course_leg_length[0] = 211;
    } else {
        course_leg_count = 6;
        for (int k = 0; k < 6; ++k)
            course_leg_length[k] = relay_lengths[k];
    }
    int count = m.relay ? 5 : 12;
    for (int k = 0; k < count; ++k) {
        entry_of(m.entry, pool(9, k)) = m.relay ? k : 0;
        entry_of(m.entry, pool(2, 3 + k)) = m.relay ? k : 0;
        entry_of(m.entry, pool(12, k)) = m.relay ? k : 0;
        university_runners[pool(12, k)].curve_a = 1.6e-6;
    }
    university_runners[pool(12, 2)].curve_a = 1.0e-6;   // the fastest of all (leg 2 in a relay)
    // Damaged entries count nowhere: a leg past the course, a university out
    // of range, a grade out of range.
    entry_of(m.entry, pool(2, 20)) = m.relay ? 7 : (m.member == PREDICT_NEW_YEAR_QUALIFIER ? 3 : -1);
    entry_of(m.entry, pool(9, 21)) = 0;
    university_runners[pool(9, 21)].university = 77;
    entry_of(m.entry, pool(9, 22)) = 0;
    university_runners[pool(9, 22)].grade = 9;
    // A university outside the field with an entrant stays behind the field.
    entry_of(m.entry, pool(20, 0)) = 0;
}

static double expected_total(const MemberDef& m, int u, int first_slot)
{
    double total = 0.0;
    int count = m.relay ? 5 : 12;
    for (int k = 0; k < count; ++k) {
        int p = pool(u, first_slot + k);
        double d = m.fixed_d > 0 ? m.fixed_d : course_leg_length[m.relay ? k : 0] * 100.0;
        total = base_time(p, d) + total;
    }
    return total;
}

static void test_members_table()
{
    for (const MemberDef& m : defs) {
        member_field(m);
        int n = compute_univ_prediction(m.member);
        CHECK_EQ(n, 4);
        static const int order[4] = {5, 2, 9, 12};
        for (int i = 0; i < 4; ++i)
            CHECK_EQ(university_order[i], order[i]);
        CHECK(university_order_keys[0] == 0.0);
        CHECK(university_order_keys[1] == expected_total(m, 2, 3));
        CHECK(university_order_keys[2] == university_order_keys[1]);
        CHECK(university_order_keys[3] == expected_total(m, 12, 0));
        for (int i = 4; i < NUM_UNIVERSITIES; ++i)
            CHECK(university_order_keys[i] == 3600001.0);
        CHECK_EQ(university_order[4], 0);   // outside the field in number order
        // Keys: an entrant's time; the damaged and the absent 360001.0.
        CHECK(university_sort_keys[pool(9, 0)] == base_time(pool(9, 0), m.fixed_d > 0 ? m.fixed_d
                                                                                      : course_leg_length[0] * 100.0));
        for (int p : {pool(2, 20), pool(9, 21), pool(9, 22), pool(9, 30)})
            CHECK(university_sort_keys[p] == 360001.0);

        int winners[MAX_LEGS];
        find_univ_leg_prizes(winners);
        if (m.relay) {
            CHECK_EQ(winners[0], pool(9, 0));    // equal to 2's runner: the lower pool index
            CHECK_EQ(winners[1], pool(9, 1));
            CHECK_EQ(winners[2], pool(12, 2));
            CHECK_EQ(winners[3], pool(9, 3));
            CHECK_EQ(winners[5], -1);            // nobody runs leg 6
            CHECK_EQ(winners[7], -1);            // the damaged entry on leg 8 takes no prize
        }
    }
}

static void new_year_field();

// A damaged curve makes a total that is not a number or infinite: its
// university stays in the field's rows, behind the others.
static void test_damaged_totals()
{
    for (double bad : {std::nan(""), 1e300}) {
        member_field(defs[0]);
        university_runners[pool(2, 4)].curve_a = bad;
        CHECK_EQ(compute_univ_prediction(PREDICT_OCTOBER_EKIDEN), 4);
        static const int order[5] = {5, 9, 12, 2, 0};
        for (int i = 0; i < 5; ++i)
            CHECK_EQ(university_order[i], order[i]);
        draw_univ_prediction(PREDICT_OCTOBER_EKIDEN);
        CHECK(shows(2, 180, " 4位 大学02", kTextGrey));
    }
    // New Year: the total as text through the saturating conversion.
    new_year_field();
    university_runners[pool(12, 0)].curve_a = 1e300;
    university_runners[pool(12, 0)].base_running_power = 1e300;
    int n = compute_univ_prediction(PREDICT_NEW_YEAR_EKIDEN);
    draw_univ_prediction(PREDICT_NEW_YEAR_EKIDEN);
    for (int i = 0; i < n; ++i) {
        double v = university_order_keys[i];
        int t = v != v ? 0 : v >= 2147483647.0 ? 2147483647 : v <= -2147483648.0 ? (-2147483647 - 1) : (int)v;
        int h = t / 3600, m = t % 3600 / 60;
        char text[64];
        std::snprintf(text, sizeof text, "%d時間%02d分%02d秒", h, m, t - 3600 * h - 60 * m);
        CHECK(shows(160, 120 + 20 * i, text, kTextGrey));
    }
    CHECK_EQ(university_order[n - 1], 12);
}

// The "通過" rows: exactly the first 7 or 10 places, whatever n.
static void test_qualifier_rows()
{
    struct Case {
        int def, field;
    } cases[] = {{2, 4}, {2, 12}, {3, 4}, {3, 13}};
    for (const Case& c : cases) {
        const MemberDef& m = defs[c.def];
        member_field(m);
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            universities[u].*m.flag = u < c.field;
        int n = compute_univ_prediction(m.member);
        CHECK_EQ(n, c.field);
        draw_univ_prediction(m.member);
        int pitch = m.qualifying == 7 ? 18 : 19;
        for (int i = 0; i < n; ++i) {
            char text[64];
            std::snprintf(text, sizeof text, i < m.qualifying ? "通過%2d位 %s" : "　　%2d位 %s", i + 1,
                          universities[university_order[i]].name);
            CHECK(shows(2, 120 + pitch * i, text, kTextGrey));
        }
        CHECK(!shows(2, 120 + pitch * n, "　　", kTextGrey));
        if (c.field > 10)
            shot(m.qualifying == 7 ? "november_qualifier" : "new_year_qualifier");
    }
    CHECK(shows(300, 20, "正月駅伝予選直前順位予想！！", kTextGrey, font_24, 24));
    CHECK(shows(2, 60, "コンピュータが出場選手の基本走力と距離適性のみから算出した順位予想です", kTextGrey));
    CHECK(shows(0, 712, "※この予想はあくまで基本走力と距離適性だけのタイムから算出したものです。", kTextGrey));
    CHECK(!shows(400, 100, "区間賞予想", kTextGrey));
}

static void test_relay_screen()
{
    member_field(defs[0]);
    draw_univ_prediction(PREDICT_OCTOBER_EKIDEN);
    shot("october");
    CHECK(shows(300, 20, "10月駅伝直前順位予想！！", kTextGrey, font_24, 24));
    CHECK(shows(2, 100, "総合順位予想", kTextGrey));
    CHECK(shows(2, 120, " 1位 大学05", kTextGrey));
    CHECK(shows(2, 140, " 2位 大学02", kTextGrey));
    CHECK(shows(2, 180, " 4位 大学12", kTextGrey));
    CHECK(!shows(2, 200, " 5位 大学00", kTextGrey));
    CHECK(shows(400, 100, "区間賞予想", kTextGrey));
    CHECK(shows(400, 120, " 1区 U0009(1) 大学09", kTextGrey));
    CHECK(shows(400, 160, " 3区 U0092(1) 大学12", kTextGrey));
    // The empty leg: its number alone.
    CHECK(shows(400, 220, " 6区", kTextGrey));
    CHECK(!shows(400, 240, " 7区", kTextGrey));
    CHECK(shows(0, 0, "＜＜戻る", kTextGreen));
    CHECK(shows(890, 0, "進む(ENTER)＞＞", kTextGreen));
    CHECK(shows(0, 752, "　その他様々な各種補正を加えます。(気になる方は駅伝レース中にBキーを押してみてね！)", kTextGrey));
    // No times on the October and November screens.
    CHECK(!shows(160, 140, "0", kTextGrey));
    member_field(defs[1]);
    draw_univ_prediction(PREDICT_NOVEMBER_EKIDEN);
    shot("november");
    CHECK(shows(300, 20, "11月駅伝直前順位予想！！", kTextGrey, font_24, 24));
    CHECK(shows(2, 140, " 2位 大学02", kTextGrey));
    CHECK(shows(400, 160, " 3区 U0092(1) 大学12", kTextGrey));
    member_field(defs[2]);
    draw_univ_prediction(PREDICT_NOVEMBER_QUALIFIER);
    CHECK(shows(300, 20, "11月駅伝予選直前順位予想！！", kTextGrey, font_24, 24));
}

// ---- New Year ------------------------------------------------------------------------

// Field 2, 5, 9, 12, 14: 2 and 9 alike on slots 0..9 (equal leg times, 2's
// runners the lower index), 12 slower, 5 without runners, 14 without a
// runner on leg 5. The player's university is 9.
static void new_year_field()
{
    fill_team_fixture();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_new_year = u == 2 || u == 5 || u == 9 || u == 12 || u == 14;
    course_leg_count = 10;
    for (int k = 0; k < 10; ++k) {
        course_leg_length[k] = 200 + k;
        entry_of(&UniversityRunner::new_year_leg, pool(2, k)) = k;
        entry_of(&UniversityRunner::new_year_leg, pool(9, k)) = k;
        entry_of(&UniversityRunner::new_year_leg, pool(12, k)) = k;
        university_runners[pool(12, k)].curve_a = 1.6e-6;
        if (k != 4)
            entry_of(&UniversityRunner::new_year_leg, pool(14, k)) = k;
        university_runners[pool(14, k)].curve_a = 1.45e-6;
    }
    university_runners[pool(12, 3)].injured = 1;   // evaluated all the same
    player_university = 9;
    current_temperature = 4;
    current_wind = 3;
}

static double network_total(int u)
{
    double total = 0.0;
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        if (university_runners[p].university != u)
            continue;
        int leg = entry_of(&UniversityRunner::new_year_leg, p);
        if (leg >= 0)
            total = predict_leg_time(p, leg) + total;
    }
    return total;
}

static void test_new_year_overall()
{
    new_year_field();
    new_year_prediction_page = 0;
    int n = compute_univ_prediction(PREDICT_NEW_YEAR_EKIDEN);
    CHECK_EQ(n, 5);
    CHECK_EQ(university_order[0], 5);
    CHECK(university_order_keys[0] == 0.0);
    for (int i = 1; i < n; ++i)
        CHECK(university_order_keys[i] == network_total(university_order[i]));
    CHECK(network_total(2) == network_total(9));
    int i2 = -1, i9 = -1;
    for (int i = 0; i < n; ++i) {
        i2 = university_order[i] == 2 ? i : i2;
        i9 = university_order[i] == 9 ? i : i9;
    }
    CHECK(i2 >= 0 && i2 + 1 == i9);
    CHECK(university_sort_keys[pool(12, 3)] == predict_leg_time(pool(12, 3), 3));
    int winners[MAX_LEGS];
    find_univ_leg_prizes(winners);
    for (int k = 0; k < 10; ++k) {
        // The least time of the leg; of equal times the lower pool index.
        int best = -1;
        for (int p = 0; p < UNIV_RUNNERS; ++p)
            if (entry_of(&UniversityRunner::new_year_leg, p) == k &&
                (best < 0 || predict_leg_time(p, k) < predict_leg_time(best, k)))
                best = p;
        CHECK_EQ(winners[k], best);
    }

    draw_univ_prediction(PREDICT_NEW_YEAR_EKIDEN);
    shot("new_year_overall");
    CHECK(shows(300, 20, "正月駅伝直前AI順位予想！！　　極寒 強風", kTextGrey, font_24, 24));
    CHECK(shows(2, 60, "機械学習したAIが算出した順位予想です", kTextGrey));
    CHECK(shows(2, 120, " 1位 大学05", kTextGrey));
    CHECK(shows(160, 120, "0時間00分00秒", kTextGrey));
    for (int i = 1; i < n; ++i) {
        int t = (int)university_order_keys[i];
        char text[64];
        std::snprintf(text, sizeof text, "%d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
        CHECK(shows(160, 120 + 20 * i, text, kTextGrey));
    }
    {
        int t = (int)predict_leg_time(winners[0], 0);
        char text[64];
        std::snprintf(text, sizeof text, "%2d分%02d秒", t / 60, t % 60);
        CHECK(shows(700, 120, text, kTextGrey));
    }
    CHECK(shows(450, 450, "区間別順位推移表示へ", kTextGreen));
    CHECK(shows(0, 672, "※正月駅伝だけは、走る区間、天候、各選手の能力と走破タイムをAIに機械学習させてみました", kTextGrey));
    CHECK(shows(0, 752, "　このゲームでの駅伝のタイム計算が気になる方は駅伝レース中にBキーを押してみてね！", kTextGrey));
}

// The place a runner of leg k takes among the runners of that leg.
static int leg_place(int runner, int k)
{
    int place = 1;
    double t = predict_leg_time(runner, k);
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        if (entry_of(&UniversityRunner::new_year_leg, p) != k || p == runner)
            continue;
        double o = predict_leg_time(p, k);
        place += o < t || (o == t && p < runner);
    }
    return place;
}

static void test_new_year_leg_page()
{
    new_year_field();
    new_year_prediction_page = 1;
    // The fifth column, leg 5, starts at x 2 at offset -4 x 620.
    new_year_prediction_offset = -2480;
    draw_univ_prediction(PREDICT_NEW_YEAR_EKIDEN);
    shot("new_year_leg_5");
    CHECK(shows(2, 100, " 5区終了時点予想", kTextGrey));
    CHECK(shows(2, 2, "総合順位予想に戻る", kTextGreen));
    CHECK(shows(400, 704, "←→(左右矢印キー)で表示区間変更", kTextGrey));
    int n = 5;
    // The order after leg 5 by running totals, recomputed here.
    double totals[NUM_UNIVERSITIES];
    int order[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        totals[u] = universities[u].runs_new_year == 1 ? 0.0 : 3600001.0;
        order[u] = u;
    }
    for (int k = 0; k < 5; ++k)
        for (int p = 0; p < UNIV_RUNNERS; ++p)
            if (entry_of(&UniversityRunner::new_year_leg, p) == k)
                totals[university_runners[p].university] = predict_leg_time(p, k) + totals[university_runners[p].university];
    for (int a = 1; a < NUM_UNIVERSITIES; ++a)
        for (int b = a; b > 0 && totals[order[b]] < totals[order[b - 1]]; --b)
            std::swap(order[b], order[b - 1]);
    for (int place = 0; place < n; ++place) {
        int u = order[place], y = 120 + 20 * place;
        char text[64];
        std::snprintf(text, sizeof text, "%2d位 %s", place + 1, universities[u].name);
        CHECK(shows(2, y, text, kTextGrey));
        int t = (int)totals[u];
        std::snprintf(text, sizeof text, "%2d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
        CHECK(shows(160, y, text, kTextGrey));
        int runner = -1;
        for (int p = 0; p < UNIV_RUNNERS && runner < 0; ++p)
            if (university_runners[p].university == u && entry_of(&UniversityRunner::new_year_leg, p) == 4)
                runner = p;
        if (runner < 0) {
            // 5 and 14 have nobody on leg 5: place, name and total only.
            CHECK(u == 5 || u == 14);
            int lit = 0;
            for (int yy = y; yy < y + 16; ++yy)
                for (int xx = 300; xx < 570; ++xx)
                    lit += g_framebuffer[yy][xx] == kTextGrey;
            CHECK_EQ(lit, 0);
        } else {
            std::snprintf(text, sizeof text, "%s(%d年)", university_runners[runner].name, university_runners[runner].grade);
            CHECK(shows(300, y, text, kTextGrey));
            std::snprintf(text, sizeof text, "%2d位", leg_place(runner, 4));
            CHECK(shows(450, y, text, kTextGrey));
            int lt = (int)predict_leg_time(runner, 4);
            std::snprintf(text, sizeof text, "%02d分%02d秒", lt / 60, lt % 60);
            CHECK(shows(490, y, text, kTextGrey));
        }
        // The red box round the player's university only.
        CHECK_EQ(g_framebuffer[y - 2][0] == kTextRed, u == 9);
        CHECK_EQ(g_framebuffer[y + 17][568] == kTextRed, u == 9);
    }
    // 2 and 9 tie on every leg: 2's runner (the lower index) takes the better place.
    CHECK_EQ(leg_place(pool(2, 4), 4) + 1, leg_place(pool(9, 4), 4));
    // The tenth column at x 2 at the last offset.
    new_year_prediction_offset = -5580;
    draw_univ_prediction(PREDICT_NEW_YEAR_EKIDEN);
    shot("new_year_leg_10");
    CHECK(shows(2, 100, "10区終了時点予想", kTextGrey));
    new_year_prediction_page = 0;
}

// ---- input ------------------------------------------------------------------------------

static void script(const std::string& text)
{
    load_script(text.c_str());
}

static void test_base_input()
{
    member_field(defs[0]);
    struct Case {
        const char* script;
        int mode;
    } cases[] = {
        {"click 40 8\n", GAME_MODE_PLAYING},                   // ＜＜戻る
        {"click 900 8\n", GAME_MODE_ADVANCE},                  // 進む(ENTER)＞＞
        {"tap ENTER\n", GAME_MODE_ADVANCE},
        {"rclick 40 8\nwait 300\nrclick 900 8\nwait 300\n", GAME_MODE_QUIT},   // right clicks do nothing
        {"", GAME_MODE_QUIT},                                 // the window goes
    };
    for (const Case& c : cases)
        CHECK_EQ(game_mode_after(show_october_ekiden_prediction, c.script), c.mode);
    // ENTER held from the entry screen: the screen goes on when it is released.
    int mode = 0;
    CHECK(ms_with_enter_held(show_november_qualifier_prediction, &mode) >= 500);
    CHECK_EQ(mode, GAME_MODE_ADVANCE);
}

static void test_new_year_input()
{
    new_year_field();
    // To the leg page, 19 scrolls right (the last one stays at -5580), back
    // to the overall page, 進む.
    std::string s = "click 500 455\nwait 300\n";
    for (int i = 0; i < 19; ++i)
        s += "tap RIGHT\nwait 300\n";
    s += "shot new_year_scrolled_right\nclick 50 8\nwait 300\ntap ENTER\n";
    game_mode = GAME_MODE_ADVANCE;
    script(s);
    uint64_t flips = headless_frame_count();
    show_new_year_ekiden_prediction();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(new_year_prediction_offset, -5580);
    CHECK_EQ(new_year_prediction_page, 0);
    // first frame, the page, 19 scrolls, the overall page again
    CHECK_EQ((int)(headless_frame_count() - flips), 1 + 1 + 19 + 1);
    CHECK(shows(450, 450, "区間別順位推移表示へ", kTextGreen));

    // Two right, three left: back at 0; ENTER does nothing on the leg page;
    // the screen opens at offset 0; ＜＜戻る from the overall page.
    s = "click 500 455\nwait 300\ntap RIGHT\nwait 300\ntap RIGHT\nwait 300\n";
    s += "tap LEFT\nwait 300\ntap LEFT\nwait 300\ntap LEFT\nwait 300\ntap ENTER\nwait 300\n";
    s += "shot new_year_back_left\nclick 50 8\nwait 300\nclick 40 8\n";
    game_mode = GAME_MODE_ADVANCE;
    script(s);
    show_new_year_ekiden_prediction();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(new_year_prediction_offset, 0);

    // The window goes while the leg page is up: the game ends.
    game_mode = GAME_MODE_ADVANCE;
    script("click 500 455\nwait 300\n");
    show_new_year_ekiden_prediction();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(new_year_prediction_page, 0);
}

// ---- through the turn ------------------------------------------------------------------

static int driver_calls = 0;
static void stand_in_driver()
{
    ++driver_calls;
}

static void test_october_through_turn()
{
    fill_team_fixture();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_october = u != 7;
    holiday_active = 0;
    no_university_coaching = 1;   // the computer's line-up: no entry screen
    entry_done = race_simulated = university_event_done = 0;
    current_month = 10;
    current_day = 5;
    season_events[EVENT_OCTOBER_EKIDEN].driver = stand_in_driver;
    CHECK(season_events[EVENT_OCTOBER_EKIDEN].prediction == show_october_ekiden_prediction);
    CHECK(season_events[EVENT_NOVEMBER_EKIDEN].prediction == show_november_ekiden_prediction);
    CHECK(season_events[EVENT_NEW_YEAR_EKIDEN].prediction == show_new_year_ekiden_prediction);
    CHECK(season_events[EVENT_NOVEMBER_QUALIFIER].prediction == show_november_qualifier_prediction);
    CHECK(season_events[EVENT_NEW_YEAR_QUALIFIER].prediction == show_new_year_qualifier_prediction);

    // The announcement, then the prediction left by ＜＜戻る.
    game_mode = GAME_MODE_ADVANCE;
    script("tap SPACE\nwait 600\nclick 40 8\nwait 300\n");
    CHECK_EQ(run_event_of_date(), 0);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(entry_done, 1);
    CHECK_EQ(driver_calls, 0);
    CHECK(shows(300, 20, "10月駅伝直前順位予想！！", kTextGrey, font_24, 24));
    // A mark in a line-up shows that no second line-up is made.
    entry_of(&UniversityRunner::october_leg, pool(0, 39)) = 4;

    // Coming back with the player coaching: the entry screen as it was left
    // (his computer line-up is complete), then the prediction, then the race.
    no_university_coaching = 0;
    game_mode = GAME_MODE_ADVANCE;
    uint64_t flips = headless_frame_count();
    script("tap SPACE\nwait 300\nshot october_entry_again\ntap ENTER\nwait 300\ntap ENTER\nwait 300\n");
    CHECK_EQ(run_event_of_date(), 1);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(driver_calls, 1);
    CHECK_EQ(entry_of(&UniversityRunner::october_leg, pool(0, 39)), 4);
    CHECK_EQ((int)(headless_frame_count() - flips), 2);   // the entry screen and the prediction

    // The event is over: marked done, no entry left open.
    CHECK(entry_done == 0 && race_simulated == 1 && university_event_done == 1);

    // Holiday mode (a new turn): the race runs without a prediction.
    entry_done = race_simulated = university_event_done = 0;
    holiday_active = 1;
    game_mode = GAME_MODE_ADVANCE;
    script("");
    flips = headless_frame_count();
    CHECK_EQ(run_event_of_date(), 1);
    CHECK_EQ(driver_calls, 2);
    CHECK_EQ((int)(headless_frame_count() - flips), 0);
    holiday_active = 0;
    season_events[EVENT_OCTOBER_EKIDEN].driver = nullptr;
}

int main()
{
    const char* bin = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(bin ? bin : ".") + "/univ_prediction_shots";
    if (!enter_temp_runtime())
        return 1;
    start_platform();
    std::filesystem::create_directories(shot_dir);
    headless_set_shot_dir(shot_dir.c_str());
    test_members_table();
    test_damaged_totals();
    test_qualifier_rows();
    test_relay_screen();
    test_new_year_overall();
    test_new_year_leg_page();
    test_base_input();
    test_new_year_input();
    test_october_through_turn();
    return check_summary();
}
