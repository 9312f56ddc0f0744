// The save set: a whole set that loads is written once, then every input
// patches it with (offset, eight bytes) pairs anywhere in its eleven files;
// the value checks run on the patched files and, when they pass, the load,
// which must then hold every checked word in its range. The patches are
// undone after each input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game_values.h"
#include "core/save_game.h"
#include "core/world.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/loadable_world.h"

enum { SET_FILES = 11 };
static long long file_sizes[SET_FILES];
static long long set_size;

static void write_base_set()
{
    make_plain_loadable_world(2);
    if (save_game_files(nullptr) != SAVE_OK)
        std::abort();
    for (int i = 0; i < SET_FILES; ++i) {
        FILE* f = std::fopen(save_set_file_name(i), "rb");
        if (!f || std::fseek(f, 0, SEEK_END) != 0)
            std::abort();
        file_sizes[i] = std::ftell(f);
        std::fclose(f);
        set_size += file_sizes[i];
    }
}

struct Patch {
    int file;
    long long offset;
    uint8_t old[8];
    int length;
};

static int apply(const uint8_t* p, Patch* patch)
{
    uint64_t at;
    std::memcpy(&at, p, 8);
    at %= (uint64_t)set_size;
    int file = 0;
    while ((long long)at >= file_sizes[file]) {
        at -= file_sizes[file];
        ++file;
    }
    patch->file = file;
    patch->offset = (long long)at;
    patch->length = file_sizes[file] - (long long)at < 8 ? (int)(file_sizes[file] - (long long)at) : 8;
    FILE* f = std::fopen(save_set_file_name(file), "r+b");
    if (!f)
        return 0;
    int ok = std::fseek(f, (long)at, SEEK_SET) == 0 && std::fread(patch->old, 1, patch->length, f) == (size_t)patch->length &&
             std::fseek(f, (long)at, SEEK_SET) == 0 && std::fwrite(p + 8, 1, patch->length, f) == (size_t)patch->length;
    std::fclose(f);
    return ok;
}

static void undo(const Patch& patch)
{
    FILE* f = std::fopen(save_set_file_name(patch.file), "r+b");
    if (!f)
        return;
    if (std::fseek(f, (long)patch.offset, SEEK_SET) == 0)
        std::fwrite(patch.old, 1, patch.length, f);
    std::fclose(f);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    static bool based = false;
    if (!based) {
        based = true;
        write_base_set();
    }
    static Patch patches[16];
    int n = 0;
    for (size_t at = 0; at + 16 <= size && n < 16; at += 16)
        if (apply(data + at, &patches[n]))
            ++n;
    if (check_save_set_values() == 0 && load_game_files(nullptr) == SAVE_OK)
        for_each_saved_range([](const void* field, long stride, int count, int min, int max) {
            for (int i = 0; i < count; ++i) {
                int v = *(const int*)((const char*)field + (long)i * stride);
                if (v < min || v > max)
                    std::abort();   // a word the load should have refused or brought into range
            }
        });
    for (int i = n - 1; i >= 0; --i)
        undo(patches[i]);
    return 0;
}
