// The migrations of older saves and the spurt assignment they share with the
// new game, on the world in memory.
#include <algorithm>
#include <cstring>

#include "core/game_values.h"
#include "core/save_game.h"
#include "menu/spurt_table.h"
#include "menu/tenacity_spurt.h"
#include "tests/check.h"
#include "platform/platform.h"

static void set_runners(int tenacity0)
{
    for (int i = 0; i < UNIV_RUNNERS; i++) {
        UniversityRunner &r = university_runners[i];
        r.grade = 1 + i % 4;
        r.entry_5000 = 900 + (i * 37) % 500;   // many ties
        r.tenacity = 50;
        r.spurt = 50;
        std::memset(r.reserved_53704, 0x77, sizeof r.reserved_53704);
    }
    university_runners[0].tenacity = tenacity0;
    university_runners[1].entry_5000 = 100;    // fastest
    university_runners[2].entry_5000 = 101;    // second
    university_runners[3].entry_5000 = 101;    // tied with 2, later in pool order
}

static void test_tenacity_and_spurt()
{
    // A current save: nothing changes.
    set_runners(99);
    migrate_tenacity_and_spurt();
    CHECK_EQ(university_runners[0].tenacity, 99);
    CHECK_EQ(university_runners[1].spurt, 50);

    // An older save: every runner gets new values.
    set_runners(100);
    migrate_tenacity_and_spurt();
    CHECK_EQ(university_runners[1].spurt, 99);
    CHECK_EQ(university_runners[2].spurt, 98);
    CHECK_EQ(university_runners[3].spurt, 99);  // place 2 of the table
    int sorted[UNIV_RUNNERS], table[UNIV_RUNNERS];
    bool ranges = true;
    for (int i = 0; i < UNIV_RUNNERS; i++) {
        const UniversityRunner &r = university_runners[i];
        sorted[i] = r.spurt;
        table[i] = spurt_table[i];
        static const int lo[5] = {0, 1, 20, 50, 60}, hi[5] = {0, 40, 59, 99, 99};
        ranges = ranges && r.tenacity >= lo[r.grade] && r.tenacity <= hi[r.grade];
    }
    CHECK(ranges);
    std::sort(sorted, sorted + UNIV_RUNNERS);
    std::sort(table, table + UNIV_RUNNERS);
    CHECK(std::memcmp(sorted, table, sizeof sorted) == 0);
    // The sort order is left in the scratch arrays, ascending.
    CHECK_EQ(university_sort_ids[0], 1);
    CHECK_EQ(university_sort_ids[1], 2);
    CHECK_EQ(university_sort_ids[2], 3);
    CHECK(std::is_sorted(university_sort_keys, university_sort_keys + UNIV_RUNNERS));
}

static void test_reserved_bytes()
{
    set_runners(99);
    university_runners[7].tenacity = 100;
    university_runners[8].tenacity = 99;
    migrate_reserved_runner_bytes();
    const char zero[24] = {};
    CHECK(std::memcmp(university_runners[7].reserved_53704, zero, 24) == 0);
    CHECK_EQ((unsigned char)university_runners[8].reserved_53704[0], 0x77);
    CHECK_EQ((unsigned char)university_runners[0].reserved_53704[23], 0x77);
}

static void test_league_divisions()
{
    // Fame falls with the number except for ties: 0..39 get 1000 - (u / 2) * 10,
    // so each pair shares a fame and the lower number must come first.
    for (int u = 0; u < NUM_UNIVERSITIES; u++)
        universities[u].fame = 1000 - (u / 2) * 10;
    universities[35].fame = 5000;              // most famous
    // A current save keeps its divisions; a university left without one
    // takes a place in the first division short of ten.
    for (int u = 0; u < NUM_UNIVERSITIES; u++)
        league_division[u] = 4 - u / 10;
    league_division[0] = 3;
    league_division[1] = 0;
    migrate_league_divisions();
    CHECK_EQ(league_division[0], 3);
    CHECK_EQ(league_division[1], 4);
    CHECK_EQ(league_division[2], 4);

    for (int u = 0; u < NUM_UNIVERSITIES; u++)
        league_division[u] = 0;
    migrate_league_divisions();
    int per[5] = {};
    for (int u = 0; u < NUM_UNIVERSITIES; u++)
        per[league_division[u]]++;
    CHECK(per[0] == 0 && per[1] == 10 && per[2] == 10 && per[3] == 10 && per[4] == 10);
    CHECK_EQ(university_order[0], 35);
    CHECK_EQ(university_order[1], 0);
    CHECK_EQ(university_order[2], 1);
    CHECK_EQ(league_division[35], 1);
    CHECK_EQ(league_division[8], 1);           // places 0..9: 35, 0..8
    CHECK_EQ(league_division[9], 2);
    CHECK_EQ(league_division[39], 4);
}

int main()
{
    platform_seed_rand(5);
    test_tenacity_and_spurt();
    test_reserved_bytes();
    test_league_divisions();
    return check_summary();
}
