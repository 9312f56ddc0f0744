// The save set's layout: its files in the order they are written, and the
// blocks of each, the raw images of the globals they hold. The writing and
// the load's order (save_game.cpp) and what the load does with each saved
// word (saved_words.cpp) both read it here.
#pragma once

// The latest year a save may hold, and so the calendar's last year: no turn
// passes it (advance_turn), and a file holds no later year.
inline constexpr int MAX_SAVED_YEAR = 9999;
// The largest career id a save may hand to the next freshman: far beyond any
// game's need, and far from the end of the int range the ids count towards.
inline constexpr int MAX_NEXT_RUNNER_ID = 2000000000;

struct SaveBlock {
    void *data;
    long size;
    int live;        // 1: a live handle; written, but on load read and discarded
};

enum {
    FILE_POSITION,   // optional; missing or of the wrong size reads as zeros
    FILE_REQUIRED,   // must exist with its exact size
    FILE_GROWTH,     // save2: missing reads as zeros and is created
};

struct SaveFile {
    const char *name;
    const SaveBlock *blocks;
    int count;
    long size;
    int kind;
};

enum { NUM_SAVE_FILES = 11, FIRST_SAVE_FILE = 6, SAVE5_FILE = 6, SAVE2_FILE = 9 };

extern const SaveFile save_files[NUM_SAVE_FILES];

// Which file of the set (an index into save_files) and which offset hold a
// saved global or a field inside one: 0, or -1 for memory the set does not
// hold.
int locate_saved_field(const void *field, int *file, long *offset);
const char *save_set_file_name(int file);
// 1 for a file of the set that may be missing (it then reads as zeros).
int save_set_file_optional(int file);
