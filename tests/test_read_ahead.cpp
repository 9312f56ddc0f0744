// The read made by helper threads: what arrived reports is in the buffer,
// byte for byte, at the moment it is reported, with helpers and on one core
// (where the caller reads the runs itself); a short file, a missing file and
// an early end fail without a hang, and after the end nothing more is
// written. The same for the read through a ring: each piece is the file's
// next bytes when it is given; a file in the page cache is streamed by the
// caller alone, one out of it by the helpers.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/check.h"
#include "tests/temp_runtime.h"

// A file whose every byte differs from its neighbours': a run put at the
// wrong place or reported before it is in shows.
static std::vector<unsigned char> make_file(const char* path, size_t size)
{
    std::vector<unsigned char> bytes(size);
    unsigned x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = (unsigned char)(x >> 16);
    }
    FILE* f = std::fopen(path, "wb");
    CHECK(f != nullptr);
    if (f) {
        CHECK_EQ(std::fwrite(bytes.data(), 1, size, f), size);
        std::fclose(f);
    }
    return bytes;
}

// Reads size bytes from offset, asking in uneven steps as the load does (a
// record at a time, then all that arrived); each report is checked at once.
static void read_in_steps(const std::vector<unsigned char>& file, size_t size, long long offset, size_t step)
{
    FILE* f = std::fopen("data.bin", "rb");
    CHECK(f != nullptr);
    std::vector<unsigned char> buffer(size + 1, 0xEE);
    platform_begin_read(f, buffer.data(), size, offset);
    size_t seen = 0;
    while (seen < size) {
        long long got = platform_read_arrived(seen + step);
        CHECK(got >= (long long)std::min(seen + step, size) && got <= (long long)size);
        if (got < (long long)seen || got > (long long)size)
            break;
        if (std::memcmp(buffer.data(), file.data() + offset, (size_t)got) != 0) {
            std::printf("  %zu bytes at %lld: reported before they were in\n", (size_t)got, offset);
            CHECK(false);
            break;
        }
        seen = (size_t)got;
    }
    CHECK_EQ(platform_end_read(), 0);
    CHECK(std::memcmp(buffer.data(), file.data() + offset, size) == 0);
    CHECK_EQ(buffer[size], 0xEE);   // nothing past the end
    std::fclose(f);
}

static void test_reads(const std::vector<unsigned char>& file)
{
    struct Case {
        size_t size;
        long long offset;
        size_t step;
    };
    const Case cases[] = {
        {file.size(), 0, 53832},             // many runs, records not on run ends
        {file.size() - 7001, 7001, 1},       // from inside the file, a byte at a time
        {100000, 300, 4096},                 // within one run
        {0, 0, 1},                           // nothing to read
    };
    for (const Case& c : cases)
        read_in_steps(file, c.size, c.offset, c.step);
}

static void test_failures(const std::vector<unsigned char>& file)
{
    std::vector<unsigned char> buffer(file.size());
    // Past the end of the file: the read fails, it does not wait for ever.
    FILE* f = std::fopen("data.bin", "rb");
    CHECK(f != nullptr);
    platform_begin_read(f, buffer.data(), file.size(), 1000);
    CHECK_EQ(platform_read_arrived(file.size()), -1);
    CHECK_EQ(platform_end_read(), -1);
    // No file.
    platform_begin_read(nullptr, buffer.data(), file.size(), 0);
    CHECK_EQ(platform_read_arrived(1), -1);
    CHECK_EQ(platform_end_read(), -1);
    // Ended early: it reports whether everything arrived, and nothing is
    // written after the end.
    std::fill(buffer.begin(), buffer.end(), 0);
    platform_begin_read(f, buffer.data(), file.size(), 0);
    CHECK(platform_read_arrived(1) >= 1);
    int ended = platform_end_read();
    CHECK(ended == -1 || (ended == 0 && buffer == file));
    std::vector<unsigned char> after_end = buffer;
    usleep(50000);
    CHECK(buffer == after_end);
    // The next read starts afresh.
    std::fclose(f);
    read_in_steps(file, file.size(), 0, 200000);
}

// The file read through the ring from offset for size bytes: each piece is
// the file's next bytes when it is given, the pieces follow on to the end,
// and a stop after `stop` pieces (0: none) ends without a hang.
static void stream_in_order(const std::vector<unsigned char>& file, long long size, long long offset, int stop)
{
    FILE* f = std::fopen("data.bin", "rb");
    CHECK(f != nullptr);
    platform_begin_stream(f, size, offset);
    long long at = 0;
    int pieces = 0;
    const char* bytes = nullptr;
    long long n;
    while ((stop == 0 || pieces < stop) && (n = platform_stream_next(&bytes)) > 0) {
        CHECK(at + n <= size);
        if (at + n > size || std::memcmp(bytes, file.data() + offset + at, (size_t)n) != 0) {
            std::printf("  the piece at %lld is not the file's\n", at);
            CHECK(false);
            break;
        }
        at += n;
        ++pieces;
    }
    const int ended = platform_end_stream();
    if (stop == 0) {
        CHECK_EQ(at, size);
        CHECK_EQ(ended, 0);
    } else {
        CHECK_EQ(ended, at == size ? 0 : -1);
    }
    std::fclose(f);
}

// Out of the page cache (the helpers read), in it (the caller copies), or
// in it up to `from` only: the caller copies the cached front, and the ring
// takes over where it ends.
static void set_cached(int cached, long long from = 0)
{
    FILE* f = std::fopen("data.bin", "rb");
    CHECK(f != nullptr);
    if (!f)
        return;
    if (cached) {
        while (std::fgetc(f) != EOF) {
        }
    }
    if (!cached || from > 0) {
        CHECK_EQ(fdatasync(fileno(f)), 0);
        CHECK_EQ(posix_fadvise(fileno(f), from, 0, POSIX_FADV_DONTNEED), 0);
    }
    std::fclose(f);
}

static void test_streams(const std::vector<unsigned char>& file)
{
    const long long size = (long long)file.size();
    for (int cached = 0; cached < 2; cached++) {
        set_cached(cached);
        stream_in_order(file, size, 0, 0);               // more runs than the ring holds
        set_cached(cached);
        stream_in_order(file, size - 4097, 4097, 0);     // from inside the file
        set_cached(cached);
        stream_in_order(file, size, 0, 2);               // stopped early, helpers waiting for slots
    }
    // The cache ends inside the file, off any piece's or run's boundary.
    set_cached(1, 3 * 1024 * 1024 + 4096 * 17);
    stream_in_order(file, size, 0, 0);
    set_cached(1, 3 * 1024 * 1024 + 4096 * 17);
    stream_in_order(file, size - 4097, 4097, 0);
    stream_in_order(file, 1000, 10, 0);                  // one short run
    stream_in_order(file, 0, 0, 0);                      // nothing to read
    // Past the end of the file, and no file: a failure, no hang.
    FILE* f = std::fopen("data.bin", "rb");
    const char* bytes;
    platform_begin_stream(f, size, 1000);
    long long n;
    while ((n = platform_stream_next(&bytes)) > 0) {
    }
    CHECK_EQ(n, -1LL);
    CHECK_EQ(platform_end_stream(), -1);
    std::fclose(f);
    platform_begin_stream(nullptr, size, 0);
    CHECK_EQ(platform_stream_next(&bytes), -1LL);
    CHECK_EQ(platform_end_stream(), -1);
}

static std::atomic<int> caller_reads, other_reads;
static pid_t caller;

static void note_reader(int, long long, long long)
{
    (gettid() == caller ? caller_reads : other_reads)++;
}

// Streamed from the page cache, every run is copied by the caller: no helper
// wakes for each megabyte. Out of the cache, the helpers read ahead of it.
static void test_stream_readers(const std::vector<unsigned char>& file)
{
    const long long size = (long long)file.size();
    caller = gettid();
    struct Case {
        int dropped;
        const char* what;
    };
    for (const Case c : {Case{0, "cached"}, Case{1, "out of the cache"}}) {
        set_cached(!c.dropped);
        caller_reads = other_reads = 0;
        platform_read_probe = note_reader;
        stream_in_order(file, size, 0, 0);
        platform_read_probe = nullptr;
        std::printf("  %s: %d runs read by the caller, %d by helpers\n", c.what, caller_reads.load(),
                    other_reads.load());
        cpu_set_t cores;
        CHECK_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
        if (c.dropped && CPU_COUNT(&cores) > 1)
            CHECK(other_reads > 0);
        else
            CHECK_EQ(other_reads.load(), 0);
    }
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    const std::vector<unsigned char> file = make_file("data.bin", 9 * 1024 * 1024 + 333);
    cpu_set_t all;
    CHECK_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    test_reads(file);
    test_failures(file);
    test_streams(file);
    test_stream_readers(file);
    // One core: no helper starts, the caller reads each run as it asks.
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    CHECK_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    test_reads(file);
    test_failures(file);
    test_streams(file);
    CHECK_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    return check_summary();
}
