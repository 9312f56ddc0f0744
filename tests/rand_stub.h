// A deterministic GetRand for test programs that exercise game code drawing
// random numbers without linking the platform's generator. Include it in
// exactly one file of a test program.
#pragma once

#include <cstdint>

inline uint64_t g_stub_rand_state = 88172645463325252ull;

int GetRand(int max)
{
    if (max <= 0)
        return 0;
    g_stub_rand_state ^= g_stub_rand_state << 13;
    g_stub_rand_state ^= g_stub_rand_state >> 7;
    g_stub_rand_state ^= g_stub_rand_state << 17;
    return (int)(g_stub_rand_state % (uint64_t)(max + 1));
}
