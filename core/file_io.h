// Whole-file writes that never leave a half-written file behind: the blocks
// go to "<path>.tmp", which is renamed over the file once all are written.
#pragma once

#include <cstddef>
#include <cstdio>

struct FileBlock {
    const void* data;
    size_t size;
};

// 0 on success; -1 when any open, write, close or the rename failed (the
// temporary file is removed and the old file, if any, is left as it was).
int write_file_blocks(const char* path, const FileBlock* blocks, int count);
// The same, with the contents forced to the disk before the rename: for the
// small files the player would miss after a power loss (settings).
int write_file_blocks_durable(const char* path, const FileBlock* blocks, int count);

// For a file that holds only the race just run and nothing that tells one
// race from another (the time analysis): when the write is refused, the
// earlier race's file is removed, so that no reader takes it for this one.
int write_last_race_file(const char* path, const FileBlock* blocks, int count);

// All three note a failure (core/write_failure.h) besides returning it.

// Opens a file of fixed-size records for appending, first cutting off a
// trailing piece of a record; nullptr when it cannot be opened (noted).
FILE* open_record_append(const char* path, int record_size);

// A set of files that must change together (the save set). Each file's new
// contents already stand, synced, in "<name>.tmp". commit_file_set writes the
// marker naming the set, renames every temporary over its file, syncs the
// folders and removes the marker. recover_file_set, at start-up, finishes a
// set whose marker is there and removes the temporaries of one whose marker
// is not, so a reader always sees the whole old set or the whole new one.
enum {
    FILE_SET_DONE = 0,     // the new set stands
    FILE_SET_KEPT = 1,     // nothing was replaced (commit: the marker could not be written)
    FILE_SET_PENDING = 2,  // the marker stays: the renames are finished at the next start-up
};
int commit_file_set(const char* const* names, int count, const char* marker);
int recover_file_set(const char* const* names, int count, const char* marker);
void remove_file_set_temporaries(const char* const* names, int count);
// 1 when the marker names exactly this set, in this order.
int file_set_marker_matches(const char* const* names, int count, const char* marker);
// Why the last commit was refused or the last commit or recovery left its
// set pending: the errno of the first marker write, rename, folder sync or
// marker removal that failed (-1 when that call
// left none; 0 when none failed), ENOSPC told as WRITE_FAILURE_NO_INODES
// where that file system has no inode left (core/write_failure.h).
int file_set_failure_errno();
// The name (a file or a folder of the set, or the marker) that call failed
// on; "" when none failed. A commit refused (FILE_SET_KEPT) names its marker
// or the marker's folder, with the cause of the write or sync that failed.
const char* file_set_failure_path();

// Tests only: called with a running number before each sync, rename and
// removal of a commit or recovery, so a test can stop the process there.
extern void (*file_set_probe)(int point);

// Reads a whole file of exactly `size` bytes into out: 0 on success; -1 when
// it is missing, has another size or cannot be read (out may then be partly
// overwritten only by a failed read).
int read_file_exact(const char* path, void* out, long size);

// 1 when count ints of an open file, one every stride bytes from offset, all
// lie in min..max (and could be read). Positioned reads: the file position
// is left alone.
int file_ints_in_range(FILE* f, long long offset, long long stride, int count, int min, int max);
// The same for a run of ints or doubles: 1 when, in each of count records
// (one every stride bytes from offset), the run ints or doubles from there
// all lie in min..max (a NaN never does). A record's check reads nothing but
// the run it names: a field is checked by its own offset and length
// (FILE_FIELD_AT, FILE_FIELD_LEN).
int file_int_runs_in_range(FILE* f, long long offset, long long stride, int count, int run, int min, int max);
int file_doubles_in_range(FILE* f, long long offset, long long stride, int count, int run, double min, double max);

// The offset of a field of record type T from the record's start, and its
// length in elements of type E: FILE_FIELD_LEN(University, step_team_time,
// double) is MAX_LEGS * MAX_LEG_STEPS.
#define FILE_FIELD_AT(T, field) ((long long)offsetof(T, field))
#define FILE_FIELD_LEN(T, field, E) ((int)(sizeof(((T*)nullptr)->field) / sizeof(E)))

// The bytes a new name takes in its folder, path's last part (ext4 keeps 8
// bytes and the name, in steps of 4; other file systems about as much or
// nothing): what making a file costs its folder besides an inode.
long long folder_entry_bytes(const char* path);
