// game_main_root: dispatch on game_mode and screen_state, the holiday screen
// and the page for an unexpected mode.
#include "core/main_loop.h"

#include "core/game_values.h"
#include "core/input.h"
#include "platform/platform.h"

// ---- TEMPORARY: stands in for the MENU, the team, news and records screens
// and the turn advance until they land. A title and "終了", which quits.
static void placeholder_screen_loop()
{
    ClearDrawScreen();
    DrawStringToHandle(10, 10, "MENU", GetColor(200, 200, 200), font_24);
    DrawStringToHandle(10, 100, "終了", GetColor(0, 200, 0), font_16);
    ScreenFlip();
    for (;;) {
        if (wait_click_in_rect(10, 100, 42, 116) == 1) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
        if (game_mode == GAME_MODE_PUMP_FAILED)
            return;
        Sleep(1);
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
    }
}

static void placeholder_advance_turn()
{
    game_mode = GAME_MODE_PLAYING;
}
// ---- end of the temporary part

static void show_unexpected_mode_page()
{
    ClearDrawScreen();
    DrawFormatStringToHandle(140, 200, GetColor(255, 0, 0), font_16, "エラー: game_main_root内で想定外のmode%d",
                             game_mode);
    DrawStringToHandle(240, 240, "Hit Any Key", GetColor(200, 200, 200), font_16);
    ScreenFlip();
    WaitKey();
}

// One frame of holiday mode: the target and the date, ESC ends it; the next
// pass plays a turn either way.
static void holiday_screen()
{
    unsigned grey = GetColor(200, 200, 200);
    ClearDrawScreen();
    DrawFormatStringToHandle(140, 200, grey, font_16, "%d年%d月までルンルン休暇中(ESCキーで中断)", holiday_end_year,
                             holiday_end_month);
    DrawFormatStringToHandle(140, 240, grey, font_16, "現在%d年%d月%d日", current_year, current_month, current_day);
    ScreenFlip();
    // check_key_down ignores the key (and clears typed characters) while the
    // window has no focus.
    if (check_key_down(KEY_INPUT_ESCAPE) == 1) {
        ClearDrawScreen();
        DrawStringToHandle(140, 200, "ルンルン休暇を中断して復帰しました！", grey, font_16);
        DrawStringToHandle(140, 240, "Hit Any Key", grey, font_16);
        ScreenFlip();
        WaitKey();
        screen_state = SCREEN_NEWS;
        holiday_active = 0;
    }
    game_mode = GAME_MODE_ADVANCE;
}

static void run_screen()
{
    switch (screen_state) {
    case SCREEN_MENU:
    case SCREEN_PLAYER:
    case SCREEN_SCHOOL:
    case SCREEN_NEWS:
    case SCREEN_PREVIOUS_RACE:
    case SCREEN_RECORDS:
        placeholder_screen_loop();
        break;
    case SCREEN_HOLIDAY:
        holiday_screen();
        break;
    default:
        // No screen has this number: go to the MENU rather than idle forever.
        screen_state = SCREEN_MENU;
        break;
    }
}

void game_main_root()
{
    if (game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        int mode = game_mode;
        if (mode == GAME_MODE_ADVANCE) {
            placeholder_advance_turn();
        } else if (mode == GAME_MODE_NONE) {
            placeholder_screen_loop();
        } else if (mode < GAME_MODE_PLAYING) {
            show_unexpected_mode_page();
            game_mode = GAME_MODE_QUIT;
            return;
        } else {
            run_screen();
        }
        Sleep(1);
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
        if (game_mode == GAME_MODE_QUIT)
            return;
    }
}
