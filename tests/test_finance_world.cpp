// The January 15 settlement over a whole new world with the real facility
// catalogue, years later: in holiday mode every university renews what has
// run out and keeps all it owns; outside it the player's run-out facilities
// are released after the statement and the finance screen, the others renewed.
#include <cstring>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "menu/new_game_script.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "season/finance.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"

static const int kPlayer = 3;

static std::vector<FacilityDef> facilities_now()
{
    return std::vector<FacilityDef>(facility_defs, facility_defs + NUM_FACILITIES);
}

// Settles at year, then checks every university's facilities against before.
static void settle_and_check(int year, int holiday)
{
    current_year = year;
    holiday_active = holiday;
    game_mode = GAME_MODE_ADVANCE;
    std::vector<FacilityDef> before = facilities_now();
    int expired_player = 0;
    for (int f = 0; f < NUM_FACILITIES; ++f)
        if (before[f].owned[kPlayer] == 1 && facility_years_left(f, kPlayer) <= 0)
            ++expired_player;
    CHECK(expired_player > 0);

    char err[128];
    headless_load_script_text("tap ENTER\nwait 300\ntap ENTER\nwait 300\ntap ENTER\nwait 300\ntap ENTER\n"
                              "wait 300\ntap ENTER\nwait 300\ntap ENTER\n",
                              "jan15", err, sizeof err);
    run_annual_finance();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);

    int renewed = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        CHECK(universities[u].funds >= -2000000000 && universities[u].funds <= 2000000000);
        for (int f = 0; f < NUM_FACILITIES; ++f) {
            const FacilityDef &b = before[f];
            const FacilityDef &a = facility_defs[f];
            if (b.owned[u] != 1) {
                CHECK_EQ(a.owned[u], b.owned[u]);
                continue;
            }
            long long left_before = (long long)b.service_life - ((long long)year - b.acquired_year[u]);
            if (u == kPlayer && !holiday) {
                CHECK_EQ(a.owned[u], left_before > 0 ? 1 : 0);
                CHECK_EQ(a.acquired_year[u], b.acquired_year[u]);
            } else {
                CHECK_EQ(a.owned[u], 1);
                CHECK_EQ(a.acquired_year[u], left_before > 0 ? b.acquired_year[u] : year);
                CHECK(facility_years_left(f, u) > 0);
                renewed += left_before <= 0;
            }
        }
    }
    CHECK(renewed > 0);
}

int main()
{
    std::string root = enter_scratch_runtime();
    platform_seed_rand(20270115);
    script_idle();
    StartChoices hard = {0, 0, kPlayer, 100, 700};
    CHECK_EQ(start_new_game_scripted(&hard), 1);
    // The hard start leaves the player with nothing: give him two of his own.
    for (int f : {1, 10}) {
        facility_defs[f].owned[kPlayer] = 1;
        facility_defs[f].acquired_year[kPlayer] = 1;
    }

    settle_and_check(45, 1);
    settle_and_check(120, 0);
    leave_scratch_runtime(root);
    return check_summary();
}
