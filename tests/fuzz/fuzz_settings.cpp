// Settings files: the first byte chooses the file, the rest is its contents.
// What was read then goes through the sums the game makes of it: the strain
// factors and a meet's condition and fatigue terms, which divide by settings.
#include <cstdint>

#include "core/settings.h"
#include "meets/meet_common.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (size == 0)
        return 0;
    int file = data[0] % SETTINGS_FILE_COUNT;
    fuzz_write(settings_file_path(file), data + 1, size - 1);
    read_or_create_settings_file(file);
    update_strain_factors();
    volatile double g = meet_factor_g(1, 0, 100, 0, 0);
    (void)g;
    return 0;
}
