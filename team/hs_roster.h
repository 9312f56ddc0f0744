// The high-school roster: the 15 runners of shown_high_school, sorted by the
// key the university lists share (the time keys standing for 10000 m,
// 5000 m and 1500 m); a click on a name opens the player screen on him.
#pragma once

void hs_roster_loop();
void draw_hs_roster(int school);

// A runner's number under a sort key of the high-school roster; keys 3, 4
// and any key outside 0..20 give 0, so the list stays in pool order.
double hs_roster_sort_value(int runner, int key);

// The runners of a school in roster order into list; the count.
int order_hs_roster(int school, int list[15]);

// What the high-school entry screens share with the roster: the sort labels
// (the current key grey), a runner's row from the name to the best times at
// text line y, and the sort hot-spots in test order (i from 0; 0 past the last).
struct SortSpot;
void draw_hs_roster_sort_labels(int key);
void draw_hs_roster_row(int runner, int y);
int hs_roster_sort_spot(int i, SortSpot* spot);
