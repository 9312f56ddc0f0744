// The MENU: the first screen after the title and the screen behind the header
// row's "MENU" during a game. Continue, new game, quit, holiday mode, the
// settings screens and the information pages start here.
#pragma once

void draw_menu_screen();
void menu_screen_loop();
void quit_confirm_loop();

// Whether the MENU offers the graduates list: during a game, from April of
// year 2 on.
int graduates_list_available();

// The screen a successfully loaded game opens on: the holiday screen when it
// was saved in holiday mode, else the news screen.
int screen_after_load();
