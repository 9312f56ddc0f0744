// The change-history viewer: data/henkourireki.dat as a scrollable list, a
// version label at the first line of each version's entry.
#pragma once

// Line offset of the view: line i of the file stands in row position + i.
// 0 at start and after a new game; kept between openings, not saved.
extern int change_history_position;

void show_change_history();

// The position after scrolling by delta over a file of count lines: at most
// 0 (the first line in the top row), at least 3 - count (the last three lines
// in the top rows); a file of fewer than three lines stays at 0.
int scroll_change_history(int position, int delta, int count);

// Keys held in one pass of the viewer.
struct HistoryKeys {
    int up, down, home, end, shift, ctrl;
};

// The position the held keys ask for, in the viewer's order of tests: CTRL
// with HOME or END, then the arrows alone (10 lines), with SHIFT (30), with
// CTRL (300). *acted is 1 when a key combination matched (even at a bound).
int change_history_key_position(int position, int count, const HistoryKeys& keys, int* acted);
