// Holiday mode's notice and ESC test, shared by the main loop's holiday
// screen and the long passes of the turn.
#include "season/holiday.h"

#include "core/input.h"
#include "core/world.h"
#include "platform/platform.h"

static unsigned grey()
{
    return GetColor(200, 200, 200);
}

void draw_holiday_notice()
{
    DrawFormatStringToHandle(140, 200, grey(), font_16, "%d年%d月までルンルン休暇中(ESCキーで中断)",
                             holiday_end_year, holiday_end_month);
}

void draw_holiday_date()
{
    DrawFormatStringToHandle(140, 240, grey(), font_16, "現在%d年%d月%d日", current_year, current_month,
                             current_day);
}

int test_holiday_escape()
{
    // check_key_down sees nothing (and drops typed characters) while the
    // window has no focus.
    if (check_key_down(KEY_INPUT_ESCAPE) != 1)
        return 0;
    ClearDrawScreen();
    DrawStringToHandle(140, 200, "ルンルン休暇を中断して復帰しました！", grey(), font_16);
    DrawStringToHandle(140, 240, "Hit Any Key", grey(), font_16);
    ScreenFlip();
    int key = WaitKey();
    screen_state = SCREEN_NEWS;
    holiday_active = 0;
    if (key < 0) {
        game_mode = GAME_MODE_QUIT;
        return -1;
    }
    return 1;
}
