// One whole new world by a scripted easy start in editing mode: every runner
// is pre-grown, the player's teams included, the divisions follow fame alone,
// the luxury dormitory raises one university's incomes and the seeds stay.
#include <cstring>

#include "core/world.h"
#include "menu/facilities.h"
#include "menu/new_game_script.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"

static const int kPlayerUniversity = 0;
static const int kPlayerHighSchool = 1740;

int main()
{
    std::string root = enter_scratch_runtime();
    platform_seed_rand(777);
    script_idle();
    StartChoices easy = {1, 1, kPlayerUniversity, kPlayerHighSchool, -5000};
    CHECK_EQ(start_new_game_scripted(&easy), 1);
    CHECK(game_mode == 10 && screen_state == 3 && current_month == 4 && current_day == 5);
    CHECK(easy_start == 1 && edit_mode == 1 && new_game_in_progress == 0);
    CHECK_EQ(universities[kPlayerUniversity].coach_salary, -5000);
    CHECK(shown_university == kPlayerUniversity && shown_high_school == kPlayerHighSchool);
    CHECK(high_school_select_page == 87 && player_screen_hs_page == 87);

    // The player's own older runners grew too.
    int univ_grown = 0, hs_grown = 0;
    for (const UniversityRunner& r : university_runners)
        if (r.university == kPlayerUniversity && r.grade >= 3)
            univ_grown += r.growth_steps;
    for (const HighSchoolRunner& r : high_school_runners)
        if (r.school == kPlayerHighSchool && r.grade >= 2)
            hs_grown += r.growth_steps;
    CHECK(univ_grown > 0 && hs_grown > 0);

    // One luxury dormitory, its owner without another dormitory and with
    // incomes 6000 above the rule; every other university by the rule alone.
    int luxury = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const University& un = universities[u];
        int has_luxury = facility_defs[FACILITY_DORM_LUXURY].owned[u];
        luxury += has_luxury;
        int dorms = 0;
        for (int f = 0; f <= 3; ++f)
            dorms += facility_defs[f].owned[u];
        CHECK_EQ(dorms, 1);
        CHECK_EQ(un.board_income - (has_luxury ? 6000 : 0) - 4000, un.board_reserve - 1000);
        CHECK_EQ(un.alumni_income, un.board_income);
        CHECK_EQ(un.new_year_seed, u < 10 ? 1 : 0);
        // Funds as the picker's confirmation sets them: 2000 and the money of each facility.
        static const int money[12] = {0, 1000, 1000, 12000, 0, 5000, 11000, 0, 0, 0, 600, 1200};
        int funds = 2000;
        for (int f = 0; f < 12; ++f)
            funds += facility_defs[f].owned[u] ? money[f] : 0;
        CHECK_EQ(un.funds, funds);

        int above = 0;
        for (int v = 0; v < NUM_UNIVERSITIES; ++v)
            above += universities[v].fame > un.fame || (universities[v].fame == un.fame && v < u);
        CHECK_EQ(league_division[u], above / 10 + 1);
    }
    CHECK_EQ(luxury, 1);

    std::string career = read_text("data/kantokukeireki.dat");
    CHECK_EQ(career.size(), 20 * sizeof(ChronicleRecord));
    leave_scratch_runtime(root);
    return check_summary();
}
