/*
 * Polls the mouse and keyboard for the screens and waits for releases. The mouse functions share
 * mouse_buttons, mouse_x and mouse_y, which refresh_mouse must refill before a rectangle is
 * tested. Each waiting loop sleeps a millisecond and pumps window messages, so the window keeps
 * responding. When the pump fails, the click and key-release waits set game_mode, while
 * wait_release_then_press only returns -1.
 */
#include "core/input.h"

#include "core/game_values.h"
#include "platform/platform.h"

int window_inactive()
{
    // A full-screen program never counts as inactive, whatever the focus flag says.
    return GetWindowModeFlag() != 0 && GetActiveFlag() != 1;
}

static void refresh_mouse()
{
    mouse_buttons = GetMouseInput();
    GetMousePoint(&mouse_x, &mouse_y);
}

static int mouse_inside(int x1, int y1, int x2, int y2)
{
    return mouse_x >= x1 && mouse_x <= x2 && mouse_y >= y1 && mouse_y <= y2;
}

// Waits while the button stays down; the release position decides.
static int wait_button_release(int button, int x1, int y1, int x2, int y2)
{
    refresh_mouse();
    while (mouse_buttons & button) {
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_PUMP_FAILED;
            return 0;
        }
        Sleep(1);
        refresh_mouse();
    }
    return mouse_inside(x1, y1, x2, y2);
}

int wait_click_in_rect(int x1, int y1, int x2, int y2)
{
    if (window_inactive())
        return 0;
    refresh_mouse();
    // Left is tested first and settles the call: pressed inside but released outside, it gives 0
    // even if the right button is down too.
    if ((mouse_buttons & MOUSE_INPUT_LEFT) && mouse_inside(x1, y1, x2, y2))
        return wait_button_release(MOUSE_INPUT_LEFT, x1, y1, x2, y2) ? 1 : 0;
    if ((mouse_buttons & MOUSE_INPUT_RIGHT) && mouse_inside(x1, y1, x2, y2))
        return wait_button_release(MOUSE_INPUT_RIGHT, x1, y1, x2, y2) ? 2 : 0;
    return 0;
}

int check_mouse_in_rect(int x1, int y1, int x2, int y2)
{
    if (window_inactive())
        return 0;
    refresh_mouse();
    // A left button held outside the rectangle hides a right button held inside it.
    if (mouse_buttons & MOUSE_INPUT_LEFT) {
        GetMousePoint(&mouse_x, &mouse_y);
        return mouse_inside(x1, y1, x2, y2) ? 1 : 0;
    }
    if (mouse_buttons & MOUSE_INPUT_RIGHT) {
        GetMousePoint(&mouse_x, &mouse_y);
        return mouse_inside(x1, y1, x2, y2) ? 2 : 0;
    }
    return 0;
}

int wait_key_release(int key)
{
    if (window_inactive()) {
        // Drops characters typed meanwhile, so a later text input does not receive them.
        ClearInputCharBuf();
        return 0;
    }
    if (CheckHitKey(key) != 1)
        return 0;
    while (CheckHitKey(key) != 0) {
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_PUMP_FAILED;
            return 0;
        }
        Sleep(1);
    }
    return 1;
}

int check_key_down(int key)
{
    if (window_inactive()) {
        ClearInputCharBuf();
        return 0;
    }
    return CheckHitKey(key);
}

int wait_release_then_press()
{
    // Without this first loop, the key that closed the last screen would at once count as the
    // press for this one.
    while (platform_held_from_before()) {
        Sleep(1);
        if (ProcessMessage() != 0)
            return -1;
    }
    while (CheckHitKeyAll() == 0) {
        Sleep(1);
        if (ProcessMessage() != 0)
            return -1;
    }
    return 0;
}
