// Triangle rasteriser of the 3-D pass: edge functions over the triangle's
// screen box, depth tested and written per pixel, Gouraud colour, optional
// perspective-correct texture with alpha.
#include <cmath>

#include "platform/internal.h"
#include "platform/render3d.h"

// v truncated to an int within [lo, hi]; NaN gives lo. A model's file can
// hold any float, and a cast of one an int cannot hold is undefined, so the
// float is clamped before it is cast.
static inline int clamp_to_int(float v, int lo, int hi)
{
    if (!(v > (float)lo))
        return lo;
    if (!(v < (float)hi))
        return hi;
    return (int)v;
}

static inline uint32_t pack_rgb(float r, float g, float b)
{
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128; sums above 1, such as colour plus
    // specular, saturate at 255.
    int ir = clamp_to_int(r * 255.0f + 0.5f, 0, 255), ig = clamp_to_int(g * 255.0f + 0.5f, 0, 255),
        ib = clamp_to_int(b * 255.0f + 0.5f, 0, 255);
    return ((uint32_t)ir << 16) | ((uint32_t)ig << 8) | (uint32_t)ib;
}

// A value interpolated over the triangle: v = base + dx * x + dy * y.
struct Plane {
    float base, dx, dy;
};

// Fits the plane through three corner values. inv_area must be 1 over the doubled signed area of
// the same corners in the same order. With corners (0,0), (4,0), (0,2), values 0, 8, 2 and
// inv_area 1/8, dx is 2, dy is 1 and base is 0.
static Plane make_plane(const RasterVertex* a, const RasterVertex* b, const RasterVertex* c, float va, float vb,
                        float vc, float inv_area)
{
    // Gradients from the two edge vectors.
    float e1x = b->x - a->x, e1y = b->y - a->y, e2x = c->x - a->x, e2y = c->y - a->y;
    float d1 = vb - va, d2 = vc - va;
    Plane p;
    p.dx = (d1 * e2y - d2 * e1y) * inv_area;
    p.dy = (d2 * e1x - d1 * e2x) * inv_area;
    p.base = va - p.dx * a->x - p.dy * a->y;
    return p;
}

void raster_triangle(const RasterVertex* a, const RasterVertex* b, const RasterVertex* c, const Texture3D* tex,
                     float alpha)
{
    // Twice the signed area; its sign tells the winding.
    float area = (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
    // Swapping two corners makes the area positive, so both windings are drawn and the inside test
    // needs only one sign.
    if (area < 0.0f) {
        const RasterVertex* t = b;
        b = c;
        c = t;
        area = -area;
    }
    // Written as a negation so that a NaN area is dropped along with slivers, before the division
    // by area.
    if (!(area > 1e-8f))
        return;
    float minx = std::fmin(a->x, std::fmin(b->x, c->x)), maxx = std::fmax(a->x, std::fmax(b->x, c->x));
    float miny = std::fmin(a->y, std::fmin(b->y, c->y)), maxy = std::fmax(a->y, std::fmax(b->y, c->y));
    // Must come before the clamping, which would pull a box wholly off screen onto the border
    // pixels.
    if (maxx < 0.0f || maxy < 0.0f || minx >= (float)SCREEN_W || miny >= (float)SCREEN_H)
        return;
    int x0 = clamp_to_int(std::floor(minx), 0, SCREEN_W - 1), x1 = clamp_to_int(std::ceil(maxx), 0, SCREEN_W - 1);
    int y0 = clamp_to_int(std::floor(miny), 0, SCREEN_H - 1), y1 = clamp_to_int(std::ceil(maxy), 0, SCREEN_H - 1);
    float inv_area = 1.0f / area;

    // Edge functions, positive inside: e0 opposite a, e1 opposite b, e2 opposite c.
    float e0dx = -(c->y - b->y), e0dy = c->x - b->x;
    float e1dx = -(a->y - c->y), e1dy = a->x - c->x;
    float e2dx = -(b->y - a->y), e2dy = b->x - a->x;
    // Pixels are sampled at their centres, hence the half.
    float px = x0 + 0.5f, py = y0 + 0.5f;
    // Full edge values at the first centre of the box; the loops then only add the per-column and
    // per-row steps.
    float e0row = (c->x - b->x) * (py - b->y) - (c->y - b->y) * (px - b->x);
    float e1row = (a->x - c->x) * (py - c->y) - (a->y - c->y) * (px - c->x);
    float e2row = (b->x - a->x) * (py - a->y) - (b->y - a->y) * (px - a->x);

    Plane pz = make_plane(a, b, c, a->z, b->z, c->z, inv_area);
    Plane pr = make_plane(a, b, c, a->r, b->r, c->r, inv_area);
    Plane pg = make_plane(a, b, c, a->g, b->g, c->g, inv_area);
    Plane pb = make_plane(a, b, c, a->b, b->b, c->b, inv_area);

    // Untextured and opaque: the specular is already in the colour.
    bool simple = !tex && alpha >= 1.0f;
    Plane psr = make_plane(a, b, c, a->sr, b->sr, c->sr, inv_area);
    Plane psg = make_plane(a, b, c, a->sg, b->sg, c->sg, inv_area);
    Plane psb = make_plane(a, b, c, a->sb, b->sb, c->sb, inv_area);
    Plane pw = make_plane(a, b, c, a->inv_w, b->inv_w, c->inv_w, inv_area);
    // u over w is linear on screen where u is not, so u * inv_w is interpolated and divided by the
    // interpolated inv_w per pixel. Halfway between u 0 at view z 1 and u 1 at view z 2, that is
    // 0.25 / 0.75, a third rather than a half.
    Plane pu = make_plane(a, b, c, a->u * a->inv_w, b->u * b->inv_w, c->u * c->inv_w, inv_area);
    Plane pv = make_plane(a, b, c, a->v * a->inv_w, b->v * b->inv_w, c->v * c->inv_w, inv_area);
    for (int y = y0; y <= y1; ++y, e0row += e0dy, e1row += e1dy, e2row += e2dy) {
        float e0 = e0row, e1 = e1row, e2 = e2row;
        float fy = y + 0.5f;
        uint32_t* fb = g_framebuffer[y];
        float* db = g_depthbuffer[y];
        for (int x = x0; x <= x1; ++x, e0 += e0dx, e1 += e1dx, e2 += e2dx) {
            // Zero counts as inside, so a centre lying exactly on an edge is drawn.
            if (e0 < 0.0f || e1 < 0.0f || e2 < 0.0f)
                continue;
            float fx = x + 0.5f;
            float z = pz.base + pz.dx * fx + pz.dy * fy;
            // The strict comparison keeps the earlier pixel at equal depth, and its negated form
            // also rejects a NaN depth.
            if (!(z < db[x]) || z < 0.0f || z > 1.0f)
                continue;
            if (simple) {
                db[x] = z;
                fb[x] = pack_rgb(pr.base + pr.dx * fx + pr.dy * fy, pg.base + pg.dx * fx + pg.dy * fy,
                                 pb.base + pb.dx * fx + pb.dy * fy);
                continue;
            }
            float tr = 1.0f, tg = 1.0f, tb = 1.0f, ta = 1.0f;
            if (tex) {
                float w = 1.0f / (pw.base + pw.dx * fx + pw.dy * fy);
                float u = (pu.base + pu.dx * fx + pu.dy * fy) * w;
                float v = (pv.base + pv.dx * fx + pv.dy * fy) * w;
                // Keeping only the fraction repeats the texture: 1.25 and -0.75 both give 0.25.
                float fu = u - std::floor(u), fv = v - std::floor(v);
                // The fraction of a tiny negative coordinate can round up to 1.0, which would
                // index one past the last texel without the clamp.
                int tx = clamp_to_int(fu * tex->w, 0, tex->w - 1), ty = clamp_to_int(fv * tex->h, 0, tex->h - 1);
                uint32_t t = tex->rgba[(size_t)ty * tex->w + tx];
                ta = (t >> 24) / 255.0f;
                tr = ((t >> 16) & 0xFF) / 255.0f;
                tg = ((t >> 8) & 0xFF) / 255.0f;
                tb = (t & 0xFF) / 255.0f;
            }
            float al = ta * alpha;
            // A pixel this faint leaves depth untouched as well, so surfaces behind a texture's
            // clear parts can still be drawn later.
            if (al < 1.0f / 255.0f)
                continue;
            // The specular is added after the texture multiply, so the texture does not tint
            // highlights; the blend below still scales them by al.
            float r = tr * (pr.base + pr.dx * fx + pr.dy * fy) + psr.base + psr.dx * fx + psr.dy * fy;
            float g = tg * (pg.base + pg.dx * fx + pg.dy * fy) + psg.base + psg.dx * fx + psg.dy * fy;
            float bl = tb * (pb.base + pb.dx * fx + pb.dy * fy) + psb.base + psb.dx * fx + psb.dy * fy;
            if (al < 1.0f) {
                uint32_t d = fb[x];
                r = r * al + ((d >> 16) & 0xFF) / 255.0f * (1.0f - al);
                g = g * al + ((d >> 8) & 0xFF) / 255.0f * (1.0f - al);
                bl = bl * al + (d & 0xFF) / 255.0f * (1.0f - al);
            }
            // Blended pixels write depth too, so anything farther away must be drawn first to show
            // through them.
            db[x] = z;
            fb[x] = pack_rgb(r, g, bl);
        }
    }
}
