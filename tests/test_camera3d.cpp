// Camera and light: the start-up camera, projection and view clipping in the
// three camera set-ups of the race views (following, fixed point, top-down),
// far down a long course, the view matrix round trip, and clipped 3-D lines.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/render3d.h"
#include "tests/check.h"
#include "tests/frame_check.h"

static bool close_to(float a, float b, float tol)
{
    return std::fabs(a - b) <= tol;
}

static void test_default_camera()
{
    camera_reset_defaults();
    SetCameraNearFar(50, 10000);
    // The plane z = 0: world x 0..1023 across, world y 0..767 bottom to top.
    struct {
        float wx, wy, sx, sy;
    } pts[] = {{0, 0, 0, 768}, {1024, 768, 1024, 0}, {512, 384, 512, 384}, {100, 700, 100, 68}};
    for (auto& p : pts) {
        VECTOR s = ConvWorldPosToScreenPos(VGet(p.wx, p.wy, 0));
        CHECK(close_to(s.x, p.sx, 0.01f) && close_to(s.y, p.sy, 0.01f));
        CHECK(s.z > 0.0f && s.z < 1.0f);
    }
    CHECK_EQ(CheckCameraViewClip(VGet(10, 10, 0)), 0);
    CHECK(CheckCameraViewClip(VGet(-10, 10, 0)) != 0);
    // Near and far are validated.
    CHECK_EQ(SetCameraNearFar(0, 100), -1);
    CHECK_EQ(SetCameraNearFar(100, 50), -1);
    CHECK(g_camera.near_z == 50.0 && g_camera.far_z == 10000.0);
    // Light values come back as set.
    VECTOR d0 = GetLightDirection();
    CHECK(d0.y < 0.0f && d0.z > 0.0f);  // from above, behind the default camera
    SetLightDirection(VGet(-0.3f, -0.58f, 0.58f));
    SetLightPosition(VGet(1.5e7f + 100, 1000, -50));
    VECTOR d = GetLightDirection(), p = GetLightPosition();
    CHECK(d.x == -0.3f && d.y == -0.58f && d.z == 0.58f);
    CHECK(p.x == 1.5e7f + 100 && p.y == 1000.0f && p.z == -50.0f);
}

// Unit direction from eye to target, in double.
static void direction(VECTOR eye, VECTOR target, double out[3])
{
    double d[3] = {(double)target.x - eye.x, (double)target.y - eye.y, (double)target.z - eye.z};
    double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i)
        out[i] = d[i] / l;
}

static VECTOR along(VECTOR eye, const double dir[3], double dist)
{
    return VGet((float)(eye.x + dir[0] * dist), (float)(eye.y + dir[1] * dist), (float)(eye.z + dir[2] * dist));
}

static void test_camera_setups()
{
    camera_reset_defaults();
    SetCameraNearFar(50, 10000);
    struct Setup {
        const char* name;
        VECTOR eye, target;
    };
    const float X = 1.5e7f, P = 20000.0f;
    Setup setups[] = {
        // following: target the feet of the followed model, camera ahead of it
        {"following", VGet(X + 150, 50, -50 + 100), VGet(X, 0, -50)},
        {"following behind", VGet(X - 150, 50, -200 + 100), VGet(X, 0, -200)},
        // fixed point at the near edge of the road
        {"fixed point", VGet(P + 150, 50, 50), VGet(P, 0, -50)},
        // top-down, heading 1: behind and 2500 above the target
        {"top-down", VGet(X + 300 - 150, 2500 + 50, 0 + 50), VGet(X + 300, 0, 0 - 50)},
    };
    for (const Setup& s : setups) {
        CHECK_EQ(SetCameraPositionAndTarget_UpVecY(s.eye, s.target), 0);
        double dir[3];
        direction(s.eye, s.target, dir);
        struct Case {
            const char* what;
            VECTOR p;
            int outside;
        } cases[] = {
            {"target", s.target, 0},
            {"inside, 1000 along the view", along(s.eye, dir, 1000), 0},
            {"behind", along(s.eye, dir, -300), 1},
            {"beyond far", along(s.eye, dir, 10100), 1},
            {"nearer than near", along(s.eye, dir, 30), 1},
            {"beside, 60 degrees off the axis", VGet(0, 0, 0), 1},
        };
        // A point 60 degrees to the side of the view axis, towards the
        // camera's right (the field is about 75 degrees wide).
        {
            double c = std::cos(1.05), sn = std::sin(1.05), side[3];
            for (int i = 0; i < 3; ++i)
                side[i] = dir[i] * c + g_camera.rot[i][0] * sn;
            cases[5].p = along(s.eye, side, 500);
        }
        for (const Case& c : cases) {
            int clip = CheckCameraViewClip(c.p);
            VECTOR sp = ConvWorldPosToScreenPos(c.p);
            bool ok = (clip != 0) == (c.outside != 0);
            if (!c.outside) {
                ok = ok && sp.x >= 0 && sp.x < 1024.0f && sp.y >= 0 && sp.y < 768.0f && sp.z > 0 && sp.z < 1;
            } else if (std::string_view(c.what) == "behind") {
                // Callers skip it: far off screen and a depth outside 0..1.
                ok = ok && sp.x < -1000.0f && (sp.z < 0.0f || sp.z > 1.0f);
            } else if (std::string_view(c.what) == "beyond far") {
                ok = ok && sp.z > 1.0f;
            } else if (std::string_view(c.what) == "nearer than near") {
                ok = ok && sp.z < 0.0f;
            }
            if (!ok)
                std::fprintf(stderr, "%s / %s: clip %d screen (%g %g %g)\n", s.name, c.what, clip, sp.x, sp.y, sp.z);
            CHECK(ok);
        }
        // The target lands on the screen centre, even 1.5*10^7 units out.
        VECTOR t = ConvWorldPosToScreenPos(s.target);
        CHECK(close_to(t.x, 512.0f, 0.01f) && close_to(t.y, 384.0f, 0.01f));
    }

    // No jitter far down the road: a runner 2 units ahead of the target
    // moves the same on screen at x = 0 and at x = 1.5*10^7.
    float shift[2];
    for (int i = 0; i < 2; ++i) {
        float x = i ? X : 0.0f;
        SetCameraPositionAndTarget_UpVecY(VGet(x + 150, 50, 50), VGet(x, 0, -50));
        shift[i] = ConvWorldPosToScreenPos(VGet(x + 2, 0, -50)).x - ConvWorldPosToScreenPos(VGet(x, 0, -50)).x;
    }
    CHECK(std::fabs(shift[0]) > 1.0f && close_to(shift[0], shift[1], 1e-3f));

    // A degenerate camera (eye on the target) is refused and changes nothing.
    MATRIX before = GetCameraViewMatrix();
    CHECK_EQ(SetCameraPositionAndTarget_UpVecY(VGet(5, 5, 5), VGet(5, 5, 5)), -1);
    MATRIX after = GetCameraViewMatrix();
    CHECK(std::memcmp(&before, &after, sizeof before) == 0);
    // Looking straight down still gives a usable camera.
    CHECK_EQ(SetCameraPositionAndTarget_UpVecY(VGet(0, 1000, 0), VGet(0, 0, 0)), 0);
    VECTOR down = ConvWorldPosToScreenPos(VGet(0, 0, 0));
    CHECK(close_to(down.x, 512, 0.01f) && close_to(down.y, 384, 0.01f));
}

// The school screen saves the start-up view matrix and restores it later.
static void test_view_matrix_round_trip()
{
    camera_reset_defaults();
    SetCameraNearFar(50, 10000);
    MATRIX saved = GetCameraViewMatrix();
    VECTOR probe = VGet(320, -70, 600);
    VECTOR want = ConvWorldPosToScreenPos(probe);
    SetCameraPositionAndTarget_UpVecY(VGet(1000, 50, 50), VGet(850, 0, -50));
    VECTOR moved = ConvWorldPosToScreenPos(probe);
    CHECK(!close_to(moved.x, want.x, 1.0f) || !close_to(moved.y, want.y, 1.0f));
    CHECK_EQ(SetCameraViewMatrix(saved), 0);
    VECTOR got = ConvWorldPosToScreenPos(probe);
    CHECK(close_to(got.x, want.x, 0.01f) && close_to(got.y, want.y, 0.01f) && close_to(got.z, want.z, 1e-5f));
    // The matrix of the start-up camera: identity rotation, eye at (512, 384, -665.1).
    CHECK(saved.m[0][0] == 1.0f && saved.m[1][1] == 1.0f && saved.m[2][2] == 1.0f && saved.m[3][3] == 1.0f);
    CHECK(close_to(saved.m[3][0], -512.0f, 1e-3f) && close_to(saved.m[3][2], 665.108f, 1e-2f));
    MATRIX singular = {};
    CHECK_EQ(SetCameraViewMatrix(singular), -1);
}

// Road lines: millions of units long, clipped before the divide.
static void test_lines()
{
    camera_reset_defaults();
    SetCameraNearFar(50, 10000);
    const float X = 1.0e7f;
    SetCameraPositionAndTarget_UpVecY(VGet(X + 150, 50, 50), VGet(X, 0, -50));
    unsigned grey = 0x646464;

    // The road edge through the whole course crosses the screen.
    clear_buffers();
    CHECK_EQ(DrawLine3D(VGet(-5000, 0, -500), VGet(2.5e7f, 0, -500), grey), 0);
    CHECK(lit_pixels() > 300);
    // Its pixels follow the projection of its visible points.
    VECTOR on = ConvWorldPosToScreenPos(VGet(X - 500, 0, -500));
    int hits = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int x = (int)on.x + dx, y = (int)on.y + dy;
            if (x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H)
                hits += g_framebuffer[y][x] == grey;
        }
    CHECK(hits > 0);

    // Lines entirely behind the camera, beyond far, or off to the side draw nothing.
    clear_buffers();
    DrawLine3D(VGet(X + 300, 0, -50), VGet(X + 5000, 0, -50), grey);    // behind
    DrawLine3D(VGet(X - 20000, 0, -50), VGet(X - 30000, 0, 0), grey);   // beyond far
    DrawLine3D(VGet(X, 5000, -50), VGet(X - 1000, 5000, -50), grey);    // far above
    // An end at no point draws nothing and is no fault.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    CHECK_EQ(DrawLine3D(VGet(nan, 0, -500), VGet(X - 500, 0, -500), grey), 0);
    CHECK_EQ(DrawLine3D(VGet(X - 500, 0, -500), VGet(X - 500, inf, -500), grey), 0);
    CHECK_EQ(lit_pixels(), 0);

    // A line from the runner back past the camera: cut at the near plane.
    clear_buffers();
    DrawLine3D(VGet(X - 100, 0, -50), VGet(X + 1000, 0, -50), grey);
    VECTOR mid = ConvWorldPosToScreenPos(VGet(X - 50, 0, -50));
    hits = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            hits += g_framebuffer[(int)mid.y + dy][(int)mid.x + dx] == grey;
    CHECK(hits > 0);
    // Lines do not touch the depth buffer.
    int depth_written = 0;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            depth_written += g_depthbuffer[y][x] != 1e30f;
    CHECK_EQ(depth_written, 0);

    // Top-down camera: the road ticks of a 40 km course every 100 m.
    SetCameraPositionAndTarget_UpVecY(VGet(X - 150, 2550, 50), VGet(X, 0, -50));
    clear_buffers();
    for (float xt = 0; xt < 4.0e5f; xt += 1000.0f) {
        DrawLine3D(VGet(X - 2.0e5f + xt, 0, -500), VGet(X - 2.0e5f + xt, 0, -450), grey);
        DrawLine3D(VGet(X - 2.0e5f + xt, 0, -50), VGet(X - 2.0e5f + xt, 0, 0), grey);
    }
    CHECK(lit_pixels() > 50);
}

int main()
{
    test_default_camera();
    test_camera_setups();
    test_view_matrix_round_trip();
    test_lines();
    return check_summary();
}
