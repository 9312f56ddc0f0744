// File-system calls that the C library's buffered files do not offer: sizes,
// cutting a file back, positioned reads and a cache hint. On their own so that
// a program linking only the file work does not pull in the window code.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/platform.h"

static_assert(sizeof(off_t) == 8, "64-bit file offsets");

// The watcher told before a file changes; not called again for the files it
// changes itself.
static int (*s_before_change)(const char* path, int change, long long size) = nullptr;
static void (*s_change_failed)(const char* path) = nullptr;
static int s_watching = 0;

void platform_watch_changes(int (*before_change)(const char* path, int change, long long size),
                            void (*change_failed)(const char* path))
{
    s_before_change = before_change;
    s_change_failed = change_failed;
}

// A change told to the watcher did not happen: -1, errno kept.
static int tell_failure(const char* path)
{
    const int err = errno;
    if (s_change_failed && !s_watching) {
        s_watching = 1;
        s_change_failed(path);
        s_watching = 0;
    }
    errno = err;
    return -1;
}

void (*platform_change_probe)(const char* path, int change) = nullptr;

long long platform_changes_told;

// 0 when the change may go ahead; otherwise -1 with the watcher's errno.
static int tell_change(const char* path, int change, long long size, int* name_kept = nullptr)
{
    ++platform_changes_told;
    if (!s_before_change || s_watching)
        return 0;
    s_watching = 1;
    int r = s_before_change(path, change, size);
    s_watching = 0;
    if (r >= 0) {
        if (name_kept)
            *name_kept = r == PLATFORM_CHANGE_NAME_KEPT;
        if (platform_change_probe)
            platform_change_probe(path, change);
        return 0;
    }
    if (errno == 0)
        errno = EIO;
    return -1;
}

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

// The errno for what stands at a name and is no regular file of its own: a
// link (the game writes through none), a folder, anything else (a device, a
// pipe, a socket), or a file that shares its contents with another name.
static int not_own_file_errno(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return ELOOP;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return ENXIO;
    return st.st_nlink > 1 ? EMLINK : 0;
}

// A file of the game's own opened for writing in place (never through a
// link, never one with a second name): its descriptor, *st filled; -1
// with errno. A second name may be the watcher's own (a copy it keeps):
// told of the change to come first, it may take it back.
static int open_own_in_place(const char* path, struct stat* st, int change, long long size)
{
    for (int told = 0;; told = 1) {
        int fd = open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return told ? tell_failure(path) : -1;
        int err = fstat(fd, st) != 0 ? errno : not_own_file_errno(*st);
        if (!err)
            return fd;
        close(fd);
        errno = err;
        if (told)
            return tell_failure(path);
        if (err != EMLINK || !s_before_change || s_watching)
            return -1;
        if (tell_change(path, change, size) != 0)
            return -1;
    }
}

// Closes fd after a change that ended with err (0: none): 0, or -1 with
// errno (the change's, else the close's).
static int close_changed(int fd, int err)
{
    if (close(fd) != 0 && !err)
        err = errno;
    if (err) {
        errno = err;
        return -1;
    }
    return 0;
}

int platform_truncate_file(const char* path, long long size)
{
    struct stat st;
    int fd = open_own_in_place(path, &st, PLATFORM_CHANGE_CUT, size);
    if (fd < 0)
        return -1;
    int err = 0;
    if (st.st_size > (off_t)size && tell_change(path, PLATFORM_CHANGE_CUT, size) != 0)
        err = errno;
    if (!err && st.st_size != (off_t)size && ftruncate(fd, (off_t)size) != 0)
        err = errno;
    return close_changed(fd, err);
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

static int sync_skipped();

int platform_write_at(const char* path, const void* data, int size, long long offset)
{
    if (size < 0 || offset < 0) {
        errno = EINVAL;
        return -1;
    }
    struct stat st;
    int fd = open_own_in_place(path, &st, PLATFORM_CHANGE_CUT, offset);
    if (fd < 0)
        return -1;
    int err = 0;
    if (tell_change(path, PLATFORM_CHANGE_CUT, offset) != 0)
        err = errno;
    if (!err && pwrite(fd, data, (size_t)size, (off_t)offset) != (ssize_t)size)
        err = errno ? errno : EIO;
    if (!err && !sync_skipped() && fsync(fd) != 0)
        err = errno;
    return close_changed(fd, err);
}

void (*platform_read_probe)(int fd, long long offset, long long size) = nullptr;

ssize_t platform_counted_pread(int fd, void* buffer, size_t size, long long offset)
{
    if (platform_read_probe)
        platform_read_probe(fd, offset, (long long)size);
    return pread(fd, buffer, size, (off_t)offset);
}

void platform_read_whole_ahead(FILE* f)
{
    struct stat st;
    if (!f || fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
        return;
    if (platform_read_probe)
        platform_read_probe(fileno(f), 0, (long long)st.st_size);
    (void)posix_fadvise(fileno(f), 0, st.st_size, POSIX_FADV_WILLNEED);
}

static const long long READ_WINDOW = 1 << 20;
static char window_bytes[READ_WINDOW];
static FILE* window_file;
static long long window_at, window_len;

void platform_window_reads(FILE* f)
{
    window_file = f;
    window_at = window_len = 0;
}

int platform_read_at(FILE* f, void* buffer, int size, long long offset)
{
    if (!f || size < 0)
        return -1;
    if (f == window_file && size <= READ_WINDOW && offset >= 0) {
        if (offset < window_at || offset + size > window_at + window_len) {
            const ssize_t got = platform_counted_pread(fileno(f), window_bytes, (size_t)READ_WINDOW, offset);
            window_at = offset;
            window_len = got < 0 ? 0 : got;
            if (offset + size > window_at + window_len)
                return -1;
        }
        std::memcpy(buffer, window_bytes + (offset - window_at), (size_t)size);
        return 0;
    }
    return platform_counted_pread(fileno(f), buffer, (size_t)size, offset) == (ssize_t)size ? 0 : -1;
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

int platform_sync_file_systems(const char* const* folders, int count, int* failed)
{
    enum { MAX_SYSTEMS = 32 };
    dev_t synced[MAX_SYSTEMS];
    int num_synced = 0, all_synced = 0;
    *failed = -1;
    for (int i = 0; i < count && !all_synced; ++i) {
        struct stat st;
        if (stat(folders[i], &st) != 0) {
            // Missing, or its path cannot be looked up (a file at a
            // folder's name, a parent that may not be searched, a loop of
            // links): nothing can have been written there.
            if (errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == ELOOP)
                continue;
            *failed = i;
            return -1;
        }
        int seen = 0;
        for (int k = 0; k < num_synced; ++k)
            seen |= synced[k] == st.st_dev;
        if (seen)
            continue;
        if (!sync_skipped()) {
            int fd = open(folders[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0 && (errno == EACCES || errno == EPERM)) {
                // A folder written into but not to be listed: every file
                // system is synced instead.
                sync();
                all_synced = 1;
                continue;
            }
            int err = fd < 0 ? errno : syncfs(fd) != 0 ? errno : 0;
            if (fd >= 0)
                close(fd);
            if (err) {
                *failed = i;
                errno = err;
                return -1;
            }
        }
        if (num_synced < MAX_SYSTEMS)
            synced[num_synced++] = st.st_dev;
    }
    return 0;
}

// What an lstat found, as platform_file_info tells it.
static void file_info_of(const struct stat& st, PlatformFileInfo* info)
{
    std::memset(info, 0, sizeof *info);
    info->kind = S_ISREG(st.st_mode) ? PLATFORM_FILE_REGULAR
                 : S_ISLNK(st.st_mode) ? PLATFORM_FILE_LINK
                 : S_ISDIR(st.st_mode) ? PLATFORM_FILE_FOLDER
                                       : PLATFORM_FILE_OTHER;
    info->size = (long long)st.st_size;
    info->links = (int)st.st_nlink;
    info->file_system = (unsigned long long)st.st_dev;
    info->inode = (unsigned long long)st.st_ino;
    info->mode = (int)(st.st_mode & 07777);
    info->own = st.st_uid == geteuid();
}

int platform_empty_file(const char* path, const PlatformFileInfo* known)
{
    // A file already empty is left alone: no open, no truncation, no inode
    // write (a new game empties some 30,000 files, most often already empty).
    PlatformFileInfo looked;
    if (!known) {
        (void)platform_file_info(path, &looked);  // one that cannot be looked at is met by the open
        known = &looked;
    }
    int held = 0;
    mode_t mode = 0;
    if (known->kind != PLATFORM_FILE_MISSING) {
        const int err = known->kind == PLATFORM_FILE_LINK     ? ELOOP
                        : known->kind == PLATFORM_FILE_FOLDER ? EISDIR
                        : known->kind != PLATFORM_FILE_REGULAR ? ENXIO
                        : known->links > 1                     ? EMLINK
                                                               : 0;
        // A second name may be the watcher's (a copy it keeps, which then
        // takes the file away from this name): it is told first.
        if (err && (err != EMLINK || known->size == 0)) {
            errno = err;
            return -1;
        }
        if (known->size == 0)
            return 0;
        held = 1;
        mode = (mode_t)known->mode;
        // A file that may not be written is refused before the watcher is
        // told: it may move the file aside and have the name made anew.
        if (faccessat(AT_FDCWD, path, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
            return -1;
    }
    if (tell_change(path, PLATFORM_CHANGE_EMPTIED, 0) != 0)
        return -1;
    // Opened without cutting, and looked at through the descriptor: what
    // stands at the name now (the watcher's copy that still has it, or what
    // took it meanwhile: a file with a second name, a link, a folder) is
    // refused before a byte of it is lost, never written through.
    int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return tell_failure(path);
    struct stat st;
    int err = fstat(fd, &st) != 0 ? errno : not_own_file_errno(st);
    if (!err && st.st_size > 0 && ftruncate(fd, 0) != 0)
        err = errno;
    // A name made anew (the watcher kept the file by moving it) keeps the
    // emptied file's permission bits.
    if (!err && held && (st.st_mode & 07777) != mode && fchmod(fd, mode) != 0)
        err = errno;
    if (close(fd) != 0 && !err)
        err = errno;
    if (err) {
        errno = err;
        return tell_failure(path);
    }
    return held;
}

int platform_can_empty_file(const char* path, PlatformFileInfo* info)
{
    struct stat st;
    if (lstat(path, &st) != 0)
        return errno;
    if (int err = not_own_file_errno(st))
        return err;
    if (info)
        file_info_of(st, info);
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
    if (tell_change(path, PLATFORM_CHANGE_REPLACED, 0) != 0)
        return nullptr;
    if (unlink(path) != 0 && errno != ENOENT) {
        (void)tell_failure(path);
        return nullptr;
    }
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        (void)tell_failure(path);
        return nullptr;
    }
    FILE* f = fdopen(fd, "wb");
    if (!f)
        close(fd);
    return f;
}

int platform_remove_file(const char* path)
{
    // With no watcher to tell, the removal is its own look: unlink never
    // removes a folder (EISDIR).
    if (!s_before_change || s_watching) {
        if (unlink(path) != 0)
            return errno == ENOENT ? 0 : -1;
        ++platform_changes_told;
        return 0;
    }
    struct stat st;
    if (lstat(path, &st) != 0)
        return errno == ENOENT ? 0 : -1;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    if (tell_change(path, PLATFORM_CHANGE_REPLACED, 0) != 0)
        return -1;
    return unlink(path) == 0 || errno == ENOENT ? 0 : -1;
}

int platform_replace_file(const char* from, const char* path)
{
    struct stat st;
    int had = lstat(path, &st) == 0 && S_ISREG(st.st_mode);
    int name_kept = 0;
    if (tell_change(path, PLATFORM_CHANGE_REPLACED, 0, &name_kept) != 0)
        return -1;
    // The new contents take the old file's mode: a file the player made
    // read-only for others stays so.
    if (had)
        (void)chmod(from, st.st_mode & 07777);
    // A rename over a file makes ext4 (auto_da_alloc) start writing the new
    // one in the rename itself, waiting behind whatever the disk is busy
    // with. Where the file at the name is kept elsewhere (a power cut that
    // loses the new contents is put right from there), the two are
    // exchanged instead and the old one then removed.
    if (had && name_kept) {
        if (renameat2(AT_FDCWD, from, AT_FDCWD, path, RENAME_EXCHANGE) == 0) {
            (void)unlink(from);  // one left behind is removed when the temporary is made again
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS)
            return tell_failure(path);
    }
    return rename(from, path) == 0 ? 0 : tell_failure(path);
}

int platform_rename_file(const char* from, const char* to)
{
    return rename(from, to) == 0 ? 0 : -1;
}

int platform_link_file(const char* from, const char* to)
{
    return link(from, to) == 0 ? 0 : -1;
}

int platform_sync_named_file(const char* path)
{
    if (sync_skipped())
        return platform_file_exists(path) ? 0 : -1;
    int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int err = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    errno = err;
    return err ? -1 : 0;
}

enum { WRITEBACK_FROM_BYTES = 256 * 1024 };

static int queue_writeback(int fd);

void platform_start_writeback(FILE* f)
{
    if (!f || sync_skipped() || std::fflush(f) != 0)
        return;
    // A few records appended (a chronicle's line, a yearbook's entry) are
    // left to the kernel: a writeback started for each costs the turn more
    // than the save would wait for them.
    const long end = std::ftell(f);
    if (end >= 0 && end < WRITEBACK_FROM_BYTES)
        return;
    // Started by the remover thread: its start waits for room in the
    // disk's queue, behind all it is writing, which the play need not.
    const int fd = fcntl(fileno(f), F_DUPFD_CLOEXEC, 0);
    if (fd >= 0 && queue_writeback(fd) != 0) {
        (void)sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // a hint only
        close(fd);
    }
}

int platform_file_info(const char* path, PlatformFileInfo* info)
{
    struct stat st;
    if (lstat(path, &st) != 0) {
        std::memset(info, 0, sizeof *info);
        info->kind = PLATFORM_FILE_MISSING;
        return errno == ENOENT ? 0 : errno;
    }
    file_info_of(st, info);
    return 0;
}

int platform_copy_file(const char* from, const char* to, long long length, int mode)
{
    char tmp[4096];
    if (std::snprintf(tmp, sizeof tmp, "%s.tmp", to) >= (int)sizeof tmp) {
        errno = ENAMETOOLONG;
        return -1;
    }
    FILE* in = platform_open_file(from, "rb");
    if (!in)
        return -1;
    // Made afresh: nothing is written through what stood at its name.
    FILE* out = platform_create_file(tmp);
    if (!out) {
        int err = errno;
        std::fclose(in);
        errno = err;
        return -1;
    }
    static char buf[1 << 16];
    int err = 0;
    long long left = length;
    while (length < 0 || left > 0) {
        size_t want = length < 0 || left > (long long)sizeof buf ? sizeof buf : (size_t)left;
        size_t n = std::fread(buf, 1, want, in);
        if (n > 0 && std::fwrite(buf, 1, n, out) != n) {
            err = errno ? errno : EIO;
            break;
        }
        left -= (long long)n;
        if (n < want) {
            if (std::ferror(in))
                err = errno ? errno : EIO;
            else if (length >= 0)
                err = ENODATA;
            break;
        }
    }
    std::fclose(in);
    if (std::fclose(out) != 0 && !err)
        err = errno ? errno : EIO;
    if (!err && mode >= 0) {
        if (chmod(tmp, (mode_t)(mode & 07777)) != 0 || rename(tmp, to) != 0)
            err = errno;
    } else if (!err && platform_replace_file(tmp, to) != 0) {
        err = errno;
    }
    if (err) {
        (void)unlink(tmp);
        errno = err;
        return -1;
    }
    return 0;
}

int platform_make_folder(const char* path)
{
    if (mkdir(path, 0777) == 0)
        return 0;
    if (errno != EEXIST)
        return -1;
    struct stat st;
    if (stat(path, &st) == 0 && S_ISDIR(st.st_mode))
        return 0;
    errno = ENOTDIR;
    return -1;
}

// Trees waiting for the remover thread, which takes them in turn and ends
// when none is left (and files whose writeback it starts, first). The thread is joined, never detached: once the wait
// has joined it no thread of the remover is left in the process.
enum { REMOVER_SLOTS = 32, REMOVER_PATH = 256 };
static pthread_mutex_t s_remover_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t s_remover_free = PTHREAD_COND_INITIALIZER;
static char s_doomed[REMOVER_SLOTS][REMOVER_PATH];
static int s_doomed_count;
static int s_remover_running;  // taking trees; cleared as it ends
static int s_remover_started;  // a thread is there to join
static pthread_t s_remover;
static int s_removals_held;
// Files whose writing to the disk the remover starts (their own
// descriptors, closed once it has), before any tree.
static int s_writeback_fds[REMOVER_SLOTS];
static int s_writeback_count;

void platform_hold_removals(int held)
{
    pthread_mutex_lock(&s_remover_lock);
    s_removals_held = held;
    if (!held)
        pthread_cond_broadcast(&s_remover_free);
    pthread_mutex_unlock(&s_remover_lock);
}

// One removal of a name in the folder at. The remover thread's steps wait
// while removals are held, so that freeing disk space never queues before a
// read the player waits on.
static int remove_step(int at, const char* name, int flags, int in_thread)
{
    if (in_thread) {
        pthread_mutex_lock(&s_remover_lock);
        while (s_removals_held)
            pthread_cond_wait(&s_remover_free, &s_remover_lock);
        pthread_mutex_unlock(&s_remover_lock);
    }
    return unlinkat(at, name, flags);
}

#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452  // the same number on every architecture
#endif

// The permission bits of the folder open at fd (O_PATH: it may be neither
// read nor searched) set to mode, through the descriptor itself so that no
// name is looked up again: fchmodat2 where the kernel has it, else the
// descriptor's name under /proc.
static int set_folder_mode(int fd, mode_t mode)
{
    if (syscall(SYS_fchmodat2, fd, "", mode, AT_EMPTY_PATH) == 0)
        return 0;
    char proc[48];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    return chmod(proc, mode);
}

// Folders open at once along one branch of a removal: far deeper than any
// tree the game makes, well within the descriptors a process has.
enum { REMOVE_DEPTH = 128 };

// Removes the name in the folder at (a descriptor, or AT_FDCWD) and, when it
// is a folder, everything in it. The folder is opened without following a
// link and walked by descriptors only, so that a link, or a rename under it,
// never leads the removal outside; a link goes as a link. A folder of this
// process's user that it may not read, search or write in gets its owner's
// access back first; another user's folder stays as it is. What cannot go
// is left and the rest goes: 0, or -1 with the errno of the first thing left.
static int remove_at(int at, const char* name, int depth, int in_thread)
{
    if (depth >= REMOVE_DEPTH) {
        errno = ELOOP;
        return -1;
    }
    const int held = openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0) {
        if (errno == ENOENT)
            return 0;
        if (errno != ENOTDIR)
            return -1;
        // A file, a link or anything else but a folder.
        return remove_step(at, name, 0, in_thread) == 0 || errno == ENOENT ? 0 : -1;
    }
    struct stat st;
    if (fstat(held, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & S_IRWXU) != S_IRWXU)
        (void)set_folder_mode(held, (st.st_mode & 07777) | S_IRWXU);
    // The same folder opened for reading, by the descriptor held.
    const int fd = openat(held, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(held);
    DIR* d = fd < 0 ? nullptr : fdopendir(fd);
    if (!d) {
        const int err = errno;
        if (fd >= 0)
            close(fd);
        errno = err;
        return -1;
    }
    int err = 0;
    while (const dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (!n[1] || (n[1] == '.' && !n[2])))
            continue;
        int r;
        if (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN)
            r = remove_at(fd, n, depth + 1, in_thread);
        else if ((r = remove_step(fd, n, 0, in_thread)) != 0 && errno == EISDIR)
            r = remove_at(fd, n, depth + 1, in_thread);  // a folder since put at its name
        if (r != 0 && errno != ENOENT && !err)
            err = errno;
    }
    closedir(d);
    if (remove_step(at, name, AT_REMOVEDIR, in_thread) != 0 && errno != ENOENT && !err)
        err = errno;
    errno = err;
    return err ? -1 : 0;
}

// Removes what stands at path, each folder on the way to it opened without
// following a link: a link there leads nowhere, and nothing is removed.
static int remove_tree(const char* path, int in_thread)
{
    int at = AT_FDCWD;
    if (path[0] == '/' && (at = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)) < 0)
        return -1;
    char part[REMOVER_PATH];
    int r = -1;
    for (const char* p = path;;) {
        while (*p == '/')
            ++p;
        const char* end = std::strchr(p, '/');
        const size_t length = end ? (size_t)(end - p) : std::strlen(p);
        if (length >= sizeof part) {
            errno = ENAMETOOLONG;
            break;
        }
        std::memcpy(part, p, length);
        part[length] = 0;
        const char* rest = p + length;
        while (*rest == '/')
            ++rest;
        if (!*rest) {
            r = length ? remove_at(at, part, 0, in_thread) : 0;
            break;
        }
        const int next = openat(at, part, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            r = errno == ENOENT ? 0 : -1;
            break;
        }
        if (at != AT_FDCWD)
            close(at);
        at = next;
        p = rest;
    }
    const int err = errno;
    if (at != AT_FDCWD)
        close(at);
    errno = err;
    return r;
}

int platform_remove_tree(const char* path)
{
    return remove_tree(path, 0);
}

static void* remover_main(void*)
{
    char path[REMOVER_PATH];
    for (;;) {
        pthread_mutex_lock(&s_remover_lock);
        if (s_writeback_count > 0) {
            const int fd = s_writeback_fds[--s_writeback_count];
            pthread_mutex_unlock(&s_remover_lock);
            (void)sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            close(fd);
            continue;
        }
        if (s_doomed_count == 0) {
            s_remover_running = 0;
            pthread_mutex_unlock(&s_remover_lock);
            return nullptr;
        }
        std::memcpy(path, s_doomed[--s_doomed_count], sizeof path);
        pthread_mutex_unlock(&s_remover_lock);
        (void)remove_tree(path, 1);
    }
}

// Starts the remover where none runs; with the lock held. 0 when it runs.
static int remover_runs()
{
    if (s_remover_running)
        return 0;
    // A remover that ended without a wait is joined first: it has nothing
    // left to do but return.
    if (s_remover_started)
        pthread_join(s_remover, nullptr);
    s_remover_started = pthread_create(&s_remover, nullptr, remover_main, nullptr) == 0;
    s_remover_running = s_remover_started;
    return s_remover_running ? 0 : -1;
}

void platform_remove_tree_later(const char* path)
{
    if (std::strlen(path) >= REMOVER_PATH) {
        (void)platform_remove_tree(path);
        return;
    }
    pthread_mutex_lock(&s_remover_lock);
    int queued = s_doomed_count < REMOVER_SLOTS;
    if (queued) {
        std::snprintf(s_doomed[s_doomed_count++], REMOVER_PATH, "%s", path);
        if (remover_runs() != 0)
            queued = 0, --s_doomed_count;
    }
    pthread_mutex_unlock(&s_remover_lock);
    if (!queued)
        (void)platform_remove_tree(path);
}

// Hands fd to the remover, which starts the file's writing to the disk and
// closes it: 0, or -1 when it cannot take it (fd still the caller's).
static int queue_writeback(int fd)
{
    pthread_mutex_lock(&s_remover_lock);
    int queued = s_writeback_count < REMOVER_SLOTS;
    if (queued) {
        s_writeback_fds[s_writeback_count++] = fd;
        if (remover_runs() != 0)
            queued = 0, --s_writeback_count;
    }
    pthread_mutex_unlock(&s_remover_lock);
    return queued ? 0 : -1;
}

void platform_wait_for_removals()
{
    platform_hold_removals(0);
    pthread_mutex_lock(&s_remover_lock);
    const int started = s_remover_started;
    const pthread_t remover = s_remover;
    s_remover_started = 0;
    pthread_mutex_unlock(&s_remover_lock);
    // It ends once no tree is left, and the lock is not held while it does.
    if (started)
        pthread_join(remover, nullptr);
}

int platform_random_bytes(void* out, int size)
{
    unsigned char* p = static_cast<unsigned char*>(out);
    while (size > 0) {
        ssize_t n = getrandom(p, (size_t)size, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        p += n;
        size -= (int)n;
    }
    return 0;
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
        // Not cut at the open: a file that is no file of the game's own is
        // refused with its contents kept.
        flags = O_WRONLY | O_CREAT | O_NOFOLLOW;
        break;
    case 'a':
        flags = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW;
        break;
    default:
        errno = EINVAL;
        return nullptr;
    }
    // The watcher is told before the open, which may create the file.
    if (mode[0] != 'r' && tell_change(path, mode[0] == 'a' ? PLATFORM_CHANGE_GROWS : PLATFORM_CHANGE_CUT, 0) != 0)
        return nullptr;
    // Without O_NONBLOCK the open of a FIFO waits for its other end for ever;
    // what is no regular file (a folder, a FIFO, a device) is refused before
    // anything is read from it or written to it.
    int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat st;
    int err = fstat(fd, &st) != 0 ? errno : not_own_file_errno(st);
    // Reading shares nothing: a file with a second name is read as it is.
    if (err == EMLINK && mode[0] == 'r')
        err = 0;
    if (err) {
        close(fd);
        errno = err;
        return nullptr;
    }
    if (mode[0] == 'w' && ftruncate(fd, 0) != 0) {
        err = errno;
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
