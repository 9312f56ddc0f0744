// fork for tests whose child runs game code: fork copies only the calling
// thread, so a lock that another thread held at that moment (the allocator's,
// stdio's) stays taken in the child for ever. The game's threads are ended
// first: the remover is joined here, and the load's read and the world
// tables' mapping join theirs before they return. Should any other thread
// still run a second later, the test stops rather than hang in the child.
#pragma once

#include <dirent.h>
#include <sys/wait.h>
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

// Threads of this process once a thread just joined has left the list: the
// kernel can still show it for a moment after the join (it holds no lock by
// then), so the count is taken again every millisecond for up to ms.
inline int threads_after_join(int ms)
{
    int threads = threads_in_process();
    for (int waits = 0; threads != 1 && waits < ms; ++waits) {
        usleep(1000);
        threads = threads_in_process();
    }
    return threads;
}

inline pid_t fork_alone()
{
    std::fflush(nullptr);
    platform_wait_for_removals();
    const int threads = threads_after_join(1000);
    if (threads != 1) {
        std::fprintf(stderr, "fork_alone: %d threads run beside this one; no fork\n", threads - 1);
        std::abort();
    }
    return fork();
}

// Runs step in a child (fork_alone); its exit status, or -signal when a
// signal ended it.
inline int in_child(void (*step)())
{
    const pid_t pid = fork_alone();
    if (pid == 0) {
        step();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}
