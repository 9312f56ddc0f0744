#pragma once

// The main loop: runs one turn, one screen loop, one frame of the holiday
// screen or the unexpected-mode page per pass, by game_mode and screen_state,
// until game_mode is 1.
void game_main_root();
