// File-system calls that the C library's buffered files do not offer: sizes,
// cutting a file back, positioned reads and a cache hint. On their own so that
// a program linking only the file work does not pull in the window code.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

static_assert(sizeof(off_t) == 8, "64-bit file offsets");

void platform_forget_file_cache(const char* path)
{
    int fd = open(path, O_RDONLY);
    if (fd < 0)
        return;
    (void)posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

long long platform_file_size(const char* path)
{
    struct stat st;
    if (stat(path, &st) != 0 || st.st_size < 0)
        return -1;
    return (long long)st.st_size;
}

int platform_truncate_file(const char* path, long long size)
{
    return truncate(path, (off_t)size) == 0 ? 0 : -1;
}

void platform_trim_to_records(FILE* f, int record_size)
{
    struct stat st;
    if (!f || record_size <= 0 || fstat(fileno(f), &st) != 0)
        return;
    off_t extra = st.st_size % (off_t)record_size;
    if (extra != 0)
        (void)ftruncate(fileno(f), st.st_size - extra);
}

int platform_read_at(FILE* f, void* buffer, int size, long long offset)
{
    if (!f || size < 0)
        return -1;
    return pread(fileno(f), buffer, (size_t)size, (off_t)offset) == (ssize_t)size ? 0 : -1;
}

// The test suite writes many 850 MB save sets: it may leave the syncing out
// (nothing it checks can tell, short of a power loss). The game never sets it.
static int sync_skipped()
{
    const char* v = std::getenv("KORI_TEST_NO_SYNC");
    return v && v[0] == '1';
}

int platform_sync_file(FILE* f)
{
    if (!f || std::fflush(f) != 0)
        return -1;
    if (sync_skipped())
        return 0;
    return fsync(fileno(f)) == 0 ? 0 : -1;
}

int platform_write_to_disk(FILE* f, const void* data, size_t size)
{
    // Large writes go out in 8 MB pieces, each handed to the disk as soon as
    // it is written: the disk works while the rest is still being copied, and
    // the final sync finds little left to do.
    const size_t piece = 8u << 20;
    const char* p = static_cast<const char*>(data);
    if (!f)
        return -1;
    while (size > 0) {
        size_t n = size < piece ? size : piece;
        if (std::fwrite(p, n, 1, f) != 1)
            return -1;
        p += n;
        size -= n;
        if (n == piece && !sync_skipped() && std::fflush(f) == 0) {
            off_t end = ftello(f);
            if (end >= (off_t)n)
                (void)sync_file_range(fileno(f), end - (off_t)n, (off_t)n, SYNC_FILE_RANGE_WRITE);  // a hint only
        }
    }
    return 0;
}

int platform_sync_folder(const char* path)
{
    if (sync_skipped())
        return platform_file_exists(path) ? 0 : -1;
    int fd = open(path, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return -1;
    int ok = fsync(fd) == 0;
    close(fd);
    return ok ? 0 : -1;
}

int platform_empty_file(const char* path)
{
    // A file already empty is left alone: no open, no truncation, no inode
    // write (a new game empties some 30,000 files, most often already empty).
    struct stat st;
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        return 0;
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return -1;
    return close(fd) == 0 ? 0 : -1;
}

int platform_file_exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}
