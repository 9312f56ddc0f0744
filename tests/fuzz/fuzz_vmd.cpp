// VMD motions over the shipped runner model: the parser on any bytes, then a
// few poses of the motion it accepted.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render3d.h"
#include "tests/fuzz/fuzz_files.h"

static Mesh3D* model()
{
    static Mesh3D mesh;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const std::string data = fuzz_asset("mmd/test00.pmx");
        if (pmx_parse((const uint8_t*)data.data(), data.size(), ".", &mesh) != 0)
            std::abort();
    }
    return &mesh;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Mesh3D* mesh = model();
    Motion3D motion;
    if (vmd_parse(data, size, mesh, &motion) != 0)
        return 0;
    static std::vector<float> skin;
    skin.resize(mesh->bones.size() * 12 + 12);
    for (float t : {0.0f, 1.5f, motion.total_frames, motion.total_frames + 7.0f})
        motion_pose(mesh, &motion, t, (float(*)[4][3])skin.data());
    return 0;
}
