// The undo log of the history files: undo/kept.dat, fixed records, the first
// naming the save it goes back to; the files kept whole lie under undo/ at
// their own path (undo/data/kako/...). Each record is written before the
// change it allows for, and a kept file is put in place after its record,
// so a log cut short by a kill still undoes everything that happened: a
// record whose file never arrived stands for a change that never came.
#include "core/undo_log.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/save_game.h"
#include "core/text.h"
#include "core/write_failure.h"
#include "platform/platform.h"

static const char UNDO_FOLDER[] = "undo";
static const char UNDO_OLD_FOLDER[] = "undo.old";
static const char UNDO_TRASH_FOLDER[] = "undo.trash";
static const char UNDO_LOG[] = "undo/kept.dat";
static const char UNDO_LOG_TEMP[] = "undo/kept.dat.tmp";
static const char KEPT_PREFIX[] = "data/";

enum {
    KEPT_OWNER = 1,   // the save the log goes back to
    KEPT_ABSENT = 2,  // the file was not there
    KEPT_LENGTH = 3,  // the file held length bytes, and has only grown since
    KEPT_COPY = 4,    // the file as it was lies at undo/<path>
};

struct KeptRecord {
    int kind;
    int reserved;
    long long length;
    unsigned char id[SAVE_ID_BYTES];
    char path[224];
};
static_assert(sizeof(KeptRecord) == 256, "undo record size");
static_assert(offsetof(KeptRecord, length) == 8 && offsetof(KeptRecord, id) == 16 &&
                  offsetof(KeptRecord, path) == 32,
              "undo record layout");

// What is kept of each file: the whole file (COVERED) or its length.
enum { KEPT_SLOTS = 1 << 17, COVERED = -1 };
struct KeptSlot {
    unsigned long long hash;  // 0: free
    long long length;
};
static KeptSlot kept_slots[KEPT_SLOTS];
static int kept_count;

static int s_watching;
static int s_read;  // the log on disk has been read into memory
static int s_has_owner;
static SaveId s_owner;
static FILE *s_log;
static int s_restoring;

enum { PLAY_UNKNOWN, PLAY_NONE, PLAY_SAVE };
static int s_play = PLAY_UNKNOWN;
static SaveId s_play_id;

char undo_failed_path[256];
int undo_failed_errno;
void (*undo_probe)() = nullptr;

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
    FILE *f = platform_open_file(SAVE_ID_FILE, "rb");
    if (!f)
        return -1;
    unsigned char extra;
    int ok = std::fread(id->bytes, SAVE_ID_BYTES, 1, f) == 1 && std::fread(&extra, 1, 1, f) == 0;
    std::fclose(f);
    return ok ? 0 : -1;
}

static int same_id(const SaveId &a, const SaveId &b)
{
    return std::memcmp(a.bytes, b.bytes, SAVE_ID_BYTES) == 0;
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

// ---- the log on disk ------------------------------------------------------

static void close_log()
{
    if (s_log)
        std::fclose(s_log);
    s_log = nullptr;
}

static void set_record_path(KeptRecord *r, const char *path)
{
    std::memset(r, 0, sizeof *r);
    copy_text_cut(r->path, (int)sizeof r->path, path);
}

// Reads the log into memory, once a run (again after a save, a load or a new
// game): a log whose first record names no save keeps nothing.
static void read_log()
{
    if (s_read)
        return;
    s_read = 1;
    close_log();
    clear_kept();
    s_has_owner = 0;
    (void)platform_remove_tree(UNDO_OLD_FOLDER);  // a reset cut short
    FILE *f = platform_open_file(UNDO_LOG, "rb");
    if (!f)
        return;
    static KeptRecord recs[256];
    size_t n = std::fread(recs, sizeof(KeptRecord), 256, f);
    if (n == 0 || recs[0].kind != KEPT_OWNER) {
        std::fclose(f);
        return;
    }
    std::memcpy(s_owner.bytes, recs[0].id, SAVE_ID_BYTES);
    s_has_owner = 1;
    size_t first = 1;
    for (;;) {
        for (size_t i = first; i < n; ++i) {
            KeptRecord &r = recs[i];
            r.path[sizeof r.path - 1] = 0;
            if (r.kind >= KEPT_ABSENT && r.kind <= KEPT_COPY)
                (void)note_kept(r.path, r.kind, r.length);
        }
        if (n < 256)
            break;
        n = std::fread(recs, sizeof(KeptRecord), 256, f);
        first = 0;
    }
    std::fclose(f);
}

static int append_record(const KeptRecord &r)
{
    if (!s_log) {
        // A piece of a record left by a kill would shift every record after it.
        const long long size = platform_file_size(UNDO_LOG);
        if (size > 0 && size % (long long)sizeof(KeptRecord) != 0 &&
            platform_truncate_file(UNDO_LOG, size - size % (long long)sizeof(KeptRecord)) != 0)
            return -1;
        s_log = platform_open_file(UNDO_LOG, "ab");
        if (!s_log)
            return -1;
    }
    // Handed to the system at once: the change it allows for follows.
    if (std::fwrite(&r, sizeof r, 1, s_log) != 1 || std::fflush(s_log) != 0) {
        int err = errno;
        close_log();
        errno = err ? err : EIO;
        return -1;
    }
    return 0;
}

// A new log holding only its owner record, written whole and renamed into
// place; 0 or -1.
static int write_new_log(const char *path, const SaveId &id)
{
    KeptRecord owner;
    std::memset(&owner, 0, sizeof owner);
    owner.kind = KEPT_OWNER;
    std::memcpy(owner.id, id.bytes, SAVE_ID_BYTES);
    FILE *f = platform_create_file(UNDO_LOG_TEMP);
    if (!f)
        return -1;
    int ok = std::fwrite(&owner, sizeof owner, 1, f) == 1 && platform_sync_file(f) == 0;
    if (std::fclose(f) != 0)
        ok = 0;
    if (!ok || std::rename(UNDO_LOG_TEMP, path) != 0) {
        int err = errno;
        std::remove(UNDO_LOG_TEMP);
        errno = err;
        return -1;
    }
    return 0;
}

// A new folder under undo.trash/ for what is to be removed by the remover
// thread: 0, or -1 when none could be made.
static int new_trash_folder(char *out, int size)
{
    static unsigned next;
    if (platform_make_folder(UNDO_TRASH_FOLDER) != 0)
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

// Everything kept goes: the folder is first moved away whole, so that a kill
// at any point leaves either the old log or none, never a part of it. Its
// files are removed by the remover thread: the save does not wait for the
// disk space of a season's files to be freed.
static int drop_log()
{
    close_log();
    clear_kept();
    s_has_owner = 0;
    if (platform_remove_tree(UNDO_OLD_FOLDER) != 0)
        return -1;
    probe();
    PlatformFileInfo info;
    if (platform_file_info(UNDO_FOLDER, &info) != 0)
        return -1;
    if (info.kind == PLATFORM_FILE_MISSING)
        return 0;
    char trash[64], inside[80];
    if (new_trash_folder(trash, (int)sizeof trash) == 0) {
        std::snprintf(inside, sizeof inside, "%s/%s", trash, UNDO_FOLDER);
        if (std::rename(UNDO_FOLDER, inside) == 0) {
            probe();
            platform_remove_tree_later(trash);
            return 0;
        }
        (void)platform_remove_tree(trash);
    }
    if (std::rename(UNDO_FOLDER, UNDO_OLD_FOLDER) != 0 && platform_remove_tree(UNDO_FOLDER) != 0)
        return -1;
    probe();
    (void)platform_remove_tree(UNDO_OLD_FOLDER);
    return 0;
}

// The log starts anew for the save with id; 0, or -1 (errno) when it could
// not: then nothing is kept.
static int start_log_for(const SaveId &id)
{
    if (drop_log() != 0)
        return -1;
    probe();
    if (platform_make_folder(UNDO_FOLDER) != 0 || write_new_log(UNDO_LOG, id) != 0)
        return -1;
    s_owner = id;
    s_has_owner = 1;
    return 0;
}

// ---- keeping a file before it changes -------------------------------------

// Notes the undo file that refused (errno kept): -1.
static int refused_in(const char *path)
{
    const int err = errno ? errno : EIO;
    note_write_failure(path, err);
    errno = err;
    return -1;
}

static void kept_copy_path(char *out, int size, const char *path)
{
    std::snprintf(out, (size_t)size, "%s/%s", UNDO_FOLDER, path);
}

// Makes the folders of a kept copy's path; the last one made is remembered.
static int make_folders_for(const char *path)
{
    static char made[256];
    char folder[256];
    copy_text_cut(folder, (int)sizeof folder, path);
    char *slash = std::strrchr(folder, '/');
    if (!slash)
        return 0;
    *slash = 0;
    if (std::strcmp(folder, made) == 0 && platform_file_exists(folder))
        return 0;
    for (char *p = folder; *p; ++p) {
        if (*p != '/')
            continue;
        *p = 0;
        int r = platform_make_folder(folder);
        *p = '/';
        if (r != 0)
            return -1;
    }
    if (platform_make_folder(folder) != 0)
        return -1;
    copy_text_cut(made, (int)sizeof made, folder);
    return 0;
}

// Copies the first length bytes (all when length < 0) of from into a new
// file at to, through a temporary, with the given mode; 0 or -1 (errno).
static int copy_file(const char *from, const char *to, long long length, int mode)
{
    char tmp[300];
    std::snprintf(tmp, sizeof tmp, "%s.tmp", to);
    FILE *in = platform_open_file(from, "rb");
    if (!in)
        return -1;
    FILE *out = platform_create_file(tmp);
    if (!out) {
        int err = errno;
        std::fclose(in);
        errno = err;
        return -1;
    }
    static char buf[1 << 16];
    int err = 0;
    long long left = length;
    while (length < 0 || left > 0) {
        size_t want = length < 0 || left > (long long)sizeof buf ? sizeof buf : (size_t)left;
        size_t n = std::fread(buf, 1, want, in);
        if (n > 0 && std::fwrite(buf, 1, n, out) != n) {
            err = errno ? errno : EIO;
            break;
        }
        left -= (long long)n;
        if (n < want) {
            if (std::ferror(in))
                err = errno ? errno : EIO;
            else if (length >= 0)
                err = ENODATA;  // shorter than what was kept
            break;
        }
    }
    std::fclose(in);
    if (std::fclose(out) != 0 && !err)
        err = errno ? errno : EIO;
    if (!err && mode >= 0 && platform_set_file_mode(tmp, mode) != 0)
        err = errno;
    if (!err && std::rename(tmp, to) != 0)
        err = errno;
    if (err) {
        std::remove(tmp);
        errno = err;
        return -1;
    }
    return 0;
}

// Puts the whole file aside at undo/<path> before change: a second name
// for a file about to be replaced, the file itself moved for one about to
// be emptied or removed, a copy for one cut in place.
static int keep_whole(const char *path, int change, const PlatformFileInfo &info)
{
    char copy[300];
    kept_copy_path(copy, (int)sizeof copy, path);
    if (make_folders_for(copy) != 0)
        return -1;
    (void)platform_remove_file(copy);  // a copy whose record was never made
    if (change == PLATFORM_CHANGE_REPLACED && info.kind == PLATFORM_FILE_REGULAR &&
        platform_link_file(path, copy) == 0)
        return 0;
    if ((change == PLATFORM_CHANGE_EMPTIED || change == PLATFORM_CHANGE_REPLACED) && std::rename(path, copy) == 0) {
        // Emptied: the name is made again, empty, by the change itself; a
        // link or a file replaced or removed: its name is taken anyway.
        return 0;
    }
    if (info.kind != PLATFORM_FILE_REGULAR)
        return -1;
    return copy_file(path, copy, -1, info.mode);
}

// The platform's watcher: keeps what the change will lose. 0 lets it go
// ahead; -1 (errno) refuses it, since it could not be undone.
static int keep_before_change(const char *path, int change, long long size)
{
    read_log();
    if (s_play == PLAY_SAVE && (!s_has_owner || !same_id(s_owner, s_play_id))) {
        // The first change of another save's play: the log is for it now.
        if (start_log_for(s_play_id) != 0)
            return refused_in(UNDO_FOLDER);
    } else if (s_play == PLAY_NONE && s_has_owner) {
        if (drop_log() != 0)
            return refused_in(UNDO_FOLDER);
    }
    if (!s_has_owner)
        return 0;
    KeptSlot *slot = find_slot(path);
    const long long kept = slot->hash ? slot->length : (long long)-2;
    if (kept == COVERED)
        return 0;
    const int grows = change == PLATFORM_CHANGE_GROWS || (change == PLATFORM_CHANGE_CUT && kept >= 0 && size >= kept);
    if (grows && kept >= 0)
        return 0;
    PlatformFileInfo info;
    if (int err = platform_file_info(path, &info)) {
        errno = err;
        return -1;
    }
    KeptRecord r;
    set_record_path(&r, path);
    if (std::strlen(path) >= sizeof r.path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    switch (info.kind) {
    case PLATFORM_FILE_MISSING:
        r.kind = KEPT_ABSENT;
        break;
    case PLATFORM_FILE_REGULAR:
        r.kind = grows || info.size == 0 ? KEPT_LENGTH : KEPT_COPY;
        r.length = info.size;
        break;
    case PLATFORM_FILE_LINK:
        // Only a replacing change takes a link's name; every other is refused.
        if (change != PLATFORM_CHANGE_REPLACED)
            return 0;
        r.kind = KEPT_COPY;
        break;
    default:
        return 0;  // a folder or a device: the change is refused
    }
    if (note_kept(path, KEPT_ABSENT, 0) != 0) {
        errno = ENOSPC;  // more files changed than a log holds
        return refused_in(UNDO_LOG);
    }
    slot = find_slot(path);
    probe();
    const int appended = append_record(r);
    probe();
    if (appended != 0 || (r.kind == KEPT_COPY && keep_whole(path, change, info) != 0)) {
        const int err = errno;
        slot->length = kept;  // not kept after all
        errno = err;
        char copy[300];
        kept_copy_path(copy, (int)sizeof copy, path);
        return refused_in(appended != 0 ? UNDO_LOG : copy);
    }
    slot->length = r.kind == KEPT_LENGTH && r.length > 0 ? r.length : (long long)COVERED;
    probe();
    return 0;
}

// A change under data/ that could not be kept is refused: the player is
// told of the file in undo/ that could not be written, the true cause.
static int before_change(const char *path, int change, long long size)
{
    if (s_restoring || std::strncmp(path, KEPT_PREFIX, sizeof KEPT_PREFIX - 1) != 0)
        return 0;
    return keep_before_change(path, change, size);
}

static void watch()
{
    if (!s_watching) {
        platform_watch_changes(before_change);
        s_watching = 1;
        // What a run that ended early left to be removed.
        PlatformFileInfo info;
        if (platform_file_info(UNDO_TRASH_FOLDER, &info) == 0 && info.kind == PLATFORM_FILE_FOLDER)
            platform_remove_tree_later(UNDO_TRASH_FOLDER);
    }
}

void start_undo_log()
{
    watch();
}

void undo_forget_memory()
{
    close_log();
    clear_kept();
    s_read = 0;
    s_has_owner = 0;
    s_play = PLAY_UNKNOWN;
}

int undo_keeps_play()
{
    read_log();
    return s_play == PLAY_SAVE && s_has_owner && same_id(s_owner, s_play_id);
}

int undo_will_keep_changes(int save_on_disk)
{
    read_log();
    return s_has_owner || save_on_disk;
}

void undo_saved(const SaveId &id)
{
    watch();
    s_play = PLAY_SAVE;
    s_play_id = id;
    s_read = 1;
    // A log that cannot be started keeps nothing; the first change tries again.
    (void)start_log_for(id);
}

void undo_play_of(const SaveId *id)
{
    watch();
    s_read = 0;
    s_play = id ? PLAY_SAVE : PLAY_NONE;
    if (id)
        s_play_id = *id;
}

// ---- putting back ---------------------------------------------------------

// Where a put-back moves the play's large files, and how many it moved.
static char s_put_back_trash[64];
static int s_put_back_aside;

// Puts one record's file back; 0, or the errno of what refused.
static int put_back(const KeptRecord &r)
{
    PlatformFileInfo info;
    if (int err = platform_file_info(r.path, &info))
        return err;
    if (r.kind == KEPT_ABSENT) {
        if (info.kind == PLATFORM_FILE_MISSING || info.kind == PLATFORM_FILE_FOLDER)
            return 0;
        return platform_remove_file(r.path) == 0 ? 0 : errno;
    }
    if (r.kind == KEPT_COPY) {
        char copy[300];
        kept_copy_path(copy, (int)sizeof copy, r.path);
        PlatformFileInfo kept;
        if (int err = platform_file_info(copy, &kept))
            return err;
        if (kept.kind == PLATFORM_FILE_MISSING)
            return 0;  // put back already, or the change never came
        if (info.kind == PLATFORM_FILE_FOLDER)
            return EISDIR;
        // The play's own large file goes to the remover first: freeing its
        // space would otherwise hold up the continue.
        if (info.kind == PLATFORM_FILE_REGULAR && info.size >= (1 << 20) && s_put_back_trash[0]) {
            char aside[96];
            std::snprintf(aside, sizeof aside, "%s/%d", s_put_back_trash, s_put_back_aside++);
            (void)std::rename(r.path, aside);
        }
        if (std::rename(copy, r.path) == 0)
            return 0;
        if (errno != EXDEV)
            return errno;
        if (copy_file(copy, r.path, -1, kept.mode) != 0)
            return errno;
        (void)platform_remove_file(copy);
        return 0;
    }
    // KEPT_LENGTH: the file only grew since, and is cut back.
    if (info.kind == PLATFORM_FILE_MISSING)
        return ENOENT;
    if (info.kind == PLATFORM_FILE_FOLDER)
        return EISDIR;
    if (info.kind == PLATFORM_FILE_REGULAR && info.links == 1) {
        if (info.size < r.length)
            return ENODATA;
        return info.size == r.length || platform_truncate_file(r.path, r.length) == 0 ? 0 : errno;
    }
    // A link at the name is not the file that grew: it is left alone, told.
    if (info.kind != PLATFORM_FILE_REGULAR)
        return info.kind == PLATFORM_FILE_LINK ? ELOOP : ENXIO;
    // The file has a second name: a file of the game's own, with the bytes
    // it held, takes this one, and the other name keeps what it shows.
    return copy_file(r.path, r.path, r.length, info.mode) == 0 ? 0 : errno;
}

// Puts back every record of the log, newest first (a file kept whole after
// its length was kept comes back whole, then is cut). None failed: the log
// starts anew. Otherwise the log stays as it is, in its order, for the next
// continue (what is back already is found so again), and only the files that
// failed count as kept: a later change of a file put back is kept anew, by a
// record after these.
static int put_back_all(const SaveId &id)
{
    undo_failed_path[0] = 0;
    undo_failed_errno = 0;
    close_log();
    FILE *f = platform_open_file(UNDO_LOG, "rb");
    if (!f)
        return 0;
    const long long total = platform_file_size(UNDO_LOG) / (long long)sizeof(KeptRecord);
    int failed = 0, unread = 0;
    static KeptRecord recs[256];
    clear_kept();
    if (new_trash_folder(s_put_back_trash, (int)sizeof s_put_back_trash) != 0)
        s_put_back_trash[0] = 0;
    s_put_back_aside = 0;
    s_restoring = 1;
    for (long long end = total; end > 1;) {
        const long long first = end - 256 > 1 ? end - 256 : 1;
        const size_t n = (size_t)(end - first);
        if (platform_read_at(f, recs, (int)(n * sizeof(KeptRecord)), first * (long long)sizeof(KeptRecord)) != 0) {
            failed += (int)(end - 1);
            if (!undo_failed_errno) {
                copy_text_cut(undo_failed_path, (int)sizeof undo_failed_path, UNDO_LOG);
                undo_failed_errno = errno ? errno : EIO;
            }
            unread = 1;
            break;
        }
        for (size_t i = n; i-- > 0;) {
            KeptRecord &r = recs[i];
            r.path[sizeof r.path - 1] = 0;
            if (r.kind < KEPT_ABSENT || r.kind > KEPT_COPY ||
                std::strncmp(r.path, KEPT_PREFIX, sizeof KEPT_PREFIX - 1) != 0 || std::strstr(r.path, ".."))
                continue;
            probe();
            const int err = put_back(r);
            if (!err)
                continue;
            if (!failed++) {
                copy_text_cut(undo_failed_path, (int)sizeof undo_failed_path, r.path);
                undo_failed_errno = err;
            }
            (void)note_kept(r.path, r.kind, r.length);
        }
        end = first;
    }
    s_restoring = 0;
    std::fclose(f);
    if (s_put_back_trash[0])
        platform_remove_tree_later(s_put_back_trash);
    s_put_back_trash[0] = 0;
    if (!failed) {
        (void)start_log_for(id);
        return 0;
    }
    s_owner = id;
    s_has_owner = 1;
    s_read = 1;
    if (unread) {
        // What could not be read back counts as kept, as far as it reads.
        s_read = 0;
        read_log();
    }
    return failed;
}

int write_save_id_file(const SaveId &id)
{
    FileBlock block = {id.bytes, SAVE_ID_BYTES};
    return write_file_blocks_durable(SAVE_ID_FILE, &block, 1);
}

// The id of the save set on disk; a set of the earlier version is given one,
// kept beside it. 0, or -1 when there is no save or no id could be kept.
static int id_of_save_on_disk(SaveId *id)
{
    if (read_save_id(id) == 0)
        return 0;
    if (!save_set_on_disk())
        return -1;
    if (new_save_id(id) != 0 || write_save_id_file(*id) != 0) {
        forget_write_failure();  // nothing is kept for this save: no more than that
        return -1;
    }
    return 0;
}

void undo_play_of_save_on_disk()
{
    SaveId id;
    undo_play_of(id_of_save_on_disk(&id) == 0 ? &id : nullptr);
}

int undo_put_back_for_load()
{
    watch();
    undo_failed_path[0] = 0;
    undo_failed_errno = 0;
    SaveId id;
    if (id_of_save_on_disk(&id) != 0) {
        undo_play_of(nullptr);
        return 0;
    }
    undo_play_of(&id);
    read_log();
    if (!s_has_owner || !same_id(s_owner, id))
        return 0;  // another save's log: it waits for that save
    return put_back_all(id);
}
