// Settings files: defaults written byte for byte on a first start, read back
// unchanged, out-of-range and short files falling back to defaults.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/game_values.h"
#include "core/settings.h"
#include "tests/check.h"

// Checks the settings reader and writer against file images built here byte by byte, in a
// temporary folder of its own. The small helpers turn ints into little-endian images and move them
// to and from disk; each test then calls the settings functions and looks at the files, the return
// value and the global variables. Those globals and the settei folder are shared by all tests, so
// order matters: main first checks the built-in defaults, then the creation of missing files, and
// only then do later tests overwrite files and values.
static std::vector<unsigned char> read_all(const char* path)
{
    std::vector<unsigned char> v;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return v;
    // An int keeps EOF apart from the byte 0xff, which does occur in these files: a stored -1 is
    // four of them.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        v.push_back((unsigned char)c);
    std::fclose(f);
    return v;
}

static void write_all(const char* path, const std::vector<unsigned char>& v)
{
    // Opening with "wb" cuts the file to nothing, so an empty vector leaves a file of zero bytes;
    // the window mode test uses that for its empty file.
    FILE* f = std::fopen(path, "wb");
    if (!v.empty())
        std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
}

static void put_int(std::vector<unsigned char>& v, int32_t x)
{
    // Lowest byte first, whatever the host's byte order. The cast to unsigned makes the shift well
    // defined for negatives: -50 becomes CE FF FF FF.
    for (int i = 0; i < 4; ++i)
        v.push_back((unsigned char)((uint32_t)x >> (8 * i)));
}

static std::vector<unsigned char> ints(std::initializer_list<int> xs)
{
    std::vector<unsigned char> v;
    for (int x : xs)
        put_int(v, x);
    return v;
}

static std::vector<unsigned char> repeated(int value, int count)
{
    std::vector<unsigned char> v;
    for (int i = 0; i < count; ++i)
        put_int(v, value);
    return v;
}

static std::vector<unsigned char> cat(std::initializer_list<std::vector<unsigned char>> parts)
{
    std::vector<unsigned char> v;
    for (auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The default file images, built from the documented tables.
static std::vector<unsigned char> expected_default(int file)
{
    switch (file) {
    case SETTINGS_UNICOLOR:
        // Six blocks of 40 ints, one per colour channel, 6 * 40 * 4 = 960 bytes. The value of
        // university i in block b starts at byte 4 * (40 * b + i).
        return cat({repeated(0, 40), repeated(255, 40), repeated(0, 40), repeated(0, 40), repeated(255, 40),
                    repeated(0, 40)});
    case SETTINGS_UNICOLOR_KOUKOU:
        // The same layout with 1741 schools: 6 * 1741 * 4 = 41784 bytes.
        return cat({repeated(0, 1741), repeated(0, 1741), repeated(180, 1741), repeated(0, 1741),
                    repeated(0, 1741), repeated(180, 1741)});
    case SETTINGS_MURI: return ints({8, 14});
    case SETTINGS_BL: return repeated(1, 100);
    // Plain braces give one single byte here, while ints({0}) in the next case gives four.
    case SETTINGS_SENSHUNENPYOU: return {0};
    case SETTINGS_TOKKUNKOUKA: return ints({0});
    case SETTINGS_SOURYOKUHYOJI: return ints({1});
    case SETTINGS_KAKUTOKUMAX: return ints({25});
    case SETTINGS_MEISHOU: return ints({0});
    case SETTINGS_GENKAICHOKUMEN: return ints({33});
    case SETTINGS_KARIJOUGEN: return ints({0});
    case SETTINGS_KEGA: return ints({50, 500});
    case SETTINGS_KEGAKAIFUKU: return ints({6});
    case SETTINGS_SEICHOURYOKU: {
        // Twenty rates, eleven listed and nine zeros, that sum to 50 + 10 * 5 = 100. Twenty rows
        // of four powers follow, so the file has (20 + 80) * 4 = 400 bytes.
        std::vector<unsigned char> v = ints({50, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
        auto z = repeated(0, 9);
        v.insert(v.end(), z.begin(), z.end());
        // Every row sums to 400, as 310 + 3 * 30 or 2 * 170 + 2 * 30, which is the sum the reader
        // demands of a pattern.
        static const int powers[11][4] = {{100, 100, 100, 100}, {310, 30, 30, 30}, {30, 310, 30, 30},
                                          {30, 30, 310, 30},    {30, 30, 30, 310}, {170, 170, 30, 30},
                                          {30, 170, 170, 30},   {30, 30, 170, 170}, {170, 30, 170, 30},
                                          {170, 30, 30, 170},   {30, 170, 30, 170}};
        // Patterns 11 to 19 have no row in the table and get 100 in all four years.
        for (int p = 0; p < 20; ++p)
            for (int y = 0; y < 4; ++y)
                put_int(v, p < 11 ? powers[p][y] : 100);
        return v;
    }
    }
    return {};
}

// Indexed by the SETTINGS_ file number, so a new file needs its entry at the matching place. The
// sizes are written out rather than taken from expected_default, so a wrong block length there
// shows up too.
static const size_t expected_sizes[SETTINGS_FILE_COUNT] = {960, 41784, 8, 400, 1, 4, 4, 4, 4, 4, 4, 8, 4, 400};

static void test_first_start_creates_defaults()
{
    // 77 is not the default, so the check for 0 below proves that creating a file also sets its
    // values in memory.
    great_coach_setting = 77;
    for (int f = 0; f < SETTINGS_FILE_COUNT; ++f)
        CHECK_EQ(read_or_create_settings_file(f), 0);
    CHECK_EQ(great_coach_setting, 0);
    for (int f = 0; f < SETTINGS_FILE_COUNT; ++f) {
        std::vector<unsigned char> got = read_all(settings_file_path(f));
        CHECK_EQ(got.size(), expected_sizes[f]);
        if (got != expected_default(f))
            std::fprintf(stderr, "default image differs: %s\n", settings_file_path(f));
        CHECK(got == expected_default(f));
        std::string tmp = std::string(settings_file_path(f)) + ".tmp";
        CHECK(access(tmp.c_str(), F_OK) != 0);
    }
    // Second start: every file is read as it is and left unchanged.
    for (int f = 0; f < SETTINGS_FILE_COUNT; ++f) {
        // 1 means the file was there and was read; the first pass got 0 for each file because none
        // existed yet.
        CHECK_EQ(read_or_create_settings_file(f), 1);
        CHECK(read_all(settings_file_path(f)) == expected_default(f));
    }
}

static void test_read_values()
{
    // Both ends of the accepted range 1 to 100; the next line does the same for the two injury
    // values with 0 and 1000000. None of them may fall back to a default.
    write_all("settei/murisettei.dat", ints({100, 1}));
    write_all("settei/kegasettei.dat", ints({0, 1000000}));
    write_all("settei/meishousettei.dat", ints({-50}));
    write_all("settei/souryokuhyojisettei.dat", ints({0}));
    write_all("settei/senshunenpyou.dat", {1});
    read_startup_settings();
    CHECK_EQ(group_run_setting, 100);
    CHECK_EQ(early_push_setting, 1);
    // An exact comparison: the factors have to be the very double that the setting times 0.1
    // gives, 10.0 for 100.
    CHECK(group_debt_factor == 100 * 0.1 && surge_debt_factor == 1 * 0.1);
    CHECK_EQ(injury_fatigue_threshold, 0);
    CHECK_EQ(injury_random_range, 1000000);
    CHECK_EQ(great_coach_setting, -50);
    CHECK_EQ(ability_display_mode, 0);
    CHECK_EQ(yearbook_all, 1);
}

// One row checks one variable after reading one image. An image with several values of interest
// therefore appears in several rows, each pointing at another global.
struct RangeCase {
    int file;
    std::vector<unsigned char> image;
    int* value;
    int expected;
};

static void test_out_of_range_falls_back()
{
    // The four leading entries must lie in 1 to 100, so 0, 0, 101 and -5 all turn into the default
    // 1. The other 96 are filled with 7, which differs from the default and so shows that they are
    // kept.
    std::vector<unsigned char> bl = cat({ints({0, 0, 101, -5}), repeated(7, 96)});
    std::vector<unsigned char> uni = expected_default(SETTINGS_UNICOLOR);
    uni[4 * 3] = 0;  // upper r of university 3 = 256
    uni[4 * 3 + 1] = 1;
    std::vector<unsigned char> hs = expected_default(SETTINGS_UNICOLOR_KOUKOU);
    // Block 2 holds the upper blue values, so school 10 starts at int 2 * 1741 + 10. Four 0xff
    // bytes read as -1, and the row below expects the default 180 instead.
    for (int i = 0; i < 4; ++i)
        hs[4 * (2 * 1741 + 10) + i] = 0xff;  // upper b of school 10 = -1
    // Where a setting has limits, rows pair the last accepted value with the first refused one,
    // such as 50 and 51 for the negotiation cap: 50 stays, 51 gives the default 25.
    RangeCase cases[] = {
        {SETTINGS_BL, bl, &bl_settings[0], 1},
        {SETTINGS_BL, bl, &bl_settings[1], 1},  // a zero divisor never reaches a race
        {SETTINGS_BL, bl, &bl_settings[2], 1},
        {SETTINGS_BL, bl, &bl_settings[3], 1},
        {SETTINGS_BL, bl, &bl_settings[4], 7},  // entries the game never reads are kept
        {SETTINGS_MURI, ints({0, 101}), &group_run_setting, 8},
        {SETTINGS_MURI, ints({0, 101}), &early_push_setting, 14},
        {SETTINGS_TOKKUNKOUKA, ints({3}), &special_training_effect, 0},
        {SETTINGS_TOKKUNKOUKA, ints({2}), &special_training_effect, 2},
        {SETTINGS_KAKUTOKUMAX, ints({0}), &negotiation_cap, 25},
        {SETTINGS_KAKUTOKUMAX, ints({50}), &negotiation_cap, 50},
        {SETTINGS_KAKUTOKUMAX, ints({51}), &negotiation_cap, 25},
        {SETTINGS_GENKAICHOKUMEN, ints({100}), &limit_face_index, 33},
        {SETTINGS_KARIJOUGEN, ints({501}), &provisional_limit, 0},
        {SETTINGS_KARIJOUGEN, ints({500}), &provisional_limit, 500},
        {SETTINGS_KEGA, ints({-1, 1000001}), &injury_fatigue_threshold, 50},
        {SETTINGS_KEGA, ints({-1, 1000001}), &injury_random_range, 500},
        {SETTINGS_KEGAKAIFUKU, ints({101}), &injury_recovery_percent, 6},
        // Files that take any int keep it: the 名将 value (only shown, as a
        // sum in a wider type), the 能力表示 switch (0 or not 0) and the BL
        // entries nothing reads.
        {SETTINGS_MEISHOU, ints({INT_MAX}), &great_coach_setting, INT_MAX},
        {SETTINGS_MEISHOU, ints({INT_MIN}), &great_coach_setting, INT_MIN},
        {SETTINGS_MEISHOU, ints({1000}), &great_coach_setting, 1000},
        {SETTINGS_MEISHOU, ints({-100}), &great_coach_setting, -100},
        {SETTINGS_SOURYOKUHYOJI, ints({INT_MIN}), &ability_display_mode, INT_MIN},
        {SETTINGS_SOURYOKUHYOJI, ints({7}), &ability_display_mode, 7},
        {SETTINGS_BL, cat({ints({1, 1, 1, 1, INT_MIN, 0, 101}), repeated(INT_MAX, 93)}), &bl_settings[4], INT_MIN},
        {SETTINGS_BL, cat({ints({1, 1, 1, 1, INT_MIN, 0, 101}), repeated(INT_MAX, 93)}), &bl_settings[5], 0},
        {SETTINGS_BL, cat({ints({1, 1, 1, 1, INT_MIN, 0, 101}), repeated(INT_MAX, 93)}), &bl_settings[99], INT_MAX},
        {SETTINGS_UNICOLOR, uni, &university_uniform_upper_r[3], 0},
        {SETTINGS_UNICOLOR, uni, &university_uniform_upper_g[3], 255},
        {SETTINGS_UNICOLOR_KOUKOU, hs, &high_school_uniform_upper_b[10], 180},
        // Short files: the blocks present are read, the rest keep their defaults.
        {SETTINGS_KEGA, ints({70}), &injury_fatigue_threshold, 70},
        {SETTINGS_KEGA, ints({70}), &injury_random_range, 500},
        {SETTINGS_KAKUTOKUMAX, {1, 2}, &negotiation_cap, 25},
    };
    for (auto& c : cases) {
        write_all(settings_file_path(c.file), c.image);
        *c.value = -999;
        // The value was just set to -999, which no row expects, so one the reader leaves untouched
        // is noticed. A file that is short or out of range still counts as read and returns 1, and
        // even an int absent from the file must come back as its default.
        CHECK_EQ(read_or_create_settings_file(c.file), 1);
        if (*c.value != c.expected)
            std::fprintf(stderr, "case %s: got %d, want %d\n", settings_file_path(c.file), *c.value, c.expected);
        CHECK_EQ(*c.value, c.expected);
        CHECK(read_all(settings_file_path(c.file)) == c.image);  // the file is left as it was
    }
    // This setting is a single byte, so it cannot go through the int pointer of the table. 2 is
    // not accepted and gives 0.
    yearbook_all = 9;
    write_all("settei/senshunenpyou.dat", {2});
    read_or_create_settings_file(SETTINGS_SENSHUNENPYOU);
    CHECK_EQ(yearbook_all, 0);
}

static void test_growth_patterns()
{
    // Rates that do not sum to 100 are replaced as a set; a pattern whose powers
    // do not sum to 400 (or hold a value outside 1..397) takes its default.
    std::vector<unsigned char> v = ints({40, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The rates above sum to 40 + 10 * 5 = 90, so the whole set is refused and rate 0 is expected
    // to be 50 again. The powers start at 100 everywhere, a valid pattern, and single entries are
    // then changed.
    std::vector<unsigned char> powers = repeated(100, 80);
    // Writes one power into the byte image. Pattern p, year y is int 4 * p + y, so pattern 4, year
    // 1 starts at byte 4 * 17 = 68.
    auto set_power = [&](int p, int y, int value) {
        for (int i = 0; i < 4; ++i)
            powers[4 * (4 * p + y) + i] = (unsigned char)((uint32_t)value >> (8 * i));
    };
    set_power(1, 0, 97);  // pattern 1: 97+100+100+103 = 400, kept
    set_power(1, 3, 103);
    set_power(2, 3, 99);  // pattern 2 sums to 399
    set_power(3, 0, 0);   // pattern 3 holds a 0 (and sums to 300)
    // 398 + 2 + 0 + 0 is 400, so only the range test can refuse this pattern. 397 is the largest
    // usable power, since the other three need at least 1 each.
    set_power(4, 0, 398); set_power(4, 1, 2); set_power(4, 2, 0); set_power(4, 3, 0);
    write_all("settei/seichouryokusettei.dat", cat({v, powers}));
    read_or_create_settings_file(SETTINGS_SEICHOURYOKU);
    CHECK_EQ(growth_type_percentages[0], 50);
    CHECK_EQ(growth_type_powers[1][0], 97);
    CHECK_EQ(growth_type_powers[1][3], 103);
    // A refused pattern is replaced whole: year 0 held a valid 100 in the file, yet the default
    // row 30, 310, 30, 30 is expected.
    CHECK_EQ(growth_type_powers[2][0], 30);
    CHECK_EQ(growth_type_powers[2][1], 310);
    CHECK_EQ(growth_type_powers[3][2], 310);
    CHECK_EQ(growth_type_powers[4][3], 310);
    // The default here is 170, so 100 can only have come from the file.
    CHECK_EQ(growth_type_powers[5][0], 100);  // a valid even pattern from the file

    // A valid file is taken as it stands.
    std::vector<unsigned char> ok = ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100});
    write_all("settei/seichouryokusettei.dat", cat({ok, repeated(100, 80)}));
    read_or_create_settings_file(SETTINGS_SEICHOURYOKU);
    CHECK_EQ(growth_type_percentages[0], 0);
    CHECK_EQ(growth_type_percentages[19], 100);
    CHECK_EQ(growth_type_powers[1][0], 100);
}

static void test_write_and_window_mode()
{
    provisional_limit = 321;
    CHECK_EQ(write_settings_file(SETTINGS_KARIJOUGEN), 0);
    CHECK(read_all("settei/karijougensettei.dat") == ints({321}));
    CHECK(access("settei/karijougensettei.dat.tmp", F_OK) != 0);

    CHECK_EQ(read_window_mode_file(), 0);  // missing
    write_all("settei/windowmode.dat", {});
    CHECK_EQ(read_window_mode_file(), 0);  // empty
    write_all("settei/windowmode.dat", {2});
    CHECK_EQ(read_window_mode_file(), 1);
    CHECK_EQ(window_mode, 2);  // any byte but 1 means full screen; kept as read
    window_mode = 1;
    CHECK_EQ(write_window_mode_file(), 0);
    CHECK(read_all("settei/windowmode.dat") == std::vector<unsigned char>{1});

    // A folder that cannot be written: the defaults stay in memory, no crash.
    chmod("settei", 0500);
    remove("settei/kegakaifukusettei.dat");
    injury_recovery_percent = 42;
    if (access("settei/probe", F_OK) != 0 && geteuid() != 0) {
        CHECK_EQ(read_or_create_settings_file(SETTINGS_KEGAKAIFUKU), 0);
        CHECK_EQ(injury_recovery_percent, 6);
        CHECK_EQ(write_settings_file(SETTINGS_KEGAKAIFUKU), -1);
    }
    // Gives the owner write access again, without which the files in the folder could not be
    // deleted at the end.
    chmod("settei", 0700);
}

int main()
{
    // Defaults hold before any file is read.
    CHECK_EQ(group_run_setting, 8);
    // The far ends of the arrays are sampled here, entry 99 and school 1740, to show that the
    // defaults fill them completely.
    CHECK_EQ(bl_settings[99], 1);
    CHECK_EQ(growth_type_powers[9][3], 170);
    CHECK_EQ(high_school_uniform_lower_b[1740], 180);

    // mkdtemp writes the chosen name into this array, so it cannot be a string literal. The tests
    // use paths relative to this folder, hence the chdir.
    char dir[] = "/tmp/kori_settings_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0)
        return 1;
    mkdir("settei", 0700);
    // Has to come first: it expects every settings file to be missing.
    test_first_start_creates_defaults();
    test_read_values();
    test_out_of_range_falls_back();
    test_growth_patterns();
    test_write_and_window_mode();
    std::system((std::string("rm -rf ") + dir).c_str());
    return check_summary();
}
