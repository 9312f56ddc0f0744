// Writes a 32-bit BGRA picture (0xAARRGGBB words) as a PNG file, through a
// temporary name; shared by the picture generator and the model tests.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

inline bool png_write_bgra(const std::string& path, int w, int h, const uint32_t* px)
{
    png_image im;
    std::memset(&im, 0, sizeof im);
    im.version = PNG_IMAGE_VERSION;
    im.width = (png_uint_32)w;
    im.height = (png_uint_32)h;
    im.format = PNG_FORMAT_BGRA;
    std::string tmp = path + ".tmp";
    if (!png_image_write_to_file(&im, tmp.c_str(), 0, px, 0, nullptr))
        return false;
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
