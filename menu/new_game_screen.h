// The plain screens of a new game: progress lines and failure messages.
#pragma once

// Clears the screen, draws one grey line with the 16 px font and flips.
void draw_progress_line(int x, int y, const char *text);
// Draws a failure message the same way, waits for any key and sets
// game_mode 1, which ends the program without saving.
void show_new_game_failure(int x, int y, const char *text);
