// The SDL2 backend: a 1024x768 window (or full screen) showing the software
// framebuffer, keyboard, mouse, pad buttons and typed text through SDL.
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef SDL_VIDEO_DRIVER_X11
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/text_codec.h"

static SDL_Window* s_window = nullptr;
static SDL_Renderer* s_renderer = nullptr;
static SDL_Texture* s_texture = nullptr;
static int s_active = 1;
static volatile sig_atomic_t s_signalled = 0;
static int s_display_lost = 0;  // the display connection broke: the window is gone
static int s_ending = 0;        // backend_end is taking the window down
static int s_presented = 0;     // the texture holds a flipped picture
static int s_uncovered = 0;     // the window lost what it showed: show the picture again
// The last two pictures shown, s_shown[s_last] the latest: the same picture
// drawn again is not shown again, and one that only swaps back to the
// picture before (a blinking cursor) is no news.
static uint32_t s_shown[2][SCREEN_H][SCREEN_W];
static int s_last = 0;
static int s_shown_count = 0;  // pictures kept in s_shown, up to 2

static void on_signal(int)
{
    s_signalled = 1;
}

#ifdef SDL_VIDEO_DRIVER_X11
// Xlib ends the process when the connection to the X server breaks. Where
// Xlib lets us (libX11 1.7 and later) we take that end over and report the
// window as gone through ProcessMessage instead, as for SIGTERM, so that the
// game ends by its own path.
// While the window is taken down the game has nothing left to do, and SDL
// waits there for X events that a broken connection never brings (it would
// spin for ever): the process ends at once instead.
static void on_display_lost(Display*, void*)
{
    s_display_lost = 1;
    if (s_ending)
        _exit(0);
}

static int on_io_error(Display*)
{
    s_display_lost = 1;
    if (s_ending)
        _exit(0);
    return 0;  // to the exit handler below, which lets the program run on
}

static void watch_display()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(s_window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return;
    // SDL has loaded libX11 already; look the call up there.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11)
        return;
    typedef void (*SetExitHandler)(Display*, XIOErrorExitHandler, void*);
    typedef int (*IOHandler)(Display*);
    typedef IOHandler (*SetIOHandler)(IOHandler);
    SetExitHandler set_exit = (SetExitHandler)dlsym(x11, "XSetIOErrorExitHandler");
    SetIOHandler set_io = (SetIOHandler)dlsym(x11, "XSetIOErrorHandler");
    // Both or neither: without the exit handler Xlib exits after any I/O handler.
    if (set_exit && set_io) {
        set_exit(info.info.x11.display, on_display_lost, nullptr);
        set_io(on_io_error);
    }
    dlclose(x11);
}
#else
static void watch_display() {}
#endif

// SDL scancode -> DirectInput scan code.
static int scan_code(SDL_Scancode sc)
{
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        static const unsigned char letters[26] = {
            KEY_INPUT_A, KEY_INPUT_B, KEY_INPUT_C, KEY_INPUT_D, KEY_INPUT_E, KEY_INPUT_F, KEY_INPUT_G,
            KEY_INPUT_H, KEY_INPUT_I, KEY_INPUT_J, KEY_INPUT_K, KEY_INPUT_L, KEY_INPUT_M, KEY_INPUT_N,
            KEY_INPUT_O, KEY_INPUT_P, KEY_INPUT_Q, KEY_INPUT_R, KEY_INPUT_S, KEY_INPUT_T, KEY_INPUT_U,
            KEY_INPUT_V, KEY_INPUT_W, KEY_INPUT_X, KEY_INPUT_Y, KEY_INPUT_Z};
        return letters[sc - SDL_SCANCODE_A];
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        return KEY_INPUT_1 + (sc - SDL_SCANCODE_1);  // 1..9 then 0: 2..11
    switch (sc) {
    case SDL_SCANCODE_ESCAPE: return KEY_INPUT_ESCAPE;
    case SDL_SCANCODE_RETURN: return KEY_INPUT_RETURN;
    case SDL_SCANCODE_BACKSPACE: return KEY_INPUT_BACK;
    case SDL_SCANCODE_TAB: return KEY_INPUT_TAB;
    case SDL_SCANCODE_SPACE: return KEY_INPUT_SPACE;
    case SDL_SCANCODE_MINUS: return KEY_INPUT_MINUS;
    case SDL_SCANCODE_LSHIFT: return KEY_INPUT_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return KEY_INPUT_RSHIFT;
    case SDL_SCANCODE_LCTRL: return KEY_INPUT_LCONTROL;
    case SDL_SCANCODE_RCTRL: return KEY_INPUT_RCONTROL;
    case SDL_SCANCODE_UP: return KEY_INPUT_UP;
    case SDL_SCANCODE_DOWN: return KEY_INPUT_DOWN;
    case SDL_SCANCODE_LEFT: return KEY_INPUT_LEFT;
    case SDL_SCANCODE_RIGHT: return KEY_INPUT_RIGHT;
    case SDL_SCANCODE_HOME: return KEY_INPUT_HOME;
    case SDL_SCANCODE_END: return KEY_INPUT_END;
    case SDL_SCANCODE_PAGEUP: return KEY_INPUT_PGUP;
    case SDL_SCANCODE_PAGEDOWN: return KEY_INPUT_PGDN;
    case SDL_SCANCODE_DELETE: return KEY_INPUT_DELETE;
    case SDL_SCANCODE_KP_0: return KEY_INPUT_NUMPAD0;
    case SDL_SCANCODE_KP_1: return KEY_INPUT_NUMPAD1;
    case SDL_SCANCODE_KP_2: return KEY_INPUT_NUMPAD2;
    case SDL_SCANCODE_KP_3: return KEY_INPUT_NUMPAD3;
    case SDL_SCANCODE_KP_4: return KEY_INPUT_NUMPAD4;
    case SDL_SCANCODE_KP_5: return KEY_INPUT_NUMPAD5;
    case SDL_SCANCODE_KP_6: return KEY_INPUT_NUMPAD6;
    case SDL_SCANCODE_KP_7: return KEY_INPUT_NUMPAD7;
    case SDL_SCANCODE_KP_8: return KEY_INPUT_NUMPAD8;
    case SDL_SCANCODE_KP_9: return KEY_INPUT_NUMPAD9;
    case SDL_SCANCODE_KP_MINUS: return KEY_INPUT_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return KEY_INPUT_ADD;
    case SDL_SCANCODE_KP_ENTER: return KEY_INPUT_NUMPADENTER;
    default: return 0;
    }
}

// The game's bit for an SDL button, 0 for the others.
static int button_bit(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return MOUSE_INPUT_LEFT;
    case SDL_BUTTON_RIGHT: return MOUSE_INPUT_RIGHT;
    case SDL_BUTTON_MIDDLE: return MOUSE_INPUT_MIDDLE;
    default: return 0;
    }
}

// The pads by SDL's instance id, each in its own slot of the input layer.
static SDL_JoystickID s_pad_ids[PADS];
static int s_pad_used[PADS];

// The pad's slot, a free one taken for a new pad if add; -1 when none.
static int pad_slot(SDL_JoystickID id, int add)
{
    for (int p = 0; p < PADS; ++p)
        if (s_pad_used[p] && s_pad_ids[p] == id)
            return p;
    if (add)
        for (int p = 0; p < PADS; ++p)
            if (!s_pad_used[p]) {
                s_pad_used[p] = 1;
                s_pad_ids[p] = id;
                return p;
            }
    return -1;
}

// The picture in a window (or output) w x h: scaled to fit, centred; full
// screen on another shape leaves black bars around it.
static SDL_Rect picture_rect(int w, int h)
{
    SDL_Rect r;
    if ((long long)w * SCREEN_H <= (long long)h * SCREEN_W) {
        r.w = w;
        r.h = (int)((long long)w * SCREEN_H / SCREEN_W);
    } else {
        r.h = h;
        r.w = (int)((long long)h * SCREEN_W / SCREEN_H);
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

// A window point in picture pixels; outside the picture the result lies off
// the 1024x768 screen (negative, or past its last pixel).
static void to_picture(int x, int y, int* px, int* py)
{
    int w = SCREEN_W, h = SCREEN_H;
    SDL_GetWindowSize(s_window, &w, &h);
    SDL_Rect r = picture_rect(w, h);
    if (r.w <= 0 || r.h <= 0) {
        *px = *py = -1;
        return;
    }
    long long dx = (long long)(x - r.x) * SCREEN_W, dy = (long long)(y - r.y) * SCREEN_H;
    *px = (int)(dx >= 0 ? dx / r.w : -1 - (-dx - 1) / r.w);
    *py = (int)(dy >= 0 ? dy / r.h : -1 - (-dy - 1) / r.h);
}

// The window events after which the X server (or the desktop) has thrown
// away what the window showed: uncovered, mapped again, restored, resized,
// moved to another screen. Without a compositor nothing keeps the pixels of
// a covered window, and SDL repaints nothing by itself.
static int SDLCALL watch_window(void*, SDL_Event* e)
{
    if (e->type != SDL_WINDOWEVENT)
        return 0;
    switch (e->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        s_uncovered = 1;
        break;
    default:
        break;
    }
    return 0;
}

// The last flipped picture again, from the texture that holds it: the game
// may be half-way through drawing the next one into the framebuffer.
static void render_picture()
{
    int w = SCREEN_W, h = SCREEN_H;
    SDL_GetRendererOutputSize(s_renderer, &w, &h);
    SDL_Rect picture = picture_rect(w, h);
    SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_renderer);
    if (s_presented)
        SDL_RenderCopy(s_renderer, s_texture, nullptr, &picture);
    SDL_RenderPresent(s_renderer);
}

// Called wherever the game gives the backend a moment (its pumps, its
// sleeps), so the picture comes back on every screen, drawing or waiting.
// SDL_PumpEvents only queues: the input stays in order for the next pump.
static void show_again_if_uncovered()
{
    if (!s_texture || s_display_lost)
        return;
    SDL_PumpEvents();
    if (!s_uncovered)
        return;
    s_uncovered = 0;
    render_picture();
}

// ---- waiting for the player
// Most screens wait for the player by looking at the input every millisecond
// or every frame. Once nothing has happened for QUIET_MS (no input taken, no
// new picture shown, nothing held down or queued for the game), a sleep
// waits on the window's events for IDLE_WAIT_MS instead of its own length:
// any input ends it at once, so it acts as soon as it is made, while a
// screen that only waits costs next to nothing. Whatever changes the picture
// more often than QUIET_MS keeps its own pace, and so does a loop that moves
// on pass by pass (platform_keep_pace), whatever its picture does.
// A game that worked BUSY_PASS_MS or more between two sleeps is computing
// (a turn, holiday mode), not waiting: its sleeps keep their length. Its
// work is the processor time its thread took, not the time on the clock (on
// a busy machine the same pass waits longer for a processor); and a pass
// that only drew the picture on show again (a paused race view, however
// long its 3-D scene takes) was waiting, not computing.
enum { QUIET_MS = 1000, IDLE_WAIT_MS = 250, BUSY_PASS_MS = 20 };
static uint64_t s_busy_at = 0;  // when input was last taken, a new picture shown or a long pass ended
static uint64_t s_slept_cpu = 0; // the thread's processor time when the last sleep ended (µs)
static int s_still_shown = 0;   // the pass since the last sleep flipped a picture that was no news
static int s_input_taken = 0;   // backend_pump took input since this was cleared
static PlatformWaitCounts s_waits;

// The processor time the calling thread has taken, in µs.
static uint64_t thread_cpu_us()
{
    struct timespec ts;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0)
        return 0;
    return (uint64_t)ts.tv_sec * 1000000u + (uint64_t)ts.tv_nsec / 1000u;
}

// The window's events that are the player's doing.
static int is_input(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        return 1;
    case SDL_WINDOWEVENT:
        return e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
               e.window.event == SDL_WINDOWEVENT_CLOSE;
    default:
        return 0;
    }
}

static void note_busy()
{
    s_busy_at = SDL_GetTicks64();
}

void platform_keep_pace()
{
    note_busy();
}

// 1 when the game only waits: quiet long enough, nothing held, and every
// change of the input shown to it and seen.
static int only_waiting()
{
    if (SDL_GetTicks64() - s_busy_at < QUIET_MS || g_mouse_buttons || g_pad_buttons || !platform_input_settled())
        return 0;
    for (int k = 0; k < KEY_CODES; ++k)
        if (g_key_down[k])
            return 0;
    return 1;
}

// 0 for SDL's video drivers that show nothing on any screen.
static int shows_windows(const char* driver)
{
    static const char* const unseen[] = {"offscreen", "dummy", "evdev"};
    if (!driver)
        return 0;
    for (const char* name : unseen)
        if (std::strcmp(driver, name) == 0)
            return 0;
    return 1;
}

int backend_init()
{
    // We catch SIGINT and SIGTERM ourselves; the close box is ours to ignore.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "korimaru2: cannot open the window: %s\n", SDL_GetError());
        return -1;
    }
    // With no display SDL falls back on a driver that draws into memory:
    // the game would run on unseen, so it ends here instead.
    if (!shows_windows(SDL_GetCurrentVideoDriver())) {
        const char* driver = SDL_GetCurrentVideoDriver();
        std::fprintf(stderr,
                     "korimaru2: cannot open the window: no display to show it on (video driver \"%s\"; "
                     "is DISPLAY or WAYLAND_DISPLAY set?)\n",
                     driver ? driver : "none");
        SDL_Quit();
        return -1;
    }
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    Uint32 flags = SDL_WINDOW_SHOWN | (g_window_mode ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    s_window = SDL_CreateWindow(g_window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                SCREEN_W, SCREEN_H, flags);
    if (s_window)
        s_renderer = SDL_CreateRenderer(s_window, -1, 0);
    if (s_renderer) {
        s_texture = SDL_CreateTexture(s_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      SCREEN_W, SCREEN_H);
    }
    if (!s_texture) {
        std::fprintf(stderr, "korimaru2: cannot open the window: %s\n", SDL_GetError());
        backend_end();
        return -1;
    }
    watch_display();
    SDL_AddEventWatch(watch_window, nullptr);
    SDL_StartTextInput();
    s_presented = 0;
    s_shown_count = 0;
    s_uncovered = 0;
    s_active = 1;
    note_busy();
    s_display_lost = 0;
    s_ending = 0;
    return 0;
}

void backend_end()
{
    s_ending = 1;
    SDL_DelEventWatch(watch_window, nullptr);
    if (s_display_lost) {
        // Nothing can be said to a server that is gone; the process end frees the rest.
        s_texture = nullptr;
        s_renderer = nullptr;
        s_window = nullptr;
        return;
    }
    if (s_texture)
        SDL_DestroyTexture(s_texture);
    if (s_renderer)
        SDL_DestroyRenderer(s_renderer);
    if (s_window)
        SDL_DestroyWindow(s_window);
    s_texture = nullptr;
    s_renderer = nullptr;
    s_window = nullptr;
    SDL_Quit();
    s_ending = 0;
}

void backend_pump()
{
    if (s_signalled || s_display_lost)
        g_window_gone = 1;
    if (!s_window || s_display_lost)
        return;
    static int cursor_shown = -1;
    if (cursor_shown != g_mouse_visible) {
        cursor_shown = g_mouse_visible;
        SDL_ShowCursor(cursor_shown ? SDL_ENABLE : SDL_DISABLE);
    }
    // Every change goes into the input queue in its order; the game sees
    // them one look at a time.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (is_input(e)) {
            s_input_taken = 1;
            note_busy();
        }
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = scan_code(e.key.keysym.scancode);
            if (code)
                platform_key_event(code, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: {
            const char* s = e.text.text;
            uint32_t cp;
            while (utf8_decode(&s, &cp))
                platform_push_char(cp, 1);
            break;
        }
        case SDL_MOUSEMOTION: {
            int x, y;
            to_picture(e.motion.x, e.motion.y, &x, &y);
            platform_pointer_event(x, y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int x, y;
            to_picture(e.button.x, e.button.y, &x, &y);
            if (button_bit(e.button.button))
                platform_button_event(button_bit(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, x, y);
            else
                platform_pointer_event(x, y);
            break;
        }
        case SDL_MOUSEWHEEL:
            platform_wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_JOYDEVICEADDED:
            SDL_JoystickOpen(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED: {
            // Its buttons never come up now; the other pads keep theirs.
            int pad = pad_slot(e.jdevice.which, 0);
            if (pad >= 0) {
                platform_pad_gone(pad);
                s_pad_used[pad] = 0;
            }
            if (SDL_Joystick* j = SDL_JoystickFromInstanceID(e.jdevice.which))
                SDL_JoystickClose(j);
            break;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            int pad = pad_slot(e.jbutton.which, e.type == SDL_JOYBUTTONDOWN);
            if (pad >= 0)
                platform_pad_event(pad, e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                s_active = 1;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                s_active = 0;
                platform_release_all();  // keys released elsewhere never reach us
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE && g_user_close_enabled) {
                g_window_gone = 1;
            }
            break;
        default:
            break;
        }
    }
    show_again_if_uncovered();
}

void backend_present()
{
    if (!s_texture || s_display_lost)
        return;
    // The same picture again (a screen that redraws while it waits) is
    // already on show: nothing to upload.
    if (s_shown_count > 0 && std::memcmp(s_shown[s_last], g_framebuffer, sizeof s_shown[0]) == 0) {
        s_still_shown = 1;
        if (s_uncovered) {
            s_uncovered = 0;
            render_picture();
        }
        return;
    }
    s_last ^= 1;
    if (s_shown_count < 2 || std::memcmp(s_shown[s_last], g_framebuffer, sizeof s_shown[0]) != 0)
        note_busy();
    else
        s_still_shown = 1;
    std::memcpy(s_shown[s_last], g_framebuffer, sizeof s_shown[0]);
    if (s_shown_count < 2)
        ++s_shown_count;
    SDL_UpdateTexture(s_texture, nullptr, g_framebuffer, SCREEN_W * 4);
    s_presented = 1;
    s_uncovered = 0;
    render_picture();
}

// Sleeps on the window's events: what comes meanwhile goes into the input
// queue in its order, and an uncovered window gets its picture back at once.
// A game that only waits sleeps up to IDLE_WAIT_MS (within a timed wait's
// end, and up to the picture's next change of its own), and its first input
// ends the sleep.
void backend_sleep(unsigned ms)
{
    if (!s_window || s_display_lost) {
        SDL_Delay(ms);
        return;
    }
    uint64_t now = SDL_GetTicks64(), end = now + ms;
    if (!s_still_shown && thread_cpu_us() - s_slept_cpu >= BUSY_PASS_MS * 1000u)
        note_busy();
    s_still_shown = 0;
    int waiting = only_waiting();
    ++s_waits.sleeps;
    s_waits.asked_ms += ms;
    if (waiting) {
        ++s_waits.for_player;
        uint64_t longest = now + IDLE_WAIT_MS;
        if (g_sleep_until_ms && longest > g_sleep_until_ms)
            longest = g_sleep_until_ms;
        if (g_picture_due_ms > now && longest > g_picture_due_ms)
            longest = g_picture_due_ms;
        if (longest > end)
            end = longest;
    }
    s_input_taken = 0;
    while (now < end && !s_signalled && !s_display_lost && !g_window_gone) {
        if (SDL_WaitEventTimeout(nullptr, (int)(end - now))) {
            backend_pump();
            if (waiting && s_input_taken)
                break;
        }
        now = SDL_GetTicks64();
    }
    show_again_if_uncovered();
    s_slept_cpu = thread_cpu_us();
}

void platform_wait_counts(PlatformWaitCounts* counts)
{
    *counts = s_waits;
}

int backend_active()
{
    return s_active;
}

int backend_window_up()
{
    if (!s_window || g_window_gone)
        return 0;
    Uint32 f = SDL_GetWindowFlags(s_window);
    return (f & SDL_WINDOW_SHOWN) && !(f & SDL_WINDOW_HIDDEN) ? 1 : 0;
}

void backend_text_area(int x, int y, int w, int h)
{
    // Told only when it moves: the input method is asked through the display.
    static SDL_Rect last = {-1, -1, -1, -1};
    if (!s_window || s_display_lost || (x == last.x && y == last.y && w == last.w && h == last.h))
        return;
    last = SDL_Rect{x, y, w, h};
    // Told in window points: the picture may be scaled and moved in it.
    int ww = SCREEN_W, wh = SCREEN_H;
    SDL_GetWindowSize(s_window, &ww, &wh);
    SDL_Rect r = picture_rect(ww, wh);
    SDL_Rect at = {r.x + (int)((long long)x * r.w / SCREEN_W), r.y + (int)((long long)y * r.h / SCREEN_H),
                   (int)((long long)w * r.w / SCREEN_W), (int)((long long)h * r.h / SCREEN_H)};
    SDL_SetTextInputRect(&at);
}

uint64_t platform_now_ms()
{
    return SDL_GetTicks64();
}
