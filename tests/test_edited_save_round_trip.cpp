// What a player's own input makes reads back exactly: the ability editors of
// edit mode driven through their number boxes with every field at its
// minimum and its maximum (and two runners at the time model's ends: base
// power 50000 giving a marathon theory time of 98,573 s, base power -5000
// with distance aptitude 249 giving a negative one), the name and memo
// editors at their longest and emptiest, and the money, bonus, fame and date
// inputs at their bounds. The world is saved, loaded and saved again: the
// same bytes in every file, and the roster, the cards and the editor pages
// draw as before the save. The settings screens' inputs at their bounds read
// back from their files the same way.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/save_game.h"
#include "core/save_ranges.h"
#include "core/settings.h"
#include "menu/settings_actions.h"
#include "platform/internal.h"
#include "season/finance.h"
#include "season/finance_screens.h"
#include "team/ability_editor.h"
#include "team/hs_roster.h"
#include "team/player_screen.h"
#include "team/univ_roster.h"
#include "tests/check.h"
#include "tests/frame_check.h"
#include "tests/loadable_world.h"
#include "tests/team_fixture.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

// The player's university is 3 and his high school 7 (the team fixture):
// these runners are theirs.
enum {
    U_MIN = 3,          // every university editor field at its minimum
    U_MAX = 43,         // ... at its maximum
    U_NEGATIVE = 83,    // tenacity 50, spurt 50, aptitude 249, base power -5000
    U_98573 = 123,      // tenacity 97, spurt 90, aptitude 76, base power 50000
    H_MIN = 7,          // every high-school editor field at its minimum
    H_MAX = 7 + NUM_HIGH_SCHOOLS,
};

// One number box of an editor page: the click on its value, the typed text.
static std::string typed(int x, int y, const char* text)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\ntext " + text + "\ntap ENTER\nwait 300\n";
}

// The university editor's attribute rows (tenacity, spurt, then ten more),
// its growth pattern, growth power, fatigue, condition and injury.
static std::string univ_fields(const char* attribute, const char* pattern, const char* growth, const char* fatigue,
                               const char* condition)
{
    std::string s;
    for (int k = 0; k < 12; ++k)
        s += typed(140, 295 + 30 * k, attribute);
    s += typed(140, 105, pattern) + typed(140, 255, growth) + typed(560, 105, fatigue) + typed(760, 105, condition);
    return s + "click 360 105\nwait 300\n";
}

static std::string hs_fields(const char* attribute, const char* growth, const char* fatigue, const char* condition)
{
    std::string s;
    for (int k = 0; k < 10; ++k)
        s += typed(140, 355 + 30 * k, attribute);
    s += typed(140, 255, growth) + typed(560, 105, fatigue) + typed(760, 105, condition);
    return s + "click 360 105\nwait 300\n";
}

static void edit_univ_runner(int runner, const std::string& script)
{
    shown_university_runner = runner;
    load_script((script + "click 20 15\n").c_str());
    univ_ability_editor_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
}

static void edit_hs_runner(int runner, const std::string& script)
{
    shown_high_school_runner = runner;
    load_script((script + "click 20 15\n").c_str());
    hs_ability_editor_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
}

// The name and memo editors of the player screen on the shown runner.
static void edit_text(int kind, int runner, const std::string& script)
{
    player_screen_kind = kind;
    screen_state = SCREEN_PLAYER;
    if (kind == 1) {
        shown_university = player_university;
        shown_university_runner = runner;
    } else {
        shown_high_school = player_high_school;
        shown_high_school_runner = runner;
    }
    load_script((script + "wait 1500\nclick 10 5\n").c_str());
    player_screen_loop();
    CHECK_EQ(screen_state, SCREEN_MENU);
    game_mode = GAME_MODE_PLAYING;
}

static std::string repeated(const char* utf8, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += utf8;
    return s;
}

static void make_edits()
{
    // University editor: the extremes, each runner's fields typed before his
    // curve so that the theory times come from the last edit.
    edit_univ_runner(U_MIN, univ_fields("1", "0", "0", "0", "1") + typed(140, 205, "249") + typed(140, 155, "-5000"));
    edit_univ_runner(U_MAX, univ_fields("99", "19", "1500", "99", "100") + typed(140, 205, "0") +
                                typed(140, 155, "50000"));
    edit_univ_runner(U_NEGATIVE, typed(140, 295, "50") + typed(140, 325, "50") + typed(140, 205, "249") +
                                     typed(140, 155, "-5000"));
    edit_univ_runner(U_98573, typed(140, 295, "97") + typed(140, 325, "90") + typed(140, 205, "76") +
                                  typed(140, 155, "50000"));
    // High-school editor.
    edit_hs_runner(H_MIN, hs_fields("1", "0", "0", "1") + typed(140, 205, "249") + typed(140, 155, "-5000"));
    edit_hs_runner(H_MAX, hs_fields("99", "1500", "99", "100") + typed(140, 205, "0") + typed(140, 155, "50000"));

    // Names and memos: the longest (six full-width characters, the seventh
    // cut; forty full-width characters) and the emptiest.
    edit_text(0, H_MIN, "click 310 35\n" + repeated("tap BACK\n", 12) + "text " + repeated("\xE3\x81\x82", 7) +
                            "\ntap ENTER\n");
    edit_text(0, H_MAX, "click 310 210\ntext " + repeated("\xE8\xB5\xB0", 40) + "\ntap ENTER\n");
    edit_text(1, U_MIN, "click 310 35\n" + repeated("tap BACK\n", 12) + "tap ENTER\n");
    edit_text(1, U_MAX, "click 310 35\ntext " + repeated("\xE3\x82\xA2", 1) + "\ntap ENTER\n" +
                            "wait 1500\nclick 310 210\ntext " + repeated("\xE3\x81\x84", 40) + "\ntap ENTER\n");
    CHECK(std::strcmp(high_school_runners[H_MIN].name, "\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0") == 0);
    CHECK_EQ(std::strlen(high_school_runners[H_MAX].memo), 80u);
    CHECK_EQ(university_runners[U_MIN].name[0], '\0');
    CHECK_EQ(std::strlen(university_runners[U_MAX].memo), 80u);

    // The school rename's longest and emptiest names, as it stores them.
    std::strcpy(universities[8].name, "\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0");
    std::strcpy(high_schools[10].name, "abcdefghijkl");
    universities[9].name[0] = '\0';
    high_schools[11].name[0] = '\0';

    // The money, bonus, fame and date inputs at their bounds, stored as
    // their screens store them.
    universities[3].coach_salary = SALARY_HIGH;
    universities[4].coach_salary = SALARY_LOW;
    universities[4].funds = -5000;                    // the coach change's funds box
    universities[5].funds = 999999999;
    universities[3].great_coach_bonus = GREAT_COACH_BONUS_MAX;
    universities[4].great_coach_bonus = GREAT_COACH_BONUS_MIN;
    high_schools[7].great_coach_bonus = GREAT_COACH_BONUS_MAX;
    high_schools[8].great_coach_bonus = GREAT_COACH_BONUS_MIN;
    universities[3].board_reserve = FUNDS_LIMIT;       // asks: all of a full reserve, and one
    universities[3].alumni_reserve = 1;
    universities[3].funds = 0;
    take_from_reserve(&universities[3].board_reserve, &board_ask_total, FUNDS_LIMIT);
    take_from_reserve(&universities[3].alumni_reserve, &alumni_ask_total, 1);
    CHECK_EQ(board_ask_total, FUNDS_LIMIT);
    universities[6].fame = 100000;                    // the easy start's pickers
    universities[7].fame = 1;
    high_schools[9].fame = 100000;
    universities[6].board_income = 100000;
    universities[7].board_income = 1000;
    facility_defs[0].service_life = 10;
    facility_defs[0].acquired_year[6] = 3 - 10;
    facility_defs[0].acquired_year[7] = 0;
    // The last year a save holds: ルンルン休暇 50 years on, in December; the
    // graduates list of this year.
    current_year = MAX_SAVED_YEAR;
    holiday_end_year = current_year + 50;
    holiday_end_month = 12;
    graduate_view_year = current_year;
}

// The roster of the player's university by stamina (theory_marathon), its
// order, the university card and editor page of each edited runner, the
// high-school roster and cards: one hash each.
static std::vector<uint64_t> draw_edited()
{
    std::vector<uint64_t> h;
    game_mode = GAME_MODE_PLAYING;
    ability_display_mode = 0;
    runner_list_view = 7;
    int order[40];
    int n = order_univ_roster(player_university, order);
    h.push_back((uint64_t)n);
    for (int i = 0; i < n; ++i)
        h.push_back((uint64_t)order[i]);
    ClearDrawScreen();
    draw_univ_roster(player_university);
    h.push_back(frame_hash());
    runner_list_view = 5;
    draw_hs_roster(player_high_school);
    h.push_back(frame_hash());
    for (int r : {U_MIN, U_MAX, U_NEGATIVE, U_98573}) {
        player_screen_kind = 1;
        shown_university = player_university;
        shown_university_runner = r;
        draw_player_screen();
        h.push_back(frame_hash());
        load_script("click 20 15\n");
        univ_ability_editor_loop();
        h.push_back(frame_hash());
    }
    for (int r : {H_MIN, H_MAX}) {
        player_screen_kind = 0;
        shown_high_school = player_high_school;
        shown_high_school_runner = r;
        draw_player_screen();
        h.push_back(frame_hash());
        load_script("click 20 15\n");
        hs_ability_editor_loop();
        h.push_back(frame_hash());
    }
    game_mode = GAME_MODE_PLAYING;
    return h;
}

static std::vector<std::string> set_files()
{
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i)
        if (save_set_file_name(i)[0])
            names.push_back(save_set_file_name(i));
    return names;
}

static long differing_bytes(const std::string& a, const std::string& b)
{
    FILE* fa = std::fopen(a.c_str(), "rb");
    FILE* fb = std::fopen(b.c_str(), "rb");
    CHECK(fa && fb);
    long differ = fa && fb ? 0 : -1;
    static char ba[1 << 20], bb[1 << 20];
    long at = 0;
    while (fa && fb) {
        size_t na = std::fread(ba, 1, sizeof ba, fa), nb = std::fread(bb, 1, sizeof bb, fb);
        if (na != nb)
            ++differ;
        for (size_t i = 0; i < (na < nb ? na : nb); ++i)
            if (ba[i] != bb[i] && differ++ < 4)
                std::printf("  %s: byte %ld differs\n", b.c_str(), at + (long)i);
        at += (long)(na < nb ? na : nb);
        if (na < sizeof ba || nb < sizeof bb)
            break;
    }
    if (fa)
        std::fclose(fa);
    if (fb)
        std::fclose(fb);
    return differ;
}

static void test_edited_values_read_back()
{
    fill_team_fixture();
    make_world_loadable();
    // The fixture as a load leaves it, so that only the edits are new.
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    game_mode = GAME_MODE_PLAYING;

    make_edits();
    const UniversityRunner& neg = university_runners[U_NEGATIVE];
    const UniversityRunner& big = university_runners[U_98573];
    // The time model gives -326 s here: a negative time is held at 0 where
    // it is computed, and the runner keeps the best stamina rating.
    CHECK_EQ(neg.theory_marathon, 0);
    CHECK_EQ(neg.stamina_rating, 0);
    CHECK_EQ(big.theory_marathon, 98573);
    CHECK_EQ(big.stamina_rating, 5);
    CHECK(university_runners[U_MAX].theory_marathon > 100000);
    const int theory[2][5] = {{neg.theory_5000, neg.theory_10000, neg.theory_half, neg.theory_1500, neg.theory_marathon},
                              {big.theory_5000, big.theory_10000, big.theory_half, big.theory_1500, big.theory_marathon}};
    const std::vector<uint64_t> before = draw_edited();

    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    for (const std::string& n : set_files()) {
        fs::create_directories(fs::path("first/" + n).parent_path());
        fs::copy_file(n, "first/" + n, fs::copy_options::overwrite_existing);
    }
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(neg.theory_marathon, theory[0][4]);
    CHECK_EQ(big.theory_marathon, theory[1][4]);
    CHECK_EQ(big.theory_half, theory[1][2]);
    CHECK(draw_edited() == before);
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    for (const std::string& n : set_files()) {
        long differ = differing_bytes("first/" + n, n);
        if (differ != 0)
            std::printf("%s: %ld bytes differ\n", n.c_str(), differ);
        CHECK_EQ(differ, 0L);
    }

    // A save of an earlier version holds the -326 itself: it loads as the
    // time is now written, 0, and so does a time past any curve's.
    int old = 0;
    CHECK(patch(&university_runners[U_NEGATIVE].theory_marathon, -326, &old));
    CHECK(patch(&university_runners[U_98573].theory_1500, THEORY_TIME_MAX + 1, &old));
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(neg.theory_marathon, 0);
    CHECK_EQ(big.theory_1500, 0);
    CHECK_EQ(big.theory_marathon, 98573);
}

// Every settings screen's input at its minimum and its maximum, stored by
// the screen's own rule and written: the file read back gives the same
// values, and written again the same bytes.
static std::string file_bytes(const char* path)
{
    std::string out;
    FILE* f = std::fopen(path, "rb");
    CHECK(f != nullptr);
    char buf[4096];
    size_t n;
    while (f && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    if (f)
        std::fclose(f);
    return out;
}

struct SettingCase {
    const char* name;
    int file;
    void (*set)(int bound);   // 0: the minimum, 1: the maximum
};

static void set_colours(int bound)
{
    int* tables[12] = {university_uniform_upper_r, university_uniform_upper_g, university_uniform_upper_b,
                       university_uniform_lower_r, university_uniform_lower_g, university_uniform_lower_b,
                       high_school_uniform_upper_r, high_school_uniform_upper_g, high_school_uniform_upper_b,
                       high_school_uniform_lower_r, high_school_uniform_lower_g, high_school_uniform_lower_b};
    for (int t = 0; t < 12; ++t)
        tables[t][t < 6 ? NUM_UNIVERSITIES - 1 : NUM_HIGH_SCHOOLS - 1] = tables[t][0] = bound ? 255 : 0;
}

static const SettingCase setting_cases[] = {
    {"uniform colours", SETTINGS_UNICOLOR, set_colours},
    {"high-school uniform colours", SETTINGS_UNICOLOR_KOUKOU, set_colours},
    {"overexertion", SETTINGS_MURI,
     [](int b) {
         CHECK(store_typed_setting(&group_run_setting, b ? 100 : 1, 1, 100));
         CHECK(store_typed_setting(&early_push_setting, b ? 100 : 1, 1, 100));
         CHECK_EQ(leave_strain_settings(), SETTING_SAVED);
     }},
    {"condition and fatigue", SETTINGS_BL,
     [](int b) {
         for (int i = 0; i < 4; ++i)
             CHECK(store_typed_setting(&bl_settings[i], b ? 100 : 1, 1, 100));
         CHECK_EQ(leave_condition_fatigue_settings(), SETTING_SAVED);
     }},
    {"yearbooks of all runners", SETTINGS_SENSHUNENPYOU, [](int b) { CHECK_EQ(choose_yearbook_all(b), SETTING_SAVED); }},
    {"special training", SETTINGS_TOKKUNKOUKA,
     [](int b) { CHECK_EQ(choose_special_training(b ? 2 : 0), SETTING_SAVED); }},
    {"ability display", SETTINGS_SOURYOKUHYOJI, [](int b) { ability_display_mode = b; }},
    {"negotiation cap", SETTINGS_KAKUTOKUMAX,
     [](int b) { CHECK_EQ(apply_negotiation_cap_answer(b ? 50 : 1), SETTING_SAVED); }},
    {"great coach", SETTINGS_MEISHOU, [](int b) { great_coach_setting = b ? INT32_MAX : INT32_MIN; }},
    {"limit face index", SETTINGS_GENKAICHOKUMEN,
     [](int b) { CHECK_EQ(apply_limit_face_answer(b ? 99 : 1), SETTING_SAVED); }},
    {"provisional limit", SETTINGS_KARIJOUGEN,
     [](int b) { CHECK_EQ(apply_provisional_limit_answer(b ? 500 : 0), SETTING_SAVED); }},
    {"injury proneness", SETTINGS_KEGA,
     [](int b) {
         CHECK_EQ(apply_injury_threshold_answer(b ? 1000000 : 0), SETTING_SAVED);
         CHECK_EQ(apply_injury_range_answer(b ? 1000000 : 0), SETTING_SAVED);
     }},
    {"injury recovery", SETTINGS_KEGAKAIFUKU,
     [](int b) { CHECK_EQ(apply_injury_recovery_answer(b ? 100 : 0), SETTING_SAVED); }},
    {"growth types", SETTINGS_SEICHOURYOKU,
     [](int b) {
         for (int p = 0; p < GROWTH_PATTERNS; ++p)
             CHECK(store_typed_setting(&growth_type_percentages[p], p == (b ? GROWTH_PATTERNS - 1 : 0) ? 100 : 0, 0,
                                       100));
         const int low[4] = {1, 1, 1, 397}, high[4] = {397, 1, 1, 1};
         CHECK_EQ(apply_growth_powers(b ? GROWTH_PATTERNS - 1 : 0, b ? high : low), 400);
         CHECK_EQ(leave_growth_type_settings(), SETTING_SAVED);
     }},
};

static void test_settings_extremes_read_back()
{
    for (const SettingCase& c : setting_cases)
        for (int bound = 0; bound < 2; ++bound) {
            c.set(bound);
            CHECK_EQ(write_settings_file(c.file), 0);
            const char* path = settings_file_path(c.file);
            const std::string written = file_bytes(path);
            CHECK_EQ(read_or_create_settings_file(c.file), 1);
            CHECK_EQ(write_settings_file(c.file), 0);
            if (file_bytes(path) != written) {
                std::printf("settings %s at its %s: read back otherwise\n", c.name, bound ? "maximum" : "minimum");
                CHECK(false);
            }
        }
    for (int mode : {0, 1}) {
        CHECK_EQ(choose_window_mode(mode), SETTING_SAVED);
        window_mode = 7;
        CHECK_EQ(read_window_mode_file(), 1);
        CHECK_EQ(window_mode, mode);
    }
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    start_platform();
    prepare_world_memory();
    test_settings_extremes_read_back();
    test_edited_values_read_back();
    DxLib_End();
    return check_summary();
}
