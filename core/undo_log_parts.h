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
// number of its record in the log. What each record promises about the disk
// and what the put-back requires of it is stated once, beside KEPT_* below.
//
// The log's own folders and files (undo/, undo.trash/, the kept copies) are
// used only where they are folders and files of their own: a link there is
// removed as a link. A record acts only on a history file's name under
// data/, reached as the game's own writers reach it: a link the player put
// at a folder under data/ is followed by both alike, so that what is kept
// and put back is what the game wrote there.

static const char UNDO_FOLDER[] = "undo";
static const char UNDO_OLD_FOLDER[] = "undo.old";  // the earlier version's reset cut short
static const char UNDO_TRASH_FOLDER[] = "undo.trash";
static const char *const UNDO_LOG = UNDO_LOG_NAME;
static const char UNDO_LOG_TEMP[] = "undo/kept.dat.tmp";

// The records, and the one rule of the log: each record is on disk (the
// log synced; undo/ and the game's folder synced after undo/ or kept.dat
// was made) before the change it allows for can reach the disk. A step that
// knows its files first writes their records ahead and syncs once
// (undo_ahead_on_disk); any other change syncs its own (log_on_disk). A
// record asks for what the save needs, no more, whatever the play did to
// the file first: a kill or a power cut at any instant leaves a log that
// gives back the latest committed save's history. The put-back takes the
// records after the last owner record, newest first (so a file kept whole
// after its length was kept comes back whole, then is cut); a record whose
// change never came does nothing; one that is not whole (its check word,
// below) acts on nothing and is told as damage.
//
// KEPT_OWNER: the log goes back to the save with id; what came before it
//   was saved. First: written whole at undo/kept.dat.tmp, synced, renamed
//   into place. Later (a set committed where the log could not start anew
//   for it): over the room of its hand-over, synced. Put back: where the
//   walk back ends.
// KEPT_ABSENT: no file stood at path. Put back: a file standing there goes
//   (a folder stays).
// KEPT_LENGTH: the file held length bytes, the save's, on disk since the
//   save, and has only grown since. Put back: the file at path at least
//   length long, cut to length (none there and length 0: made empty).
// KEPT_COPY: the file's first length bytes, as the save had them, lie at
//   undo/<n> from its change on (the earlier version's at undo/<path>).
//   length is the save's: an earlier KEPT_LENGTH record's where the file
//   only grew since (the bytes the play appended need never reach the
//   disk, and a moved or linked file's first length bytes are on disk since
//   the save), else the file's whole length; 0 for what a link showed (the
//   copy whole). The copy's name in undo/ is on disk (undo/ synced; a copy
//   written rather than moved or linked, synced itself) before the file's
//   change can reach the disk. Put back: a regular file of the game's own
//   there, at least length long, cut to length and renamed to path; none
//   there: its change never came.
// KEPT_COMING: a save set with id is about to be committed: written twice
//   (the second the room for a later owner record), synced with undo/ and
//   the game's folder before the commit, after the history's file systems.
//   Put back: acts on nothing; a log ending in hand-overs to the set on
//   disk is that set's (log_owner), and nothing is put back.
enum {
    KEPT_OWNER = 1,
    KEPT_ABSENT = 2,
    KEPT_LENGTH = 3,
    KEPT_COPY = 4,
    KEPT_COMING = 5,
};
// An owner record later in the log: the set it names was committed while
// the log could not start anew for it. The log is that set's from there;
// what the records before it kept belongs to a play that set saved.

// check: a sum over the record's other bytes, never 0. 0 only in a log of
// the earlier version (its first record's check 0 too), which kept its
// copies at undo/<path>: in this version's log a record with 0 is not whole.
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

// The one reader of the log: opened, it walks the records forward from a
// number or backward from the log's end down to a floor, a block at a time
// (large reads, each record read once).
struct LogReader {
    FILE *f;
    long long size;     // the log's bytes (a piece of a record at the end included)
    long long records;  // the records it walks over
    long long first, count;  // the block in hand: its first record's number, how many
    long long next, floor;
    int backward;
    int layout_known, earlier_layout;  // the earlier version's layout, by the first record
    int err;            // the errno of a block that could not be read
};
// The log on disk, as it stands: 1 when open; 0 when there is none, when
// what stands there is no log of the game's (s_damage), or when it cannot
// be read now (s_unread_err).
int open_log_reader(LogReader *lr);
// The log this run writes, its first records records (what was handed to
// the library flushed first): 1 when open, 0 when it cannot be read back.
int open_written_log_reader(LogReader *lr, long long records);
void close_log_reader(LogReader *lr);
void walk_forward(LogReader *lr, long long from);
void walk_backward(LogReader *lr, long long floor);
// The next block of the walk: 1 with it in hand, 0 when the walk is over,
// -1 when it could not be read (lr->err).
int next_block(LogReader *lr);
// The record numbered index, in the block in hand.
KeptRecord &block_record(LogReader *lr, long long index);
// What the record numbered index, in the block in hand, is to the put-back
// (RECORD_*); its path ended within it.
int classify_block_record(LogReader *lr, long long index);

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
int record_damage(int kind);
void close_log();
void cut_log_to(long long records);
void forget_log();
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
