// The university track meets and road races on a small seeded world: meet
// times, rankings, league places and points, the record books, the
// computer's entries, the qualifier's team score and field, and whole road
// races on the shipped courses in holiday mode.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/runner_model.h"
#include "core/world.h"
#include "meets/meet_common.h"
#include "meets/univ_meets.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/read_file.h"
#include "tests/temp_runtime.h"
#include "tests/univ_meet_fixture.h"

namespace fs = std::filesystem;

static bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * (1.0 + std::fabs(b));
}

static long long file_size(const char* path)
{
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : (long long)n;
}

static std::string text_of(const char* path)
{
    std::string out;
    read_file(path, out);
    return out;
}

// The file holds text (a chronicle line, CP932 like the game's literals).
static bool file_has(const char* path, const char* text)
{
    return text_of(path).find(text) != std::string::npos;
}

// ---- meet times ---------------------------------------------------------------------------

static void test_meet_time_formula()
{
    struct Case {
        int injured, wind, temperature;
        double g_weather;   // wind and heat terms for wind_tolerance 40, heat_tolerance 70
    } cases[] = {
        {0, 0, 0, 0.0},
        {1, 0, 0, 0.0},
        {0, 2, 0, 60 * 1.5e-4 + 0.005},
        {0, 0, 3, 30 * 3e-4 + 0.015},
        {1, 4, 1, 60 * 5e-4 + 0.03 + 30 * 5e-5},
        {0, 1, 4, 60 * 5e-5},   // 極寒: no heat term, and no cold term on a track
    };
    for (const Case& c : cases) {
        make_univ_meet_world(3);
        set_meet_date(7, 5);
        current_wind = c.wind;
        current_temperature = c.temperature;
        UniversityRunner& r = university_runners[45];
        r.meet5000_entry = 1;
        r.curve_a = 1.2e-6;
        r.curve_b = 0.16;
        r.injured = c.injured;
        r.condition = 90;
        r.fatigue = 20;
        r.wind_tolerance = 40;
        r.heat_tolerance = 70;
        r.spurt = 50;
        run_univ_5000m_meet();
        double b = 1.2e-6 * 25e6 + 0.16 * 5000;
        double g = (c.injured ? 0.2 : 0.0) + 10 * 3e-4 + 20 * 3e-4 + c.g_weather;
        CHECK(near(r.meet_time, b * (1 + g) + compute_distance_offset(5000) - 50 * 16 / 49.0));
        CHECK(near(r.leg_base_speed, 5000 / b));
        CHECK_EQ(r.fatigue, 30);
        CHECK_EQ(r.recent_5000, trunc_to_int(r.meet_time));
        CHECK_EQ(university_sort_ids[0], 45);
        CHECK_EQ(race_simulated, 1);
    }
}

// The half's time adds the tenacity term and takes the offset at 21097 m; the
// resort half (August 15) adds 3 fatigue.
static void test_half_meet_time()
{
    make_univ_meet_world(4);
    set_meet_date(8, 15);
    current_wind = 3;
    current_temperature = 4;
    UniversityRunner& r = university_runners[45];
    r.half_meet_entry = 1;
    r.curve_a = 1.2e-6;
    r.curve_b = 0.16;
    r.injured = 0;
    r.condition = 80;
    r.fatigue = 10;
    r.wind_tolerance = 30;
    r.tenacity = 40;
    r.spurt = 70;
    run_univ_half_meet();
    const double d = 21097.5;
    double t0 = 1.2e-6 * d * d + 0.16 * d;
    double g = 20 * 3e-4 + 10 * 3e-4 + 70 * 3e-4 + 0.015;
    CHECK(near(r.meet_time, t0 * (1 + g) + 59 * 1.8665819387755103 - 70 * 16 / 49.0 + compute_distance_offset(21097)));
    CHECK_EQ(r.fatigue, 13);
    CHECK_EQ(r.recent_half, trunc_to_int(r.meet_time));
}

// ---- league meet --------------------------------------------------------------------------

static void test_league_meet()
{
    make_univ_meet_world(5);
    set_meet_date(5, 5);
    league_division[5] = 7;   // out of range: no place, no points
    for (int u = 0; u < 12; ++u)
        for (int slot = 0; slot < 5; ++slot)
            university_runners[slot * NUM_UNIVERSITIES + u].meet5000_entry = 1;
    // Three runners of university 0 (division 1) far ahead of everyone.
    for (int slot = 0; slot < 3; ++slot) {
        university_runners[slot * NUM_UNIVERSITIES].curve_a = 0.5e-6;
        university_runners[slot * NUM_UNIVERSITIES].curve_b = 0.13;
    }
    // Two identical entrants of university 9: the lower pool index first.
    university_runners[9] = university_runners[49];
    std::snprintf(university_runners[9].name, NAME_LEN, "Twin");
    league_points[0] = 99;
    int fame_before[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        fame_before[u] = universities[u].fame;
    std::remove("data/kako/nenpyou_inkare.dat");

    run_univ_5000m_meet();

    // Every slot placed, entrants first; ties by pool index.
    int n = 60;
    for (int k = 0; k < UNIV_RUNNERS; ++k)
        CHECK_EQ(university_runners[university_sort_ids[k]].meet_place, k);
    for (int k = 0; k < n; ++k)
        CHECK(university_sort_keys[k] < NO_TIME_D);
    CHECK_EQ(university_sort_keys[n], NO_TIME_D);
    CHECK(university_runners[9].meet_place < university_runners[49].meet_place);
    CHECK_EQ(university_runners[9].meet_time, university_runners[49].meet_time);

    // League places by division, points and fame to each division's first eight.
    int count[5] = {}, points[NUM_UNIVERSITIES] = {};
    for (int k = 0; k < n; ++k) {
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        int g = r.grade - 1;
        CHECK(near(r.league_5000_time[g], r.meet_time));
        if (r.university == 5) {
            CHECK_EQ(r.league_5000_place[g], -5);
            continue;
        }
        int d = league_division[r.university];
        CHECK_EQ(r.league_5000_place[g], d * 10000 + count[d]);
        if (count[d] < 8)
            points[r.university] += 8 - count[d];
        ++count[d];
    }
    // University 0's three runners take division 1's first three places.
    CHECK_EQ(points[0], 21);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        CHECK_EQ(league_points[u], points[u]);
        CHECK_EQ(universities[u].fame - fame_before[u], points[u]);
    }
    CHECK_EQ(league_points[5], 0);
    for (int k = 0; k < 3; ++k)
        CHECK_EQ(university_runners[university_sort_ids[k]].league_5000_place[0], 10000 + k);

    // The league chronicle: four headings; the coach career of university 30
    // (division 3, no entrant) has nobody among the first eight.
    std::string inkare = text_of("data/kako/nenpyou_inkare.dat");
    CHECK_EQ((long long)inkare.size(), 113LL * (4 + 32 + 1));
    CHECK(file_has("data/kantokukeireki.dat", "Univ30大学は8位以内なし"));
    CHECK(file_has("data/kako/nenpyou_univ0.dat", "1位 Univ00大学"));
}

static void test_empty_meet()
{
    make_univ_meet_world(6);
    set_meet_date(5, 5);
    league_points[3] = 7;
    personal_best_runners[0] = 12;
    std::remove("data/kako/nenpyou_inkare.dat");
    run_univ_5000m_meet();
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        CHECK_EQ(university_runners[p].meet_place, p);
    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        CHECK_EQ(personal_best_runners[k], -1);
    CHECK_EQ(league_points[3], 0);
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(file_size("data/kako/nenpyou_inkare.dat"), 113LL * 5);
    CHECK(file_has("data/kako/nenpyou_univ7.dat", "Univ07大学は8位以内なし"));

    // The 10000 m league meet adds to the points; its time trial leaves them.
    make_univ_meet_world(6);
    set_meet_date(5, 15);
    league_points[3] = 7;
    run_univ_10000m_meet();
    CHECK_EQ(league_points[3], 7);
}

// The league half of May 25 and the totals: ten a division before and after,
// two up and two down, fame, the title, seasons and best finishes.
static void test_league_half_and_totals()
{
    int first_in_tie[2] = {0, 0};
    for (int seed = 0; seed < 12; ++seed) {
        make_univ_meet_world(30 + seed);
        set_meet_date(5, 25);
        platform_seed_rand(seed);
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            league_points[u] = 100 - u;   // before the half: lower numbers ahead
            league_best_finish[u] = u == 22 ? 30001 : u == 26 ? 40001 : 0;
            league_division1_titles[u] = 0;
            league_seasons_division1[u] = league_seasons_division3[u] = 0;
        }
        // Universities 0 and 4 (division 1) tie for the lead; nobody runs the half.
        league_points[4] = league_points[0];
        int fame_before[NUM_UNIVERSITIES];
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            fame_before[u] = universities[u].fame;
        run_univ_half_meet();
        CHECK_EQ(race_simulated, 1);
        int per_division[5] = {};
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            CHECK_EQ(league_points[u], 0);
            CHECK_EQ(league_standing_places[u], 0);
            CHECK_EQ(previous_league_division[u], u % 4 + 1);
            CHECK_EQ(previous_league_points[u], u == 4 ? 100 : 100 - u);
            if (league_division[u] >= 1 && league_division[u] <= 4)
                ++per_division[league_division[u]];
        }
        for (int d = 1; d <= 4; ++d)
            CHECK_EQ(per_division[d], 10);
        int leader = previous_league_place[0] == 1 ? 0 : 4;
        ++first_in_tie[leader == 0 ? 0 : 1];
        CHECK_EQ(previous_league_place[leader], 1);
        CHECK_EQ(previous_league_place[leader == 0 ? 4 : 0], 2);
        CHECK_EQ(league_division1_titles[leader], 1);
        CHECK_EQ(universities[leader].fame - fame_before[leader], 150);
        CHECK_EQ(universities[8].fame - fame_before[8], 80);   // third
        CHECK_EQ(universities[36].fame - fame_before[36], 0);  // tenth
        // Division 3 (2, 6, 10 ...): 2 and 6 go up, 34 and 38 down.
        CHECK_EQ(league_division[2], 2);
        CHECK_EQ(league_division[6], 2);
        CHECK_EQ(league_division[10], 3);
        CHECK_EQ(league_division[34], 4);
        CHECK_EQ(league_division[3], 3);    // division 4's first moves up
        CHECK_EQ(league_division[39], 4);   // division 4's last stays
        CHECK_EQ(league_division[0] + league_division[4], 2);   // division 1's first two stay
        CHECK_EQ(league_division[32], 2);   // division 1's ninth goes down
        // The worked example: 22 finishes 6th in division 3; 26 had 40001.
        CHECK_EQ(previous_league_place[22], 6);
        CHECK_EQ(league_best_finish[22], 30001);
        CHECK_EQ(league_best_finish[26], 30007);
        CHECK_EQ(league_best_finish[1], 20001);
        CHECK_EQ(league_seasons_division3[2], 1);
        CHECK_EQ(league_seasons_division1[2], 0);
    }
    // The tie fell both ways over the seeds.
    CHECK(first_in_tie[0] > 0 && first_in_tie[1] > 0);
    CHECK(file_has("data/kako/nenpyou_univ32.dat", "Univ32大学は2部へ降格"));
    CHECK(file_has("data/kako/nenpyou_univ8.dat", "Univ08大学は1部残留"));
    CHECK(file_has("data/kako/nenpyou_univ2.dat", "Univ02大学は2部へ昇格"));
    CHECK(file_has("data/kako/nenpyou_inkare.dat", "大学 対校戦4部総合成績"));
}

// ---- the record books --------------------------------------------------------------------

static double table_times[UNIV_RUNNERS];

static double table_time(int p)
{
    return table_times[p];
}

// Five entrants laid down in ranking order with their times.
static void lay_ranking(const int (&ids)[5], const double (&times)[5])
{
    for (int k = 0; k < 5; ++k) {
        university_sort_ids[k] = ids[k];
        table_times[ids[k]] = times[k];
    }
}

static void test_record_books()
{
    make_univ_meet_world(7);
    player_university = 1;
    for (int m = 0; m < TOP10; ++m)
        track5000_top10_time[m] = 800 + 10 * m;   // 800, 810 .. 890
    track5000_record_time = 850;
    // Ranking: a second-year of university 2 at 805.9 (faster than the
    // first-year record), a first-year of university 1 at 810.5 (equal to
    // entry 1 in whole seconds), a first-year of university 3 at 820 (equal
    // to its own record), two more of university 1 at 845.
    int ids[5] = {442, 1, 83, 41, 121};
    double times[5] = {805.9, 810.5, 820.0, 845.2, 845.7};
    CHECK_EQ(university_runners[442].grade, 2);
    CHECK_EQ(university_runners[1].grade, 1);
    university_runners[1].best_5000 = 810;   // equal: no personal best
    university_runners[41].best_5000 = 900;
    university_runners[121].best_5000 = 900;
    universities[3].track_records[0].time = 820;
    lay_ranking(ids, times);
    record_univ_meet_times(TRACK_5000, 5, table_time);

    CHECK_EQ(track5000_top10_time[0], 800);
    CHECK_EQ(track5000_top10_time[1], 805);
    CHECK_EQ(track5000_top10_time[2], 810);
    CHECK_EQ(track5000_top10_time[3], 810);
    CHECK(std::strcmp(track5000_top10_runner[3], university_runners[1].name) == 0);
    CHECK_EQ(track5000_top10_grade[3], 1);
    CHECK_EQ(track5000_top10_month[1], current_month);
    // The first grade-1 runner of the ranking below the record sets it.
    CHECK_EQ(track5000_record_time, 810);
    CHECK(std::strcmp(track5000_record_runner, university_runners[1].name) == 0);
    CHECK(std::strcmp(track5000_record_team, "Univ01") == 0);
    // Own records: each university's fastest; an equal time replaces nothing.
    CHECK_EQ(universities[1].track_records[0].time, 810);
    CHECK_EQ(universities[1].freshman_track_records[0].time, 810);
    CHECK_EQ(universities[2].track_records[0].time, 805);
    CHECK_EQ(universities[2].track_records[0].grade, 2);
    CHECK_EQ(universities[2].freshman_track_records[0].time, NO_RECORD);
    CHECK_EQ(universities[3].track_records[0].time, 820);
    CHECK_EQ(universities[3].track_records[0].grade, 0);
    CHECK_EQ(universities[3].freshman_track_records[0].time, 820);
    // Personal bests of the player's university in pool order: 41, 121 (1 tied).
    CHECK_EQ(personal_best_runners[0], 41);
    CHECK_EQ(personal_best_runners[1], 121);
    CHECK_EQ(personal_best_runners[2], -1);
    CHECK_EQ(university_runners[41].best_5000, 845);
    CHECK(university_runners[41].stability >= 51 && university_runners[41].stability <= 54);
    CHECK_EQ(university_runners[1].stability, 50);
    CHECK_EQ(university_runners[1].recent_5000, 810);
    CHECK(is_personal_best_runner(121) && !is_personal_best_runner(1));
}

// ---- the computer's entries --------------------------------------------------------------

static int entered_5000(int u)
{
    int n = 0;
    for (int slot = 0; slot < 40; ++slot)
        n += university_runners[slot * NUM_UNIVERSITIES + u].meet5000_entry;
    return n;
}

static void test_computer_entries()
{
    // Resort meets: fatigue 48 runs the 5000 m (9/5), not the 10000 m (8/25).
    make_univ_meet_world(8);
    for (UniversityRunner& r : university_runners)
        r.fatigue = 48;
    set_meet_date(9, 5);
    univ_5000m_entry_loop();
    CHECK_EQ(entered_5000(0), 40);
    CHECK_EQ(universities[0].funds, 60);
    CHECK_EQ(universities[player_university].funds, 100);   // holiday: no fee for the player
    CHECK_EQ(entry_done, 1);
    // A second call in the same turn changes nothing.
    univ_5000m_entry_loop();
    CHECK_EQ(universities[0].funds, 60);
    set_meet_date(8, 25);
    univ_10000m_entry_loop();
    int n = 0;
    for (const UniversityRunner& r : university_runners)
        n += r.meet10000_entry;
    CHECK_EQ(n, 0);

    // 5000 m time trial: only runners whose last 5000 m is their oldest race;
    // league meet: only 5000 m trainees; the player's university without funds runs nobody.
    make_univ_meet_world(9);
    set_meet_date(7, 5);
    for (UniversityRunner& r : university_runners) {
        r.fatigue = 0;
        int d5[3] = {1, 4, 5}, dh[3] = {1, 5, 5};
        std::memcpy(r.recent_5000_date, d5, sizeof d5);
        std::memcpy(r.recent_10000_date, d5, sizeof d5);
        std::memcpy(r.recent_half_date, dh, sizeof dh);
    }
    university_runners[0].recent_half_date[1] = 3;   // his half is older than his 5000 m
    university_runners[40].injured = 1;
    universities[player_university].funds = 0;
    univ_5000m_entry_loop();
    CHECK_EQ(university_runners[0].meet5000_entry, 0);
    CHECK_EQ(university_runners[40].meet5000_entry, 0);
    CHECK_EQ(university_runners[80].meet5000_entry, 1);
    CHECK_EQ(entered_5000(player_university), 0);
    CHECK_EQ(universities[player_university].funds, 0);
    CHECK_EQ(universities[1].funds, 60);
    make_univ_meet_world(9);
    set_meet_date(5, 5);
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        university_runners[p].fatigue = p % 2 ? 15 : 16;
        university_runners[p].training_target = p % 3 ? 1500 : 1565;
    }
    univ_5000m_entry_loop();
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        CHECK_EQ(university_runners[p].meet5000_entry, (p % 2 && p % 3) ? 1 : 0);

    // The qualifier: twelve by theory half time for every university without
    // a seed, an injured runner only when fewer than twelve others are fit.
    make_univ_meet_world(10);
    set_meet_date(10, 15);
    universities[4].new_year_seed = 1;
    for (int slot = 0; slot < 30; ++slot)
        university_runners[slot * NUM_UNIVERSITIES + 6].injured = 1;
    univ_5000m_entry_loop();   // nothing of it is read below
    entry_done = 0;
    new_year_qualifier_entry_loop();
    CHECK_EQ(course_leg_count, 1);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int picked = 0, injured = 0;
        double worst = 0.0;
        for (int slot = 0; slot < 40; ++slot) {
            const UniversityRunner& r = university_runners[slot * NUM_UNIVERSITIES + u];
            if (r.new_year_qualifier_entry[r.grade - 1] == 0) {
                ++picked;
                injured += r.injured;
                if (!r.injured && theory_half_time(r) > worst)
                    worst = theory_half_time(r);
            }
        }
        CHECK_EQ(picked, u == 4 ? 0 : 12);
        CHECK_EQ(universities[u].runs_new_year_qualifier, u == 4 ? 0 : 1);
        CHECK_EQ(injured, u == 6 ? 2 : 0);
        // Nobody fit and faster was left out.
        for (int slot = 0; slot < 40 && u != 4; ++slot) {
            const UniversityRunner& r = university_runners[slot * NUM_UNIVERSITIES + u];
            if (r.new_year_qualifier_entry[r.grade - 1] != 0 && !r.injured)
                CHECK(theory_half_time(r) >= worst);
        }
    }

    // The student half: grades 1 to 3, fit, fatigue at most 24, thirty at most; fees.
    make_univ_meet_world(11);
    set_meet_date(3, 5);
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        university_runners[p].fatigue = p < 80 ? 25 : 24;
    student_half_entry_loop();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int picked = 0;
        for (int slot = 0; slot < 40; ++slot) {
            const UniversityRunner& r = university_runners[slot * NUM_UNIVERSITIES + u];
            if (r.student_half_entry[r.grade - 1] == 0) {
                ++picked;
                CHECK(r.grade <= 3 && r.fatigue <= 24);
            }
        }
        CHECK_EQ(picked, 28);   // slots 2..29: 30 of grades 1-3, less the two tired ones
        CHECK_EQ(universities[u].funds, u == player_university ? 100 : 72);
    }
}

// ---- the qualifier's score and field ------------------------------------------------------

static void test_team_score()
{
    make_univ_meet_world(12);
    for (University& u : universities) {
        u.runs_new_year_qualifier = 0;
        u.race_team_time = NO_TIME_D;
        for (int s = 0; s < 2; ++s)
            u.step_team_time[0][s] = NO_TIME_D;
    }
    // University 2 with twelve runners, university 3 with nine.
    universities[2].runs_new_year_qualifier = universities[3].runs_new_year_qualifier = 1;
    universities[2].race_team_time = universities[3].race_team_time = 0.0;
    int twelve[12], nine[9];
    for (int i = 0; i < 12; ++i)
        twelve[i] = i * NUM_UNIVERSITIES + 2;
    for (int i = 0; i < 9; ++i)
        nine[i] = i * NUM_UNIVERSITIES + 3;
    // Step 0: runner twelve[0] arrives eleventh of his team; step 1: fifth.
    for (int s = 0; s < 2; ++s) {
        int n = 0;
        if (s == 0) {
            for (int i = 1; i <= 10; ++i)
                univ_step_order[n++] = twelve[i];
            univ_step_order[n++] = twelve[0];
            univ_step_order[n++] = twelve[11];
        } else {
            for (int i = 1; i <= 4; ++i)
                univ_step_order[n++] = twelve[i];
            univ_step_order[n++] = twelve[0];
            for (int i = 5; i <= 11; ++i)
                univ_step_order[n++] = twelve[i];
        }
        for (int i = 0; i < 9; ++i)
            univ_step_order[n++] = nine[i];
        univ_leg_runner_count = n;
        for (int i = 0; i < 12; ++i)
            university_runners[twelve[i]].current_step_time = 20.0 + i;
        for (int i = 0; i < 9; ++i)
            university_runners[nine[i]].current_step_time = 19.0;
        add_qualifier_team_scores(0, s);
    }
    double step0 = 0.0, step1 = 0.0;
    for (int i = 1; i <= 10; ++i)
        step0 += 20.0 + i;
    for (int i = 0; i <= 9; ++i)
        step1 += 20.0 + i;
    CHECK(near(universities[2].step_team_time[0][0], step0));
    CHECK(near(universities[2].step_team_time[0][1], step1));
    CHECK(near(universities[2].race_team_time, step0 + step1));
    // Fewer than ten: all of them in the total, no step score.
    CHECK(near(universities[3].race_team_time, 2 * 9 * 19.0));
    CHECK_EQ(universities[3].step_team_time[0][0], NO_TIME_D);
    CHECK_EQ(universities[0].race_team_time, NO_TIME_D);
}

static void test_new_year_field()
{
    make_univ_meet_world(13);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = universities[u];
        uni.new_year_seed = u >= 30;
        uni.runs_new_year_qualifier = u < 30;
        uni.race_team_time = uni.runs_new_year_qualifier ? 40000.0 + 10 * u : NO_TIME_D;
        uni.runs_new_year = 0;
    }
    // Universities 12 and 9 tie for places 10 and 11: the lower number goes.
    universities[12].race_team_time = universities[9].race_team_time;
    rank_univ_teams(&University::runs_new_year_qualifier);
    set_new_year_qualifier_field();
    CHECK_EQ(university_order[9], 9);
    CHECK_EQ(university_order[10], 12);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        CHECK_EQ(universities[u].runs_new_year, u < 10 || u >= 30 ? 1 : 0);

    // A field of five: only its teams and the seeds run.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].runs_new_year_qualifier = u < 5;
        universities[u].new_year_seed = 0;
        universities[u].race_team_time = u < 5 ? 40000.0 : NO_TIME_D;
    }
    rank_univ_teams(&University::runs_new_year_qualifier);
    set_new_year_qualifier_field();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        CHECK_EQ(universities[u].runs_new_year, u < 5 ? 1 : 0);
}

// ---- whole road races ----------------------------------------------------------------------

static void test_new_year_qualifier_race()
{
    make_univ_meet_world(14);
    set_meet_date(10, 15);
    for (int u = 30; u < NUM_UNIVERSITIES; ++u)
        universities[u].new_year_seed = 1;
    for (University& u : universities) {
        u.runs_new_year = 0;
        u.new_year_qualifier_history.place_by_year[0] = 3;
        u.new_year_qualifier_history.time_by_year[0] = 5.0;
    }
    half_record_time = NO_RECORD;
    for (int m = 0; m < TOP10; ++m)
        half_top10_time[m] = NO_RECORD;
    compact_race_snapshot = 1;
    int fatigue_before[UNIV_RUNNERS];
    new_year_qualifier_entry_loop();
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        fatigue_before[p] = university_runners[p].fatigue;
    run_new_year_qualifier();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(race_paused, 1);

    // The snapshot: the 360 entrants in the compact form, or all 1600.
    CHECK_EQ(file_size("data/kako/yosen01/last.dat"), 21707700LL);
    CHECK_EQ(read_univ_snapshot(*univ_snapshot_file(101)), SNAPSHOT_LOADED);
    int in_snapshot = 0;
    for (const UniversityRunner& r : race_runners_new_year_qualifier)
        if (r.grade >= 1 && r.grade <= 4 && r.new_year_qualifier_entry[r.grade - 1] == 0) {
            ++in_snapshot;
            CHECK_EQ(r.fatigue, fatigue_before[r.id]);   // taken before the fatigue
        }
    CHECK_EQ(in_snapshot, 360);
    compact_race_snapshot = 0;
    CHECK_EQ(write_last_race_snapshot(*univ_snapshot_file(101)), 0);
    CHECK_EQ(file_size("data/kako/yosen01/last.dat"), 88439540LL);

    int qualified = 0, runners = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const University& uni = universities[u];
        qualified += uni.runs_new_year;
        const RaceHistory& h = uni.new_year_qualifier_history;
        CHECK_EQ(h.place_by_year[1], 3);
        if (u >= 30) {
            CHECK_EQ(h.place_by_year[0], -1);
            CHECK_EQ(h.time_by_year[0], NO_TIME_D);
            CHECK_EQ(uni.runs_new_year, 1);
            continue;
        }
        CHECK(h.place_by_year[0] >= 0 && h.place_by_year[0] < 30);
        CHECK_EQ(uni.runs_new_year, h.place_by_year[0] < 10 ? 1 : 0);
        double sum = 0.0;
        for (int s = 0; s < course_leg_length[0]; ++s)
            sum += uni.step_team_time[0][s];
        CHECK(std::fabs(sum - uni.race_team_time) < 1e-6);
    }
    CHECK_EQ(qualified, 20);
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& r = university_runners[p];
        int ran = r.new_year_qualifier_entry[r.grade - 1] == 0;
        runners += ran;
        CHECK_EQ(r.fatigue, fatigue_before[p] + (ran ? 25 : 0));
        if (ran) {
            CHECK_EQ(r.recent_half, trunc_to_int(r.new_year_qualifier_time[r.grade - 1]));
            CHECK_EQ(university_runners[university_sort_ids[r.new_year_qualifier_place[r.grade - 1]]].id, r.id);
        }
    }
    CHECK_EQ(runners, 360);
    for (int m = 1; m < TOP10; ++m)
        CHECK(half_top10_time[m - 1] <= half_top10_time[m]);
    CHECK(half_top10_time[9] < NO_RECORD);
    CHECK(file_has("data/kako/nenpyou_univ35.dat", "Univ35大学はシードなので予選免除"));
    CHECK(file_has("data/kako/nenpyou_ekiden.dat", "総合 1位 "));
    CHECK(file_has("data/kantokukeireki.dat", "Univ30大学はシードなので予選免除"));
    CHECK(fs::exists("data/tenki/n_s_univ30.dat") == false);   // the player's university did not run

    // Entered again in the same turn: only the view, which holiday mode skips.
    double score = universities[0].race_team_time;
    run_new_year_qualifier();
    CHECK_EQ(universities[0].race_team_time, score);
}

static void test_november_qualifier()
{
    make_univ_meet_world(17);
    set_meet_date(6, 15);
    current_wind = 2;
    for (int u = 0; u < 8; ++u)
        universities[u].november_seed = 1;
    for (int u = 8; u < NUM_UNIVERSITIES; ++u)
        universities[u].november_seed = 0;
    for (University& u : universities)
        u.runs_november = 0;
    compact_race_snapshot = 1;
    november_qualifier_entry_loop();
    int fatigue_before[UNIV_RUNNERS];
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        fatigue_before[p] = university_runners[p].fatigue;
    const UniversityRunner before = university_runners[8];
    run_november_qualifier();
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(file_size("data/kako/yosen11/last.dat"), 16110836LL);
    compact_race_snapshot = 0;
    CHECK_EQ(write_last_race_snapshot(*univ_snapshot_file(111)), 0);
    CHECK_EQ(file_size("data/kako/yosen11/last.dat"), 88439540LL);

    // Runner 8 (university 8, slot 0): T = R (1 + G), no offset, spurt or tenacity.
    const UniversityRunner& r = university_runners[8];
    if (r.november_qualifier_entry[r.grade - 1] == 0) {
        double d = 10000.0, base = before.curve_a * d * d + before.curve_b * d;
        double g = (100 - before.condition) * 3e-4 + before.fatigue * 3e-4 + (100 - before.wind_tolerance) * 1.5e-4 +
                   0.005 + (before.injured == 1 ? 0.2 : 0.0);
        CHECK(near(r.november_qualifier_time[r.grade - 1], base * (1 + g)));
    }
    int field = 0, entrants = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const University& uni = universities[u];
        field += uni.runs_november;
        const RaceHistory& h = uni.november_qualifier_history;
        if (u < 8) {
            CHECK_EQ(h.place_by_year[0], -1);
            CHECK_EQ(uni.runs_november, 1);
            continue;
        }
        CHECK_EQ(uni.runs_november, h.place_by_year[0] < 7 ? 1 : 0);
        double sum = 0.0;
        int eight = 0;
        for (int slot = 0; slot < 40; ++slot) {
            const UniversityRunner& q = university_runners[slot * NUM_UNIVERSITIES + u];
            if (q.november_qualifier_entry[q.grade - 1] == 0) {
                sum += q.november_qualifier_time[q.grade - 1];
                ++eight;
            }
        }
        CHECK_EQ(eight, 8);
        entrants += eight;
        CHECK(near(h.time_by_year[0], sum));
    }
    CHECK_EQ(field, 15);
    CHECK_EQ(entrants, 256);
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& q = university_runners[p];
        int ran = q.november_qualifier_entry[q.grade - 1] == 0;
        CHECK_EQ(q.fatigue, fatigue_before[p] + (ran ? 20 : 0));
        if (ran)
            CHECK_EQ(q.recent_10000, trunc_to_int(q.november_qualifier_time[q.grade - 1]));
    }
    CHECK(file_has("data/kako/nenpyou_univ3.dat", "Univ03大学はシードなので予選免除"));
    CHECK(file_has("data/kako/nenpyou_ekiden.dat", "大学 11月駅伝予選  ("));
    CHECK(file_has("data/kantokukeireki.dat", "総合"));
}

static void test_student_half_race()
{
    make_univ_meet_world(15);
    set_meet_date(3, 5);
    player_university = 2;
    compact_race_snapshot = 1;
    int fame_table[NUM_UNIVERSITIES];
    CHECK_EQ(read_fame_table("data/meisei/half03.txt", fame_table), 0);
    // A fourth-year far ahead of the field, entered by hand.
    UniversityRunner& star = university_runners[39 * NUM_UNIVERSITIES + 7];
    CHECK_EQ(star.grade, 4);
    student_half_entry_loop();
    star.student_half_entry[3] = 0;
    star.curve_a = 0.3e-6;
    star.curve_b = 0.13;
    int fame_before[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        fame_before[u] = universities[u].fame;
    run_student_half();
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(file_size("data/kako/half03/last.dat"), 88439540LL);
    CHECK_EQ(university_sort_ids[0], 39 * NUM_UNIVERSITIES + 7);
    CHECK_EQ(star.student_half_place[3], 0);
    int expected[NUM_UNIVERSITIES] = {};
    for (int k = 1; k < 8; ++k) {
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        CHECK(r.grade <= 3);
        expected[r.university] += fame_table[k];
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        CHECK_EQ(universities[u].fame - fame_before[u], expected[u]);
    // The yearbooks of the player's runners who ran, and of nobody else.
    for (int p = 0; p < UNIV_RUNNERS; p += 7) {
        const UniversityRunner& r = university_runners[p];
        std::string path = "data/tenki/n_s_univ" + std::to_string(p) + ".dat";
        int ran = r.student_half_entry[r.grade - 1] == 0;
        CHECK_EQ(fs::exists(path), ran && r.university == 2);
        if (ran && r.university == 2)
            CHECK(file_has(path.c_str(), "学生ハーフ "));
    }

    // A missing fame table stops the race before any result.
    make_univ_meet_world(16);
    set_meet_date(3, 5);
    student_half_entry_loop();
    fs::rename("data/meisei/half03.txt", "data/meisei/half03.bak");
    char error[64];
    CHECK_EQ(headless_load_script_text("tap ENTER\n", "key", error, sizeof error), 0);
    run_student_half();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(race_simulated, 0);
    for (const UniversityRunner& r : university_runners)
        CHECK_EQ(r.recent_half, NO_RECORD);
    fs::rename("data/meisei/half03.bak", "data/meisei/half03.txt");
}

// The pool's ranking: the runners in the race by time, however long one of
// them took (a climb near the course bound can take beyond the 360001 s of a
// runner outside the race), then the others in pool order.
static double pool_times[UNIV_RUNNERS];
static double pool_time(int p)
{
    return pool_times[p];
}
static int pool_ran(int p)
{
    return p % 3 == 0;
}

static void test_pool_ranking()
{
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        pool_times[p] = pool_ran(p) ? 3000.0 + p : 1.0;
    pool_times[0] = 4000000.0;
    pool_times[3] = NO_TIME_D;
    const int n = rank_univ_pool(pool_time, pool_ran);
    CHECK_EQ(n, (UNIV_RUNNERS + 2) / 3);
    CHECK_EQ(university_sort_ids[0], 6);
    CHECK_EQ(university_sort_ids[n - 2], 3);
    CHECK_EQ(university_sort_ids[n - 1], 0);
    CHECK_EQ(university_sort_ids[n], 1);
    int last_out = UNIV_RUNNERS - 1;
    while (pool_ran(last_out))
        --last_out;
    CHECK_EQ(university_sort_ids[UNIV_RUNNERS - 1], last_out);
    CHECK(university_sort_keys[n] == NO_TIME_D);
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    test_pool_ranking();
    test_meet_time_formula();
    test_half_meet_time();
    test_league_meet();
    test_empty_meet();
    test_league_half_and_totals();
    test_record_books();
    test_computer_entries();
    test_team_score();
    test_new_year_field();
    test_new_year_qualifier_race();
    test_student_half_race();
    test_november_qualifier();
    return check_summary();
}
