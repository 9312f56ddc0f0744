// The whole generation of a scripted hard start, phase by phase, in a scratch
// runtime folder (the history files of the real one are left alone). The
// waits for the player are not part of it.
//
// Headline: the first new game in a fresh process, the player clicking at
// once (the tables' background mapping, started as at start-up, is joined
// inside the figure); then the same after the shortest look at the title
// and the MENU, and the same in a fresh folder, where the history files are
// not there yet (a newcomer's first game). Each run is a fresh process, its
// history files, but for the fresh folder's, already there as after an
// earlier game; the plain path (no huge pages, no pre-fault:
// KORI_TEST_PLAIN_MEMORY=1) runs alternately with it, so all see the same
// machine. The second new game of each process is the warm figure.
// Last, the new game over a played folder with a save on disk: every
// history file holds something, and the emptying keeps each one aside in
// undo/ for that save (continuing it brings the earlier history back);
// beside it, undo/ on disk against what the history held.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>

#include "bench/bench.h"

#include "core/undo_log.h"
#include "core/world.h"
#include "menu/freshmen.h"
#include "menu/history_files.h"
#include "menu/new_game_inputs.h"
#include "menu/new_game_opening.h"
#include "menu/new_game_script.h"
#include "menu/new_game_world.h"
#include "platform/platform.h"
#include "tests/new_game_fixture.h"

enum { PHASES = 9, ROUNDS = 5 };
// The shortest look at the title and the MENU: a key, 新規スタート, 本当にスタート.
enum { TITLE_MS = 2000 };

static const char *const phase_names[PHASES] = {
    "input check",  "history files check", "reset, facilities", "emptying history files", "names, slots, values, records",
    "creation of 27,715 runners",     "freshman assignment",    "pre-growth and ratings",
    "traits, ranking, chronicles",
};

// One new game, phase by phase, into ms[0..PHASES-1]; 1 when it completed.
static int run_once(double *ms)
{
    double t[PHASES + 1];
    int ok = 1;
    t[0] = bench_now_ms();
    ok &= check_new_game_inputs();
    t[1] = bench_now_ms();
    HistoryRefusal refusal;
    ok &= check_history_files(&refusal) == 0;
    t[2] = bench_now_ms();
    new_game_reset_phase();
    t[3] = bench_now_ms();
    undo_play_of_save_on_disk(1);  // as generate_new_world: the emptying is kept for a save on disk
    ok &= empty_history_files() == 0;
    t[4] = bench_now_ms();
    new_game_names_phase();
    ok &= new_game_values_phase();
    t[5] = bench_now_ms();
    new_game_create_univ_phase();
    double fresh = bench_now_ms();
    ok &= assign_univ_freshmen();
    double univ_fresh = bench_now_ms() - fresh;
    new_game_create_hs_phase();
    t[6] = bench_now_ms() - univ_fresh;
    ok &= assign_hs_freshmen();
    set_opening_state();
    t[7] = bench_now_ms();
    StartChoices hard = {0, 0, 3, 100, 0};
    ok &= apply_start_choices(&hard);
    t[8] = bench_now_ms();
    ok &= finish_new_world(0);
    t[9] = bench_now_ms();
    for (int p = 0; p < PHASES; ++p)
        ms[p] = t[p + 1] - t[p];
    return ok;
}

// Bytes on disk of the regular files under a folder; with fill, every empty
// one is first given an entry's worth of bytes.
static long long s_bytes;
static int s_fill;
static int visit(const char *path, const struct stat *st, int type, struct FTW *)
{
    if (type != FTW_F)
        return 0;
    if (s_fill && st->st_size == 0) {
        static const char entry[113] = "played";
        FILE *f = std::fopen(path, "wb");
        if (f) {
            std::fwrite(entry, sizeof entry, 1, f);
            std::fclose(f);
        }
    }
    s_bytes += (long long)st->st_blocks * 512;
    return 0;
}

static long long disk_bytes(const char *folder, int fill)
{
    s_bytes = 0;
    s_fill = fill;
    nftw(folder, visit, 32, FTW_PHYS);
    return s_bytes;
}

// Child: two new games in this process; prints "first" and "warm" lines,
// then the bytes on disk of the files kept in undo/ after the first (its log
// left out) and of the history before it.
// The runtime folder is made first, its history files created as by an
// earlier game (so the first game empties files that are there) unless the
// folder is to be fresh; played: each holds something and a save is on disk.
// Only then does the tables' mapping start, as at the title. title_ms: how
// long the player looks at the title and the MENU first.
static int child(int title_ms, int fresh, int played = 0)
{
    std::string root = enter_scratch_runtime();
    int ok = fresh || empty_history_files() == 0;
    long long history = 0;
    if (played) {
        const long long others = disk_bytes("data", 0);
        disk_bytes("data", 1);
        bench_sync_here();  // on disk, as a played folder's history is
        history = disk_bytes("data", 0) - others;
        SaveId id;
        ok &= platform_make_folder("save") == 0 && new_save_id(&id) == 0 && write_save_id_file(id) == 0;
    }
    prepare_world_memory();
    if (title_ms > 0)
        usleep(title_ms * 1000);
    platform_seed_rand(1);
    double first[PHASES], warm[PHASES];
    ok &= run_once(first);
    const long long log = platform_file_size("undo/kept.dat");
    const long long kept = played ? disk_bytes("undo", 0) - (log > 0 ? log : 0) : 0;
    ok &= run_once(warm);
    leave_scratch_runtime(root);
    for (const double *ms : {first, warm}) {
        for (int p = 0; p < PHASES; ++p)
            std::printf("%.3f ", ms[p]);
        std::printf("\n");
    }
    std::printf("%lld %lld\n", kept, history);
    return ok ? 0 : 1;
}

// A fresh process of this program in child mode; fills first and warm, and
// the bytes kept in undo/ and those the history held.
static int spawn(const char *arg, int plain, double *first, double *warm, double *bytes)
{
    pid_t pid = -1;
    FILE *f = bench_child_start(arg, plain, &pid);
    int got = 0;
    for (int p = 0; f && p < PHASES; ++p)
        got += std::fscanf(f, "%lf", &first[p]);
    for (int p = 0; f && p < PHASES; ++p)
        got += std::fscanf(f, "%lf", &warm[p]);
    for (int i = 0; f && i < 2; ++i)
        got += std::fscanf(f, "%lf", &bytes[i]);
    return bench_child_end(f, pid) && got == 2 * PHASES + 2;
}

static double total(const double *ms)
{
    double s = 0;
    for (int p = 0; p < PHASES; ++p)
        s += ms[p];
    return s;
}

static double median(double *v, int n)
{
    std::sort(v, v + n);
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The child modes of the paths, in their order.
enum { FAST, PLAIN, TITLE, FRESH, SAVED, PATHS };
static const char *const path_args[PATHS] = {"--child", "--child", "--child-title", "--child-fresh", "--child-saved"};

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return child(0, 0);
    if (argc > 1 && std::strcmp(argv[1], "--child-title") == 0)
        return child(TITLE_MS, 0);
    if (argc > 1 && std::strcmp(argv[1], "--child-fresh") == 0)
        return child(0, 1);
    if (argc > 1 && std::strcmp(argv[1], "--child-saved") == 0)
        return child(0, 0, 1);

    double first[PATHS][ROUNDS][PHASES], warm[PATHS][ROUNDS][PHASES], bytes[2] = {};
    int ok = 1;
    for (int r = 0; r < ROUNDS; ++r)
        for (int j = 0; j < PATHS; ++j) {  // each round from another path: see save_load.cpp
            int path = (r + j) % PATHS;
            double b[2];
            ok &= spawn(path_args[path], path == PLAIN, first[path][r], warm[path][r], b);
            if (path == SAVED)
                std::copy(b, b + 2, bytes);
        }
    if (!ok) {
        std::printf("new game: a run FAILED\n");
        return 1;
    }

    std::printf("new game, hard start, %d fresh processes per path, medians (ms)\n", ROUNDS);
    std::printf("  %-32s %10s %10s %12s %12s\n", "first in the process", "plain", "fast", "fresh folder",
                "played+save");
    for (int p = 0; p < PHASES; ++p) {
        double v[PATHS][ROUNDS];
        for (int path = 0; path < PATHS; ++path)
            for (int r = 0; r < ROUNDS; ++r)
                v[path][r] = first[path][r][p];
        std::printf("  %-32s %10.1f %10.1f %12.1f %12.1f\n", phase_names[p], median(v[PLAIN], ROUNDS),
                    median(v[FAST], ROUNDS), median(v[FRESH], ROUNDS), median(v[SAVED], ROUNDS));
    }
    double tf[PATHS][ROUNDS], tw[PATHS][ROUNDS], worst[PATHS] = {}, worst_w[PATHS] = {};
    for (int path = 0; path < PATHS; ++path)
        for (int r = 0; r < ROUNDS; ++r) {
            tf[path][r] = total(first[path][r]);
            tw[path][r] = total(warm[path][r]);
            worst[path] = std::max(worst[path], tf[path][r]);
            worst_w[path] = std::max(worst_w[path], tw[path][r]);
        }
    double mf_plain = median(tf[PLAIN], ROUNDS), mf_fast = median(tf[FAST], ROUNDS);
    double mf_title = median(tf[TITLE], ROUNDS), mf_fresh = median(tf[FRESH], ROUNDS);
    double mf_saved = median(tf[SAVED], ROUNDS);
    double mw_plain = median(tw[PLAIN], ROUNDS), mw_fast = median(tw[FAST], ROUNDS);
    std::printf("  %-32s %10.1f %10.1f %12.1f %12.1f\n", "total", mf_plain, mf_fast, mf_fresh, mf_saved);
    std::printf("new game, first in a fresh process, clicked at once: median %.0f ms, worst %.0f ms (plain path: "
                "median %.0f ms, worst %.0f ms; %.1fx); goal <= 1000 ms\n",
                mf_fast, worst[FAST], mf_plain, worst[PLAIN], mf_plain / mf_fast);
    std::printf("new game, first in a fresh process, after %d ms at the title and MENU: median %.0f ms, worst %.0f ms "
                "(%.1fx the plain path); goal <= 1000 ms\n",
                (int)TITLE_MS, mf_title, worst[TITLE], mf_plain / mf_title);
    std::printf("new game, first in a fresh folder (no history files yet), clicked at once: median %.0f ms, worst "
                "%.0f ms\n",
                mf_fresh, worst[FRESH]);
    std::printf("new game, warm (second in the process): median %.0f ms, worst %.0f ms (plain path: median %.0f ms, "
                "worst %.0f ms); goal <= 500 ms\n",
                mw_fast, worst_w[FAST], mw_plain, worst_w[PLAIN]);
    std::printf("new game over a played folder with a save on disk (its %d history files each holding an entry, "
                "kept in undo/), clicked at once: median %.0f ms, worst %.0f ms; goal <= 1000 ms\n",
                (int)HISTORY_FILES_EMPTIED, mf_saved, worst[SAVED]);
    std::printf("undo/ on disk after it, its log left out: %.1f MB, for %.1f MB the history held: %.2f copies "
                "(goal <= 1)\n",
                bytes[0] / 1e6, bytes[1] / 1e6, bytes[1] > 0 ? bytes[0] / bytes[1] : 0.0);
    return 0;
}
