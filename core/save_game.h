// The save set: five save files under save/ and six chronicle-position files
// under settei/, each a raw sequence of global tables and scalars.
#pragma once

#include "core/save_layout.h"

// save_game and load_game are the on-screen entries (progress text, messages,
// message pump). The *_files functions below do the file work and never draw.
// save_game returns the result of the writing (SAVE_OK, SAVE_FAILED,
// SAVE_PARTIAL, SAVE_PUMP_FAILED) so that quitting can stay in a game it could
// not save, and say what became of the save.
int save_game();
void load_game();

enum {
    SAVE_OK = 0,
    SAVE_NO_SAVE = 1,        // load: save/save5.dat is missing
    SAVE_FAILED = -1,        // a file could not be written, or the save set was refused
    SAVE_PUMP_FAILED = -2,   // the window went away between two files
    SAVE_PARTIAL = -3,       // a committed set not wholly in place: save, a rename failed after the
                             // commit and the next start-up finishes the set; load, the set could
                             // not be finished yet and nothing was read
    SAVE_HISTORY_KEPT = -4,  // load: history files could not be put back for a cause the player can
                             // remove; no game was read, and the next load puts them back
    SAVE_NOT_ONE_SAVE = -5,  // load: a file of the set is not of the save its id file records
                             // (save_set_stranger); nothing changed
};

// With SAVE_NOT_ONE_SAVE, the file (an index into save_files) whose length
// or bytes are not those the save recorded; -1 otherwise.
extern int save_set_stranger;

// The history files the last load could not put back as they were at its
// save (see core/undo_log.h): 0 when all were. With SAVE_HISTORY_KEPT, the
// ones still waiting to be put back.
extern int undo_put_back_failures;

// The marker that names a save set being committed (see core/file_io.h).
inline constexpr const char *SAVE_COMMIT_MARKER = "save/commit.dat";

// Finishes a save that a crash or power loss interrupted after its commit, or
// removes the temporaries of one interrupted or refused before it, its
// hand-over first cut from the log on disk (where that cannot be done yet,
// the id's temporary stays for the next try). Run at start-up before
// anything reads save/, and again by every save and load. FILE_SET_*.
int recover_save_set();

// 1 when a save set stands on disk, whole or committed and waiting to be put
// in place: what a failed save can say remains.
int save_set_on_disk();

// Writes every file to "<name>.tmp", synced, and commits them as one set only
// once all are written; on any failure before the commit the previous set
// stays whole and the temporaries are removed, once the log's hand-over to
// the new set, if written, is cut from it on disk (where it cannot be, the
// id's temporary stays for the next start or save to withdraw the set by:
// recover_save_set). A rename that fails after the
// commit gives SAVE_PARTIAL: the marker stays and the next start-up finishes
// the new set. The history's log must take the new set's hand-over first
// (core/undo_log.h): a log that cannot refuses the save (SAVE_FAILED, with
// undo_refused_path set). pump (may be null) runs after each save file; when
// it returns non-zero the save is abandoned with SAVE_PUMP_FAILED.
int save_game_files(int (*pump)());

// What refused the last save_game_files, when a step of the save's own did
// (the create, a write, the sync or the close of a file's temporary, the
// new id, the commit's marker or its folder, a commit left waiting): the
// name (a temporary, the marker, a folder) and its cause (an errno, -1 when
// the call left none, or a WRITE_FAILURE_* code); "" when none did. A
// refusal by the history's log is told by undo_refused_path instead.
extern char save_refused_path[64];
extern int save_refused_errno;

// Checks every file's size; then reads each file once, in order, into the
// world, checking the saved values later code uses as indices, counts or
// switches and the numbers it computes with (money, abilities, condition,
// fatigue, coaching, facilities, the league's counts) on the very bytes read,
// and comparing each file with what the set's id file records of it. A set
// refused (one value wrong, SAVE_FAILED; a file not of the save,
// SAVE_NOT_ONE_SAVE) leaves no game: the tables go back to what start-up
// made of them, and nothing on disk changes. Then puts the history back to
// the save (SAVE_HISTORY_KEPT, no game either, when it cannot yet), runs the migrations,
// re-reads the great-coach setting and the chronicle positions, and brings
// the browsing state (pages, view positions, chronicle positions, the
// graduates' year) back to where its screen starts when it is out of range.
// pump (may be null) runs after each of the three large high-school files.
int load_game_files(int (*pump)());

// The saved values later code computes or indexes with, read from the set on
// disk without touching the world: 0 when all lie in range. load_game_files
// refuses a set that fails it.
int check_save_set_values();
// The same checks on a set held in memory: files[i] holds save file i whole
// (its exact size), or is null where the file is missing.
int check_save_set_bytes(const char *const *files);

// Told, when set, how far the load's read of the save files has come: bytes
// read of the total, from 0 to the total, as each piece of a megabyte or so
// is checked.
extern void (*load_progress)(long long done, long long total);


// The migrations of older saves, each guarded by its own test.
void migrate_reserved_runner_bytes();
void migrate_tenacity_and_spurt();
void migrate_league_divisions();
