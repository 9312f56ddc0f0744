// The recruiting events of the rollover: the list of 8705 runners in 436
// pages with its sort codes and school search, the negotiations, the list of
// the player's own committed runners when he must give one up, and the end
// of each event.
#include "season/recruit_event.h"

#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "core/input.h"
#include "core/runner_model.h"
#include "core/text.h"
#include "platform/platform.h"
#include "season/draft.h"
#include "season/recruit_cards.h"
#include "season/rollover_message.h"
#include "season/recruit_text.h"
#include "season/viewer_links.h"

// Runs the university and the high-school recruiting events through one loop, run_event, which
// takes what differs between them from a RecruitEvent table. Each list drawing sorts the runners
// anew, writes the page's runners and schools into the row tables, and the click tests read those
// tables; a screen therefore has to be drawn before its clicks are tested. A won negotiation leads
// to the offer list, where one own runner is given up before the success is applied. Sort code and
// page are globals shared by all these screens. A closed window sets game_mode and unwinds through
// the return values.
int recruit_sort_mode;
// Counted from 0; draw_page_line shows it plus one.
int recruit_page;
// The school brought to the top under SORT_FILTERED_SCHOOL; a SHIFT click on a school name in
// row_card_clicks sets it.
int recruit_school_filter;
// Runner and school behind each row on the screen, -1 for an empty row. The main list and the
// offer list share both tables, so they describe whichever was drawn last.
int row_runner_ids[RECRUIT_ROWS];
int row_school_ids[RECRUIT_ROWS];
// Sized for the university event; the high-school event fills fewer entries and leaves the rest at
// -1.
int offer_list[UNIV_OFFER_ROWS];
// Number of valid entries in hs_sort_ids after the main list was built; draw_list_page stops
// there.
int recruit_list_count;

enum {
    KEY_ENTER = KEY_INPUT_RETURN,
    LIST_TOP = 150,
    ROW_STEP = 25,
    TRAIT_X = 510,
    HEADER_Y = 125,
};

// ---- keys and the list -------------------------------------------------------

static int trait_of(const HighSchoolRunner& r, int code)
{
    // The order has to match the trait codes from SORT_TRAIT_FIRST on and the letters in
    // trait_headers. The code is not checked here, so callers pass only codes within the trait
    // range.
    const int* traits[10] = {&r.uphill, &r.downhill, &r.solo_running, &r.willpower, &r.charisma,
                             &r.wind_tolerance, &r.heat_tolerance, &r.cold_tolerance, &r.stability, &r.recovery};
    return *traits[code - SORT_TRAIT_FIRST];
}

// Time over distance d from the runner's own curve. With curve_a = 0.000002 and curve_b = 0.16, d
// = 1500 gives 4.5 + 240 = 244.5. A lower result means a better runner, so it can serve as an
// ascending key directly.
static double base_time(const HighSchoolRunner& r, double d)
{
    return r.curve_a * d * d + r.curve_b * d;
}

// Gives the schools that are not wanted one common key, NO_TIME_D, while the wanted ones keep
// their number as key.
static double school_key(int school, int shown)
{
    return shown ? (double)school : NO_TIME_D;
}

static int school_matches_search(int school)
{
    // A runner without a valid school never matches, and high_schools is not read for him.
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return 0;
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, high_schools[school].name);
    char needle[NAME_LEN];
    // Copies one byte less than the buffer holds and ends it by hand, so the needle is terminated
    // even if the search text fills its array.
    std::memcpy(needle, school_search_text, NAME_LEN - 1);
    needle[NAME_LEN - 1] = 0;
    return text_contains(name, needle);
}

// Lists sort ascending, so values where more is better are negated and times are used as they are.
// Codes handled in the first switch work for both events; those in the second only for the
// university event, and with hs_list set they give NO_TIME_D, the same key for every runner.
double recruit_sort_key(int h, int code, int hs_list)
{
    const HighSchoolRunner& r = high_school_runners[h];
    if (code >= SORT_TRAIT_FIRST && code <= SORT_TRAIT_LAST)
        return -trait_of(r, code);
    switch (code) {
    case SORT_BEST_1500:
        return r.best_1500;
    case SORT_SPEED:
        // Speed is ranked by the curve's 1500 time in both events; the high-school list passes it
        // through apply_hs_time_curve first.
        return hs_list ? apply_hs_time_curve(base_time(r, 1500), 1500) : base_time(r, 1500);
    case SORT_STAMINA:
        // Stamina is judged over different distances: 10000 in the high-school list, 42195 in the
        // university list.
        return hs_list ? apply_hs_time_curve(base_time(r, 10000), 10000) : base_time(r, 42195);
    case SORT_SCHOOL:
        return r.school;
    case SORT_SEARCHED_SCHOOL:
        return school_key(r.school, school_matches_search(r.school));
    case SORT_PLAYER_SCHOOL:
        return school_key(r.school, r.school == player_high_school);
    default:
        break;
    }
    if (hs_list)
        return NO_TIME_D;
    switch (code) {
    case SORT_BEST_5000:
        return r.best_5000;
    case SORT_BEST_10000:
        return r.best_10000;
    case SORT_FILTERED_SCHOOL:
        return school_key(r.school, r.school == recruit_school_filter);
    case SORT_DESTINATION:
        // The -1 of an uncommitted runner is replaced; as a key it would sort ahead of university
        // 0.
        return r.destination_university != -1 ? (double)r.destination_university : NO_TIME_D;
    case SORT_PLAYER_UNIVERSITY:
        return school_key(r.destination_university, r.destination_university == player_university);
    case SORT_FRIENDSHIP:
        return -r.friendship;
    default:
        return NO_TIME_D;
    }
}

// Static because one int per runner of the whole pool is a lot for the stack. build_sorted
// overwrites both arrays on each call.
static int list_members[HS_RUNNERS];
static int list_order[HS_RUNNERS];

// Sorts the runners picked by in_list (pool order) by the code's key into hs_sort_ids.
static int build_sorted(int (*in_list)(int), int code, int hs_list)
{
    int n = 0;
    for (int h = 0; h < HS_RUNNERS; ++h)
        if (in_list(h))
            list_members[n++] = h;
    // Keys are stored by position in list_members, not by runner index, so the sort's result has
    // to be translated back below.
    for (int i = 0; i < n; ++i)
        hs_sort_keys[i] = recruit_sort_key(list_members[i], code, hs_list);
    sort_by_keys(hs_sort_keys, n, list_order);
    // For example, members {7, 12, 30} with order {2, 0, 1} give the ids 30, 7, 12.
    for (int i = 0; i < n; ++i)
        hs_sort_ids[i] = list_members[list_order[i]];
    return n;
}

// Hands the grade to of_list_grade, whose signature as a filter has room for the runner index
// only. It has to be set before build_sorted runs.
static int list_grade;

static int of_list_grade(int h)
{
    return high_school_runners[h].grade == list_grade;
}

int build_recruit_list(int grade, int code, int hs_list)
{
    list_grade = grade;
    return build_sorted(of_list_grade, code, hs_list);
}

// Overshooting lands on the far end, whatever the distance. With 436 pages, page 430 plus 10 goes
// to page 0, and page 3 minus 10 goes to page 435.
int wrap_recruit_page(int page, int step)
{
    int p = page + step;
    if (p < 0)
        return RECRUIT_PAGES - 1;
    if (p > RECRUIT_PAGES - 1)
        return 0;
    return p;
}

// Picks the runners offered for giving up in the university event; first_year_of_player does the
// same for the high-school event.
static int committed_to_player(int h)
{
    return high_school_runners[h].grade == 3 && high_school_runners[h].destination_university == player_university;
}

static int first_year_of_player(int h)
{
    return high_school_runners[h].grade == 1 && high_school_runners[h].school == player_high_school;
}

// ---- drawing pieces ------------------------------------------------------------

static void show_busy()
{
    // Drawn over the old screen and flipped at once, so that it is visible while the sort runs.
    DrawBox(340, 658, 470, 688, GetColor(0, 0, 0), TRUE);
    text(350, 668, grey(), "表示準備中…");
    ScreenFlip();
}

static void draw_date()
{
    // Any day other than 5 and 15 counts as the last third of the month.
    const char* part = current_day == 5 ? "上旬" : current_day == 15 ? "中旬" : "下旬";
    DrawFormatStringToHandle(700, 40, grey(), font_16, "%d年%d月%s", current_year, current_month, part);
}

// Expects a rating, not a raw ability; trait values have to pass rate_ability first, as
// draw_runner_row does.
static const char* letter(int rating)
{
    return rating >= 0 && rating <= 5 ? rating_letters[rating] : "";
}

static void draw_minutes(int x, int y, const char* format, double seconds)
{
    // Made a whole number once, so that minutes and seconds come from the same value: 245 gives 4
    // and 5.
    int t = trunc_to_int(seconds);
    DrawFormatStringToHandle(x, y, grey(), font_16, format, t / 60, t % 60);
}

static const char* const trait_headers[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};

static const char* const trait_legend =
    "※単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力";

// The speed, stamina and trait headers; the current code's again in grey.
static void draw_ability_headers(int code)
{
    // Each of these two headers is two characters set one above the other, which is why
    // ability_sort_click tests a box from y 109 to 141.
    text(466, 109, code == SORT_SPEED ? grey() : green(), "ス");
    text(466, HEADER_Y, code == SORT_SPEED ? grey() : green(), "ピ");
    text(486, 109, code == SORT_STAMINA ? grey() : green(), "ス");
    text(486, HEADER_Y, code == SORT_STAMINA ? grey() : green(), "タ");
    for (int k = SORT_TRAIT_FIRST; k <= SORT_TRAIT_LAST; ++k)
        text(506 + 20 * (k - SORT_TRAIT_FIRST), HEADER_Y, code == k ? grey() : green(),
             trait_headers[k - SORT_TRAIT_FIRST]);
    text(710, HEADER_Y, grey(), "確率");
}

// Grey marks the sort in force, green one that can be clicked.
static void draw_header(int x, int y, int code, int header_code, const char* label)
{
    text(x, y, code == header_code ? grey() : green(), label);
}

static void draw_time_headers(int code)
{
    draw_header(220, HEADER_Y, code, SORT_BEST_5000, "5千best");
    draw_header(310, HEADER_Y, code, SORT_BEST_1500, "1500");
    draw_header(390, HEADER_Y, code, SORT_BEST_10000, "10000");
}

static void draw_school_name(int x, int y, unsigned color, int school)
{
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return;
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, high_schools[school].name);
    text(x, y, color, name);
}

static void draw_university_name(int x, int y, int u)
{
    if (u < 0 || u >= NUM_UNIVERSITIES)
        return;
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, universities[u].name);
    text(x, y, grey(), name);
}

static void draw_chance(int y, NegotiationOdds odds)
{
    int p = negotiation_chance(odds);
    // A chance that comes out below 1 is shown as less than one percent instead of as 0.
    if (p < 1)
        DrawFormatStringToHandle(710, y, grey(), font_16, "%d％未", 1);
    else
        DrawFormatStringToHandle(710, y, grey(), font_16, "%d％", p);
}

static void clear_rows()
{
    for (int r = 0; r < RECRUIT_ROWS; ++r)
        row_runner_ids[r] = row_school_ids[r] = -1;
}

static void draw_page_line()
{
    DrawFormatStringToHandle(2, HEADER_Y, grey(), font_16, "%2d頁目/%d頁", recruit_page + 1, RECRUIT_PAGES);
}

// Needed because the page is a global that carries over between events and screens.
static void keep_page_valid()
{
    if (recruit_page < 0 || recruit_page >= RECRUIT_PAGES)
        recruit_page = 0;
}

static int row_y(int row)
{
    return LIST_TOP + ROW_STEP * row;
}

// One row of a list: band on even list positions, name, the times, ratings,
// trait letters, the chance with "交渉する" (or "内定取消" on an offer list)
// and the school or destination; the row tables get the runner and school.
static void draw_runner_row(int row, int position, int h, int hs_list, int offer)
{
    int y = row_y(row);
    const HighSchoolRunner& r = high_school_runners[h];
    // The band follows the position in the list, not the row on the screen.
    if (position % 2 == 0)
        DrawBox(0, y - 2, 1023, y + 18, GetColor(0, 50, 0), TRUE);
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, r.name);
    // The third-years' names open their card; the first-years' list has no cards.
    text(2, y, hs_list ? grey() : green(), name);
    if (hs_list) {
        draw_minutes(310, y, "%d分%02d秒", r.best_1500);
        draw_school_name(870, y, grey(), r.school);
    } else {
        // Green because the school name can be clicked here; in the first-years' list it is grey
        // and stands at the right edge.
        draw_school_name(110, y, green(), r.school);
        draw_minutes(220, y, "%2d分%02d秒", r.best_5000);
        draw_minutes(310, y, "%d分%02d秒", r.best_1500);
        draw_minutes(390, y, "%2d分%02d秒", r.best_10000);
        draw_university_name(870, y, r.destination_university);
    }
    text(470, y, grey(), letter(r.speed_rating));
    text(490, y, grey(), letter(r.stamina_rating));
    for (int k = 0; k < 10; ++k)
        text(TRAIT_X + 20 * k, y, grey(), letter(rate_ability(trait_of(r, SORT_TRAIT_FIRST + k))));
    if (offer) {
        text(770, y, green(), "内定取消");
    } else {
        draw_chance(y, hs_list ? hs_negotiation_odds(h) : univ_negotiation_odds(h));
        // Runners already won get no "交渉する". This only hides the label: the click box is still
        // tested, and negotiate asks ev.negotiable itself.
        int mine = hs_list ? r.school == player_high_school : r.destination_university == player_university;
        if (!mine)
            text(770, y, green(), "交渉する");
        if (!hs_list)
            DrawFormatStringToHandle(985, y, grey(), font_16, "%d", r.friendship);
    }
    // Written together with the row, so that a click on this y always finds the runner shown
    // there.
    row_runner_ids[row] = h;
    row_school_ids[row] = r.school;
}

// The rows of the current page of the sorted list.
static void draw_list_page(int hs_list)
{
    // A last page may fill only some rows; without this the others would keep the runners of the
    // page before and still react to clicks.
    clear_rows();
    for (int row = 0; row < RECRUIT_ROWS; ++row) {
        // RECRUIT_PAGES does not depend on how many runners the grade has, so a page may start
        // beyond the list. It then stays without rows.
        int j = RECRUIT_ROWS * recruit_page + row;
        if (j >= recruit_list_count)
            break;
        draw_runner_row(row, j, hs_sort_ids[j], hs_list, 0);
    }
}

// The rows of the offer list.
static void draw_offer_rows(int n, int hs_list)
{
    clear_rows();
    for (int row = 0; row < n; ++row)
        draw_runner_row(row, row, offer_list[row], hs_list, 1);
}

// Sorts the list of the grade and starts its screen: busy box, date, "進む", page.
static int begin_list_screen(int grade, int hs_list)
{
    // The order counts: the busy box goes over the old screen, the page is made valid before it is
    // shown, and the screen is cleared only once the sort is done.
    show_busy();
    keep_page_valid();
    recruit_list_count = build_recruit_list(grade, recruit_sort_mode, hs_list);
    ClearDrawScreen();
    draw_date();
    text(890, 0, green(), "進む(ENTER)＞＞");
    draw_page_line();
    return recruit_sort_mode;
}


// ---- the university event -----------------------------------------------------

void draw_univ_recruiting_event()
{
    int code = begin_list_screen(3, 0);
    text(600, 0, green(), "前回大会画面");
    text(0, 0, grey(), "来月大学に入学する選手を獲得する最終チャンスが巡ってきました。");
    text(0, 20, grey(), "交渉1回につき旅費等で経費が5掛かります。");
    text(0, 40, grey(), negotiation_tries == UNIV_TRIES_WITH_SCOUT
                            ? "スカウトを雇っているので最大5回まで交渉ができます。"
                            : "スカウトを雇っていないので最大3回だけ交渉ができます。");
    DrawFormatStringToHandle(0, 80, grey(), font_16, "資金残高 %d", universities[player_university].funds);
    // Counts tries only; whether the funds cover them is left to the wording.
    DrawFormatStringToHandle(300, 80, grey(), font_16, "資金に余裕があればあと%d回交渉できます。",
                             negotiation_tries - negotiation_tries_used);
    text(870, HEADER_Y, grey(), "内定大学");
    draw_header(130, 85, code, SORT_PLAYER_SCHOOL, "自分の高校");
    draw_header(130, 105, code, SORT_SEARCHED_SCHOOL, "検索高校順");
    draw_header(130, HEADER_Y, code, SORT_SCHOOL, "高校ID順");
    draw_header(870, 85, code, SORT_PLAYER_UNIVERSITY, "自分の大学");
    draw_header(870, 105, code, SORT_DESTINATION, "大学ID順");
    draw_header(940, HEADER_Y, code, SORT_FRIENDSHIP, "仲良し度");
    draw_time_headers(code);
    draw_ability_headers(code);
    draw_list_page(0);
    text(0, 648, grey(), "↑↓でページ切り替え、SHIFT+↑↓で10頁ずつ、選手名・高校名クリックで詳細、高校名をSHIFT+クリックで上位表示");
    text(0, 668, grey(), "※スピードとスタミナのランクは大学基準に更新しています");
    text(0, 688, grey(), "※入学時の長距離粘りはこの時点のスタミナとある程度関係し、スパート力もこの時点のスピードと関係します");
    text(0, 708, grey(), "※高校卒業・大学入学という大きな環境の変化に伴い、このイベント前に比べて、安定感の能力は大きく変化しています。");
    text(0, 728, grey(), trait_legend);
    ScreenFlip();
}

// The player's own committed runners, sorted by the codes the offer lists
// know, and the start of their screen.
static int begin_offer_screen(int (*mine)(int), int hs_list, int rows)
{
    show_busy();
    int code = recruit_sort_mode;
    // The codes with a column on the offer list. The two longer distances count only for the
    // university event, since the high-school lists show no such times.
    int known = code == SORT_BEST_1500 || code == SORT_SPEED || code == SORT_STAMINA ||
                (code >= SORT_TRAIT_FIRST && code <= SORT_TRAIT_LAST) ||
                (!hs_list && (code == SORT_BEST_10000 || code == SORT_BEST_5000));
    // Another code is replaced for this sort only; recruit_sort_mode keeps it, so the main list
    // comes back in its own order. This also overwrites hs_sort_ids, and the main list has to be
    // rebuilt before it is used again.
    int n = build_sorted(mine, known ? code : SORT_TRAIT_LAST + 1, hs_list);
    // Fills the whole array, so no runner of an earlier offer list remains. With n = 3 and rows =
    // 5, entries 0 to 2 hold runners, the rest hold -1, and 3 is returned.
    for (int i = 0; i < UNIV_OFFER_ROWS; ++i)
        offer_list[i] = i < n && i < rows ? hs_sort_ids[i] : -1;
    ClearDrawScreen();
    draw_date();
    text(0, 20, grey(), "内定を取り消す選手を1人決定してください");
    return n < rows ? n : rows;
}

void draw_univ_offer_list()
{
    int n = begin_offer_screen(committed_to_player, 0, UNIV_OFFER_ROWS);
    text(0, 0, grey(), "10人までしか獲得できません。");
    text(600, 0, green(), "前回大会画面");
    text(870, HEADER_Y, grey(), "内定大学");
    draw_time_headers(recruit_sort_mode);
    draw_ability_headers(recruit_sort_mode);
    draw_offer_rows(n, 0);
    text(0, 708, grey(), "スピードとスタミナのランクは大学基準に更新しています");
    text(0, 728, grey(), trait_legend);
    ScreenFlip();
}

// ---- shared input pieces --------------------------------------------------------

// Ends the loop's pass when the window went away: game_mode 1.
static int window_gone()
{
    // Viewers and cards opened from here report a closed window through game_mode alone, so this
    // is tested after each of them. A negative value is turned into GAME_MODE_QUIT.
    if (game_mode == GAME_MODE_QUIT || game_mode < 0) {
        game_mode = GAME_MODE_QUIT;
        return 1;
    }
    return 0;
}

// One pass of waiting: sleeps briefly so as not to spin, then handles window messages. Gives 0
// once the window is closed.
static int pump_loop()
{
    Sleep(1);
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

static int shift_down()
{
    return check_key_down(KEY_INPUT_LSHIFT) || check_key_down(KEY_INPUT_RSHIFT);
}

// A two-button page: 1 for the first button, 0 for the second, -1 when the
// window went away.
static int choose(int second_x2)
{
    // second_x2 is the right edge of the second label, whose width differs between pages. A closed
    // window gets a value of its own, so that it is not taken for a refusal.
    for (;;) {
        if (wait_click_in_rect(300, 300, 380, 316) == 1)
            return 1;
        if (wait_click_in_rect(600, 300, second_x2, 316) == 1)
            return 0;
        if (window_gone() || !pump_loop())
            return -1;
    }
}

static int confirm_negotiation(int h, NegotiationOdds odds)
{
    ClearDrawScreen();
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, high_school_runners[h].name);
    DrawFormatStringToHandle(0, 100, grey(), font_16, "交渉しようとしている人物は　%s", name);
    // The count holds the tries already made with this runner; with 2 behind him the page
    // announces the third.
    DrawFormatStringToHandle(0, 150, grey(), font_16, "交渉回数　%d回目", negotiation_counts[h] + 1);
    int p = negotiation_chance(odds);
    if (p < 1)
        DrawFormatStringToHandle(0, 200, grey(), font_16, "交渉成功確率　%d％未満", 1);
    else
        DrawFormatStringToHandle(0, 200, grey(), font_16, "交渉成功確率　%d％", p);
    text(300, 300, green(), "交渉する");
    text(600, 300, green(), "やっぱりやめる");
    ScreenFlip();
    return choose(728);
}

static int confirm_give_up(int h)
{
    ClearDrawScreen();
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, high_school_runners[h].name);
    DrawFormatStringToHandle(0, 100, grey(), font_16, "取消ししようとしている人物は　%s", name);
    text(300, 300, green(), "取消しする");
    text(600, 300, green(), "やっぱりやめる");
    ScreenFlip();
    return choose(712);
}

// The try's outcome message. 0 when the window went away.
static int show_outcome(int won)
{
    return show_enter_message(200, 300,
                              won ? "おめでとうございます！！交渉成功です！！(Hit Enter Key)"
                                  : "残念ながら交渉は成功しませんでした。(Hit Enter Key)");
}

// Page keys, each repeating every 200 ms while held. 1 when the page changed.
static int page_keys()
{
    int step = 0;
    // The SHIFT pairs come first, because the plain key tests further down are also true while
    // SHIFT is held.
    if (shift_down() && check_key_down(KEY_INPUT_UP))
        step = -10;
    else if (shift_down() && check_key_down(KEY_INPUT_DOWN))
        step = 10;
    else if (check_key_down(KEY_INPUT_UP))
        step = -1;
    else if (check_key_down(KEY_INPUT_DOWN))
        step = 1;
    if (step == 0)
        return 0;
    recruit_page = wrap_recruit_page(recruit_page, step);
    return 1;
}

// The school search box. 1 when a search text was confirmed.
static int search_school()
{
    DrawBox(100, 100, 800, 210, GetColor(0, 50, 0), TRUE);
    text(120, 140, grey(), "検索する高校名を全角6文字以内で入力してください(ENTERで確定、ESCでキャンセル)");
    char typed[NAME_LEN] = "";
    // The limit leaves one byte of typed for the terminator. KeyInputString gives 1 when the text
    // was confirmed, a negative value on an error, and something else on a cancel, which leaves
    // the old search as it was.
    int r = KeyInputString(140, 170, NAME_LEN - 1, typed, TRUE);
    if (r < 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    if (r != 1)
        return 0;
    copy_text_cut(school_search_text, NAME_LEN, typed);
    // Uses up the ENTER that confirmed the text. Otherwise run_event would read its release as the
    // request to end the event.
    while (!wait_key_release(KEY_ENTER)) {
        if (window_gone() || !pump_loop())
            return 0;
    }
    recruit_sort_mode = SORT_SEARCHED_SCHOOL;
    recruit_page = 0;
    return 1;
}

// A click box and the sort code it selects. A box has to lie over the header that the list's
// drawing puts there.
struct SortHotspot {
    int x1, y1, x2, y2;
    int code;
};

// Sort headers of the ability columns, shared by every list.
static int ability_sort_click(int* code)
{
    if (wait_click_in_rect(466, 109, 482, 141) == 1) {
        *code = SORT_SPEED;
        return 1;
    }
    if (wait_click_in_rect(486, 109, 502, 141) == 1) {
        *code = SORT_STAMINA;
        return 1;
    }
    for (int k = SORT_TRAIT_FIRST; k <= SORT_TRAIT_LAST; ++k) {
        // The same formula as in draw_ability_headers; change both together.
        int x = 506 + 20 * (k - SORT_TRAIT_FIRST);
        if (wait_click_in_rect(x, HEADER_Y, x + 16, 141) == 1) {
            *code = k;
            return 1;
        }
    }
    return 0;
}

// Tries the list's own headers, then the ability columns. code is written only when 1 is returned,
// so callers must not read it after a 0.
static int hotspot_sort_click(const SortHotspot* spots, int n, int* code)
{
    for (int i = 0; i < n; ++i) {
        if (wait_click_in_rect(spots[i].x1, spots[i].y1, spots[i].x2, spots[i].y2) == 1) {
            *code = spots[i].code;
            return 1;
        }
    }
    return ability_sort_click(code);
}

// The three time headers have to stay last, since univ_time_headers points at entry 5 and is used
// with a count of 3. SORT_SEARCHED_SCHOOL is left out because its header opens the search box
// instead of sorting at once.
static const SortHotspot univ_list_headers[8] = {
    {940, HEADER_Y, 1020, 141, SORT_FRIENDSHIP},
    {870, 85, 950, 101, SORT_PLAYER_UNIVERSITY},
    {870, 105, 950, 121, SORT_DESTINATION},
    {130, 85, 210, 101, SORT_PLAYER_SCHOOL},
    {130, HEADER_Y, 210, 141, SORT_SCHOOL},
    {390, HEADER_Y, 454, 141, SORT_BEST_10000},
    {310, HEADER_Y, 390, 141, SORT_BEST_1500},
    {220, HEADER_Y, 300, 141, SORT_BEST_5000},
};

// The offer list knows only the time headers, the last three of the list's.
static const SortHotspot* const univ_time_headers = univ_list_headers + 5;

// Clicks on a row's name and school: the cards, or with SHIFT on the school
// the school brought to the top. 1 when something was opened or changed.
static int row_card_clicks(int rows)
{
    for (int row = 0; row < rows; ++row) {
        int y = row_y(row);
        // The click test alone is not enough: an empty row still has its box, and -1 must not
        // reach the card.
        if (wait_click_in_rect(2, y, 98, y + 16) == 1 && row_runner_ids[row] != -1) {
            shown_high_school_runner = row_runner_ids[row];
            shown_high_school = row_school_ids[row];
            hs_runner_card_loop();
            return 1;
        }
        int shift = shift_down();
        if (wait_click_in_rect(110, y, 206, y + 16) == 1 && row_school_ids[row] != -1) {
            // Only the sort is changed here; the caller's redraw then builds the list with this
            // school first.
            if (shift) {
                recruit_school_filter = row_school_ids[row];
                recruit_sort_mode = SORT_FILTERED_SCHOOL;
                recruit_page = 0;
            } else {
                shown_high_school = row_school_ids[row];
                shown_high_school_runner = row_runner_ids[row];
                hs_school_card_loop();
            }
            return 1;
        }
    }
    return 0;
}

// The confirmation of an early end. 1 = end, 0 = go on, -1 = window gone.
static int confirm_end()
{
    ClearDrawScreen();
    text(100, 100, grey(), "まだ交渉回数が残っていますが本当にスカウトを終了してよろしいですか？");
    text(400, 200, green(), "はい(ENTER)");
    text(400, 400, green(), "いいえ");
    ScreenFlip();
    for (;;) {
        // ENTER confirms here, as it also opened the question from the main list.
        if (wait_click_in_rect(400, 200, 496, 216) == 1 || wait_key_release(KEY_ENTER))
            return 1;
        if (wait_click_in_rect(400, 400, 528, 416) == 1)
            return 0;
        if (window_gone() || !pump_loop())
            return -1;
    }
}

// ---- the event loops ------------------------------------------------------------

// What sets the two events apart; the loops below are shared.
struct RecruitEvent {
    // Rows the offer list can hold; give_up_one tests this many.
    int offer_rows;
    void (*draw_list)();
    void (*draw_offers)();
    // Nonzero if runner h may be approached at all; a click on another runner is ignored without a
    // message.
    int (*negotiable)(int h);
    // TRY_ALLOWED, or the reason why no further try is possible with anyone at this moment.
    int (*refusal)();
    NegotiationOdds (*odds)(int h);
    // Makes the try and returns nonzero if it was won.
    int (*make_try)(int h);
    // n is the runner just won, d the one given up for him.
    void (*apply_success)(int n, int d);
    // Decides whether ending the event needs a confirmation first.
    int (*may_try_more)();
    int (*check_counts)();
    int (*list_clicks)();      // clicks tested before the end of the event; 1 = acted
    int (*offer_clicks)();     // clicks of the offer list besides its rows; 1 = acted
    const SortHotspot* sorts;
    int sort_count;
    // Box of the header that opens the school search, kept apart from sorts because it asks for a
    // text first.
    int search_x1, search_y1, search_x2, search_y2;
};

// The player gives up one of his own runners after winning n. 0 when the
// window went away.
static int give_up_one(const RecruitEvent& ev, int n)
{
    // Also fills the row tables with the own runners, which the loop below depends on. There is no
    // way back from this screen: it ends with a runner given up or with the window closed.
    ev.draw_offers();
    for (;;) {
        for (int row = 0; row < ev.offer_rows; ++row) {
            int y = row_y(row);
            if (wait_click_in_rect(770, y, 850, y + 16) != 1 || row_runner_ids[row] == -1)
                continue;
            int d = row_runner_ids[row];
            int c = confirm_give_up(d);
            if (c < 0)
                return 0;
            // The success is applied only after the confirmation. If the window closes earlier,
            // apply_success is not called.
            if (c == 1) {
                show_busy();
                ev.apply_success(n, d);
                return 1;
            }
            // The confirmation page replaced the list, so a refusal has to bring it back.
            ev.draw_offers();
        }
        // The click may have opened a card or changed the sort; both need a redraw, unless the
        // window closed meanwhile.
        if (ev.offer_clicks()) {
            if (window_gone())
                return 0;
            ev.draw_offers();
        }
        if (window_gone() || !pump_loop())
            return 0;
    }
}

// One negotiation with runner h. 0 when the window went away.
static int negotiate(const RecruitEvent& ev, int h)
{
    // Nothing was drawn yet, so the list can stay as it is and the event goes on.
    if (!ev.negotiable(h))
        return 1;
    int refusal = ev.refusal();
    // Tested before the confirmation page, so that the player is not asked about a try he cannot
    // make.
    if (refusal != TRY_ALLOWED) {
        if (!show_enter_message(300, 300,
                                refusal == TRY_NO_FUNDS ? "資金不足です(Hit Enter Key)"
                                                        : "これ以上は交渉できません。(Hit Enter Key)"))
            return 0;
        ev.draw_list();
        return 1;
    }
    int c = confirm_negotiation(h, ev.odds(h));
    if (c < 0)
        return 0;
    if (c == 1) {
        // Reached only after a yes; backing out uses up no try here.
        int won = ev.make_try(h);
        if (!show_outcome(won))
            return 0;
        // A win always passes through the offer list before the main list returns.
        if (won && !give_up_one(ev, h))
            return 0;
    }
    ev.draw_list();
    return 1;
}

// The end of the event: 1 = ended (counts checked), 0 = go on, -1 = window gone.
static int end_event(const RecruitEvent& ev)
{
    // Without a further try the event ends at once. With one left the player is asked, and a
    // closed window gives -1, in which case the counts are not checked.
    int end = ev.may_try_more() ? confirm_end() : 1;
    if (end == 1)
        ev.check_counts();
    else if (end == 0)
        ev.draw_list();
    return end;
}

static void run_event(const RecruitEvent& ev)
{
    // The first drawing fills the row tables before any click is tested.
    ev.draw_list();
    for (;;) {
        int code;
        // Each pass acts on one input at most, in a fixed order: the event's own clicks, the end,
        // the negotiations, the page keys, the search, the sort headers.
        if (ev.list_clicks()) {
            if (window_gone())
                return;
            ev.draw_list();
        } else if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_ENTER)) {
            // Both the normal end and a closed window leave the loop; only 0 goes on.
            if (end_event(ev) != 0)
                return;
        } else {
            // Ends the row scan after one negotiation, since the list was redrawn and the
            // remaining rows may hold other runners.
            int negotiated = 0;
            for (int row = 0; row < RECRUIT_ROWS && !negotiated; ++row) {
                int y = row_y(row);
                if (wait_click_in_rect(770, y, 850, y + 16) == 1 && row_runner_ids[row] != -1) {
                    negotiated = 1;
                    if (!negotiate(ev, row_runner_ids[row]))
                        return;
                }
            }
            // Deliberately empty: it keeps the other inputs from being tested in a pass that
            // already negotiated.
            if (negotiated) {
            } else if (page_keys()) {
                ev.draw_list();
                platform_wait_repeat(200);
            } else if (wait_click_in_rect(ev.search_x1, ev.search_y1, ev.search_x2, ev.search_y2) == 1) {
                // The result is not needed, because the box was drawn over the list and a redraw
                // is due after a cancel too.
                search_school();
                if (window_gone())
                    return;
                ev.draw_list();
            } else if (hotspot_sort_click(ev.sorts, ev.sort_count, &code)) {
                recruit_sort_mode = code;
                // A new order makes the old page meaningless, so the list starts again from the
                // top.
                recruit_page = 0;
                ev.draw_list();
            }
        }
        if (window_gone() || !pump_loop())
            return;
    }
}

// ---- the university event -------------------------------------------------------

static int univ_list_clicks()
{
    if (wait_click_in_rect(600, 0, 712, 16) == 1) {
        // The menu takes over the screen; the 1 returned makes run_event draw the list again.
        open_previous_race_menu_from_scouting();
        return 1;
    }
    return row_card_clicks(RECRUIT_ROWS);
}

static int univ_offer_clicks()
{
    if (row_card_clicks(UNIV_OFFER_ROWS))
        return 1;
    if (wait_click_in_rect(600, 0, 712, 16) == 1) {
        open_previous_race_menu_from_scouting();
        return 1;
    }
    int code;
    // Offers only the time and ability headers. The chosen code is stored globally, so the main
    // list is sorted by it afterwards as well.
    if (!hotspot_sort_click(univ_time_headers, 3, &code))
        return 0;
    recruit_sort_mode = code;
    recruit_page = 0;
    return 1;
}

static int univ_may_try_more()
{
    // Both conditions count: with 3 of 5 tries used but funds below the cost, the answer is 0 and
    // the event ends without asking.
    return negotiation_tries_used < negotiation_tries &&
           universities[player_university].funds >= UNIV_NEGOTIATION_COST;
}

// Filled by position, so the entries have to keep the order of the RecruitEvent fields. The last
// four numbers are the box of the "検索高校順" header.
static const RecruitEvent univ_event = {
    UNIV_OFFER_ROWS,
    draw_univ_recruiting_event,
    draw_univ_offer_list,
    univ_negotiable,
    univ_try_refusal,
    univ_negotiation_odds,
    make_univ_try,
    apply_univ_success,
    univ_may_try_more,
    check_univ_freshman_counts,
    univ_list_clicks,
    univ_offer_clicks,
    univ_list_headers,
    8,
    130, 105, 210, 121,
};

void univ_recruiting_event_loop()
{
    for (int h = 0; h < HS_RUNNERS; ++h) {
        // Only the third-years are put on the university scale, as they alone appear in this
        // event; the others keep their ratings.
        if (high_school_runners[h].grade != 3)
            continue;
        high_school_runners[h].speed_rating = rate_hs_speed_univ_scale(h);
        high_school_runners[h].stamina_rating = rate_hs_stamina_univ_scale(h);
    }
    // Sets up the negotiations before the first drawing, which already shows the tries left. The
    // sort code is not reset here, unlike in the high-school event.
    start_univ_negotiations();
    run_event(univ_event);
}

// ---- the high-school event -----------------------------------------------------

void draw_hs_recruiting_event()
{
    // Grade 1 and hs_list set: this list has the 1500 as its only time column, and its names open
    // no cards.
    int code = begin_list_screen(1, 1);
    text(0, 0, grey(), "来月高校に入学する選手を獲得する最終チャンスが巡ってきました。");
    text(0, 20, grey(), "高校への勧誘交渉は経費は掛かりません。");
    text(0, 40, grey(), "最大5回まで交渉ができます。");
    DrawFormatStringToHandle(300, 80, grey(), font_16, "あと%d回交渉できます。",
                             negotiation_tries - negotiation_tries_used);
    text(870, HEADER_Y, grey(), "内定高校");
    draw_header(870, 85, code, SORT_PLAYER_SCHOOL, "自分の高校");
    draw_header(870, 105, code, SORT_SCHOOL, "高校ID順");
    draw_header(940, HEADER_Y, code, SORT_SEARCHED_SCHOOL, "検索高校順");
    draw_header(310, HEADER_Y, code, SORT_BEST_1500, "1500best");
    draw_ability_headers(code);
    draw_list_page(1);
    text(0, 688, grey(), "↑↓でページ切り替え、SHIFT+↑↓で10頁ずつ");
    text(0, 728, grey(), trait_legend);
    ScreenFlip();
}

void draw_hs_offer_list()
{
    int n = begin_offer_screen(first_year_of_player, 1, HS_OFFER_ROWS);
    text(0, 0, grey(), "5人までしか獲得できません。");
    text(870, HEADER_Y, grey(), "内定高校");
    draw_header(310, HEADER_Y, recruit_sort_mode, SORT_BEST_1500, "1500best");
    draw_ability_headers(recruit_sort_mode);
    draw_offer_rows(n, 1);
    text(0, 728, grey(), trait_legend);
    ScreenFlip();
}

static const SortHotspot hs_best_header[1] = {{310, HEADER_Y, 390, 141, SORT_BEST_1500}};

// "検索高校順" is missing on purpose; its box is the search box of hs_event.
static const SortHotspot hs_list_headers[3] = {
    {870, 85, 950, 101, SORT_PLAYER_SCHOOL},
    {870, 105, 950, 121, SORT_SCHOOL},
    {310, HEADER_Y, 390, 141, SORT_BEST_1500},
};

// Fills the list_clicks slot, which run_event calls without a null test.
static int no_clicks()
{
    return 0;
}

static int hs_offer_clicks()
{
    int code;
    if (!hotspot_sort_click(hs_best_header, 1, &code))
        return 0;
    recruit_sort_mode = code;
    recruit_page = 0;
    return 1;
}

static int hs_may_try_more()
{
    // No funds condition, as negotiating for the high school costs nothing.
    return negotiation_tries_used < negotiation_tries;
}

static const RecruitEvent hs_event = {
    HS_OFFER_ROWS,
    draw_hs_recruiting_event,
    draw_hs_offer_list,
    hs_negotiable,
    hs_try_refusal,
    hs_negotiation_odds,
    make_hs_try,
    apply_hs_success,
    hs_may_try_more,
    check_hs_first_year_counts,
    no_clicks,
    hs_offer_clicks,
    hs_list_headers,
    3,
    940, HEADER_Y, 1020, 141,
};

void hs_recruiting_event_loop()
{
    for (int h = 0; h < HS_RUNNERS; ++h) {
        // Covers every grade, so the third-years' ratings are also put back on the high-school
        // scale.
        high_school_runners[h].speed_rating = rate_hs_speed(h);
        high_school_runners[h].stamina_rating = rate_hs_stamina(h);
    }
    start_hs_negotiations();
    // A code left over from the university event, such as SORT_BEST_5000, would give each runner
    // the same key in this list. The 1500 is a code this list knows.
    recruit_sort_mode = SORT_BEST_1500;
    run_event(hs_event);
}
