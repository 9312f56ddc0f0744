#include "core/file_io.h"

#include <cstdio>
#include <cstring>

int write_file_blocks(const char* path, const FileBlock* blocks, int count)
{
    char tmp[512];
    size_t len = std::strlen(path);
    if (len + 5 > sizeof tmp)
        return -1;
    std::memcpy(tmp, path, len);
    std::memcpy(tmp + len, ".tmp", 5);

    FILE* f = std::fopen(tmp, "wb");
    if (!f)
        return -1;
    int ok = 1;
    for (int i = 0; i < count && ok; ++i)
        if (blocks[i].size && std::fwrite(blocks[i].data, 1, blocks[i].size, f) != blocks[i].size)
            ok = 0;
    if (std::fclose(f) != 0)
        ok = 0;
    if (ok && std::rename(tmp, path) != 0)
        ok = 0;
    if (!ok) {
        std::remove(tmp);
        return -1;
    }
    return 0;
}

int read_file_exact(const char* path, void* out, long size)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return -1;
    int ok = std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) == size && std::fseek(f, 0, SEEK_SET) == 0 &&
             std::fread(out, 1, (size_t)size, f) == (size_t)size;
    std::fclose(f);
    return ok ? 0 : -1;
}
