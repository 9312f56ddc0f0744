// ---- TEMPORARY: the player screen's own header row until the shared one of
// the main screens lands; then both bodies become calls to it.
#include "team/player_header.h"

#include "core/game_values.h"
#include "core/input.h"
#include "platform/platform.h"
#include "team/player_links.h"
#include "team/player_screen.h"

// Each green label's x and y are repeated as the top left corner of its rectangle in
// test_player_header_row, so moving a label means changing both. The grey label at x 50 names the
// page already open and has no rectangle.
void draw_player_header_row()
{
    static const char* const day_formats[3] = {"%d年%d月上旬", "%d年%d月中旬", "%d年%d月下旬"};
    static const char* const temperatures[5] = {"適温", "小暑", "中暑", "酷暑", "極寒"};
    static const char* const winds[5] = {"無風", "弱風", "中風", "強風", "暴風"};
    unsigned grey = colour_grey(), green = colour_green();
    DrawStringToHandle(0, 0, "MENU", green, font_16);
    DrawStringToHandle(50, 0, "選手画面", grey, font_16);
    DrawStringToHandle(130, 0, "学校画面", green, font_16);
    DrawStringToHandle(210, 0, "前回大会", green, font_16);
    DrawStringToHandle(290, 0, "記録画面", green, font_16);
    DrawStringToHandle(730, 0, "監督実績", green, font_16);
    DrawStringToHandle(810, 0, "ニュース", green, font_16);
    DrawStringToHandle(890, 0, "進む(ENTER)＞＞", green, font_16);
    // Day 5 picks the first format and day 15 the second; any other day falls to the third.
    int d = current_day == 5 ? 0 : current_day == 15 ? 1 : 2;
    DrawFormatStringToHandle(0, 30, grey, font_16, day_formats[d], current_year, current_month);
    // Values outside 1 to 4 fall to entry 0, which keeps both indices inside the tables: a
    // temperature of 7 reads 適温, a wind of -1 reads 無風.
    int t = current_temperature >= 1 && current_temperature <= 4 ? current_temperature : 0;
    int w = current_wind >= 1 && current_wind <= 4 ? current_wind : 0;
    DrawStringToHandle(128, 30, temperatures[t], grey, font_16);
    DrawStringToHandle(180, 30, winds[w], grey, font_16);
}

// Returns 1 so that test_player_header_row can hand it straight on as its own result.
static int leave_to(int state)
{
    WaitTimer(200);
    screen_state = state;
    return 1;
}

int test_player_header_row()
{
    if (wait_click_in_rect(730, 0, 794, 16) == 1) {
        open_coach_career();
        WaitTimer(200);
        return 0;
    }
    if (wait_click_in_rect(0, 0, 32, 16) == 1)
        return leave_to(SCREEN_MENU);
    if (wait_click_in_rect(130, 0, 194, 16) == 1)
        return leave_to(SCREEN_SCHOOL);
    if (wait_click_in_rect(210, 0, 274, 16) == 1)
        return leave_to(SCREEN_PREVIOUS_RACE);
    if (wait_click_in_rect(290, 0, 354, 16) == 1)
        return leave_to(SCREEN_RECORDS);
    if (wait_click_in_rect(810, 0, 874, 16) == 1)
        return leave_to(SCREEN_NEWS);
    // ENTER acts once released; a failed pump while it is held leaves
    // game_mode -1 and the pass goes on.
    if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN) == 1) {
        WaitTimer(200);
        // With entry_done at 1 the move goes through game_mode and screen_state keeps its value;
        // otherwise only screen_state changes.
        if (entry_done == 1)
            game_mode = GAME_MODE_ADVANCE;
        else
            screen_state = SCREEN_NEWS;
        return 1;
    }
    return 0;
}
