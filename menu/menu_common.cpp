/*
 * Gives the menu pages their text colours, their waits and their one-message screens. Both waits
 * turn a lost window into GAME_MODE_QUIT and return -1, so a page loop need only return on a
 * nonzero result, and its caller learns of the ending from game_is_ending.
 */
#include "menu/menu_common.h"

#include "core/game_values.h"
#include "core/input.h"
#include "core/write_failure.h"
#include "platform/platform.h"

unsigned color_grey()
{
    return GetColor(200, 200, 200);
}

unsigned color_green()
{
    return GetColor(0, 200, 0);
}

unsigned color_dark_grey()
{
    return GetColor(100, 100, 100);
}

unsigned color_red()
{
    return GetColor(255, 0, 0);
}

int wait_fresh_press()
{
    if (wait_release_then_press() == 0)
        return 0;
    game_mode = GAME_MODE_QUIT;
    return -1;
}

int pump_page_loop()
{
    // The short sleep keeps a polling page loop from taking up a whole processor core.
    Sleep(1);
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return -1;
    }
    return 0;
}

int game_is_ending()
{
    return game_mode == GAME_MODE_QUIT || game_mode < 0;
}

// A cleared page with a message and "Hit Any Key"; waits for a key.
static void show_message_page(int x, int y, const char* msg, int key_x, int key_y)
{
    ClearDrawScreen();
    DrawStringToHandle(x, y, msg, color_grey(), font_16);
    DrawStringToHandle(key_x, key_y, "Hit Any Key", color_grey(), font_16);
    ScreenFlip();
    WaitKey();
}

void show_refusal_page(const char* msg)
{
    show_message_page(250, 200, msg, 400, 372);
}

void show_confirmation_page(const char* msg)
{
    show_message_page(300, 400, msg, 400, 500);
}

void report_settings_write_failure(const char* path, const char* meaning)
{
    // A null meaning selects the default text: the new value holds now but is back to the old one
    // at the next start.
    if (!meaning)
        meaning = "変更した値はこのまま有効ですが、次回起動時には元に戻ります";
    ClearDrawScreen();
    DrawFormatStringToHandle(100, 200, color_grey(), font_16, "%sに書き込めませんでした", path);
    DrawStringToHandle(100, 230, meaning, color_grey(), font_16);
    DrawStringToHandle(100, 290, "Hit Any Key", color_grey(), font_16);
    ScreenFlip();
    forget_write_failure();  // told here
    WaitKey();
}
