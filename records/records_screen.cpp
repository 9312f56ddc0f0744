/*
 * Draws the records screen and turns clicks and keys into changes of the shown kind, category,
 * grade filter or winners page. records_screen_loop draws once, waits for a fresh press, then
 * repeats records_pass until that returns 1 or the game is to quit. The selection lives in
 * globals: a click changes them and the whole screen is redrawn from them. The category pages also
 * leave data behind, since the runner rows can be clicked only through the indices stored by the
 * last drawing.
 */
#include "records/records_screen.h"

#include "core/game_values.h"
#include "core/input.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "records/record_pages.h"
#include "season/header_row.h"
#include "team/player_screen.h"

int records_hs_grade_filter;
int records_univ_grade_filter;
int records_winners_page;
int records_listed_runners[RECORDS_LISTED];

static const char* const category_labels[2][RECORDS_CATEGORIES] = {
    {"歴代1500", "歴代5000", "歴代1万", "現役best1500", "現役best5000", "現役best1万", "", "", "", "", "",
     "年末駅伝", "居間駅伝", "", "best平均1500", "best平均5000", "best平均1万", "", "", "", "過去20回優勝校",
     "歴代全優勝校", "名声ランキング", "優勝回数Ranking", "出場回数Ranking"},
    {"歴代5千", "歴代1万", "歴代ハーフ", "現役best5千", "現役best1万", "現役bestハーフ", "現役直近5千",
     "現役直近1万", "現役直近ハーフ", "", "", "10月駅伝", "11月駅伝", "正月駅伝", "best平均5千", "best平均1万",
     "best平均ハーフ", "直近平均5千", "直近平均1万", "直近平均ハーフ", "過去20回優勝校", "歴代全優勝校",
     "名声ランキング", "優勝回数Ranking", "出場回数Ranking"},
};

static const char* const grade_labels[5] = {"全学年", "1年生", "2年生", "3年生", "4年生"};

enum { GRADE_BUTTON_X = 400, GRADE_BUTTON_STEP = 60, GRADE_BUTTON_W = 48 };

const char* records_category_label(int kind, int category)
{
    if (kind < 0 || kind > 1 || category < 0 || category >= RECORDS_CATEGORIES)
        return "";
    return category_labels[kind][category];
}

static int kind_shown()
{
    // Any kind other than 0 counts as the universities, so the result can index the two rows of
    // category_labels.
    return records_screen_kind == 0 ? 0 : 1;
}

static int has_grade_buttons()
{
    return records_screen_category >= 3 && records_screen_category <= 5;
}

static int* grade_filter()
{
    // Each kind keeps its own filter, so grade 4 chosen for the universities cannot carry over to
    // the high schools, whose buttons stop at 3.
    return kind_shown() == 0 ? &records_hs_grade_filter : &records_univ_grade_filter;
}

static int grade_button_count()
{
    return kind_shown() == 0 ? 4 : 5;
}

void draw_records_screen()
{
    unsigned grey = colour_grey(), green = colour_green();
    // The lists take a moment on a full world: the notice stays up meanwhile.
    ClearDrawScreen();
    DrawStringToHandle(200, 400, "表示準備中です…非常に時間がかかる可能性がありますm(__)m", grey, font_16);
    ScreenFlip();
    ClearDrawScreen();

    draw_date_and_weather();
    draw_header_row(HEADER_RECORDS);
    int kind = kind_shown();
    DrawStringToHandle(290, 30, "高校", kind == 0 ? grey : green, font_16);
    DrawStringToHandle(330, 30, "大学", kind == 1 ? grey : green, font_16);
    if (has_grade_buttons())
        for (int g = 0; g < grade_button_count(); ++g)
            DrawStringToHandle(GRADE_BUTTON_X + GRADE_BUTTON_STEP * g, 30, grade_labels[g],
                               g == *grade_filter() ? grey : green, font_16);
    for (int k = 0; k < RECORDS_CATEGORIES; ++k)
        DrawStringToHandle(0, 60 + 20 * k, category_labels[kind][k], k == records_screen_category ? grey : green,
                           font_16);
    int drawn = kind == 0 ? draw_hs_records_category(records_screen_category)
                          : draw_univ_records_category(records_screen_category);
    // Only a failed message pump gives 0 here; the half-drawn page is then not flipped and the
    // loops see game_mode and leave.
    if (!drawn)
        return;
    ScreenFlip();
}

static void redraw_and_wait()
{
    draw_records_screen();
    platform_wait_repeat(200);
}

// The runner rows of categories 3..5 open the player screen on the runner.
// 1 when one was clicked.
static int test_runner_rows()
{
    for (int j = 0; j < RECORDS_LISTED; ++j) {
        // The rectangles follow the drawn rows, 30 apart from y = 100; row 3 is tested at y
        // 190..206.
        if (wait_click_in_rect(350, 100 + 30 * j, 478, 116 + 30 * j) != 1)
            continue;
        int r = records_listed_runners[j];
        if (kind_shown() == 0) {
            // The index is checked before it is used on the pool; an invalid row is passed over
            // and the remaining rows are still tested.
            if (!valid_hs_runner(r))
                continue;
            player_screen_kind = 0;
            shown_high_school_runner = r;
            // The runner's school is set along with him, so that the two shown_ values agree when
            // the player screen opens.
            shown_high_school = high_school_runners[r].school;
        } else {
            if (!valid_univ_runner(r))
                continue;
            player_screen_kind = 1;
            shown_university_runner = r;
            shown_university = university_runners[r].university;
        }
        screen_state = SCREEN_PLAYER;
        return 1;
    }
    return 0;
}

// The leg rows of the ekiden categories open the leg's all-time top 10.
static void test_leg_rows()
{
    // Categories without ekiden legs keep legs at 0, so the loop below tests nothing and race_code
    // -1 is never passed on.
    int race_code = -1, legs = 0;
    int c = records_screen_category;
    if (kind_shown() == 0) {
        if (c == 11)
            race_code = 1, legs = 7;
        else if (c == 12)
            race_code = 3, legs = 6;
    } else {
        if (c == 11)
            race_code = 10, legs = 6;
        else if (c == 12)
            race_code = 11, legs = 8;
        else if (c == 13)
            race_code = 1, legs = 10;
    }
    for (int j = 0; j < legs; ++j) {
        // The leg index j counts from 0, as the top 10 pages expect; they add 1 for the title.
        if (wait_click_in_rect(250, 140 + 30 * j, 378, 156 + 30 * j) != 1)
            continue;
        if (kind_shown() == 0)
            show_hs_leg_top10(race_code, j);
        else
            show_univ_leg_top10(race_code, j);
        if (game_mode == GAME_MODE_QUIT)
            return;
        // The top 10 page has cleared the screen and drawn itself over it, so the records screen
        // must be drawn again.
        redraw_and_wait();
        return;
    }
}

// One pass of the loop's tests: 1 when the screen is to be left.
static int records_pass()
{
    int button = check_header_row(HEADER_RECORDS);
    if (button != HEADER_NONE) {
        // Unless the header asks to leave, the pass goes on with the other tests, whether or not
        // the screen was redrawn.
        int result = header_row_switch(button);
        if (result == HEADER_LEAVE)
            return 1;
        if (result == HEADER_STAY_REDRAW)
            draw_records_screen();
    }
    if (has_grade_buttons()) {
        for (int g = 0; g < grade_button_count(); ++g) {
            int x = GRADE_BUTTON_X + GRADE_BUTTON_STEP * g;
            // Button g sits 60 g to the right of x = 400 and its index is the filter value itself:
            // the one at x = 520 sets 2, the second year.
            if (wait_click_in_rect(x, 30, x + GRADE_BUTTON_W, 46) == 1) {
                *grade_filter() = g;
                draw_records_screen();
            }
        }
    }
    if (wait_click_in_rect(290, 30, 322, 46) == 1) {
        // Only the kind changes; the category number is kept and now selects the other kind's page
        // of that number.
        records_screen_kind = 0;
        draw_records_screen();
    }
    if (wait_click_in_rect(330, 30, 362, 46) == 1) {
        records_screen_kind = 1;
        draw_records_screen();
    }
    if (records_screen_category == 21) {
        int moved = 0;
        if (wait_key_release(KEY_INPUT_UP)) {
            if (records_winners_page > 0)
                --records_winners_page;
            // Set even when the page is already at its limit, so a key press always leads to a
            // redraw and a wait.
            moved = 1;
        } else if (wait_key_release(KEY_INPUT_DOWN)) {
            // The last page is 107374181, whose final year 20 * page + 20 is 2147483640 and still
            // fits an int.
            if (records_winners_page < 2147483647 / 20 - 1)
                ++records_winners_page;
            moved = 1;
        }
        if (moved)
            redraw_and_wait();
    }
    for (int k = 0; k < RECORDS_CATEGORIES; ++k) {
        if (wait_click_in_rect(0, 60 + 20 * k, 128, 76 + 20 * k) == 1) {
            records_screen_category = k;
            redraw_and_wait();
            // One category per pass is enough; the tests after the loop already use the new
            // category.
            break;
        }
    }
    test_leg_rows();
    if (game_mode == GAME_MODE_QUIT)
        return 1;
    // Tested last because it leaves the screen. A category chosen earlier in this pass has been
    // redrawn by now, so the stored runner indices belong to the rows on show.
    if (has_grade_buttons() && test_runner_rows())
        return 1;
    return 0;
}

void records_screen_loop()
{
    // A category from a damaged save reads as the first.
    if (records_screen_category < 0 || records_screen_category >= RECORDS_CATEGORIES)
        records_screen_category = 0;
    draw_records_screen();
    // The first drawing can already fail while reading a winners file; waiting for input would
    // then be pointless.
    if (game_mode == GAME_MODE_QUIT)
        return;
    if (wait_fresh_press() != 0)
        return;
    while (game_mode != GAME_MODE_QUIT) {
        if (records_pass())
            return;
        Sleep(1);
        // Here any result other than 0 ends the game, whereas the winners column tests for -1
        // alone.
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
    }
}
