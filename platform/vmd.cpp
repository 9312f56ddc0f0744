// VMD motion reader and the pose of a motion at a time. Bone key frames are
// bound to the model's bones by name (CP932, 15 bytes); frames count at the
// motion's own 30 per second, and each key carries the Bezier curves of the
// stretch that ends at it. Morph, camera and light keys are not used.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render3d.h"

// Turns the bytes of a VMD motion into tracks of keys per bone and, for a given time, into one
// skinning matrix per bone. vmd_parse fills the flat arrays of each track: per key 3 floats of
// offset, 4 of quaternion and 16 curve bytes. motion_pose samples the tracks through track_sample,
// which eases with bezier and slerp, then chains the results down the bone tree. Tracks hold bone
// indexes, so a motion has to be posed with the mesh it was parsed for, or one with the same bone
// order.
enum { VMD_BONE_KEY_SIZE = 111 };

static uint32_t get_u32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

static float get_f32(const uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    // An infinity or NaN would spread to the bones below this one, so it reads as 0.
    return std::isfinite(v) ? v : 0.0f;
}

// The bone name as a VMD file stores it: at most 15 bytes, cut bytewise.
static void vmd_name(const char* name, char out[16])
{
    std::memset(out, 0, 16);
    std::strncpy(out, name, 15);
}

// Returns 0, or -1 for an unknown signature or data too short for its key count; the motion has
// been emptied by then. Keys whose bone the mesh lacks are skipped without an error.
int vmd_parse(const uint8_t* data, size_t size, const Mesh3D* mesh, Motion3D* motion)
{
    motion->total_frames = 0;
    motion->tracks.clear();
    size_t name_len;
    if (size < 30)
        return -1;
    if (std::memcmp(data, "Vocaloid Motion Data 0002", 25) == 0)
        name_len = 20;
    else if (std::memcmp(data, "Vocaloid Motion Data file", 25) == 0)
        name_len = 10;
    else
        return -1;
    size_t pos = 30 + name_len;
    if (size < pos + 4)
        return -1;
    uint32_t count = get_u32(data + pos);
    pos += 4;
    // Dividing avoids count * 111, which could overflow 32 bits; past this check every key lies
    // inside data.
    if (count > (size - pos) / VMD_BONE_KEY_SIZE)
        return -1;

    int bone_count = (int)mesh->bones.size();
    std::vector<char> names((size_t)bone_count * 16);
    for (int b = 0; b < bone_count; ++b)
        vmd_name(mesh->bones[(size_t)b].name, &names[(size_t)b * 16]);
    std::vector<int> track_of(bone_count, -1);

    struct Key {
        int bone;
        uint32_t frame;
        uint32_t order;
        const uint8_t* p;
    };
    std::vector<Key> keys;
    for (uint32_t i = 0; i < count; ++i) {
        // Layout of a key: name at 0, frame at 15, offset at 19, quaternion at 31, curves at 47 up
        // to 111.
        const uint8_t* p = data + pos + (size_t)i * VMD_BONE_KEY_SIZE;
        char name[16];
        std::memcpy(name, p, 15);
        name[15] = '\0';
        uint32_t frame = get_u32(p + 15);
        // Taken before the name is matched, so keys of unknown bones lengthen the motion too.
        if ((float)frame > motion->total_frames)
            motion->total_frames = (float)frame;
        for (int b = 0; b < bone_count; ++b)
            if (name[0] != '\0' && std::strcmp(name, &names[(size_t)b * 16]) == 0) {
                keys.push_back({b, frame, i, p});
                break;
            }
    }
    // By bone, then frame; of two keys on one frame the later in the file wins.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.bone != b.bone)
            return a.bone < b.bone;
        if (a.frame != b.frame)
            return a.frame < b.frame;
        // std::sort does not keep equal keys in order, so the place in the file has to decide.
        return a.order < b.order;
    });
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& k = keys[i];
        if (i + 1 < keys.size() && keys[i + 1].bone == k.bone && keys[i + 1].frame == k.frame)
            continue;
        // A track is made only for a bone's first key, so none is empty; track_sample counts on
        // that when it takes key n - 1.
        if (track_of[(size_t)k.bone] < 0) {
            track_of[(size_t)k.bone] = (int)motion->tracks.size();
            motion->tracks.push_back(Track3D());
            motion->tracks.back().bone = k.bone;
        }
        Track3D* t = &motion->tracks[(size_t)track_of[(size_t)k.bone]];
        t->frame.push_back((float)k.frame);
        for (int j = 0; j < 3; ++j)
            t->pos.push_back(get_f32(k.p + 19 + 4 * j));
        float q[4], ql = 0.0f;
        for (int j = 0; j < 4; ++j) {
            q[j] = get_f32(k.p + 31 + 4 * j);
            ql += q[j] * q[j];
        }
        ql = std::sqrt(ql);
        // A quaternion of almost no length cannot be normalised and becomes "no rotation", (0, 0,
        // 0, 1).
        if (!(ql > 1e-6f)) {
            q[0] = q[1] = q[2] = 0.0f;
            q[3] = ql = 1.0f;
        }
        for (int j = 0; j < 4; ++j)
            t->rot.push_back(q[j] / ql);
        // x1, y1, x2, y2 of the curves for x, y, z and rotation.
        const uint8_t* c = k.p + 47;
        // The file interleaves the four curves; here each gets 4 bytes in a row, so rotation, from
        // c[3], c[7], c[11] and c[15], lands at 12 to 15. The mask keeps values within 0..127, so
        // bezier's control points stay within 0..1.
        for (int ch = 0; ch < 4; ++ch)
            for (int j = 0; j < 4; ++j)
                t->curve.push_back((uint8_t)(c[ch + 4 * j] & 0x7F));
    }
    return 0;
}

// y of the Bezier curve from (0,0) to (1,1) with the two control points, at x.
static float bezier(const uint8_t* c, float x)
{
    float x1 = c[0] / 127.0f, y1 = c[1] / 127.0f, x2 = c[2] / 127.0f, y2 = c[3] / 127.0f;
    if (c[0] == c[1] && c[2] == c[3])
        return x;  // a straight line
    // Halves the range of s until the curve's x meets x, which works because x never falls as s
    // grows. With bytes 0, 127, 0, 127 and x = 0.125, s nears 0.5 and y 0.875.
    float lo = 0.0f, hi = 1.0f, s = x;
    for (int i = 0; i < 20; ++i) {
        float u = 1.0f - s;
        float bx = 3.0f * u * u * s * x1 + 3.0f * u * s * s * x2 + s * s * s;
        if (bx < x)
            lo = s;
        else
            hi = s;
        s = (lo + hi) * 0.5f;
    }
    float u = 1.0f - s;
    return 3.0f * u * u * s * y1 + 3.0f * u * s * s * y2 + s * s * s;
}

static void slerp(const float* a, const float* b, float t, float* out)
{
    float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float sign = 1.0f;
    // q and -q are the same rotation; turning b's sign takes the shorter way round.
    if (d < 0.0f) {
        d = -d;
        sign = -1.0f;
    }
    float wa, wb;
    // Near 1 the sine below goes to 0, and rounding could push d past what acos accepts, so the
    // weights are linear and the normalising at the end restores the length.
    if (d > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float th = std::acos(d), s = std::sin(th);
        wa = std::sin((1.0f - t) * th) / s;
        wb = std::sin(t * th) / s;
    }
    float l = 0.0f;
    for (int j = 0; j < 4; ++j) {
        out[j] = wa * a[j] + sign * wb * b[j];
        l += out[j] * out[j];
    }
    l = std::sqrt(l);
    for (int j = 0; j < 4; ++j)
        out[j] /= l;
}

// Rotation matrix of a unit quaternion for row vectors (v' = v * m).
static void quat_matrix(const float* q, float m[3][3])
{
    float x = q[0], y = q[1], z = q[2], w = q[3];
    m[0][0] = 1 - 2 * (y * y + z * z);
    m[0][1] = 2 * (x * y + z * w);
    m[0][2] = 2 * (x * z - y * w);
    m[1][0] = 2 * (x * y - z * w);
    m[1][1] = 1 - 2 * (x * x + z * z);
    m[1][2] = 2 * (y * z + x * w);
    m[2][0] = 2 * (x * z + y * w);
    m[2][1] = 2 * (y * z - x * w);
    m[2][2] = 1 - 2 * (x * x + y * y);
}

// Offset and rotation of one track at a time.
static void track_sample(const Track3D* t, float time, float pos[3], float rot[4])
{
    size_t n = t->frame.size();
    // i is the first key later than time. Before the first key or from the last one on, that key
    // is held. With keys at 0, 10 and 30 and time 15, i is 2 and s is 5 / 20 = 0.25.
    size_t i = (size_t)(std::upper_bound(t->frame.begin(), t->frame.end(), time) - t->frame.begin());
    if (i == 0 || i >= n) {
        size_t k = i == 0 ? 0 : n - 1;
        std::memcpy(pos, &t->pos[k * 3], 3 * sizeof(float));
        std::memcpy(rot, &t->rot[k * 4], 4 * sizeof(float));
        return;
    }
    size_t a = i - 1, b = i;
    float s = (time - t->frame[a]) / (t->frame[b] - t->frame[a]);
    const uint8_t* c = &t->curve[b * 16];
    for (int j = 0; j < 3; ++j) {
        float w = bezier(c + 4 * j, s);
        pos[j] = t->pos[a * 3 + j] + (t->pos[b * 3 + j] - t->pos[a * 3 + j]) * w;
    }
    slerp(&t->rot[a * 4], &t->rot[b * 4], bezier(c + 12, s), rot);
}

// time is in frames, and skin needs room for one matrix per mesh bone. A null motion gives the
// rest pose.
void motion_pose(const Mesh3D* mesh, const Motion3D* motion, float time, float (*skin)[4][3])
{
    size_t n = mesh->bones.size();
    std::vector<float> local_rot(n * 4, 0.0f), local_pos(n * 3, 0.0f);
    for (size_t b = 0; b < n; ++b)
        local_rot[b * 4 + 3] = 1.0f;
    if (motion)
        for (const Track3D& t : motion->tracks)
            track_sample(&t, time, &local_pos[(size_t)t.bone * 3], &local_rot[(size_t)t.bone * 4]);
    // Global transforms, parents first: G = L * G(parent), row vectors.
    std::vector<float> grot(n * 9), gpos(n * 3);
    // bone_order has to list a parent before its children, since each child reads its parent's
    // finished grot and gpos.
    for (int b : mesh->bone_order) {
        const Bone3D* bone = &mesh->bones[(size_t)b];
        float r[3][3], t[3];
        quat_matrix(&local_rot[(size_t)b * 4], r);
        const float* prest = bone->parent >= 0 ? mesh->bones[(size_t)bone->parent].pos : nullptr;
        // The rest offset from the parent plus the motion's own: a bone at y 12 under a parent at
        // y 10, moved by 1, gets 3.
        for (int j = 0; j < 3; ++j)
            t[j] = bone->pos[j] - (prest ? prest[j] : 0.0f) + local_pos[(size_t)b * 3 + j];
        float* gr = &grot[(size_t)b * 9];
        float* gt = &gpos[(size_t)b * 3];
        if (bone->parent < 0) {
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    gr[i * 3 + j] = r[i][j];
            for (int j = 0; j < 3; ++j)
                gt[j] = t[j];
        } else {
            const float* pr = &grot[(size_t)bone->parent * 9];
            const float* pt = &gpos[(size_t)bone->parent * 3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    gr[i * 3 + j] = r[i][0] * pr[j] + r[i][1] * pr[3 + j] + r[i][2] * pr[6 + j];
            for (int j = 0; j < 3; ++j)
                gt[j] = t[0] * pr[j] + t[1] * pr[3 + j] + t[2] * pr[6 + j] + pt[j];
        }
    }
    // Skinning: v' = (v - rest) * G.
    for (size_t b = 0; b < n; ++b) {
        const float* gr = &grot[b * 9];
        const float* rest = mesh->bones[b].pos;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                skin[b][i][j] = gr[i * 3 + j];
        // Folds "minus rest" into the translation row. Without rotation, a bone resting at y 10
        // and now at y 11 gets 1, so a vertex at y 12 moves to 13.
        for (int j = 0; j < 3; ++j)
            skin[b][3][j] = gpos[b * 3 + j] - (rest[0] * gr[j] + rest[1] * gr[3 + j] + rest[2] * gr[6 + j]);
    }
}
