// Keyboard, mouse and pad input, and the input calls the game polls.
//
// The backends queue every change as it happens: keys, buttons and pad
// buttons going down and up, the pointer moving, the wheel, typed characters.
// The game sees these changes in their order, at its own pace: at each
// message pump the state it reads moves on through the queue as far as the
// game has looked at what changed before.
//  - Presses that follow one another with no release between them are seen
//    together (SHIFT+click, CTRL+arrow), with the characters they type.
//  - A release waits until the game has looked at every press before it, so
//    no key is seen down alone after its chord partner went; everything
//    after a release waits until the game has looked at the release, and a
//    press after it until the game has looked once more, in a later pass, at
//    everything up (typed slowly, a screen that waits for all to be up and
//    then for a fresh press sees both). So a burst typed while the game was
//    busy reaches it as if typed slowly: a key that opens an input box opens
//    it before the digits after it come, and a second click acts on the
//    screen the first one opened.
//  - The pointer moves on only once the game has read the buttons' last
//    change: a click is read where it was made, pressed and released.
//  - A change the game does not look at in two passes that look at other
//    input is passed over; waiting for it any longer would only hold up
//    what comes after (a pass is a message pump after some look).
//  - A key whose typed character an input box takes counts as released for
//    the game until it really is: it never acts on the screen after the box.
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

unsigned char g_key_down[KEY_CODES];
int g_mouse_buttons = 0;
int g_mouse_x = 0, g_mouse_y = 0;
int g_pad_buttons = 0;

static int s_wheel = 0;

// Keys that edit an input box, and the character each queues.
static const struct {
    int key;
    uint32_t ch;
} s_edit_keys[] = {
    {KEY_INPUT_RETURN, CHAR_ENTER}, {KEY_INPUT_NUMPADENTER, CHAR_ENTER}, {KEY_INPUT_ESCAPE, CHAR_ESC},
    {KEY_INPUT_BACK, CHAR_BACK},    {KEY_INPUT_DELETE, CHAR_DELETE},     {KEY_INPUT_LEFT, CHAR_LEFT},
    {KEY_INPUT_RIGHT, CHAR_RIGHT},  {KEY_INPUT_HOME, CHAR_HOME},         {KEY_INPUT_END, CHAR_END},
};

static uint32_t edit_char(int key)
{
    for (const auto& e : s_edit_keys)
        if (e.key == key)
            return e.ch;
    return 0;
}

// ---- what the game can see: the sources of input and whether it has looked
// at the last change of each.

static const int s_button_bits[3] = {MOUSE_INPUT_LEFT, MOUSE_INPUT_RIGHT, MOUSE_INPUT_MIDDLE};
enum { SRC_BUTTON = KEY_CODES, SRC_PAD = KEY_CODES + 3, SOURCES };
enum { SEEN, PRESS_UNSEEN, RELEASE_UNSEEN };
static unsigned char s_unseen[SOURCES];
static unsigned char s_unseen_passes[SOURCES];
static int s_looked = 0;  // the game read some input since the last pump
// After a release: QUIET_UNSEEN until a pump finds the game looked at it,
// then QUIET_ONCE_MORE until a pump finds it looked again; presses wait.
enum { QUIET_SEEN, QUIET_UNSEEN, QUIET_ONCE_MORE };
static int s_quiet = QUIET_SEEN;
enum { PASSES_UNSEEN = 2 };
// Keys whose character an input box took, still held.
static unsigned char s_spent[KEY_CODES];

static void set_unseen(int source, int state)
{
    s_unseen[source] = (unsigned char)state;
    s_unseen_passes[source] = 0;
}

static int any_release_unseen()
{
    for (int s = 0; s < SOURCES; ++s)
        if (s_unseen[s] == RELEASE_UNSEEN)
            return 1;
    return 0;
}

static int any_press_unseen()
{
    for (int s = 0; s < SOURCES; ++s)
        if (s_unseen[s] == PRESS_UNSEEN)
            return 1;
    return 0;
}

static int button_press_unseen()
{
    for (int i = 0; i < 3; ++i)
        if (s_unseen[SRC_BUTTON + i] == PRESS_UNSEEN)
            return 1;
    return 0;
}

// ---- typed characters the game can read, each with the key that typed it.

enum { CHAR_QUEUE = 256 };
static struct {
    uint32_t codepoint;
    int key;  // 0: none (an input method's text)
} s_chars[CHAR_QUEUE];
static int s_char_head = 0, s_char_count = 0;

// ---- the queue of changes the game has not seen yet.

enum EventKind { EV_KEY_DOWN, EV_KEY_UP, EV_BUTTON_DOWN, EV_BUTTON_UP, EV_MOTION, EV_PAD_DOWN, EV_PAD_UP,
                 EV_CHAR, EV_WHEEL };
struct InputEvent {
    unsigned char kind;
    int code;        // key, button index, pad button, the typing key of a character, wheel notches
    int x, y;        // pointer
    uint32_t ch;
};
enum { EVENT_QUEUE = 1024 };
static InputEvent s_events[EVENT_QUEUE];
static int s_event_head = 0, s_event_count = 0;

// The state after every queued change, to tell real changes from repeats.
static unsigned char s_queued_key[KEY_CODES];
static int s_queued_buttons = 0;
static unsigned s_queued_pad = 0;
static int s_typing_key = 0;  // the key last pressed, while held: it types what comes

static void apply(const InputEvent& e)
{
    switch (e.kind) {
    case EV_KEY_DOWN:
        if (!g_key_down[e.code] && !s_spent[e.code]) {
            g_key_down[e.code] = 1;
            set_unseen(e.code, PRESS_UNSEEN);
        }
        break;
    case EV_KEY_UP:
        if (s_spent[e.code]) {
            s_spent[e.code] = 0;  // the game saw it go already
        } else if (g_key_down[e.code]) {
            g_key_down[e.code] = 0;
            set_unseen(e.code, RELEASE_UNSEEN);
            s_quiet = QUIET_UNSEEN;
        }
        break;
    case EV_BUTTON_DOWN:
    case EV_BUTTON_UP: {
        g_mouse_x = e.x;
        g_mouse_y = e.y;
        int bit = s_button_bits[e.code];
        int down = e.kind == EV_BUTTON_DOWN;
        if (((g_mouse_buttons & bit) != 0) != down) {
            g_mouse_buttons ^= bit;
            set_unseen(SRC_BUTTON + e.code, down ? PRESS_UNSEEN : RELEASE_UNSEEN);
            if (!down)
                s_quiet = QUIET_UNSEEN;
        }
        break;
    }
    case EV_MOTION:
        g_mouse_x = e.x;
        g_mouse_y = e.y;
        break;
    case EV_PAD_DOWN:
    case EV_PAD_UP: {
        unsigned bit = 1u << e.code;
        int down = e.kind == EV_PAD_DOWN;
        if ((((unsigned)g_pad_buttons & bit) != 0) != down) {
            g_pad_buttons = (int)((unsigned)g_pad_buttons ^ bit);
            set_unseen(SRC_PAD, down ? PRESS_UNSEEN : RELEASE_UNSEEN);
            if (!down)
                s_quiet = QUIET_UNSEEN;
        }
        break;
    }
    case EV_CHAR:
        if (s_char_count < CHAR_QUEUE) {  // full: dropped, as a real keyboard buffer would
            int at = (s_char_head + s_char_count) % CHAR_QUEUE;
            s_chars[at].codepoint = e.ch;
            s_chars[at].key = e.code;
            ++s_char_count;
        }
        break;
    case EV_WHEEL:
        s_wheel += e.code;
        break;
    }
}

// 1 while the event has to wait for the game to look at what came before.
static int waits(const InputEvent& e)
{
    switch (e.kind) {
    case EV_KEY_UP:
    case EV_BUTTON_UP:
    case EV_PAD_UP: return any_press_unseen();
    case EV_MOTION: return button_press_unseen() || any_release_unseen();
    case EV_KEY_DOWN:
    case EV_BUTTON_DOWN:
    case EV_PAD_DOWN: return any_release_unseen() || s_quiet != QUIET_SEEN;
    default: return any_release_unseen();
    }
}

static void push(const InputEvent& e)
{
    if (e.kind == EV_MOTION && s_event_count > 0) {
        InputEvent& last = s_events[(s_event_head + s_event_count - 1) % EVENT_QUEUE];
        if (last.kind == EV_MOTION) {
            last.x = e.x;
            last.y = e.y;
            return;
        }
    }
    if (s_event_count == EVENT_QUEUE) {
        // Full (a game that stopped looking): the oldest change is shown now.
        apply(s_events[s_event_head]);
        s_event_head = (s_event_head + 1) % EVENT_QUEUE;
        --s_event_count;
    }
    s_events[(s_event_head + s_event_count) % EVENT_QUEUE] = e;
    ++s_event_count;
}

void platform_input_pump()
{
    if (s_looked) {
        for (int s = 0; s < SOURCES; ++s)
            if (s_unseen[s] != SEEN && ++s_unseen_passes[s] >= PASSES_UNSEEN)
                s_unseen[s] = SEEN;
        if (s_quiet == QUIET_ONCE_MORE)
            s_quiet = QUIET_SEEN;
        else if (s_quiet == QUIET_UNSEEN && !any_release_unseen())
            s_quiet = QUIET_ONCE_MORE;
        s_looked = 0;
    }
    while (s_event_count > 0 && !waits(s_events[s_event_head])) {
        apply(s_events[s_event_head]);
        s_event_head = (s_event_head + 1) % EVENT_QUEUE;
        --s_event_count;
    }
}

int platform_input_queued()
{
    return s_event_count;
}

int platform_input_settled()
{
    if (s_event_count > 0)
        return 0;
    for (int s = 0; s < SOURCES; ++s)
        if (s_unseen[s] != SEEN)
            return 0;
    return 1;
}

// ---- the backends' side

void platform_key_event(int code, int down)
{
    if (code <= 0 || code >= KEY_CODES)
        return;
    uint32_t ch = edit_char(code);
    if (down) {
        if (!s_queued_key[code]) {
            s_queued_key[code] = 1;
            push(InputEvent{EV_KEY_DOWN, code, 0, 0, 0});
        }
        s_typing_key = ch ? 0 : code;
        if (ch)  // again for each repeat: BackSpace held deletes on
            push(InputEvent{EV_CHAR, code, 0, 0, ch});
    } else if (s_queued_key[code]) {
        s_queued_key[code] = 0;
        if (s_typing_key == code)
            s_typing_key = 0;
        push(InputEvent{EV_KEY_UP, code, 0, 0, 0});
    }
}

void platform_push_char(uint32_t codepoint, int typed_by_key)
{
    push(InputEvent{EV_CHAR, typed_by_key ? s_typing_key : 0, 0, 0, codepoint});
}

// The pointer in screen pixels; outside the picture (full-screen borders) it
// sticks to the nearest edge.
static void clamp_pointer(int* x, int* y)
{
    *x = *x < 0 ? 0 : (*x >= SCREEN_W ? SCREEN_W - 1 : *x);
    *y = *y < 0 ? 0 : (*y >= SCREEN_H ? SCREEN_H - 1 : *y);
}

void platform_pointer_event(int x, int y)
{
    clamp_pointer(&x, &y);
    push(InputEvent{EV_MOTION, 0, x, y, 0});
}

void platform_button_event(int bit, int down, int x, int y)
{
    int i = bit == MOUSE_INPUT_LEFT ? 0 : bit == MOUSE_INPUT_RIGHT ? 1 : bit == MOUSE_INPUT_MIDDLE ? 2 : -1;
    if (i < 0)
        return;
    clamp_pointer(&x, &y);
    if (((s_queued_buttons & bit) != 0) == (down != 0)) {
        platform_pointer_event(x, y);
        return;
    }
    s_queued_buttons ^= bit;
    push(InputEvent{(unsigned char)(down ? EV_BUTTON_DOWN : EV_BUTTON_UP), i, x, y, 0});
}

void platform_pad_event(int button, int down)
{
    unsigned bit = 1u << (button & 31);
    if (((s_queued_pad & bit) != 0) == (down != 0))
        return;
    s_queued_pad ^= bit;
    push(InputEvent{(unsigned char)(down ? EV_PAD_DOWN : EV_PAD_UP), button & 31, 0, 0, 0});
}

void platform_wheel(int notches)
{
    push(InputEvent{EV_WHEEL, notches, 0, 0, 0});
}

void platform_release_all()
{
    s_event_head = s_event_count = 0;
    for (int k = 0; k < KEY_CODES; ++k)
        g_key_down[k] = s_spent[k] = s_queued_key[k] = 0;
    g_mouse_buttons = s_queued_buttons = 0;
    g_pad_buttons = 0;
    s_queued_pad = 0;
    s_typing_key = 0;
    for (int s = 0; s < SOURCES; ++s)
        s_unseen[s] = SEEN;
    s_quiet = QUIET_SEEN;
}

int platform_pop_char(uint32_t* codepoint)
{
    s_looked = 1;
    if (s_char_count == 0)
        return 0;
    *codepoint = s_chars[s_char_head].codepoint;
    int key = s_chars[s_char_head].key;
    s_char_head = (s_char_head + 1) % CHAR_QUEUE;
    --s_char_count;
    // The box has looked at the key that typed the character. A key that
    // typed text is spent: released for the game now, so that it never acts
    // after the box. An editing key stays down for whoever waits for it.
    if (key > 0) {
        if (s_unseen[key] != SEEN)
            s_unseen[key] = SEEN;
        if (!edit_char(key) && g_key_down[key]) {
            g_key_down[key] = 0;
            s_spent[key] = 1;
        }
    }
    return 1;
}

// ---- the game's calls

int CheckHitKey(int key)
{
    if (key <= 0 || key >= KEY_CODES)
        return 0;
    s_looked = 1;
    s_unseen[key] = SEEN;
    return g_key_down[key] ? 1 : 0;
}

int CheckHitKeyAll(int check_type)
{
    s_looked = 1;
    if (check_type & DX_CHECKINPUT_KEY)
        std::memset(s_unseen, SEEN, KEY_CODES);
    if (check_type & DX_CHECKINPUT_MOUSE)
        std::memset(s_unseen + SRC_BUTTON, SEEN, 3);
    if (check_type & DX_CHECKINPUT_PAD)
        s_unseen[SRC_PAD] = SEEN;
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
    // What is typed from now on, in order, still comes.
    s_char_head = 0;
    s_char_count = 0;
    return 0;
}

int GetMouseInput()
{
    s_looked = 1;
    std::memset(s_unseen + SRC_BUTTON, SEEN, 3);
    return g_mouse_buttons;
}

int GetMousePoint(int* x, int* y)
{
    s_looked = 1;
    if (x)
        *x = g_mouse_x;
    if (y)
        *y = g_mouse_y;
    return 0;
}

int GetMouseWheelRotVol(int clear)
{
    s_looked = 1;
    int v = s_wheel;
    if (clear)
        s_wheel = 0;
    return v;
}
