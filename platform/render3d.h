// Shared state of the 3-D half of the platform layer: the camera and light,
// the shared meshes and motions of the runner models, and the triangle
// rasteriser. World space is left-handed with y up; the camera keeps its
// position in double so that scenes 2*10^7 units from the origin stay exact,
// and everything is transformed relative to the camera before it drops to
// float. Depth in g_depthbuffer is 0 (near) .. 1 (far); smaller is nearer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

// ---- camera and light (camera.cpp)

struct Camera3D {
    double eye[3];      // camera position in world space
    double rot[3][3];   // view rotation: view = (world - eye) * rot, row vectors
    double near_z, far_z;
};
extern Camera3D g_camera;

struct Light3D {
    VECTOR direction;  // the way the light travels, as set
    VECTOR position;   // as set; a directional light does not use it
};
extern Light3D g_light;

// Focal length in pixels: 60 degrees of vertical field over 768 rows,
// 384 / tan(30 degrees).
constexpr double CAMERA_FOCAL = 384.0 / 0.57735026918962576;
// Screen centre, where the view axis lands.
constexpr double SCREEN_CX = 512.0;
constexpr double SCREEN_CY = 384.0;

// Puts camera and light back to the state before any camera call.
void camera_reset_defaults();
// World point to view space (x right, y up, z forward), in double.
void camera_world_to_view(double wx, double wy, double wz, double out[3]);
// 1 when a view-space point lies outside the frustum.
int camera_view_outside(const double v[3]);

// ---- shared meshes and motions (pmx.cpp, vmd.cpp)

struct Texture3D {
    int w = 0, h = 0;
    std::vector<uint32_t> rgba;  // 0xAARRGGBB
};

struct Material3D {
    float dif[4];
    float spc[3];
    float power;
    float amb[3];
    int flags;         // bit 0: both sides drawn
    int texture;       // index into Mesh3D::textures or -1
    int first_index;   // into Mesh3D::indices
    int index_count;
};

struct Bone3D {
    char name[64];  // CP932, NUL-terminated
    int parent;     // -1 for a root
    float pos[3];   // rest position in model space
};

struct Track3D {
    int bone;
    std::vector<float> frame;  // ascending
    std::vector<float> pos;    // 3 per key
    std::vector<float> rot;    // quaternion x, y, z, w per key
    std::vector<uint8_t> curve;  // 16 per key: x1,y1,x2,y2 for x, y, z, rotation (0..127)
};

struct Motion3D {
    float total_frames = 0;
    std::vector<Track3D> tracks;
};

struct Mesh3D {
    char path[512];
    int refs;
    int vertex_count;
    std::vector<float> pos;      // 3 per vertex
    std::vector<float> normal;   // 3 per vertex
    std::vector<float> uv;       // 2 per vertex
    std::vector<int16_t> bone;   // 4 per vertex, -1 unused
    std::vector<float> weight;   // 4 per vertex
    std::vector<uint16_t> vertex_material;  // each vertex belongs to one material
    std::vector<int32_t> indices;
    std::vector<Material3D> materials;
    std::vector<Texture3D> textures;
    std::vector<Bone3D> bones;
    std::vector<int> bone_order;  // parents before children
    float bound_centre[3];
    float bound_radius;
    int has_motion;
    Motion3D motion;
    // Skinned vertices of the last pose asked for: handles showing the same
    // frame of the shared motion reuse them.
    int cache_valid;
    float cache_time;
    std::vector<float> cache_pos, cache_normal;
    float cache_centre[3];
    float cache_radius;
};

// Parses a PMX 2.0/2.1 image into mesh; 0 on success, -1 when the data is
// short or inconsistent. dir is the model's folder for its textures.
int pmx_parse(const uint8_t* data, size_t size, const char* dir, Mesh3D* mesh);
// Parses a VMD motion image, binding its bone tracks to the mesh's bones by
// name; 0 on success, -1 when short or corrupt.
int vmd_parse(const uint8_t* data, size_t size, const Mesh3D* mesh, Motion3D* motion);
// Bone skinning matrices (3x4, rows x, y, z axes then translation) of the
// motion at time; identity for bones without a track.
void motion_pose(const Mesh3D* mesh, const Motion3D* motion, float time, float (*skin)[4][3]);
// Decodes a PNG file into tex; 0 on success.
int texture_load_png(const char* path, Texture3D* tex);

// ---- models (model.cpp), for tests: a model's vertex after skinning at its
// current animation time, in model space; 0 on success. Vertices are counted
// in drawing order, which is the file's order when every vertex belongs to
// one material and the faces use them in order.
int model_skinned_vertex(int model, int vertex, float out[3]);
int model_material_count(int model);
int model_vertex_count(int model);
int model_triangle_count(int model);
int model_bone_count(int model);

// ---- rasteriser (raster.cpp)

struct RasterVertex {
    float x, y;     // screen pixels
    float z;        // depth 0..1
    float inv_w;    // 1 / view z, for perspective-correct texture lookups
    float r, g, b;  // lit colour multiplied with the texture
    float sr, sg, sb;  // specular added on top
    float u, v;
};
// Draws one triangle with depth test and write. tex may be null; alpha
// below 1 blends with the framebuffer. Triangles are expected clipped to
// the near plane already.
void raster_triangle(const RasterVertex* a, const RasterVertex* b, const RasterVertex* c,
                     const Texture3D* tex, float alpha);
