// Fonts: IPA Gothic found through fontconfig, rendered by FreeType into a
// per-font glyph cache, drawn as CP932 text onto fixed cells (half-width
// characters size/2 wide, full-width ones size wide). A thickness above 0
// emboldens the strokes in proportion; the default (-1) draws the face as it
// is. The cells stay the same either way.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/text_codec.h"

// Draws CP932 text into g_framebuffer with glyphs that are rasterized on first use. The drawing
// functions end in draw_text, which decodes one character at a time, gets its coverage bitmap from
// glyph_of and hands it to put_glyph or put_glyph_scaled. A font handle is an index into s_fonts,
// and all fonts load the one file found by look_up_font. Cached glyphs live until their font is
// deleted, and font_shutdown deletes the fonts before it closes FreeType.
enum { MAX_FONTS = 32, GLYPH_PAGES = 0x110000 >> 8 };

struct Glyph {
    short left, top;  // bitmap offset from the cell's top-left corner
    // Size after trimming to the cell; w is also the row stride of alpha.
    short w, h;
    // Owned w * h coverage bytes, 0 to 255; null for a blank glyph or one that could not be
    // loaded.
    unsigned char* alpha;
    // Set at the first attempt, even a failed one, so a bad glyph is not retried at every draw.
    unsigned char loaded;
};

struct Font {
    int in_use;
    int size;
    int embolden;  // FreeType's stroke widening in 1/64 px, 0 for the face as it is
    int ascent;    // baseline below the cell top
    FT_Face face;
    // Indexed by code point >> 8 and allocated on demand: U+3042 is entry 0x42 of page 0x30.
    Glyph* pages[GLYPH_PAGES];
};

static FT_Library s_ft = nullptr;
static char s_font_path[1024];
static int s_font_looked_up = 0;
static Font s_fonts[MAX_FONTS];
static int s_default_font = -1;

static void look_up_font()
{
    if (s_font_looked_up)
        return;
    // Set before the search, so a failed search is not repeated until font_shutdown clears the
    // flag.
    s_font_looked_up = 1;
    s_font_path[0] = 0;
    int japanese = 0;
    if (FcInit()) {
        FcPattern* pat = FcNameParse((const FcChar8*)"IPAGothic");
        if (pat) {
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult res;
            FcPattern* match = FcFontMatch(nullptr, pat, &res);
            // Fontconfig returns the closest font it has, which need not be the one named, hence
            // the character check below.
            if (match) {
                FcChar8* file = nullptr;
                FcCharSet* cs = nullptr;
                // The string belongs to match, so it is copied before the pattern is destroyed.
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                    std::snprintf(s_font_path, sizeof s_font_path, "%s", (const char*)file);
                // A face that holds kana and kanji counts as Japanese.
                if (FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch)
                    japanese = FcCharSetHasChar(cs, 0x3042) && FcCharSetHasChar(cs, 0x65E5);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pat);
        }
    }
    // The fixed path replaces the match only if the file opens; otherwise a non-Japanese match
    // stays in use.
    if (!japanese) {
        const char* fixed = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
        FILE* f = std::fopen(fixed, "rb");
        if (f) {
            std::fclose(f);
            std::snprintf(s_font_path, sizeof s_font_path, "%s", fixed);
            japanese = 1;
        }
    }
    if (!japanese)
        std::fprintf(stderr, "korimaru2: no Japanese font (IPAGothic) found; text uses %s\n",
                     s_font_path[0] ? s_font_path : "nothing");
}

// Only size and thickness count here; the name and the other arguments are ignored. Returns the
// slot index, or -1 for a size outside 1 to 256, no font file, a FreeType failure or a full table.
int CreateFontToHandle(const char*, int size, int thickness, int, int, int, int, int)
{
    if (size <= 0 || size > 256)
        return -1;
    look_up_font();
    if (!s_font_path[0])
        return -1;
    if (!s_ft && FT_Init_FreeType(&s_ft) != 0) {
        s_ft = nullptr;
        return -1;
    }
    for (int i = 0; i < MAX_FONTS; ++i) {
        Font* f = &s_fonts[i];
        if (f->in_use)
            continue;
        // Clears the page pointers; in_use stays 0 until the face is open, so a failure leaves the
        // slot free.
        std::memset(f, 0, sizeof *f);
        if (FT_New_Face(s_ft, s_font_path, 0, &f->face) != 0)
            return -1;
        FT_Set_Pixel_Sizes(f->face, 0, (FT_UInt)size);
        f->in_use = 1;
        f->size = size;
        // Each step of thickness (up to 9) widens the strokes by 1/72 of the
        // size: thickness 3 gives a 40-px font 1.7 px more ink across a stroke.
        int steps = thickness > 9 ? 9 : thickness;
        // For that example, 3 * 40 * 64 / 72 gives 106 in 1/64 px. A thickness of 0 or below gives
        // 0.
        f->embolden = steps > 0 ? steps * size * 64 / 72 : 0;
        long asc = f->face->ascender, desc = -f->face->descender;
        // Splits the cell in the ratio of ascender to descender, rounded to nearest: size 16 with
        // 880 and 120 gives (14080 + 500) / 1000 = 14. FreeType's descender is normally negative,
        // hence the sign change above.
        f->ascent = (asc + desc > 0) ? (int)((size * asc + (asc + desc) / 2) / (asc + desc)) : size;
        return i;
    }
    return -1;
}

int DeleteFontToHandle(int font)
{
    if (font < 0 || font >= MAX_FONTS || !s_fonts[font].in_use)
        return -1;
    Font* f = &s_fonts[font];
    for (int p = 0; p < GLYPH_PAGES; ++p) {
        if (!f->pages[p])
            continue;
        // Pages come zeroed from calloc, so entries never loaded hold null, which free accepts.
        for (int i = 0; i < 256; ++i)
            std::free(f->pages[p][i].alpha);
        std::free(f->pages[p]);
    }
    FT_Done_Face(f->face);
    std::memset(f, 0, sizeof *f);
    // Lets font_default_handle create a new default font at its next call.
    if (font == s_default_font)
        s_default_font = -1;
    return 0;
}

void font_shutdown()
{
    // Faces must go first, because FT_Done_FreeType destroys the library they belong to.
    for (int i = 0; i < MAX_FONTS; ++i)
        if (s_fonts[i].in_use)
            DeleteFontToHandle(i);
    if (s_ft)
        FT_Done_FreeType(s_ft);
    s_ft = nullptr;
    if (s_font_looked_up)
        FcFini();
    s_font_looked_up = 0;
}

int font_default_handle()
{
    // A failed creation leaves -1 here, so the next call tries again.
    if (s_default_font < 0)
        s_default_font = CreateFontToHandle(nullptr, 16, -1);
    return s_default_font;
}

// Returns null for a code point out of range or when a page cannot be allocated; otherwise a glyph
// whose alpha may still be null. The cell matters only at the first load, since later calls return
// the cached bitmap.
static const Glyph* glyph_of(Font* f, uint32_t cp, int cell)
{
    if (cp >= 0x110000)
        return nullptr;
    // A reference, so the page allocated below is stored in the font itself.
    Glyph*& page = f->pages[cp >> 8];
    if (!page) {
        page = (Glyph*)std::calloc(256, sizeof(Glyph));
        if (!page)
            return nullptr;
    }
    Glyph* g = &page[cp & 0xFF];
    if (g->loaded)
        return g;
    g->loaded = 1;
    FT_GlyphSlot slot = f->face->glyph;
    // Widening works on outlines only, so the glyph is loaded unrendered and without embedded
    // bitmaps, emboldened, and then rendered.
    if (f->embolden) {
        if (FT_Load_Char(f->face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
            slot->format != FT_GLYPH_FORMAT_OUTLINE ||
            FT_Outline_Embolden(&slot->outline, f->embolden) != 0 ||
            FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0)
            return g;
    } else if (FT_Load_Char(f->face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        return g;
    }
    const FT_Bitmap* bm = &slot->bitmap;
    if (bm->width == 0 || bm->rows == 0)
        return g;
    g->w = (short)bm->width;
    g->h = (short)bm->rows;
    // Ink stays inside the cell: descenders and underlines that would poke out
    // below (or sideways) are moved in by a pixel or two; a glyph wider than
    // its cell (a few emboldened ones, by a pixel or two) loses its outer columns.
    int skip_x = 0;
    // Trims both sides evenly: a width of 22 in a cell of 20 gives skip_x 1, dropping the first
    // and last columns.
    if (g->w > cell) {
        skip_x = (g->w - cell) / 2;
        g->w = (short)cell;
    }
    // bitmap_top counts upwards from the baseline. With size 16 and ascent 14, a bitmap_top of 11
    // and 15 rows give top 3, ending at 18, so top moves up to 1.
    int top = f->ascent - slot->bitmap_top, left = slot->bitmap_left;
    if (top + g->h > f->size)
        top = f->size - g->h;
    if (left + g->w > cell)
        left = cell - g->w;
    // Clamped after the shift, so a glyph taller than the cell starts at its top and loses rows at
    // the bottom.
    g->top = (short)(top < 0 ? 0 : top);
    g->left = (short)(left < 0 ? 0 : left);
    if (g->top + g->h > f->size)
        g->h = (short)(f->size - g->top);  // taller than the cell: the bottom rows go
    g->alpha = (unsigned char*)std::malloc((size_t)g->w * g->h);
    if (!g->alpha) {
        g->w = g->h = 0;
        return g;
    }
    // The slot's bitmap is overwritten by the face's next load, so the pixels are copied out.
    // Source rows are pitch bytes apart, which can differ from the width.
    for (int y = 0; y < g->h; ++y) {
        const unsigned char* row = bm->buffer + (ptrdiff_t)y * bm->pitch;
        for (int x = 0; x < g->w; ++x) {
            int bx = x + skip_x;
            unsigned char a;
            // Monochrome bitmaps pack eight pixels to a byte, the leftmost in the highest bit.
            if (bm->pixel_mode == FT_PIXEL_MODE_MONO)
                a = (row[bx >> 3] & (0x80 >> (bx & 7))) ? 255 : 0;
            else
                a = row[bx];
            g->alpha[y * g->w + x] = a;
        }
    }
    return g;
}

static void put_glyph(const Glyph* g, int cx, int cy, uint32_t color)
{
    int x0 = cx + g->left, y0 = cy + g->top;
    for (int y = 0; y < g->h; ++y) {
        int py = y0 + y;
        if (py < 0 || py >= SCREEN_H)
            continue;
        const unsigned char* a = g->alpha + y * g->w;
        uint32_t* row = g_framebuffer[py];
        for (int x = 0; x < g->w; ++x) {
            unsigned v = a[x];
            if (!v)
                continue;
            int px = x0 + x;
            if (px < 0 || px >= SCREEN_W)
                continue;
            // Full coverage writes the colour directly; only partly covered pixels need blending.
            row[px] = v == 255 ? color : blend_pixel(row[px], color, v);
        }
    }
}

// The glyph scaled by (sx, sy) around the cell's top-left corner, sampled nearest.
static void put_glyph_scaled(const Glyph* g, double cx, int cy, double sx, double sy, uint32_t color)
{
    // Rounded outwards so partly covered edge pixels are visited; the range checks below drop
    // those that map outside the bitmap.
    int dx0 = (int)std::floor(g->left * sx), dx1 = (int)std::ceil((g->left + g->w) * sx);
    int dy0 = (int)std::floor(g->top * sy), dy1 = (int)std::ceil((g->top + g->h) * sy);
    int ox = (int)std::floor(cx);
    for (int dy = dy0; dy < dy1; ++dy) {
        int py = cy + dy;
        if (py < 0 || py >= SCREEN_H)
            continue;
        // Maps the centre of a target pixel back to a source row: with sy 2 and top 3, dy 7 gives
        // floor(3.75) - 3 = row 0, and dy 8 gives row 1.
        int sy_ = (int)std::floor((dy + 0.5) / sy) - g->top;
        if (sy_ < 0 || sy_ >= g->h)
            continue;
        for (int dx = dx0; dx < dx1; ++dx) {
            int px = ox + dx;
            if (px < 0 || px >= SCREEN_W)
                continue;
            int sx_ = (int)std::floor((dx + 0.5) / sx) - g->left;
            if (sx_ < 0 || sx_ >= g->w)
                continue;
            unsigned v = g->alpha[sy_ * g->w + sx_];
            if (v)
                g_framebuffer[py][px] = v == 255 ? color : blend_pixel(g_framebuffer[py][px], color, v);
        }
    }
}

static Font* font_at(int font)
{
    if (font < 0 || font >= MAX_FONTS || !s_fonts[font].in_use)
        return nullptr;
    return &s_fonts[font];
}

static int draw_text(int x, int y, double sx, double sy, const char* text, unsigned color, int font)
{
    Font* f = font_at(font);
    if (!f || !text)
        return -1;
    color &= 0xFFFFFF;
    const unsigned char* p = (const unsigned char*)text;
    int scaled = (sx != 1.0 || sy != 1.0);
    // Kept fractional so rounding does not add up along the line: steps of 10.4 draw at 0, 10, 20
    // and 31.
    double pen = x;
    while (*p) {
        const unsigned char* start = p;
        uint32_t cp = cp932_decode(&p);
        // The number of bytes consumed picks the cell, not the glyph: at size 16, one byte takes 8
        // pixels and two bytes take 16.
        int cell = (p - start == 2) ? f->size : f->size / 2;
        // Spaces and control characters draw nothing but still advance the pen, so a newline does
        // not start a new line.
        if (cp > ' ') {
            const Glyph* g = glyph_of(f, cp, cell);
            if (g && g->alpha) {
                if (scaled)
                    put_glyph_scaled(g, pen, y, sx, sy, color);
                else
                    put_glyph(g, (int)pen, y, color);
            }
        }
        pen += cell * sx;
    }
    return 0;
}

int DrawStringToHandle(int x, int y, const char* text, unsigned color, int font, unsigned, int)
{
    return draw_text(x, y, 1.0, 1.0, text, color, font);
}

int DrawFormatStringToHandle(int x, int y, unsigned color, int font, const char* format, ...)
{
    // Longer results are cut to 4095 bytes plus the terminator.
    char buf[4096];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    return draw_text(x, y, 1.0, 1.0, buf, color, font);
}

int DrawString(int x, int y, const char* text, unsigned color, unsigned)
{
    return draw_text(x, y, 1.0, 1.0, text, color, font_default_handle());
}

int DrawFormatString(int x, int y, unsigned color, const char* format, ...)
{
    char buf[4096];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    return draw_text(x, y, 1.0, 1.0, buf, color, font_default_handle());
}

int DrawExtendStringToHandle(int x, int y, double scale_x, double scale_y, const char* text,
                             unsigned color, int font, unsigned, int)
{
    // Written as negated comparisons so that NaN is refused too; a zero scale would be a divisor
    // in put_glyph_scaled.
    if (!(scale_x > 0.0) || !(scale_y > 0.0) || scale_x > 64.0 || scale_y > 64.0)
        return -1;
    return draw_text(x, y, scale_x, scale_y, text, color, font);
}
