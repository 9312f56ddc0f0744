// PMX 2.0/2.1 model reader: vertices with their bone weights, faces,
// materials, textures (PNG) and bones. Morphs, display frames, rigid bodies
// and joints follow the bones in the file and are not needed to draw a
// runner, so reading stops after the bones. Every count and index is checked
// against the data: a short or inconsistent file is rejected as a whole.
#include <iconv.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/render3d.h"

struct PmxReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
    int ok;
    int encoding;  // 0 UTF-16LE, 1 UTF-8
    int extra_uv;
    int vertex_index_size, texture_index_size, material_index_size, bone_index_size;
};

static int need(PmxReader* r, size_t n)
{
    if (!r->ok || n > r->size - r->pos) {
        r->ok = 0;
        return 0;
    }
    return 1;
}

static void skip(PmxReader* r, size_t n)
{
    if (need(r, n))
        r->pos += n;
}

static uint8_t read_u8(PmxReader* r)
{
    if (!need(r, 1))
        return 0;
    return r->data[r->pos++];
}

static int32_t read_i32(PmxReader* r)
{
    if (!need(r, 4))
        return 0;
    uint32_t v;
    std::memcpy(&v, r->data + r->pos, 4);
    r->pos += 4;
    return (int32_t)v;
}

static float read_f32(PmxReader* r)
{
    if (!need(r, 4))
        return 0.0f;
    float v;
    std::memcpy(&v, r->data + r->pos, 4);
    r->pos += 4;
    return std::isfinite(v) ? v : 0.0f;
}

static void read_floats(PmxReader* r, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = read_f32(r);
}

// A signed index of 1, 2 or 4 bytes (bones, textures, materials).
static int read_index(PmxReader* r, int size)
{
    if (!need(r, (size_t)size))
        return -1;
    const uint8_t* p = r->data + r->pos;
    r->pos += (size_t)size;
    if (size == 1)
        return (int8_t)p[0];
    if (size == 2)
        return (int16_t)(p[0] | (p[1] << 8));
    return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
}

// A vertex index: unsigned for 1 and 2 bytes, signed for 4.
static int read_vertex_index(PmxReader* r)
{
    int size = r->vertex_index_size;
    if (!need(r, (size_t)size))
        return -1;
    const uint8_t* p = r->data + r->pos;
    r->pos += (size_t)size;
    if (size == 1)
        return p[0];
    if (size == 2)
        return p[0] | (p[1] << 8);
    return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
}

// Converts text between encodings into a NUL-terminated buffer; an empty
// string when the text cannot be converted.
static void convert_text(const char* to, const char* from, const uint8_t* src, size_t len, char* out,
                         size_t out_size)
{
    out[0] = '\0';
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1)
        return;
    char* in = (char*)src;
    size_t in_left = len;
    char* dst = out;
    size_t out_left = out_size - 1;
    size_t res = iconv(cd, &in, &in_left, &dst, &out_left);
    iconv_close(cd);
    if (res == (size_t)-1 && in_left > 0) {
        out[0] = '\0';
        return;
    }
    *dst = '\0';
}

// Reads one text field; when out is given, converts it to the encoding named.
static void read_text(PmxReader* r, const char* to, char* out, size_t out_size)
{
    int32_t len = read_i32(r);
    if (len < 0 || !need(r, (size_t)len)) {
        r->ok = 0;
        return;
    }
    if (out)
        convert_text(to, r->encoding == 0 ? "UTF-16LE" : "UTF-8", r->data + r->pos, (size_t)len, out, out_size);
    r->pos += (size_t)len;
}

// Rejects counts that cannot fit in the rest of the data.
static int read_count(PmxReader* r, size_t min_item_size)
{
    int32_t n = read_i32(r);
    if (n < 0 || (size_t)n > (r->size - r->pos) / (min_item_size ? min_item_size : 1)) {
        r->ok = 0;
        return 0;
    }
    return n;
}

int texture_load_png(const char* path, Texture3D* tex)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return -1;
    image.format = PNG_FORMAT_BGRA;
    if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
        png_image_free(&image);
        return -1;
    }
    tex->w = (int)image.width;
    tex->h = (int)image.height;
    tex->rgba.assign((size_t)tex->w * tex->h, 0);
    if (!png_image_finish_read(&image, nullptr, tex->rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        tex->w = tex->h = 0;
        tex->rgba.clear();
        return -1;
    }
    return 0;
}

struct RawVertex {
    float pos[3], normal[3], uv[2];
    int bone[4];
    float weight[4];
};

static void read_vertex(PmxReader* r, int bone_count, RawVertex* v)
{
    read_floats(r, v->pos, 3);
    read_floats(r, v->normal, 3);
    read_floats(r, v->uv, 2);
    skip(r, 16u * (size_t)r->extra_uv);
    int type = read_u8(r);
    for (int k = 0; k < 4; ++k) {
        v->bone[k] = -1;
        v->weight[k] = 0.0f;
    }
    int bs = r->bone_index_size;
    switch (type) {
    case 0:  // BDEF1
        v->bone[0] = read_index(r, bs);
        v->weight[0] = 1.0f;
        break;
    case 1:  // BDEF2
    case 3:  // SDEF: blended like BDEF2, its sphere parameters skipped
        v->bone[0] = read_index(r, bs);
        v->bone[1] = read_index(r, bs);
        v->weight[0] = read_f32(r);
        v->weight[1] = 1.0f - v->weight[0];
        if (type == 3)
            skip(r, 36);
        break;
    case 2:  // BDEF4
    case 4:  // QDEF: blended like BDEF4
        for (int k = 0; k < 4; ++k)
            v->bone[k] = read_index(r, bs);
        read_floats(r, v->weight, 4);
        break;
    default:
        r->ok = 0;
        return;
    }
    skip(r, 4);  // edge scale
    // Weights of missing bones drop out; the rest are normalised.
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k) {
        if (v->bone[k] < 0 || v->bone[k] >= bone_count || !(v->weight[k] > 0.0f)) {
            v->bone[k] = -1;
            v->weight[k] = 0.0f;
        }
        sum += v->weight[k];
    }
    if (sum > 0.0f)
        for (int k = 0; k < 4; ++k)
            v->weight[k] /= sum;
}

// Reads one bone; the parts not used to draw are skipped.
static void read_bone(PmxReader* r, Bone3D* b)
{
    read_text(r, "CP932", b->name, sizeof b->name);
    read_text(r, nullptr, nullptr, 0);
    read_floats(r, b->pos, 3);
    b->parent = read_index(r, r->bone_index_size);
    skip(r, 4);  // deformation layer
    if (!need(r, 2))
        return;
    int flags = r->data[r->pos] | (r->data[r->pos + 1] << 8);
    r->pos += 2;
    int bs = r->bone_index_size;
    if (flags & 0x0001)
        skip(r, (size_t)bs);  // tail bone
    else
        skip(r, 12);  // tail offset
    if (flags & 0x0300)
        skip(r, (size_t)bs + 4);  // inherited rotation or translation
    if (flags & 0x0400)
        skip(r, 12);  // fixed axis
    if (flags & 0x0800)
        skip(r, 24);  // local axes
    if (flags & 0x2000)
        skip(r, 4);  // external parent
    if (flags & 0x0020) {  // IK: target, loops, limit, links
        skip(r, (size_t)bs + 8);
        int links = read_count(r, (size_t)bs + 1);
        for (int i = 0; i < links && r->ok; ++i) {
            skip(r, (size_t)bs);
            if (read_u8(r))
                skip(r, 24);
        }
    }
}

// Orders bones so that every parent comes before its children; a bone whose
// parent is out of range or part of a loop becomes a root.
static void order_bones(Mesh3D* mesh)
{
    int n = (int)mesh->bones.size();
    for (int i = 0; i < n; ++i) {
        int p = mesh->bones[i].parent;
        if (p < 0 || p >= n || p == i)
            mesh->bones[i].parent = -1;
    }
    // Walk up at most n steps; a longer chain is a loop, cut at this bone.
    for (int i = 0; i < n; ++i) {
        int d = 0, b = i;
        while (mesh->bones[b].parent >= 0 && d <= n) {
            b = mesh->bones[b].parent;
            ++d;
        }
        if (d > n)
            mesh->bones[i].parent = -1;
    }
    std::vector<int> depth(n, 0);
    for (int i = 0; i < n; ++i)
        for (int b = i; mesh->bones[b].parent >= 0; b = mesh->bones[b].parent)
            ++depth[i];
    mesh->bone_order.clear();
    for (int d = 0; d <= n && (int)mesh->bone_order.size() < n; ++d)
        for (int i = 0; i < n; ++i)
            if (depth[i] == d)
                mesh->bone_order.push_back(i);
}

static int valid_index_size(int s)
{
    return s == 1 || s == 2 || s == 4;
}

int pmx_parse(const uint8_t* data, size_t size, const char* dir, Mesh3D* mesh)
{
    PmxReader r;
    std::memset(&r, 0, sizeof r);
    r.data = data;
    r.size = size;
    r.ok = 1;
    if (!need(&r, 9) || std::memcmp(data, "PMX ", 4) != 0)
        return -1;
    r.pos = 4;
    float version = read_f32(&r);
    if (!(version >= 1.99f && version < 2.11f))
        return -1;
    int globals = read_u8(&r);
    if (globals < 8 || !need(&r, (size_t)globals))
        return -1;
    const uint8_t* g = data + r.pos;
    r.pos += (size_t)globals;
    r.encoding = g[0];
    r.extra_uv = g[1];
    r.vertex_index_size = g[2];
    r.texture_index_size = g[3];
    r.material_index_size = g[4];
    r.bone_index_size = g[5];
    if (r.encoding > 1 || r.extra_uv > 4 || !valid_index_size(r.vertex_index_size) ||
        !valid_index_size(r.texture_index_size) || !valid_index_size(r.material_index_size) ||
        !valid_index_size(r.bone_index_size) || !valid_index_size(g[6]) || !valid_index_size(g[7]))
        return -1;
    for (int i = 0; i < 4; ++i)
        read_text(&r, nullptr, nullptr, 0);  // names and comments

    // Vertices are read raw first: their bone indices are checked once the
    // bone count is known, after the materials.
    size_t min_vertex = 32 + 16u * (size_t)r.extra_uv + 1 + (size_t)r.bone_index_size + 4;
    int vertex_count = read_count(&r, min_vertex);
    size_t vertex_start = r.pos;
    RawVertex scratch;
    for (int i = 0; i < vertex_count && r.ok; ++i)
        read_vertex(&r, 0x7FFFFFFF, &scratch);

    int index_count = read_count(&r, (size_t)r.vertex_index_size);
    if (!r.ok || index_count % 3 != 0)
        return -1;
    std::vector<int> faces((size_t)index_count);
    for (int i = 0; i < index_count; ++i) {
        faces[(size_t)i] = read_vertex_index(&r);
        if (faces[(size_t)i] < 0 || faces[(size_t)i] >= vertex_count)
            return -1;
    }

    int texture_count = read_count(&r, 4);
    std::vector<char> texture_paths((size_t)texture_count * 512);
    for (int i = 0; i < texture_count && r.ok; ++i)
        read_text(&r, "UTF-8", &texture_paths[(size_t)i * 512], 512);

    int material_count = read_count(&r, 80);
    if (material_count > 65535)
        return -1;
    mesh->materials.assign((size_t)material_count, Material3D());
    int face_sum = 0;
    for (int i = 0; i < material_count && r.ok; ++i) {
        Material3D* m = &mesh->materials[(size_t)i];
        read_text(&r, nullptr, nullptr, 0);
        read_text(&r, nullptr, nullptr, 0);
        read_floats(&r, m->dif, 4);
        read_floats(&r, m->spc, 3);
        m->power = read_f32(&r);
        read_floats(&r, m->amb, 3);
        m->flags = read_u8(&r);
        skip(&r, 20);  // edge colour and size
        m->texture = read_index(&r, r.texture_index_size);
        if (m->texture >= texture_count)
            m->texture = -1;
        read_index(&r, r.texture_index_size);  // sphere texture
        skip(&r, 1);                           // sphere mode
        if (read_u8(&r) == 0)
            read_index(&r, r.texture_index_size);  // toon texture
        else
            skip(&r, 1);  // shared toon
        read_text(&r, nullptr, nullptr, 0);  // memo
        int count = read_i32(&r);
        if (count < 0 || count % 3 != 0 || count > index_count - face_sum)
            return -1;
        m->first_index = face_sum;
        m->index_count = count;
        face_sum += count;
    }

    int bone_count = read_count(&r, 26);
    if (!r.ok || bone_count > 32767)
        return -1;
    mesh->bones.assign((size_t)bone_count, Bone3D());
    for (int i = 0; i < bone_count && r.ok; ++i)
        read_bone(&r, &mesh->bones[(size_t)i]);
    if (!r.ok)
        return -1;
    order_bones(mesh);

    // The vertices again, now with bone indices checked.
    std::vector<RawVertex> raw((size_t)vertex_count);
    size_t end = r.pos;
    r.pos = vertex_start;
    for (int i = 0; i < vertex_count; ++i)
        read_vertex(&r, bone_count, &raw[(size_t)i]);
    r.pos = end;

    // Each vertex is given to one material, copied when materials share it,
    // so that lighting can be worked out once per vertex.
    std::vector<int> remap((size_t)vertex_count, -1);
    std::vector<int> owner((size_t)vertex_count, -1);
    mesh->indices.clear();
    mesh->vertex_material.clear();
    mesh->pos.clear();
    mesh->normal.clear();
    mesh->uv.clear();
    mesh->bone.clear();
    mesh->weight.clear();
    int out_count = 0;
    for (int mi = 0; mi < material_count; ++mi) {
        Material3D* m = &mesh->materials[(size_t)mi];
        int first = (int)mesh->indices.size();
        for (int k = m->first_index; k < m->first_index + m->index_count; ++k) {
            int v = faces[(size_t)k];
            if (owner[(size_t)v] != mi) {
                owner[(size_t)v] = mi;
                remap[(size_t)v] = out_count++;
                const RawVertex* rv = &raw[(size_t)v];
                float n[3] = {rv->normal[0], rv->normal[1], rv->normal[2]};
                float nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                for (int j = 0; j < 3; ++j) {
                    mesh->pos.push_back(rv->pos[j]);
                    mesh->normal.push_back(nl > 0.0f ? n[j] / nl : 0.0f);
                }
                mesh->uv.push_back(rv->uv[0]);
                mesh->uv.push_back(rv->uv[1]);
                for (int j = 0; j < 4; ++j) {
                    mesh->bone.push_back((int16_t)rv->bone[j]);
                    mesh->weight.push_back(rv->weight[j]);
                }
                mesh->vertex_material.push_back((uint16_t)mi);
            }
            mesh->indices.push_back(remap[(size_t)v]);
        }
        m->first_index = first;
    }
    mesh->vertex_count = out_count;

    // Rest-pose bounds; the draw uses the bounds of the posed vertices.
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (int i = 0; i < out_count; ++i)
        for (int j = 0; j < 3; ++j) {
            float c = mesh->pos[(size_t)i * 3 + j];
            if (i == 0 || c < lo[j])
                lo[j] = c;
            if (i == 0 || c > hi[j])
                hi[j] = c;
        }
    float rad = 0.0f;
    for (int j = 0; j < 3; ++j) {
        mesh->bound_centre[j] = (lo[j] + hi[j]) * 0.5f;
        rad += (hi[j] - lo[j]) * (hi[j] - lo[j]) * 0.25f;
    }
    mesh->bound_radius = std::sqrt(rad);

    // Textures: paths relative to the model's folder, PNG only; a texture
    // that cannot be read leaves its materials untextured.
    mesh->textures.assign((size_t)texture_count, Texture3D());
    for (int i = 0; i < texture_count; ++i) {
        char* rel = &texture_paths[(size_t)i * 512];
        for (char* c = rel; *c; ++c)
            if (*c == '\\')
                *c = '/';
        char full[1100];
        std::snprintf(full, sizeof full, "%s%s", dir, rel);
        texture_load_png(full, &mesh->textures[(size_t)i]);
    }
    for (auto& m : mesh->materials)
        if (m.texture >= 0 && mesh->textures[(size_t)m.texture].w == 0)
            m.texture = -1;
    return 0;
}
