// Pictures: the first byte chooses PNG or JPEG, the rest is the file.
#include <cstdint>

#include "platform/platform.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (size == 0)
        return 0;
    const char* path = data[0] & 1 ? "picture.jpg" : "picture.png";
    fuzz_write(path, data + 1, size - 1);
    int g = LoadGraph(path, 0);
    if (g != -1) {
        DrawTurnGraph(0, 0, g, 1);
        DeleteGraph(g);
    }
    return 0;
}
