// Runner models: handles over shared meshes and motions, their per-handle
// materials, placement and animation time, and the skinned, lit, z-buffered
// draw. Loading one path again shares the mesh and its motion; each handle
// keeps its own materials, position, rotation, scale and animation time.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/render3d.h"

// A handle is an index into a table of this size, so valid handles run from 0 to 1023. With every
// slot taken, MV1LoadModel returns -1.
enum { MAX_MODELS = 1024 };

// Colours copied out of the shared mesh at load, so that recolouring one handle leaves the others
// showing the same mesh alone. The fourth value of dif is the opacity that MV1DrawModel applies to
// the whole material.
struct HandleMaterial {
    float dif[4];
    float spc[3];
    float amb[3];
};

// One slot of the handle table. A used slot holds one counted reference on its mesh, and its
// materials have the same length and order as mesh->materials, because the draw uses one index for
// both lists.
struct Model3D {
    Mesh3D* mesh;  // null when the slot is free
    std::vector<HandleMaterial> materials;
    VECTOR position;
    // Angles in radians, handed straight to cos and sin and applied about x, then y, then z.
    VECTOR rotation;
    VECTOR scale;
    int anim_attached;
    // Passed to motion_pose as it was set; nothing here wraps or clamps it to the length of the
    // motion.
    float anim_time;
};

static Model3D s_models[MAX_MODELS];
// Holds one entry for each path in use. An entry is added when its mesh has parsed and removed
// when its last handle goes.
static std::vector<Mesh3D*> s_meshes;

// Colours of the one directional light and the ambient light.
static const float LIGHT_DIFFUSE = 1.0f;
static const float LIGHT_SPECULAR = 0.6f;
static const float LIGHT_AMBIENT = 1.0f;

// Turns a handle into its slot, or null when the number is out of range or the slot is free. Slot
// numbers are handed out again after a delete, so a caller that keeps an old handle may reach a
// different model.
static Model3D* model_at(int handle)
{
    if (handle < 0 || handle >= MAX_MODELS || !s_models[handle].mesh)
        return nullptr;
    return &s_models[handle];
}

// Reads a whole file and returns 0, or -1 when opening, seeking or reading fails. An empty file is
// a success with an empty vector. After a failure, out may already be resized and must not be
// used.
static int read_file(const char* path, std::vector<uint8_t>* out)
{
    FILE* f = platform_open_file(path, "rb");
    if (!f)
        return -1;
    int ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out->resize((size_t)size);
        // A short read counts as a failure. Size 0 skips fread, as data() of an empty vector may
        // be null.
        ok = size == 0 || std::fread(out->data(), 1, (size_t)size, f) == (size_t)size;
    }
    std::fclose(f);
    return ok ? 0 : -1;
}

// Returns the mesh with one reference that now belongs to the caller, to be given back through
// release_mesh. Paths are compared byte for byte, so two spellings of one file load two meshes.
static Mesh3D* load_mesh(const char* path)
{
    for (Mesh3D* m : s_meshes)
        if (std::strcmp(m->path, path) == 0) {
            ++m->refs;
            return m;
        }
    // The stored path is the key for sharing. A path cut short to fit would no longer match its
    // own full text on the next load, so one that does not fit with its terminator is refused.
    if (std::strlen(path) >= sizeof(Mesh3D::path))
        return nullptr;
    std::vector<uint8_t> data;
    if (read_file(path, &data) != 0)
        return nullptr;
    // Folder of the model, for its textures; the motion lies beside it.
    char dir[512];
    std::snprintf(dir, sizeof dir, "%s", path);
    char* slash = std::strrchr(dir, '/');
    char* bslash = std::strrchr(dir, '\\');
    // Either kind of separator may end the folder, and the later one counts. The separator stays
    // in dir: "data/run/x.pmx" gives "data/run/", and a bare "x.pmx" gives an empty folder.
    if (bslash > slash)
        slash = bslash;
    if (slash)
        slash[1] = '\0';
    else
        dir[0] = '\0';

    Mesh3D* mesh = new Mesh3D();
    std::snprintf(mesh->path, sizeof mesh->path, "%s", path);
    mesh->refs = 1;
    // The mesh is not in s_meshes yet, so deleting it is the whole clean-up and a later load
    // cannot find a half-built one.
    if (pmx_parse(data.data(), data.size(), dir, mesh) != 0) {
        delete mesh;
        return nullptr;
    }
    char motion_path[520];
    std::snprintf(motion_path, sizeof motion_path, "%s", path);
    char* dot = std::strrchr(motion_path, '.');
    // A dot counts as the start of the extension only when it comes after the last separator. The
    // offset of slash in dir fits motion_path too, since both began as the same text. "a/run.pmx"
    // becomes "a/run.vmd", while "a.b/run" keeps its dot and becomes "a.b/run.vmd".
    if (dot && (!slash || dot > motion_path + (slash - dir)))
        *dot = '\0';
    std::strcat(motion_path, ".vmd");
    std::vector<uint8_t> motion;
    // The motion is optional: when the file is absent or does not parse, the model still loads,
    // and MV1AttachAnim then returns -1 for it. The parser is given the mesh, so the model has to
    // be parsed first.
    mesh->has_motion = read_file(motion_path, &motion) == 0 &&
                       vmd_parse(motion.data(), motion.size(), mesh, &mesh->motion) == 0;
    s_meshes.push_back(mesh);
    return mesh;
}

// Gives back one reference. The last one takes the mesh out of s_meshes before deleting it, or the
// next load_mesh would compare paths through a dangling pointer.
static void release_mesh(Mesh3D* mesh)
{
    if (--mesh->refs > 0)
        return;
    for (size_t i = 0; i < s_meshes.size(); ++i)
        if (s_meshes[i] == mesh) {
            s_meshes.erase(s_meshes.begin() + (long)i);
            break;
        }
    delete mesh;
}

// Takes the lowest free slot. The slot is found before the mesh is loaded, so a full table cannot
// leave behind a mesh reference that no handle owns. The slot may have served an earlier model,
// which is why each field is set afresh.
int MV1LoadModel(const char* path)
{
    if (!path)
        return -1;
    int slot = -1;
    for (int i = 0; i < MAX_MODELS && slot < 0; ++i)
        if (!s_models[i].mesh)
            slot = i;
    if (slot < 0)
        return -1;
    Mesh3D* mesh = load_mesh(path);
    if (!mesh)
        return -1;
    Model3D* m = &s_models[slot];
    m->mesh = mesh;
    m->materials.resize(mesh->materials.size());
    for (size_t i = 0; i < mesh->materials.size(); ++i) {
        const Material3D* src = &mesh->materials[i];
        HandleMaterial* dst = &m->materials[i];
        std::memcpy(dst->dif, src->dif, sizeof dst->dif);
        std::memcpy(dst->spc, src->spc, sizeof dst->spc);
        std::memcpy(dst->amb, src->amb, sizeof dst->amb);
    }
    m->position = VGet(0.0f, 0.0f, 0.0f);
    m->rotation = VGet(0.0f, 0.0f, 0.0f);
    m->scale = VGet(1.0f, 1.0f, 1.0f);
    m->anim_attached = 0;
    m->anim_time = 0.0f;
    return slot;
}

// Clearing the mesh pointer is what frees the slot. A second delete of the same handle returns -1
// as long as no load has taken the slot again.
int MV1DeleteModel(int model)
{
    Model3D* m = model_at(model);
    if (!m)
        return -1;
    release_mesh(m->mesh);
    m->mesh = nullptr;
    m->materials.clear();
    return 0;
}

int MV1SetPosition(int model, VECTOR position)
{
    Model3D* m = model_at(model);
    if (!m)
        return -1;
    m->position = position;
    return 0;
}

// An invalid handle answers with the origin, which a caller cannot tell from a model that stands
// there.
VECTOR MV1GetPosition(int model)
{
    Model3D* m = model_at(model);
    return m ? m->position : VGet(0.0f, 0.0f, 0.0f);
}

int MV1SetRotationXYZ(int model, VECTOR rotation)
{
    Model3D* m = model_at(model);
    if (!m)
        return -1;
    m->rotation = rotation;
    return 0;
}

// A zero on any axis is accepted here, but MV1DrawModel then draws nothing and returns 0.
int MV1SetScale(int model, VECTOR scale)
{
    Model3D* m = model_at(model);
    if (!m)
        return -1;
    m->scale = scale;
    return 0;
}

enum { COLOUR_DIFFUSE, COLOUR_SPECULAR, COLOUR_AMBIENT };

// Sets one colour of one material of one handle; alpha counts for the
// diffuse colour only.
static int set_material_colour(int model, int material, int which, COLOR_F color)
{
    Model3D* m = model_at(model);
    if (!m || material < 0 || material >= (int)m->materials.size())
        return -1;
    HandleMaterial* hm = &m->materials[(size_t)material];
    float* dst = which == COLOUR_DIFFUSE ? hm->dif : (which == COLOUR_SPECULAR ? hm->spc : hm->amb);
    dst[0] = color.r;
    dst[1] = color.g;
    dst[2] = color.b;
    // Besides alpha having a meaning for dif alone, spc and amb hold just three floats, so a
    // fourth write would land outside them.
    if (which == COLOUR_DIFFUSE)
        dst[3] = color.a;
    return 0;
}

int MV1SetMaterialDifColor(int model, int material, COLOR_F color)
{
    return set_material_colour(model, material, COLOUR_DIFFUSE, color);
}

int MV1SetMaterialSpcColor(int model, int material, COLOR_F color)
{
    return set_material_colour(model, material, COLOUR_SPECULAR, color);
}

int MV1SetMaterialAmbColor(int model, int material, COLOR_F color)
{
    return set_material_colour(model, material, COLOUR_AMBIENT, color);
}

// Only the model's own motion (animation 0, source -1) exists; it attaches
// as attach index 0.
int MV1AttachAnim(int model, int anim_index, int anim_source, int name_check)
{
    (void)name_check;
    Model3D* m = model_at(model);
    if (!m || anim_index != 0 || anim_source != -1 || !m->mesh->has_motion)
        return -1;
    // Attaching again is allowed and starts the motion over from time 0.
    m->anim_attached = 1;
    m->anim_time = 0.0f;
    return 0;
}

// The length can be asked for only after MV1AttachAnim has succeeded; until then the answer is -1.
float MV1GetAttachAnimTotalTime(int model, int attach_index)
{
    Model3D* m = model_at(model);
    if (!m || attach_index != 0 || !m->anim_attached)
        return -1.0f;
    return m->mesh->motion.total_frames;
}

int MV1SetAttachAnimTime(int model, int attach_index, float time)
{
    Model3D* m = model_at(model);
    // NaN must stay out: it compares unequal to itself, so pose_mesh would find its cache stale at
    // every call and skin the mesh again each time.
    if (!m || attach_index != 0 || !m->anim_attached || !std::isfinite(time))
        return -1;
    m->anim_time = time;
    return 0;
}

// Skinned positions and normals of the mesh in the handle's pose, shared by
// every handle showing the same frame. Returns 0 with the rest pose when the
// handle has no motion attached.
static void pose_mesh(const Model3D* m, const float** pos, const float** normal, const float** centre,
                      float* radius)
{
    Mesh3D* mesh = m->mesh;
    // The rest pose needs no skinning, so the mesh's own arrays and bounds are handed out
    // directly.
    if (!m->anim_attached || mesh->bones.empty()) {
        *pos = mesh->pos.data();
        *normal = mesh->normal.data();
        *centre = mesh->bound_centre;
        *radius = mesh->bound_radius;
        return;
    }
    // The mesh keeps one posed frame. Handles at the same time share it, while handles at
    // different times replace it in turn. The pointers given out lead into this cache, so they
    // hold only until the mesh is posed at another time or deleted.
    if (!mesh->cache_valid || mesh->cache_time != m->anim_time) {
        size_t nb = mesh->bones.size();
        std::vector<float> skin_store(nb * 12);
        // Twelve floats a bone, seen as four rows of three: rows 0 to 2 turn the vertex, written
        // as a row vector, and row 3 moves it.
        float(*skin)[4][3] = (float(*)[4][3])skin_store.data();
        motion_pose(mesh, &mesh->motion, m->anim_time, skin);
        int n = mesh->vertex_count;
        mesh->cache_pos.resize((size_t)n * 3);
        mesh->cache_normal.resize((size_t)n * 3);
        float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
        for (int i = 0; i < n; ++i) {
            const float* p = &mesh->pos[(size_t)i * 3];
            const float* nr = &mesh->normal[(size_t)i * 3];
            // Blends up to four bones. The sum is not divided by wsum, so the weights have to add
            // up to 1. Two bones at 0.5 that move a vertex by 2 and by 4 along x move it by 3.
            float op[3] = {0, 0, 0}, on[3] = {0, 0, 0}, wsum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                int b = mesh->bone[(size_t)i * 4 + k];
                float w = mesh->weight[(size_t)i * 4 + k];
                if (b < 0 || w <= 0.0f)
                    continue;
                float(*s)[3] = skin[b];
                wsum += w;
                for (int j = 0; j < 3; ++j) {
                    op[j] += w * (p[0] * s[0][j] + p[1] * s[1][j] + p[2] * s[2][j] + s[3][j]);
                    // Row 3 is left out because a normal is a direction and does not move. Its
                    // length may change in the blend; MV1DrawModel normalises it later.
                    on[j] += w * (nr[0] * s[0][j] + nr[1] * s[1][j] + nr[2] * s[2][j]);
                }
            }
            // Without any usable bone the sums are still zero and the vertex would fall to the
            // model's origin, so it keeps its rest position and normal.
            if (wsum <= 0.0f)
                for (int j = 0; j < 3; ++j) {
                    op[j] = p[j];
                    on[j] = nr[j];
                }
            for (int j = 0; j < 3; ++j) {
                mesh->cache_pos[(size_t)i * 3 + j] = op[j];
                mesh->cache_normal[(size_t)i * 3 + j] = on[j];
                // The first vertex starts the box. Starting from the zeros in lo and hi would pull
                // the origin into the box of a mesh that lies away from it.
                if (i == 0 || op[j] < lo[j])
                    lo[j] = op[j];
                if (i == 0 || op[j] > hi[j])
                    hi[j] = op[j];
            }
        }
        // The bounding sphere goes round the box: its radius is half the diagonal. A box of 2 by 4
        // by 4 gives 1 + 4 + 4 = 9, so a radius of 3.
        float r2 = 0.0f;
        for (int j = 0; j < 3; ++j) {
            mesh->cache_centre[j] = (lo[j] + hi[j]) * 0.5f;
            r2 += (hi[j] - lo[j]) * (hi[j] - lo[j]) * 0.25f;
        }
        mesh->cache_radius = std::sqrt(r2);
        mesh->cache_time = m->anim_time;
        mesh->cache_valid = 1;
    }
    *pos = mesh->cache_pos.data();
    *normal = mesh->cache_normal.data();
    *centre = mesh->cache_centre;
    *radius = mesh->cache_radius;
}

// Gives the vertex in model space, before the handle's scale, rotation and position. It goes
// through pose_mesh, so asking at a new animation time skins the whole mesh.
int model_skinned_vertex(int model, int vertex, float out[3])
{
    Model3D* m = model_at(model);
    if (!m || vertex < 0 || vertex >= m->mesh->vertex_count)
        return -1;
    const float *pos, *normal, *centre;
    float radius;
    pose_mesh(m, &pos, &normal, &centre, &radius);
    for (int j = 0; j < 3; ++j)
        out[j] = pos[(size_t)vertex * 3 + j];
    return 0;
}

int model_material_count(int model)
{
    Model3D* m = model_at(model);
    return m ? (int)m->materials.size() : -1;
}

int model_vertex_count(int model)
{
    Model3D* m = model_at(model);
    return m ? m->mesh->vertex_count : -1;
}

int model_triangle_count(int model)
{
    Model3D* m = model_at(model);
    return m ? (int)m->mesh->indices.size() / 3 : -1;
}

// A count of 0 is a real answer, for a model that pose_mesh leaves in its rest pose; -1 means an
// invalid handle.
int model_bone_count(int model)
{
    Model3D* m = model_at(model);
    return m ? (int)m->mesh->bones.size() : -1;
}

// A vertex in view space with its lit colours, before projection.
struct ViewVertex {
    float x, y, z;
    // Diffuse plus ambient light, then the specular part, which stays apart up to the rasteriser
    // when the material has a texture.
    float r, g, b, sr, sg, sb;
    float u, v;
};

// Perspective projection. It divides by z, so callers pass only vertices at or beyond the near
// plane. Screen y grows downwards while view y grows upwards, hence the minus for y.
static void project(const ViewVertex* v, RasterVertex* out)
{
    float inv = 1.0f / v->z;
    float n = (float)g_camera.near_z, f = (float)g_camera.far_z;
    out->x = (float)SCREEN_CX + (float)CAMERA_FOCAL * v->x * inv;
    out->y = (float)SCREEN_CY - (float)CAMERA_FOCAL * v->y * inv;
    // Depth runs from 0 at the near plane to 1 at the far plane, but not evenly: with near 1 and
    // far 100, a vertex at z = 2 already gets about 0.505.
    out->z = f / (f - n) * (1.0f - n * inv);
    out->inv_w = inv;
    out->r = v->r;
    out->g = v->g;
    out->b = v->b;
    out->sr = v->sr;
    out->sg = v->sg;
    out->sb = v->sb;
    out->u = v->u;
    out->v = v->v;
}

// Twice the triangle's area, positive when its corners run clockwise on the screen. The draw takes
// zero or less as a back face or a triangle seen edge-on.
static float signed_area(const RasterVertex* a, const RasterVertex* b, const RasterVertex* c)
{
    return (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
}

// Works in view space, before the division by z, because position, colour and texture coordinates
// change evenly along an edge there. t = 0 gives a and t = 1 gives b.
static ViewVertex lerp_view(const ViewVertex* a, const ViewVertex* b, float t)
{
    ViewVertex o;
    o.x = a->x + (b->x - a->x) * t;
    o.y = a->y + (b->y - a->y) * t;
    o.z = a->z + (b->z - a->z) * t;
    o.r = a->r + (b->r - a->r) * t;
    o.g = a->g + (b->g - a->g) * t;
    o.b = a->b + (b->b - a->b) * t;
    o.sr = a->sr + (b->sr - a->sr) * t;
    o.sg = a->sg + (b->sg - a->sg) * t;
    o.sb = a->sb + (b->sb - a->sb) * t;
    o.u = a->u + (b->u - a->u) * t;
    o.v = a->v + (b->v - a->v) * t;
    return o;
}

// A triangle with a corner in front of the near plane: cut it there and
// draw what is left as a fan.
static void draw_clipped(const ViewVertex* tri[3], int both_sides, const Texture3D* tex, float alpha)
{
    float near_z = (float)g_camera.near_z;
    // One plane cuts a triangle into at most four corners: one corner inside leaves three, two
    // inside leave four.
    ViewVertex poly[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const ViewVertex* a = tri[i];
        const ViewVertex* b = tri[(i + 1) % 3];
        int ain = a->z >= near_z, bin = b->z >= near_z;
        if (ain)
            poly[n++] = *a;
        // The edge crosses the plane, so its two depths differ and the division is never by zero.
        // With near 1 and depths 0.5 and 2.5, t is 0.5 / 2 = 0.25, which lands on depth 1.
        if (ain != bin)
            poly[n++] = lerp_view(a, b, (near_z - a->z) / (b->z - a->z));
    }
    if (n < 3)
        return;
    RasterVertex rv[4];
    for (int i = 0; i < n; ++i)
        project(&poly[i], &rv[i]);
    if (!both_sides && signed_area(&rv[0], &rv[1], &rv[2]) <= 0.0f)
        return;
    // Four corners give the triangles 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < n; ++i)
        raster_triangle(&rv[0], &rv[i], &rv[i + 1], tex, alpha);
}

// Draws with the camera and light as they are at the call. It poses the mesh, drops it when its
// bounding sphere is out of view, lights and projects each vertex once, then walks the triangles
// material by material in the mesh's order. A model that is out of view still returns 0; -1 means
// an invalid handle.
int MV1DrawModel(int model)
{
    Model3D* m = model_at(model);
    if (!m)
        return -1;
    Mesh3D* mesh = m->mesh;
    const float *pos, *normal, *centre;
    float radius;
    pose_mesh(m, &pos, &normal, &centre, &radius);

    // Model to view: scale, rotate about x then y then z, move, then the
    // camera, all relative to the camera position and in double.
    double sx = m->scale.x, sy = m->scale.y, sz = m->scale.z;
    if (sx == 0.0 || sy == 0.0 || sz == 0.0)
        return 0;  // flattened to nothing
    double cx = std::cos((double)m->rotation.x), snx = std::sin((double)m->rotation.x);
    double cy = std::cos((double)m->rotation.y), sny = std::sin((double)m->rotation.y);
    double cz = std::cos((double)m->rotation.z), snz = std::sin((double)m->rotation.z);
    // Vertices are row vectors multiplied from the left, so the product rx * ry * rz applies x
    // first. A quarter turn about x takes the y axis to z.
    double rx[3][3] = {{1, 0, 0}, {0, cx, snx}, {0, -snx, cx}};
    double ry[3][3] = {{cy, 0, -sny}, {0, 1, 0}, {sny, 0, cy}};
    double rz[3][3] = {{cz, snz, 0}, {-snz, cz, 0}, {0, 0, 1}};
    double rxy[3][3], rot[3][3], world_view[3][3], normal_view[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rxy[i][j] = rx[i][0] * ry[0][j] + rx[i][1] * ry[1][j] + rx[i][2] * ry[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rot[i][j] = rxy[i][0] * rz[0][j] + rxy[i][1] * rz[1][j] + rxy[i][2] * rz[2][j];
    double scale[3] = {sx, sy, sz};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double rv = rot[i][0] * g_camera.rot[0][j] + rot[i][1] * g_camera.rot[1][j] +
                        rot[i][2] * g_camera.rot[2][j];
            world_view[i][j] = scale[i] * rv;
            // Normals divide by the scale where positions multiply, or they would lean off a
            // surface stretched unevenly. With scale (2, 1, 1), the normal (1, 1, 0) turns into
            // (0.5, 1, 0). This is also why a zero scale has to leave earlier.
            normal_view[i][j] = rv / scale[i];
        }
    double tv[3];
    camera_world_to_view(m->position.x, m->position.y, m->position.z, tv);
    float mv[3][3], nv[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = (float)tv[i];
        for (int j = 0; j < 3; ++j) {
            mv[i][j] = (float)world_view[i][j];
            nv[i][j] = (float)normal_view[i][j];
        }
    }

    // Whole model outside the view: nothing to do.
    {
        double c[3];
        for (int j = 0; j < 3; ++j)
            c[j] = centre[0] * world_view[0][j] + centre[1] * world_view[1][j] + centre[2] * world_view[2][j] + tv[j];
        // An uneven scale turns the sphere into an ellipsoid, and the largest factor still covers
        // it. The small addition leaves room for rounding.
        double r = radius * std::fmax(std::fabs(sx), std::fmax(std::fabs(sy), std::fabs(sz))) + 1e-3;
        double hx = SCREEN_CX / CAMERA_FOCAL, hy = SCREEN_CY / CAMERA_FOCAL;
        // The root turns the radius into its reach across a slanted side plane. With hx = 0.75 the
        // root is 1.25, so a sphere of radius 2 at depth 10 is out of view once |x| passes 7.5 +
        // 2.5 = 10.
        if (c[2] + r < g_camera.near_z || c[2] - r > g_camera.far_z ||
            std::fabs(c[0]) - r * std::sqrt(1.0 + hx * hx) > c[2] * hx ||
            std::fabs(c[1]) - r * std::sqrt(1.0 + hy * hy) > c[2] * hy)
            return 0;
    }

    // The light in view space, pointing towards the light.
    float to_light[3];
    {
        double d[3] = {g_light.direction.x, g_light.direction.y, g_light.direction.z};
        double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // A direction of almost no length cannot be normalised; light shining straight down stands
        // in for it.
        if (!(l > 1e-12)) {
            d[1] = -1.0;
            l = 1.0;
        }
        for (int j = 0; j < 3; ++j)
            to_light[j] = (float)(-(d[0] * g_camera.rot[0][j] + d[1] * g_camera.rot[1][j] + d[2] * g_camera.rot[2][j]) / l);
    }

    // Static, so that the buffers keep their capacity from one draw to the next. They are shared
    // by every model, so two draws must not run at the same time.
    static std::vector<ViewVertex> view;
    static std::vector<RasterVertex> screen;
    int n = mesh->vertex_count;
    view.resize((size_t)n);
    screen.resize((size_t)n);
    float near_z = (float)g_camera.near_z;
    for (int i = 0; i < n; ++i) {
        const float* p = &pos[(size_t)i * 3];
        const float* nr = &normal[(size_t)i * 3];
        ViewVertex* v = &view[(size_t)i];
        v->x = p[0] * mv[0][0] + p[1] * mv[1][0] + p[2] * mv[2][0] + t[0];
        v->y = p[0] * mv[0][1] + p[1] * mv[1][1] + p[2] * mv[2][1] + t[1];
        v->z = p[0] * mv[0][2] + p[1] * mv[1][2] + p[2] * mv[2][2] + t[2];
        float nx = nr[0] * nv[0][0] + nr[1] * nv[1][0] + nr[2] * nv[2][0];
        float ny = nr[0] * nv[0][1] + nr[1] * nv[1][1] + nr[2] * nv[2][1];
        float nz = nr[0] * nv[0][2] + nr[1] * nv[1][2] + nr[2] * nv[2][2];
        float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
        // A zero normal stays zero instead of dividing by zero, and the vertex then gets ambient
        // light alone.
        if (nl > 0.0f) {
            nl = 1.0f / nl;
            nx *= nl;
            ny *= nl;
            nz *= nl;
        }
        // Each vertex is lit with one material. Its colours come from this handle, its power and
        // texture from the shared mesh.
        int mi = mesh->vertex_material[(size_t)i];
        const HandleMaterial* hm = &m->materials[(size_t)mi];
        const Material3D* mat = &mesh->materials[(size_t)mi];
        float ndl = nx * to_light[0] + ny * to_light[1] + nz * to_light[2];
        if (ndl < 0.0f)
            ndl = 0.0f;
        float specular = 0.0f;
        // No highlight on the side turned away from the light, nor for a material whose power is
        // zero or less.
        if (ndl > 0.0f && mat->power > 0.0f) {
            float vl = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
            float ivl = vl > 0.0f ? 1.0f / vl : 0.0f;
            // The camera sits at the origin of view space, so the vertex position, normalised and
            // negated, points to the eye. Adding the direction to the light gives the half vector.
            // With normal, light and eye in one line ndh is 1, and specular is 0.6 at any power.
            float hx = to_light[0] - v->x * ivl, hy = to_light[1] - v->y * ivl, hz = to_light[2] - v->z * ivl;
            float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            float ndh = hl > 0.0f ? (nx * hx + ny * hy + nz * hz) / hl : 0.0f;
            if (ndh > 0.0f)
                specular = std::pow(ndh, mat->power) * LIGHT_SPECULAR;
        }
        float d = ndl * LIGHT_DIFFUSE;
        // Sums may pass 1 and are not clamped here. Diffuse 0.8 at ndl 0.5 with ambient 0.3 gives
        // 0.7.
        v->r = hm->dif[0] * d + hm->amb[0] * LIGHT_AMBIENT;
        v->g = hm->dif[1] * d + hm->amb[1] * LIGHT_AMBIENT;
        v->b = hm->dif[2] * d + hm->amb[2] * LIGHT_AMBIENT;
        v->sr = hm->spc[0] * specular;
        v->sg = hm->spc[1] * specular;
        v->sb = hm->spc[2] * specular;
        if (mat->texture < 0) {
            // Untextured: specular folds into the colour.
            v->r += v->sr;
            v->g += v->sg;
            v->b += v->sb;
            v->sr = v->sg = v->sb = 0.0f;
        }
        v->u = mesh->uv[(size_t)i * 2];
        v->v = mesh->uv[(size_t)i * 2 + 1];
        // A vertex before the near plane gets no screen entry, and what stands there may come from
        // an earlier draw. The triangle loop therefore reads screen only when three corners are in
        // front.
        if (v->z >= near_z)
            project(v, &screen[(size_t)i]);
    }

    float far_z = (float)g_camera.far_z;
    for (size_t mi = 0; mi < mesh->materials.size(); ++mi) {
        const Material3D* mat = &mesh->materials[mi];
        float alpha = m->materials[mi].dif[3];
        // Opacity comes from the handle, so alpha 0 hides a material for this handle alone.
        // Written as a negation so that NaN is skipped too.
        if (!(alpha > 0.0f))
            continue;
        if (alpha > 1.0f)
            alpha = 1.0f;
        const Texture3D* tex = mat->texture >= 0 ? &mesh->textures[(size_t)mat->texture] : nullptr;
        // Bit 0 of the flags switches off the back-face test for this material.
        int both_sides = mat->flags & 1;
        const int32_t* idx = &mesh->indices[(size_t)mat->first_index];
        // An incomplete triangle at the end is left out: a count of 7 draws two triangles and
        // ignores the last index.
        for (int k = 0; k + 2 < mat->index_count; k += 3) {
            int ia = idx[k], ib = idx[k + 1], ic = idx[k + 2];
            const ViewVertex* tri[3] = {&view[(size_t)ia], &view[(size_t)ib], &view[(size_t)ic]};
            int in_front = (tri[0]->z >= near_z) + (tri[1]->z >= near_z) + (tri[2]->z >= near_z);
            if (in_front == 0)
                continue;
            // A triangle is dropped only when it lies wholly past the far plane. One that crosses
            // it goes on uncut, with depths above 1 beyond the plane.
            if (tri[0]->z > far_z && tri[1]->z > far_z && tri[2]->z > far_z)
                continue;
            if (in_front < 3) {
                draw_clipped(tri, both_sides, tex, alpha);
                continue;
            }
            const RasterVertex* a = &screen[(size_t)ia];
            const RasterVertex* b = &screen[(size_t)ib];
            const RasterVertex* c = &screen[(size_t)ic];
            if (!both_sides && signed_area(a, b, c) <= 0.0f)
                continue;
            raster_triangle(a, b, c, tex, alpha);
        }
    }
    return 0;
}
