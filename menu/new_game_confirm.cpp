// The confirmation before a new game throws the old one away.
#include "menu/new_game_confirm.h"

#include "core/input.h"
#include "core/world.h"
#include "menu/picker_common.h"
#include "platform/platform.h"

// Asks the question in a fixed pair of lines; a closed window counts as declining, so the caller
// stops before it touches the world.
int confirm_new_game()
{
    unsigned red = GetColor(255, 0, 0);
    unsigned green = GetColor(0, 200, 0);
    ClearDrawScreen();
    DrawStringToHandle(10, 10, "今までのデータは破棄されます。", red, font_24);
    DrawStringToHandle(10, 40, "それでも新規スタートしますか？", red, font_24);
    DrawStringToHandle(240, 300, "やっぱりスタートしない", green, font_16);
    DrawStringToHandle(240, 372, "本当にスタート", green, font_16);
    ScreenFlip();
    if (!wait_screen_start())
        return 0;
    // The rectangles repeat the text positions above: y 300 to 316 and 372 to 388 are the 16 px
    // lines drawn at 300 and 372, so text and rectangle must move together.
    if (wait_click_in_rect(240, 300, 400, 316) == 1)
        return 0;
    for (;;) {
        if (wait_click_in_rect(240, 372, 400, 388) == 1)
            return 1;
        if (!picker_pump())
            return 0;
        if (wait_click_in_rect(240, 300, 400, 316) == 1)
            return 0;
    }
}
