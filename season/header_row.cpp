/*
 * Draws the shared top row, the date and the weather, and turns a click or ENTER there into a
 * change of global state. check_header_row only reports which button was used; header_row_switch
 * acts on it by writing screen_state or game_mode, and its return value tells the caller whether
 * to leave its screen. The tables are read by HeaderButton or by screen_state value, so their rows
 * must stay in the order of those enums.
 */
#include "season/header_row.h"

#include "core/game_values.h"
#include "core/input.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "records/chronicle_viewer.h"

struct HeaderItem {
    const char* label;
    int x1, x2;
};

// Indexed by HeaderButton, not by test order. x1 places the label, and x1 to x2 is also the width
// that takes clicks, so moving a label moves its hit area.
static const HeaderItem header_items[HEADER_BUTTONS] = {
    {"MENU", 0, 32},
    {"選手画面", 50, 114},
    {"学校画面", 130, 194},
    {"前回大会", 210, 274},
    {"記録画面", 290, 354},
    {"監督実績", 730, 794},
    {"ニュース", 810, 874},
    {"進む(ENTER)＞＞", 890, 1023},
};

enum { HEADER_Y1 = 0, HEADER_Y2 = 16 };

// The order the buttons are tested in on every main screen.
static const int header_test_order[HEADER_BUTTONS] = {
    HEADER_COACH_CAREER, HEADER_MENU,    HEADER_PLAYER, HEADER_SCHOOL,
    HEADER_PREVIOUS_RACES, HEADER_RECORDS, HEADER_NEWS,  HEADER_ADVANCE,
};

// Which screen_state values have their loop in the game. A screen that is not
// in yet keeps its header button inert rather than leaving into nothing.
static const int screen_ready[SCREEN_RECORDS + 1] = {
    1,  // MENU
    1,  // player screen
    1,  // school screen
    1,  // news screen
    1,  // previous-race menu
    1,  // records screen
};


int main_screen_ready(int screen)
{
    if (screen < 0 || screen > SCREEN_RECORDS)
        return 0;
    return screen_ready[screen];
}

const char* temperature_word(int temperature)
{
    // Entry 0 doubles as the fallback word: 3 reads entry 3, while 0, 5 or a negative value reads
    // entry 0, which keeps the index inside the table.
    return temperature_words[temperature >= 1 && temperature <= 4 ? temperature : 0];
}

const char* wind_word(int wind)
{
    return wind_words[wind >= 1 && wind <= 4 ? wind : 0];
}

void draw_header_row(int current)
{
    unsigned grey = GetColor(200, 200, 200);
    unsigned green = GetColor(0, 200, 0);
    for (int b = 0; b < HEADER_BUTTONS; ++b)
        DrawStringToHandle(header_items[b].x1, HEADER_Y1, header_items[b].label,
                           b == current ? grey : green, font_16);
}

void draw_date_and_weather()
{
    unsigned grey = GetColor(200, 200, 200);
    // Day 5 is 上旬, day 15 is 中旬 and any other day, such as 25, falls to 下旬. The three formats take
    // the same two arguments, year and month.
    const char* format = current_day == 5 ? "%d年%d月上旬" : current_day == 15 ? "%d年%d月中旬" : "%d年%d月下旬";
    DrawFormatStringToHandle(0, 30, grey, font_16, format, current_year, current_month);
    DrawStringToHandle(128, 30, temperature_word(current_temperature), grey, font_16);
    DrawStringToHandle(180, 30, wind_word(current_wind), grey, font_16);
}

int check_header_row(int current)
{
    for (int i = 0; i < HEADER_BUTTONS; ++i) {
        int b = header_test_order[i];
        // The screen already shown cannot be picked again; HEADER_NONE matches no button, so all
        // eight are tested.
        if (b == current)
            continue;
        const HeaderItem& item = header_items[b];
        if (wait_click_in_rect(item.x1, HEADER_Y1, item.x2, HEADER_Y2) == 1)
            return b;
    }
    // Reached only when no button was clicked, so a click wins over ENTER in the same call.
    if (current != HEADER_ADVANCE && wait_key_release(KEY_INPUT_RETURN))
        return HEADER_ADVANCE;
    return HEADER_NONE;
}

// The school of a runner, or keep when the index is not a runner.
static int univ_of_runner(int runner, int keep)
{
    // A negative index means no runner is chosen, so the school shown so far is kept instead of
    // reading outside the pool.
    if (runner < 0 || runner >= UNIV_RUNNERS)
        return keep;
    return university_runners[runner].university;
}

static int school_of_hs_runner(int runner, int keep)
{
    if (runner < 0 || runner >= HS_RUNNERS)
        return keep;
    return high_school_runners[runner].school;
}

static int screen_of_button(int button)
{
    switch (button) {
    case HEADER_MENU: return SCREEN_MENU;
    case HEADER_PLAYER: return SCREEN_PLAYER;
    case HEADER_SCHOOL: return SCREEN_SCHOOL;
    case HEADER_PREVIOUS_RACES: return SCREEN_PREVIOUS_RACE;
    case HEADER_RECORDS: return SCREEN_RECORDS;
    case HEADER_NEWS: return SCREEN_NEWS;
    default: return -1;
    }
}

int header_row_switch(int button)
{
    // Advancing has two outcomes: with entry_done set the turn goes on through game_mode,
    // otherwise the player is sent to the news screen first. Both leave the caller's screen.
    if (button == HEADER_ADVANCE) {
        platform_wait_repeat(200);
        if (entry_done)
            game_mode = GAME_MODE_ADVANCE;
        else
            screen_state = SCREEN_NEWS;
        return HEADER_LEAVE;
    }
    if (button == HEADER_COACH_CAREER) {
        show_coach_career();
        platform_wait_repeat(200);
        return HEADER_STAY_REDRAW;
    }
    int screen = screen_of_button(button);
    // HEADER_NONE maps to -1 and ends here too, so the result of check_header_row can be passed in
    // unchecked. Nothing has been waited for or changed at this point.
    if (screen < 0 || !main_screen_ready(screen))
        return HEADER_STAY;
    platform_wait_repeat(200);
    // The player screen opens on runners, so the shown schools are brought in line with them
    // before the switch.
    if (button == HEADER_PLAYER) {
        shown_university = univ_of_runner(shown_university_runner, shown_university);
        shown_high_school = school_of_hs_runner(shown_high_school_runner, shown_high_school);
    }
    screen_state = screen;
    return HEADER_LEAVE;
}
