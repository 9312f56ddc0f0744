// ---- TEMPORARY: the replays of the previous university ekidens land with
// the live race views; until then "VTR再生" shows nothing. The flag lives
// with the replays.
#include "records/previous_races.h"

int replay_setup_done = 0;

void new_year_ekiden_replay_loop()
{
}

void november_ekiden_replay_loop()
{
}

void october_ekiden_replay_loop()
{
}
