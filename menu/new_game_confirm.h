// The confirmation dialog of a new game.
#pragma once

// 1 when the player clicks "本当にスタート", 0 when he clicks
// "やっぱりスタートしない" or the window is gone (game_mode 1 then).
int confirm_new_game();
