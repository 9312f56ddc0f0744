// The undo log's records and their reader: undo/kept.dat's layout, the check
// word, the one reader of the log (a block at a time), the log read into
// memory and what this run knows of it, whom the log belongs to read back
// from its end, and the log's own folders and files.
#include "core/undo_log_parts.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/history_names.h"
#include "core/text.h"
#include "core/write_failure.h"
#include "platform/platform.h"

// What this run knows of the log: read from the disk (s_read) or started
// anew by it. The other files ask and change it through the functions
// below.
static int s_read;       // the log on disk has been read into memory
static int s_has_owner;  // a log stands (its owner record may be unreadable)
static int s_damage;     // what of the log on disk cannot be used (LOG_* bits)
static FILE *s_log;      // kept.dat open for appending
static long long s_records;  // records in the log on disk, the owner's included
// A new run knows nothing of what reached the disk before it: the log and
// its folders are synced once before its first change.
static int s_log_unsynced = 1;    // records handed to the system since the log was last synced
static int s_names_unsynced = 1;  // undo/ or kept.dat made (or kept.dat written anew) since their folders were synced
static int s_folder_fresh;        // undo/ was made by this run's start of the log: no name in it is a stranger's

// The log cannot be read now, for a cause the player can remove (no
// permission, a read error): nothing may drop or replace it meanwhile.
static int s_unread_err;
static char s_unread_path[64];

char undo_failed_path[256];
int undo_failed_errno;
char undo_refused_path[64];
int undo_refused_errno;
int undo_put_back_refused;
int undo_told_cause;
int undo_told_handed;
void (*undo_probe)() = nullptr;
void (*undo_progress)(long long done, long long total) = nullptr;

void probe()
{
    if (undo_probe)
        undo_probe();
}

int new_save_id(SaveId *id)
{
    return platform_random_bytes(id->bytes, SAVE_ID_BYTES);
}

int read_save_id_file(const char *path, SaveId *id, SaveMarks *marks)
{
    PlatformFileInfo info;
    if (platform_file_info(path, &info) != 0)
        return -1;
    if (info.kind == PLATFORM_FILE_MISSING)
        return 1;
    FILE *f = platform_open_file(path, "rb");
    if (!f)
        return -1;
    // One read of the file's whole length: a continue asks it of the disk once.
    long n = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        n = std::ftell(f);
    unsigned char bytes[SAVE_ID_FILE_BYTES];
    const int ok = (n == SAVE_ID_BYTES || n == SAVE_ID_FILE_BYTES) && platform_read_at(f, bytes, (int)n, 0) == 0;
    std::fclose(f);
    if (!ok)
        return -1;
    std::memcpy(id->bytes, bytes, SAVE_ID_BYTES);
    if (marks) {
        marks->known = n == SAVE_ID_FILE_BYTES;
        if (marks->known)
            std::memcpy(marks->files, bytes + SAVE_ID_BYTES, sizeof marks->files);
    }
    return 0;
}

int read_save_id(SaveId *id, SaveMarks *marks)
{
    return read_save_id_file(SAVE_ID_FILE, id, marks);
}

int same_id(const SaveId &a, const SaveId &b)
{
    return std::memcmp(a.bytes, b.bytes, SAVE_ID_BYTES) == 0;
}

static int same_id_bytes(const unsigned char *bytes, const SaveId &id)
{
    return std::memcmp(bytes, id.bytes, SAVE_ID_BYTES) == 0;
}

// 1 when name is a folder of its own (no link).
int is_own_folder(const char *name)
{
    PlatformFileInfo info;
    return platform_file_info(name, &info) == 0 && info.kind == PLATFORM_FILE_FOLDER;
}

// The name a refusal of the log's own is told by: undo/ itself when it may
// not be written into (or searched), else name.
const char *undo_culprit(const char *name, int err)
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
// none (0), and are whole only in a log of that version (earlier_layout).
static int record_whole(const KeptRecord &r, int earlier_layout)
{
    return r.check == 0 ? earlier_layout : r.check == record_check(r);
}

// The one rule for an owner record, first or later: whole by its check
// word; only the earlier version's first record carries none.
int owner_record(const KeptRecord &r, long long index)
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
void kept_copy_path(char *out, int size, const KeptRecord &r, long long index)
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

static int record_coming(const KeptRecord &r)
{
    return r.kind == KEPT_COMING && r.check != 0 && r.check == record_check(r);
}

// No history file comes near this length; a record keeping more, or less
// than nothing, holds what no change of the game's could have kept.
static const long long KEPT_LENGTH_LIMIT = 1LL << 48;

static int classify_record(KeptRecord &r, long long index, int earlier_layout)
{
    r.path[sizeof r.path - 1] = 0;
    if (record_coming(r) || owner_record(r, index))
        return RECORD_PASSED;
    if (r.kind < KEPT_ABSENT || r.kind > KEPT_COPY || !record_whole(r, earlier_layout))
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
int record_damage(int kind)
{
    return kind == RECORD_GARBAGE ? LOG_GARBAGE : kind == RECORD_NOT_HISTORY ? LOG_NOT_HISTORY : 0;
}

void close_log()
{
    if (s_log)
        std::fclose(s_log);
    s_log = nullptr;
}

// The log cut back to its first records records, read again when next
// asked: 0, or -1 with errno (a cut that fails leaves the rest).
int cut_log_to(long long records)
{
    close_log();
    s_read = 0;
    return platform_truncate_file(UNDO_LOG, records * (long long)sizeof(KeptRecord));
}

// Nothing of a log is known in memory.
void forget_log()
{
    close_log();
    clear_kept();
    s_has_owner = 0;
    s_damage = LOG_WHOLE;
    s_records = 0;
    s_folder_fresh = 0;
    s_unread_err = 0;
    s_unread_path[0] = 0;
}

// The log cannot be read now for cause err (an errno) at path.
static void cannot_read(const char *path, int err)
{
    s_unread_err = err == EACCES || err == EPERM ? WRITE_FAILURE_READ_DENIED : err ? err : EIO;
    copy_text_cut(s_unread_path, (int)sizeof s_unread_path, path);
}

// The log is read a block of records at a time, into this one block: one
// walk at a time.
enum { BLOCK_RECORDS = 256 };
static KeptRecord s_block[BLOCK_RECORDS];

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

static void reader_opened(LogReader *lr, FILE *f, long long size, long long records)
{
    std::memset(lr, 0, sizeof *lr);
    lr->f = f;
    lr->size = size;
    lr->records = records;
}

int open_log_reader(LogReader *lr)
{
    long long size = 0;
    FILE *f = open_log_for_reading(&size);
    reader_opened(lr, f, size, size / (long long)sizeof(KeptRecord));
    return f != nullptr;
}

int open_written_log_reader(LogReader *lr, long long records)
{
    reader_opened(lr, nullptr, 0, records);
    if (s_log && std::fflush(s_log) != 0)
        return 0;
    lr->f = platform_open_file(UNDO_LOG, "rb");
    return lr->f != nullptr;
}

void close_log_reader(LogReader *lr)
{
    if (lr->f)
        std::fclose(lr->f);
    lr->f = nullptr;
}

void walk_forward(LogReader *lr, long long from)
{
    lr->backward = 0;
    lr->next = from;
    lr->count = 0;
}

void walk_backward(LogReader *lr, long long floor)
{
    lr->backward = 1;
    lr->next = lr->records;
    lr->floor = floor;
    lr->count = 0;
}

int next_block(LogReader *lr)
{
    long long first, n;
    if (lr->backward) {
        if (lr->next <= lr->floor)
            return 0;
        first = lr->next - BLOCK_RECORDS > lr->floor ? lr->next - BLOCK_RECORDS : lr->floor;
        n = lr->next - first;
        lr->next = first;
    } else {
        if (lr->next >= lr->records)
            return 0;
        first = lr->next;
        n = lr->records - first < (long long)BLOCK_RECORDS ? lr->records - first : (long long)BLOCK_RECORDS;
        lr->next = first + n;
    }
    lr->first = first;
    lr->count = 0;
    if (platform_read_at(lr->f, s_block, (int)(n * (long long)sizeof(KeptRecord)),
                         first * (long long)sizeof(KeptRecord)) != 0) {
        lr->err = errno;
        return -1;
    }
    lr->count = n;
    if (first == 0) {
        lr->layout_known = 1;
        lr->earlier_layout = s_block[0].kind == KEPT_OWNER && s_block[0].check == 0;
    }
    return 1;
}

KeptRecord &block_record(LogReader *lr, long long index)
{
    return s_block[index - lr->first];
}

// Whether the log is of the earlier version's layout, by its first record:
// known from the block that holds it, else read alone (unread: no record of
// the earlier version counts as whole).
static int reader_layout(LogReader *lr)
{
    if (!lr->layout_known) {
        KeptRecord head;
        if (platform_read_at(lr->f, &head, (int)sizeof head, 0) != 0)
            head.kind = 0;
        lr->earlier_layout = head.kind == KEPT_OWNER && head.check == 0;
        lr->layout_known = 1;
    }
    return lr->earlier_layout;
}

int classify_block_record(LogReader *lr, long long index)
{
    KeptRecord &r = block_record(lr, index);
    // The layout matters only to a change's record with no check word.
    const int change = r.kind >= KEPT_ABSENT && r.kind <= KEPT_COPY;
    return classify_record(r, index, r.check == 0 && change ? reader_layout(lr) : 0);
}

// 1 when copy is a second name of the regular file at path.
int second_name(const char *path, const char *copy)
{
    PlatformFileInfo kept, info;
    return platform_file_info(copy, &kept) == 0 && kept.kind == PLATFORM_FILE_REGULAR && kept.links > 1 &&
           platform_file_info(path, &info) == 0 && info.kind == PLATFORM_FILE_REGULAR &&
           info.file_system == kept.file_system && info.inode == kept.inode;
}

// A copy linked ahead of a change that never came (a kill between, or a
// log read anew during a step, which forgets what the step linked): its
// name in undo/ goes, the file at its own being as the record found it. 1
// when so.
static int link_left_behind(const KeptRecord &r, long long index)
{
    char copy[64];
    if (r.check == 0 || r.path[0] == 0)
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
void read_log()
{
    if (s_read)
        return;
    s_read = 1;
    forget_log();
    LogReader lr;
    if (!open_log_reader(&lr))
        return;
    if (lr.size % (long long)sizeof(KeptRecord) != 0)
        s_damage |= LOG_CUT;  // a piece of a record, at the end (or less than the owner's)
    s_has_owner = lr.records > 0;
    walk_forward(&lr, 0);
    for (int got; (got = next_block(&lr)) != 0;) {
        if (got < 0) {
            // What could not be read may hold records: nothing may replace
            // the log until it can be.
            cannot_read(UNDO_LOG, EIO);
            break;
        }
        for (long long at = lr.first; at < lr.first + lr.count; ++at) {
            KeptRecord &r = block_record(&lr, at);
            if (owner_record(r, at)) {
                // What came before belongs to a committed play.
                clear_kept();
                s_damage &= LOG_CUT;
                continue;
            }
            if (at == 0) {
                s_damage |= LOG_GARBAGE;  // the first record is no owner's
                continue;
            }
            const int kind = classify_block_record(&lr, at);
            if (kind != RECORD_USED) {
                s_damage |= record_damage(kind);
                continue;
            }
            if (r.kind != KEPT_COPY || (is_own_copy(r, at) && !link_left_behind(r, at)))
                (void)note_kept(r.path, r.kind, r.length);
        }
    }
    s_records = lr.records;
    close_log_reader(&lr);
}

// What a look at the log, without reading its records, tells where nothing
// of it is known in memory: whether one stands (s_has_owner), cut short or
// no log of the game's (s_damage), or not to be read now (s_unread_err). It
// is read whole when next asked.
void look_at_log()
{
    if (s_read)
        return;
    forget_log();
    LogReader lr;
    if (!open_log_reader(&lr))
        return;
    s_has_owner = lr.size >= (long long)sizeof(KeptRecord);
    if (lr.size % (long long)sizeof(KeptRecord) != 0)
        s_damage |= LOG_CUT;
    close_log_reader(&lr);
}

// 0 with *o filled; -1 when the log cannot be read now (s_unread_err).
int log_owner(const SaveId &id, LogOwner *o)
{
    std::memset(o, 0, sizeof *o);
    o->room = -1;
    LogReader lr;
    if (!open_log_reader(&lr))
        return s_unread_err ? -1 : 0;
    int failed = 0, done = 0, trailing = 0;
    walk_backward(&lr, 0);
    while (!done && !failed) {
        const int got = next_block(&lr);
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        for (long long at = lr.first + lr.count; at-- > lr.first && !done;) {
            const KeptRecord &r = block_record(&lr, at);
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
                done = !o->handed;
            }
        }
    }
    close_log_reader(&lr);
    if (failed) {
        cannot_read(UNDO_LOG, lr.err == EACCES ? EACCES : EIO);
        return -1;
    }
    if (o->owner_known && same_id(o->owner, id))
        o->handed = 0;
    return 0;
}

// Appends a record, handed to the system at once (flush) or left in the
// library's buffer for a run of records synced together.
int append_record(KeptRecord &r, int flush)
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

// The owner record naming the save with id, its check word set.
KeptRecord owner_record_of(const SaveId &id)
{
    KeptRecord owner;
    std::memset(&owner, 0, sizeof owner);
    owner.kind = KEPT_OWNER;
    std::memcpy(owner.id, id.bytes, SAVE_ID_BYTES);
    owner.check = record_check(owner);
    return owner;
}

int write_save_id_file(const SaveId &id)
{
    FileBlock block = {id.bytes, SAVE_ID_BYTES};
    return write_file_blocks_durable(SAVE_ID_FILE, &block, 1);
}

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

int log_stands()
{
    return s_has_owner;
}

long long log_records()
{
    return s_records;
}

int log_damage()
{
    return s_damage;
}

int log_unread(const char **path)
{
    *path = s_unread_path;
    return s_unread_err;
}

int log_folder_fresh()
{
    return s_folder_fresh;
}

void read_log_again()
{
    s_read = 0;
}

void log_started(int fresh)
{
    forget_log();
    s_read = 1;
    s_folder_fresh = fresh;
    s_log_unsynced = 0;  // written whole and synced; its name is not yet
    s_names_unsynced = 1;
    s_has_owner = 1;
    s_records = 1;
}

void log_gone()
{
    s_log_unsynced = 0;
    s_names_unsynced = 0;
}

void forget_log_as_new_run()
{
    forget_log();
    // As a new run: nothing known of what reached the disk.
    s_log_unsynced = 1;
    s_names_unsynced = 1;
    s_read = 0;
}

int sync_appended()
{
    return platform_sync_file(s_log);
}

// A folder's sync opens it for reading: a refusal there is one to read.
int folder_sync_cause(int err)
{
    return err == EACCES || err == EPERM ? WRITE_FAILURE_READ_DENIED : err;
}

int log_synced(const char **refused)
{
    read_log();
    if (!s_has_owner)
        return 0;  // no log stands: no record allows for a change
    if (s_log_unsynced) {
        FILE *f = s_log ? s_log : platform_open_file(UNDO_LOG, "rb");
        const int ok = f && platform_sync_file(f) == 0;
        const int err = errno ? errno : EIO;
        if (f && f != s_log)
            std::fclose(f);
        if (!ok) {
            close_log();
            errno = err;
            *refused = undo_culprit(UNDO_LOG, err);
            return -1;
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
                *refused = folder;
                return -1;
            }
        }
        s_names_unsynced = 0;
    }
    return 0;
}
