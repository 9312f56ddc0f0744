// The save set on a full world: exact files and block order, load-then-save
// byte identity, live handles, refused sets leaving the world unchanged, a
// failed save keeping the previous set, a missing save2.dat, and an older
// layout migrated on load. Every full load or save moves ~850 MB, so the
// cases share a handful of round trips.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "menu/spurt_table.h"
#include "menu/tenacity_spurt.h"
#include "tests/check.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/save_set_state.h"
#include "platform/platform.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

struct FileSpec {
    const char *name;
    long size;
};

static const FileSpec files[] = {
    {"settei/nenpyouichi_inkare.dat", 4},
    {"settei/nenpyouichi_ekiden.dat", 8},
    {"settei/nenpyouichi_univ.dat", 160},
    {"settei/nenpyouichi_koukou.dat", 6964},
    {"settei/nenpyouichi_senshu_univ.dat", 6400},
    {"settei/nenpyouichi_senshu_koukou.dat", 104460},
    {"save/save5.dat", 90627490},
    {"save/save4.dat", 96019632},
    {"save/save3.dat", 488872800},
    {"save/save2.dat", 6400},
    {"save/save.dat", 177671001},
};
enum { F_SAVE5 = 6, F_SAVE4, F_SAVE3, F_SAVE2, F_SAVE };

// Offsets inside the files, from the block tables of the format.
enum : long {
    S5_PLAYER_HIGH_SCHOOL = 22916,      // then 7 more ints: the screen kinds, pages, shown school and runner
    S5_PREFECTURES = 90627490 - 238384 - 55792,
    S_GRADUATE_VIEW = 75008,            // university, year, row
    S_PLAYER_UNIVERSITY = 123180,
    S_GAME_STATE = 138088,
    S_HANDLES = 167164,                 // font_40 .. image_hito16
    S_GAME_MODE = 167188,
    S_SCREEN_STATE = 167192,
    S_RECORDS_CATEGORY = 167208,        // after the holiday target
    S_CURRENT_MONTH = 167232,
    S_CURRENT_DAY = 167236,
    S_SHOWN_UNIVERSITY_RUNNER = 167252, // then shown_university and the four pages
    S_COURSE_LEG_COUNT = 173680,
    S_COURSE_LEG_LENGTH = 221684,       // after the slopes
    S_LAST_RACE_LEG_COUNT = 221768,
    S_LAST_RACE_LEG_LENGTH = 269772,
    S_UNIVERSITY_RUNNERS = 296305,
    S_UNIVERSITIES = 177671001 - 2 * 2285760,
};

static long file_size(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 ? (long)st.st_size : -1;
}

static void put_int(const char *name, long offset, int v)
{
    drop_set_record();
    FILE *f = std::fopen(name, "r+b");
    if (!f || std::fseek(f, offset, SEEK_SET) != 0 || std::fwrite(&v, 4, 1, f) != 1)
        std::fprintf(stderr, "cannot patch %s\n", name);
    if (f)
        std::fclose(f);
}

static int get_int(const char *name, long offset)
{
    int v = -12345;
    FILE *f = std::fopen(name, "rb");
    if (f && std::fseek(f, offset, SEEK_SET) == 0 && std::fread(&v, 4, 1, f) == 1) {
    }
    if (f)
        std::fclose(f);
    return v;
}

// Patches one int field through every record of a table in a file.
static void put_field(const char *name, long base, long stride, int count, int (*value)(int))
{
    drop_set_record();
    put_strided<int>(name, base, stride, count, value);
}

static uint64_t fill_state = 0x9e3779b97f4a7c15ull;

static uint64_t next_word()
{
    fill_state ^= fill_state << 13;
    fill_state ^= fill_state >> 7;
    fill_state ^= fill_state << 17;
    return fill_state;
}

static void write_random_file(const char *name, long size)
{
    static uint64_t chunk[1 << 17];
    FILE *f = std::fopen(name, "wb");
    for (long left = size; f && left > 0;) {
        long n = left < (long)sizeof chunk ? left : (long)sizeof chunk;
        for (auto &w : chunk)
            w = next_word();
        std::fwrite(chunk, n, 1, f);
        left -= n;
    }
    if (f)
        std::fclose(f);
}

// Patches a saved field through count records, wherever the set holds it.
template <typename T>
static void put_saved(const void *field, long stride, int count, T (*value)(int))
{
    int file;
    long offset;
    if (locate_saved_field(field, &file, &offset) == 0)
        put_strided<T>(save_set_file_name(file), offset, stride, count, value);
}

// The values a load checks beyond the indices: dates, money, fame, curves.
static void put_checked_values()
{
    put_saved<int>(&current_year, 0, 1, [](int) { return 7; });
    put_saved<int>(&holiday_end_year, 0, 1, [](int) { return 9; });
    put_saved<int>(&holiday_end_month, 0, 1, [](int) { return 3; });
    for (const void *money : {(const void *)&universities[0].funds, (const void *)&universities[0].board_reserve,
                              (const void *)&universities[0].alumni_reserve, (const void *)&universities[0].fame})
        put_saved<int>(money, sizeof(University), NUM_UNIVERSITIES, [](int i) { return 1000 * i - 5000; });
    put_saved<int>(&high_schools[0].fame, sizeof(HighSchool), NUM_HIGH_SCHOOLS, [](int i) { return i; });
    put_saved<double>(&university_runners[0].curve_a, sizeof(UniversityRunner), UNIV_RUNNERS,
                      [](int i) { return (2000 + i % 500) * 1e-9; });
    put_saved<double>(&university_runners[0].curve_b, sizeof(UniversityRunner), UNIV_RUNNERS,
                      [](int i) { return (1600 + i % 80) * 1e-4; });
    put_saved<double>(&university_runners[0].base_running_power, sizeof(UniversityRunner), UNIV_RUNNERS,
                      [](int i) { return 1000.0 + i; });
    put_saved<double>(&high_school_runners[0].curve_a, sizeof(HighSchoolRunner), HS_RUNNERS,
                      [](int i) { return (2000 + i % 500) * 1e-9; });
    put_saved<double>(&high_school_runners[0].curve_b, sizeof(HighSchoolRunner), HS_RUNNERS,
                      [](int i) { return (1600 + i % 80) * 1e-4; });
    put_saved<double>(&high_school_runners[0].base_running_power, sizeof(HighSchoolRunner), HS_RUNNERS,
                      [](int i) { return 900.0 + i % 100; });
    for (const void *time : {(const void *)&high_school_runners[0].entry_1500, (const void *)&high_school_runners[0].best_5000,
                             (const void *)&high_school_runners[0].best_1500, (const void *)&high_school_runners[0].best_10000})
        put_saved<double>(time, sizeof(HighSchoolRunner), HS_RUNNERS, [](int i) { return 240.0 + i % 1000; });
}

// A save set of random bytes whose index words hold valid values, written
// by no save: an id file an earlier save left is not its own.
static void write_random_set()
{
    std::remove(SAVE_ID_FILE);
    for (const FileSpec &f : files)
        write_random_file(f.name, f.size);
    put_loadable_words();
    const char *s5 = files[F_SAVE5].name, *s = files[F_SAVE].name;
    const int s5_values[8] = {1740, 0, 1, 1, 87, 3, 17, 26114};
    for (int i = 0; i < 8; i++)
        put_int(s5, S5_PLAYER_HIGH_SCHOOL + 4 * i, s5_values[i]);
    put_field(s5, S5_PREFECTURES + 40, 5072, NUM_PREFECTURES, [](int i) { return i % NUM_REGIONS; });
    put_field(files[F_SAVE4].name, 48, sizeof(HighSchool), NUM_HIGH_SCHOOLS, [](int i) { return i % NUM_PREFECTURES; });
    put_field(files[F_SAVE3].name, 56, sizeof(HighSchoolRunner), HS_RUNNERS, [](int i) { return i % NUM_HIGH_SCHOOLS; });
    put_field(s, S_UNIVERSITY_RUNNERS + 20, sizeof(UniversityRunner), UNIV_RUNNERS, [](int i) { return i % NUM_UNIVERSITIES; });
    put_field(s, S_UNIVERSITY_RUNNERS + 53604, sizeof(UniversityRunner), UNIV_RUNNERS, [](int i) { return 1 + i % 99; });
    put_int(s, S_GRADUATE_VIEW, 39);
    put_int(s, S_GRADUATE_VIEW + 8, 9);
    put_int(s, S_PLAYER_UNIVERSITY, 12);
    put_int(s, S_GAME_STATE + 4 * GS_GREAT_COACH_SETTING, 5);
    put_int(s, S_GAME_STATE + 4 * GS_LEAGUE_DIVISION, 2);
    put_checked_values();
    put_int(s, S_GAME_MODE, 55);
    put_int(s, S_SCREEN_STATE, 999);
    put_int(s, S_RECORDS_CATEGORY, 24);
    put_int(s, S_CURRENT_MONTH, 4);
    put_int(s, S_CURRENT_DAY, 5);
    const int s_values[6] = {1599, 39, 1, 0, 1, 1};
    for (int i = 0; i < 6; i++)
        put_int(s, S_SHOWN_UNIVERSITY_RUNNER + 4 * i, s_values[i]);
    put_int(s, S_COURSE_LEG_COUNT, 20);
    put_int(s, S_LAST_RACE_LEG_COUNT, 0);
    put_field(s, S_COURSE_LEG_LENGTH, 4, MAX_LEGS, [](int i) { return i * 15; });
    put_field(s, S_LAST_RACE_LEG_LENGTH, 4, MAX_LEGS, [](int i) { return 300 - i; });

    int great_coach = 5;
    FILE *f = std::fopen("settei/meishousettei.dat", "wb");
    std::fwrite(&great_coach, 4, 1, f);
    std::fclose(f);
}

// Compares two files in chunks; returns the offsets that differ (at most a few).
static std::vector<long> differences(const char *a, const char *b)
{
    std::vector<long> out;
    FILE *fa = std::fopen(a, "rb"), *fb = std::fopen(b, "rb");
    static unsigned char ba[1 << 20], bb[1 << 20];
    long at = 0;
    while (fa && fb && out.size() < 64) {
        size_t na = std::fread(ba, 1, sizeof ba, fa), nb = std::fread(bb, 1, sizeof bb, fb);
        if (na != nb) {
            out.push_back(-1);
            break;
        }
        if (na == 0)
            break;
        if (std::memcmp(ba, bb, na) != 0)
            for (size_t i = 0; i < na && out.size() < 64; i++)
                if (ba[i] != bb[i])
                    out.push_back(at + (long)i);
        at += (long)na;
    }
    if (!fa || !fb)
        out.push_back(-2);
    if (fa)
        std::fclose(fa);
    if (fb)
        std::fclose(fb);
    return out;
}

// A fingerprint of the world: the big tables and the words the checks read.
static uint64_t world_hash()
{
    uint64_t h = hash_bytes(high_school_runners, sizeof high_school_runners);
    h = hash_bytes(high_schools, sizeof high_schools, h);
    h = hash_bytes(university_runners, sizeof university_runners, h);
    h = hash_bytes(universities, sizeof universities, h);
    h = hash_bytes(hs_race_runners, sizeof hs_race_runners, h);
    h = hash_bytes(prefectures, sizeof prefectures, h);
    h = hash_bytes(game_state, sizeof game_state, h);
    h = hash_bytes(university_growth_patterns, sizeof university_growth_patterns, h);
    h = hash_bytes(hs_runner_chronicle_positions, sizeof hs_runner_chronicle_positions, h);
    const int words[] = {player_university, player_high_school, current_month, current_day, game_mode,
                         screen_state, shown_university, shown_high_school_runner, coach_career_position};
    return hash_bytes(words, sizeof words, h);
}

static void set_live_handles()
{
    font_40 = 101;
    font_24 = 102;
    font_16 = 103;
    font_12 = 104;
    image_hito = 105;
    image_hito16 = 106;
}

static void test_round_trip()
{
    write_random_set();
    set_live_handles();
    // The load ends the random bytes' texts within their fields; the set saved
    // from it is one the game writes, and that one comes back byte for byte.
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(std::memchr(universities[39].name, 0, NAME_LEN) && std::memchr(prefectures[46].spare_names[99], 0, NAME_LEN));
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    great_coach_setting = 77;
    // The chronicles belong to the save: lines written after it go at its load.
    const long at_save = file_size(CHRONICLE_EKIDEN);
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "after the save");
    CHECK_EQ(file_size(CHRONICLE_EKIDEN), (at_save < 0 ? 0 : at_save) + 2 * (long)sizeof(ChronicleRecord));
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(file_size(CHRONICLE_EKIDEN), at_save);
    CHECK_EQ(player_university, 12);
    CHECK_EQ(player_high_school, 1740);
    CHECK_EQ(shown_high_school_runner, 26114);
    CHECK_EQ(high_school_runners[26114].school, 26114 % NUM_HIGH_SCHOOLS);
    CHECK_EQ(university_runners[1599].university, 39);
    CHECK_EQ(game_mode, 55);
    CHECK_EQ(screen_state, 999);
    CHECK_EQ(great_coach_setting, 5);           // from settei/meishousettei.dat
    CHECK_EQ(coach_career_position, saved_coach_career_position);
    CHECK_EQ(font_16, 103);                     // the live handles stay
    CHECK_EQ(image_hito16, 106);
    CHECK_EQ(league_division[0], 2);

    // Load then save gives the same files, byte for byte, except the handles.
    for (const FileSpec &f : files)
        fs::rename(f.name, std::string(f.name) + ".orig");
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    for (int i = 0; i < (int)(sizeof files / sizeof files[0]); i++) {
        CHECK_EQ(file_size(files[i].name), files[i].size);
        std::vector<long> diff = differences(files[i].name, (std::string(files[i].name) + ".orig").c_str());
        if (i != F_SAVE) {
            CHECK(diff.empty());
            continue;
        }
        bool only_handles = true;
        for (long d : diff)
            only_handles = only_handles && d >= S_HANDLES && d < S_HANDLES + 24;
        CHECK(only_handles);
        for (int k = 0; k < 6; k++)
            CHECK_EQ(get_int(files[i].name, S_HANDLES + 4 * k), 101 + k);
    }
    for (const FileSpec &f : files)
        fs::remove(std::string(f.name) + ".orig");
    CHECK(!fs::exists("save/save.dat.tmp") && !fs::exists("settei/nenpyouichi_univ.dat.tmp"));
}

// Each case spoils the current set in one way, expects a refusal, then mends it.
static void test_refusals()
{
    uint64_t before = world_hash();
    const char *s = files[F_SAVE].name, *s3 = files[F_SAVE3].name, *s5 = files[F_SAVE5].name;
    struct Bad { const char *file; long offset; int value; } bad[] = {
        {s, S_PLAYER_UNIVERSITY, 40},
        {s, S_PLAYER_UNIVERSITY, -1},
        {s5, S5_PLAYER_HIGH_SCHOOL, 1741},
        {s, S_CURRENT_MONTH, 13},
        {s, S_CURRENT_DAY, 6},
        {s, S_SCREEN_STATE, 6},
        {s, S_RECORDS_CATEGORY, 25},                                  // the records screen's label table has 25
        {s, S_RECORDS_CATEGORY, -1},
        {s, S_GAME_MODE, 0},
        {s, S_SHOWN_UNIVERSITY_RUNNER, 1600},
        {s, S_COURSE_LEG_LENGTH + 4 * 19, 301},                       // a leg longer than the slope table
        {s, S_COURSE_LEG_LENGTH, -1},
        {s, S_LAST_RACE_LEG_LENGTH + 4 * 3, 301},
        {s5, S5_PLAYER_HIGH_SCHOOL + 4 * 7, 26115},                    // shown high-school runner
        {s3, 26114L * sizeof(HighSchoolRunner) + 56, 1741},           // last runner's school
        {s, S_UNIVERSITY_RUNNERS + 20, -1},                           // first runner's university
        {files[F_SAVE4].name, 1000L * sizeof(HighSchool) + 48, 47},   // a school's prefecture
        {s5, S5_PREFECTURES + 46 * 5072 + 40, 11},                    // a prefecture's region
    };
    for (const Bad &b : bad) {
        int old = get_int(b.file, b.offset);
        put_int(b.file, b.offset, b.value);
        CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
        put_int(b.file, b.offset, old);
    }

    // Truncated (the largest file and the smallest), oversized, a missing save.dat.
    for (int i : {F_SAVE3, F_SAVE2}) {
        const char *name = files[i].name;
        unsigned char last = 0;
        FILE *f = std::fopen(name, "rb");
        CHECK(f && std::fseek(f, -1, SEEK_END) == 0 && std::fread(&last, 1, 1, f) == 1);
        if (f)
            std::fclose(f);
        fs::resize_file(name, files[i].size - 1);
        CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
        f = std::fopen(name, "ab");
        std::fwrite(&last, 1, 1, f);
        std::fclose(f);
    }

    fs::resize_file(s, files[F_SAVE].size + 1);
    CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
    fs::resize_file(s, files[F_SAVE].size);

    fs::rename(s, "save/away.dat");
    CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
    fs::rename("save/away.dat", s);

    fs::rename(s5, "save/away.dat");
    CHECK_EQ(load_game_files(nullptr), SAVE_NO_SAVE);
    fs::rename("save/away.dat", s5);

    // A save4.dat or save5.dat of zeros at its right size holds no school or
    // area record a game writes: refused as corrupt, nothing written.
    for (int i : {F_SAVE4, F_SAVE5}) {
        const char *name = files[i].name;
        fs::rename(name, "save/away.dat");
        FILE *f = std::fopen(name, "wb");
        CHECK(f != nullptr);
        if (f) {
            static const char zeros[1 << 16] = {};
            for (long left = files[i].size; left > 0; left -= (long)sizeof zeros)
                std::fwrite(zeros, left < (long)sizeof zeros ? left : sizeof zeros, 1, f);
            std::fclose(f);
        }
        const std::string set = save_set_state();
        CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
        CHECK(save_set_state() == set);
        CHECK_EQ(file_size(name), files[i].size);
        fs::rename("save/away.dat", name);
    }

    // A refused continue leaves no game (the world it read part of is let
    // go); the set on disk, whole, loads the world it held before.
    CHECK_EQ(game_mode, GAME_MODE_NONE);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(world_hash() == before);
}

// A save that cannot write its third save file leaves the previous set whole.
static void test_failed_save()
{
    uint64_t saved = world_hash();
    int saved_university = player_university;
    long s5_time = (long)fs::last_write_time(files[F_SAVE5].name).time_since_epoch().count();
    fs::create_directory("save/save3.dat.tmp");      // the temporary cannot be opened
    player_university = (player_university + 1) % NUM_UNIVERSITIES;
    CHECK_EQ(save_game_files(nullptr), SAVE_FAILED);
    fs::remove("save/save3.dat.tmp");
    CHECK(!fs::exists("save/save5.dat.tmp") && !fs::exists("save/save4.dat.tmp"));
    CHECK(!fs::exists("settei/nenpyouichi_senshu_koukou.dat.tmp"));
    CHECK_EQ((long)fs::last_write_time(files[F_SAVE5].name).time_since_epoch().count(), s5_time);

    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(player_university, saved_university);
    CHECK(world_hash() == saved);
}

// An older layout: runner 0's tenacity above 99, reserved bytes set, league
// divisions all 0, and no save2.dat yet.
static void test_older_layout()
{
    const char *s = files[F_SAVE].name;
    const long r = S_UNIVERSITY_RUNNERS;
    const long rs = sizeof(UniversityRunner);
    put_int(s, r + 53604, 150);                       // runner 0
    put_int(s, r + 5 * rs + 53604, 120);              // runner 5: reserved bytes cleared
    put_int(s, r + 5 * rs + 53704, 0x11111111);
    put_int(s, r + 6 * rs + 53604, 99);               // runner 6: not migrated, but the load zeroes them too
    put_int(s, r + 6 * rs + 53704, 0x22222222);
    put_field(s, r + 28, rs, UNIV_RUNNERS, [](int i) { return 1 + i % 4; });
    for (int u = 0; u < NUM_UNIVERSITIES; u++) {
        put_int(s, S_GAME_STATE + 4 * (GS_LEAGUE_DIVISION + u), 0);
        put_int(s, S_UNIVERSITIES + u * (long)sizeof(University) + 64, (u * 7919) % 1000);
    }
    fs::remove(files[F_SAVE2].name);
    std::memset(university_growth_patterns, 0x55, sizeof university_growth_patterns);

    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    int spurt_sum = 0, table_sum = 0, ranges_ok = 1;
    for (int i = 0; i < UNIV_RUNNERS; i++) {
        const UniversityRunner &u = university_runners[i];
        spurt_sum += u.spurt;
        table_sum += spurt_table[i];
        static const int lo[5] = {0, 1, 20, 50, 60}, hi[5] = {0, 40, 59, 99, 99};
        ranges_ok &= u.tenacity >= lo[u.grade] && u.tenacity <= hi[u.grade];
    }
    CHECK_EQ(spurt_sum, table_sum);
    CHECK(ranges_ok);
    int r5, r6;
    std::memcpy(&r5, university_runners[5].reserved_53704, 4);
    std::memcpy(&r6, university_runners[6].reserved_53704, 4);
    CHECK_EQ(r5, 0);
    CHECK_EQ(r6, 0);   // reserved bytes carry nothing: none of them is written on

    int per[5] = {}, min_fame[5], max_fame[5];
    for (int d = 0; d < 5; d++)
        min_fame[d] = 1 << 30, max_fame[d] = -1;
    for (int u = 0; u < NUM_UNIVERSITIES; u++) {
        int d = league_division[u];
        if (d < 1 || d > 4)
            continue;
        per[d]++;
        min_fame[d] = std::min(min_fame[d], universities[u].fame);
        max_fame[d] = std::max(max_fame[d], universities[u].fame);
    }
    CHECK(per[1] == 10 && per[2] == 10 && per[3] == 10 && per[4] == 10);
    CHECK(min_fame[1] >= max_fame[2] && min_fame[2] >= max_fame[3] && min_fame[3] >= max_fame[4]);

    bool zero = true;
    for (int v : university_growth_patterns)
        zero = zero && v == 0;
    CHECK(zero);
    CHECK_EQ(file_size(files[F_SAVE2].name), 6400);
    std::vector<long> diff = differences(files[F_SAVE2].name, "/dev/zero");
    CHECK(diff.size() == 1 && diff[0] == -1);        // equal up to its end, then /dev/zero goes on
}

// A file cut short after the load's read began (the disk failing mid-load;
// save.dat, read first, passed): the load fails, and the half-loaded world
// runs no game, whatever game_mode it had read.
static int cut_save3()
{
    fs::resize_file(files[F_SAVE3].name, files[F_SAVE3].size - 1);
    return 0;
}

static void test_read_failing_midway()
{
    write_random_set();
    game_mode = GAME_MODE_NONE;
    CHECK_EQ(load_game_files(cut_save3), SAVE_FAILED);
    CHECK_EQ(game_mode, GAME_MODE_NONE);
}

// A rename that fails after the commit (the first of the set or the last):
// the save says so, the marker stays, and once the obstacle is gone the next
// start-up finishes the new set.
static void test_failed_rename()
{
    for (int blocked : {0, (int)F_SAVE}) {
        const char *name = files[blocked].name;
        fs::rename(name, "save/away.dat");
        fs::create_directories(std::string(name) + "/inside");   // a full folder cannot be replaced
        player_university = (player_university + 1) % NUM_UNIVERSITIES;
        int saved_university = player_university;
        CHECK_EQ(save_game_files(nullptr), SAVE_PARTIAL);
        CHECK(fs::exists(SAVE_COMMIT_MARKER));
        CHECK_EQ(load_game_files(nullptr), SAVE_PARTIAL);  // waiting: not a mixed set
        fs::remove_all(name);
        CHECK_EQ(recover_save_set(), FILE_SET_DONE);
        fs::remove("save/away.dat");
        CHECK(!fs::exists(std::string(files[F_SAVE3].name) + ".tmp"));
        CHECK(!fs::exists(SAVE_COMMIT_MARKER));
        player_university = (saved_university + 1) % NUM_UNIVERSITIES;
        CHECK_EQ(load_game_files(nullptr), SAVE_OK);
        CHECK_EQ(player_university, saved_university);
    }
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    platform_seed_rand(9);
    test_round_trip();
    test_refusals();
    test_failed_save();
    test_older_layout();
    test_failed_rename();
    test_read_failing_midway();
    return check_summary();
}
