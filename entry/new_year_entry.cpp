// The New Year ekiden entry: the shared entry loop with the standard line-ups,
// the searched line-ups of the universities that win their draw and the
// explanation page; its screen adds the prediction view (every runner's
// predicted time on each leg, sortable by leg) and the automatic assignment.
#include "core/game_values.h"
#include "core/input.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "entry/course_page.h"
#include "entry/new_year_lineups.h"
#include "entry/univ_entry.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "team/player_screen.h"
#include "team/roster_common.h"
#include "team/univ_roster.h"

// Supplies the New Year race to the shared entry loop as a record of callbacks. Preparation runs
// the progress frame, the line-ups and the explanation page; after that the loop keeps calling the
// view and hot-spot functions. entry_view_mode chooses between the ability and prediction views,
// while sort_by_prediction and prediction_sort_key decide the row order in both of them. The
// hot-spot functions change these three and redraw, and the drawing functions only read them.
int entry_view_mode;
// 0..9 is a leg type; PREDICTION_KEY_SPEED and PREDICTION_KEY_STAMINA lie outside that range so
// that they can share the variable.
int prediction_sort_key;
// While this is 1 the prediction key also orders the ability view; it survives a change of view
// until one of the ability sort spots clears it.
int sort_by_prediction;

enum { PREDICTION_KEY_SPEED = 16, PREDICTION_KEY_STAMINA = 17 };

static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static unsigned green()
{
    return GetColor(0, 200, 0);
}

// ---- preparation -----------------------------------------------------------------

static void new_year_progress_frame()
{
    ClearDrawScreen();
    DrawStringToHandle(400, 245, "走り込みながら区間配置を検討開始…", grey(), font_16);
    ScreenFlip();
}

// Gives every university in the race the standard line-up, then replaces it by a searched one for
// those that win the draw. Returns 0 as soon as a message pump fails, which makes prepare_entry
// give up.
static int new_year_lineups()
{
    if (!rank_runners_by_half_time(ALL_UNIVERSITIES))
        return 0;
    // One clear serves all universities, because each assignment only flags runners of its own.
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        leg_assignment_flags[r] = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (universities[u].runs_new_year == 1)
            assign_standard_new_year_legs(u);
    int searched = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        // GetRand(99) yields 0..99, so 20 of the 100 values pass. The draw is made before the
        // field test, so universities outside the race use up a random number too.
        int draw = GetRand(99);
        // searched goes up only when both tests pass, so the first searching university is number
        // 1. It is never 0 here, the value that marks the player's own search.
        if (draw < 20 && universities[u].runs_new_year == 1)
            if (!search_best_new_year_leg_order(u, ++searched))
                return 0;
    }
    return 1;
}

static int new_year_explanation_page()
{
    int u = player_university;
    // Returns 1 so that preparation goes on without the page; the range test must come first
    // because u indexes universities.
    if (u < 0 || u >= NUM_UNIVERSITIES || universities[u].runs_new_year != 1 || !player_coaches_university())
        return 1;
    static const char* const lines[5] = {
        "コンピュータの学校は、20％の確率でAI予測タイムの合計が最速になる配置をしますが、",
        "それ以外は今までどおりの前半重視の配置をしてきます。",
        "具体的には、基本走力、適性距離、長距離粘り、スパート力からタイムを算出し、",
        "上位10人の中から登り下りの能力で5区と6区を決めた後、",
        "2区→1区→3区→9区→4区→7区→8区→10区の順で決めてます。",
    };
    ClearDrawScreen();
    for (int i = 0; i < 5; ++i)
        DrawStringToHandle(200, 360 + 20 * i, lines[i], grey(), font_16);
    DrawStringToHandle(400, 748, "Hit Any Key or Click", grey(), font_16);
    ScreenFlip();
    // A 0 from here makes prepare_entry stop before it sets entry_done.
    return wait_fresh_press() == 0;
}

// ---- drawing -----------------------------------------------------------------------

// The sort value of a runner under the prediction view's key.
static double prediction_sort_value(int runner)
{
    // The two ability keys borrow the roster's own sort values 6 and 7; the remaining keys are leg
    // types and sort by predicted seconds.
    if (prediction_sort_key == PREDICTION_KEY_SPEED)
        return univ_roster_sort_value(runner, 6);
    if (prediction_sort_key == PREDICTION_KEY_STAMINA)
        return univ_roster_sort_value(runner, 7);
    return predict_leg_time(runner, prediction_sort_key);
}

static void draw_prediction_row(int runner, int y)
{
    const UniversityRunner& r = university_runners[runner];
    DrawFormatStringToHandle(70, y, green(), font_16, "%s(%d)", r.name, r.grade);
    draw_univ_list_letters(runner, y);
    // The yellow bar has to be painted before the loop below, or it would cover the times.
    if (r.injured == 1) {
        DrawBox(220, y, 1023, y + 17, GetColor(255, 255, 0), TRUE);
        DrawStringToHandle(220, y, "怪我", GetColor(255, 0, 0), font_16);
    }
    for (int i = 0; i < NEW_YEAR_LEG_TYPES; ++i) {
        // Whole seconds are split into minutes without hours: 3725 is shown as 62 minutes 05
        // seconds.
        int t = trunc_to_int(predict_leg_time(runner, i));
        DrawFormatStringToHandle(235 + 80 * i, y, grey(), font_16, "%2d分%02d秒", t / 60, t % 60);
    }
}

static void draw_prediction_headers()
{
    // Grey marks the heading whose key is in force; with sort_by_prediction at 0 all of them stay
    // green.
    auto colour = [](int key) { return sort_by_prediction == 1 && prediction_sort_key == key ? grey() : green(); };
    DrawStringToHandle(147, 17, ability_display_mode == 0 ? "スピ" : "走力", colour(PREDICTION_KEY_SPEED), font_12);
    DrawStringToHandle(183, 17, ability_display_mode == 0 ? "スタ" : "距離", colour(PREDICTION_KEY_STAMINA), font_12);
    for (int i = 0; i < NEW_YEAR_LEG_TYPES; ++i)
        DrawFormatStringToHandle(235 + 80 * i, 30, colour(i), font_16, "%2d区", i + 1);
}

static void draw_new_year_view()
{
    DrawStringToHandle(700, 17, "AIに区間配置を任せる", green(), font_12);
    DrawStringToHandle(525, 0, entry_view_mode == 1 ? "能力へ" : "AI予測へ", green(), font_16);
    // Both hooks are globals of the shared list code, so they are set just for the row drawing
    // below and reset to null after it. A null sort hook leaves the list to its own order.
    univ_list_sort_hook = sort_by_prediction == 1 ? prediction_sort_value : nullptr;
    if (entry_view_mode == 1) {
        DrawStringToHandle(360, 15, "※AI予測TIME ポンコツかもm(__)m", grey(), font_12);
        draw_prediction_headers();
        univ_list_row_hook = draw_prediction_row;
    } else {
        // -1 takes the place of runner_list_view while the prediction key orders the rows, since
        // the view's own key is not the one in force.
        draw_univ_list_headers_grey(sort_by_prediction == 1 ? -1 : runner_list_view);
        if (sort_by_prediction == 1 && runner_list_view == 8)
            DrawStringToHandle(536, 34, "突破", grey(), font_12);
    }
    draw_univ_list_rows(player_university, 0, draw_univ_entry_leg_cell);
    univ_list_sort_hook = nullptr;
    univ_list_row_hook = nullptr;
}

// ---- hot-spots -----------------------------------------------------------------------

static int left_click(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

static void redraw_and_wait()
{
    redraw_univ_entry();
    platform_wait_repeat(200);
}

// Key and flag must be set before the redraw, which reads both to order the rows and colour the
// headings.
static void set_prediction_key(int key)
{
    prediction_sort_key = key;
    sort_by_prediction = 1;
    redraw_and_wait();
}

// The ability view's own sort spots: each of them sets runner_list_view or
// university_list_sort_key, and so sorts both views by those again.
static void redraw_by_ability()
{
    sort_by_prediction = 0;
    redraw_univ_entry();
}

static void test_new_year_view_spots()
{
    if (left_click(700, 17, 832, 29)) {
        auto_leg_assignment_loop();
        // Once quitting, no further frame is drawn; the entry loop sees the same game_mode and
        // leaves.
        if (game_mode == GAME_MODE_QUIT)
            return;
        redraw_and_wait();
    }
    if (left_click(600, 0, 680, 16)) {
        ekiden_course_info_loop();
        redraw_and_wait();
    }
    if (left_click(525, 0, 589, 16)) {
        // 1 becomes 0 and any other value becomes 1.
        entry_view_mode = 1 - (entry_view_mode == 1);
        redraw_and_wait();
    }
    if (entry_view_mode == 1) {
        if (left_click(147, 17, 183, 32))
            set_prediction_key(PREDICTION_KEY_SPEED);
        if (left_click(183, 17, 219, 32))
            set_prediction_key(PREDICTION_KEY_STAMINA);
        // The rectangles repeat the positions used by draw_prediction_headers and must move with
        // them: the third leg (i = 2) answers from x 395 to 445.
        for (int i = 0; i < NEW_YEAR_LEG_TYPES; ++i)
            if (left_click(235 + 80 * i, 30, 285 + 80 * i, 46))
                set_prediction_key(i);
        // The ability spots belong to headings that this view does not draw, so they are not
        // tested here.
        return;
    }
    test_univ_list_sort_spots(redraw_by_ability);
}

// ---- the race ------------------------------------------------------------------------

static const UnivEkidenRace new_year_ekiden_race = {
    1, &University::runs_new_year, &UniversityRunner::new_year_leg, COURSE_NEW_YEAR, "大学　正月駅伝", "%d年正月駅伝", 10,
    400, new_year_progress_frame, new_year_lineups, new_year_explanation_page, draw_new_year_view,
    test_new_year_view_spots,
};

void new_year_ekiden_entry_loop()
{
    univ_ekiden_entry_loop(new_year_ekiden_race);
}

// Draws a single frame without the loop, and makes New Year the race that later redraw_univ_entry
// calls show.
void draw_new_year_ekiden_entry()
{
    draw_univ_ekiden_entry(new_year_ekiden_race);
}
