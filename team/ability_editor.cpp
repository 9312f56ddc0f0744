// The ability editors of edit mode: a page of the shown runner's abilities,
// a number box for every green value, and the recomputed estimates.
#include "team/ability_editor.h"

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "team/player_screen.h"

// Each K is the constant term of that runner type's reference curve. The two differ by 1000, so
// one and the same curve_a reads 1000 lower as base power on the high-school page. The row counts
// size the tables and bound the drawing loops, the click scans and the row checks.
enum { UNIV_K = 98470, HS_K = 99470, UNIV_ROWS = 12, HS_ROWS = 10 };

// The member pointer lets one table index reach the label, the prompt and the runner's value.
// High-school runners need a row type of their own, since a member pointer is tied to its class.
struct UnivRow {
    const char* label;
    int UniversityRunner::*field;
    const char* prompt;
};

struct HsRow {
    const char* label;
    int HighSchoolRunner::*field;
    const char* prompt;
};

// Joins string literals at compile time, so name must itself be a literal. The 1 to 99 in the text
// has to agree with the limits handed to prompt_number.
#define ROW_PROMPT(name) name " の数値を1～99の間で入力してください(ENTERで確定、ESCでキャンセル)"

// The order is the order on screen, row k at y = 290 + 30 * k, and also the row number that
// prompt_univ_ability_value takes.
static const UnivRow univ_rows[UNIV_ROWS] = {
    {"長距離粘り", &UniversityRunner::tenacity, ROW_PROMPT("長距離粘り")},
    {"スパート力", &UniversityRunner::spurt, ROW_PROMPT("スパート力")},
    {"登り", &UniversityRunner::uphill, ROW_PROMPT("登り適正")},
    {"下り", &UniversityRunner::downhill, ROW_PROMPT("下り適正")},
    {"単独走", &UniversityRunner::solo_running, ROW_PROMPT("単独走")},
    {"気の強さ", &UniversityRunner::willpower, ROW_PROMPT("気の強さ")},
    {"カリスマ", &UniversityRunner::charisma, ROW_PROMPT("カリスマ")},
    {"風耐性", &UniversityRunner::wind_tolerance, ROW_PROMPT("風耐性")},
    {"暑さ耐性", &UniversityRunner::heat_tolerance, ROW_PROMPT("暑さ耐性")},
    {"寒さ耐性", &UniversityRunner::cold_tolerance, ROW_PROMPT("寒さ耐性")},
    {"安定感", &UniversityRunner::stability, ROW_PROMPT("安定感")},
    {"回復力", &UniversityRunner::recovery, ROW_PROMPT("回復力")},
};

// Has no tenacity or spurt row. Drawing starts at y 350 instead of 290, which is two rows of 30
// lower, so the shared abilities stand at the same height on both pages.
static const HsRow hs_rows[HS_ROWS] = {
    {"登り", &HighSchoolRunner::uphill, ROW_PROMPT("登り適正")},
    {"下り", &HighSchoolRunner::downhill, ROW_PROMPT("下り適正")},
    {"単独走", &HighSchoolRunner::solo_running, ROW_PROMPT("単独走")},
    {"気の強さ", &HighSchoolRunner::willpower, ROW_PROMPT("気の強さ")},
    {"カリスマ", &HighSchoolRunner::charisma, ROW_PROMPT("カリスマ")},
    {"風耐性", &HighSchoolRunner::wind_tolerance, ROW_PROMPT("風耐性")},
    {"暑さ耐性", &HighSchoolRunner::heat_tolerance, ROW_PROMPT("暑さ耐性")},
    {"寒さ耐性", &HighSchoolRunner::cold_tolerance, ROW_PROMPT("寒さ耐性")},
    {"安定感", &HighSchoolRunner::stability, ROW_PROMPT("安定感")},
    {"回復力", &HighSchoolRunner::recovery, ROW_PROMPT("回復力")},
};

// ---- the time model of the editors -------------------------------------------

// 0.0333 v^2 - 114.25 v + p with the square as an integer product.
static double reference_curve(long long v, double p)
{
    // The long long product cannot overflow as an int one could. With p = 98470, v = 1650 gives
    // 90659.25 - 188512.5 + 98470 = 616.75.
    return 0.0333 * (double)(v * v) - 114.25 * (double)v + p;
}

AbilityCurve derive_ability_curve(double curve_a, double curve_b, int k)
{
    // a is the runner's own curve value, v his distance code and g the reference curve at that
    // code, cut to a whole number. The base power on the page is a - g: a = 1116 at code 1650 (g =
    // 616) reads 500.
    AbilityCurve c;
    c.a = curve_value(curve_a);
    // Codes far outside play are held where the square stays exact.
    c.v = growth_distance_code(curve_b);
    c.g = trunc_to_int(reference_curve(c.v, k));
    return c;
}

// Inverse of the a - g shown on the page: x becomes the new distance from the reference at the
// unchanged distance code. c must be derived from the runner's present curve with the same k.
void store_base_power(double* curve_a, double* base_running_power, const AbilityCurve& c, int x, int k)
{
    double sum = (double)x + c.g;
    *curve_a = sum * 1e-9;
    // Solves the reference curve for its constant term, so that it passes through sum; the result
    // is k + x but for the fraction lost in g. At code 1650 with k = 98470, x = -200 gives sum 416
    // and limit 98269.25. The cap keeps weaker values out: with provisional_limit 0, x = 500 gives
    // 98969.25 and 98470 is stored.
    double limit = sum - 0.0333 * (double)((long long)c.v * c.v) + 114.25 * c.v;
    double cap = (double)k - provisional_limit;
    *base_running_power = limit < cap ? limit : cap;
}

// Moves the runner to another distance code and shifts curve_a by as much as the curve itself
// moves between the codes. The base power shown thus stays put, give or take one from rounding,
// and base_running_power needs no change.
void store_distance_aptitude(double* curve_a, double* curve_b, double base_running_power, const AbilityCurve& c,
                             int x)
{
    long long code = (long long)x + APTITUDE_CODE_MIN;
    // Both points use the runner's own constant term and are cut before subtracting, so curve_a
    // moves by whole units. With 98470, going from code 1650 to 1620 takes the curve from 616 to
    // 777 and adds 161e-9 to curve_a.
    int old_curve = trunc_to_int(reference_curve(c.v, base_running_power));
    int new_curve = trunc_to_int(reference_curve(code, base_running_power));
    *curve_b = (double)code * 0.0001;
    *curve_a = ((double)c.a + new_curve - old_curve) * 1e-9;
}

// ---- drawing -----------------------------------------------------------------

static void draw_label_value(int x, int y, const char* label, int vx, const char* format, long long value)
{
    DrawStringToHandle(x, y, label, colour_grey(), font_16);
    // value arrives as a long long, so format must use lld; int arguments are widened by the call.
    DrawFormatStringToHandle(vx, y, colour_green(), font_16, format, value);
}

static void draw_minutes(int x, int y, const char* label, int t)
{
    // t is in whole seconds: 905 prints as 15 minutes 05.
    DrawFormatStringToHandle(x, y, colour_grey(), font_16, "%s %3d分%02d秒", label, t / 60, t % 60);
}

// The parts both pages share, from the runner's values.
struct EditorValues {
    // The strings are not copied. The buffer that the caller hands to the school name lookup must
    // live until the page is drawn.
    const char* name;
    int grade;
    const char* school;
    int injured, fatigue, condition;
    AbilityCurve curve;
    int growth_limit;
    int speed_rating, stamina_rating;
    int growth_steps, limit_hits, limit_breaks;
};

// The positions of the green texts are repeated as click rectangles in run_common_clicks and, for
// 戻る, there too; moving one means moving the other.
static void draw_editor_common(const EditorValues& e)
{
    unsigned grey = colour_grey();
    DrawStringToHandle(10, 10, "戻る", colour_green(), font_16);
    DrawStringToHandle(200, 10, "緑色の文字をクリックで選手の能力を編集できます", grey, font_16);
    DrawFormatStringToHandle(10, 50, grey, font_16, "%s (%d年)", e.name, e.grade);
    DrawStringToHandle(300, 50, e.school, grey, font_16);
    DrawStringToHandle(300, 100, "怪我", grey, font_16);
    DrawStringToHandle(350, 100, e.injured == 1 ? "あり" : "なし", colour_green(), font_16);
    draw_label_value(500, 100, "疲労", 550, "%3lld", e.fatigue);
    draw_label_value(700, 100, "調子", 750, "%3lld", e.condition);
    // Widened before the subtraction, so that extreme curve values cannot overflow an int.
    draw_label_value(10, 150, "基本走力", 130, "%lld", (long long)e.curve.a - e.curve.g);
    draw_label_value(10, 200, "距離適性", 130, "%lld", (long long)e.curve.v - APTITUDE_CODE_MIN);
    // growth_limit runs the other way from the number shown: 1600 is shown as 80. The click on
    // this value turns the entry back with the same 1680.
    draw_label_value(10, 250, "成長力", 130, "%lld", 1680LL - e.growth_limit);
    DrawStringToHandle(300, 150, "スピード", grey, font_16);
    DrawStringToHandle(380, 150, index_letter(e.speed_rating), grey, font_16);
    DrawStringToHandle(500, 150, "スタミナ", grey, font_16);
    DrawStringToHandle(580, 150, index_letter(e.stamina_rating), grey, font_16);
    static const char* const count_labels[3] = {"実力変化回数", "限界直面回数", "限界突破回数"};
    const int counts[3] = {e.growth_steps, e.limit_hits, e.limit_breaks};
    for (int i = 0; i < 3; ++i) {
        char n[16];
        DrawStringToHandle(300, 200 + 25 * i, count_labels[i], grey, font_16);
        DrawFormatStringToHandle(430, 200 + 25 * i, grey, font_16, "%s回",
                                 number_text(n, sizeof n, counts[i], 0, MAX_RUNNER_COUNT, 0));
    }
}

// The letter is worked out from the value at each drawing, so an edited ability needs no stored
// rating brought up to date.
static void draw_attribute_row(int y, const char* label, int value)
{
    DrawStringToHandle(10, y, label, colour_grey(), font_16);
    DrawStringToHandle(110, y, index_letter(rate_ability(value)), colour_grey(), font_16);
    DrawFormatStringToHandle(130, y, colour_green(), font_16, "%3d", value);
}

// The note on training targets is for university runners; on the high-school page its line at y
// 710 stays empty.
static void draw_footnotes(int university)
{
    unsigned grey = colour_grey();
    DrawStringToHandle(0, 650, "※基本走力は小さいほうがタイムが良くなります。0付近が仮限界点です(仮限界点が初期設定の場合)。",
                       grey, font_16);
    DrawStringToHandle(0, 670, "※理論値とは天候や疲労、調子などの影響を受けない計算の素のタイムのことです。", grey, font_16);
    DrawStringToHandle(0, 690, "※距離適性は小さいほうが短距離向き、大きいほうが長距離向きです。", grey, font_16);
    if (university)
        DrawStringToHandle(0, 710, "　なお、練習目標が5千だと0～5、1万だと115±5、23kmだと200±1の範囲を目標に動いていきます。",
                           grey, font_16);
    DrawStringToHandle(0, 730, "※成長力は大きいほうが実力変化1回あたりのタイムの伸び幅が大きくなります。0～130の間が多いです。",
                       grey, font_16);
    DrawStringToHandle(0, 750, "※実力変化の機会は全ての選手平等です。", grey, font_16);
}

// The theory times and the speed and stamina ratings are read from the record, not computed here.
// After an edit that affects the times, refresh_univ_theory_times has to run before this.
static void draw_univ_editor(int runner)
{
    const UniversityRunner& u = university_runners[runner];
    char school[NAME_LEN];
    EditorValues e = {u.name, u.grade, univ_name(u.university, school), u.injured,
                      u.fatigue, u.condition, derive_ability_curve(u.curve_a, u.curve_b, UNIV_K), u.growth_limit,
                      u.speed_rating, u.stamina_rating, u.growth_steps, u.limit_hits, u.limit_breaks};
    unsigned grey = colour_grey();
    ClearDrawScreen();
    draw_editor_common(e);
    // The growth pattern lives in an array beside the runners, under the same index, and so is no
    // part of EditorValues.
    draw_label_value(10, 100, "成長パターン", 130, "%3lld", university_growth_patterns[runner]);
    DrawFormatStringToHandle(300, 170, grey, font_16, "基本走力%s", index_letter(rate_univ_base_power(runner)));
    // The code may lie outside the table of distances; the line is then left out instead of
    // reading past its ends.
    int i = e.curve.v - APTITUDE_CODE_MIN;
    if (i >= 0 && i <= APTITUDE_CODES - 1)
        DrawFormatStringToHandle(500, 170, grey, font_16, "適性距離%2dkm", aptitude_distance_km[i]);
    draw_minutes(700, 150, "理論値5000", u.theory_5000);
    draw_minutes(700, 200, "理論値10000", u.theory_10000);
    draw_minutes(700, 250, "理論値ハーフ", u.theory_half);
    DrawStringToHandle(650, 300, "※この理論値には長距離粘りとスパート力の", grey, font_16);
    DrawStringToHandle(650, 320, "　影響も含んでいます", grey, font_16);
    for (int k = 0; k < UNIV_ROWS; ++k)
        draw_attribute_row(290 + 30 * k, univ_rows[k].label, u.*univ_rows[k].field);
    draw_footnotes(1);
    ScreenFlip();
}

// Computed from the live curve, so high-school theory times follow an edit without a refresh.
// Before apply_hs_time_curve, one unit of base power (1e-9 in curve_a) is worth 0.025 at 5000 m
// and 0.1 at 10000 m.
static int hs_theory_time(const HighSchoolRunner& r, double d)
{
    return trunc_to_int(apply_hs_time_curve(r.curve_a * d * d + r.curve_b * d, d));
}

static void draw_hs_editor(int runner)
{
    const HighSchoolRunner& r = high_school_runners[runner];
    char school[NAME_LEN];
    EditorValues e = {r.name, r.grade, hs_name(r.school, school), r.injured,
                      r.fatigue, r.condition, derive_ability_curve(r.curve_a, r.curve_b, HS_K), r.growth_limit,
                      r.speed_rating, r.stamina_rating, r.growth_steps, r.limit_hits, r.limit_breaks};
    ClearDrawScreen();
    draw_editor_common(e);
    draw_minutes(700, 150, "理論値1500", hs_theory_time(r, 1500));
    draw_minutes(700, 200, "理論値5000", hs_theory_time(r, 5000));
    draw_minutes(700, 250, "理論値10000", hs_theory_time(r, 10000));
    for (int k = 0; k < HS_ROWS; ++k)
        draw_attribute_row(350 + 30 * k, hs_rows[k].label, r.*hs_rows[k].field);
    draw_footnotes(0);
    ScreenFlip();
}

// ---- prompts -----------------------------------------------------------------

// The number box over the page. 1 with the value in *x, 0 when cancelled or
// when the window went away (game_mode 1).
static int prompt_number(const char* prompt, int min, int max, int* x)
{
    DrawBox(200, 350, 1000, 530, GetColor(0, 50, 0), TRUE);
    DrawStringToHandle(210, 360, prompt, colour_grey(), font_16);
    // KeyInputNumber takes the maximum before the minimum and reports trouble by leaving the
    // range: for 1 to 99, 0 means failure and ends the game, while 100 means cancelled. In both
    // cases *x stays unset, so callers may read it only after a 1.
    int v = KeyInputNumber(300, 390, max, min, TRUE);
    if (v < min) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    if (v > max)
        return 0;
    *x = v;
    return 1;
}

void prompt_univ_ability_value(int runner, int row)
{
    // Both indexes are checked before the tables are touched. The theory times are left as they
    // were; the editor loop refreshes them afterwards.
    if (!valid_univ_runner(runner) || row < 0 || row >= UNIV_ROWS)
        return;
    int x;
    if (prompt_number(univ_rows[row].prompt, 1, 99, &x))
        university_runners[runner].*univ_rows[row].field = x;
}

void prompt_hs_ability_value(int runner, int row)
{
    if (!valid_hs_runner(runner) || row < 0 || row >= HS_ROWS)
        return;
    int x;
    if (prompt_number(hs_rows[row].prompt, 1, 99, &x))
        high_school_runners[runner].*hs_rows[row].field = x;
}

// ---- the value clicks both editors share --------------------------------------

// The runner's fields that the shared clicks change.
struct EditorFields {
    // These point into the live runner record, so an accepted entry takes effect at once and
    // leaving the editor undoes nothing.
    double* curve_a;
    double* curve_b;
    double* base_running_power;
    int* growth_limit;
    int* injured;
    int* fatigue;
    int* condition;
    // UNIV_K or HS_K, matching the record the pointers belong to; the wrong one would shift base
    // power by 1000.
    int k;
};

// NO_HIT lets the loop test its own values and then idle, HIT asks for a redraw, CURVE_CHANGED for
// recomputed estimates before the redraw, and LEAVE_EDITOR ends the loop.
enum { NO_HIT, HIT, CURVE_CHANGED, LEAVE_EDITOR };

static int left_click(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

// Tests 戻る, base power, distance aptitude, growth power, injury, fatigue
// and condition in this order; handles the first hit.
static int run_common_clicks(const EditorFields& f)
{
    int x;
    // The mode is tested first because a prompt that lost the window reports an ordinary hit; the
    // loop then ends here on its next pass.
    if (game_mode == GAME_MODE_QUIT || left_click(10, 10, 58, 26))
        return LEAVE_EDITOR;
    // Derived anew on each pass, since an earlier edit may have moved both the curve and the
    // distance code.
    AbilityCurve c = derive_ability_curve(*f.curve_a, *f.curve_b, f.k);
    if (left_click(130, 150, 210, 166)) {
        // A cancelled box still counts as a hit: the page must be redrawn to remove the box.
        if (!prompt_number("基本走力 の数値を-5千～5万の間で入力してください(ENTERで確定、ESCでキャンセル)", -5000,
                           50000, &x))
            return HIT;
        store_base_power(f.curve_a, f.base_running_power, c, x, f.k);
        return CURVE_CHANGED;
    }
    if (left_click(130, 200, 210, 216)) {
        if (!prompt_number("距離適性 の数値を0～249の間で入力してください(ENTERで確定、ESCでキャンセル)", 0, 249, &x))
            return HIT;
        store_distance_aptitude(f.curve_a, f.curve_b, *f.base_running_power, c, x);
        return CURVE_CHANGED;
    }
    if (left_click(130, 250, 210, 266)) {
        if (prompt_number("成長力 の数値を0～1500の間で入力してください(ENTERで確定、ESCでキャンセル)", 0, 1500, &x))
            *f.growth_limit = 1680 - x;
        return HIT;
    }
    if (left_click(350, 100, 398, 116)) {
        // Needs no number box: a click turns 0 into 1, and 1 or more into 0.
        int v = *f.injured;
        *f.injured = v >= 1 ? 0 : v + 1;   // + 1, then 0 above 1
        return HIT;
    }
    if (left_click(550, 100, 598, 116)) {
        if (prompt_number("疲労 を0～99の間で入力してください(ENTERで確定、ESCでキャンセル)", 0, 99, &x))
            *f.fatigue = x;
        return HIT;
    }
    if (left_click(750, 100, 798, 116)) {
        if (prompt_number("調子 を1～100の間で入力してください(ENTERで確定、ESCでキャンセル)", 1, 100, &x))
            *f.condition = x;
        return HIT;
    }
    return NO_HIT;
}

// Sleep and pump after a pass without a hit; 0 when the window went away.
static int idle_pass()
{
    // Gives up the processor briefly between passes, then handles window messages so that the
    // program keeps responding while nothing is clicked.
    Sleep(1);
    if (ProcessMessage() == -1) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

void univ_ability_editor_loop()
{
    // The index is taken once, so the loop edits the same runner until it returns. An invalid
    // index returns before anything is drawn.
    int runner = shown_university_runner;
    if (!valid_univ_runner(runner))
        return;
    UniversityRunner& u = university_runners[runner];
    EditorFields f = {&u.curve_a, &u.curve_b, &u.base_running_power, &u.growth_limit, &u.injured,
                      &u.fatigue, &u.condition, UNIV_K};
    draw_univ_editor(runner);
    for (;;) {
        int hit = run_common_clicks(f);
        if (hit == LEAVE_EDITOR)
            return;
        if (hit == NO_HIT && left_click(130, 100, 178, 116)) {
            int x;
            if (prompt_number("成長パターン を0～19の間で入力してください(ENTERで確定、ESCでキャンセル)", 0, 19, &x))
                university_growth_patterns[runner] = x;
            // Set even when the box was cancelled; it keeps the rows below from being tested and
            // forces the redraw.
            hit = HIT;
        }
        // The hit test in the loop condition stops the scan after the first row clicked. Row 2,
        // for example, answers between y 350 and 366.
        for (int k = 0; hit == NO_HIT && k < UNIV_ROWS; ++k)
            if (left_click(130, 290 + 30 * k, 178, 306 + 30 * k)) {
                prompt_univ_ability_value(runner, k);
                // Ability rows count as curve changes here because the theory times include
                // tenacity and spurt, as the page itself says.
                hit = CURVE_CHANGED;
            }
        // Must come before the redraw below, which prints the stored times.
        if (hit == CURVE_CHANGED)
            refresh_univ_theory_times(runner);
        if (hit == NO_HIT && !idle_pass())
            return;
        if (hit != NO_HIT)
            draw_univ_editor(runner);
    }
}

// Same cycle as the university loop: shared clicks, own rows, recompute, then idle or redraw.
// There is no growth pattern to edit, and the theory times need no refresh because drawing
// computes them.
void hs_ability_editor_loop()
{
    int runner = shown_high_school_runner;
    if (!valid_hs_runner(runner))
        return;
    HighSchoolRunner& r = high_school_runners[runner];
    EditorFields f = {&r.curve_a, &r.curve_b, &r.base_running_power, &r.growth_limit, &r.injured,
                      &r.fatigue, &r.condition, HS_K};
    draw_hs_editor(runner);
    for (;;) {
        int hit = run_common_clicks(f);
        if (hit == LEAVE_EDITOR)
            return;
        for (int k = 0; hit == NO_HIT && k < HS_ROWS; ++k)
            if (left_click(130, 350 + 30 * k, 178, 366 + 30 * k)) {
                prompt_hs_ability_value(runner, k);
                // A plain hit is enough: the row's letter is worked out when drawn, and the two
                // ratings below are redone for base power and distance aptitude edits.
                hit = HIT;
            }
        if (hit == CURVE_CHANGED) {
            // These ratings are stored in the record and read from there by the page, so they have
            // to be replaced before it is redrawn.
            r.speed_rating = rate_hs_speed(runner);
            r.stamina_rating = rate_hs_stamina(runner);
        }
        if (hit == NO_HIT && !idle_pass())
            return;
        if (hit != NO_HIT)
            draw_hs_editor(runner);
    }
}
