// The files a new game truncates. The other per-race history files
// (snapshots, analyses, record comparisons) keep their old contents until the
// race runs again.
#include "menu/history_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/history_names.h"
#include "core/save_game.h"
#include "core/text.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "platform/platform.h"

// The files in emptying order: those of history_names a new game empties,
// each a run of count numbered files from first, or one file (count 0).
static constexpr int history_file_total()
{
    int n = 0;
    for (const HistoryName &r : history_names)
        if (r.flags & HISTORY_EMPTIED)
            n += r.count ? r.count : 1;
    return n;
}
static_assert(history_file_total() == HISTORY_FILES_EMPTIED, "history file list");

void (*history_emptying_probe)(int index) = nullptr;

// The path of file index (0..HISTORY_FILES_EMPTIED-1) in emptying order.
static void history_file_path(int index, char *out, int size)
{
    for (const HistoryName &r : history_names) {
        if (!(r.flags & HISTORY_EMPTIED))
            continue;
        const int n = r.count ? r.count : 1;
        if (index < n) {
            if (r.count)
                std::snprintf(out, (size_t)size, r.name, r.first + index);
            else
                copy_text_cut(out, size, r.name);
            return;
        }
        index -= n;
    }
    out[0] = 0;
}

static void folder_of(char *out, int size, const char *path)
{
    copy_text_cut(out, size, path);
    char *slash = std::strrchr(out, '/');
    if (slash)
        *slash = 0;
}

// A refusal of path for a shortfall in folder (path's own, or undo/'s).
static void add_refusal_in(HistoryRefusal *r, const char *path, const char *folder, int err)
{
    if (r->count++ == 0) {
        copy_text_cut(r->path, (int)sizeof r->path, path);
        copy_text_cut(r->folder, (int)sizeof r->folder, folder);
        r->err = err;
    }
    if (std::strcmp(folder, r->folder) == 0)
        ++r->in_folder;
}

static void add_refusal(HistoryRefusal *r, const char *path, int err)
{
    char folder[sizeof r->folder];
    folder_of(folder, (int)sizeof folder, path);
    add_refusal_in(r, path, folder, err);
}

// A file system that files go to, with the room left on it.
struct FileSystemRoom {
    unsigned long long id;
    long long inodes;  // -1: no count kept
    long long bytes;   // -1: no count kept
};
enum { MAX_FILE_SYSTEMS = 16 };

// The entry of room's file system, added with its room when first met;
// nullptr when the table is full (its files are then not counted).
static FileSystemRoom *file_system_room(FileSystemRoom *systems, int *count, const FolderRoom &room)
{
    for (int k = 0; k < *count; ++k)
        if (systems[k].id == room.file_system)
            return &systems[k];
    if (*count == MAX_FILE_SYSTEMS)
        return nullptr;
    FileSystemRoom *s = &systems[(*count)++];
    s->id = room.file_system;
    s->inodes = room.free_inodes;
    s->bytes = room.free_bytes;
    return s;
}

// 0 when the file system has room for inodes new files and bytes more (and
// takes them from what is left); else ENOSPC when its bytes are short, or
// WRITE_FAILURE_NO_INODES when only its inodes are: freeing files helps
// there, though the disk may have plenty of space left.
static int take_room(FileSystemRoom *s, long long inodes, long long bytes)
{
    if (!s)
        return 0;
    if (s->bytes >= 0 && s->bytes < bytes)
        return ENOSPC;
    if (s->inodes >= 0 && s->inodes < inodes)
        return WRITE_FAILURE_NO_INODES;
    if (s->inodes >= 0)
        s->inodes -= inodes;
    if (s->bytes >= 0)
        s->bytes -= bytes;
    return 0;
}

// What the undo log takes while the emptying is kept for the save on disk,
// on undo/'s file system (core/undo_log.h): room nullptr when nothing is
// kept, or its file system is not counted.
struct UndoNeeds {
    FileSystemRoom *room;
    UndoRoomPlan plan;
};

static void look_at_undo(UndoNeeds *u, FileSystemRoom *systems, int *count)
{
    std::memset(u, 0, sizeof *u);
    if (!undo_will_keep_changes(save_set_on_disk()))
        return;
    const char *folder;
    undo_room_plan(&u->plan, &folder);
    FolderRoom r;
    if (platform_folder_room(folder, &r) == 0)
        u->room = file_system_room(systems, count, r);
}

// Takes undo/'s room for keeping one file that held held bytes (moved
// there, or copied); 0, or the cause of the shortfall.
static int take_undo_room(UndoNeeds *u, long long held, int moved)
{
    long long inodes, bytes;
    undo_room_for_file(&u->plan, held, moved, &inodes, &bytes);
    return take_room(u->room, inodes, bytes);
}

// What a look found of a file, as much as its record and its emptying use.
struct LookedFile {
    long long size;
    unsigned short mode;  // permission bits
    unsigned char kind;   // PLATFORM_FILE_*
    unsigned char links;  // names it has (2 for any more)
};
static_assert(sizeof(LookedFile) == 16, "a look a file");

// What the check found of each file (kind MISSING where nothing stood), for
// the records and the emptying that follow it to use rather than look
// again; where the records looked anew, what they found. The check's holds
// while no change was told since (s_looked_at: platform_changes_told then;
// -1 when the check refused or never ran).
static LookedFile s_looked[HISTORY_FILES_EMPTIED];
static long long s_looked_at = -1;

static void note_look(int index, const PlatformFileInfo &info)
{
    LookedFile &l = s_looked[index];
    l.size = info.kind == PLATFORM_FILE_MISSING ? 0 : info.size;
    l.mode = (unsigned short)info.mode;
    l.kind = (unsigned char)info.kind;
    l.links = (unsigned char)(info.links > 2 ? 2 : info.links);
}

static void looked_info(int index, PlatformFileInfo *info)
{
    const LookedFile &l = s_looked[index];
    std::memset(info, 0, sizeof *info);
    info->kind = l.kind;
    info->links = l.links;
    info->size = l.size;
    info->mode = l.mode;
}

int check_history_files(HistoryRefusal *refusal)
{
    std::memset(refusal, 0, sizeof *refusal);
    s_looked_at = -1;
    // A log that cannot be read refuses every change while it stands: it
    // alone is told, as what to clear.
    char log_name[64];
    if (undo_will_keep_changes(save_set_on_disk()))
        if (int err = undo_log_refusal(log_name, (int)sizeof log_name)) {
            add_refusal_in(refusal, log_name, log_name, err);
            return refusal->count;
        }
    FileSystemRoom systems[MAX_FILE_SYSTEMS];
    int num_systems = 0;
    UndoNeeds undo;
    look_at_undo(&undo, systems, &num_systems);
    char path[96], folder[96], tested[96] = "";
    int folder_err = 0;
    FileSystemRoom *room = nullptr;
    for (int i = 0; i < HISTORY_FILES_EMPTIED; ++i) {
        history_file_path(i, path, (int)sizeof path);
        PlatformFileInfo info;
        int err = platform_can_empty_file(path, &info);
        if (err != 0) {
            std::memset(&info, 0, sizeof info);
            info.kind = PLATFORM_FILE_MISSING;
        }
        note_look(i, info);
        const long long size = info.size;
        // Kept whole (its bytes count) where the log keeps the emptying.
        const long long held = err == 0 && undo.room ? size : 0;
        if (err == 0 && size == 0)
            continue;  // left alone, or emptied in place
        if (err != 0 && err != ENOENT) {
            add_refusal(refusal, path, err);
            continue;
        }
        // The emptying creates it, or (kept) moves it into undo/ and creates
        // it anew: its folder decides, tested once for each run of files in
        // it, and its file system must have room for all the files created
        // there, in emptying order.
        folder_of(folder, (int)sizeof folder, path);
        if (std::strcmp(folder, tested) != 0) {
            copy_text_cut(tested, (int)sizeof tested, folder);
            FolderRoom r;
            folder_err = platform_folder_room(folder, &r);
            room = folder_err == 0 ? file_system_room(systems, &num_systems, r) : nullptr;
        }
        if (undo.room) {
            // Moved where it stays on undo/'s file system, else copied.
            const int moved = folder_err == 0 && room == undo.room;
            if (int short_of = take_undo_room(&undo, held, moved)) {
                add_refusal_in(refusal, path, UNDO_FOLDER_NAME, short_of);
                continue;
            }
            if (held > 0 && !moved)
                continue;  // the copy leaves the file in place, emptied there
        }
        err = folder_err == 0 ? take_room(room, 1, folder_entry_bytes(path)) : folder_err;
        if (err != 0 && err != ENOENT)  // a missing folder: its files hold nothing
            add_refusal(refusal, path, err);
    }
    if (refusal->count == 0)
        s_looked_at = platform_changes_told;
    return refusal->count;
}

// The undo log's records of every file the emptying changes (one that
// holds something, or is missing and will be made) are on disk before the
// first change: a power cut part-way leaves each change kept. 0, or -1
// with the log's refusal told in refusal (nothing changed).
// What the records' pass found of each file: empty (the emptying leaves it
// alone, as platform_empty_file would), changing (it holds something, or is
// missing and will be made), or left to the emptying's own look (it could
// not be looked at, or is no file of the game's own: refused when its turn
// comes).
enum { FOUND_EMPTY, FOUND_CHANGING, FOUND_UNSURE };
static unsigned char s_found[HISTORY_FILES_EMPTIED];

static int keep_history_files_ahead(UndoAheadStep *step, HistoryRefusal *refusal)
{
    char path[96];
    int failed = 0;
    const int noted = write_failure_noted();
    // The check's looks, where nothing changed since it: one look a file.
    const int looked = s_looked_at == platform_changes_told;
    s_looked_at = -1;
    for (int i = 0; i < HISTORY_FILES_EMPTIED && !failed; ++i) {
        history_file_path(i, path, (int)sizeof path);
        // The look the record and the emptying go by: the check's (a file
        // of the game's own with no second name, or nothing), else one
        // taken here.
        PlatformFileInfo info;
        if (looked) {
            looked_info(i, &info);
            s_found[i] = info.kind == PLATFORM_FILE_REGULAR && info.size == 0 ? FOUND_EMPTY : FOUND_CHANGING;
        } else {
            if (platform_file_info(path, &info) != 0)
                s_found[i] = FOUND_UNSURE;
            else if (info.kind != PLATFORM_FILE_REGULAR || info.size > 0)
                s_found[i] = FOUND_CHANGING;
            else
                s_found[i] = info.links == 1 ? FOUND_EMPTY : FOUND_UNSURE;  // a second name: refused
            note_look(i, info);
        }
        if (s_found[i] != FOUND_CHANGING)
            continue;  // left alone, or refused when its turn comes
        failed = undo_keep_ahead(path, PLATFORM_CHANGE_EMPTIED, &info) != 0;
    }
    if (!failed) {
        path[0] = 0;
        if (undo_ahead_on_disk() == 0)
            return 0;
    }
    const int err = failed_call_errno();
    step->drop();
    if (refusal) {
        // Told by the refusal's screen alone.
        if (!noted)
            forget_write_failure();
        if (undo_refused_path[0])
            add_refusal(refusal, undo_refused_path, undo_refused_errno);
        else
            add_refusal(refusal, path, refine_space_errno(path, err));
    }
    return -1;
}

int empty_history_files(HistoryRefusal *refusal)
{
    if (refusal)
        std::memset(refusal, 0, sizeof *refusal);
    int skipped = 0, emptied = 0, changed = 0;
    char path[96];
    // One step of the log: ended on every return.
    UndoAheadStep step;
    if (keep_history_files_ahead(&step, refusal) != 0)
        return -1;
    for (int i = 0; i < HISTORY_FILES_EMPTIED; ++i) {
        history_file_path(i, path, (int)sizeof path);
        if (history_emptying_probe)
            history_emptying_probe(i);
        if (s_found[i] == FOUND_EMPTY)
            continue;  // as the look found it: nothing to empty
        undo_refused_path[0] = 0;
        const int noted = write_failure_noted();
        // A file that changes is emptied by what the look found of it (the
        // platform refuses what took its name since); any other is looked
        // at there.
        PlatformFileInfo known;
        looked_info(i, &known);
        const int held = platform_empty_file(path, s_found[i] == FOUND_CHANGING ? &known : nullptr);
        if (held >= 0) {
            emptied += held;
            changed += s_found[i] == FOUND_CHANGING;
            continue;
        }
        const int err = refine_space_errno(path, failed_call_errno());
        if (!undo_refused_path[0] && err == ENOENT) {
            // A missing folder: its files hold nothing, and the records
            // written ahead for the rest stay.
            note_write_failure(path, err);
            ++skipped;
            continue;
        }
        // Refused before anything changed: the records written ahead stand
        // for changes that never came, and go.
        if (!changed)
            step.drop();
        if (undo_refused_path[0]) {
            // Refused by the history's log: its name and cause are told,
            // by the refusal's screen alone where one is shown.
            if (refusal && !noted)
                forget_write_failure();
            if (refusal) {
                add_refusal(refusal, undo_refused_path, undo_refused_errno);
                refusal->emptied = emptied;
            }
            return -1;
        }
        if (refusal) {
            add_refusal(refusal, path, err);
            refusal->emptied = emptied;
        }
        return -1;
    }
    return skipped;
}
