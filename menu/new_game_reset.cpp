/*
 * Clears what an earlier game left in the world tables and derives the fixed fields of each runner
 * from his place in the pool. The reset runs early in world generation, before the facility
 * catalogue is defined, because it zeroes the numbers and owners of the facility entries. The slot
 * fields are set later, once the names are drawn and before the runners are created.
 */
#include "menu/new_game_reset.h"

#include <cstring>

#include "core/world.h"
#include "menu/change_history_view.h"

void reset_world_for_new_game()
{
    std::memset(university_runner_chronicle_positions, 0, sizeof university_runner_chronicle_positions);
    std::memset(hs_runner_chronicle_positions, 0, sizeof hs_runner_chronicle_positions);
    std::memset(university_chronicle_positions, 0, sizeof university_chronicle_positions);
    std::memset(high_school_chronicle_positions, 0, sizeof high_school_chronicle_positions);
    ekiden_chronicle_position = 0;
    hs_ekiden_chronicle_position = 0;
    league_chronicle_position = 0;
    change_history_position = 0;

    game_state[GS_NEW_GAME_MARK] = 1;
    coach_total_earnings = 0;
    board_ask_total = 0;
    alumni_ask_total = 0;

    for (int k = 0; k < RECENT_CHOICES; ++k) {
        // An empty entry is -1, since 0 is a valid runner index.
        recent_joint_practice_runners[k] = -1;
        recent_recruit_targets[k] = -1;
    }

    // Names and description lines stay; the catalogue writes those of the defined entries.
    for (FacilityDef &d : facility_defs) {
        std::memset(d.owned, 0, sizeof d.owned);
        std::memset(d.acquired_year, 0, sizeof d.acquired_year);
        d.training_effect = 0;
        d.scout_effect = 0;
        d.recovery_effect = 0;
        d.price = 0;
        d.upkeep = 0;
        d.service_life = 0;
    }
}

void set_slot_fields()
{
    // Integer division cuts the pool into equal blocks, highest grade first and grade 1 last. The
    // pool size has to be a multiple of the number of grades, or the leftover runners at the end
    // would get grade 0.
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].grade = UNIV_GRADES - i / (UNIV_RUNNERS / UNIV_GRADES);
    for (int j = 0; j < HS_RUNNERS; ++j)
        high_school_runners[j].grade = HS_GRADES - j / (HS_RUNNERS / HS_GRADES);
    // The remainder deals runners out in turn, so with 40 universities runner 41 goes to
    // university 1 and every grade block is spread over the schools.
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].university = i % NUM_UNIVERSITIES;
    for (int j = 0; j < HS_RUNNERS; ++j)
        high_school_runners[j].school = j % NUM_HIGH_SCHOOLS;
    for (University &u : universities)
        u.target_place = 9;
    for (HighSchool &h : high_schools)
        h.target_place = 7;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].id = i;
    // The ids 0 to UNIV_RUNNERS - 1 are taken by the loop above, so this is the first free one.
    next_runner_id = UNIV_RUNNERS;
}
