// The undo log's records as its tests write them by hand: the layout of
// undo/kept.dat, laid out here from the file format so that a record the game
// would never write can be made.
#pragma once

#include <cstdio>

#include "core/undo_log.h"
#include "tests/check.h"

struct RawRecord {
    int kind;  // 1 owner, 2 absent, 3 length, 4 whole copy, 5 a save about to be committed
    unsigned check;
    long long length;
    unsigned char id[16];
    char path[224];
};
static_assert(sizeof(RawRecord) == UNDO_RECORD_BYTES, "record size");

inline void append_raw(const RawRecord& r)
{
    FILE* f = std::fopen(UNDO_LOG_NAME, "ab");
    CHECK(f != nullptr);
    if (f) {
        CHECK(std::fwrite(&r, sizeof r, 1, f) == 1);
        std::fclose(f);
    }
}

// The record with the check word this version writes: FNV-1a (32 bits) over
// its bytes with the check at 0, never 0 itself.
inline RawRecord checked(RawRecord r)
{
    r.check = 0;
    unsigned h = 2166136261u;
    for (const unsigned char* p = (const unsigned char*)&r; p < (const unsigned char*)(&r + 1); ++p) {
        h ^= *p;
        h *= 16777619u;
    }
    r.check = h ? h : 1;
    return r;
}
