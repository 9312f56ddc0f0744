// The colour picker and the two easy-start pickers: tile geometry, picks by
// click and by typed values, the university picker's edits, ranking, squad
// exchange, confirmation checks and funds, the high-school picker's paging,
// search and exchanges, and the uniform preview on the framebuffer. Run
// in-process on the headless backend with scripted input.
#include <cstring>
#include <string>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "menu/colour_picker.h"
#include "menu/hs_picker.h"
#include "menu/picker_common.h"
#include "menu/school_search.h"
#include "menu/univ_picker.h"
#include "platform/internal.h"
#include "tests/check.h"
#include "tests/picker_fixture.h"
#include "tests/read_file.h"

#include <cstdlib>

static void test_tile_geometry()
{
    lay_out_colour_tiles();
    struct Case {
        int tile, x, y, r, g, b;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},        {10, 200, 0, 0, 0, 250},     {11, 220, 0, 0, 25, 0},
        {50, 1000, 0, 0, 100, 150}, {51, 0, 20, 0, 100, 175},   {121, 380, 40, 25, 0, 0},
        {1330, 80, 520, 250, 250, 250},
    };
    for (const Case& c : cases) {
        CHECK_EQ(colour_tile_x[c.tile], c.x);
        CHECK_EQ(colour_tile_y[c.tile], c.y);
        CHECK_EQ(colour_tile_r[c.tile], c.r);
        CHECK_EQ(colour_tile_g[c.tile], c.g);
        CHECK_EQ(colour_tile_b[c.tile], c.b);
    }
    // Shared borders go to the lower tile; below the last row nothing.
    CHECK_EQ(colour_tile_at(20, 5), 0);
    CHECK_EQ(colour_tile_at(21, 5), 1);
    CHECK_EQ(colour_tile_at(5, 20), 0);
    CHECK_EQ(colour_tile_at(1020, 10), 50);
    CHECK_EQ(colour_tile_at(101, 530), -1);  // right of the five tiles of the last row
    CHECK_EQ(colour_tile_at(500, 560), -1);
}

static unsigned pixel(int x, int y)
{
    return g_framebuffer[y][x] & 0xffffff;
}

static void test_colour_picker()
{
    // The first call shows black and 決定 confirms it.
    script("click 760 655\n");
    CHECK_EQ(pick_uniform_color(), 1);
    CHECK(picked_colour_r == 0 && picked_colour_g == 0 && picked_colour_b == 0);

    // A tile, then 決定: the preview shows the tile's colour.
    script("click 385 45\nwait 300\nclick 760 655\n");
    CHECK_EQ(pick_uniform_color(), 1);
    CHECK(picked_colour_r == 25 && picked_colour_g == 0 && picked_colour_b == 0);
    CHECK_EQ(pixel(450, 650), 0x190000u);

    // Typed values: 300 is refused and asked again; 255, 0, 0 is red.
    script("click 810 735\nwait 300\ntext 300\ntap ENTER\ntext 255\ntap ENTER\ntext 0\ntap ENTER\n"
           "text 0\ntap ENTER\nwait 300\nclick 760 655\n");
    CHECK_EQ(pick_uniform_color(), 1);
    CHECK(picked_colour_r == 255 && picked_colour_g == 0 && picked_colour_b == 0);
    CHECK_EQ(pixel(450, 650), 0xff0000u);

    // 変更せずに戻る after a pick: 0, the colour picked in this call stays.
    script("click 5 5\nwait 300\nclick 10 605\n");
    CHECK_EQ(pick_uniform_color(), 0);
    CHECK(picked_colour_r == 0 && picked_colour_g == 0 && picked_colour_b == 0);

    // The window gone: 0 with game_mode 1.
    script("quit\n");
    CHECK_EQ(pick_uniform_color(), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    game_mode = GAME_MODE_PLAYING;
}

static int squad_size(int u)
{
    int n = 0;
    for (const UniversityRunner& r : university_runners)
        n += r.university == u;
    return n;
}

static void test_univ_rules()
{
    build_small_world();
    rank_universities_by_half();
    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        CHECK_EQ(university_order[k], k);
    // Ten best of university 3: 3630 + 0..9.
    CHECK(university_order_keys[3] == 36345.0);

    // Exchange with the strongest: 40 each, university 7 now ranks first.
    exchange_univ_squads(7, university_order[0]);
    CHECK_EQ(squad_size(7), 40);
    CHECK_EQ(squad_size(0), 40);
    CHECK_EQ(draw_univ_squad_check_failure(), 0);
    rank_universities_by_half();
    CHECK_EQ(university_half_place(7), 0);
    CHECK_EQ(university_half_place(0), 7);
    exchange_univ_squads(7, 7);
    CHECK_EQ(university_half_place(7), 0);
    university_runners[5].university = 8;  // a lost runner is caught
    CHECK_EQ(draw_univ_squad_check_failure(), 1);
    university_runners[5].university = 5;

    // Dormitory and system cycles keep one of each.
    int u = 2;
    int dorm_seq[] = {0, 1, 2, 3, -1, 0};
    for (int want : dorm_seq) {
        cycle_dormitory(u);
        for (int f = 0; f <= 3; ++f)
            CHECK_EQ(facility_defs[f].owned[u], f == want ? 1 : 0);
    }
    facility_defs[5].acquired_year[u] = -4;
    int system_seq[] = {4, 5, 6, -1};
    for (int want : system_seq) {
        cycle_scholarship_system(u);
        for (int f = 4; f <= 6; ++f)
            CHECK_EQ(facility_defs[f].owned[u], f == want ? 1 : 0);
        if (want >= 0)
            CHECK_EQ(facility_defs[want].acquired_year[u], 1);
    }

    // Funds: 2000 plus the opening money of each owned facility.
    struct Case {
        int owned[3];
        int funds;
    } cases[] = {
        {{-1, -1, -1}, 2000}, {{0, 4, 7}, 2000},  {{3, 6, 11}, 2000 + 12000 + 11000 + 1200},
        {{1, 5, 10}, 2000 + 1000 + 5000 + 600},   {{2, 8, 9}, 3000},
    };
    for (const Case& c : cases) {
        for (int f = 0; f < NUM_FACILITIES_DEFINED; ++f)
            facility_defs[f].owned[u] = 0;
        for (int f : c.owned)
            if (f >= 0)
                facility_defs[f].owned[u] = 1;
        recompute_university_funds();
        CHECK_EQ(universities[u].funds, c.funds);
    }
    for (int f = 0; f < NUM_FACILITIES_DEFINED; ++f)
        facility_defs[f].owned[u] = 0;

    // Confirmation checks in their order: New Year seeds, November seeds, divisions 1..4.
    char m[6][160];
    CHECK_EQ(univ_confirmation_failures(m), 0);
    universities[0].new_year_seed = 0;
    universities[20].november_seed = 1;
    league_division[5] = 3;
    CHECK_EQ(univ_confirmation_failures(m), 4);
    CHECK(std::strstr(m[0], "正月駅伝のシード校数が 9 校") != nullptr);
    CHECK(std::strstr(m[1], "11月駅伝のシード校数が 9 校") != nullptr);
    CHECK(std::strstr(m[2], "対校戦 1部の学校数が 9 校") != nullptr);
    CHECK(std::strstr(m[3], "対校戦 3部の学校数が 11 校") != nullptr);
    universities[0].new_year_seed = 1;
    universities[20].november_seed = 0;
    league_division[5] = 1;
}

static void test_univ_picker_loop()
{
    build_small_world();
    shown_university = 0;
    university_select_page = 0;
    // Down on 39 wraps to 0 and Up on 0 to 39: start on 39 and go down.
    shown_university = 39;
    university_select_page = 1;
    script("tap DOWN\nwait 300\n"
           // division 1 -> 2, seed off (October entry follows), dormitory on
           "click 210 85\nwait 300\nclick 610 185\nwait 300\nclick 160 115\nwait 300\n"
           // confirm fails (seeds and divisions), any key after each message
           "click 900 5\nwait 300\ntap ENTER\nwait 300\ntap ENTER\nwait 300\ntap ENTER\nwait 300\n"
           // put it back: division 2 -> 3 -> 4 -> 1, seed on, then confirm
           "click 210 85\nwait 300\nclick 210 85\nwait 300\nclick 210 85\nwait 300\n"
           "click 610 185\nwait 300\nclick 900 5\n");
    univ_picker_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(shown_university, 0);
    CHECK_EQ(university_select_page, 0);
    CHECK_EQ(league_division[0], 1);
    CHECK(universities[0].new_year_seed == 1 && universities[0].runs_october == 1);
    CHECK_EQ(facility_defs[0].owned[0], 1);
    CHECK_EQ(universities[0].funds, 2000);
    CHECK_EQ(universities[1].funds, 2000);
    CHECK_EQ(headless_script_line(), 0);

    // Exchange with place 1 from university 5, rename, fame; the window then goes.
    shown_university = 5;
    script("click 975 275\nwait 300\ntext 1\ntap ENTER\nwait 300\n"
           "click 385 85\nwait 300\ntext 123\ntap ENTER\nwait 300\n"
           "click 310 35\nwait 300\ntap BACK\ntap BACK\ntext AB\ntap ENTER\nwait 1500\n");
    univ_picker_loop();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    rank_universities_by_half();
    CHECK_EQ(university_half_place(5), 0);
    CHECK_EQ(squad_size(5), 40);
    CHECK_EQ(universities[5].fame, 123);
    CHECK(std::strstr(universities[5].name, "AB") != nullptr && std::strlen(universities[5].name) <= 12);
    game_mode = GAME_MODE_PLAYING;
}

// The rename field edits at its cursor: Home, End, the arrows, BackSpace and
// Delete around a double-byte character; ESC after edits keeps the old name.
static void test_rename_editing()
{
    char name[NAME_LEN];
    std::strcpy(name, "AB監CD");
    script((const char*)u8"tap HOME\ntap RIGHT\ntap DELETE\ntap RIGHT\ntext x\ntap END\ntap LEFT\ntap BACK\n"
                        u8"tap LEFT\ntap LEFT\ntext 東\ntap ENTER\nwait 1500\n");
    CHECK_EQ(rename_school_field(name, univ_rename_hints), 1);
    CHECK(std::strcmp(name, "A東監xD") == 0);
    script((const char*)u8"tap HOME\ntap DELETE\ntext 西\ntap ESC\nwait 1500\n");
    CHECK_EQ(rename_school_field(name, univ_rename_hints), 1);
    CHECK(std::strcmp(name, "A東監xD") == 0);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
}

// The roster button opens the university roster (its sort keys answer) and
// comes back to the picker; while the new game runs, a runner row is inert.
static void test_univ_picker_roster()
{
    build_small_world();
    shown_university = 3;
    university_select_page = 0;
    university_list_sort_key = 0;
    new_game_in_progress = 1;
    screen_state = SCREEN_NEWS;
    script("click 10 78\nwait 300\nclick 560 20\nwait 300\nclick 100 60\nwait 300\nclick 10 25\nwait 300\n"
           "click 900 5\n");
    univ_picker_loop();
    CHECK_EQ(university_list_sort_key, 1);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(shown_university, 3);
    CHECK_EQ(headless_script_line(), 0);
    new_game_in_progress = 0;
}

// Pixels in the rectangle where one channel (0 red, 1 green, 2 blue) is lit
// and the other two are dark: the preview model's shirt or shorts.
static int pixels_of_channel(int x1, int y1, int x2, int y2, int channel)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            unsigned p = pixel(x, y);
            int c[3] = {(int)(p >> 16) & 255, (int)(p >> 8) & 255, (int)p & 255};
            n += c[channel] > 40 && c[(channel + 1) % 3] < 20 && c[(channel + 2) % 3] < 20;
        }
    return n;
}

static void save_shot(const char* name)
{
    const char* dir = std::getenv("KORI_BINARY_DIR");
    headless_save_png((std::string(dir ? dir : "/tmp") + "/" + name).c_str());
}

static void test_univ_preview_colours()
{
    // Upper colour by tile (250,0,0), lower by typed (0,0,250): stored,
    // written to settei/unicolor.dat and worn by the preview model.
    build_small_world();
    shown_university = 3;
    university_select_page = 0;
    script("click 310 690\nwait 300\nclick 745 465\nwait 300\nclick 760 655\nwait 300\n"
           "click 510 690\nwait 300\nclick 810 735\nwait 300\ntext 0\ntap ENTER\ntext 0\ntap ENTER\n"
           "text 250\ntap ENTER\nwait 300\nclick 760 655\nwait 300\n");
    univ_picker_loop();
    CHECK(university_uniform_upper_r[3] == 250 && university_uniform_upper_g[3] == 0 &&
          university_uniform_upper_b[3] == 0);
    CHECK(university_uniform_lower_r[3] == 0 && university_uniform_lower_b[3] == 250);
    std::string file;
    CHECK(read_file("settei/unicolor.dat", file));
    CHECK_EQ((int)file.size(), 6 * 160);
    int stored = 0;
    std::memcpy(&stored, file.data() + 3 * 4, 4);  // upper R of university 3
    CHECK_EQ(stored, 250);
    draw_univ_picker();
    save_shot("univ_picker.png");
    // The model stands around (320,-70,600) in front of the camera: reddish
    // shirt and bluish shorts somewhere on the middle of the screen.
    CHECK(pixels_of_channel(200, 100, 800, 700, 0) > 50);
    CHECK(pixels_of_channel(200, 100, 800, 700, 2) > 50);
    game_mode = GAME_MODE_PLAYING;
}

static int school_size(int s)
{
    int n = 0;
    for (const HighSchoolRunner& r : high_school_runners)
        n += r.school == s;
    return n;
}

static void test_hs_rules()
{
    build_small_world();
    recompute_hs_rankings();
    CHECK_EQ(hs_at_national_place(0), 0);
    CHECK_EQ(hs_at_national_place(1740), 1740);
    CHECK_EQ(hs_at_national_place(1741), -1);
    int pref = high_schools[100].prefecture;
    int place = high_schools[100].best7_rank_prefecture[0];
    CHECK_EQ(hs_at_prefecture_place(pref, place), 100);

    exchange_hs_squads(1000, 0);
    CHECK_EQ(school_size(1000), 15);
    CHECK_EQ(school_size(0), 15);
    CHECK_EQ(draw_hs_squad_check_failure(), 0);
    recompute_hs_rankings();
    CHECK_EQ(high_schools[1000].best7_rank_national[0], 0);
    high_school_runners[0].school = 1;
    CHECK_EQ(draw_hs_squad_check_failure(), 1);
    high_school_runners[0].school = 1000;

    // Search: no match changes nothing, several matches take the lowest
    // number, an empty text matches school 0.
    std::strcpy(high_schools[700].name, "Zq1");
    std::strcpy(high_schools[900].name, "Zq2");
    std::strcpy(school_search_text, "Zq");
    CHECK_EQ(find_school_by_search(), 700);
    std::strcpy(school_search_text, "nowhere!");
    CHECK_EQ(find_school_by_search(), -1);
    school_search_text[0] = 0;
    CHECK_EQ(find_school_by_search(), 0);
    // Whole characters only: the trail byte of イ and the lead byte of ア
    // together are no match inside イア.
    std::strcpy(high_schools[5].name, "\x83\x43\x83\x41");  // イア
    std::strcpy(school_search_text, "\x43\x83");            // trail of イ + lead of ア
    CHECK(!match_school_name(high_schools[5].name));
    std::strcpy(school_search_text, "\x83\x41");
    CHECK(match_school_name(high_schools[5].name));

    show_high_school(1000);
    CHECK_EQ(high_school_select_page, 50);
    CHECK_EQ(high_school_runners[shown_high_school_runner].school, 1000);
}

static void test_hs_picker_loop()
{
    build_small_world();
    recompute_hs_rankings();
    shown_high_school = 0;
    high_school_select_page = 0;
    // Up on 0 gives 1740 on page 88; 次頁 there wraps to page 1; 前頁 back to
    // 88, where only the first row answers; a click there, then confirm.
    script("tap UP\nwait 300\nclick 80 110\nwait 300\nclick 5 110\nwait 300\n"
           "click 10 200\nwait 300\nclick 10 180\nwait 300\nclick 900 5\n");
    hs_picker_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(shown_high_school, 1740);
    CHECK_EQ(high_school_select_page, 87);

    // Search by name, exchange at national place 1, fame cancelled (rankings
    // still recomputed), then confirm.
    std::strcpy(high_schools[333].name, "Qz");
    script("click 10 665\nwait 300\ntext Qz\ntap ENTER\nwait 300\n"
           "click 160 355\nwait 300\ntext 1\ntap ENTER\nwait 300\n"
           "click 390 65\nwait 300\ntap ESC\nwait 300\nclick 900 5\n");
    hs_picker_loop();
    CHECK_EQ(shown_high_school, 333);
    CHECK_EQ(high_school_select_page, 16);
    CHECK_EQ(shown_high_school_runner, 333);  // its first runner when it was found
    CHECK_EQ(high_schools[333].best7_rank_national[0], 0);
    CHECK_EQ(school_size(333), 15);
    CHECK_EQ(high_schools[333].fame, 5000 - 333);

    // Prefectural place 1: the best school of its own prefecture.
    shown_high_school = 1200;
    int pref = high_schools[1200].prefecture;
    int best = hs_at_prefecture_place(pref, 0);
    script("click 410 355\nwait 300\ntext 1\ntap ENTER\nwait 300\nclick 900 5\n");
    hs_picker_loop();
    CHECK_EQ(high_schools[1200].best7_rank_prefecture[0], 0);
    CHECK_EQ(high_schools[best].prefecture, pref);
    CHECK(school_size(1200) == 15 && school_size(best) == 15);
    shown_high_school = 333;

    // Upper colour (0,250,0) on the preview and in settei/unicolor_koukou.dat.
    script("click 310 710\nwait 300\nclick 165 45\nwait 300\nclick 760 655\nwait 300\nclick 900 5\n");
    hs_picker_loop();
    CHECK(high_school_uniform_upper_g[333] == 250 && high_school_uniform_upper_r[333] == 0);
    std::string file;
    CHECK(read_file("settei/unicolor_koukou.dat", file));
    CHECK_EQ((int)file.size(), 6 * 6964);
    int stored = 0;
    std::memcpy(&stored, file.data() + 6964 + 333 * 4, 4);  // upper G of school 333
    CHECK_EQ(stored, 250);
    save_shot("hs_picker.png");
    CHECK(pixels_of_channel(200, 100, 800, 700, 1) > 50);
}

int main()
{
    start_platform();
    test_tile_geometry();
    test_colour_picker();
    test_univ_rules();
    test_univ_picker_loop();
    test_rename_editing();
    test_univ_picker_roster();
    test_univ_preview_colours();
    test_hs_rules();
    test_hs_picker_loop();
    return check_summary();
}
