// Input helpers against a scripted fake of the platform's input calls: each
// message pump moves the fake to the next state of the case's timeline.
#include <cstdio>
#include <vector>

#include "core/game_values.h"
#include "core/input.h"
#include "platform/platform.h"
#include "tests/check.h"

struct InputState {
    int buttons;
    int x, y;
    int key_down;  // the one key of the case (scan code 28) held
};

enum { MAX_STEPS = 8 };

static InputState timeline[MAX_STEPS];
static int timeline_len;
static int step;
static int pumps;
static int pump_fails_at = -1;  // pump number that reports the window gone
static int window_flag = 1;
static int active_flag = 1;
static int char_buf_clears;

static const InputState& now()
{
    return timeline[step < timeline_len ? step : timeline_len - 1];
}

int ProcessMessage()
{
    if (pumps++ == pump_fails_at)
        return -1;
    if (step < timeline_len - 1)
        ++step;
    return 0;
}
void Sleep(unsigned) {}
int GetWindowModeFlag() { return window_flag; }
int GetActiveFlag() { return active_flag; }
int ClearInputCharBuf()
{
    ++char_buf_clears;
    return 0;
}
int GetMouseInput() { return now().buttons; }
int GetMousePoint(int* x, int* y)
{
    *x = now().x;
    *y = now().y;
    return 0;
}
int CheckHitKey(int key) { return key == 28 ? now().key_down : 0; }
// The screen start's calls, which these cases do not make.
int CheckHitKeyAll(int) { return now().buttons != 0 || now().key_down; }
int platform_held_from_before() { return CheckHitKeyAll(DX_CHECKINPUT_ALL); }

static void start(const std::vector<InputState>& states, int window = 1, int active = 1)
{
    timeline_len = 0;
    for (const InputState& s : states)
        timeline[timeline_len++] = s;
    step = pumps = char_buf_clears = 0;
    pump_fails_at = -1;
    window_flag = window;
    active_flag = active;
    game_mode = GAME_MODE_PLAYING;
}

enum { L = MOUSE_INPUT_LEFT, R = MOUSE_INPUT_RIGHT };

struct ClickCase {
    const char* what;
    std::vector<InputState> states;
    int window, active;
    int wait_result;   // wait_click_in_rect(100, 100, 200, 150)
    int check_result;  // check_mouse_in_rect on the first state
};

static void test_mouse_table()
{
    const ClickCase cases[] = {
        {"left click inside", {{L, 150, 120, 0}, {L, 150, 120, 0}, {0, 150, 120, 0}}, 1, 1, 1, 1},
        {"right click inside", {{R, 150, 120, 0}, {0, 150, 120, 0}}, 1, 1, 2, 2},
        {"press inside, released outside", {{L, 150, 120, 0}, {L, 250, 120, 0}, {0, 250, 120, 0}}, 1, 1, 0, 1},
        {"press outside, released inside", {{L, 99, 120, 0}, {0, 150, 120, 0}}, 1, 1, 0, 0},
        {"edge pixel x2,y2", {{L, 200, 150, 0}, {0, 200, 150, 0}}, 1, 1, 1, 1},
        {"edge pixel x1,y1", {{R, 100, 100, 0}, {0, 100, 100, 0}}, 1, 1, 2, 2},
        {"one past the edge", {{L, 201, 150, 0}, {0, 201, 150, 0}}, 1, 1, 0, 0},
        {"both buttons: left wins", {{L | R, 150, 120, 0}, {R, 150, 120, 0}, {0, 150, 120, 0}}, 1, 1, 1, 1},
        {"nothing pressed", {{0, 150, 120, 0}}, 1, 1, 0, 0},
        {"inactive window", {{L, 150, 120, 0}, {0, 150, 120, 0}}, 1, 0, 0, 0},
        {"full screen without focus counts", {{L, 150, 120, 0}, {0, 150, 120, 0}}, 0, 0, 1, 1},
    };
    for (const ClickCase& c : cases) {
        start(c.states, c.window, c.active);
        int got = check_mouse_in_rect(100, 100, 200, 150);
        if (got != c.check_result)
            std::fprintf(stderr, "check_mouse_in_rect: %s: %d\n", c.what, got);
        CHECK_EQ(got, c.check_result);
        start(c.states, c.window, c.active);
        got = wait_click_in_rect(100, 100, 200, 150);
        if (got != c.wait_result)
            std::fprintf(stderr, "wait_click_in_rect: %s: %d\n", c.what, got);
        CHECK_EQ(got, c.wait_result);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    }
    // The inactive case leaves the mouse state alone.
    mouse_x = -5;
    start({{L, 150, 120, 0}}, 1, 0);
    wait_click_in_rect(100, 100, 200, 150);
    CHECK_EQ(mouse_x, -5);
}

static void test_pump_failure()
{
    // The window goes while the button is held: no click, game_mode -1.
    start({{L, 150, 120, 0}, {L, 150, 120, 0}, {0, 150, 120, 0}});
    pump_fails_at = 0;
    CHECK_EQ(wait_click_in_rect(100, 100, 200, 150), 0);
    CHECK_EQ(game_mode, GAME_MODE_PUMP_FAILED);

    start({{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
    pump_fails_at = 1;
    CHECK_EQ(wait_key_release(28), 0);
    CHECK_EQ(game_mode, GAME_MODE_PUMP_FAILED);
}

static void test_keys()
{
    // Held for three pumps: check_key_down says 1 every time, the release wait once.
    start({{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
    CHECK_EQ(check_key_down(28), 1);
    CHECK_EQ(check_key_down(28), 1);
    CHECK_EQ(wait_key_release(28), 1);
    CHECK_EQ(pumps, 3);
    CHECK_EQ(wait_key_release(28), 0);
    CHECK_EQ(check_key_down(28), 0);
    CHECK_EQ(check_key_down(1), 0);

    // Inactive window: both return 0 and clear the typed characters.
    start({{0, 0, 0, 1}}, 1, 0);
    CHECK_EQ(check_key_down(28), 0);
    CHECK_EQ(wait_key_release(28), 0);
    CHECK_EQ(char_buf_clears, 2);
    CHECK_EQ(pumps, 0);
}

int main()
{
    test_mouse_table();
    test_pump_failure();
    test_keys();
    return check_summary();
}
