// What the camera and panel keys of the race views do to the view state.
// The view loops test the keys (when released, or while held with their
// waits) and call these; the frames only read the state.
#pragma once

#include "race_view/univ_view.h"

void view_key_toggle_top_down();        // P
void view_key_toggle_heading();         // A, D
void view_key_reset_top_down();         // Z (top-down camera)
// W (forward = 1) or S (forward = 0) while held: 100 units, 1000 with SHIFT
// alone, 10000 with CTRL alone, nothing with both.
void view_key_move_top_down(int forward, int shift, int ctrl);
void view_key_raise_camera(int up);     // F (up = 1) or V: 100 units within 0..9500
void view_key_follow_leader();          // T
// Y: the player's university when it runs this race; otherwise the target
// stays as it is.
void view_key_follow_player(const UnivRaceKind& kind, const UnivRaceSource& source);
// 9: asks the leg, then the point in 100 m steps (number boxes; ESC cancels
// at either). Returns 1 when a fixed point was set.
int view_key_ask_fixed_point(int leg_count, const int* leg_length);
// Q: asks the clock step in hundredths of a second (1..1000; ESC cancels).
// Returns 1 when seconds_per_frame was set.
int view_key_ask_seconds_per_frame();
void view_key_toggle_fixed_point();     // 7
void view_key_toggle_zoom();            // 0
void view_key_toggle_direction();       // 4, 6
void view_key_toggle_fixed_point_order();  // 5
void view_key_toggle_view_3d();         // BackSpace
void view_key_toggle_info_panel();      // the panel button
// Arrow keys: the clock by `seconds`, held within 0..360000.
void view_key_move_clock(double seconds);
void view_key_change_speed(int delta);  // up and down: replay_speed_level within -9..9
void view_key_toggle_pause();           // SPACE
// End of a pass while the clock runs: one step of seconds_per_frame at the
// speed level, capped at 360000.
void advance_race_clock();
// 2 (next) and 8 (previous): places 0..last_place, then the universities of
// the field in number order, round again. The search pumps messages at every
// university it passes over: 0 when the pump failed (game_mode 1), else 1.
int view_key_next_target(const UnivRaceKind& kind, const UnivRaceSource& source);
int view_key_previous_target(const UnivRaceKind& kind, const UnivRaceSource& source);
