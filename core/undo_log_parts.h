// The parts of the history's undo log (core/undo_log.h) shared by its three
// files: the log's records and its reader (core/undo_log_records.cpp),
// keeping a file before it changes (core/undo_log_keeping.cpp), and saves,
// whom the log belongs to and the put-back (core/undo_log_saves.cpp). Only
// those files include it.
#pragma once

#include <cstddef>
#include <cstdio>

#include "core/undo_log.h"
#include "platform/platform.h"

// The undo log of the history files: undo/kept.dat, fixed records, the first
// naming the save it goes back to; a file kept whole lies at undo/<n>, n the
// number of its record in the log. Each record is written before the change
// it allows for, and a kept file is put in place after its record, so a log
// cut short by a kill still undoes everything that happened: a record whose
// file never arrived stands for a change that never came. A save writes a
// record of the set it is about to commit first, so that a kill after the
// commit still hands the log to that set.
//
// The log's own folders and files (undo/, undo.trash/, the kept copies) are
// used only where they are folders and files of their own: a link there is
// removed as a link. A record acts only on a history file's name under
// data/, reached as the game's own writers reach it: a link the player put
// at a folder under data/ is followed by both alike, so that what is kept
// and put back is what the game wrote there.
//
// A save puts the history the play wrote, the log and the set on disk
// before it commits. Every record is on disk (the log synced, and undo/ and
// kept.dat's names where just made) before the change it allows for can
// reach the disk: a step that knows its files first (a race's history, a
// new game's emptying) writes their records ahead and syncs the log once; a
// change no step told of syncs its own record. A file kept whole is on disk
// in undo/ before its name is given to another: a step's copies are linked
// there ahead (the file keeps its name until its change, and one sync of
// undo/ makes them all durable), any other is moved or copied there and
// synced at its change. A kill or a power cut at any instant leaves the
// log able to give back the latest save's history.

static const char UNDO_FOLDER[] = "undo";
static const char UNDO_OLD_FOLDER[] = "undo.old";  // the earlier version's reset cut short
static const char UNDO_TRASH_FOLDER[] = "undo.trash";
static const char *const UNDO_LOG = UNDO_LOG_NAME;
static const char UNDO_LOG_TEMP[] = "undo/kept.dat.tmp";

enum {
    KEPT_OWNER = 1,   // the save the log goes back to
    KEPT_ABSENT = 2,  // the file was not there
    KEPT_LENGTH = 3,  // the file held length bytes, and has only grown since
    KEPT_COPY = 4,    // the file as it was lies at undo/<n> (undo/<path> in the earlier version's records)
    KEPT_COMING = 5,  // a save set with this id is about to be committed: once it stands, the log is its own
};
// An owner record later in the log: the set it names was committed while
// the log could not start anew for it. The log is that set's from there;
// what the records before it kept belongs to a play that set saved.

// check: a sum over the record's other bytes, never 0; 0 in a record of the
// earlier version, which kept its copies at undo/<path>.
struct KeptRecord {
    int kind;
    unsigned check;
    long long length;
    unsigned char id[SAVE_ID_BYTES];
    char path[224];
};
static_assert(sizeof(KeptRecord) == 256, "undo record size");
static_assert(UNDO_RECORD_BYTES == sizeof(KeptRecord), "undo record size told");
static_assert(offsetof(KeptRecord, check) == 4 && offsetof(KeptRecord, length) == 8 && offsetof(KeptRecord, id) == 16 &&
                  offsetof(KeptRecord, path) == 32,
              "undo record layout");

// What is kept of each file: the whole file (COVERED) or its length. A
// record written ahead of its change (a step's) waits for the change to put
// its copy in place: pending is that record's number (0: none), the file's
// length then in pending_length and the change told in pending_change;
// linked when the copy's name in undo/ is already the file's second name,
// the file linked then being linked_inode on linked_file_system.
enum { KEPT_SLOTS = 1 << 17, COVERED = -1 };
struct KeptSlot {
    unsigned long long hash;  // 0: free
    long long length;
    long long pending, pending_length;
    int pending_change, linked;
    unsigned long long linked_file_system, linked_inode;
};

extern int s_watching;
extern int s_read;       // the log on disk has been read into memory
extern int s_has_owner;  // a log stands (its owner record may be unreadable: s_owner_known)
extern int s_owner_known;
extern int s_earlier_layout;  // the owner record is the earlier version's: its records may be too
extern int s_damage;     // what of the log on disk cannot be used (LOG_* bits)
extern SaveId s_owner;
extern long long s_base;     // the number of the owner record the log goes back to (the last one)
extern FILE *s_log;
extern long long s_records;  // records in the log on disk, the owner's included
extern int s_log_unsynced;   // records handed to the system since the log was last synced
extern int s_names_unsynced; // undo/ or kept.dat made (or kept.dat written anew) since their folders were synced
// A step's copies linked ahead wait for their changes (known in memory
// only: a new run finds their second names as a kill left them).
extern int s_ahead_links;
extern int s_folder_fresh;   // undo/ was made by this run's start of the log: no name in it is a stranger's
extern int s_restoring;

// Bits of s_damage.
enum { LOG_WHOLE = 0, LOG_CUT = 1, LOG_GARBAGE = 2, LOG_NOT_HISTORY = 4 };

// What a record of the log is to the put-back.
enum {
    RECORD_USED,         // acts on a history file
    RECORD_PASSED,       // acts on nothing: a save's hand-over, the earlier version's change notes
    RECORD_NOT_HISTORY,  // whole, but naming no file the game writes
    RECORD_GARBAGE,      // not a whole record of a known kind
};

// The log is read a block of records at a time, into s_block.
enum { BLOCK_RECORDS = 256 };
extern KeptRecord s_block[BLOCK_RECORDS];

// Whom the log on disk belongs to, for the save set with id, read back
// from its end. The log is handed to the set when it ends in a save's
// hand-over to it (the set was committed, the log not made its own since);
// the owner record that counts is then the last whole one before the
// hand-over. A log that does not end so is read no further.
struct LogOwner {
    int owner_known;  // the owner record that counts is whole (owner)
    SaveId owner;
    int handed;       // a hand-over to the set ends the log, after an owner record not the set's own
    long long room;   // where the last of two hand-overs to the set lies: the owner record's room (-1: none)
    long long handed_from;  // the first record of the hand-overs to the set that end the log
    int elsewhere;    // a hand-over to another set ends the log
};

extern int s_links_made;

// Shared among the files.
extern int s_unread_err;
extern char s_unread_path[64];
void probe();
int same_id(const SaveId &a, const SaveId &b);
int own_folder(const char *name);
int is_own_folder(const char *name);
const char *undo_culprit(const char *name, int err);
void kept_copy_path(char *out, int size, const KeptRecord &r, long long index);
int classify_record(KeptRecord &r, long long index);
int record_damage(int kind);
void close_log();
void cut_log_to(long long records);
void forget_log();
FILE *open_log_for_reading(long long *size);
int read_block(FILE *f, long long first, long long n);
long long block_below(long long end, long long floor);
int second_name(const char *path, const char *copy);
void read_log();
void look_at_log();
int log_owner(const SaveId &id, LogOwner *o);
int owner_record(const KeptRecord &r, long long index);
int append_record(KeptRecord &r, int flush = 1);
KeptRecord owner_record_of(const SaveId &id);
int write_new_log(const SaveId &id);
unsigned long long path_hash(const char *path);
int note_kept(const char *path, int kind, long long length);
void clear_kept();
extern long long s_ahead_from;
extern int s_ahead_depth;  // steps begun and not ended, inner ones counted
void undo_refused(const char *name, int err);
int folder_sync_cause(int err);
void change_failed(const char *path);
int before_change(const char *path, int change, long long size);
// Forgets any step begun and not ended, as a new run knows none.
void forget_ahead_step();
extern int s_play_has_id;
extern SaveId s_play_id;
extern int s_start_pending;
extern char s_refused[64];
int start_log_for(const SaveId &id);
