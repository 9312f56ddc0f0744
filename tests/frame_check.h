// Helpers of the 3-D tests: clear the framebuffer and depth buffer as the
// screen clear does, and count the pixels drawn since.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/internal.h"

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
