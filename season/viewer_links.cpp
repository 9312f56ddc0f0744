// ---- TEMPORARY: the body becomes its calls when the previous-race menu lands:
// last_race_menu_from_scouting = 1; previous_race_menu_loop();
// last_race_menu_from_scouting = 0;
#include "season/viewer_links.h"

void open_previous_race_menu_from_scouting()
{
}
