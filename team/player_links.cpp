/*
 * Forwards each page request of the player screen, arguments unchanged, to the viewer or loop
 * behind it.
 */
#include "team/player_links.h"

#include "records/chronicle_viewer.h"

#include "team/hs_roster.h"
#include "team/univ_roster.h"

void open_runner_chronicle(int runner, int is_university)
{
    show_runner_chronicle(runner, is_university);
}

void open_hs_roster()
{
    hs_roster_loop();
}

void open_univ_roster()
{
    univ_roster_loop();
}
