// The name and number tables of data/name/ as the start-up loads them: the
// first byte chooses the file, the rest is its text; the other five are the
// shipped ones. When the load accepts them, every name ends in its field
// and every school's prefecture and every prefecture's region indexes its
// table, with a field of schools each prefecture's race can hold.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/tables.h"
#include "core/world.h"
#include "tests/fuzz/fuzz_files.h"

static const char* const files[6] = {"name/name_univ.txt",       "name/name_koukou.txt", "name/todoufukenid.txt",
                                     "name/name_todoufuken.txt", "name/tikuid.txt",      "name/name_tiku.txt"};
static std::string shipped[6];

static void check_names(const char* first, size_t stride, int count)
{
    for (int i = 0; i < count; ++i)
        if (strnlen(first + (size_t)i * stride, NAME_LEN) == NAME_LEN)
            std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (shipped[0].empty())
        fuzz_lay_shipped(files, 6, shipped);
    if (size < 1)
        return 0;
    const int which = data[0] % 6;
    const std::string path = std::string("data/") + files[which];
    fuzz_write(path.c_str(), data + 1, size - 1);
    const char* message = nullptr;
    const int loaded = load_name_files(&message);
    fuzz_write(path.c_str(), (const uint8_t*)shipped[which].data(), shipped[which].size());
    if (!message)
        std::abort();
    if (loaded != 0)
        return 0;
    check_names(universities[0].name, sizeof(University), NUM_UNIVERSITIES);
    check_names(high_schools[0].name, sizeof(HighSchool), NUM_HIGH_SCHOOLS);
    check_names(prefectures[0].name, sizeof(Prefecture), NUM_PREFECTURES);
    check_names(regions[0].name, sizeof(Region), NUM_REGIONS);
    int schools = 0;
    for (int p = 0; p < NUM_PREFECTURES; ++p) {
        if (prefectures[p].region < 0 || prefectures[p].region >= NUM_REGIONS ||
            schools_per_prefecture[p] < MIN_SCHOOLS_PER_PREFECTURE || schools_per_prefecture[p] > HS_RACE_MAX_TEAMS)
            std::abort();
        schools += schools_per_prefecture[p];
    }
    for (const HighSchool& h : high_schools)
        if (h.prefecture < 0 || h.prefecture >= NUM_PREFECTURES)
            std::abort();
    if (schools != NUM_HIGH_SCHOOLS)
        std::abort();
    return 0;
}
