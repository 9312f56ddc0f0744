// January 15: every university's money is settled in index order, the
// player sees his statement and then manages his money on the finance screen.
#include "season/finance.h"

#include <climits>
#include <cstdio>

#include "core/game_values.h"
#include "core/text.h"
#include "platform/platform.h"
#include "season/finance_screens.h"

// The values also serve as the first index into ekiden_summary.
enum { EKIDEN_NEW_YEAR = 0, EKIDEN_OCTOBER = 1, EKIDEN_NOVEMBER = 2 };

// True for the other universities, and in holiday mode for the player's own, which then gets the
// automatic renewals and debt relief.
int finance_computer_run(int u)
{
    return u != player_university || holiday_active == 1;
}

long long facility_years_left(int f, int u)
{
    const FacilityDef &d = facility_defs[f];
    // A facility with a service life of 10 acquired in 2020 has 2 years left in 2028. At 0 or
    // below it has expired.
    return (long long)d.service_life - ((long long)current_year - d.acquired_year[u]);
}

// A two-line message of the settlement; in holiday mode it is only drawn.
// 0 when the message pump failed while waiting.
static int show_finance_message(const char *line1, const char *line2)
{
    unsigned grey = GetColor(200, 200, 200);
    ClearDrawScreen();
    DrawStringToHandle(0, 360, line1, grey, font_24);
    DrawStringToHandle(0, 400, line2, grey, font_24);
    DrawStringToHandle(400, 600, "Hit Enter Key", grey, font_16);
    ScreenFlip();
    // Returns success without waiting, so a holiday run settles all universities without a key
    // press.
    if (holiday_active == 1)
        return 1;
    return wait_key_then_enter();
}

// Board subsidy and alumni support by the place in the last New Year ekiden.
static void new_year_support(int place, long long c, long long d, long long *board, long long *alumni)
{
    *board = c;
    // Places count from 0 and a negative value means no place. With c = 900 and d = 300, no place
    // gives 180 and 100, a win 1800 and 3000, and places 5 to 9 give 900 and 450.
    if (place < 0) {
        *board = c / 5;
        *alumni = d / 3;
    } else if (place == 0) {
        *board = 2 * c;
        *alumni = 10 * d;
    } else if (place <= 2) {
        *alumni = 3 * d;
    } else if (place <= 4) {
        *alumni = 2 * d;
    } else if (place <= 9) {
        *alumni = (3 * d) / 2;
    } else {
        *alumni = d;
    }
}

// Consecutive seasons, latest first, in which all three ekidens were won.
static int triple_crowns(const University &un)
{
    int n = 0;
    // The bound is tested before the arrays are read, and the first season without all three wins
    // ends the streak.
    while (n < HISTORY_EDITIONS && un.new_year_history.place_by_year[n] == 0 &&
           un.november_history.place_by_year[n] == 0 && un.october_history.place_by_year[n] == 0)
        ++n;
    return n;
}

// One row per reward. line1 is a format string that must take exactly one %s, the university's
// name.
struct FirstTimeBonus {
    int ekiden;
    int summary_field;          // SUMMARY_WINS or SUMMARY_APPEARANCES
    int amount;
    const char *line1;
};

// Rows are checked in this order, and a university can collect several in one year. A first
// October appearance has no row.
static const FirstTimeBonus first_time_bonuses[5] = {
    {EKIDEN_OCTOBER, SUMMARY_WINS, 3000, "%sが10月駅伝初優勝でOBも地域も少しざわついています。"},
    {EKIDEN_NOVEMBER, SUMMARY_APPEARANCES, 3000, "%sが11月駅伝初出場でOBと地域が少しざわついています。"},
    {EKIDEN_NOVEMBER, SUMMARY_WINS, 3000, "%sが11月駅伝初優勝でOBも地域も少しざわついています。"},
    {EKIDEN_NEW_YEAR, SUMMARY_APPEARANCES, 10000, "%sが正月駅伝初出場でOBも地域もそりゃ大騒ぎさ！！"},
    {EKIDEN_NEW_YEAR, SUMMARY_WINS, 10000, "%sが正月駅伝初優勝でOBも地域もそりゃ大騒ぎさ！！"},
};

static int latest_place(const University &un, int ekiden)
{
    if (ekiden == EKIDEN_OCTOBER)
        return un.october_history.place_by_year[0];
    if (ekiden == EKIDEN_NOVEMBER)
        return un.november_history.place_by_year[0];
    return un.new_year_history.place_by_year[0];
}

static int first_time_bonus_due(const University &un, const FirstTimeBonus &b)
{
    // A count of 1 alone would pay again each year until the next win or appearance. The latest
    // place must also qualify: one win three years ago with a 5th place now earns nothing.
    if (un.ekiden_summary[b.ekiden][b.summary_field] != 1)
        return 0;
    int place = latest_place(un, b.ekiden);
    return b.summary_field == SUMMARY_WINS ? place == 0 : place >= 0;
}

// Settles one university and fills st. Returns 0 only when waiting on a message failed; the funds
// reached so far are stored first, but the later steps are skipped.
int settle_university(int u, FinanceStatement *st)
{
    University &un = universities[u];
    long long c = un.board_income;
    long long d = un.alumni_income;
    int computer = finance_computer_run(u);
    char name[NAME_LEN];
    copy_text_cut(name, sizeof name, un.name);
    char line1[256], line2[256];

    *st = FinanceStatement{};
    // The reserves grow by the plain yearly incomes, apart from the support paid into funds below,
    // which depends on the ekiden place.
    un.board_reserve = clamp_funds((long long)un.board_reserve + c);
    un.alumni_reserve = clamp_funds((long long)un.alumni_reserve + d);
    // Funds are summed in 64 bits and clamped only when stored back.
    long long funds = un.funds;
    st->december_funds = funds;

    new_year_support(un.new_year_history.place_by_year[0], c, d, &st->board_subsidy, &st->alumni_support);
    funds += st->board_subsidy + st->alumni_support;

    int crowns = triple_crowns(un);
    if (crowns >= 1) {
        // Pays for the whole streak each year: a third straight triple crown brings 300000. Its
        // message appears for any university, unlike those of the first-time bonuses.
        funds += 100000LL * crowns;
        st->other_support += 100000LL * crowns;
        std::snprintf(line1, sizeof line1, "%sが", name);
        if (crowns == 1)
            std::snprintf(line2, sizeof line2, "三冠達成でビッグなスポンサーが付いてビッグなボーナスが入りました！！");
        else
            std::snprintf(line2, sizeof line2,
                          "%d年連続三冠でさらにビッグなスポンサーが付いてビッグなボーナスが入りました！！", crowns);
        if (!show_finance_message(line1, line2)) {
            un.funds = clamp_funds(funds);
            return 0;
        }
    }

    for (const FirstTimeBonus &b : first_time_bonuses) {
        if (!first_time_bonus_due(un, b))
            continue;
        funds += b.amount;
        st->other_support += b.amount;
        // Other universities receive the bonus without a message.
        if (u != player_university)
            continue;
        std::snprintf(line1, sizeof line1, b.line1, name);
        if (!show_finance_message(line1, "多額の寄付金が集まりました！！")) {
            un.funds = clamp_funds(funds);
            return 0;
        }
    }

    // Facilities that expire this January are still charged, since renewal or release comes after
    // this step.
    for (const FacilityDef &f : facility_defs)
        if (f.owned[u] == 1)
            st->upkeep_paid += f.upkeep;
    funds -= st->upkeep_paid;

    long long earned = coach_total_earnings;
    // Each university pays its own coach, but only the salary from the player's university adds to
    // his career earnings.
    if (u == player_university)
        earned += un.coach_salary;
    st->salary_paid = un.coach_salary;
    funds -= st->salary_paid;
    coach_total_earnings = (int)(earned < EARNINGS_LOW ? EARNINGS_LOW : earned > EARNINGS_HIGH ? EARNINGS_HIGH : earned);

    if (computer) {
        for (int f = 0; f < NUM_FACILITIES; ++f) {
            FacilityDef &def = facility_defs[f];
            // An expired facility is bought again at full price and its service life restarts this
            // year. This may push funds below 0, so the debt steps come after it.
            if (def.owned[u] == 1 && facility_years_left(f, u) <= 0) {
                funds -= def.price;
                def.acquired_year[u] = current_year;
            }
        }
        if (funds < 0) {
            // Both reserves are emptied whole, however small the debt: funds of -300 with reserves
            // of 500 and 200 become 400.
            funds += (long long)un.board_reserve + un.alumni_reserve;
            un.board_reserve = 0;
            un.alumni_reserve = 0;
        }
        // Tested after the reserves are used, so only a debt they could not lift above the floor
        // is replaced by the fixed bailout sum.
        if (funds < DEBT_FLOOR) {
            funds = DEBT_BAILOUT_FUNDS;
            std::snprintf(line1, sizeof line1, "%sは長距離部門の財政状況があまりにひどいので、", name);
            if (!show_finance_message(line1, "パーティーを頻繁に開き、キックバックしたお金で補填したようです。")) {
                un.funds = clamp_funds(funds);
                return 0;
            }
        }
    }
    un.funds = clamp_funds(funds);
    return 1;
}

// The player's expired facilities are given up instead of renewed; he has already paid this year's
// upkeep on them.
void release_expired_player_facilities()
{
    for (int f = 0; f < NUM_FACILITIES; ++f) {
        FacilityDef &def = facility_defs[f];
        if (def.owned[player_university] == 1 && facility_years_left(f, player_university) <= 0)
            def.owned[player_university] = 0;
    }
}

void draw_year_end_statement(const FinanceStatement *st)
{
    static const char *const labels[6] = {"12月末残高", "理事会からの補填", "OB会からの支援",
                                           "その他の支援", "維持費", "あなたの年収分"};
    const University &un = universities[player_university];
    // The order must match labels. Costs are stored as positive amounts and negated here, so that
    // the %+lld format prints them with a minus sign.
    long long values[6] = {st->december_funds, st->board_subsidy, st->alumni_support,
                           st->other_support, -st->upkeep_paid, -st->salary_paid};
    unsigned grey = GetColor(200, 200, 200);
    char name[NAME_LEN];
    copy_text_cut(name, sizeof name, un.name);

    ClearDrawScreen();
    DrawFormatStringToHandle(300, 0, grey, font_24, "%s長距離部門期末処理", name);
    for (int i = 0; i < 6; ++i) {
        DrawStringToHandle(300, 30 + 30 * i, labels[i], grey, font_24);
        DrawFormatStringToHandle(500, 30 + 30 * i, grey, font_24, "%+lld", values[i]);
    }
    DrawStringToHandle(300, 240, "現残高", grey, font_24);
    DrawFormatStringToHandle(500, 240, grey, font_24, "%d", un.funds);
    DrawStringToHandle(0, 500, "理事会からの補填とOB会からの支援は直近の正月駅伝の成績によって変わってきます。", grey,
                       font_16);
    DrawStringToHandle(0, 550, "その他の支援は…どえらいことを成し遂げると…", grey, font_16);
    DrawStringToHandle(400, 600, "Hit Enter Key", grey, font_16);
    ScreenFlip();
}

void run_annual_finance()
{
    FinanceStatement statements[NUM_UNIVERSITIES];
    // The first failed wait ends the whole run, leaving the universities after it unsettled.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (!settle_university(u, &statements[u]))
            return;
    if (player_university < 0 || player_university >= NUM_UNIVERSITIES)
        return;
    // Skipped in holiday mode, where settle_university has already renewed the player's expired
    // facilities.
    if (holiday_active != 1)
        release_expired_player_facilities();

    draw_year_end_statement(&statements[player_university]);
    // Holiday mode replaces the statement at once with a progress notice and never opens the
    // finance screen.
    if (holiday_active == 1) {
        ClearDrawScreen();
        DrawStringToHandle(400, 600, "走り込み中…", GetColor(200, 200, 200), font_16);
        ScreenFlip();
        return;
    }
    if (!wait_key_then_enter())
        return;
    finance_screen_loop();
}
