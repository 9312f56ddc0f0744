/*
 * Sorts the university runners by entry time to hand out spurt by rank, then draws tenacity by
 * grade.
 */
#include "menu/new_game_traits.h"

#include "core/world.h"
#include "menu/freshmen.h"
#include "menu/spurt_table.h"
#include "platform/platform.h"

void assign_spurt_and_tenacity()
{
    order_univ_by_entry_time(0);
    // Rank k takes entry k, so spurt_table needs at least UNIV_RUNNERS values.
    for (int k = 0; k < UNIV_RUNNERS; ++k)
        university_runners[university_sort_ids[k]].spurt = spurt_table[k];
    for (UniversityRunner &r : university_runners) {
        // The ranges are 1 to 40, 20 to 59, 50 to 99 and 60 to 99, as GetRand includes its bound.
        switch (r.grade) {
        case 1: r.tenacity = 1 + GetRand(39); break;
        case 2: r.tenacity = 20 + GetRand(39); break;
        case 3: r.tenacity = 50 + GetRand(49); break;
        case 4: r.tenacity = 60 + GetRand(39); break;
        default: break;
        }
    }
}
