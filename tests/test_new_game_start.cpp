// The confirmation dialog of a new game, driven by headless clicks, and what
// the start choices do to the world: divisions by fame, the luxury dormitory,
// the hard start's bare university, seed hand-over and division swap.
#include <cstring>

#include "core/world.h"
#include "menu/facilities.h"
#include "menu/new_game_confirm.h"
#include "menu/new_game_reset.h"
#include "menu/start_effects.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"

static void load(const char* script)
{
    char err[128] = "";
    CHECK_EQ(headless_load_script_text(script, "t", err, sizeof err), 0);
}

static void test_confirmation()
{
    struct Case {
        const char* script;
        int result;
        int mode;
    };
    const Case cases[] = {
        {"click 300 305\n", 0, 0},                         // やっぱりスタートしない
        {"click 300 380\n", 1, 0},                         // 本当にスタート
        {"click 400 388\n", 1, 0},                         // the rectangle's corner counts
        {"rclick 300 380\nwait 300\nrclick 300 305\nwait 300\nclick 300 305\n", 0, 0},  // right clicks do nothing
        {"click 600 600\nwait 300\nclick 240 372\n", 1, 0},
        {"quit\n", 0, 1},                                  // the window is gone
    };
    for (const Case& c : cases) {
        load(c.script);
        game_mode = 0;
        CHECK_EQ(confirm_new_game(), c.result);
        CHECK_EQ(game_mode, c.mode);
    }
}

static void test_divisions()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].fame = 100 + (u * 17) % 40;   // a permutation of 100..139
    universities[38].fame = universities[1].fame;      // a tie: the lower number ranks first
    assign_league_divisions_by_fame();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int above = 0;
        for (int v = 0; v < NUM_UNIVERSITIES; ++v)
            above += universities[v].fame > universities[u].fame ||
                     (universities[v].fame == universities[u].fame && v < u);
        CHECK_EQ(league_division[u], above / 10 + 1);
    }

    // The hard start puts the player in division 4 by a swap with the
    // lowest-numbered university there.
    int top = university_order[0];
    int lowest4 = -1;
    for (int u = NUM_UNIVERSITIES - 1; u >= 0; --u)
        if (league_division[u] == 4)
            lowest4 = u;
    player_university = top;
    move_player_to_division4();
    CHECK(league_division[top] == 4 && league_division[lowest4] == 1);
    move_player_to_division4();
    CHECK(league_division[top] == 4 && league_division[lowest4] == 1);
}

static void test_luxury_and_hard_start()
{
    platform_seed_rand(3);
    load("wait 3600000\n");  // the window stays up while the hard form draws again
    for (int round = 0; round < 200; ++round) {
        reset_world_for_new_game();
        define_facility_catalogue();
        give_initial_facilities();
        player_university = GetRand(NUM_UNIVERSITIES - 1);
        int hard = round % 2;
        int before[NUM_UNIVERSITIES];
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            before[u] = universities[u].board_income;
        int v = give_luxury_dormitory(hard);
        CHECK(v >= 0 && v < NUM_UNIVERSITIES);
        if (v < 0)
            break;
        if (hard)
            CHECK(v != player_university);
        CHECK(facility_defs[FACILITY_DORM_LUXURY].owned[v] == 1);
        for (int f = 0; f <= 2; ++f)
            CHECK_EQ(facility_defs[f].owned[v], 0);
        CHECK_EQ(universities[v].board_income, before[v] + (hard ? 0 : 6000));
        CHECK_EQ(universities[v].alumni_income, universities[v].board_income);
    }

    player_university = 4;   // seeded for the New Year and November ekidens
    for (University& u : universities)
        u.new_year_seed = u.runs_october = u.november_seed = 0;
    universities[4].new_year_seed = universities[4].runs_october = universities[4].november_seed = 1;
    hand_seeds_to_last_university();
    CHECK(universities[39].new_year_seed == 1 && universities[39].runs_october == 1 && universities[39].november_seed == 1);
    CHECK(universities[4].new_year_seed == 0 && universities[4].runs_october == 0 && universities[4].november_seed == 0);

    strip_player_university();
    int owned = 0;
    for (const FacilityDef& d : facility_defs)
        owned += d.owned[4];
    CHECK_EQ(owned, 0);
    CHECK(universities[4].funds == 1000 && universities[4].board_income == 3500 && universities[4].alumni_reserve == 1000);
}

int main()
{
    test_confirmation();
    test_divisions();
    test_luxury_and_hard_start();
    return check_summary();
}
