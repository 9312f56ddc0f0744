// Shared state of the platform layer: the framebuffer every drawing call
// writes, its depth buffer for the runner models, and the calls through which
// the common code reaches the active backend (SDL2 or headless).
#pragma once

#include <cstdint>

enum { SCREEN_W = 1024, SCREEN_H = 768 };

// Back buffer, 0x00RRGGBB per pixel. It survives a flip, so dialogs can be
// drawn over the last frame.
extern uint32_t g_framebuffer[SCREEN_H][SCREEN_W];
// Depth of the 3-D pass, cleared with the screen.
extern float g_depthbuffer[SCREEN_H][SCREEN_W];
