// Writers of PMX 2.0/2.1 models and VMD motions, shared by the runner
// generator and the model tests. Text in the PMX is UTF-16LE; VMD bone names
// are CP932 bytes (the plain string literals of this project are CP932).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct PmxVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    int type;  // 0 BDEF1, 1 BDEF2, 2 BDEF4, 3 SDEF
    int bone[4];
    float weight[4];
};

struct PmxMaterial {
    std::u16string name;
    float dif[4];
    float spc[3];
    float power;
    float amb[3];
    int flags;  // bit 0: both sides
    int texture;
    int index_count;
};

struct PmxBone {
    std::u16string name;
    float pos[3];
    int parent;
    // Write every optional block a bone can carry (tail offset, inherited
    // rotation and translation, fixed axis, local axes, external parent, IK
    // with two links), as the IK bones of real models do.
    bool all_blocks = false;
};

struct PmxModel {
    float version = 2.0f;
    int utf8 = 0;  // text in UTF-8 instead of UTF-16LE
    std::vector<PmxVertex> vertices;
    std::vector<int> indices;
    std::vector<std::u16string> textures;
    std::vector<PmxMaterial> materials;
    std::vector<PmxBone> bones;
};

struct PmxOut {
    std::vector<uint8_t> bytes;
    int utf8 = 0;
    void raw(const void* p, size_t n)
    {
        const uint8_t* b = (const uint8_t*)p;
        bytes.insert(bytes.end(), b, b + n);
    }
    void u8(int v) { bytes.push_back((uint8_t)v); }
    void i16(int v) { u8(v & 0xFF), u8((v >> 8) & 0xFF); }
    void i32(int32_t v) { raw(&v, 4); }
    void f32(float v) { raw(&v, 4); }
    void floats(const float* v, int n)
    {
        for (int i = 0; i < n; ++i)
            f32(v[i]);
    }
    // Characters of the basic plane only.
    void text(const std::u16string& s)
    {
        if (!utf8) {
            i32((int32_t)(s.size() * 2));
            for (char16_t c : s)
                i16(c);
            return;
        }
        std::vector<uint8_t> b;
        for (char16_t c : s) {
            if (c < 0x80) {
                b.push_back((uint8_t)c);
            } else if (c < 0x800) {
                b.push_back((uint8_t)(0xC0 | (c >> 6)));
                b.push_back((uint8_t)(0x80 | (c & 0x3F)));
            } else {
                b.push_back((uint8_t)(0xE0 | (c >> 12)));
                b.push_back((uint8_t)(0x80 | ((c >> 6) & 0x3F)));
                b.push_back((uint8_t)(0x80 | (c & 0x3F)));
            }
        }
        i32((int32_t)b.size());
        raw(b.data(), b.size());
    }
};

// Index sizes: vertices 2 bytes (unsigned), textures and materials 1,
// bones 2, morphs and rigid bodies 1.
inline std::vector<uint8_t> pmx_write(const PmxModel& m)
{
    PmxOut o;
    o.utf8 = m.utf8;
    o.raw("PMX ", 4);
    o.f32(m.version);
    o.u8(8);
    const uint8_t globals[8] = {(uint8_t)(m.utf8 ? 1 : 0), 0, 2, 1, 1, 2, 1, 1};
    o.raw(globals, 8);
    o.text(u"runner");
    o.text(u"runner");
    o.text(u"");
    o.text(u"");
    o.i32((int32_t)m.vertices.size());
    for (const PmxVertex& v : m.vertices) {
        o.floats(v.pos, 3);
        o.floats(v.normal, 3);
        o.floats(v.uv, 2);
        o.u8(v.type);
        if (v.type == 0) {
            o.i16(v.bone[0]);
        } else if (v.type == 1 || v.type == 3) {
            o.i16(v.bone[0]);
            o.i16(v.bone[1]);
            o.f32(v.weight[0]);
            if (v.type == 3) {
                const float sdef[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
                o.floats(sdef, 9);
            }
        } else {
            for (int k = 0; k < 4; ++k)
                o.i16(v.bone[k]);
            o.floats(v.weight, 4);
        }
        o.f32(1.0f);  // edge scale
    }
    o.i32((int32_t)m.indices.size());
    for (int i : m.indices)
        o.i16(i);
    o.i32((int32_t)m.textures.size());
    for (const auto& t : m.textures)
        o.text(t);
    o.i32((int32_t)m.materials.size());
    for (const PmxMaterial& mat : m.materials) {
        o.text(mat.name);
        o.text(mat.name);
        o.floats(mat.dif, 4);
        o.floats(mat.spc, 3);
        o.f32(mat.power);
        o.floats(mat.amb, 3);
        o.u8(mat.flags);
        const float edge[5] = {0, 0, 0, 1, 0};
        o.floats(edge, 5);
        o.u8(mat.texture);
        o.u8(-1);  // no sphere texture
        o.u8(0);   // sphere mode off
        o.u8(1);   // shared toon
        o.u8(0);
        o.text(u"");
        o.i32(mat.index_count);
    }
    o.i32((int32_t)m.bones.size());
    for (const PmxBone& b : m.bones) {
        o.text(b.name);
        o.text(b.name);
        o.floats(b.pos, 3);
        o.i16(b.parent);
        o.i32(0);  // deformation layer
        if (!b.all_blocks) {
            o.i16(0x001B);  // tail by bone, rotatable, visible, operable
            o.i16(-1);      // no tail bone
            continue;
        }
        o.i16(0x0002 | 0x0020 | 0x0100 | 0x0200 | 0x0400 | 0x0800 | 0x2000);
        const float offset[3] = {0, 1, 0}, axis[3] = {1, 0, 0}, limit[3] = {-1, 0, 0};
        o.floats(offset, 3);  // tail offset
        o.i16(0);             // inherited from bone 0 ...
        o.f32(0.5f);          // ... by half
        o.floats(axis, 3);    // fixed axis
        o.floats(axis, 3);    // local x axis
        o.floats(offset, 3);  // local z axis
        o.i32(7);             // external parent key
        o.i16(0);             // IK target
        o.i32(40);            // loops
        o.f32(0.1f);          // angle limit
        o.i32(2);             // links
        o.i16(0);
        o.u8(1);  // with limits
        o.floats(limit, 3);
        o.floats(axis, 3);
        o.i16(0);
        o.u8(0);
    }
    o.i32(0);  // morphs
    o.i32(0);  // display frames
    o.i32(0);  // rigid bodies
    o.i32(0);  // joints
    if (m.version > 2.05f)
        o.i32(0);  // soft bodies
    return o.bytes;
}

struct VmdKey {
    std::string bone;  // CP932
    uint32_t frame;
    float pos[3];
    float rot[4];  // quaternion x, y, z, w
    // Curve of the x movement into this key: x1, y1, x2, y2 (0..127).
    uint8_t x_curve[4] = {20, 20, 107, 107};
};

// Keys with straight-line interpolation except the x curve given.
inline std::vector<uint8_t> vmd_write(const std::vector<VmdKey>& keys)
{
    PmxOut o;
    char header[30] = {0};
    std::memcpy(header, "Vocaloid Motion Data 0002", 25);
    o.raw(header, 30);
    char model[20] = {0};
    std::memcpy(model, "runner", 6);
    o.raw(model, 20);
    o.i32((int32_t)keys.size());
    for (const VmdKey& k : keys) {
        char name[15] = {0};
        std::memcpy(name, k.bone.data(), k.bone.size() < 15 ? k.bone.size() : 15);
        o.raw(name, 15);
        o.i32((int32_t)k.frame);
        o.floats(k.pos, 3);
        o.floats(k.rot, 4);
        // A straight line is (20, 20)-(107, 107). The first row holds x1 of
        // x, y, z, rotation, then y1, x2, y2; the later rows repeat it
        // shifted by one, as the format's writers do.
        uint8_t row[16];
        for (int i = 0; i < 4; ++i) {
            row[i] = 20;
            row[4 + i] = 20;
            row[8 + i] = 107;
            row[12 + i] = 107;
        }
        for (int j = 0; j < 4; ++j)
            row[4 * j] = k.x_curve[j];
        uint8_t curve[64] = {0};
        for (int r = 0; r < 4; ++r)
            for (int i = 0; i + r < 16; ++i)
                curve[r * 16 + i] = row[i + r];
        o.raw(curve, 64);
    }
    o.i32(0);  // morph keys
    o.i32(0);  // camera keys
    o.i32(0);  // light keys
    o.i32(0);  // self-shadow keys
    return o.bytes;
}
