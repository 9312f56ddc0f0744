// The settings screens' rules: each case applies the choices or typed numbers
// of one screen's edge case and checks the rule's result, the file's bytes
// and the values in memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>

#include "core/game_values.h"
#include "core/settings.h"
#include "menu/settings_actions.h"
#include "tests/check.h"
#include "tests/int_bytes.h"
#include "tests/read_file.h"

// Runs a table of cases against the rules behind the settings screens. Each row carries its steps
// as a function, the result code expected from the last step, and functions that give the expected
// file bytes and test the values in memory. The loop in main empties the settei folder and resets
// the global settings before each row, so rows do not depend on one another. After the table come
// a folder that cannot be written and the two-state switches.
typedef std::string Bytes;

// The growth table as start-up leaves it, the base of the expected files.
static int default_rates[GROWTH_PATTERNS];
// Filled once in main, before any case runs. The cases change the live arrays, so expected files
// have to be built from these copies.
static int default_powers[GROWTH_PATTERNS][GROWTH_YEARS];

// The defaults every case starts from.
static void reset_settings()
{
    for (int file = 0; file < SETTINGS_FILE_COUNT; ++file)
        set_settings_defaults(file);
    // The two debt factors are derived from the strain settings, so they are computed again here;
    // otherwise the 10.0 of the first case would remain after its 100s are gone.
    update_strain_factors();
    // Window mode has its own file and is not among those the loop above resets.
    window_mode = 0;
}

static Bytes growth_file(const int rates[20], const int powers[20][4])
{
    // Rates first, then the powers row by row, as one run of 80 ints: 80 + 320 = 400 bytes.
    Bytes b = int_bytes(rates, 20);
    Bytes p = int_bytes(&powers[0][0], 80);
    b += p;
    return b;
}

// A row without a bytes or memory function skips that check. Every row still has its result code,
// the presence of its file and the absence of a temporary file checked.
struct Case {
    const char* name;
    std::function<int()> act;  // the screen's steps; the last rule's result
    int result;
    const char* path;
    bool written;              // false: the file must not exist afterwards
    std::function<Bytes()> bytes;
    std::function<bool()> memory;
};

int main()
{
    char dir_template[] = "/tmp/kori_settings_XXXXXX";
    // The path is kept as a string because it is needed again at the end, to delete the folder.
    std::string dir = mkdtemp(dir_template);
    CHECK_EQ(chdir(dir.c_str()), 0);
    reset_settings();
    // Must follow reset_settings and precede the cases, or the copies would not hold the defaults.
    std::memcpy(default_rates, growth_type_percentages, sizeof default_rates);
    std::memcpy(default_powers, growth_type_powers, sizeof default_powers);
    CHECK_EQ(default_rates[0], 50);

    const Case cases[] = {
        {"overexertion 100 and 100, then back",
         [] {
             // Leaving the screen writes both values and brings the factors up to date: 100 * 0.1
             // = 10.0 for each.
             store_typed_setting(&group_run_setting, 100, 1, 100);
             store_typed_setting(&early_push_setting, 100, 1, 100);
             return leave_strain_settings();
         },
         SETTING_SAVED, "settei/murisettei.dat", true, [] { return int_bytes({100, 100}); },
         [] { return group_debt_factor == 10.0 && surge_debt_factor == 10.0; }},
        {"overexertion: a closed window's answer is not stored",
         [] {
             // 0 lies outside 1 to 100, so the old value 8 stays. Leaving still writes the file,
             // now with the unchanged pair 8 and 14.
             store_typed_setting(&group_run_setting, 0, 1, 100);
             return leave_strain_settings();
         },
         SETTING_SAVED, "settei/murisettei.dat", true, [] { return int_bytes({8, 14}); },
         [] { return group_debt_factor == 8 * 0.1 && surge_debt_factor == 14 * 0.1; }},
        {"condition and fatigue: all 100 entries",
         [] {
             store_typed_setting(&bl_settings[0], 7, 1, 100);
             store_typed_setting(&bl_settings[3], 100, 1, 100);
             return leave_condition_fatigue_settings();
         },
         SETTING_SAVED, "settei/blsettei.dat", true,
         [] {
             // The file holds all 100 entries, not only the two that were typed; the others keep
             // their default 1.
             int v[100];
             for (int& x : v)
                 x = 1;
             v[0] = 7;
             v[3] = 100;
             return int_bytes(v, 100);
         },
         nullptr},
        {"limit facing: cancel (100) changes nothing", [] { return apply_limit_face_answer(100); },
         SETTING_UNCHANGED, "settei/genkaichokumensisuusettei.dat", false, nullptr,
         [] { return limit_face_index == 33; }},
        {"limit facing: 99", [] { return apply_limit_face_answer(99); }, SETTING_SAVED,
         "settei/genkaichokumensisuusettei.dat", true, [] { return int_bytes({99}); }, nullptr},
        {"provisional limit: cancel (501)", [] { return apply_provisional_limit_answer(501); }, SETTING_UNCHANGED,
         "settei/karijougensettei.dat", false, nullptr, [] { return provisional_limit == 0; }},
        {"provisional limit: closed window (-1)", [] { return apply_provisional_limit_answer(-1); },
         SETTING_UNCHANGED, "settei/karijougensettei.dat", false, nullptr, nullptr},
        {"provisional limit: 500", [] { return apply_provisional_limit_answer(500); }, SETTING_SAVED,
         "settei/karijougensettei.dat", true, [] { return int_bytes({500}); }, nullptr},
        {"injury: first value written, ESC on the second keeps the old range",
         [] {
             // The first answer is written at once, together with the old range 500. 1000001 is
             // one above the largest range and counts as a cancel, so the second step reports no
             // change although the file exists.
             apply_injury_threshold_answer(70);
             return apply_injury_range_answer(1000001);
         },
         SETTING_UNCHANGED, "settei/kegasettei.dat", true, [] { return int_bytes({70, 500}); },
         [] { return injury_fatigue_threshold == 70 && injury_random_range == 500; }},
        {"injury: both values, the bounds included",
         [] {
             // 0 and 1000000 are the outermost values that are stored; one more, as in the next
             // row, cancels.
             apply_injury_threshold_answer(0);
             return apply_injury_range_answer(1000000);
         },
         SETTING_SAVED, "settei/kegasettei.dat", true, [] { return int_bytes({0, 1000000}); }, nullptr},
        {"injury: ESC on the first writes nothing", [] { return apply_injury_threshold_answer(1000001); },
         SETTING_UNCHANGED, "settei/kegasettei.dat", false, nullptr, nullptr},
        {"injury recovery: cancel (101)", [] { return apply_injury_recovery_answer(101); }, SETTING_UNCHANGED,
         "settei/kegakaifukusettei.dat", false, nullptr, [] { return injury_recovery_percent == 6; }},
        {"injury recovery: 0", [] { return apply_injury_recovery_answer(0); }, SETTING_SAVED,
         "settei/kegakaifukusettei.dat", true, [] { return int_bytes({0}); }, nullptr},
        {"negotiation cap: cancel (51)", [] { return apply_negotiation_cap_answer(51); }, SETTING_UNCHANGED,
         "settei/kakutokumaxsettei.dat", false, nullptr, [] { return negotiation_cap == 25; }},
        {"negotiation cap: 50", [] { return apply_negotiation_cap_answer(50); }, SETTING_SAVED,
         "settei/kakutokumaxsettei.dat", true, [] { return int_bytes({50}); }, nullptr},
        {"growth: pattern 0 at 40 sums to 90, back refused",
         [] {
             // Lowering pattern 0 from 50 to 40 leaves a sum of 90. The screen may only be left
             // with a sum of 100, so nothing is written, but the typed 40 stays in memory.
             store_typed_setting(&growth_type_percentages[0], 40, 0, 100);
             return leave_growth_type_settings();
         },
         SETTING_UNCHANGED, "settei/seichouryokusettei.dat", false, nullptr, [] { return growth_rate_sum() == 90; }},
        {"growth: then pattern 11 at 10 lets back write",
         [] {
             // 40, the ten unchanged 5s and the new 10 make 100 again. Pattern 11 starts at 0, so
             // its 10 replaces exactly what pattern 0 lost.
             store_typed_setting(&growth_type_percentages[0], 40, 0, 100);
             store_typed_setting(&growth_type_percentages[11], 10, 0, 100);
             return leave_growth_type_settings();
         },
         SETTING_SAVED, "settei/seichouryokusettei.dat", true,
         [] {
             int rates[20];
             std::memcpy(rates, default_rates, sizeof rates);
             // Only these two rates differ from the defaults; the powers are expected unchanged.
             rates[0] = 40;
             rates[11] = 10;
             return growth_file(rates, default_powers);
         },
         nullptr},
        {"growth: powers 100,100,100,99 are discarded",
         [] {
             // The sum is returned even when the powers are refused. 399 is not 400, so pattern 3
             // keeps its old row, and leaving still writes because the rates were not touched.
             const int typed[4] = {100, 100, 100, 99};
             int sum = apply_growth_powers(3, typed);
             CHECK_EQ(sum, 399);
             return leave_growth_type_settings();
         },
         SETTING_SAVED, "settei/seichouryokusettei.dat", true,
         [] { return growth_file(default_rates, default_powers); }, nullptr},
        {"growth: powers 1,1,1,397 replace the pattern",
         [] {
             // The most uneven pattern allowed: three times the minimum 1 leaves 397 for the last
             // year, 400 in total. Pattern 19 was 100 in every year before, so the change is
             // visible in the file.
             const int typed[4] = {1, 1, 1, 397};
             CHECK_EQ(apply_growth_powers(19, typed), 400);
             return leave_growth_type_settings();
         },
         SETTING_SAVED, "settei/seichouryokusettei.dat", true,
         [] {
             int powers[20][4];
             std::memcpy(powers, default_powers, sizeof powers);
             const int p19[4] = {1, 1, 1, 397};
             std::memcpy(powers[19], p19, sizeof p19);
             return growth_file(default_rates, powers);
         },
         nullptr},
        {"special training: back without a change still writes", [] {
             // -1 is the answer for going back. The value is set to 2 first, away from its default
             // 0, so the file proves that the current value is written.
             special_training_effect = 2;
             return choose_special_training(-1);
         },
         SETTING_SAVED, "settei/tokkunkoukasettei.dat", true, [] { return int_bytes({2}); }, nullptr},
        {"special training: Aまで", [] { return choose_special_training(1); }, SETTING_SAVED,
         "settei/tokkunkoukasettei.dat", true, [] { return int_bytes({1}); }, nullptr},
        {"runner yearbooks: every runner", [] { return choose_yearbook_all(1); }, SETTING_SAVED,
         "settei/senshunenpyou.dat", true, [] { return Bytes(1, 1); }, nullptr},
        {"window mode: window from the next start", [] { return choose_window_mode(1); }, SETTING_SAVED,
         "settei/windowmode.dat", true, [] { return Bytes(1, 1); }, [] { return window_mode == 1; }},
        {"window mode: full screen", [] { return choose_window_mode(0); }, SETTING_SAVED,
         "settei/windowmode.dat", true, [] { return Bytes(1, 0); }, nullptr},
    };

    for (const Case& c : cases) {
        // A new empty folder for each row, since "not written" is tested by the file being absent
        // and one left by an earlier row would spoil that.
        std::system("rm -rf settei && mkdir settei");
        reset_settings();
        int r = c.act();
        if (r != c.result)
            std::fprintf(stderr, "case: %s\n", c.name);
        CHECK_EQ(r, c.result);
        Bytes got;
        // Reading comes after the steps have run; a file that is missing where one is expected, or
        // the reverse, fails the next check.
        int exists = read_file(c.path, got);
        CHECK_EQ(exists, c.written ? 1 : 0);
        // Bytes are compared only if the file exists and should; a wrong presence has already been
        // reported above.
        if (exists && c.written && c.bytes) {
            bool same = got == c.bytes();
            if (!same)
                std::fprintf(stderr, "case: %s: file bytes differ (%zu bytes)\n", c.name, got.size());
            CHECK(same);
        }
        if (c.memory) {
            bool ok = c.memory();
            if (!ok)
                std::fprintf(stderr, "case: %s: values in memory\n", c.name);
            CHECK(ok);
        }
        // No temporary file is left behind.
        Bytes none;
        CHECK(!read_file(std::string(c.path) + ".tmp", none));
    }

    // A folder that cannot be written: the value holds for this run, the
    // caller hears that the file was not written, nothing is left behind.
    std::system("rm -rf settei && touch settei");
    // settei is now an ordinary file, so no path below it can be opened, whatever rights the user
    // has.
    reset_settings();
    // 40 is a valid cap, so memory takes it even though the result says that the file was not
    // written.
    CHECK_EQ(apply_negotiation_cap_answer(40), SETTING_NOT_WRITTEN);
    CHECK_EQ(negotiation_cap, 40);
    CHECK_EQ(choose_window_mode(1), SETTING_NOT_WRITTEN);
    CHECK_EQ((int)window_mode, 1);

    // The management switches: 0 and 1 alternate; 2 from an edited save goes to 0.
    const int switches[][2] = {{0, 1}, {1, 0}, {2, 0}};
    for (const auto& s : switches)
        CHECK_EQ(next_switch_value(s[0]), s[1]);
    // Two steps from 0 lead back to 0.
    CHECK_EQ(next_switch_value(next_switch_value(0)), 0);

    std::system(("rm -rf " + dir).c_str());
    return check_summary();
}
