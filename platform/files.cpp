// File-system calls that the C library's buffered files do not offer: sizes,
// cutting a file back, positioned reads and a cache hint. On their own so that
// a program linking only the file work does not pull in the window code.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/platform.h"

static_assert(sizeof(off_t) == 8, "64-bit file offsets");

void platform_forget_file_cache(const char* path)
{
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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

// The errno for what stands at a name and is no regular file: a link (the
// game writes through none), a folder, or anything else (a device, a pipe,
// a socket).
static int not_regular_errno(mode_t mode)
{
    return S_ISLNK(mode) ? ELOOP : S_ISDIR(mode) ? EISDIR : ENXIO;
}

int platform_empty_file(const char* path)
{
    // A file already empty is left alone: no open, no truncation, no inode
    // write (a new game empties some 30,000 files, most often already empty).
    struct stat st;
    int held = 0;
    if (lstat(path, &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = not_regular_errno(st.st_mode);
            return -1;
        }
        if (st.st_size == 0)
            return 0;
        held = 1;
    }
    // O_NOFOLLOW and the check after the open: what took the name meanwhile
    // is refused as above, never written through.
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    int err = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : not_regular_errno(st.st_mode);
    if (close(fd) != 0 && !err)
        err = errno;
    if (err) {
        errno = err;
        return -1;
    }
    return held;
}

int platform_can_empty_file(const char* path)
{
    struct stat st;
    if (lstat(path, &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return not_regular_errno(st.st_mode);
    if (st.st_size == 0)
        return 0;
    // Opened for writing without O_TRUNC: the contents stay as they are.
    int fd = open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    close(fd);
    return 0;
}

int platform_folder_room(const char* folder, FolderRoom* room)
{
    struct stat st;
    struct statvfs vfs;
    if (stat(folder, &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (faccessat(AT_FDCWD, folder, W_OK | X_OK, AT_EACCESS) != 0 || statvfs(folder, &vfs) != 0)
        return errno;
    room->file_system = (unsigned long long)st.st_dev;
    // A file system that keeps no count (btrfs of inodes, an unlimited tmpfs)
    // shows 0 in all.
    room->free_inodes = vfs.f_files == 0 ? -1 : (long long)vfs.f_favail;
    room->free_bytes = vfs.f_blocks == 0 ? -1 : (long long)vfs.f_bavail * (long long)vfs.f_frsize;
    return 0;
}

FILE* platform_create_file(const char* path)
{
    if (unlink(path) != 0 && errno != ENOENT)
        return nullptr;
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    FILE* f = fdopen(fd, "wb");
    if (!f)
        close(fd);
    return f;
}

int platform_remove_file(const char* path)
{
    return unlink(path) == 0 || errno == ENOENT ? 0 : -1;
}

int platform_file_exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

FILE* platform_open_file(const char* path, const char* mode)
{
    if (!path || !mode)
        return nullptr;
    int flags;
    switch (mode[0]) {
    case 'r':
        flags = O_RDONLY;
        break;
    case 'w':
        flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW;
        break;
    case 'a':
        flags = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW;
        break;
    default:
        errno = EINVAL;
        return nullptr;
    }
    // Without O_NONBLOCK the open of a FIFO waits for its other end for ever;
    // what is no regular file (a folder, a FIFO, a device) is refused before
    // anything is read from it or written to it.
    int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat st;
    int err = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : not_regular_errno(st.st_mode);
    if (err) {
        close(fd);
        errno = err;
        return nullptr;
    }
    int fl = fcntl(fd, F_GETFL);
    if (fl == -1 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) == -1) {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, mode);
    if (!f)
        close(fd);
    return f;
}

// The folder lock: an flock on the folder itself, so no file is made for it
// and a read-only folder can be owned too. The system drops it when the
// process ends, however it ends.
static int s_owned_folder = -1;

int platform_own_folder()
{
    int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;  // a folder that cannot be opened cannot be shared either
    struct stat now, held;
    if (s_owned_folder >= 0) {
        if (fstat(fd, &now) == 0 && fstat(s_owned_folder, &held) == 0 && now.st_dev == held.st_dev &&
            now.st_ino == held.st_ino) {
            close(fd);
            return 0;  // this process owns it already
        }
        close(s_owned_folder);
        s_owned_folder = -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? -1 : 0;
    }
    s_owned_folder = fd;
    return 0;
}
