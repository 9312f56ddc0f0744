// fork for tests whose child runs game code: fork copies only the calling
// thread, so a lock that another thread held at that moment (the allocator's,
// stdio's) stays taken in the child for ever. The game's threads are ended
// first: the remover is joined here, and the load's read and the world
// tables' mapping join theirs before they return. Should any other thread
// still run a second later, the test stops rather than hang in the child.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

// Threads of this process: the entries of /proc/self/task (-1: unreadable).
inline int threads_in_process()
{
    DIR* d = opendir("/proc/self/task");
    if (!d)
        return -1;
    int n = 0;
    while (const dirent* e = readdir(d))
        n += e->d_name[0] != '.';
    closedir(d);
    return n;
}

inline pid_t fork_alone()
{
    std::fflush(nullptr);
    platform_wait_for_removals();
    // A thread just joined can still be listed for a moment while the kernel
    // ends it (it holds no lock by then): it is given a second to go.
    int threads = threads_in_process();
    for (int waits = 0; threads != 1 && waits < 1000; ++waits) {
        usleep(1000);
        threads = threads_in_process();
    }
    if (threads != 1) {
        std::fprintf(stderr, "fork_alone: %d threads run beside this one; no fork\n", threads - 1);
        std::abort();
    }
    return fork();
}
