/*
 * Brackets the previous-race menu loop with a flag, raised before it and cleared after.
 */
#include "season/viewer_links.h"

#include "records/previous_races.h"

void open_previous_race_menu_from_scouting()
{
    last_race_menu_from_scouting = 1;
    previous_race_menu_loop();
    last_race_menu_from_scouting = 0;
}
