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
int g_pad_looked = 0;

// Keys that edit an input box, and the character each queues.
static const struct {
    int key;
    uint32_t ch;
} s_edit_keys[] = {
    {KEY_INPUT_RETURN, CHAR_ENTER}, {KEY_INPUT_NUMPADENTER, CHAR_ENTER}, {KEY_INPUT_ESCAPE, CHAR_ESC},
    {KEY_INPUT_BACK, CHAR_BACK},    {KEY_INPUT_DELETE, CHAR_DELETE},     {KEY_INPUT_LEFT, CHAR_LEFT},
    {KEY_INPUT_RIGHT, CHAR_RIGHT},  {KEY_INPUT_HOME, CHAR_HOME},         {KEY_INPUT_END, CHAR_END},
};

// The typed-character queue. Each typed character carries a mark, and each
// key that went down since the character before it carries the same mark:
// those keys typed it, and an input box that takes it has looked at them.
enum { CHAR_QUEUE = 256 };
static struct {
    uint32_t codepoint;
    uint32_t mark;  // 0 for the editing keys' characters
} s_chars[CHAR_QUEUE];
static int s_char_head = 0, s_char_count = 0;
static uint32_t s_next_mark = 1;
static uint32_t s_key_mark[KEY_CODES];

// Releases held back until the game has looked at the key.
static unsigned char s_key_release_due[KEY_CODES];
static uint64_t s_key_release_since[KEY_CODES];

static void queue_char(uint32_t codepoint, uint32_t mark)
{
    if (s_char_count == CHAR_QUEUE)
        return;  // full: the character is dropped, as a real keyboard buffer would
    int at = (s_char_head + s_char_count) % CHAR_QUEUE;
    s_chars[at].codepoint = codepoint;
    s_chars[at].mark = mark;
    ++s_char_count;
}

void platform_push_char(uint32_t codepoint)
{
    queue_char(codepoint, s_next_mark);
    if (++s_next_mark == 0)
        s_next_mark = 1;
}

// The keys that typed a character the game has taken: looked at, and a
// release held back for them happens now, so the screen after an input box
// never sees them.
static void keys_typed(uint32_t mark)
{
    for (int k = 1; k < KEY_CODES; ++k) {
        if (s_key_mark[k] != mark)
            continue;
        s_key_mark[k] = 0;
        g_key_looked[k] = 1;
        if (s_key_release_due[k]) {
            s_key_release_due[k] = 0;
            g_key_down[k] = 0;
        }
    }
}

int platform_pop_char(uint32_t* codepoint)
{
    // Reading typed text is looking at the keys that edit it.
    for (const auto& e : s_edit_keys)
        g_key_looked[e.key] = 1;
    if (s_char_count == 0)
        return 0;
    *codepoint = s_chars[s_char_head].codepoint;
    uint32_t mark = s_chars[s_char_head].mark;
    s_char_head = (s_char_head + 1) % CHAR_QUEUE;
    --s_char_count;
    if (mark)
        keys_typed(mark);
    return 1;
}

void platform_key_event(int code, int down)
{
    if (code <= 0 || code >= KEY_CODES)
        return;
    g_key_down[code] = down ? 1 : 0;
    s_key_release_due[code] = 0;
    if (!down)
        return;
    for (const auto& e : s_edit_keys)
        if (e.key == code) {
            queue_char(e.ch, 0);
            return;
        }
    s_key_mark[code] = s_next_mark;  // it may type the next character
}

void platform_key_release_seen(int code)
{
    if (code <= 0 || code >= KEY_CODES)
        return;
    if (g_key_looked[code]) {
        platform_key_event(code, 0);
    } else if (g_key_down[code] && !s_key_release_due[code]) {
        s_key_release_due[code] = 1;
        s_key_release_since[code] = platform_now_ms();
    }
}

void platform_release_seen_keys()
{
    uint64_t now = platform_now_ms();
    for (int k = 1; k < KEY_CODES; ++k)
        if (s_key_release_due[k] && (g_key_looked[k] || now - s_key_release_since[k] >= HOLD_BACK_MS))
            platform_key_event(k, 0);
}

void platform_wheel(int notches)
{
    s_wheel += notches;
}

void platform_release_all()
{
    for (int k = 0; k < KEY_CODES; ++k)
        g_key_down[k] = s_key_release_due[k] = 0;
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
        g_buttons_looked = -1;
    if (check_type & DX_CHECKINPUT_PAD)
        g_pad_looked = 1;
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
    g_buttons_looked = -1;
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
