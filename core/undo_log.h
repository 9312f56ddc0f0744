// The history under data/ belongs to the save: what a play changes there
// after the save it goes back to is kept aside in undo/, so that continuing
// that save puts every file back as it was when the save was made. Kept is a
// file's length before it first grows, the file itself before it is first
// cut, emptied, replaced or removed, and the name of a file the play made.
//
// Each save set carries an id of its own (save/saveid.dat); the log names
// the id of the save it goes back to and acts for that save alone: loading
// any other save puts nothing back. The log follows the play that is going
// on: the first change made by the play of another save starts it anew for
// that save.
#pragma once

enum { SAVE_ID_BYTES = 16 };
inline constexpr const char *SAVE_ID_FILE = "save/saveid.dat";

struct SaveId {
    unsigned char bytes[SAVE_ID_BYTES];
};

// A fresh id for a save about to be written: 0, or -1 when none could be had.
int new_save_id(SaveId *id);
// The id of the save set on disk: 0, or -1 when it has none (a save of the
// earlier version, or no save).
int read_save_id(SaveId *id);

// Writes id as the save set's id file (a new file beside a set of the
// earlier version); 0 or -1.
int write_save_id_file(const SaveId &id);

// Starts keeping (at start-up; the calls below start it too).
void start_undo_log();

// The save set with id was just committed: what was kept for the save
// before it goes, and the log starts anew for this one.
void undo_saved(const SaveId &id);

// The play going on from now on is that of the save with id (nullptr: of no
// save, whose changes nothing can put back).
void undo_play_of(const SaveId *id);

// The play going on is that of the save set on disk (a new game started
// over it): a set of the earlier version is given an id, as at a load.
void undo_play_of_save_on_disk();

// A save set was just loaded. A set without an id is given one (kept on
// disk beside it, so that its next continue finds its log). When the log
// goes back to this save, every file kept is put back and the log starts
// anew; the number of files that could not be put back is returned (0 when
// all were, or when the log is another save's), the first of them with its
// errno in undo_failed_path and undo_failed_errno; they stay kept for the
// next continue.
int undo_put_back_for_load();
extern char undo_failed_path[256];
extern int undo_failed_errno;

// 1 when the play going on is kept for a save that continuing puts back.
int undo_keeps_play();

// 1 when a change under data/ made now would be kept: a log stands, or a
// save set is on disk (save_on_disk) for which one would start. The folder
// the kept files go to is UNDO_FOLDER; a file about to be emptied or
// replaced is moved there (a copy where it lies on another file system),
// and each change adds a record of UNDO_RECORD_BYTES to its log.
int undo_will_keep_changes(int save_on_disk);
inline constexpr const char *UNDO_FOLDER_NAME = "undo";
enum { UNDO_RECORD_BYTES = 256 };

// Tests only: called before and after each step that changes undo/ or puts
// a file back, so a test can stop the process there.
extern void (*undo_probe)();

// Tests only: forgets what was read of the log, as a new run of the game
// would not know it.
void undo_forget_memory();
