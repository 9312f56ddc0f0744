// Images: PNG (libpng) and JPEG (libjpeg) decoded into 0xAARRGGBB pixels,
// drawn straight or mirrored, with PNG alpha as transparency; and PNG
// writing for the headless screenshots.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/internal.h"
#include "platform/platform.h"

// Keeps decoded pictures in a fixed table, where a slot's index is the handle the callers hold,
// and copies them clipped into g_framebuffer. Loads from a file or from memory meet in
// decode_image, which picks the decoder by the leading bytes. A decoder fills in the Graph as its
// last step, so a failed load leaves its slot free. LoadGraphScreen goes round the table: it
// decodes, draws and frees in one call. PNG writing shares no state with the table.
enum { MAX_GRAPHS = 256 };

// The pixels are w * h words with no padding between rows, on the heap and owned by the Graph. A
// null pointer marks a free table slot, so the zeroed table starts out empty.
struct Graph {
    int w, h;
    uint32_t* pixels;  // 0xAARRGGBB
};

static Graph s_graphs[MAX_GRAPHS];

static int load_png(const unsigned char* bytes, size_t size, Graph* g)
{
    png_image img;
    std::memset(&img, 0, sizeof img);
    // libpng wants the version set and the rest of the struct zeroed before the read begins.
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes, size))
        return -1;
    img.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    // The limit also bounds the allocation below: 8192 * 8192 * 4 is 268435456 bytes. From the
    // successful begin on, each early return has to free the decoder's state.
    if (img.width == 0 || img.height == 0 || img.width > 8192 || img.height > 8192) {
        png_image_free(&img);
        return -1;
    }
    uint32_t* px = (uint32_t*)std::malloc((size_t)img.width * img.height * 4);
    if (!px) {
        png_image_free(&img);
        return -1;
    }
    // A row stride of 0 means rows packed without gaps, the layout draw_graph indexes. libpng
    // releases its own state when this succeeds, so no png_image_free follows.
    if (!png_image_finish_read(&img, nullptr, px, 0, nullptr)) {
        std::free(px);
        png_image_free(&img);
        return -1;
    }
    g->w = (int)img.width;
    g->h = (int)img.height;
    g->pixels = px;
    return 0;
}

// mgr has to stay the first member: libjpeg hands back a pointer to it, and jpeg_fail casts that
// to the whole struct to find jump.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg's own handler ends the process, and a replacement must not return, so this jumps back to
// the setjmp in load_jpeg.
static void jpeg_fail(j_common_ptr cinfo)
{
    longjmp(((JpegError*)cinfo->err)->jump, 1);
}

// Drops warnings and trace messages; libjpeg carries on decoding after them.
static void jpeg_quiet(j_common_ptr, int) {}

// A row of RGB samples as 0xAARRGGBB pixels, opaque.
static void rgb_row_to_pixels(uint32_t* out, const unsigned char* row, int w)
{
    // Samples 0x10, 0x20, 0x30 become 0xFF102030.
    for (int x = 0; x < w; ++x)
        out[x] = 0xFF000000u | ((uint32_t)row[x * 3] << 16) | ((uint32_t)row[x * 3 + 1] << 8) | row[x * 3 + 2];
}

static int load_jpeg(const unsigned char* bytes, size_t size, Graph* g)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    // volatile: these live across the longjmp of a decoding error
    uint32_t* volatile px = nullptr;
    unsigned char* volatile row = nullptr;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpeg_fail;
    err.mgr.emit_message = jpeg_quiet;
    // Shared exit for libjpeg's errors and the checks below. A buffer not yet allocated is still
    // null, which free accepts.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(px);
        std::free(row);
        return -1;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, (unsigned long)size);
    jpeg_read_header(&cinfo, TRUE);
    // Set between reading the header, which picks the default, and starting the decoder, which
    // uses it. Greyscale files then give three samples a pixel as well.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int w = (int)cinfo.output_width, h = (int)cinfo.output_height;
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192 || cinfo.output_components != 3)
        longjmp(err.jump, 1);
    px = (uint32_t*)std::malloc((size_t)w * h * 4);
    row = (unsigned char*)std::malloc((size_t)w * 3);
    if (!px || !row)
        longjmp(err.jump, 1);
    while ((int)cinfo.output_scanline < h) {
        // Taken before the read, which moves output_scanline on.
        int y = (int)cinfo.output_scanline;
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&cinfo, rows, 1);
        rgb_row_to_pixels(px + (size_t)y * w, row, w);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(row);
    g->w = w;
    g->h = h;
    g->pixels = px;
    return 0;
}

static int decode_image(const unsigned char* bytes, size_t n, Graph* g)
{
    // The type comes from the content, whatever the file is called. The length is tested first so
    // that a very short input is not read past its end.
    if (n >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        return load_png(bytes, n, g);
    if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return load_jpeg(bytes, n, g);
    return -1;
}

// No picture of the game's comes near this size.
static const long long IMAGE_FILE_LIMIT = 64LL << 20;

// The file read whole, once, and decoded from memory.
static int load_image(const char* path, Graph* g)
{
    if (!path)
        return -1;
    FILE* f = platform_open_file(path, "rb");
    if (!f)
        return -1;
    long long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    // An empty file, a failed seek (size still -1) or more than 64 MiB gives no buffer and so a
    // failed load. The limit also keeps the cast to int below in range.
    unsigned char* bytes = size > 0 && size <= IMAGE_FILE_LIMIT ? (unsigned char*)std::malloc((size_t)size) : nullptr;
    const int read = bytes && platform_read_at(f, bytes, (int)size, 0) == 0;
    std::fclose(f);
    const int result = read ? decode_image(bytes, (size_t)size, g) : -1;
    std::free(bytes);
    return result;
}

// Does not reserve the slot: it counts as taken once a decoder has set its pixels. Handles of
// deleted pictures are given out again, lowest first.
static Graph* free_graph()
{
    for (int i = 0; i < MAX_GRAPHS; ++i)
        if (!s_graphs[i].pixels)
            return &s_graphs[i];
    return nullptr;
}

int LoadGraph(const char* path, int)
{
    Graph* g = free_graph();
    return g && load_image(path, g) == 0 ? (int)(g - s_graphs) : -1;
}

int load_graph_from_memory(const void* bytes, size_t size)
{
    Graph* g = free_graph();
    return g && decode_image((const unsigned char*)bytes, size, g) == 0 ? (int)(g - s_graphs) : -1;
}

// Clips pixel by pixel, so x and y may lie partly or wholly off the screen.
static void draw_graph(int x, int y, const Graph* g, int trans, int mirror)
{
    for (int j = 0; j < g->h; ++j) {
        int py = y + j;
        if (py < 0 || py >= SCREEN_H)
            continue;
        const uint32_t* src = g->pixels + (size_t)j * g->w;
        for (int i = 0; i < g->w; ++i) {
            int px = x + i;
            if (px < 0 || px >= SCREEN_W)
                continue;
            // Mirrored, a row 4 pixels wide is read from index 3 down to 0.
            uint32_t s = src[mirror ? g->w - 1 - i : i];
            // Without trans the stored alpha is ignored and the picture drawn solid. With it, 0
            // leaves the screen pixel, 255 replaces it and the rest blend: 0x80FF0000 has an alpha
            // of 128.
            unsigned a = trans ? s >> 24 : 255;
            if (a == 255)
                g_framebuffer[py][px] = s & 0xFFFFFF;
            else if (a != 0)
                g_framebuffer[py][px] = blend_pixel(g_framebuffer[py][px], s, a);
        }
    }
}

// Null for a handle out of range or already deleted, so the -1 of a failed load can be passed on
// and the call just returns -1.
static Graph* graph_at(int handle)
{
    if (handle < 0 || handle >= MAX_GRAPHS || !s_graphs[handle].pixels)
        return nullptr;
    return &s_graphs[handle];
}

int LoadGraphScreen(int x, int y, const char* path, int trans)
{
    Graph g = {0, 0, nullptr};
    if (load_image(path, &g) != 0)
        return -1;
    draw_graph(x, y, &g, trans, 0);
    std::free(g.pixels);
    return 0;
}

int DrawTurnGraph(int x, int y, int graph, int trans)
{
    Graph* g = graph_at(graph);
    if (!g)
        return -1;
    draw_graph(x, y, g, trans, 1);
    return 0;
}

int DeleteGraph(int graph)
{
    Graph* g = graph_at(graph);
    if (!g)
        return -1;
    std::free(g->pixels);
    // Frees the slot for the next load and makes a second delete of the handle return -1.
    g->pixels = nullptr;
    return 0;
}

void graph_shutdown()
{
    for (int i = 0; i < MAX_GRAPHS; ++i)
        DeleteGraph(i);
}

// Writes the picture to a temporary beside the target and then puts it in place, so a failed write
// does not leave half a PNG at path.
int platform_write_png(const char* path, const uint32_t* pixels, int w, int h)
{
    char tmp[4096];
    // A cut-off name would be a different file, so a path of 4092 characters or more is refused.
    if (std::snprintf(tmp, sizeof tmp, "%s.tmp", path) >= (int)sizeof tmp)
        return -1;
    unsigned char* rgb = (unsigned char*)std::malloc((size_t)w * h * 3);
    if (!rgb)
        return -1;
    for (size_t i = 0; i < (size_t)w * h; ++i) {
        // The top byte is dropped: 0x00102030 is stored as 0x10, 0x20, 0x30.
        rgb[i * 3] = (unsigned char)(pixels[i] >> 16);
        rgb[i * 3 + 1] = (unsigned char)(pixels[i] >> 8);
        rgb[i * 3 + 2] = (unsigned char)pixels[i];
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = (png_uint_32)w;
    img.height = (png_uint_32)h;
    img.format = PNG_FORMAT_RGB;
    // The temporary is made afresh: nothing is written through what stood
    // at its name.
    FILE* f = platform_create_file(tmp);
    int ok = f && png_image_write_to_stdio(&img, f, 0, rgb, 0, nullptr);
    // Buffered data may reach the disk only at the close, so a failure here counts as a failed
    // write.
    if (f && std::fclose(f) != 0)
        ok = 0;
    std::free(rgb);
    if (!ok || platform_replace_file(tmp, path) != 0) {
        std::remove(tmp);
        return -1;
    }
    return 0;
}
