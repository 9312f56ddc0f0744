// Settings files: the first byte chooses the file, the rest is its contents.
#include <cstdint>

#include "core/settings.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (size == 0)
        return 0;
    int file = data[0] % SETTINGS_FILE_COUNT;
    fuzz_write(settings_file_path(file), data + 1, size - 1);
    read_or_create_settings_file(file);
    return 0;
}
