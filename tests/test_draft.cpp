// The recruiting draft on a whole world: enrolment of the fastest graduates,
// the weighted draws (exact bounds, fame 0 and below, sums past the int
// range), the affiliate transfer, destinations, the count checks, the odds
// table, the tries, and the effects of won negotiations.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "season/draft.h"
#include "tests/check.h"
#include "tests/fake_platform.h"

// A world with every runner created by slot: team = pool index modulo the
// teams, grade by slot; the third-years with 5000 m bests from their curves.
static void build_world()
{
    for (int k = 0; k < 20; ++k)
        growth_type_percentages[k] = k == 0 ? 100 : 0;
    provisional_limit = 0;
    limit_face_index = 33;
    negotiation_cap = 25;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        std::snprintf(universities[u].name, NAME_LEN, "Univ%02d", u);
        universities[u].fame = 1000 + 100 * u;
        universities[u].funds = 1000;
    }
    for (int f = 0; f < NUM_FACILITIES; ++f)
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            facility_defs[f].owned[u] = 0;
    facility_defs[SCOUT_FACILITY].scout_effect = 5;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        std::snprintf(high_schools[s].name, NAME_LEN, "School%d", s);
        high_schools[s].fame = s % 7 == 0 ? 0 : 10 + s % 300;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.id = i;
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / NUM_UNIVERSITIES / UNIV_RUNNERS_PER_GRADE + 1;
        std::snprintf(r.name, NAME_LEN, "U%d", i);
        create_univ_runner(i);
    }
    for (int h = 0; h < HS_RUNNERS; ++h) {
        HighSchoolRunner& r = high_school_runners[h];
        r.school = h % NUM_HIGH_SCHOOLS;
        r.grade = h / NUM_HIGH_SCHOOLS / HS_RUNNERS_PER_GRADE + 1;
        std::snprintf(r.name, NAME_LEN, "H%d", h);
        create_hs_runner(h);
        if (r.grade == 3)
            r.best_5000 = apply_hs_time_curve(r.curve_a * 5000 * 5000 + r.curve_b * 5000, 5000);
    }
    player_university = 3;
    player_high_school = 100;
    no_affiliate_transfer = 0;
}

// The state the rollover leaves before its draft: grade 4 moved to fresh grade-1 slots.
static void world_before_draft(uint64_t seed)
{
    platform_seed_rand(seed);
    fake::reset();
    build_world();
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.grade = r.grade == 4 ? 1 : r.grade + 1;
        if (r.grade == 1)
            create_univ_runner(i);
    }
}

// The high-school grade shift: third-years leave, their slots get new first-years.
static void shift_hs_grades_for_draw()
{
    for (int h = 0; h < HS_RUNNERS; ++h) {
        HighSchoolRunner& r = high_school_runners[h];
        r.grade = r.grade == 3 ? 1 : r.grade + 1;
        if (r.grade == 1)
            create_hs_runner(h);
    }
}

static int freshmen_of(int u, int from_school)
{
    int n = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        if (r.grade == 1 && r.university == u &&
            (from_school < -1 || university_runner_hs_careers[i].school == from_school))
            ++n;
    }
    return n;
}

static int counts_are_full()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (freshmen_of(u, -2) != UNIV_RUNNERS_PER_GRADE)
            return 0;
    return 1;
}

static void test_sort_and_wide_draws()
{
    double keys[6] = {3, 1, NAN, 1, -2, 3};
    int order[6];
    sort_by_keys(keys, 6, order);
    int expect[6] = {4, 1, 3, 0, 5, 2};
    CHECK(std::equal(order, order + 6, expect));

    // A bound past the int range draws twice and stays within it.
    fake::reset();
    fake::script({INT_MAX, INT_MAX});
    long long big = 90000000000LL;
    long long r = draw_upto(big);
    CHECK_EQ((int)fake::rand_bounds.size(), 2);
    CHECK(r >= 0 && r <= big);
    fake::reset();
    fake::script({7});
    CHECK_EQ(draw_upto(10), 7);
    CHECK_EQ(fake::rand_bounds[0], 10);
}

static void test_enrolment_and_destinations()
{
    world_before_draft(11);
    CHECK_EQ(draft_univ_freshmen(), 1);
    CHECK(counts_are_full());
    CHECK_EQ(game_mode, 0);

    // The 400 fastest third-years became the freshmen, fastest in the first slot.
    std::vector<std::pair<double, int>> thirds;
    for (int h = 0; h < HS_RUNNERS; ++h)
        if (high_school_runners[h].grade == 3)
            thirds.push_back({high_school_runners[h].best_5000, h});
    std::stable_sort(thirds.begin(), thirds.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int k = 0, committed = 0;
    for (int u = 0; u < UNIV_RUNNERS; ++u) {
        if (university_runners[u].grade != 1)
            continue;
        int h = thirds[k++].second;
        const HighSchoolRunner& src = high_school_runners[h];
        const UniversityRunner& r = university_runners[u];
        CHECK_EQ(university_runner_hs_careers[u].id, h);
        CHECK(std::strcmp(r.name, src.name) == 0);
        CHECK_EQ(r.entry_5000, (int)src.best_5000);
        CHECK(r.curve_a == src.curve_a && r.curve_b == src.curve_b);
        CHECK_EQ(src.destination_university, r.university);
        CHECK_EQ(src.destination_runner_slot, u);
    }
    for (int h = 0; h < HS_RUNNERS; ++h)
        committed += high_school_runners[h].destination_university != -1;
    CHECK_EQ(committed, UNIV_FRESHMEN);

    // The freshman order runs by entry time, equal times in pool order.
    for (int p = 1; p < UNIV_FRESHMEN; ++p) {
        const UniversityRunner& a = university_runners[freshman_order[p - 1]];
        const UniversityRunner& b = university_runners[freshman_order[p]];
        CHECK(a.entry_5000 < b.entry_5000 ||
              (a.entry_5000 == b.entry_5000 && freshman_order[p - 1] < freshman_order[p]));
    }
}

static void test_draw_weights()
{
    // Equal fame 1000, no scouting: each weight is 1000 + 1000 / 20 = 1050,
    // the first draw has the bound 40 * 1050 - 1 and 1050 falls to university 1.
    world_before_draft(12);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].fame = 1000;
    no_affiliate_transfer = 1;
    fake::rand_bounds.clear();
    fake::script({1050});
    CHECK_EQ(draft_univ_freshmen(), 1);
    CHECK_EQ(university_runners[freshman_order[0]].university, 1);
    int first = -1;
    for (size_t i = 0; i < fake::rand_bounds.size(); ++i)
        if (fake::rand_bounds[i] == 40 * 1050 - 1) {
            first = (int)i;
            break;
        }
    CHECK(first >= 0);

    // Fame 0 and below everywhere, and fame near the cap everywhere: both fill
    // every university with exactly ten.
    const int fames[3] = {0, -5000, 2147480000};
    for (int fame : fames) {
        world_before_draft(13);
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            universities[u].fame = fame;
        for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
            high_schools[s].fame = fame;
        game_mode = 0;
        CHECK_EQ(draft_univ_freshmen(), 1);
        CHECK(counts_are_full());
        shift_hs_grades_for_draw();
        CHECK_EQ(draft_hs_freshmen(), 1);
        CHECK_EQ(game_mode, 0);
    }
}

static void test_affiliate_transfer()
{
    // Twelve of the freshmen come from the player's high school: the same
    // draw with and without the transfer.
    auto prepare = [](int transfer) {
        world_before_draft(14);
        int moved = 0;
        for (int h = 0; h < HS_RUNNERS && moved < 12; ++h) {
            HighSchoolRunner& r = high_school_runners[h];
            if (r.grade == 3 && h % 3 == 0) {
                r.school = player_high_school;
                r.best_5000 = 700 + moved;   // among the fastest
                ++moved;
            }
        }
        no_affiliate_transfer = transfer ? 0 : 1;
        CHECK_EQ(draft_univ_freshmen(), 1);
    };
    prepare(0);
    std::vector<int> drawn(UNIV_RUNNERS);
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        drawn[i] = university_runners[i].university;
    int drawn_own = freshmen_of(player_university, player_high_school);
    CHECK(drawn_own < 10);
    prepare(1);
    CHECK(counts_are_full());
    CHECK_EQ(freshmen_of(player_university, player_high_school), 10);

    // The two left out are the slowest of those the draw put elsewhere, and
    // they stay where the draw put them.
    std::vector<int> elsewhere;
    for (int p = 0; p < UNIV_FRESHMEN; ++p) {
        int u = freshman_order[p];
        if (university_runner_hs_careers[u].school == player_high_school && drawn[u] != player_university)
            elsewhere.push_back(u);
    }
    CHECK_EQ((int)elsewhere.size(), 12 - drawn_own);
    for (size_t i = 0; i < elsewhere.size(); ++i) {
        int u = elsewhere[i];
        int stays = i + 2 >= elsewhere.size();
        CHECK_EQ(university_runners[u].university, stays ? drawn[u] : player_university);
    }
    // Destinations follow the transfer.
    for (int u = 0; u < UNIV_RUNNERS; ++u)
        if (university_runners[u].grade == 1)
            CHECK_EQ(high_school_runners[university_runner_hs_careers[u].id].destination_university,
                     university_runners[u].university);
}

static void test_count_checks()
{
    world_before_draft(15);
    CHECK_EQ(draft_univ_freshmen(), 1);
    fake::drawn_text.clear();
    university_runners[freshman_order[0]].grade = 2;
    CHECK_EQ(check_univ_freshman_counts(), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(!fake::drawn_text.empty() && fake::drawn_text.back().find("399") != std::string::npos);
    university_runners[freshman_order[0]].grade = 1;
    int u = freshman_order[0];
    university_runners[u].university = (university_runners[u].university + 1) % NUM_UNIVERSITIES;
    game_mode = 0;
    CHECK_EQ(check_univ_freshman_counts(), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    game_mode = 0;
}

static void test_odds_table()
{
    world_before_draft(16);
    CHECK_EQ(draft_univ_freshmen(), 1);
    negotiation_cap = 25;
    int h = -1;
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (high_school_runners[i].grade == 3 && high_school_runners[i].destination_university == -1) {
            h = i;
            break;
        }
    CHECK(h >= 0);
    HighSchoolRunner& r = high_school_runners[h];
    struct Case {
        int own_fame, rival, rival_fame, friendship;
        long long s, f;
        int chance;
    };
    const Case cases[] = {
        {500, -1, 0, 0, 500, 0, 100},                       // no destination
        {500, -1, 0, 30, 500, 0, 100},                      // friendship plays no part then
        {0, -1, 0, 0, 0, 0, 0},                             // s + f = 0: no chance, no division
        {500, 7, 0, 0, 25, 75, 25},                         // a fame-0 rival: the cap
        {500, 7, 0, 30, 55, 45, 55},                        // friendship 30 on the cap
        {500, 7, 0, 100, 100, 0, 100},                      // friendship 100: sure
        {500, 7, 1000, 0, 500, 10000, 4},                   // below the cap
        {1, 7, 2000000000, 0, 1, 20000000000LL, 0},         // below 1 %
        {-50, 7, -10, 0, 0, 0, 0},                          // negative fame counts as 0
    };
    for (const Case& c : cases) {
        draft_fame[player_university] = c.own_fame;
        r.destination_university = c.rival;
        if (c.rival >= 0)
            draft_fame[c.rival] = c.rival_fame;
        r.friendship = c.friendship;
        NegotiationOdds o = univ_negotiation_odds(h);
        CHECK_EQ(o.s, c.s);
        CHECK_EQ(o.f, c.f);
        CHECK_EQ(negotiation_chance(o), c.chance);
    }
    r.destination_university = player_university;
    draft_fame[player_university] = 500;
    CHECK_EQ(univ_negotiation_odds(h).f, 0);
    CHECK_EQ(univ_negotiable(h), 0);

    // A try draws with bound s + f - 1 and wins at f or above; none at s + f = 0.
    fake::reset();
    fake::script({74, 75});
    NegotiationOdds capped = {25, 75};
    CHECK_EQ(negotiation_try(capped), 0);
    CHECK_EQ(negotiation_try(capped), 1);
    CHECK_EQ(fake::rand_bounds[0], 99);
    NegotiationOdds none = {0, 0};
    CHECK_EQ(negotiation_try(none), 0);
    CHECK_EQ((int)fake::rand_bounds.size(), 2);

    // High-school odds: own school sure, another school capped, friendship ignored.
    hs_draft_fame[player_high_school] = 300;
    hs_draft_fame[5] = 0;
    r.school = player_high_school;
    CHECK_EQ(negotiation_chance(hs_negotiation_odds(h)), 100);
    r.school = 5;
    r.friendship = 90;
    CHECK_EQ(negotiation_chance(hs_negotiation_odds(h)), 25);
}

static void test_tries_and_funds()
{
    world_before_draft(17);
    CHECK_EQ(draft_univ_freshmen(), 1);
    start_univ_negotiations();
    CHECK_EQ(negotiation_tries, 3);
    facility_defs[SCOUT_FACILITY].owned[player_university] = 1;
    start_univ_negotiations();
    CHECK_EQ(negotiation_tries, 5);
    facility_defs[SCOUT_FACILITY].owned[player_university] = 0;
    start_univ_negotiations();
    universities[player_university].funds = 12;
    int h = 0;
    while (high_school_runners[h].grade != 3 || !univ_negotiable(h))
        ++h;
    CHECK_EQ(univ_try_refusal(), TRY_ALLOWED);
    make_univ_try(h);
    CHECK_EQ(univ_try_refusal(), TRY_ALLOWED);
    make_univ_try(h);
    CHECK_EQ(universities[player_university].funds, 2);
    CHECK_EQ(univ_try_refusal(), TRY_NO_FUNDS);
    CHECK_EQ(negotiation_counts[h], 2);
    universities[player_university].funds = 100;
    make_univ_try(h);
    CHECK_EQ(univ_try_refusal(), TRY_NONE_LEFT);
    start_hs_negotiations();
    CHECK_EQ(negotiation_tries, 5);
    CHECK_EQ(negotiation_counts[h], 0);
}

static int committed_of_player(int skip)
{
    for (int h = 0; h < HS_RUNNERS; ++h)
        if (h != skip && high_school_runners[h].grade == 3 &&
            high_school_runners[h].destination_university == player_university)
            return h;
    return -1;
}

static void test_univ_success()
{
    world_before_draft(18);
    CHECK_EQ(draft_univ_freshmen(), 1);
    start_univ_negotiations();

    // Won from a rival: the player's slot takes him, the rival's slot the
    // fastest free graduate, who may be the one given up.
    int n = -1;
    for (int h = 0; h < HS_RUNNERS && n < 0; ++h)
        if (high_school_runners[h].grade == 3 && high_school_runners[h].destination_university >= 0 &&
            high_school_runners[h].destination_university != player_university)
            n = h;
    int d = committed_of_player(-1);
    int rival = high_school_runners[n].destination_university;
    int rival_slot = high_school_runners[n].destination_runner_slot;
    int slot = high_school_runners[d].destination_runner_slot;
    // The given-up graduate is the fastest free one: he goes to the rival.
    high_school_runners[d].best_5000 = 1;
    university_runners[slot].base_running_power = 90000;   // reduced by the first occupant
    high_school_runners[n].base_running_power = 200000;
    negotiation_signed[n] = 1;
    apply_univ_success(n, d);
    CHECK(counts_are_full());
    CHECK_EQ(university_runner_hs_careers[slot].id, n);
    CHECK_EQ(university_runners[slot].university, player_university);
    CHECK_EQ(high_school_runners[n].destination_university, player_university);
    CHECK_EQ(high_school_runners[n].destination_runner_slot, slot);
    CHECK_EQ(university_runner_hs_careers[rival_slot].id, d);
    CHECK_EQ(high_school_runners[d].destination_university, rival);
    CHECK_EQ(high_school_runners[d].destination_runner_slot, rival_slot);
    // The slot starts again from its created base power, not the first occupant's.
    CHECK(university_runners[slot].base_running_power == REFERENCE_BASE_POWER - provisional_limit);

    // Won without a destination: only the player's slot changes.
    int free = -1;
    for (int h = 0; h < HS_RUNNERS && free < 0; ++h)
        if (high_school_runners[h].grade == 3 && high_school_runners[h].destination_university == -1)
            free = h;
    int d2 = committed_of_player(n);
    int slot2 = high_school_runners[d2].destination_runner_slot;
    apply_univ_success(free, d2);
    CHECK(counts_are_full());
    CHECK_EQ(high_school_runners[d2].destination_university, -1);
    CHECK_EQ(university_runner_hs_careers[slot2].id, free);
    int committed = 0;
    for (int h = 0; h < HS_RUNNERS; ++h)
        committed += high_school_runners[h].destination_university != -1;
    CHECK_EQ(committed, UNIV_FRESHMEN);
}

static void test_hs_draw_and_success()
{
    world_before_draft(19);
    shift_hs_grades_for_draw();
    game_mode = 0;
    CHECK_EQ(draft_hs_freshmen(), 1);
    CHECK_EQ(hs_draft_fame[7], high_schools[7].fame);
    // Fastest first-year drawn first.
    int fastest = hs_sort_ids[0];
    for (int h = 0; h < HS_RUNNERS; ++h)
        if (high_school_runners[h].grade == 1)
            CHECK(high_school_runners[h].entry_1500 >= high_school_runners[fastest].entry_1500);

    start_hs_negotiations();
    int n = -1, d = -1;
    for (int h = 0; h < HS_RUNNERS; ++h) {
        const HighSchoolRunner& r = high_school_runners[h];
        if (r.grade != 1)
            continue;
        if (n < 0 && r.school != player_high_school)
            n = h;
        if (d < 0 && r.school == player_high_school)
            d = h;
    }
    int from = high_school_runners[n].school;
    apply_hs_success(n, d);
    CHECK_EQ(high_school_runners[n].school, player_high_school);
    CHECK_EQ(high_school_runners[d].school, from);
    CHECK_EQ(negotiation_signed[n], 1);
    CHECK_EQ(hs_negotiable(n), 0);
    CHECK_EQ(check_hs_first_year_counts(), 1);

    // A school left with four fails the check with its name.
    high_school_runners[d].school = player_high_school;
    fake::drawn_text.clear();
    CHECK_EQ(check_hs_first_year_counts(), 0);
    CHECK(!fake::drawn_text.empty() && fake::drawn_text.back().find("School") != std::string::npos);
    game_mode = 0;
}

int main()
{
    test_sort_and_wide_draws();
    test_enrolment_and_destinations();
    test_draw_weights();
    test_affiliate_transfer();
    test_count_checks();
    test_odds_table();
    test_tries_and_funds();
    test_univ_success();
    test_hs_draw_and_success();
    return check_summary();
}
