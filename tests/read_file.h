// Reads a whole file into a string for the tests; false when it cannot be opened.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

inline bool read_file(const std::string& path, std::string& out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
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
