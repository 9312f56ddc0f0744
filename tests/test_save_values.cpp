// The saved values that later code computes or indexes with are checked before
// a load touches the world: each at its bounds passes, one past is refused.
// Among them the two overflows a damaged save used to cause (a year of
// INT_MAX, a time curve of -1e300), refused by the full load with the world
// left as it was.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "core/save_game.h"
#include "core/world.h"
#include "season/finance.h"
#include "season/turn.h"
#include "tests/check.h"
#include "tests/fake_platform.h"
#include "tests/loadable_world.h"
#include "tests/temp_runtime.h"

// 1 when the set on disk passes with this one value in place.
template <typename T>
static int passes_with(const void* field, T value)
{
    T old{};
    if (!patch(field, value, &old))
        return -1;
    int ok = check_save_set_values() == 0;
    T ignored{};
    patch(field, old, &ignored);
    return ok;
}

struct IntCase {
    const void* field;
    int lo;
    int hi;
};

struct DoubleCase {
    const void* field;
    double lo;
    double hi;
};

static void test_bounds()
{
    const IntCase ints[] = {
        {&current_year, 1, MAX_SAVED_YEAR},
        {&holiday_end_month, 0, 13},
        {&universities[39].alumni_reserve, -FUNDS_LIMIT, FUNDS_LIMIT},
        {&universities[3].fame, -FAME_CAP, FAME_CAP},
        {&high_schools[1740].fame, -FAME_CAP, FAME_CAP},
    };
    for (const IntCase& c : ints) {
        CHECK_EQ(passes_with(c.field, c.lo), 1);
        CHECK_EQ(passes_with(c.field, c.hi), 1);
        CHECK_EQ(passes_with(c.field, c.lo - 1), 0);
        CHECK_EQ(passes_with(c.field, c.hi + 1), 0);
    }
    CHECK_EQ(passes_with(&current_year, INT_MAX), 0);

    const DoubleCase doubles[] = {
        {&university_runners[0].curve_a, -1e-3, 1e-3},
        {&university_runners[1599].curve_b, -1.0, 1.0},
        {&high_school_runners[26114].curve_a, -1e-3, 1e-3},
        {&high_school_runners[5].curve_b, -1.0, 1.0},
        {&university_runners[8].base_running_power, -1e7, 1e7},
    };
    for (const DoubleCase& c : doubles) {
        CHECK_EQ(passes_with(c.field, c.lo), 1);
        CHECK_EQ(passes_with(c.field, c.hi), 1);
        CHECK_EQ(passes_with(c.field, std::nextafter(c.lo, -DBL_MAX)), 0);
        CHECK_EQ(passes_with(c.field, std::nextafter(c.hi, DBL_MAX)), 0);
        CHECK_EQ(passes_with(c.field, (double)NAN), 0);
        CHECK_EQ(passes_with(c.field, (double)INFINITY), 0);
    }
}

// The full load refuses the two damaged saves that used to overflow: no game,
// the scalars as before the continue, and the bad value never in the world.
static void test_overflows_refused()
{
    int old_int;
    double old_double;
    CHECK(patch(&current_year, INT_MAX, &old_int));
    current_year = 5;
    CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
    CHECK_EQ(current_year, 5);
    patch(&current_year, old_int, &old_int);

    CHECK(patch(&university_runners[12].curve_b, -1e300, &old_double));
    university_runners[12].curve_b = 0.17;
    CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
    CHECK(university_runners[12].curve_b == 0.17 || university_runners[12].curve_b == 0.0);
    CHECK_EQ(game_mode, GAME_MODE_NONE);
    patch(&university_runners[12].curve_b, old_double, &old_double);

    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
}

// The words that index tables, count or bound loops, each at -1, one past its
// range and INT_MAX. World data refuses the whole load and leaves the world
// as it was; its bounds and sentinels load.
static void test_world_indices_refused()
{
    const IntCase world[] = {
        {&university_runners[17].grade, 1, UNIV_GRADES},  // -1 once stopped the March rollover
        {&university_runners[1599].speed_rating, 0, 5},
        {&university_runners[0].stamina_rating, 0, 5},
        {&high_school_runners[26114].grade, 1, HS_GRADES},
        {&high_school_runners[3].stamina_rating, 0, 5},
        {&high_school_runners[9].destination_university, -1, NUM_UNIVERSITIES - 1},
        {&high_school_runners[9].destination_runner_slot, -1, UNIV_RUNNERS - 1},
        {&university_runner_hs_careers[5].school, -1, NUM_HIGH_SCHOOLS - 1},
        {&university_runner_hs_careers[1599].destination_university, -1, NUM_UNIVERSITIES - 1},
        {&university_growth_patterns[1599], 0, 19},
        {&university_special_training[0], 0, 10},
        {&next_runner_id, 0, MAX_NEXT_RUNNER_ID},
        {&universities[2].target_place, 0, NUM_UNIVERSITIES - 1},
        {&high_schools[1700].target_place, 0, HS_RACE_MAX_TEAMS - 1},
        {&high_schools[0].fame_rank_prefecture, 0, NUM_HIGH_SCHOOLS - 1},
        {&prefectures[46].spare_ids[99], -1, NUM_HIGH_SCHOOLS - 1},
        {&regions[0].spare_ids[0], -1, NUM_HIGH_SCHOOLS - 1},
        {&league_division[39], 0, 4},
        {&previous_league_division[0], 0, 4},
        {&league_standing_places[3], 0, 10},
        {&previous_league_place[20], 0, 10},
        {&recruit_target, 0, HS_RUNNERS - 1},
        {&joint_practice_runner, 0, HS_RUNNERS - 1},
        {&recent_recruit_targets[4], -1, HS_RUNNERS - 1},
        {&recent_joint_practice_runners[0], -1, HS_RUNNERS - 1},
        {&current_temperature, 0, 4},
        {&current_wind, 0, 4},
        {&last_race_temperature, 0, 4},
        {&last_race_year, 0, MAX_SAVED_YEAR},
        {&university_order[39], 0, NUM_UNIVERSITIES - 1},
        {&list_row_runners[39], -1, HS_RUNNERS - 1},
        {&race_place_runners[1600], -1, UNIV_RUNNERS - 1},
        {&team_current_leg[5], -1, MAX_LEGS - 1},
        {&view_leg_start_step, 0, HS_RACE_MAX_TEAMS},
        {&hs_race_runner_ids[2684], 0, HS_RUNNERS - 1},
        {&hs_race_school_ids[178], 0, NUM_HIGH_SCHOOLS - 1},
        {&last_race_hs_runner_ids[0], 0, HS_RUNNERS - 1},
        {&last_race_hs_school_ids[100], 0, NUM_HIGH_SCHOOLS - 1},
        {&last_race_university_runners[1599].grade, 0, UNIV_GRADES},
        {&last_race_university_runners[7].university, 0, NUM_UNIVERSITIES - 1},
    };
    for (const IntCase& c : world) {
        CHECK_EQ(passes_with(c.field, c.lo), 1);
        CHECK_EQ(passes_with(c.field, c.hi), 1);
        for (int bad : {-1, c.lo - 1, c.hi + 1, INT_MAX}) {
            if (bad >= c.lo && bad <= c.hi)
                continue;
            int old;
            bool patched = patch(c.field, bad, &old);
            CHECK(patched);
            if (!patched)
                continue;
            const int in_memory = *static_cast<const int*>(c.field);
            current_year = 5;
            CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
            // As before the continue, or start-up's zero where the read reached.
            const int now = *static_cast<const int*>(c.field);
            CHECK(now == in_memory || now == 0);
            CHECK_EQ(current_year, 5);
            patch(c.field, old, &old);
        }
    }

    // On screen: the message, and the game that was running goes on.
    int old;
    CHECK(patch(&university_runners[17].grade, -1, &old));
    fake::reset();
    game_mode = GAME_MODE_NONE;
    load_game();
    CHECK_EQ(load_failed, 1);
    CHECK_EQ(game_mode, GAME_MODE_NONE);
    CHECK(fake::drawn_text.size() >= 1 &&
          fake::drawn_text.back() == "セーブデータが壊れているため読み込めません Hit any key");
    patch(&university_runners[17].grade, old, &old);
}

// Browsing state (pages, view positions, chronicle positions, the graduates'
// year) out of range loads, and comes back to where its screen starts.
static void test_browsing_brought_into_range()
{
    struct BrowseCase {
        int* field;
        int lo;
        int hi;
        int start;
    };
    const int pmin = 3 - INT_MAX / (int)sizeof(ChronicleRecord);
    const BrowseCase browse[] = {
        {&player_screen_hs_page, 0, 87, 0},
        {&high_school_select_page, 0, 87, 0},
        {&player_screen_univ_page, 0, 1, 0},
        {&school_screen_runner_page, 0, 1, 0},
        {&result_page, 0, 1, 0},
        {&runner_list_view, 0, 20, 5},
        {&graduate_view_year, 2, INT_MAX, 2},
        {&last_race_view_leg, 0, MAX_LEGS - 1, 0},
        {&last_race_view_step, 0, MAX_LEG_STEPS, 0},
        {&last_race_view_page, 0, 159, 0},
        {&last_race_view_mode, 0, 2, 0},
        {&last_race_view_range_end, 0, MAX_LEG_STEPS, 1},
        {&qualifier_view_mode, 0, 1, 1},
        {&student_half_view_university, 0, NUM_UNIVERSITIES - 1, 0},
        {&previous_ekiden_view_picks[39], -1, NUM_UNIVERSITIES - 1, -1},
        {&road_race_view_runners_2[159], -1, UNIV_RUNNERS - 1, -1},
        {&replay_speed_level, -9, 9, 0},
        {&race_view_setting, 1, 100, 5},
        {&league_chronicle_position, pmin, 2, 0},
        {&hs_ekiden_chronicle_position, pmin, 2, 0},
        {&high_school_chronicle_positions[1740], pmin, 2, 0},
        {&hs_runner_chronicle_positions[26114], pmin, 2, 0},
        {&saved_coach_career_position, pmin, 2, 0},
    };
    for (int kind = 0; kind < 3; ++kind) {
        int old[sizeof browse / sizeof browse[0]];
        int n = 0;
        for (const BrowseCase& c : browse) {
            // -1 (or one below when -1 is in range), one past, INT_MAX; a
            // field open upwards takes the value below its range each time.
            int bad = c.hi == INT_MAX || kind == 0 ? (c.lo - 1 < -1 ? c.lo - 1 : -1) : kind == 1 ? c.hi + 1 : INT_MAX;
            CHECK(patch(c.field, bad, &old[n++]));
        }
        CHECK_EQ(load_game_files(nullptr), SAVE_OK);
        for (const BrowseCase& c : browse)
            CHECK_EQ(*c.field, c.start);
        CHECK_EQ(coach_career_position, 0);
        n = 0;
        for (const BrowseCase& c : browse)
            patch(c.field, old[n++], &old[0]);
    }
    // In range they load as saved.
    int old_view_leg;
    CHECK(patch(&last_race_view_leg, 19, &old_view_leg));
    CHECK(patch(&league_chronicle_position, -12345, &old_view_leg));
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(last_race_view_leg, 19);
    CHECK_EQ(league_chronicle_position, -12345);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    make_plain_loadable_world(3);
    if (save_game_files(nullptr) != SAVE_OK)
        return 1;
    CHECK_EQ(check_save_set_values(), 0);
    test_bounds();
    test_overflows_refused();
    test_world_indices_refused();
    test_browsing_brought_into_range();
    return check_summary();
}
