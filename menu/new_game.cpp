/*
 * Runs the stages of a new game in order and stops at the first that returns 0.
 */
#include "menu/new_game.h"

#include "core/world.h"
#include "menu/new_game_confirm.h"
#include "menu/new_game_world.h"

void start_new_game()
{
    if (!confirm_new_game())
        return;
    if (!generate_new_world())
        return;
    if (!run_start_choices())
        return;
    finish_new_world(1);
}
