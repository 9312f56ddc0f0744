// Pictures: the first byte chooses whether the picture is drawn with its
// transparency, the rest is the file, PNG or JPEG, decoded from memory as
// LoadGraph decodes a file's bytes after reading it.
#include <cstdint>

#include "platform/platform.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (size == 0)
        return 0;
    int g = load_graph_from_memory(data + 1, size - 1);
    if (g != -1) {
        DrawTurnGraph(0, 0, g, data[0] & 1);
        DeleteGraph(g);
    }
    return 0;
}
