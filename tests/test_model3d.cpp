// Runner models: PMX and VMD reading on small generated fixtures (counts,
// weights, poses at known times, truncated and corrupt files), per-handle
// state over shared meshes, and headless renders of the shipped runner.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/render3d.h"
#include "tests/check.h"
#include "tests/frame_check.h"
#include "tools/pmx_write.h"
#include "tools/png_write.h"

static std::string s_dir;

static void write_bytes(const std::string& path, const std::vector<uint8_t>& b)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

static PmxVertex vtx(float x, float y, float z, int type, int b0, int b1, float w0)
{
    PmxVertex v = {};
    v.pos[0] = x;
    v.pos[1] = y;
    v.pos[2] = z;
    v.normal[2] = -1.0f;
    v.type = type;
    v.bone[0] = b0;
    v.bone[1] = b1;
    v.bone[2] = v.bone[3] = -1;
    v.weight[0] = w0;
    v.weight[1] = 1.0f - w0;
    return v;
}

static PmxMaterial material(float r, float g, float b, int index_count)
{
    PmxMaterial m = {};
    m.name = u"m";
    m.dif[0] = r;
    m.dif[1] = g;
    m.dif[2] = b;
    m.dif[3] = 1.0f;
    m.amb[0] = r * 0.5f;
    m.amb[1] = g * 0.5f;
    m.amb[2] = b * 0.5f;
    m.power = 0.0f;
    m.texture = -1;
    m.index_count = index_count;
    return m;
}

// A unit-sized box of 10 units, 24 vertices, 12 triangles: two faces each in
// materials 0 and 1, the other eight triangles in material 2.
static PmxModel box_model(float version)
{
    PmxModel m;
    m.version = version;
    std::vector<int> tris[3];
    int face = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side, ++face) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            int base = (int)m.vertices.size();
            for (int k = 0; k < 4; ++k) {
                float p[3];
                p[axis] = side ? 5.0f : -5.0f;
                p[u] = (k == 1 || k == 2) ? 5.0f : -5.0f;
                p[v] = k >= 2 ? 5.0f : -5.0f;
                PmxVertex vx = vtx(p[0], p[1], p[2], 0, 0, -1, 1.0f);
                vx.normal[2] = 0.0f;
                vx.normal[axis] = side ? 1.0f : -1.0f;
                m.vertices.push_back(vx);
            }
            int mat = face == 0 ? 0 : (face == 1 ? 1 : 2);
            // Clockwise seen from outside: flip on the negative sides.
            int order[6] = {0, 1, 2, 0, 2, 3};
            if (side == 0) {
                order[1] = 2, order[2] = 1, order[4] = 3, order[5] = 2;
            }
            for (int k = 0; k < 6; ++k)
                tris[mat].push_back(base + order[k]);
        }
    for (int mat = 0; mat < 3; ++mat) {
        m.materials.push_back(material(mat == 0, mat == 1, mat == 2, (int)tris[mat].size()));
        m.indices.insert(m.indices.end(), tris[mat].begin(), tris[mat].end());
    }
    m.bones.push_back({u"root", {0, 0, 0}, -1});
    return m;
}

// Two bones: root at the origin and a child at (0, 5, 0). Vertices in the
// order the faces use them: v0 on the root, v1 on the child, v2 half and
// half, v3 a quarter root (BDEF4), v4 an SDEF vertex weighted like BDEF2.
static PmxModel two_bone_model()
{
    PmxModel m;
    m.vertices.push_back(vtx(1, 0, 0, 0, 0, -1, 1.0f));
    m.vertices.push_back(vtx(0, 10, 0, 0, 1, -1, 1.0f));
    m.vertices.push_back(vtx(1, 5, 0, 1, 0, 1, 0.5f));
    PmxVertex v3 = vtx(0, 5, 1, 2, 0, 1, 0.25f);
    v3.weight[1] = 0.5f;
    v3.bone[2] = 1;
    v3.weight[2] = 0.25f;
    m.vertices.push_back(v3);
    m.vertices.push_back(vtx(-1, 5, 0, 3, 0, 1, 0.5f));
    m.indices = {0, 1, 2, 2, 3, 4};
    m.materials.push_back(material(1, 1, 1, 6));
    m.bones.push_back({u"根", {0, 0, 0}, -1});
    m.bones.push_back({u"上の骨", {0, 5, 0}, 0});
    return m;
}

static VmdKey key(const char* bone, uint32_t frame, float px, float py, float pz, float ang_z)
{
    VmdKey k;
    k.bone = bone;
    k.frame = frame;
    k.pos[0] = px;
    k.pos[1] = py;
    k.pos[2] = pz;
    k.rot[0] = 0.0f;
    k.rot[1] = 0.0f;
    k.rot[2] = std::sin(ang_z * 0.5f);
    k.rot[3] = std::cos(ang_z * 0.5f);
    return k;
}

// The root moves 10 units along x over 20 frames; the child turns a quarter
// about z and moves 2 along z over 10 frames. A key of a bone the model
// lacks is ignored.
static std::vector<VmdKey> two_bone_motion()
{
    const float q = 1.5707963f;
    return {key("上の骨", 10, 0, 0, 2, q), key("根", 0, 0, 0, 0, 0), key("上の骨", 0, 0, 0, 0, 0),
            key("根", 20, 10, 0, 0, 0), key("ない骨", 30, 0, 0, 0, 0)};
}

static bool near3(const float* v, float x, float y, float z)
{
    return std::fabs(v[0] - x) < 1e-3f && std::fabs(v[1] - y) < 1e-3f && std::fabs(v[2] - z) < 1e-3f;
}

static void test_box_counts()
{
    for (float version : {2.0f, 2.1f}) {
        std::string path = s_dir + (version > 2.05f ? "/box21.pmx" : "/box20.pmx");
        write_bytes(path, pmx_write(box_model(version)));
        int h = MV1LoadModel(path.c_str());
        CHECK(h >= 0);
        CHECK_EQ(model_material_count(h), 3);
        CHECK_EQ(model_vertex_count(h), 24);
        CHECK_EQ(model_triangle_count(h), 12);
        CHECK_EQ(model_bone_count(h), 1);
        // No motion beside it: nothing to attach.
        CHECK_EQ(MV1AttachAnim(h, 0, -1, FALSE), -1);
        CHECK(MV1GetAttachAnimTotalTime(h, 0) < 0.0f);
        COLOR_F c = {1, 0, 0, 1};
        CHECK_EQ(MV1SetMaterialDifColor(h, 2, c), 0);
        // The position comes back exactly as set, far down a course too.
        VECTOR far = VGet(2.0e7f + 2.0f, 0.0f, -8950.0f);
        CHECK_EQ(MV1SetPosition(h, far), 0);
        VECTOR got = MV1GetPosition(h);
        CHECK(std::memcmp(&got, &far, sizeof got) == 0);
        CHECK_EQ(MV1SetMaterialDifColor(h, 3, c), -1);
        CHECK_EQ(MV1SetMaterialSpcColor(h, -1, c), -1);
        CHECK_EQ(MV1DeleteModel(h), 0);
        CHECK_EQ(MV1DeleteModel(h), -1);
    }
}

// Loading one path again shares the mesh and motion read the first time: the
// file is not read again (here it is gone in between), while each of 179
// handles keeps its own animation time. Once the last handle goes, so does the mesh.
static void test_shared_mesh()
{
    std::string base = s_dir + "/shared";
    write_bytes(base + ".pmx", pmx_write(two_bone_model()));
    write_bytes(base + ".vmd", vmd_write(two_bone_motion()));
    int first = MV1LoadModel((base + ".pmx").c_str());
    CHECK(first >= 0);
    std::remove((base + ".pmx").c_str());
    std::remove((base + ".vmd").c_str());
    int handles[179];
    int loaded = 0;
    for (int& h : handles) {
        h = MV1LoadModel((base + ".pmx").c_str());
        loaded += h >= 0 && h != first && MV1AttachAnim(h, 0, -1, FALSE) == 0;
    }
    CHECK_EQ(loaded, 179);
    MV1SetAttachAnimTime(handles[5], 0, 5.0f);
    MV1SetAttachAnimTime(handles[6], 0, 0.0f);
    float v5[3], v6[3];
    model_skinned_vertex(handles[5], 0, v5);
    model_skinned_vertex(handles[6], 0, v6);
    CHECK(near3(v5, 3.5f, 0, 0) && near3(v6, 1, 0, 0));
    MV1DeleteModel(first);
    for (int h : handles)
        MV1DeleteModel(h);
    CHECK_EQ(MV1LoadModel((base + ".pmx").c_str()), -1);
}

// A textured box: its texture in a subfolder named with a backslash, the left
// half opaque red and the right half clear.
static void test_texture()
{
    std::filesystem::create_directories(s_dir + "/tex");
    const uint32_t texels[2] = {0xFFFF0000u, 0x00000000u};
    CHECK(png_write_bgra(s_dir + "/tex/half.png", 2, 1, texels));
    PmxModel m = box_model(2.0f);
    m.textures.push_back(u"tex\\half.png");
    for (auto& mat : m.materials) {
        mat.dif[0] = mat.dif[1] = mat.dif[2] = 1.0f;
        mat.texture = 0;
    }
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        int k = (int)(i % 4);
        m.vertices[i].uv[0] = (k == 1 || k == 2) ? 1.0f : 0.0f;
        m.vertices[i].uv[1] = k >= 2 ? 1.0f : 0.0f;
    }
    std::string path = s_dir + "/textured.pmx";
    write_bytes(path, pmx_write(m));
    camera_reset_defaults();
    clear_buffers();
    int h = MV1LoadModel(path.c_str());
    CHECK(h >= 0);
    MV1SetPosition(h, VGet(512, 384, 0));
    MV1SetScale(h, VGet(20, 20, 20));
    MV1DrawModel(h);
    int red = 0, clear = 0;
    for (int y = 300; y < 468; ++y)
        for (int x = 420; x < 604; ++x) {
            uint32_t c = g_framebuffer[y][x];
            red += ((c >> 16) & 0xFF) > 100 && ((c >> 8) & 0xFF) < 30 && (c & 0xFF) < 30;
            clear += c == 0;
        }
    CHECK(red > 5000);
    CHECK(clear > 5000);
    MV1DeleteModel(h);
}

// Bone names match the motion's CP932 names whether the model's text is
// UTF-16 or UTF-8; an IK bone with every optional block between the two is
// read past exactly.
static void test_two_bone_pose(int utf8, int with_ik)
{
    std::string base = s_dir + "/bones" + std::to_string(utf8) + std::to_string(with_ik);
    std::string path = base + ".pmx";
    PmxModel model = two_bone_model();
    model.utf8 = utf8;
    if (with_ik) {
        PmxBone ik = {u"左足ＩＫ", {1, 0, 0}, 0, true};
        model.bones.insert(model.bones.begin() + 1, ik);
        model.bones[2].parent = 0;
        for (PmxVertex& v : model.vertices)
            for (int k = 0; k < 4; ++k)
                if (v.bone[k] == 1)
                    v.bone[k] = 2;
    }
    write_bytes(path, pmx_write(model));
    write_bytes(base + ".vmd", vmd_write(two_bone_motion()));
    int h = MV1LoadModel(path.c_str());
    CHECK(h >= 0);
    int a = MV1AttachAnim(h, 0, -1, FALSE);
    CHECK_EQ(a, 0);
    CHECK(MV1GetAttachAnimTotalTime(h, a) == 30.0f);  // the last key of the file, bound or not
    const float s = std::sqrt(0.5f);
    struct Case {
        float time;
        int vertex;
        float x, y, z;
    } cases[] = {
        {0, 0, 1, 0, 0},
        {0, 1, 0, 10, 0},
        {0, 3, 0, 5, 1},
        // t = 5: root at x 2.5; child turned 45 degrees about z, 1 along z.
        {5, 0, 3.5f, 0, 0},
        {5, 1, 2.5f - 5 * s, 5 + 5 * s, 1},
        {5, 2, (3.5f + 2.5f + s) * 0.5f, (5 + 5 + s) * 0.5f, 0.5f},
        // BDEF4: a quarter (2.5, 5, 1), three quarters (2.5, 5, 1) + (0, 0, 1) turned
        {5, 3, 2.5f, 5, 0.25f * 1 + 0.75f * 2},
        {5, 4, (1.5f + 2.5f - s) * 0.5f, (5 + 5 - s) * 0.5f, 0.5f},
        // After the last keys the pose holds: root at 10, child a quarter turn.
        {30, 1, 5, 5, 2},
        {100, 0, 11, 0, 0},
    };
    for (const Case& c : cases) {
        CHECK_EQ(MV1SetAttachAnimTime(h, a, c.time), 0);
        float v[3];
        CHECK_EQ(model_skinned_vertex(h, c.vertex, v), 0);
        if (!near3(v, c.x, c.y, c.z))
            std::fprintf(stderr, "t=%g v%d: got (%g %g %g) want (%g %g %g)\n", c.time, c.vertex, v[0], v[1], v[2],
                         c.x, c.y, c.z);
        CHECK(near3(v, c.x, c.y, c.z));
    }
    // A second handle of the same file has its own time.
    int h2 = MV1LoadModel(path.c_str());
    CHECK(h2 >= 0 && h2 != h);
    CHECK_EQ(MV1AttachAnim(h2, 0, -1, FALSE), 0);
    CHECK_EQ(MV1SetAttachAnimTime(h2, 0, 0.0f), 0);
    CHECK_EQ(MV1SetAttachAnimTime(h, 0, 5.0f), 0);
    float v[3];
    model_skinned_vertex(h2, 0, v);
    CHECK(near3(v, 1, 0, 0));
    model_skinned_vertex(h, 0, v);
    CHECK(near3(v, 3.5f, 0, 0));
    // Bad attach indices and times are refused.
    CHECK_EQ(MV1SetAttachAnimTime(h, 1, 3.0f), -1);
    CHECK_EQ(MV1SetAttachAnimTime(h, 0, NAN), -1);
    CHECK_EQ(MV1AttachAnim(h, 1, -1, FALSE), -1);
    MV1DeleteModel(h);
    MV1DeleteModel(h2);
}

// The curve of a key shapes the stretch into it. Control points x 42/127 and
// 85/127 put the curve's middle at s = 1/2, where y = 3/8 (y1 + y2) + 1/8:
// with y1 = y2 = 0 the root has made an eighth of its way at frame 5.
static void test_bezier()
{
    PmxModel model = two_bone_model();
    std::vector<VmdKey> keys = {key("根", 0, 0, 0, 0, 0), key("根", 10, 10, 10, 0, 0)};
    const uint8_t ease[4] = {42, 0, 85, 0};
    std::memcpy(keys[1].x_curve, ease, 4);
    write_bytes(s_dir + "/ease.pmx", pmx_write(model));
    write_bytes(s_dir + "/ease.vmd", vmd_write(keys));
    int h = MV1LoadModel((s_dir + "/ease.pmx").c_str());
    CHECK_EQ(MV1AttachAnim(h, 0, -1, FALSE), 0);
    MV1SetAttachAnimTime(h, 0, 5.0f);
    float v[3];
    model_skinned_vertex(h, 0, v);
    CHECK(near3(v, 1 + 1.25f, 5, 0));  // x eased, y straight
    MV1SetAttachAnimTime(h, 0, 10.0f);
    model_skinned_vertex(h, 0, v);
    CHECK(near3(v, 11, 10, 0));
    MV1DeleteModel(h);
}

// Every cut of the data needed to draw (through the bones) is refused, and so
// are inconsistent counts and indices.
static void test_truncated_and_corrupt()
{
    std::vector<uint8_t> pmx = pmx_write(two_bone_model());
    size_t needed = pmx.size() - 16;  // the four empty trailing sections
    int refused = 0;
    for (size_t n = 0; n < needed; ++n) {
        Mesh3D mesh = {};
        refused += pmx_parse(pmx.data(), n, "", &mesh) != 0;
    }
    CHECK_EQ(refused, (int)needed);
    {
        Mesh3D mesh = {};
        CHECK_EQ(pmx_parse(pmx.data(), pmx.size(), "", &mesh), 0);
    }
    std::vector<uint8_t> vmd = vmd_write(two_bone_motion());
    Mesh3D mesh = {};
    pmx_parse(pmx.data(), pmx.size(), "", &mesh);
    size_t vmd_needed = 30 + 20 + 4 + 111 * two_bone_motion().size();
    refused = 0;
    for (size_t n = 0; n < vmd_needed; ++n) {
        Motion3D motion;
        refused += vmd_parse(vmd.data(), n, &mesh, &motion) != 0;
    }
    CHECK_EQ(refused, (int)vmd_needed);

    // Corruptions at known places of the PMX image.
    PmxModel bad_face = two_bone_model();
    bad_face.indices[4] = 7;  // past the last vertex
    PmxModel bad_material = two_bone_model();
    bad_material.materials[0].index_count = 9;  // more than the faces
    PmxModel bad_faces3 = two_bone_model();
    bad_faces3.indices.pop_back();  // not whole triangles
    bad_faces3.materials[0].index_count = 5;
    for (const PmxModel* m : {&bad_face, &bad_material, &bad_faces3}) {
        std::vector<uint8_t> b = pmx_write(*m);
        Mesh3D out = {};
        CHECK_EQ(pmx_parse(b.data(), b.size(), "", &out), -1);
    }
    // Bones that are each other's parents are cut loose instead of looping.
    {
        PmxModel loop = two_bone_model();
        loop.bones[0].parent = 1;
        std::vector<uint8_t> b = pmx_write(loop);
        Mesh3D out = {};
        CHECK_EQ(pmx_parse(b.data(), b.size(), "", &out), 0);
        CHECK_EQ((int)out.bone_order.size(), 2);
        float skin[2][4][3];
        motion_pose(&out, nullptr, 0.0f, skin);
        CHECK(skin[0][3][0] == 0.0f && skin[1][3][1] == 0.0f);  // rest pose: no offsets
    }
    std::vector<uint8_t> bad_magic = pmx;
    bad_magic[0] = 'Q';
    std::vector<uint8_t> bad_version = pmx;
    float v = 3.0f;
    std::memcpy(&bad_version[4], &v, 4);
    std::vector<uint8_t> bad_index_size = pmx;
    bad_index_size[9 + 5] = 3;  // bone index size
    std::vector<uint8_t> huge_count = pmx;
    // The vertex count follows the header and four empty-ish texts.
    size_t at = 9 + 8 + (4 + 12) * 2 + 4 + 4;
    int32_t big = 0x7FFFFFF0;
    std::memcpy(&huge_count[at], &big, 4);
    for (const auto* b : {&bad_magic, &bad_version, &bad_index_size, &huge_count}) {
        Mesh3D out = {};
        CHECK_EQ(pmx_parse(b->data(), b->size(), "", &out), -1);
    }

    // Random damage never reads outside the data: every result is a clean
    // accept or refuse (the sanitizers watch the reads).
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> p = pmx, q = vmd;
        for (int k = 0; k < 4; ++k) {
            p[next() % p.size()] = (uint8_t)next();
            q[next() % q.size()] = (uint8_t)next();
        }
        Mesh3D out = {};
        if (pmx_parse(p.data(), p.size(), "", &out) == 0) {
            Motion3D motion;
            if (vmd_parse(q.data(), q.size(), &out, &motion) == 0) {
                std::vector<float> skin(out.bones.size() * 12);
                motion_pose(&out, &motion, (float)(next() % 40), (float(*)[4][3])skin.data());
            }
        }
    }

    // Through the public calls: a truncated model gives no handle and draws
    // nothing; a truncated motion leaves the model standing in its rest pose.
    std::vector<uint8_t> cut(pmx.begin(), pmx.begin() + (long)(pmx.size() / 2));
    write_bytes(s_dir + "/cut.pmx", cut);
    int h = MV1LoadModel((s_dir + "/cut.pmx").c_str());
    CHECK_EQ(h, -1);
    clear_buffers();
    CHECK_EQ(MV1DrawModel(h), -1);
    CHECK_EQ(MV1SetPosition(h, VGet(1, 2, 3)), -1);
    CHECK_EQ(lit_pixels(), 0);
    CHECK_EQ(MV1LoadModel((s_dir + "/missing.pmx").c_str()), -1);

    write_bytes(s_dir + "/cutmotion.pmx", pmx);
    std::vector<uint8_t> vcut(vmd.begin(), vmd.begin() + 100);
    write_bytes(s_dir + "/cutmotion.vmd", vcut);
    h = MV1LoadModel((s_dir + "/cutmotion.pmx").c_str());
    CHECK(h >= 0);
    CHECK_EQ(MV1AttachAnim(h, 0, -1, FALSE), -1);
    float p[3];
    CHECK_EQ(model_skinned_vertex(h, 1, p), 0);
    CHECK(near3(p, 0, 10, 0));
    MV1DeleteModel(h);
}

static std::string runner_path()
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    return std::string(src ? src : "..") + "/assets/mmd/test00.pmx";
}

// The uniform rule of the game: diffuse c/2, specular c, ambient c/4.
static void colour_uniform(int h, int material, int r, int g, int b)
{
    float cr = r / 255.1f, cg = g / 255.1f, cb = b / 255.1f;
    MV1SetMaterialDifColor(h, material, COLOR_F{0.5f * cr, 0.5f * cg, 0.5f * cb, 1.0f});
    MV1SetMaterialSpcColor(h, material, COLOR_F{cr, cg, cb, 1.0f});
    MV1SetMaterialAmbColor(h, material, COLOR_F{0.25f * cr, 0.25f * cg, 0.25f * cb, 1.0f});
}

static bool greenish(uint32_t c)
{
    int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return g > 60 && g > r + 40 && g > b + 40;
}

// Shirt pixels near the projected chest of a runner placed in a race scene.
static int green_near(VECTOR chest, int radius)
{
    VECTOR s = ConvWorldPosToScreenPos(chest);
    int n = 0;
    for (int y = (int)s.y - radius; y <= (int)s.y + radius; ++y)
        for (int x = (int)s.x - radius; x <= (int)s.x + radius; ++x)
            if (x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H)
                n += greenish(g_framebuffer[y][x]);
    return n;
}

static void test_runner_renders()
{
    camera_reset_defaults();
    SetCameraNearFar(50, 10000);
    int h = MV1LoadModel(runner_path().c_str());
    CHECK(h >= 0);
    CHECK_EQ(model_material_count(h), 5);
    int tris = model_triangle_count(h);
    CHECK(tris >= 200 && tris <= 800);
    CHECK_EQ(MV1SetRotationXYZ(h, VGet(0, -1.5707963f, 0)), 0);
    int a = MV1AttachAnim(h, 0, -1, FALSE);
    CHECK_EQ(a, 0);
    float total = MV1GetAttachAnimTotalTime(h, a);
    CHECK(total >= 30.0f && total <= 50.0f);
    // The motion loops: its last frame is its first.
    float first[3], last[3];
    MV1SetAttachAnimTime(h, a, 0.0f);
    model_skinned_vertex(h, 0, first);
    MV1SetAttachAnimTime(h, a, total);
    model_skinned_vertex(h, 0, last);
    CHECK(near3(first, last[0], last[1], last[2]));

    // Standing model: feet at the origin, about 17-18 tall, facing -z.
    int rest = MV1LoadModel(runner_path().c_str());
    float lo = 1e9f, hi = -1e9f, zmin = 1e9f;
    for (int i = 0; i < model_vertex_count(rest); ++i) {
        float v[3];
        model_skinned_vertex(rest, i, v);
        lo = std::fmin(lo, v[1]);
        hi = std::fmax(hi, v[1]);
        zmin = std::fmin(zmin, v[2]);
    }
    CHECK(std::fabs(lo) < 0.05f);
    CHECK(hi > 17.0f && hi < 18.0f);
    CHECK(zmin < -1.5f);  // the toes point to -z
    MV1DeleteModel(rest);

    // Following camera at the start of a race, far down a long course.
    for (float x : {0.0f, 1.5e7f}) {
        clear_buffers();
        colour_uniform(h, 1, 0, 255, 0);
        colour_uniform(h, 2, 0, 0, 255);
        MV1SetAttachAnimTime(h, a, 10.0f);
        MV1SetPosition(h, VGet(x, 0, -50));
        SetLightDirection(VGet(-0.3f, -0.58f, 0.58f));
        SetCameraPositionAndTarget_UpVecY(VGet(x + 150, 50, 50), VGet(x, 0, -50));
        CHECK_EQ(MV1DrawModel(h), 0);
        CHECK(green_near(VGet(x, 12, -50), 6) > 10);
        // Nothing green at the feet: the shorts are blue, the shoes white.
        CHECK_EQ(green_near(VGet(x, 0.5f, -50), 2), 0);
    }

    // Two handles of one file: recolouring one leaves the other alone.
    int other = MV1LoadModel(runner_path().c_str());
    CHECK(other >= 0);
    MV1SetRotationXYZ(other, VGet(0, -1.5707963f, 0));
    colour_uniform(other, 1, 255, 0, 0);
    clear_buffers();
    MV1SetPosition(h, VGet(0, 0, -50));
    MV1SetPosition(other, VGet(30, 0, -50));
    SetCameraPositionAndTarget_UpVecY(VGet(15, 10, 150), VGet(15, 10, -50));  // from the side
    MV1DrawModel(h);
    MV1DrawModel(other);
    CHECK(green_near(VGet(0, 12, -50), 4) > 5);
    CHECK_EQ(green_near(VGet(30, 12, -50), 4), 0);
    MV1DeleteModel(other);

    // A model drawn after a nearer one is hidden behind it.
    clear_buffers();
    int front = MV1LoadModel(runner_path().c_str());
    colour_uniform(front, 1, 255, 0, 0);
    MV1SetRotationXYZ(front, VGet(0, -1.5707963f, 0));
    MV1SetPosition(front, VGet(0, 0, -50));
    MV1SetPosition(h, VGet(0, 0, -100));
    MV1DrawModel(front);
    MV1DrawModel(h);
    CHECK_EQ(green_near(VGet(0, 12, -50), 2), 0);
    MV1DeleteModel(front);

    // The default camera shows the preview model in the lower middle.
    camera_reset_defaults();
    SetCameraNearFar(50, 10000);
    clear_buffers();
    MV1SetPosition(h, VGet(320, -70, 600));
    MV1SetRotationXYZ(h, VGet(0, 0, 0));
    MV1SetScale(h, VGet(20, 20, 20));
    MV1DrawModel(h);
    int x0 = SCREEN_W, x1 = -1, y0 = SCREEN_H, y1 = -1, green = 0;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (g_framebuffer[y][x]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                green += greenish(g_framebuffer[y][x]);
            }
    CHECK(x0 > 300 && x1 < 560);
    CHECK(y0 > 384 && y1 < 700);
    CHECK(y1 - y0 > 120);
    CHECK(green > 500);  // the shirt faces the camera
    MV1DeleteModel(h);
}

int main()
{
    s_dir = (std::filesystem::temp_directory_path() / ("kori_model3d_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(s_dir);
    test_box_counts();
    test_shared_mesh();
    test_texture();
    test_two_bone_pose(0, 0);
    test_two_bone_pose(1, 0);
    test_two_bone_pose(0, 1);
    test_bezier();
    test_truncated_and_corrupt();
    test_runner_renders();
    std::filesystem::remove_all(s_dir);
    return check_summary();
}
