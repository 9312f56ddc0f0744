// The course page of the loaded course.
#include "entry/course_page.h"

#include "core/game_values.h"
#include "core/input.h"
#include "menu/menu_common.h"
#include "platform/platform.h"

// Draws a loaded course as one page, a 60-pixel band per leg, then waits for the player to go
// back. A first pass sums the slopes into heights and finds each leg's highest and lowest point; a
// second pass scales each profile to its own band from those. The heights go into a buffer the
// caller supplies. The course globals must be loaded before ekiden_course_info_loop, which draws
// once and then only waits.
enum {
    PAGE_BAND_TOP = 100,
    PAGE_BAND_HEIGHT = 60,
    PAGE_PROFILE_X = 300,
};

// Truncation toward zero that stays an int for any height a file can make.
static int truncated(double v)
{
    // Negated so that NaN lands here too and gives 0; converting NaN or an out-of-range double to
    // int is undefined.
    if (!(v > -2e9))
        return v != v ? 0 : -2000000000;
    if (v > 2e9)
        return 2000000000;
    return (int)v;
}

void draw_course_page(int legs, const int* leg_length, const double (*slopes)[MAX_LEG_STEPS],
                      double (*heights)[MAX_LEG_STEPS], const char* extra_line)
{
    // The local arrays below hold MAX_LEGS entries.
    if (legs > MAX_LEGS)
        legs = MAX_LEGS;
    if (legs < 0)
        legs = 0;
    const unsigned grey = color_grey(), dark = color_dark_grey(), green = color_green();
    double leg_top_height[MAX_LEGS], leg_bottom_height[MAX_LEGS];
    int steps[MAX_LEGS];
    int total = 0;
    // Never reset between legs, so each leg starts at the height where the one before ended.
    double h = 0.0;
    for (int i = 0; i < legs; ++i) {
        steps[i] = leg_length[i] < 0 ? 0 : leg_length[i] > MAX_LEG_STEPS ? MAX_LEG_STEPS : leg_length[i];
        leg_top_height[i] = -999999999.0;
        leg_bottom_height[i] = 999999999.0;
        for (int k = 0; k < steps[i]; ++k) {
            // A step is 100 m long: a slope of 0.02 climbs 2 m.
            h += slopes[i][k] * 100.0;
            heights[i][k] = h;
            if (h > leg_top_height[i])
                leg_top_height[i] = h;
            if (h < leg_bottom_height[i])
                leg_bottom_height[i] = h;
        }
        total += steps[i];
    }

    ClearDrawScreen();
    DrawStringToHandle(0, 18, "戻る", green, font_16);
    DrawFormatStringToHandle(10, 40, grey, font_16, "全%d区間　合計%d.%dkm", legs, total / 10, total % 10);
    if (extra_line)
        DrawStringToHandle(10, 60, extra_line, grey, font_16);
    const int grid_bottom = PAGE_BAND_TOP + PAGE_BAND_HEIGHT * legs;
    for (int n = 0; n <= 6; ++n) {
        int x = PAGE_PROFILE_X + 100 * n;
        DrawLine(x, PAGE_BAND_TOP, x, grid_bottom, dark);
        DrawFormatStringToHandle(x - 8, 85, grey, font_12, "%dkm", 5 * n);
        DrawFormatStringToHandle(x - 8, grid_bottom + 3, grey, font_12, "%dkm", 5 * n);
    }
    for (int i = 0; i < legs; ++i) {
        const int y = PAGE_BAND_TOP + PAGE_BAND_HEIGHT * i;
        // A leg without a step has no heights: its range shows as 0.
        const double range = steps[i] > 0 ? leg_top_height[i] - leg_bottom_height[i] : 0.0;
        DrawFormatStringToHandle(2, y, grey, font_16, "%2d区", i + 1);
        DrawFormatStringToHandle(50, y, grey, font_16, "距離%d.%dkm", steps[i] / 10, steps[i] % 10);
        DrawFormatStringToHandle(50, y + 20, grey, font_16, "高低差%dm", truncated(range));
        if (steps[i] > 1) {
            // Fits the range into 45 pixels: with 90 m, s is 0.5 and a point 30 m below the top
            // lies 15 pixels down. Under 0.1 m the scale stays at 450, which avoids dividing by
            // zero on a flat leg.
            const double s = (range < 0.1 && range > -0.1) ? 450.0 : 45.0 / range;
            const double top = leg_top_height[i];
            for (int k = 1; k < steps[i]; ++k) {
                // Two pixels a step keeps to the grid, where 50 steps (5 km) span 100 pixels.
                int x = PAGE_PROFILE_X + 2 * (k - 1);
                DrawLine(x, y + 7 + truncated((top - heights[i][k - 1]) * s), x + 3,
                         y + 8 + truncated((top - heights[i][k]) * s), green);
            }
        }
        DrawBox(0, y - 1, 1024, y + 59, dark, 0);
    }
    ScreenFlip();
}

void wait_course_page_back()
{
    if (wait_fresh_press() != 0)
        return;
    while (game_mode != GAME_MODE_QUIT) {
        // The rectangle covers the label drawn at (0, 18).
        if (wait_click_in_rect(0, 18, 50, 34) == 1)
            return;
        if (pump_page_loop() != 0)
            return;
    }
}

void draw_ekiden_course_info()
{
    draw_course_page(course_leg_count, course_leg_length, course_slopes, course_display_buffer, nullptr);
}

void ekiden_course_info_loop()
{
    draw_ekiden_course_info();
    wait_course_page_back();
}
