// The sum the set's id file records of each save file, and that the load
// computes again: whatever loop the processor runs (several words at once
// where it can), it gives what the file's definition gives word by word, at
// every offset, length and tail, and a file summed in pieces of any split
// sums alike. A sum that strayed would refuse every save as not one save.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/save_sum.h"
#include "tests/check.h"

// The definition: the file as 8-byte little-endian words, the last one ended
// with zeros; word k is mixed with k, and the mixes are added.
static uint64_t defined_mix(const unsigned char* w, uint64_t k)
{
    uint64_t x = 0;
    for (int i = 7; i >= 0; i--)
        x = x << 8 | w[i];
    x ^= k * 0x9e3779b97f4a7c15ull + 0x2545f4914f6cdd1dull;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}

// The words wholly inside [from, from + n) of a file whose bytes are file.
static uint64_t defined_inside(const std::vector<unsigned char>& file, long long from, long long n)
{
    uint64_t sum = 0;
    for (long long at = (from + 7) / 8 * 8; at + 8 <= from + n; at += 8)
        sum += defined_mix(&file[(size_t)at], (uint64_t)at / 8);
    return sum;
}

static uint64_t defined_file(const std::vector<unsigned char>& file)
{
    const long long n = (long long)file.size();
    uint64_t sum = defined_inside(file, 0, n);
    if (n % 8) {
        unsigned char last[8] = {};
        for (long long i = n / 8 * 8; i < n; i++)
            last[i % 8] = file[(size_t)i];
        sum += defined_mix(last, (uint64_t)n / 8);
    }
    return sum;
}

static std::vector<unsigned char> bytes_of(long long n, uint32_t seed)
{
    std::vector<unsigned char> b((size_t)n);
    for (unsigned char& c : b) {
        seed = seed * 1664525u + 1013904223u;
        c = (unsigned char)(seed >> 24);
    }
    return b;
}

// The words inside a span, at offsets and lengths around the vector loop's
// widths and tails.
static void test_words_inside()
{
    const std::vector<unsigned char> file = bytes_of(4096 + 13, 7);
    const struct { long long from, n; } spans[] = {
        {0, 0},    {0, 7},     {0, 8},    {3, 5},     {3, 13},    {0, 64},   {0, 72},   {8, 120},
        {16, 128}, {5, 127},   {0, 256},  {0, 264},   {24, 1000}, {1, 4095}, {0, 4109}, {4096, 13},
        {8, 8 * 31}, {8, 8 * 33}, {40, 8 * 17}, {4000, 109},
    };
    for (const auto& s : spans) {
        const uint64_t got = save_sum_inside(reinterpret_cast<const char*>(&file[(size_t)s.from]), s.from, s.n);
        const uint64_t want = defined_inside(file, s.from, s.n);
        if (got != want)
            std::printf("  words inside %lld + %lld: %llx, defined %llx\n", s.from, s.n, (unsigned long long)got,
                        (unsigned long long)want);
        CHECK(got == want);
    }
}

// A whole file, taken in pieces as the save's blocks give them.
static void test_file_in_pieces()
{
    const struct { long long size; std::vector<long long> pieces; } cases[] = {
        {0, {}},
        {5, {5}},
        {8, {3, 5}},
        {1000003, {1000003}},
        {1000003, {1, 7, 8, 999987}},
        {1000003, {4096, 13, 500000, 495894}},
        {65536, {65535, 1}},
        {4100, {1, 1, 1, 1, 4096}},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> file = bytes_of(c.size, (uint32_t)c.size + 1);
        SaveSum sum = {};
        long long at = 0;
        for (long long n : c.pieces) {
            save_sum_add(&sum, &file[(size_t)at], n);
            at += n;
        }
        CHECK_EQ(at, c.size);
        const uint64_t got = save_sum_end(&sum), want = defined_file(file);
        if (got != want)
            std::printf("  file of %lld bytes in %zu pieces: %llx, defined %llx\n", c.size, c.pieces.size(),
                        (unsigned long long)got, (unsigned long long)want);
        CHECK(got == want);
    }
}

int main()
{
    test_words_inside();
    test_file_in_pieces();
    return check_summary();
}
