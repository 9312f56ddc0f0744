// The built-in spurt table: its value counts, the profile of every block of
// 100 places and the values at both ends.
#include <algorithm>
#include <cmath>

#include "menu/spurt_table.h"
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

int main()
{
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
