// The runner-name records (data/name/name_mae.dat, name_ato.dat): the first
// byte chooses the file and whether the input is all of it or laid over a
// whole file of good names; the rest is its bytes. Both readers run, the new
// game's and the year rollover's, and every name composed of what they read
// fits its field. A new game composes some 27,000 names of records drawn at
// random, most of an input's time; here each record of the input's file is
// composed as the new game composes it, once with a good record of the other
// file and once with the next record of its own: every record of the input
// is met. The rollover names one high-school runner in 97 (its first years).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/name_records.h"
#include "core/world.h"
#include "menu/new_game_inputs.h"
#include "season/rollover.h"
#include "tests/fuzz/fuzz_files.h"

static std::string good_names(int count)
{
    std::string s((size_t)count * NAME_RECORD_BYTES, '\0');
    for (int i = 0; i < count; ++i) {
        const std::string name = "Name" + std::to_string(i);
        std::memcpy(s.data() + (size_t)i * NAME_RECORD_BYTES, name.data(), name.size());
    }
    return s;
}

static void check_fits(const char* name)
{
    if (strnlen(name, NAME_LEN) == NAME_LEN)
        std::abort();
}

// The good names as the reader gives them, and the input's file's records.
static char good_families[FAMILY_NAME_RECORDS][NAME_RECORD_BYTES];
static char good_givens[GIVEN_NAME_RECORDS][NAME_RECORD_BYTES];
static char records[GIVEN_NAME_RECORDS > FAMILY_NAME_RECORDS ? GIVEN_NAME_RECORDS : FAMILY_NAME_RECORDS]
                   [NAME_RECORD_BYTES];

// Each record of the input's file composed with a good record of the other
// file and with the next record of its own file, in its own place in the
// name.
static void compose_every_record(int chosen)
{
    char name[NAME_LEN];
    if (chosen) {
        for (int g = 0; g < GIVEN_NAME_RECORDS; ++g) {
            compose_runner_name(name, good_families[g % FAMILY_NAME_RECORDS], records[g]);
            check_fits(name);
            compose_runner_name(name, records[(g + 1) % GIVEN_NAME_RECORDS], records[g]);
            check_fits(name);
        }
    } else {
        for (int f = 0; f < FAMILY_NAME_RECORDS; ++f) {
            compose_runner_name(name, records[f], good_givens[f]);
            check_fits(name);
            compose_runner_name(name, records[f], records[(f + 1) % FAMILY_NAME_RECORDS]);
            check_fits(name);
        }
    }
}

// The rollover names the first-year high-school runners: one in every
// FIRST_YEAR_EVERY.
enum { FIRST_YEAR_EVERY = 97 };

static void check_names()
{
    for (int i = 0; i < HS_RUNNERS; i += FIRST_YEAR_EVERY)
        check_fits(high_school_runners[i].name);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    static bool laid = false;
    if (!laid) {
        laid = true;
        // The other inputs the new game checks for.
        for (const char* f : {"data/meisei/shokiti.txt", "data/ikuseiryoku/shokiti.txt", "data/meisei/shokiti_koukou.txt",
                              "data/ikuseiryoku/shokiti_koukou.txt"}) {
            std::filesystem::create_directories(std::filesystem::path(f).parent_path());
            fuzz_write(f, nullptr, 0);
        }
        for (int i = 0; i < HS_RUNNERS; i += FIRST_YEAR_EVERY)
            high_school_runners[i].grade = 1;
    }
    static const std::string family = good_names(FAMILY_NAME_RECORDS), given = good_names(GIVEN_NAME_RECORDS);
    static bool good_read = false;
    if (!good_read) {
        good_read = true;
        fuzz_write("data/name/name_mae.dat", (const uint8_t*)family.data(), family.size());
        fuzz_write("data/name/name_ato.dat", (const uint8_t*)given.data(), given.size());
        if (!read_name_records("data/name/name_mae.dat", good_families, FAMILY_NAME_RECORDS) ||
            !read_name_records("data/name/name_ato.dat", good_givens, GIVEN_NAME_RECORDS))
            std::abort();
    }
    if (size < 1)
        return 0;
    const int chosen = data[0] & 1;
    std::string bytes((const char*)data + 1, size - 1);
    if (data[0] & 2) {
        std::string whole = chosen ? given : family;
        std::memcpy(whole.data(), bytes.data(), bytes.size() < whole.size() ? bytes.size() : whole.size());
        bytes = whole;
    }
    fuzz_write("data/name/name_mae.dat", (const uint8_t*)(chosen ? family : bytes).data(), (chosen ? family : bytes).size());
    fuzz_write("data/name/name_ato.dat", (const uint8_t*)(chosen ? bytes : given).data(), (chosen ? bytes : given).size());
    fuzz_script("wait 1\n");
    const int read = check_new_game_inputs();
    if (chosen ? read_name_records("data/name/name_ato.dat", records, GIVEN_NAME_RECORDS)
               : read_name_records("data/name/name_mae.dat", records, FAMILY_NAME_RECORDS)) {
        if (!read)
            std::abort();   // the new game refused names its own reader takes
        compose_every_record(chosen);
    } else if (read) {
        std::abort();
    }
    name_first_years();
    check_names();
    game_mode = GAME_MODE_PLAYING;
    return 0;
}
