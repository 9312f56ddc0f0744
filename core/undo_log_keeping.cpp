// Keeping a history file before it changes: the watcher the platform calls
// before each change, what is kept in memory, the records a step writes
// ahead of its changes, and the room that keeping will take.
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

static KeptSlot kept_slots[KEPT_SLOTS];
static int kept_count;
static int kept_touched;  // a slot was written since the table was last cleared

// The change the watcher last allowed by moving its file into undo/: put
// back at its name when the change then fails.
static char s_moved_path[256];
static char s_moved_copy[64];
static long long s_moved_kept;

// What the watcher knows of the change it last allowed: its file moved
// into undo/ at copy when gone (no longer at its name), counted as kept as
// before (kept) should it be put back; otherwise nothing.
static void note_moved(const char *path, const char *copy, long long kept, int gone)
{
    s_moved_path[0] = 0;
    if (!gone)
        return;
    copy_text_cut(s_moved_path, (int)sizeof s_moved_path, path);
    copy_text_cut(s_moved_copy, (int)sizeof s_moved_copy, copy);
    s_moved_kept = kept;
}

unsigned long long path_hash(const char *path)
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
            if (kept_slots[i].hash == 0) {
                kept_slots[i].length = -2;  // nothing kept yet
                kept_touched = 1;
            }
            return &kept_slots[i];
        }
    }
}

// Notes what a record keeps; 0, or -1 when the table is full.
int note_kept(const char *path, int kind, long long length)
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

// A table never written is left alone: clearing it would bring all its
// pages into memory (7 MB) at every start and continue for nothing.
void clear_kept()
{
    if (kept_touched)
        std::memset(kept_slots, 0, sizeof kept_slots);
    kept_touched = 0;
    kept_count = 0;
}

// A step's records written ahead: the log's length before the first (-1:
// none yet), the first that keeps a file whole, whether a step is open and
// whether it has changed a file yet (its records then stand).
static long long s_ahead_from = -1;
static long long s_ahead_copies_from = -1;
static int s_ahead_open, s_ahead_changed;

// The log's own name that refused, and its cause (errno left so).
void undo_refused(const char *name, int err)
{
    // Too few inodes under undo/ is told as such, though the change was of
    // a file on a disk that has some left.
    err = refine_space_errno(name, err);
    copy_text_cut(undo_refused_path, (int)sizeof undo_refused_path, name);
    undo_refused_errno = err;
    errno = err;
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
// on disk (the rule beside KEPT_* in core/undo_log_parts.h): 0, or -1
// refused (told by the name that refused).
static int log_on_disk()
{
    const char *refused = nullptr;
    return log_synced(&refused) == 0 ? 0 : refused_in(refused);
}

// A copy just put at its name in undo/ on disk, as KEPT_COPY asks: moved
// there, undo/ is synced; copied, the copy too. 0, or -1 refused (the file
// moved back to its name).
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
    if (linked && (change == PLATFORM_CHANGE_REPLACED || change == PLATFORM_CHANGE_EMPTIED)) {
        // The copy is the file, on disk with its record (its link was looked
        // at): its own name goes now, with no look first, and the new file or
        // the emptied one takes a free name. A rename over the name would
        // make ext4 (auto_da_alloc) flush the new file there and then, behind
        // whatever the disk is writing. Whatever took the name since the link
        // goes in its stead: the removal never writes through a link, nor
        // touches a file's other names, and refuses a folder; the copy keeps
        // the file as its record found it.
        *result = log_on_disk();
        if (*result != 0)
            return 1;
        note_moved(path, copy, -2, 0);
        if (platform_remove_file(path) != 0) {
            const int err = errno;
            // Refused where the name is (a folder took it, a folder that may
            // not be written): still the file's name, the copy's goes;
            // anything else there leaves the copy the file's only name.
            if (second_name(path, copy))
                (void)platform_remove_file(copy);
            slot->length = -2;
            errno = err;
            *result = refused_in(path);
            return 1;
        }
        note_moved(path, copy, -2, 1);
        return 1;
    }
    if (linked) {
        // Not the change it was linked for: the second name goes, and the
        // file is kept anew (a copy no longer the file holds what was kept).
        if (platform_file_info(path, &info) == 0 && info.kind == PLATFORM_FILE_REGULAR && info.links > 1 &&
            info.file_system == slot->linked_file_system && info.inode == slot->linked_inode)
            (void)platform_remove_file(copy);
        slot->length = -2;
        return 0;
    }
    if (platform_file_info(path, &info) != 0 || info.kind != PLATFORM_FILE_REGULAR || info.links != 1 ||
        info.size != slot->pending_length) {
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
    note_moved(path, copy, -2, moved);  // a failed change looks at the name again before putting it back
    probe();
    *result = 0;
    return 1;
}

// The platform's watcher: keeps what the change will lose. 0 lets it go
// ahead (PLATFORM_CHANGE_NAME_KEPT for a replace of a file kept whole);
// -1 (errno) refuses it, since it could not be undone. Ahead (a step
// that knows its files first) writes the record alone: a file kept whole
// goes to its copy when its change comes; found, when given, is what a look
// the step took found at path, used rather than looking again.
static int keep_before_change(const char *path, int change, long long size, int ahead = 0,
                              const PlatformFileInfo *found = nullptr)
{
    const char *refused = nullptr;
    const int standing = log_for_play(&refused);
    if (standing < 0)
        return refused_in(refused);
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
    if (kept == COVERED || (grows && kept >= 0)) {
        if (ahead || log_on_disk() != 0)
            return ahead ? 0 : -1;
        // Kept whole, on disk: the play's own bytes at the name may be lost.
        return kept == COVERED && change == PLATFORM_CHANGE_REPLACED ? PLATFORM_CHANGE_NAME_KEPT : 0;
    }
    PlatformFileInfo info;
    if (found) {
        info = *found;
    } else if (int err = platform_file_info(path, &info)) {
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
        // A file that only grew since its length was kept needs its copy
        // only that long (KEPT_COPY): the bytes the play appended may never
        // reach the disk.
        r.length = r.kind == KEPT_COPY && kept > 0 ? kept : info.size;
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
    undo_copy_name(copy, (int)sizeof copy, log_records());
    // A copy's name left by a log that could not be moved away is cleared
    // before the record that will own it.
    if (r.kind == KEPT_COPY && !log_folder_fresh() && platform_remove_tree(copy) != 0) {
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
            slot->pending = log_records() - 1;
            slot->pending_length = info.kind == PLATFORM_FILE_REGULAR ? info.size : r.length;
            slot->pending_change = change;
            slot->linked = 0;
            if (s_ahead_copies_from < 0)
                s_ahead_copies_from = log_records() - 1;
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
    // The record on disk first (KEPT_* in core/undo_log_parts.h).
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
    note_moved(path, copy, kept, moved);
    probe();
    return 0;
}

// A change allowed by moving its file into undo/ that then failed: the file
// goes back to its name, as it was, and counts as kept no more (its record
// finds no copy and does nothing).
void change_failed(const char *path)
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
int before_change(const char *path, int change, long long size)
{
    if (putting_back() || !undo_history_name(path))
        return 0;
    const int result = keep_before_change(path, change, size);
    if (result >= 0 && s_ahead_open)
        s_ahead_changed = 1;
    return result;
}

// Calls fn for each record from first on that keeps a file whole ahead of
// its change, the file still waiting for it: 0, or -1 when the log could
// not be read back.
static int for_each_ahead_copy(long long first, void (*fn)(const char *path, long long record, KeptSlot *slot))
{
    LogReader lr;
    if (first < 0 || !open_written_log_reader(&lr, log_records()))
        return -1;
    int got;
    walk_forward(&lr, first);
    while ((got = next_block(&lr)) > 0) {
        for (long long at = lr.first; at < lr.first + lr.count; ++at) {
            KeptRecord &r = block_record(&lr, at);
            r.path[sizeof r.path - 1] = 0;
            if (r.kind != KEPT_COPY)
                continue;
            KeptSlot *slot = find_slot(r.path);
            if (slot->hash && slot->pending == at)
                fn(r.path, at, slot);
        }
    }
    close_log_reader(&lr);
    return got < 0 ? -1 : 0;
}

// Second names given in undo/ by the step's last linking: undo/ is synced
// when any was.
static int s_links_made;

// A file that waits to be replaced or emptied gets its copy's name in undo/
// as a second name now: it keeps its own until its change, and the copy is
// durable with undo/'s one sync. Where no link can be made (another file
// system, a folder that takes none) it is moved or copied at its change.
// The link is looked at rather than the file before it: the copy must be a
// regular file of the record's length with no name but the two (what took
// the file's name meanwhile, a link, a file with a name of its own
// elsewhere, loses the copy's name again), and the file it is is what its
// change finds at its name, with one look.
static void link_ahead_copy(const char *path, long long record, KeptSlot *slot)
{
    if (slot->linked ||
        (slot->pending_change != PLATFORM_CHANGE_REPLACED && slot->pending_change != PLATFORM_CHANGE_EMPTIED))
        return;
    char copy[64];
    undo_copy_name(copy, (int)sizeof copy, record);
    if (platform_link_file(path, copy) != 0)
        return;
    ++s_links_made;  // undo/ is synced, whatever stays in it
    PlatformFileInfo info;
    if (platform_file_info(copy, &info) != 0 || info.kind != PLATFORM_FILE_REGULAR || info.links != 2 ||
        info.size != slot->pending_length) {
        (void)platform_remove_file(copy);
        return;
    }
    slot->linked = 1;
    slot->linked_file_system = info.file_system;
    slot->linked_inode = info.inode;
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

// Steps begun inside a step (an event's races, each a step of its own) are
// part of it: its records and copies stand until the outermost one ends.
static int s_ahead_depth;

static void end_ahead_step()
{
    if (s_ahead_copies_from >= 0)
        (void)for_each_ahead_copy(s_ahead_copies_from, unlink_ahead_copy);
    s_ahead_copies_from = -1;
    s_ahead_from = -1;
    s_ahead_open = 0;
    s_ahead_depth = 0;
}

void forget_ahead_step()
{
    s_ahead_copies_from = -1;
    s_ahead_from = -1;
    s_ahead_open = 0;
    s_ahead_changed = 0;
    s_ahead_depth = 0;  // a step a new run never ended is none of its own
}

static void ahead_step_ends()
{
    if (s_ahead_depth > 1) {
        --s_ahead_depth;
        return;
    }
    end_ahead_step();
}

UndoAheadStep::UndoAheadStep() : open(1)
{
    if (s_ahead_depth > 0) {
        ++s_ahead_depth;
        return;
    }
    end_ahead_step();
    read_log();
    s_ahead_open = 1;
    s_ahead_changed = 0;
    s_ahead_depth = 1;
}

UndoAheadStep::~UndoAheadStep()
{
    // A step a new run forgot (tests only: a kill) is none to end.
    if (open && s_ahead_depth > 0)
        ahead_step_ends();
}

void UndoAheadStep::drop()
{
    if (!open || s_ahead_depth == 0)
        return;
    open = 0;
    // Inside a step the records stand with the step's: they do no harm.
    if (s_ahead_depth > 1) {
        --s_ahead_depth;
        return;
    }
    const long long from = s_ahead_from;
    const int changed = s_ahead_changed;
    ahead_step_ends();
    // Once a file has changed the records stand: they keep what it held.
    if (changed || from <= 0 || !log_stands() || log_records() <= from)
        return;
    // A cut that fails leaves the records, which do no harm: nothing is
    // put back for a change that never came.
    (void)cut_log_to(from);
}

int undo_keep_ahead(const char *path, int change, const PlatformFileInfo *found)
{
    undo_refused_path[0] = 0;
    if (s_ahead_depth == 0 || putting_back() || !undo_history_name(path))
        return 0;
    const long long before = log_records();
    int result = keep_before_change(path, change, 0, 1, found);
    // A file replaced whole is written first at its temporary, which the
    // log keeps too (as missing).
    char temp[256];
    if (result == 0 && change == PLATFORM_CHANGE_REPLACED &&
        std::snprintf(temp, sizeof temp, "%s.tmp", path) < (int)sizeof temp && undo_history_name(temp))
        result = keep_before_change(temp, PLATFORM_CHANGE_REPLACED, 0, 1);
    if (result == 0 && s_ahead_from < 0 && log_records() > before)
        s_ahead_from = before;
    return result;
}

int undo_ahead_on_disk()
{
    undo_refused_path[0] = 0;
    if (s_ahead_depth == 0)
        return 0;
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

// As keep_before_change and start_log_for do it: a log that stands takes
// its records in turn; one to be started first makes undo/ where there is
// none and writes kept.dat (a block each), its owner record numbered 0.
void undo_room_plan(UndoRoomPlan *plan, const char **folder)
{
    read_log();
    std::memset(plan, 0, sizeof *plan);
    const int standing = log_stands() && !log_start_waits();
    plan->next_record = standing && log_records() > 0 ? log_records() : 1;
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

