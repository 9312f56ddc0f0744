// The shared rows of the race view loops: one table, tested in its order
// every pass. A row acts once when its key is released, on every pass while
// its key is held (then waits out its repeat interval while the key stays
// held: a tap after it acts at the next pass), at once while pressed (Q), or
// on a left click released inside one of its rectangles.
#include "race_view/view_loop.h"

#include "core/game_values.h"
#include "core/input.h"
#include "platform/platform.h"
#include "race_view/view_keys.h"
#include "race_view/view_links.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"

// WHILE_HELD and WHEN_PRESSED share the default branch of row_fires and read the same plain key
// state. Only wait_ms in the table sets them apart: 50 or 200 ms for the held rows, 0 for Q.
enum ViewInput { ON_CLICK, ON_RELEASE, WHILE_HELD, WHEN_PRESSED };

// A condition is read when its row's turn comes, so a row above can open or close the ones below
// it in the same pass. SHIFT_DOWN and CTRL_DOWN do not exclude each other: RIGHT with both held
// moves the clock by 600 s in one row and, if still held after that row's wait, by 3600 s in a
// later one.
enum ViewRowWhen {
    ALWAYS,
    TOP_DOWN,           // the free top-down camera is on
    NOT_FIXED,          // outside fixed-point mode
    NO_MODIFIER,        // neither SHIFT nor CTRL down
    SHIFT_DOWN,
    CTRL_DOWN,
    VIEW_SWITCH,        // the race lets BackSpace switch the view
    IN_3D,              // the 3-D scene is shown
    IN_3D_NOT_FIXED,
};

// Click rows leave the keys at 0 and key rows leave the rectangles at zero. A twin of 0 means
// there is none, and row_fires then skips the second key test.
struct ViewKeyRow {
    int input;          // ViewInput
    int key, twin;      // scan codes; the twin is tested when the key did not act
    int rect[2][4];     // click rows: the two places of the button (x1, y1, x2, y2)
    int when;           // ViewRowWhen
    // A result of 0 ends the pass at once: the rows below are not tested and the view loop has to
    // return.
    int (*act)(const ViewLoopPass&);
    int wait_ms;        // after acting: the repeat interval while held
};

// Either SHIFT key counts. The state is read anew at each call, so a row tested after another
// row's wait sees the modifiers as they are then.
static int shift_down()
{
    return check_key_down(KEY_INPUT_LSHIFT) || check_key_down(KEY_INPUT_RSHIFT);
}

static int ctrl_down()
{
    return check_key_down(KEY_INPUT_LCONTROL) || check_key_down(KEY_INPUT_RCONTROL);
}

// ---- actions

static int act_info_panel(const ViewLoopPass&) { view_key_toggle_info_panel(); return 1; }
static int act_top_down(const ViewLoopPass&) { view_key_toggle_top_down(); return 1; }
static int act_heading(const ViewLoopPass&) { view_key_toggle_heading(); return 1; }
static int act_reset_top_down(const ViewLoopPass&) { view_key_reset_top_down(); return 1; }
// Both modifier states are handed on, so one W row covers every step size. The arrow keys instead
// use a separate row, with its own condition, for each size.
static int act_forward(const ViewLoopPass&) { view_key_move_top_down(1, shift_down(), ctrl_down()); return 1; }
static int act_backward(const ViewLoopPass&) { view_key_move_top_down(0, shift_down(), ctrl_down()); return 1; }
static int act_raise(const ViewLoopPass&) { view_key_raise_camera(1); return 1; }
static int act_lower(const ViewLoopPass&) { view_key_raise_camera(0); return 1; }
// The sub-screen's outcome is not returned here. If it sets game_mode to quit, the rest of the
// pass still runs and the loop condition of the view ends it.
static int act_graph(const ViewLoopPass& p) { p.race->graph(p); return 1; }
static int act_analysis(const ViewLoopPass& p) { p.race->analysis(p); return 1; }
static int act_leader(const ViewLoopPass&) { view_key_follow_leader(); return 1; }
static int act_player(const ViewLoopPass& p) { p.race->follow_player(p); return 1; }
static int act_standings(const ViewLoopPass& p) { p.race->standings(); return 1; }
static int act_entries(const ViewLoopPass& p) { p.race->entries(); return 1; }
static int act_course(const ViewLoopPass& p) { p.race->course_info(); return 1; }
static int act_view_3d(const ViewLoopPass&) { view_key_toggle_view_3d(); return 1; }
static int act_plus_minute(const ViewLoopPass&) { view_key_move_clock(60.0); return 1; }
static int act_minus_minute(const ViewLoopPass&) { view_key_move_clock(-60.0); return 1; }
static int act_plus_ten(const ViewLoopPass&) { view_key_move_clock(600.0); return 1; }
static int act_minus_ten(const ViewLoopPass&) { view_key_move_clock(-600.0); return 1; }
static int act_plus_hour(const ViewLoopPass&) { view_key_move_clock(3600.0); return 1; }
static int act_minus_hour(const ViewLoopPass&) { view_key_move_clock(-3600.0); return 1; }
static int act_order(const ViewLoopPass&) { view_key_toggle_fixed_point_order(); return 1; }
static int act_fixed_point_toggle(const ViewLoopPass&) { view_key_toggle_fixed_point(); return 1; }
static int act_zoom(const ViewLoopPass&) { view_key_toggle_zoom(); return 1; }
// The search for a target pumps messages itself, so its 0 has to reach run_view_key_rows unchanged
// for the view to end.
static int act_next(const ViewLoopPass& p) { return p.race->next_target(p); }
static int act_previous(const ViewLoopPass& p) { return p.race->previous_target(p); }
// Keys 4 and 6 have a row each although both only flip the same state: releasing both within one
// pass flips it twice and leaves it as it was.
static int act_direction(const ViewLoopPass&) { view_key_toggle_direction(); return 1; }
static int act_faster(const ViewLoopPass&) { view_key_change_speed(1); return 1; }
static int act_slower(const ViewLoopPass&) { view_key_change_speed(-1); return 1; }
// SPACE is a held row, so holding it past the 200 ms wait toggles the pause again on a later pass.
static int act_pause(const ViewLoopPass&) { view_key_toggle_pause(); return 1; }

static int act_fixed_point(const ViewLoopPass& p)
{
    // A cancelled prompt returns 1 without waiting, since no ENTER is pending then.
    if (!view_key_ask_fixed_point(p.leg_count, p.leg_length))
        return 1;
    // The ENTER that closed the number box must be used up here. Otherwise its release could reach
    // the ENTER test of run_replay_passes and close the replay.
    return wait_enter_press_and_release();
}

static int act_step(const ViewLoopPass&)
{
    if (!view_key_ask_seconds_per_frame())
        return 1;
    // Same reason as in act_fixed_point: the ENTER that confirmed the step must not count as the
    // key that leaves the view.
    return wait_enter_press_and_release();
}

#define NO_RECT {{0, 0, 0, 0}, {0, 0, 0, 0}}

// Order matters, because an action changes what the rows below it see. Releasing P turns the
// top-down camera on before Z, W, S, F and V are tested, BackSpace decides whether the number keys
// apply, and 7 or 9 can switch fixed-point mode before 8 and 2 are reached. The panel button has
// two places; the course button has one, so its rectangle is simply given twice.
static const ViewKeyRow view_key_rows[] = {
    {ON_CLICK, 0, 0, {{0, 140, 128, 156}, {888, 140, 1016, 156}}, ALWAYS, act_info_panel, 0},
    {ON_RELEASE, KEY_INPUT_P, 0, NO_RECT, ALWAYS, act_top_down, 0},
    {ON_RELEASE, KEY_INPUT_A, KEY_INPUT_D, NO_RECT, ALWAYS, act_heading, 0},
    {ON_RELEASE, KEY_INPUT_Z, 0, NO_RECT, TOP_DOWN, act_reset_top_down, 0},
    {WHILE_HELD, KEY_INPUT_W, 0, NO_RECT, TOP_DOWN, act_forward, 50},
    {WHILE_HELD, KEY_INPUT_S, 0, NO_RECT, TOP_DOWN, act_backward, 50},
    {WHILE_HELD, KEY_INPUT_F, 0, NO_RECT, TOP_DOWN, act_raise, 50},
    {WHILE_HELD, KEY_INPUT_V, 0, NO_RECT, TOP_DOWN, act_lower, 50},
    {ON_RELEASE, KEY_INPUT_G, 0, NO_RECT, NOT_FIXED, act_graph, 200},
    {ON_RELEASE, KEY_INPUT_B, 0, NO_RECT, ALWAYS, act_analysis, 200},
    {ON_RELEASE, KEY_INPUT_T, 0, NO_RECT, ALWAYS, act_leader, 0},
    {ON_RELEASE, KEY_INPUT_Y, 0, NO_RECT, ALWAYS, act_player, 0},
    {ON_RELEASE, KEY_INPUT_R, 0, NO_RECT, ALWAYS, act_standings, 200},
    {ON_RELEASE, KEY_INPUT_E, 0, NO_RECT, ALWAYS, act_entries, 200},
    {ON_CLICK, 0, 0, {{800, 30, 896, 46}, {800, 30, 896, 46}}, ALWAYS, act_course, 200},
    {ON_RELEASE, KEY_INPUT_BACK, 0, NO_RECT, VIEW_SWITCH, act_view_3d, 0},
    {WHILE_HELD, KEY_INPUT_RIGHT, 0, NO_RECT, NO_MODIFIER, act_plus_minute, 200},
    {WHILE_HELD, KEY_INPUT_LEFT, 0, NO_RECT, NO_MODIFIER, act_minus_minute, 200},
    {WHILE_HELD, KEY_INPUT_RIGHT, 0, NO_RECT, SHIFT_DOWN, act_plus_ten, 200},
    {WHILE_HELD, KEY_INPUT_LEFT, 0, NO_RECT, SHIFT_DOWN, act_minus_ten, 200},
    {WHILE_HELD, KEY_INPUT_RIGHT, 0, NO_RECT, CTRL_DOWN, act_plus_hour, 200},
    {WHILE_HELD, KEY_INPUT_LEFT, 0, NO_RECT, CTRL_DOWN, act_minus_hour, 200},
    {ON_RELEASE, KEY_INPUT_5, KEY_INPUT_NUMPAD5, NO_RECT, IN_3D, act_order, 0},
    {ON_RELEASE, KEY_INPUT_9, KEY_INPUT_NUMPAD9, NO_RECT, IN_3D, act_fixed_point, 0},
    {ON_RELEASE, KEY_INPUT_7, KEY_INPUT_NUMPAD7, NO_RECT, IN_3D, act_fixed_point_toggle, 0},
    {ON_RELEASE, KEY_INPUT_0, KEY_INPUT_NUMPAD0, NO_RECT, IN_3D, act_zoom, 0},
    {ON_RELEASE, KEY_INPUT_8, KEY_INPUT_NUMPAD8, NO_RECT, IN_3D_NOT_FIXED, act_previous, 0},
    {ON_RELEASE, KEY_INPUT_2, KEY_INPUT_NUMPAD2, NO_RECT, IN_3D_NOT_FIXED, act_next, 0},
    {ON_RELEASE, KEY_INPUT_4, KEY_INPUT_NUMPAD4, NO_RECT, IN_3D, act_direction, 0},
    {ON_RELEASE, KEY_INPUT_6, KEY_INPUT_NUMPAD6, NO_RECT, IN_3D, act_direction, 0},
    {WHILE_HELD, KEY_INPUT_UP, 0, NO_RECT, ALWAYS, act_faster, 200},
    {WHILE_HELD, KEY_INPUT_DOWN, 0, NO_RECT, ALWAYS, act_slower, 200},
    {WHILE_HELD, KEY_INPUT_SPACE, 0, NO_RECT, ALWAYS, act_pause, 200},
    {WHEN_PRESSED, KEY_INPUT_Q, 0, NO_RECT, ALWAYS, act_step, 0},
};

// Called before row_fires, so the key or click of a row that does not apply is not tested at all.
// ALWAYS has no case of its own and takes the default.
static int row_applies(const ViewKeyRow& row, const ViewLoopPass& p)
{
    switch (row.when) {
    case TOP_DOWN: return top_down_view == 1;
    case NOT_FIXED: return fixed_point_mode == 0;
    case NO_MODIFIER: return !shift_down() && !ctrl_down();
    case SHIFT_DOWN: return shift_down();
    case CTRL_DOWN: return ctrl_down();
    case VIEW_SWITCH: return p.race->switch_view;
    case IN_3D: return view_3d == 1;
    case IN_3D_NOT_FIXED: return view_3d == 1 && fixed_point_mode != 1;
    default: return 1;
    }
}

// The second rectangle or the twin key is tested only when the first did not fire, so a row acts
// at most once a pass even if, say, both A and D were released.
static int row_fires(const ViewKeyRow& row)
{
    switch (row.input) {
    case ON_CLICK:
        return wait_click_in_rect(row.rect[0][0], row.rect[0][1], row.rect[0][2], row.rect[0][3]) == 1 ||
               wait_click_in_rect(row.rect[1][0], row.rect[1][1], row.rect[1][2], row.rect[1][3]) == 1;
    case ON_RELEASE:
        return wait_key_release(row.key) || (row.twin && wait_key_release(row.twin));
    default:
        return check_key_down(row.key);
    }
}

// Acting does not end the scan: several rows can act in one pass, each with its own wait, and the
// frame is redrawn only after the last row. A row that returns 0 skips its wait too.
int run_view_key_rows(const ViewLoopPass& p)
{
    for (const ViewKeyRow& row : view_key_rows) {
        if (!row_applies(row, p) || !row_fires(row))
            continue;
        if (!row.act(p))
            return 0;
        if (row.wait_ms > 0)
            platform_wait_repeat(row.wait_ms);
    }
    return 1;
}

// Sleeping 1 ms keeps the wait loops from taking a whole processor core, and ProcessMessage keeps
// the window responding. A non-zero result means the program has to close.
static int pump()
{
    Sleep(1);
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

int wait_enter_press_and_release()
{
    // If ENTER is already down on entry this loop ends at once, and only the release is waited
    // for. If it is up, a full new press is needed.
    while (!check_key_down(KEY_INPUT_RETURN))
        if (!pump())
            return 0;
    while (check_key_down(KEY_INPUT_RETURN))
        if (!pump())
            return 0;
    return 1;
}

int finish_view_pass()
{
    // The clock moves after the keys were handled, so a speed or pause change counts in the same
    // pass. It also moves on a pass whose pump then fails.
    advance_race_clock();
    return pump();
}

void run_replay_passes(const ViewLoopPass& pass, void (*frame)())
{
    // Drawn once before the first input test, so the view is on screen even while nothing is
    // pressed.
    frame();
    while (game_mode != GAME_MODE_QUIT) {
        // Leaving is tested ahead of the shared rows, so no row can act in the pass that closes
        // the replay.
        if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN)) {
            platform_wait_repeat(200);
            return;
        }
        if (!run_view_key_rows(pass) || !finish_view_pass())
            return;
        frame();
    }
}

// The end dialog: 1 when the player confirmed or the game has to end, 0 to
// go back to the view. The ENTER that opened it has been released, so only
// a new press answers it.
int confirm_end_of_view()
{
    // The dialog is drawn once and not again in the loop, because nothing on it changes while it
    // waits.
    ClearDrawScreen();
    view_text(100, 100, view_grey(), font_16, "本当にイベントを終了してよろしいですか？");
    view_text(400, 200, view_green(), font_16, "はい(ENTER)");
    view_text(400, 400, view_green(), font_16, "いいえ");
    ScreenFlip();
    for (;;) {
        Sleep(1);
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            // Answers as if confirmed, so the caller leaves the view instead of going back to it
            // while the program is closing.
            return 1;
        }
        if (wait_click_in_rect(400, 200, 496, 216) == 1 || wait_key_release(KEY_INPUT_RETURN))
            return 1;
        // Going back has no key, only this rectangle over the second answer.
        if (wait_click_in_rect(400, 400, 528, 416) == 1)
            return 0;
    }
}
