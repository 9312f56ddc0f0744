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
#include "tests/temp_runtime.h"

template <typename T>
static bool patch(const void* field, T value, T* old)
{
    int file;
    long offset;
    if (locate_saved_field(field, &file, &offset) != 0)
        return false;
    FILE* f = std::fopen(save_set_file_name(file), "r+b");
    if (!f)
        return false;
    bool ok = std::fseek(f, offset, SEEK_SET) == 0 && std::fread(old, sizeof(T), 1, f) == 1 &&
              std::fseek(f, offset, SEEK_SET) == 0 && std::fwrite(&value, sizeof(T), 1, f) == 1;
    std::fclose(f);
    return ok;
}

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
        {&universities[7].funds, -FUNDS_LIMIT, FUNDS_LIMIT},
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

// The full load refuses the two damaged saves that used to overflow, with the
// world unchanged.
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
    CHECK(university_runners[12].curve_b == 0.17);
    patch(&university_runners[12].curve_b, old_double, &old_double);

    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    // A plain world of sane values: every runner's curves in range.
    for (UniversityRunner& r : university_runners) {
        r.curve_a = 2e-6;
        r.curve_b = 0.165;
    }
    for (HighSchoolRunner& r : high_school_runners) {
        r.curve_a = 2e-6;
        r.curve_b = 0.165;
    }
    current_year = 3;
    current_month = 4;
    current_day = 5;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
    if (save_game_files(nullptr) != SAVE_OK)
        return 1;
    CHECK_EQ(check_save_set_values(), 0);
    test_bounds();
    test_overflows_refused();
    return check_summary();
}
