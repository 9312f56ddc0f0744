// Keyboard, mouse and pad input, and the input calls the game polls.
//
// The backends queue every change as it happens: keys, buttons and pad
// buttons going down and up, the pointer moving, the wheel, typed characters.
// The game sees these changes in their order, at its own pace: at each
// message pump the state it reads moves on through the queue as far as the
// game has looked at what changed before.
//  - Presses that follow one another with no release between them are seen
//    together (SHIFT+click, CTRL+arrow), with the characters they type.
//  - A key or button's release waits until the game has looked at its press:
//    a tap is always seen down. The release of SHIFT or CTRL also waits until
//    the game has looked at every press before it, and that of a button at
//    every button press before it, so no key or click is seen alone after
//    the partner it was made with went. Any other key stops being down as
//    soon as it is let go, whatever was pressed meanwhile and whatever waits
//    before its release: a held key never acts once more for a key pressed
//    just before its release.
//  - Everything after a release waits until the game has looked at the
//    release, and a press after it until the game has looked once more, in
//    a later pass, at everything up (typed slowly, a screen that waits for
//    all to be up and then for a fresh press sees both). So a burst typed
//    while the game was busy reaches it as if typed slowly: a key that opens
//    an input box opens it before the digits after it come, and a second
//    click acts on the screen the first one opened.
//  - The pointer moves on only once the game has read the buttons' last
//    change: a click is read where it was made, pressed and released.
//  - A screen starts by waiting until what is held from before is let go,
//    then for a press (platform_held_from_before): a press that the wait
//    after the last action let reach the game, never looked at since, is
//    the new screen's first press, so a second click or key of a burst acts
//    on the screen the first one opened rather than being waited out.
//  - What the game looks at: the keys, buttons and pads it read in its last
//    two passes (a pass is a message pump after some look). Only a change of
//    one of these holds up changes of other sources. A change of a source
//    the game does not look at is set aside: it stays as it is for the game
//    to find, while releases and pointer moves after it go ahead (presses
//    after it still come after it, and so does SHIFT or CTRL let go after
//    such a press). A loop
//    that waits for one key or button to come up, looking at nothing else,
//    so sees its release, and then the screen finds the key tapped meanwhile
//    still down, as if it had been typed after: nested taps act as typed
//    apart, and no loop waits for a change it does not look at.
//  - A change the game does not look at in two passes that look at input
//    not held down is passed over (a screen that has no use for that key).
//    A pass that reads only keys or buttons held down is a loop waiting for
//    their release and passes nothing over. Passing over only ever drops a
//    change the screen had two chances to read and did not.
//  - A key whose typed character an input box takes counts as released for
//    the game until it really is: it never acts on the screen after the box.
//    SHIFT and CTRL type nothing: text that comes with no key of its own (an
//    input method's) leaves them held.
//  - Each pad keeps its own buttons; the game reads them all together, and
//    a pad unplugged lets go of its own only.
//  - The wait after an action (platform_wait_repeat; for a key or button
//    that acts while held, its repeat interval) lasts only while what was
//    held stays held. It looks at every source meanwhile, so what comes after
//    a release moves on at once: it ends when a press reaches the game, or
//    when something held was let go and nothing more is queued. A burst of
//    taps so acts one tap a pass, as fast as the game looks, and a key of
//    another kind never waits behind the repeats of one let go.
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

unsigned char g_key_down[KEY_CODES];
int g_mouse_buttons = 0;
int g_mouse_x = 0, g_mouse_y = 0;
int g_pad_buttons = 0;
static unsigned s_pad_held[PADS];  // each pad's buttons shown to the game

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
static int s_looked = 0;       // the game read some input since the last pump
static int s_looked_free = 0;  // ... some that was not held down
// Passes (pumps after a look) counted, and the pass in which the game last
// read each source: it looks at what it read in its last two passes.
static unsigned s_pass = 0;
static unsigned s_read_pass[SOURCES];
enum { LOOKING_PASSES = 2 };
// After a release: QUIET_UNSEEN until a pump finds the game looked at it,
// then QUIET_ONCE_MORE until a pump finds it looked again; presses wait.
enum { QUIET_SEEN, QUIET_UNSEEN, QUIET_ONCE_MORE };
static int s_quiet = QUIET_SEEN;
enum { PASSES_UNSEEN = 2 };
// Keys whose character an input box took, still held.
static unsigned char s_spent[KEY_CODES];

// Presses the wait after an action let reach the game (platform_wait_repeat),
// until their source changes again.
static unsigned char s_let_through[SOURCES];

static void set_unseen(int source, int state)
{
    s_unseen[source] = (unsigned char)state;
    s_unseen_passes[source] = 0;
    s_let_through[source] = 0;
}

static int looked_at(int source)
{
    return s_pass - s_read_pass[source] <= LOOKING_PASSES;
}

static void read_source(int source, int held)
{
    s_looked = 1;
    if (!held)
        s_looked_free = 1;
    s_read_pass[source] = s_pass;
    s_unseen[source] = SEEN;
}

static void read_range(int first, int count, int held)
{
    for (int s = first; s < first + count; ++s)
        read_source(s, held);
}

// Unseen changes of sources the game looks at, from first to first + count.
static int unseen_looked_at(int state, int first, int count)
{
    for (int s = first; s < first + count; ++s)
        if (s_unseen[s] == state && looked_at(s))
            return 1;
    return 0;
}

static int release_unseen()
{
    return unseen_looked_at(RELEASE_UNSEEN, 0, SOURCES);
}

static int button_press_unseen()
{
    for (int i = 0; i < 3; ++i)
        if (s_unseen[SRC_BUTTON + i] == PRESS_UNSEEN)
            return 1;
    return 0;
}

static int is_modifier(int key)
{
    return key == KEY_INPUT_LSHIFT || key == KEY_INPUT_RSHIFT || key == KEY_INPUT_LCONTROL ||
           key == KEY_INPUT_RCONTROL;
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
    int x, y;        // pointer; x: the pad of a pad button
    uint32_t ch;
};
enum { EVENT_QUEUE = 1024 };
static InputEvent s_events[EVENT_QUEUE];
static int s_event_head = 0, s_event_count = 0;

// The state after every queued change, to tell real changes from repeats.
static unsigned char s_queued_key[KEY_CODES];
static int s_queued_buttons = 0;
static unsigned s_queued_pad[PADS];
static int s_typing_key = 0;  // the key last pressed, until it typed: it types what comes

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
        if (((s_pad_held[e.x] & bit) != 0) != down) {
            s_pad_held[e.x] ^= bit;
            unsigned any = 0;
            for (unsigned held : s_pad_held)
                any |= held;
            g_pad_buttons = (int)any;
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

// The source whose change the event is: its key, button or pad; -1 for the
// others.
static int source_of(const InputEvent& e)
{
    switch (e.kind) {
    case EV_KEY_DOWN:
    case EV_KEY_UP: return e.code;
    case EV_BUTTON_DOWN:
    case EV_BUTTON_UP: return SRC_BUTTON + e.code;
    case EV_PAD_DOWN:
    case EV_PAD_UP: return SRC_PAD;
    default: return -1;
    }
}

// 1 while the event has to wait for the game to look at what came before.
static int waits(const InputEvent& e)
{
    int own = source_of(e);
    switch (e.kind) {
    case EV_KEY_UP:
        return s_unseen[own] == PRESS_UNSEEN ||
               (is_modifier(e.code) && unseen_looked_at(PRESS_UNSEEN, 0, SOURCES));
    case EV_BUTTON_UP: return s_unseen[own] == PRESS_UNSEEN || unseen_looked_at(PRESS_UNSEEN, SRC_BUTTON, 3);
    case EV_PAD_UP: return s_unseen[own] == PRESS_UNSEEN;
    case EV_MOTION: return button_press_unseen() || release_unseen();
    case EV_KEY_DOWN:
    case EV_BUTTON_DOWN:
    case EV_PAD_DOWN: return s_unseen[own] == RELEASE_UNSEEN || release_unseen() || s_quiet != QUIET_SEEN;
    default: return release_unseen();
    }
}

// Events go ahead of one set aside in groups: a key with its characters, the
// mouse (buttons, pointer, wheel), the pads, text with no key.
enum { GROUP_MOUSE = KEY_CODES, GROUP_PAD, GROUP_TEXT, GROUPS };

static int group_of(const InputEvent& e)
{
    switch (e.kind) {
    case EV_KEY_DOWN:
    case EV_KEY_UP: return e.code;
    case EV_CHAR: return e.code > 0 ? e.code : GROUP_TEXT;
    case EV_PAD_DOWN:
    case EV_PAD_UP: return GROUP_PAD;
    default: return GROUP_MOUSE;
    }
}

// 1 when the group's waiting change can be set aside: its source has a
// change unseen and the game does not look at it.
static int set_aside(int group)
{
    int first = group < KEY_CODES ? group : group == GROUP_MOUSE ? SRC_BUTTON : group == GROUP_PAD ? SRC_PAD : -1;
    int count = group == GROUP_MOUSE ? 3 : 1;
    if (first < 0)
        return 0;
    for (int s = first; s < first + count; ++s)
        if (s_unseen[s] != SEEN && !looked_at(s))
            return 1;
    return 0;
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

static InputEvent& queued(int i)
{
    return s_events[(s_event_head + i) % EVENT_QUEUE];
}

static void drop_queued(int i)
{
    for (int j = i; j > 0; --j)
        queued(j) = queued(j - 1);
    s_event_head = (s_event_head + 1) % EVENT_QUEUE;
    --s_event_count;
}

void platform_input_pump()
{
    if (s_looked) {
        if (s_looked_free)
            for (int s = 0; s < SOURCES; ++s)
                if (s_unseen[s] != SEEN && ++s_unseen_passes[s] >= PASSES_UNSEEN)
                    s_unseen[s] = SEEN;
        if (s_quiet == QUIET_ONCE_MORE)
            s_quiet = QUIET_SEEN;
        else if (s_quiet == QUIET_UNSEEN && !release_unseen())
            s_quiet = QUIET_ONCE_MORE;
        ++s_pass;
        s_looked = s_looked_free = 0;
    }
    // In order, up to the first change that waits. Past a change set aside,
    // releases and pointer moves go on (a press waits behind it, and so does
    // the release of SHIFT or CTRL after such a press); past one that holds
    // the rest up, only the release of a key other than SHIFT and CTRL does:
    // a held key stops being down when let go. Nothing goes past an earlier
    // change of its own key (or of the mouse, or the pads).
    unsigned char behind[GROUPS] = {};
    int any_aside = 0, press_behind = 0, held_up = 0;
    for (int i = 0; i < s_event_count;) {
        const InputEvent& e = queued(i);
        int g = group_of(e);
        if (behind[g]) {
            ++i;
            continue;
        }
        int key_release = e.kind == EV_KEY_UP && !is_modifier(e.code);
        int after_aside = 0;  // waits behind a change set aside
        if (any_aside && !held_up) {
            if (e.kind == EV_KEY_UP)
                after_aside = !key_release && press_behind;
            else
                after_aside = e.kind != EV_BUTTON_UP && e.kind != EV_PAD_UP && e.kind != EV_MOTION;
        }
        int stays = after_aside || (held_up && !key_release) || waits(e);
        if (!stays) {
            InputEvent taken = e;
            drop_queued(i);
            apply(taken);
            continue;
        }
        if (after_aside)
            press_behind |= e.kind != EV_KEY_UP;
        else if (!held_up && set_aside(g))
            any_aside = 1;
        else
            held_up = 1;
        behind[g] = 1;
        ++i;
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
        if (!is_modifier(code))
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
    // A key types the text that follows its press; what comes after that
    // with no key of its own (an input method's) is nobody's.
    push(InputEvent{EV_CHAR, typed_by_key ? s_typing_key : 0, 0, 0, codepoint});
    if (typed_by_key)
        s_typing_key = 0;
}

// The pointer in screen pixels. Outside the picture (the black bars around
// it in full screen) it reads as (-1, -1), outside every hot spot: a press or
// a wheel turn made there does nothing.
static int s_queued_outside = 0;  // where the pointer is after every queued change

static int outside_picture(int* x, int* y)
{
    if (*x >= 0 && *x < SCREEN_W && *y >= 0 && *y < SCREEN_H)
        return 0;
    *x = *y = -1;
    return 1;
}

void platform_pointer_event(int x, int y)
{
    s_queued_outside = outside_picture(&x, &y);
    push(InputEvent{EV_MOTION, 0, x, y, 0});
}

void platform_button_event(int bit, int down, int x, int y)
{
    int i = bit == MOUSE_INPUT_LEFT ? 0 : bit == MOUSE_INPUT_RIGHT ? 1 : bit == MOUSE_INPUT_MIDDLE ? 2 : -1;
    if (i < 0)
        return;
    s_queued_outside = outside_picture(&x, &y);
    if (down && s_queued_outside)
        down = (s_queued_buttons & bit) != 0;  // a press outside: only the pointer moves
    if (((s_queued_buttons & bit) != 0) == (down != 0)) {
        platform_pointer_event(x, y);
        return;
    }
    s_queued_buttons ^= bit;
    push(InputEvent{(unsigned char)(down ? EV_BUTTON_DOWN : EV_BUTTON_UP), i, x, y, 0});
}

void platform_pad_event(int pad, int button, int down)
{
    if (pad < 0 || pad >= PADS)
        return;
    unsigned bit = 1u << (button & 31);
    if (((s_queued_pad[pad] & bit) != 0) == (down != 0))
        return;
    s_queued_pad[pad] ^= bit;
    push(InputEvent{(unsigned char)(down ? EV_PAD_DOWN : EV_PAD_UP), button & 31, pad, 0, 0});
}

void platform_pad_gone(int pad)
{
    for (int b = 0; b < 32; ++b)
        platform_pad_event(pad, b, 0);
}

void platform_wheel(int notches)
{
    if (s_queued_outside)
        return;
    push(InputEvent{EV_WHEEL, notches, 0, 0, 0});
}

void platform_release_all()
{
    s_event_head = s_event_count = 0;
    for (int k = 0; k < KEY_CODES; ++k)
        g_key_down[k] = s_spent[k] = s_queued_key[k] = 0;
    g_mouse_buttons = s_queued_buttons = 0;
    g_pad_buttons = 0;
    for (int p = 0; p < PADS; ++p)
        s_pad_held[p] = s_queued_pad[p] = 0;
    s_typing_key = 0;
    for (int s = 0; s < SOURCES; ++s) {
        s_unseen[s] = SEEN;
        s_let_through[s] = 0;
    }
    s_quiet = QUIET_SEEN;
}

int platform_pop_char(uint32_t* codepoint)
{
    s_looked = s_looked_free = 1;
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
        read_source(key, 0);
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
    read_source(key, g_key_down[key]);
    return g_key_down[key] ? 1 : 0;
}

int CheckHitKeyAll(int check_type)
{
    s_looked = s_looked_free = 1;
    if (check_type & DX_CHECKINPUT_KEY)
        read_range(0, KEY_CODES, 0);
    if (check_type & DX_CHECKINPUT_MOUSE)
        read_range(SRC_BUTTON, 3, 0);
    if (check_type & DX_CHECKINPUT_PAD)
        read_source(SRC_PAD, 0);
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
    read_range(SRC_BUTTON, 3, g_mouse_buttons != 0);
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
    s_looked = s_looked_free = 1;
    int v = s_wheel;
    if (clear)
        s_wheel = 0;
    return v;
}

// ---- the wait after a repeating action

static int source_down(int s)
{
    if (s < SRC_BUTTON)
        return g_key_down[s];
    if (s < SRC_PAD)
        return (g_mouse_buttons & s_button_bits[s - SRC_BUTTON]) != 0;
    return g_pad_buttons != 0;
}

int platform_wait_repeat(int milliseconds)
{
    uint64_t end = platform_now_ms() + (uint64_t)(milliseconds > 0 ? milliseconds : 0);
    unsigned char was_down[SOURCES];
    for (int s = 0; s < SOURCES; ++s)
        was_down[s] = (unsigned char)source_down(s);
    int pads = g_pad_buttons;  // each pad button apart
    int let_go = 0;
    while (platform_now_ms() < end) {
        // A look that lets what came up move on, so the press after a
        // release comes; it holds nothing down and passes nothing over.
        for (int s = 0; s < SOURCES; ++s)
            if (s_unseen[s] == RELEASE_UNSEEN) {
                s_unseen[s] = SEEN;
                s_read_pass[s] = s_pass;
                s_looked = 1;
            }
        if (s_quiet != QUIET_SEEN)
            s_looked = 1;
        backend_sleep(1);
        if (ProcessMessage() != 0)
            return -1;
        for (int s = 0; s < SOURCES; ++s) {
            int down = source_down(s);
            if (down && !was_down[s]) {
                s_let_through[s] = 1;
                return 0;  // a press: it acts at the game's next look
            }
            if (!down && was_down[s])
                let_go = 1;
            was_down[s] = (unsigned char)down;
        }
        if (g_pad_buttons & ~pads) {
            s_let_through[SRC_PAD] = 1;
            return 0;
        }
        if (pads & ~g_pad_buttons)
            let_go = 1;
        pads = g_pad_buttons;
        if (let_go && s_event_count == 0)
            return 0;
    }
    return 0;
}

// ---- the start of a screen

int platform_held_from_before()
{
    // Decided before the look: a press the wait after the last action let
    // through, not looked at since, came after that action and is no press
    // held from before.
    int held = 0;
    for (int s = 0; s < SOURCES; ++s)
        if (source_down(s) && !(s_unseen[s] == PRESS_UNSEEN && s_let_through[s]))
            held = 1;
    CheckHitKeyAll(DX_CHECKINPUT_ALL);
    return held;
}
