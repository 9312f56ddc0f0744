// Pieces shared by the start-choice screens, the two easy-start pickers and
// the colour picker: the loop's message pump, the usual start of a screen,
// the number dialogs, the rename field, the school-name search box and the
// uniform preview on a runner model.
#pragma once

unsigned grey_colour();    // (200,200,200): text, the current choice
unsigned green_colour();   // (0,200,0): anything clickable

// True once the program is ending: game_mode 1, or negative after an input
// helper saw the window go (then set to 1).
int picker_game_ending();

// Sleep 1 ms and pump; 0 with game_mode 1 once the window is gone.
int picker_pump();

// Waits while any key, button or pad is down, then until one is pressed.
// 0 with game_mode 1 when the window is gone.
int wait_screen_start();

// Waits until ENTER is down, then until it is up again (skipped while the
// window is inactive). 0 with game_mode 1 when the window is gone.
int wait_enter_down_and_up();

// A cleared page with the two grey lines at (100,150) and (100,170) and the
// number box at (200,200), ESC allowed. Returns the value, or min - 1 when it
// was cancelled or the window went (game_mode then 1).
int ask_number(const char* line1, const char* line2, int min, int max);

// The rename field of the pickers and the school screen over name (char[13]), started with the
// current name; hint lines at (0,708), (0,728), (0,748). A confirmed text
// replaces the name, cut on a character boundary. Then the waiting line for a
// second. 0 with game_mode 1 when the window went while the field was open.
int rename_school_field(char* name, const char* const hints[3]);
// The hint lines under the rename field for a high school and a university.
extern const char* const hs_rename_hints[3];
extern const char* const univ_rename_hints[3];

// The school-name search box over the screen (0,600)-(800,767): a dark green
// panel, the prompt and a 12-byte text input. A confirmed text goes into
// school_search_text and gives 1; a cancel 0; -1 with game_mode 1 when the
// window is gone. ENTER may still be down on return.
int read_school_search_text();

// The search box, then ENTER down and up. Returns the first school
// whose name contains the text, -1 when cancelled or nothing matches, -2 when
// the window is gone (game_mode 1).
int run_school_search_box();

// The check after a squad exchange: counts the runners of each team through
// their team fields (first field, then every stride bytes) and compares the
// total and every team's count with what they must be. 0 when sound;
// otherwise draws the first failure (not flipped) with the team's name (names
// stride apart) and kind ("大学" or "高校") and returns 1.
int draw_squad_check_failure(const int* first_team, int stride, int runners, int teams, int squad,
                             const char* first_name, int name_stride, const char* kind);

// Draws the model at the given place with scale 20 and the start-up camera
// and light, then turns it back to (0, -pi/2, 0) with scale 1.
void draw_uniform_preview(int model, float x, float y, float z);
