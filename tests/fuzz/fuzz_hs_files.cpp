// High-school history files: the school summary (the first byte chooses the
// school, in range or not), the race overview and the leg top 10 over the
// rest, each taken only at its own size.
#include <cstdint>

#include "race/hs_race.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (size == 0)
        return 0;
    const char* path = "data/hs_history.dat";
    fuzz_write(path, data + 1, size - 1);
    int year = 0;
    read_school_race_summary(path, (int)(int8_t)data[0] * 37, &year);
    read_race_overview(path, &year);
    read_leg_top_ten_file(path, nullptr);
    return 0;
}
