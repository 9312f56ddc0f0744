// save_game_files and load_game_files on a full world, against a plain
// sequential write and read of the same number of bytes in the same run, and
// the program's peak memory against the size of the saved world.
// Runs in a temporary folder so no real save set is touched.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "core/game_values.h"
#include "core/save_game.h"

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
static double plain_transfer(const char *name, double bytes, int writing)
{
    double t0 = now();
    FILE *f = std::fopen(name, writing ? "wb" : "rb");
    double left = bytes;
    for (const Span &r : world_spans) {
        if (!f || left <= 0)
            break;
        size_t n = left < r.size ? (size_t)left : r.size;
        size_t done = writing ? std::fwrite(r.data, n, 1, f) : std::fread(r.data, n, 1, f);
        if (done != 1)
            break;
        left -= n;
    }
    if (!f || std::fclose(f) != 0 || left > 0)
        return -1;
    return seconds_since(t0);
}

static double median3(const double *t)
{
    double a = t[0], b = t[1], c = t[2];
    return a > b ? (b > c ? b : (a > c ? c : a)) : (a > c ? a : (b > c ? c : b));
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
}

int main()
{
    std::string dir = (fs::temp_directory_path() / "kori_bench_XXXXXX").string();
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0)
        return 1;
    fs::create_directory("save");
    fs::create_directory("settei");
    touch_world();
    const double mb = set_bytes / 1e6;

    // Warm-up: both sides then replace files that already exist. Then three
    // alternating rounds, each side timed after the other's dirty pages are
    // flushed; the medians are reported.
    save_game_files(nullptr);
    plain_transfer("save/plain.bin", set_bytes, 1);
    enum { ROUNDS = 3 };
    double t_save_r[ROUNDS], t_write_r[ROUNDS], t_load_r[ROUNDS], t_read_r[ROUNDS];
    int saved = SAVE_OK, loaded = SAVE_OK;
    for (int k = 0; k < ROUNDS; k++) {
        sync();
        double t0 = now();
        if (save_game_files(nullptr) != SAVE_OK)
            saved = SAVE_FAILED;
        t_save_r[k] = seconds_since(t0);
        sync();
        t_write_r[k] = plain_transfer("save/plain.bin", set_bytes, 1);
        sync();
        t0 = now();
        if (load_game_files(nullptr) != SAVE_OK)
            loaded = SAVE_FAILED;
        t_load_r[k] = seconds_since(t0);
        t_read_r[k] = plain_transfer("save/plain.bin", set_bytes, 0);
    }
    double t_save = median3(t_save_r), t_plain_write = median3(t_write_r);
    double t_load = median3(t_load_r), t_plain_read = median3(t_read_r);

    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    double peak = ru.ru_maxrss * 1024.0;

    std::printf("save set: %.1f MB in 11 files\n", mb);
    std::printf("save_game_files: %s, %.3f s, %.0f MB/s; plain write %.3f s, %.0f MB/s; ratio %.2f (goal >= 0.8)\n",
                saved == SAVE_OK ? "ok" : "FAILED", t_save, mb / t_save, t_plain_write, mb / t_plain_write,
                t_plain_write / t_save);
    std::printf("load_game_files: %s, %.3f s, %.0f MB/s; plain read %.3f s, %.0f MB/s; ratio %.2f (goal >= 0.8)\n",
                loaded == SAVE_OK ? "ok" : "FAILED", t_load, mb / t_load, t_plain_read, mb / t_plain_read,
                t_plain_read / t_load);
    std::printf("peak memory: %.1f MB, %.3f x the saved world (goal <= 1.1)\n", peak / 1e6, peak / set_bytes);

    fs::current_path("/");
    fs::remove_all(dir);
    return saved == SAVE_OK && loaded == SAVE_OK ? 0 : 1;
}
