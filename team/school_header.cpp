// ---- TEMPORARY: the school screen's header row until the shared one of the
// main screens lands.
#include "team/school_header.h"

#include "core/game_values.h"
#include "core/input.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "team/player_links.h"

// Draws the school screen's top row and date line, and turns clicks on that row into a new
// screen_state or game_mode. The table supplies the labels and their left edges, while the click
// test repeats the same rectangles as literals, so moving a button means changing both. The
// rectangles are tried in turn and the first hit ends the test.
struct HeaderItem {
    int x1, x2;
    const char* label;
};

static const HeaderItem header_items[8] = {
    {0, 32, "MENU"},        {50, 114, "選手画面"},  {130, 194, "学校画面"},  {210, 274, "前回大会"},
    {290, 354, "記録画面"}, {730, 794, "監督実績"}, {810, 874, "ニュース"}, {890, 1023, "進む(ENTER)＞＞"},
};

void draw_school_header_row()
{
    static const char* const day_formats[3] = {"%d年%d月上旬", "%d年%d月中旬", "%d年%d月下旬"};
    unsigned grey = GetColor(200, 200, 200), green = GetColor(0, 200, 0);
    // Day 5 picks the first format and 15 the second; any other day falls to the last.
    int d = current_day == 5 ? 0 : current_day == 15 ? 1 : 2;
    DrawFormatStringToHandle(0, 30, grey, font_16, day_formats[d], current_year, current_month);
    // A code outside 1..4 uses entry 0 instead of indexing the words with it, and the wind below
    // does the same.
    int t = current_temperature >= 1 && current_temperature <= 4 ? current_temperature : 0;
    int w = current_wind >= 1 && current_wind <= 4 ? current_wind : 0;
    DrawStringToHandle(128, 30, temperature_words[t], grey, font_16);
    DrawStringToHandle(180, 30, wind_words[w], grey, font_16);
    for (int i = 0; i < 8; ++i)
        DrawStringToHandle(header_items[i].x1, 0, header_items[i].label, i == 2 ? grey : green, font_16);
}

static int leave_to(int state)
{
    WaitTimer(200);
    screen_state = state;
    return 1;
}

int test_school_header_row()
{
    if (wait_click_in_rect(730, 0, 794, 16) == 1) {
        open_coach_career();
        WaitTimer(200);
        return 0;
    }
    if (wait_click_in_rect(0, 0, 32, 16) == 1)
        return leave_to(SCREEN_MENU);
    if (wait_click_in_rect(50, 0, 114, 16) == 1) {
        WaitTimer(200);
        // The player screen opens on the school of the runner last shown there; with no valid
        // runner index the school stays as it was.
        if (shown_university_runner >= 0 && shown_university_runner < UNIV_RUNNERS)
            shown_university = university_runners[shown_university_runner].university;
        if (shown_high_school_runner >= 0 && shown_high_school_runner < HS_RUNNERS)
            shown_high_school = high_school_runners[shown_high_school_runner].school;
        screen_state = SCREEN_PLAYER;
        return 1;
    }
    if (wait_click_in_rect(210, 0, 274, 16) == 1)
        return leave_to(SCREEN_PREVIOUS_RACE);
    if (wait_click_in_rect(290, 0, 354, 16) == 1)
        return leave_to(SCREEN_RECORDS);
    if (wait_click_in_rect(810, 0, 874, 16) == 1)
        return leave_to(SCREEN_NEWS);
    if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN) == 1) {
        WaitTimer(200);
        // With the entry done only game_mode changes; otherwise the button leads to the news
        // screen.
        if (entry_done == 1)
            game_mode = GAME_MODE_ADVANCE;
        else
            screen_state = SCREEN_NEWS;
        return 1;
    }
    return 0;
}
