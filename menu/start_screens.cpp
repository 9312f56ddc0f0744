/*
 * Draws the question pages of a new game and turns clicks and typed numbers into return values.
 * Pages with buttons are drawn once and then polled: test the click areas, check whether the game
 * is ending, pump messages, repeat. The two list pickers wrap such a loop in an outer one that
 * redraws the list whenever the player answers no on the confirm page. Answers go back to the
 * caller, which applies them to the world; the code here stores only the current list page and, on
 * some failures, the quit mode.
 */
#include "menu/start_screens.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/world.h"
#include "menu/picker_common.h"
#include "platform/platform.h"
#include "season/finance.h"

// Adding 19 before the division rounds up, so a last page that is only partly filled still counts:
// 41 schools would give 60 / 20 = 3 pages.
enum { HS_PAGES = (NUM_HIGH_SCHOOLS + 19) / 20, LIST_ROWS = 20 };

// A question page with grey lines and two green buttons of 192x16 at
// (400,y1) and (400,y2), the first tested first: 1 for the first, 0 for the
// second, -1 when the window is gone.
static int two_button_dialog(const int (*at)[2], const char* const* lines, int count, const char* first, int y1,
                             const char* second, int y2)
{
    ClearDrawScreen();
    for (int i = 0; i < count; ++i)
        DrawStringToHandle(at[i][0], at[i][1], lines[i], grey_colour(), font_16);
    DrawStringToHandle(400, y1, first, green_colour(), font_16);
    DrawStringToHandle(400, y2, second, green_colour(), font_16);
    // Nothing is redrawn after this flip, because the page stays the same until a button is
    // clicked.
    ScreenFlip();
    for (;;) {
        if (wait_click_in_rect(400, y1, 592, y1 + 16) == 1)
            return 1;
        if (wait_click_in_rect(400, y2, 592, y2 + 16) == 1)
            return 0;
        // Each round without a hit ends here, so messages keep being handled while the player
        // thinks and a closing window ends the wait.
        if (picker_game_ending() || !picker_pump())
            return -1;
    }
}

int ask_start_type()
{
    static const int at[7][2] = {{200, 100}, {10, 130}, {10, 150}, {10, 180}, {10, 200}, {10, 230}, {10, 250}};
    static const char* const lines[7] = {
        "楽ちんスタートにしますか、いばらの道スタートにしますか？",
        "いばらの道スタートだと、そこそこ素質のある選手は入ってきていますが、練習をまともにしていないような状態です。",
        "はじめは施設もまったくありません。",
        "楽ちんスタートだと、初めからシード権のある大学も選べますし、施設も揃っています。",
        "選手の能力を編集できるコリマルモードも選べます。",
        "なお、施設の有無(年間収入)・選手の能力は新規スタート時にランダムで決定しています。",
        "ですので、高校・大学の強い弱いは新規スタートするたびに変わります。",
    };
    // The easy start is the first button, so the dialog's 1 can be returned directly as "easy".
    return two_button_dialog(at, lines, 7, "楽ちんスタート", 500, "いばらの道スタート", 700);
}

int ask_edit_mode()
{
    static const int at[3][2] = {{200, 100}, {10, 130}, {10, 150}};
    static const char* const lines[3] = {
        "コリマルモードにしますか、通常モードにしますか？",
        "コリマルモードだと、選手の能力値を編集できます。",
        "選手画面の上部の「能力編集」をクリックして選手の能力を編集できます。",
    };
    int normal = two_button_dialog(at, lines, 3, "通常モード", 300, "コリマルモード", 500);
    // Normal mode is the first button, so its 1 has to be turned into edit mode 0. The -1 is
    // passed on separately, since !(-1) is 0 and would read as a choice of normal mode.
    return normal < 0 ? -1 : !normal;
}

int show_start_introduction(int easy)
{
    unsigned grey = grey_colour(), red = GetColor(255, 0, 0);
    ClearDrawScreen();
    DrawStringToHandle(200, 100, "あなたは高校と大学の長距離部門の監督になる機会を得ました。", grey, font_16);
    if (!easy)
        DrawStringToHandle(200, 130, "そこそこ素質のある選手は入ってきていますが、練習をまともにしていないような状態です。",
                           grey, font_16);
    DrawStringToHandle(200, 200, "自分の学校は放置してただ記録を眺めるだけでもよいですし、", grey, font_16);
    DrawStringToHandle(200, 230, easy ? "駅伝界の頂点を目指してもよいですし、" : "最低の状態から駅伝界の頂点を目指してもよいですし、",
                       grey, font_16);
    DrawStringToHandle(200, 260, "ご自身のペースでリラックスして楽しんでいただければと思います。", grey, font_16);
    DrawStringToHandle(100, 560, "100年プレイで10GB程度ハードディスクの容量を必要とします。", red, font_16);
    DrawStringToHandle(100, 590, "ハードディスクの残容量にはご注意くださいませ。", red, font_16);
    DrawStringToHandle(300, 700, "Hit Any Key", grey, font_16);
    ScreenFlip();
    // WaitKey gives -1 on an error, such as the window being closed; any other result counts as
    // the key press.
    if (WaitKey() == -1) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

int confirm_start_choice(const char* question_format, const char* name)
{
    char question[200];
    // The question is used as the format string, so it must contain exactly one %s and no other
    // conversions. A text longer than the buffer is cut off at 199 bytes plus the terminator.
    std::snprintf(question, sizeof question, question_format, name);
    ClearDrawScreen();
    DrawStringToHandle(100, 200, question, grey_colour(), font_16);
    DrawStringToHandle(50, 300, "はい", green_colour(), font_16);
    DrawStringToHandle(200, 300, "いいえ", green_colour(), font_16);
    ScreenFlip();
    // Yes is tested once before the loop and again after each pump, so within the loop the two
    // buttons take turns.
    if (wait_click_in_rect(50, 300, 130, 316) == 1)
        return 1;
    for (;;) {
        if (wait_click_in_rect(200, 300, 280, 316) == 1)
            return 0;
        if (picker_game_ending() || !picker_pump())
            return -1;
        if (wait_click_in_rect(50, 300, 130, 316) == 1)
            return 1;
    }
}

// The list page with its rows; rows[k] is the school of row k or -1.
static void draw_hs_list(int rows[LIST_ROWS])
{
    unsigned grey = grey_colour(), green = green_colour();
    int page = high_school_select_page;
    ClearDrawScreen();
    DrawStringToHandle(0, 0, "まずは、あなたが監督をする高校をクリックしてください(どの高校を選んでも最初はいばらの道です)",
                       grey, font_16);
    DrawStringToHandle(0, 104, "前頁", green, font_16);
    DrawStringToHandle(70, 104, "次頁", green, font_16);
    DrawFormatStringToHandle(5, 152, grey, font_16, "%d/%d", page + 1, HS_PAGES);
    for (int k = 0; k < LIST_ROWS; ++k) {
        // Page 2, row 3 is school 2 * 20 + 3 = 43.
        int s = page * 20 + k;
        // Rows past the last school get -1, which leaves them blank here and makes the click test
        // skip them.
        rows[k] = s < NUM_HIGH_SCHOOLS ? s : -1;
        if (rows[k] >= 0)
            DrawFormatStringToHandle(0, 176 + 24 * k, green, font_16, "%s", high_schools[s].name);
    }
    DrawStringToHandle(0, 660, "高校名検索", green, font_16);
    DrawStringToHandle(100, 660, "←緑色の文字の「高校名検索」をクリックして検索できます", grey, font_16);
    DrawStringToHandle(0, 690, "※このゲームでは全国の市町村名を高校名としています", grey, font_16);
    ScreenFlip();
}

// The search button: the search box, then the list on the matched page.
// 0 when the window is gone.
static int hs_list_search(int rows[LIST_ROWS])
{
    int found = run_school_search_box();
    if (found == -2)
        return 0;
    // The list jumps to the page that holds the match, for example school 45 to page 2. With no
    // match the page stays as it was.
    if (found >= 0)
        high_school_select_page = found / 20;
    // Redrawing also refills rows, so the click areas belong to the page now on screen.
    draw_hs_list(rows);
    return 1;
}

int pick_hs_from_list()
{
    int rows[LIST_ROWS];
    // The page is a global that may hold a value from earlier use, so one outside the list falls
    // back to the first page.
    if (high_school_select_page < 0 || high_school_select_page >= HS_PAGES)
        high_school_select_page = 0;
    // Each pass starts with a fresh drawing, because the confirm page has replaced the list. The
    // page number is kept, so a no returns to the same place.
    for (;;) {
        draw_hs_list(rows);
        if (wait_click_in_rect(0, 660, 80, 676) == 1 && !hs_list_search(rows))
            return -1;
        int chosen = -1;
        while (chosen < 0) {
            if (check_mouse_in_rect(0, 104, 32, 120) == 1) {
                // Paging wraps around: going back from page 0 leads to the last page, and going
                // forward from the last page leads to page 0.
                high_school_select_page = high_school_select_page == 0 ? HS_PAGES - 1 : high_school_select_page - 1;
                // The pause keeps one press of the button from racing through several pages.
                platform_wait_repeat(200);
                draw_hs_list(rows);
            }
            if (check_mouse_in_rect(70, 104, 102, 120) == 1) {
                high_school_select_page = high_school_select_page == HS_PAGES - 1 ? 0 : high_school_select_page + 1;
                platform_wait_repeat(200);
                // The redraw has to come before the row test below, which reads rows; otherwise a
                // click would pick a school from the previous page.
                draw_hs_list(rows);
            }
            // The areas use the same spacing as the drawing, 24 pixels a row with 16 of them
            // clickable: row 3 covers y 248 to 264. The scan stops at the first hit.
            for (int k = 0; k < LIST_ROWS && chosen < 0; ++k)
                if (rows[k] >= 0 && wait_click_in_rect(0, 176 + 24 * k, 128, 192 + 24 * k) == 1)
                    chosen = rows[k];
            if (chosen >= 0)
                break;
            if (picker_game_ending() || !picker_pump())
                return -1;
            if (wait_click_in_rect(0, 660, 80, 676) == 1 && !hs_list_search(rows))
                return -1;
        }
        int yes = confirm_start_choice("あなたが監督をする高校は%sでよろしいですか？", high_schools[chosen].name);
        if (yes < 0)
            return -1;
        if (yes == 1)
            return chosen;
    }
}

int pick_univ_from_list()
{
    for (;;) {
        ClearDrawScreen();
        DrawStringToHandle(0, 0, "次にあなたが監督をする大学をクリックしてください(どの大学を選んでも最初はいばらの道です)",
                           grey_colour(), font_16);
        // All universities fit on one page, so the row number is the university's id and no row
        // table is needed.
        for (int k = 0; k < NUM_UNIVERSITIES; ++k)
            DrawFormatStringToHandle(400, 30 + 18 * k, green_colour(), font_16, "%s", universities[k].name);
        ScreenFlip();
        int chosen = -1;
        while (chosen < 0) {
            // The spacing must match the drawing above: university 10 is drawn at y 210 and its
            // area ends at 226.
            for (int k = 0; k < NUM_UNIVERSITIES && chosen < 0; ++k)
                if (wait_click_in_rect(400, 30 + 18 * k, 528, 46 + 18 * k) == 1)
                    chosen = k;
            // The window is checked only while nothing is chosen, so a click already made goes on
            // to the confirm page.
            if (chosen < 0 && (picker_game_ending() || !picker_pump()))
                return -1;
        }
        int yes = confirm_start_choice("あなたが監督をする大学は%sでよろしいですか？", universities[chosen].name);
        if (yes < 0)
            return -1;
        if (yes == 1)
            return chosen;
    }
}

int ask_coach_salary(int* salary)
{
    unsigned grey = grey_colour();
    ClearDrawScreen();
    // The range is written out in this text, so it has to be changed together with SALARY_LOW and
    // SALARY_HIGH. Amounts are in units of 10,000 yen.
    DrawStringToHandle(0, 170, "監督(あなた)の年収(万円)を決めてください。（-5000～1000000）※1000000は百億円です。", grey,
                       font_16);
    DrawStringToHandle(0, 200, "年収が高いほうが難易度が上がります。マイナス設定は私財の投入を意味します。", grey, font_16);
    DrawStringToHandle(0, 230,
                       "生涯年収プラスを目指してもよいですし、目指さなくてもよいですし、ご自身のペースでお楽しみください。",
                       grey, font_16);
    DrawStringToHandle(0, 260, "初めての時はボランティア(0万円)か私財投入でスタートしてみてはいかがでしょうか", grey, font_16);
    ScreenFlip();
    // KeyInputNumber takes the maximum before the minimum, and the final FALSE means the input
    // cannot be cancelled.
    int v = KeyInputNumber(100, 300, SALARY_HIGH, SALARY_LOW, FALSE);
    // A value outside the limits is treated as a broken-off input. The wait for Enter to go down
    // and up keeps that key press from reaching the next screen. On failure *salary is not
    // written, so callers must check the result first.
    if (v < SALARY_LOW || v > SALARY_HIGH || !wait_enter_down_and_up()) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    *salary = v;
    return 1;
}
