// Messages of the year rollover.
#include "season/rollover_message.h"

#include <cstdarg>
#include <cstdio>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "platform/platform.h"

// Both functions hold the rollover on a message until a key arrives and report the end of the game
// through game_mode: the failure always sets it, the ENTER message only when its wait returns 0.
void show_rollover_failure(int x, int y, const char* format, ...)
{
    char text[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    ClearDrawScreen();
    DrawStringToHandle(x, y, text, GetColor(200, 200, 200), font_16);
    ScreenFlip();
    WaitKey();
    game_mode = GAME_MODE_QUIT;
}

int show_enter_message(int x, int y, const char* text)
{
    if (wait_growth_message(x, y, text))
        return 1;
    game_mode = GAME_MODE_QUIT;
    return 0;
}
