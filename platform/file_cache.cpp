// A hint to the system's file cache. On its own so that a program linking
// only the file work does not pull in the window code.
#include <fcntl.h>
#include <unistd.h>

#include "platform/platform.h"

void platform_forget_file_cache(const char* path)
{
    int fd = open(path, O_RDONLY);
    if (fd < 0)
        return;
    (void)posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}
