// Screen checks of the tests that draw game screens: whether a text stands
// on the back buffer where and in the colour given, and a shot of the buffer
// for review.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/check.h"

// True when drawing text at (x, y) in colour (0xRRGGBB) with the font would
// ink pixels that are all already that colour, and no pixel the text leaves
// blank has it. The back buffer is left as it was.
inline bool shows(int x, int y, const char* text, unsigned colour, int font = -1, int size = 16)
{
    static uint32_t saved_frame[SCREEN_H][SCREEN_W];
    if (font < 0)
        font = font_16;
    std::memcpy(saved_frame, g_framebuffer, sizeof saved_frame);
    ClearDrawScreen();
    DrawStringToHandle(x, y, text, GetColor(colour >> 16 & 255, colour >> 8 & 255, colour & 255), font);
    int w = (int)std::strlen(text) * size / 2, inked = 0, ok = 1;
    for (int yy = y; yy < y + size && yy < SCREEN_H; ++yy)
        for (int xx = x; xx < x + w && xx < SCREEN_W; ++xx) {
            uint32_t want = g_framebuffer[yy][xx], got = saved_frame[yy][xx];
            if (want == colour) {
                ++inked;
                ok &= got == colour;
            } else if (want == 0) {
                ok &= got != colour;
            }
        }
    std::memcpy(g_framebuffer, saved_frame, sizeof saved_frame);
    return ok && inked > 0;
}

// The back buffer as it is, as dir/name.png.
inline void save_screen_shot(const std::string& dir, const char* name)
{
    std::filesystem::create_directories(dir);
    CHECK_EQ(headless_save_png((dir + "/" + name + ".png").c_str()), 0);
}
