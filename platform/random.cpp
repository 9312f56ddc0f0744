// GetRand: xoshiro256** seeded through splitmix64.
#include "platform/internal.h"
#include "platform/platform.h"

// Turns a seed into four words of shared state, steps them on each draw, and lets GetRand reduce a
// draw to 0..max. Until platform_seed_rand runs, draws start from the fixed words here, so the
// sequence repeats from run to run.
static uint64_t s_state[4] = {1, 2, 3, 4};
static int s_seeded = 0;

static uint64_t splitmix64(uint64_t* x)
{
    uint64_t z = (*x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static inline uint64_t rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

static uint64_t next_u64()
{
    uint64_t result = rotl(s_state[1] * 5, 7) * 9;
    uint64_t t = s_state[1] << 17;
    s_state[2] ^= s_state[0];
    s_state[3] ^= s_state[1];
    s_state[1] ^= s_state[2];
    s_state[0] ^= s_state[3];
    s_state[2] ^= t;
    s_state[3] = rotl(s_state[3], 45);
    return result;
}

void platform_seed_rand(uint64_t seed)
{
    uint64_t x = seed;
    // One running x yields four different words, so the state cannot be all zero, which next_u64
    // would never leave.
    for (int i = 0; i < 4; ++i)
        s_state[i] = splitmix64(&x);
    s_seeded = 1;
}

int platform_rand_seeded()
{
    return s_seeded;
}

int GetRand(int max)
{
    if (max <= 0)
        return 0;
    // Rejection keeps every value of 0..max equally likely.
    uint64_t range = (uint64_t)max + 1;
    // A multiple of range: for max 9 the remainder is 5, so the top six values are redrawn.
    uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t r;
    do {
        r = next_u64();
    } while (r >= limit);
    return (int)(r % range);
}
