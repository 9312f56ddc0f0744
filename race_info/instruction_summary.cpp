// The New Year instruction summary (指示内容一覧): one university's target
// place, each leg's runner with his bests and ratings, the start dash and the
// pace orders with their conditions, and, for legs the university has done,
// how the orders turned out.
#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_instructions.h"
#include "race_info/info_common.h"
#include "race_info/info_rows.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"

// Any number other than 0 or 1 selects the half marathon.
static int best_of(const UniversityRunner& r, int which)
{
    return which == 0 ? r.best_5000 : which == 1 ? r.best_10000 : r.best_half;
}

int instruction_best_rank(int runner, int university, int leg, int which)
{
    if (runner < 0 || runner >= UNIV_RUNNERS)
        return 1;
    int mine = best_of(university_runners[runner], which), rank = 1;
    // The strict comparison lets equal bests share a rank: against rivals at 830 and 835 seconds,
    // a runner with 835 is ranked 2. Runners of his own university are left out.
    for (const UniversityRunner& r : university_runners)
        if (r.university != university && info_univ_runner_leg(r, &UniversityRunner::new_year_leg) == leg &&
            best_of(r, which) < mine)
            ++rank;
    return rank;
}

// Returns a format string, not finished text: the caller must supply a name for %s and a grade for
// %d. The orders are tested first, so an order is shown even before leg 1 is over, while what the
// runner did on his own waits until it is done.
const char* start_dash_text(int u, int leg1_done, const char** trance)
{
    const char* result = start_dash_euphoria[u] == 1 ? "→ 陶酔状態に入った" : "→ 陶酔状態には入らず";
    *trance = nullptr;
    if (dash_ordered[u] == 1) {
        *trance = leg1_done ? result : nullptr;
        return "1区 %s(%d)　「スタート直後に飛び出せ」の指示あり";
    }
    if (no_dash_order[u] == 1)
        return "1区 %s(%d)　「スタート直後は飛び出すな」の指示あり";
    if (!leg1_done)
        return "1区 %s(%d)　指示なし";
    if (start_dash_order[u] == 1) {
        *trance = result;
        return "1区 %s(%d)　指示なしで選手の判断で飛び出した";
    }
    return "1区 %s(%d)　指示なしで飛び出さなかった";
}

// The label and global arrays of one kind of pace order, so that both kinds are drawn by the same
// code. The members point at the arrays, and the values are read at drawing time, not copied.
struct PaceOrder {
    const char* label;
    int (*enabled)[MAX_LEGS];
    int (*place)[MAX_LEGS];
    int (*gap_seconds)[MAX_LEGS];
    int (*gap_sense)[MAX_LEGS];
    int (*place_sense)[MAX_LEGS];
};

static void draw_order_condition(const PaceOrder& o, int u, int i, int y)
{
    unsigned grey = view_grey();
    view_text(2, y, grey, font_16, "%s", o.label);
    view_text(100, y, grey, font_16, "%s", o.enabled[u][i] == 1 ? "発動条件→" : "指示せず");
    // Without an order the stored condition means nothing, so the line ends after the label and
    // 指示せず.
    if (o.enabled[u][i] != 1)
        return;
    // Places are stored from 0 and shown from 1: a stored 2 appears as 3位 here and again in the
    // team's own place condition below.
    view_text(200, y, grey, font_16, "%d位", o.place[u][i] + 1);
    view_text(240, y, grey, font_16, "とは");
    view_text(280, y, grey, font_16, "%3d秒差", o.gap_seconds[u][i]);
    view_text(345, y, grey, font_16, "より");
    view_text(380, y, grey, font_16, "%s", o.gap_sense[u][i] == 1 ? "大きい差" : "小さい差");
    view_text(470, y, grey, font_16, "かつ　自チームの順位は%d位より", o.place[u][i] + 1);
    view_text(740, y, grey, font_16, "%s", o.place_sense[u][i] == 1 ? "悪い順位" : "良い順位");
    view_text(820, y, grey, font_16, "の場合");
}

static const PaceOrder fast_start = {"前半突込", fast_start_enabled, fast_start_place, fast_start_gap_seconds,
                                     fast_start_gap_sense, fast_start_place_sense};
static const PaceOrder holding_back = {"前半抑え", holding_back_enabled, holding_back_place, holding_back_gap_seconds,
                                       holding_back_gap_sense, holding_back_place_sense};

static void draw_leg_runner(const UniversityRunner& r, int runner, int u, int i, int y0)
{
    unsigned grey = view_grey();
    view_text(2, y0, grey, font_16, "%2d区 %s(%d)", i + 1, r.name, r.grade);
    static const int best_x[3] = {200, 340, 480};
    for (int w = 0; w < 3; ++w) {
        // Bests are whole seconds: 835 is shown as 13分55秒.
        int b = best_of(r, w);
        view_text(best_x[w], y0, grey, font_16, "%d分%02d秒(%d位)", b / 60, b % 60,
                  instruction_best_rank(runner, u, i, w));
    }
    // Mode 0 shows the speed and stamina letters, any other mode the base power and the aptitude
    // distance in their place.
    if (ability_display_mode == 0) {
        view_text(620, y0, grey, font_16, "スピ%s", univ_rating_letter(r.speed_rating));
        view_text(670, y0, grey, font_16, "スタ%s", univ_rating_letter(r.stamina_rating));
    } else {
        view_text(620, y0, grey, font_16, "走力%s", univ_rating_letter(rate_univ_base_power(runner)));
        int c = distance_code(r.curve_b);
        // The table starts at code 1450, so 1450 reads entry 0 and 1700 entry 250. A code outside
        // the range leaves the cell empty.
        if (c >= 1450 && c <= 1700)
            view_text(670, y0, grey, font_16, "距%d", aptitude_distance_km[c - 1450]);
    }
    view_text(720, y0, grey, font_16, "疲%d", r.fatigue);
    view_text(755, y0, grey, font_16, "調%d", r.condition);
    static const char* const heads[6] = {"登%s", "下%s", "単%s", "気%s", "カ%s", "風%s"};
    const int values[6] = {r.uphill, r.downhill, r.solo_running, r.willpower, r.charisma, r.wind_tolerance};
    // Each head is itself the format for its letter. The columns run from x 800 to 950, which
    // leaves 980 free for the heat or cold letter.
    for (int k = 0; k < 6; ++k)
        view_text(800 + 30 * k, y0, grey, font_16, heads[k], univ_ability_letter(values[k]));
    // Temperatures 1 to 3 bring up heat tolerance on every leg drawn here. Temperature 4 brings up
    // cold tolerance, and only on 5区 and 6区 (i 4 and 5).
    int hot = current_temperature >= 1 && current_temperature <= 3;
    if (hot)
        view_text(980, y0, grey, font_16, "暑%s", univ_ability_letter(r.heat_tolerance));
    else if (current_temperature == 4 && (i == 4 || i == 5))
        view_text(980, y0, grey, font_16, "寒%s", univ_ability_letter(r.cold_tolerance));
    // These letters share the line of the fast-start order, and draw_summary paints over them when
    // that order has a result to show.
    view_text(920, y0 + 20, grey, font_16, "粘%s スパ%s", univ_ability_letter(r.tenacity), univ_ability_letter(r.spurt));
}

static void draw_summary(int u)
{
    unsigned grey = view_grey();
    ClearDrawScreen();
    view_text(2, 2, view_green(), font_16, "戻る");
    // An invalid university still gets a flipped page with 戻る on it, so the wait that follows has
    // something to click.
    if (u < 0 || u >= NUM_UNIVERSITIES) {
        ScreenFlip();
        return;
    }
    view_text(400, 0, grey, font_16, "%sの指示内容一覧", universities[u].name);
    view_text(200, 20, grey, font_16, "%sの選手達が決めたチーム目標順位は%d位です", universities[u].name,
              last_new_year_target_place[u] + 1);
    // A finished team counts as done with every leg, whatever its current leg says.
    auto done = [u](int leg) { return team_current_leg[u] > leg || team_finished[u] == 1; };
    // Gives -1 for a slot without a valid runner. The orders of that leg are still drawn, without
    // the runner's line.
    auto runner_of = [u](int leg) {
        int p = leg_runner_by_university[u][leg];
        return p >= 0 && p < UNIV_RUNNERS ? p : -1;
    };
    int first = runner_of(0);
    const char* trance;
    const char* dash = start_dash_text(u, done(0), &trance);
    // dash is the format here, so the name and grade must always be passed, as an empty name and 0
    // when leg 1 has no runner.
    view_text(2, 100, grey, font_16, dash, first >= 0 ? university_runners[first].name : "",
              first >= 0 ? university_runners[first].grade : 0);
    if (trance)
        view_text(600, 100, grey, font_16, "%s", trance);
    // The order arrays have MAX_LEGS columns, so the course's leg count is held to that before it
    // is used as an index.
    int legs = course_leg_count < 0 ? 0 : course_leg_count > MAX_LEGS ? MAX_LEGS : course_leg_count;
    // Leg 1 has its own line at y 100, so the blocks begin with index 1. Each is 60 pixels high:
    // for i = 1 the runner is at y 160, the fast start at 180 and holding back at 200.
    for (int i = 1; i < legs; ++i) {
        int y0 = 100 + 60 * i, y1 = y0 + 20, y2 = y0 + 40, runner = runner_of(i);
        if (runner >= 0)
            draw_leg_runner(university_runners[runner], runner, u, i, y0);
        draw_order_condition(fast_start, u, i, y1);
        if (fast_start_enabled[u][i] == 1 && done(i)) {
            // Blacks out the tenacity and spurt letters so the result can be read. This works only
            // because draw_leg_runner has already run for this leg.
            DrawBox(920, y1, 1020, y1 + 16, GetColor(0, 0, 0), TRUE);
            if (fast_start_triggered[u][i] == 1) {
                view_text(880, y1, grey, font_16, "→発動した");
                view_text(965, y1, grey, font_16, "%s", wave_flag[u][i] == 1 ? "→成功" : "→失敗");
            } else {
                view_text(880, y1, grey, font_16, "→発動せず");
            }
        }
        draw_order_condition(holding_back, u, i, y2);
        if (holding_back_enabled[u][i] == 1 && done(i)) {
            // A triggered fast start takes precedence: holding back is then reported as not
            // triggered even if its own flag is set.
            if (holding_back_triggered[u][i] == 1 && fast_start_triggered[u][i] != 1) {
                view_text(880, y2, grey, font_16, "→発動した");
                view_text(965, y2, grey, font_16, "%s", recovery_flag[u][i] == 1 ? "→成功" : "→失敗");
            } else {
                view_text(880, y2, grey, font_16, "→発動せず");
            }
        }
        DrawBox(0, y0 - 2, 1023, y0 + 59, grey, FALSE);
    }
    ScreenFlip();
}

void show_instruction_summary(int university)
{
    // The page is drawn once and does not follow later changes. The -1 means that no key closes
    // it, just a click on 戻る.
    draw_summary(university);
    info_wait_back(2, 2, 50, 18, -1);
}
