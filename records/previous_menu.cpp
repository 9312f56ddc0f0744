// The previous-race menu (前回大会): ten race items offered by date, three
// chronicles, the two high-school pickers and the header row (or, opened from
// the recruiting screens, a single button back to them).
#include "core/game_values.h"
#include "core/input.h"
#include "core/tables.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "records/chronicle_viewer.h"
#include "records/previous_races.h"
#include "season/header_row.h"

// Runs the menu of previous races. Each pass of the loop redraws the menu, tests the chronicles,
// then the race items, then the way out, and finally pumps the window. An item whose first date
// has not come is drawn grey and opens nothing. When this flag is 1, one button back to the
// recruiting screens replaces the header row; drawing and click handling both test it and must
// agree. Quitting is checked again after pages that may have been opened, so that the menu closes
// too.
int last_race_menu_from_scouting = 0;

// One row of the menu. Labels start at x 400, and the click area runs from there to x2, 16 high
// from y.
struct MenuItem {
    int y;
    const char* label;
    int x2;
    // The first date (year, month, day) on which the item is offered.
    int year, month, day;
};

static const MenuItem race_items[PREV_RACE_ITEMS] = {
    {80, "前回学生ハーフ", 528, 2, 3, 15},
    {170, "前回10月駅伝", 528, 1, 10, 15},
    {200, "前回11月駅伝予選", 528, 1, 6, 25},
    {230, "前回11月駅伝", 528, 1, 11, 15},
    {260, "前回正月駅伝予選", 528, 1, 10, 25},
    {290, "前回正月駅伝", 528, 2, 1, 15},
    {350, "前回高校駅伝都道府県予選", 608, 1, 11, 5},
    {380, "前回高校駅伝地区大会", 608, 1, 12, 5},
    {410, "前回全国高校駅伝", 528, 2, 1, 5},
    {440, "前回春の高校居間駅伝", 528, 2, 3, 25},
};

// Tells whether an item is offered on a given date, the first day included. The item number is the
// index into race_items, so the table order must match the PREV_ constants; a number outside it is
// never offered.
int previous_race_item_available(int item, int year, int month, int day)
{
    if (item < 0 || item >= PREV_RACE_ITEMS)
        return 0;
    const MenuItem& m = race_items[item];
    // Packs the date into one number so that a single comparison orders it: March 15 of year 2
    // becomes 20315, and the day before, 20314, is still too early. This works because month and
    // day stay below 100.
    long long now = (long long)year * 10000 + month * 100 + day;
    return now >= (long long)m.year * 10000 + m.month * 100 + m.day;
}

// Used for both the colour and the click, so an item cannot look open and be closed.
static int available(int item)
{
    return previous_race_item_available(item, current_year, current_month, current_day);
}

void draw_previous_race_menu()
{
    const unsigned grey = color_grey(), green = color_green();
    ClearDrawScreen();
    draw_date_and_weather();
    if (last_race_menu_from_scouting == 1)
        DrawStringToHandle(0, 0, "選手獲得画面に戻る", green, font_16);
    else
        draw_header_row(HEADER_PREVIOUS_RACES);
    for (int i = 0; i < PREV_RACE_ITEMS; ++i)
        DrawStringToHandle(400, race_items[i].y, race_items[i].label, available(i) ? green : grey, font_16);
    DrawStringToHandle(800, 170, "大学駅伝年表", green, font_16);
    DrawStringToHandle(800, 410, "高校駅伝年表", green, font_16);
    DrawStringToHandle(800, 600, "大学対校戦年表", green, font_16);
    ScreenFlip();
}

// A column picker of names: the number of the name clicked (a click in the
// second column wins), or -1 when the window went away (game_mode 1).
static int pick_name(const char* prompt, int count, const char* (*name_of)(int))
{
    const unsigned grey = color_grey(), green = color_green();
    ClearDrawScreen();
    DrawStringToHandle(0, 0, prompt, grey, font_16);
    for (int i = 0; i < count; ++i) {
        // The first 25 names fill the left column. Name 25 starts the right one at x 400, y 30,
        // and the click areas below repeat this layout.
        int x = i < 25 ? 200 : 400, y = 30 + 25 * (i < 25 ? i : i - 25);
        DrawFormatStringToHandle(x, y, green, font_16, "%s", name_of(i));
    }
    ScreenFlip();
    for (;;) {
        int picked = -1;
        for (int i = 0; i < count && i < 25 && picked < 0; ++i)
            if (wait_click_in_rect(200, 30 + 25 * i, 328, 46 + 25 * i) == 1)
                picked = i;
        for (int i = 25; i < count; ++i)
            if (wait_click_in_rect(400, 30 + 25 * (i - 25), 528, 46 + 25 * (i - 25)) == 1) {
                picked = i;
                break;
            }
        if (picked >= 0)
            return picked;
        // Reached only when no name was clicked; a nonzero result ends the picker without a
        // choice.
        if (pump_page_loop() != 0)
            return -1;
    }
}

// Reader for pick_name, which calls it with 0 to count - 1, so the count passed along must not
// exceed the table.
static const char* prefecture_name(int i)
{
    return prefectures[i].name;
}

static const char* region_name(int i)
{
    return regions[i].name;
}

// Opens an offered item; 0 when the window went away in a picker.
static int open_item(int item)
{
    switch (item) {
    case PREV_STUDENT_HALF: previous_student_half_loop(); break;
    case PREV_OCTOBER_EKIDEN: previous_october_ekiden_loop(); break;
    case PREV_NOVEMBER_QUALIFIER: previous_november_qualifier_loop(); break;
    case PREV_NOVEMBER_EKIDEN: previous_november_ekiden_loop(); break;
    case PREV_NEW_YEAR_QUALIFIER: previous_new_year_qualifier_loop(); break;
    case PREV_NEW_YEAR_EKIDEN: previous_new_year_ekiden_loop(); break;
    case PREV_PREFECTURE_QUALIFIERS: {
        int p = pick_name("表示したい都道府県名をクリックしてください", NUM_PREFECTURES, prefecture_name);
        // A negative pick means the window went away: no viewer is opened, and the 0 makes the
        // menu loop return.
        if (p < 0)
            return 0;
        previous_prefecture_qualifier_loop(p);
        break;
    }
    case PREV_REGIONAL_MEETS: {
        int r = pick_name("表示したい地区大会名をクリックしてください", NUM_REGIONS, region_name);
        if (r < 0)
            return 0;
        previous_regional_meet_loop(r);
        break;
    }
    case PREV_NATIONAL_HS_EKIDEN: previous_national_hs_ekiden_loop(); break;
    case PREV_SPRING_EKIDEN: previous_spring_ekiden_loop(); break;
    }
    // Reached after every opened page, but not when a picker ended without a choice.
    platform_wait_repeat(200);
    return 1;
}

void previous_race_menu_loop()
{
    draw_previous_race_menu();
    if (wait_fresh_press() != 0)
        return;
    for (;;) {
        // Redrawn on every pass, since the pages opened below draw over the same screen.
        draw_previous_race_menu();
        if (game_mode == GAME_MODE_QUIT)
            return;
        if (wait_click_in_rect(800, 410, 912, 426) == 1)
            show_ekiden_chronicle(0);
        if (wait_click_in_rect(800, 170, 912, 186) == 1)
            show_ekiden_chronicle(1);
        if (wait_click_in_rect(800, 600, 928, 616) == 1)
            show_league_chronicle();
        if (game_mode == GAME_MODE_QUIT)
            return;
        for (int i = 0; i < PREV_RACE_ITEMS; ++i) {
            const MenuItem& m = race_items[i];
            // The order of the tests matters: a click on a grey item stops at available and never
            // reaches open_item, whose 0 ends the menu.
            if (wait_click_in_rect(400, m.y, m.x2, m.y + 16) == 1 && available(i) && !open_item(i))
                return;
            if (game_mode == GAME_MODE_QUIT)
                return;
        }
        // Must follow the same choice as the drawing, or clicks would answer to a button that is
        // not shown.
        if (last_race_menu_from_scouting == 1) {
            if (wait_click_in_rect(0, 0, 160, 16) == 1)
                return;
        } else {
            int button = check_header_row(HEADER_PREVIOUS_RACES);
            // A header button ends the menu only if the switch answers HEADER_LEAVE; otherwise the
            // loop carries on.
            if (button != HEADER_NONE && header_row_switch(button) == HEADER_LEAVE)
                return;
        }
        if (pump_page_loop() != 0)
            return;
    }
}
