// Text on the headless frame: whether a string stands at a place in a colour
// (drawn alone and compared with the frame), whether a box is empty, and
// running a screen from a script.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/game_values.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/check.h"

inline const unsigned kTextGrey = 0xC8C8C8u, kTextGreen = 0x00C800u, kTextRed = 0xFF0000u;

// 1 when the frame shows text at (x, y): every fully inked pixel of the text
// drawn alone is of its colour in the frame, and where the text has no ink
// the frame is not of that colour. The frame is left as it was.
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
            if (xx < 0 || yy < 0)
                continue;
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

// Runs a screen from game_mode 55 on a script of input; the game_mode it
// leaves (1 when the script ran out while it still waited).
inline int game_mode_after(void (*screen)(), const char* script)
{
    char err[256] = "";
    if (headless_load_script_text(script, "screen", err, sizeof err) != 0)
        return -100;
    game_mode = GAME_MODE_ADVANCE;
    screen();
    return game_mode;
}

// The virtual milliseconds a screen waits when ENTER, held on arrival, is
// released after 500 ms (and its game_mode then in *mode).
inline uint64_t ms_with_enter_held(void (*screen)(), int* mode)
{
    uint64_t start = headless_clock_ms();
    *mode = game_mode_after(screen, "press ENTER\nwait 500\nrelease ENTER\nwait 300\n");
    return headless_clock_ms() - start;
}

// The back buffer as it is, as dir/name.png.
inline void save_screen_shot(const std::string& dir, const char* name)
{
    std::filesystem::create_directories(dir);
    CHECK_EQ(headless_save_png((dir + "/" + name + ".png").c_str()), 0);
}

// ---- the same test on a kept frame, glyph for glyph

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
