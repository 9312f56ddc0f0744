// Joint practice (一緒に練習) with a runner of the player's high school and
// recruiting (熱烈勧誘) of another school's runner: the controls of the
// player screen's high-school tab, and the burst of growth attempts that the
// player screen and the turn's auto mode share.
#pragma once

// The joint-practice burst on a high-school runner: series of t growth
// attempts (t = his joint_practice_effort, or 1 when it is 0), t doubling
// after a series without growth, until a series makes him grow. Each attempt
// runs grow_hs_runner with joint_practice_burst 1 and joint_practice_grew 0;
// a growth refreshes his speed and stamina ratings and adds one to his
// joint_practice_growths. With messages 1 (the player screen) each series is
// announced and each attempt shown for 1000 ms; with messages 0 (the turn's
// auto mode) nothing is shown. The caller clears the two flags afterwards.
// Returns the growths of the last series, or -1 when the game ended during
// the burst (game_mode 1 or negative: the caller stops).
int run_joint_practice_burst(int runner, int messages);

// Puts a runner at the head of a recent list of five; the oldest drops out.
void push_recent_runner(int* list, int runner);

// The controls of the high-school tab (each acts on a left click):
void toggle_joint_practice_mode();           // the mode line
void press_joint_practice_button();          // "一緒に練習" / "熱烈勧誘" on the shown runner
// Shows a runner picked by an auto-target link or a recent-list row: the
// shown runner and school, screen_state 1, a 200 ms wait; 0 when the index
// names no runner (nothing changes).
int show_picked_hs_runner(int runner);

// The two dialog forms of the high-school tab, over the current frame. A
// failed wait sets game_mode 1.
void show_small_dialog(const char* message);
void show_progress_message(const char* message);
