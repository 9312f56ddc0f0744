// The headless input script and the input boxes, driven in-process: key and
// mouse events, virtual time, shots, script errors, the number box, the text
// box and the text fields.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/input.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/check.h"

static void load(const char* script)
{
    char err[256] = "";
    int r = headless_load_script_text(script, "t", err, sizeof err);
    CHECK_EQ(r, 0);
    if (r != 0)
        std::fprintf(stderr, "  script error: %s\n", err);
}

// Scripts are UTF-8, while plain literals here are CP932.
static void load(const char8_t* script)
{
    load((const char*)script);
}

// Pumps like a game loop: Sleep 1 ms, then ProcessMessage; stops after n or when gone.
static int pump(int n)
{
    for (int i = 0; i < n; ++i) {
        Sleep(1);
        if (ProcessMessage() != 0)
            return -1;
    }
    return 0;
}

// The script's events reach the game in order, each change at its own look:
// a tap is down until the game has looked at it, and what comes after a
// release waits until the game has looked at the release; the script plays
// its next event once the game has been shown the last.
static void test_script_keys_and_mouse()
{
    load("tap ENTER\npress LSHIFT\nrelease LSHIFT\nclick 100 200\nrclick 5 6\nmove 7 8\nwheel -3\n");
    CHECK_EQ(CheckHitKey(KEY_INPUT_RETURN), 0);
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_RETURN), 1);
    CHECK(CheckHitKeyAll() != 0);
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_RETURN), 0);
    CHECK_EQ(CheckHitKey(KEY_INPUT_LSHIFT), 0);
    // A press after a release waits for one more look at everything up.
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_LSHIFT), 0);
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_LSHIFT), 1);
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_LSHIFT), 0);
    pump(1);
    CHECK_EQ(GetMouseInput(), 0);
    pump(1);
    int x = 0, y = 0;
    GetMousePoint(&x, &y);
    CHECK_EQ(x, 100);
    CHECK_EQ(y, 200);
    CHECK_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
    CHECK(CheckHitKeyAll(DX_CHECKINPUT_MOUSE) != 0);
    CHECK_EQ(CheckHitKeyAll(DX_CHECKINPUT_KEY), 0);
    // Released where it was pressed, then the right click at its own place.
    pump(1);
    GetMousePoint(&x, &y);
    CHECK_EQ(GetMouseInput(), 0);
    CHECK(x == 100 && y == 200);
    pump(1);
    CHECK_EQ(GetMouseInput(), 0);
    pump(1);
    GetMousePoint(&x, &y);
    CHECK_EQ(GetMouseInput(), MOUSE_INPUT_RIGHT);
    CHECK(x == 5 && y == 6);
    pump(1);
    GetMousePoint(&x, &y);
    CHECK_EQ(GetMouseInput(), 0);
    CHECK(x == 5 && y == 6);
    pump(1);
    GetMousePoint(&x, &y);
    CHECK_EQ(x, 7);
    CHECK_EQ(y, 8);
    CHECK_EQ(GetMouseWheelRotVol(FALSE), 0);
    pump(1);
    CHECK_EQ(GetMouseWheelRotVol(FALSE), -3);
    CHECK_EQ(GetMouseWheelRotVol(), -3);
    CHECK_EQ(GetMouseWheelRotVol(), 0);
    // The script has ended and the game has been shown everything: the
    // window is gone for good.
    CHECK_EQ(pump(1), -1);
    CHECK_EQ(ProcessMessage(), -1);
    CHECK_EQ(headless_script_line(), 0);
}

// Every key name of the script maps to its scan code.
// A screen as the game writes one: draw once, wait until everything is
// released, then until anything is pressed; then each pass tests its keys and
// a click (acting on release), waits 200 ms after an action, sleeps 1 ms and
// pumps. Taps and clicks one after another must each act once.
static int key_released(int key)
{
    if (!CheckHitKey(key))
        return 0;
    while (CheckHitKey(key))
        if (pump(1) != 0)
            return 0;
    return 1;
}

static void test_screen_loop()
{
    // Q is never looked at: it goes after a second and the script carries on.
    load("tap DOWN\ntap DOWN\nclick 20 20\ntap DOWN\nclick 500 500\nclick 25 25\ntap Q\ntap ENTER\n");
    ClearDrawScreen();
    ScreenFlip();
    while (CheckHitKeyAll() && pump(1) == 0) {
    }
    while (!CheckHitKeyAll() && pump(1) == 0) {
    }
    int downs = 0, clicks = 0, entered = 0;
    while (!entered) {
        if (key_released(KEY_INPUT_DOWN)) {
            ++downs;
            WaitTimer(200);
        }
        if (GetMouseInput() & MOUSE_INPUT_LEFT) {
            int x, y;
            GetMousePoint(&x, &y);
            if (x >= 10 && x <= 30 && y >= 10 && y <= 30) {
                while ((GetMouseInput() & MOUSE_INPUT_LEFT) && pump(1) == 0) {
                }
                ++clicks;
                WaitTimer(200);
            }
        }
        if (key_released(KEY_INPUT_RETURN))
            entered = 1;
        if (pump(1) != 0)
            break;
    }
    CHECK_EQ(downs, 3);
    CHECK_EQ(clicks, 2);
    CHECK_EQ(entered, 1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_Q), 0);
}

static void test_key_names()
{
    struct {
        const char* name;
        int code;
    } keys[] = {{"ENTER", 28}, {"ESC", 1}, {"SPACE", 57}, {"BACK", 14}, {"UP", 200}, {"DOWN", 208},
                {"LEFT", 203}, {"RIGHT", 205}, {"HOME", 199}, {"END", 207}, {"LSHIFT", 42}, {"RSHIFT", 54},
                {"LCTRL", 29}, {"RCTRL", 157}, {"A", 30}, {"E", 18}, {"G", 34}, {"Q", 16}, {"Z", 44},
                {"M", 50}, {"P", 25}, {"L", 38}, {"1", 2}, {"9", 10}, {"0", 11}, {"NUMPAD0", 82},
                {"NUMPAD1", 79}, {"NUMPAD5", 76}, {"NUMPAD9", 73}, {"66", 66}, {"esc", 1}};
    for (const auto& k : keys) {
        std::string s = std::string("press ") + k.name + "\n";
        load(s.c_str());
        pump(1);
        CHECK_EQ(CheckHitKey(k.code), 1);
        if (!CheckHitKey(k.code))
            std::fprintf(stderr, "  key %s is not %d\n", k.name, k.code);
    }
}

static void test_time_frames_and_shots()
{
    const char* dir = std::getenv("KORI_BINARY_DIR");
    std::string shots = std::string(dir ? dir : ".");
    headless_set_shot_dir(shots.c_str());
    std::string png = shots + "/test_platform_input_shot.png";
    std::remove(png.c_str());

    load("wait 500\ntap A\nframes 3\ntap B\nshot test_platform_input_shot\ntap C\n");
    uint64_t t0 = headless_clock_ms();
    int waited = 0;
    while (!CheckHitKey(KEY_INPUT_A) && pump(1) == 0)
        ++waited;
    CHECK(headless_clock_ms() - t0 >= 500);
    CHECK(waited >= 499 && waited <= 501);
    // frames 3: B comes only after three flips, however many pumps pass.
    pump(4);
    CHECK_EQ(CheckHitKey(KEY_INPUT_A), 0);
    pump(50);
    CHECK_EQ(CheckHitKey(KEY_INPUT_B), 0);
    uint64_t f0 = headless_frame_count();
    ScreenFlip();
    ScreenFlip();
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_B), 0);
    ScreenFlip();
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_B), 1);
    CHECK_EQ(headless_frame_count() - f0, 3u);
    // Flips advance the clock at 60 Hz.
    uint64_t c0 = headless_clock_ms();
    for (int i = 0; i < 60; ++i)
        ScreenFlip();
    uint64_t dt = headless_clock_ms() - c0;
    CHECK(dt >= 990 && dt <= 1010);
    // The shot is the frame on screen: the last one flipped, not what is being
    // drawn into the back buffer since.
    ClearDrawScreen();
    DrawBox(0, 0, 10, 10, GetColor(255, 255, 255), TRUE);
    ScreenFlip();
    DrawBox(20, 0, 30, 10, GetColor(255, 255, 255), TRUE);
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_B), 0);
    int c_down = 0;
    for (int i = 0; i < 10 && !c_down; ++i) {
        pump(1);
        c_down = CheckHitKey(KEY_INPUT_C);
    }
    CHECK_EQ(c_down, 1);
    FILE* f = std::fopen(png.c_str(), "rb");
    CHECK(f != nullptr);
    if (f)
        std::fclose(f);
    int g = LoadGraph(png.c_str());
    CHECK(g >= 0);
    ClearDrawScreen();
    DrawTurnGraph(0, 0, g, FALSE);
    CHECK_EQ(g_framebuffer[5][SCREEN_W - 6], 0xFFFFFFu);
    CHECK_EQ(g_framebuffer[5][SCREEN_W - 11], 0u);
    CHECK_EQ(g_framebuffer[5][SCREEN_W - 26], 0u);
    DeleteGraph(g);
    std::remove(png.c_str());

    // A frames event that never sees a flip gives up after a minute of game time.
    load("frames 1\ntap A\n");
    CHECK_EQ(pump(70000), -1);
    CHECK(headless_clock_ms() > 60000);

    // --max-frames: after that many flips the window is gone.
    load("frames 100\n");
    headless_set_max_frames(5);
    for (int i = 0; i < 4; ++i)
        ScreenFlip();
    CHECK_EQ(ProcessMessage(), 0);
    ScreenFlip();
    CHECK_EQ(ProcessMessage(), -1);
    headless_set_max_frames(0);
}

static void test_script_errors()
{
    struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"tap ENTER\nfly 3\n", "t:2: unknown command 'fly'"},
        {"tap ENTR\n", "t:1: unknown key 'ENTR'"},
        {"tap 300\n", "t:1: unknown key '300'"},
        {"tap\n", "t:1: 'tap' takes 1 argument"},
        {"\n# note\nmove 10\n", "t:3: 'move' takes 2 arguments"},
        {"click 1 x\n", "t:1: 'click' needs two whole numbers X Y"},
        {"frames -1\n", "t:1: 'frames' needs a whole number of 0 or more"},
        {"wait 1.5\n", "t:1: 'wait' needs a whole number of 0 or more"},
        {"wait 100000001\n", "t:1: 'wait' takes at most 100000000"},
        {"wait 3000000000\n", "t:1: 'wait' takes at most 100000000"},
        {"frames 99999999999999999999\n", "t:1: 'frames' takes at most 1000000"},
        {"wait 5 6\n", "t:1: 'wait' takes 1 argument"},
        {"shot ../x\n", "t:1: shot name '../x' may hold only letters, digits, '_', '-' and '.'"},
        {"text\n", "t:1: 'text' needs the text to type"},
        {"text \xff\xfe\n", "t:1: 'text' is not valid UTF-8"},
        {"quit now\n", "t:1: 'quit' takes 0 arguments"},
    };
    for (const auto& c : cases) {
        char err[256] = "";
        CHECK_EQ(headless_load_script_text(c.script, "t", err, sizeof err), -1);
        int same = std::strcmp(err, c.message) == 0;
        CHECK(same);
        if (!same)
            std::fprintf(stderr, "  got \"%s\", wanted \"%s\"\n", err, c.message);
    }
    char err[256] = "";
    CHECK_EQ(headless_load_script_file("no/such/script.txt", err, sizeof err), -1);
    CHECK(std::strstr(err, "cannot open") != nullptr);
    // Blank lines, comments and CRLF endings are fine.
    load("\r\n# comment\r\n  tap ENTER\r\nquit\r\n");
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_RETURN), 1);
    // A UTF-8 byte-order mark before the first line, and the longest wait.
    load("\xEF\xBB\xBFtap ENTER\nwait 100000000\n");
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_RETURN), 1);
}

struct NumberCase {
    const char* script;
    int max, min, cancel;
    int expected;
    int enter_down;  // ENTER still held when the box returns
};

static void test_number_box()
{
    const NumberCase cases[] = {
        {"text 42\ntap ENTER\n", 50, 0, TRUE, 42, 1},
        // Out of range: asked again until a value fits.
        {"text 60\ntap ENTER\nwait 300\ntext -1\ntap ENTER\nwait 300\ntext 7\ntap ENTER\n", 50, 0, TRUE, 7, 1},
        // Empty and a bare minus are no number: asked again.
        {"tap ENTER\nwait 300\ntext -\ntap ENTER\nwait 300\ntext 3\ntap ENTER\n", 9, 0, TRUE, 3, 1},
        {"text 12\ntap ESC\n", 50, 0, TRUE, 51, 0},
        // Cancelling off: ESC does nothing.
        {"text 1\ntap ESC\nwait 300\ntext 2\ntap ENTER\n", 255, 0, FALSE, 12, 1},
        {"quit\n", 12, 1, TRUE, 0, 0},
        {"text 5\n", 12, 1, FALSE, 0, 0},  // script ends: the window is gone
        // A minus sign only in front, at most nine digits, other characters ignored.
        {"text -12345678901\ntap ENTER\n", 2000000000, -2000000000, TRUE, -123456789, 1},
        {(const char*)u8"text 1-2a３\ntap ENTER\n", 1000, -1000, TRUE, 123, 1},
        {"text 123\ntap BACK\ntap BACK\ntext 9\ntap ENTER\n", 100, 0, TRUE, 19, 1},
        // Edited at the cursor; the sign goes only in front and nothing before it.
        {"text 4071\ntap LEFT\ntap LEFT\ntext 5\ntap ENTER\n", 1000000, -5000, FALSE, 40571, 1},
        {"text 12\ntap HOME\ntext -\ntap END\ntext -3\ntap ENTER\n", 1000, -1000, TRUE, -123, 1},
        {"text -12\ntap HOME\ntext 9-\ntap RIGHT\ntext 7\ntap ENTER\n", 1000, -1000, TRUE, -712, 1},
        {"text 567\ntap HOME\ntap DELETE\ntap RIGHT\ntap BACK\ntap BACK\ntext 1\ntap ENTER\n", 100, 0, TRUE, 17, 1},
        // Nine digits at most, wherever the cursor stands.
        {"text 123456789\ntap HOME\ntext 5\ntap ENTER\n", 2000000000, 0, TRUE, 123456789, 1},
    };
    for (const NumberCase& c : cases) {
        load(c.script);
        ClearInputCharBuf();
        int v = KeyInputNumber(100, 230, c.max, c.min, c.cancel);
        CHECK_EQ(v, c.expected);
        CHECK_EQ(CheckHitKey(KEY_INPUT_RETURN), c.enter_down);
        if (v != c.expected)
            std::fprintf(stderr, "  script \"%s\"\n", c.script);
    }
    // An ENTER pressed before the box opened does not confirm it, and typed
    // text waits for the box.
    load("tap ENTER\ntext 4\ntap ENTER\n");
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_RETURN), 1);
    pump(20);
    CHECK_EQ(CheckHitKey(KEY_INPUT_RETURN), 0);
    CHECK_EQ(KeyInputNumber(0, 0, 100, 0, TRUE), 4);
    // Text with no box to read it gives up after a minute of game time.
    load("text 4\n");
    CHECK_EQ(pump(70000), -1);

    // The box is drawn over the last frame and leaves it as it was around it.
    load("text 8\nframes 2\ntap ENTER\n");
    ClearDrawScreen();
    DrawBox(0, 0, SCREEN_W, SCREEN_H, GetColor(0, 50, 0), TRUE);
    CHECK_EQ(KeyInputNumber(200, 300, 9, 0, TRUE), 8);
    CHECK_EQ(g_framebuffer[250][150], 0x003200u);
    int ink = 0;
    for (int y = 300; y < 316; ++y)
        for (int x = 200; x < 208; ++x)
            ink += g_framebuffer[y][x] != 0x003200u;
    CHECK(ink > 0);

    // A box asked again is drawn over the screen as it was before the first
    // ask: "-5001" refused, then "0" shows "0" alone, whatever width the
    // refused text had.
    load("text -5001\ntap ENTER\nwait 300\ntext 0\ntap ENTER\n");
    DrawBox(0, 0, SCREEN_W, SCREEN_H, GetColor(0, 50, 0), TRUE);
    CHECK_EQ(KeyInputNumber(100, 300, 1000000, -5000, FALSE), 0);
    int left_over = 0;
    ink = 0;
    for (int y = 300; y < 316; ++y) {
        for (int x = 100; x < 108; ++x)
            ink += g_framebuffer[y][x] != 0x003200u;
        for (int x = 108; x < 100 + 11 * 8; ++x)
            left_over += g_framebuffer[y][x] != 0x003200u;
    }
    CHECK(ink > 0);
    CHECK_EQ(left_over, 0);
}

static void test_text_box()
{
    char buf[13];
    // 12 bytes: whole characters only; a wide one that no longer fits is refused
    // and a narrow one after it still goes in.
    std::strcpy(buf, "old");
    load(u8"text abcあいうえおか\ntext d\ntext e\ntap ENTER\n");
    CHECK_EQ(KeyInputString(10, 680, 12, buf, TRUE), 1);
    CHECK(std::strcmp(buf, "abcあいうえd") == 0);
    CHECK_EQ(std::strlen(buf), (size_t)12);
    CHECK_EQ(CheckHitKey(KEY_INPUT_RETURN), 1);

    // Characters CP932 cannot hold are refused; half-width katakana are one byte.
    load(u8"text a😀b한ｶ\ntap ENTER\n");
    CHECK_EQ(KeyInputString(10, 680, 12, buf, TRUE), 1);
    CHECK(std::strcmp(buf, "abｶ") == 0);

    // BackSpace takes a whole character.
    load(u8"text 監督x\ntap BACK\ntap BACK\ntext 部\ntap ENTER\n");
    CHECK_EQ(KeyInputString(0, 0, 12, buf, TRUE), 1);
    CHECK(std::strcmp(buf, "監部") == 0);

    // ESC cancels and leaves the buffer alone; with cancelling off it is ignored.
    std::strcpy(buf, "keep");
    load("text xyz\ntap ESC\n");
    CHECK_EQ(KeyInputString(0, 0, 12, buf, TRUE), 2);
    CHECK(std::strcmp(buf, "keep") == 0);
    load("text x\ntap ESC\ntext y\ntap ENTER\n");
    CHECK_EQ(KeyInputString(0, 0, 12, buf, FALSE), 1);
    CHECK(std::strcmp(buf, "xy") == 0);
    load("text x\n");
    CHECK_EQ(KeyInputString(0, 0, 12, buf, TRUE), -1);
    CHECK(std::strcmp(buf, "xy") == 0);
    CHECK_EQ(KeyInputString(0, 0, 0, buf, TRUE), -1);
}

// Editing at the cursor: the arrows, Home and End move it by whole characters,
// BackSpace and Delete take the character before and after it, typed text
// goes in where it stands and the byte limit holds there too.
static void test_text_box_cursor()
{
    struct {
        const char8_t* script;
        const char* expected;
    } cases[] = {
        {u8"text ab監cd\ntap HOME\ntap RIGHT\ntap DELETE\ntap RIGHT\ntext 督\ntap END\ntap BACK\n"
         u8"tap LEFT\ntext Z\ntap ENTER\n",
         "a監督Zc"},
        // Left over a double-byte character, Delete of one, BackSpace at the start does nothing.
        {u8"text 山田x\ntap LEFT\ntap LEFT\ntap DELETE\ntap HOME\ntap BACK\ntap RIGHT\ntext 本\ntap ENTER\n",
         "山本x"},
        // The cursor stops at both ends; Delete at the end does nothing.
        {u8"text ab\ntap RIGHT\ntap DELETE\ntap HOME\ntap LEFT\ntext 1\ntap ENTER\n", "1ab"},
        // Full: a wide character in the middle is refused, a narrow one still fits.
        {u8"text あいうえおか\ntap HOME\ntap RIGHT\ntext 監d\ntap ENTER\n", "あいうえおか"},
        {u8"text あいうえおx\ntap HOME\ntap RIGHT\ntext 監de\ntap ENTER\n", "あdいうえおx"},
    };
    char buf[13];
    for (const auto& c : cases) {
        std::strcpy(buf, "old");
        load(c.script);
        CHECK_EQ(KeyInputString(10, 680, 12, buf, TRUE), 1);
        int same = std::strcmp(buf, c.expected) == 0;
        CHECK(same);
        if (!same)
            std::fprintf(stderr, "  script \"%s\": got \"%s\"\n", (const char*)c.script, buf);
    }
    // Editing then ESC leaves the old text.
    std::strcpy(buf, "keep");
    load(u8"text 監督\ntap LEFT\ntap BACK\ntap ESC\n");
    CHECK_EQ(KeyInputString(10, 680, 12, buf, TRUE), 2);
    CHECK(std::strcmp(buf, "keep") == 0);

    // The cursor is drawn where it stands: after "ab" and one step left, at
    // x + 8, a full-height bar; nothing of it after the text.
    int h = MakeKeyInput(12, TRUE, FALSE, FALSE);
    load("text ab\ntap LEFT\nwait 1000\n");
    SetActiveKeyInput(h);
    pump(10);
    CHECK_EQ(CheckKeyInput(h), 0);
    while ((platform_now_ms() / 500) % 2 != 0)
        Sleep(10);
    ClearDrawScreen();
    DrawKeyInputString(100, 300, h);
    int bar = 0, after = 0;
    for (int y = 300; y < 316; ++y) {
        bar += g_framebuffer[y][108] == 0xFFFFFFu && g_framebuffer[y][109] == 0xFFFFFFu;
        after += g_framebuffer[y][116] == 0xFFFFFFu && g_framebuffer[y][117] == 0xFFFFFFu;
    }
    CHECK_EQ(bar, 16);
    CHECK(after < 16);
    char out[13];
    GetKeyInputString(out, h);
    CHECK(std::strcmp(out, "ab") == 0);
    DeleteKeyInput(h);
}

// The cursor's full-height bar at x, drawn by the field at (100, 300).
static int cursor_bar_at(int handle, int x)
{
    ClearDrawScreen();
    DrawKeyInputString(100, 300, handle);
    int bar = 0;
    for (int y = 300; y < 316; ++y)
        bar += g_framebuffer[y][x] == 0xFFFFFFu && g_framebuffer[y][x + 1] == 0xFFFFFFu;
    return bar == 16;
}

// Sleeps until the blink's off half-second, at least ms from now.
static void sleep_to_off_phase(int ms)
{
    Sleep(ms);
    while ((platform_now_ms() / 500) % 2 == 0)
        Sleep(10);
}

// The cursor blinks while the field takes keys; after 5 s without one it
// stays shown and no longer asks for the picture to change, and the next key
// starts the blink again.
static void test_cursor_blink()
{
    int h = MakeKeyInput(12, TRUE, FALSE, FALSE);
    load("text ab\nwait 20000\n");
    SetActiveKeyInput(h);
    pump(10);
    CHECK_EQ(CheckKeyInput(h), 0);  // takes the typed text
    uint64_t keyed = platform_now_ms();
    sleep_to_off_phase(0);
    g_picture_due_ms = 0;
    CHECK(!cursor_bar_at(h, 116));
    CHECK(g_picture_due_ms > platform_now_ms());
    sleep_to_off_phase((int)(keyed + 4000 - platform_now_ms()));
    CHECK(platform_now_ms() - keyed < 5000);
    CHECK(!cursor_bar_at(h, 116));
    sleep_to_off_phase((int)(keyed + 5000 - platform_now_ms()));
    g_picture_due_ms = 0;
    CHECK(cursor_bar_at(h, 116));
    CHECK_EQ(g_picture_due_ms, 0u);
    Sleep(500);
    CHECK(cursor_bar_at(h, 116));
    // A key: blinking again, the bar after the new character.
    load("text c\nwait 20000\n");
    pump(10);
    CHECK_EQ(CheckKeyInput(h), 0);
    sleep_to_off_phase(0);
    CHECK(!cursor_bar_at(h, 124));
    char out[13];
    GetKeyInputString(out, h);
    CHECK(std::strcmp(out, "abc") == 0);
    DeleteKeyInput(h);
}

// The game-driven field: Make, SetActive, SetKeyInputString, CheckKeyInput in a loop.
static int run_field(int handle, char* out)
{
    int state;
    for (;;) {
        state = CheckKeyInput(handle);
        if (state != 0)
            break;
        DrawKeyInputModeString(640, 480);
        DrawKeyInputString(280, 417, handle);
        ScreenFlip();
        if (ProcessMessage() != 0)
            return -1;
    }
    GetKeyInputString(out, handle);
    return state;
}

static void test_fields()
{
    char out[81];
    int h = MakeKeyInput(12, TRUE, FALSE, FALSE);
    CHECK(h >= 0);
    load(u8"tap BACK\ntext 郎X\ntap ENTER\n");
    SetActiveKeyInput(h);
    SetKeyInputString("山田太郎", h);
    CHECK_EQ(run_field(h, out), 1);
    CHECK(std::strcmp(out, "山田太郎X") == 0);
    // Preset text leaves the cursor at its end; edits go in where it moves.
    load(u8"tap LEFT\ntap LEFT\ntext 次\ntap HOME\ntap DELETE\ntap ENTER\n");
    SetActiveKeyInput(h);
    SetKeyInputString("山田太郎", h);
    CHECK_EQ(run_field(h, out), 1);
    CHECK(std::strcmp(out, "田次太郎") == 0);

    // A lead byte without its trail byte in preset text (a damaged file) is
    // left out: nothing typed next to it becomes its trail byte.
    const struct {
        const char* preset;
        const char8_t* script;
        const char* expected;
    } strays[] = {
        {"x\x82 ", u8"tap LEFT\ntext A\ntap ENTER\n", "xA "},
        {"x\x82", u8"text A\ntap ENTER\n", "xA"},
        {"\x82\x7F\x82", u8"tap HOME\ntap DELETE\ntext \u30A2\ntap ENTER\n", "\x83\x41"},
    };
    for (const auto& c : strays) {
        load(c.script);
        SetActiveKeyInput(h);
        SetKeyInputString(c.preset, h);
        CHECK_EQ(run_field(h, out), 1);
        int same = std::strcmp(out, c.expected) == 0;
        CHECK(same);
        if (!same)
            std::fprintf(stderr, "  preset with a stray lead byte: got %zu bytes\n", std::strlen(out));
    }

    // Preset text longer than the field is cut on a character boundary.
    SetKeyInputString("abcde山田太郎", h);
    GetKeyInputString(out, h);
    CHECK(std::strcmp(out, "abcde山田太") == 0);

    // ESC: state 2; a fresh SetActiveKeyInput starts typing again.
    load("tap ESC\n");
    SetActiveKeyInput(h);
    CHECK_EQ(run_field(h, out), 2);
    load("text Q\ntap ENTER\n");
    SetActiveKeyInput(h);
    CHECK_EQ(run_field(h, out), 1);
    CHECK(std::strcmp(out, "abcde山田太Q") == 0);
    // The window gone, and bad handles: -1.
    load("quit\n");
    SetActiveKeyInput(h);
    CHECK_EQ(run_field(h, out), -1);
    CHECK_EQ(CheckKeyInput(h), -1);
    CHECK_EQ(DeleteKeyInput(h), 0);
    CHECK_EQ(CheckKeyInput(h), -1);
    CHECK_EQ(CheckKeyInput(-1), -1);
    CHECK_EQ(GetKeyInputString(out, 99), -1);

    // Digits-only and single-byte-only fields.
    struct {
        int max_bytes, single_byte_only, digits_only;
        const char8_t* script;
        const char* expected;
    } kinds[] = {{4, TRUE, TRUE, u8"text 1a2あ3ESC45\ntap ESC\ntap ENTER\n", "1234"},
                 {80, TRUE, FALSE, u8"text aあｱb\ntap ENTER\n", "aｱb"}};
    for (const auto& k : kinds) {
        int f = MakeKeyInput(k.max_bytes, FALSE, k.single_byte_only, k.digits_only);
        load(k.script);
        SetActiveKeyInput(f);
        CHECK_EQ(run_field(f, out), 1);
        CHECK(std::strcmp(out, k.expected) == 0);
        DeleteKeyInput(f);
    }
}

// A key that types nothing (UP), pressed between two typed characters while
// the game was busy, all in one pump: a screen with an active text field
// sees UP after the first character went in and before the second does; the
// field takes both characters, and their keys never show as down.
static void test_key_between_typed_characters()
{
    load("wait 100000\n");
    int h = MakeKeyInput(12, TRUE, FALSE, FALSE);
    SetActiveKeyInput(h);
    pump(1);
    const struct {
        int key;
        char typed;
    } keys[] = {{KEY_INPUT_A, 'a'}, {KEY_INPUT_UP, 0}, {KEY_INPUT_B, 'b'}};
    for (const auto& k : keys) {
        platform_key_event(k.key, 1);
        if (k.typed)
            platform_push_char((uint32_t)k.typed, 1);
        platform_key_event(k.key, 0);
    }
    int up_presses = 0, up_was_down = 0, letters_down = 0;
    char text_at_up[13] = "", text[13] = "";
    for (int pass = 0; pass < 20; ++pass) {
        pump(1);
        CheckKeyInput(h);
        int up = CheckHitKey(KEY_INPUT_UP);
        if (up && !up_was_down) {
            ++up_presses;
            GetKeyInputString(text_at_up, h);
        }
        up_was_down = up;
        letters_down += CheckHitKey(KEY_INPUT_A) + CheckHitKey(KEY_INPUT_B);
    }
    GetKeyInputString(text, h);
    CHECK_EQ(up_presses, 1);
    CHECK(std::strcmp(text_at_up, "a") == 0);
    CHECK(std::strcmp(text, "ab") == 0);
    CHECK_EQ(letters_down, 0);
    DeleteKeyInput(h);
}

// Two clicks at two places while the game was busy, all in one pump: as when
// clicked slowly, the second reaches the screen the first one opened. The
// first screen waits for the release, then pauses without looking; the next
// one waits for everything to be up, then for a fresh press, and reads the
// button still down where the second click was made.
static void test_second_click_after_screen_change()
{
    load("wait 100000\n");
    pump(1);
    platform_button_event(MOUSE_INPUT_LEFT, 1, 10, 10);
    platform_button_event(MOUSE_INPUT_LEFT, 0, 10, 10);
    platform_pointer_event(500, 400);
    platform_button_event(MOUSE_INPUT_LEFT, 1, 500, 400);
    platform_button_event(MOUSE_INPUT_LEFT, 0, 500, 400);
    int x = 0, y = 0, passes = 0;
    pump(1);
    while (!(GetMouseInput() & MOUSE_INPUT_LEFT) && passes++ < 20)
        pump(1);
    GetMousePoint(&x, &y);
    CHECK(x == 10 && y == 10);
    while ((GetMouseInput() & MOUSE_INPUT_LEFT) && passes++ < 40)
        pump(1);
    WaitTimer(200);
    while (CheckHitKeyAll() != 0 && passes++ < 60)
        pump(1);
    while (CheckHitKeyAll() == 0 && passes++ < 80)
        pump(1);
    CHECK(GetMouseInput() & MOUSE_INPUT_LEFT);
    GetMousePoint(&x, &y);
    CHECK(x == 500 && y == 400);
}

// Chords made while the game was busy: the chord keys pressed, the other
// released and the chord key let go, all in one pump, or with the chord key
// pressed a pump before (and looked at then). The game's looks see both down
// together, and never the other alone after the chord key went: CTRL+RIGHT,
// and SHIFT+click, seen at the click's place though the pointer moved on.
static void test_quick_chords()
{
    for (int chord_early = 0; chord_early < 2; ++chord_early) {
        load("wait 100000\n");
        pump(1);
        platform_key_event(KEY_INPUT_LCONTROL, 1);
        if (chord_early) {
            pump(1);
            CHECK_EQ(CheckHitKey(KEY_INPUT_RIGHT), 0);
            CHECK_EQ(CheckHitKey(KEY_INPUT_LCONTROL), 1);
        }
        platform_key_event(KEY_INPUT_RIGHT, 1);
        platform_key_event(KEY_INPUT_LCONTROL, 0);
        platform_key_event(KEY_INPUT_RIGHT, 0);
        int together = 0, right_alone = 0;
        for (int pass = 0; pass < 20; ++pass) {
            pump(1);
            int right = CheckHitKey(KEY_INPUT_RIGHT);
            int ctrl = CheckHitKey(KEY_INPUT_LCONTROL);
            together += right && ctrl;
            right_alone += right && !ctrl;
        }
        CHECK(together > 0);
        CHECK_EQ(right_alone, 0);
        if (!together || right_alone)
            std::fprintf(stderr, "  CTRL+RIGHT, CTRL a pump early %d: together %d, RIGHT alone %d\n",
                         chord_early, together, right_alone);

        ClearInputCharBuf();
        platform_pointer_event(10, 10);
        pump(1);
        platform_key_event(KEY_INPUT_LSHIFT, 1);
        if (chord_early) {
            pump(1);
            CHECK_EQ(GetMouseInput(), 0);
            CHECK_EQ(CheckHitKey(KEY_INPUT_LSHIFT), 1);
        }
        platform_button_event(MOUSE_INPUT_LEFT, 1, 300, 400);
        platform_button_event(MOUSE_INPUT_LEFT, 0, 300, 400);
        platform_pointer_event(20, 30);
        platform_key_event(KEY_INPUT_LSHIFT, 0);
        int shift_clicks = 0, wrong_clicks = 0;
        for (int pass = 0; pass < 20; ++pass) {
            pump(1);
            int left = (GetMouseInput() & MOUSE_INPUT_LEFT) != 0;
            int shift = CheckHitKey(KEY_INPUT_LSHIFT);
            int x = 0, y = 0;
            GetMousePoint(&x, &y);
            int at_click = x == 300 && y == 400;
            shift_clicks += left && shift && at_click;
            wrong_clicks += left && !(shift && at_click);
        }
        CHECK(shift_clicks > 0);
        CHECK_EQ(wrong_clicks, 0);
        if (!shift_clicks || wrong_clicks)
            std::fprintf(stderr, "  SHIFT+click, SHIFT a pump early %d: with SHIFT at its place %d, else %d\n",
                         chord_early, shift_clicks, wrong_clicks);
    }
}

// A screen whose rows act when a key (P, A) or the left button comes up:
// each waits in a loop for its own key or button to be released, looking at
// nothing else, as the game's screens do. Changes come at given pumps.
struct TimedChange {
    int at;    // pump
    int key;   // 0: the left button
    int down;
};
static const TimedChange* s_changes = nullptr;
static int s_change_count = 0, s_ticks = 0;

static int tick()
{
    for (int i = 0; i < s_change_count; ++i)
        if (s_changes[i].at == s_ticks) {
            if (s_changes[i].key)
                platform_key_event(s_changes[i].key, s_changes[i].down);
            else
                platform_button_event(MOUSE_INPUT_LEFT, s_changes[i].down, 10, 10);
        }
    ++s_ticks;
    return pump(1);
}

static int acted_on_release(int key)
{
    if (!CheckHitKey(key))
        return 0;
    while (CheckHitKey(key))
        if (tick() != 0 || s_ticks > 1000)  // stuck: never let go
            return 0;
    return 1;
}

static int acted_on_click()
{
    if (!(GetMouseInput() & MOUSE_INPUT_LEFT))
        return 0;
    while (GetMouseInput() & MOUSE_INPUT_LEFT)
        if (tick() != 0 || s_ticks > 1000)
            return 0;
    return 1;
}

// A key tapped while another key or the button is held acts as when typed
// apart: both act once, whether the tap comes in one moment with the other's
// release or spread over many pumps. A key the screen never reads, tapped
// the same way, is still passed over.
static void test_nested_taps()
{
    enum { P = KEY_INPUT_P, A = KEY_INPUT_A, K = KEY_INPUT_K };
    static const TimedChange held_p_burst[] = {{2, P, 1}, {10, A, 1}, {10, A, 0}, {10, P, 0}};
    static const TimedChange held_p_slow[] = {{2, P, 1}, {10, A, 1}, {20, A, 0}, {30, P, 0}};
    static const TimedChange rolled[] = {{2, P, 1}, {10, A, 1}, {10, P, 0}, {10, A, 0}};
    static const TimedChange held_button[] = {{2, 0, 1}, {10, A, 1}, {10, A, 0}, {10, 0, 0}};
    static const TimedChange held_button_slow[] = {{2, 0, 1}, {10, P, 1}, {20, P, 0}, {30, 0, 0}};
    static const TimedChange apart[] = {{2, P, 1}, {10, P, 0}, {20, A, 1}, {30, A, 0}};
    static const TimedChange unread[] = {{2, P, 1}, {10, K, 1}, {10, K, 0}, {10, P, 0}};
    // K (never read) tapped and A pressed while the button is held: the
    // button's release still comes, and A then acts.
    static const TimedChange unread_then_press[] = {{2, 0, 1}, {10, K, 1}, {10, K, 0}, {10, A, 1}, {20, 0, 0},
                                                    {30, A, 0}};
    const struct {
        const char* what;
        const TimedChange* changes;
        int count;
        int p, a, clicks;
    } cases[] = {
        {"A tapped while P is held, all in one pump", held_p_burst, 4, 1, 1, 0},
        {"A tapped while P is held, one change a pump", held_p_slow, 4, 1, 1, 0},
        {"A pressed while P is held, P let go first", rolled, 4, 1, 1, 0},
        {"A tapped while the button is held", held_button, 4, 0, 1, 1},
        {"P tapped while the button is held, slowly", held_button_slow, 4, 1, 0, 1},
        {"P and A typed apart", apart, 4, 1, 1, 0},
        {"K, never read, tapped while P is held", unread, 4, 1, 0, 0},
        {"K tapped and A pressed while the button is held", unread_then_press, 6, 0, 1, 1},
    };
    for (const auto& c : cases) {
        load("wait 100000\n");
        platform_release_all();
        s_changes = c.changes;
        s_change_count = c.count;
        s_ticks = 0;
        int p = 0, a = 0, clicks = 0;
        while (s_ticks < 200) {
            p += acted_on_release(P);
            a += acted_on_release(A);
            clicks += acted_on_click();
            if (tick() != 0)
                break;
        }
        int k_down = g_key_down[K];
        CHECK(p == c.p && a == c.a && clicks == c.clicks && k_down == 0);
        if (p != c.p || a != c.a || clicks != c.clicks || k_down)
            std::fprintf(stderr, "  %s: P %d, A %d, clicks %d, K down %d\n", c.what, p, a, clicks, k_down);
    }
    s_changes = nullptr;
    s_change_count = 0;
}

// Rows that act on every pass while UP or SPACE is held, then wait 200 ms,
// and one that acts when E comes up: another key pressed just before UP is
// let go, one the screen never reads (K) or one it does, never makes UP act
// once more, and that key acts as typed.
static void test_held_key_stops_when_let_go()
{
    const struct {
        const char* script;
        int space_acts, e_acts;
    } cases[] = {
        {"press UP\nwait 500\nrelease UP\nwait 1000\n", 0, 0},
        {"press UP\nwait 490\npress K\nwait 10\nrelease UP\nwait 10\nrelease K\nwait 1000\n", 0, 0},
        {"press UP\nwait 490\npress SPACE\nwait 10\nrelease UP\nwait 10\nrelease SPACE\nwait 1000\n", 1, 0},
        {"press UP\nwait 495\npress SPACE\nrelease UP\nrelease SPACE\nwait 1000\n", 1, 0},
        {"press UP\nwait 490\npress E\nwait 10\nrelease UP\nwait 10\nrelease E\nwait 1000\n", 0, 1},
    };
    int steps_alone = -1;
    for (const auto& c : cases) {
        load(c.script);
        platform_release_all();
        uint64_t end = headless_clock_ms() + 1200;
        int steps = 0, space_acts = 0, e_acts = 0;
        while (headless_clock_ms() < end) {
            if (CheckHitKey(KEY_INPUT_UP)) {
                ++steps;
                WaitTimer(200);
            }
            if (CheckHitKey(KEY_INPUT_SPACE)) {
                ++space_acts;
                WaitTimer(200);
            }
            e_acts += key_released(KEY_INPUT_E);
            if (pump(1) != 0)
                break;
        }
        if (steps_alone < 0)
            steps_alone = steps;
        int ok = steps == steps_alone && steps >= 2 && space_acts == c.space_acts && e_acts == c.e_acts;
        CHECK(ok);
        if (!ok)
            std::fprintf(stderr, "  script \"%s\": UP acted %d times (alone %d), SPACE %d, E %d\n", c.script, steps,
                         steps_alone, space_acts, e_acts);
    }
    // SHIFT and UP held, SPACE pressed, SHIFT and UP let go, in one pump:
    // SHIFT waits for the game to see SPACE with it, UP is up at once.
    load("wait 100000\n");
    platform_release_all();
    platform_key_event(KEY_INPUT_LSHIFT, 1);
    platform_key_event(KEY_INPUT_UP, 1);
    pump(1);
    CHECK(CheckHitKey(KEY_INPUT_LSHIFT) && CheckHitKey(KEY_INPUT_UP) && !CheckHitKey(KEY_INPUT_SPACE));
    pump(1);
    platform_key_event(KEY_INPUT_SPACE, 1);
    platform_key_event(KEY_INPUT_LSHIFT, 0);
    platform_key_event(KEY_INPUT_UP, 0);
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_UP), 0);
    CHECK(CheckHitKey(KEY_INPUT_LSHIFT) && CheckHitKey(KEY_INPUT_SPACE));
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_LSHIFT), 0);
}

// A row that acts while RIGHT is held and then waits out its repeat
// interval, and one for SPACE. Held on, RIGHT repeats as after a plain wait
// of 200 ms; twenty taps queued in one moment each act once, one a pass,
// and SPACE after them acts at once, not after twenty intervals.
static void test_repeat_wait()
{
    int held_acts[2] = {0, 0};
    for (int plain = 0; plain < 2; ++plain) {
        load("press RIGHT\nwait 1000\nrelease RIGHT\nwait 100000\n");
        platform_release_all();
        uint64_t end = headless_clock_ms() + 1500;
        while (headless_clock_ms() < end) {
            if (CheckHitKey(KEY_INPUT_RIGHT)) {
                ++held_acts[plain];
                if (plain)
                    WaitTimer(200);
                else
                    platform_wait_repeat(200);
            }
            pump(1);
        }
    }
    CHECK(held_acts[0] == held_acts[1] && held_acts[0] >= 5 && held_acts[0] <= 6);
    if (held_acts[0] != held_acts[1])
        std::fprintf(stderr, "  RIGHT held 1 s acted %d times, %d with a plain wait\n", held_acts[0], held_acts[1]);

    // The same button held on a spot: it repeats until let go.
    load("wait 100000\n");
    platform_release_all();
    platform_button_event(MOUSE_INPUT_LEFT, 1, 10, 10);
    pump(1);
    uint64_t t0 = headless_clock_ms();
    int clicks = 0;
    while (headless_clock_ms() < t0 + 1000) {
        if (GetMouseInput() & MOUSE_INPUT_LEFT) {
            ++clicks;
            if (clicks == 3)
                platform_button_event(MOUSE_INPUT_LEFT, 0, 10, 10);
            platform_wait_repeat(200);
        }
        pump(1);
    }
    CHECK_EQ(clicks, 3);
    CHECK(headless_clock_ms() - t0 >= 1000);

    platform_release_all();
    for (int i = 0; i < 20; ++i) {
        platform_key_event(KEY_INPUT_RIGHT, 1);
        platform_key_event(KEY_INPUT_RIGHT, 0);
    }
    platform_key_event(KEY_INPUT_SPACE, 1);
    platform_key_event(KEY_INPUT_SPACE, 0);
    t0 = headless_clock_ms();
    int steps = 0, space_acts = 0;
    uint64_t space_at = 0;
    while (headless_clock_ms() < t0 + 6000) {
        if (CheckHitKey(KEY_INPUT_RIGHT)) {
            ++steps;
            platform_wait_repeat(200);
        }
        if (CheckHitKey(KEY_INPUT_SPACE)) {
            if (space_acts++ == 0)
                space_at = headless_clock_ms();
            platform_wait_repeat(200);
        }
        pump(1);
    }
    CHECK_EQ(steps, 20);
    CHECK_EQ(space_acts, 1);
    CHECK(space_at > t0 && space_at - t0 < 200);
    if (space_at - t0 >= 200)
        std::fprintf(stderr, "  SPACE after twenty taps acted %d ms after them\n", (int)(space_at - t0));
}

static void test_wait_key_and_timer()
{
    // WaitKey waits for everything to be released first, then for a fresh press.
    load("press A\nwait 50\nrelease A\nwait 50\nclick 1 1\n");
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_A), 1);
    uint64_t t0 = headless_clock_ms();
    CHECK_EQ(WaitKey(), 0);  // a click: no key code
    CHECK(headless_clock_ms() - t0 >= 100);
    load("wait 20\ntap SPACE\n");
    CHECK_EQ(WaitKey(), KEY_INPUT_SPACE);
    load("quit\n");
    CHECK_EQ(WaitKey(), -1);
    // WaitTimer advances game time and keeps the script going.
    load("wait 100\ntap A\nwait 1000\n");
    t0 = headless_clock_ms();
    CHECK_EQ(WaitTimer(150), 0);
    CHECK(headless_clock_ms() - t0 >= 150);
    // A tap made while nobody looks stays down until the game polls.
    CHECK_EQ(CheckHitKey(KEY_INPUT_A), 1);
    pump(1);
    CHECK_EQ(CheckHitKey(KEY_INPUT_A), 0);
    CHECK_EQ(GetActiveFlag(), 1);
    ChangeWindowMode(TRUE);
    CHECK_EQ(GetWindowModeFlag(), 1);
}

// A page shown after a click's action (a message and "Hit any key"), with a
// key tapped or a click made while the action's wait still ran: the page
// takes it as the press it waits for, as when typed slowly, rather than
// waiting for it to come up and then for another.
static void test_wait_key_after_action()
{
    const struct {
        const char* second;
        int key;
    } cases[] = {{"tap SPACE\n", KEY_INPUT_SPACE}, {"click 300 300\n", 0}};
    for (const auto& c : cases) {
        load((std::string("click 10 10\n") + c.second + "wait 1000\n").c_str());
        int passes = 0;
        while (wait_click_in_rect(0, 0, 20, 20) != 1 && passes++ < 20)
            pump(1);
        CHECK_EQ(platform_wait_repeat(200), 0);
        CHECK_EQ(WaitKey(), c.key);
    }
}

int main()
{
    CHECK_EQ(DxLib_Init(), 0);
    test_script_keys_and_mouse();
    test_screen_loop();
    test_key_names();
    test_time_frames_and_shots();
    test_script_errors();
    test_number_box();
    test_text_box();
    test_text_box_cursor();
    test_cursor_blink();
    test_fields();
    test_key_between_typed_characters();
    test_second_click_after_screen_change();
    test_quick_chords();
    test_nested_taps();
    test_held_key_stops_when_let_go();
    test_repeat_wait();
    test_wait_key_and_timer();
    test_wait_key_after_action();
    DxLib_End();
    return check_summary();
}
