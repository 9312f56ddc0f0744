// Starts the SDL2 backend for real (run under xvfb-run): opens the window
// through DxLib_Init, draws and flips, checks the window is up, that its
// close box does nothing, that SDL's keys, buttons, wheel, typed text and
// focus reach the game as it reads them (a press released within one pump
// included, seen where it was made, each button in its order; keys typed
// into a box spent there; and text typed at a field's cursor), that flips
// are paced, and that SIGTERM makes the message pump fail. With the argument
// display-lost: a broken X connection makes the pump fail too; with
// display-lost-at-end: the X connection breaking while the full-screen
// window is taken down ends the process (SDL would wait there for ever); with
// letterbox: in full screen on a screen of another shape, the black bars
// around the picture take no click or wheel turn. Exit 0 when all holds.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/internal.h"
#include "platform/platform.h"

static int failures = 0;
static Uint32 s_window_id = 0;

static void expect(int ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "sdl_smoke: FAILED: %s\n", what);
        ++failures;
    }
}

static void push_key(SDL_Scancode sc, int down)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = s_window_id;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

static void push_button(Uint8 button, int down, int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = s_window_id;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

static void push_motion(int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = s_window_id;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

static void push_text(const char8_t* text)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = s_window_id;
    std::strcpy(e.text.text, (const char*)text);
    SDL_PushEvent(&e);
}

static void push_window_event(Uint8 what)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = s_window_id;
    SDL_PushEvent(&e);
}

// A pass that looks at the pointer only. Typed slowly, the game looks at
// least once more at everything up after a release before the next press
// comes: a press after a release waits for such a pass.
static void look_again()
{
    int x, y;
    ProcessMessage();
    GetMousePoint(&x, &y);
}

// Pumps, looking at every key and button, until the game has been shown
// every change and nothing is held.
static void settle()
{
    for (int i = 0; i < 100; ++i) {
        ProcessMessage();
        if (platform_input_queued() == 0 && CheckHitKeyAll() == 0)
            break;
    }
}

// What a game loop sees of the mouse, pass by pass: each change of the
// buttons and of the pointer while a button is down or was just released.
struct MouseLook {
    int buttons, x, y;
};

// A left click at (20, 60) and a right click at (600, 608), all in one pump,
// after the game was busy for more than a second.
static void check_two_clicks()
{
    push_motion(20, 60);
    push_button(SDL_BUTTON_LEFT, 1, 20, 60);
    push_button(SDL_BUTTON_LEFT, 0, 20, 60);
    push_motion(600, 608);
    push_button(SDL_BUTTON_RIGHT, 1, 600, 608);
    push_button(SDL_BUTTON_RIGHT, 0, 600, 608);
    push_motion(300, 300);
    ProcessMessage();
    SDL_Delay(1100);
    ProcessMessage();
    // The pointer reaches each place before the press made there, as it did.
    const MouseLook expected[] = {{0, 20, 60},         {MOUSE_INPUT_LEFT, 20, 60},   {0, 20, 60},
                                  {0, 600, 608},       {MOUSE_INPUT_RIGHT, 600, 608}, {0, 600, 608},
                                  {0, 300, 300}};
    const int looks = (int)(sizeof expected / sizeof expected[0]);
    MouseLook seen[8];
    int n = 0;
    for (int pass = 0; pass < 20 && n < 8; ++pass) {
        MouseLook now;
        now.buttons = GetMouseInput();
        GetMousePoint(&now.x, &now.y);
        if (n == 0 || now.buttons != seen[n - 1].buttons || now.x != seen[n - 1].x || now.y != seen[n - 1].y)
            seen[n++] = now;
        ProcessMessage();
    }
    int same = n == looks;
    for (int i = 0; same && i < looks; ++i)
        same = seen[i].buttons == expected[i].buttons && seen[i].x == expected[i].x && seen[i].y == expected[i].y;
    if (!same)
        for (int i = 0; i < n; ++i)
            std::fprintf(stderr, "sdl_smoke: look %d: buttons %d at (%d, %d)\n", i, seen[i].buttons, seen[i].x,
                         seen[i].y);
    expect(same, "a left and a right click in one pump: each seen at its own place, in order");
}

// SDL's events as the game sees them: scan codes, buttons, wheel, text, focus.
static void check_input()
{
    struct {
        SDL_Scancode sc;
        int code;
    } keys[] = {{SDL_SCANCODE_ESCAPE, 1},    {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_BACKSPACE, 14},
                {SDL_SCANCODE_SPACE, 57},    {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_RSHIFT, 54},
                {SDL_SCANCODE_LCTRL, 29},    {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_UP, 200},
                {SDL_SCANCODE_DOWN, 208},    {SDL_SCANCODE_LEFT, 203},  {SDL_SCANCODE_RIGHT, 205},
                {SDL_SCANCODE_HOME, 199},    {SDL_SCANCODE_END, 207},   {SDL_SCANCODE_A, 30},
                {SDL_SCANCODE_E, 18},        {SDL_SCANCODE_P, 25},      {SDL_SCANCODE_Z, 44},
                {SDL_SCANCODE_1, 2},         {SDL_SCANCODE_9, 10},      {SDL_SCANCODE_0, 11},
                {SDL_SCANCODE_KP_7, 71},     {SDL_SCANCODE_KP_8, 72},   {SDL_SCANCODE_KP_2, 80},
                {SDL_SCANCODE_KP_0, 82}};
    for (const auto& k : keys) {
        push_key(k.sc, 1);
        look_again();
        ProcessMessage();
        int down = CheckHitKey(k.code);
        push_key(k.sc, 0);
        ProcessMessage();
        int up = CheckHitKey(k.code);
        if (down != 1 || up != 0)
            std::fprintf(stderr, "sdl_smoke: SDL scancode %d is not key %d\n", (int)k.sc, k.code);
        expect(down == 1 && up == 0, "SDL scancodes map to the game's key codes");
    }

    SDL_Event e;
    push_button(SDL_BUTTON_RIGHT, 1, 300, 200);
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = s_window_id;
    e.wheel.y = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
    look_again();
    ProcessMessage();
    int mx = -1, my = -1;
    GetMousePoint(&mx, &my);
    expect(GetMouseInput() == MOUSE_INPUT_RIGHT && mx == 300 && my == 200, "a right press at its point");
    expect(CheckHitKeyAll(DX_CHECKINPUT_MOUSE) != 0, "a held button counts as any input");
    expect(GetMouseWheelRotVol() == 2, "two wheel notches away from the user");
    push_button(SDL_BUTTON_RIGHT, 0, 300, 200);
    ProcessMessage();
    expect(GetMouseInput() == 0, "the right button released");

    // Typed text reaches an input field as CP932, at the field's cursor: the
    // editing keys and the text of the input method come in their order.
    int field = MakeKeyInput(12, TRUE, FALSE, FALSE);
    SetActiveKeyInput(field);
    push_text(u8"監督A");
    ProcessMessage();
    char typed[16] = "";
    expect(CheckKeyInput(field) == 0, "the field is still being typed in");
    expect(DrawKeyInputString(280, 417, field) == 0, "the field draws, telling the input method where");
    GetKeyInputString(typed, field);
    expect(std::strcmp(typed, "監督A") == 0, "typed text arrives in the field");
    push_key(SDL_SCANCODE_LEFT, 1);
    push_key(SDL_SCANCODE_LEFT, 0);
    push_text(u8"x");
    push_key(SDL_SCANCODE_HOME, 1);
    push_key(SDL_SCANCODE_HOME, 0);
    push_key(SDL_SCANCODE_DELETE, 1);
    push_key(SDL_SCANCODE_DELETE, 0);
    push_text(u8"総");
    // One change at a look: the field takes them as the game pumps on.
    for (int i = 0; i < 40; ++i) {
        ProcessMessage();
        CheckKeyInput(field);
        if (platform_input_queued() == 0)
            break;
    }
    expect(CheckKeyInput(field) == 0 && DrawKeyInputString(280, 417, field) == 0, "the field is being edited");
    GetKeyInputString(typed, field);
    expect(std::strcmp(typed, "総督xA") == 0, "text from the input method lands at the cursor");
    DeleteKeyInput(field);
    settle();

    // Text an input method commits while SHIFT is held has no key of its
    // own: SHIFT types nothing and stays held for the game after the field.
    push_key(SDL_SCANCODE_LSHIFT, 1);
    look_again();
    ProcessMessage();
    int shift_before = CheckHitKey(KEY_INPUT_LSHIFT);
    field = MakeKeyInput(12, TRUE, FALSE, FALSE);
    SetActiveKeyInput(field);
    push_text(u8"監");
    for (int i = 0; i < 5; ++i) {
        ProcessMessage();
        CheckKeyInput(field);
    }
    GetKeyInputString(typed, field);
    DeleteKeyInput(field);
    int shift_after = CheckHitKey(KEY_INPUT_LSHIFT);
    if (!(shift_before && shift_after && std::strcmp(typed, "監") == 0))
        std::fprintf(stderr, "sdl_smoke: SHIFT down %d, after the text %d\n", shift_before, shift_after);
    expect(shift_before && shift_after && std::strcmp(typed, "監") == 0,
           "text from an input method leaves a held SHIFT held");
    push_key(SDL_SCANCODE_LSHIFT, 0);
    settle();

    // A press and its release in one pump count as a press for the next look,
    // then as released: the left button, a key, any key, a pad button.
    push_button(SDL_BUTTON_LEFT, 1, 420, 330);
    push_button(SDL_BUTTON_LEFT, 0, 420, 330);
    look_again();
    ProcessMessage();
    GetMousePoint(&mx, &my);
    expect(GetMouseInput() == MOUSE_INPUT_LEFT && mx == 420 && my == 330, "a quick click is seen at its point");
    ProcessMessage();
    expect(GetMouseInput() == 0, "and then released");
    ProcessMessage();
    expect(GetMouseInput() == 0, "and not seen twice");
    // A quick click is seen where it was made, pressed and then released,
    // wherever the pointer has gone in the same pump; then the pointer is
    // where it went. Off an item onto it (A), and on an item then off it (B).
    const struct {
        int press_x, press_y, then_x, then_y;
        const char* what;
    } clicks[] = {{20, 60, 600, 608, "a quick click off an item, then the pointer onto it"},
                  {600, 608, 20, 60, "a quick click on an item, then the pointer off it"}};
    for (const auto& c : clicks) {
        push_motion(c.press_x, c.press_y);
        push_button(SDL_BUTTON_LEFT, 1, c.press_x, c.press_y);
        push_button(SDL_BUTTON_LEFT, 0, c.press_x, c.press_y);
        push_motion(c.then_x, c.then_y);
        look_again();
        ProcessMessage();
        int down = GetMouseInput();
        GetMousePoint(&mx, &my);
        int pressed_there = down == MOUSE_INPUT_LEFT && mx == c.press_x && my == c.press_y;
        ProcessMessage();
        down = GetMouseInput();
        GetMousePoint(&mx, &my);
        int released_there = down == 0 && mx == c.press_x && my == c.press_y;
        ProcessMessage();
        GetMousePoint(&mx, &my);
        int then_moved = GetMouseInput() == 0 && mx == c.then_x && my == c.then_y;
        if (!(pressed_there && released_there && then_moved))
            std::fprintf(stderr, "sdl_smoke: %s: pressed there %d, released there %d, then moved %d\n", c.what,
                         pressed_there, released_there, then_moved);
        expect(pressed_there && released_there && then_moved, "a quick click is seen where it was made");
    }
    // A held button and a drag read the pointer where it is.
    push_button(SDL_BUTTON_LEFT, 1, 100, 100);
    look_again();
    ProcessMessage();
    GetMouseInput();
    push_motion(140, 120);
    ProcessMessage();
    GetMousePoint(&mx, &my);
    expect(GetMouseInput() == MOUSE_INPUT_LEFT && mx == 140 && my == 120, "a drag reads the pointer where it is");
    push_button(SDL_BUTTON_LEFT, 0, 150, 130);
    ProcessMessage();
    GetMousePoint(&mx, &my);
    expect(GetMouseInput() == 0 && mx == 150 && my == 130, "a seen press is released at once, where it is");

    // Each button keeps its own order. A right click made while the seen
    // left button is held is seen with it: the right button is never seen
    // down alone after the left went ...
    push_button(SDL_BUTTON_LEFT, 1, 100, 100);
    look_again();
    ProcessMessage();
    expect(GetMouseInput() == MOUSE_INPUT_LEFT, "the left button is down");
    push_button(SDL_BUTTON_RIGHT, 1, 100, 100);
    push_button(SDL_BUTTON_LEFT, 0, 100, 100);
    push_button(SDL_BUTTON_RIGHT, 0, 100, 100);
    ProcessMessage();
    expect(GetMouseInput() == (MOUSE_INPUT_LEFT | MOUSE_INPUT_RIGHT),
           "a right click while the left is held is seen with it");
    ProcessMessage();
    expect(GetMouseInput() == 0, "and both go after that look");
    // ... and a left and a right click made in one moment, at two places,
    // are each seen at their own place, pressed and then released, in their
    // order, however long the game was busy before it looked.
    check_two_clicks();

    // Keys whose characters an input box took have been looked at: typed
    // quickly, with ENTER, they never reach what follows the box. ENTER stays
    // down for the caller that waits for its release.
    push_key(SDL_SCANCODE_1, 1);
    push_text(u8"1");
    push_key(SDL_SCANCODE_1, 0);
    push_key(SDL_SCANCODE_0, 1);
    push_text(u8"0");
    push_key(SDL_SCANCODE_0, 0);
    push_key(SDL_SCANCODE_RETURN, 1);
    push_key(SDL_SCANCODE_RETURN, 0);
    expect(KeyInputNumber(200, 200, 1000, 1, TRUE) == 10, "a number typed quickly");
    expect(CheckHitKey(KEY_INPUT_0) == 0 && CheckHitKey(KEY_INPUT_1) == 0, "its keys do not act after the box");
    expect(CheckHitKey(KEY_INPUT_RETURN) == 1, "its ENTER is seen going down");
    ProcessMessage();
    expect(CheckHitKeyAll() == 0, "and then nothing is down");

    push_key(SDL_SCANCODE_Q, 1);
    push_key(SDL_SCANCODE_Q, 0);
    look_again();
    ProcessMessage();
    expect(CheckHitKey(KEY_INPUT_Q) == 1, "a quick tap is seen");
    ProcessMessage();
    expect(CheckHitKey(KEY_INPUT_Q) == 0, "and then released");
    push_key(SDL_SCANCODE_W, 1);
    push_key(SDL_SCANCODE_W, 0);
    look_again();
    ProcessMessage();
    expect(CheckHitKeyAll() == KEY_INPUT_W, "a quick tap is any key");
    ProcessMessage();
    expect(CheckHitKeyAll() == 0, "and then nothing");
    std::memset(&e, 0, sizeof e);
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.button = 0;
    e.jbutton.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_JOYBUTTONUP;
    e.jbutton.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    look_again();
    ProcessMessage();
    expect(CheckHitKeyAll(DX_CHECKINPUT_PAD) != 0, "a quick pad press is any input");
    ProcessMessage();
    expect(CheckHitKeyAll(DX_CHECKINPUT_PAD) == 0, "and then nothing");
    // Each pad keeps its own buttons: pads 0 and 1 both holding button 0,
    // pad 0 letting go or unplugged leaves it held on pad 1.
    auto push_pad = [&](Uint32 type, SDL_JoystickID pad, int down) {
        std::memset(&e, 0, sizeof e);
        e.type = type;
        if (type == SDL_JOYDEVICEREMOVED) {
            e.jdevice.which = pad;
        } else {
            e.jbutton.which = pad;
            e.jbutton.button = 0;
            e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    };
    const struct {
        Uint32 first_goes;  // how pad 0 lets its button go
        const char* what;
    } pads[] = {{SDL_JOYBUTTONUP, "pad 0 lets go"}, {SDL_JOYDEVICEREMOVED, "pad 0 unplugged"}};
    for (const auto& p : pads) {
        push_pad(SDL_JOYBUTTONDOWN, 0, 1);
        push_pad(SDL_JOYBUTTONDOWN, 1, 1);
        look_again();
        ProcessMessage();
        int both = CheckHitKeyAll(DX_CHECKINPUT_PAD) != 0;
        push_pad(p.first_goes, 0, 0);
        for (int i = 0; i < 10; ++i) {
            ProcessMessage();
            CheckHitKeyAll(DX_CHECKINPUT_PAD);
        }
        int still = CheckHitKeyAll(DX_CHECKINPUT_PAD) != 0;
        push_pad(SDL_JOYBUTTONUP, 1, 0);
        for (int i = 0; i < 10; ++i)
            ProcessMessage(), CheckHitKeyAll(DX_CHECKINPUT_PAD);
        int none = CheckHitKeyAll(DX_CHECKINPUT_PAD) == 0;
        if (!(both && still && none))
            std::fprintf(stderr, "sdl_smoke: %s: both %d, pad 1 still held %d, then none %d\n", p.what, both, still,
                         none);
        expect(both && still && none, "each pad keeps its own buttons");
    }
    // A tap the game does not look at waits however long the game is busy,
    // and is passed over once two passes have looked at other input.
    push_key(SDL_SCANCODE_T, 1);
    push_key(SDL_SCANCODE_T, 0);
    look_again();
    ProcessMessage();
    SDL_Delay(1100);
    ProcessMessage();
    expect(g_key_down[KEY_INPUT_T] == 1, "an unseen tap waits for a look");
    CheckHitKey(KEY_INPUT_A);
    ProcessMessage();
    expect(g_key_down[KEY_INPUT_T] == 1, "one pass that looks elsewhere");
    CheckHitKey(KEY_INPUT_A);
    ProcessMessage();
    expect(g_key_down[KEY_INPUT_T] == 0, "two passes that look elsewhere pass it over");

    // Losing the focus: inactive, and nothing stays held.
    push_key(SDL_SCANCODE_A, 1);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    expect(ProcessMessage() == 0, "the pump keeps running without the focus");
    expect(GetActiveFlag() == 0, "no focus: inactive");
    expect(CheckHitKey(KEY_INPUT_A) == 0 && GetMouseInput() == 0, "focus lost: keys and buttons released");
    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    ProcessMessage();
    expect(GetActiveFlag() == 1, "focus back: active");
}

// Opens the window (windowed or full screen), flips once and breaks its X
// connection behind every pump's back: 1 when broken; 0 when not on X11
// (nothing to try; the window is closed again), -1 when it would not open.
static int open_window(int window);

static int open_and_break_display(int windowed)
{
    if (!open_window(windowed))
        return -1;
    ClearDrawScreen();
    ScreenFlip();
    expect(ProcessMessage() == 0, "the message pump works before the display goes");
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* w = SDL_GetWindowFromID(1);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::printf("sdl_smoke: not on X11, display loss not tried\n");
        DxLib_End();
        return 0;
    }
    shutdown(ConnectionNumber(info.info.x11.display), SHUT_RDWR);
    return 1;
}

// The X server connection breaks under a running game: the message pump
// reports the window gone (the game then ends as when the window is closed)
// instead of Xlib ending the process.
static int run_display_lost()
{
    int broken = open_and_break_display(TRUE);
    if (broken <= 0)
        return broken < 0 ? 1 : 0;
    int result = 0;
    for (int i = 0; i < 20 && result == 0; ++i) {
        DrawBox(0, 0, 100, 100, GetColor(255, 255, 255), TRUE);
        ScreenFlip();
        result = ProcessMessage();
    }
    expect(result == -1, "a lost display makes the message pump fail");
    expect(ProcessMessage() == -1, "and it stays failed");
    DxLib_End();
    if (failures == 0)
        std::printf("sdl_smoke: the display went away; the pump said so\n");
    return failures == 0 ? 0 : 1;
}

// The game's window (window 1) or full screen (0), as the game opens it. 1
// once it is open.
static int open_window(int window)
{
    SetGraphMode(1024, 768, 16, 60);
    SetMainWindowText("KORIMARU2");
    ChangeWindowMode(window);
    SetWindowUserCloseEnableFlag(FALSE);
    SetAlwaysRunFlag(TRUE);
    SetOutApplicationLogValidFlag(FALSE);
    if (DxLib_Init() != 0) {
        std::fprintf(stderr, "sdl_smoke: DxLib_Init failed: %s\n", SDL_GetError());
        return 0;
    }
    SetDrawScreen(DX_SCREEN_BACK);
    return 1;
}

// ---- letterbox: full screen on a 1280x1024 display shows the picture at
// 1280x960 with black bars of 32 pixels above and below it.

// Pumps for ms milliseconds, looking at the buttons and the wheel like a
// screen; what it saw is added up.
struct Seen {
    int presses, wheel, x, y;
};

static Seen pump_and_look(int ms)
{
    Seen seen = {0, 0, 0, 0};
    int was = 0;
    uint64_t end = platform_now_ms() + (uint64_t)ms;
    while (platform_now_ms() < end) {
        ProcessMessage();
        int buttons = GetMouseInput();
        if (buttons & ~was)
            ++seen.presses;
        was = buttons;
        seen.wheel += GetMouseWheelRotVol();
        GetMousePoint(&seen.x, &seen.y);
        SDL_Delay(5);
    }
    return seen;
}

// The xdotool command line ARGS, on the real display; then what the game saw.
static Seen xdotool(const char* args)
{
    char command[256];
    std::snprintf(command, sizeof command, "xdotool %s", args);
    expect(std::system(command) == 0, command);
    return pump_and_look(700);
}

// A click or a wheel turn on the bars does nothing, and the pointer there
// reads outside the picture; inside, a click counts where it is on the
// picture, scaled.
static int run_letterbox()
{
    if (!open_window(FALSE))
        return 1;
    ClearDrawScreen();
    DrawBox(0, 0, 1024, 768, GetColor(0, 50, 0), TRUE);
    ScreenFlip();
    pump_and_look(500);
    // What a window manager does for a full-screen window (the virtual
    // display has none): the window covers the screen.
    xdotool("search --name '^KORIMARU2$' windowmove 0 0 windowsize 1280 1024");
    ScreenFlip();
    pump_and_look(500);
    const struct {
        const char* args;
        int presses, wheel, x, y;
    } steps[] = {
        {"mousemove 100 8", 0, 0, -1, -1},
        {"click 1", 0, 0, -1, -1},
        {"click 3", 0, 0, -1, -1},
        {"click 4", 0, 0, -1, -1},
        {"mousemove 1000 1010", 0, 0, -1, -1},
        {"click 1", 0, 0, -1, -1},
        {"mousemove 100 40", 0, 0, 80, 6},
        {"click 1", 1, 0, 80, 6},
        {"mousemove 640 512", 0, 0, 512, 384},
        {"click 5", 0, -1, 512, 384},
        {"mousemove 1279 991", 0, 0, 1023, 767},
    };
    for (const auto& step : steps) {
        Seen seen = xdotool(step.args);
        int ok = seen.presses == step.presses && seen.wheel == step.wheel && seen.x == step.x && seen.y == step.y;
        expect(ok, step.args);
        if (!ok)
            std::fprintf(stderr, "sdl_smoke: after \"%s\": %d presses, wheel %d, pointer (%d, %d)\n", step.args,
                         seen.presses, seen.wheel, seen.x, seen.y);
    }
    DxLib_End();
    if (failures == 0)
        std::printf("sdl_smoke: letterboxed full screen: the bars take no click\n");
    return failures == 0 ? 0 : 1;
}

// The connection breaks unnoticed by any pump, so that SDL meets it while
// it takes the full-screen window down (leaving full screen waits for X
// events). Ending the process there is the sound outcome;
// coming back is fine too. Only a wait for ever fails (the script's timeout).
static int run_display_lost_at_end()
{
    int broken = open_and_break_display(FALSE);
    if (broken <= 0)
        return broken < 0 ? 1 : 0;
    DxLib_End();
    std::printf("sdl_smoke: the display went away while the window was taken down\n");
    return failures == 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "display-lost") == 0)
        return run_display_lost();
    if (argc > 1 && std::strcmp(argv[1], "display-lost-at-end") == 0)
        return run_display_lost_at_end();
    if (argc > 1 && std::strcmp(argv[1], "letterbox") == 0)
        return run_letterbox();
    if (!open_window(TRUE))
        return 1;
    SetMouseDispFlag(TRUE);

    ClearDrawScreen();
    DrawBox(100, 100, 300, 200, GetColor(0, 50, 0), TRUE);
    DrawString(120, 140, "コリマル2 Hit Any Key", GetColor(200, 200, 200));
    ScreenFlip();
    expect(ProcessMessage() == 0, "the message pump works after the first frame");
    expect(backend_window_up() == 1, "the window is up");

    SDL_Window* w = SDL_GetWindowFromID(1);
    expect(w != nullptr, "SDL knows the window");
    if (w) {
        s_window_id = SDL_GetWindowID(w);
        check_input();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        expect(ww == 1024 && wh == 768, "the window is 1024x768");
        expect(std::strcmp(SDL_GetWindowTitle(w), "KORIMARU2") == 0, "the window title");
        // The close box does nothing after SetWindowUserCloseEnableFlag(FALSE).
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(w);
        SDL_PushEvent(&e);
        expect(ProcessMessage() == 0, "the close box leaves the window alive");
    }

    // Flips are paced to 60 Hz: 30 of them take at least half a second. The
    // upper bound only catches a flip that blocks; a sanitizer build on a
    // loaded machine may take several times the pace.
    uint64_t t0 = platform_now_ms();
    for (int i = 0; i < 30; ++i) {
        DrawBox(0, 0, 10 + i * 10, 20, GetColor(255, 255, 0), TRUE);
        ScreenFlip();
        ProcessMessage();
    }
    uint64_t dt = platform_now_ms() - t0;
    expect(dt >= 450 && dt < 20000, "30 flips take at least half a second and never block");

    std::raise(SIGTERM);
    expect(ProcessMessage() == -1, "SIGTERM makes the message pump fail");
    expect(ProcessMessage() == -1, "and it stays failed");
    DxLib_End();
    if (failures == 0)
        std::printf("sdl_smoke: window opened, drew %d frames in %llu ms, closed\n", 31, (unsigned long long)dt);
    return failures == 0 ? 0 : 1;
}
