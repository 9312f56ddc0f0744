// The tables' background mapping beside a read into them, as a continue
// makes it at once: the read's threads map the slices they are about to
// fill or wait for the helper mapping them, the helpers take the read's
// next slices first. Whatever the order, every byte is the file's where
// the read went and what was there before elsewhere, and once the wait
// returns every page of the block is in memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "tests/check.h"

static const size_t MB = 1u << 20;
static const size_t BLOCK = 64 * MB;
static const size_t PAGE = 4096;
// What start-up leaves in the tables: a byte here and there, most slices untouched.
static const size_t BEFORE_STEP = 5 * MB + 3 * PAGE + 64;
alignas(2 << 20) static unsigned char block[BLOCK];
static unsigned char resident[BLOCK / PAGE];

static unsigned char file_byte(size_t i)
{
    return (unsigned char)(i * 2654435761u >> 13);
}

static unsigned char before_byte(size_t i)
{
    return (unsigned char)(i % 251 + 1);
}

// Whether this kernel maps pages ahead at all (one without it leaves them
// to the first touch, and there is then nothing to look at).
static int maps_ahead()
{
#ifdef MADV_POPULATE_WRITE
    return madvise(block, PAGE, MADV_POPULATE_WRITE) == 0;
#else
    return 0;
#endif
}

// Every page of the block in memory.
static int all_resident()
{
    if (mincore(block, BLOCK, resident) != 0)
        return 0;
    for (unsigned char r : resident)
        if (!(r & 1))
            return 0;
    return 1;
}

int main()
{
    const int ahead = maps_ahead();
    if (!ahead)
        std::printf("this kernel maps no pages ahead: the bytes only\n");
    // The file the reads take their bytes from.
    FILE* f = std::tmpfile();
    CHECK(f != nullptr);
    if (!f)
        return check_summary();
    static unsigned char chunk[MB];
    for (size_t at = 0; at < BLOCK; at += MB) {
        for (size_t i = 0; i < MB; ++i)
            chunk[i] = file_byte(at + i);
        CHECK(std::fwrite(chunk, MB, 1, f) == 1);
    }
    CHECK(std::fflush(f) == 0);

    // Reads of the block: [at, at + size) from the file's offset at.
    struct Case {
        const char* what;
        size_t at, size;
        int wait_first;  // the mapping done before the read
    };
    const Case cases[] = {
        {"the whole block at once", 0, BLOCK, 0},
        {"a run from inside one slice to inside another", 3 * MB + 5000, 21 * MB + 123, 0},
        {"the block's last slices, to its end", BLOCK - 7 * MB - 4096, 7 * MB + 4096, 0},
        {"half the block, after the mapping", 4 * MB, BLOCK / 2, 1},
    };
    for (const Case& c : cases) {
        std::printf("%s\n", c.what);
        // Back to pages never touched, then what start-up leaves in the
        // tables on a few of them.
        platform_stop_memory_prefault();
        CHECK(madvise(block, BLOCK, MADV_DONTNEED) == 0);
        for (size_t i = 0; i < BLOCK; i += BEFORE_STEP)
            block[i] = before_byte(i);

        platform_prepare_memory(block, BLOCK);
        if (c.wait_first)
            platform_wait_for_memory();
        platform_begin_read(f, block + c.at, c.size, (long long)c.at);
        CHECK_EQ(platform_read_arrived(c.size), (long long)c.size);
        CHECK_EQ(platform_end_read(), 0);
        platform_wait_for_memory();
        // Looked at before the bytes are: a read of a page never mapped
        // would show it in memory.
        if (ahead)
            CHECK(all_resident());

        size_t wrong = 0;
        for (size_t i = 0; i < BLOCK; ++i) {
            unsigned char want = 0;
            if (i >= c.at && i < c.at + c.size)
                want = file_byte(i);
            else if (i % (BEFORE_STEP) == 0)
                want = before_byte(i);
            wrong += block[i] != want;
        }
        CHECK_EQ(wrong, (size_t)0);
    }
    platform_stop_memory_prefault();
    std::fclose(f);
    return check_summary();
}
