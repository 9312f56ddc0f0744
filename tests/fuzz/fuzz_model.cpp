// A runner model as the race views load it: the .pmx by its path, the .vmd
// beside it and the model's PNG textures, then set up, coloured, posed and
// drawn as the views do. The first byte chooses the file the rest goes to,
// and whether it is that whole file or laid as patches over the sound one:
// the shipped runner's model and motion, or a textured box made by the model
// writer with its texture in a subfolder. The other files stay sound.
#include <cstdint>
#include <string>
#include <vector>

#include "core/models.h"
#include "platform/platform.h"
#include "platform/render3d.h"
#include "tests/fuzz/fuzz_files.h"
#include "tools/pmx_write.h"
#include "tools/png_write.h"

static std::string runner_pmx, runner_vmd, box_pmx, skin_png;

// A box of two triangles a face, its texture named with a backslash.
static std::string textured_box()
{
    PmxModel m;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2, u = (axis + 1) % 3, v = (axis + 2) % 3, base = (int)m.vertices.size();
        for (int k = 0; k < 4; ++k) {
            PmxVertex vx = {};
            vx.pos[axis] = face % 2 ? 5.0f : -5.0f;
            vx.pos[u] = k == 1 || k == 2 ? 5.0f : -5.0f;
            vx.pos[v] = k >= 2 ? 5.0f : -5.0f;
            vx.normal[axis] = face % 2 ? 1.0f : -1.0f;
            vx.uv[0] = k == 1 || k == 2 ? 1.0f : 0.0f;
            vx.uv[1] = k >= 2 ? 1.0f : 0.0f;
            vx.bone[1] = vx.bone[2] = vx.bone[3] = -1;
            vx.weight[0] = 1.0f;
            m.vertices.push_back(vx);
        }
        for (int k : {0, 1, 2, 0, 2, 3})
            m.indices.push_back(base + k);
    }
    m.textures.push_back(u"tex\\skin.png");
    for (int k = 0; k < 3; ++k) {
        PmxMaterial mat = {};
        mat.name = u"m";
        mat.dif[0] = mat.dif[1] = mat.dif[2] = mat.dif[3] = 1.0f;
        mat.texture = 0;
        mat.index_count = k < 2 ? 6 : 24;
        m.materials.push_back(mat);
    }
    m.bones.push_back({u"root", {0, 0, 0}, -1});
    const std::vector<uint8_t> bytes = pmx_write(m);
    return std::string(bytes.begin(), bytes.end());
}

static void lay_down()
{
    std::filesystem::create_directories("mmd/tex");
    runner_pmx = fuzz_asset("mmd/test00.pmx");
    runner_vmd = fuzz_asset("mmd/test00.vmd");
    box_pmx = textured_box();
    const uint32_t texels[4] = {0xFFFF0000u, 0x00000000u, 0xFF00FF00u, 0x80FFFFFFu};
    if (!png_write_bgra("mmd/tex/skin.png", 2, 2, texels) || !read_file("mmd/tex/skin.png", skin_png))
        std::abort();
    fuzz_write("mmd/box.pmx", (const uint8_t*)box_pmx.data(), box_pmx.size());
    fuzz_write("mmd/test00.pmx", (const uint8_t*)runner_pmx.data(), runner_pmx.size());
    fuzz_write("mmd/test00.vmd", (const uint8_t*)runner_vmd.data(), runner_vmd.size());
}

struct ModelFile {
    const char* path;
    const std::string* sound;
    const char* model;  // the model loaded
};

static const ModelFile model_files[4] = {
    {"mmd/test00.pmx", &runner_pmx, "mmd/test00.pmx"},
    {"mmd/test00.vmd", &runner_vmd, "mmd/test00.pmx"},
    {"mmd/box.pmx", &box_pmx, "mmd/box.pmx"},
    {"mmd/tex/skin.png", &skin_png, "mmd/box.pmx"},
};

static void put(const char* path, const std::string& bytes)
{
    fuzz_write(path, (const uint8_t*)bytes.data(), bytes.size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (runner_pmx.empty())
        lay_down();
    if (size < 1)
        return 0;
    const ModelFile& file = model_files[data[0] % 4];
    std::string bytes((const char*)data + 1, size - 1);
    if (data[0] & 4) {
        bytes = *file.sound;
        fuzz_patch(bytes, data + 1, size - 1);
    }
    put(file.path, bytes);
    const int model = MV1LoadModel(file.model);
    put(file.path, *file.sound);
    if (model < 0)
        return 0;
    // As the views set up, colour and draw a runner, at a few times of his motion.
    MV1SetRotationXYZ(model, VGet(0.0f, -3.14159265f / 2.0f, 0.0f));
    const int anim = MV1AttachAnim(model, 0, -1, FALSE);
    const float total = MV1GetAttachAnimTotalTime(model, anim);
    apply_uniform_colours(model, 255, 0, 0, 0, 0, 255);
    camera_reset_defaults();
    MV1SetPosition(model, VGet(512.0f, 384.0f, 0.0f));
    MV1SetScale(model, VGet(20.0f, 20.0f, 20.0f));
    for (float t : {0.0f, total * 0.5f, total, total + 7.0f}) {
        MV1SetAttachAnimTime(model, anim, t);
        MV1DrawModel(model);
    }
    MV1DeleteModel(model);
    return 0;
}
