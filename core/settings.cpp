// The settings files under settei/: layouts, defaults, ranges, read-or-create.
#include "core/settings.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/game_values.h"
#include "platform/platform.h"

// Maps each settings file to the globals it holds, and reads, checks and writes them. A file
// number picks a path, a list of memory blocks and the rows of a range table; reading and writing
// share the block list, so both use one layout. A read first puts in the defaults, lays over them
// the blocks the file holds whole, then replaces values out of range. Defaults are also set during
// static initialisation, so the globals are usable before a file is read. The two strain factors
// are derived values and must be worked out again whenever their settings change.
int university_uniform_upper_r[NUM_UNIVERSITIES];
int university_uniform_upper_g[NUM_UNIVERSITIES];
int university_uniform_upper_b[NUM_UNIVERSITIES];
int university_uniform_lower_r[NUM_UNIVERSITIES];
int university_uniform_lower_g[NUM_UNIVERSITIES];
int university_uniform_lower_b[NUM_UNIVERSITIES];
int high_school_uniform_upper_r[NUM_HIGH_SCHOOLS];
int high_school_uniform_upper_g[NUM_HIGH_SCHOOLS];
int high_school_uniform_upper_b[NUM_HIGH_SCHOOLS];
int high_school_uniform_lower_r[NUM_HIGH_SCHOOLS];
int high_school_uniform_lower_g[NUM_HIGH_SCHOOLS];
int high_school_uniform_lower_b[NUM_HIGH_SCHOOLS];

int group_run_setting;
int early_push_setting;
double group_debt_factor;
double surge_debt_factor;

int bl_settings[BL_SETTINGS_COUNT];

// A single byte in memory and in its file, so it cannot have a row in setting_ranges, whose rows
// point at ints; the default and the check name it separately.
unsigned char yearbook_all;
int special_training_effect;
int ability_display_mode;
int negotiation_cap;
int limit_face_index;
int provisional_limit;
int injury_fatigue_threshold;
int injury_random_range;
int injury_recovery_percent;

// Pattern 0 even, 1..4 one strong year, 5..10 two strong years, 11..19 unused.
static const int default_growth_percentages[GROWTH_PATTERNS] = {
    50, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// Each row must add up to 400 with every year in 1..397, as in 310 + 30 + 30 + 30 or 170 + 170 +
// 30 + 30. check_growth_patterns copies rows from here without checking them again.
static const int default_growth_powers[GROWTH_PATTERNS][GROWTH_YEARS] = {
    {100, 100, 100, 100}, {310, 30, 30, 30},    {30, 310, 30, 30},    {30, 30, 310, 30},
    {30, 30, 30, 310},    {170, 170, 30, 30},   {30, 170, 170, 30},   {30, 30, 170, 170},
    {170, 30, 170, 30},   {170, 30, 30, 170},   {30, 170, 30, 170},   {100, 100, 100, 100},
    {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100},
    {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100},
};

int growth_type_percentages[GROWTH_PATTERNS];
int growth_type_powers[GROWTH_PATTERNS][GROWTH_YEARS];

// Indexed by SettingsFile, so the order must follow that enum; a path out of place would send one
// setting's bytes to another's file.
static const char* const settings_paths[SETTINGS_FILE_COUNT] = {
    "settei/unicolor.dat",
    "settei/unicolor_koukou.dat",
    "settei/murisettei.dat",
    "settei/blsettei.dat",
    "settei/senshunenpyou.dat",
    "settei/tokkunkoukasettei.dat",
    "settei/souryokuhyojisettei.dat",
    "settei/kakutokumaxsettei.dat",
    "settei/meishousettei.dat",
    "settei/genkaichokumensisuusettei.dat",
    "settei/karijougensettei.dat",
    "settei/kegasettei.dat",
    "settei/kegakaifukusettei.dat",
    "settei/seichouryokusettei.dat",
};

const char* settings_file_path(int file)
{
    // A number outside the enum gives an empty string, not null, so the result can be used as text
    // without a test.
    if (file < 0 || file >= SETTINGS_FILE_COUNT)
        return "";
    return settings_paths[file];
}

// The two uniform files need the most blocks, six. settings_blocks fills its array without knowing
// its length, so a file with more blocks needs a larger value here.
enum { MAX_SETTINGS_BLOCKS = 6 };

// The blocks of a file, in file order. Returns the number of blocks.
static int settings_blocks(int file, FileBlock* b)
{
// sizeof is taken of the global itself, so an array gives its full size in bytes. A pointer passed
// here would give only the size of the pointer.
#define BLOCK(i, g) (b[i].data = (const void*)&(g), b[i].size = sizeof(g))
    // The order of the blocks is the byte layout on disk. Changing it, or the type of a global,
    // makes existing files load into the wrong values.
    switch (file) {
    case SETTINGS_UNICOLOR:
        BLOCK(0, university_uniform_upper_r);
        BLOCK(1, university_uniform_upper_g);
        BLOCK(2, university_uniform_upper_b);
        BLOCK(3, university_uniform_lower_r);
        BLOCK(4, university_uniform_lower_g);
        BLOCK(5, university_uniform_lower_b);
        return 6;
    case SETTINGS_UNICOLOR_KOUKOU:
        BLOCK(0, high_school_uniform_upper_r);
        BLOCK(1, high_school_uniform_upper_g);
        BLOCK(2, high_school_uniform_upper_b);
        BLOCK(3, high_school_uniform_lower_r);
        BLOCK(4, high_school_uniform_lower_g);
        BLOCK(5, high_school_uniform_lower_b);
        return 6;
    case SETTINGS_MURI:
        BLOCK(0, group_run_setting);
        BLOCK(1, early_push_setting);
        return 2;
    case SETTINGS_BL: BLOCK(0, bl_settings); return 1;
    case SETTINGS_SENSHUNENPYOU: BLOCK(0, yearbook_all); return 1;
    case SETTINGS_TOKKUNKOUKA: BLOCK(0, special_training_effect); return 1;
    case SETTINGS_SOURYOKUHYOJI: BLOCK(0, ability_display_mode); return 1;
    case SETTINGS_KAKUTOKUMAX: BLOCK(0, negotiation_cap); return 1;
    case SETTINGS_MEISHOU: BLOCK(0, great_coach_setting); return 1;
    case SETTINGS_GENKAICHOKUMEN: BLOCK(0, limit_face_index); return 1;
    case SETTINGS_KARIJOUGEN: BLOCK(0, provisional_limit); return 1;
    case SETTINGS_KEGA:
        BLOCK(0, injury_fatigue_threshold);
        BLOCK(1, injury_random_range);
        return 2;
    case SETTINGS_KEGAKAIFUKU: BLOCK(0, injury_recovery_percent); return 1;
    case SETTINGS_SEICHOURYOKU:
        BLOCK(0, growth_type_percentages);
        BLOCK(1, growth_type_powers);
        return 2;
    }
#undef BLOCK
    // No blocks means an unknown file number; the reader and the writer both stop on it before
    // they index settings_paths.
    return 0;
}

// The int values of each file with the range its screen allows and the
// default. yearbook_all (a byte) and the growth patterns (ranges with sums)
// are handled on their own.
struct SettingRange {
    int file;
    int* values;
    int count;
    // Both limits are allowed values. The default must lie within them too, because it is put in
    // without another check.
    int lo, hi, def;
};

// A file may have several rows, so lookups walk the whole table. Rows reaching from INT_MIN to
// INT_MAX never replace a value; they are here to supply the default.
static const SettingRange setting_ranges[] = {
    {SETTINGS_UNICOLOR, university_uniform_upper_r, NUM_UNIVERSITIES, 0, 255, 0},
    {SETTINGS_UNICOLOR, university_uniform_upper_g, NUM_UNIVERSITIES, 0, 255, 255},
    {SETTINGS_UNICOLOR, university_uniform_upper_b, NUM_UNIVERSITIES, 0, 255, 0},
    {SETTINGS_UNICOLOR, university_uniform_lower_r, NUM_UNIVERSITIES, 0, 255, 0},
    {SETTINGS_UNICOLOR, university_uniform_lower_g, NUM_UNIVERSITIES, 0, 255, 255},
    {SETTINGS_UNICOLOR, university_uniform_lower_b, NUM_UNIVERSITIES, 0, 255, 0},
    {SETTINGS_UNICOLOR_KOUKOU, high_school_uniform_upper_r, NUM_HIGH_SCHOOLS, 0, 255, 0},
    {SETTINGS_UNICOLOR_KOUKOU, high_school_uniform_upper_g, NUM_HIGH_SCHOOLS, 0, 255, 0},
    {SETTINGS_UNICOLOR_KOUKOU, high_school_uniform_upper_b, NUM_HIGH_SCHOOLS, 0, 255, 180},
    {SETTINGS_UNICOLOR_KOUKOU, high_school_uniform_lower_r, NUM_HIGH_SCHOOLS, 0, 255, 0},
    {SETTINGS_UNICOLOR_KOUKOU, high_school_uniform_lower_g, NUM_HIGH_SCHOOLS, 0, 255, 0},
    {SETTINGS_UNICOLOR_KOUKOU, high_school_uniform_lower_b, NUM_HIGH_SCHOOLS, 0, 255, 180},
    {SETTINGS_MURI, &group_run_setting, 1, 1, 100, 8},
    {SETTINGS_MURI, &early_push_setting, 1, 1, 100, 14},
    // The race divides by [1] and [3]: a zero must never get through.
    {SETTINGS_BL, bl_settings, 4, 1, 100, 1},
    // Entries nothing reads: kept as read, and written back so by the screen.
    {SETTINGS_BL, bl_settings + 4, BL_SETTINGS_COUNT - 4, INT_MIN, INT_MAX, 1},
    {SETTINGS_TOKKUNKOUKA, &special_training_effect, 1, 0, 2, 0},
    // 0 or not 0: any int is a setting.
    {SETTINGS_SOURYOKUHYOJI, &ability_display_mode, 1, INT_MIN, INT_MAX, 1},
    {SETTINGS_KAKUTOKUMAX, &negotiation_cap, 1, 1, 50, 25},
    // Any int: only shown, added to the player's high school's coaching in a
    // wider type on the recruiting card.
    {SETTINGS_MEISHOU, game_state + GS_GREAT_COACH_SETTING, 1, INT_MIN, INT_MAX, 0},
    {SETTINGS_GENKAICHOKUMEN, &limit_face_index, 1, 1, 99, 33},
    {SETTINGS_KARIJOUGEN, &provisional_limit, 1, 0, 500, 0},
    {SETTINGS_KEGA, &injury_fatigue_threshold, 1, 0, 1000000, 50},
    {SETTINGS_KEGA, &injury_random_range, 1, 0, 1000000, 500},
    {SETTINGS_KEGAKAIFUKU, &injury_recovery_percent, 1, 0, 100, 6},
};

// Changes memory only: no file is written and the strain factors are not refreshed. A number that
// matches no file changes nothing.
void set_settings_defaults(int file)
{
    for (const SettingRange& r : setting_ranges)
        if (r.file == file)
            for (int i = 0; i < r.count; ++i)
                r.values[i] = r.def;
    if (file == SETTINGS_SENSHUNENPYOU)
        yearbook_all = 0;
    if (file == SETTINGS_SEICHOURYOKU) {
        std::memcpy(growth_type_percentages, default_growth_percentages, sizeof growth_type_percentages);
        std::memcpy(growth_type_powers, default_growth_powers, sizeof growth_type_powers);
    }
}

// Rates are one set: any rate out of range or a sum other than 100 restores
// all twenty. Powers are checked pattern by pattern.
static void check_growth_patterns()
{
    // A rate out of range is flagged and left out of the sum, so the sum stays within 20 x 100 and
    // cannot overflow. The flag is needed besides the sum: 50, 50 and -5 would add up to 100 with
    // the -5 left out.
    int sum = 0, bad = 0;
    for (int p = 0; p < GROWTH_PATTERNS; ++p) {
        if (growth_type_percentages[p] < 0 || growth_type_percentages[p] > 100)
            bad = 1;
        else
            sum += growth_type_percentages[p];
    }
    if (bad || sum != 100)
        std::memcpy(growth_type_percentages, default_growth_percentages, sizeof growth_type_percentages);
    for (int p = 0; p < GROWTH_PATTERNS; ++p) {
        int power_sum = 0, bad_power = 0;
        for (int y = 0; y < GROWTH_YEARS; ++y) {
            int v = growth_type_powers[p][y];
            // 397 is the most one year can have when the other three hold at least 1 each: 397 + 1
            // + 1 + 1 = 400.
            if (v < 1 || v > 397)
                bad_power = 1;
            else
                power_sum += v;
        }
        // Only the failing pattern goes back to its default row. Powers of 100, 100, 100 and 99
        // are each in range but add up to 399, so all four are replaced.
        if (bad_power || power_sum != 400)
            std::memcpy(growth_type_powers[p], default_growth_powers[p], sizeof growth_type_powers[p]);
    }
}

// Replaces every value outside the range its screen allows by its default.
static void check_settings_ranges(int file)
{
    // Each value is judged alone: a recovery percentage of 101 becomes 6, while 100 stays, and
    // good neighbours in the same array are kept.
    for (const SettingRange& r : setting_ranges)
        if (r.file == file)
            for (int i = 0; i < r.count; ++i)
                if (r.values[i] < r.lo || r.values[i] > r.hi)
                    r.values[i] = r.def;
    // The byte is unsigned, so only the upper end needs a test.
    if (file == SETTINGS_SENSHUNENPYOU && yearbook_all > 1)
        yearbook_all = 0;
    if (file == SETTINGS_SEICHOURYOKU)
        check_growth_patterns();
}

int write_settings_file(int file)
{
    FileBlock blocks[MAX_SETTINGS_BLOCKS];
    int count = settings_blocks(file, blocks);
    if (count == 0)
        return -1;
    // The globals go out as they stand, with no range check; values out of range are caught by the
    // next read.
    return write_file_blocks_durable(settings_paths[file], blocks, count);
}

// Large enough for the biggest block (int[1741]).
static unsigned char settings_scratch[sizeof(int) * NUM_HIGH_SCHOOLS];

// Overwrites whatever the file's globals held, unsaved changes included. After reading
// SETTINGS_MURI the caller must also call update_strain_factors.
int read_or_create_settings_file(int file)
{
    FileBlock blocks[MAX_SETTINGS_BLOCKS];
    int count = settings_blocks(file, blocks);
    if (count == 0)
        return 0;
    // Must come before the file is opened: the file created below is written from these values,
    // and blocks a short file lacks rely on them.
    set_settings_defaults(file);
    FILE* f = platform_open_file(settings_paths[file], "rb");
    if (!f) {
        write_settings_file(file);  // a failed write keeps the defaults in memory
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        // Each block is read into the scratch buffer first, so a block cut off midway never leaves
        // a global half old and half new. With 4-byte ints, a 6-byte SETTINGS_KEGA file sets the
        // threshold, while the random range keeps 500.
        size_t size = blocks[i].size;
        if (size > sizeof settings_scratch || std::fread(settings_scratch, 1, size, f) != size)
            break;  // a short file: this block and the rest keep their defaults
        // FileBlock holds a const pointer because the writer uses it too; the blocks point at
        // writable globals, so the cast is valid.
        std::memcpy((void*)blocks[i].data, settings_scratch, size);
    }
    std::fclose(f);
    // Corrections stay in memory; the file keeps its old bytes until the setting is written again.
    check_settings_ranges(file);
    return 1;
}

void update_strain_factors()
{
    // The default settings 8 and 14 give factors of about 0.8 and 1.4.
    group_debt_factor = group_run_setting * 0.1;
    surge_debt_factor = early_push_setting * 0.1;
}

// Every setting holds its default from the start of the run, before any file
// is read (great_coach_setting, a game value, is left to the game values).
static int set_all_settings_defaults()
{
    for (int file = 0; file < SETTINGS_FILE_COUNT; ++file)
        if (file != SETTINGS_MEISHOU)
            set_settings_defaults(file);
    update_strain_factors();
    return 1;
}
// The variable exists only so that its initialiser runs the function. It stands below the tables
// because initialisers within one source file run in order of definition.
static int settings_defaults_set = set_all_settings_defaults();

void read_startup_settings()
{
    // Relies on the enum order: the two uniform colour files come before SETTINGS_MURI and are not
    // read here, which leaves twelve of the fourteen.
    for (int file = SETTINGS_MURI; file < SETTINGS_FILE_COUNT; ++file) {
        if (file == SETTINGS_MEISHOU)
            great_coach_setting = 0;
        read_or_create_settings_file(file);
        if (file == SETTINGS_MURI)
            update_strain_factors();
    }
}

int read_window_mode_file()
{
    FILE* f = platform_open_file("settei/windowmode.dat", "rb");
    if (!f)
        return 0;
    unsigned char byte;
    size_t n = std::fread(&byte, 1, 1, f);
    std::fclose(f);
    // window_mode changes only once a byte has really been read, so an empty file leaves it as it
    // was.
    if (n != 1)
        return 0;
    window_mode = byte;
    return 1;
}

int write_window_mode_file()
{
    // One byte, the same amount the read takes.
    FileBlock block = {&window_mode, 1};
    return write_file_blocks_durable("settei/windowmode.dat", &block, 1);
}
