// The save set commits as one. A child process is stopped at every sync,
// rename and removal of a commit (and of the recovery that follows it); the
// next start-up's recovery then shows the whole old set or the whole new one,
// byte for byte, and leaves no temporary or marker behind. First on a set of
// small files standing in for the eleven, then once on the real save set.
// Also: files of fixed-size records realigned before an append, and the
// save's writer that hands large data to the disk piece by piece.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "season/graduates.h"
#include "season/weather.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

static int stop_at = -1;

static void stop_here(int point)
{
    if (point == stop_at)
        _exit(0);  // as abrupt as a kill: no buffers flushed, no destructors
}

static void put_text(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

static std::string get_text(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return "<missing>";
    std::string s;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

// Runs fn in a child that stops at probe point `point`; 1 when the child
// stopped there, 0 when it ran to its end.
template <typename Fn>
static int run_child_stopping_at(int point, Fn fn)
{
    pid_t pid = fork_alone();
    if (pid == 0) {
        stop_at = point;
        file_set_probe = stop_here;
        fn();
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

static const char* const small_names[] = {"a/one.dat", "a/two.dat", "b/three.dat", "a/four.dat"};
enum { SMALL = 4 };

static void lay_small_set()
{
    fs::remove_all("a");
    fs::remove_all("b");
    fs::create_directories("a");
    fs::create_directories("b");
    for (int i = 0; i < SMALL; ++i) {
        put_text(small_names[i], "old " + std::to_string(i));
        put_text(std::string(small_names[i]) + ".tmp", "new " + std::to_string(i) + " longer");
    }
}

// "old", "new" or "mixed".
static std::string small_state()
{
    int olds = 0, news = 0;
    for (int i = 0; i < SMALL; ++i) {
        std::string t = get_text(small_names[i]);
        olds += t == "old " + std::to_string(i);
        news += t == "new " + std::to_string(i) + " longer";
    }
    return olds == SMALL ? "old" : news == SMALL ? "new" : "mixed";
}

static int leftovers()
{
    int n = 0;
    for (int i = 0; i < SMALL; ++i)
        n += platform_file_exists((std::string(small_names[i]) + ".tmp").c_str());
    return n + platform_file_exists("a/marker") + platform_file_exists("a/marker.tmp");
}

static void test_small_set_stopped_everywhere()
{
    int stops = 0;
    for (int point = 0; point < 64; ++point) {
        lay_small_set();
        int stopped = run_child_stopping_at(point, [] { commit_file_set(small_names, SMALL, "a/marker"); });
        if (!stopped)
            break;  // the commit ran to its end before this point
        ++stops;
        int marker = platform_file_exists("a/marker");
        // The recovery itself may be stopped too: run it stopped at each of
        // its points, then once in full, as repeated start-ups would.
        for (int again = 0; again < 8 && run_child_stopping_at(again, [] {
                                             recover_file_set(small_names, SMALL, "a/marker");
                                         });
             ++again) {
        }
        recover_file_set(small_names, SMALL, "a/marker");
        std::string state = small_state();
        CHECK(state != "mixed");
        if (marker || point <= 1)  // stopped after the commit, or before the marker stood
            CHECK(state == (marker ? "new" : "old"));
        CHECK_EQ(leftovers(), 0);
    }
    CHECK(stops >= 9);  // marker and its folder, four renames, two folder syncs, the removal

    lay_small_set();
    CHECK_EQ(commit_file_set(small_names, SMALL, "a/marker"), FILE_SET_DONE);
    CHECK(small_state() == "new");
    CHECK_EQ(leftovers(), 0);
}

static void test_recovery_cases()
{
    // Temporaries without a marker: a save that never committed.
    lay_small_set();
    CHECK_EQ(recover_file_set(small_names, SMALL, "a/marker"), FILE_SET_KEPT);
    CHECK(small_state() == "old");
    CHECK_EQ(leftovers(), 0);

    // A marker naming another set is not followed.
    lay_small_set();
    put_text("a/marker", "a/one.dat\nsave/other.dat\n");
    CHECK_EQ(recover_file_set(small_names, SMALL, "a/marker"), FILE_SET_KEPT);
    CHECK(small_state() == "old");
    CHECK_EQ(leftovers(), 0);

    // A marker cut short (it can only be its temporary) is dropped.
    lay_small_set();
    put_text("a/marker.tmp", "a/one.dat\na/tw");
    recover_file_set(small_names, SMALL, "a/marker");
    CHECK(small_state() == "old");
    CHECK_EQ(leftovers(), 0);
}

// The real set: a year-1 save, then a year-3 save stopped at the rename of
// save.dat, the last of the set, finished by the recovery. (The small set
// above is stopped at every point.)
static void test_real_save_set()
{
    make_world_loadable();
    current_year = 1;
    current_month = 4;
    current_day = 5;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    CHECK(!platform_file_exists(SAVE_COMMIT_MARKER));

    // Points 0-1 write the marker; 2.. are the eleven renames in set order
    // (six position files, save5, save4, save3, save2, save.dat).
    struct Stop {
        int point;
        int year;
    };
    for (Stop stop : {Stop{2 + 10, 3}}) {
        current_year = stop.year;
        CHECK(run_child_stopping_at(stop.point, [] { save_game_files(nullptr); }));
        CHECK(platform_file_exists(SAVE_COMMIT_MARKER));
        current_year = 99;  // whatever is in memory must not matter
        CHECK_EQ(recover_save_set(), FILE_SET_DONE);
        CHECK_EQ(load_game_files(nullptr), SAVE_OK);
        CHECK_EQ(current_year, stop.year);
        CHECK(!platform_file_exists(SAVE_COMMIT_MARKER));
        CHECK(!platform_file_exists("save/save.dat.tmp"));
    }

    // Stopped while the temporaries were still being written: no marker, so
    // the start-up removes the temporaries and the last whole set loads.
    put_text("save/save5.dat.tmp", "half");
    put_text("save/save.dat.tmp", "half");
    current_year = 99;
    CHECK_EQ(recover_save_set(), FILE_SET_KEPT);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(current_year, 3);
    CHECK(!platform_file_exists("save/save5.dat.tmp"));
    CHECK(!platform_file_exists("save/save.dat.tmp"));
}

// A misaligned file of fixed-size records is cut back to whole records before
// the next append; the records before it stay as they were.
static void test_append_realigns()
{
    // Weather log (20-byte records).
    int rec[5] = {1, 4, 5, 2, 3};
    FILE* f = std::fopen(WEATHER_LOG_FILE, "wb");
    std::fwrite(rec, sizeof rec, 1, f);
    std::fwrite("xyz", 1, 3, f);
    std::fclose(f);
    current_year = 1;
    current_month = 4;
    current_day = 15;
    CHECK_EQ(append_weather_log(), 0);
    std::string log = get_text(WEATHER_LOG_FILE);
    CHECK_EQ((long)log.size(), 40L);
    CHECK(std::memcmp(log.data(), rec, sizeof rec) == 0);

    // A chronicle (113-byte records).
    const char* path = "data/kako/nenpyou_inkare.dat";
    put_text(path, std::string(113, 'a') + "12345");
    chronicle_entry(path, "%s", "line");
    std::string c = get_text(path);
    CHECK_EQ((long)c.size(), 113L * 3);  // the entry and its blank line
    CHECK(c.compare(0, 113, std::string(113, 'a')) == 0);

    // A winners file (25-byte records).
    const char* winners = "data/kako/ekiden01/rekidaiyuushou.dat";
    put_text(winners, std::string(25, 'w') + "ab");
    FILE* w = open_record_append(winners, 25);
    CHECK(w != nullptr);
    if (w) {
        std::fwrite("0123456789012345678901234", 1, 25, w);
        std::fclose(w);
    }
    CHECK_EQ((long)get_text(winners).size(), 50L);

    // The graduates file: whole records before the next year's graduates.
    const char* grads = "data/r/r.dat";
    put_text(grads, "partial");
    CHECK(append_graduates(grads));
    CHECK_EQ((long)(platform_file_size(grads) % (long long)sizeof(GraduateRecord)), 0L);
}

// Data larger than the writer's pieces, and not a multiple of them, lands
// whole and in order, synced for real; a file open for reading fails.
static void test_streamed_write()
{
    static unsigned char data[(8 << 20) * 2 + 12345];
    for (size_t i = 0; i < sizeof data; i++)
        data[i] = (unsigned char)(i * 7 + (i >> 20));
    FILE *f = std::fopen("streamed.bin", "wb");
    CHECK(f != nullptr);
    if (!f)
        return;
    CHECK_EQ(std::fwrite("head", 4, 1, f), 1u);  // a small write first: the pieces start mid-buffer
    CHECK_EQ(platform_write_to_disk(f, data, sizeof data), 0);
    CHECK_EQ(platform_sync_file(f), 0);
    CHECK_EQ(std::fclose(f), 0);
    std::string got;
    CHECK(read_file("streamed.bin", got));
    CHECK_EQ(got.size(), sizeof data + 4);
    CHECK(got.size() == sizeof data + 4 && got.compare(0, 4, "head") == 0 &&
          std::memcmp(got.data() + 4, data, sizeof data) == 0);
    f = std::fopen("streamed.bin", "rb");
    CHECK_EQ(platform_write_to_disk(f, data, sizeof data), -1);
    if (f)
        std::fclose(f);
    CHECK_EQ(platform_write_to_disk(nullptr, data, 1), -1);
    std::remove("streamed.bin");
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    // The small sets are synced for real; the 850 MB set is not, as in every
    // other test (a stopped process loses nothing the page cache holds).
    unsetenv("KORI_TEST_NO_SYNC");
    test_small_set_stopped_everywhere();
    test_recovery_cases();
    test_append_realigns();
    test_streamed_write();
    setenv("KORI_TEST_NO_SYNC", "1", 1);
    test_real_save_set();
    return check_summary();
}
