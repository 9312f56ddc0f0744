// A small test harness: CHECK records a failure and goes on; check_summary
// prints the closing "N passed, N failed" line and gives the exit status.
#pragma once

#include <cstdio>
#include <cstdlib>

// Inline variables are one object across all source files of a test program, so checks in several
// files add to the same counts.
inline int g_checks_passed = 0;
inline int g_checks_failed = 0;

// The do-while makes the macro a single statement that fits an unbraced if. A failure does not
// leave the test, so code after it still runs with the bad value.
#define CHECK(cond)                                                                  \
    do {                                                                             \
        if (cond) {                                                                  \
            ++g_checks_passed;                                                       \
        } else {                                                                     \
            ++g_checks_failed;                                                       \
            std::fprintf(stderr, "%s:%d: CHECK failed: %s\n", __FILE__, __LINE__, #cond); \
        }                                                                            \
    } while (0)

// The copies evaluate each argument once. Comparison uses the original types but the message casts
// to long long, so 2.5 prints as 2, and types without that cast do not compile.
#define CHECK_EQ(a, b)                                                               \
    do {                                                                             \
        auto _va = (a);                                                              \
        auto _vb = (b);                                                              \
        if (_va == _vb) {                                                            \
            ++g_checks_passed;                                                       \
        } else {                                                                     \
            ++g_checks_failed;                                                       \
            std::fprintf(stderr, "%s:%d: CHECK_EQ failed: %s == %s (%lld vs %lld)\n", \
                         __FILE__, __LINE__, #a, #b, (long long)_va, (long long)_vb); \
        }                                                                            \
    } while (0)

inline int check_summary()
{
    std::printf("%d passed, %d failed\n", g_checks_passed, g_checks_failed);
    // Returns 1 instead of the failure count because POSIX keeps only the low 8 bits of an exit
    // status, where 256 failures would read as 0.
    return g_checks_failed == 0 ? 0 : 1;
}
