#include "core/save_sum.h"

#include <cstring>

unsigned long long save_word_mix(const unsigned char *word, long long at)
{
    unsigned long long x;
    std::memcpy(&x, word, sizeof x);
    x ^= (unsigned long long)(at / 8) * 0x9e3779b97f4a7c15ull + 0x2545f4914f6cdd1dull;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}

// The loop is most of a save's and a load's work on the sums: on a processor
// with wide vector multiplies it takes several words at once (the same sum).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#endif
unsigned long long save_sum_inside(const char *bytes, long long from, long long n)
{
    long long at = (from + 7) / 8 * 8;
    const long long end = (from + n) / 8 * 8;
    unsigned long long sum = 0;
    for (; at < end; at += 8)
        sum += save_word_mix(reinterpret_cast<const unsigned char *>(bytes + (at - from)), at);
    return sum;
}

void save_sum_add(SaveSum *s, const void *bytes, long long n)
{
    const unsigned char *b = static_cast<const unsigned char *>(bytes);
    while (n > 0) {
        const int in = (int)(s->at % 8);
        if (in == 0 && n >= 8) {
            // Whole words straight from the bytes.
            const long long whole = n / 8 * 8;
            s->sum += save_sum_inside(reinterpret_cast<const char *>(b), s->at, whole);
            s->at += whole;
            b += whole;
            n -= whole;
            continue;
        }
        s->part[in] = *b++;
        n--;
        s->at++;
        if (s->at % 8 == 0)
            s->sum += save_word_mix(s->part, s->at - 8);
    }
}

unsigned long long save_sum_end(SaveSum *s)
{
    const int in = (int)(s->at % 8);
    if (in == 0)
        return s->sum;
    std::memset(s->part + in, 0, (size_t)(8 - in));
    return s->sum + save_word_mix(s->part, s->at - in);
}
