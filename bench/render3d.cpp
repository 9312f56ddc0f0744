// Frame time of the 3-D race scene on the software rasteriser.
//   1. the start of a high-school race: 179 runner models in one pack at the
//      start line, following camera on the leader, road ticks every 100 m of a
//      42.195 km course, leg-end lines; all models in one pose (the views
//      advance every clock together) and, as a worst case, 179 different poses;
//   2. the top-down camera over a 217 km course: 20 models spread over 600 m,
//      road ticks and the kilometre-label projections of the whole course.
// Each frame clears the screen and depth first. Prints the median of 60 frames.
// Run from the runtime folder (models at mmd/test00.pmx) or pass the path.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

static void clear_screen()
{
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            g_framebuffer[y][x] = 0;
            g_depthbuffer[y][x] = 1e30f;
        }
}

// The grey road of a course of `metres`, ticks every 100 m, and the leg ends.
static void draw_road(float metres, int legs, float units_per_metre)
{
    unsigned grey = 0x646464, yellow = 0xFFFF00;
    float length = metres * units_per_metre;
    for (float xt = 0; xt < length; xt += 100 * units_per_metre) {
        DrawLine3D(VGet(xt, 0, -500), VGet(xt, 0, -450), grey);
        DrawLine3D(VGet(xt, 0, -50), VGet(xt, 0, 0), grey);
    }
    DrawLine3D(VGet(-5000, 0, -500), VGet(2500 * units_per_metre + length, 0, -500), grey);
    DrawLine3D(VGet(-5000, 0, 0), VGet(2500 * units_per_metre + length, 0, 0), grey);
    for (int l = 1; l <= legs; ++l) {
        float e = length * l / legs;
        DrawLine3D(VGet(e - 1, 0, 0), VGet(e - 1, 0, -500), yellow);
        DrawLine3D(VGet(e + 1, 0, 0), VGet(e + 1, 0, -500), yellow);
    }
}

static double median_ms(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
static double time_frames(F frame)
{
    std::vector<double> ms;
    for (int i = 0; i < 60; ++i) {
        timespec t0, t1;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        frame(i);
        clock_gettime(CLOCK_MONOTONIC, &t1);
        ms.push_back((double)(t1.tv_sec - t0.tv_sec) * 1e3 + (double)(t1.tv_nsec - t0.tv_nsec) * 1e-6);
    }
    return median_ms(ms);
}

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "mmd/test00.pmx";
    SetCameraNearFar(50, 10000);
    int models[179], anims[179];
    float totals[179];
    for (int i = 0; i < 179; ++i) {
        models[i] = MV1LoadModel(path);
        if (models[i] < 0) {
            std::fprintf(stderr, "render3d: cannot load %s\n", path);
            return 1;
        }
        MV1SetRotationXYZ(models[i], VGet(0, -1.5707963f, 0));
        anims[i] = MV1AttachAnim(models[i], 0, -1, FALSE);
        totals[i] = MV1GetAttachAnimTotalTime(models[i], anims[i]);
        float c = (i % 7) / 7.0f;
        MV1SetMaterialDifColor(models[i], 1, COLOR_F{0.5f * c, 0.5f * (1 - c), 0.3f, 1});
        MV1SetMaterialSpcColor(models[i], 1, COLOR_F{c, 1 - c, 0.6f, 1});
        MV1SetMaterialAmbColor(models[i], 1, COLOR_F{0.25f * c, 0.25f * (1 - c), 0.15f, 1});
    }

    // The start of a high-school race: all at x 0, spread across the road
    // 50 units apart, the camera ahead of the leader looking back.
    auto start_frame = [&](int frame, bool distinct_poses) {
        clear_screen();
        for (int i = 0; i < 179; ++i) {
            MV1SetPosition(models[i], VGet(0, 0, -50.0f - 50.0f * i));
            float t = 2.0f * frame + (distinct_poses ? 0.21f * i : 0.0f);
            while (t >= totals[i])
                t -= totals[i];
            MV1SetAttachAnimTime(models[i], anims[i], t);
        }
        SetLightPosition(VGet(100, 1000, -50));
        SetLightDirection(VGet(-0.3f, -0.58f, 0.58f));
        draw_road(42195, 7, 10);
        SetCameraPositionAndTarget_UpVecY(VGet(150, 50, 50), VGet(0, 0, -50));
        for (int i = 178; i >= 0; --i) {
            MV1SetScale(models[i], VGet(1, 1, 1));
            MV1DrawModel(models[i]);
        }
        for (int i = 0; i < 179; ++i)
            if (!CheckCameraViewClip(MV1GetPosition(models[i])))
                ConvWorldPosToScreenPos(MV1GetPosition(models[i]));
    };
    double start_same = time_frames([&](int f) { start_frame(f, false); });
    double start_distinct = time_frames([&](int f) { start_frame(f, true); });

    // Top-down over the New Year course, 20 teams around 100 km.
    auto top_down_frame = [&](int frame) {
        clear_screen();
        const float base = 1.0e6f;
        for (int i = 0; i < 20; ++i) {
            float x = base - 300.0f * i + (i % 3) * 5.0f;
            MV1SetPosition(models[i], VGet(x, 0, -50.0f - 50.0f * (i % 3)));
            MV1SetAttachAnimTime(models[i], anims[i], (float)((2 * frame) % 40));
        }
        SetLightPosition(VGet(base + 100, 1000, -50));
        SetLightDirection(VGet(-0.3f, -0.58f, 0.58f));
        draw_road(217100, 10, 10);
        for (float x = 0; x < 2.171e6f; x += 1000.0f) {
            VECTOR s = ConvWorldPosToScreenPos(VGet(x, 0, 0));
            (void)s;
        }
        SetCameraPositionAndTarget_UpVecY(VGet(base - 150, 2550, 50), VGet(base, 0, -50));
        for (int i = 19; i >= 0; --i)
            MV1DrawModel(models[i]);
    };
    double top_down = time_frames(top_down_frame);

    // Figures against the 16 ms frame budget: reported, never a failure.
    auto verdict = [](double ms) { return ms < 16.0 ? "within" : "OVER"; };
    std::printf("render3d: 179 models, race start, following camera, one pose:  median %.2f ms (goal < 16 ms: %s)\n",
                start_same, verdict(start_same));
    std::printf("render3d: 179 models, race start, following camera, 179 poses: median %.2f ms (goal < 16 ms: %s)\n",
                start_distinct, verdict(start_distinct));
    std::printf("render3d: 20 models, top-down camera with road ticks:          median %.2f ms (goal < 16 ms: %s)\n",
                top_down, verdict(top_down));
    for (int i = 0; i < 179; ++i)
        MV1DeleteModel(models[i]);
    return 0;
}
