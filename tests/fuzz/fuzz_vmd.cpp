// VMD motions over the shipped runner model: the parser on any bytes, then a
// few poses of the motion it accepted.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render3d.h"

static Mesh3D* model()
{
    static Mesh3D mesh;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const char* src = std::getenv("KORI_SOURCE_DIR");
        std::string path = std::string(src ? src : KORI_FUZZ_SOURCE_DIR) + "/assets/mmd/test00.pmx";
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            std::abort();
        std::vector<uint8_t> data;
        int c;
        while ((c = std::fgetc(f)) != EOF)
            data.push_back((uint8_t)c);
        std::fclose(f);
        if (pmx_parse(data.data(), data.size(), ".", &mesh) != 0)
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
