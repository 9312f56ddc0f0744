// A power cut under the game at any instant of a play, a save, a new game
// or a put-back, then a continue: data/ must hold the latest committed
// save's history byte for byte.
//
// The power cut is modelled, not made: this program is linked with the
// file calls below wrapped (see CMakeLists.txt), so it knows what the game
// made durable and when. fsync/fdatasync make a file's bytes durable;
// syncfs/sync everything. At the instant of the cut the folder is made
// what the disk could hold afterwards, in the case that is worst for the
// journal: every history file and every name as the game left them (their
// writes and renames reached the disk on their own), but each file in
// undo/ only as it was last made durable (undo/kept.dat cut back to its
// last synced bytes, a copy never synced empty, a history file moved or
// linked there as its bytes were at the last sync that reached it: a
// yearbook the play grew holds only what the save had). A new run then
// continues the save on disk over that folder.
//
// Each scenario runs once per instant in a child (fork_alone) on its own
// copy of a prepared folder; the child cuts at its instant and ends, the
// parent continues the folder it left and compares. The instants are every
// step the journal probes (undo_probe, the save set's file_set_probe), and
// the end of every rename, close, cut and removal the game's code makes on
// the main thread.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "menu/history_files.h"
#include "platform/platform.h"
#include "season/weather.h"
#include "tests/check.h"
#include "tests/history_tree.h"
#include "tests/read_file.h"
#include "tests/undo_play_fixture.h"

namespace fs = std::filesystem;

// ---- what reached the disk -----------------------------------------------

extern "C" {
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_syncfs(int fd);
void __real_sync();
int __real_rename(const char* from, const char* to);
int __real_fclose(FILE* f);
int __real_close(int fd);
int __real_ftruncate(int fd, off_t size);
int __real_unlink(const char* path);
}

// A file's bytes as last made durable, by inode; files durable as they
// stand by inode and modification time (a file not changed since).
static std::map<ino_t, std::string> s_durable_bytes;
static std::set<std::pair<ino_t, long long>> s_durable_as_is;
// Set while this program itself touches files inside a wrapper.
static int s_busy;
static int s_tracking;

static long long mtime_ns(const struct stat& st)
{
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

static bool under_undo(const std::string& rel)
{
    return rel.rfind("undo/", 0) == 0;
}

// A file whose durable bytes are kept: one in undo/, or a history file that
// may be moved or linked there.
static bool bytes_tracked(const std::string& rel)
{
    return under_undo(rel) || rel.rfind("data/", 0) == 0;
}

// Everything under the folder is durable as it stands now (a syncfs).
static void all_durable()
{
    s_busy = 1;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(".", ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat st;
        if (lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        s_durable_as_is.insert({st.st_ino, mtime_ns(st)});
        const std::string rel = it->path().lexically_relative(".").string();
        std::string bytes;
        if (bytes_tracked(rel) && read_file(it->path().string(), bytes))
            s_durable_bytes[st.st_ino] = bytes;
    }
    s_busy = 0;
}

static void fd_durable(int fd)
{
    struct stat st;
    if (!s_tracking || s_busy || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    s_busy = 1;
    char proc[48];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    std::string bytes;
    if (read_file(proc, bytes))
        s_durable_bytes[st.st_ino] = bytes;
    s_durable_as_is.insert({st.st_ino, mtime_ns(st)});
    s_busy = 0;
}

static void instant(const char* what, const char* name);
static void mark();

// Nothing is really synced: the disk under the test is never cut.
extern "C" int __wrap_fsync(int fd)
{
    mark();
    fd_durable(fd);
    return 0;
}
extern "C" int __wrap_fdatasync(int fd)
{
    mark();
    fd_durable(fd);
    return 0;
}
extern "C" int __wrap_syncfs(int)
{
    mark();
    if (s_tracking && !s_busy)
        all_durable();
    return 0;
}
extern "C" void __wrap_sync()
{
    mark();
    if (s_tracking && !s_busy)
        all_durable();
}
extern "C" int __wrap_rename(const char* from, const char* to)
{
    const int r = __real_rename(from, to);
    instant("renamed to", to);
    return r;
}
extern "C" int __wrap_fclose(FILE* f)
{
    const int r = __real_fclose(f);
    instant("closed a file", "");
    return r;
}
extern "C" int __wrap_close(int fd)
{
    const int r = __real_close(fd);
    instant("closed a descriptor", "");
    return r;
}
extern "C" int __wrap_ftruncate(int fd, off_t size)
{
    const int r = __real_ftruncate(fd, size);
    instant("cut a file", "");
    return r;
}
extern "C" int __wrap_unlink(const char* path)
{
    const int r = __real_unlink(path);
    instant("removed", path);
    return r;
}

// ---- the cut ---------------------------------------------------------------

// What the disk holds of the file at path in undo/ after the power went: its
// bytes as last made durable (*as_is when that is what it holds now).
static std::string durable_part(const std::string& path, const struct stat& st, bool* as_is)
{
    std::string now;
    auto durable = s_durable_bytes.find(st.st_ino);
    if (durable != s_durable_bytes.end()) {
        *as_is = read_file(path, now) && now == durable->second;
        return durable->second;
    }
    *as_is = s_durable_as_is.count({st.st_ino, mtime_ns(st)}) > 0;
    return std::string();  // never synced: its blocks never reached the disk
}

static std::string s_top;         // the folder of the prepared folders and the cuts
static std::set<int> s_cut_at;    // the instants to cut at
static std::map<int, std::string> s_cut_notes;
static int s_instants;            // instants met so far
static int s_counting;            // instants count now

static std::string cut_folder(int n)
{
    return s_top + "/cut" + std::to_string(n);
}

// The folder as the disk would hold it, were the power cut now, copied to
// cut_folder(n): every name and history file as it stands, each file in
// undo/ as it was last made durable. What the remover thread frees in
// undo.trash/ meanwhile is left out: no continue reads it.
static void take_cut(int n)
{
    const std::string to = cut_folder(n);
    std::error_code ec;
    fs::create_directories(to, ec);
    for (const auto& e : fs::directory_iterator(".")) {
        const std::string name = e.path().filename().string();
        if (name == "undo.trash")
            continue;
        fs::copy(e.path(), to + "/" + name, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (ec) {
            std::fprintf(stderr, "copying %s: %s\n", name.c_str(), ec.message().c_str());
            std::abort();
        }
    }
    for (auto it = fs::recursive_directory_iterator("undo", ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat st;
        if (lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        bool as_is = false;
        const std::string left = durable_part(it->path().string(), st, &as_is);
        if (!as_is) {
            FILE* f = std::fopen((to + "/" + it->path().lexically_normal().string()).c_str(), "wb");
            if (!f || (left.size() && std::fwrite(left.data(), left.size(), 1, f) != 1))
                std::abort();
            __real_fclose(f);
        }
    }
}

static bool main_thread()
{
    return syscall(SYS_gettid) == getpid();
}

static void instant(const char* what, const char* name)
{
    if (!s_counting || s_busy || !main_thread())
        return;
    if (!s_cut_at.count(++s_instants))
        return;
    s_busy = 1;
    take_cut(s_instants);
    s_cut_notes[s_instants] = std::string(what) + (name[0] ? " " : "") + name;
    s_busy = 0;
}

// The journal's own steps met in a run, as instants: the cuts of a long
// run are taken around them.
static std::set<int> s_marks;

static void mark()
{
    if (s_counting && !s_busy && main_thread())
        s_marks.insert(s_instants + 1);
}

static void journal_step()
{
    mark();
    instant("a step of the journal", "");
}

// ---- the scenarios -------------------------------------------------------

// A turn of play as the game writes it: the chronicles and the weather log
// appended, a race's files written anew, a yearbook replaced and emptied, a
// race's first file made.
static void play_a_month()
{
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年10月駅伝");
    chronicle_entry(CHRONICLE_COACH_CAREER, "%s", "10月駅伝");
    CHECK_EQ(append_weather_log(), 0);
    write_whole(RACE_FILE, std::string(4000, 'b'));
    write_whole(YEARBOOK, std::string(226, 'z'));
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年11月駅伝");
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);
    write_whole(MADE, "made");
}

// A yearbook the play appends to (a year's races), then empties (the
// rollover's first-years) or writes anew, untold or told ahead by a step:
// the appended bytes need never reach the disk.
static void grow_yearbook()
{
    FILE* f = platform_open_file(YEARBOOK, "ab");
    CHECK(f != nullptr);
    if (f) {
        CHECK(std::fwrite(std::string(5000, 'g').data(), 5000, 1, f) == 1);
        CHECK_EQ(std::fclose(f), 0);
    }
}

static void grown_then_emptied()
{
    grow_yearbook();
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);
}

static void grown_then_replaced()
{
    grow_yearbook();
    write_whole(YEARBOOK, std::string(300, 'r'));
}

static void grown_then_emptied_ahead()
{
    grow_yearbook();
    UndoAheadStep step;
    CHECK_EQ(undo_keep_ahead(YEARBOOK, PLATFORM_CHANGE_EMPTIED), 0);
    CHECK_EQ(undo_ahead_on_disk(), 0);
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);
}

struct Scenario {
    const char* name;
    int long_run;          // minutes (a new game's emptying): run when asked for
    const char* base;      // the prepared folder it starts from
    void (*before)();      // not cut
    void (*counted)();     // cut at each of its instants
};

static void continue_run()
{
    CHECK_EQ(light_continue_game(), SAVE_OK);
}

static void new_game()
{
    new_run();
    undo_play_of_save_on_disk(1);
    CHECK(empty_history_files() >= 0);
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "1年4月");
}

static void nothing() {}

static void save_after_play()
{
    CHECK_EQ(light_continue_game(), SAVE_OK);
    play_a_month();
}

// The prepared folders: the season's save, and the same with a play after
// it never saved.
static Tree s_at_save;
static SaveId s_save_id;

static std::string folder(const char* name)
{
    return s_top + "/" + name;
}

static void copy_folder(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        std::fprintf(stderr, "copying %s: %s\n", from.c_str(), ec.message().c_str());
        std::abort();
    }
}

// Runs the scenario on a fresh copy of its folder, as a new run of the
// game there, a cut taken at each instant of cuts: the instants met.
static int run(const Scenario& s, const std::set<int>& cuts)
{
    const std::string work = folder("work");
    copy_folder(folder(s.base), work);
    CHECK_EQ(chdir(work.c_str()), 0);
    s_durable_bytes.clear();
    s_durable_as_is.clear();
    s_tracking = 1;
    all_durable();  // the folder as the last save and a clean start left it
    s.before();
    s_cut_at = cuts;
    s_cut_notes.clear();
    s_instants = 0;
    s_counting = 1;
    undo_probe = journal_step;
    file_set_probe = [](int) { journal_step(); };
    s.counted();
    undo_probe = nullptr;
    file_set_probe = nullptr;
    s_counting = 0;
    s_tracking = 0;
    platform_wait_for_removals();
    CHECK_EQ(chdir(s_top.c_str()), 0);
    return s_instants;
}

// The instants to cut at of total: every one of a short run; of a long one
// (a new game empties thousands of files) the first and last ones, some
// spread between and those around the journal's steps (marks), some thirty
// of them spread alike.
static std::set<int> chosen_instants(int total, const std::set<int>& marks)
{
    enum { EDGE = 10, SPREAD = 10, MARKS = 30 };
    std::set<int> at;
    for (int n = 1; n <= total; ++n)
        if (total <= 2 * EDGE + SPREAD || n <= EDGE || n > total - EDGE || n % (total / SPREAD) == 0)
            at.insert(n);
    const int every = (int)marks.size() / MARKS + 1;
    int k = 0;
    for (int m : marks)
        if (total <= 2 * EDGE + SPREAD || k++ % every == 0)
            for (int n = m - 1; n <= m + 1; ++n)
                if (n >= 1 && n <= total)
                    at.insert(n);
    return at;
}

// The scenario cut at its instants and continued: data/ the history of
// the save set standing in the folder (the season's, or played if another
// set was committed). Returns the instants cut at.
static int check_every_instant(const Scenario& s, const Tree* played = nullptr)
{
    s_marks.clear();
    const int total = run(s, {});
    const std::set<int> cuts = chosen_instants(total, s_marks);
    run(s, cuts);
    int failed = 0;
    for (int n : cuts) {
        const std::string cut = cut_folder(n);
        CHECK_EQ(chdir(cut.c_str()), 0);
        const int continued = light_continue_game();
        SaveId on_disk;
        const bool other = played && read_save_id(&on_disk) == 0 &&
                           std::memcmp(on_disk.bytes, s_save_id.bytes, SAVE_ID_BYTES) != 0;
        const Tree& want = other ? *played : s_at_save;
        const Tree now = data_tree();
        if ((continued != SAVE_OK || now != want) && failed++ < 5)
            std::fprintf(stderr, "%s: cut at instant %d (%s), the continue gave %d; data/ is not the %s save's:%s\n",
                         s.name, n, s_cut_notes[n].c_str(), continued, other ? "new" : "season's",
                         differences(want, now).c_str());
        platform_wait_for_removals();
        CHECK_EQ(chdir(s_top.c_str()), 0);
        std::error_code ec;
        fs::remove_all(cut, ec);
    }
    if (failed)
        std::fprintf(stderr, "%s: %d of %d cuts left another history\n", s.name, failed, (int)cuts.size());
    CHECK_EQ(failed, 0);
    return (int)cuts.size();
}

// The history a scenario's whole run leaves (a save's: the new save's).
static Tree ran_through(const Scenario& s)
{
    run(s, {});
    CHECK_EQ(chdir(folder("work").c_str()), 0);
    const Tree t = data_tree();
    CHECK_EQ(chdir(s_top.c_str()), 0);
    return t;
}

static void prepare()
{
    // The season's save in the runtime's copy, its folder then copied.
    CHECK_EQ(append_weather_log(), 0);
    s_at_save = fresh_save();
    s_save_id = saved_id();
    const std::string runtime = fs::current_path().string();
    s_top = runtime + ".cuts";
    fs::create_directories(s_top);
    platform_wait_for_removals();
    copy_folder(runtime, folder("saved"));
    // The same with a play after it, never saved.
    CHECK_EQ(light_continue_game(), SAVE_OK);
    play_a_month();
    platform_wait_for_removals();
    copy_folder(runtime, folder("played"));
    CHECK_EQ(chdir(s_top.c_str()), 0);
}

static double seconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + t.tv_nsec / 1e9;
}

static void remove_cuts()
{
    std::error_code ec;
    if (!s_top.empty())
        fs::remove_all(s_top, ec);
}

int main(int argc, char** argv)
{
    // Every sync reaches the wrappers, which make none.
    unsetenv("KORI_TEST_NO_SYNC");
    if (!enter_journal_runtime())
        return 1;
    prepare();
    std::atexit(remove_cuts);

    const Scenario play = {"a play after the continue", 0, "saved", continue_run, play_a_month};
    const Scenario save = {"a save after a play", 0, "saved", save_after_play, light_save};
    const Scenario fresh = {"a new game over the save", 1, "saved", nothing, new_game};
    const Scenario put_back = {"the continue of a played folder", 0, "played", nothing, continue_run};
    const Scenario emptied = {"a yearbook grown then emptied", 0, "saved", continue_run, grown_then_emptied};
    const Scenario replaced = {"a yearbook grown then replaced", 0, "saved", continue_run, grown_then_replaced};
    const Scenario ahead = {"a yearbook grown then emptied by a step", 0, "saved", continue_run,
                            grown_then_emptied_ahead};
    const Tree saved_after_play = ran_through(save);
    for (const Scenario* s : {&play, &save, &fresh, &put_back, &emptied, &replaced, &ahead}) {
        // No argument: the quick ones; "all", or a word of their names.
        if (argc > 1 ? std::strcmp(argv[1], "all") != 0 && !std::strstr(s->name, argv[1]) : s->long_run)
            continue;
        const double began = seconds();
        const int instants = check_every_instant(*s, s == &save ? &saved_after_play : nullptr);
        std::printf("%s: cut at %d instants (%.1f s)\n", s->name, instants, seconds() - began);
    }
    return check_summary();
}
