// Input helpers of every screen: a click or a held button inside a rectangle,
// a key pressed and released, a key held (these four see nothing while the
// program runs in a window that has lost the focus), and the start of a
// screen.
#pragma once

// Rectangles are inclusive: x1 <= x <= x2 and y1 <= y <= y2.

// Waits for the release of a button pressed inside the rectangle: 1 left,
// 2 right, 0 when released outside, when nothing is pressed there, when the
// window is inactive, or when the message pump failed (game_mode is then -1).
int wait_click_in_rect(int x1, int y1, int x2, int y2);

// 1 while the left button is down inside, 2 the right, 0 otherwise; never waits.
int check_mouse_in_rect(int x1, int y1, int x2, int y2);

// 1 once the key, down at the call, has been released; 0 when it was not down,
// when the window is inactive or the message pump failed (game_mode -1).
int wait_key_release(int key);

// 1 while the key is down, 0 otherwise or when the window is inactive.
int check_key_down(int key);

// 1 when the program runs in a window that does not have the focus.
int window_inactive();

// The start of a screen drawn once: waits until every key and button held
// from before is released, then until one is pressed. A press made while the
// last screen's action still waited, not looked at yet, is that press: it
// acts on this screen. 0, or -1 when the message pump failed.
int wait_release_then_press();
