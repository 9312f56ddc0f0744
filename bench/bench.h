// Timing helpers of the benchmarks: a monotonic clock in milliseconds and the
// median of repeated runs.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

inline double bench_now_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// What this benchmark wrote, on disk: the file system of the current folder
// (its scratch folder) is synced, not every file system of the machine.
inline void bench_sync_here()
{
    int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || syncfs(fd) != 0)
        std::perror("bench: syncfs of the scratch folder");
    if (fd >= 0)
        close(fd);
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

// A fresh process of this benchmark: /proc/self/exe with the argument `arg`,
// the world tables' background mapping switched off when plain (the tests'
// switch), its standard output readable from the returned stream (nullptr on
// failure). bench_child_end closes it; 1 when the child exited with 0.
// posix_spawn, not fork: a fork would leave every page of this process's
// tables copy-on-write, and its next pass over them would pay a fault a page.
inline FILE* bench_child_start(const char* arg, int plain, pid_t* pid)
{
    int fds[2];
    *pid = -1;
    if (pipe(fds) != 0)
        return nullptr;
    if (plain)
        setenv("KORI_TEST_PLAIN_MEMORY", "1", 1);
    else
        unsetenv("KORI_TEST_PLAIN_MEMORY");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    char name[] = "bench_child";
    char* argv[] = {name, const_cast<char*>(arg), nullptr};
    int failed = posix_spawn(pid, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("KORI_TEST_PLAIN_MEMORY");
    close(fds[1]);
    if (failed) {
        *pid = -1;
        close(fds[0]);
        return nullptr;
    }
    return fdopen(fds[0], "r");
}

inline int bench_child_end(FILE* f, pid_t pid)
{
    if (f)
        std::fclose(f);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
