// The header row of the player screen: the eight buttons at y 0 and the date
// and weather at y 30, and their hit test. Kept behind these two calls so
// that the shared header row of the main screens replaces them in one place.
#pragma once

void draw_player_header_row();

// Tests the buttons in their fixed order and makes the move of the one hit.
// 1 when the player screen is to be left (screen_state or game_mode set),
// 0 otherwise (also after a page shown over it).
int test_player_header_row();
