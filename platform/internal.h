// Shared state of the platform layer: the framebuffer every drawing call
// writes, its depth buffer for the runner models, and the calls through which
// the common code reaches the active backend (SDL2 or headless).
#pragma once

#include <cstdint>
#include <sys/types.h>

enum { SCREEN_W = 1024, SCREEN_H = 768 };

// Back buffer, 0x00RRGGBB per pixel. It survives a flip, so dialogs can be
// drawn over the last frame.
extern uint32_t g_framebuffer[SCREEN_H][SCREEN_W];
// Depth of the 3-D pass, cleared with the screen.
extern float g_depthbuffer[SCREEN_H][SCREEN_W];

// Far value ClearDrawScreen leaves in every depth cell.
#define DEPTH_FAR 1e30f

// ---- backend interface: the SDL2 and headless backends each define these.
int backend_init();                 // open the window (or set up the script); 0 or -1
void backend_end();
void backend_pump();                // take pending OS events or script events into the input state
void backend_present();             // show the back buffer (or take a pending shot)
void backend_sleep(unsigned ms);    // real sleep, or advance the virtual clock
int backend_active();               // 1 while the window has the focus
int backend_window_up();            // 1 while the window exists and shows
void backend_text_area(int x, int y, int w, int h);  // the text cursor, for the input method's candidates
uint64_t platform_now_ms();         // monotonic milliseconds (virtual when headless)

// pread, told first to platform_read_probe (platform.h) when a test has set it.
ssize_t platform_counted_pread(int fd, void* buffer, size_t size, long long offset);

// The cores this process may run on (at least 1): the helper threads of the
// memory mapping and of the background read leave one of them to the game.
int platform_cores();

// The world tables' background mapping and a read into them: read_next tells
// the slices the read fills next (the mapping helpers take them first);
// before_write maps what is not yet mapped of a range about to be written,
// or waits for the helper mapping it. Both do nothing outside the block.
void memory_read_next(const void* start, size_t size);
void memory_before_write(void* start, size_t size);

// ---- settings the game makes before DxLib_Init, read by the backends
extern int g_window_mode;           // 1 = window, 0 = full screen
extern int g_always_run;
extern int g_user_close_enabled;
extern int g_mouse_visible;
extern char g_window_title[256];
extern int g_window_gone;           // sticky: once set, ProcessMessage fails
extern uint64_t g_sleep_until_ms;   // a timed wait runs until then: no sleep goes past it (0: none)
extern uint64_t g_picture_due_ms;   // the picture changes by itself then (a blinking cursor): no idle sleep goes past it

// What the game's sleeps have been so far (Sleep, WaitTimer, the pace of
// ScreenFlip and the platform's own), for the tests: how many, the
// milliseconds they asked for, and how many of them the backend found only
// waiting for the player and so waited on the window's events (up to a
// quarter second, or the first input) instead: what the game decided,
// whatever the machine's load.
struct PlatformWaitCounts {
    long long sleeps;
    long long asked_ms;
    long long for_player;
};
void platform_wait_counts(PlatformWaitCounts* counts);

// ---- input: the state the game reads, and the calls through which the
// backends queue each change as it happens (see platform/input.cpp for the
// order in which the game sees them)
enum { KEY_CODES = 256 };
extern unsigned char g_key_down[KEY_CODES];
extern int g_mouse_buttons;         // MOUSE_INPUT_* bits
extern int g_mouse_x, g_mouse_y;
extern int g_pad_buttons;           // pad buttons held (bitmask, on any pad)
enum { PADS = 8 };                  // pads told apart
void platform_key_event(int code, int down);   // also queues the editing keys as characters (CHAR_*)
void platform_button_event(int button, int down, int x, int y);  // MOUSE_INPUT_* button, at the pointer
void platform_pointer_event(int x, int y);
void platform_pad_event(int pad, int button, int down);  // pad 0 .. PADS - 1
void platform_pad_gone(int pad);    // unplugged: its buttons come up
// A typed Unicode character; typed_by_key: the key last pressed, while still
// held, typed it (the text SDL sends after a key); 0 for text with no key.
void platform_push_char(uint32_t codepoint, int typed_by_key);
void platform_wheel(int notches);
void platform_release_all();        // focus lost: nothing stays held, nothing queued comes
void platform_input_pump();         // at each message pump: the game's next look moves on
int platform_input_queued();        // changes queued that the game has not been shown yet
int platform_input_settled();       // 1 when the game has been shown, and has seen, every change
int platform_pop_char(uint32_t* codepoint);    // 1 when a character was taken
int platform_rand_seeded();
extern int g_text_wanted;           // 1 while an input box or an active text field reads typed text

// Editing keys in the typed-character queue, in order with the typed text:
// control characters, and for the cursor keys codes beyond Unicode, which
// typed text never holds.
enum { CHAR_ENTER = '\r', CHAR_ESC = 0x1b, CHAR_BACK = '\b' };
enum { CHAR_LEFT = 0x110000, CHAR_RIGHT, CHAR_HOME, CHAR_END, CHAR_DELETE };

// ---- text helpers shared by the input boxes
int font_default_handle();          // the 16-px font of DrawString

// ---- images
int platform_write_png(const char* path, const uint32_t* pixels, int w, int h);  // 0 or -1

// Rectangle of the back buffer saved and put back by the modal boxes.
struct SavedRect {
    int x, y, w, h;
    uint32_t* pixels;
};
void saved_rect_take(SavedRect* r, int x, int y, int w, int h);
void saved_rect_restore(const SavedRect* r);
void saved_rect_free(SavedRect* r);

// dst blended towards src by a/255 (0x00RRGGBB words).
static inline uint32_t blend_pixel(uint32_t dst, uint32_t src, unsigned a)
{
    unsigned a256 = a + (a >> 7);
    uint32_t rb = (((src & 0xFF00FF) * a256 + (dst & 0xFF00FF) * (256 - a256)) >> 8) & 0xFF00FF;
    uint32_t g = (((src & 0x00FF00) * a256 + (dst & 0x00FF00) * (256 - a256)) >> 8) & 0x00FF00;
    return rb | g;
}
