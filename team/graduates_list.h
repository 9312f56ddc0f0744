// The graduates list (卒業生表示): the runners who left a university in a
// graduation year, read from data/r/r.dat, with a card for the selected one
// and his high-school career. Opened from the MENU.
#pragma once

#include "core/world.h"
#include "season/graduates.h"

extern int graduate_view_growth_types[GRADUATE_VIEW_COUNT];

void graduates_list_loop();
void draw_graduates_list();

// Scans the archive for graduate_view_university and graduate_view_year into
// the view buffers: the last ten matches in file order (a year played again
// after loading an older save appends a newer set). Returns the number of
// matches (a missing file is an empty archive), or -1 when the message pump
// failed (game_mode is then 1).
int scan_graduates();

// 1 while the list of the last scan is shown (ten matches found).
extern int graduate_list_shown;
