// Pre-race predictions of the university relays and qualifiers: one family
// driven by a table of its members.
#include "entry/prediction.h"

#include "core/game_values.h"
#include "core/input.h"
#include "core/runner_model.h"
#include "entry/leg_time_net.h"
#include "entry/univ_lineups.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "season/header_row.h"
#include "season/rank_sort.h"

int new_year_prediction_page = 0;
int new_year_prediction_offset = 0;

enum EstimateKind {
    ESTIMATE_COURSE_LEG,   // base time over the entered leg of the loaded course
    ESTIMATE_10000M,       // base time over 10000 m
    ESTIMATE_NETWORK,      // the leg-time network
};

enum {
    NEW_YEAR_LEGS = 10,
    LEG_PAGE_COLUMN = 620,
    LEG_PAGE_STEP = 310,
    LEG_PAGE_LAST_OFFSET = -5580,   // the tenth column at x 2
};

struct UnivPredictionDef {
    const char* title;
    UnivFieldFlag in_field;
    UnivLegField entry;
    int estimate;
    int qualifying_places;   // 0: a relay, rows without "通過"
    int row_pitch;
    int leg_prizes;
};

static const UnivPredictionDef members[UNIV_PREDICTION_MEMBERS] = {
    {"10月駅伝直前順位予想！！", &University::runs_october, &UniversityRunner::october_leg, ESTIMATE_COURSE_LEG, 0, 20, 1},
    {"11月駅伝直前順位予想！！", &University::runs_november, &UniversityRunner::november_leg, ESTIMATE_COURSE_LEG, 0, 20, 1},
    {"正月駅伝直前AI順位予想！！　　%s %s", &University::runs_new_year, &UniversityRunner::new_year_leg, ESTIMATE_NETWORK,
     0, 20, 1},
    {"11月駅伝予選直前順位予想！！", &University::runs_november_qualifier, &UniversityRunner::november_qualifier_entry,
     ESTIMATE_10000M, 7, 18, 0},
    {"正月駅伝予選直前順位予想！！", &University::runs_new_year_qualifier, &UniversityRunner::new_year_qualifier_entry,
     ESTIMATE_COURSE_LEG, 10, 19, 0},
};

// Each runner's entered leg for the member at hand, -1 when he does not run:
// no entry, a damaged grade or university, or a leg outside the course.
static int entered_leg[UNIV_RUNNERS];

static int course_legs()
{
    return course_leg_count < 0 ? 0 : course_leg_count > MAX_LEGS ? MAX_LEGS : course_leg_count;
}

static void mark_entries(const UnivPredictionDef& m)
{
    const int legs = m.estimate == ESTIMATE_NETWORK ? NEW_YEAR_LEGS : course_legs();
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        entered_leg[p] = -1;
        const int* slot = univ_leg_slot(p, m.entry);
        int u = university_runners[p].university;
        if (!slot || *slot == -1 || u < 0 || u >= NUM_UNIVERSITIES)
            continue;
        if (m.estimate == ESTIMATE_10000M)
            entered_leg[p] = 0;   // the distance is fixed: any entry runs
        else if (*slot >= 0 && *slot < legs)
            entered_leg[p] = *slot;
    }
}

static double base_time(int p, double d)
{
    const UniversityRunner& r = university_runners[p];
    return r.curve_a * d * d + r.curve_b * d;
}

static double runner_estimate(const UnivPredictionDef& m, int p)
{
    int leg = entered_leg[p];
    switch (m.estimate) {
    case ESTIMATE_10000M: return base_time(p, 10000.0);
    case ESTIMATE_NETWORK: return predict_leg_time(p, leg);
    default: return base_time(p, course_leg_length[leg] * 100.0);
    }
}

// Every runner's key in university_sort_keys, his time added to his
// university's total: the entered runners, or only those of one leg.
static void add_runner_keys(const UnivPredictionDef& m, int only_leg, double totals[NUM_UNIVERSITIES])
{
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        if (entered_leg[p] < 0 || (only_leg >= 0 && entered_leg[p] != only_leg)) {
            university_sort_keys[p] = NO_TIME_D;
            continue;
        }
        double t = runner_estimate(m, p);
        university_sort_keys[p] = t;
        int u = university_runners[p].university;
        totals[u] = t + totals[u];
    }
}

static int field_size(const UnivPredictionDef& m, double totals[NUM_UNIVERSITIES])
{
    int n = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        if (universities[u].*m.in_field == 1)
            ++n;
        else
            totals[u] = NOT_RUNNING_D;
    }
    return n;
}

// The field by ascending totals (equal totals by number), then the others
// by number. Sound totals lie far below the 3600001.0 of the others, so this
// is the order of the totals alone; a total that a damaged record made
// larger, infinite or not a number still keeps its university in the field's
// rows.
static void order_universities(const UnivPredictionDef& m, const double totals[NUM_UNIVERSITIES])
{
    int field[NUM_UNIVERSITIES], order[NUM_UNIVERSITIES], n = 0;
    double keys[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (universities[u].*m.in_field == 1) {
            field[n] = u;
            keys[n++] = totals[u];
        }
    rank_ascending(order, keys, n);
    int k = 0;
    for (int i = 0; i < n; ++i)
        university_order[k++] = field[order[i]];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (universities[u].*m.in_field != 1)
            university_order[k++] = u;
    for (int i = 0; i < NUM_UNIVERSITIES; ++i)
        university_order_keys[i] = totals[university_order[i]];
}

static const UnivPredictionDef& member_def(int member)
{
    return members[member < 0 || member >= UNIV_PREDICTION_MEMBERS ? 0 : member];
}

int compute_univ_prediction(int member)
{
    const UnivPredictionDef& m = member_def(member);
    mark_entries(m);
    double totals[NUM_UNIVERSITIES] = {};
    add_runner_keys(m, -1, totals);
    int n = field_size(m, totals);
    order_universities(m, totals);
    return n;
}

void find_univ_leg_prizes(int winners[MAX_LEGS])
{
    double best[MAX_LEGS];
    for (int k = 0; k < MAX_LEGS; ++k) {
        winners[k] = -1;
        best[k] = NO_TIME_D;
    }
    const int legs = course_legs();
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        int k = entered_leg[p];
        if (k >= 0 && k < legs && university_sort_keys[p] < best[k]) {
            best[k] = university_sort_keys[p];
            winners[k] = p;
        }
    }
}

// ---- drawing ----------------------------------------------------------------------

void draw_base_prediction_texts()
{
    const unsigned grey = color_grey();
    DrawStringToHandle(2, 60, "コンピュータが出場選手の基本走力と距離適性のみから算出した順位予想です", grey, font_16);
    DrawStringToHandle(2, 100, "総合順位予想", grey, font_16);
    DrawStringToHandle(0, 712, "※この予想はあくまで基本走力と距離適性だけのタイムから算出したものです。", grey, font_16);
    DrawStringToHandle(0, 732, "　実際のタイムの計算は、基本走力と距離適性によるタイムを算出した後に、天候、登り下りなどの各能力、",
                       grey, font_16);
    DrawStringToHandle(0, 752, "　その他様々な各種補正を加えます。(気になる方は駅伝レース中にBキーを押してみてね！)", grey, font_16);
}

void draw_leg_prize_line(int leg, const char* runner_name, int grade, const char* team_name)
{
    const int y = 120 + 20 * leg;
    if (!runner_name)
        DrawFormatStringToHandle(400, y, color_grey(), font_16, "%2d区", leg + 1);
    else
        DrawFormatStringToHandle(400, y, color_grey(), font_16, "%2d区 %s(%d) %s", leg + 1, runner_name, grade, team_name);
}

static void draw_new_year_notes()
{
    const unsigned grey = color_grey();
    DrawStringToHandle(0, 672, "※正月駅伝だけは、走る区間、天候、各選手の能力と走破タイムをAIに機械学習させてみました", grey, font_16);
    DrawStringToHandle(0, 692, "　ただ、作者がポンコツなので、AIもポンコツであまりあたらないかもしれません", grey, font_16);
    DrawStringToHandle(0, 712,
                       "　例えば、チームの目標順位を下回った位置を走っている場合の前半突っ込みに伴うタイムロスも考慮できてないと思われます",
                       grey, font_16);
    DrawStringToHandle(0, 752, "　このゲームでの駅伝のタイム計算が気になる方は駅伝レース中にBキーを押してみてね！", grey, font_16);
}

// A team total as hours, minutes and seconds (hours_format "%d" or "%2d").
static void draw_total(int x, int y, double total, const char* format)
{
    int t = trunc_to_int(total);
    int h = t / 3600, m = t % 3600 / 60;
    DrawFormatStringToHandle(x, y, color_grey(), font_16, format, h, m, t - 3600 * h - 60 * m);
}

static void draw_overall_page(int member)
{
    const UnivPredictionDef& m = member_def(member);
    const unsigned grey = color_grey(), green = color_green();
    const int network = m.estimate == ESTIMATE_NETWORK;
    int n = compute_univ_prediction(member);
    int winners[MAX_LEGS];
    find_univ_leg_prizes(winners);

    ClearDrawScreen();
    if (network) {
        DrawFormatStringToHandle(300, 20, grey, font_24, m.title, temperature_word(current_temperature),
                                 wind_word(current_wind));
        DrawStringToHandle(2, 60, "機械学習したAIが算出した順位予想です", grey, font_16);
        DrawStringToHandle(2, 100, "総合順位予想", grey, font_16);
        draw_new_year_notes();
    } else {
        DrawStringToHandle(300, 20, m.title, grey, font_24);
        draw_base_prediction_texts();
    }
    for (int i = 0; i < n; ++i) {
        int y = 120 + m.row_pitch * i, u = university_order[i];
        const char* format = m.qualifying_places == 0 ? "%2d位 %s"
                             : i < m.qualifying_places ? "通過%2d位 %s"
                                                       : "　　%2d位 %s";
        DrawFormatStringToHandle(2, y, grey, font_16, format, i + 1, universities[u].name);
        if (network)
            draw_total(160, y, university_order_keys[i], "%d時間%02d分%02d秒");
    }
    if (m.leg_prizes) {
        DrawStringToHandle(400, 100, "区間賞予想", grey, font_16);
        for (int k = 0; k < course_legs(); ++k) {
            int y = 120 + 20 * k, w = winners[k];
            if (w < 0) {
                draw_leg_prize_line(k, nullptr, 0, nullptr);
                continue;
            }
            const UniversityRunner& r = university_runners[w];
            draw_leg_prize_line(k, r.name, r.grade, universities[r.university].name);
            if (network) {
                int t = trunc_to_int(predict_leg_time(w, k));
                DrawFormatStringToHandle(700, y, grey, font_16, "%2d分%02d秒", t / 60, t % 60);
            }
        }
    }
    if (network)
        DrawStringToHandle(450, 450, "区間別順位推移表示へ", green, font_16);
    DrawStringToHandle(0, 0, "＜＜戻る", green, font_16);
    DrawStringToHandle(890, 0, "進む(ENTER)＞＞", green, font_16);
    ScreenFlip();
}

// The New Year leg-by-leg page: after every leg the order by running totals,
// and each university's runner of that leg with his place among the leg's
// runners and his time.
static void draw_leg_page(int offset)
{
    const UnivPredictionDef& m = members[PREDICT_NEW_YEAR_EKIDEN];
    const unsigned grey = color_grey(), green = color_green(), red = color_red();
    mark_entries(m);
    double totals[NUM_UNIVERSITIES] = {};
    int n = field_size(m, totals);
    ClearDrawScreen();
    for (int i = 0; i < NEW_YEAR_LEGS; ++i) {
        const int x = offset + 2 + LEG_PAGE_COLUMN * i;
        add_runner_keys(m, i, totals);
        order_universities(m, totals);
        if (x >= 1024 || x + LEG_PAGE_COLUMN <= 0)
            continue;   // off the screen: only its running totals count
        rank_ascending(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
        // Where each university's runner of the leg stands among all runners.
        int first[NUM_UNIVERSITIES];
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            first[u] = -1;
        for (int q = 0; q < UNIV_RUNNERS; ++q) {
            int p = university_sort_ids[q];
            if (entered_leg[p] == i && first[university_runners[p].university] < 0)
                first[university_runners[p].university] = q;
        }
        DrawFormatStringToHandle(x, 100, grey, font_16, "%2d区終了時点予想", i + 1);
        for (int place = 0; place < n; ++place) {
            const int y = 120 + 20 * place, u = university_order[place];
            DrawFormatStringToHandle(x, y, grey, font_16, "%2d位 %s", place + 1, universities[u].name);
            draw_total(x + 158, y, university_order_keys[place], "%2d時間%02d分%02d秒");
            if (first[u] >= 0) {
                // A field university without a runner on this leg keeps these columns empty.
                const int q = first[u], p = university_sort_ids[q];
                const UniversityRunner& r = university_runners[p];
                int t = trunc_to_int(university_sort_keys[p]);
                DrawFormatStringToHandle(x + 298, y, grey, font_16, "%s(%d年)", r.name, r.grade);
                DrawFormatStringToHandle(x + 448, y, grey, font_16, "%2d位", q + 1);
                DrawFormatStringToHandle(x + 488, y, grey, font_16, "%02d分%02d秒", t / 60, t % 60);
            }
            if (u == player_university)
                DrawBox(x - 2, y - 2, x + 567, y + 18, red, FALSE);
        }
    }
    DrawStringToHandle(2, 2, "総合順位予想に戻る", green, font_16);
    DrawStringToHandle(400, 704, "←→(左右矢印キー)で表示区間変更", grey, font_16);
    ScreenFlip();
}

void draw_univ_prediction(int member)
{
    if (member == PREDICT_NEW_YEAR_EKIDEN && new_year_prediction_page == 1)
        draw_leg_page(new_year_prediction_offset);
    else
        draw_overall_page(member);
}

// ---- input ----------------------------------------------------------------------------

enum { CHOICE_NONE, CHOICE_BACK, CHOICE_GO_ON, CHOICE_LEG_PAGE };

// One pass over the overall page's spots in their order: ＜＜戻る, the New
// Year's link to the leg-by-leg page, 進む(ENTER)＞＞, then ENTER.
static int overall_page_choice(int leg_page_link)
{
    if (wait_click_in_rect(0, 0, 80, 16) == 1)
        return CHOICE_BACK;
    if (leg_page_link && wait_click_in_rect(450, 450, 642, 466) == 1)
        return CHOICE_LEG_PAGE;
    if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN) == 1)
        return CHOICE_GO_ON;
    return CHOICE_NONE;
}

// Entered right after the flip: a key still held from the entry screen acts
// once released.
static void run_base_prediction(int member)
{
    draw_univ_prediction(member);
    for (;;) {
        int choice = overall_page_choice(0);
        if (choice == CHOICE_BACK)
            game_mode = GAME_MODE_PLAYING;
        if (choice != CHOICE_NONE || pump_page_loop() != 0)
            return;
    }
}

void show_october_ekiden_prediction()
{
    run_base_prediction(PREDICT_OCTOBER_EKIDEN);
}

void show_november_ekiden_prediction()
{
    run_base_prediction(PREDICT_NOVEMBER_EKIDEN);
}

void show_november_qualifier_prediction()
{
    run_base_prediction(PREDICT_NOVEMBER_QUALIFIER);
}

void show_new_year_qualifier_prediction()
{
    run_base_prediction(PREDICT_NEW_YEAR_QUALIFIER);
}

// One pass of the leg-by-leg page's input: 1 when the page is to be redrawn.
static int leg_page_pass()
{
    if (wait_click_in_rect(2, 2, 194, 18) == 1) {
        new_year_prediction_page = 0;
        return 1;
    }
    if (wait_key_release(KEY_INPUT_LEFT) == 1) {
        new_year_prediction_offset += LEG_PAGE_STEP;
        if (new_year_prediction_offset > 0)
            new_year_prediction_offset = 0;
        return 1;
    }
    if (wait_key_release(KEY_INPUT_RIGHT) == 1) {
        new_year_prediction_offset -= LEG_PAGE_STEP;
        if (new_year_prediction_offset < LEG_PAGE_LAST_OFFSET)
            new_year_prediction_offset = LEG_PAGE_LAST_OFFSET;
        return 1;
    }
    return 0;
}

// Every page change and scroll computes the whole prediction again.
void show_new_year_ekiden_prediction()
{
    new_year_prediction_page = 0;
    new_year_prediction_offset = 0;
    draw_univ_prediction(PREDICT_NEW_YEAR_EKIDEN);
    for (;;) {
        int redraw = 0;
        if (new_year_prediction_page == 0) {
            int choice = overall_page_choice(1);
            if (choice == CHOICE_BACK)
                game_mode = GAME_MODE_PLAYING;
            if (choice == CHOICE_BACK || choice == CHOICE_GO_ON)
                return;
            if (choice == CHOICE_LEG_PAGE) {
                new_year_prediction_page = 1;
                redraw = 1;
            }
        } else {
            redraw = leg_page_pass();
        }
        if (redraw)
            draw_univ_prediction(PREDICT_NEW_YEAR_EKIDEN);
        if (pump_page_loop() != 0) {
            new_year_prediction_page = 0;
            return;
        }
    }
}
