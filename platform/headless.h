// The headless backend's own controls, for the runner korimaru2-headless and
// for tests that drive the platform layer in-process: a script of input
// events (see platform/headless/main_headless.cc for its format), virtual
// time, and PNG shots of the back buffer.
#pragma once

#include <cstdint>

// Loads a script and makes it the input from the next message pump on; the
// input state is reset and the window is up again. 0, or -1 with a message
// "NAME:LINE: what is wrong" in error.
int headless_load_script_text(const char* text, const char* name, char* error, int error_size);
int headless_load_script_file(const char* path, char* error, int error_size);
void headless_set_shot_dir(const char* dir);  // where "shot NAME" writes NAME.png ("." by default)
void headless_set_max_frames(long frames);    // that many flips from now on, the window is gone; 0 = no limit
int headless_save_png(const char* path);      // the back buffer as it is now; 0 or -1
void headless_take_shot(const char* name);     // the frame on screen (the last flipped) as NAME.png in the shot dir
uint64_t headless_frame_count();              // flips so far
uint64_t headless_clock_ms();                 // the virtual clock
int headless_script_line();                   // line of the event the script is at, 0 once it ended
