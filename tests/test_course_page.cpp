// Course page: heights carried from leg to leg, the bands' texts and
// profiles, clipping of a 20 x 300 course, the exits of its loop, and
// screenshots of the shipped New Year and high-school courses.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "entry/course.h"
#include "entry/course_page.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

static uint32_t shown[SCREEN_H][SCREEN_W];

static unsigned pixel(int x, int y)
{
    return shown[y][x] & 0xFFFFFF;
}

static void keep_frame()
{
    std::memcpy(shown, g_framebuffer, sizeof shown);
}

// True when the kept frame holds text, and nothing else, in the box
// (x, y)-(x + w, y + font) where it would be drawn alone.
static bool text_at(int x, int y, int w, unsigned colour, int font, const char* text)
{
    ClearDrawScreen();
    DrawStringToHandle(x, y, text, colour, font);
    const int h = font == font_12 ? 12 : 16;
    for (int yy = y; yy < y + h && yy < SCREEN_H; ++yy)
        for (int xx = x; xx < x + w && xx < SCREEN_W; ++xx)
            if ((g_framebuffer[yy][xx] & 0xFFFFFF) != pixel(xx, yy))
                return false;
    return true;
}

static void set_course(int legs, const int* lengths)
{
    course_leg_count = legs;
    for (int i = 0; i < MAX_LEGS; ++i) {
        course_leg_length[i] = i < legs ? lengths[i] : 0;
        for (int k = 0; k < MAX_LEG_STEPS; ++k)
            course_slopes[i][k] = 0.0;
    }
}

static const unsigned GREEN = 0x00C800, DARK = 0x646464;

// Leg 1 climbs 1 m a step for 4 steps, leg 2 falls 0.5 m a step for 3, leg 3
// has one step, leg 4 none, leg 5 is flat for 10 steps.
static void test_heights_and_bands()
{
    const int lengths[] = {4, 3, 1, 0, 10};
    set_course(5, lengths);
    for (int k = 0; k < 4; ++k)
        course_slopes[0][k] = 0.01;
    for (int k = 0; k < 3; ++k)
        course_slopes[1][k] = -0.005;
    course_slopes[2][0] = 0.25;
    course_slopes[3][0] = 5.0;  // past the leg's end: not a height
    for (int i = 0; i < MAX_LEGS; ++i)
        for (int k = 0; k < MAX_LEG_STEPS; ++k)
            course_display_buffer[i][k] = -7.0;
    draw_ekiden_course_info();
    keep_frame();
    const double expect[3][4] = {{1, 2, 3, 4}, {3.5, 3, 2.5, -7}, {27.5, -7, -7, -7}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            CHECK(std::fabs(course_display_buffer[i][k] - expect[i][k]) < 1e-9);
    CHECK(course_display_buffer[3][0] == -7.0);
    CHECK(std::fabs(course_display_buffer[4][9] - 27.5) < 1e-9);
    CHECK(course_display_buffer[4][10] == -7.0);

    CHECK(text_at(0, 18, 40, GREEN, font_16, "戻る"));
    CHECK(text_at(10, 40, 250, 0xC8C8C8, font_16, "全5区間　合計1.8km"));
    CHECK(text_at(50, 100, 120, 0xC8C8C8, font_16, "距離0.4km"));
    CHECK(text_at(50, 120, 120, 0xC8C8C8, font_16, "高低差3m"));
    CHECK(text_at(50, 180, 120, 0xC8C8C8, font_16, "高低差1m"));
    CHECK(text_at(50, 240, 120, 0xC8C8C8, font_16, "高低差0m"));  // one step
    CHECK(text_at(50, 300, 120, 0xC8C8C8, font_16, "高低差0m"));  // no step
    CHECK(text_at(50, 340, 120, 0xC8C8C8, font_16, "距離1.0km"));
    CHECK(text_at(50, 360, 120, 0xC8C8C8, font_16, "高低差0m"));  // flat
    CHECK(text_at(2, 340, 40, 0xC8C8C8, font_16, " 5区"));
    CHECK(text_at(292, 85, 40, 0xC8C8C8, font_12, "0km"));
    CHECK(text_at(392, 403, 40, 0xC8C8C8, font_12, "5km"));
    CHECK(text_at(892, 403, 40, 0xC8C8C8, font_12, "30km"));

    // Leg 1 only climbs, 3 m over 45 px: its first segment starts on the
    // band's bottom edge (y + 7 + 45), its last 1 m (15 px) below the top.
    CHECK_EQ(pixel(300, 100 + 7 + 45), GREEN);
    CHECK_EQ(pixel(304, 100 + 7 + 15), GREEN);
    CHECK(pixel(300, 100 + 7 + 46) != GREEN);
    // Leg 2 falls: first point on its top line, the lowest 45 px below.
    CHECK_EQ(pixel(300, 160 + 7), GREEN);
    // Legs 3 and 4 draw no profile.
    for (int x = 301; x < 330; ++x) {
        CHECK(pixel(x, 247) != GREEN && pixel(x, 248) != GREEN);
        CHECK(pixel(x, 307) != GREEN && pixel(x, 308) != GREEN);
    }
    // Leg 5 is flat: a line on its top line (range 0, scale 450).
    CHECK_EQ(pixel(301, 340 + 7), GREEN);
    CHECK_EQ(pixel(316, 340 + 8), GREEN);
    // The grid and the band outlines.
    CHECK_EQ(pixel(400, 150), DARK);
    CHECK_EQ(pixel(900, 300), DARK);
    CHECK_EQ(pixel(700, 99), DARK);
    CHECK_EQ(pixel(700, 399), DARK);
}

// The widest course the tables hold: 20 legs of 300 steps, with the lower
// bands past the screen, and slopes that make absurd heights.
static void test_largest_course()
{
    int lengths[MAX_LEGS];
    for (int i = 0; i < MAX_LEGS; ++i)
        lengths[i] = MAX_LEG_STEPS;
    set_course(MAX_LEGS, lengths);
    for (int i = 0; i < MAX_LEGS; ++i)
        for (int k = 0; k < MAX_LEG_STEPS; ++k)
            course_slopes[i][k] = (k % 7 == 0) ? 1e95 : -0.03;
    draw_ekiden_course_info();
    keep_frame();
    CHECK(text_at(10, 40, 250, 0xC8C8C8, font_16, "全20区間　合計600.0km"));
    CHECK(course_display_buffer[19][299] > 1e95);
    CHECK_EQ(pixel(300, 100 + 7 + 45) == GREEN || pixel(301, 100 + 7 + 45) == GREEN, false);
}

static void script(const char* text)
{
    char err[128];
    CHECK_EQ(headless_load_script_text(text, "page", err, sizeof err), 0);
}

// Only a left click on "戻る" leaves; the script ending first is the window
// going, which ends the game.
static void test_loop_exits()
{
    const int lengths[] = {20};
    set_course(1, lengths);
    game_mode = GAME_MODE_PLAYING;
    script("tap SPACE\nwait 300\nrclick 20 25\nwait 100\ntap ESC\ntap ENTER\nclick 60 25\nclick 50 34\n");
    ekiden_course_info_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(headless_script_line(), 0);

    script("tap SPACE\nwait 300\nrclick 20 25\nwait 100\ntap ESC\ntap ENTER\nclick 51 25\n");
    ekiden_course_info_loop();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);

    // Already ending when the entry wait is over: back at once.
    game_mode = GAME_MODE_QUIT;
    script("tap SPACE\nwait 300\nclick 20 25\n");
    ekiden_course_info_loop();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(headless_script_line() != 0);
}

static void test_shipped_shots()
{
    std::string dir = (fs::path(std::getenv("KORI_BINARY_DIR") ? std::getenv("KORI_BINARY_DIR") : ".") / "shots")
                          .string();
    fs::create_directories(dir);
    struct {
        CourseCaller caller;
        const char* name;
        const char* total;
    } pages[] = {{COURSE_NEW_YEAR, "course_new_year", "全10区間　合計216.1km"},
                 {COURSE_HS_ENTRY, "course_high_school", "全7区間　合計42.2km"},
                 {COURSE_NOVEMBER, "course_november", "全8区間　合計106.3km"}};
    for (const auto& p : pages) {
        game_mode = GAME_MODE_PLAYING;
        CHECK(load_course(p.caller));
        draw_ekiden_course_info();
        CHECK_EQ(headless_save_png((dir + "/" + p.name + ".png").c_str()), 0);
        keep_frame();
        CHECK(text_at(10, 40, 250, 0xC8C8C8, font_16, p.total));
    }
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    test_heights_and_bands();
    test_largest_course();
    test_loop_exits();
    test_shipped_shots();
    DxLib_End();
    return check_summary();
}
