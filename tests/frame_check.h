// Helpers of the 3-D tests: clear the framebuffer and depth buffer as the
// screen clear does, and count the pixels drawn since.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/internal.h"
#include "tests/read_file.h"

inline void clear_buffers()
{
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            g_framebuffer[y][x] = 0;
            g_depthbuffer[y][x] = 1e30f;
        }
}

inline int lit_pixels()
{
    int n = 0;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            n += g_framebuffer[y][x] != 0;
    return n;
}

// A hash of the whole frame on screen (the word sweeps hash thousands).
// h: the hash of the frames before, to hash several frames as one.
inline uint64_t frame_hash(uint64_t h = 1469598103934665603ull)
{
    return hash_bytes(g_framebuffer, sizeof g_framebuffer, h);
}

// True when drawing `draw` over the frame on screen gives exactly that frame
// (the screen shows what `draw` draws and nothing else); the frame is kept.
template <class Draw>
inline bool frame_redraws_as(Draw draw)
{
    static uint32_t shown[SCREEN_H][SCREEN_W];
    std::memcpy(shown, g_framebuffer, sizeof shown);
    draw();
    bool same = std::memcmp(shown, g_framebuffer, sizeof shown) == 0;
    std::memcpy(g_framebuffer, shown, sizeof shown);
    return same;
}

// Pixels of the rectangle (inclusive, clipped to the screen) that match.
inline int count_pixels(int x1, int y1, int x2, int y2, bool (*match)(uint32_t))
{
    int n = 0;
    for (int y = y1 < 0 ? 0 : y1; y <= y2 && y < SCREEN_H; ++y)
        for (int x = x1 < 0 ? 0 : x1; x <= x2 && x < SCREEN_W; ++x)
            n += match(g_framebuffer[y][x]);
    return n;
}

inline bool is_yellow(uint32_t p) { return p == 0xffff00u; }
inline bool is_lit(uint32_t p) { return p != 0; }
// Lit and not a grey of the road or the text: a model.
inline bool is_coloured(uint32_t p)
{
    int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
    return p != 0 && !(r == g && g == b);
}
