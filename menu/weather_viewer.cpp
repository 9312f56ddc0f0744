/*
 * Lets the player name a date and shows what the weather log holds for it. show_past_weather owns
 * the date and alternates between drawing its page and waiting for input; the prompts change the
 * date through pointers, and the page looks it up afresh in the file each time it is drawn. A
 * window closed during the lookup sets game_mode and ends the viewer.
 */
#include "menu/weather_viewer.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "menu/menu_common.h"
#include "menu/weather_log.h"
#include "platform/platform.h"

static int pump_messages()
{
    return ProcessMessage();
}

// Looks the target up and draws the page; -1 when the window went.
static int draw_past_weather_page(int year, int month, int day)
{
    // The notice is flipped first because the scan reads from the start of the log and may take a
    // while.
    ClearDrawScreen();
    DrawStringToHandle(240, 372, "走り込み中です…", color_grey(), font_16);
    ScreenFlip();
    WeatherLogRecord rec;
    int found = find_weather_record(WEATHER_LOG_PATH, year, month, day, &rec, pump_messages);
    if (found == -1) {
        game_mode = GAME_MODE_QUIT;
        return -1;
    }
    ClearDrawScreen();
    DrawStringToHandle(122, 65, "日にち指定", color_green(), font_16);
    DrawStringToHandle(890, 0, "戻る(ENTER)＞＞", color_green(), font_16);
    if (found == WEATHER_LOG_MISSING) {
        // No game has written the log here yet: say so rather than show a
        // page that looks as if the date was never played.
        DrawStringToHandle(0, 30, "天候の記録(data/tenki/tenki.dat)が見つかりません", color_grey(), font_16);
    } else if (found == 1) {
        DrawFormatStringToHandle(0, 30, color_grey(), font_16, "%d年%d月%d日", rec.year, rec.month, rec.day);
        DrawStringToHandle(128, 30, weather_temperature_word(rec.temperature), color_grey(), font_16);
        DrawStringToHandle(180, 30, weather_wind_word(rec.wind), color_grey(), font_16);
    }
    ScreenFlip();
    return 0;
}

// One number prompt on a cleared page; the number box's result.
static int ask_weather_number(const char* text, int max, int min)
{
    ClearDrawScreen();
    DrawStringToHandle(100, 200, text, color_grey(), font_16);
    ScreenFlip();
    // KeyInputNumber takes the maximum before the minimum, and TRUE allows ESC to cancel.
    return KeyInputNumber(100, 230, max, min, TRUE);
}

// The three prompts; each cancel keeps what was entered before it.
static void ask_weather_date(int* year, int* month, int* day)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "何年（1～%d）の天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）", current_year);
    int v = ask_weather_number(text, current_year, 1);
    if (v < 1 || v > current_year)
        return;
    *year = v;
    v = ask_weather_number("何月（1～12）の天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）", 12, 1);
    if (v < 1 || v > 12)
        return;
    *month = v;
    for (;;) {
        v = ask_weather_number("何日（5か15か25の）天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）", 25, 5);
        // A number such as 7 asks again; only one outside 5..25 gives up, with the new year and
        // month already stored.
        if (v < 5 || v > 25)
            return;
        if (v == 5 || v == 15 || v == 25)
            break;
    }
    *day = v;
    platform_wait_repeat(300);
}

void show_past_weather()
{
    // Log years and months start at 1, so the date 0/0/0 matches no record and the first page
    // carries no weather.
    int year = 0, month = 0, day = 0;
    for (;;) {
        if (draw_past_weather_page(year, month, day) != 0)
            return;
        if (wait_fresh_press() != 0)
            return;
        for (;;) {
            if (game_is_ending())
                return;
            if (wait_click_in_rect(890, 0, 1023, 16) == 1) {
                platform_wait_repeat(200);
                return;
            }
            if (wait_key_release(KEY_INPUT_RETURN) == 1) {
                platform_wait_repeat(200);
                return;
            }
            if (wait_click_in_rect(122, 65, 218, 81) == 1) {
                ask_weather_date(&year, &month, &day);
                // Leaves the inner loop only, so that the outer one redraws with the date as it
                // now stands, also after a cancelled prompt.
                break;
            }
            if (pump_page_loop() != 0)
                return;
        }
    }
}
