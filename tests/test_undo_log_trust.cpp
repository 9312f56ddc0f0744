// The history's undo log at its edges: links and strangers in its own
// folders and in its records never carry a change outside the game's folder
// (watched by inotify); what stands at a kept copy's name is put back only
// when it is the game's own file; a continue that cannot put a file back
// either refuses before anything is read (and the next one puts every file
// back) or tells what is lost and goes on; a kill never leaves a history
// file with a second name; an id that cannot be read is told and the
// history is the latest save's; the program's change notes are not history;
// an emptied file keeps its mode and one the player may not write is
// refused. The refused continue goes through the real save and load and the
// screens it shows; the other edges lie in the log alone, and save and
// continue as the log meets them (tests/undo_log_fixture.h).
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <linux/fs.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "menu/history_files.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/history_tree.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/runtime_owner.h"
#include "tests/undo_records.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/undo_log_fixture.h"

namespace fs = std::filesystem;

static const char RACE_FILE[] = "data/kako/ekiden10/last.dat";
static const char YEARBOOK[] = "data/tenki/n_s_univ7.dat";
static const char NOTES[] = "data/henkourireki.dat";

static std::string g_outside;

// ---- the play ------------------------------------------------------------------

static void saved_play()
{
    write_whole(RACE_FILE, std::string(5000, 'a'));
    write_whole(YEARBOOK, std::string(113, 'y'));
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "1年10月駅伝");
}

static void lost_play()
{
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年10月駅伝");  // grows
    write_whole(RACE_FILE, std::string(4000, 'b'));          // replaced
    write_whole(YEARBOOK, std::string(226, 'z'));            // replaced
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);              // emptied
}

static void save()
{
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
}

// A fresh history and log, saved (as the log meets a save, unless saving
// is given): the tree at the save.
static Tree fresh_save(void (*saving)() = light_save)
{
    platform_wait_for_removals();
    for (const char* left : {"undo", "undo.trash", "undo.old"}) {
        std::error_code ec;
        fs::remove_all(left, ec);
    }
    undo_forget_memory();
    saved_play();
    saving();
    return data_tree();
}

// ---- the log on disk -------------------------------------------------------------

// The number of the last record of kind naming path (-1: none).
static long long record_of(const char* path, int kind)
{
    std::string log;
    CHECK(read_file("undo/kept.dat", log));
    long long found = -1;
    for (size_t at = 0; at + sizeof(RawRecord) <= log.size(); at += sizeof(RawRecord)) {
        RawRecord r;
        std::memcpy(&r, log.data() + at, sizeof r);
        if (r.kind == kind && std::strncmp(r.path, path, sizeof r.path) == 0)
            found = (long long)(at / sizeof(RawRecord));
    }
    return found;
}

// The log's owner record as the earlier version wrote it (no check word):
// the log is then of its layout, whose records carry none either.
static void earlier_layout_log()
{
    std::fstream f("undo/kept.dat", std::ios::in | std::ios::out | std::ios::binary);
    CHECK(f.good());
    const unsigned zero = 0;
    f.seekp(offsetof(RawRecord, check));
    f.write(reinterpret_cast<const char*>(&zero), sizeof zero);
    CHECK(f.good());
}

// ---- the folder outside the game's -----------------------------------------------

// Every change inside the outside folder (and to it) from now on.
struct OutsideWatch {
    int fd;
    OutsideWatch()
    {
        fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        CHECK(fd >= 0);
        const unsigned changes = IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MODIFY |
                                 IN_MOVE_SELF | IN_MOVED_FROM | IN_MOVED_TO;
        for (auto it = fs::recursive_directory_iterator(g_outside); ; ++it) {
            const std::string p = it == fs::recursive_directory_iterator() ? g_outside : it->path().string();
            if (fs::is_directory(fs::symlink_status(p)))
                CHECK(inotify_add_watch(fd, p.c_str(), changes) >= 0);
            if (it == fs::recursive_directory_iterator())
                break;
        }
    }
    ~OutsideWatch() { close(fd); }
    // How many changes were seen (0: none).
    int changes()
    {
        char buf[4096];
        int n = 0;
        for (ssize_t got; (got = read(fd, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + got; p += sizeof(inotify_event) + ((inotify_event*)p)->len) {
                const inotify_event* e = (const inotify_event*)p;
                std::fprintf(stderr, "outside: change %#x at %s\n", e->mask, e->len ? e->name : "(the folder)");
                ++n;
            }
        return n;
    }
};

static void fresh_outside()
{
    fs::remove_all(g_outside);
    fs::create_directories(g_outside + "/folder");
    for (const char* name : {"a.dat", "b.dat", "folder/c.dat"}) {
        FILE* f = std::fopen((g_outside + "/" + name).c_str(), "wb");
        CHECK(f != nullptr);
        if (f) {
            std::fputs("outside", f);
            std::fclose(f);
        }
    }
}

// ---- 1: links in the log's folders and records --------------------------------------

// After a play never saved, each arrangement of links leads no change
// outside, through a continue, a play on and a save.
static void test_links_in_log_folders()
{
    struct Case {
        const char* name;
        void (*arrange)();
        int put_back;  // the continue puts the save's history back
        int told;      // the cause told, when nothing is put back (0: none)
    };
    static const Case cases[] = {
        {"undo/ a link to a folder outside",
         [] {
             fs::rename("undo", g_outside + "/folder/undo");
             CHECK_EQ(symlink((g_outside + "/folder/undo").c_str(), "undo"), 0);
         },
         0, WRITE_FAILURE_KEPT_NOT_FILE},
        {"undo.trash a link to a folder outside",
         [] { CHECK_EQ(symlink((g_outside + "/folder").c_str(), "undo.trash"), 0); }, 1, 0},
        {"undo/data a link to a folder outside (the earlier version's copies' folder)",
         [] { CHECK_EQ(symlink(g_outside.c_str(), "undo/data"), 0); }, 1, 0},
        {"records naming files through data/evil, a link to a folder outside",
         [] {
             CHECK_EQ(symlink(g_outside.c_str(), "data/evil"), 0);
             RawRecord r;
             std::memset(&r, 0, sizeof r);
             r.kind = 2;  // absent: would remove a.dat
             std::snprintf(r.path, sizeof r.path, "data/evil/a.dat");
             append_raw(r);
             r.kind = 3;  // length: would cut b.dat
             r.length = 3;
             std::snprintf(r.path, sizeof r.path, "data/evil/b.dat");
             append_raw(r);
             r.kind = 4;  // whole: would replace folder/c.dat
             std::snprintf(r.path, sizeof r.path, "data/evil/folder/c.dat");
             append_raw(r);
             fs::create_directories("undo/data/evil/folder");
             write_whole("undo/data/evil/folder/c.dat", "x");
         },
         1, 0},
    };
    for (const Case& c : cases) {
        fresh_outside();
        const Tree at_save = fresh_save();
        lost_play();
        const Tree played = data_tree();
        undo_forget_memory();  // the game ended; the player arranges the folder; a new run
        c.arrange();
        const Tree outside = data_tree(g_outside.c_str());
        OutsideWatch watch;
        CHECK_EQ(light_continue(), SAVE_OK);
        Tree now = data_tree();
        now.erase("data/evil");
        if (c.put_back) {
            if (now != at_save)
                std::fprintf(stderr, "%s: not put back:%s\n", c.name, differences(at_save, now).c_str());
            CHECK(now == at_save);
        } else {
            CHECK(now == played);
            CHECK_EQ(undo_told_cause, c.told);
        }
        lost_play();
        light_save();
        lost_play();
        CHECK_EQ(light_continue(), SAVE_OK);
        platform_wait_for_removals();
        const int seen = watch.changes();
        if (seen)
            std::fprintf(stderr, "%s: %d changes outside\n", c.name, seen);
        CHECK_EQ(seen, 0);
        check_same(outside, c.name, g_outside.c_str());
        struct stat st;
        CHECK(lstat("undo", &st) == 0 && S_ISDIR(st.st_mode));
        std::remove("data/evil");
    }
}

// ---- 2: what stands at a kept copy's name -------------------------------------------

static void test_strangers_at_kept_copy()
{
    struct Case {
        const char* name;
        void (*make)(const char* copy);
        int as_root;  // made as root for another user
    };
    static const Case cases[] = {
        {"a link to a file outside", [](const char* c) { CHECK_EQ(symlink((g_outside + "/a.dat").c_str(), c), 0); }, 0},
        {"a second name of a file outside", [](const char* c) { CHECK_EQ(link((g_outside + "/a.dat").c_str(), c), 0); },
         0},
        {"a pipe", [](const char* c) { CHECK_EQ(mkfifo(c, 0644), 0); }, 0},
        {"a folder", [](const char* c) { CHECK_EQ(mkdir(c, 0755), 0); }, 0},
        // The saved file's bytes and length, but another user's file: put
        // back, the history file would belong to that user.
        {"another user's file of the saved length",
         [](const char* c) {
             write_whole(c, std::string(5000, 'a'));
             CHECK_EQ(lchown(c, kNobody, kNobody), 0);
         },
         1},
    };
    if (geteuid() != 0)
        std::fprintf(stderr, "test_strangers_at_kept_copy: another user's copy needs root to be made; skipped\n");
    // Where the copy lies: this version's undo/<n>, or the earlier version's
    // undo/<path> named by a record of its own.
    for (int earlier = 0; earlier < 2; ++earlier) {
        for (const Case& c : cases) {
            if (c.as_root && geteuid() != 0)
                continue;
            fresh_outside();
            fresh_save();
            lost_play();
            std::string copy = "undo/data/kako/ekiden10/last.dat";
            if (earlier) {
                earlier_layout_log();
                fs::create_directories("undo/data/kako/ekiden10");
                RawRecord r;
                std::memset(&r, 0, sizeof r);
                r.kind = 4;
                std::snprintf(r.path, sizeof r.path, "%s", RACE_FILE);
                append_raw(r);
            } else {
                const long long n = record_of(RACE_FILE, 4);
                CHECK(n > 0);
                copy = "undo/" + std::to_string(n);
            }
            std::remove(copy.c_str());
            const Tree outside = data_tree(g_outside.c_str());
            c.make(copy.c_str());
            OutsideWatch watch;
            CHECK_EQ(light_continue(), SAVE_OK);
            CHECK_EQ(undo_put_back_refused, 0);
            CHECK(undo_put_back_failures >= 1);
            if (undo_failed_errno != WRITE_FAILURE_KEPT_NOT_FILE)
                std::fprintf(stderr, "%s%s: told %#x\n", c.name, earlier ? " (earlier layout)" : "", undo_failed_errno);
            CHECK_EQ(undo_failed_errno, WRITE_FAILURE_KEPT_NOT_FILE);
            // What stands at the history file's name is the game's own file.
            struct stat st;
            std::string now;
            CHECK(lstat(RACE_FILE, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == geteuid());
            // The play's bytes, or in the earlier layout those of this
            // version's own copy, which its record puts back first.
            CHECK(read_file(RACE_FILE, now) && now == (earlier ? std::string(5000, 'a') : std::string(4000, 'b')));
            platform_wait_for_removals();
            if (watch.changes())
                std::fprintf(stderr, "%s: changes outside\n", c.name);
            check_same(outside, c.name, g_outside.c_str());
            // The next continue has nothing more to tell.
            CHECK_EQ(light_continue(), SAVE_OK);
            CHECK_EQ(undo_put_back_failures, 0);
        }
    }
}

// ---- 3: a continue that cannot put files back ---------------------------------------

// A folder at a kept file's name: the continue as the player meets it stops
// before the game is read, and says so; the player removes the folder, the
// game ends from the title (no save: no game is going on), and continuing
// again brings every file back.
static void test_refused_continue()
{
    const Tree at_save = fresh_save(save);
    lost_play();
    std::remove(RACE_FILE);
    fs::create_directories(std::string(RACE_FILE) + "/inside");
    std::memset(universities, 0, sizeof universities);
    game_mode = GAME_MODE_NONE;
    char err[128];
    CHECK_EQ(headless_load_script_text("wait 1000\n", "refused", err, sizeof err), 0);
    load_game();
    CHECK_EQ(load_failed, 1);
    CHECK_EQ(game_mode, GAME_MODE_NONE);
    // Nothing of the set kept: the record holds what start-up leaves (its
    // name from the name file, zeros).
    University startup{};
    std::memcpy(startup.name, universities[0].name, sizeof startup.name);
    CHECK(std::memcmp(&startup, &universities[0], sizeof startup) == 0);
    CHECK(shows(100, 300, "記録のファイル1個を、セーブした時の内容に戻せませんでした", kTextRed));
    CHECK(shows(100, 330, "最初のファイル：data/kako/ekiden10/last.dat", kTextGrey));
    CHECK(shows(100, 360, "ファイルの場所にフォルダがあります。", kTextGrey));
    CHECK(shows(100, 390, "ゲームはまだ読み込んでいません。その場所にあるものを移してから、もう一度「つづきから始める」を選ぶと、",
                kTextGrey));
    CHECK(shows(100, 410, "すべてのファイルをセーブした時の内容に戻してから始めます。", kTextGrey));
    fs::remove_all(RACE_FILE);
    undo_forget_memory();  // 終了 from the title, and a new run
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    check_same(at_save, "after the folder was removed");
}

// What cannot be had back is told in words and the game goes on: a file
// shorter than at the save is counted and named; a log cut mid-record or a
// record of garbage is no file that could not be put back: told as what it
// is, every record that can be read put back.
static void test_lasting_failures_told()
{
    struct Case {
        const char* name;
        void (*spoil)();
        int cause;         // of the first file not put back (0: every file was)
        const char* path;
        int told;          // what the player is told of the log
    };
    static const Case cases[] = {
        {"a file shorter than at the save", [] { CHECK_EQ(truncate(CHRONICLE_EKIDEN, 10), 0); },
         WRITE_FAILURE_SHORTER, CHRONICLE_EKIDEN, 0},
        {"a log cut mid-record",
         [] { CHECK_EQ(truncate("undo/kept.dat", platform_file_size("undo/kept.dat") - 100), 0); }, 0, "",
         WRITE_FAILURE_LOG_CUT},
        {"a record of garbage",
         [] {
             RawRecord r;
             std::memset(&r, 0x5a, sizeof r);
             append_raw(r);
         },
         0, "", WRITE_FAILURE_LOG_DAMAGED},
    };
    for (const Case& c : cases) {
        const Tree at_save = fresh_save();
        lost_play();
        c.spoil();
        CHECK_EQ(light_continue(), SAVE_OK);
        CHECK_EQ(undo_put_back_refused, 0);
        CHECK_EQ(undo_put_back_failures > 0, c.cause != 0);
        if (undo_failed_errno != c.cause)
            std::fprintf(stderr, "%s: told %#x\n", c.name, undo_failed_errno);
        CHECK_EQ(undo_failed_errno, c.cause);
        CHECK(std::strcmp(undo_failed_path, c.path) == 0);
        CHECK_EQ(undo_told_cause, c.told);
        if (!c.cause && c.told == WRITE_FAILURE_LOG_DAMAGED)
            check_same(at_save, c.name);
        // Told once: the log starts anew.
        CHECK_EQ(light_continue(), SAVE_OK);
        CHECK_EQ(undo_put_back_failures, 0);
        CHECK_EQ(undo_told_cause, 0);
    }
    // The words of the screen, never a number.
    for (int code : std::initializer_list<int>{WRITE_FAILURE_SHORTER, WRITE_FAILURE_KEPT_NOT_FILE, WRITE_FAILURE_LOG_DAMAGED,
                     WRITE_FAILURE_NOT_HISTORY, WRITE_FAILURE_ID_UNREADABLE, WRITE_FAILURE_OTHER_SAVE, ENODATA}) {
        char cause[128];
        write_failure_cause(cause, (int)sizeof cause, code);
        CHECK(std::strstr(cause, "エラー番号") == nullptr);
    }
}

// ---- 4: kills ----------------------------------------------------------------------


// The play killed at every probe of the log (between keeping a file and its
// replace among them), each followed by a continue: the save's history, and
// no history file with a second name.
static void test_kills_leave_one_name()
{
    const Tree at_save = fresh_save();
    int kills = 0;
    for (int n = 1; n < 200; ++n) {
        const int killed = killed_at(n, lost_play);
        kills += killed;
        undo_forget_memory();
        // Looked at before the remover could take away a second name.
        platform_hold_removals(1);
        CHECK_EQ(light_continue(), SAVE_OK);
        CHECK_EQ(undo_put_back_failures, 0);
        check_same(at_save, ("play killed at probe " + std::to_string(n)).c_str());
        platform_hold_removals(0);
        if (!killed)
            break;
    }
    CHECK(kills >= 6);
}

// The earlier version kept a replaced file by a second name in undo/ and
// was killed before the replace: the continue leaves the file one name.
static void test_earlier_versions_second_name()
{
    const Tree at_save = fresh_save();
    earlier_layout_log();
    fs::create_directories("undo/data/kako/ekiden10");
    CHECK_EQ(link(RACE_FILE, "undo/data/kako/ekiden10/last.dat"), 0);
    RawRecord r;
    std::memset(&r, 0, sizeof r);
    r.kind = 4;
    std::snprintf(r.path, sizeof r.path, "%s", RACE_FILE);
    append_raw(r);
    undo_forget_memory();
    platform_hold_removals(1);
    CHECK_EQ(light_continue(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    check_same(at_save, "the earlier version's second name");
    platform_hold_removals(0);
    // And the game writes it again.
    write_whole(RACE_FILE, "written");
}

// ---- 5: an id that cannot be read ---------------------------------------------------

static void test_unreadable_id()
{
    struct Case {
        const char* name;
        int remove;
        size_t size;
    };
    static const Case cases[] = {{"missing", 1, 0}, {"empty", 0, 0}, {"17 bytes", 0, 17}};
    for (const Case& c : cases) {
        const Tree at_save = fresh_save();
        std::string id;
        CHECK(read_file(SAVE_ID_FILE, id));
        lost_play();
        if (c.remove)
            std::remove(SAVE_ID_FILE);
        else
            write_whole(SAVE_ID_FILE, std::string(c.size, 'i'));
        undo_forget_memory();
        CHECK_EQ(light_continue(), SAVE_OK);
        CHECK_EQ(undo_told_cause, c.remove ? WRITE_FAILURE_ID_MISSING : WRITE_FAILURE_ID_UNREADABLE);
        // Whichever set it is, the history is the latest save's.
        check_same(at_save, c.name);
        // Nothing written over the id; the log goes on keeping the play.
        std::string now;
        CHECK(c.remove ? !fs::exists(SAVE_ID_FILE) : read_file(SAVE_ID_FILE, now) && now.size() == c.size);
        chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年11月駅伝");
        write_whole(RACE_FILE, "more");
        // The id back: every file as at the save.
        write_whole(SAVE_ID_FILE, id);
        undo_forget_memory();
        CHECK_EQ(light_continue(), SAVE_OK);
        CHECK_EQ(undo_told_cause, 0);
        check_same(at_save, (std::string(c.name) + ", id put back").c_str());
    }
}

// ---- 6: the change notes --------------------------------------------------------------

static void test_change_notes_not_kept()
{
    write_whole(NOTES, "this version's notes");
    fresh_save();
    write_whole(NOTES, "the next version's notes");
    lost_play();
    CHECK_EQ(record_of(NOTES, 4), -1);
    CHECK_EQ(light_continue(), SAVE_OK);
    std::string notes;
    CHECK(read_file(NOTES, notes) && notes == "the next version's notes");
}

// ---- 7: modes ----------------------------------------------------------------------------

// A new game over the save empties history files of modes 640 and 600: each
// keeps its mode, and comes back with it.
static void test_emptied_modes()
{
    const Tree at_save = fresh_save();
    const char* files[] = {YEARBOOK, RACE_FILE};
    const int modes[] = {0640, 0600};
    for (int i = 0; i < 2; ++i)
        CHECK_EQ(chmod(files[i], (mode_t)modes[i]), 0);
    undo_play_of_save_on_disk(1);
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);
    CHECK_EQ(platform_empty_file(RACE_FILE), 1);
    for (int i = 0; i < 2; ++i) {
        struct stat st;
        CHECK(stat(files[i], &st) == 0 && st.st_size == 0 && (int)(st.st_mode & 07777) == modes[i]);
    }
    CHECK_EQ(light_continue(), SAVE_OK);
    for (int i = 0; i < 2; ++i) {
        struct stat st;
        CHECK(stat(files[i], &st) == 0 && st.st_size > 0 && (int)(st.st_mode & 07777) == modes[i]);
        CHECK_EQ(chmod(files[i], 0644), 0);
    }
    check_same(at_save, "emptied files put back");
}

// A history file the player made read-only, in a folder the player owns:
// the emptying is refused, the file stays whole at its name. Run as another
// user, since the superuser may write anything.
static void test_read_only_refused()
{
    if (geteuid() != 0) {
        std::fprintf(stderr, "test_read_only_refused: needs to start as root to become another user; skipped\n");
        return;
    }
    fresh_save();
    const std::string bytes(113, 'y');
    pid_t pid = fork_alone();
    if (pid == 0) {
        if (!hand_runtime_to(kNobody) || chmod(YEARBOOK, 0444) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(3);
        undo_forget_memory();
        undo_play_of_save_on_disk(1);
        const int r = platform_empty_file(YEARBOOK);
        _exit(r == -1 && errno == EACCES ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string now;
    CHECK(read_file(YEARBOOK, now) && now == bytes);
    CHECK(hand_runtime_to(0));
    CHECK_EQ(chmod(YEARBOOK, 0644), 0);
}

// ---- 8: a folder the game cannot remove ---------------------------------------------

// An undo.old/ left behind that the game may not remove (made immutable
// here, as a folder of another user's would be): saves and the turns after
// them go on, and the history is still put back.
static void test_unremovable_leftover()
{
    fs::create_directories("undo.old/data");
    write_whole("undo.old/data/x.dat", "left");
    int fd = open("undo.old", O_RDONLY | O_DIRECTORY);
    int flags = 0;
    const int pinned = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                       (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!pinned) {
        std::fprintf(stderr, "test_unremovable_leftover: no immutable folders here; skipped\n");
        if (fd >= 0)
            close(fd);
        fs::remove_all("undo.old");
        return;
    }
    saved_play();
    light_save();
    const Tree at_save = data_tree();
    platform_wait_for_removals();
    forget_write_failure();
    lost_play();
    CHECK_EQ(write_failure_noted(), 0);
    light_save();
    lost_play();
    CHECK_EQ(write_failure_noted(), 0);
    CHECK_EQ(light_continue(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK(data_tree() != at_save);  // the second save's history
    flags &= ~FS_IMMUTABLE_FL;
    CHECK_EQ(ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);
    close(fd);
    platform_wait_for_removals();
    fs::remove_all("undo.old");
}

int main()
{
    if (!enter_journal_runtime())
        return 1;
    g_outside = g_temp_runtime + ".outside";
    test_links_in_log_folders();
    test_strangers_at_kept_copy();
    test_refused_continue();
    test_lasting_failures_told();
    test_kills_leave_one_name();
    test_earlier_versions_second_name();
    test_unreadable_id();
    test_change_notes_not_kept();
    test_emptied_modes();
    test_read_only_refused();
    test_unremovable_leftover();
    DxLib_End();
    fs::remove_all(g_outside);
    return check_summary();
}
