// The high-school relay entries: the preparation once per date and the entry
// screen of the player's school, one implementation for the four relays.
#include "entry/hs_entry.h"
#include "entry/univ_entry.h"

#include "core/game_values.h"
#include "core/input.h"
#include "entry/course.h"
#include "entry/course_page.h"
#include "entry/hs_lineups.h"
#include "platform/platform.h"
#include "season/header_row.h"
#include "team/hs_roster.h"
#include "team/player_screen.h"
#include "team/roster_common.h"
#include "team/screen_wait.h"

struct HsEntryParams {
    CourseCaller course;
    const char* announcement;
    const char* progress;
    int summary_legs;
    int third_years_locked;   // the spring ekiden: third-years do not run
};

static const HsEntryParams entry_params[HS_RELAYS] = {
    {COURSE_HS_ENTRY, "高校　高校駅伝都道府県予選", "高校駅伝の都道府県予選のエントリー選手選考のため走り込み中…", 7, 0},
    {COURSE_HS_ENTRY, "高校　駅伝地区大会", "高校駅伝地区大会のエントリー選手選考のため走り込み中…", 7, 0},
    {COURSE_HS_ENTRY, "高校　全国高校駅伝(年末駅伝)", "全国高校駅伝のエントリー選手選考のため走り込み中…", 7, 0},
    {COURSE_SPRING_ENTRY, "高校　春の高校居間駅伝", "居間駅伝のエントリー選手選考のため走り込み中…", 6, 1},
};

enum { ENTRY_ROWS = HS_RUNNERS_PER_SCHOOL, ROW_Y = 50, ROW_STEP = 30 };

// The header items that leave the screen, in test order.
struct EntryExit {
    const char* label;
    int x1, x2;
    int screen;
};

static const EntryExit entry_exits[5] = {
    {"MENU", 0, 32, SCREEN_MENU},
    {"選手画面", 50, 114, SCREEN_PLAYER},
    {"学校画面", 130, 194, SCREEN_SCHOOL},
    {"前回大会", 210, 274, SCREEN_PREVIOUS_RACE},
    {"記録画面", 290, 354, SCREEN_RECORDS},
};

static int player_coaches_high_school()
{
    return holiday_active != 1 && no_high_school_coaching != 1;
}

// The runner's leg cell on this screen: null for a locked row (the spring's
// third-years) and for a runner whose grade is outside 1..3.
static int* entry_leg_cell(int relay, int runner)
{
    if (runner < 0 || runner >= HS_RUNNERS)
        return nullptr;
    if (entry_params[relay].third_years_locked && high_school_runners[runner].grade == 3)
        return nullptr;
    return hs_current_leg(runner, relay);
}

// How many runners of the player's school are entered on leg k.
static int runners_on_leg(int relay, int leg)
{
    int n = 0;
    for (int i = 0; i < HS_RUNNERS; ++i) {
        if (high_school_runners[i].school != player_high_school)
            continue;
        const int* entry = hs_current_leg(i, relay);
        n += entry && *entry == leg;
    }
    return n;
}

static void draw_screen_title(int relay)
{
    char name[NAME_LEN];
    switch (relay) {
    case HS_PREFECTURE_QUALIFIER:
        DrawFormatStringToHandle(0, 30, colour_grey(), font_16, "%s予選", prefecture_name_of_school(player_high_school, name));
        break;
    case HS_REGIONAL_MEET:
        DrawFormatStringToHandle(0, 30, colour_grey(), font_16, "%s大会", region_name_of_school(player_high_school, name));
        break;
    case HS_NATIONAL_EKIDEN:
        DrawStringToHandle(0, 30, "全国高校", colour_grey(), font_16);
        break;
    default:
        DrawStringToHandle(0, 30, "居間駅伝", colour_grey(), font_16);
        break;
    }
    DrawStringToHandle(150, 30, temperature_word(current_temperature), colour_grey(), font_16);
    DrawStringToHandle(200, 30, wind_word(current_wind), colour_grey(), font_16);
}

// One slot per leg: its label, the first runner entered on it and, over him,
// "複数選択中" when there are more. Slot by slot, so that a slot's box never
// covers the next slot's label.
static void draw_leg_summary(int relay)
{
    int slots = entry_params[relay].summary_legs;
    int first[MAX_LEGS], count[MAX_LEGS];
    for (int j = 0; j < slots; ++j)
        count[j] = 0;
    for (int i = 0; i < HS_RUNNERS; ++i) {
        if (high_school_runners[i].school != player_high_school)
            continue;
        const int* entry = hs_current_leg(i, relay);
        if (!entry || *entry < 0 || *entry >= slots)
            continue;
        if (count[*entry]++ == 0)
            first[*entry] = i;
    }
    for (int j = 0; j < slots; ++j) {
        int x = j < 5 ? 10 + 200 * j : 10 + 200 * (j - 5);
        int y = j < 5 ? 700 : 740;
        DrawFormatStringToHandle(x, y, colour_grey(), font_16, "%d区", j + 1);
        if (count[j] > 0) {
            const HighSchoolRunner& r = high_school_runners[first[j]];
            DrawFormatStringToHandle(x + 40, y, colour_grey(), font_16, "%s(%d)", r.name, r.grade);
        }
        if (count[j] > 1) {
            DrawBox(x + 40, y, x + 235, y + 16, GetColor(0, 0, 0), TRUE);
            DrawStringToHandle(x + 40, y, "複数選択中", colour_grey(), font_16);
        }
    }
}

void draw_hs_entry(int relay)
{
    if (relay < 0 || relay >= HS_RELAYS)
        return;
    char name[NAME_LEN];
    ClearDrawScreen();
    DrawFormatStringToHandle(10, 550, colour_grey(), font_24, "%s高校の出場選手選択画面です", hs_name(player_high_school, name));
    DrawStringToHandle(10, 660, "※「不出場」を左右クリックで区間選択", colour_grey(), font_16);
    for (const EntryExit& e : entry_exits)
        DrawStringToHandle(e.x1, 0, e.label, colour_green(), font_16);
    DrawStringToHandle(890, 0, "大会へ進む＞＞", colour_green(), font_16);
    DrawStringToHandle(600, 0, "コース紹介", colour_green(), font_16);
    draw_screen_title(relay);
    draw_hs_roster_sort_labels(runner_list_view);
    for (int k = 0; k < ENTRY_ROWS; ++k)
        draw_roster_band(k, ROW_Y + ROW_STEP * k);
    draw_leg_summary(relay);

    int list[HS_RUNNERS_PER_SCHOOL];
    int count = order_hs_roster(player_high_school, list);
    for (int k = 0; k < ENTRY_ROWS; ++k)
        list_row_runners[k] = -1;
    for (int k = 0; k < count; ++k) {
        int y = ROW_Y + ROW_STEP * k;
        const int* leg = entry_leg_cell(relay, list[k]);
        if (leg && *leg == -1)
            DrawStringToHandle(2, y, "不出場", colour_green(), font_16);
        else if (leg)
            DrawFormatStringToHandle(2, y, colour_green(), font_16, "%2d区", shown_number(*leg));
        draw_hs_roster_row(list[k], y);
        list_row_runners[k] = list[k];
    }
    ScreenFlip();
}

void draw_prefecture_qualifier_entry() { draw_hs_entry(HS_PREFECTURE_QUALIFIER); }
void draw_regional_meet_entry() { draw_hs_entry(HS_REGIONAL_MEET); }
void draw_national_hs_ekiden_entry() { draw_hs_entry(HS_NATIONAL_EKIDEN); }
void draw_spring_ekiden_entry() { draw_hs_entry(HS_SPRING_EKIDEN); }

// "大会へ進む＞＞": 1 when every leg has exactly one runner of the player's
// school; otherwise the first faulty leg is reported and 0 returned (with
// game_mode 1 when the window went away during the message).
static int validate_entry(int relay)
{
    for (int k = 0; k < course_leg_count; ++k) {
        int n = runners_on_leg(relay, k);
        if (n == 1)
            continue;
        ClearDrawScreen();
        DrawFormatStringToHandle(200, 300, colour_grey(), font_16, "%d区の選手が現在%d名選択されています", k + 1, n);
        DrawStringToHandle(200, 400, "Hit Any Key", colour_grey(), font_16);
        ScreenFlip();
        if (WaitKey() < 0) {
            game_mode = GAME_MODE_QUIT;
            return 0;
        }
        draw_hs_entry(relay);
        platform_wait_repeat(200);
        return 0;
    }
    return 1;
}

// A held button on a leg cell steps through the legs: left forward from
// "不出場" through the last leg back to "不出場", right the other way.
static void step_leg(int* leg, int press)
{
    int n = course_leg_count;
    if (press == 1) {
        *leg = *leg + 1 > n - 1 ? -1 : *leg + 1;
    } else {
        *leg = *leg - 1 < -1 ? n - 1 : *leg - 1;
    }
}

int test_hs_entry_header_row()
{
    for (const EntryExit& e : entry_exits) {
        // A screen that is not in the game yet keeps its item inert.
        if (!main_screen_ready(e.screen) || wait_click_in_rect(e.x1, 0, e.x2, 16) != 1)
            continue;
        platform_wait_repeat(200);
        screen_state = e.screen;
        if (e.screen == SCREEN_PLAYER && shown_high_school_runner >= 0 && shown_high_school_runner < HS_RUNNERS)
            shown_high_school = high_school_runners[shown_high_school_runner].school;
        game_mode = GAME_MODE_PLAYING;
        return 1;
    }
    return 0;
}

int test_hs_entry_names()
{
    for (int k = 0; k < ENTRY_ROWS; ++k) {
        int runner = list_row_runners[k];
        int y = ROW_Y + ROW_STEP * k;
        if (runner < 0 || runner >= HS_RUNNERS || wait_click_in_rect(70, y, 198, y + 16) != 1)
            continue;
        shown_high_school_runner = runner;
        platform_wait_repeat(200);
        screen_state = SCREEN_PLAYER;
        player_screen_kind = 0;
        shown_high_school = high_school_runners[runner].school;
        game_mode = GAME_MODE_PLAYING;
        return 1;
    }
    return 0;
}

static void entry_screen_loop(int relay)
{
    draw_hs_entry(relay);
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
    if (game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        if (test_hs_entry_header_row())
            return;
        if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN)) {
            if (validate_entry(relay)) {
                platform_wait_repeat(200);
                return;
            }
            if (game_mode == GAME_MODE_QUIT)
                return;
        }
        if (wait_click_in_rect(600, 0, 680, 16) == 1) {
            ekiden_course_info_loop();
            draw_hs_entry(relay);
            platform_wait_repeat(200);
        }
        SortSpot spot;
        for (int i = 0; hs_roster_sort_spot(i, &spot); ++i)
            if (wait_click_in_rect(spot.x1, spot.y1, spot.x2, spot.y2) == 1) {
                runner_list_view = spot.key;
                draw_hs_entry(relay);
                platform_wait_repeat(200);
            }
        for (int k = 0; k < ENTRY_ROWS; ++k) {
            int* leg = entry_leg_cell(relay, list_row_runners[k]);
            if (!leg)
                continue;   // no runner, a locked row or a grade outside 1..3
            int y = ROW_Y + ROW_STEP * k;
            int press = check_mouse_in_rect(2, y, 50, y + 16);
            if (press == 1 || press == 2) {
                step_leg(leg, press);
                draw_hs_entry(relay);
                platform_wait_repeat(200);
            }
        }
        if (test_hs_entry_names())
            return;
        if (!end_of_pass())
            return;
    }
}

// The preparation of the date; 0 when the course or the message pump failed
// (game_mode 1, entry_done still 0).
static int prepare_entry(int relay)
{
    const HsEntryParams& p = entry_params[relay];
    if (relay == HS_SPRING_EKIDEN)
        invite_spring_schools();   // first, so the announcement knows the field
    if (player_coaches_high_school() && hs_school_in_field(relay, player_high_school) &&
        !show_entry_announcement(entry_params[relay].announcement))
        return 0;
    ClearDrawScreen();
    DrawStringToHandle(140, 20, p.progress, colour_grey(), font_16);
    ScreenFlip();
    if (!load_course(p.course))
        return 0;
    for (int i = 0; i < HS_RUNNERS; ++i) {
        int* leg = hs_current_leg(i, relay);
        if (leg)
            *leg = -1;
    }
    if (!build_hs_computer_lineups(relay))
        return 0;
    if (player_coaches_high_school()) {
        // The player's school starts with every runner "不出場", in the field or not.
        for (int i = 0; i < HS_RUNNERS; ++i) {
            int* leg = high_school_runners[i].school == player_high_school ? hs_current_leg(i, relay) : nullptr;
            if (leg)
                *leg = -1;
        }
    }
    entry_done = 1;
    return 1;
}

void hs_entry_loop(int relay)
{
    if (relay < 0 || relay >= HS_RELAYS)
        return;
    if (entry_done == 0 && !prepare_entry(relay))
        return;
    if (!player_coaches_high_school() || !hs_school_in_field(relay, player_high_school))
        return;   // the computer's line-up of the player's school stands
    entry_screen_loop(relay);
}

void prefecture_qualifier_entry_loop() { hs_entry_loop(HS_PREFECTURE_QUALIFIER); }
void regional_meet_entry_loop() { hs_entry_loop(HS_REGIONAL_MEET); }
void national_hs_ekiden_entry_loop() { hs_entry_loop(HS_NATIONAL_EKIDEN); }
void spring_ekiden_entry_loop() { hs_entry_loop(HS_SPRING_EKIDEN); }
