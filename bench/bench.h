// Timing helpers of the benchmarks: a monotonic clock in milliseconds and the
// median of repeated runs.
#pragma once

#include <algorithm>
#include <ctime>

inline double bench_now_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Runs work(i) for i = 0..runs-1 (at most 101 runs) and returns the median time.
template <class F>
double bench_median_ms(int runs, F work)
{
    double t[101];
    runs = std::min(runs, 101);
    for (int i = 0; i < runs; ++i) {
        double a = bench_now_ms();
        work(i);
        t[i] = bench_now_ms() - a;
    }
    std::sort(t, t + runs);
    return t[runs / 2];
}

// The median of work(i) for i = 0..runs-1 (at most 101 runs), where work
// returns the milliseconds it measured itself (leaving its set-up out).
template <class F>
double bench_median_of(int runs, F work)
{
    double t[101];
    runs = std::min(runs, 101);
    for (int i = 0; i < runs; ++i)
        t[i] = work(i);
    std::sort(t, t + runs);
    return t[runs / 2];
}
