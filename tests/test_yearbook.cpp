// Runner yearbook entries byte for byte for fixture runners (university and
// high school, with their line variants), and the pass over the pools: only
// the player's runners while yearbook_all is 0, one flip for them, and ESC
// in holiday mode ending the holiday with its message.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/world.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "season/runner_rules.h"
#include "tests/check.h"
#include "tests/read_file.h"
#include "tests/season_scratch.h"

// Checks the yearbook files by building the expected bytes by hand and comparing them with what
// the game writes. An entry is a run of 113-byte records: three ints, then zero-padded text from
// byte 12, so a text may take at most 100 bytes to keep its terminator. The first int is the year
// on an entry's first record, -1 on the lines after it and -2 on the empty closing one. The entry
// tests set up one runner and write that entry directly; the last test runs the whole pass and
// looks at files, frames and game state, with paths relative to the scratch folder.
static std::string record(int kind, int month, int day, const char* text)
{
    std::string r(113, '\0');
    std::memcpy(&r[0], &kind, 4);
    std::memcpy(&r[4], &month, 4);
    std::memcpy(&r[8], &day, 4);
    std::memcpy(&r[12], text, std::strlen(text));
    return r;
}

// Sizes are compared first, then the loop stops at the shorter of the two, so a truncated file
// still reports which of its records differ.
static void check_file(const char* path, const std::string& want)
{
    std::string got;
    CHECK(read_file(path, got));
    CHECK_EQ(got.size(), want.size());
    for (size_t at = 0; at < want.size() && at < got.size(); at += 113)
        if (got.compare(at, 113, want, at, 113) != 0) {
            std::fprintf(stderr, "%s: record %zu differs: \"%s\"\n", path, at / 113, got.c_str() + at + 12);
            CHECK(false);
        }
}

// Slot 42 belongs to university 2 because runners are seated by index modulo the 40 universities.
// The reference returned is the live world slot, so later changes to it show in the next entry
// written.
static UniversityRunner& fixture_univ_runner()
{
    std::strcpy(universities[2].name, "東京");
    UniversityRunner& r = university_runners[42];
    r = UniversityRunner{};
    r.university = 2;
    r.grade = 3;
    r.fatigue = 12;
    r.condition = 85;
    r.training_target = 1565;
    r.curve_a = 0.0;
    r.curve_b = 0.16005;   // distance code 1600: aptitude index 150
    // The values sit on the edges of the letter grades: 80 gives A but 79 gives B, 60 gives B but
    // 59 gives C, and 20 gives D but 19 gives E.
    r.uphill = 97, r.downhill = 80, r.solo_running = 60, r.willpower = 40, r.charisma = 20;
    r.wind_tolerance = 19, r.heat_tolerance = 99, r.cold_tolerance = 1, r.stability = 79, r.recovery = 59;
    r.tenacity = 97, r.spurt = 45;
    r.limit_breaks = 2;
    // 845 seconds print as 14分05秒 and 3725 as 62分05秒; 59940 is 999 minutes exactly, which fills
    // the minutes field with three digits.
    r.best_5000 = 845, r.best_10000 = 59940, r.best_half = 3725;
    return r;
}

static void test_univ_entry()
{
    UniversityRunner& r = fixture_univ_runner();
    current_year = 3, current_month = 10, current_day = 15;
    university_special_training[42] = 0;
    const char* path = "data/tenki/n_s_univ42.dat";
    // The expected size is that of a single entry, so any earlier file is removed before each
    // write.
    std::remove(path);
    write_univ_yearbook_entry(42);

    char line2[128];
    // The base power letter and the distance come from the game's own function and tables, so this
    // line checks their placing in the text, not their values.
    std::snprintf(line2, sizeof line2, "基本走力%s 適性距離%2dkm 登りS 下りA 単B 気C カリD 風E 暑S 寒E 安B 回C",
                  rating_letters[rate_univ_base_power(42)], aptitude_distance_km[150]);
    std::string want = record(3, 10, 15, "東京大学 3年生  疲労 12  調子 85  練習目標 トラック1万m") +
                       record(-1, 10, 15, line2) +
                       record(-1, 10, 15, "長距離粘りS  スパート力C  限界突破回数 2回") +
                       record(-1, 10, 15, "best5千 14分05秒  best1万999分00秒  bestハーフ 62分05秒") +
                       record(-2, 10, 15, "");
    check_file(path, want);

    // Variants: injured first line, special training, a code outside the
    // aptitude table, no limit breaks; other targets.
    struct Case {
        int injured, special, target, code_offset, limit_breaks;
        const char* line1;
        // True when the distance must read err. Offset -151 gives code 1449 and index -1, and
        // offset 101 gives code 1701 and index 251.
        bool err;
    } cases[] = {
        {1, 4, 1500, 0, 0, "東京大学 3年生    【怪我あり】", false},
        {0, 4, 1500, 0, 0, "東京大学 3年生  疲労 12  調子 85  練習目標 特訓：昭和の体罰は逆効果", false},
        {0, 10, 1500, 0, 0, "東京大学 3年生  疲労 12  調子 85  練習目標 特訓：栄養ドリンク一気飲み", false},
        {0, 11, 1500, 0, 0, "東京大学 3年生  疲労 12  調子 85  練習目標 トラック5千m", false},
        {0, 0, 1650, -151, 0, "東京大学 3年生  疲労 12  調子 85  練習目標 ロード23km", true},
        {0, 0, 1700, 101, 0, "東京大学 3年生  疲労 12  調子 85  練習目標 ロード23km", true},
    };
    for (const Case& c : cases) {
        r.injured = c.injured;
        university_special_training[42] = c.special;
        r.training_target = c.target;
        // The added half keeps the value midway between two codes, so floating-point error cannot
        // move it to a neighbouring one.
        r.curve_b = (1600 + c.code_offset + 0.5) / 10000.0;
        r.limit_breaks = c.limit_breaks;
        std::remove(path);
        write_univ_yearbook_entry(42);
        std::string got;
        CHECK(read_file(path, got));
        CHECK_EQ(got.size(), 5u * 113);
        // The checks below read at fixed offsets up to the third record, so a file of the wrong
        // size is skipped after its failure is counted.
        if (got.size() != 5u * 113)
            continue;
        CHECK(std::strcmp(got.c_str() + 12, c.line1) == 0);
        CHECK((std::strstr(got.c_str() + 113 + 12, "適性距離err ") != nullptr) == c.err);
        CHECK(std::strcmp(got.c_str() + 2 * 113 + 12, "長距離粘りS  スパート力C") == 0);
    }
    university_special_training[42] = 0;
}

static void test_hs_entry()
{
    std::strcpy(high_schools[5].name, "青葉");
    HighSchoolRunner& r = high_school_runners[5 + 1741];
    r = HighSchoolRunner{};
    r.school = 5;
    r.grade = 2;
    r.fatigue = 5;
    r.condition = 100;
    r.speed_rating = 1, r.stamina_rating = 3;
    r.uphill = 97, r.downhill = 80, r.solo_running = 60, r.willpower = 40, r.charisma = 20;
    r.wind_tolerance = 19, r.heat_tolerance = 99, r.cold_tolerance = 1, r.stability = 79, r.recovery = 59;
    // Fractions of a second are dropped, not rounded: 245.9 prints as 4分05秒.
    r.best_1500 = 245.9, r.best_5000 = 59940.0, r.best_10000 = 1805.2;
    current_year = 1, current_month = 4, current_day = 5;
    const char* path = "data/tenki/n_s_koukou1746.dat";
    std::remove(path);
    write_hs_yearbook_entry(1746);
    std::string want = record(1, 4, 5, "青葉高校 2年生    疲労  5  調子100") +
                       record(-1, 4, 5, "スピードA スタミナC 登りS 下りA 単B 気C カリD 風E 暑S 寒E 安B 回C") +
                       record(-1, 4, 5, "best1500  4分05秒  best5千999分00秒  best1万 30分05秒") + record(-2, 4, 5, "");
    check_file(path, want);

    r.limit_breaks = 3;
    std::remove(path);
    write_hs_yearbook_entry(1746);
    std::string got;
    CHECK(read_file(path, got));
    CHECK(got.size() == 4u * 113 && std::strcmp(got.c_str() + 12, "青葉高校 2年生    疲労  5  調子100  限界突破回数 3回") == 0);
    // limit_breaks is still 3 here, so this also shows that the injury mark replaces the limit
    // break count along with fatigue and condition.
    r.injured = 1;
    std::remove(path);
    write_hs_yearbook_entry(1746);
    CHECK(read_file(path, got));
    CHECK(got.size() == 4u * 113 && std::strcmp(got.c_str() + 12, "青葉高校 2年生    【怪我あり】") == 0);
}

// A missing file gives -1 and an empty one 0, which lets the pass test tell "never written" from
// "written but empty".
static long file_size(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long)st.st_size : -1;
}

static void test_pass()
{
    seat_runners_in_slots(2, 5);
    holiday_active = 0;
    game_mode = GAME_MODE_ADVANCE;
    load_season_script("wait 100000\n");
    uint64_t frames = headless_frame_count();
    CHECK_EQ(write_runner_yearbooks(), 1);
    CHECK_EQ(headless_frame_count() - frames, 1u);   // 55 entries, the first one shown
    int univ_entries = 0, hs_entries = 0;
    char path[64];
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        std::snprintf(path, sizeof path, "data/tenki/n_s_univ%d.dat", i);
        long n = file_size(path);
        if (i % NUM_UNIVERSITIES == 2)
            univ_entries += n > 0;
        else
            CHECK(n < 0);
    }
    for (int i = 5; i < HS_RUNNERS; i += NUM_HIGH_SCHOOLS) {
        std::snprintf(path, sizeof path, "data/tenki/n_s_koukou%d.dat", i);
        hs_entries += file_size(path) > 0;
    }
    CHECK_EQ(univ_entries, 40);
    CHECK_EQ(hs_entries, 15);

    // Holiday mode: ESC during the pass ends it with its message (after the
    // first entry's pump has delivered the key).
    holiday_active = 1;
    holiday_end_year = 9, holiday_end_month = 4;
    screen_state = SCREEN_HOLIDAY;
    load_season_script("press ESC\nwait 20\nrelease ESC\nwait 20\ntap A\nwait 100000\n");
    // Ending the holiday does not stop the pass: it still returns 1, unlike the quit below, which
    // returns 0.
    CHECK_EQ(write_runner_yearbooks(), 1);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);

    // The window gone at the pump: the pass stops with game_mode 1.
    load_season_script("quit\n");
    CHECK_EQ(write_runner_yearbooks(), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
}

// The scratch folder must be entered before any test writes, and test_pass comes last as it leaves
// game_mode at GAME_MODE_QUIT.
int main()
{
    std::string dir = enter_season_scratch();
    test_univ_entry();
    test_hs_entry();
    test_pass();
    leave_season_scratch(dir);
    return check_summary();
}
