// The January 15 settlement and the finance screens: the support table by
// New Year place, triple crowns, first-time bonuses, upkeep, salary and the
// coach's earnings, renewal and expiry of facilities, reserves and the debt
// floor, the clamps, a failing message pump, and the finance screen and
// facility pages driven by headless input scripts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/game_values.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "season/finance.h"
#include "season/finance_screens.h"
#include "tests/check.h"

static std::string shot_dir;

static void load(const char* script)
{
    char err[256] = "";
    int r = headless_load_script_text(script, "finance", err, sizeof err);
    CHECK_EQ(r, 0);
    if (r != 0)
        std::fprintf(stderr, "  script error: %s\n", err);
}

// A small catalogue of our own: four dormitories, three admission systems, five others.
static void fill_fixture_catalogue()
{
    static const struct { int price, upkeep, life; } rows[NUM_FACILITIES_DEFINED] = {
        {10, 30, 50},   {4000, 400, 25}, {9000, 500, 40}, {200000, 10000, 20}, {0, 2, 1},  {0, 3000, 1},
        {0, 8000, 1},   {0, 300, 1},     {0, 400, 1},     {0, 900, 1},         {12000, 800, 15}, {8000, 1500, 25},
    };
    for (int f = 0; f < NUM_FACILITIES_DEFINED; ++f) {
        FacilityDef& d = facility_defs[f];
        std::snprintf(d.name, sizeof d.name, "試験施設%d", f);
        for (int k = 0; k < 3; ++k)
            std::snprintf(d.description[k], sizeof d.description[k], "説明%d-%d", f, k + 1);
        d.training_effect = f;
        d.scout_effect = f + 1;
        d.recovery_effect = f + 2;
        d.price = rows[f].price;
        d.upkeep = rows[f].upkeep;
        d.service_life = rows[f].life;
    }
}

static void reset_world()
{
    std::memset(universities, 0, sizeof universities);
    std::memset(facility_defs, 0, sizeof facility_defs);
    fill_fixture_catalogue();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& un = universities[u];
        std::snprintf(un.name, sizeof un.name, "大学%d", u);
        un.board_income = 4000;
        un.alumni_income = 4000;
        for (int i = 0; i < HISTORY_EDITIONS; ++i) {
            un.new_year_history.place_by_year[i] = -1;
            un.october_history.place_by_year[i] = -1;
            un.november_history.place_by_year[i] = -1;
        }
    }
    player_university = 0;
    holiday_active = 0;
    current_year = 10;
    game_mode = GAME_MODE_ADVANCE;
    coach_total_earnings = 0;
    board_ask_total = 0;
    alumni_ask_total = 0;
}

static void own(int f, int u, int acquired_year)
{
    facility_defs[f].owned[u] = 1;
    facility_defs[f].acquired_year[u] = acquired_year;
}

// 1 when some pixel of the rectangle is not black.
static int drawn_in(int x1, int y1, int x2, int y2)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (g_framebuffer[y][x] != 0)
                return 1;
    return 0;
}

static void save_shot(const char* name)
{
    std::string path = shot_dir + "/" + name + ".png";
    CHECK_EQ(headless_save_png(path.c_str()), 0);
}

static void test_support_by_place()
{
    static const struct { int place; long long board, alumni; } cases[] = {
        {-1, 800, 1333}, {0, 8000, 40000}, {1, 4000, 12000}, {2, 4000, 12000}, {3, 4000, 8000},
        {4, 4000, 8000}, {5, 4000, 6000},  {6, 4000, 6000},  {9, 4000, 6000},  {10, 4000, 4000},
        {19, 4000, 4000},
    };
    for (const auto& k : cases) {
        reset_world();
        University& un = universities[5];
        un.board_income = 4000;
        un.alumni_income = 4000;
        un.board_reserve = 100;
        un.alumni_reserve = 200;
        un.funds = 50000;
        un.new_year_history.place_by_year[0] = k.place;
        FinanceStatement st;
        CHECK_EQ(settle_university(5, &st), 1);
        CHECK_EQ(st.board_subsidy, k.board);
        CHECK_EQ(st.alumni_support, k.alumni);
        CHECK_EQ(st.december_funds, 50000LL);
        CHECK_EQ(st.other_support, 0LL);
        CHECK_EQ((long long)un.funds, 50000 + k.board + k.alumni);
        CHECK_EQ(un.board_reserve, 4100);
        CHECK_EQ(un.alumni_reserve, 4200);
    }
}

// Settles u in holiday mode (messages are drawn, not waited for) and counts them.
static int settle_counting_messages(int u, FinanceStatement* st)
{
    holiday_active = 1;
    uint64_t before = headless_frame_count();
    CHECK_EQ(settle_university(u, st), 1);
    holiday_active = 0;
    return (int)(headless_frame_count() - before);
}

static void test_triple_crowns_and_first_times()
{
    reset_world();
    University& un = universities[7];
    un.funds = 1000;
    for (int i = 0; i < 3; ++i) {
        un.new_year_history.place_by_year[i] = 0;
        un.october_history.place_by_year[i] = 0;
        un.november_history.place_by_year[i] = i < 2 ? 0 : 4;
    }
    un.ekiden_summary[0][SUMMARY_WINS] = 3;
    un.ekiden_summary[0][SUMMARY_APPEARANCES] = 3;
    FinanceStatement st;
    CHECK_EQ(settle_counting_messages(7, &st), 1);
    CHECK_EQ(st.other_support, 200000LL);
    CHECK_EQ(un.funds, 1000 + 8000 + 40000 + 200000);

    // October and New Year won, November not: no crown.
    reset_world();
    universities[7].new_year_history.place_by_year[0] = 0;
    universities[7].october_history.place_by_year[0] = 0;
    universities[7].november_history.place_by_year[0] = 1;
    universities[7].ekiden_summary[0][SUMMARY_WINS] = 2;
    CHECK_EQ(settle_counting_messages(7, &st), 0);
    CHECK_EQ(st.other_support, 0LL);

    // A first New Year appearance that was won: both bonuses; messages for the player only.
    for (int u : {0, 7}) {
        reset_world();
        University& v = universities[u];
        v.new_year_history.place_by_year[0] = 0;
        v.ekiden_summary[0][SUMMARY_WINS] = 1;
        v.ekiden_summary[0][SUMMARY_APPEARANCES] = 1;
        v.funds = 0;
        CHECK_EQ(settle_counting_messages(u, &st), u == 0 ? 2 : 0);
        CHECK_EQ(st.other_support, 20000LL);
        CHECK_EQ(v.funds, 8000 + 40000 + 20000);
    }

    // October first win 3000, November first appearance 3000 (placed 4th: no first win).
    reset_world();
    universities[0].october_history.place_by_year[0] = 0;
    universities[0].ekiden_summary[1][SUMMARY_WINS] = 1;
    universities[0].november_history.place_by_year[0] = 3;
    universities[0].ekiden_summary[2][SUMMARY_APPEARANCES] = 1;
    universities[0].ekiden_summary[2][SUMMARY_WINS] = 1;
    CHECK_EQ(settle_counting_messages(0, &st), 2);
    CHECK_EQ(st.other_support, 6000LL);
}

static void test_upkeep_salary_and_earnings()
{
    reset_world();
    University& un = universities[0];
    un.funds = 100000;
    un.coach_salary = 700;
    own(1, 0, 9);
    own(7, 0, 10);
    own(40, 0, 10);                       // an undefined slot owned by a corrupt save still pays
    facility_defs[40].upkeep = 5;
    facility_defs[40].service_life = 50;
    coach_total_earnings = 300;
    FinanceStatement st;
    CHECK_EQ(settle_university(0, &st), 1);
    CHECK_EQ(st.upkeep_paid, 400LL + 300 + 5);
    CHECK_EQ(st.salary_paid, 700LL);
    CHECK_EQ(coach_total_earnings, 1000);
    CHECK_EQ(un.funds, 100000 + 800 + 1333 - 705 - 700);

    // Only the player's salary is earned by the coach; a negative salary pays into the funds.
    universities[3].coach_salary = -5000;
    universities[3].funds = 0;
    CHECK_EQ(settle_university(3, &st), 1);
    CHECK_EQ(coach_total_earnings, 1000);
    CHECK_EQ(universities[3].funds, 800 + 1333 + 5000);

    static const struct { int before, salary, after; } clamps[] = {
        {2146483000, 1000000, 2146483647},
        {-2147470000, -5000, -2147473647},
        {2147483647, 0, 2146483647},
        {-2147483647 - 1, 0, -2147473647},
    };
    for (const auto& k : clamps) {
        un.funds = 0;
        un.coach_salary = k.salary;
        coach_total_earnings = k.before;
        CHECK_EQ(settle_university(0, &st), 1);
        CHECK_EQ(coach_total_earnings, k.after);
    }
    // Any university's settlement brings a stored total back into range.
    coach_total_earnings = 2147483647;
    CHECK_EQ(settle_university(3, &st), 1);
    CHECK_EQ(coach_total_earnings, 2146483647);
}

static void test_renewal_and_expiry()
{
    // Bought in year 3 with a life of 7: 7 years left in year 3, 1 in year 9, 0 in year 10.
    reset_world();
    own(2, 5, 3);
    facility_defs[2].service_life = 7;
    current_year = 3;
    CHECK_EQ(facility_years_left(2, 5), 7LL);
    current_year = 9;
    CHECK_EQ(facility_years_left(2, 5), 1LL);

    // A computer university renews at the price and stays owned.
    current_year = 10;
    universities[5].funds = 20000;
    FinanceStatement st;
    CHECK_EQ(settle_university(5, &st), 1);
    CHECK_EQ(facility_defs[2].owned[5], 1);
    CHECK_EQ(facility_defs[2].acquired_year[5], 10);
    CHECK_EQ(universities[5].funds, 20000 + 800 + 1333 - 500 - 9000);

    // The player's is charged its upkeep, not renewed, and released afterwards.
    reset_world();
    own(2, 0, 3);
    own(11, 0, 9);
    facility_defs[2].service_life = 7;
    universities[0].funds = 20000;
    CHECK_EQ(settle_university(0, &st), 1);
    CHECK_EQ(st.upkeep_paid, 2000LL);
    CHECK_EQ(universities[0].funds, 20000 + 800 + 1333 - 2000);
    CHECK_EQ(facility_defs[2].acquired_year[0], 3);
    release_expired_player_facilities();
    CHECK_EQ(facility_defs[2].owned[0], 0);
    CHECK_EQ(facility_defs[2].acquired_year[0], 3);
    CHECK_EQ(facility_defs[11].owned[0], 1);
}

static void test_reserves_and_debt_floor()
{
    static const struct { int funds, board, alumni, after, board_after, messages; } cases[] = {
        {0, 500, 700, 0, 500, 0},
        {-1, 500, 700, 1199, 0, 0},
        {-100000, 0, 0, -100000, 0, 0},
        {-100001, 0, 0, 10000, 0, 1},
        {-200000, 50000, 49999, 10000, 0, 1},
        {-200000, 50000, 50000, -100000, 0, 0},
    };
    for (const auto& k : cases) {
        reset_world();
        University& un = universities[9];
        un.board_income = 0;
        un.alumni_income = 0;
        un.funds = k.funds;
        un.board_reserve = k.board;
        un.alumni_reserve = k.alumni;
        FinanceStatement st;
        CHECK_EQ(settle_counting_messages(9, &st), k.messages);
        CHECK_EQ(un.funds, k.after);
        CHECK_EQ(un.board_reserve, k.board_after);
    }
    // The player's own university outside holiday mode draws nothing and is not bailed out.
    reset_world();
    universities[0].funds = -300000;
    universities[0].board_reserve = 90000;
    FinanceStatement st;
    CHECK_EQ(settle_university(0, &st), 1);
    CHECK_EQ(universities[0].funds, -300000 + 800 + 1333);
    CHECK_EQ(universities[0].board_reserve, 94000);
}

static void test_clamps()
{
    reset_world();
    University& un = universities[4];
    un.funds = 1999999000;
    un.alumni_income = 1000;
    un.new_year_history.place_by_year[0] = 0;
    FinanceStatement st;
    CHECK_EQ(settle_university(4, &st), 1);
    CHECK_EQ(un.funds, 2000000000);

    // Sums past the int range are taken in 64 bits before the clamp.
    un.funds = 2000000000;
    un.board_income = 2000000000;
    un.alumni_income = 2000000000;
    un.board_reserve = 2000000000;
    CHECK_EQ(settle_university(4, &st), 1);
    CHECK_EQ(st.alumni_support, 20000000000LL);
    CHECK_EQ(un.funds, 2000000000);
    CHECK_EQ(un.board_reserve, 2000000000);

    un = University{};
    for (int i = 0; i < HISTORY_EDITIONS; ++i)
        un.new_year_history.place_by_year[i] = -1;
    player_university = 4;
    un.funds = -1999999000;
    un.coach_salary = 1000000;
    own(3, 4, 9);
    facility_defs[3].upkeep = 2000000000;
    CHECK_EQ(settle_university(4, &st), 1);
    CHECK_EQ(un.funds, -2000000000);
}

static void test_pump_failure_stops_the_settlement()
{
    reset_world();
    universities[0].new_year_history.place_by_year[0] = 2;
    universities[0].ekiden_summary[0][SUMMARY_APPEARANCES] = 1;
    universities[1].funds = 777;
    load("");
    run_annual_finance();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(universities[0].funds, 4000 + 12000 + 10000);
    CHECK_EQ(universities[1].funds, 777);
    CHECK_EQ(universities[1].board_reserve, 0);
}

static void test_holiday_run()
{
    reset_world();
    holiday_active = 1;
    own(2, 0, 3);
    facility_defs[2].service_life = 7;
    universities[0].funds = 50000;
    universities[0].board_reserve = 10;
    load("");
    uint64_t before = headless_frame_count();
    run_annual_finance();
    CHECK_EQ(headless_frame_count() - before, 2u);   // the statement and the progress line
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(facility_defs[2].owned[0], 1);
    CHECK_EQ(facility_defs[2].acquired_year[0], 10);
    CHECK_EQ(universities[0].funds, 50000 + 800 + 1333 - 500 - 9000);
    CHECK(drawn_in(400, 600, 500, 616));
}

// The January 15 run of the player: statement, then the finance screen, where
// he buys the concrete dormitory while owning the wooden one.
static void test_scripted_purchase()
{
    reset_world();
    University& un = universities[0];
    un.funds = 20000;
    un.coach_salary = 700;
    un.board_income = 4000;
    un.alumni_income = 4000;
    un.new_year_history.place_by_year[0] = 3;
    own(1, 0, 8);
    own(11, 0, -20);                      // life used up: charged, then released

    FinanceStatement st[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        CHECK_EQ(settle_university(u, &st[u]), 1);
    release_expired_player_facilities();
    draw_year_end_statement(&st[0]);
    save_shot("finance_statement");
    CHECK_EQ(un.funds, 20000 + 4000 + 8000 - 400 - 1500 - 700);
    CHECK_EQ(facility_defs[11].owned[0], 0);
    CHECK(drawn_in(500, 30, 620, 54));
    int funds = un.funds;

    load("wait 300\n"
         "click 100 160\n"
         "wait 300\n"
         "click 420 605\n"
         "wait 300\n"
         "shot finance_after_purchase\n"
         "click 710 135\n"      // "手放す" of the wooden dormitory, released by the purchase
         "wait 300\n"
         "tap ENTER\n");
    headless_set_shot_dir(shot_dir.c_str());
    finance_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(facility_defs[1].owned[0], 0);
    CHECK_EQ(facility_defs[1].acquired_year[0], 8);
    CHECK_EQ(facility_defs[2].owned[0], 1);
    CHECK_EQ(facility_defs[2].acquired_year[0], 10);
    CHECK_EQ(un.funds, funds - 9000);
    CHECK(drawn_in(500, 160, 690, 176));   // "保有中(あと40年)" on the concrete row
    CHECK(!drawn_in(500, 130, 800, 146));  // nothing on the released wooden row
}

static void test_asking_and_salary()
{
    reset_world();
    University& un = universities[0];
    un.funds = 100;
    un.board_reserve = 3000;
    un.alumni_reserve = 0;
    un.coach_salary = 700;
    load("wait 300\n"
         "click 510 35\ntext 1000\ntap ENTER\nwait 300\n"          // 1000 from the board
         "click 510 35\ntext 2000\ntap ENTER\nwait 300\n"          // the rest of it
         "click 510 35\nwait 300\ntap ENTER\nwait 300\n"           // nothing left: message
         "click 760 35\nwait 300\ntap ENTER\nwait 300\n"           // the alumni have nothing
         "click 10 505\ntext 1000001\ntap ENTER\ntap ESC\nwait 300\n" // out of range, then cancelled
         "click 10 505\ntext -5000\ntap ENTER\nwait 300\n"
         "click 710 100\nwait 300\n"                               // "手放す" of a slot not owned
         "click 900 5\n");
    finance_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(un.funds, 3100);
    CHECK_EQ(un.board_reserve, 0);
    CHECK_EQ(board_ask_total, 3000);
    CHECK_EQ(alumni_ask_total, 0);
    CHECK_EQ(un.coach_salary, -5000);
    CHECK_EQ(headless_script_line(), 0);

    // The totals stop at 2,000,000,000 while the funds get the whole amount.
    board_ask_total = 1999999000;
    un.board_reserve = 5000;
    take_from_reserve(&un.board_reserve, &board_ask_total, 5000);
    CHECK_EQ(board_ask_total, 2000000000);
    CHECK_EQ(un.funds, 8100);
    CHECK_EQ(un.board_reserve, 0);

    // Between settlements the funds may pass 2,000,000,000 (the settlement
    // clamps them); only the int range bounds them.
    struct Case {
        int funds, amount, expect;
    };
    const Case cases[] = {
        {1900000000, 200000000, 2100000000},
        {2100000000, 200000000, 2147483647},
    };
    for (const Case& c : cases) {
        un.funds = c.funds;
        un.board_reserve = c.amount;
        take_from_reserve(&un.board_reserve, &board_ask_total, c.amount);
        CHECK_EQ(un.funds, c.expect);
    }
    un.funds = 2100000000;
    CHECK_EQ(buy_facility(2), 1);
    CHECK_EQ(un.funds, 2100000000 - facility_defs[2].price);
}

static void test_buying_and_groups()
{
    // Buying each slot while owning all twelve leaves these owned (bit n = slot n).
    static const int expect[NUM_FACILITIES_DEFINED] = {
        0xFF1, 0xFF2, 0xFF4, 0xFF8, 0xF9F, 0xFAF, 0xFCF, 0xFFF, 0xFFF, 0xFFF, 0xFFF, 0xFFF,
    };
    for (int f = 0; f < NUM_FACILITIES_DEFINED; ++f) {
        reset_world();
        for (int g = 0; g < NUM_FACILITIES_DEFINED; ++g)
            own(g, 0, 1);
        universities[0].funds = facility_defs[f].price;
        CHECK_EQ(buy_facility(f), 1);
        CHECK_EQ(universities[0].funds, 0);
        int mask = 0;
        for (int g = 0; g < NUM_FACILITIES_DEFINED; ++g)
            mask |= facility_defs[g].owned[0] << g;
        CHECK_EQ(mask, expect[f]);
        CHECK_EQ(facility_defs[f].acquired_year[0], current_year);
    }
    reset_world();
    own(0, 0, 1);
    universities[0].funds = 8999;
    CHECK_EQ(buy_facility(2), 0);
    CHECK_EQ(universities[0].funds, 8999);
    CHECK_EQ(facility_defs[0].owned[0], 1);
    CHECK_EQ(facility_defs[2].owned[0], 0);

    // Refused on the page: the message, nothing bought; then give up an owned one.
    load("wait 300\nclick 420 605\nwait 300\ntap ENTER\n");
    facility_purchase_loop(2);
    CHECK_EQ(facility_defs[2].owned[0], 0);
    CHECK_EQ(universities[0].funds, 8999);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    load("wait 300\nclick 420 605\n");
    owned_facility_loop(0);
    CHECK_EQ(facility_defs[0].owned[0], 0);
    CHECK_EQ(facility_defs[0].acquired_year[0], 1);

    // The page of an owned facility ignores its button spot; "戻る" leaves.
    own(3, 0, 10);
    universities[0].funds = 999999;
    load("wait 300\nclick 420 605\nwait 300\nclick 10 5\n");
    facility_purchase_loop(3);
    CHECK_EQ(universities[0].funds, 999999);
    CHECK_EQ(headless_script_line(), 0);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);

    // The pages drawn for a look: the window goes at their first pump.
    load("");
    facility_purchase_loop(2);
    save_shot("facility_purchase_page");
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    game_mode = GAME_MODE_ADVANCE;
    load("");
    owned_facility_loop(3);
    save_shot("owned_facility_page");
    CHECK(drawn_in(400, 600, 450, 616));
}

int main()
{
    const char* dir = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(dir ? dir : ".") + "/shots";
    std::string mk = "mkdir -p '" + shot_dir + "'";
    CHECK_EQ(std::system(mk.c_str()), 0);
    CHECK_EQ(SetGraphMode(1024, 768, 16, 60), 0);
    CHECK_EQ(DxLib_Init(), 0);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);

    test_support_by_place();
    test_triple_crowns_and_first_times();
    test_upkeep_salary_and_earnings();
    test_renewal_and_expiry();
    test_reserves_and_debt_floor();
    test_clamps();
    test_pump_failure_stops_the_settlement();
    test_holiday_run();
    test_scripted_purchase();
    test_asking_and_salary();
    test_buying_and_groups();
    DxLib_End();
    return check_summary();
}
