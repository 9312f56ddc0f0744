// Keyboard, mouse and pad state as the backends report it, the typed-character
// queue, and the input calls the game polls.
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

unsigned char g_key_down[KEY_CODES];
int g_mouse_buttons = 0;
int g_mouse_x = 0, g_mouse_y = 0;
int g_pad_buttons = 0;

static int s_wheel = 0;
unsigned char g_key_looked[KEY_CODES];
int g_buttons_looked = 0;

enum { CHAR_QUEUE = 256 };
static uint32_t s_chars[CHAR_QUEUE];
static int s_char_head = 0, s_char_count = 0;

void platform_push_char(uint32_t codepoint)
{
    if (s_char_count == CHAR_QUEUE)
        return;  // full: the character is dropped, as a real keyboard buffer would
    s_chars[(s_char_head + s_char_count) % CHAR_QUEUE] = codepoint;
    ++s_char_count;
}

int platform_pop_char(uint32_t* codepoint)
{
    // Reading typed text is looking at the keys that type control characters.
    g_key_looked[KEY_INPUT_RETURN] = g_key_looked[KEY_INPUT_NUMPADENTER] = 1;
    g_key_looked[KEY_INPUT_ESCAPE] = g_key_looked[KEY_INPUT_BACK] = 1;
    if (s_char_count == 0)
        return 0;
    *codepoint = s_chars[s_char_head];
    s_char_head = (s_char_head + 1) % CHAR_QUEUE;
    --s_char_count;
    return 1;
}

void platform_key_event(int code, int down)
{
    if (code <= 0 || code >= KEY_CODES)
        return;
    g_key_down[code] = down ? 1 : 0;
    if (!down)
        return;
    if (code == KEY_INPUT_RETURN || code == KEY_INPUT_NUMPADENTER)
        platform_push_char(CHAR_ENTER);
    else if (code == KEY_INPUT_ESCAPE)
        platform_push_char(CHAR_ESC);
    else if (code == KEY_INPUT_BACK)
        platform_push_char(CHAR_BACK);
}

void platform_wheel(int notches)
{
    s_wheel += notches;
}

void platform_release_all()
{
    for (int k = 0; k < KEY_CODES; ++k)
        g_key_down[k] = 0;
    g_mouse_buttons = 0;
    g_pad_buttons = 0;
}

int CheckHitKey(int key)
{
    if (key <= 0 || key >= KEY_CODES)
        return 0;
    g_key_looked[key] = 1;
    return g_key_down[key] ? 1 : 0;
}

int CheckHitKeyAll(int check_type)
{
    if (check_type & DX_CHECKINPUT_KEY)
        std::memset(g_key_looked, 1, sizeof g_key_looked);
    if (check_type & DX_CHECKINPUT_MOUSE)
        g_buttons_looked = 1;
    if (check_type & DX_CHECKINPUT_KEY)
        for (int k = 1; k < KEY_CODES; ++k)
            if (g_key_down[k])
                return k;
    if ((check_type & DX_CHECKINPUT_MOUSE) && g_mouse_buttons)
        return -1;
    if ((check_type & DX_CHECKINPUT_PAD) && g_pad_buttons)
        return -1;
    return 0;
}

int ClearInputCharBuf()
{
    s_char_head = 0;
    s_char_count = 0;
    return 0;
}

int GetMouseInput()
{
    g_buttons_looked = 1;
    return g_mouse_buttons;
}

int GetMousePoint(int* x, int* y)
{
    if (x)
        *x = g_mouse_x;
    if (y)
        *y = g_mouse_y;
    return 0;
}

int GetMouseWheelRotVol(int clear)
{
    int v = s_wheel;
    if (clear)
        s_wheel = 0;
    return v;
}
