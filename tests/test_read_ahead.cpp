// The read made by helper threads: what arrived reports is in the buffer,
// byte for byte, at the moment it is reported, with helpers and on one core
// (where the caller reads the runs itself); a short file, a missing file and
// an early end fail without a hang, and after the end nothing more is
// written; each run's work is done before it is told as arrived. A file
// looked at in spans: each span once, with the file's bytes, in the page
// cache or out of it; a stop, a short file and a missing one end without a
// hang.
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

// Out of the page cache or in it: the same bytes, read by whoever takes the
// spans.
static void set_cached(int cached)
{
    FILE* f = std::fopen("data.bin", "rb");
    CHECK(f != nullptr);
    if (!f)
        return;
    if (cached) {
        while (std::fgetc(f) != EOF) {
        }
    } else {
        CHECK_EQ(fdatasync(fileno(f)), 0);
        CHECK_EQ(posix_fadvise(fileno(f), 0, 0, POSIX_FADV_DONTNEED), 0);
    }
    std::fclose(f);
}

// The spans looked at: each span's bytes as they lie in the file, each span
// once, by any thread; a look that says stop after `stop_at` spans.
static const unsigned char* look_file;
static size_t look_span_bytes;
static std::atomic<int> looked[64], look_wrong, looks_seen, stop_at;

static int look_span(long long k, const char* bytes, size_t n)
{
    if (k < 0 || k >= 64 || std::memcmp(bytes, look_file + (size_t)k * look_span_bytes, n) != 0)
        look_wrong++;
    else
        looked[k]++;
    return ++looks_seen >= stop_at ? 1 : 0;
}

static std::vector<long long> told;

static void note_told(long long done)
{
    told.push_back(done);
}

static int look_at(const std::vector<unsigned char>& file, long long size, size_t span, int stop)
{
    FILE* f = std::fopen("data.bin", "rb");
    CHECK(f != nullptr);
    look_file = file.data();
    look_span_bytes = span;
    for (std::atomic<int>& l : looked)
        l = 0;
    look_wrong = looks_seen = 0;
    stop_at = stop ? stop : 1 << 30;
    told.clear();
    const int result = platform_look_at_file(f, size, span, look_span, note_told);
    if (f)
        std::fclose(f);
    CHECK_EQ(look_wrong.load(), 0);
    return result;
}

static void test_looks(const std::vector<unsigned char>& file)
{
    const long long size = (long long)file.size();
    const size_t span = 256 * 1024;
    const int spans = (int)((size + (long long)span - 1) / (long long)span);
    for (int cached = 0; cached < 2; cached++) {
        set_cached(cached);
        CHECK_EQ(look_at(file, size, span, 0), 0);
        for (int k = 0; k < spans; k++)
            CHECK_EQ(looked[k].load(), 1);
        CHECK_EQ(looked[spans].load(), 0);
        // The caller tells what was looked at, never going back, the whole
        // at the end.
        CHECK(!told.empty() && told.back() == size);
        CHECK(std::is_sorted(told.begin(), told.end()));
    }
    CHECK_EQ(look_at(file, 1000, 4096, 0), 0);  // one short span
    CHECK_EQ(looked[0].load(), 1);
    CHECK_EQ(look_at(file, 0, 4096, 0), 0);     // nothing to look at
    CHECK_EQ(looks_seen.load(), 0);
    // A look that says stop: the read ends without a hang, and no span is
    // looked at twice.
    CHECK_EQ(look_at(file, size, 4096, 3), 1);
    CHECK(looks_seen.load() < 3 + 4);
    // Past the end of the file, no file, a span larger than a reader's buffer.
    CHECK_EQ(look_at(file, size + 1000, span, 0), -1);
    CHECK_EQ(platform_look_at_file(nullptr, size, span, look_span, nullptr), -1);
    FILE* f = std::fopen("data.bin", "rb");
    CHECK_EQ(platform_look_at_file(f, size, 64u << 20, look_span, nullptr), -1);
    CHECK_EQ(platform_look_at_file(f, size, 0, look_span, nullptr), -1);
    std::fclose(f);
}

// The read with work for each run: every run is whole units and is given to
// the work once, by whichever thread read it, before it is told as arrived.
static size_t each_unit;
static std::atomic<int> each_wrong, each_runs;

static void add_one(char* bytes, size_t n)
{
    if (n % each_unit != 0)
        each_wrong++;
    for (size_t i = 0; i < n; i++)
        bytes[i] = (char)(bytes[i] + 1);
    each_runs++;
}

static void test_read_each(const std::vector<unsigned char>& file)
{
    for (size_t unit : {(size_t)53832, (size_t)1, (size_t)300 * 1024}) {
        const size_t size = file.size() / unit * unit;
        std::vector<unsigned char> buffer(size + 1, 0xEE), want(file.begin(), file.begin() + (long)size);
        for (unsigned char& b : want)
            b = (unsigned char)(b + 1);
        FILE* f = std::fopen("data.bin", "rb");
        CHECK(f != nullptr);
        each_unit = unit;
        each_wrong = each_runs = 0;
        platform_begin_read_each(f, buffer.data(), size, 0, unit, add_one);
        for (size_t need = 1; need <= size; need += size / 7 + 1) {
            const long long got = platform_read_arrived(need);
            CHECK(got >= (long long)need);
            if (got < (long long)need || std::memcmp(buffer.data(), want.data(), (size_t)got) != 0) {
                std::printf("  unit %zu: %lld bytes told as arrived before their work\n", unit, got);
                CHECK(false);
                break;
            }
        }
        CHECK_EQ(platform_read_arrived(size), (long long)size);
        CHECK_EQ(platform_end_read(), 0);
        CHECK(std::memcmp(buffer.data(), want.data(), size) == 0);  // each run worked on once
        CHECK_EQ(buffer[size], 0xEE);
        CHECK_EQ(each_wrong.load(), 0);
        CHECK(each_runs.load() >= 1);
        std::fclose(f);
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
    test_looks(file);
    test_read_each(file);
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
    test_looks(file);
    test_read_each(file);
    CHECK_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    return check_summary();
}
