/*
 * Keeps messages pumped while a screen loop idles or waits, and turns a failed pump into quit mode
 * plus a 0 return.
 */
#include "team/screen_wait.h"

#include "core/game_values.h"
#include "core/input.h"
#include "platform/platform.h"

int end_of_pass()
{
    Sleep(1);
    if (ProcessMessage() == -1) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return game_mode != GAME_MODE_QUIT;
}

int release_enter()
{
    wait_key_release(KEY_INPUT_RETURN);
    if (game_mode < 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}
