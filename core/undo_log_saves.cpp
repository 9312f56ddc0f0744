// Saves and the log: whom it belongs to at the start-up and when a save is
// committed (the hand-over, the log started anew or made the set's where
// it stands), and the put-back a continue makes.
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

// The save the play going on goes back to, for a log to be started when
// none stands; a save whose log could not be started tries again.
static int s_play_has_id;
static SaveId s_play_id;
static int s_start_pending;

// The name that refused the log's own start.
static char s_refused[64];

static int s_watching;   // the platform tells the watcher of each change
static int s_restoring;  // a put-back is going on: its changes are not kept

int putting_back()
{
    return s_restoring;
}

int log_start_waits()
{
    return s_start_pending;
}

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
    if (platform_file_info(UNDO_FOLDER, &info) != 0)
        return;
    if (info.kind == PLATFORM_FILE_MISSING) {
        log_gone();
        return;
    }
    if (info.kind != PLATFORM_FILE_FOLDER) {
        if (platform_remove_tree(UNDO_FOLDER) == 0)  // a link goes as a link
            log_gone();
        return;
    }
    char trash[64], inside[80];
    if (new_trash_folder(trash, (int)sizeof trash) != 0)
        return;
    std::snprintf(inside, sizeof inside, "%s/%s", trash, UNDO_FOLDER);
    if (platform_rename_file(UNDO_FOLDER, inside) == 0) {
        log_gone();
        probe();
    }
    platform_remove_tree_later(trash);
}

// A new log holding only its owner record, written whole and renamed into
// place (over a link there too, never through it); 0 or -1.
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
        read_log_again();
        errno = err;
        return -1;
    }
    log_started(fresh);
    s_start_pending = 0;
    return 0;
}

int log_for_play(const char **refused)
{
    *refused = s_refused;
    read_log();
    const char *unread_path;
    if (int err = log_unread(&unread_path)) {
        // A log that may still be read is never replaced.
        copy_text_cut(s_refused, (int)sizeof s_refused, unread_path);
        errno = err;
        return -1;
    }
    if (s_start_pending)
        return start_log_for(s_play_id) == 0 ? 0 : -1;
    if (log_stands())
        return 0;
    if (!s_play_has_id)
        return 1;
    return start_log_for(s_play_id) == 0 ? 0 : -1;
}

int undo_keeps_play()
{
    read_log();
    return log_stands() || s_start_pending;
}

int undo_will_keep_changes(int save_on_disk)
{
    read_log();
    return log_stands() || s_start_pending || s_play_has_id || save_on_disk;
}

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
    const char *unread_path;
    if (!log_stands() || log_unread(&unread_path))
        return -1;
    close_log();
    LogOwner o;
    PlatformFileInfo info;
    if (log_owner(id, &o) != 0 || platform_file_info(UNDO_LOG, &info) != 0 ||
        info.kind != PLATFORM_FILE_REGULAR || info.links != 1)
        return -1;
    KeptRecord owner = owner_record_of(id);
    int ok = o.room >= 0 && platform_write_at(UNDO_LOG, &owner, (int)sizeof owner, o.room) == 0;
    if (!ok) {
        ok = append_record(owner) == 0 && sync_appended() == 0;
        close_log();
    }
    probe();
    read_log_again();  // the log is the set's from here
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

// The save set on disk, its id file read by the caller (state: 0; 1 when it
// has no id file, -1 when it cannot be read; *id the id read), settled; its
// state returned: the log handed over to it when it was (*handed: 1, or 2
// when the log's owner record could not be read); *elsewhere set when the
// log ends in a hand-over to another set. A set with no id (the earlier
// version's) or a damaged one, while no log stands, is given a fresh id,
// kept beside it, so that the play from here is kept for it and its next
// continue finds its log (*renewed set for a damaged one: with no log the
// id names nothing, and replacing it loses nothing).
static int settle_save_on_disk(int state, SaveId *id, int *handed, int *elsewhere = nullptr, int *renewed = nullptr)
{
    *handed = 0;
    LogOwner o;
    if (state == 0 && log_owner(*id, &o) == 0) {
        if (elsewhere)
            *elsewhere = o.elsewhere;
        if (o.handed) {
            *handed = o.owner_known ? 1 : 2;
            hand_over(*id);
        }
    }
    look_at_log();
    const char *unread_path;
    if (state == 0 || log_stands() || log_unread(&unread_path) || log_damage() != LOG_WHOLE)
        return state;
    if (new_save_id(id) == 0 && write_save_id_file(*id) == 0) {
        if (renewed)
            *renewed = state < 0;
        return 0;
    }
    forget_write_failure();  // nothing is kept for this save: no more than that
    return -1;
}

// The log cut back to its first records records, the cut on disk: 0, or -1
// with errno (the log then stands as it was, or cut and not yet synced).
static int cut_log_on_disk(long long records)
{
    if (cut_log_to(records) != 0)
        return -1;
    probe();
    return platform_sync_named_file(UNDO_LOG);
}

int undo_save_withdrawn(const SaveId &id)
{
    LogOwner o;
    if (log_owner(id, &o) != 0)
        return -1;
    return o.handed ? cut_log_on_disk(o.handed_from) : 0;
}

// The id the hand-over that ends the log names: 0, or -1 when no whole
// hand-over ends it (or it cannot be read now).
static int last_hand_over(SaveId *to)
{
    LogReader lr;
    if (!open_log_reader(&lr))
        return -1;
    const long long last = lr.records - 1;
    walk_forward(&lr, last);
    const int ok = last > 0 && next_block(&lr) > 0 && block_record(&lr, last).kind == KEPT_COMING &&
                   classify_block_record(&lr, last) == RECORD_PASSED;
    if (ok)
        std::memcpy(to->bytes, block_record(&lr, last).id, SAVE_ID_BYTES);
    close_log_reader(&lr);
    return ok ? 0 : -1;
}

// The hand-overs that end the log name a set other than the one on disk
// (on_disk; none: nullptr), found in *o for the set they name (*to). 1 when
// they do.
static int handed_elsewhere(const SaveId *on_disk, SaveId *to, LogOwner *o)
{
    return last_hand_over(to) == 0 && !(on_disk && same_id(*to, *on_disk)) && log_owner(*to, o) == 0 && o->handed;
}

// The hand-overs o found at the log's end cut, on disk: 0, or the cause.
static int cut_hand_overs(const LogOwner &o)
{
    return cut_log_on_disk(o.handed_from) == 0 ? 0 : errno ? errno : EIO;
}

// A log that ends in hand-overs to a set nothing on disk carries, while
// nothing is left to commit (the start-up and the load finish a commit
// waiting at its marker before they come here), is withdrawn when what is
// on disk shows that set never committed: a lone hand-over (a commit waits
// for both, synced), or the set's id still standing in its temporary (the
// commit refused, the hand-over's cut then failed or cut short by a kill).
// Two hand-overs with no temporary are told apart from nothing on disk: a
// set committed while its log could be made its own nowhere, save/ then
// replaced by an older copy, leaves the very same; that is left to the
// player (undo_withdraw_hand_over). Asked only where the log is known to end
// in a hand-over elsewhere, or the set on disk has no id to tell it by, so
// that an ordinary start reads the log's end once. 1 when the hand-overs
// were cut, 0 when nothing was, or minus the cut's cause.
static int withdraw_never_committed(const SaveId *on_disk)
{
    SaveId to, temp;
    LogOwner o;
    if (!handed_elsewhere(on_disk, &to, &o))
        return 0;
    char id_temp[64];
    std::snprintf(id_temp, sizeof id_temp, "%s.tmp", SAVE_ID_FILE);
    const int temp_stands = read_save_id_file(id_temp, &temp) == 0 && same_id(temp, to);
    if (o.room >= 0 && !temp_stands)
        return 0;
    const int err = cut_hand_overs(o);
    return err ? -err : 1;
}

int undo_withdraw_hand_over()
{
    SaveId on_disk, to;
    LogOwner o;
    const int have = read_save_id(&on_disk) == 0;
    if (!handed_elsewhere(have ? &on_disk : nullptr, &to, &o))
        return 0;
    return cut_hand_overs(o);
}

void start_undo_log()
{
    watch();
    SaveId id;
    LogOwner o;
    // A log whose owner cannot be read is handed over by the continue,
    // which tells the damage; what the look found is read again, whole,
    // when needed. One handed to a set never committed is withdrawn first
    // (what is left is told by the continue).
    const int have = read_save_id(&id) == 0;
    int owner_read = have && log_owner(id, &o) == 0;
    if ((!have || (owner_read && o.elsewhere)) && withdraw_never_committed(have ? &id : nullptr) > 0)
        owner_read = have && log_owner(id, &o) == 0;
    const int handed = owner_read && o.handed && o.owner_known;
    forget_log();
    read_log_again();
    if (handed)
        hand_over(id);
}

void undo_forget_memory()
{
    forget_log_as_new_run();
    forget_ahead_step();
    s_play_has_id = 0;
    s_start_pending = 0;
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
    const char *unread_path;
    if (int err = log_unread(&unread_path))
        return refuse_hand_over(unread_path, err);
    // The folders are synced first, so that a refusal there leaves no
    // hand-over behind for a set never committed. undo/'s own names are on
    // disk; undo/ made, or moved away, since the last save: its name in the
    // game's folder is on disk too, so that no earlier log comes back.
    if (log_stands() && platform_sync_folder(UNDO_FOLDER) != 0)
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
    if (log_stands()) {
        const long long before = log_records();
        KeptRecord r;
        std::memset(&r, 0, sizeof r);
        r.kind = KEPT_COMING;
        std::memcpy(r.id, id.bytes, SAVE_ID_BYTES);
        // Written twice: the second takes the room for the owner record
        // that makes the log this set's where it stands, should it not
        // start anew after the commit (written over, it needs no new block).
        // On disk before the commit, as KEPT_COMING asks (beside the
        // records, core/undo_log_parts.h). A hand-over refused is cut away
        // again.
        if (append_record(r) != 0 || append_record(r) != 0) {
            const int err = errno;
            (void)cut_log_to(before);
            return refuse_hand_over(undo_culprit(UNDO_LOG, err), err);
        }
        probe();
        if (sync_appended() != 0) {
            const int err = errno;
            (void)cut_log_to(before);
            return refuse_hand_over(UNDO_LOG, err);
        }
        // The folders once more, after the log at its length: found synced
        // above, a refusal now is rare, and cuts the hand-over away too.
        const char *const folders_after[] = {UNDO_FOLDER, "."};
        for (const char *folder : folders_after) {
            if (platform_sync_folder(folder) != 0) {
                const int err = folder_sync_cause(errno);
                (void)cut_log_to(before);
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

void undo_play_of_save_on_disk(int save_on_disk)
{
    watch();
    SaveId id;
    int handed = 0;
    const int have = save_on_disk ? settle_save_on_disk(read_save_id(&id), &id, &handed) : -1;
    // A log handed over to the set keeps waiting for its new start.
    if (!handed)
        s_start_pending = 0;
    play_of(have == 0 ? &id : nullptr);
}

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
        // What the copy must hold, and what it is cut to (KEPT_COPY).
        if (r.length > 0 && kept.size < r.length) {
            *lasting = 1;
            return WRITE_FAILURE_KEPT_CUT;
        }
        if (r.length > 0 && kept.size > r.length && platform_truncate_file(copy, r.length) != 0) {
            *culprit = undo_culprit(copy, errno);
            return errno;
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

// Puts back every record of the log after its last owner record, newest
// first (a file kept whole after its length was kept comes back whole, then
// is cut), in one pass from the log's end that ends at that owner record:
// the log is read once. What the player can remove the cause of refuses the
// continue: the log stays as it is, and the next continue puts everything
// back (what is back already is found so). Otherwise the log starts anew
// for the save it belongs to (its owner record's, else fallback's; none
// when neither is known), in *start, and what could not be put back is
// told. Records that act on nothing (the earlier version's change notes, a
// save's hand-over) are passed over; records that cannot be read are not
// files: the damage is told as such.
static int s_put_back_damage;  // what the put-back found of the log (LOG_* bits)

static int put_back_all(const SaveId *fallback, SaveId *start, int *has_start)
{
    close_log();
    *has_start = 0;
    s_put_back_damage = log_damage();
    LogReader lr;
    if (!open_log_reader(&lr))
        return 0;
    const long long total = lr.records;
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
    // play a save committed. Whether a record without a check word is
    // whole depends on the log's first record (the earlier version's
    // layout), looked at only when one is met.
    int owner_known = 0, ended = 0;
    long long base = 0;
    SaveId owner = {};
    walk_backward(&lr, 0);
    while (!ended) {
        const int got = next_block(&lr);
        if (got == 0)
            break;
        if (got < 0) {
            // Nothing more can be read now: what is left waits for the next
            // continue, the log as it is.
            note(UNDO_LOG, UNDO_LOG, lr.err == EACCES ? WRITE_FAILURE_READ_DENIED : lr.err ? lr.err : EIO, 0);
            break;
        }
        for (long long index = lr.first + lr.count; index-- > lr.first && !ended;) {
            KeptRecord &r = block_record(&lr, index);
            if (owner_record(r, index)) {
                std::memcpy(owner.bytes, r.id, SAVE_ID_BYTES);
                owner_known = 1;
                base = index;
                ended = 1;
                break;
            }
            if (index == 0) {
                s_put_back_damage |= LOG_GARBAGE;  // the first record is no owner's
                break;
            }
            const int kind = classify_block_record(&lr, index);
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
            if (undo_progress && (total - index) % 512 == 0)
                undo_progress(total - index, total - 1);
        }
    }
    if (undo_progress && total > 1)
        undo_progress(total - base - 1, total - base - 1);
    s_restoring = 0;
    close_log_reader(&lr);
    if (s_put_back_trash[0])
        platform_remove_tree_later(s_put_back_trash);
    s_put_back_trash[0] = 0;
    if (refused) {
        // Read again: what is back already counts as kept no more.
        undo_put_back_refused = 1;
        read_log_again();
        read_log();
        return failed;
    }
    // Nothing a later continue could do better: the log starts anew.
    if (owner_known || fallback) {
        *start = owner_known ? owner : *fallback;
        *has_start = 1;
        if (start_log_for(*start) != 0)
            s_start_pending = 1;
    } else {
        close_log();
        move_undo_away();
        read_log_again();  // gone, or standing still where it could not be moved
    }
    return failed;
}

int undo_put_back_for_load(int id_state, const SaveId &loaded_id)
{
    watch();
    undo_failed_path[0] = 0;
    undo_failed_errno = 0;
    undo_put_back_refused = 0;
    undo_told_cause = 0;
    undo_told_handed = 0;
    read_log_again();
    // The id file as the load read it: the withdrawal below cuts only the
    // log, so its second look at the set uses the same read.
    const int read_state = id_state;
    SaveId id = loaded_id;
    int handed = 0, elsewhere = 0, renewed = 0;
    id_state = settle_save_on_disk(read_state, &id, &handed, &elsewhere, &renewed);
    if (elsewhere || (id_state != 0 && log_stands())) {
        const int withdrawn = withdraw_never_committed(id_state == 0 ? &id : nullptr);
        if (withdrawn < 0) {
            // A save never committed still holds the log: nothing is put
            // back until its hand-over can be cut.
            undo_put_back_refused = 1;
            copy_text_cut(undo_failed_path, (int)sizeof undo_failed_path, UNDO_LOG);
            undo_failed_errno = -withdrawn;
            return 1;
        }
        if (withdrawn > 0) {
            elsewhere = 0;
            id = loaded_id;
            id_state = settle_save_on_disk(read_state, &id, &handed, &elsewhere, &renewed);
        }
    }
    if (elsewhere) {
        // Handed to a set not on disk, committed after this one (the log
        // made its own nowhere) or perhaps never (withdraw_never_committed
        // could not tell): what it kept may be of a play that set saved, and
        // is never put back by another set unless the player says no such
        // set stands anywhere (undo_withdraw_hand_over).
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
    const char *unread_path;
    if (int err = log_unread(&unread_path)) {
        // The log may hold the history's way back: nothing is read or
        // played until it can be read.
        undo_put_back_refused = 1;
        copy_text_cut(undo_failed_path, (int)sizeof undo_failed_path, unread_path);
        undo_failed_errno = err;
        return 1;
    }
    if (!log_stands()) {
        if (log_damage() & LOG_CUT)
            undo_told_cause = WRITE_FAILURE_LOG_CUT;  // less than its first record
        else if (log_damage() != LOG_WHOLE)
            undo_told_cause = WRITE_FAILURE_KEPT_NOT_FILE;  // what stands at undo/ is no log
        else if (renewed)
            undo_told_cause = WRITE_FAILURE_ID_RENEWED;
        return 0;
    }
    // Whichever save is loaded, the history goes back to the latest save,
    // the log's owner, whose play the log goes on keeping: a play never
    // saved leaves no trace, and the latest save still continues exactly.
    SaveId start;
    int has_start = 0;
    const int failed = put_back_all(id_state == 0 ? &id : nullptr, &start, &has_start);
    if (undo_put_back_refused)
        return failed;
    play_of(has_start ? &start : nullptr);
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
