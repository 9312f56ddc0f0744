// Writes of the game's files that failed. The writers note the failure (the
// first one until it is told); the turn ends at its next safe point, tells
// the player and skips the autosave; a screen tells it after its pass, and
// the start-up before the title. A failed write is never taken for success
// and never ends the game.
#pragma once

// err is the errno of the call that failed (open, write, close, rename,
// sync); 0 when the cause is not known.
void note_write_failure(const char *path, int err);
int write_failure_noted();
// The errno of a call that just failed, for note_write_failure; -1 when it
// left none.
int failed_call_errno();

// ENOSPC told by where it happened: WRITE_FAILURE_NO_INODES when the file
// system of path's folder (or of the nearest folder above it that stands)
// has no free inode left, whatever bytes it has free; any other err as it
// is. note_write_failure tells every failure through it.
int refine_space_errno(const char *path, int err);

// A cause the game finds itself, where the system would only give ENOSPC:
// the file system has too few free inodes for the files to be made, however
// many bytes are free. Above every errno, so it is told as its own cause.
enum { WRITE_FAILURE_NO_INODES = 0x10000 };
// Causes the history's undo log finds itself (core/undo_log.h), each told in
// words of its own:
enum {
    WRITE_FAILURE_LOG_FULL = 0x10001,      // more files changed since the save than the log holds
    WRITE_FAILURE_SHORTER = 0x10002,       // a history file is shorter than at the save: its end is gone
    WRITE_FAILURE_KEPT_NOT_FILE = 0x10003, // what stands at a kept copy's name is no file of the game's own
    WRITE_FAILURE_LOG_DAMAGED = 0x10004,   // part of undo/kept.dat is not as the game wrote it
    WRITE_FAILURE_NOT_HISTORY = 0x10005,   // a record names no history file the game writes
    WRITE_FAILURE_ID_UNREADABLE = 0x10006, // save/saveid.dat cannot be read
    WRITE_FAILURE_OTHER_SAVE = 0x10007,    // the history was kept for another save than this one
    WRITE_FAILURE_LOG_CUT = 0x10008,       // undo/kept.dat ends partway through a record
    WRITE_FAILURE_ID_MISSING = 0x10009,    // save/saveid.dat is missing while a log stands
    WRITE_FAILURE_READ_DENIED = 0x1000a,   // no permission to read (the undo log, its folder)
    WRITE_FAILURE_KEPT_CUT = 0x1000b,      // a kept copy is not the whole file it kept
    WRITE_FAILURE_HANDED_ELSEWHERE = 0x1000c,  // the undo log was handed to a save made after this one
    WRITE_FAILURE_ID_RENEWED = 0x1000d,    // save/saveid.dat could not be read, no log stood: it was made anew
};

// What helps when a continue was refused for err: the remedy with which the
// refusal's screen goes on ("空きを作って"), or for a cause the player cannot
// clear in place (a disk error, a read-only file system, a name or length
// the file system cannot take) nullptr: the game folder is copied to a
// disk that works, and continued there.
const char *put_back_remedy(int err);

// The sentence that names what the system gave as the cause of a refused
// write ("ディスクの空きが足りません。" for ENOSPC), into out.
void write_failure_cause(char *out, int size, int err);
// What helps against that cause, as a clause that a message goes on from
// with "ください。" or "から、": "空きを作って" for ENOSPC.
const char *write_failure_remedy(int err);
// That clause as the advice of a screen: "空きを作ってください。", into out.
void write_failure_advice(char *out, int size, int err);

// Where a noted failure is told, which decides the words: what it cost there
// and what the player can do.
enum {
    WRITE_TOLD_IN_TURN,    // the turn ends here
    WRITE_TOLD_ON_SCREEN,  // a screen's pass, outside a turn
    WRITE_TOLD_AT_START,   // the start-up, before the title
};

// Shows the noted failure over the last frame (at the start on a cleared
// screen), with its cause, what it cost and what helps against that cause,
// and waits for a key, then forgets it. 0 when the window went away during
// the wait.
int tell_write_failure(int place = WRITE_TOLD_IN_TURN);
void forget_write_failure();
