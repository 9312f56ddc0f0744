// The high-school step engine and leg books on a field laid down by hand.
// The runners of a leg are alike, so no draw can change a pack (a member is
// never faster or slower than his leader) and the step times follow from the
// formulas alone: the solo term from step 2, the repay window and its 0.999 s
// floor, packs only on legs over 30 steps and up to int(5L/6), the 7 s gap of
// the first half of leg 1, the final stretch, the cold above 700 m and the
// experience of earlier grades. Then the leg books: 899.4 s and 899.9 s both
// count 899 with the faster first, and only a leg winner enters an area book.
#include <cmath>
#include <cstring>

#include "core/runner_model.h"
#include "core/settings.h"
#include "entry/hs_lineups.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "tests/check.h"
#include "tests/temp_runtime.h"

static int pool(int school, int slot)
{
    return slot * NUM_HIGH_SCHOOLS + school;
}

static bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-9 * (1 + std::fabs(b));
}

// `schools` schools of prefecture k (region k), each with runner slot l on
// leg l at grade 1; flat legs of L steps; fair weather; attributes at 50.
static void lay_down(int schools, int legs, int L)
{
    hs_race = &hs_races[HS_NATIONAL_EKIDEN];
    hs_race_area = 0;
    current_year = 3;
    current_temperature = 0;
    current_wind = 0;
    for (int i = 0; i < 4; ++i)
        bl_settings[i] = 1;
    group_debt_factor = 1.0;
    surge_debt_factor = 1.0;
    course_leg_count = legs;
    for (int l = 0; l < MAX_LEGS; ++l) {
        course_leg_length[l] = l < legs ? L : 0;
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            course_slopes[l][s] = 0.0;
    }
    hs_race_team_count = schools;
    hs_race_runner_count = 0;
    for (int k = 0; k < schools; ++k) {
        HighSchool& h = high_schools[k];
        std::snprintf(h.name, NAME_LEN, "S%d", k);
        h.prefecture = k;
        h.race_team_time = 0.0;
        h.target_place = 200;
        for (int l = 0; l < MAX_LEGS; ++l)
            for (int st = 0; st < MAX_LEG_STEPS; ++st)
                h.step_team_time[l][st] = NO_TIME_D;
        hs_race_school_ids[k] = k;
        prefectures[k].region = k % NUM_REGIONS;
        for (int l = 0; l < MAX_LEGS; ++l) {
            h.national_leg_records.time[l] = NO_RECORD;
            prefectures[k].national_leg_records.time[l] = NO_RECORD;
            regions[k % NUM_REGIONS].national_leg_records.time[l] = NO_RECORD;
        }
    }
    for (int slot = 0; slot < legs; ++slot)
        for (int k = 0; k < schools; ++k) {
            int p = pool(k, slot);
            HighSchoolRunner& r = high_school_runners[p];
            std::snprintf(r.name, NAME_LEN, "R%d", p);
            r.school = k;
            r.grade = 1;
            r.curve_a = 0.0;
            r.curve_b = 0.17;
            r.injured = 0;
            r.fatigue = 0;
            r.condition = 100;
            r.willpower = r.charisma = r.uphill = r.downhill = r.solo_running = 50;
            r.wind_tolerance = r.heat_tolerance = r.cold_tolerance = 100;
            for (int g = 0; g < HS_GRADES; ++g)
                r.national_leg[g] = NO_PLACE;
            r.national_leg[0] = slot;
            race_analysis[p] = RaceAnalysisRecord{};
            hs_race_runner_ids[hs_race_runner_count++] = p;
        }
}

static double own_time(double d)
{
    return apply_hs_time_curve(0.17 * d, d);
}

// 100 m at the pace of the whole leg.
static double flat_step(int L)
{
    double d = L * 100.0;
    return 100.0 / (d / own_time(d));
}

static double final_delta(int L)
{
    double d = L * 100.0, d8 = L * 0.125 * 100.0;
    return 100.0 / (d8 / own_time(d8)) - 100.0 / (d / own_time(d));
}

static void run_leg(int l)
{
    for (int s = 0; s < course_leg_length[l]; ++s)
        run_hs_race_step(l, s);
}

// A leg of 30 steps: alone from start to end, the solo term from step 2,
// the debt repaid over steps 21..24, the final stretch after step 28.
static void short_leg_alone()
{
    lay_down(2, 1, 30);
    prepare_hs_race_leg(0);
    HighSchoolRunner& a = high_school_runners[pool(0, 0)];
    HighSchoolRunner& b = high_school_runners[pool(1, 0)];
    a.early_push_debt = 10.0;
    b.early_push_debt = 0.999;
    run_leg(0);
    const double w = flat_step(30);
    const double solo = w * 1.015;
    for (int s = 0; s < 30; ++s) {
        CHECK_EQ(a.step_group[0][s], 0);
        CHECK_EQ(b.step_group[0][s], 0);
        double want_b = s < 2 ? w : solo;
        if (s > 28)
            want_b += final_delta(30);
        CHECK(near(b.step_time[0][s], want_b));
        double want_a = want_b + (s >= 21 && s <= 24 ? 2.5 : 0.0);
        CHECK(near(a.step_time[0][s], want_a));
    }
    CHECK(near(a.early_push_debt, 0.0));
    CHECK(near(b.early_push_debt, 0.999));
    CHECK(near(race_analysis[pool(0, 0)].solo_effect, 28 * (solo - w)));
    CHECK(near(race_analysis[pool(1, 0)].spurt_effect, final_delta(30)));
    CHECK(near(a.national_leg_time[0], high_schools[0].race_team_time));
    CHECK(near(high_schools[1].step_team_time[0][29], b.step_time[0][29]));
}

// A leg of 40 steps, school 1 starting `behind` seconds after school 0: a
// pack on the first half when within 7 s, none after int(5L/6) = 33.
static void pack_gap(double behind, int packed)
{
    lay_down(2, 1, 40);
    high_schools[1].race_team_time = behind;
    prepare_hs_race_leg(0);
    run_hs_race_step(0, 0);
    const HighSchoolRunner& a = high_school_runners[pool(0, 0)];
    const HighSchoolRunner& b = high_school_runners[pool(1, 0)];
    CHECK_EQ(a.step_group[0][0], packed);
    CHECK_EQ(b.step_group[0][0], packed);
    if (packed) {
        // the follower runs 0.01 s behind the leader's clock
        CHECK(near(high_schools[1].race_team_time, high_schools[0].race_team_time + 0.01));
        CHECK_EQ(a.group_leader, 1);
    }
    for (int s = 1; s < 40; ++s)
        run_hs_race_step(0, s);
    CHECK_EQ(a.step_group[0][33], packed);
    CHECK_EQ(a.step_group[0][34], 0);
    CHECK_EQ(b.step_group[0][39], 0);
}

// Extreme cold from the step that starts above 700 m: a 25 % climb gains
// 25 m a step, so steps 29..39 of a 40-step first leg (step 28 starts at 700 m).
static void cold_above_700m()
{
    lay_down(1, 1, 40);
    current_temperature = 4;
    for (int s = 0; s < 40; ++s)
        course_slopes[0][s] = 0.25;
    high_school_runners[pool(0, 0)].cold_tolerance = 0;
    prepare_hs_race_leg(0);
    run_leg(0);
    double v = 4000.0 / own_time(4000.0);
    double climb = 100 / ((1 - (0.044 - 50 * 1.7e-4 * 0.65) * 0.25 / 0.01) * v);
    CHECK(near(race_analysis[pool(0, 0)].cold_effect, 11 * climb * 0.05));
    CHECK(near(race_analysis[pool(0, 0)].uphill_effect, 40 * (climb - 100 / v)));
}

// A third-year who ran leg 1 in his first year and leg 3 in his second runs
// leg 1 again: -0.1 % for each earlier leg, -0.2 % more for the same leg.
static void experience()
{
    lay_down(1, 1, 20);
    HighSchoolRunner& r = high_school_runners[pool(0, 0)];
    r.grade = 3;
    r.national_leg[0] = 0;
    r.national_leg[1] = 2;
    r.national_leg[2] = 0;
    prepare_hs_race_leg(0);
    run_hs_race_step(0, 0);
    CHECK(near(r.step_time[2][0], flat_step(20) * (1 - 0.004)));
}

// Two runners of leg 1 with 899.4 s and 899.9 s, the slower arriving first:
// both enter the empty book at 899 s, the faster first, and only he holds
// the leg record; the runner-up beats his prefecture's record but only the
// leg winner enters an area book, while both enter their schools' own.
static void leg_books()
{
    lay_down(2, 1, 2);
    for (int k = 0; k < TOP10; ++k)
        hs_record_book.national_leg_top10.time[0][k] = NO_RECORD;
    prefectures[1].national_leg_records.time[0] = 950;
    leg_record_broken[0] = 0;
    int fast = pool(1, 0), slow = pool(0, 0);
    high_school_runners[fast].national_leg_time[0] = 899.4;
    high_school_runners[slow].national_leg_time[0] = 899.9;
    hs_step_order[0] = slow;
    hs_step_order[1] = fast;
    hs_leg_runner_count = 2;
    record_hs_leg_results(0);

    const HsLegTopTen& book = hs_record_book.national_leg_top10;
    CHECK_EQ(book.time[0][0], 899);
    CHECK_EQ(book.time[0][1], 899);
    CHECK(std::strcmp(book.name[0][0], high_school_runners[fast].name) == 0);
    CHECK(std::strcmp(book.name[0][1], high_school_runners[slow].name) == 0);
    CHECK_EQ(book.year[0][1], 3);
    CHECK_EQ(book.time[0][2], NO_RECORD);
    CHECK_EQ(leg_record_broken[0], 1);
    CHECK(std::strcmp(leg_record_split_holders[0], high_school_runners[fast].name) == 0);
    CHECK_EQ(high_school_runners[fast].national_leg_place[0], 0);
    CHECK_EQ(high_school_runners[slow].national_leg_place[0], 1);

    // area books: the winner's prefecture (1) and region (1), not the runner-up's (0)
    CHECK_EQ(prefectures[1].national_leg_records.time[0], 899);
    CHECK(std::strcmp(prefectures[1].national_leg_records.holder_school[0], "S1") == 0);
    CHECK_EQ(regions[1].national_leg_records.time[0], 899);
    CHECK_EQ(prefectures[0].national_leg_records.time[0], NO_RECORD);
    CHECK_EQ(regions[0].national_leg_records.time[0], NO_RECORD);
    CHECK_EQ(high_schools[0].national_leg_records.time[0], 899);
    CHECK_EQ(high_schools[1].national_leg_records.time[0], 899);

    // an equal time later never replaces a record
    prefectures[1].national_leg_records.year[0] = 1;
    high_school_runners[fast].national_leg_time[0] = 899.0;
    hs_step_order[0] = fast;
    hs_leg_runner_count = 1;
    leg_record_broken[0] = 0;
    record_hs_leg_results(0);
    CHECK_EQ(prefectures[1].national_leg_records.year[0], 1);
    CHECK_EQ(leg_record_broken[0], 0);
    CHECK_EQ(book.time[0][2], 899);
}

// Ranking and the prefecture flags: a tie at places 6 and 7 goes to the
// lower school number, which keeps the regional entry.
static void prefecture_flags_with_tie()
{
    lay_down(8, 1, 2);
    hs_race = &hs_races[HS_PREFECTURE_QUALIFIER];
    const double times[8] = {1000, 990, 1010, 1040, 1020, 1040, 1050, 980};
    for (int k = 0; k < 8; ++k) {
        high_schools[k].race_team_time = times[k];
        high_schools[k].qualified_national = high_schools[k].qualified_regional = 1 - k % 2;
    }
    rank_hs_race_field();
    const int want[8] = {7, 1, 0, 2, 4, 3, 5, 6};   // 3 and 5 tie at places 6 and 7
    for (int k = 0; k < 8; ++k) {
        CHECK_EQ(school_order[k], want[k]);
        CHECK_EQ(high_schools[want[k]].prefecture_history.place_by_year[0], k);
    }
    set_prefecture_qualification();
    for (int k = 0; k < 8; ++k) {
        CHECK_EQ(high_schools[want[k]].qualified_national, k == 0);
        CHECK_EQ(high_schools[want[k]].qualified_regional, k < 6);
    }
}

// The regional berth passes down the order to the first school without one;
// region 0 clears last season's berths first; a field of berth holders gets none.
static void regional_berths()
{
    struct Case {
        int region;
        int holders;   // bit k: the school at place k holds a national berth
        int want;      // place given the berth, -1 = none
    } cases[] = {
        {3, 0x00, 0}, {3, 0x01, 1}, {3, 0x03, 2}, {0, 0x01, 1}, {5, 0x3F, -1},
    };
    for (const Case& c : cases) {
        lay_down(6, 1, 2);
        hs_race = &hs_races[HS_REGIONAL_MEET];
        high_schools[100].berth_via_regional = 1;   // last season's, outside the field
        for (int k = 0; k < 6; ++k) {
            school_order[k] = 5 - k;
            high_schools[5 - k].qualified_national = c.holders >> k & 1;
            high_schools[5 - k].berth_via_regional = 0;
        }
        give_regional_berth(c.region);
        int given = -1, berths = 0;
        for (int k = 0; k < 6; ++k) {
            const HighSchool& h = high_schools[5 - k];
            if (h.berth_via_regional == 1)
                given = given < 0 ? k : 99;
            berths += h.qualified_national;
        }
        CHECK_EQ(given, c.want);
        CHECK_EQ(berths, __builtin_popcount(c.holders) + (c.want >= 0));
        CHECK_EQ(high_schools[100].berth_via_regional, c.region == 0 ? 0 : 1);
    }
}

// Every school's fame in a prefecture qualifier: 10 - place / max(1, n / 10).
static void every_school_fame_table()
{
    struct Case {
        int n;
        int places[6];
        int fame[6];
    } cases[] = {
        {7, {0, 1, 6, 7, 9, 10}, {10, 9, 4, 3, 1, 0}},
        {25, {0, 1, 2, 3, 19, 20}, {10, 10, 9, 9, 1, 0}},
        {179, {0, 16, 17, 100, 169, 170}, {10, 10, 9, 5, 1, 0}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 6; ++i)
            CHECK_EQ(every_school_fame(c.places[i], c.n), c.fame[i]);
}

// Only the race of the player's area has its prediction, view and career block.
static void player_area()
{
    player_high_school = 5;
    high_schools[5].prefecture = 12;
    prefectures[12].region = 4;
    CHECK_EQ(hs_race_in_player_area(hs_races[HS_PREFECTURE_QUALIFIER], 12), 1);
    CHECK_EQ(hs_race_in_player_area(hs_races[HS_PREFECTURE_QUALIFIER], 11), 0);
    CHECK_EQ(hs_race_in_player_area(hs_races[HS_REGIONAL_MEET], 4), 1);
    CHECK_EQ(hs_race_in_player_area(hs_races[HS_REGIONAL_MEET], 3), 0);
    CHECK_EQ(hs_race_in_player_area(hs_races[HS_NATIONAL_EKIDEN], 0), 1);
    CHECK_EQ(hs_race_in_player_area(hs_races[HS_SPRING_EKIDEN], 0), 1);
}

// A leg of no steps and a race without a field: nothing divides by zero,
// nothing is written.
static void empty_cases()
{
    lay_down(2, 2, 0);
    course_leg_length[1] = 3;
    prepare_hs_race_leg(0);
    CHECK_EQ(hs_leg_runner_count, 0);
    record_hs_leg_results(0);
    prepare_hs_race_leg(1);
    CHECK_EQ(hs_leg_runner_count, 2);
    for (int s = 0; s < 3; ++s)
        run_hs_race_step(1, s);
    CHECK(std::isfinite(high_schools[0].race_team_time) && high_schools[0].race_team_time > 0.0);

    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        high_schools[s].qualified_national = 0;
    std::remove("data/kako/ekidenkoukou/hikakukiroku_last.dat");
    race_simulated = 0;
    run_national_hs_ekiden();
    CHECK_EQ(hs_race_team_count, 0);
    CHECK_EQ(race_simulated, 0);
    CHECK(std::fopen("data/kako/ekidenkoukou/hikakukiroku_last.dat", "rb") == nullptr);
}

// A school without a runner on a leg: the leg runs with the others only, and
// its summary entries of that leg are empty; after the leg it stands last.
static void missing_leg_runner()
{
    lay_down(3, 2, 4);
    high_school_runners[pool(1, 1)].national_leg[0] = NO_PLACE;
    for (int l = 0; l < 2; ++l) {
        prepare_hs_race_leg(l);
        CHECK_EQ(hs_leg_runner_count, l == 0 ? 3 : 2);
        for (int s = 0; s < 4; ++s)
            run_hs_race_step(l, s);
        record_hs_leg_results(l);
    }
    for (int k = 0; k < 3; ++k)
        high_schools[k].national_history.place_by_year[0] = k;
    build_hs_race_summaries();
    CHECK_EQ(hs_summary_runner_names[1][1][0], 0);
    CHECK_EQ(hs_summary_runner_grades[1][1], 0);
    CHECK_EQ(hs_summary_leg_places[1][1], NO_PLACE);
    CHECK_EQ(hs_summary_leg_times[1][1], NO_TIME_D);
    CHECK_EQ(hs_summary_places_after_leg[1][1], 2);
    CHECK_EQ(hs_summary_leg_places[0][1] + hs_summary_leg_places[2][1], 1);
    CHECK(std::strcmp(hs_summary_runner_names[2][1], high_school_runners[pool(2, 1)].name) == 0);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    short_leg_alone();
    pack_gap(6.9, 1);
    pack_gap(7.1, 0);
    cold_above_700m();
    experience();
    leg_books();
    prefecture_flags_with_tie();
    regional_berths();
    every_school_fame_table();
    player_area();
    empty_cases();
    missing_leg_runner();
    return check_summary();
}
