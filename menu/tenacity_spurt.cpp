// Handing out spurt and tenacity to the university runner pool.
#include "menu/tenacity_spurt.h"

#include "core/game_values.h"
#include "menu/spurt_table.h"
#include "platform/platform.h"

// Hands out spurt by speed rank and tenacity by grade. The shared sort arrays are refilled from
// the pool and sorted ascending by entry_5000, then rank k takes spurt_table[k], so the smallest
// time gets the first entry.
void assign_tenacity_and_spurt()
{
    for (int i = 0; i < UNIV_RUNNERS; i++) {
        university_sort_keys[i] = (double)university_runners[i].entry_5000;
        university_sort_ids[i] = i;
    }
    // Stable insertion sort, ascending key; equal keys keep pool order.
    for (int i = 1; i < UNIV_RUNNERS; i++) {
        double key = university_sort_keys[i];
        int id = university_sort_ids[i];
        int j = i;
        while (j > 0 && university_sort_keys[j - 1] > key) {
            university_sort_keys[j] = university_sort_keys[j - 1];
            university_sort_ids[j] = university_sort_ids[j - 1];
            j--;
        }
        university_sort_keys[j] = key;
        university_sort_ids[j] = id;
    }
    for (int k = 0; k < UNIV_RUNNERS; k++)
        university_runners[university_sort_ids[k]].spurt = spurt_table[k];

    // GetRand includes its upper bound, so grades 1 to 4 draw 1..40, 20..59, 50..99 and 60..99;
    // any other grade keeps its tenacity.
    for (UniversityRunner &r : university_runners) {
        switch (r.grade) {
        case 1: r.tenacity = 1 + GetRand(39); break;
        case 2: r.tenacity = 20 + GetRand(39); break;
        case 3: r.tenacity = 50 + GetRand(49); break;
        case 4: r.tenacity = 60 + GetRand(39); break;
        default: break;
        }
    }
}
