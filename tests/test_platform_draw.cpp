// Drawing into the headless framebuffer: boxes, lines, ovals, text cells,
// scaled text, images (mirrored, transparent, JPEG), clear and flip.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>
#include <png.h>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/cp932.h"

static uint32_t px(int x, int y)
{
    return g_framebuffer[y][x];
}

struct Ink {
    int x0, y0, x1, y1;  // bounding box of non-black pixels, x1/y1 exclusive; x0 > x1 when none
    int count;
};

static Ink ink_in(int x0, int y0, int x1, int y1)
{
    Ink k = {x1, y1, x0, y0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (g_framebuffer[y][x]) {
                ++k.count;
                if (x < k.x0) k.x0 = x;
                if (y < k.y0) k.y0 = y;
                if (x + 1 > k.x1) k.x1 = x + 1;
                if (y + 1 > k.y1) k.y1 = y + 1;
            }
    return k;
}

static void test_boxes()
{
    ClearDrawScreen();
    unsigned red = GetColor(255, 0, 0);
    CHECK_EQ(red, 0xFF0000u);
    CHECK_EQ(GetColor(300, -5, 128), 0xFF0080u);
    DrawBox(10, 20, 30, 40, red, TRUE);
    // Filled: x1 <= x < x2, y1 <= y < y2.
    CHECK_EQ(px(10, 20), red);
    CHECK_EQ(px(29, 39), red);
    CHECK_EQ(px(30, 39), 0u);
    CHECK_EQ(px(29, 40), 0u);
    CHECK_EQ(px(9, 20), 0u);
    CHECK_EQ(ink_in(0, 0, 100, 100).count, 20 * 20);

    // Outline: the border of the same rectangle.
    ClearDrawScreen();
    DrawBox(100, 100, 110, 105, red, FALSE);
    CHECK_EQ(px(100, 100), red);
    CHECK_EQ(px(109, 104), red);
    CHECK_EQ(px(110, 104), 0u);
    CHECK_EQ(px(105, 102), 0u);  // inside stays empty
    Ink k = ink_in(90, 90, 130, 130);
    CHECK_EQ(k.x0, 100);
    CHECK_EQ(k.x1, 110);
    CHECK_EQ(k.y1, 105);
    CHECK_EQ(k.count, 2 * 10 + 2 * 3);

    // Clipped at every edge, and empty rectangles draw nothing.
    ClearDrawScreen();
    DrawBox(-50, -50, 5, 5, red, TRUE);
    DrawBox(1020, 760, 2000, 2000, red, TRUE);
    DrawBox(50, 50, 50, 60, red, TRUE);
    DrawBox(70, 70, 60, 60, red, TRUE);
    CHECK_EQ(ink_in(0, 0, SCREEN_W, SCREEN_H).count, 25 + 4 * 8);
}

static void test_lines_and_ovals()
{
    unsigned c = GetColor(0, 200, 0);
    ClearDrawScreen();
    DrawLine(10, 10, 20, 10, c);
    CHECK_EQ(px(10, 10), c);
    CHECK_EQ(px(19, 10), c);
    CHECK_EQ(px(20, 10), 0u);  // the end point is not drawn
    DrawLine(50, 50, 60, 60, c);
    CHECK_EQ(px(55, 55), c);
    CHECK_EQ(ink_in(40, 40, 70, 70).count, 10);
    DrawLine(-100, 300, 2000, 300, c, 3);  // thick and clipped
    CHECK_EQ(px(0, 299) & px(1023, 301), c);
    CHECK_EQ(px(500, 302), 0u);

    ClearDrawScreen();
    DrawOval(512, 400, 50, 20, c, TRUE);
    Ink k = ink_in(400, 300, 700, 500);
    CHECK_EQ(k.x0, 462);
    CHECK_EQ(k.x1, 563);
    CHECK_EQ(k.y0, 380);
    CHECK_EQ(k.y1, 421);
    CHECK_EQ(px(512, 400), c);
    // Outline of thickness 1 leaves the middle empty and keeps the same extent.
    ClearDrawScreen();
    DrawOval(512, 400, 50, 20, c, FALSE);
    Ink o = ink_in(400, 300, 700, 500);
    CHECK_EQ(o.x0, k.x0);
    CHECK_EQ(o.x1, k.x1);
    CHECK_EQ(o.y0, k.y0);
    CHECK_EQ(o.y1, k.y1);
    CHECK_EQ(px(512, 400), 0u);
    CHECK_EQ(px(462, 400), c);
    CHECK(o.count < k.count / 4);
    // Mostly off screen: clipped, no crash.
    DrawOval(0, 0, 3000, 3000, c, TRUE);
    CHECK_EQ(px(1023, 767), c);
}

// Glyph ink lies inside its cell: half-width cells size/2, full-width cells size.
static void test_text_cells()
{
    unsigned white = GetColor(255, 255, 255);
    const int sizes[4] = {12, 16, 24, 40};
    for (int size : sizes) {
        int font = CreateFontToHandle(nullptr, size, -1);
        CHECK(font >= 0);
        // Narrow characters get half a cell, wide ones a whole one.
        const char* samples[] = {"W", "g", "j", "|", "_", "M", "監", "督", "ぁ", "（", "＞", "駅"};
        for (const char* s : samples) {
            int cell = std::strlen(s) == 1 ? size / 2 : size;
            ClearDrawScreen();
            DrawStringToHandle(100, 100, s, white, font);
            Ink k = ink_in(60, 60, 200, 200);
            CHECK(k.count > 0);
            int inside = k.x0 >= 100 && k.x1 <= 100 + cell && k.y0 >= 100 && k.y1 <= 100 + size;
            CHECK(inside);
            if (!inside)
                std::fprintf(stderr, "  size %d '%s': ink %d,%d-%d,%d\n", size, s, k.x0, k.y0, k.x1, k.y1);
        }
        DeleteFontToHandle(font);
    }
}

// "AB" drawn at x equals "A" at x plus "B" at x + 8 (16 px); full-width advances 16.
static void test_text_advance()
{
    unsigned c = GetColor(200, 200, 200);
    static uint32_t expected[40][200];
    struct Case {
        const char* whole;
        const char* first;
        const char* second;
        int advance;
    } cases[] = {{"AB", "A", "B", 8}, {"監督", "監", "督", 16}, {"aあ", "a", "あ", 8}, {"駅1", "駅", "1", 16},
                 {"ｱｲ", "ｱ", "ｲ", 8}};
    for (const Case& t : cases) {
        ClearDrawScreen();
        DrawString(100, 100, t.first, c);
        DrawString(100 + t.advance, 100, t.second, c);
        for (int y = 0; y < 40; ++y)
            std::memcpy(expected[y], &g_framebuffer[90 + y][90], sizeof expected[y]);
        ClearDrawScreen();
        DrawString(100, 100, t.whole, c);
        int same = 1;
        for (int y = 0; y < 40; ++y)
            same &= std::memcmp(expected[y], &g_framebuffer[90 + y][90], sizeof expected[y]) == 0;
        CHECK(same);
        if (!same)
            std::fprintf(stderr, "  advance case %s differs\n", t.whole);
    }
    // A formatted string is drawn like its expansion.
    ClearDrawScreen();
    DrawFormatString(0, 0, c, "%d年%s", 12, "監督");
    for (int y = 0; y < 16; ++y)
        std::memcpy(expected[y], g_framebuffer[y], sizeof expected[y]);
    ClearDrawScreen();
    DrawString(0, 0, "12年監督", c);
    int same = 1;
    for (int y = 0; y < 16; ++y)
        same &= std::memcmp(expected[y], g_framebuffer[y], sizeof expected[y]) == 0;
    CHECK(same);
    // A bad handle draws nothing and says so.
    CHECK_EQ(DrawStringToHandle(0, 0, "A", c, 31), -1);
    CHECK_EQ(DrawStringToHandle(0, 0, "A", c, -1), -1);
    // A lone lead byte at the end is drawn as one cell, not read past.
    ClearDrawScreen();
    CHECK_EQ(DrawString(0, 0, "\x82", c), 0);
}

// Thickness 3 (the 40-px banner font) draws bolder strokes on the same cells:
// clearly more ink, every character inside its cell, and the line the same as
// its characters drawn one by one at the plain font's advances.
static void test_thick_text()
{
    unsigned c = GetColor(200, 200, 200);
    const char* line = "SPACEキーでスタート";
    int plain = CreateFontToHandle(nullptr, 40, -1);
    int thick = CreateFontToHandle(nullptr, 40, 3);
    CHECK(plain >= 0 && thick >= 0);
    ClearDrawScreen();
    DrawStringToHandle(20, 100, line, c, plain);
    Ink p = ink_in(0, 60, SCREEN_W, 200);
    ClearDrawScreen();
    DrawStringToHandle(20, 100, line, c, thick);
    Ink t = ink_in(0, 60, SCREEN_W, 200);
    CHECK(t.count * 10 > p.count * 13);
    CHECK(t.x0 >= 20 && t.y0 >= 100 && t.y1 <= 140);
    CHECK(t.x1 <= 20 + (int)std::strlen(line) * 20);
    if (t.count * 10 <= p.count * 13)
        std::fprintf(stderr, "  thick ink %d, plain %d\n", t.count, p.count);

    // Each character alone: inside its cell; together they make up the line.
    static uint32_t whole[40][SCREEN_W], pieces[40][SCREEN_W];
    std::memcpy(whole, &g_framebuffer[100][0], sizeof whole);
    std::memset(pieces, 0, sizeof pieces);
    int x = 20;
    for (const unsigned char* q = (const unsigned char*)line; *q;) {
        int n = is_lead(*q) ? 2 : 1;
        char one[3] = {(char)q[0], n == 2 ? (char)q[1] : '\0', '\0'};
        ClearDrawScreen();
        DrawStringToHandle(x, 100, one, c, thick);
        Ink k = ink_in(0, 60, SCREEN_W, 200);
        int inside = k.x0 >= x && k.x1 <= x + n * 20 && k.y0 >= 100 && k.y1 <= 140;
        CHECK(inside);
        if (!inside)
            std::fprintf(stderr, "  '%s' at %d: ink %d-%d\n", one, x, k.x0, k.x1);
        for (int y = 0; y < 40; ++y)
            std::memcpy(&pieces[y][x], &g_framebuffer[100 + y][x], sizeof(uint32_t) * n * 20);
        x += n * 20;
        q += n;
    }
    CHECK(std::memcmp(whole, pieces, sizeof whole) == 0);
    DeleteFontToHandle(plain);
    DeleteFontToHandle(thick);
}

static void test_scaled_text()
{
    unsigned c = GetColor(200, 200, 200);
    int f40 = CreateFontToHandle(nullptr, 40, 3);
    ClearDrawScreen();
    DrawStringToHandle(100, 100, "漢", c, f40);
    Ink one = ink_in(50, 50, 300, 300);
    ClearDrawScreen();
    DrawExtendStringToHandle(100, 100, 2.0, 2.0, "漢", c, f40);
    Ink two = ink_in(50, 50, 300, 300);
    CHECK(two.x0 >= 100 && two.y0 >= 100);
    CHECK(two.x1 <= 180 && two.y1 <= 180);
    int w1 = one.x1 - one.x0, w2 = two.x1 - two.x0;
    CHECK(w2 >= 2 * w1 - 2 && w2 <= 2 * w1 + 2);
    CHECK(two.count > 3 * one.count && two.count < 5 * one.count);
    // Shrunk: a half scale puts six characters into 120 px.
    ClearDrawScreen();
    DrawExtendStringToHandle(0, 0, 0.5, 0.5, "漢を魅せろ！", c, f40);
    Ink half = ink_in(0, 0, 400, 100);
    CHECK(half.x1 <= 120 && half.y1 <= 20);
    CHECK_EQ(DrawExtendStringToHandle(0, 0, 0.0, 1.0, "A", c, f40), -1);
    DeleteFontToHandle(f40);
}

static std::string tmp_path(const char* name)
{
    const char* dir = std::getenv("KORI_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

// 4x2 PNG: left column opaque red, right column fully transparent, the rest half-alpha blue.
static void write_test_png(const std::string& path)
{
    uint32_t pix[8];
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            pix[y * 4 + x] = x == 0 ? 0xFFFF0000u : x == 3 ? 0x0000FF00u : 0x800000FFu;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = 4;
    img.height = 2;
    img.format = PNG_FORMAT_BGRA;
    CHECK(png_image_write_to_file(&img, path.c_str(), 0, pix, 0, nullptr));
}

static void write_test_jpeg(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    CHECK(f != nullptr);
    if (!f)
        return;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = 16;
    c.image_height = 8;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    unsigned char row[16 * 3];
    for (int x = 0; x < 16; ++x) {
        row[x * 3] = 0;
        row[x * 3 + 1] = 200;
        row[x * 3 + 2] = 0;
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW r[1] = {row};
        jpeg_write_scanlines(&c, r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

static int near(uint32_t a, uint32_t b, int tol)
{
    for (int s = 0; s < 24; s += 8) {
        int d = (int)((a >> s) & 255) - (int)((b >> s) & 255);
        if (d > tol || d < -tol)
            return 0;
    }
    return 1;
}

static void test_images()
{
    std::string png = tmp_path("test_platform_draw.png");
    std::string jpg = tmp_path("test_platform_draw.jpg");
    write_test_png(png);
    write_test_jpeg(jpg);

    int g = LoadGraph(png.c_str());
    CHECK(g >= 0);
    ClearDrawScreen();
    DrawBox(0, 0, 100, 100, GetColor(0, 100, 0), TRUE);
    DrawTurnGraph(10, 10, g, TRUE);
    // Mirrored: the red column lands on the right, the transparent one on the left.
    CHECK_EQ(px(13, 10), 0xFF0000u);
    CHECK_EQ(px(10, 10), 0x006400u);  // transparent: the background stays
    CHECK(near(px(11, 11), 0x003280u, 2));  // half blue over dark green
    CHECK_EQ(px(14, 10), 0x006400u);
    // Without transparency the alpha is ignored.
    DrawTurnGraph(30, 10, g, FALSE);
    CHECK_EQ(px(30, 10), 0x00FF00u);  // the transparent pixel's own colour is drawn
    CHECK_EQ(DeleteGraph(g), 0);
    CHECK_EQ(DeleteGraph(g), -1);
    CHECK_EQ(DrawTurnGraph(0, 0, g, TRUE), -1);

    ClearDrawScreen();
    CHECK_EQ(LoadGraphScreen(500, 600, jpg.c_str(), FALSE), 0);
    CHECK(near(px(500, 600), 0x00C800u, 6));
    CHECK(near(px(515, 607), 0x00C800u, 6));
    CHECK_EQ(px(516, 607), 0u);
    CHECK_EQ(LoadGraphScreen(0, 0, "no/such/title.jpg", FALSE), -1);
    CHECK_EQ(LoadGraph("no/such/hito.png"), -1);

    // A truncated PNG and a file that is no image are refused, not crashed on.
    std::string bad = tmp_path("test_platform_draw_bad.png");
    FILE* in = std::fopen(png.c_str(), "rb");
    FILE* out = std::fopen(bad.c_str(), "wb");
    char buf[40];
    size_t n = in ? std::fread(buf, 1, sizeof buf, in) : 0;
    if (out)
        std::fwrite(buf, 1, n, out);
    if (in)
        std::fclose(in);
    if (out)
        std::fclose(out);
    CHECK_EQ(LoadGraph(bad.c_str()), -1);
    CHECK_EQ(LoadGraph(__FILE__), -1);
    std::remove(png.c_str());
    std::remove(jpg.c_str());
    std::remove(bad.c_str());
}

static void test_clear_flip_and_png()
{
    DrawBox(0, 0, SCREEN_W, SCREEN_H, GetColor(1, 2, 3), TRUE);
    g_depthbuffer[5][5] = 0.5f;
    ScreenFlip();
    CHECK_EQ(px(700, 700), 0x010203u);  // the back buffer survives a flip
    ClearDrawScreen();
    CHECK_EQ(px(700, 700), 0u);
    CHECK(g_depthbuffer[5][5] == DEPTH_FAR);

    DrawBox(3, 4, 5, 6, GetColor(9, 8, 7), TRUE);
    std::string shot = tmp_path("test_platform_draw_shot.png");
    CHECK_EQ(headless_save_png(shot.c_str()), 0);
    int g = LoadGraph(shot.c_str());
    CHECK(g >= 0);
    ClearDrawScreen();
    DrawTurnGraph(0, 0, g, TRUE);
    CHECK_EQ(px(SCREEN_W - 1 - 3, 4), 0x090807u);
    DeleteGraph(g);
    std::remove(shot.c_str());
}

static void test_rand_and_copy()
{
    platform_seed_rand(42);
    int a[20];
    for (int& v : a)
        v = GetRand(1000);
    platform_seed_rand(42);
    int same = 1;
    for (int v : a)
        same &= (GetRand(1000) == v);
    CHECK(same);
    CHECK_EQ(GetRand(0), 0);
    CHECK_EQ(GetRand(-7), 0);
    int seen[4] = {0, 0, 0, 0}, bad = 0;
    for (int i = 0; i < 4000; ++i) {
        int v = GetRand(3);
        if (v < 0 || v > 3)
            ++bad;
        else
            ++seen[v];
    }
    CHECK_EQ(bad, 0);
    for (int s : seen)
        CHECK(s > 850 && s < 1150);
    CHECK(GetRand(2147483647) >= 0);

    std::string src = tmp_path("test_platform_copy_src.dat"), dst = tmp_path("test_platform_copy_dst.dat");
    FILE* f = std::fopen(src.c_str(), "wb");
    std::fputs("new", f);
    std::fclose(f);
    f = std::fopen(dst.c_str(), "wb");
    std::fputs("older text", f);
    std::fclose(f);
    CHECK(CopyFileA(src.c_str(), dst.c_str(), FALSE) != 0);
    char buf[32] = {0};
    f = std::fopen(dst.c_str(), "rb");
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    CHECK_EQ(n, (size_t)3);
    CHECK(std::strcmp(buf, "new") == 0);
    CHECK_EQ(CopyFileA(src.c_str(), dst.c_str(), TRUE), 0);
    std::remove(src.c_str());
    CHECK_EQ(CopyFileA(src.c_str(), dst.c_str(), FALSE), 0);  // missing source: quietly nothing
    f = std::fopen(dst.c_str(), "rb");
    CHECK(f != nullptr);
    if (f)
        std::fclose(f);
    std::remove(dst.c_str());
}

int main()
{
    CHECK_EQ(SetGraphMode(1024, 768, 16, 60), 0);
    CHECK_EQ(DxLib_Init(), 0);
    test_boxes();
    test_lines_and_ovals();
    test_text_cells();
    test_text_advance();
    test_thick_text();
    test_scaled_text();
    test_images();
    test_clear_flip_and_png();
    test_rand_and_copy();
    DxLib_End();
    return check_summary();
}
