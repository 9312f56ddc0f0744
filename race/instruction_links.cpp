// ---- TEMPORARY: the race-information screens the order screens open. Until
// they are in the game, the buttons only redraw the screen.
#include "race/univ_instructions.h"

void new_year_ekiden_leg_entries_loop(int)
{
}

void show_coach_call_notes()
{
}

void show_pace_instruction_notes()
{
}
