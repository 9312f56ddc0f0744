// The files a new game truncates. The other per-race history files
// (snapshots, analyses, record comparisons) keep their old contents until the
// race runs again.
#include "menu/history_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/text.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "platform/platform.h"

// The files in emptying order: a run of count numbered files from 0, or one
// file by its name (count 0).
struct HistoryFileRun {
    const char *name;
    int count;
};

static constexpr HistoryFileRun history_file_runs[] = {
    {"data/kako/nenpyou_inkare.dat", 0},
    {"data/kako/nenpyou_ekiden_koukou.dat", 0},
    {"data/kako/nenpyou_ekiden.dat", 0},
    {"data/kako/nenpyou_univ%d.dat", NUM_UNIVERSITIES},
    {"data/kako/nenpyou_koukou%d.dat", NUM_HIGH_SCHOOLS},
    {"data/tenki/n_s_univ%d.dat", UNIV_RUNNERS},
    {"data/tenki/n_s_koukou%d.dat", HS_RUNNERS},
    {"data/kantokukeireki.dat", 0},
    {"data/r/r.dat", 0},
    {"data/tenki/tenki.dat", 0},
    {"data/kako/ekiden01/rekidaiyuushou.dat", 0},
    {"data/kako/ekiden11/rekidaiyuushou.dat", 0},
    {"data/kako/ekiden10/rekidaiyuushou.dat", 0},
    {"data/r/r2.dat", 0},
    {"data/kako/yosenkoukou/rekidaiyuushou_todoufukengoto%d.dat", NUM_PREFECTURES},
    {"data/kako/tikutaikai/rekidaiyuushou_tikugoto%d.dat", NUM_REGIONS},
    {"data/kako/ekidenkoukou/rekidaiyuushou.dat", 0},
    {"data/kako/ekidenima/rekidaiyuushou.dat", 0},
};

static constexpr int history_file_total()
{
    int n = 0;
    for (const HistoryFileRun &r : history_file_runs)
        n += r.count ? r.count : 1;
    return n;
}
static_assert(history_file_total() == HISTORY_FILES_EMPTIED, "history file list");

void (*history_emptying_probe)(int index) = nullptr;

// The path of file index (0..HISTORY_FILES_EMPTIED-1) in emptying order.
static void history_file_path(int index, char *out, int size)
{
    for (const HistoryFileRun &r : history_file_runs) {
        const int n = r.count ? r.count : 1;
        if (index < n) {
            if (r.count)
                std::snprintf(out, (size_t)size, r.name, index);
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

static void add_refusal(HistoryRefusal *r, const char *path, int err)
{
    char folder[sizeof r->folder];
    folder_of(folder, (int)sizeof folder, path);
    if (r->count++ == 0) {
        copy_text_cut(r->path, (int)sizeof r->path, path);
        copy_text_cut(r->folder, (int)sizeof r->folder, folder);
        r->err = err;
    }
    if (std::strcmp(folder, r->folder) == 0)
        ++r->in_folder;
}

int check_history_files(HistoryRefusal *refusal)
{
    std::memset(refusal, 0, sizeof *refusal);
    char path[96];
    for (int i = 0; i < HISTORY_FILES_EMPTIED; ++i) {
        history_file_path(i, path, (int)sizeof path);
        const int err = platform_can_empty_file(path);
        if (err != 0 && err != ENOENT)
            add_refusal(refusal, path, err);
    }
    return refusal->count;
}

int empty_history_files(HistoryRefusal *refusal)
{
    if (refusal)
        std::memset(refusal, 0, sizeof *refusal);
    int skipped = 0, emptied = 0;
    char path[96];
    for (int i = 0; i < HISTORY_FILES_EMPTIED; ++i) {
        history_file_path(i, path, (int)sizeof path);
        if (history_emptying_probe)
            history_emptying_probe(i);
        if (platform_empty_file(path) == 0) {
            ++emptied;
            continue;
        }
        const int err = failed_call_errno();
        if (err == ENOENT) {
            note_write_failure(path, err);
            ++skipped;
            continue;
        }
        if (refusal) {
            add_refusal(refusal, path, err);
            refusal->emptied = emptied;
        }
        return -1;
    }
    return skipped;
}
