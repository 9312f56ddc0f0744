// Small pieces every MENU page shares: the three text colours, the wait for
// a fresh press, the message pump of a page loop and the one-message pages.
#pragma once

unsigned color_grey();        // (200,200,200): text, the current choice
unsigned color_green();       // (0,200,0): anything clickable
unsigned color_dark_grey();   // (100,100,100): disabled, the choice not taken
unsigned color_red();         // (255,0,0): warnings, the entry being edited

// Waits while any key, mouse button or pad button is down, then until one is
// pressed, pumping messages. 0, or -1 (game_mode set to 1) when the window
// is gone.
int wait_fresh_press();

// The end of one pass of a page loop: Sleep 1 ms and pump. 0, or -1 with
// game_mode set to 1 when the window is gone.
int pump_page_loop();

// True once the program is ending (game_mode 1) or an input helper saw the
// window go (a negative game_mode): page loops leave at once.
int game_is_ending();

// A cleared page with msg at (250,200) and "Hit Any Key" at (400,372);
// waits for a key.
void show_refusal_page(const char* msg);

// A cleared page with msg at (300,400) and "Hit Any Key" at (400,500);
// waits for a key.
void show_confirmation_page(const char* msg);

// Tells the player that a settings file could not be written, and what that
// means (by default: the value stays in force for this run only).
void report_settings_write_failure(const char* path, const char* meaning = nullptr);
