/*
 * Runs the settings screens, each as a blocking function that returns when the player leaves or
 * the window goes. The pages with several values redraw in an outer loop and poll for clicks in an
 * inner one, and write their file on "戻る"; the one-number and choice screens ask once and then
 * end. Checks and file writes belong to the rules in settings_actions, whose result goes to
 * report_if_not_written or is tested directly. Text positions and click boxes are separate
 * literals, so moving one means moving the other.
 */
#include "menu/settings_screens.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/settings.h"
#include "menu/menu_common.h"
#include "menu/settings_actions.h"
#include "platform/platform.h"

// Tells the player when a rule kept its value in memory only.
static void report_if_not_written(int result, const char* path)
{
    if (result == SETTING_NOT_WRITTEN)
        report_settings_write_failure(path);
}

static void draw_grey(int x, int y, const char* text)
{
    DrawStringToHandle(x, y, text, color_grey(), font_16);
}

static void draw_green(int x, int y, const char* text)
{
    DrawStringToHandle(x, y, text, color_green(), font_16);
}

// ---- overexertion ------------------------------------------------------------

static void draw_strain_page()
{
    ClearDrawScreen();
    draw_grey(300, 10, "無理した影響調整画面");
    draw_grey(10, 30, "10だと無理した分と同じだけ無理の蓄積量が増えます");
    draw_grey(10, 50, "1だと無理した分の1/10だけ無理の蓄積量が増えます");
    draw_grey(10, 70, "100だと無理した分の10倍も無理の蓄積量が増えます");
    draw_grey(10, 90, "なお、直ちに有効になります。");
    draw_grey(300, 200, "集団走で無理した分の無理の蓄積調整");
    draw_grey(10, 220, "初期値は 8 で、速いペースの集団走でも無理してついた方がトータルでは若干得するように味付けしました。");
    DrawFormatStringToHandle(10, 240, color_green(), font_16, "現在は %d です", group_run_setting);
    draw_grey(300, 300, "前半突っ込んだ分の無理の蓄積調整");
    draw_grey(10, 320, "2区以降でチームの目標順位を下回った位置を走っている場合に発動する前半の突込みによる");
    draw_grey(10, 340, "無理の蓄積量の調整ができます");
    draw_grey(10, 360, "初期値は 14 で、前半突っ込むとトータルでは若干損するように味付けしました。");
    DrawFormatStringToHandle(10, 380, color_green(), font_16, "現在は %d です", early_push_setting);
    draw_green(10, 10, "戻る");
    draw_grey(10, 748, "※「前半突っ込んだ分の無理の蓄積調整」の値を大きくすればするほど、1区での出遅れが致命的になってきます");
    ScreenFlip();
}

// A number box without cancel over the page, with its hint to the left.
static void ask_uncancellable(int* slot, const char* hint, int hint_x, int box_x, int y)
{
    draw_grey(hint_x, y, hint);
    ScreenFlip();
    // FALSE turns ESC off, so only a closed window gives an answer outside 1..100: it returns 0,
    // and store_typed_setting then keeps the old value. The box takes max before min, the store
    // min before max.
    store_typed_setting(slot, KeyInputNumber(box_x, y, 100, 1, FALSE), 1, 100);
}

void strain_settings_loop()
{
    // Each round of the outer loop draws the page from the globals. A break after an input leaves
    // only the inner loop, so the page is drawn again with the new number.
    for (;;) {
        draw_strain_page();
        for (;;) {
            if (wait_click_in_rect(10, 10, 48, 26) == 1) {
                // The one place where this screen writes its file and has the debt factors
                // derived; numbers typed before this stand in memory only.
                report_if_not_written(leave_strain_settings(), settings_file_path(SETTINGS_MURI));
                return;
            }
            if (wait_click_in_rect(10, 240, 160, 256) == 1) {
                ask_uncancellable(&group_run_setting, "1～100で入力＞＞", 10, 180, 260);
                break;
            }
            if (wait_click_in_rect(10, 380, 160, 396) == 1) {
                ask_uncancellable(&early_push_setting, "1～100で入力＞＞", 10, 180, 400);
                break;
            }
            // Reached when no box was clicked. A nonzero result ends the screen without a write.
            if (pump_page_loop() != 0)
                return;
        }
    }
}

// ---- condition and fatigue ---------------------------------------------------

struct BlSpot {
    // One clickable value. label is used as a format string and must hold exactly one %d; hint is
    // drawn as plain text.
    int x, y;
    const char* label;
    const char* hint;
};

// The position in this table is also the index into bl_settings: entries 0 and 1 are A and B for
// 調子, 2 and 3 are A and B for 疲労. Reordering the rows would tie labels to the wrong values.
static const BlSpot bl_spots[4] = {
    {10, 200, "A(調子)=%d", "Aを1～100で入力＞＞"},
    {300, 200, "B(調子)=%d", "Bを1～100で入力＞＞"},
    {10, 250, "A(疲労)=%d", "Aを1～100で入力＞＞"},
    {300, 250, "B(疲労)=%d", "Bを1～100で入力＞＞"},
};

static void draw_condition_fatigue_page()
{
    ClearDrawScreen();
    draw_grey(300, 10, "調子・疲労影響度調整画面");
    draw_grey(10, 30, "初期設定×A/Bで計算されます。AとBはそれぞれ1～100で設定します。");
    draw_grey(10, 50, "AをBより大きくするとタイム加算補正が大きくなり、初期設定よりタイムが悪くなります");
    draw_grey(10, 70, "BをAより大きくするとタイム加算補正が小さくなり、初期設定よりタイムが良くなります");
    draw_grey(10, 90, "AとBを同じにするとタイム加算補正は初期設定と同じになります");
    draw_grey(10, 110, "なお、直ちに有効になります。");
    draw_green(10, 10, "戻る");
    for (int i = 0; i < 4; ++i)
        DrawFormatStringToHandle(bl_spots[i].x, bl_spots[i].y, color_green(), font_16, bl_spots[i].label, bl_settings[i]);
    ScreenFlip();
}

void condition_fatigue_settings_loop()
{
    for (;;) {
        draw_condition_fatigue_page();
        int asked = 0;
        // A flag instead of a break, because the click is found inside the for loop and a break
        // there would not end the while loop around it.
        while (!asked) {
            if (wait_click_in_rect(10, 10, 48, 26) == 1) {
                report_if_not_written(leave_condition_fatigue_settings(), settings_file_path(SETTINGS_BL));
                return;
            }
            for (int i = 0; i < 4 && !asked; ++i) {
                const BlSpot& s = bl_spots[i];
                // The box is 150 wide and 16 high from the label's corner: B(疲労) at (300,250)
                // reacts up to (450,266).
                if (wait_click_in_rect(s.x, s.y, s.x + 150, s.y + 16) == 1) {
                    ask_uncancellable(&bl_settings[i], s.hint, 500, 670, s.y);
                    asked = 1;
                }
            }
            // After an input the page is redrawn first, without pumping in between.
            if (!asked && pump_page_loop() != 0)
                return;
        }
    }
}

// ---- one-number screens -------------------------------------------------------

// Five grey lines at y 10..90, the prompt at (10,200), a cancellable number
// box; the rule stores and writes a confirmed number.
static void one_number_settings_page(const char* const lines[5], const char* prompt, int max, int min,
                                     int (*apply)(int), const char* path)
{
    // lines must hold five entries. max comes before min in the parameters, in the order
    // KeyInputNumber wants them.
    ClearDrawScreen();
    for (int i = 0; i < 5; ++i)
        draw_grey(10, 10 + 20 * i, lines[i]);
    draw_grey(10, 200, prompt);
    ScreenFlip();
    // The raw answer goes to the rule, cancel values included: with max 99, ESC gives 100, the
    // rule refuses it and returns SETTING_UNCHANGED, and nothing is reported. The screen ends
    // after one question either way.
    report_if_not_written(apply(KeyInputNumber(100, 230, max, min, TRUE)), path);
}

void limit_face_settings_loop()
{
    static const char* const lines[5] = {
        "限界に直面するまで成長する選手を多くするか少なくするかの設定です",
        "限界に直面するまで成長する選手が多ければ、その分限界突破をする選手も増えてきます",
        "この指数が大きいほうが限界に直面するまで成長する選手が増えます",
        "1～99の間で設定してください。初期値は33です。",
        "なお、直ちに有効になりますが、新しく入学する選手から反映されます(全チーム)",
    };
    char prompt[160];
    // The text is built before the question, so the number it shows is the one in force until the
    // player confirms another.
    std::snprintf(prompt, sizeof prompt, "指数を入力願います(現在は%d)（ESCキーでキャンセル、ENTERで確定）", limit_face_index);
    // The limits here must agree with those in apply_limit_face_answer. Were the box's maximum
    // lowered to 98 alone, ESC would give 99, which the rule accepts and would store as the
    // player's choice.
    one_number_settings_page(lines, prompt, 99, 1, apply_limit_face_answer, settings_file_path(SETTINGS_GENKAICHOKUMEN));
}

void provisional_limit_settings_loop()
{
    static const char* const lines[5] = {
        "選手はある程度まで成長すると仮の限界に直面しますが、その仮の限界の値を調整する設定です",
        "この数値が大きいほど仮の限界点でのタイムが速くなります",
        "ただ、選手は限界を突破することがあるようになっています",
        "0～500の間で設定してください。初期値は0です。",
        "なお、直ちに有効になりますが、新しく入学する選手から反映されます(全チーム)",
    };
    char prompt[160];
    std::snprintf(prompt, sizeof prompt,
                  "仮限界点を0～500で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）", provisional_limit);
    // The minimum is 0, so a closed window gives -1 and ESC gives 501; both fall outside the
    // rule's 0..500.
    one_number_settings_page(lines, prompt, 500, 0, apply_provisional_limit_answer, settings_file_path(SETTINGS_KARIJOUGEN));
}

// ---- injury proneness ---------------------------------------------------------

static int ask_injury_value(const char* prompt_format, int current)
{
    ClearDrawScreen();
    draw_grey(10, 10, "選手の怪我のしやすさを設定しますが、毎ターン(年36回)怪我をするかどうか判断しています。");
    draw_grey(10, 30, "2つの値を設定しますが、1つ目は疲労の値がいくつ以上になったら怪我の判断に入るのかの値で、");
    draw_grey(10, 50, "2つ目は乱数で0からXの間で値を決定し、その乱数で決定した値と疲労の値を比較し、");
    draw_grey(10, 70, "乱数で決定した値の方が小さければ怪我をするという判断の際のXの値です。xは大きいほうが怪我をしにくくなります。");
    draw_grey(10, 90, "なお、直ちに有効になります(全チーム)");
    draw_grey(10, 110, "初期値は1つ目の値は50、2つ目の値は500です。");
    // Both values are shown for either question, and at the second one the first already has its
    // new value. prompt_format needs exactly one %d for current.
    DrawFormatStringToHandle(10, 130, color_grey(), font_16, "現在の1つ目の値は %d 、2つ目の値は %d です。",
                             injury_fatigue_threshold, injury_random_range);
    DrawFormatStringToHandle(10, 200, color_grey(), font_16, prompt_format, current);
    ScreenFlip();
    return KeyInputNumber(100, 230, 1000000, 0, TRUE);
}

void injury_settings_loop()
{
    int answer = ask_injury_value(
        "1つ目の値を0～1000000で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）",
        injury_fatigue_threshold);
    int r = apply_injury_threshold_answer(answer);
    report_if_not_written(r, settings_file_path(SETTINGS_KEGA));
    // A cancelled first question ends the screen. A failed write does not: the threshold is in
    // memory, and confirming the second number writes the same file again.
    if (r == SETTING_UNCHANGED)
        return;
    answer = ask_injury_value(
        "2つ目の値を0～1000000で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）",
        injury_random_range);
    // Cancelling here leaves the threshold from the first question as it was stored.
    report_if_not_written(apply_injury_range_answer(answer), settings_file_path(SETTINGS_KEGA));
}

// ---- growth types -------------------------------------------------------------

enum { GROWTH_ROWS = 20 };
// Indexed by column number; 1 to 4 are the school years, and the headings in draw_growth_table
// repeat the same x values.
static const int growth_column_x[5] = {160, 260, 380, 500, 620};

// The growth table. On the main page the values are green and "戻る" shows;
// on an edit page all is grey but the edited pattern's name and the edited
// column (0 = rate, 1..4 = school year), which are red, and the powers of
// the years typed so far, which show the typed values.
static void draw_growth_table(int main_page, int edit_pattern, int edit_column, const int typed[4], int typed_count)
{
    unsigned grey = color_grey();
    if (main_page) {
        draw_green(10, 40, "戻る");
        draw_grey(10, 80, "成長タイプを編集できます。編集後の内容は新入生から反映されます。");
    }
    draw_grey(160, 120, "選択率");
    draw_grey(260, 120, "1年時成長力");
    draw_grey(380, 120, "2年時成長力");
    draw_grey(500, 120, "3年時成長力");
    draw_grey(620, 120, "4年時成長力");
    for (int p = 0; p < GROWTH_ROWS; ++p) {
        // Rows are 30 apart, so row 19 lies at y 720 and its band would end at 743.
        // growth_type_settings_loop repeats this formula for its click boxes, and the two must
        // change together.
        int y = 150 + 30 * p;
        // The band on every second row is drawn before the row's text, which it would otherwise
        // cover.
        if (p % 2 == 0)
            DrawBox(0, y - 7, 1023, y + 23, GetColor(0, 50, 0), TRUE);
        int edited = !main_page && p == edit_pattern;
        unsigned value_colour = main_page ? color_green() : grey;
        DrawFormatStringToHandle(10, y, edited ? color_red() : grey, font_16, "成長パターン%2d", p);
        DrawFormatStringToHandle(160, y, edited && edit_column == 0 ? color_red() : value_colour, font_16, "%3d％",
                                 growth_type_percentages[p]);
        for (int k = 1; k <= 4; ++k) {
            int value = growth_type_powers[p][k - 1];
            unsigned colour = value_colour;
            // The column being asked for is red and still shows the stored power. At the third
            // question, with edit_column 3 and typed_count 2, years 1 and 2 show what was typed,
            // year 3 is red, and year 4 shows its stored value in grey.
            if (edited && k == edit_column)
                colour = color_red();
            else if (edited && k - 1 < typed_count)
                value = typed[k - 1];
            DrawFormatStringToHandle(growth_column_x[k], y, colour, font_16, "%3d", value);
        }
    }
}

static void draw_growth_main_page()
{
    ClearDrawScreen();
    draw_growth_table(1, -1, -1, nullptr, 0);
    ScreenFlip();
}

// A cleared page with a sum message at (200,300) and "Hit any key".
static void show_sum_message(const char* format, int sum)
{
    ClearDrawScreen();
    DrawFormatStringToHandle(200, 300, color_grey(), font_16, format, sum);
    draw_grey(300, 400, "Hit any key");
    ScreenFlip();
    // Blocks until a key is pressed; the caller then redraws its own page over the message.
    WaitKey();
}

static void edit_growth_rate(int p)
{
    ClearDrawScreen();
    draw_growth_table(0, p, 0, nullptr, 0);
    DrawFormatStringToHandle(10, 30, color_grey(), font_16, "成長パターン%2d の選択率を変更します。", p);
    draw_grey(10, 60, "0～100で入力願います(ENTERで確定、ESCでキャンセル)");
    ScreenFlip();
    // Stored at once without looking at the sum. Moving 5 points from one pattern to another takes
    // two edits and passes through a sum of 95 or 105, so the test for 100 waits until "戻る".
    store_typed_setting(&growth_type_percentages[p], KeyInputNumber(100, 90, 100, 0, TRUE), 0, 100);
}

static void edit_growth_powers(int p)
{
    static const char* const year_prompts[4] = {
        "まずは1年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
        "2年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
        "3年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
        "4年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
    };
    // The answers are collected here and reach the globals only through apply_growth_powers, so
    // giving up halfway leaves the pattern as it was.
    int typed[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        ClearDrawScreen();
        // Column k + 1 is being asked for while k values are known; the table uses both to choose
        // its colours and numbers.
        draw_growth_table(0, p, k + 1, typed, k);
        DrawFormatStringToHandle(10, 30, color_grey(), font_16,
                                 "成長パターン%2d の成長力を変更します。1年から4年の合計で400になるようにしてください。", p);
        draw_grey(10, 60, year_prompts[k]);
        ScreenFlip();
        // 397 is the most one year can have when the other three get at least 1 each and the sum
        // is 400.
        int v = KeyInputNumber(100, 90, 397, 1, TRUE);
        // ESC gives 398 and a closed window 0; either drops the years typed so far.
        if (v < 1 || v > 397)
            return;
        typed[k] = v;
    }
    int sum = apply_growth_powers(p, typed);
    // p comes from the table's rows and is in range, so a sum of 400 means the powers were stored.
    // Any other sum is shown and the player has to start this pattern again from the main page.
    if (sum != 400)
        show_sum_message("成長力の合計は400にしてください。合計が %d になってました。", sum);
}

void growth_type_settings_loop()
{
    for (;;) {
        draw_growth_main_page();
        int acted = 0;
        // acted ends the polling after any handled click, and the outer loop then draws the table
        // with the new values.
        while (!acted) {
            if (wait_click_in_rect(10, 40, 58, 56) == 1) {
                int r = leave_growth_type_settings();
                // Only a sum other than 100 keeps the player here. A failed write gives
                // SETTING_NOT_WRITTEN, which is reported and still leaves the screen.
                if (r != SETTING_UNCHANGED) {
                    report_if_not_written(r, settings_file_path(SETTINGS_SEICHOURYOKU));
                    return;
                }
                show_sum_message("選択率の合計は100にしてください。現在合計が %d になっています。", growth_rate_sum());
                acted = 1;
                continue;
            }
            for (int p = 0; p < GROWTH_ROWS && !acted; ++p) {
                int y = 150 + 30 * p;
                if (wait_click_in_rect(160, y, 224, y + 16) == 1) {
                    edit_growth_rate(p);
                    acted = 1;
                }
            }
            for (int p = 0; p < GROWTH_ROWS && !acted; ++p) {
                int y = 150 + 30 * p;
                // One box spans all four year columns, from x 260 to 684, so a click on any of
                // them starts the entry at the first year.
                if (wait_click_in_rect(260, y, 684, y + 16) == 1) {
                    edit_growth_powers(p);
                    acted = 1;
                }
            }
            if (!acted && pump_page_loop() != 0)
                return;
        }
    }
}

// ---- the three choice screens -------------------------------------------------

struct ChoiceSpot {
    // confirmation may be null; then no page follows the click and the caller shows its own.
    int x1, y1, x2, y2;
    const char* confirmation;
};

// Both are negative, so a result of 0 or more is an index into the choices. CHOICE_BACK has to
// stay -1, because special_training_settings_loop passes it on as choose_special_training's "keep
// the value".
enum { CHOICE_BACK = -1, CHOICE_GONE = -2 };

// Waits for a click on "変更せずに戻る" (back, when given) or on one of the
// choices; a choice shows its confirmation page, when it has one. Either then
// waits 200 ms.
// The index of the choice, CHOICE_BACK, or CHOICE_GONE when the window went.
static int wait_for_choice(const ChoiceSpot* back, const ChoiceSpot* choices, int n)
{
    for (;;) {
        if (back && wait_click_in_rect(back->x1, back->y1, back->x2, back->y2) == 1) {
            platform_wait_repeat(200);
            return CHOICE_BACK;
        }
        for (int i = 0; i < n; ++i) {
            const ChoiceSpot& c = choices[i];
            if (wait_click_in_rect(c.x1, c.y1, c.x2, c.y2) == 1) {
                if (c.confirmation)
                    show_confirmation_page(c.confirmation);
                platform_wait_repeat(200);
                return i;
            }
        }
        if (pump_page_loop() != 0)
            return CHOICE_GONE;
    }
}

// Shared by two screens, which both draw "変更せずに戻る" at y 200.
static const ChoiceSpot unchanged_back = {0, 200, 300, 216, nullptr};

void special_training_settings_loop()
{
    static const char* const current_lines[3] = {
        "現在の設定は MAXまでガンガン上がるです。",
        "現在の設定は Aまではガンガン上がるです。",
        "現在の設定は Bまではガンガン上がるです。",
    };
    // A row's index is the value stored in special_training_effect, so the order must match
    // current_lines and the green lines below.
    static const ChoiceSpot choices[3] = {
        {0, 300, 300, 316, "MAXまでガンガン上がるになりました。"},
        {0, 400, 300, 416, "Aまではガンガン上がるになりました。"},
        {0, 500, 300, 516, "Bまではガンガン上がるになりました。"},
    };
    ClearDrawScreen();
    draw_grey(10, 10, "特訓の効果を変更します。");
    draw_grey(10, 40, "なお、直ちに有効になります。");
    // The test protects the array index; with a value outside 0..2 the line is left out and the
    // choices still work.
    if (special_training_effect >= 0 && special_training_effect <= 2)
        draw_grey(10, 100, current_lines[special_training_effect]);
    draw_green(10, 200, "変更せずに戻る");
    draw_green(10, 300, "MAXまでガンガン上がる");
    draw_green(10, 400, "Aまではガンガン上がる");
    draw_green(10, 500, "Bまではガンガン上がる");
    ScreenFlip();
    if (wait_fresh_press() != 0)
        return;
    int choice = wait_for_choice(&unchanged_back, choices, 3);
    // Written on every way out, "変更せずに戻る" included.
    if (choice != CHOICE_GONE)
        report_if_not_written(choose_special_training(choice), settings_file_path(SETTINGS_TOKKUNKOUKA));
}

// ---- runner yearbooks ---------------------------------------------------------

void runner_chronicle_settings_loop()
{
    // Index 0 records the player's own runners only, index 1 all runners, the same numbers
    // yearbook_all uses.
    static const ChoiceSpot choices[2] = {
        {0, 400, 300, 416, "自分の学校の選手だけ記録する になりました。"},
        {0, 600, 300, 616, "全選手記録する になりました。"},
    };
    ClearDrawScreen();
    draw_grey(10, 10, "選手画面から飛べる選手年表用の記録について、自分の学校の選手だけか、全選手にするか、を選べます");
    draw_grey(10, 30, "全選手を記録すると超絶時間がかかるようになると思われますのでご注意ください");
    draw_grey(10, 50, "なお、直ちに有効になります。");
    if (yearbook_all == 0)
        draw_grey(10, 100, "現在の設定は 自分の学校の選手だけ記録する です");
    else if (yearbook_all == 1)
        draw_grey(10, 100, "現在の設定は 全選手記録する です");
    draw_green(10, 200, "変更せずに戻る");
    draw_green(10, 400, "自分の学校の選手だけ記録する");
    draw_green(10, 600, "全選手記録する");
    ScreenFlip();
    int choice = wait_for_choice(&unchanged_back, choices, 2);
    // Going back and a closed window are both negative and write nothing. The test is needed, as
    // choose_yearbook_all casts to unsigned char and would turn -1 into 255.
    if (choice >= 0)
        report_if_not_written(choose_yearbook_all(choice), settings_file_path(SETTINGS_SENSHUNENPYOU));
}

// ---- window mode --------------------------------------------------------------

void window_mode_settings_loop()
{
    // The switch happens at the next start, from the file: it is promised
    // only once the file is written.
    static const ChoiceSpot choices[2] = {
        {0, 300, 160, 316, nullptr},
        {0, 372, 160, 388, nullptr},
    };
    // Kept apart from the choices because wait_for_choice shows a confirmation before returning,
    // which here would be before the write. Index 0 is full screen and 1 is window, as in
    // window_mode.
    static const char* const confirmations[2] = {
        "ゲーム再起動後にフルスクリーンに切り替わります。",
        "ゲーム再起動後にウィンドウ画面に切り替わります。",
    };
    ClearDrawScreen();
    draw_grey(10, 10, "フルスクリーンとウィンドウ画面を切り替えます。");
    draw_grey(10, 40, "なお、ゲーム再起動後に有効になります。");
    draw_green(0, 300, "フルスクリーン");
    draw_green(0, 372, "ウィンドウ画面");
    ScreenFlip();
    if (wait_fresh_press() != 0)
        return;
    // No way back but a choice.
    int choice = wait_for_choice(nullptr, choices, 2);
    // With no back spot, the only negative result is CHOICE_GONE.
    if (choice < 0)
        return;
    if (choose_window_mode(choice) == SETTING_SAVED)
        show_confirmation_page(confirmations[choice]);
    else
        report_settings_write_failure("settei/windowmode.dat", "そのため、ゲームを再起動しても画面は切り替わりません");
}
