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
#include "core/undo_log.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/history_names.h"
#include "core/text.h"
#include "core/write_failure.h"
#include "platform/platform.h"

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
// linked when the copy's name in undo/ is already the file's second name.
enum { KEPT_SLOTS = 1 << 17, COVERED = -1 };
struct KeptSlot {
    unsigned long long hash;  // 0: free
    long long length;
    long long pending, pending_length;
    int pending_change, linked;
};
static KeptSlot kept_slots[KEPT_SLOTS];
static int kept_count;

static int s_watching;
static int s_read;       // the log on disk has been read into memory
static int s_has_owner;  // a log stands (its owner record may be unreadable: s_owner_known)
static int s_owner_known;
static int s_earlier_layout;  // the owner record is the earlier version's: its records may be too
static int s_damage;     // what of the log on disk cannot be used (LOG_* bits)
static SaveId s_owner;
static long long s_base;     // the number of the owner record the log goes back to (the last one)
static FILE *s_log;
static long long s_records;  // records in the log on disk, the owner's included
static int s_log_unsynced;   // records handed to the system since the log was last synced
static int s_names_unsynced; // undo/ or kept.dat made (or kept.dat written anew) since their folders were synced
// A step's copies linked ahead wait for their changes (known in memory
// only: a new run finds their second names as a kill left them).
static int s_ahead_links;
static int s_folder_fresh;   // undo/ was made by this run's start of the log: no name in it is a stranger's
static int s_restoring;

// The log cannot be read now, for a cause the player can remove (no
// permission, a read error): nothing may drop or replace it meanwhile.
static int s_unread_err;
static char s_unread_path[64];

// Bits of s_damage.
enum { LOG_WHOLE = 0, LOG_CUT = 1, LOG_GARBAGE = 2, LOG_NOT_HISTORY = 4 };

// The save the play going on goes back to, for a log to be started when
// none stands; a save whose log could not be started tries again.
static int s_play_has_id;
static SaveId s_play_id;
static int s_start_pending;

// The name that refused the log's own start.
static char s_refused[64];

// The change the watcher last allowed by moving its file into undo/: put
// back at its name when the change then fails.
static char s_moved_path[256];
static char s_moved_copy[64];
static long long s_moved_kept;

char undo_failed_path[256];
int undo_failed_errno;
char undo_refused_path[64];
int undo_refused_errno;
int undo_put_back_refused;
int undo_told_cause;
int undo_told_handed;
void (*undo_probe)() = nullptr;
void (*undo_progress)(long long done, long long total) = nullptr;

static void probe()
{
    if (undo_probe)
        undo_probe();
}

// ---- save ids -------------------------------------------------------------

int new_save_id(SaveId *id)
{
    return platform_random_bytes(id->bytes, SAVE_ID_BYTES);
}

int read_save_id(SaveId *id)
{
    PlatformFileInfo info;
    if (platform_file_info(SAVE_ID_FILE, &info) != 0)
        return -1;
    if (info.kind == PLATFORM_FILE_MISSING)
        return 1;
    FILE *f = platform_open_file(SAVE_ID_FILE, "rb");
    if (!f)
        return -1;
    unsigned char extra;
    int ok = std::fread(id->bytes, SAVE_ID_BYTES, 1, f) == 1 && std::fread(&extra, 1, 1, f) == 0 && !std::ferror(f);
    std::fclose(f);
    return ok ? 0 : -1;
}

static int same_id(const SaveId &a, const SaveId &b)
{
    return std::memcmp(a.bytes, b.bytes, SAVE_ID_BYTES) == 0;
}

static int same_id_bytes(const unsigned char *bytes, const SaveId &id)
{
    return std::memcmp(bytes, id.bytes, SAVE_ID_BYTES) == 0;
}

// ---- what is kept, in memory ----------------------------------------------

static unsigned long long path_hash(const char *path)
{
    unsigned long long h = 1469598103934665603ull;
    for (const unsigned char *p = (const unsigned char *)path; *p; ++p) {
        h ^= *p;
        h *= 1099511628211ull;
    }
    return h ? h : 1;
}

static KeptSlot *find_slot(const char *path)
{
    const unsigned long long h = path_hash(path);
    for (unsigned i = (unsigned)h & (KEPT_SLOTS - 1);; i = (i + 1) & (KEPT_SLOTS - 1)) {
        if (kept_slots[i].hash == h || kept_slots[i].hash == 0) {
            if (kept_slots[i].hash == 0)
                kept_slots[i].length = -2;  // nothing kept yet
            return &kept_slots[i];
        }
    }
}

// Notes what a record keeps; 0, or -1 when the table is full.
static int note_kept(const char *path, int kind, long long length)
{
    KeptSlot *s = find_slot(path);
    if (s->hash == 0) {
        if (kept_count >= KEPT_SLOTS / 4 * 3)
            return -1;
        s->hash = path_hash(path);
        ++kept_count;
    }
    if (kind == KEPT_LENGTH && length > 0 && s->length != COVERED)
        s->length = length;
    else
        s->length = COVERED;
    return 0;
}

static void clear_kept()
{
    std::memset(kept_slots, 0, sizeof kept_slots);
    kept_count = 0;
}

// ---- the log's own files ----------------------------------------------------

// name must be a folder of its own: a link or a file there is removed as
// itself (never followed), and the folder made. 0, or -1 with errno.
static int own_folder(const char *name)
{
    PlatformFileInfo info;
    if (int err = platform_file_info(name, &info)) {
        errno = err;
        return -1;
    }
    if (info.kind == PLATFORM_FILE_FOLDER)
        return 0;
    if (info.kind != PLATFORM_FILE_MISSING && platform_remove_tree(name) != 0)
        return -1;
    return platform_make_folder(name);
}

// 1 when name is a folder of its own (no link).
static int is_own_folder(const char *name)
{
    PlatformFileInfo info;
    return platform_file_info(name, &info) == 0 && info.kind == PLATFORM_FILE_FOLDER;
}

// The name a refusal of the log's own is told by: undo/ itself when it may
// not be written into (or searched), else name.
static const char *undo_culprit(const char *name, int err)
{
    if (err != EACCES && err != EPERM && err != EROFS)
        return name;
    FolderRoom room;
    return platform_folder_room(UNDO_FOLDER, &room) != 0 ? UNDO_FOLDER : name;
}

static unsigned record_check(const KeptRecord &r)
{
    KeptRecord c = r;
    c.check = 0;
    unsigned h = 2166136261u;
    for (const unsigned char *p = (const unsigned char *)&c; p < (const unsigned char *)(&c + 1); ++p) {
        h ^= *p;
        h *= 16777619u;
    }
    return h ? h : 1;
}

// A record whose check word matches; the earlier version's records carry
// none (0), and are whole only in a log of that version.
static int record_whole(const KeptRecord &r)
{
    return r.check == 0 ? s_earlier_layout : r.check == record_check(r);
}

// The one rule for an owner record, first or later: whole by its check
// word; only the earlier version's first record carries none.
static int owner_record(const KeptRecord &r, long long index)
{
    return r.kind == KEPT_OWNER && (r.check == 0 ? index == 0 : r.check == record_check(r));
}

void undo_copy_name(char *out, int size, long long record)
{
    std::snprintf(out, (size_t)size, "%s/%lld", UNDO_FOLDER, record);
}

// Where a record's kept copy lies: undo/<n>, or undo/<path> for a record of
// the earlier version (then every folder on the way must be one of its own:
// "" when one is not).
static void kept_copy_path(char *out, int size, const KeptRecord &r, long long index)
{
    if (r.check != 0) {
        undo_copy_name(out, size, index);
        return;
    }
    std::snprintf(out, (size_t)size, "%s/%s", UNDO_FOLDER, r.path);
    for (char *p = out + sizeof UNDO_FOLDER; *p; ++p) {
        if (*p != '/')
            continue;
        *p = 0;
        const int own = is_own_folder(out);
        *p = '/';
        if (!own) {
            out[0] = 0;
            return;
        }
    }
}

static int is_own_copy(const KeptRecord &r, long long index)
{
    char copy[300];
    kept_copy_path(copy, (int)sizeof copy, r, index);
    PlatformFileInfo info;
    return copy[0] && platform_file_info(copy, &info) == 0 && info.kind != PLATFORM_FILE_MISSING;
}

// What a record of the log is to the put-back.
enum {
    RECORD_USED,         // acts on a history file
    RECORD_PASSED,       // acts on nothing: a save's hand-over, the earlier version's change notes
    RECORD_NOT_HISTORY,  // whole, but naming no file the game writes
    RECORD_GARBAGE,      // not a whole record of a known kind
};

static int record_coming(const KeptRecord &r)
{
    return r.kind == KEPT_COMING && r.check != 0 && r.check == record_check(r);
}

// No history file comes near this length; a record keeping more, or less
// than nothing, holds what no change of the game's could have kept.
static const long long KEPT_LENGTH_LIMIT = 1LL << 48;

static int classify_record(KeptRecord &r, long long index)
{
    r.path[sizeof r.path - 1] = 0;
    if (record_coming(r) || owner_record(r, index))
        return RECORD_PASSED;
    if (r.kind < KEPT_ABSENT || r.kind > KEPT_COPY || !record_whole(r))
        return RECORD_GARBAGE;
    if (r.length < 0 || r.length > KEPT_LENGTH_LIMIT)
        return RECORD_GARBAGE;
    if (undo_history_name(r.path))
        return RECORD_USED;
    // The earlier version kept the program's change notes too.
    if (r.check == 0 && std::strcmp(r.path, "data/henkourireki.dat") == 0)
        return RECORD_PASSED;
    return RECORD_NOT_HISTORY;
}

// The damage a record that is not used shows.
static int record_damage(int kind)
{
    return kind == RECORD_GARBAGE ? LOG_GARBAGE : kind == RECORD_NOT_HISTORY ? LOG_NOT_HISTORY : 0;
}

// ---- the log on disk ------------------------------------------------------

static void close_log()
{
    if (s_log)
        std::fclose(s_log);
    s_log = nullptr;
}

// The log cut back to its first records records (a cut that fails leaves
// the rest, read again when next asked).
static void cut_log_to(long long records)
{
    close_log();
    (void)platform_truncate_file(UNDO_LOG, records * (long long)sizeof(KeptRecord));
    s_read = 0;
}

// Nothing of a log is known in memory.
static void forget_log()
{
    close_log();
    clear_kept();
    s_has_owner = 0;
    s_owner_known = 0;
    s_earlier_layout = 0;
    s_damage = LOG_WHOLE;
    s_records = 0;
    s_base = 0;
    s_folder_fresh = 0;
    s_ahead_links = 0;  // what a step linked is known no more: its names go as left behind
    s_unread_err = 0;
    s_unread_path[0] = 0;
}

// The log cannot be read now for cause err (an errno) at path.
static void cannot_read(const char *path, int err)
{
    s_unread_err = err == EACCES || err == EPERM ? WRITE_FAILURE_READ_DENIED : err ? err : EIO;
    copy_text_cut(s_unread_path, (int)sizeof s_unread_path, path);
}

// Opens the log for reading when it is a regular file in a folder of its own
// (a second name reads as well: reading changes nothing). nullptr when
// there is none, when what stands there is no log of the game's
// (s_damage), or when it cannot be read now (s_unread_err).
static FILE *open_log_for_reading(long long *size)
{
    PlatformFileInfo info;
    if (int err = platform_file_info(UNDO_FOLDER, &info)) {
        cannot_read(UNDO_FOLDER, err);
        return nullptr;
    }
    if (info.kind == PLATFORM_FILE_MISSING)
        return nullptr;
    if (info.kind != PLATFORM_FILE_FOLDER) {
        s_damage |= LOG_GARBAGE;
        return nullptr;
    }
    if (int err = platform_file_info(UNDO_LOG, &info)) {
        cannot_read(UNDO_FOLDER, err);  // undo/ may not be searched
        return nullptr;
    }
    if (info.kind == PLATFORM_FILE_MISSING)
        return nullptr;
    if (info.kind != PLATFORM_FILE_REGULAR) {
        s_damage |= LOG_GARBAGE;
        return nullptr;
    }
    FILE *f = platform_open_file(UNDO_LOG, "rb");
    if (!f)
        cannot_read(UNDO_LOG, errno);
    *size = info.size;
    return f;
}

// The log is read a block of records at a time, into s_block.
enum { BLOCK_RECORDS = 256 };
static KeptRecord s_block[BLOCK_RECORDS];

// Reads the n records (at most a block) from number first: 0, or -1.
static int read_block(FILE *f, long long first, long long n)
{
    return platform_read_at(f, s_block, (int)(n * (long long)sizeof(KeptRecord)), first * (long long)sizeof(KeptRecord));
}

// The block below end, down to floor at the lowest: its first record's
// number (floor when end is there).
static long long block_below(long long end, long long floor)
{
    return end - BLOCK_RECORDS > floor ? end - BLOCK_RECORDS : floor;
}


// 1 when copy is a second name of the regular file at path.
static int second_name(const char *path, const char *copy)
{
    PlatformFileInfo kept, info;
    return platform_file_info(copy, &kept) == 0 && kept.kind == PLATFORM_FILE_REGULAR && kept.links > 1 &&
           platform_file_info(path, &info) == 0 && info.kind == PLATFORM_FILE_REGULAR &&
           info.file_system == kept.file_system && info.inode == kept.inode;
}

// A copy linked ahead of a change that never came (a kill between): its
// name in undo/ goes, the file at its own being as the record found it. 1
// when so.
static int link_left_behind(const KeptRecord &r, long long index)
{
    char copy[64];
    if (s_ahead_links || r.check == 0 || r.path[0] == 0)
        return 0;
    undo_copy_name(copy, (int)sizeof copy, index);
    return second_name(r.path, copy) && platform_remove_file(copy) == 0;
}

// Reads the log into memory where what is known of it was dropped (a new
// run, a load, a new log that could not start): what the records after the
// last owner record keep (those before it are of a play a save committed).
// A file kept whole counts as kept while its copy is there: once put back by
// a continue, a later change keeps it anew. A log whose owner record cannot
// be read still stands: its records are put back all the same.
static void read_log()
{
    if (s_read)
        return;
    s_read = 1;
    forget_log();
    long long size = 0;
    FILE *f = open_log_for_reading(&size);
    if (!f)
        return;
    const long long total = size / (long long)sizeof(KeptRecord);
    if (size % (long long)sizeof(KeptRecord) != 0)
        s_damage |= LOG_CUT;  // a piece of a record, at the end (or less than the owner's)
    s_has_owner = total > 0;
    for (long long first = 0; first < total;) {
        const long long n = total - first < (long long)BLOCK_RECORDS ? total - first : (long long)BLOCK_RECORDS;
        if (read_block(f, first, n) != 0) {
            // What could not be read may hold records: nothing may replace
            // the log until it can be.
            cannot_read(UNDO_LOG, EIO);
            break;
        }
        if (first == 0)
            s_earlier_layout = s_block[0].kind == KEPT_OWNER && s_block[0].check == 0;
        for (long long i = 0; i < n; ++i) {
            KeptRecord &r = s_block[i];
            const long long at = first + i;
            if (owner_record(r, at)) {
                // What came before belongs to a committed play.
                clear_kept();
                s_damage &= LOG_CUT;
                std::memcpy(s_owner.bytes, r.id, SAVE_ID_BYTES);
                s_owner_known = 1;
                s_base = at;
                continue;
            }
            if (at == 0) {
                s_damage |= LOG_GARBAGE;  // the first record is no owner's
                continue;
            }
            const int kind = classify_record(r, at);
            if (kind != RECORD_USED) {
                s_damage |= record_damage(kind);
                continue;
            }
            if (r.kind != KEPT_COPY || (is_own_copy(r, at) && !link_left_behind(r, at)))
                (void)note_kept(r.path, r.kind, r.length);
        }
        first += n;
    }
    s_records = total;
    std::fclose(f);
}

// Whom the log on disk belongs to, for the save set with id, read back
// from its end. The log is handed to the set when it ends in a save's
// hand-over to it (the set was committed, the log not made its own since);
// the owner record that counts is then the last whole one before the
// hand-over. A log that does not end so is read no further unless asked
// for its owner.
struct LogOwner {
    int owner_known;  // the owner record that counts is whole (owner)
    SaveId owner;
    int handed;       // a hand-over to the set ends the log, after an owner record not the set's own
    long long room;   // where the last of two hand-overs to the set lies: the owner record's room (-1: none)
    long long handed_from;  // the first record of the hand-overs to the set that end the log
    int elsewhere;    // a hand-over to another set ends the log
};

// 0 with *o filled; -1 when the log cannot be read now (s_unread_err).
static int log_owner(const SaveId &id, LogOwner *o, int want_owner)
{
    std::memset(o, 0, sizeof *o);
    o->room = -1;
    long long size = 0;
    FILE *f = open_log_for_reading(&size);
    if (!f)
        return s_unread_err ? -1 : 0;
    const long long total = size / (long long)sizeof(KeptRecord);
    int failed = 0, done = 0, trailing = 0;
    for (long long end = total; end > 0 && !done && !failed;) {
        const long long first = block_below(end, 0);
        if (read_block(f, first, end - first) != 0) {
            failed = 1;
            break;
        }
        for (long long at = end; at-- > first && !done;) {
            const KeptRecord &r = s_block[at - first];
            if (owner_record(r, at)) {
                std::memcpy(o->owner.bytes, r.id, SAVE_ID_BYTES);
                o->owner_known = 1;
                done = 1;
            } else if (trailing >= 0 && record_coming(r) && same_id_bytes(r.id, id)) {
                o->handed = 1;
                o->handed_from = at;
                if (++trailing == 2)
                    o->room = (at + 1) * (long long)sizeof(KeptRecord);
            } else {
                o->elsewhere |= trailing == 0 && record_coming(r);
                trailing = -1;  // the hand-overs at the end are behind
                done = !o->handed && !want_owner;
            }
        }
        end = first;
    }
    std::fclose(f);
    if (failed) {
        cannot_read(UNDO_LOG, errno == EACCES ? EACCES : EIO);
        return -1;
    }
    if (o->owner_known && same_id(o->owner, id))
        o->handed = 0;
    return 0;
}

// Appends a record, handed to the system at once (flush) or left in the
// library's buffer for a run of records synced together.
static int append_record(KeptRecord &r, int flush = 1)
{
    if (!s_log) {
        PlatformFileInfo info;
        if (int err = platform_file_info(UNDO_LOG, &info)) {
            errno = err;
            return -1;
        }
        // A piece of a record left by a kill would shift every record after it.
        const long long size = info.size - info.size % (long long)sizeof(KeptRecord);
        if (info.kind == PLATFORM_FILE_REGULAR && info.links > 1) {
            // A second name (a copy of the folder made with links): the log
            // is written anew under its own, and nothing goes through the other.
            if (platform_copy_file(UNDO_LOG, UNDO_LOG, size, info.mode) != 0)
                return -1;
            s_names_unsynced = 1;
        } else if (size != info.size && platform_truncate_file(UNDO_LOG, size) != 0) {
            return -1;
        }
        s_log = platform_open_file(UNDO_LOG, "ab");
        if (!s_log)
            return -1;
        s_records = size / (long long)sizeof(KeptRecord);
    }
    r.check = record_check(r);
    // Handed to the system at once: the change it allows for follows.
    if (std::fwrite(&r, sizeof r, 1, s_log) != 1 || (flush && std::fflush(s_log) != 0)) {
        int err = errno;
        close_log();
        errno = err ? err : EIO;
        return -1;
    }
    ++s_records;
    s_log_unsynced = 1;
    return 0;
}

// A new log holding only its owner record, written whole and renamed into
// place (over a link there too, never through it); 0 or -1.
// The owner record naming the save with id, its check word set.
static KeptRecord owner_record_of(const SaveId &id)
{
    KeptRecord owner;
    std::memset(&owner, 0, sizeof owner);
    owner.kind = KEPT_OWNER;
    std::memcpy(owner.id, id.bytes, SAVE_ID_BYTES);
    owner.check = record_check(owner);
    return owner;
}

static int write_new_log(const SaveId &id)
{
    const KeptRecord owner = owner_record_of(id);
    FILE *f = platform_create_file(UNDO_LOG_TEMP);
    if (!f)
        return -1;
    int ok = std::fwrite(&owner, sizeof owner, 1, f) == 1 && platform_sync_file(f) == 0;
    if (std::fclose(f) != 0)
        ok = 0;
    if (!ok || platform_rename_file(UNDO_LOG_TEMP, UNDO_LOG) != 0) {
        int err = errno;
        (void)platform_remove_file(UNDO_LOG_TEMP);
        errno = err;
        return -1;
    }
    return 0;
}

// A new folder under undo.trash/ for what the remover thread is to remove:
// 0, or -1 when none could be made.
static int new_trash_folder(char *out, int size)
{
    static unsigned next;
    if (own_folder(UNDO_TRASH_FOLDER) != 0)
        return -1;
    for (int tries = 0; tries < 1000; ++tries) {
        std::snprintf(out, (size_t)size, "%s/%u", UNDO_TRASH_FOLDER, next++);
        PlatformFileInfo info;
        if (platform_file_info(out, &info) != 0)
            return -1;
        if (info.kind == PLATFORM_FILE_MISSING)
            return platform_make_folder(out);
    }
    return -1;
}

// undo/ goes to the remover thread whole, so that the save does not wait
// for the disk space of a season's files to be freed. Where it cannot be
// moved (a folder the game may not remove), it stays: the new log replaces
// its kept.dat and every record clears its copy's name before it is written.
static void move_undo_away()
{
    PlatformFileInfo info;
    if (platform_file_info(UNDO_FOLDER, &info) != 0 || info.kind == PLATFORM_FILE_MISSING)
        return;
    if (info.kind != PLATFORM_FILE_FOLDER) {
        (void)platform_remove_tree(UNDO_FOLDER);  // a link goes as a link
        return;
    }
    char trash[64], inside[80];
    if (new_trash_folder(trash, (int)sizeof trash) != 0)
        return;
    std::snprintf(inside, sizeof inside, "%s/%s", trash, UNDO_FOLDER);
    if (platform_rename_file(UNDO_FOLDER, inside) == 0)
        probe();
    platform_remove_tree_later(trash);
}

// The log starts anew for the save with id; 0, or -1 (errno, s_refused the
// name that refused) when it could not: then nothing is kept, and what is
// known of the log is what stands on disk (read again when next asked),
// so that a log that could not be moved away is still handed over by the
// next save.
static int start_log_for(const SaveId &id)
{
    close_log();
    move_undo_away();
    probe();
    const int fresh = !is_own_folder(UNDO_FOLDER);
    // A new kept.dat is made in undo/ and renamed into place: where undo/
    // takes no new file, the folder is at fault, not kept.dat.
    const char *refused = nullptr;
    int err = 0;
    if (own_folder(UNDO_FOLDER) != 0) {
        err = errno;
        refused = UNDO_FOLDER;
    } else if (write_new_log(id) != 0) {
        err = errno;
        refused = undo_culprit(UNDO_LOG, err);
    }
    if (refused) {
        copy_text_cut(s_refused, (int)sizeof s_refused, refused);
        s_read = 0;
        errno = err;
        return -1;
    }
    forget_log();
    s_read = 1;
    s_folder_fresh = fresh;
    s_log_unsynced = 0;  // written whole and synced; its name is not yet
    s_names_unsynced = 1;
    s_owner = id;
    s_owner_known = 1;
    s_has_owner = 1;
    s_records = 1;
    s_start_pending = 0;
    return 0;
}

// ---- keeping a file before it changes -------------------------------------

// A step's records written ahead: the log's length before the first (-1:
// none yet), the first that keeps a file whole, whether a step is open and
// whether it has changed a file yet (its records then stand).
static long long s_ahead_from = -1;
static long long s_ahead_copies_from = -1;
static int s_ahead_open, s_ahead_changed;

// The log's own name that refused, and its cause (errno left so).
static void undo_refused(const char *name, int err)
{
    // Too few inodes under undo/ is told as such, though the change was of
    // a file on a disk that has some left.
    err = refine_space_errno(name, err);
    copy_text_cut(undo_refused_path, (int)sizeof undo_refused_path, name);
    undo_refused_errno = err;
    errno = err;
}

// A folder's sync opens it for reading: a refusal there is one to read.
static int folder_sync_cause(int err)
{
    return err == EACCES || err == EPERM ? WRITE_FAILURE_READ_DENIED : err;
}

// Notes the undo file that refused a change (errno kept): -1.
static int refused_in(const char *path)
{
    undo_refused(path, errno ? errno : EIO);
    note_write_failure(undo_refused_path, undo_refused_errno);
    return -1;
}

// Puts the whole file aside at copy before change: a file of its own about
// to be replaced, emptied or removed is moved there; any other (a file that
// will be cut in place, one with a second name, one on another file system,
// the file a link shows) is copied.
static int keep_whole(const char *path, const char *copy, int change, const PlatformFileInfo &info, int *moved)
{
    *moved = info.kind == PLATFORM_FILE_REGULAR && info.links == 1 && change != PLATFORM_CHANGE_CUT &&
             platform_rename_file(path, copy) == 0;
    if (*moved)
        return 0;
    return platform_copy_file(path, copy, -1, info.kind == PLATFORM_FILE_REGULAR ? info.mode : 0644);
}

// The log's records, and the names of undo/ and kept.dat where just made,
// on disk before a change they allow for can reach it: 0, or -1 refused
// (told by the name that refused).
static int log_on_disk()
{
    if (s_log_unsynced) {
        FILE *f = s_log ? s_log : platform_open_file(UNDO_LOG, "rb");
        const int ok = f && platform_sync_file(f) == 0;
        const int err = errno ? errno : EIO;
        if (f && f != s_log)
            std::fclose(f);
        if (!ok) {
            close_log();
            errno = err;
            return refused_in(undo_culprit(UNDO_LOG, err));
        }
        s_log_unsynced = 0;
        probe();
    }
    if (s_names_unsynced) {
        // Each folder's refusal told by its own name; its sync opens it for
        // reading.
        static const char *const folders[] = {UNDO_FOLDER, "."};
        for (const char *folder : folders) {
            if (platform_sync_folder(folder) != 0) {
                errno = folder_sync_cause(errno);
                return refused_in(folder);
            }
        }
        s_names_unsynced = 0;
    }
    return 0;
}

// A copy just put at its name in undo/ is on disk before the file it keeps
// is replaced: moved there, undo/ is synced; copied, the copy too. 0, or -1
// refused (the file moved back to its name).
static int copy_on_disk(const char *path, const char *copy, int moved)
{
    if ((moved || platform_sync_named_file(copy) == 0) && platform_sync_folder(UNDO_FOLDER) == 0)
        return 0;
    const int err = errno ? errno : EIO;
    if (moved)
        (void)platform_rename_file(copy, path);
    errno = err;
    return refused_in(moved ? UNDO_FOLDER : undo_culprit(copy, err));
}

// Makes sure a log stands for the play going on; 0, or -1 (errno) when none
// could be started; 1 when nothing is to be kept (no save to go back to).
static int log_for_play()
{
    read_log();
    if (s_unread_err) {
        // A log that may still be read is never replaced.
        copy_text_cut(s_refused, (int)sizeof s_refused, s_unread_path);
        errno = s_unread_err;
        return -1;
    }
    if (s_start_pending)
        return start_log_for(s_play_id) == 0 ? 0 : -1;
    if (s_has_owner)
        return 0;
    if (!s_play_has_id)
        return 1;
    return start_log_for(s_play_id) == 0 ? 0 : -1;
}

// A file's copy that could not be taken into undo/ (errno err): refused
// where the cause lies, undo/, or the file's own folder when the file may
// not be moved out of it.
static int refused_copy(const char *path, const char *copy, int err)
{
    const char *told = undo_culprit(copy, err);
    if (told == copy && (err == EACCES || err == EPERM || err == EROFS))
        told = path;
    errno = err;
    return refused_in(told);
}

// A record written ahead of its change: the whole file goes to its copy's
// name now, as the change comes. 1 when done (or refused: *result), 0 when
// the file is no longer as the record found it, and is kept anew.
static int keep_ahead_copy(const char *path, int change, KeptSlot *slot, int *result)
{
    const long long record = slot->pending;
    const int linked = slot->linked;
    slot->pending = 0;
    slot->linked = 0;
    char copy[64];
    undo_copy_name(copy, (int)sizeof copy, record);
    PlatformFileInfo info;
    const int regular = platform_file_info(path, &info) == 0 && info.kind == PLATFORM_FILE_REGULAR;
    if (linked) {
        const int same = second_name(path, copy);
        if (same && (change == PLATFORM_CHANGE_REPLACED || change == PLATFORM_CHANGE_EMPTIED)) {
            // The copy is the file: a replace takes the name from it, an
            // emptying has the name made anew.
            *result = log_on_disk();
            if (*result != 0)
                return 1;
            s_moved_path[0] = 0;
            if (change == PLATFORM_CHANGE_EMPTIED) {
                if (platform_remove_file(path) != 0) {
                    const int err = errno;
                    (void)platform_remove_file(copy);
                    slot->length = -2;
                    *result = refused_copy(path, copy, err);
                    return 1;
                }
                copy_text_cut(s_moved_path, (int)sizeof s_moved_path, path);
                copy_text_cut(s_moved_copy, (int)sizeof s_moved_copy, copy);
                s_moved_kept = -2;
            }
            return 1;
        }
        // Not the change it was linked for: the second name goes, and the
        // file is kept anew (a copy no longer the file holds what was kept).
        if (same)
            (void)platform_remove_file(copy);
        slot->length = -2;
        return 0;
    }
    if (!regular || info.links != 1 || info.size != slot->pending_length) {
        slot->length = -2;
        return 0;
    }
    *result = log_on_disk();
    if (*result != 0)
        return 1;
    probe();
    int moved;
    if (keep_whole(path, copy, change, info, &moved) != 0) {
        const int err = errno;
        slot->length = -2;  // not kept after all: the record finds no copy
        *result = refused_copy(path, copy, err);
        return 1;
    }
    if (copy_on_disk(path, copy, moved) != 0) {
        slot->length = -2;
        *result = -1;
        return 1;
    }
    s_moved_path[0] = 0;
    if (platform_file_info(path, &info) == 0 && info.kind == PLATFORM_FILE_MISSING) {
        copy_text_cut(s_moved_path, (int)sizeof s_moved_path, path);
        copy_text_cut(s_moved_copy, (int)sizeof s_moved_copy, copy);
        s_moved_kept = -2;
    }
    probe();
    *result = 0;
    return 1;
}

// The platform's watcher: keeps what the change will lose. 0 lets it go
// ahead; -1 (errno) refuses it, since it could not be undone. Ahead (a step
// that knows its files first) writes the record alone: a file kept whole
// goes to its copy when its change comes.
static int keep_before_change(const char *path, int change, long long size, int ahead = 0)
{
    const int standing = log_for_play();
    if (standing < 0)
        return refused_in(s_refused);
    if (standing > 0)
        return 0;
    KeptSlot *slot = find_slot(path);
    if (slot->hash && slot->pending && !ahead) {
        int result;
        if (keep_ahead_copy(path, change, slot, &result))
            return result;
    }
    const long long kept = slot->hash ? slot->length : (long long)-2;
    const int grows = change == PLATFORM_CHANGE_GROWS || (change == PLATFORM_CHANGE_CUT && kept >= 0 && size >= kept);
    if (kept == COVERED || (grows && kept >= 0))
        return ahead ? 0 : log_on_disk();
    PlatformFileInfo info;
    if (int err = platform_file_info(path, &info)) {
        errno = err;
        return -1;
    }
    KeptRecord r;
    std::memset(&r, 0, sizeof r);
    if (std::strlen(path) >= sizeof r.path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    copy_text_cut(r.path, (int)sizeof r.path, path);
    switch (info.kind) {
    case PLATFORM_FILE_MISSING:
        r.kind = KEPT_ABSENT;
        break;
    case PLATFORM_FILE_REGULAR:
        r.kind = (grows || info.size == 0) && info.links == 1 ? KEPT_LENGTH : KEPT_COPY;
        r.length = info.size;
        if (info.links > 1 && change != PLATFORM_CHANGE_REPLACED)
            return 0;  // the platform refuses it: a file with a second name is only ever replaced
        break;
    case PLATFORM_FILE_LINK: {
        // Only a replacing change takes a link's name (the platform refuses
        // every other): what the link shows is kept as a file (nothing at
        // all when it shows none).
        if (change != PLATFORM_CHANGE_REPLACED)
            return 0;
        FILE *shown = platform_open_file(path, "rb");
        r.kind = shown ? KEPT_COPY : KEPT_ABSENT;
        if (shown)
            std::fclose(shown);
        break;
    }
    default:
        return 0;  // a folder or a device: the platform refuses the change
    }
    if (note_kept(path, KEPT_ABSENT, 0) != 0) {
        errno = WRITE_FAILURE_LOG_FULL;
        return refused_in(UNDO_LOG);
    }
    slot = find_slot(path);
    char copy[64];
    undo_copy_name(copy, (int)sizeof copy, s_records);
    // A copy's name left by a log that could not be moved away is cleared
    // before the record that will own it.
    if (r.kind == KEPT_COPY && !s_folder_fresh && platform_remove_tree(copy) != 0) {
        const int err = errno;
        slot->length = kept;
        const char *told = undo_culprit(copy, err);
        errno = err;
        return refused_in(told);
    }
    probe();
    const int appended = append_record(r, !ahead);
    probe();
    if (appended == 0 && ahead) {
        if (r.kind == KEPT_COPY) {
            slot->pending = s_records - 1;
            slot->pending_length = r.length;
            slot->pending_change = change;
            slot->linked = 0;
            if (s_ahead_copies_from < 0)
                s_ahead_copies_from = s_records - 1;
        }
        slot->length = r.kind == KEPT_LENGTH && r.length > 0 ? r.length : (long long)COVERED;
        return 0;
    }
    if (appended != 0) {
        const int err = errno;
        slot->length = kept;  // not kept after all
        const char *told = undo_culprit(UNDO_LOG, err);
        errno = err;
        return refused_in(told);
    }
    // The record reaches the disk before the change it allows for can.
    int moved = 0;
    if (log_on_disk() != 0) {
        slot->length = kept;
        return -1;
    }
    if (r.kind == KEPT_COPY && keep_whole(path, copy, change, info, &moved) != 0) {
        const int err = errno;
        slot->length = kept;
        return refused_copy(path, copy, err);
    }
    if (r.kind == KEPT_COPY && copy_on_disk(path, copy, moved) != 0) {
        slot->length = kept;
        return -1;
    }
    slot->length = r.kind == KEPT_LENGTH && r.length > 0 ? r.length : (long long)COVERED;
    s_moved_path[0] = 0;
    if (r.kind == KEPT_COPY && platform_file_info(path, &info) == 0 && info.kind == PLATFORM_FILE_MISSING) {
        copy_text_cut(s_moved_path, (int)sizeof s_moved_path, path);
        copy_text_cut(s_moved_copy, (int)sizeof s_moved_copy, copy);
        s_moved_kept = kept;
    }
    probe();
    return 0;
}

// A change allowed by moving its file into undo/ that then failed: the file
// goes back to its name, as it was, and counts as kept no more (its record
// finds no copy and does nothing).
static void change_failed(const char *path)
{
    if (!s_moved_path[0] || std::strcmp(path, s_moved_path) != 0)
        return;
    s_moved_path[0] = 0;
    PlatformFileInfo info;
    if (platform_file_info(path, &info) != 0 || info.kind != PLATFORM_FILE_MISSING)
        return;
    if (platform_rename_file(s_moved_copy, path) == 0)
        find_slot(path)->length = s_moved_kept;
}

// A change of a history file that could not be kept is refused: the player
// is told of the file in undo/ that could not be written, the true cause.
static int before_change(const char *path, int change, long long size)
{
    if (s_restoring || !undo_history_name(path))
        return 0;
    const int result = keep_before_change(path, change, size);
    if (result == 0 && s_ahead_open)
        s_ahead_changed = 1;
    return result;
}

// Calls fn for each record from first on that keeps a file whole ahead of
// its change, the file still waiting for it: 0, or -1 when the log could
// not be read back.
static int for_each_ahead_copy(long long first, void (*fn)(const char *path, long long record, KeptSlot *slot))
{
    if (first < 0 || (s_log && std::fflush(s_log) != 0))
        return -1;
    FILE *f = platform_open_file(UNDO_LOG, "rb");
    if (!f)
        return -1;
    int result = 0;
    for (long long at = first; at < s_records && result == 0;) {
        const long long n = s_records - at < (long long)BLOCK_RECORDS ? s_records - at : (long long)BLOCK_RECORDS;
        if (read_block(f, at, n) != 0) {
            result = -1;
            break;
        }
        for (long long i = 0; i < n; ++i) {
            KeptRecord &r = s_block[i];
            r.path[sizeof r.path - 1] = 0;
            if (r.kind != KEPT_COPY)
                continue;
            KeptSlot *slot = find_slot(r.path);
            if (slot->hash && slot->pending == at + i)
                fn(r.path, at + i, slot);
        }
        at += n;
    }
    std::fclose(f);
    return result;
}

static int s_links_made;

// A file that waits to be replaced or emptied gets its copy's name in undo/
// as a second name now: it keeps its own until its change, and the copy is
// durable with undo/'s one sync. Where no link can be made (another file
// system, a folder that takes none) it is moved or copied at its change.
static void link_ahead_copy(const char *path, long long record, KeptSlot *slot)
{
    if (slot->linked ||
        (slot->pending_change != PLATFORM_CHANGE_REPLACED && slot->pending_change != PLATFORM_CHANGE_EMPTIED))
        return;
    PlatformFileInfo info;
    if (platform_file_info(path, &info) != 0 || info.kind != PLATFORM_FILE_REGULAR || info.links != 1 ||
        info.size != slot->pending_length)
        return;
    char copy[64];
    undo_copy_name(copy, (int)sizeof copy, record);
    if (platform_link_file(path, copy) == 0) {
        slot->linked = 1;
        ++s_links_made;
        s_ahead_links = 1;
    }
}

// A copy linked ahead whose change never came: its second name goes, and
// the record finds no copy (nothing is kept of the file until it changes).
static void unlink_ahead_copy(const char *path, long long record, KeptSlot *slot)
{
    if (!slot->linked)
        return;
    slot->linked = 0;
    slot->pending = 0;
    slot->length = -2;
    char copy[64];
    undo_copy_name(copy, (int)sizeof copy, record);
    if (second_name(path, copy))
        (void)platform_remove_file(copy);
}

void undo_ahead_ends()
{
    if (s_ahead_copies_from >= 0)
        (void)for_each_ahead_copy(s_ahead_copies_from, unlink_ahead_copy);
    s_ahead_copies_from = -1;
    s_ahead_from = -1;
    s_ahead_open = 0;
    s_ahead_links = 0;
}

void undo_ahead_begins()
{
    undo_ahead_ends();
    read_log();
    s_ahead_open = 1;
    s_ahead_changed = 0;
}

void undo_ahead_dropped()
{
    const long long from = s_ahead_from;
    const int changed = s_ahead_changed;
    undo_ahead_ends();
    // Once a file has changed the records stand: they keep what it held.
    if (changed || from <= 0 || !s_has_owner || s_records <= from)
        return;
    // A cut that fails leaves the records, which do no harm: nothing is
    // put back for a change that never came.
    cut_log_to(from);
}

int undo_keep_ahead(const char *path, int change)
{
    undo_refused_path[0] = 0;
    if (s_restoring || !undo_history_name(path))
        return 0;
    const long long before = s_records;
    int result = keep_before_change(path, change, 0, 1);
    // A file replaced whole is written first at its temporary, which the
    // log keeps too (as missing).
    char temp[256];
    if (result == 0 && change == PLATFORM_CHANGE_REPLACED &&
        std::snprintf(temp, sizeof temp, "%s.tmp", path) < (int)sizeof temp && undo_history_name(temp))
        result = keep_before_change(temp, PLATFORM_CHANGE_REPLACED, 0, 1);
    if (result == 0 && s_ahead_from < 0 && s_records > before)
        s_ahead_from = before;
    return result;
}

int undo_ahead_on_disk()
{
    undo_refused_path[0] = 0;
    if (log_on_disk() != 0)
        return -1;
    s_links_made = 0;
    if (s_ahead_copies_from >= 0)
        (void)for_each_ahead_copy(s_ahead_copies_from, link_ahead_copy);
    if (s_links_made > 0 && platform_sync_folder(UNDO_FOLDER) != 0) {
        errno = folder_sync_cause(errno);
        return refused_in(UNDO_FOLDER);
    }
    return 0;
}

int undo_keeps_play()
{
    read_log();
    return s_has_owner || s_start_pending;
}

// As keep_before_change and start_log_for do it: a log that stands takes
// its records in turn; one to be started first makes undo/ where there is
// none and writes kept.dat (a block each), its owner record numbered 0.
void undo_room_plan(UndoRoomPlan *plan, const char **folder)
{
    read_log();
    std::memset(plan, 0, sizeof *plan);
    const int standing = s_has_owner && !s_start_pending;
    plan->next_record = standing && s_records > 0 ? s_records : 1;
    PlatformFileInfo info;
    *folder = UNDO_FOLDER;
    if (platform_file_info(UNDO_FOLDER, &info) != 0 || info.kind != PLATFORM_FILE_FOLDER) {
        *folder = ".";
        plan->start_inodes = 1;
        plan->start_bytes = 4096 + folder_entry_bytes(UNDO_FOLDER);
    }
    if (!standing || platform_file_info(UNDO_LOG, &info) != 0 || info.kind != PLATFORM_FILE_REGULAR) {
        plan->start_inodes += 1;
        plan->start_bytes += 4096 + folder_entry_bytes(UNDO_LOG);
    }
}

void undo_room_for_file(UndoRoomPlan *plan, long long held, int moved, long long *inodes, long long *bytes)
{
    *inodes = plan->start_inodes;
    *bytes = plan->start_bytes + UNDO_RECORD_BYTES;
    if (held > 0) {
        // Kept whole, at its record's number: moved there it keeps its
        // inode; copied it takes one, and its blocks.
        char name[64];
        undo_copy_name(name, (int)sizeof name, plan->next_record);
        *bytes += folder_entry_bytes(name);
        if (!moved) {
            *inodes += 1;
            *bytes += (held + 4095) / 4096 * 4096;
        }
    }
    plan->start_inodes = plan->start_bytes = 0;
    ++plan->next_record;
}

int undo_will_keep_changes(int save_on_disk)
{
    read_log();
    return s_has_owner || s_start_pending || s_play_has_id || save_on_disk;
}

// ---- whom the log belongs to: the start-up and saves ------------------------

static void watch()
{
    if (!s_watching) {
        platform_watch_changes(before_change, change_failed);
        s_watching = 1;
        // What earlier runs left to be removed (links go as links): the game
        // does not wait for the remover as it ends, so that undo.trash/ may
        // hold a season's kept copies, GBs, until this start.
        static const char *const leftovers[] = {UNDO_TRASH_FOLDER, UNDO_OLD_FOLDER};
        for (const char *left : leftovers) {
            PlatformFileInfo info;
            if (platform_file_info(left, &info) == 0 && info.kind != PLATFORM_FILE_MISSING)
                platform_remove_tree_later(left);
        }
    }
}

// A log that could not start anew for the committed set with id is made
// that set's where it stands: an owner record for it, synced, over the room
// its hand-over took (the last of the two hand-overs that end the log, found
// on disk, so that a new run finds it too), or where that cannot be
// written, at the log's end. Whatever is loaded later, the play before it
// is never put back. 0, or -1 when the log cannot take it (no log stands,
// or it cannot be read or written).
static int own_log_where_it_stands(const SaveId &id)
{
    read_log();
    if (!s_has_owner || s_unread_err)
        return -1;
    close_log();
    LogOwner o;
    PlatformFileInfo info;
    if (log_owner(id, &o, 0) != 0 || platform_file_info(UNDO_LOG, &info) != 0 ||
        info.kind != PLATFORM_FILE_REGULAR || info.links != 1)
        return -1;
    KeptRecord owner = owner_record_of(id);
    int ok = o.room >= 0 && platform_write_at(UNDO_LOG, &owner, (int)sizeof owner, o.room) == 0;
    if (!ok) {
        ok = append_record(owner) == 0 && platform_sync_file(s_log) == 0;
        close_log();
    }
    probe();
    s_read = 0;  // read again: the log is the set's from here
    return ok ? 0 : -1;
}

// The log handed over to the set on disk with id (its commit cut short by a
// kill or a power loss, or the log's new start refused): what it kept was of
// a play now saved. It starts anew for that set; where it cannot, it stays
// on disk as it is, and nothing is kept until it can.
static void hand_over(const SaveId &id)
{
    s_play_has_id = 1;
    s_play_id = id;
    s_start_pending = start_log_for(id) != 0;
    if (s_start_pending && own_log_where_it_stands(id) == 0)
        s_start_pending = 0;
}

// The id of the save set on disk (0; 1 when it has no id file, -1 when it
// cannot be read), the log handed over to it when it was (*handed: 1, or 2
// when the log's owner record could not be read); *elsewhere set when the
// log ends in a hand-over to another set. A set of the earlier
// version (no id file, no log standing) is given an id, kept beside it, so
// that its next continue finds its log.
static int settle_save_on_disk(SaveId *id, int *handed, int *elsewhere = nullptr)
{
    *handed = 0;
    const int state = read_save_id(id);
    LogOwner o;
    if (state == 0 && log_owner(*id, &o, 1) == 0) {
        if (elsewhere)
            *elsewhere = o.elsewhere;
        if (o.handed) {
            *handed = o.owner_known ? 1 : 2;
            hand_over(*id);
        }
    }
    read_log();
    if (state != 1 || s_has_owner || s_unread_err || s_damage != LOG_WHOLE)
        return state;
    if (new_save_id(id) == 0 && write_save_id_file(*id) == 0)
        return 0;
    forget_write_failure();  // nothing is kept for this save: no more than that
    return -1;
}

void start_undo_log()
{
    watch();
    SaveId id;
    LogOwner o;
    // A log whose owner cannot be read is handed over by the continue,
    // which tells the damage; what the look found is read again, whole,
    // when needed.
    const int handed = read_save_id(&id) == 0 && log_owner(id, &o, 0) == 0 && o.handed && o.owner_known;
    forget_log();
    s_read = 0;
    if (handed)
        hand_over(id);
}

void undo_forget_memory()
{
    forget_log();
    s_ahead_from = -1;
    s_read = 0;
    s_play_has_id = 0;
    s_start_pending = 0;
}

void undo_save_withdrawn(const SaveId &id)
{
    LogOwner o;
    if (log_owner(id, &o, 0) == 0 && o.handed)
        cut_log_to(o.handed_from);
}

// The log's refusal of a save's hand-over: its name, its cause.
static int refuse_hand_over(const char *name, int err)
{
    undo_refused(name, err ? err : EIO);
    return -1;
}

// The folders the history files are written in (each once), the game's
// folder first: their file systems hold what a play wrote.
static int history_folders(const char **out, int max)
{
    static char folders[HISTORY_NAME_ENTRIES + 1][HISTORY_NAME_MAX];
    static int count;
    if (count == 0) {
        copy_text_cut(folders[count++], HISTORY_NAME_MAX, ".");
        for (const HistoryName &e : history_names) {
            char folder[HISTORY_NAME_MAX];
            copy_text_cut(folder, (int)sizeof folder, e.name);
            char *slash = std::strrchr(folder, '/');
            if (!slash)
                continue;
            *slash = 0;
            int seen = 0;
            for (int i = 0; i < count && !seen; ++i)
                seen = std::strcmp(folders[i], folder) == 0;
            if (!seen)
                copy_text_cut(folders[count++], HISTORY_NAME_MAX, folder);
        }
    }
    int n = 0;
    for (; n < count && n < max; ++n)
        out[n] = folders[n];
    return n;
}

int undo_save_coming(const SaveId &id)
{
    watch();
    read_log();
    undo_refused_path[0] = 0;
    undo_refused_errno = 0;
    // A log that cannot be read may stand: the set must not be committed
    // without its hand-over.
    if (s_unread_err)
        return refuse_hand_over(s_unread_path, s_unread_err);
    // The folders are synced first, so that a refusal there leaves no
    // hand-over behind for a set never committed. undo/'s own names are on
    // disk; undo/ made, or moved away, since the last save: its name in the
    // game's folder is on disk too, so that no earlier log comes back.
    if (s_has_owner && platform_sync_folder(UNDO_FOLDER) != 0)
        return refuse_hand_over(UNDO_FOLDER, folder_sync_cause(errno));
    if (platform_sync_folder(".") != 0)
        return refuse_hand_over(".", folder_sync_cause(errno));
    // What the play wrote in the history is on disk before the set that
    // holds it is committed: after a power cut the set never stands beside
    // history older than itself.
    const char *folders[HISTORY_NAME_ENTRIES + 1];
    const int count = history_folders(folders, HISTORY_NAME_ENTRIES + 1);
    int failed = -1;
    if (platform_sync_file_systems(folders, count, &failed) != 0)
        return refuse_hand_over(failed >= 0 ? folders[failed] : ".", folder_sync_cause(errno));
    if (s_has_owner) {
        const long long before = s_records;
        KeptRecord r;
        std::memset(&r, 0, sizeof r);
        r.kind = KEPT_COMING;
        std::memcpy(r.id, id.bytes, SAVE_ID_BYTES);
        // Written twice: the second takes the room for the owner record
        // that makes the log this set's where it stands, should it not
        // start anew after the commit (written over, it needs no new block).
        // Every record is on disk before the commit that depends on them:
        // a log found after a power cut either names this set or never
        // stood. A hand-over refused is cut away again.
        if (append_record(r) != 0 || append_record(r) != 0) {
            const int err = errno;
            cut_log_to(before);
            return refuse_hand_over(undo_culprit(UNDO_LOG, err), err);
        }
        probe();
        if (platform_sync_file(s_log) != 0) {
            const int err = errno;
            cut_log_to(before);
            return refuse_hand_over(UNDO_LOG, err);
        }
        // The folders once more, after the log at its length: found synced
        // above, a refusal now is rare, and cuts the hand-over away too.
        const char *const folders_after[] = {UNDO_FOLDER, "."};
        for (const char *folder : folders_after) {
            if (platform_sync_folder(folder) != 0) {
                const int err = folder_sync_cause(errno);
                cut_log_to(before);
                return refuse_hand_over(folder, err);
            }
        }
    }
    return 0;
}

void undo_saved(const SaveId &id)
{
    watch();
    // A log that cannot be started keeps nothing yet: the first change tries
    // again, and is refused when it cannot; the log on disk was made this
    // set's where it stands, or the next save hands it over again.
    hand_over(id);
}

// The play going on is of the save with id (nullptr: of none); what is in
// memory of the log stays.
static void play_of(const SaveId *id)
{
    s_play_has_id = id != nullptr;
    if (id)
        s_play_id = *id;
}

int write_save_id_file(const SaveId &id)
{
    FileBlock block = {id.bytes, SAVE_ID_BYTES};
    return write_file_blocks_durable(SAVE_ID_FILE, &block, 1);
}

void undo_play_of_save_on_disk(int save_on_disk)
{
    watch();
    SaveId id;
    int handed = 0;
    const int have = save_on_disk ? settle_save_on_disk(&id, &handed) : -1;
    // A log handed over to the set keeps waiting for its new start.
    if (!handed)
        s_start_pending = 0;
    play_of(have == 0 ? &id : nullptr);
}

// ---- putting back ---------------------------------------------------------

// Where a put-back moves the play's large files, and how many it moved.
static char s_put_back_trash[64];
static int s_put_back_aside;

// The play's own file that holds something goes to the remover rather than
// be freed here: on a disk that is told of every freed block, each file freed
// would hold up the continue (an empty one frees nothing). 0 when it went.
static int move_aside(const char *path)
{
    if (!s_put_back_trash[0])
        return -1;
    char aside[96];
    std::snprintf(aside, sizeof aside, "%s/%d", s_put_back_trash, s_put_back_aside++);
    return platform_rename_file(path, aside);
}

// A file of the game's own, empty, at path (its mode the system's default).
static int make_empty(const char *path)
{
    FILE *f = platform_create_file(path);
    if (!f)
        return errno ? errno : EIO;
    return std::fclose(f) == 0 ? 0 : (errno ? errno : EIO);
}

// Puts one record's file back: 0, or what refused, told by *culprit (the
// record's file, unless the cause lies in undo/). *lasting is set when no
// later continue can do better (the bytes are gone, or what is kept is not
// the game's); otherwise the player can remove the cause.
static int put_back(const KeptRecord &r, long long index, int *lasting, const char **culprit)
{
    *lasting = 0;
    *culprit = r.path;
    PlatformFileInfo info;
    const int look = platform_file_info(r.path, &info);
    if (r.kind == KEPT_ABSENT) {
        // Nothing is there (a file standing at a folder's name included):
        // nothing to do.
        if (look == ENOTDIR || (look == 0 && (info.kind == PLATFORM_FILE_MISSING || info.kind == PLATFORM_FILE_FOLDER)))
            return 0;
        if (look)
            return look;
        if (info.kind == PLATFORM_FILE_REGULAR && info.size > 0 && move_aside(r.path) == 0)
            return 0;
        return platform_remove_file(r.path) == 0 ? 0 : errno;  // a link goes as a link
    }
    if (look)
        return look;
    if (r.kind == KEPT_COPY) {
        static char copy[300];
        kept_copy_path(copy, (int)sizeof copy, r, index);
        PlatformFileInfo kept;
        if (!copy[0]) {
            *lasting = 1;
            return WRITE_FAILURE_KEPT_NOT_FILE;
        }
        // A copy that cannot be looked at (no permission on undo/, say) is
        // still there to be put back once the cause is gone.
        if (int err = platform_file_info(copy, &kept)) {
            *culprit = err == EACCES || err == EPERM ? UNDO_FOLDER : copy;
            return err;
        }
        if (kept.kind == PLATFORM_FILE_MISSING)
            return 0;  // put back already, or the change never came
        if (kept.kind == PLATFORM_FILE_REGULAR && kept.links == 2 && info.kind == PLATFORM_FILE_REGULAR &&
            kept.file_system == info.file_system && kept.inode == info.inode) {
            // The earlier version's second name, left by a kill before the
            // replace: the file at its name is the save's.
            if (platform_remove_file(copy) == 0)
                return 0;
            *culprit = undo_culprit(copy, errno);
            return errno;
        }
        // Another user's file is no copy of the game's: put back, the
        // history file would be that user's.
        if (kept.kind != PLATFORM_FILE_REGULAR || kept.links != 1 || !kept.own) {
            *lasting = 1;
            return WRITE_FAILURE_KEPT_NOT_FILE;
        }
        // The record holds the length the file had (0 for what a link
        // showed): a copy of another length is not the file as it was.
        if (r.length > 0 && kept.size != r.length) {
            *lasting = 1;
            return WRITE_FAILURE_KEPT_CUT;
        }
        if (info.kind == PLATFORM_FILE_FOLDER)
            return EISDIR;
        if (info.kind == PLATFORM_FILE_REGULAR && info.size > 0)
            (void)move_aside(r.path);
        if (platform_rename_file(copy, r.path) == 0)
            return 0;
        if (errno != EXDEV) {
            *culprit = undo_culprit(r.path, errno);
            return errno;
        }
        if (platform_copy_file(copy, r.path, -1, kept.mode) != 0)
            return errno;
        (void)platform_remove_file(copy);
        return 0;
    }
    // KEPT_LENGTH: the file only grew since, and is cut back. An empty file
    // missing now comes back empty; anything else at its name means its
    // bytes are not there to cut back: told, left alone.
    if (info.kind == PLATFORM_FILE_MISSING && r.length == 0)
        return make_empty(r.path);
    if (info.kind != PLATFORM_FILE_REGULAR) {
        *lasting = 1;
        return info.kind == PLATFORM_FILE_MISSING ? WRITE_FAILURE_SHORTER
               : info.kind == PLATFORM_FILE_FOLDER ? EISDIR
               : info.kind == PLATFORM_FILE_LINK   ? ELOOP
                                                   : ENXIO;
    }
    if (info.size < r.length) {
        *lasting = 1;
        return WRITE_FAILURE_SHORTER;
    }
    if (info.links == 1)
        return info.size == r.length || platform_truncate_file(r.path, r.length) == 0 ? 0 : errno;
    // The file has a second name: a file of the game's own, with the bytes
    // it held, takes this one, and the other name keeps what it shows.
    return platform_copy_file(r.path, r.path, r.length, info.mode) == 0 ? 0 : errno;
}

// Puts back every record of the log that can be read, newest first (a file
// kept whole after its length was kept comes back whole, then is cut). What
// the player can remove the cause of refuses the continue: the log stays as
// it is, and the next continue puts everything back (what is back already
// is found so). Otherwise the log starts anew for the save it belongs to
// (start_id; none when nullptr), and what could not be put back is told.
// Records that act on nothing (the earlier version's change notes, a
// save's hand-over) are passed over; records that cannot be read are not
// files: the damage is told as such.
static int s_put_back_damage;  // what the put-back found of the log (LOG_* bits)

static int put_back_all(const SaveId *start_id)
{
    close_log();
    long long size = 0;
    s_put_back_damage = s_damage;
    FILE *f = open_log_for_reading(&size);
    if (!f)
        return 0;
    const long long total = size / (long long)sizeof(KeptRecord);
    int failed = 0, refused = 0;
    if (new_trash_folder(s_put_back_trash, (int)sizeof s_put_back_trash) != 0)
        s_put_back_trash[0] = 0;
    s_put_back_aside = 0;
    s_restoring = 1;
    // The first failure of the kind that decides is told: one the player can
    // remove before one that stays.
    static unsigned long long failed_files[1 << 14];  // hashes of the files counted, 0 free
    std::memset(failed_files, 0, sizeof failed_files);
    // file: what was not put back; told: the name that refused (file, or
    // the log's own name where the cause lies there).
    auto note = [&](const char *file, const char *told, int err, int lasting) {
        // A file two records name is one file not put back.
        const unsigned long long h = path_hash(file);
        int seen = 0;
        for (unsigned i = (unsigned)h & ((1u << 14) - 1);; i = (i + 1) & ((1u << 14) - 1)) {
            if (failed_files[i] == h) {
                seen = 1;
                break;
            }
            if (failed_files[i] == 0) {
                if (failed < (1 << 13))
                    failed_files[i] = h;
                break;
            }
        }
        if (!lasting && !refused++) {
            copy_text_cut(undo_failed_path, (int)sizeof undo_failed_path, told);
            undo_failed_errno = err;
        } else if (lasting && !refused && !undo_failed_errno) {
            copy_text_cut(undo_failed_path, (int)sizeof undo_failed_path, told);
            undo_failed_errno = err;
        }
        failed += !seen;
    };
    // The records after the last owner record: those before it are of a
    // play a save committed.
    const long long base = s_base + 1;
    for (long long end = total; end > base;) {
        const long long first = block_below(end, base);
        const long long n = end - first;
        if (read_block(f, first, n) != 0) {
            // Nothing more can be read now: what is left waits for the next
            // continue, the log as it is.
            note(UNDO_LOG, UNDO_LOG, errno == EACCES ? WRITE_FAILURE_READ_DENIED : errno ? errno : EIO, 0);
            break;
        }
        for (long long index = end; index-- > first;) {
            KeptRecord &r = s_block[index - first];
            const int kind = classify_record(r, index);
            if (kind == RECORD_USED) {
                probe();
                int lasting = 0;
                const char *told = r.path;
                const int err = put_back(r, index, &lasting, &told);
                // Only what the record holds stays (its bytes are gone, or
                // what it kept is not the game's): any other cause lies
                // around it, and the next continue tries again.
                if (err)
                    note(r.path, told, refine_space_errno(told, err), lasting);
            }
            s_put_back_damage |= record_damage(kind);
            if (undo_progress && ((total - index) % 512 == 0 || index == base))
                undo_progress(total - index, total - base);
        }
        end = first;
    }
    s_restoring = 0;
    std::fclose(f);
    if (s_put_back_trash[0])
        platform_remove_tree_later(s_put_back_trash);
    s_put_back_trash[0] = 0;
    if (refused) {
        // Read again: what is back already counts as kept no more.
        undo_put_back_refused = 1;
        s_read = 0;
        read_log();
        return failed;
    }
    // Nothing a later continue could do better: the log starts anew.
    if (start_id) {
        if (start_log_for(*start_id) != 0)
            s_start_pending = 1;
    } else {
        close_log();
        move_undo_away();
        s_read = 0;  // gone, or standing still where it could not be moved
    }
    return failed;
}

int undo_put_back_for_load()
{
    watch();
    undo_failed_path[0] = 0;
    undo_failed_errno = 0;
    undo_put_back_refused = 0;
    undo_told_cause = 0;
    undo_told_handed = 0;
    s_read = 0;
    SaveId id;
    int handed = 0, elsewhere = 0;
    const int id_state = settle_save_on_disk(&id, &handed, &elsewhere);
    if (elsewhere) {
        // Handed to a set committed after this one, which the log could be
        // made the own of nowhere: what it kept was of a play that set
        // saved, and is never put back by another set.
        undo_put_back_refused = 1;
        copy_text_cut(undo_failed_path, (int)sizeof undo_failed_path, UNDO_LOG);
        undo_failed_errno = WRITE_FAILURE_HANDED_ELSEWHERE;
        return 1;
    }
    if (handed) {
        // The log was of a play this set saved: nothing to put back. One
        // whose owner record could not be read is told.
        if (handed == 2) {
            undo_told_cause = WRITE_FAILURE_LOG_DAMAGED;
            undo_told_handed = 1;
        }
        return 0;
    }
    s_start_pending = 0;
    play_of(id_state == 0 ? &id : nullptr);
    if (s_unread_err) {
        // The log may hold the history's way back: nothing is read or
        // played until it can be read.
        undo_put_back_refused = 1;
        copy_text_cut(undo_failed_path, (int)sizeof undo_failed_path, s_unread_path);
        undo_failed_errno = s_unread_err;
        return 1;
    }
    if (!s_has_owner) {
        if (s_damage & LOG_CUT)
            undo_told_cause = WRITE_FAILURE_LOG_CUT;  // less than its first record
        else if (s_damage != LOG_WHOLE)
            undo_told_cause = WRITE_FAILURE_KEPT_NOT_FILE;  // what stands at undo/ is no log
        return 0;
    }
    // Whichever save is loaded, the history goes back to the latest save,
    // the log's owner, whose play the log goes on keeping: a play never
    // saved leaves no trace, and the latest save still continues exactly.
    const SaveId *owner = s_owner_known ? &s_owner : id_state == 0 ? &id : nullptr;
    const SaveId start = owner ? *owner : id;
    const int failed = put_back_all(owner ? &start : nullptr);
    if (undo_put_back_refused)
        return failed;
    play_of(owner ? &start : nullptr);
    if (s_put_back_damage & LOG_GARBAGE)
        undo_told_cause = WRITE_FAILURE_LOG_DAMAGED;
    else if (s_put_back_damage & LOG_CUT)
        undo_told_cause = WRITE_FAILURE_LOG_CUT;
    else if (s_put_back_damage & LOG_NOT_HISTORY)
        undo_told_cause = WRITE_FAILURE_NOT_HISTORY;
    else if (id_state == 1)
        undo_told_cause = WRITE_FAILURE_ID_MISSING;
    else if (id_state < 0)
        undo_told_cause = WRITE_FAILURE_ID_UNREADABLE;
    else if (!same_id(start, id))
        undo_told_cause = WRITE_FAILURE_OTHER_SAVE;
    return failed;
}

// ---- the log's names, as told ------------------------------------------------

int undo_own_name(const char *path)
{
    const size_t n = sizeof UNDO_FOLDER - 1;
    if (std::strncmp(path, UNDO_FOLDER, n) != 0)
        return 0;
    return path[n] == 0 ? UNDO_NAME_FOLDER : path[n] == '/' && path[n + 1] ? UNDO_NAME_FILE : 0;
}

int undo_log_refusal(char *path, int size)
{
    read_log();
    if (!s_unread_err)
        return 0;
    copy_text_cut(path, size, s_unread_path);
    return s_unread_err;
}
