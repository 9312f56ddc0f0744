#pragma once

// Program entry: start-up, the main loop and shutdown. Returns the exit value.
int win_main();

// The title: title.jpg with its overlay, or the text title when it is missing.
// Drawn and flipped; the caller waits for the key.
void draw_title_screen();
