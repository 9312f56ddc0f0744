// make_pictures: writes the runner icons and the title picture.
//
// Usage: make_pictures ASSETS_DIR
//   writes ASSETS_DIR/gazou/hito.png   (24x32 runner icon, transparent
//                                       background, facing left: the views
//                                       draw it mirrored),
//          ASSETS_DIR/gazou/hito16.png (16x16 team icon),
//          ASSETS_DIR/title.jpg        (1024x768 title picture: sky, hills,
//                                       a road with three runners; light
//                                       along the top edge and in the band at
//                                       the bottom where the title text lies).
//   The title carries the logo "コリマル" in the bottom band, so that the "2"
//   the game lays over the picture at (420, 698) completes "コリマル2".
//   The shipped files are made with `make_pictures assets`.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
// jpeglib.h wants FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tools/png_write.h"

// A stick figure of capsules and a head, in its own unit box (x 0..24 to the
// right, y 0..32 down), running to the left.
struct Capsule {
    float x0, y0, x1, y1, r;
};

static const Capsule FIGURE[] = {
    {12.5f, 11.0f, 13.5f, 18.5f, 2.6f},  // torso
    {11.5f, 12.0f, 7.5f, 15.5f, 1.4f},   // front upper arm
    {7.5f, 15.5f, 4.5f, 12.5f, 1.3f},    // front forearm
    {13.0f, 12.0f, 16.5f, 15.5f, 1.4f},  // back upper arm
    {16.5f, 15.5f, 19.0f, 13.0f, 1.3f},  // back forearm
    {13.0f, 19.0f, 8.5f, 23.0f, 1.8f},   // front thigh
    {8.5f, 23.0f, 7.0f, 29.0f, 1.5f},    // front shin
    {7.0f, 29.5f, 4.5f, 29.5f, 1.2f},    // front foot
    {13.5f, 19.0f, 17.0f, 24.0f, 1.8f},  // back thigh
    {17.0f, 24.0f, 21.5f, 26.5f, 1.5f},  // back shin
    {21.5f, 26.5f, 22.5f, 24.5f, 1.1f},  // back foot
};
static const float HEAD_X = 10.0f, HEAD_Y = 6.0f, HEAD_R = 3.4f;

static float seg_dist(float px, float py, const Capsule& c)
{
    float dx = c.x1 - c.x0, dy = c.y1 - c.y0;
    float t = ((px - c.x0) * dx + (py - c.y0) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    float ex = c.x0 + t * dx - px, ey = c.y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// How far inside the figure a point is: negative inside, in figure units.
static float figure_distance(float x, float y)
{
    float d = std::sqrt((x - HEAD_X) * (x - HEAD_X) + (y - HEAD_Y) * (y - HEAD_Y)) - HEAD_R;
    for (const Capsule& c : FIGURE)
        d = std::fmin(d, seg_dist(x, y, c) - c.r);
    return d;
}

// An icon of w x h pixels: the figure filled with `fill`, ringed by a light
// outline, transparent elsewhere; 4x4 samples a pixel.
static std::vector<uint32_t> icon(int w, int h, float scale, float ox, float oy, const unsigned char fill[3])
{
    std::vector<uint32_t> px((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int in = 0, ring = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float fx = (x + (sx + 0.5f) / 4 - ox) / scale, fy = (y + (sy + 0.5f) / 4 - oy) / scale;
                    float d = figure_distance(fx, fy);
                    if (d <= 0)
                        ++in;
                    else if (d <= 1.0f / scale)
                        ++ring;
                }
            float a = (in + ring) / 16.0f;
            float f = in + ring > 0 ? (float)in / (in + ring) : 0.0f;
            unsigned r = (unsigned)(fill[0] * f + 245 * (1 - f));
            unsigned g = (unsigned)(fill[1] * f + 245 * (1 - f));
            unsigned b = (unsigned)(fill[2] * f + 240 * (1 - f));
            px[(size_t)y * w + x] = ((unsigned)(a * 255 + 0.5f) << 24) | (r << 16) | (g << 8) | b;
        }
    return px;
}

static bool write_jpeg(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb)
{
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = (JDIMENSION)w;
    c.image_height = (JDIMENSION)h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = (JSAMPROW)&rgb[(size_t)c.next_scanline * w * 3];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    bool ok = std::fclose(f) == 0;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

static float mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

static float smooth(float e0, float e1, float x)
{
    float t = (x - e0) / (e1 - e0);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

// The title picture, sampled 3x3 a pixel.
static std::vector<unsigned char> title(int w, int h)
{
    const float horizon = 430.0f, vx = 600.0f;  // vanishing point of the road
    struct Runner {
        float x, y, scale;
        float r, g, b;
    } runners[] = {
        {590, 468, 2.2f, 40, 70, 150},
        {470, 500, 3.6f, 170, 40, 40},
        {400, 610, 5.6f, 30, 110, 70},
    };
    std::vector<unsigned char> rgb((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[3] = {0, 0, 0};
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    float fx = x + (sx + 0.5f) / 3, fy = y + (sy + 0.5f) / 3;
                    float c[3];
                    if (fy < horizon) {
                        // Sky: near white along the top, blue towards the hills.
                        float t = fy / horizon;
                        c[0] = mix(246, 150, t);
                        c[1] = mix(250, 198, t);
                        c[2] = mix(255, 238, t);
                        // Two soft hills.
                        float hill = horizon - 70 * std::exp(-std::pow((fx - 220) / 260, 2)) -
                                     45 * std::exp(-std::pow((fx - 860) / 200, 2));
                        if (fy > hill) {
                            float s = smooth(hill, hill + 2, fy);
                            c[0] = mix(c[0], 110, s);
                            c[1] = mix(c[1], 160, s);
                            c[2] = mix(c[2], 105, s);
                        }
                    } else {
                        // Fields, and the road narrowing to the vanishing point.
                        float depth = (fy - horizon) / (h - horizon);
                        c[0] = mix(120, 150, depth);
                        c[1] = mix(170, 195, depth);
                        c[2] = mix(100, 110, depth);
                        float half = 8 + 520 * depth;
                        float centre = vx - 260 * depth;
                        float d = std::fabs(fx - centre);
                        if (d < half) {
                            c[0] = c[1] = c[2] = mix(150, 120, depth);
                            // Dashed centre line.
                            float line = 1 + 5 * depth;
                            float dash = std::fmod(std::log(depth + 0.02f) * 9.0f + 100.0f, 2.0f);
                            if (d < line && dash < 1.0f)
                                c[0] = c[1] = c[2] = 235;
                        }
                    }
                    for (const Runner& r : runners) {
                        float ux = (fx - r.x) / r.scale + 12, uy = (fy - r.y) / r.scale + 32;
                        // Facing right, the way the road runs into the picture.
                        if (ux > -2 && ux < 26 && uy > -2 && uy < 34 && figure_distance(24 - ux, uy) <= 0) {
                            c[0] = r.r;
                            c[1] = r.g;
                            c[2] = r.b;
                        }
                    }
                    // The light band at the bottom, where the title text lies.
                    if (fy > 680) {
                        float s = 0.85f * smooth(680, 692, fy);
                        c[0] = mix(c[0], 250, s);
                        c[1] = mix(c[1], 248, s);
                        c[2] = mix(c[2], 240, s);
                    }
                    for (int k = 0; k < 3; ++k)
                        acc[k] += c[k];
                }
            for (int k = 0; k < 3; ++k)
                rgb[((size_t)y * w + x) * 3 + k] = (unsigned char)(acc[k] / 9 + 0.5f);
        }
    return rgb;
}

// Lays the logo over the picture with the game's own 40-px font.
static void draw_logo(std::vector<unsigned char>& rgb, int w, int h)
{
    if (DxLib_Init() != 0)
        return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &rgb[((size_t)y * w + x) * 3];
            g_framebuffer[y][x] = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
        }
    int font = CreateFontToHandle(nullptr, 40, 3);
    DrawStringToHandle(460, 698, "コリマル", GetColor(0, 0, 0), font);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[((size_t)y * w + x) * 3];
            uint32_t c = g_framebuffer[y][x];
            p[0] = (unsigned char)(c >> 16);
            p[1] = (unsigned char)(c >> 8);
            p[2] = (unsigned char)c;
        }
    DeleteFontToHandle(font);
    DxLib_End();
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures ASSETS_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    const unsigned char navy[3] = {30, 50, 130};
    std::vector<unsigned char> picture = title(1024, 768);
    draw_logo(picture, 1024, 768);
    bool ok = png_write_bgra(dir + "/gazou/hito.png", 24, 32, icon(24, 32, 1.0f, 0.0f, 0.0f, navy).data()) &&
              png_write_bgra(dir + "/gazou/hito16.png", 16, 16, icon(16, 16, 0.5f, 2.0f, 0.0f, navy).data()) &&
              write_jpeg(dir + "/title.jpg", 1024, 768, picture);
    if (!ok) {
        std::fprintf(stderr, "make_pictures: cannot write into %s (does %s/gazou exist?)\n", dir.c_str(),
                     dir.c_str());
        return 1;
    }
    return 0;
}
