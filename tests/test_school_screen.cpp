// The school screen and the screens around it, driven in-process on the
// headless platform with a small world: team rankings, both rosters (all
// sort keys, read-only mode, picks, targets, paging), the uniform files, the
// coach change with its refusals and career records, the race buttons, the
// record page and the graduates list over a fixture archive.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "core/settings.h"
#include "core/write_failure.h"
#include "menu/colour_picker.h"
#include "platform/headless.h"
#include "team/career_card.h"
#include "team/coach_change.h"
#include "team/graduates_list.h"
#include "team/hs_roster.h"
#include "team/player_actions.h"
#include "team/player_screen.h"
#include "team/rankings.h"
#include "team/school_actions.h"
#include "team/school_screen.h"
#include "team/univ_roster.h"
#include "tests/screen_text.h"
#include "tests/check.h"
#include "tests/team_fixture.h"

namespace fs = std::filesystem;

static long file_size(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long)st.st_size : -1;
}

static std::vector<unsigned char> read_file(const char* path)
{
    std::vector<unsigned char> data;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return data;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        data.push_back((unsigned char)c);
    std::fclose(f);
    return data;
}

static int int_at(const std::vector<unsigned char>& data, size_t offset)
{
    int v = 0;
    if (offset + 4 <= data.size())
        std::memcpy(&v, data.data() + offset, 4);
    return v;
}

static void school_fixture()
{
    fill_team_fixture();
    screen_state = SCREEN_SCHOOL;
    school_screen_kind = 0;
    school_screen_view = 0;
    high_school_select_page = 0;
    university_select_page = 0;
    school_screen_runner_page = 0;
    new_game_in_progress = 0;
    runner_list_view = 5;
    university_list_sort_key = 0;
    university_list_paged = 0;
    university_list_page = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].fame = 100;
        universities[u].funds = 1000;
        universities[u].runs_october = universities[u].runs_november = universities[u].runs_new_year = 0;
        universities[u].new_year_seed = universities[u].november_seed = 0;
    }
    no_university_coaching = 0;
    easy_start = 1;
}

// ---- rankings ------------------------------------------------------------------

static void test_rankings()
{
    school_fixture();
    universities[5].fame = 200;
    universities[7].fame = 200;
    universities[1].fame = 150;
    rank_universities_by_fame();
    CHECK_EQ(university_rank_of(5), 1);   // equal fame: the lower number first
    CHECK_EQ(university_rank_of(7), 2);
    CHECK_EQ(university_rank_of(1), 3);
    CHECK_EQ(university_rank_of(0), 4);
    CHECK_EQ(university_rank_of(39), 40);

    // Universities 2 and 9 with ten runners at 800 s: equal sums, 2 first.
    // University 2's injured runner at 700 counts; so do its eleventh and later
    // runners only when they are faster.
    int sums[NUM_UNIVERSITIES];
    for (int slot = 0; slot < 10; ++slot) {
        university_runners[slot * NUM_UNIVERSITIES + 2].best_5000 = 800;
        university_runners[slot * NUM_UNIVERSITIES + 9].best_5000 = 800;
    }
    rank_universities_by_top10(TOP10_BEST_5000, sums);
    CHECK_EQ(sums[2], 8000);
    CHECK_EQ(sums[9], 8000);
    CHECK_EQ(university_rank_of(2), 1);
    CHECK_EQ(university_rank_of(9), 2);
    CHECK_EQ(sums[4], 599400);   // no times: 999 minutes
    CHECK_EQ(university_rank_of(0), 3);
    university_runners[20 * NUM_UNIVERSITIES + 9].best_5000 = 700;
    university_runners[20 * NUM_UNIVERSITIES + 9].injured = 1;
    rank_universities_by_top10(TOP10_BEST_5000, sums);
    CHECK_EQ(sums[9], 7900);
    CHECK_EQ(university_rank_of(9), 1);
    // The six fields are kept apart; the recent ten-thousand of a university
    // with no race yet ranks behind every university with ten real times.
    for (int slot = 0; slot < 40; ++slot)
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            university_runners[slot * NUM_UNIVERSITIES + u].recent_10000 = u == 6 ? 59940 : 1700 + u;
    rank_universities_by_top10(TOP10_RECENT_10000, sums);
    CHECK_EQ(sums[6], 599400);
    CHECK_EQ(university_rank_of(6), 40);
    CHECK_EQ(university_rank_of(0), 1);
    shown_university = 6;
    school_screen_kind = 1;
    school_screen_view = 0;
    draw_school_screen();   // the records view draws the seven rankings
    CHECK_EQ(university_rank_of(6), 7);   // the last one computed: recent half, all equal
}

// ---- rosters -------------------------------------------------------------------

// Small value ranges so that every key has many ties.
static void scramble_runners()
{
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 16) % (unsigned)n);
    };
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.best_half = 3700 + next(3);
        r.recent_half = 3800 + next(3);
        r.best_10000 = 1700 + next(3);
        r.recent_10000 = 1750 + next(3);
        r.best_5000 = 820 + next(3);
        r.recent_5000 = 830 + next(3);
        r.tenacity = 50 + next(3);
        r.spurt = 50 + next(3);
        r.theory_1500 = 230 + next(3);
        r.theory_marathon = 8000 + next(3);
        r.curve_a = (1300 + next(3)) * 1e-9;
        r.curve_b = (1500 + next(3)) * 1e-4;
        r.limit_breaks = next(3);
        r.fatigue = next(3);
        r.condition = 50 + next(3);
        int* traits[10] = {&r.uphill,         &r.downhill,       &r.solo_running,   &r.willpower, &r.charisma,
                           &r.wind_tolerance, &r.heat_tolerance, &r.cold_tolerance, &r.stability, &r.recovery};
        for (int* t : traits)
            *t = 40 + next(3);
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.best_10000 = 1900 + next(3);
        r.best_5000 = 900 + next(3);
        r.best_1500 = 250 + next(3);
        r.curve_a = (4500 + next(3)) * 1e-9;
        r.curve_b = (1570 + next(3)) * 1e-4;
        r.limit_breaks = next(3);
        r.fatigue = next(3);
        r.condition = 50 + next(3);
        int* traits[10] = {&r.uphill,         &r.downhill,       &r.solo_running,   &r.willpower, &r.charisma,
                           &r.wind_tolerance, &r.heat_tolerance, &r.cold_tolerance, &r.stability, &r.recovery};
        for (int* t : traits)
            *t = 40 + next(3);
    }
}

// Ascending by the key's number, equal numbers in pool order.
static int ordered(const int* list, int n, double (*value)(int, int), int key)
{
    int bad = 0;
    for (int i = 0; i + 1 < n; ++i) {
        double a = value(list[i], key), b = value(list[i + 1], key);
        bad += a > b || (a == b && list[i] > list[i + 1]);
    }
    return bad == 0;
}

static void test_roster_orders()
{
    school_fixture();
    scramble_runners();
    int list[40], hlist[15];
    for (int mode = 0; mode <= 1; ++mode)
        for (int recent = 0; recent <= 1; ++recent)
            for (int key = 0; key <= 20; ++key) {
                ability_display_mode = mode;
                university_list_sort_key = recent;
                runner_list_view = key;
                CHECK_EQ(order_univ_roster(3, list), 40);
                CHECK(ordered(list, 40, univ_roster_sort_value, key));
                CHECK_EQ(order_hs_roster(7, hlist), 15);
                CHECK(ordered(hlist, 15, hs_roster_sort_value, key));
            }
    // The numbers themselves, for a few keys: least tired first, the
    // highest uphill first, fourth-years first, recent times when asked.
    university_list_sort_key = 1;
    runner_list_view = 9;
    order_univ_roster(3, list);
    CHECK(university_runners[list[0]].fatigue <= university_runners[list[39]].fatigue);
    runner_list_view = 11;
    order_univ_roster(3, list);
    CHECK(university_runners[list[0]].uphill >= university_runners[list[39]].uphill);
    runner_list_view = 5;
    order_univ_roster(3, list);
    CHECK_EQ(university_runners[list[0]].grade, 4);
    CHECK_EQ(list[0], 30 * NUM_UNIVERSITIES + 3);
    CHECK_EQ(university_runners[list[39]].grade, 1);
    runner_list_view = 2;
    order_univ_roster(3, list);
    CHECK(university_runners[list[0]].recent_5000 <= university_runners[list[39]].recent_5000);
    // Keys outside 0..20, and the high-school keys 3 and 4: pool order.
    for (int key : {-1, 21, 99}) {
        runner_list_view = key;
        order_univ_roster(3, list);
        CHECK_EQ(list[0], 3);
        CHECK_EQ(list[39], 39 * NUM_UNIVERSITIES + 3);
    }
    for (int key : {3, 4, 77}) {
        runner_list_view = key;
        order_hs_roster(7, hlist);
        CHECK_EQ(hlist[0], 7);
        CHECK_EQ(hlist[14], 14 * NUM_HIGH_SCHOOLS + 7);
    }
    runner_list_view = 5;
    order_hs_roster(7, hlist);
    CHECK_EQ(high_school_runners[hlist[0]].grade, 3);
    CHECK_EQ(hlist[0], 10 * NUM_HIGH_SCHOOLS + 7);
    // スピ sorts on the estimate through the high-school curve, not the best time.
    runner_list_view = 6;
    high_school_runners[7].best_1500 = 100;
    high_school_runners[7].curve_a = 9e-6;
    order_hs_roster(7, hlist);
    CHECK_EQ(hlist[14], 7);
    ability_display_mode = 1;
}

static void test_univ_roster_loop()
{
    school_fixture();
    shown_university = 3;
    runner_list_view = 5;   // row 0: slot 30, a fourth-year
    int first = 30 * NUM_UNIVERSITIES + 3;
    // Read-only while a new game is set up: the name and the target ignore
    // clicks; sorting still works.
    new_game_in_progress = 1;
    load_script("click 100 55\nwait 300\nclick 305 55\nwait 300\nclick 230 20\nwait 300\nclick 10 25\n");
    univ_roster_loop();
    CHECK_EQ(screen_state, SCREEN_SCHOOL);
    CHECK_EQ(university_runners[first].training_target, 1500);
    CHECK_EQ(runner_list_view, 9);
    new_game_in_progress = 0;

    // Own runner: left steps forward, right back.
    runner_list_view = 5;
    load_script("click 305 55\nwait 300\nclick 305 55\nwait 300\nrclick 305 55\nwait 300\nclick 10 25\n");
    univ_roster_loop();
    CHECK_EQ(university_runners[first].training_target, 1565);
    CHECK_EQ(university_special_training[first], 0);

    // Another university: the target stays; a pick still opens his card.
    shown_university = 4;
    int other = 30 * NUM_UNIVERSITIES + 4;
    load_script("click 305 55\nwait 300\nclick 100 55\n");
    univ_roster_loop();
    CHECK_EQ(university_runners[other].training_target, 1500);
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(player_screen_kind, 1);
    CHECK_EQ(shown_university_runner, other);
    CHECK_EQ(shown_university, 4);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    // 20 rows a page: page 0 stores positions 0..19 only; ↓ turns to page 1.
    screen_state = SCREEN_SCHOOL;
    load_script("click 450 5\nwait 300\nclick 10 25\n");
    univ_roster_loop();
    CHECK_EQ(university_list_paged, 1);
    CHECK(list_row_runners[19] >= 0);
    CHECK_EQ(list_row_runners[20], -1);
    load_script("tap DOWN\nwait 300\nclick 100 55\n");
    univ_roster_loop();
    CHECK_EQ(university_list_page, 1);
    CHECK(list_row_runners[39] >= 0);
    CHECK_EQ(shown_university_runner, list_row_runners[20]);
    university_list_paged = 0;
    university_list_page = 0;
}

static void test_hs_roster_loop()
{
    school_fixture();
    shown_high_school = 12;
    runner_list_view = 5;
    load_script("click 100 85\n");   // row 1
    hs_roster_loop();
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(player_screen_kind, 0);
    CHECK_EQ(shown_high_school_runner, 11 * NUM_HIGH_SCHOOLS + 12);
    CHECK_EQ(shown_high_school, 12);
    // The sort keys in the header; "戻る" leaves with screen_state as it was.
    screen_state = SCREEN_SCHOOL;
    load_script("click 600 35\nwait 300\nclick 540 35\nwait 300\nclick 10 25\n");
    hs_roster_loop();
    CHECK_EQ(runner_list_view, 8);
    CHECK_EQ(screen_state, SCREEN_SCHOOL);
}

// ---- uniform colours -----------------------------------------------------------

static void test_uniform_files()
{
    fs::create_directories("settei");
    set_settings_defaults(SETTINGS_UNICOLOR);
    set_settings_defaults(SETTINGS_UNICOLOR_KOUKOU);
    CHECK_EQ(store_uniform_colour(1, 5, 1, 10, 20, 30), 0);
    CHECK_EQ(store_uniform_colour(1, 5, 0, 40, 50, 60), 0);
    std::vector<unsigned char> u = read_file("settei/unicolor.dat");
    CHECK_EQ(u.size(), 960u);
    for (int t = 0; t < 6; ++t)
        CHECK_EQ(int_at(u, (size_t)(t * 40 + 5) * 4), 10 * (t + 1));
    CHECK_EQ(int_at(u, 4 * 4), 0);
    CHECK_EQ(store_uniform_colour(0, 1740, 0, 7, 8, 9), 0);
    std::vector<unsigned char> h = read_file("settei/unicolor_koukou.dat");
    CHECK_EQ(h.size(), 41784u);
    CHECK_EQ(int_at(h, (size_t)(3 * 1741 + 1740) * 4), 7);
    CHECK_EQ(int_at(h, (size_t)(5 * 1741 + 1740) * 4), 9);
    CHECK_EQ(high_school_uniform_lower_g[1740], 8);
    CHECK(!fs::exists("settei/unicolor_koukou.dat.tmp"));
    CHECK_EQ(store_uniform_colour(1, 40, 1, 1, 1, 1), -1);
    CHECK_EQ(store_uniform_colour(0, -1, 1, 1, 1, 1), -1);

    // Through the screen and the colour picker: a tile, then 決定. The
    // high-school page's lower colour and the facilities view's upper one.
    school_fixture();
    lay_out_colour_tiles();
    int tile = colour_tile_at(745, 465);
    CHECK(tile >= 0);
    shown_high_school = 9;
    load_script("click 510 715\nwait 300\nclick 745 465\nwait 300\nclick 760 655\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(screen_state, SCREEN_MENU);
    h = read_file("settei/unicolor_koukou.dat");
    CHECK_EQ(h.size(), 41784u);
    CHECK_EQ(int_at(h, (size_t)(3 * 1741 + 9) * 4), colour_tile_r[tile]);
    CHECK_EQ(int_at(h, (size_t)(5 * 1741 + 9) * 4), colour_tile_b[tile]);
    school_screen_kind = 1;
    school_screen_view = 1;
    shown_university = 6;
    load_script("click 310 695\nwait 300\nclick 745 465\nwait 300\nclick 760 655\nwait 300\nclick 10 5\n");
    school_screen_loop();
    u = read_file("settei/unicolor.dat");
    CHECK_EQ(u.size(), 960u);
    CHECK_EQ(int_at(u, (size_t)(0 * 40 + 6) * 4), colour_tile_r[tile]);
    CHECK_EQ(university_uniform_upper_g[6], colour_tile_g[tile]);
    // 変更せずに戻る keeps the colours and the file.
    university_uniform_upper_r[6] = 1;
    load_script("click 310 695\nwait 300\nclick 10 605\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(university_uniform_upper_r[6], 1);
    CHECK(read_file("settei/unicolor.dat") == u);

    // Without settei/ the write fails: the colour stays in memory, the old
    // file (here none) is not replaced by a half-written one.
    fs::create_directories("nosettei");
    CHECK(chdir("nosettei") == 0);
    CHECK_EQ(store_uniform_colour(0, 3, 1, 99, 98, 97), -1);
    CHECK_EQ(high_school_uniform_upper_r[3], 99);
    CHECK(!fs::exists("settei"));
    // On the screen the failed write shows its message and the game goes on.
    school_screen_kind = 0;
    shown_high_school = 3;
    load_script("click 310 715\nwait 300\nclick 745 465\nwait 300\nclick 760 655\nwait 300\ntap SPACE\n"
                "wait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_MENU);
    CHECK_EQ(high_school_uniform_upper_r[3], colour_tile_r[tile]);
    CHECK(!fs::exists("settei"));
    CHECK_EQ(write_failure_noted(), 0);  // told there, not again once the screen is left
    CHECK(chdir("..") == 0);
}

// ---- coach change --------------------------------------------------------------

static void enter_univ(int university, int count, int which)
{
    int n = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        if (r.university != university)
            continue;
        int* entry = which == 0 ? r.november_qualifier_entry : r.new_year_qualifier_entry;
        entry[r.grade - 1] = n < count ? 0 : -1;
        n += 1;
    }
}

static void test_entry_checks()
{
    school_fixture();
    char l1[96], l2[96];
    int wait_ms;
    entry_done = 1;
    current_month = 6;
    current_day = 15;
    enter_univ(3, 7, 0);
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 1);
    CHECK(std::strcmp(l1, "出場選手は8名にしてください") == 0);
    CHECK(std::strcmp(l2, "現在7名の選手が選択されています") == 0);
    CHECK_EQ(wait_ms, 200);
    universities[3].november_seed = 1;
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 0);
    universities[3].november_seed = 0;
    no_university_coaching = 1;
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 0);
    no_university_coaching = 0;
    enter_univ(3, 8, 0);
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 0);
    enter_univ(3, 7, 0);
    entry_done = 0;
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 0);
    entry_done = 1;

    current_month = 10;
    current_day = 15;
    enter_univ(3, 11, 1);
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 1);
    CHECK(std::strcmp(l2, "現在11名の選手が選択されています") == 0);
    CHECK_EQ(wait_ms, 300);
    enter_univ(3, 12, 1);
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 0);

    // October 5, six legs: two runners on leg 3 and none on leg 4.
    current_day = 5;
    universities[3].runs_october = 1;
    course_leg_count = 6;
    const int legs[7] = {0, 1, 2, 2, 4, 5, -1};
    for (int k = 0; k < 7; ++k) {
        UniversityRunner& r = university_runners[(30 + k) * NUM_UNIVERSITIES + 3];
        r.october_leg[r.grade - 1] = legs[k];
    }
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 1);
    CHECK_EQ(l1[0], '\0');
    CHECK(std::strcmp(l2, "3区の選手が現在2名選択されています") == 0);
    UniversityRunner& fix = university_runners[33 * NUM_UNIVERSITIES + 3];
    fix.october_leg[fix.grade - 1] = 3;
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 0);
    universities[3].runs_october = 0;
    fix.october_leg[fix.grade - 1] = -1;
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 0);   // not in the field: no test
    // New Year and November legs by their own arrays; a damaged leg count is held to 20.
    current_month = 1;
    universities[3].runs_new_year = 1;
    course_leg_count = 99;
    CHECK_EQ(univ_entry_incomplete(l1, l2, &wait_ms), 1);
    CHECK(std::strcmp(l2, "1区の選手が現在0名選択されています") == 0);
    entry_done = 0;
}

static void test_coach_change()
{
    school_fixture();
    fs::create_directories("data");
    fs::remove(CHRONICLE_COACH_CAREER);
    current_year = 3;
    current_month = 7;
    current_day = 25;

    // The label is not drawn for the player's own school: a click there does nothing.
    load_script("click 500 35\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(player_high_school, 7);
    CHECK_EQ(file_size(CHRONICLE_COACH_CAREER), -1);

    // Refused while an entry is open; "いいえ" changes nothing.
    shown_high_school = 9;
    entry_done = 1;
    load_script("tap SPACE\n");
    change_hs_coach();
    CHECK_EQ(player_high_school, 7);
    entry_done = 0;
    load_script("click 410 505\n");
    change_hs_coach();
    CHECK_EQ(player_high_school, 7);
    CHECK_EQ(file_size(CHRONICLE_COACH_CAREER), -1);

    // "はい" through the screen: two 113-byte records, the player's school.
    load_script("click 500 35\nwait 300\nclick 410 305\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(player_high_school, 9);
    std::vector<unsigned char> c = read_file(CHRONICLE_COACH_CAREER);
    CHECK_EQ(c.size(), 226u);
    ChronicleRecord r[2];
    if (c.size() == 226u)
        std::memcpy(r, c.data(), sizeof r);
    CHECK_EQ(r[0].kind, 3);
    CHECK_EQ(r[0].month, 7);
    CHECK_EQ(r[0].day, 25);
    CHECK(std::strcmp(r[0].text, "高校0007高校の監督を辞任し、高校0009高校の監督に就任しました") == 0);
    CHECK_EQ(r[1].kind, -2);
    CHECK_EQ(r[1].text[0], '\0');

    // A university: the change, the records first, then the funds (no cancel).
    shown_university = 11;
    load_script("click 410 305\nwait 300\nclick 410 305\nwait 300\ntext 123456\ntap ENTER\n");
    change_univ_coach();
    CHECK_EQ(player_university, 11);
    CHECK_EQ(universities[11].funds, 123456);
    CHECK_EQ(file_size(CHRONICLE_COACH_CAREER), 452);
    c = read_file(CHRONICLE_COACH_CAREER);
    std::memcpy(r, c.data() + 226, sizeof r);
    CHECK(std::strcmp(r[0].text, "大学03大学の監督を辞任し、大学11大学の監督に就任しました") == 0);
    // "いいえ" to the funds keeps the change.
    shown_university = 12;
    load_script("click 410 305\nwait 300\nclick 410 505\n");
    change_univ_coach();
    CHECK_EQ(player_university, 12);
    CHECK_EQ(universities[12].funds, 1000);
    CHECK_EQ(file_size(CHRONICLE_COACH_CAREER), 678);

    // Refused on June 15 with seven runners entered for the qualifier.
    entry_done = 1;
    current_month = 6;
    current_day = 15;
    enter_univ(12, 7, 0);
    shown_university = 13;
    load_script("tap SPACE\n");
    change_univ_coach();
    CHECK_EQ(player_university, 12);
    CHECK_EQ(file_size(CHRONICLE_COACH_CAREER), 678);
    entry_done = 0;
}

// ---- the school screen loop ----------------------------------------------------

static void test_school_loop()
{
    school_fixture();
    fs::create_directories("data/kako/ekiden10");
    fs::remove("data/kako/ekiden10/last.dat");
    // Arrow keys wrap and keep the list page on the shown school; a list row
    // leaves the shown runner alone; "自分の高校" brings both back.
    shown_high_school = 0;
    load_script("tap UP\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(shown_high_school, 1740);
    CHECK_EQ(high_school_select_page, 87);
    CHECK_EQ(screen_state, SCREEN_MENU);
    load_script("click 10 180\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(shown_high_school, 1740);
    load_script("click 80 110\nwait 300\nclick 10 200\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(high_school_select_page, 0);
    CHECK_EQ(shown_high_school, 1);
    CHECK_EQ(shown_high_school_runner, 7);
    load_script("click 10 135\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(shown_high_school, 7);
    CHECK_EQ(shown_high_school_runner, 7);

    // Search: the lowest-numbered match, its page and first runner.
    load_script(u8"click 20 665\ntext 0012\ntap ENTER\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(shown_high_school, 12);
    CHECK_EQ(high_school_select_page, 0);
    CHECK_EQ(shown_high_school_runner, 12);
    CHECK(std::strcmp(school_search_text, "0012") == 0);

    // Great-coach value: ENTER stores it, ESC keeps it.
    load_script("click 520 90\nwait 300\ntext 25\ntap ENTER\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(high_schools[12].great_coach_bonus, 25);
    load_script("click 520 90\nwait 300\ntext 30\ntap ESC\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(high_schools[12].great_coach_bonus, 25);

    // Rename: the field starts with the old name (typing appends), ESC keeps
    // it; ENTER keeps the text cut to six full-width characters.
    load_script(u8"click 310 40\nwait 300\ntext xyz\ntap ESC\nwait 1500\nclick 10 5\n");
    school_screen_loop();
    CHECK(std::strcmp(high_schools[12].name, "高校0012") == 0);
    high_schools[12].name[0] = '\0';
    load_script(u8"click 310 40\nwait 300\ntext あいうえおかき\ntap ENTER\nwait 1500\nclick 10 5\n");
    school_screen_loop();
    CHECK(std::strcmp(high_schools[12].name, "あいうえおか") == 0);

    // A runner row opens the player screen on him.
    load_script("click 900 135\n");
    school_screen_loop();
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(player_screen_kind, 0);
    CHECK_EQ(shown_high_school_runner, 10 * NUM_HIGH_SCHOOLS + 12);

    // University page: the tab, 前頁 grey on page 1 does nothing, Down wraps.
    screen_state = SCREEN_SCHOOL;
    shown_university = 39;
    load_script("click 50 55\nwait 300\nclick 10 110\nwait 300\ntap DOWN\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(school_screen_kind, 1);
    CHECK_EQ(player_screen_kind, 1);
    CHECK_EQ(shown_university, 0);
    CHECK_EQ(university_select_page, 0);
    // A race button whose previous-race file is missing says so; the game goes on.
    load_script("click 160 120\nwait 300\ntap SPACE\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_MENU);
    // SHIFT + right opens the record page; "戻る" returns to the school screen.
    load_script("press LSHIFT\nrclick 160 120\nrelease LSHIFT\nwait 300\nclick 20 35\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_MENU);
    // Right click: the university's own records; SHIFT + right, then a leg
    // record: that leg's top 10; each page leaves by its "戻る".
    load_script("rclick 160 120\nwait 300\ntap SPACE\nwait 300\nclick 20 25\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_MENU);
    load_script("press LSHIFT\nrclick 160 120\nrelease LSHIFT\nwait 300\nclick 260 148\nwait 300\ntap SPACE\n"
                "wait 300\nclick 20 25\nwait 300\nclick 20 35\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_MENU);
    load_script("rclick 160 120\nwait 300\n");
    school_screen_loop();
    keep_frame();
    CHECK_TEXTS({0, 18, GREEN, "戻る"}, {300, 50, GREY, "10月駅伝　大学00の大学記録"});
    CHECK(blank(0, 0, 1024, 17));  // the page, not the school screen
    game_mode = GAME_MODE_PLAYING;
    // The facilities view: the great-coach value is not offered there.
    universities[0].great_coach_bonus = 0;
    load_script("click 200 75\nwait 300\nclick 520 90\nwait 300\nclick 10 5\n");
    school_screen_loop();
    CHECK_EQ(school_screen_view, 1);
    CHECK_EQ(universities[0].great_coach_bonus, 0);
    // The header's 選手画面 takes the shown schools from the shown runners.
    shown_university_runner = 45;   // university 5
    shown_high_school_runner = 7;
    shown_high_school = 100;
    load_script("click 60 5\n");
    school_screen_loop();
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(shown_university, 5);
    CHECK_EQ(shown_high_school, 7);
    // ENTER: the news screen, or the turn while an entry is open.
    screen_state = SCREEN_SCHOOL;
    load_script("tap ENTER\n");
    school_screen_loop();
    CHECK_EQ(screen_state, SCREEN_NEWS);
    entry_done = 1;
    load_script("tap ENTER\n");
    school_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    entry_done = 0;
    game_mode = GAME_MODE_PLAYING;
    // A runner of the university list.
    screen_state = SCREEN_SCHOOL;
    load_script("click 900 135\n");
    school_screen_loop();
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(player_screen_kind, 1);
    CHECK_EQ(shown_university_runner, 30 * NUM_UNIVERSITIES + 5);
}

static void test_date_tests()
{
    struct Case {
        int code, year, month, day, open;
    } cases[] = {
        {10, 1, 10, 5, 0}, {10, 1, 10, 15, 1}, {10, 1, 11, 5, 1},  {10, 2, 4, 5, 1},  {11, 1, 11, 5, 0},
        {11, 1, 11, 15, 1}, {11, 1, 12, 5, 1}, {11, 1, 10, 25, 0}, {1, 2, 1, 5, 0},   {1, 2, 1, 15, 1},
        {1, 2, 2, 5, 1},   {1, 1, 12, 25, 0}, {1, 3, 1, 5, 1},    {111, 9, 1, 5, 0},
    };
    for (const Case& c : cases) {
        current_year = c.year;
        current_month = c.month;
        current_day = c.day;
        CHECK_EQ(univ_summary_open(c.code), c.open);
    }
    CHECK(std::strcmp(previous_univ_race_file(101), "data/kako/yosen01/last.dat") == 0);
    CHECK(previous_univ_race_file(2) == nullptr);
}

// ---- graduates list ------------------------------------------------------------

static void append_graduate(FILE* f, int university, int year, int id, int growth)
{
    static UniversityRunner u;
    static HighSchoolRunner h;
    u = university_runners[university];
    u.university = university;
    u.graduation_year = year;
    u.id = id;
    char name[16];
    std::snprintf(name, sizeof name, "G%d", id);
    set_name(u.name, NAME_LEN, name);
    h = high_school_runners[0];
    h.school = id % 2 == 0 ? 5 : -1;
    CHECK_EQ(std::fwrite(&u, sizeof u, 1, f), 1u);
    CHECK_EQ(std::fwrite(&h, sizeof h, 1, f), 1u);
    CHECK_EQ(std::fwrite(&growth, sizeof growth, 1, f), 1u);
}

static void test_graduates()
{
    school_fixture();
    fs::create_directories("data/r");
    fs::remove(GRADUATES_FILE);
    graduate_view_university = 3;
    graduate_view_year = 2;
    current_year = 5;
    // The scan pumps messages: keep the window up while it runs here.
    load_script("wait 60000\n");
    // Missing file: an empty archive, only the frame.
    CHECK_EQ(scan_graduates(), 0);
    draw_graduates_list();
    CHECK_EQ(graduate_list_shown, 0);

    // Two years, another university, then year 2 played again after an
    // older save was loaded; a record cut short at the end.
    FILE* f = std::fopen(GRADUATES_FILE, "wb");
    CHECK(f != nullptr);
    for (int k = 0; k < 10; ++k)
        append_graduate(f, 3, 2, 100 + k, k);
    for (int k = 0; k < 10; ++k)
        append_graduate(f, 4, 2, 150 + k, k);
    for (int k = 0; k < 10; ++k)
        append_graduate(f, 3, 3, 200 + k, k);
    for (int k = 0; k < 10; ++k)
        append_graduate(f, 3, 2, 300 + k, 10 + k);
    std::fwrite("short", 5, 1, f);
    std::fclose(f);
    CHECK_EQ(file_size(GRADUATES_FILE), 40L * 72540 + 5);

    load_script("wait 60000\n");
    CHECK_EQ(scan_graduates(), 20);
    for (int k = 0; k < 10; ++k) {
        CHECK_EQ(graduate_view_university_runners[k].id, 300 + k);
        CHECK_EQ(graduate_view_growth_types[k], 10 + k);
    }
    graduate_view_year = 3;
    CHECK_EQ(scan_graduates(), 10);
    CHECK_EQ(graduate_view_university_runners[0].id, 200);
    CHECK_EQ(graduate_view_university_runners[9].id, 209);
    graduate_view_university = 5;
    CHECK_EQ(scan_graduates(), 0);

    // The loop: 次年 past the current year, a university row, a graduate row,
    // Up from row 0 to row 9; ENTER leaves.
    graduate_view_university = 3;
    graduate_view_year = 2;
    graduate_view_row = 0;
    player_screen_univ_page = 0;
    load_script("wait 100\ntap UP\nwait 300\nclick 120 230\nwait 300\ntap ENTER\n");
    graduates_list_loop();
    CHECK_EQ(graduate_view_row, 4);
    CHECK_EQ(graduate_list_shown, 1);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    load_script("wait 100\nclick 200 110\nwait 300\nclick 200 110\nwait 300\nclick 130 110\nwait 300\nclick 10 180\nwait 300\n"
                "click 900 5\n");
    graduates_list_loop();
    CHECK_EQ(graduate_view_year, 3);
    CHECK_EQ(graduate_view_university, 2);
    CHECK_EQ(graduate_list_shown, 0);
    // While no list is shown the career button does nothing, even with an
    // origin school in the slot of the selected row.
    graduate_view_hs_careers[graduate_view_row].school = 5;
    load_script("wait 100\nclick 560 230\nwait 300\nclick 900 5\n");
    graduates_list_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    // ESC at the year prompt leaves the list; a typed year is kept.
    load_script("wait 100\nclick 130 70\nwait 300\ntext 4\ntap ENTER\nwait 500\nclick 130 70\nwait 300\ntap ESC\n");
    graduates_list_loop();
    CHECK_EQ(graduate_view_year, 4);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    // An empty archive shows only the frame.
    f = std::fopen(GRADUATES_FILE, "wb");
    std::fclose(f);
    load_script("wait 60000\n");
    graduate_view_university = 3;
    graduate_view_year = 2;
    draw_graduates_list();
    CHECK_EQ(graduate_list_shown, 0);

    // An append cut short after the key fields: ten whole graduates of a
    // year and the head of an eleventh still show the ten.
    f = std::fopen(GRADUATES_FILE, "wb");
    CHECK(f != nullptr);
    for (int k = 0; k < 11; ++k)
        append_graduate(f, 3, 6, 400 + k, k);
    std::fclose(f);
    fs::resize_file(GRADUATES_FILE, 10L * 72540 + 1000);
    graduate_view_university = 3;
    graduate_view_year = 6;
    CHECK_EQ(scan_graduates(), 10);
    CHECK_EQ(graduate_view_university_runners[0].id, 400);
    CHECK_EQ(graduate_view_university_runners[9].id, 409);
    draw_graduates_list();
    CHECK_EQ(graduate_list_shown, 1);
}

// Numbers no race can produce in the archive: every time, place, date and
// count of both records at each extreme. The list and both cards draw them
// without overflowing, and a time or date no race gives shows as dashes.
static void test_graduate_numbers()
{
    school_fixture();
    fs::create_directories("data/r");
    load_script("wait 60000\n");
    const double inf = HUGE_VAL, nan = std::nan("");
    struct Case {
        int i;
        double d;
        const char* best_1500;   // the head of the high-school card's best1500 line
    } cases[] = {
        {-1, nan, "best1500---分--秒(--年--月--日)"},
        {INT_MAX, inf, "best1500---分--秒(--年--月--日)"},
        {INT_MIN, -inf, "best1500---分--秒(--年--月--日)"},
        {INT_MAX, 1e300, "best1500---分--秒(--年--月--日)"},
        {INT_MIN, -1e300, "best1500---分--秒(--年--月--日)"},
        {-1, 1e10, "best1500---分--秒(--年--月--日)"},
    };
    for (const Case& c : cases) {
        FILE* f = std::fopen(GRADUATES_FILE, "wb");
        CHECK(f != nullptr);
        static UniversityRunner u;
        static HighSchoolRunner h;
        u = university_runners[3];
        h = high_school_runners[0];
        u.university = 3;
        u.graduation_year = 2;
        h.school = 5;
        u.curve_a = u.curve_b = c.d;
        for (int g = 0; g < UNIV_GRADES; ++g) {
            u.october_leg[g] = u.november_leg[g] = u.new_year_leg[g] = c.i;
            u.october_leg_place[g] = u.november_leg_place[g] = u.new_year_leg_place[g] = c.i;
            u.november_qualifier_place[g] = u.new_year_qualifier_place[g] = u.student_half_place[g] = c.i;
            u.league_5000_place[g] = u.league_10000_place[g] = u.league_half_place[g] = c.i;
            u.october_leg_time[g] = u.november_leg_time[g] = u.new_year_leg_time[g] = c.d;
            u.november_qualifier_time[g] = u.new_year_qualifier_time[g] = u.student_half_time[g] = c.d;
            u.league_5000_time[g] = u.league_10000_time[g] = u.league_half_time[g] = c.d;
        }
        for (int* v : {&u.id, &u.grade, &u.training_target, &u.speed_rating, &u.stamina_rating, &u.best_5000,
                       &u.best_10000, &u.best_half, &u.recent_5000, &u.recent_10000, &u.recent_half, &u.tenacity,
                       &u.spurt, &u.theory_5000, &u.theory_10000, &u.theory_half, &u.entry_5000, &u.limit_breaks,
                       &u.limit_hits, &u.growth_steps, &u.recovery, &u.stability, &u.willpower, &u.charisma,
                       &u.wind_tolerance, &u.heat_tolerance, &u.cold_tolerance, &u.uphill, &u.downhill,
                       &u.solo_running})
            *v = c.i;
        for (int k = 0; k < 3; ++k)
            u.best_5000_date[k] = u.best_10000_date[k] = u.best_half_date[k] = u.recent_5000_date[k] =
                u.recent_10000_date[k] = u.recent_half_date[k] = h.best_5000_date[k] = h.best_1500_date[k] =
                    h.best_10000_date[k] = c.i;
        for (int g = 0; g < HS_GRADES; ++g) {
            h.prefecture_leg[g] = h.national_leg[g] = h.regional_leg[g] = h.spring_leg[g] = c.i;
            h.prefecture_leg_place[g] = h.national_leg_place[g] = h.regional_leg_place[g] = c.i;
            h.spring_leg_place[g] = h.national_meet1500_place[g] = h.national_meet5000_place[g] = c.i;
            h.prefecture_leg_time[g] = h.national_leg_time[g] = h.regional_leg_time[g] = c.d;
            h.spring_leg_time[g] = h.national_meet1500_time[g] = h.national_meet5000_time[g] = c.d;
        }
        h.entry_1500 = h.best_1500 = h.best_5000 = h.best_10000 = c.d;
        for (int k = 0; k < 10; ++k) {
            CHECK_EQ(std::fwrite(&u, sizeof u, 1, f), 1u);
            CHECK_EQ(std::fwrite(&h, sizeof h, 1, f), 1u);
            CHECK_EQ(std::fwrite(&c.i, sizeof c.i, 1, f), 1u);
        }
        std::fclose(f);
        graduate_view_university = 3;
        graduate_view_year = 2;
        graduate_view_row = 0;
        draw_graduates_list();
        CHECK_EQ(graduate_list_shown, 1);
        draw_graduate_hs_career();
        CHECK(shows(300, 108, c.best_1500, kTextGrey));
    }
}

int main()
{
    char dir[] = "/tmp/kori_school_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0)
        return 1;
    start_platform();
    test_rankings();
    test_roster_orders();
    test_univ_roster_loop();
    test_hs_roster_loop();
    test_uniform_files();
    test_entry_checks();
    test_coach_change();
    test_school_loop();
    test_date_tests();
    test_graduates();
    test_graduate_numbers();
    DxLib_End();
    if (chdir("/") == 0)
        fs::remove_all(dir);
    return check_summary();
}
