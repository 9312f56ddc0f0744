// The New Year line-ups: the standard assignment as a table of its edge
// cases, and the exhaustive search against a plain rendering of its steps
// (every order evaluated from scratch over the whole rankings) on seeded
// universities with ties, injured runners and too few healthy runners.
#include <algorithm>
#include <cstring>

#include "core/game_values.h"
#include "entry/new_year_lineups.h"
#include "platform/headless.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/univ_field_fixture.h"

// The pool index of the k-th runner (0-based) of university u in the fixture.
static int runner_of(int u, int k)
{
    return k * NUM_UNIVERSITIES + u;
}

static int leg_of(int r)
{
    const UniversityRunner& x = university_runners[r];
    return x.new_year_leg[x.grade - 1];
}

// Runner k of u ranks k-th at the half distance (slower curve by k).
static void ranked_university(int u)
{
    for (int k = 0; k < 40; ++k) {
        UniversityRunner& r = university_runners[runner_of(u, k)];
        r.curve_a = (1000 + 10 * k) * 1e-9;
        r.curve_b = 0.155;
        r.tenacity = 50;
        r.spurt = 50;
        r.injured = 0;
        r.uphill = 10;
        r.downhill = 10;
    }
}

static void run_standard(int u)
{
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        if (university_runners[r].university == u)
            if (int* slot = univ_leg_slot(r, &UniversityRunner::new_year_leg))
                *slot = -1;
    rank_runners_by_half_time(u);
    std::memset(leg_assignment_flags, 0, sizeof leg_assignment_flags);
    assign_standard_new_year_legs(u);
}

static void test_standard_assignment()
{
    make_univ_race_fixture(3);
    struct Case {
        const char* what;
        int uphill[2][2], downhill[2][2];   // {rank, value} pairs, rank -1 = none
        int injured_from;                   // ranks from here on are injured (40 = none)
        int want[10];                       // leg by rank; every later rank has none
    };
    // The fixed order after 5区 and 6区: 2区, 1区, 3区, 9区, 4区, 7区, 8区, 10区.
    static const Case cases[] = {
        {"ties: the earliest in the ranking climbs and descends", {{-1, 0}, {-1, 0}}, {{-1, 0}, {-1, 0}}, 40,
         {4, 5, 1, 0, 2, 8, 3, 6, 7, 9}},
        {"a better climber eleventh is never looked at", {{3, 60}, {10, 99}}, {{6, 70}, {-1, 0}}, 40,
         {1, 0, 2, 4, 8, 3, 5, 6, 7, 9}},
        {"the best at both climbs; the descender is the next best", {{2, 90}, {-1, 0}}, {{2, 90}, {5, 80}}, 40,
         {1, 0, 4, 2, 8, 5, 3, 6, 7, 9}},
        {"six healthy: injured runners fill the rest in pool order", {{-1, 0}, {-1, 0}}, {{-1, 0}, {-1, 0}}, 6,
         {4, 5, 1, 0, 2, 8, 3, 6, 7, 9}},
        {"an injured climber among the first ten still climbs", {{8, 70}, {-1, 0}}, {{-1, 0}, {-1, 0}}, 8,
         {5, 1, 0, 2, 8, 3, 6, 7, 4, 9}},
    };
    for (const Case& c : cases) {
        int u = 12;
        ranked_university(u);
        for (int i = 0; i < 2; ++i) {
            if (c.uphill[i][0] >= 0)
                university_runners[runner_of(u, c.uphill[i][0])].uphill = c.uphill[i][1];
            if (c.downhill[i][0] >= 0)
                university_runners[runner_of(u, c.downhill[i][0])].downhill = c.downhill[i][1];
        }
        for (int k = 0; k < 40; ++k)
            university_runners[runner_of(u, k)].injured = k >= c.injured_from;
        run_standard(u);
        bool ok = true;
        for (int k = 0; k < 40; ++k)
            ok &= leg_of(runner_of(u, k)) == (k < 10 ? c.want[k] : -1);
        if (!ok) {
            std::fprintf(stderr, "standard assignment: %s:", c.what);
            for (int k = 0; k < 12; ++k)
                std::fprintf(stderr, " %d", leg_of(runner_of(u, k)));
            std::fprintf(stderr, "\n");
        }
        CHECK(ok);
    }
    // A damaged grade is picked (the climber here) but never written.
    ranked_university(12);
    for (int g = 0; g < UNIV_GRADES; ++g)
        university_runners[runner_of(12, 0)].new_year_leg[g] = -1;
    university_runners[runner_of(12, 0)].grade = 9;
    run_standard(12);
    CHECK_EQ(leg_of(runner_of(12, 1)), 5);
    int climbers = 0;
    for (int k = 1; k < 40; ++k)
        climbers += leg_of(runner_of(12, k)) == 4;
    CHECK_EQ(climbers, 0);
    for (int g = 0; g < UNIV_GRADES; ++g)
        CHECK_EQ(university_runners[runner_of(12, 0)].new_year_leg[g], -1);
    university_runners[runner_of(12, 0)].grade = 1;
}

// ---- the plain rendering of the search ------------------------------------------------

static double plain_pred[10][UNIV_RUNNERS];
static int plain_rank[10][UNIV_RUNNERS];
static signed char plain_assigned[UNIV_RUNNERS];   // -1 none

static double plain_fill(int u, const int* order, bool write)
{
    std::memset(plain_assigned, -1, sizeof plain_assigned);
    double total = 0.0;
    for (int k = 0; k < 10; ++k) {
        int leg = order[k];
        for (int j = 0; j < UNIV_RUNNERS; ++j) {
            int r = plain_rank[leg][j];
            if (university_runners[r].university == u && plain_assigned[r] == -1) {
                plain_assigned[r] = (signed char)leg;
                total += plain_pred[leg][r];
                if (write)
                    university_runners[r].new_year_leg[university_runners[r].grade - 1] = leg;
                break;
            }
        }
    }
    return total;
}

static void plain_search(int u, int* best_order, double* best_total)
{
    for (int leg = 0; leg < 10; ++leg) {
        for (int r = 0; r < UNIV_RUNNERS; ++r) {
            const UniversityRunner& x = university_runners[r];
            plain_pred[leg][r] = x.university == u && x.injured != 1 ? predict_leg_time(r, leg) : 360001.0;
            plain_rank[leg][r] = r;
        }
        std::stable_sort(plain_rank[leg], plain_rank[leg] + UNIV_RUNNERS,
                         [&](int a, int b) { return plain_pred[leg][a] < plain_pred[leg][b]; });
    }
    int order[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    *best_total = plain_fill(u, order, false);
    std::copy(order, order + 10, best_order);
    while (std::next_permutation(order, order + 10)) {
        double t = plain_fill(u, order, false);
        if (*best_total > t) {
            *best_total = t;
            std::copy(order, order + 10, best_order);
        }
    }
}

static void test_search_matches_plain_rendering()
{
    make_univ_race_fixture(11);
    init_leg_time_net_weights();
    current_temperature = 4;
    current_wind = 2;
    // u0: two identical pairs (ties on every leg type) and three injured
    //     among the first slots; u1: only six healthy runners.
    university_runners[runner_of(0, 5)] = university_runners[runner_of(0, 1)];
    university_runners[runner_of(0, 5)].id = runner_of(0, 5);
    university_runners[runner_of(0, 7)] = university_runners[runner_of(0, 2)];
    for (int k : {0, 3, 4})
        university_runners[runner_of(0, k)].injured = 1;
    for (int k = 0; k < 34; ++k)
        university_runners[runner_of(1, k)].injured = 1;
    for (int u : {0, 1}) {
        int order[10];
        double total;
        plain_search(u, order, &total);
        for (int r = 0; r < UNIV_RUNNERS; ++r)
            if (university_runners[r].university == u)
                university_runners[r].new_year_leg[university_runners[r].grade - 1] = -1;
        plain_fill(u, order, true);
        static int plain_legs[UNIV_RUNNERS];
        for (int r = 0; r < UNIV_RUNNERS; ++r)
            plain_legs[r] = leg_of(r);

        for (int r = 0; r < UNIV_RUNNERS; ++r)
            if (university_runners[r].university == u)
                university_runners[r].new_year_leg[university_runners[r].grade - 1] = 3;   // cleared by the search
        uint64_t flips = headless_frame_count();
        CHECK_EQ(search_best_new_year_leg_order(u, u + 1), 1);
        CHECK_EQ((int)(headless_frame_count() - flips), 2 + 36);
        CHECK(std::memcmp(&search_best_total, &total, sizeof total) == 0);
        CHECK(std::equal(order, order + 10, search_best_order));
        int same = 0, legs = 0;
        for (int r = 0; r < UNIV_RUNNERS; ++r) {
            same += leg_of(r) == plain_legs[r];
            legs += university_runners[r].university == u && leg_of(r) >= 0;
        }
        CHECK_EQ(same, UNIV_RUNNERS);
        CHECK_EQ(legs, 10);
    }
    // Six healthy runners: four injured ones take the remaining legs.
    int injured_running = 0;
    for (int k = 0; k < 34; ++k)
        injured_running += leg_of(runner_of(1, k)) >= 0;
    CHECK_EQ(injured_running, 4);
}

// The window going away during the search: game_mode 1, no write after it.
static void test_search_pump_failure()
{
    make_univ_race_fixture(5);
    init_leg_time_net_weights();
    headless_set_max_frames(10);
    game_mode = GAME_MODE_PLAYING;
    CHECK_EQ(search_best_new_year_leg_order(4, 1), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    int legs = 0;
    for (int k = 0; k < 40; ++k)
        legs += leg_of(runner_of(4, k)) >= 0;
    CHECK_EQ(legs, 0);
    headless_set_max_frames(0);
}

int main()
{
    if (open_game_screen() != 0)
        return 1;
    test_standard_assignment();
    test_search_matches_plain_rendering();
    test_search_pump_failure();
    return check_summary();
}
