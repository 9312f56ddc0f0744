// The runner-name records (data/name/name_mae.dat, name_ato.dat): the first
// byte chooses the file and whether the input is all of it or laid over a
// whole file of good names; the rest is its bytes. Both readers run, the new
// game's and the year rollover's, and every name they compose fits its field.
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

static void check_names()
{
    for (const UniversityRunner& r : university_runners)
        if (strnlen(r.name, NAME_LEN) == NAME_LEN)
            std::abort();
    for (const HighSchoolRunner& r : high_school_runners)
        if (strnlen(r.name, NAME_LEN) == NAME_LEN)
            std::abort();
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
        for (int i = 0; i < HS_RUNNERS; i += 7)
            high_school_runners[i].grade = 1;
    }
    if (size < 1)
        return 0;
    static const std::string family = good_names(FAMILY_NAME_RECORDS), given = good_names(GIVEN_NAME_RECORDS);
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
    if (check_new_game_inputs())
        draw_runner_names();
    name_first_years();
    check_names();
    game_mode = GAME_MODE_PLAYING;
    return 0;
}
