// Link stub: the live view that the high-school drivers open. Its loop is in
// race/hs_view_loop.cpp; until the drivers are switched to it, the view ends
// at once, as it does in holiday mode.
#include "race/hs_race.h"

void hs_live_view_loop(int, int) {}
