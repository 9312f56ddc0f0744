// The finance screen of the player's university (asking the board and the
// alumni for money, the salary, the facility rows) and the two facility pages.
#pragma once

// Draws the finance screen and flips.
void draw_finance_screen();

// Runs the finance screen until "進む(ENTER)＞＞" or ENTER; returns with
// game_mode 1 when the message pump fails.
void finance_screen_loop();

// The purchase page of catalogue slot facility (0..11).
void facility_purchase_loop(int facility);

// The page of an owned facility with the button that gives it up.
void owned_facility_loop(int facility);

// Buys catalogue slot facility for the player's university and releases the
// other members of its group (the dormitories, the admission systems).
// 0 and nothing changed when the funds fall short of the price.
int buy_facility(int facility);

// Moves amount from a reserve to the player's funds and adds it to the
// matching ask total (capped at 2,000,000,000).
void take_from_reserve(int *reserve, int *ask_total, int amount);

// Waits for any key, then for ENTER pressed and released. 0 when the
// message pump failed (game_mode is then 1).
int wait_key_then_enter();
