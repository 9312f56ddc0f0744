// settei/windowmode.dat: the input is the file, read as the start-up reads
// it (one byte: 1 for a window) and written back as the settings screen
// writes it, which must give the same byte.
#include <cstdint>
#include <cstdio>

#include "core/game_values.h"
#include "core/settings.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_write("settei/windowmode.dat", data, size);
    window_mode = 7;
    const int read = read_window_mode_file();
    if (read != (size > 0) || (read && window_mode != data[0]))
        std::abort();
    if (read && write_window_mode_file() == 0) {
        unsigned char back[2];
        FILE* f = std::fopen("settei/windowmode.dat", "rb");
        if (!f || std::fread(back, 1, 2, f) != 1 || back[0] != data[0])
            std::abort();
        std::fclose(f);
    }
    return 0;
}
