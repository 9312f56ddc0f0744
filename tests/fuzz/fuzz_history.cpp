// History files read back by the races and screens: the record comparison and
// the previous-race snapshot, each told apart by its size.
#include <cstdint>

#include "race/univ_history.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_write("data/kako/ekiden01/hikakukiroku.dat", data, size);
    read_record_comparison("data/kako/ekiden01/hikakukiroku.dat");
    fuzz_write(univ_snapshot_files[0].path, data, size);
    read_univ_snapshot(univ_snapshot_files[0]);
    return 0;
}
