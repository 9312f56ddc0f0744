// Whole-file writes that never leave a half-written file behind: the blocks
// go to "<path>.tmp", which is renamed over the file once all are written.
#pragma once

#include <cstddef>

struct FileBlock {
    const void* data;
    size_t size;
};

// 0 on success; -1 when any open, write, close or the rename failed (the
// temporary file is removed and the old file, if any, is left as it was).
int write_file_blocks(const char* path, const FileBlock* blocks, int count);

// Reads a whole file of exactly `size` bytes into out: 0 on success; -1 when
// it is missing, has another size or cannot be read (out may then be partly
// overwritten only by a failed read).
int read_file_exact(const char* path, void* out, long size);
