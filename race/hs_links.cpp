// Link stub: the live view that the high-school drivers open, until its code
// is in the game. It ends at once, as it does in holiday mode.
#include "race/hs_race.h"

void hs_live_view_loop(int, int) {}
