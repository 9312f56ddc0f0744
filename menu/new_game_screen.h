// The plain screens of a new game: progress lines and failure messages.
#pragma once

// Clears the screen, draws one grey line with the 16 px font and flips.
void draw_progress_line(int x, int y, const char *text);
// Draws a failure message the same way, waits for any key and sets
// game_mode 1, which ends the program without saving.
void show_new_game_failure(int x, int y, const char *text);

struct HistoryRefusal;
// The history files that keep a new game from starting, told on a cleared
// screen until a key: the folder, how many refuse and the first of them, the
// cause the system gave and what helps against it, and what became of the
// earlier game (its save spoken of only where one stands on disk). partway:
// the emptying had begun (refusal->emptied files are already empty; with
// refusal->kept, continuing the save brings them back). game_mode stays as
// it was, so the MENU shows again.
void show_history_refusal(const HistoryRefusal *refusal, int partway);
