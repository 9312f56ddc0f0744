// What the keys of the high-school views do to the camera target, and the
// size of the field a view shows. The targets form a ring of 2n entries:
// place 0 .. n - 1, then team slot 0 .. n - 1, then place 0 again.
#pragma once

// The teams a live view of that race kind (HsRaceKind) and area shows: the
// race's own count (the prefecture's schools as the driver listed them, the
// region's count, 58, 150),
// never more than 179 nor than the driver filled with valid schools.
int hs_view_team_count(int race_kind, int area);

// 2: one entry forward on the ring; 8: one back. Nothing with n < 1.
void hs_view_next_target(int n);
void hs_view_previous_target(int n);
// Y: the player's high school when it is in the field, else slot 0.
void hs_view_follow_player(int n);
