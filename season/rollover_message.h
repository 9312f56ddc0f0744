// Messages of the year rollover.
#pragma once

// A failure that ends the game: the message in grey at (x, y) on a cleared
// screen, a wait for any key, then game_mode 1.
void show_rollover_failure(int x, int y, const char* format, ...);

// A "(Hit Enter Key)" message in grey at (x, y) on a cleared screen: waits
// for any key and then for ENTER. 0 when the window went away (game_mode 1).
int show_enter_message(int x, int y, const char* text);
