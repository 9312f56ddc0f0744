// 2-D drawing into the software framebuffer: clear, flip with 60 Hz pacing,
// colours, boxes, lines and ovals. Everything is clipped to the screen.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

static double s_next_flip_ms = 0.0;

int ClearDrawScreen()
{
    // One row of the far value, copied down the depth buffer: whole-row
    // copies stay quick in a build without optimisation too.
    static float far_row[SCREEN_W];
    if (far_row[0] != DEPTH_FAR)
        for (float& d : far_row)
            d = DEPTH_FAR;
    std::memset(g_framebuffer, 0, sizeof g_framebuffer);
    for (int y = 0; y < SCREEN_H; ++y)
        std::memcpy(g_depthbuffer[y], far_row, sizeof far_row);
    return 0;
}

static uint64_t s_last_flip_ms = 0;

long long platform_since_flip_ms()
{
    return (long long)(platform_now_ms() - s_last_flip_ms);
}

int ScreenFlip()
{
    backend_present();
    // Pace to 60 Hz: a flip comes at the earliest 1/60 s after the one before.
    double now = (double)platform_now_ms();
    if (now < s_next_flip_ms) {
        unsigned wait = (unsigned)(s_next_flip_ms - now);
        if (wait > 0)
            backend_sleep(wait);
        s_next_flip_ms += 1000.0 / 60.0;
    } else {
        s_next_flip_ms = now + 1000.0 / 60.0;
    }
    s_last_flip_ms = platform_now_ms();
    return 0;
}

static int clamp255(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

unsigned GetColor(int r, int g, int b)
{
    return ((unsigned)clamp255(r) << 16) | ((unsigned)clamp255(g) << 8) | (unsigned)clamp255(b);
}

COLOR_F GetColorF(float r, float g, float b, float a)
{
    COLOR_F c = {r, g, b, a};
    return c;
}

// Fills x1 <= x < x2, y1 <= y < y2.
static void fill_rect(int x1, int y1, int x2, int y2, uint32_t color)
{
    if (x1 < 0)
        x1 = 0;
    if (y1 < 0)
        y1 = 0;
    if (x2 > SCREEN_W)
        x2 = SCREEN_W;
    if (y2 > SCREEN_H)
        y2 = SCREEN_H;
    if (x1 >= x2 || y1 >= y2)
        return;
    for (int y = y1; y < y2; ++y) {
        uint32_t* p = &g_framebuffer[y][x1];
        for (int n = x2 - x1; n > 0; --n)
            *p++ = color;
    }
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned color, int fill)
{
    color &= 0xFFFFFF;
    if (x1 >= x2 || y1 >= y2)
        return 0;
    if (fill) {
        fill_rect(x1, y1, x2, y2, color);
        return 0;
    }
    fill_rect(x1, y1, x2, y1 + 1, color);
    fill_rect(x1, y2 - 1, x2, y2, color);
    fill_rect(x1, y1, x1 + 1, y2, color);
    fill_rect(x2 - 1, y1, x2, y2, color);
    return 0;
}

// A line from (x1,y1) up to but not including (x2,y2); thicker lines stamp a
// square of the thickness at every point.
int DrawLine(int x1, int y1, int x2, int y2, unsigned color, int thickness)
{
    color &= 0xFFFFFF;
    if (thickness < 1)
        thickness = 1;
    int lo = -(thickness - 1) / 2;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    // Guard against absurd coordinates that would take forever.
    if (dx > 1 << 20 || -dy > 1 << 20)
        return -1;
    while (x != x2 || y != y2) {
        if (thickness == 1) {
            if ((unsigned)x < SCREEN_W && (unsigned)y < SCREEN_H)
                g_framebuffer[y][x] = color;
        } else {
            fill_rect(x + lo, y + lo, x + lo + thickness, y + lo + thickness, color);
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return 0;
}

// Half width of an ellipse of radii rx, ry at row offset dy; -1 outside.
static int ellipse_half_width(int rx, int ry, int dy)
{
    if (rx < 0 || ry < 0 || dy < -ry || dy > ry)
        return -1;
    if (ry == 0)
        return rx;
    double t = 1.0 - ((double)dy * dy) / ((double)ry * ry);
    return (int)std::floor(rx * std::sqrt(t < 0 ? 0 : t) + 0.5);
}

int DrawOval(int x, int y, int rx, int ry, unsigned color, int fill, int thickness)
{
    color &= 0xFFFFFF;
    if (rx < 0 || ry < 0 || rx > 1 << 16 || ry > 1 << 16)
        return -1;
    if (thickness < 1)
        thickness = 1;
    int irx = rx - thickness, iry = ry - thickness;
    for (int dy = -ry; dy <= ry; ++dy) {
        int row = y + dy;
        if (row < 0 || row >= SCREEN_H)
            continue;
        int w = ellipse_half_width(rx, ry, dy);
        if (fill || irx < 0 || iry < 0) {
            fill_rect(x - w, row, x + w + 1, row + 1, color);
            continue;
        }
        int iw = ellipse_half_width(irx, iry, dy);
        if (iw < 0) {
            fill_rect(x - w, row, x + w + 1, row + 1, color);
        } else {
            fill_rect(x - w, row, x - iw, row + 1, color);
            fill_rect(x + iw + 1, row, x + w + 1, row + 1, color);
        }
    }
    return 0;
}

void saved_rect_take(SavedRect* r, int x, int y, int w, int h)
{
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (x + w > SCREEN_W)
        w = SCREEN_W - x;
    if (y + h > SCREEN_H)
        h = SCREEN_H - y;
    r->x = x;
    r->y = y;
    r->w = w > 0 ? w : 0;
    r->h = h > 0 ? h : 0;
    r->pixels = nullptr;
    if (r->w == 0 || r->h == 0)
        return;
    r->pixels = (uint32_t*)std::malloc((size_t)r->w * r->h * sizeof(uint32_t));
    if (!r->pixels)
        return;
    for (int j = 0; j < r->h; ++j)
        std::memcpy(r->pixels + (size_t)j * r->w, &g_framebuffer[r->y + j][r->x], (size_t)r->w * 4);
}

void saved_rect_restore(const SavedRect* r)
{
    if (!r->pixels)
        return;
    for (int j = 0; j < r->h; ++j)
        std::memcpy(&g_framebuffer[r->y + j][r->x], r->pixels + (size_t)j * r->w, (size_t)r->w * 4);
}

void saved_rect_free(SavedRect* r)
{
    std::free(r->pixels);
    r->pixels = nullptr;
}
