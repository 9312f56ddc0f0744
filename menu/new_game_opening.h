// The opening of a new world: date, weather and screen words before the start
// choices, and after them the final ranking, the team selections and the first
// chronicle lines.
#pragma once

// Year 1, April 5 with its weather drawn; shown school and runner, list pages,
// game_mode 10 and screen_state 3, and every per-turn flag of an earlier game
// cleared.
void set_opening_state();

// The coaching tips page; waits for a key.
void show_coaching_tips();

// Progress line, high-school rankings, the team screens set to the player's
// schools.
void set_starting_selections();

// The coach's appointment and the freshman lists of the player's schools in
// the coach career, then the freshman list of every school in its chronicle.
// Returns 0 when the message pump failed (game_mode 1).
int write_opening_chronicles();
