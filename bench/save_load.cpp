// save_game_files and load_game_files on a full world, against a plain
// sequential write and read of the same number of bytes in the same run, and
// the program's peak memory against the size of the saved world.
// Both writes are synced to the disk. The load is timed in a fresh process,
// as the player's first load is (its tables mapped in the background from
// start-up, the player clicking at once), the plain path
// (KORI_TEST_PLAIN_MEMORY=1) alternating with it; the plain read follows in
// the same process. The load on tables already touched is shown too, and the
// load in a fresh process kept to two cores and to one, as on smaller machines.
// Runs in a temporary folder so no real save set is touched.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "bench/bench.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "core/save_ranges.h"
#include "core/world.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

static const double set_bytes = 4 + 8 + 160 + 6964 + 6400 + 104460 + 90627490.0 + 96019632.0 + 488872800.0 + 6400 +
                                177671001.0;

// <chrono> does not build with the CP932 execution charset.
static double now()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

static double seconds_since(double t0)
{
    return now() - t0;
}

// The plain side moves the same bytes between the same world memory and one
// file, in a few large sequential transfers.
struct Span {
    void *data;
    size_t size;
};

static const Span world_spans[] = {
    {high_school_runners, sizeof high_school_runners},
    {high_schools, sizeof high_schools},
    {university_runners, sizeof university_runners},
    {last_race_university_runners, sizeof last_race_university_runners},
    {hs_race_runners, sizeof hs_race_runners},
    {university_runner_hs_careers, sizeof university_runner_hs_careers},
    {hs_race_schools, sizeof hs_race_schools},
    {universities, sizeof universities},
    {last_race_universities, sizeof last_race_universities},
    {race_runners_new_year, sizeof race_runners_new_year},
};

// Runs the plain transfer of `bytes` bytes; returns the seconds taken or -1.
// writing 1: one fwrite a table, then the sync; 2: the same through the
// save's own writer, which starts the disk writing as it goes.
static double plain_transfer(const char *name, double bytes, int writing)
{
    double t0 = now();
    FILE *f = std::fopen(name, writing ? "wb" : "rb");
    double left = bytes;
    for (const Span &r : world_spans) {
        if (!f || left <= 0)
            break;
        size_t n = left < r.size ? (size_t)left : r.size;
        size_t done = writing == 2   ? platform_write_to_disk(f, r.data, n) == 0
                      : writing == 1 ? std::fwrite(r.data, n, 1, f)
                                     : std::fread(r.data, n, 1, f);
        if (done != 1)
            break;
        left -= n;
    }
    if (writing && f && left <= 0 && platform_sync_file(f) != 0)
        left = 1;
    if (!f || std::fclose(f) != 0 || left > 0)
        return -1;
    return seconds_since(t0);
}

static double median(const double *t, int n)
{
    double v[16];
    std::copy(t, t + n, v);
    std::sort(v, v + n);
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

static double peak_bytes(int who)
{
    struct rusage ru;
    getrusage(who, &ru);
    return ru.ru_maxrss * 1024.0;
}

// Keeps this process to its first `cores` cores, as on a smaller machine;
// false when it cannot.
static bool keep_to_cores(int cores)
{
    cpu_set_t all, few;
    if (sched_getaffinity(0, sizeof all, &all) != 0 || CPU_COUNT(&all) < cores)
        return false;
    CPU_ZERO(&few);
    for (int c = 0, n = 0; c < CPU_SETSIZE && n < cores; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &few);
            ++n;
        }
    return sched_setaffinity(0, sizeof few, &few) == 0;
}

// Child: a fresh process loads the set in the current folder, then reads the
// plain file; prints "load_s read_s peak_bytes ok". cores > 0: on that many
// cores only (the load's reads are shared among the cores there are).
static int load_child(int title_ms, int cores = 0)
{
    if (cores > 0 && !keep_to_cores(cores)) {
        std::printf("-1 -1 0 1\n");  // not measured: the machine has fewer
        return 0;
    }
    prepare_world_memory();  // as start-up does
    if (title_ms > 0)
        usleep(title_ms * 1000);
    double t0 = now();
    int ok = load_game_files(nullptr) == SAVE_OK;
    double t_load = seconds_since(t0);
    double t_read = plain_transfer("save/plain.bin", set_bytes, 0);
    std::printf("%.6f %.6f %.0f %d\n", t_load, t_read, peak_bytes(RUSAGE_SELF), ok);
    return 0;
}

// Child: a fresh process, its tables' mapping started as at start-up, reads
// the plain file at once: the plain read that pays the same first touch as
// the load clicked at once. Prints "read_s 0 peak_bytes 1".
static int read_child()
{
    prepare_world_memory();
    double t0 = now();
    wait_for_world_memory();
    double t_read = plain_transfer("save/plain.bin", set_bytes, 0);
    std::printf("%.6f 0 %.0f %d\n", t_read < 0 ? -1 : seconds_since(t0), peak_bytes(RUSAGE_SELF), t_read >= 0);
    return 0;
}

struct ChildLoad {
    double load, read, peak;
    int ok;
};

// path 0: at once, 1: plain path, 2: after the title's look, 3: the plain
// read alone at once, 4 and 5: after the title's look on two cores and on one.
enum { LOAD_PATHS = 6 };
static ChildLoad spawn_load(int path)
{
    static const char *const args[LOAD_PATHS] = {"--load-child", "--load-child", "--load-child-title", "--read-child",
                                                 "--load-child-title-2", "--load-child-title-1"};
    ChildLoad r = {-1, -1, 0, 0};
    pid_t pid = -1;
    FILE *f = bench_child_start(args[path], path == 1, &pid);
    int got = f ? std::fscanf(f, "%lf %lf %lf %d", &r.load, &r.read, &r.peak, &r.ok) : 0;
    if (!bench_child_end(f, pid) || got != 4)
        r.ok = 0;
    return r;
}

static void touch_world()
{
    std::memset(high_school_runners, 0, sizeof high_school_runners);
    std::memset(high_schools, 0, sizeof high_schools);
    std::memset(university_runners, 0, sizeof university_runners);
    std::memset(last_race_university_runners, 0, sizeof last_race_university_runners);
    std::memset(hs_race_runners, 0, sizeof hs_race_runners);
    std::memset(university_runner_hs_careers, 0, sizeof university_runner_hs_careers);
    std::memset(hs_race_schools, 0, sizeof hs_race_schools);
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
    current_year = 2;
    current_month = 4;
    current_day = 5;
    league_division[0] = 1;
    make_world_loadable();
}

int main(int argc, char **argv)
{
    // The shortest look at the title and the MENU: a key and つづきから.
    enum { TITLE_MS = 1000 };
    if (argc > 1 && std::strcmp(argv[1], "--load-child") == 0)
        return load_child(0);
    if (argc > 1 && std::strcmp(argv[1], "--load-child-title") == 0)
        return load_child(TITLE_MS);
    if (argc > 1 && std::strcmp(argv[1], "--read-child") == 0)
        return read_child();
    if (argc > 1 && std::strcmp(argv[1], "--load-child-title-2") == 0)
        return load_child(TITLE_MS, 2);
    if (argc > 1 && std::strcmp(argv[1], "--load-child-title-1") == 0)
        return load_child(TITLE_MS, 1);
    std::string dir = (fs::temp_directory_path() / "kori_bench_XXXXXX").string();
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0)
        return 1;
    fs::create_directory("save");
    fs::create_directory("settei");
    touch_world();
    const double mb = set_bytes / 1e6;

    // Warm-up: both sides then replace files that already exist. Then
    // alternating rounds, each side timed after the other's dirty pages are
    // flushed; the medians are reported.
    save_game_files(nullptr);
    plain_transfer("save/plain.bin", set_bytes, 1);
    enum { ROUNDS = 5 };
    double t_save_r[ROUNDS], t_write_r[ROUNDS], t_stream_r[ROUNDS], t_load_r[ROUNDS], t_read_r[ROUNDS];
    double fresh_load[LOAD_PATHS][ROUNDS], fresh_read[LOAD_PATHS][ROUNDS], fresh_peak = 0;
    int saved = SAVE_OK, loaded = SAVE_OK;
    for (int k = 0; k < ROUNDS; k++) {
        bench_sync_here();
        double t0 = now();
        if (save_game_files(nullptr) != SAVE_OK)
            saved = SAVE_FAILED;
        t_save_r[k] = seconds_since(t0);
        bench_sync_here();
        t_write_r[k] = plain_transfer("save/plain.bin", set_bytes, 1);
        bench_sync_here();
        t_stream_r[k] = plain_transfer("save/plain.bin", set_bytes, 2);
        bench_sync_here();
        // Each round starts from another path: what the previous child left
        // free (small or huge pages) must not favour one path.
        for (int j = 0; j < LOAD_PATHS; j++) {
            int path = (k + j) % LOAD_PATHS;
            ChildLoad c = spawn_load(path);
            if (!c.ok)
                loaded = SAVE_FAILED;
            fresh_load[path][k] = c.load;
            fresh_read[path][k] = c.read;
            if (path != 1)
                fresh_peak = std::max(fresh_peak, c.peak);
        }
        t0 = now();
        if (load_game_files(nullptr) != SAVE_OK)
            loaded = SAVE_FAILED;
        t_load_r[k] = seconds_since(t0);
        t_read_r[k] = plain_transfer("save/plain.bin", set_bytes, 0);
    }
    double t_save = median(t_save_r, ROUNDS), t_plain_write = median(t_write_r, ROUNDS);
    double t_stream = median(t_stream_r, ROUNDS);
    double t_load = median(t_load_r, ROUNDS), t_plain_read = median(t_read_r, ROUNDS);
    double f_load = median(fresh_load[0], ROUNDS), f_read = median(fresh_read[0], ROUNDS);
    double p_load = median(fresh_load[1], ROUNDS), p_read = median(fresh_read[1], ROUNDS);
    double worst_load = *std::max_element(fresh_load[0], fresh_load[0] + ROUNDS);
    double w_load = median(fresh_load[2], ROUNDS), w_read = median(fresh_read[2], ROUNDS);
    double r_fresh = median(fresh_load[3], ROUNDS);
    double few_load[2] = {median(fresh_load[4], ROUNDS), median(fresh_load[5], ROUNDS)};
    double few_read[2] = {median(fresh_read[4], ROUNDS), median(fresh_read[5], ROUNDS)};

    std::printf("save set: %.1f MB in 11 files; medians of %d rounds\n", mb, ROUNDS);
    std::printf("save_game_files (synced): %s, %.3f s, %.0f MB/s; plain synced write %.3f s, %.0f MB/s; ratio %.2f "
                "(goal >= 0.8)\n",
                saved == SAVE_OK ? "ok" : "FAILED", t_save, mb / t_save, t_plain_write, mb / t_plain_write,
                t_plain_write / t_save);
    std::printf("plain synced write through the save's writer (disk writing started as it goes): %.3f s, %.0f MB/s; "
                "save_game_files at %.2f x its rate\n",
                t_stream, mb / t_stream, t_stream / t_save);
    std::printf("load_game_files, fresh process: %s, %.3f s (worst %.3f s), %.0f MB/s; plain read %.3f s, %.0f MB/s; "
                "ratio %.2f (goal >= 0.8)\n",
                loaded == SAVE_OK ? "ok" : "FAILED", f_load, worst_load, mb / f_load, f_read, mb / f_read,
                f_read / f_load);
    std::printf("load_game_files, fresh process: %.3f s; plain read in a fresh process, at once (the same first touch): "
                "%.3f s; ratio %.2f (goal >= 0.8)\n",
                f_load, r_fresh, r_fresh / f_load);
    std::printf("load_game_files, fresh process after %d ms at the title and MENU: %.3f s, %.0f MB/s; plain read "
                "%.3f s; ratio %.2f (goal >= 0.8)\n",
                (int)TITLE_MS, w_load, mb / w_load, w_read, w_read / w_load);
    for (int i = 0; i < 2; i++)
        if (few_load[i] < 0)
            std::printf("load_game_files on %d core%s: not measured, the machine has fewer\n", 2 - i, i ? "" : "s");
        else
            std::printf("load_game_files, fresh process after %d ms at the title and MENU, on %d core%s: %.3f s, "
                        "%.0f MB/s; plain read %.3f s; ratio %.2f\n",
                        (int)TITLE_MS, 2 - i, i ? "" : "s", few_load[i], mb / few_load[i], few_read[i],
                        few_read[i] / few_load[i]);
    std::printf("load_game_files, fresh process, plain path: %.3f s, %.0f MB/s; plain read %.3f s; ratio %.2f; "
                "fast path %.1fx quicker\n",
                p_load, mb / p_load, p_read, p_read / p_load, p_load / f_load);
    std::printf("load_game_files, tables already touched: %.3f s, %.0f MB/s; plain read %.3f s, %.0f MB/s; ratio %.2f\n",
                t_load, mb / t_load, t_plain_read, mb / t_plain_read, t_plain_read / t_load);
    double peak = std::max(peak_bytes(RUSAGE_SELF), fresh_peak);
    std::printf("peak memory: %.1f MB, %.3f x the saved world (goal <= 1.1)\n", peak / 1e6, peak / set_bytes);

    fs::current_path("/");
    fs::remove_all(dir);
    return saved == SAVE_OK && loaded == SAVE_OK ? 0 : 1;
}
