// make_runner: writes the runner model and its running motion.
//
// Usage: make_runner OUT_DIR
//   writes OUT_DIR/test00.pmx .. OUT_DIR/test39.pmx (one low-poly runner,
//   identical copies) and beside each the motion OUT_DIR/testNN.vmd.
//   The shipped files in assets/mmd/ are made with `make_runner assets/mmd`.
//
// The runner stands with his feet at the origin, about 17.5 units tall,
// facing -z (a quarter turn of -pi/2 about y makes him face +x). Materials:
// 0 skin, 1 shirt, 2 shorts, 3 hair, 4 shoes. The motion is one running
// stride of 40 frames whose last key equals the first, so it loops.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/pmx_write.h"

enum {
    B_ROOT, B_CENTRE, B_UPPER, B_NECK, B_HEAD, B_L_ARM, B_L_ELBOW, B_R_ARM, B_R_ELBOW,
    B_LOWER, B_L_LEG, B_L_KNEE, B_L_ANKLE, B_R_LEG, B_R_KNEE, B_R_ANKLE, BONE_COUNT
};

struct BoneDef {
    const char16_t* name;
    const char* vmd_name;  // the same name in CP932
    int parent;
    float x, y, z;
};

static const BoneDef BONES[BONE_COUNT] = {
    {u"全ての親", "全ての親", -1, 0.0f, 0.0f, 0.0f},
    {u"センター", "センター", B_ROOT, 0.0f, 8.6f, 0.0f},
    {u"上半身", "上半身", B_CENTRE, 0.0f, 9.4f, 0.0f},
    {u"首", "首", B_UPPER, 0.0f, 14.0f, 0.0f},
    {u"頭", "頭", B_NECK, 0.0f, 14.8f, 0.0f},
    {u"左腕", "左腕", B_UPPER, 1.95f, 13.4f, 0.0f},
    {u"左ひじ", "左ひじ", B_L_ARM, 2.05f, 11.0f, 0.0f},
    {u"右腕", "右腕", B_UPPER, -1.95f, 13.4f, 0.0f},
    {u"右ひじ", "右ひじ", B_R_ARM, -2.05f, 11.0f, 0.0f},
    {u"下半身", "下半身", B_CENTRE, 0.0f, 9.4f, 0.0f},
    {u"左足", "左足", B_LOWER, 0.75f, 8.6f, 0.0f},
    {u"左ひざ", "左ひざ", B_L_LEG, 0.75f, 4.7f, 0.0f},
    {u"左足首", "左足首", B_L_KNEE, 0.75f, 0.9f, 0.0f},
    {u"右足", "右足", B_LOWER, -0.75f, 8.6f, 0.0f},
    {u"右ひざ", "右ひざ", B_R_LEG, -0.75f, 4.7f, 0.0f},
    {u"右足首", "右足首", B_R_KNEE, -0.75f, 0.9f, 0.0f},
};

enum { M_SKIN, M_SHIRT, M_SHORTS, M_HAIR, M_SHOES, MATERIAL_COUNT };

struct Tri {
    int a, b, c;
};

// Geometry is built per material; each part has its own vertices so that
// normals are smoothed within the part only.
static std::vector<PmxVertex> s_verts;
static std::vector<Tri> s_tris[MATERIAL_COUNT];

struct Ring {
    float x, y, z;  // centre
    float rx, rz;   // half widths across and along the body
    int bone0, bone1;
    float w0;  // weight of bone0
};

static int add_vertex(const float p[3], const Ring& r)
{
    PmxVertex v = {};
    for (int j = 0; j < 3; ++j)
        v.pos[j] = p[j];
    v.bone[0] = r.bone0;
    v.bone[1] = r.bone1;
    v.bone[2] = v.bone[3] = -1;
    v.weight[0] = r.w0;
    v.weight[1] = 1.0f - r.w0;
    v.type = r.w0 >= 1.0f ? 0 : 1;
    s_verts.push_back(v);
    return (int)s_verts.size() - 1;
}

// Adds a triangle whose front faces the side `out` points to (clockwise as
// seen from there).
static void add_tri(int mat, int a, int b, int c, const float out[3])
{
    const float* pa = s_verts[a].pos;
    const float* pb = s_verts[b].pos;
    const float* pc = s_verts[c].pos;
    float u[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    float v[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    if (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] < 0.0f)
        s_tris[mat].push_back({a, c, b});
    else
        s_tris[mat].push_back({a, b, c});
}

// A tube through the rings (listed from one end to the other) with `sides`
// corners, optionally closed at either end.
static void add_tube(int mat, const std::vector<Ring>& rings, int sides, bool cap_first, bool cap_last)
{
    std::vector<std::vector<int>> idx(rings.size());
    for (size_t r = 0; r < rings.size(); ++r)
        for (int s = 0; s < sides; ++s) {
            float a = 6.2831853f * s / sides;
            float p[3] = {rings[r].x + rings[r].rx * std::cos(a), rings[r].y, rings[r].z + rings[r].rz * std::sin(a)};
            idx[r].push_back(add_vertex(p, rings[r]));
        }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < sides; ++s) {
            int s1 = (s + 1) % sides;
            float a = 6.2831853f * (s + 0.5f) / sides;
            float out[3] = {std::cos(a) / rings[r].rx, 0.0f, std::sin(a) / rings[r].rz};
            add_tri(mat, idx[r][s], idx[r][s1], idx[r + 1][s], out);
            add_tri(mat, idx[r][s1], idx[r + 1][s1], idx[r + 1][s], out);
        }
    for (int end = 0; end < 2; ++end) {
        if ((end == 0 && !cap_first) || (end == 1 && !cap_last))
            continue;
        size_t r = end == 0 ? 0 : rings.size() - 1;
        size_t other = end == 0 ? 1 : rings.size() - 2;
        float out[3] = {0.0f, rings[r].y > rings[other].y ? 1.0f : -1.0f, 0.0f};
        float c[3] = {rings[r].x, rings[r].y, rings[r].z};
        int ci = add_vertex(c, rings[r]);
        std::vector<int> rim;
        for (int s = 0; s < sides; ++s) {
            // The cap has its own rim vertices so its normals stay flat.
            float p[3];
            for (int j = 0; j < 3; ++j)
                p[j] = s_verts[idx[r][s]].pos[j];
            rim.push_back(add_vertex(p, rings[r]));
        }
        for (int s = 0; s < sides; ++s)
            add_tri(mat, ci, rim[s], rim[(s + 1) % sides], out);
    }
}

// An ellipsoid (or the part of it between two latitudes) around a centre.
static void add_ellipsoid(int mat, const float c[3], const float r[3], float lat_lo, float lat_hi, int bands,
                          int sides, int bone, bool cap_bottom)
{
    std::vector<Ring> rings;
    for (int i = 0; i <= bands; ++i) {
        float lat = lat_lo + (lat_hi - lat_lo) * i / bands;
        float cl = std::cos(lat);
        if (cl < 0.02f)
            cl = 0.02f;
        rings.push_back({c[0], c[1] + r[1] * std::sin(lat), c[2], r[0] * cl, r[2] * cl, bone, -1, 1.0f});
    }
    add_tube(mat, rings, sides, cap_bottom, false);
}

// A box between two corners, all on one bone.
static void add_box(int mat, const float lo[3], const float hi[3], int bone)
{
    Ring r = {0, 0, 0, 1, 1, bone, -1, 1.0f};
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            float out[3] = {0, 0, 0};
            out[axis] = side ? 1.0f : -1.0f;
            int q[4];
            for (int k = 0; k < 4; ++k) {
                float p[3];
                p[axis] = side ? hi[axis] : lo[axis];
                p[u] = (k == 1 || k == 2) ? hi[u] : lo[u];
                p[v] = (k >= 2) ? hi[v] : lo[v];
                q[k] = add_vertex(p, r);
            }
            add_tri(mat, q[0], q[1], q[2], out);
            add_tri(mat, q[0], q[2], q[3], out);
        }
}

static void build_leg(float x, int leg, int knee, int ankle)
{
    add_tube(M_SHORTS,
             {{x, 9.2f, 0.0f, 0.95f, 1.0f, leg, -1, 1.0f}, {x, 6.9f, 0.0f, 0.88f, 0.92f, leg, -1, 1.0f}}, 8, false,
             false);
    add_tube(M_SKIN,
             {{x, 7.0f, 0.0f, 0.8f, 0.85f, leg, -1, 1.0f},
              {x, 4.7f, 0.05f, 0.58f, 0.62f, leg, knee, 0.5f},
              {x, 2.9f, 0.15f, 0.6f, 0.65f, knee, -1, 1.0f},
              {x, 1.1f, 0.05f, 0.36f, 0.38f, knee, ankle, 0.5f}},
             8, false, false);
    float lo[3] = {x - 0.45f, 0.0f, -2.0f}, hi[3] = {x + 0.45f, 1.25f, 0.55f};
    add_box(M_SHOES, lo, hi, ankle);
}

static void build_arm(float x, float side, int arm, int elbow)
{
    add_tube(M_SKIN,
             {{x, 13.9f, 0.0f, 0.5f, 0.5f, arm, -1, 1.0f},
              {x + 0.1f * side, 11.0f, 0.0f, 0.36f, 0.38f, arm, elbow, 0.5f},
              {x + 0.15f * side, 8.9f, 0.0f, 0.28f, 0.3f, elbow, -1, 1.0f},
              {x + 0.15f * side, 8.0f, 0.0f, 0.3f, 0.34f, elbow, -1, 1.0f}},
             8, false, true);
}

static void build_body()
{
    build_leg(0.75f, B_L_LEG, B_L_KNEE, B_L_ANKLE);
    build_leg(-0.75f, B_R_LEG, B_R_KNEE, B_R_ANKLE);
    // Hips in the shorts, closed below.
    add_tube(M_SHORTS,
             {{0.0f, 8.1f, 0.0f, 1.55f, 0.95f, B_LOWER, -1, 1.0f}, {0.0f, 9.8f, 0.0f, 1.65f, 1.0f, B_LOWER, -1, 1.0f}},
             8, true, false);
    // Shirt from the waist to the shoulders.
    add_tube(M_SHIRT,
             {{0.0f, 9.5f, 0.0f, 1.6f, 0.95f, B_UPPER, B_LOWER, 0.5f},
              {0.0f, 11.6f, 0.0f, 1.7f, 1.05f, B_UPPER, -1, 1.0f},
              {0.0f, 13.4f, 0.0f, 1.9f, 1.0f, B_UPPER, -1, 1.0f},
              {0.0f, 14.1f, 0.0f, 1.05f, 0.7f, B_UPPER, -1, 1.0f}},
             8, false, true);
    build_arm(2.05f, 1.0f, B_L_ARM, B_L_ELBOW);
    build_arm(-2.05f, -1.0f, B_R_ARM, B_R_ELBOW);
    add_tube(M_SKIN,
             {{0.0f, 13.8f, 0.0f, 0.48f, 0.48f, B_NECK, -1, 1.0f}, {0.0f, 15.0f, 0.0f, 0.45f, 0.45f, B_NECK, -1, 1.0f}},
             6, false, false);
    float head[3] = {0.0f, 16.0f, -0.05f}, head_r[3] = {1.2f, 1.45f, 1.35f};
    add_ellipsoid(M_SKIN, head, head_r, -1.45f, 1.45f, 6, 10, B_HEAD, true);
    float hair[3] = {0.0f, 16.15f, 0.05f}, hair_r[3] = {1.3f, 1.42f, 1.45f};
    add_ellipsoid(M_HAIR, hair, hair_r, 0.05f, 1.5f, 4, 10, B_HEAD, false);
}

// Smooth normals within each part: the sum of the face normals around a vertex.
static void compute_normals()
{
    for (auto& v : s_verts)
        v.normal[0] = v.normal[1] = v.normal[2] = 0.0f;
    for (int m = 0; m < MATERIAL_COUNT; ++m)
        for (const Tri& t : s_tris[m]) {
            const float* a = s_verts[t.a].pos;
            const float* b = s_verts[t.b].pos;
            const float* c = s_verts[t.c].pos;
            float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            for (int idx : {t.a, t.b, t.c})
                for (int j = 0; j < 3; ++j)
                    s_verts[idx].normal[j] += n[j];
        }
    for (auto& v : s_verts) {
        float l = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
        for (int j = 0; j < 3; ++j)
            v.normal[j] = l > 0.0f ? v.normal[j] / l : 0.0f;
    }
}

static PmxModel build_model()
{
    build_body();
    compute_normals();
    PmxModel m;
    m.vertices = s_verts;
    struct MatDef {
        const char16_t* name;
        float r, g, b, power;
    };
    static const MatDef MATS[MATERIAL_COUNT] = {
        {u"肌", 0.86f, 0.66f, 0.52f, 8.0f},   {u"シャツ", 0.9f, 0.9f, 0.9f, 12.0f},
        {u"パンツ", 0.2f, 0.2f, 0.35f, 12.0f}, {u"髪", 0.1f, 0.07f, 0.05f, 20.0f},
        {u"靴", 0.85f, 0.85f, 0.9f, 16.0f},
    };
    for (int i = 0; i < MATERIAL_COUNT; ++i) {
        PmxMaterial mat = {};
        mat.name = MATS[i].name;
        mat.dif[0] = MATS[i].r * 0.6f;
        mat.dif[1] = MATS[i].g * 0.6f;
        mat.dif[2] = MATS[i].b * 0.6f;
        mat.dif[3] = 1.0f;
        mat.spc[0] = mat.spc[1] = mat.spc[2] = 0.15f;
        mat.power = MATS[i].power;
        mat.amb[0] = MATS[i].r * 0.35f;
        mat.amb[1] = MATS[i].g * 0.35f;
        mat.amb[2] = MATS[i].b * 0.35f;
        mat.texture = -1;
        mat.index_count = (int)s_tris[i].size() * 3;
        m.materials.push_back(mat);
        for (const Tri& t : s_tris[i]) {
            m.indices.push_back(t.a);
            m.indices.push_back(t.b);
            m.indices.push_back(t.c);
        }
    }
    for (int i = 0; i < BONE_COUNT; ++i)
        m.bones.push_back({BONES[i].name, {BONES[i].x, BONES[i].y, BONES[i].z}, BONES[i].parent});
    return m;
}

// ---- the running motion

static const float DEG = 3.14159265f / 180.0f;

// Quaternion of a rotation about x by ax, then about y by ay (row vectors,
// the same convention as the model reader).
static void quat_xy(float ax, float ay, float q[4])
{
    float hx = ax * 0.5f, hy = ay * 0.5f;
    float qx[4] = {std::sin(hx), 0, 0, std::cos(hx)};
    float qy[4] = {0, std::sin(hy), 0, std::cos(hy)};
    // For row vectors "x then y" is the Hamilton product qy * qx.
    q[3] = qy[3] * qx[3] - qy[0] * qx[0] - qy[1] * qx[1] - qy[2] * qx[2];
    q[0] = qy[3] * qx[0] + qy[0] * qx[3] + qy[1] * qx[2] - qy[2] * qx[1];
    q[1] = qy[3] * qx[1] - qy[0] * qx[2] + qy[1] * qx[3] + qy[2] * qx[0];
    q[2] = qy[3] * qx[2] + qy[0] * qx[1] - qy[1] * qx[0] + qy[2] * qx[3];
}

struct LegPose {
    float thigh, knee, ankle;  // radians; thigh forward positive, knee bends back (negative)
};

static LegPose leg_pose(float phase)
{
    LegPose p;
    p.thigh = (30.0f * std::sin(phase) + 4.0f) * DEG;
    float c = (1.0f + std::cos(phase + 0.1f)) * 0.5f;
    p.knee = -(12.0f + 95.0f * c * c * c) * DEG;
    p.ankle = 12.0f * std::sin(phase - 1.0f) * DEG;
    return p;
}

// Height of the ankle over the hip joint's rest height for a leg pose.
static float ankle_height(const LegPose& p)
{
    const float thigh_len = 3.9f, shin_len = 3.8f;
    return 8.6f - thigh_len * std::cos(p.thigh) - shin_len * std::cos(p.thigh + p.knee);
}

static void add_key(std::vector<VmdKey>* keys, int bone, uint32_t frame, float ax, float ay, float dy = 0.0f)
{
    VmdKey k;
    k.bone = BONES[bone].vmd_name;
    k.frame = frame;
    k.pos[0] = 0.0f;
    k.pos[1] = dy;
    k.pos[2] = 0.0f;
    quat_xy(ax, ay, k.rot);
    keys->push_back(k);
}

static std::vector<VmdKey> build_motion()
{
    const int CYCLE = 40, STEP = 4;
    std::vector<VmdKey> keys;
    for (int f = 0; f <= CYCLE; f += STEP) {
        float phase = 6.2831853f * (f % CYCLE) / CYCLE;
        LegPose left = leg_pose(phase), right = leg_pose(phase + 3.14159265f);
        // Lower the body so that the lower ankle stands at its rest height,
        // plus a little lift while both feet are off the ground.
        float lowest = std::fmin(ankle_height(left), ankle_height(right));
        float dy = 0.9f - lowest + 0.25f * std::fabs(std::sin(2.0f * phase + 0.6f)) - 0.1f;
        add_key(&keys, B_CENTRE, (uint32_t)f, 0.0f, 0.0f, dy);
        add_key(&keys, B_UPPER, (uint32_t)f, -9.0f * DEG, 6.0f * std::sin(phase) * DEG);
        add_key(&keys, B_LOWER, (uint32_t)f, 0.0f, -6.0f * std::sin(phase) * DEG);
        add_key(&keys, B_HEAD, (uint32_t)f, 7.0f * DEG, -4.0f * std::sin(phase) * DEG);
        add_key(&keys, B_L_LEG, (uint32_t)f, left.thigh, 0.0f);
        add_key(&keys, B_L_KNEE, (uint32_t)f, left.knee, 0.0f);
        add_key(&keys, B_L_ANKLE, (uint32_t)f, left.ankle, 0.0f);
        add_key(&keys, B_R_LEG, (uint32_t)f, right.thigh, 0.0f);
        add_key(&keys, B_R_KNEE, (uint32_t)f, right.knee, 0.0f);
        add_key(&keys, B_R_ANKLE, (uint32_t)f, right.ankle, 0.0f);
        // Arms swing against the legs on their side; elbows stay bent.
        add_key(&keys, B_L_ARM, (uint32_t)f, -38.0f * std::sin(phase) * DEG, 0.0f);
        add_key(&keys, B_R_ARM, (uint32_t)f, 38.0f * std::sin(phase) * DEG, 0.0f);
        add_key(&keys, B_L_ELBOW, (uint32_t)f, (85.0f - 15.0f * std::sin(phase)) * DEG, 0.0f);
        add_key(&keys, B_R_ELBOW, (uint32_t)f, (85.0f + 15.0f * std::sin(phase)) * DEG, 0.0f);
    }
    return keys;
}

static int write_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return -1;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return -1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_runner OUT_DIR\n");
        return 2;
    }
    std::vector<uint8_t> pmx = pmx_write(build_model());
    std::vector<uint8_t> vmd = vmd_write(build_motion());
    for (int i = 0; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/test%02d", i);
        std::string base = std::string(argv[1]) + name;
        if (write_file(base + ".pmx", pmx) != 0 || write_file(base + ".vmd", vmd) != 0) {
            std::fprintf(stderr, "make_runner: cannot write %s\n", base.c_str());
            return 1;
        }
    }
    int tris = 0;
    for (int m = 0; m < MATERIAL_COUNT; ++m)
        tris += (int)s_tris[m].size();
    std::printf("runner: %d vertices, %d triangles, %zu + %zu bytes\n", (int)s_verts.size(), tris, pmx.size(),
                vmd.size());
    return 0;
}
