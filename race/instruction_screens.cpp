// The player's three order screens before and at the start of the New Year
// ekiden: the coach calls (漢) for legs 2 and later, the fast-start and
// holding-back orders with their conditions, and the start dash of the leg-1
// runner. Each screen is drawn, then its hot-spots are tested pass by pass
// with a message pump after each pass; a click that changes something draws
// the screen again.
#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_instructions.h"
#include "race_view/univ_view.h"

// Text colour for plain wording; green() is used for the texts that react to a click, so the two
// colours tell the player what can be changed.
static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static unsigned green()
{
    return GetColor(0, 200, 0);
}

// Falls back to row 0 when player_university is outside 0..NUM_UNIVERSITIES - 1, so the callers
// can index the per-university tables with the result unchecked.
static int player_row()
{
    return player_university >= 0 && player_university < NUM_UNIVERSITIES ? player_university : 0;
}

// Capped because the order tables have MAX_LEGS columns; a larger course_leg_count would run the
// leg loops past the end of a row.
static int order_leg_count()
{
    return course_leg_count < MAX_LEGS ? course_leg_count : MAX_LEGS;
}

// Turns an entry outside the runner pool into -1, so callers need only test for a negative result
// before indexing university_runners. u and leg themselves are not checked and must already be in
// range.
static int leg_runner(int u, int leg)
{
    int p = leg_runner_by_university[u][leg];
    return p >= 0 && p < UNIV_RUNNERS ? p : -1;
}

// 1 + the runners of the other universities on the leg with a strictly smaller best.
static int best_place(int p, int u, int leg, int UniversityRunner::*best)
{
    // The pointer to member lets one routine rank the 5000 m, 10000 m and half-marathon bests
    // alike. Equal bests share a place: with 840, 850, 850 and 860 seconds on a leg, both runners
    // at 850 get place 2 and the one at 860 gets place 4. Universities without a runner on the leg
    // do not count.
    int mine = university_runners[p].*best;
    int place = 1;
    for (int v = 0; v < NUM_UNIVERSITIES; ++v) {
        int q = leg_runner(v, leg);
        if (v != u && q >= 0 && university_runners[q].*best < mine)
            ++place;
    }
    return place;
}

// Columns 200..950 of the row at y of runner p of university u on the leg,
// and "粘 スパ" below; the heat or cold column at 980 only in a leg block.
static void draw_runner_columns(int p, int u, int leg, int y, int heat_cold)
{
    // p must be a valid pool index here; draw_order_screen skips legs without a runner, and
    // start_dash_order_loop refuses a bad p before drawing.
    const UniversityRunner& r = university_runners[p];
    unsigned g = grey();
    int UniversityRunner::*bests[3] = {&UniversityRunner::best_5000, &UniversityRunner::best_10000,
                                       &UniversityRunner::best_half};
    for (int i = 0; i < 3; ++i) {
        // Bests are whole seconds: 845 gives 845 / 60 = 14 and 845 % 60 = 5, drawn as 14分05秒.
        int t = r.*bests[i];
        DrawFormatStringToHandle(200 + 140 * i, y, g, font_16, "%d分%02d秒(%d位)", t / 60, t % 60,
                                 best_place(p, u, leg, bests[i]));
    }
    // The two columns at 620 and 670 change meaning with the display mode: base power and best
    // distance when it is nonzero, speed and stamina ratings when it is 0.
    if (ability_display_mode != 0) {
        DrawFormatStringToHandle(620, y, g, font_16, "走力%s", univ_rating_letter(rate_univ_base_power(p)));
        // The distance code is shifted by APTITUDE_CODE_MIN to index aptitude_distance_km from 0.
        // A code outside the table leaves the column blank instead of reading past its ends.
        int c = distance_code(r.curve_b) - APTITUDE_CODE_MIN;
        if (c >= 0 && c < APTITUDE_CODES)
            DrawFormatStringToHandle(670, y, g, font_16, "距%d", aptitude_distance_km[c]);
    } else {
        DrawFormatStringToHandle(620, y, g, font_16, "スピ%s", univ_rating_letter(r.speed_rating));
        DrawFormatStringToHandle(670, y, g, font_16, "スタ%s", univ_rating_letter(r.stamina_rating));
    }
    DrawFormatStringToHandle(720, y, g, font_16, "疲%d", r.fatigue);
    DrawFormatStringToHandle(755, y, g, font_16, "調%d", r.condition);
    const char* labels[6] = {"登%s", "下%s", "単%s", "気%s", "カ%s", "風%s"};
    int values[6] = {r.uphill, r.downhill, r.solo_running, r.willpower, r.charisma, r.wind_tolerance};
    // Six columns 30 pixels apart, at x = 800, 830 and so on to 950, so labels and values must
    // stay in the same order.
    for (int i = 0; i < 6; ++i)
        DrawFormatStringToHandle(800 + 30 * i, y, g, font_16, labels[i], univ_ability_letter(values[i]));
    // Heat and cold share the column at x = 980. They cannot overprint each other, since heat
    // needs a temperature word of 1..3 and cold needs 4.
    if (heat_cold && current_temperature >= 1 && current_temperature <= 3)
        DrawFormatStringToHandle(980, y, g, font_16, "暑%s", univ_ability_letter(r.heat_tolerance));
    // leg is 0-based, so the cold column appears for the legs shown as 5区 and 6区 only.
    if (heat_cold && current_temperature == 4 && (leg == 4 || leg == 5))
        DrawFormatStringToHandle(980, y, g, font_16, "寒%s", univ_ability_letter(r.cold_tolerance));
    // Drawn on the second text line of the block, at x = 920, to the right of the order texts that
    // the two order screens put on that same line from the left edge.
    DrawFormatStringToHandle(920, y + 20, g, font_16, "粘%s スパ%s", univ_ability_letter(r.tenacity),
                             univ_ability_letter(r.spurt));
}

static void draw_target_line(int y)
{
    // target_place is stored from 0 and shown from 1: a stored 9 reads as 10位.
    const University& uni = universities[player_row()];
    DrawFormatStringToHandle(2, y, grey(), font_16, "%sの選手達が決めたチーム目標順位は%d位です", uni.name,
                             uni.target_place + 1);
}

// Title, weather, target place, the entries and notes buttons, the leg blocks.
static void draw_order_screen(const char* title)
{
    // Draws the part the coach-call and pace screens have in common. It clears the screen, so it
    // must run before a caller adds its own lines, and it does not flip: the caller does that once
    // its lines are drawn.
    unsigned g = grey();
    ClearDrawScreen();
    DrawStringToHandle(2, 20, title, g, font_24);
    DrawFormatStringToHandle(2, 60, g, font_16, "本日の天候 %s %s", weather_word(temperature_words, current_temperature),
                             weather_word(wind_words, current_wind));
    draw_target_line(80);
    DrawStringToHandle(800, 60, "出場選手一覧を見る", green(), font_16);
    DrawStringToHandle(2, 734, "※各区間の選手名の右の表示は、5千best,1万best,ハーフbestで、括弧内はその区間の走者中の順位です",
                       g, font_16);
    DrawStringToHandle(943, 2, "補足説明", green(), font_16);
    DrawStringToHandle(470, 120, "全て確定して進む", green(), font_16);
    const int u = player_row();
    // Starts at k = 1 because leg 1 has no block here; its order has a screen of its own. Block k
    // begins at y = 100 + 60 * k, so leg 2 sits at 160 and leg 10 at 640. The order lines, the
    // hot-spots and the frame in ask_number repeat this formula and must change with it.
    for (int k = 1; k < order_leg_count(); ++k) {
        int y = 100 + 60 * k;
        // The frame comes before the runner test, so a leg without a runner still shows its block,
        // in which the callers draw their order lines.
        DrawBox(0, y - 2, 1023, y + 59, g, FALSE);
        int p = leg_runner(u, k);
        if (p < 0)
            continue;   // no runner entered: no columns to draw
        const UniversityRunner& r = university_runners[p];
        DrawFormatStringToHandle(2, y, g, font_16, "%2d区 %s(%d)", k + 1, r.name, r.grade);
        draw_runner_columns(p, u, k, y, 1);
    }
}

// One pass's end: 1 ms, then the pump. False when the window is gone.
static bool end_pass()
{
    // The pause keeps the polling loops from taking a whole processor core while they wait for a
    // click.
    Sleep(1);
    // ProcessMessage returns nonzero when the window is closed or fails. Setting game_mode as well
    // as returning false lets loops further out that test it stop too.
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return false;
    }
    return true;
}

static bool clicked(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

// Outcome of a pass: keep polling the screen as drawn, draw it again, or end the order loop.
enum { BUTTONS_NONE, BUTTONS_REDRAW, BUTTONS_LEAVE };

// The rest of a pass of the two order screens: the notes, the entry table,
// "全て確定して進む", then the pump. BUTTONS_LEAVE also when the window went.
static int common_buttons(void (*notes)())
{
    // The notes and the entry table ask for a redraw on return, because the order screen has to be
    // restored after another screen was shown. The pump runs only in a pass without a click; after
    // a click it is reached again in a later pass.
    if (clicked(943, 2, 1023, 18)) {
        notes();
        return BUTTONS_REDRAW;
    }
    if (clicked(800, 60, 976, 76)) {
        new_year_ekiden_leg_entries_loop(1);
        return BUTTONS_REDRAW;
    }
    // Nothing has to be saved on leaving, as each click has already written its change into the
    // order tables.
    if (clicked(470, 120, 614, 136))
        return BUTTONS_LEAVE;
    return end_pass() ? BUTTONS_NONE : BUTTONS_LEAVE;
}

// ---- the coach calls ----------------------------------------------------------------

static void draw_coach_call_screen()
{
    draw_order_screen("「漢」総監督に区間ラスト付近での愛溢れる声掛けを依頼しますか？");
    const int u = player_row();
    for (int k = 1; k < order_leg_count(); ++k)
        DrawStringToHandle(2, 100 + 60 * k + 20, coach_call_requested[u][k] ? "依頼する" : "依頼しない", green(),
                           font_16);
    ScreenFlip();
}

// The outer loop draws, the inner one only polls, so the screen is drawn again just when something
// was clicked. Legs are tested first; a hit there skips common_buttons for that pass.
void coach_call_order_loop()
{
    const int u = player_row();
    for (;;) {
        draw_coach_call_screen();
        for (bool redraw = false; !redraw;) {
            for (int k = 1; k < order_leg_count() && !redraw; ++k) {
                int y = 100 + 60 * k + 20;
                // The area covers the longer of the two texts: 依頼しない is five characters of 16
                // pixels, from x = 2 to 82. Its y must match the text line in
                // draw_coach_call_screen.
                if (clicked(2, y, 82, y + 16)) {
                    coach_call_requested[u][k] = !coach_call_requested[u][k];
                    redraw = true;
                }
            }
            int b = redraw ? BUTTONS_REDRAW : common_buttons(show_coach_call_notes);
            if (b == BUTTONS_LEAVE)
                return;
            redraw = b == BUTTONS_REDRAW;
        }
    }
}

// ---- the pace orders ------------------------------------------------------------------

// The tables of one order line: the fast start (line 0) or holding back (line 1).
struct PaceOrder {
    // The tables are indexed [university][leg], both from 0. The members point at the shared order
    // tables themselves, so a write through a PaceOrder changes the order at once, with no copying
    // back.
    int (*enabled)[MAX_LEGS];
    // 0-based place, shown and typed as 1..20. It serves both halves of the condition: the team
    // the gap is measured to and the limit for the own team's place.
    int (*place)[MAX_LEGS];
    int (*gap_seconds)[MAX_LEGS];
    // Nonzero means a gap larger than gap_seconds, 0 a smaller one.
    int (*gap_sense)[MAX_LEGS];
    // Nonzero means a place worse than the stored one, 0 a better one.
    int (*place_sense)[MAX_LEGS];
    const char* name;
};

// The initialisers go by position and the five tables have the same type, so a swapped pair would
// compile and silently edit the wrong table. Keep them in the order of the struct's members.
static const PaceOrder pace_orders[2] = {
    {fast_start_enabled, fast_start_place, fast_start_gap_seconds, fast_start_gap_sense, fast_start_place_sense,
     "前半突込"},
    {holding_back_enabled, holding_back_place, holding_back_gap_seconds, holding_back_gap_sense,
     holding_back_place_sense, "前半抑え"},
};

// Example with place 4, gap_seconds 30, gap_sense 1 and place_sense 0: the line reads as a gap to
// 5位 larger than 30 seconds, with the own team in a place better than 5位. A line that is switched
// off shows only its name and 指示せず.
static void draw_pace_line(const PaceOrder& o, int u, int k, int y)
{
    unsigned g = grey(), c = green();
    DrawStringToHandle(2, y, o.name, g, font_16);
    int on = o.enabled[u][k] != 0;
    DrawStringToHandle(100, y, on ? "発動条件→" : "指示せず", c, font_16);
    if (!on)
        return;
    DrawFormatStringToHandle(200, y, c, font_16, "%d位", o.place[u][k] + 1);
    DrawStringToHandle(240, y, "とは", g, font_16);
    DrawFormatStringToHandle(280, y, c, font_16, "%3d秒差", o.gap_seconds[u][k]);
    DrawStringToHandle(345, y, "より", g, font_16);
    DrawStringToHandle(380, y, o.gap_sense[u][k] ? "大きい差" : "小さい差", c, font_16);
    DrawFormatStringToHandle(470, y, g, font_16, "かつ　自チームの順位は%d位より", o.place[u][k] + 1);
    DrawStringToHandle(740, y, o.place_sense[u][k] ? "悪い順位" : "良い順位", c, font_16);
    DrawStringToHandle(820, y, "の場合", g, font_16);
}

static void draw_pace_screen()
{
    draw_order_screen("2区以降の選手に指示をするかしないか");
    const int u = player_row();
    for (int k = 1; k < order_leg_count(); ++k)
        for (int i = 0; i < 2; ++i)
            draw_pace_line(pace_orders[i], u, k, 100 + 60 * k + 20 + 20 * i);
    ScreenFlip();
}

// The number box over the leg block k; cannot be cancelled and asks again
// while the value is out of range. False when the window went away.
static bool ask_number(int k, const char* prompt, int min, int max, int* out)
{
    // The red frame, two boxes one inside the other, marks the leg being edited, while the prompt
    // box sits at a fixed place near the top. Nothing is erased afterwards; the caller's redraw
    // removes both.
    int y = 100 + 60 * k;
    unsigned red = GetColor(255, 0, 0);
    DrawBox(0, y - 2, 1023, y + 59, red, FALSE);
    DrawBox(1, y - 1, 1023, y + 58, red, FALSE);
    DrawBox(200, 70, 800, 130, GetColor(0, 50, 0), TRUE);
    DrawStringToHandle(210, 80, prompt, grey(), font_16);
    // KeyInputNumber takes the maximum before the minimum, the reverse of this function's own
    // parameters.
    int v = KeyInputNumber(300, 100, max, min, FALSE);
    // The input repeats until the number fits, so a value outside the range can only mean that it
    // was broken off. *out is then left unset and the caller must not use it.
    if (v < min || v > max) {
        game_mode = GAME_MODE_QUIT;
        return false;
    }
    *out = v;
    return true;
}

// The hot-spots of one order line of leg k. 1 = something changed, 0 =
// nothing clicked, -1 = the window went away during the input.
static int pace_line_clicks(const PaceOrder& o, int u, int k, int y)
{
    // The x ranges here are those of the green texts in draw_pace_line, each 16 pixels high;
    // moving a text means moving its area. The first hit returns, so a call makes at most one
    // change.
    if (clicked(100, y, 180, y + 16)) {
        o.enabled[u][k] = !o.enabled[u][k];
        return 1;
    }
    if (clicked(200, y, 232, y + 16)) {
        int v;
        if (!ask_number(k, "ターゲットの順位を入力してください(1～20)ENTERで確定", 1, 20, &v))
            return -1;
        // Typed from 1, stored from 0: an input of 5 is kept as 4, and draw_pace_line adds the 1
        // again.
        o.place[u][k] = v - 1;
        return 1;
    }
    if (clicked(280, y, 328, y + 16)) {
        int v;
        if (!ask_number(k, "タイム差を秒数で入力してください(0～999)ENTERで確定", 0, 999, &v))
            return -1;
        o.gap_seconds[u][k] = v;
        return 1;
    }
    if (clicked(380, y, 444, y + 16)) {
        o.gap_sense[u][k] = !o.gap_sense[u][k];
        return 1;
    }
    if (clicked(740, y, 804, y + 16)) {
        o.place_sense[u][k] = !o.place_sense[u][k];
        return 1;
    }
    return 0;
}

// Works like coach_call_order_loop, with two lines to test in each leg block. The redraw tests in
// both for conditions stop the scan at the first change, so the new state is on screen before
// another click is handled.
void pace_order_loop()
{
    const int u = player_row();
    for (;;) {
        draw_pace_screen();
        for (bool redraw = false; !redraw;) {
            for (int k = 1; k < order_leg_count() && !redraw; ++k)
                for (int i = 0; i < 2 && !redraw; ++i) {
                    // The two lines lie 20 and 40 pixels below the block's top, as in
                    // draw_pace_screen: for leg 2 at y = 180 and 200.
                    int r = pace_line_clicks(pace_orders[i], u, k, 100 + 60 * k + 20 + 20 * i);
                    // Leaves without drawing again, since the window went away during the number
                    // input.
                    if (r < 0)
                        return;
                    redraw = r > 0;
                }
            int b = redraw ? BUTTONS_REDRAW : common_buttons(show_pace_instruction_notes);
            if (b == BUTTONS_LEAVE)
                return;
            redraw = b == BUTTONS_REDRAW;
        }
    }
}

// ---- the start dash --------------------------------------------------------------------

static void draw_start_dash_screen(int p)
{
    const int u = player_row();
    const UniversityRunner& r = university_runners[p];
    unsigned g = grey(), c = green();
    ClearDrawScreen();
    DrawStringToHandle(2, 20, "1区の選手にスタート直後に飛び出すよう指示をするかしないか", g, font_24);
    DrawFormatStringToHandle(2, 60, g, font_16, "%sの1区の走者＝%s(%d)　　本日の天候 %s %s", universities[u].name,
                             r.name, r.grade, weather_word(temperature_words, current_temperature),
                             weather_word(wind_words, current_wind));
    draw_target_line(100);
    DrawStringToHandle(800, 60, "出場選手一覧を見る", c, font_16);
    // Leg index 0 ranks the runner among the leg-1 runners, and the last argument 0 leaves out the
    // heat and cold column. The row is at y = 80, so its second line falls at 100, on the right of
    // the target line.
    draw_runner_columns(p, u, 0, 80, 0);
    DrawStringToHandle(300, 250, "スタート直後に飛び出せ！！", c, font_16);
    DrawStringToHandle(300, 300, "スタート直後は飛び出さない", c, font_16);
    DrawStringToHandle(300, 350, "選手に任せる", c, font_16);
    // Only %d is a conversion; the full-width ％ after it is ordinary text and needs no doubling.
    // The 50 is a literal here and in the later line, not read from the race, so both must be
    // edited together.
    DrawFormatStringToHandle(2, 500, g, font_16,
                             "スタート直後に飛び出すと、%d％の確率で陶酔状態に陥り後半のバテが小さめになります", 50);
    DrawStringToHandle(2, 520, "後半のバテが小さめになったとしても、トータルでは若干タイムを得する程度です", g, font_16);
    DrawStringToHandle(2, 540, "陶酔状態になれなかった場合、トータルでは大きくタイム損をします", g, font_16);
    DrawStringToHandle(2, 560, "選手に任せた場合には、かなり低い確率でしか飛び出しません(コンピュータのチームと同じ)", g,
                       font_16);
    DrawStringToHandle(2, 580, "その場合、気の強い選手の方が高い確率で飛び出します", g, font_16);
    DrawStringToHandle(2, 620, "集団走のペースが自分本来の単独走のペースよりも遅かった場合には、", g, font_16);
    DrawFormatStringToHandle(2, 640, g, font_16,
                             "スタート直後に飛び出して、%d％の確率を引き当てれば、結果的には成功となるのかなと", 50);
    DrawStringToHandle(2, 660, "ただ、集団走のペースがどうなるかは今の時点ではわからないので、結構なギャンブルかなとも思います",
                       g, font_16);
    DrawStringToHandle(2, 700, "集団走のペースを作るのは集団の中でカリスマが一番高い選手です", g, font_16);
    DrawStringToHandle(2, 740, "飛び出すのが1校だけなら単独走になるので、飛び出すなら単独走の能力がかなり重要になりそう", g,
                       font_16);
    ScreenFlip();
}

// Asks for one answer and returns on it, unlike the other two order loops, which stay open for
// more changes. An index outside the pool returns at once with the orders untouched.
void start_dash_order_loop(int p)
{
    if (p < 0 || p >= UNIV_RUNNERS)
        return;
    const int u = player_row();
    draw_start_dash_screen(p);
    if (clicked(800, 60, 976, 76)) {
        new_year_ekiden_leg_entries_loop(1);
        draw_start_dash_screen(p);
    }
    for (;;) {
        // dash_ordered and no_dash_order are written as a pair in each answer and are never both
        // 1: 1 and 0 to dash, 0 and 1 to hold back, 0 and 0 to leave it to the runner.
        if (clicked(300, 250, 620, 266)) {
            dash_ordered[u] = 1;
            no_dash_order[u] = 0;
            start_dash_order[u] = 1;
            return;
        }
        if (clicked(300, 300, 620, 316)) {
            dash_ordered[u] = 0;
            no_dash_order[u] = 1;
            start_dash_order[u] = 0;
            return;
        }
        if (clicked(300, 350, 620, 366)) {
            dash_ordered[u] = 0;
            no_dash_order[u] = 0;
            return;
        }
        if (clicked(800, 60, 976, 76)) {
            new_year_ekiden_leg_entries_loop(1);
            draw_start_dash_screen(p);
        }
        // When the window goes away the loop ends without an answer, and the order flags keep the
        // values they had on entry.
        if (!end_pass())
            return;
    }
}
