// Texts on the headless screen: keep a drawn frame, then ask whether a text
// stands at a place in a colour, glyph for glyph, or whether a box is empty.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/game_values.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/check.h"

inline const unsigned GREY = 0xc8c8c8, GREEN = 0x00c800;

inline uint32_t kept_frame[SCREEN_H][SCREEN_W];

inline void keep_frame()
{
    std::memcpy(kept_frame, g_framebuffer, sizeof kept_frame);
}

// 1 when the kept frame shows text (CP932) at (x, y) in colour, in the 16 px
// font: the pixels of the text's own box, drawn alone on a clear screen, are
// those of the frame. Clears the back buffer.
inline bool shows(int x, int y, unsigned colour, const char* text)
{
    ClearDrawScreen();
    DrawStringToHandle(x, y, text, GetColor(colour >> 16, (colour >> 8) & 255, colour & 255), font_16);
    int right = -1;
    for (int yy = y; yy < y + 18 && yy < SCREEN_H; ++yy)
        for (int xx = x; xx < SCREEN_W; ++xx)
            if (g_framebuffer[yy][xx] != 0 && xx > right)
                right = xx;
    if (right < 0)
        return false;
    for (int yy = y; yy < y + 18 && yy < SCREEN_H; ++yy)
        for (int xx = x; xx <= right; ++xx)
            if (g_framebuffer[yy][xx] != kept_frame[yy][xx])
                return false;
    return true;
}

// 1 when nothing is drawn in the box (x1, y1)-(x2, y2), ends excluded, of the kept frame.
inline bool blank(int x1, int y1, int x2, int y2)
{
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (kept_frame[y][x] != 0)
                return false;
    return true;
}

// A text expected on the kept frame.
struct ScreenText {
    int x, y;
    unsigned colour;
    const char* text;
};

// One check for each text, the missing ones reported with their place.
inline void check_texts(const char* file, int line, std::initializer_list<ScreenText> texts)
{
    for (const ScreenText& t : texts) {
        if (shows(t.x, t.y, t.colour, t.text)) {
            ++g_checks_passed;
        } else {
            ++g_checks_failed;
            std::fprintf(stderr, "%s:%d: text not shown at (%d,%d)\n", file, line, t.x, t.y);
        }
    }
}

#define CHECK_TEXTS(...) check_texts(__FILE__, __LINE__, {__VA_ARGS__})
