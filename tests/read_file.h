// Whole files and byte runs for the tests: read, written, sized, hashed.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

// Reads a whole file into a string in one read (a character at a time through
// a stream costs the sanitizer build seconds on the save set's files); false
// when it is not a regular file or cannot be read.
inline bool read_file(const std::string& path, std::string& out)
{
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // A folder opens too, and its end is no size.
    struct stat st;
    bool ok = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
    long size = ok ? (long)st.st_size : -1;
    if (ok) {
        out.resize((size_t)size);
        ok = size == 0 || std::fread(&out[0], 1, (size_t)size, f) == (size_t)size;
    }
    std::fclose(f);
    if (!ok)
        out.clear();
    return ok;
}

// The whole file; empty when it cannot be read.
inline std::string read_text(const std::string& path)
{
    std::string text;
    read_file(path, text);
    return text;
}

// A hash of n bytes, folded into h (the hash of what came before) as FNV-1a
// folds a byte: the library's byte hash does the work, built optimised and
// outside the sanitizer's checks, where a loop here would check every byte.
inline uint64_t hash_bytes(const void* data, size_t n, uint64_t h = 1469598103934665603ull)
{
    const std::string_view bytes(static_cast<const char*>(data), n);
    return (h ^ std::hash<std::string_view>{}(bytes)) * 1099511628211ull;
}

// Writes bytes as the whole file; false when any step fails.
inline bool write_bytes(const char* path, const std::string& bytes)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The size of a file in bytes; -1 when it is missing.
inline long file_bytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    return f ? (long)f.tellg() : -1;
}
