#include "core/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/write_failure.h"
#include "platform/platform.h"

// "<path>.tmp" into out; -1 when it does not fit.
static int temp_path(char* out, size_t size, const char* path)
{
    size_t len = std::strlen(path);
    if (len + 5 > size)
        return -1;
    std::memcpy(out, path, len);
    std::memcpy(out + len, ".tmp", 5);
    return 0;
}

// A refused write: the file keeps its earlier edition. err is the errno of
// the call that failed.
static int last_refusal;  // the errno of write_blocks' last refusal

static int refuse_write(const char* path, int err)
{
    last_refusal = err;
    note_write_failure(path, err);
    return -1;
}

// Closes the temporary f and, when nothing failed (err 0), renames it over
// path; otherwise removes it and refuses the write with the first error.
static int close_and_rename(FILE* f, const char* tmp, const char* path, int err)
{
    if (std::fclose(f) != 0 && !err)
        err = failed_call_errno();
    if (!err && platform_replace_file(tmp, path) != 0)
        err = failed_call_errno();
    if (err) {
        platform_remove_file(tmp);
        return refuse_write(path, err);
    }
    return 0;
}

static int write_blocks(const char* path, const FileBlock* blocks, int count, int durable)
{
    char tmp[512];
    if (temp_path(tmp, sizeof tmp, path) != 0)
        return refuse_write(path, ENAMETOOLONG);

    FILE* f = platform_create_file(tmp);
    if (!f)
        return refuse_write(path, failed_call_errno());
    int err = 0;
    for (int i = 0; i < count && !err; ++i)
        if (blocks[i].size && std::fwrite(blocks[i].data, 1, blocks[i].size, f) != blocks[i].size)
            err = failed_call_errno();
    // The contents reach the disk before the name does: a power loss then
    // leaves the old file or the new one, never an empty one under the name.
    if (!err && durable && platform_sync_file(f) != 0)
        err = failed_call_errno();
    // Otherwise its writing starts now, so that a later save's sync finds
    // little left to wait for.
    if (!err && !durable)
        platform_start_writeback(f);
    return close_and_rename(f, tmp, path, err);
}

int write_file_blocks(const char* path, const FileBlock* blocks, int count)
{
    return write_blocks(path, blocks, count, 0);
}

int write_file_blocks_durable(const char* path, const FileBlock* blocks, int count)
{
    return write_blocks(path, blocks, count, 1);
}

int write_last_race_file(const char* path, const FileBlock* blocks, int count)
{
    if (write_blocks(path, blocks, count, 0) == 0)
        return 0;
    // The file holds an earlier race, which nothing in it tells apart from
    // this one: gone, it is read as "not there" in this run and every later one.
    platform_remove_file(path);
    return -1;
}

FILE* open_record_append(const char* path, int record_size)
{
    // A file left with a piece of a record (an old crash, a full disk) would
    // shift every record appended after it: cut it back to whole records
    // first (what then refuses is told by the open).
    const long long size = platform_file_size(path);
    if (record_size > 0 && size > 0 && size % record_size != 0)
        (void)platform_truncate_file(path, size - size % record_size);
    FILE* f = platform_open_file(path, "ab");
    if (!f)
        note_write_failure(path, failed_call_errno());
    return f;
}

// ---- sets of files that replace each other as one -------------------------------

void (*file_set_probe)(int point) = nullptr;

static int probe_point;
static int set_errno;
static char set_failed_path[512];

// Keeps err, the errno of the first call that failed in a commit or
// recovery, on path (a file or a folder of the set).
static void keep_set_failure(const char* path, int err)
{
    if (set_errno)
        return;
    set_errno = refine_space_errno(path, err);
    std::snprintf(set_failed_path, sizeof set_failed_path, "%s", path);
}

static void keep_set_errno(const char* path)
{
    keep_set_failure(path, failed_call_errno());
}

int file_set_failure_errno()
{
    return set_errno;
}

const char* file_set_failure_path()
{
    return set_errno ? set_failed_path : "";
}

static void probe()
{
    if (file_set_probe)
        file_set_probe(probe_point);
    ++probe_point;
}

// The folder part of a path ("save" of "save/save.dat", "." without one).
static void folder_of(char* out, size_t size, const char* path)
{
    const char* slash = std::strrchr(path, '/');
    size_t len = slash ? (size_t)(slash - path) : 0;
    if (len == 0 || len + 1 > size) {
        std::snprintf(out, size, ".");
        return;
    }
    std::memcpy(out, path, len);
    out[len] = 0;
}

static int sync_folders(const char* const* names, int count, const char* marker)
{
    int failed = 0;
    char folder[512];
    folder_of(folder, sizeof folder, marker);
    probe();
    if (platform_sync_folder(folder) != 0) {
        keep_set_errno(folder);
        failed = 1;
    }
    for (int i = 0; i < count; ++i) {
        char other[512];
        folder_of(other, sizeof other, names[i]);
        int seen = std::strcmp(other, folder) == 0;
        for (int k = 0; k < i && !seen; ++k) {
            char before[512];
            folder_of(before, sizeof before, names[k]);
            seen = std::strcmp(before, other) == 0;
        }
        if (!seen) {
            probe();
            if (platform_sync_folder(other) != 0) {
                keep_set_errno(other);
                failed = 1;
            }
        }
    }
    return failed ? -1 : 0;
}

// The marker lists the set's names, one a line; it is written through its own
// temporary, so a marker that exists is whole.
static int write_marker(const char* const* names, int count, const char* marker)
{
    char text[4096];
    size_t used = 0;
    for (int i = 0; i < count; ++i) {
        int n = std::snprintf(text + used, sizeof text - used, "%s\n", names[i]);
        if (n < 0 || (size_t)n >= sizeof text - used) {
            keep_set_failure(marker, ENAMETOOLONG);
            return -1;
        }
        used += (size_t)n;
    }
    FileBlock block = {text, used};
    probe();
    if (write_blocks(marker, &block, 1, 1) != 0) {
        keep_set_failure(marker, last_refusal);
        return -1;
    }
    char folder[512];
    folder_of(folder, sizeof folder, marker);
    probe();
    if (platform_sync_folder(folder) != 0) {
        keep_set_errno(folder);
        return -1;
    }
    return 0;
}

int file_set_marker_matches(const char* const* names, int count, const char* marker)
{
    FILE* f = platform_open_file(marker, "rb");
    if (!f)
        return 0;
    int ok = 1;
    char line[512];
    for (int i = 0; i < count && ok; ++i) {
        if (!std::fgets(line, sizeof line, f)) {
            ok = 0;
            break;
        }
        size_t len = std::strlen(line);
        if (len == 0 || line[len - 1] != '\n')
            ok = 0;
        else
            line[len - 1] = 0;
        ok = ok && std::strcmp(line, names[i]) == 0;
    }
    if (ok && std::fgetc(f) != EOF)
        ok = 0;
    std::fclose(f);
    return ok;
}

// Renames every temporary still there over its file.
static int roll_forward(const char* const* names, int count)
{
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        char tmp[512];
        if (temp_path(tmp, sizeof tmp, names[i]) != 0) {
            if (!set_errno)
                set_errno = ENAMETOOLONG;
            return -1;
        }
        if (!platform_file_exists(tmp))
            continue;  // renamed before the interruption
        probe();
        if (platform_rename_file(tmp, names[i]) != 0) {
            keep_set_errno(names[i]);
            failed = 1;
        }
    }
    return failed ? -1 : 0;
}

int commit_file_set(const char* const* names, int count, const char* marker)
{
    probe_point = 0;
    set_errno = 0;
    set_failed_path[0] = 0;
    if (write_marker(names, count, marker) != 0) {
        platform_remove_file(marker);
        return FILE_SET_KEPT;
    }
    // From here on the new set wins: whatever stops us, the next start-up
    // finishes the renames from the marker.
    if (roll_forward(names, count) != 0)
        return FILE_SET_PENDING;
    if (sync_folders(names, count, marker) != 0)
        return FILE_SET_PENDING;
    probe();
    if (platform_remove_file(marker) != 0) {
        keep_set_errno(marker);
        return FILE_SET_PENDING;
    }
    char folder[512];
    folder_of(folder, sizeof folder, marker);
    probe();
    (void)platform_sync_folder(folder);
    return FILE_SET_DONE;
}

void remove_file_set_temporaries(const char* const* names, int count)
{
    for (int i = 0; i < count; ++i) {
        char tmp[512];
        if (temp_path(tmp, sizeof tmp, names[i]) == 0)
            platform_remove_file(tmp);
    }
}

int recover_file_set(const char* const* names, int count, const char* marker)
{
    probe_point = 0;
    set_errno = 0;
    set_failed_path[0] = 0;
    char marker_tmp[512];
    if (temp_path(marker_tmp, sizeof marker_tmp, marker) == 0)
        platform_remove_file(marker_tmp);
    int result = FILE_SET_KEPT;
    if (platform_file_exists(marker)) {
        if (file_set_marker_matches(names, count, marker)) {
            if (roll_forward(names, count) != 0 || sync_folders(names, count, marker) != 0)
                return FILE_SET_PENDING;  // the marker stays for the next try
            result = FILE_SET_DONE;
        }
        platform_remove_file(marker);
        char folder[512];
        folder_of(folder, sizeof folder, marker);
        (void)platform_sync_folder(folder);
    }
    // Without a marker the temporaries are a save that never committed.
    remove_file_set_temporaries(names, count);
    return result;
}

int read_file_exact(const char* path, void* out, long size)
{
    FILE* f = platform_open_file(path, "rb");
    if (!f)
        return -1;
    int ok = std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) == size && std::fseek(f, 0, SEEK_SET) == 0 &&
             std::fread(out, 1, (size_t)size, f) == (size_t)size;
    std::fclose(f);
    return ok ? 0 : -1;
}

int file_ints_in_range(FILE* f, long long offset, long long stride, int count, int min, int max)
{
    for (int i = 0; i < count; ++i) {
        int v;
        if (platform_read_at(f, &v, (int)sizeof v, offset + i * stride) != 0 || v < min || v > max)
            return 0;
    }
    return 1;
}

// The runs of ints or doubles of count records, read in pieces: every value
// within min..max (ints convert to doubles exactly).
static int runs_in_range(FILE* f, long long offset, long long stride, int count, int run, int doubles, double min,
                         double max)
{
    union {
        int i[256];
        double d[256];
    } buf;
    const int size = doubles ? (int)sizeof(double) : (int)sizeof(int);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < run; k += 256) {
            const int n = run - k < 256 ? run - k : 256;
            if (platform_read_at(f, &buf, n * size, offset + i * stride + (long long)size * k) != 0)
                return 0;
            for (int j = 0; j < n; ++j) {
                const double v = doubles ? buf.d[j] : buf.i[j];
                if (!(v >= min && v <= max))   // NaN fails
                    return 0;
            }
        }
    return 1;
}

int file_int_runs_in_range(FILE* f, long long offset, long long stride, int count, int run, int min, int max)
{
    return runs_in_range(f, offset, stride, count, run, 0, min, max);
}

int file_doubles_in_range(FILE* f, long long offset, long long stride, int count, int run, double min, double max)
{
    return runs_in_range(f, offset, stride, count, run, 1, min, max);
}

long long folder_entry_bytes(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const long long length = (long long)std::strlen(slash ? slash + 1 : path);
    return 8 + (length + 3) / 4 * 4;
}
