// The parts of the history's undo log (core/undo_log.h) shared by its three
// files: the log's records and its reader (core/undo_log_records.cpp),
// keeping a file before it changes (core/undo_log_keeping.cpp), and saves,
// whom the log belongs to and the put-back (core/undo_log_saves.cpp). Only
// those files include it. Each keeps its own state; the others ask for it
// and change it through the functions declared below, under the file that
// owns it.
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

// What of the log on disk cannot be used (log_damage).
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
// what stands there is no log of the game's (log_damage), or when it
// cannot be read now (log_unread).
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

// The log's records and its reader (core/undo_log_records.cpp), which
// alone reads kept.dat and knows what this run knows of the log.
void probe();
int same_id(const SaveId &a, const SaveId &b);
int is_own_folder(const char *name);
const char *undo_culprit(const char *name, int err);
int folder_sync_cause(int err);
void kept_copy_path(char *out, int size, const KeptRecord &r, long long index);
int record_damage(int kind);
int owner_record(const KeptRecord &r, long long index);
int second_name(const char *path, const char *copy);
// Reads the log into memory where nothing of it is known (read_log_again,
// forget_log): what its records after the last owner record keep.
void read_log();
void look_at_log();
int log_owner(const SaveId &id, LogOwner *o);
int append_record(KeptRecord &r, int flush = 1);
int sync_appended();  // the records appended since kept.dat was opened, synced: 0 or -1
KeptRecord owner_record_of(const SaveId &id);
void close_log();
int cut_log_to(long long records);
void forget_log();             // nothing of the log known in memory, what it keeps included
void read_log_again();         // what is known of the log is read from the disk when next asked
void forget_log_as_new_run();  // both, and nothing known of what reached the disk, as a new run
// The log started anew by this run, its owner record written whole and
// synced (fresh: undo/ made by this start).
void log_started(int fresh);
// undo/ and its log are gone: what was not yet synced of them has nothing
// left to reach the disk, and no later change waits for it.
void log_gone();
// The log's records, and undo/'s and kept.dat's names where just made, on
// disk (the rule beside KEPT_* above): 0, or -1 with errno and *refused the
// name that refused (the log's own, or a folder).
int log_synced(const char **refused);
int log_stands();             // a log stands (its owner record may be unreadable)
long long log_records();      // records in the log on disk, the owner's included
int log_damage();             // LOG_* bits
int log_folder_fresh();       // undo/ made by this run's start of the log: no name in it is a stranger's
// The cause the log cannot be read now (0: it can), *path the name it lies at.
int log_unread(const char **path);

// Keeping a file before it changes (core/undo_log_keeping.cpp).
unsigned long long path_hash(const char *path);
int note_kept(const char *path, int kind, long long length);
void clear_kept();
void undo_refused(const char *name, int err);
void change_failed(const char *path);
int before_change(const char *path, int change, long long size);
// Forgets any step begun and not ended, as a new run knows none.
void forget_ahead_step();

// Saves and whom the log belongs to (core/undo_log_saves.cpp).
// Makes sure a log stands for the play going on; 0, or -1 (errno, *refused
// the name that refused) when none could be started; 1 when nothing is to
// be kept (no save to go back to).
int log_for_play(const char **refused);
int log_start_waits();  // the log is to start anew for the play's save before its next record
int putting_back();     // a put-back is going on: its own changes are not kept
