// The 3-D camera and light: view set-up, the projection of world points to
// the screen, the view-clip test and clipped 3-D lines. The camera position
// is kept in double and points are taken relative to it before anything is
// rounded, so a road 2*10^7 units long projects without jitter.
#include <cmath>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/render3d.h"

// The start-up camera shows the plane z = 0 with world x 0..1023 across the
// screen and world y 0..767 from the bottom to the top, looking along +z.
static const Camera3D DEFAULT_CAMERA = {{SCREEN_CX, SCREEN_CY, -CAMERA_FOCAL},
                                        {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}},
                                        10.0,
                                        10000.0};
// Light from the upper left behind the default camera.
static const Light3D DEFAULT_LIGHT = {{0.4f, -0.6f, 0.7f}, {0.0f, 0.0f, 0.0f}};

Camera3D g_camera = DEFAULT_CAMERA;
Light3D g_light = DEFAULT_LIGHT;

// Projected coordinates are kept within this range so callers may convert
// them to int safely; anything that far out is off screen anyway.
static const double SCREEN_COORD_LIMIT = 1.0e6;

static void set_look_at(const double eye[3], const double at[3])
{
    double z[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    double zl = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    for (int i = 0; i < 3; ++i)
        z[i] /= zl;
    // x = up cross z with up = +y; straight up or down falls back to +z as up.
    double x[3] = {z[2], 0.0, -z[0]};
    double xl = std::sqrt(x[0] * x[0] + x[2] * x[2]);
    if (xl < 1e-12) {
        x[0] = -z[1];
        x[1] = z[0];
        x[2] = 0.0;
        xl = std::sqrt(x[0] * x[0] + x[1] * x[1]);
    }
    for (int i = 0; i < 3; ++i)
        x[i] /= xl;
    double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    for (int i = 0; i < 3; ++i) {
        g_camera.eye[i] = eye[i];
        g_camera.rot[i][0] = x[i];
        g_camera.rot[i][1] = y[i];
        g_camera.rot[i][2] = z[i];
    }
}

void camera_reset_defaults()
{
    g_camera = DEFAULT_CAMERA;
    g_light = DEFAULT_LIGHT;
}

void camera_world_to_view(double wx, double wy, double wz, double out[3])
{
    double d[3] = {wx - g_camera.eye[0], wy - g_camera.eye[1], wz - g_camera.eye[2]};
    for (int j = 0; j < 3; ++j)
        out[j] = d[0] * g_camera.rot[0][j] + d[1] * g_camera.rot[1][j] + d[2] * g_camera.rot[2][j];
}

int camera_view_outside(const double v[3])
{
    if (!(v[2] >= g_camera.near_z && v[2] <= g_camera.far_z))
        return 1;
    double hx = v[2] * SCREEN_CX / CAMERA_FOCAL;
    double hy = v[2] * SCREEN_CY / CAMERA_FOCAL;
    return (v[0] < -hx || v[0] > hx || v[1] < -hy || v[1] > hy) ? 1 : 0;
}

int SetCameraNearFar(float near_z, float far_z)
{
    if (!(near_z > 0.0f) || !(far_z > near_z))
        return -1;
    g_camera.near_z = near_z;
    g_camera.far_z = far_z;
    return 0;
}

int SetCameraPositionAndTarget_UpVecY(VECTOR position, VECTOR target)
{
    double eye[3] = {position.x, position.y, position.z};
    double at[3] = {target.x, target.y, target.z};
    if (eye[0] == at[0] && eye[1] == at[1] && eye[2] == at[2])
        return -1;  // no direction to look in: keep the camera as it was
    set_look_at(eye, at);
    return 0;
}

int SetCameraViewMatrix(MATRIX view)
{
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = view.m[i][j];
    double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                 r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                 r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    if (!(std::fabs(det) > 1e-12))
        return -1;
    double inv[3][3];
    inv[0][0] = (r[1][1] * r[2][2] - r[1][2] * r[2][1]) / det;
    inv[0][1] = (r[0][2] * r[2][1] - r[0][1] * r[2][2]) / det;
    inv[0][2] = (r[0][1] * r[1][2] - r[0][2] * r[1][1]) / det;
    inv[1][0] = (r[1][2] * r[2][0] - r[1][0] * r[2][2]) / det;
    inv[1][1] = (r[0][0] * r[2][2] - r[0][2] * r[2][0]) / det;
    inv[1][2] = (r[0][2] * r[1][0] - r[0][0] * r[1][2]) / det;
    inv[2][0] = (r[1][0] * r[2][1] - r[1][1] * r[2][0]) / det;
    inv[2][1] = (r[0][1] * r[2][0] - r[0][0] * r[2][1]) / det;
    inv[2][2] = (r[0][0] * r[1][1] - r[0][1] * r[1][0]) / det;
    // translation row t = -eye * r, so eye = -t * r^-1
    double t[3] = {view.m[3][0], view.m[3][1], view.m[3][2]};
    for (int j = 0; j < 3; ++j) {
        g_camera.eye[j] = -(t[0] * inv[0][j] + t[1] * inv[1][j] + t[2] * inv[2][j]);
        for (int i = 0; i < 3; ++i)
            g_camera.rot[i][j] = r[i][j];
    }
    return 0;
}

MATRIX GetCameraViewMatrix()
{
    MATRIX m;
    std::memset(&m, 0, sizeof m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.m[i][j] = (float)g_camera.rot[i][j];
    for (int j = 0; j < 3; ++j) {
        double t = 0.0;
        for (int i = 0; i < 3; ++i)
            t -= g_camera.eye[i] * g_camera.rot[i][j];
        m.m[3][j] = (float)t;
    }
    m.m[3][3] = 1.0f;
    return m;
}

int SetLightDirection(VECTOR direction)
{
    g_light.direction = direction;
    return 0;
}

VECTOR GetLightDirection()
{
    return g_light.direction;
}

int SetLightPosition(VECTOR position)
{
    g_light.position = position;
    return 0;
}

VECTOR GetLightPosition()
{
    return g_light.position;
}

static double clamp_coord(double v)
{
    if (v < -SCREEN_COORD_LIMIT)
        return -SCREEN_COORD_LIMIT;
    if (v > SCREEN_COORD_LIMIT)
        return SCREEN_COORD_LIMIT;
    return v;
}

VECTOR ConvWorldPosToScreenPos(VECTOR world)
{
    double v[3];
    camera_world_to_view(world.x, world.y, world.z, v);
    if (!(v[2] > 1e-9)) {
        // Behind the camera: far off screen with a depth outside 0..1.
        return VGet((float)-SCREEN_COORD_LIMIT, (float)-SCREEN_COORD_LIMIT, -1.0f);
    }
    double sx = SCREEN_CX + CAMERA_FOCAL * v[0] / v[2];
    double sy = SCREEN_CY - CAMERA_FOCAL * v[1] / v[2];
    double n = g_camera.near_z, f = g_camera.far_z;
    double z = f / (f - n) * (1.0 - n / v[2]);
    return VGet((float)clamp_coord(sx), (float)clamp_coord(sy), (float)z);
}

int CheckCameraViewClip(VECTOR world)
{
    double v[3];
    camera_world_to_view(world.x, world.y, world.z, v);
    return camera_view_outside(v);
}

// Cuts the parameter range [t0, t1] of p + t*d to where lo <= p + t*d <= hi.
static int clip_range(double p, double d, double lo, double hi, double* t0, double* t1)
{
    if (d == 0.0)
        return p >= lo && p <= hi;
    double a = (lo - p) / d, b = (hi - p) / d;
    if (a > b) {
        double s = a;
        a = b;
        b = s;
    }
    if (a > *t0)
        *t0 = a;
    if (b < *t1)
        *t1 = b;
    return *t0 <= *t1;
}

int DrawLine3D(VECTOR from, VECTOR to, unsigned color)
{
    double a[3], b[3];
    camera_world_to_view(from.x, from.y, from.z, a);
    camera_world_to_view(to.x, to.y, to.z, b);
    // Cut to the near..far slab before dividing.
    double t0 = 0.0, t1 = 1.0;
    if (!clip_range(a[2], b[2] - a[2], g_camera.near_z, g_camera.far_z, &t0, &t1))
        return 0;
    double p[2][3];
    for (int i = 0; i < 3; ++i) {
        p[0][i] = a[i] + (b[i] - a[i]) * t0;
        p[1][i] = a[i] + (b[i] - a[i]) * t1;
    }
    double x0 = SCREEN_CX + CAMERA_FOCAL * p[0][0] / p[0][2];
    double y0 = SCREEN_CY - CAMERA_FOCAL * p[0][1] / p[0][2];
    double x1 = SCREEN_CX + CAMERA_FOCAL * p[1][0] / p[1][2];
    double y1 = SCREEN_CY - CAMERA_FOCAL * p[1][1] / p[1][2];
    // An end at no point (a NaN or an infinite coordinate) draws nothing: the
    // pixel steps below are cast to int.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return 0;
    // Cut to the screen, then step one pixel at a time.
    double s0 = 0.0, s1 = 1.0;
    if (!clip_range(x0, x1 - x0, 0.0, (double)SCREEN_W - 0.001, &s0, &s1) ||
        !clip_range(y0, y1 - y0, 0.0, (double)SCREEN_H - 0.001, &s0, &s1))
        return 0;
    double cx0 = x0 + (x1 - x0) * s0, cy0 = y0 + (y1 - y0) * s0;
    double cx1 = x0 + (x1 - x0) * s1, cy1 = y0 + (y1 - y0) * s1;
    double dx = cx1 - cx0, dy = cy1 - cy0;
    int steps = (int)std::ceil(std::fmax(std::fabs(dx), std::fabs(dy)));
    uint32_t c = color & 0xFFFFFFu;
    for (int i = 0; i <= steps; ++i) {
        double t = steps > 0 ? (double)i / steps : 0.0;
        int x = (int)(cx0 + dx * t);
        int y = (int)(cy0 + dy * t);
        if (x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H)
            g_framebuffer[y][x] = c;
    }
    return 0;
}
