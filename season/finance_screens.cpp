// The finance screen and the facility pages of the player's university,
// opened once a year after the January 15 statement.
#include "season/finance_screens.h"

#include <climits>
#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/text.h"
#include "platform/platform.h"
#include "season/finance.h"

// Lets the player ask for money, set the coach's salary and buy or give up facilities, by clicks
// tested against fixed rectangles. finance_screen_loop is the hub: it draws the list, starts at
// most one action per pass and redraws afterwards, because the actions paint over the whole
// screen. Changes go straight into the global university and facility tables. A failed message
// pump travels through game_mode: the inner wait sets it and returns 0, its callers leave without
// acting, and end_of_pass then stops the hub's loop.
enum { CATALOGUE_ROWS = NUM_FACILITIES_DEFINED };

static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static unsigned green()
{
    return GetColor(0, 200, 0);
}

// Waits for ENTER to be pressed and released. A pump that fails while ENTER
// is held marks the pump failure; the next failing pump ends the wait.
static int wait_enter_press_release()
{
    for (;;) {
        if (window_inactive()) {
            ClearInputCharBuf();
        } else if (CheckHitKey(KEY_INPUT_RETURN) == 1) {
            int held_pump_failed = 0;
            while (CheckHitKey(KEY_INPUT_RETURN) == 1) {
                Sleep(1);
                if (ProcessMessage() != 0) {
                    game_mode = GAME_MODE_PUMP_FAILED;
                    held_pump_failed = 1;
                    break;
                }
            }
            // After a failed pump ENTER may still be down, so this does not count as a completed
            // press. The pump call below decides whether the wait ends or starts over.
            if (!held_pump_failed)
                return 1;
        }
        Sleep(1);
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return 0;
        }
    }
}

int wait_key_then_enter()
{
    // The result of WaitKey is not looked at; a pump that keeps failing is caught by the wait that
    // follows. If the key was ENTER and is still held, that same press also serves the second
    // wait.
    WaitKey();
    return wait_enter_press_release();
}

// The start of every screen: everything released, then anything pressed.
// 0 when the message pump failed (game_mode is then 1).
static int wait_screen_entry()
{
    // Here 0 means success, the reverse of what this function returns.
    if (wait_release_then_press() == 0)
        return 1;
    game_mode = GAME_MODE_QUIT;
    return 0;
}

// Sleep, pump and the quit test at the end of every pass of a loop.
// 0 when the loop must return.
static int end_of_pass()
{
    Sleep(1);
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    // A page or prompt opened during this pass may have set the quit mode itself, so the mode is
    // tested even when the pump works.
    return game_mode != GAME_MODE_QUIT;
}

static University &player_univ()
{
    return universities[player_university];
}

static void draw_funds_line(int x, int y)
{
    char name[NAME_LEN];
    copy_text_cut(name, sizeof name, player_univ().name);
    DrawFormatStringToHandle(x, y, grey(), font_16, "%sの資金残高 %d", name, player_univ().funds);
}

static int owns(int facility)
{
    return facility_defs[facility].owned[player_university] == 1;
}

void draw_finance_screen()
{
    ClearDrawScreen();
    DrawStringToHandle(890, 0, "進む(ENTER)＞＞", green(), font_16);
    draw_funds_line(0, 30);
    DrawStringToHandle(500, 30, "理事会におねだりをする", green(), font_16);
    DrawStringToHandle(750, 30, "OB会におねだりをする", green(), font_16);
    for (int n = 0; n < CATALOGUE_ROWS; ++n) {
        const FacilityDef &d = facility_defs[n];
        // finance_screen_loop repeats these positions in its click rectangles, so both must change
        // together. Row 0 lies at y 100 and row 11 at y 430, which leaves the salary button at 500
        // free.
        int y = 100 + 30 * n;
        if (owns(n)) {
            DrawFormatStringToHandle(500, y, grey(), font_16, "保有中(あと%lld年)", facility_years_left(n, player_university));
            DrawStringToHandle(700, y, "手放す", green(), font_16);
        }
        char name[FACILITY_NAME_LEN];
        copy_text_cut(name, sizeof name, d.name);
        DrawFormatStringToHandle(0, y, green(), font_16, "%s(価格%d 年維持費%d)", name, d.price, d.upkeep);
    }
    DrawStringToHandle(0, 500, "年収変更", green(), font_16);
    ScreenFlip();
}

void take_from_reserve(int *reserve, int *ask_total, int amount)
{
    // Added in 64 bits, since a total near the cap plus a large amount would overflow an int. The
    // amount itself is not checked here; ask_for_money passes 1 up to the reserve.
    long long total = (long long)*ask_total + amount;
    *ask_total = total > FUNDS_LIMIT ? FUNDS_LIMIT : (int)total;
    // Funds may pass FUNDS_LIMIT until the next settlement: 2,000,000,000 plus 200,000,000 becomes
    // 2,147,483,647, not 2,000,000,000.
    player_univ().funds = funds_in_int_range((long long)player_univ().funds + amount);
    *reserve = clamp_funds((long long)*reserve - amount);
}

// Asks the board or the alumni (giver "理事会" or "OB会") for money.
static void ask_for_money(const char *giver, int *reserve, int *ask_total)
{
    char text[256];
    ClearDrawScreen();
    if (*reserve <= 0) {
        std::snprintf(text, sizeof text, "%sは資金繰りが厳しいとのことです。Hit Enter Key", giver);
        DrawStringToHandle(0, 200, text, grey(), font_16);
        ScreenFlip();
        wait_key_then_enter();
        return;
    }
    // The cancel value is the top plus one, so the top stays below the int limit.
    int top = *reserve > FUNDS_LIMIT ? FUNDS_LIMIT : *reserve;
    std::snprintf(text, sizeof text, "いくらおねだりしますか？。（1～%d）（ESCキーでキャンセル）", top);
    DrawStringToHandle(0, 200, text, grey(), font_16);
    ScreenFlip();
    int amount = KeyInputNumber(100, 230, top, 1, TRUE);
    // ESC yields top + 1, so with a top of 500 the value 501 fails this test and nothing is moved.
    if (amount < 1 || amount > top)
        return;
    // If the ENTER that ended the number entry is still down, its release is enough; otherwise a
    // new press is needed. Money moves only after this, so a pump failure leaves the reserve as it
    // was.
    if (!wait_enter_press_release())
        return;
    take_from_reserve(reserve, ask_total, amount);
}

static void change_salary()
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "現在の年収は%d万円ですが、何万円にしますか？。（-5000～1000000）（ESCキーでキャンセル）",
                  player_univ().coach_salary);
    ClearDrawScreen();
    DrawStringToHandle(0, 200, text, grey(), font_16);
    ScreenFlip();
    int salary = KeyInputNumber(100, 230, SALARY_HIGH, SALARY_LOW, TRUE);
    // ESC gives 1000001, one above the top, and is dropped here. Zero and negative salaries down
    // to -5000 are accepted.
    if (salary < SALARY_LOW || salary > SALARY_HIGH)
        return;
    if (!wait_enter_press_release())
        return;
    player_univ().coach_salary = salary;
}

void finance_screen_loop()
{
    draw_finance_screen();
    if (!wait_screen_entry())
        return;
    for (;;) {
        if (wait_click_in_rect(890, 0, 1023, 16) == 1) {
            platform_wait_repeat(200);
            return;
        }
        if (window_inactive()) {
            ClearInputCharBuf();   // typing into another window must not pile up here
        } else if (wait_key_release(KEY_INPUT_RETURN) == 1) {
            platform_wait_repeat(200);
            return;
        }
        // Assumes a hit and is reset only when no button or row was clicked. It also stops the row
        // scans, so one pass never opens two pages.
        int acted = 1;
        if (wait_click_in_rect(500, 30, 692, 46) == 1) {
            ask_for_money("理事会", &player_univ().board_reserve, &board_ask_total);
        } else if (wait_click_in_rect(750, 30, 942, 46) == 1) {
            ask_for_money("OB会", &player_univ().alumni_reserve, &alumni_ask_total);
        } else if (wait_click_in_rect(0, 500, 80, 516) == 1) {
            change_salary();
        } else {
            acted = 0;
            for (int n = 0; n < CATALOGUE_ROWS && !acted; ++n) {
                // The row opens the purchase page whether or not the facility is owned; for an
                // owned one that page offers no purchase button.
                if (wait_click_in_rect(0, 100 + 30 * n, 480, 116 + 30 * n) == 1) {
                    facility_purchase_loop(n);
                    acted = 1;
                }
            }
            for (int n = 0; n < CATALOGUE_ROWS && !acted; ++n) {
                // The give-up button is drawn for owned rows only, so a click on the same spot in
                // another row must be ignored. owned_facility_loop relies on this test and makes
                // none of its own.
                if (wait_click_in_rect(700, 100 + 30 * n, 796, 116 + 30 * n) == 1 && owns(n)) {
                    owned_facility_loop(n);
                    acted = 1;
                }
            }
        }
        // Nothing is redrawn once the game is ending; end_of_pass below then returns 0 and the
        // loop stops.
        if (acted && game_mode != GAME_MODE_QUIT) {
            draw_finance_screen();
            platform_wait_repeat(200);
        }
        if (!end_of_pass())
            return;
    }
}

// The head of both facility pages: back button, funds, name, description, effects.
static void draw_facility_head(int facility)
{
    // Clears the screen but does not flip: each page adds its own lines from y 240 down and then
    // flips once.
    const FacilityDef &d = facility_defs[facility];
    char text[FACILITY_NAME_LEN];
    ClearDrawScreen();
    DrawStringToHandle(0, 0, "戻る", green(), font_16);
    draw_funds_line(300, 0);
    copy_text_cut(text, sizeof text, d.name);
    DrawStringToHandle(0, 50, text, grey(), font_16);
    for (int k = 0; k < 3; ++k) {
        copy_text_cut(text, sizeof text, d.description[k]);
        DrawStringToHandle(0, 80 + 20 * k, text, grey(), font_12);
    }
    DrawFormatStringToHandle(0, 150, grey(), font_16, "育成効果 %d", d.training_effect);
    DrawFormatStringToHandle(0, 180, grey(), font_16, "スカウト効果 %d", d.scout_effect);
    DrawFormatStringToHandle(0, 210, grey(), font_16, "疲労回復効果 %d", d.recovery_effect);
}

// The loop of both facility pages: 1 when their button at (400, 600) is
// clicked (only while it is offered), 0 on "戻る" or when the game ends.
static int facility_page_choice(int button_offered)
{
    if (!wait_screen_entry())
        return 0;
    for (;;) {
        if (wait_click_in_rect(0, 0, 50, 16) == 1) {
            platform_wait_repeat(200);
            return 0;
        }
        // Without the offer the spot holds plain text, so clicks on it are ignored and only the
        // back button or the end of the game leaves the page.
        if (button_offered && wait_click_in_rect(400, 600, 480, 616) == 1)
            return 1;
        if (!end_of_pass())
            return 0;
    }
}

int buy_facility(int facility)
{
    if (facility < 0 || facility >= CATALOGUE_ROWS)
        return 0;
    FacilityDef &d = facility_defs[facility];
    University &un = player_univ();
    // Funds equal to the price are enough and leave 0. Ownership is not tested: a facility already
    // held would be paid for again and its acquisition year restarted, so callers must rule that
    // out.
    if (un.funds < d.price)
        return 0;
    d.owned[player_university] = 1;
    d.acquired_year[player_university] = current_year;
    un.funds = funds_in_int_range((long long)un.funds - d.price);
    // The four dormitories and the three admission systems each allow one member.
    int first = -1, last = -1;
    // Slots 0 to 3 form one group and 4 to 6 the other; buying 5 releases 4 and 6. From slot 7 on,
    // first stays -1 and the loop below does not run.
    if (facility <= 3) {
        first = 0;
        last = 3;
    } else if (facility <= 6) {
        first = 4;
        last = 6;
    }
    // Released members bring no money back, and clearing one that was not owned changes nothing.
    for (int g = first; g >= 0 && g <= last; ++g)
        if (g != facility)
            facility_defs[g].owned[player_university] = 0;
    return 1;
}

static void refuse_purchase(int price)
{
    ClearDrawScreen();
    DrawStringToHandle(200, 200, "資金残高不足です。", grey(), font_16);
    DrawFormatStringToHandle(200, 300, grey(), font_16, "資金残高%dに対して%d必要です。", player_univ().funds, price);
    DrawStringToHandle(200, 400, "Hit Enter Key", grey(), font_16);
    ScreenFlip();
    wait_key_then_enter();
}

void facility_purchase_loop(int facility)
{
    if (facility < 0 || facility >= CATALOGUE_ROWS)
        return;
    const FacilityDef &d = facility_defs[facility];
    draw_facility_head(facility);
    DrawFormatStringToHandle(0, 240, grey(), font_16, "販売価格 %d", d.price);
    DrawFormatStringToHandle(0, 270, grey(), font_16, "年維持費 %d", d.upkeep);
    DrawFormatStringToHandle(0, 300, grey(), font_16, "有効年数 %d", d.service_life);
    // Read once before the wait; nothing on this page changes ownership until the choice is made.
    int owned = owns(facility);
    if (owned) {
        DrawStringToHandle(400, 600, "すでに保有しています。", grey(), font_16);
        DrawStringToHandle(0, 630, "寮や特待生制度は別のを選ぶことで削除されます。", grey(), font_16);
    } else {
        DrawStringToHandle(400, 600, "購入する", green(), font_16);
    }
    ScreenFlip();
    if (!facility_page_choice(!owned))
        return;
    // The slot was checked on entry, so a 0 from buy_facility can only mean that the funds fall
    // short. The shown balance is therefore still the untouched one.
    if (buy_facility(facility))
        platform_wait_repeat(200);
    else
        refuse_purchase(d.price);
}

void owned_facility_loop(int facility)
{
    if (facility < 0 || facility >= CATALOGUE_ROWS)
        return;
    FacilityDef &d = facility_defs[facility];
    draw_facility_head(facility);
    DrawFormatStringToHandle(0, 270, grey(), font_16, "年維持費 %d", d.upkeep);
    DrawFormatStringToHandle(0, 300, grey(), font_16, "残年数 %lld", facility_years_left(facility, player_university));
    DrawStringToHandle(200, 400, "全く資金は戻ってきませんが、それでもよいですか？", grey(), font_16);
    DrawStringToHandle(400, 600, "手放す", green(), font_16);
    ScreenFlip();
    if (!facility_page_choice(1))
        return;
    // Only the ownership mark goes: funds stay as they are, and the old acquisition year is
    // overwritten if the facility is bought again.
    d.owned[player_university] = 0;
    platform_wait_repeat(200);
}
