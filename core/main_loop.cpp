// game_main_root: dispatch on game_mode and screen_state, the holiday screen
// and the page for an unexpected mode.
#include "core/main_loop.h"

#include "core/game_values.h"
#include "core/write_failure.h"
#include "menu/menu_screen.h"
#include "records/previous_races.h"
#include "platform/platform.h"
#include "records/records_screen.h"
#include "season/holiday.h"
#include "season/turn.h"
#include "season/news_screen.h"
#include "team/player_screen.h"
#include "team/school_screen.h"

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
    ClearDrawScreen();
    draw_holiday_notice();
    draw_holiday_date();
    ScreenFlip();
    if (test_holiday_escape() < 0)
        return;  // the window went away during the key wait: no further turn
    game_mode = GAME_MODE_ADVANCE;
}

static void run_screen()
{
    switch (screen_state) {
    case SCREEN_NEWS:
        news_screen_loop();
        break;
    case SCREEN_MENU:
        menu_screen_loop();
        break;
    case SCREEN_PLAYER:
        player_screen_loop();
        break;
    case SCREEN_SCHOOL:
        school_screen_loop();
        break;
    case SCREEN_RECORDS:
        records_screen_loop();
        break;
    case SCREEN_HOLIDAY:
        holiday_screen();
        break;
    case SCREEN_PREVIOUS_RACE:
        previous_race_menu_loop();
        break;
    default:
        // No screen has any other number: the MENU stands in rather than the
        // loop idling forever.
        screen_state = SCREEN_MENU;
        menu_screen_loop();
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
            advance_turn();
        } else if (mode == GAME_MODE_NONE) {
            menu_screen_loop();
        } else if (mode < GAME_MODE_PLAYING) {
            show_unexpected_mode_page();
            game_mode = GAME_MODE_QUIT;
            return;
        } else {
            run_screen();
        }
        // A failed write is told once its pass is done: a turn that stopped
        // before its own telling ends here, a screen (a new game, a load,
        // a viewer) had no turn running.
        int place = mode == GAME_MODE_ADVANCE ? WRITE_TOLD_IN_TURN : WRITE_TOLD_ON_SCREEN;
        if (write_failure_noted() && game_mode != GAME_MODE_QUIT && !tell_write_failure(place))
            game_mode = GAME_MODE_QUIT;
        Sleep(1);
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
        if (game_mode == GAME_MODE_QUIT)
            return;
    }
}
