// Standard assignment, exhaustive leg-order search and the player's
// automatic-assignment screen of the New Year ekiden.
#include "entry/new_year_lineups.h"

#include "core/game_values.h"
#include "core/input.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "team/rankings.h"

// Writes New Year legs for one university at a time, either by a fixed rule on a half-marathon
// ranking or by trying every order in which the ten legs can pick a runner. The standard way needs
// rank_runners_by_half_time first, then leg_assignment_flags zeroed, then
// assign_standard_new_year_legs. The search ranks the runners for each leg, enumerates the orders
// and replays the best one into the runners' legs. The player's screen calls either for his own
// university. A failed message pump sets game_mode to quit and comes back as 0 through each
// caller.
static const double NOT_A_CANDIDATE = 360001.0;
static const double HALF_MARATHON = 21097.5;

// Indexed by pool runner, unlike leg_type_rankings, which is indexed by place and holds pool
// runners.
double leg_type_predictions[NEW_YEAR_LEG_TYPES][UNIV_RUNNERS];
int leg_type_rankings[NEW_YEAR_LEG_TYPES][UNIV_RUNNERS];
int search_assigned_legs[UNIV_RUNNERS];
int search_best_order[NEW_YEAR_LEG_TYPES];
double search_best_total;

static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static unsigned green()
{
    return GetColor(0, 200, 0);
}

// The long operations call this between steps to keep the window responding. After a 0 the caller
// must unwind at once.
static int pump()
{
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

static void write_new_year_leg(int runner, int leg)
{
    // univ_leg_slot can return null, and such a runner is passed over.
    if (int* slot = univ_leg_slot(runner, &UniversityRunner::new_year_leg))
        *slot = leg;
}

// -1 stands for no entry; it must go to all runners of u, because a new assignment writes only the
// runners it picks.
static void clear_university_new_year_legs(int u)
{
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        if (university_runners[r].university == u)
            write_new_year_leg(r, -1);
}

// ---- standard assignment ---------------------------------------------------------

int rank_runners_by_half_time(int scope)
{
    for (int r = 0; r < UNIV_RUNNERS; ++r) {
        // The ids start as 0, 1, 2... because the sort rearranges them into the ranking.
        university_sort_ids[r] = r;
        bool in_scope = scope == ALL_UNIVERSITIES || university_runners[r].university == scope;
        // Runners outside the scope stay in the array and merely sink behind real times, so
        // whoever walks the ranking still has to test the university.
        university_sort_keys[r] = in_scope ? estimate_univ_leg_time(r, HALF_MARATHON) : NOT_A_CANDIDATE;
    }
    sort_ids_by_key(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
    return pump();
}

// The free runner of the first ten of u in the ranking with the greatest
// trait (strictly greater against -100, so the earliest wins a tie); -1 none.
static int best_of_first_ten(int u, int UniversityRunner::*trait)
{
    int best = -100, pick = -1, seen = 0;
    for (int k = 0; k < UNIV_RUNNERS && seen < 10; ++k) {
        int r = university_sort_ids[k];
        if (university_runners[r].university != u)
            continue;
        // Counted before the free test, so a taken runner still uses up one of the ten places.
        // Once the climber is flagged, the descender comes from the other nine and never from the
        // eleventh.
        ++seen;
        if (leg_assignment_flags[r] == 0 && university_runners[r].*trait > best) {
            best = university_runners[r].*trait;
            pick = r;
        }
    }
    return pick;
}

void assign_standard_new_year_legs(int u)
{
    int climber = best_of_first_ten(u, &UniversityRunner::uphill);
    // -1 comes back when no runner qualifies, and the leg then stays unassigned.
    if (climber >= 0) {
        // Flagged before the next pick, or one runner could be given both legs.
        leg_assignment_flags[climber] = 1;
        // Legs are stored from 0, so 4 is 5区 and the 5 below is 6区.
        write_new_year_leg(climber, 4);
    }
    int descender = best_of_first_ten(u, &UniversityRunner::downhill);
    if (descender >= 0) {
        leg_assignment_flags[descender] = 1;
        write_new_year_leg(descender, 5);
    }
    // The fastest runner left takes index 1 (2区), the next index 0 (1区), and so on. If the
    // university runs short, the legs at the end of this table stay empty, 10区 first.
    static const int order[8] = {1, 0, 2, 8, 3, 6, 7, 9};
    int next = 0;
    for (int k = 0; k < UNIV_RUNNERS && next < 8; ++k) {
        int r = university_sort_ids[k];
        if (university_runners[r].university != u || leg_assignment_flags[r] != 0)
            continue;
        leg_assignment_flags[r] = 1;
        write_new_year_leg(r, order[next++]);
    }
}

// ---- exhaustive search -----------------------------------------------------------

static void draw_search_frame(const char* line, int u, int computer_count, int count)
{
    ClearDrawScreen();
    DrawStringToHandle(400, 245, line, grey(), font_16);
    // 0 is the player's own search, which shows no school number.
    if (computer_count > 0) {
        DrawFormatStringToHandle(400, 300, grey(), font_16, "AI推測タイムで区間配置を決定する大学 %d校目", computer_count);
        DrawFormatStringToHandle(400, 350, grey(), font_16, "%d/40", u + 1);
    }
    // A negative count hides the counter; the first frame uses it because no order has been tried
    // yet.
    if (count >= 0)
        DrawFormatStringToHandle(400, 400, grey(), font_16, "%d/%d", count, (int)SEARCH_ORDERS);
    ScreenFlip();
}

static int rank_leg_types(int u)
{
    for (int leg = 0; leg < NEW_YEAR_LEG_TYPES; ++leg) {
        for (int r = 0; r < UNIV_RUNNERS; ++r) {
            const UniversityRunner& x = university_runners[r];
            // An injured runner of u gets the same key as other universities' runners but still
            // passes the university test later, so he is picked only when the healthy ones run
            // out.
            leg_type_predictions[leg][r] =
                x.university == u && x.injured != 1 ? predict_leg_time(r, leg) : NOT_A_CANDIDATE;
            // The sort is given a copy, so leg_type_predictions stays indexed by runner whatever
            // happens to the keys.
            university_sort_keys[r] = leg_type_predictions[leg][r];
            leg_type_rankings[leg][r] = r;
        }
        sort_ids_by_key(leg_type_rankings[leg], university_sort_keys, UNIV_RUNNERS);
        if (!pump())
            return 0;
    }
    return 1;
}

// The enumeration. Each leg can only ever pick among the first ten of u's
// runners in its ranking (at most nine are taken before it), so the walks go
// over those short lists. The next lexicographic order keeps the prefix before
// the first changed position, so the picks and running totals of that prefix
// stay and only the suffix is refilled; totals still add left to right from
// 0.0 as a full evaluation does, so every total is bit for bit the same.
static int enumerate_leg_orders(int u, int computer_count)
{
    int lists[NEW_YEAR_LEG_TYPES][10], list_len[NEW_YEAR_LEG_TYPES];
    double list_time[NEW_YEAR_LEG_TYPES][10];
    for (int leg = 0; leg < NEW_YEAR_LEG_TYPES; ++leg) {
        list_len[leg] = 0;
        // A university with fewer than ten runners simply gets shorter lists.
        for (int k = 0; k < UNIV_RUNNERS && list_len[leg] < 10; ++k) {
            int r = leg_type_rankings[leg][k];
            if (university_runners[r].university != u)
                continue;
            lists[leg][list_len[leg]] = r;
            list_time[leg][list_len[leg]++] = leg_type_predictions[leg][r];
        }
    }
    static unsigned char taken[UNIV_RUNNERS];
    int picked[NEW_YEAR_LEG_TYPES];
    // total[k] is the sum of the first k picks, hence the extra element; total[from] is what lets
    // a refill start in the middle.
    double total[NEW_YEAR_LEG_TYPES + 1];
    int order[NEW_YEAR_LEG_TYPES];
    for (int i = 0; i < NEW_YEAR_LEG_TYPES; ++i)
        order[i] = i;
    // The array is static, and an earlier search returns with its last picks still marked, so it
    // has to be cleared each time.
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        taken[r] = 0;
    total[0] = 0.0;
    int from = 0;
    for (int count = 1;; ++count) {
        for (int k = from; k < NEW_YEAR_LEG_TYPES; ++k) {
            int leg = order[k];
            // These two values stand if every runner on the leg's list is taken: no pick, and the
            // total carried over unchanged.
            picked[k] = -1;
            total[k + 1] = total[k];
            for (int j = 0; j < list_len[leg]; ++j) {
                int r = lists[leg][j];
                if (!taken[r]) {
                    taken[r] = 1;
                    picked[k] = r;
                    total[k + 1] = total[k] + list_time[leg][j];
                    break;
                }
            }
        }
        double t = total[NEW_YEAR_LEG_TYPES];
        // The first order always seeds the best, since search_best_total still holds the previous
        // search's result. The strict comparison then keeps the earliest of equal totals.
        if (count == 1 || search_best_total > t) {
            search_best_total = t;
            for (int i = 0; i < NEW_YEAR_LEG_TYPES; ++i)
                search_best_order[i] = order[i];
        }
        // 3,628,800 orders give 36 frames; this is also the only place where the enumeration pumps
        // messages.
        if (count % SEARCH_FRAME_EVERY == 0) {
            draw_search_frame("走り込みながら区間配置を検討中……", u, computer_count, count);
            if (!pump())
                return 0;
        }
        // The next order in lexicographic order; the picks from i on go back.
        int i = NEW_YEAR_LEG_TYPES - 2;
        // Stops at the last position that is smaller than its right neighbour; everything behind
        // it is in descending order. From 0 1 ... 8 9 that is i = 8, so just two legs are picked
        // again.
        while (i >= 0 && order[i] >= order[i + 1])
            --i;
        // The whole order is descending, 9 down to 0, which is the last one.
        if (i < 0)
            return 1;
        int k = NEW_YEAR_LEG_TYPES - 1;
        // Needs no bound: order[i + 1] is greater than order[i], so k stops there at the latest.
        while (order[k] <= order[i])
            --k;
        int swap = order[i];
        order[i] = order[k];
        order[k] = swap;
        // Reversing the descending tail makes it ascending, the smallest arrangement after the
        // swap: 1 3 2 becomes 2 3 1, then 2 1 3.
        for (int a = i + 1, b = NEW_YEAR_LEG_TYPES - 1; a < b; ++a, --b) {
            swap = order[a];
            order[a] = order[b];
            order[b] = swap;
        }
        // Must run before the refill and go by picked, which still describes the old order; -1
        // marks a position that took nobody.
        for (int j = i; j < NEW_YEAR_LEG_TYPES; ++j)
            if (picked[j] >= 0)
                taken[picked[j]] = 0;
        from = i;
    }
}

int search_best_new_year_leg_order(int u, int computer_count)
{
    draw_search_frame("走り込みながら区間配置を検討中…", u, computer_count, -1);
    if (!rank_leg_types(u))
        return 0;
    draw_search_frame("走り込みながら区間配置を検討中……", u, computer_count, 0);
    // Done only after the ranking succeeded, so a quit up to that point leaves the old line-up
    // standing. A quit during the enumeration leaves the university without legs.
    clear_university_new_year_legs(u);
    if (!enumerate_leg_orders(u, computer_count))
        return 0;
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        search_assigned_legs[r] = -1;
    // Only the order was kept, not the picks. Repeating the rule of first free runner per leg on
    // the same rankings gives the same runners again.
    for (int k = 0; k < NEW_YEAR_LEG_TYPES; ++k) {
        int leg = search_best_order[k];
        for (int j = 0; j < UNIV_RUNNERS; ++j) {
            int r = leg_type_rankings[leg][j];
            if (university_runners[r].university == u && search_assigned_legs[r] == -1) {
                search_assigned_legs[r] = leg;
                write_new_year_leg(r, leg);
                break;
            }
        }
    }
    return pump();
}

// ---- the player's screen -----------------------------------------------------------

static void draw_auto_leg_assignment()
{
    static const char* const search_lines[4] = {
        "正月駅伝だけは、走る区間、天候、各選手の能力と走破タイムをAIに機械学習させてみました",
        "3,628,800通りの組み合わせの中で一番合計タイムが速い区間配置をします",
        "ただ、作者がポンコツなので、AIもポンコツであまりあたらないかもしれません",
        "例えば、チームの目標順位を下回った位置を走っている場合の前半突っ込みに伴うタイムロスも考慮できてないと思われます",
    };
    static const char* const standard_lines[4] = {
        "基本走力と距離適性と長距離粘りとスパート力だけのタイムを基に、",
        "上位10人の中から登り適性が一番良い選手を5区、下り適性が一番良い選手を6区、",
        "その後、2区→1区→3区→9区→4区→7区→8区→10区の順で決めてます。",
        "ただ、天候や単独走、登り下りなどの能力が全く考慮されていません。(5区の登り適性と6区の下り適性を除く)",
    };
    ClearDrawScreen();
    DrawStringToHandle(0, 0, "＜＜戻る", green(), font_16);
    // The two green headings are the buttons that auto_leg_assignment_loop tests at the same
    // coordinates.
    DrawStringToHandle(300, 100, "AIに区間配置を任せる", green(), font_16);
    for (int i = 0; i < 4; ++i)
        DrawStringToHandle(50, 130 + 20 * i, search_lines[i], grey(), font_16);
    DrawStringToHandle(300, 500, "他の学校と同じような区間配置をする", green(), font_16);
    for (int i = 0; i < 4; ++i)
        DrawStringToHandle(50, 530 + 20 * i, standard_lines[i], grey(), font_16);
    ScreenFlip();
}

static int standard_for_player()
{
    int u = player_university;
    // Earlier choices go first, so a failed pump in the ranking leaves the player's line-up empty.
    clear_university_new_year_legs(u);
    if (!rank_runners_by_half_time(u))
        return 0;
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        leg_assignment_flags[r] = 0;
    assign_standard_new_year_legs(u);
    return 1;
}

void auto_leg_assignment_loop()
{
    draw_auto_leg_assignment();
    if (wait_click_in_rect(0, 0, 80, 16) == 1)
        return;
    for (;;) {
        // -1 means nothing was clicked, 0 that a pump failed and game_mode is already set, 1 that
        // a line-up was written.
        int done = -1;
        if (wait_click_in_rect(300, 100, 492, 116) == 1)
            done = search_best_new_year_leg_order(player_university, 0);
        else if (wait_click_in_rect(300, 500, 604, 516) == 1)
            done = standard_for_player();
        if (done == 0)
            return;
        if (done == 1) {
            ClearDrawScreen();
            DrawStringToHandle(400, 300, "区間配置完了しました！", grey(), font_16);
            DrawStringToHandle(400, 500, "Hit Any Key", grey(), font_16);
            ScreenFlip();
            if (WaitKey() < 0)
                game_mode = GAME_MODE_QUIT;
            return;
        }
        // Yields the processor between polls so that waiting for a click does not keep a core
        // busy.
        Sleep(1);
        if (!pump())
            return;
        if (wait_click_in_rect(0, 0, 80, 16) == 1)
            return;
    }
}
