// The built-in spurt table: its value counts, the profile of every block of
// 100 places and the values at both ends; and its hand-out by entry time.
#include <algorithm>
#include <cmath>

#include "menu/spurt_table.h"
#include "menu/tenacity_spurt.h"
#include "platform/platform.h"
#include "tests/check.h"

struct BlockProfile {
    double mean;
    int min, median, max;
};

static const BlockProfile kBlocks[16] = {
    {94.5, 84, 96, 99}, {85.3, 50, 87, 98}, {78.2, 26, 80, 99}, {71.8, 25, 74, 97},
    {63.5, 2, 69, 99},  {58.3, 1, 61, 96},  {52.8, 8, 53, 94},  {51.2, 8, 49, 90},
    {43.1, 1, 41, 98},  {38.4, 1, 38, 89},  {32.0, 1, 26, 94},  {31.7, 1, 25, 81},
    {25.4, 1, 19, 74},  {24.9, 1, 17, 88},  {21.9, 1, 14, 88},  {19.2, 1, 12, 88},
};

// The fastest runner gets place 0; two runners with the same entry time take
// their places in pool order; every runner of the same time after them too.
static void test_hand_out_by_entry_time()
{
    platform_seed_rand(11);
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        university_runners[i].entry_5000 = 900;
        university_runners[i].grade = 4 - i / 400;
    }
    university_runners[1500].entry_5000 = 800;
    university_runners[900].entry_5000 = 810;
    university_runners[20].entry_5000 = 810;
    assign_tenacity_and_spurt();
    CHECK_EQ(university_runners[1500].spurt, 99);
    CHECK_EQ(university_runners[20].spurt, spurt_table[1]);  // 98: the lower pool index first
    CHECK_EQ(university_runners[900].spurt, spurt_table[2]);
    int place = 3, out_of_order = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (i != 1500 && i != 900 && i != 20)
            out_of_order += university_runners[i].spurt != spurt_table[place++];
    CHECK_EQ(out_of_order, 0);
    static const int lo[5] = {0, 1, 20, 50, 60}, hi[5] = {0, 40, 59, 99, 99};
    int out_of_range = 0;
    for (const UniversityRunner& r : university_runners)
        out_of_range += r.tenacity < lo[r.grade] || r.tenacity > hi[r.grade];
    CHECK_EQ(out_of_range, 0);
}

int main()
{
    test_hand_out_by_entry_time();
    CHECK_EQ(SPURT_TABLE_SIZE, 1600);

    int count[100] = {};
    bool in_range = true;
    for (int k = 0; k < SPURT_TABLE_SIZE; ++k) {
        int v = spurt_table[k];
        if (v < 1 || v > 99)
            in_range = false;
        else
            ++count[v];
    }
    CHECK(in_range);
    CHECK_EQ(count[1], 32);
    int wrong_counts = 0;
    for (int v = 2; v <= 99; ++v)
        if (count[v] != 16)
            ++wrong_counts;
    CHECK_EQ(wrong_counts, 0);

    for (int b = 0; b < 16; ++b) {
        int s[100];
        std::copy(spurt_table + b * 100, spurt_table + b * 100 + 100, s);
        std::sort(s, s + 100);
        int sum = 0;
        for (int v : s)
            sum += v;
        const BlockProfile& p = kBlocks[b];
        // The mean as shown to one decimal.
        CHECK(std::fabs(sum / 100.0 - p.mean) < 0.05 + 1e-9);
        CHECK_EQ(s[0], p.min);
        CHECK_EQ(s[99], p.max);
        CHECK_EQ(s[49], p.median);
        CHECK_EQ(s[50], p.median);
    }

    static const int first_ten[10] = {99, 98, 99, 99, 97, 99, 99, 98, 99, 97};
    static const int last_ten[10] = {3, 2, 3, 3, 1, 11, 33, 3, 1, 2};
    for (int k = 0; k < 10; ++k) {
        CHECK_EQ(spurt_table[k], first_ten[k]);
        CHECK_EQ(spurt_table[1590 + k], last_ten[k]);
    }
    return check_summary();
}
