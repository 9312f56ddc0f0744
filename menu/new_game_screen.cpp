#include "menu/new_game_screen.h"

#include "core/world.h"
#include "platform/platform.h"

void draw_progress_line(int x, int y, const char *text)
{
    ClearDrawScreen();
    DrawStringToHandle(x, y, text, GetColor(200, 200, 200), font_16);
    ScreenFlip();
}

void show_new_game_failure(int x, int y, const char *text)
{
    draw_progress_line(x, y, text);
    WaitKey();
    game_mode = GAME_MODE_QUIT;
}
