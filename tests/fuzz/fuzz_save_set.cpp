// The save set: a whole set that loads is written and loaded once, and its
// files are mapped into memory (copy on write); every input patches them
// there. The load's checks run on the patched files as they lie in memory,
// in the pieces the load's read gives, and, when they pass, the patches are
// read into the world as the load reads them (some 800 MB a load: a whole
// load an input would try one input a second), each patched record held by
// the load's own holds and the browsing brought into range: every checked
// word must then lie in its range. The patches are undone after each input,
// in the files' memory and in the world's.
//
// The world the set loads into is walked whole once, when it is loaded:
// every checked word in range. An input changes only the records its patches
// are read into and the browsing words, so only those are walked after it;
// the whole walk, three quarters of a million words spread over 800 MB,
// took a third of an input's time.
//
// Each 12 bytes of input are a patch: 4 bytes choose where, 4 more which
// record, the last 4 are the int put there. Most go to a word the load
// checks (a saved index, count or switch, in a record the second 4 bytes
// choose); one in four anywhere in the set's eleven files, which meets the
// doubles, the texts and the words no check reads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "core/game_values.h"
#include "core/save_game.h"
#include "core/save_ranges.h"
#include "core/saved_words.h"
#include "core/world.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/loadable_world.h"

enum { SET_FILES = 11, MAX_RANGES = 4096, MAX_PATCHES = 16, PATCH_BYTES = 12 };
static long long file_sizes[SET_FILES];
static long long set_size;
static char* set_bytes[SET_FILES];  // each file mapped whole; null where empty

// The checked words where the set holds them: file, offset of record 0,
// stride, records.
struct Checked {
    int file;
    long offset, stride;
    int count;
};
static Checked checked[MAX_RANGES];
static int num_checked;

static void note_range(const void* field, long stride, int count, int, int)
{
    int file;
    long offset;
    if (num_checked < MAX_RANGES && locate_saved_field(field, &file, &offset) == 0)
        checked[num_checked++] = {file, offset, stride, count};
}

static void loaded_words_in_range(const void* field, long stride, int count, int min, int max);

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
    for_each_saved_range(note_range);
    if (num_checked == 0 || load_game_files(nullptr) != SAVE_OK)
        std::abort();
    for_each_saved_range(loaded_words_in_range);
    for (int i = 0; i < SET_FILES; ++i) {
        if (file_sizes[i] == 0)
            continue;
        const int fd = open(save_set_file_name(i), O_RDONLY);
        void* at = fd < 0 ? MAP_FAILED : mmap(nullptr, (size_t)file_sizes[i], PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
        if (at == MAP_FAILED)
            std::abort();
        close(fd);
        set_bytes[i] = (char*)at;
    }
}

// A patch read into the world: the record it lies in (or its own bytes,
// outside a table) as it was, to be put back.
struct Read {
    char* at;
    long size;
    int table;
    char old[65536];
};

// Where the load reads offset of file into memory: the block's bytes, and
// the record holding it when the block is a table. 0, or -1 for a handle
// the load discards.
static int memory_of(int file, long long offset, char** word, char** at, long* size, int* table)
{
    for (int b = 0; b < save_files[file].count; ++b) {
        const SaveBlock& blk = save_files[file].blocks[b];
        if (offset >= blk.size) {
            offset -= blk.size;
            continue;
        }
        if (blk.live)
            return -1;
        long stride;
        *word = (char*)blk.data + offset;
        *table = saved_record_table(blk.data, &stride);
        if (*table >= 0) {
            *at = (char*)blk.data + offset / stride * stride;
            *size = stride;
        } else {
            *at = (char*)blk.data + offset;
            *size = 4;
        }
        return 0;
    }
    return -1;
}

struct Patch {
    int file;
    long long offset;
    uint8_t old[4];
    uint8_t now[4];
    int length;
};

// Where a patch goes: 0, or -1 for nowhere (past a file's end).
static int place(const uint8_t* p, int* file, long long* offset)
{
    uint32_t where, record;
    std::memcpy(&where, p, 4);
    std::memcpy(&record, p + 4, 4);
    if (where % 4 != 0) {
        const Checked& c = checked[where / 4 % (uint32_t)num_checked];
        *file = c.file;
        *offset = c.offset + (long long)(record % (uint32_t)c.count) * c.stride;
    } else {
        uint64_t at = ((uint64_t)record << 32 | where) % (uint64_t)set_size;
        int f = 0;
        while ((long long)at >= file_sizes[f]) {
            at -= (uint64_t)file_sizes[f];
            ++f;
        }
        *file = f;
        *offset = (long long)at;
    }
    return *offset < file_sizes[*file] ? 0 : -1;
}

static int apply(const uint8_t* p, Patch* patch)
{
    if (place(p, &patch->file, &patch->offset) != 0)
        return 0;
    const long long left = file_sizes[patch->file] - patch->offset;
    patch->length = left < 4 ? (int)left : 4;
    std::memcpy(patch->now, p + 8, 4);
    char* at = set_bytes[patch->file] + patch->offset;
    std::memcpy(patch->old, at, (size_t)patch->length);
    std::memcpy(at, p + 8, (size_t)patch->length);
    return 1;
}

static void undo(const Patch& patch)
{
    std::memcpy(set_bytes[patch.file] + patch.offset, patch.old, (size_t)patch.length);
}

// Every word of a checked range in the world lies in range.
static void loaded_words_in_range(const void* field, long stride, int count, int min, int max)
{
    for (int i = 0; i < count; ++i) {
        int v = *(const int*)((const char*)field + (long)i * stride);
        if (v < min || v > max)
            std::abort();   // a word the load should have refused or brought into range
    }
}

// The bytes of the world an input changed: the records (or words) its
// patches were read into.
static const Read* changed;
static int num_changed;

// The same for the words an input may have changed: of a range through a
// table's records, those in a changed record; a range of one word (a switch,
// a browsing word, an array's element), whole.
static void changed_loaded_words_in_range(const void* field, long stride, int count, int min, int max)
{
    if (count <= 1 || stride <= 0) {
        loaded_words_in_range(field, stride, count, min, max);
        return;
    }
    const uintptr_t first = (uintptr_t)field;
    for (int c = 0; c < num_changed; ++c) {
        // The words that overlap [lo, hi): those that end past lo and start before hi.
        const uintptr_t lo = (uintptr_t)changed[c].at, hi = lo + (uintptr_t)changed[c].size;
        long i = lo >= first + sizeof(int) ? (long)((lo - sizeof(int) - first) / (uintptr_t)stride) + 1 : 0;
        for (; i < count && first + (uintptr_t)(i * stride) < hi; ++i)
            loaded_words_in_range((const char*)field + i * stride, 0, 1, min, max);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir(false);
    static bool based = false;
    if (!based) {
        based = true;
        write_base_set();
    }
    static Patch patches[MAX_PATCHES];
    int n = 0;
    for (size_t at = 0; at + PATCH_BYTES <= size && n < MAX_PATCHES; at += PATCH_BYTES)
        if (apply(data + at, &patches[n]))
            ++n;
    // The load's checks, on the set as the load finds it.
    const char* held[SET_FILES] = {};
    for (int i = FIRST_SAVE_FILE; i < SET_FILES; ++i)
        held[i] = set_bytes[i];
    if (check_save_set_bytes(held) == 0) {
        static Read reads[MAX_PATCHES];
        int r = 0;
        for (int i = 0; i < n; ++i) {
            Read& rd = reads[r];
            char* word;
            if (memory_of(patches[i].file, patches[i].offset, &word, &rd.at, &rd.size, &rd.table) != 0)
                continue;
            if (rd.size > (long)sizeof rd.old || word + patches[i].length > rd.at + rd.size)
                rd.size = word + patches[i].length - rd.at > (long)sizeof rd.old ? (std::abort(), 0) : word + patches[i].length - rd.at;
            std::memcpy(rd.old, rd.at, (size_t)rd.size);
            ++r;
        }
        // Read as the load reads in place: the bytes on disk, then the holds.
        for (int i = 0; i < n; ++i) {
            char *word, *at;
            long size;
            int table;
            if (memory_of(patches[i].file, patches[i].offset, &word, &at, &size, &table) == 0)
                std::memcpy(word, patches[i].now, (size_t)patches[i].length);
        }
        for (int i = 0; i < r; ++i)
            if (reads[i].table >= 0)
                hold_saved_records(reads[i].table, reads[i].at, 1);
        bring_browsing_into_range();
        changed = reads;
        num_changed = r;
        for_each_saved_range(changed_loaded_words_in_range);
        for (int i = r - 1; i >= 0; --i)
            std::memcpy(reads[i].at, reads[i].old, (size_t)reads[i].size);
    }
    for (int i = n - 1; i >= 0; --i)
        undo(patches[i]);
    return 0;
}
