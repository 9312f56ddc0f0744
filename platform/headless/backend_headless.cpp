// The headless backend: no display, a virtual clock that Sleep, WaitTimer and
// flips advance without sleeping, input from a script, PNG shots on request.
#include <cstdio>
#include <cstring>

#include "platform/headless.h"
#include "platform/headless/script.h"
#include "platform/internal.h"

static uint64_t s_clock_ms = 0;
static uint64_t s_frames = 0;
static uint64_t s_frame_limit = 0;  // flip count at which the window goes; 0 = none
static char s_shot_dir[1024] = ".";
// The frame on screen: a copy of the back buffer taken at every flip, so a shot
// shows what the player sees even while a screen waits without flipping again.
static uint32_t s_shown[SCREEN_H][SCREEN_W];

int backend_init()
{
    return 0;
}

void backend_end() {}

void backend_pump()
{
    script_pump();
}

void backend_present()
{
    ++s_frames;
    std::memcpy(s_shown, g_framebuffer, sizeof s_shown);
    if (s_frame_limit > 0 && s_frames >= s_frame_limit)
        g_window_gone = 1;
}

void headless_take_shot(const char* name)
{
    char path[1200];
    std::snprintf(path, sizeof path, "%s/%s.png", s_shot_dir, name);
    if (platform_write_png(path, &s_shown[0][0], SCREEN_W, SCREEN_H) != 0)
        std::fprintf(stderr, "korimaru2-headless: cannot write %s\n", path);
}

static PlatformWaitCounts s_waits;

void backend_sleep(unsigned ms)
{
    s_clock_ms += ms;
    ++s_waits.sleeps;
    s_waits.asked_ms += ms;
}

void platform_wait_counts(PlatformWaitCounts* counts)
{
    *counts = s_waits;
}

// Virtual time never stretches a sleep: every pass keeps its pace.
void platform_keep_pace() {}

int backend_active()
{
    return 1;
}

int backend_window_up()
{
    return !g_window_gone;
}

void backend_text_area(int, int, int, int) {}

uint64_t platform_now_ms()
{
    return s_clock_ms;
}

void headless_set_shot_dir(const char* dir)
{
    std::snprintf(s_shot_dir, sizeof s_shot_dir, "%s", dir && dir[0] ? dir : ".");
}

void headless_set_max_frames(long frames)
{
    s_frame_limit = frames > 0 ? s_frames + (uint64_t)frames : 0;
}

int headless_save_png(const char* path)
{
    return platform_write_png(path, &g_framebuffer[0][0], SCREEN_W, SCREEN_H);
}

uint64_t headless_frame_count()
{
    return s_frames;
}

uint64_t headless_clock_ms()
{
    return s_clock_ms;
}
