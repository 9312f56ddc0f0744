#pragma once

// Program entry: start-up, the main loop and shutdown. Returns the exit value.
int win_main();
