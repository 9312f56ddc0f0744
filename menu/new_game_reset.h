// The reset of the world tables at a new game and the fields that follow from
// each runner's slot.
#pragma once

// Viewer positions, the new-game mark and the coach's money totals, the
// recent choice lists and the numbers and owners of all 100 facility entries.
void reset_world_for_new_game();

// Grade, school and runner id from each pool index; target places.
void set_slot_fields();
