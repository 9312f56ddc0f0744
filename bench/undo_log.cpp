// The undo log of the history files in a scratch runtime folder holding a
// played history: every runner's yearbook and every school's chronicle with
// an entry, the New Year ekiden's files and the prefecture qualifiers' files
// (47 snapshots of 60 MB, a summary per school) from an earlier edition.
// Three plays after a save, each run some rounds with the log keeping it (the
// first writes after a save), then as many with no save to keep it for:
//   race:   the New Year ekiden's after-race sequence;
//   autumn: the qualifiers' files replaced and 1,887 yearbooks grown, the
//           size of two months of a season on holiday;
//   new game: the 29,566 history files emptied, each holding an entry.
// For each: the writes' time kept against not kept, the continue's put back,
// the save's discard of what was kept, and undo/ on disk against what the
// play replaced. Also the save's own part with nothing kept. Everything
// written is on disk before each timing, as a played folder's history is
// (freeing a file's blocks costs far more than dropping pages never written).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench.h"
#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "core/undo_log.h"
#include "entry/hs_lineups.h"
#include "menu/history_files.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"
#include "tests/univ_race_fixture.h"

enum { ROUNDS = 5, FEW_ROUNDS = 3, AUTUMN_YEARBOOKS = 1887 };

// ---- what lies on disk -----------------------------------------------------

struct FileState {
    unsigned long long inode;
    long long size, disk;
};
static std::unordered_map<std::string, FileState> *s_files;
static long long s_blocks;

static int note_file(const char *path, const struct stat *st, int type, struct FTW *)
{
    if (type == FTW_F)
        (*s_files)[path] = {(unsigned long long)st->st_ino, (long long)st->st_size, (long long)st->st_blocks * 512};
    return 0;
}

static int add_blocks(const char *, const struct stat *st, int type, struct FTW *)
{
    if (type == FTW_F && st->st_nlink == 1)
        s_blocks += (long long)st->st_blocks * 512;
    return 0;
}

static std::unordered_map<std::string, FileState> files_under(const char *folder)
{
    std::unordered_map<std::string, FileState> files;
    s_files = &files;
    nftw(folder, note_file, 32, FTW_PHYS);
    return files;
}

// Bytes on disk of the files under folder that no other name holds.
static long long disk_bytes(const char *folder)
{
    s_blocks = 0;
    nftw(folder, add_blocks, 32, FTW_PHYS);
    return s_blocks;
}

// What the play did to data/: the bytes on disk of the files it replaced or
// cut (what a continue needs whole), and the bytes it appended.
struct Changed {
    long long replaced, appended;
    int files;
};

static Changed changed_since(const std::unordered_map<std::string, FileState> &before)
{
    Changed c = {0, 0, 0};
    for (const auto &[path, now] : files_under("data")) {
        auto was = before.find(path);
        if (was == before.end()) {
            ++c.files;
            continue;
        }
        if (was->second.inode == now.inode && was->second.size == now.size)
            continue;
        ++c.files;
        if (was->second.inode == now.inode && now.size > was->second.size)
            c.appended += now.size - was->second.size;
        else
            c.replaced += was->second.disk;
    }
    return c;
}

// ---- the history and the plays ----------------------------------------------

static void yearbook_entry(const char *path)
{
    FILE *f = chronicle_open(path);
    chronicle_first(f, "椿ヶ丘高校 2年生");
    chronicle_more(f, "基本走力C");
    chronicle_more(f, "best5千 14分30秒");
    chronicle_end(f);
}

static void lay_history()
{
    char path[CHRONICLE_PATH_LEN];
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        yearbook_university_runner_path(path, i);
        yearbook_entry(path);
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        yearbook_high_school_runner_path(path, i);
        yearbook_entry(path);
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        chronicle_university_path(path, u);
        yearbook_entry(path);
    }
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        chronicle_high_school_path(path, s);
        yearbook_entry(path);
    }
}

static const UnivRaceDesc &race()
{
    return new_year_race();
}

// The New Year ekiden's after-race sequence (the race itself laid first); ms.
static double race_writes()
{
    run_fixture_race_of(race(), 20, 10);
    const double t0 = bench_now_ms();
    CHECK_EQ(run_univ_after_race(race()), 1);
    return bench_now_ms() - t0;
}

// The qualifiers' snapshots and school summaries written anew, and the
// yearbooks of 1,887 high-school runners grown by an entry, all told to the
// log first in one step, synced once, as the game's event tells every
// prefecture's race files, its runners' yearbooks among them; ms.
static double autumn_writes()
{
    static std::vector<char> snapshot(HS_SNAPSHOT_SIZE, 7);
    static char summary[676];
    const HsRaceDesc &q = hs_races[HS_PREFECTURE_QUALIFIER];
    char path[256];
    char book[CHRONICLE_PATH_LEN];
    const double t0 = bench_now_ms();
    {
        UndoAheadStep step;
        for (int p = 0; p < NUM_PREFECTURES; ++p) {
            std::snprintf(path, sizeof path, q.snapshot_file, p);
            undo_keep_ahead(path, PLATFORM_CHANGE_REPLACED);
        }
        for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
            std::snprintf(path, sizeof path, q.summary_file, s);
            undo_keep_ahead(path, PLATFORM_CHANGE_REPLACED);
        }
        for (int i = 0; i < AUTUMN_YEARBOOKS; ++i) {
            yearbook_high_school_runner_path(book, i * ((int)HS_RUNNERS / (int)AUTUMN_YEARBOOKS));
            undo_keep_ahead(book, PLATFORM_CHANGE_GROWS);
        }
        CHECK_EQ(undo_ahead_on_disk(), 0);
        for (int p = 0; p < NUM_PREFECTURES; ++p) {
            std::snprintf(path, sizeof path, q.snapshot_file, p);
            const FileBlock block = {snapshot.data(), snapshot.size()};
            CHECK_EQ(write_last_race_file(path, &block, 1), 0);
        }
        for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
            std::snprintf(path, sizeof path, q.summary_file, s);
            const FileBlock block = {summary, sizeof summary};
            CHECK_EQ(write_file_blocks(path, &block, 1), 0);
        }
        for (int i = 0; i < AUTUMN_YEARBOOKS; ++i) {
            yearbook_high_school_runner_path(book, i * ((int)HS_RUNNERS / (int)AUTUMN_YEARBOOKS));
            FILE *f = chronicle_open(book);
            chronicle_more(f, "★★");
            chronicle_more(f, "県予選 3区 5位");
            chronicle_end(f);
        }
    }
    return bench_now_ms() - t0;
}

// The new game's emptying of the history (as generate_new_world: the play is
// that of the save on disk, here its id file, when there is one); ms.
static double emptying()
{
    const double t0 = bench_now_ms();
    undo_play_of_save_on_disk(platform_file_exists(SAVE_ID_FILE));
    CHECK_EQ(empty_history_files(), 0);
    return bench_now_ms() - t0;
}

static SaveId s_id;

// A save: its id on disk, then the log starts anew for it; ms of the log's part.
static double save()
{
    new_save_id(&s_id);
    write_save_id_file(s_id);
    bench_sync_here();
    const double t0 = bench_now_ms();
    undo_saved(s_id);
    return bench_now_ms() - t0;
}

// The continue's put back; ms.
static double put_back()
{
    bench_sync_here();
    const double t0 = bench_now_ms();
    SaveId id = {};
    const int id_state = read_save_id(&id);
    CHECK_EQ(undo_put_back_for_load(id_state, id), 0);
    return bench_now_ms() - t0;
}

// ---- one kind of play, measured ---------------------------------------------

struct PlayFigures {
    double kept[ROUNDS], plain[ROUNDS], back[ROUNDS], discard[ROUNDS];
    double undo_mb, log_kb, replaced_mb, appended_kb;
    int files;
};

static double median(double *v, int n)
{
    std::sort(v, v + n);
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// prepare (untimed, nothing kept) lays what the play changes, before the
// save and before the play kept for no save. Every kept round comes before
// the first play kept for no save: that play frees the blocks of the files
// it replaces at once (its own cost: the autumn's 2.8 GB), and a kept round
// timed after it came out slower and far more spread.
static void measure(const char *what, double (*play)(), int rounds, void (*prepare)() = nullptr)
{
    PlayFigures f = {};
    for (int r = 0; r < rounds; ++r) {
        if (prepare)
            prepare();
        save();
        std::unordered_map<std::string, FileState> before;
        if (r == 0)
            before = files_under("data");
        bench_sync_here();
        f.kept[r] = play();
        if (r == 0) {
            const Changed c = changed_since(before);
            f.replaced_mb = c.replaced / 1e6;  // on disk
            f.appended_kb = c.appended / 1e3;
            f.files = c.files;
            const long long log = platform_file_size("undo/kept.dat");
            f.log_kb = log / 1e3;
            f.undo_mb = (disk_bytes("undo") - log) / 1e6;
        }
        f.back[r] = put_back();
        play();  // again kept: the log started anew for the same save
        f.discard[r] = save();
    }
    for (int r = 0; r < rounds; ++r) {
        // A play of no save: the folder holds neither a save nor a log, as a
        // new run of the game finds it, and a new game there keeps nothing
        // (the log goes here, before the timing).
        platform_remove_file(SAVE_ID_FILE);
        CHECK_EQ(platform_remove_tree(UNDO_FOLDER_NAME), 0);
        undo_forget_memory();
        undo_play_of_save_on_disk(0);
        if (prepare)
            prepare();
        bench_sync_here();
        f.plain[r] = play();
    }
    char each[2][ROUNDS * 16] = {};
    for (int r = 0; r < rounds; ++r) {
        std::snprintf(each[0] + std::strlen(each[0]), sizeof each[0] - std::strlen(each[0]), " %.0f", f.kept[r]);
        std::snprintf(each[1] + std::strlen(each[1]), sizeof each[1] - std::strlen(each[1]), " %.0f", f.plain[r]);
    }
    const double kept = median(f.kept, rounds), plain = median(f.plain, rounds);
    std::printf("%s: %d files changed after the save (%.1f MB on disk replaced, %.1f KB appended), medians of %d "
                "rounds\n",
                what, f.files, f.replaced_mb, f.appended_kb, rounds);
    std::printf("  writes, first after a save (kept): %.1f ms; kept for no save: %.1f ms; ratio %.3f "
                "(goal <= 1.05)\n",
                kept, plain, kept / plain);
    std::printf("  each round, kept:%s ms; not kept:%s ms\n", each[0], each[1]);
    // Keeping leaves the replaced files' blocks to be freed by the save's
    // discard: the two together against the writes that free them at once.
    const double discard = median(f.discard, rounds);
    std::printf("  writes kept and the save's discard together: %.1f ms against %.1f ms; ratio %.3f\n",
                kept + discard, plain, (kept + discard) / plain);
    std::printf("  continue's put back: %.1f ms (max %.1f ms)\n", median(f.back, rounds),
                *std::max_element(f.back, f.back + rounds));
    std::printf("  save's discard of what was kept: %.1f ms (max %.1f ms)\n", discard,
                *std::max_element(f.discard, f.discard + rounds));
    std::printf("  undo/ on disk: %.1f MB kept and a %.1f KB log, for %.1f MB the play replaced: %.2f copies "
                "(goal <= 1)\n",
                f.undo_mb, f.log_kb, f.replaced_mb, f.replaced_mb > 0 ? f.undo_mb / f.replaced_mb : 0.0);
}

int main()
{
    std::string root = enter_scratch_runtime();
    platform_make_folder("save");
    SetGraphMode(1024, 768, 16);
    DxLib_Init();
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    lay_down_world();
    player_university = 0;
    yearbook_all = 0;
    empty_history_files();
    lay_history();
    // The earlier edition of every file the plays write.
    write_fixture_fame_table(race());
    race_writes();
    autumn_writes();

    // KORI_BENCH_ONLY=race, autumn or newgame runs that play alone (a trace
    // of one figure); unset, all of them.
    const char *only = std::getenv("KORI_BENCH_ONLY");
    auto wanted = [only](const char *name) { return !only || !*only || std::strcmp(only, name) == 0; };
    double empty[ROUNDS];
    for (double &t : empty)
        t = save();
    std::printf("save's part of the log with nothing kept (the log started anew, synced): %.1f ms\n",
                median(empty, ROUNDS));
    if (wanted("race"))
        measure("New Year ekiden's after-race sequence", race_writes, ROUNDS);
    if (wanted("autumn"))
        measure("autumn: 47 qualifier snapshots of 60 MB and 1,741 summaries replaced, 1,887 yearbooks grown",
                autumn_writes, FEW_ROUNDS);
    if (wanted("newgame"))
        measure("new game: the history emptied, every file holding an entry", emptying, FEW_ROUNDS, lay_history);
    DxLib_End();
    leave_scratch_runtime(root);
    return check_summary() == 0 ? 0 : 1;
}
