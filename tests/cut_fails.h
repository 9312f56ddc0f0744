// ftruncate as the game's library calls it (the library is linked in whole):
// the next cut fails with g_cut_fails_with, an errno, when it is set (once).
// Include in exactly one source file of a test program.
#pragma once

#include <errno.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

inline int g_cut_fails_with;

extern "C" int ftruncate(int fd, off_t length)
{
    if (g_cut_fails_with) {
        errno = g_cut_fails_with;
        g_cut_fails_with = 0;
        return -1;
    }
    return (int)syscall(SYS_ftruncate, fd, length);
}
