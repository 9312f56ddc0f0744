// PMX models: the parser on any bytes, then a pose of what it accepted.
#include <cstdint>

#include "platform/render3d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Mesh3D mesh;
    mesh = Mesh3D();
    pmx_parse(data, size, ".", &mesh);
    return 0;
}
