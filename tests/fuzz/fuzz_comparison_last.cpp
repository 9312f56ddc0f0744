// The pre-race copy of the record comparison (hikakukiroku_last*.dat), as
// the end of a race finds it: the first byte chooses the race and whether
// the rest is the whole file or laid as patches over the copy the race's
// start wrote. However the copy was damaged or replaced, the records go back
// to what they were before the race, in memory and in the copy as the game
// reads it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/world.h"
#include "race/univ_history.h"
#include "tests/fuzz/fuzz_files.h"

static const char* const last_files[7] = {
    "data/kako/ekiden01/hikakukiroku_last.dat",    "data/kako/ekiden10/hikakukiroku_last.dat",
    "data/kako/ekiden11/hikakukiroku_last.dat",    "data/kako/yosenkoukou/hikakukiroku_last12.dat",
    "data/kako/tikutaikai/hikakukiroku_last3.dat", "data/kako/ekidenkoukou/hikakukiroku_last.dat",
    "data/kako/ekidenima/hikakukiroku_last.dat",
};
static const char* const records_file = "data/kako/ekiden01/hikakukiroku.dat";
static std::string before;  // the records before the race, as written

// Records of three legs and of the race, as a race writes them.
static void lay_down()
{
    for (int l = 0; l < 3; ++l) {
        for (int s = 0; s < 50; ++s)
            leg_record_splits[l][s] = 17.5 + l;
        leg_record_split_years[l] = 2 + l;
        std::snprintf(leg_record_split_holders[l], NAME_LEN, "Runner%d", l);
        std::snprintf(leg_record_split_teams[l], NAME_LEN, "Team%d", l);
        leg_record_split_grades[l] = 1 + l;
    }
    for (int l = 0; l < 3; ++l)
        for (int s = 0; s < 50; ++s)
            race_record_splits[l][s] = 18.0;
    race_record_split_year = 4;
    std::snprintf(race_record_split_team, NAME_LEN, "Team1");
    if (write_record_comparison(records_file) != 0 || !read_file(records_file, before))
        std::abort();
}

static bool same_as_before()
{
    std::string now;
    return write_record_comparison("records.dat") == 0 && read_file("records.dat", now) && now == before;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (before.empty())
        lay_down();
    if (size < 1)
        return 0;
    const char* last = last_files[data[0] % 7];
    // The race's start: the records read, the copy written.
    copy_record_comparison(records_file, last);
    std::string copy((const char*)data + 1, size - 1);
    if (data[0] & 8) {
        copy = before;
        fuzz_patch(copy, data + 1, size - 1);
    }
    fuzz_write(last, (const uint8_t*)copy.data(), copy.size());
    // A record the race set, in memory only.
    leg_record_splits[5][0] = 1.0;
    restore_record_comparison(last);
    // The records in memory, then the copy as the game would read it.
    if (!same_as_before() || read_record_comparison(last) != 1 || !same_as_before())
        std::abort();
    return 0;
}
