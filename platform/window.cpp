// Window settings, start and end of the library, the message pump, timing and
// file copy: the backend-independent half of the window and loop calls.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/internal.h"
#include "platform/platform.h"

int g_window_mode = 0;
int g_always_run = 0;
int g_user_close_enabled = 1;
int g_mouse_visible = 1;
char g_window_title[256] = "";
int g_window_gone = 0;
uint64_t g_sleep_until_ms = 0;
uint64_t g_picture_due_ms = 0;

static int s_initialised = 0;

void font_shutdown();
void graph_shutdown();
void text_codec_init();

int SetGraphMode(int width, int height, int, int)
{
    // The framebuffer is fixed at 1024x768; other sizes are refused.
    return (width == SCREEN_W && height == SCREEN_H) ? 0 : -1;
}

int ChangeWindowMode(int window)
{
    g_window_mode = window ? 1 : 0;
    return 0;
}

int SetMainWindowText(const char* text)
{
    std::snprintf(g_window_title, sizeof g_window_title, "%s", text ? text : "");
    return 0;
}

int SetAlwaysRunFlag(int flag)
{
    g_always_run = flag ? 1 : 0;
    return 0;
}

int SetWindowUserCloseEnableFlag(int flag)
{
    g_user_close_enabled = flag ? 1 : 0;
    return 0;
}

int SetOutApplicationLogValidFlag(int)
{
    return 0;  // no log file is ever written
}

int SetDrawScreen(int screen)
{
    // Everything is drawn into the back buffer; the front one is the window itself.
    return (screen == DX_SCREEN_BACK || screen == DX_SCREEN_FRONT) ? 0 : -1;
}

int SetMouseDispFlag(int flag)
{
    g_mouse_visible = flag ? 1 : 0;
    return 0;
}

int DxLib_Init()
{
    if (s_initialised)
        return 0;
    if (!platform_rand_seeded()) {
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        platform_seed_rand((uint64_t)ts.tv_sec * 1000000000ull + (uint64_t)ts.tv_nsec);
    }
    text_codec_init();
    g_window_gone = 0;
    if (backend_init() != 0)
        return -1;
    s_initialised = 1;
    ClearDrawScreen();
    return 0;
}

int DxLib_End()
{
    font_shutdown();
    graph_shutdown();
    if (s_initialised)
        backend_end();
    s_initialised = 0;
    return 0;
}

int ProcessMessage()
{
    if (!g_window_gone)
        backend_pump();
    // A window without the focus waits here unless it was told to keep running.
    while (!g_window_gone && !g_always_run && !backend_active()) {
        backend_sleep(10);
        backend_pump();
    }
    platform_input_pump();
    return g_window_gone ? -1 : 0;
}

int GetActiveFlag()
{
    return backend_active() ? 1 : 0;
}

int GetWindowModeFlag()
{
    return g_window_mode;
}

void Sleep(unsigned milliseconds)
{
    backend_sleep(milliseconds);
}

int WaitTimer(int milliseconds)
{
    // Keeps pumping so the window stays alive (and a script goes on) while waiting.
    uint64_t end = platform_now_ms() + (uint64_t)(milliseconds > 0 ? milliseconds : 0);
    uint64_t outer = g_sleep_until_ms;
    g_sleep_until_ms = end;
    int result = 0;
    while (platform_now_ms() < end) {
        backend_sleep(1);
        if (ProcessMessage() != 0) {
            result = -1;
            break;
        }
    }
    g_sleep_until_ms = outer;
    return result;
}

int WaitKey()
{
    // First everything held from before is released, then the next key,
    // click or pad button counts (one made meanwhile is that one).
    while (platform_held_from_before()) {
        backend_sleep(1);
        if (ProcessMessage() != 0)
            return -1;
    }
    for (;;) {
        int key = CheckHitKeyAll(DX_CHECKINPUT_KEY);
        if (key > 0)
            return key;
        if (CheckHitKeyAll(DX_CHECKINPUT_ALL))
            return 0;
        backend_sleep(1);
        if (ProcessMessage() != 0)
            return -1;
    }
}

int CopyFileA(const char* existing, const char* target, int fail_if_exists)
{
    if (!existing || !target)
        return 0;
    if (fail_if_exists) {
        FILE* t = platform_open_file(target, "rb");
        if (t) {
            std::fclose(t);
            return 0;
        }
    }
    return platform_copy_file(existing, target, -1, -1) == 0;
}
