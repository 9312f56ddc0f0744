// The year rollover of March 25: fame carry-over, graduation, the grade
// shift, the recruiting draft with the player's two recruiting events, the
// freshman calibration, the new first-years with their names and the new
// runners' yearbooks.
#pragma once

// Leaves game_mode as it was when it completes; sets it to 1 and returns
// early when a count check fails, a name file cannot be read, or the window
// goes away while it waits. A graduates file that cannot be written ends the
// turn before anything changes (game_mode 10, told); a yearbook that cannot
// be started is noted, and the rollover runs to its end.
void run_year_rollover();

// Draws the name of every high-school runner of grade 1 from the family and
// given name files. 0 when a name file cannot be read (message shown,
// game_mode 1).
int name_first_years();
