/*
 * Turns single key presses into changes of the shared view state, which the next frame reads;
 * apart from the two number prompts nothing here draws. The followed target is either a place or a
 * university, and the one not in use is held at -1, so both have to be written together. The
 * prompts take over the screen, wait for a number and return 1 only when it was accepted.
 * advance_race_clock is the per-pass step that moves the race on by the chosen speed.
 */
#include "race_view/view_keys.h"

#include "core/game_values.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "platform/platform.h"

void view_key_toggle_top_down()
{
    top_down_view = top_down_view == 0 ? 1 : 0;
}

void view_key_toggle_heading()
{
    camera_heading = camera_heading >= 1 ? 0 : camera_heading + 1;
}

void view_key_reset_top_down()
{
    camera_x = 0.0f;
    camera_height = 2500.0f;
    camera_z = 0.0f;
}

// Steps are 100 units, 1000 with SHIFT and 10000 with CTRL; both together do nothing. At heading 0
// the camera looks toward smaller x, so forward with CTRL takes 10000 off camera_x.
void view_key_move_top_down(int forward, int shift, int ctrl)
{
    if (shift && ctrl)
        return;
    float step = shift ? 1000.0f : ctrl ? 10000.0f : 100.0f;
    int ahead = (camera_heading != 0) == (forward != 0);
    camera_x += ahead ? step : -step;
}

// The height stays within 0 to 9500.
void view_key_raise_camera(int up)
{
    camera_height += up ? 100.0f : -100.0f;
    if (camera_height > 9500.0f)
        camera_height = 9500.0f;
    if (camera_height < 0.0f)
        camera_height = 0.0f;
}

void view_key_follow_leader()
{
    fixed_point_mode = 0;
    followed_place = 0;
    followed_team = -1;
}

// Fixed-point mode is left even when the player's university is not in the race; the followed
// target then stays as it was.
void view_key_follow_player(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    fixed_point_mode = 0;
    if (!univ_in_field(kind, s, player_university))
        return;
    followed_place = -1;
    followed_team = player_university;
}

int view_key_ask_fixed_point(int leg_count, const int* leg_length)
{
    unsigned grey = view_grey();
    int legs = leg_count < 0 ? 0 : leg_count > MAX_LEGS ? MAX_LEGS : leg_count;
    if (legs == 0)
        return 0;
    ClearDrawScreen();
    view_text(200, 150, grey, font_16, "表示したい定点が存在する区間を入力してください(例:2区なら2)");
    view_text(200, 170, grey, font_16, "1から%dまでの範囲で入力願います(ESCでキャンセル)", legs);
    ScreenFlip();
    int leg = KeyInputNumber(200, 200, legs, 1, TRUE);
    // A number outside the asked range, from either prompt, is treated as a cancel.
    if (leg < 1 || leg > legs)
        return 0;
    fixed_point_leg = leg - 1;
    int length = leg_length[leg - 1] < 0 ? 0 : leg_length[leg - 1] > MAX_LEG_STEPS ? MAX_LEG_STEPS : leg_length[leg - 1];
    ClearDrawScreen();
    view_text(200, 150, grey, font_16, "表示したい定点を100m単位で入力してください（例:10.7km地点なら107）");
    view_text(200, 170, grey, font_16, "0から%dまでの範囲で入力願います(ESCでキャンセル)", length);
    ScreenFlip();
    int step = KeyInputNumber(200, 200, length, 0, TRUE);
    // 0 and the full length are both valid: the start and the end of the leg.
    if (step < 0 || step > length)
        return 0;
    fixed_point_step = step;
    int before = 0;
    for (int k = 0; k < leg - 1; ++k)
        if (leg_length[k] > 0)
            before += leg_length[k];
    // Whole-course metres: leg 2, step 107 after a first leg of 80 steps gives 100 x (80 + 107) =
    // 18700.
    fixed_point_distance = 100.0 * (before + step);
    fixed_point_mode = 1;
    return 1;
}

int view_key_ask_seconds_per_frame()
{
    unsigned grey = view_grey();
    ClearDrawScreen();
    view_text(200, 150, grey, font_16, "何秒単位で再生するかを0.01秒を1として入力してください（例:0.1秒なら10、1秒なら100）");
    view_text(200, 170, grey, font_16, "1から%dまでの範囲で入力願います(ESCでキャンセル)", 1000);
    ScreenFlip();
    int n = KeyInputNumber(200, 200, 1000, 1, TRUE);
    if (n < 1 || n > 1000)
        return 0;
    // Entered in hundredths of a second, so 1 to 1000 becomes 0.01 to 10 seconds.
    seconds_per_frame = n * 0.01;
    return 1;
}

// Switches the mode alone; the leg, step and distance last entered are used again.
void view_key_toggle_fixed_point()
{
    fixed_point_mode = fixed_point_mode == 1 ? 0 : 1;
}

void view_key_toggle_zoom()
{
    // The two zooms are 10 and 30 units per metre, and 11 tells them apart. The model scale has to
    // change with them, since the runner labels choose their layout by it.
    if (world_units_per_metre < 11.0) {
        world_units_per_metre = 30.0;
        runner_model_scale = 3.0;
    } else {
        world_units_per_metre = 10.0;
        runner_model_scale = 1.0;
    }
}

void view_key_toggle_direction()
{
    fixed_point_direction = fixed_point_direction >= 1 ? 0 : fixed_point_direction + 1;
}

void view_key_toggle_fixed_point_order()
{
    fixed_point_order = fixed_point_order == 0 ? 1 : 0;
}

void view_key_toggle_view_3d()
{
    view_3d = view_3d == 1 ? 0 : 1;
}

void view_key_toggle_info_panel()
{
    info_panel_shown = info_panel_shown == 0 ? 1 : 0;
}

// In seconds, 100 hours; both ways of moving the clock stop here.
static const double RACE_CLOCK_MAX = 360000.0;

void view_key_move_clock(double seconds)
{
    race_clock += seconds;
    if (race_clock > RACE_CLOCK_MAX)
        race_clock = RACE_CLOCK_MAX;
    if (race_clock < 0.0)
        race_clock = 0.0;
}

// Each level is a tenth of the base step, so the limits of -9 and 9 keep the clock moving forward
// at 0.1 to 1.9 times seconds_per_frame.
void view_key_change_speed(int delta)
{
    replay_speed_level += delta;
    if (replay_speed_level > 9)
        replay_speed_level = 9;
    if (replay_speed_level < -9)
        replay_speed_level = -9;
}

void view_key_toggle_pause()
{
    race_paused = race_paused == 1 ? 0 : 1;
}

// The clock moves once a pass: while it moves, the passes keep their pace
// however little the picture changes (the 2-D map at a small step).
void advance_race_clock()
{
    if (race_paused != 0)
        return;
    double before = race_clock;
    // With 0.1 seconds per frame, level 0 adds 0.1, level 9 adds 0.19 and level -9 adds 0.01.
    race_clock += replay_speed_level * seconds_per_frame * 0.1 + seconds_per_frame;
    if (race_clock > RACE_CLOCK_MAX)
        race_clock = RACE_CLOCK_MAX;
    // At the upper limit the clock no longer changes, and the pace is not asked for.
    if (race_clock != before)
        platform_keep_pace();
}

static void follow_place(int place)
{
    followed_team = -1;
    followed_place = place;
}

static void follow_team(int u)
{
    followed_place = -1;
    followed_team = u;
}

// The pump between two universities the ring search passes over; 0 when it
// failed (game_mode 1).
static int pump_in_search()
{
    // A non-zero result means an error or a closed window; setting game_mode makes the view loops
    // end as well.
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

// The first university of the field from `from` on in steps of `dir`: 1 when
// found and followed, 0 when none is left, -1 when the pump failed.
static int follow_next_in_field(const UnivRaceKind& kind, const UnivRaceSource& s, int from, int dir)
{
    // The search tests `from` itself, so callers pass the neighbour of the current team. A start
    // outside the university numbers finds nothing and returns 0.
    for (int u = from; u >= 0 && u < NUM_UNIVERSITIES; u += dir) {
        if (univ_in_field(kind, s, u)) {
            follow_team(u);
            return 1;
        }
        if (!pump_in_search())
            return -1;
    }
    return 0;
}

int view_key_next_target(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    // Next walks one ring: the places from first to last, then the field's universities by rising
    // number, then place 0 again. In a field of 20, place index 19 is followed by the
    // lowest-numbered university entered.
    if (followed_place != -1 && followed_place < univ_last_place(kind)) {
        follow_place(followed_place + 1);
        return 1;
    }
    int found = follow_next_in_field(kind, s, followed_place != -1 ? 0 : followed_team + 1, 1);
    if (found == 0)
        follow_place(0);
    // 0 is returned only when the pump failed; wrapping round to a place counts as success.
    return found >= 0;
}

int view_key_previous_target(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    if (followed_place != -1 && followed_place >= 1) {
        follow_place(followed_place - 1);
        return 1;
    }
    // The same ring backwards: from the leader to the highest-numbered university entered, and
    // from the lowest-numbered one to the last place.
    int found = follow_next_in_field(kind, s, followed_place != -1 ? NUM_UNIVERSITIES - 1 : followed_team - 1, -1);
    if (found == 0)
        follow_place(univ_last_place(kind));
    return found >= 0;
}
