// Helpers of the 3-D tests: clear the framebuffer and depth buffer as the
// screen clear does, and count the pixels drawn since.
#pragma once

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
