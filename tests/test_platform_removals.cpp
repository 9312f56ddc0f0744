// The remover thread: once platform_wait_for_removals returns, every tree
// handed over is gone and no thread of the remover is left in the process,
// so a fork right after it (as the kill tests of the undo log do) copies no
// lock that a thread the child lacks held. The remover's end is made slow
// here, so that a wait that returns before the thread is gone shows every
// time, not only when it lands in the few microseconds of a thread's exit.
// And both removals take whole a tree of the player's own with folders that
// may not be read, searched or written in, never reaching out of it, not
// even through a link at a folder on the way to it or one swapped in there
// during the walk.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/runtime_owner.h"

namespace fs = std::filesystem;

static std::string g_dir;

// A folder swapped for a link while a removal walks it: when a file named
// swap_now is removed, g_swap_folder is renamed to g_swap_aside and a link to
// g_swap_target put at its name (once).
static char g_swap_folder[512], g_swap_aside[512], g_swap_target[512];

static void swap_for_link(const char* removed)
{
    const char* slash = std::strrchr(removed, '/');
    if (!g_swap_folder[0] || std::strcmp(slash ? slash + 1 : removed, "swap_now") != 0)
        return;
    CHECK_EQ(rename(g_swap_folder, g_swap_aside), 0);
    CHECK_EQ(symlink(g_swap_target, g_swap_folder), 0);
    g_swap_folder[0] = 0;
}

// This program's own unlinkat, taken by the remover's steps in place of the
// C library's: the first folder a thread removes gives it a last step of
// 20 ms as it exits, after everything it does under the remover's lock.
struct SlowExit {
    ~SlowExit() { usleep(20 * 1000); }
};

extern "C" int unlinkat(int at, const char* path, int flags)
{
    if (flags & AT_REMOVEDIR) {
        static thread_local SlowExit slow;
        (void)&slow;
    } else {
        swap_for_link(path);
    }
    return (int)syscall(SYS_unlinkat, at, path, flags);
}

static double seconds_now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// A folder of files (some in folders of their own) at path.
static void make_tree(const std::string& path, int files)
{
    fs::create_directories(path + "/a/b");
    for (int i = 0; i < files; ++i) {
        const std::string name = path + (i % 3 == 0 ? "/" : i % 3 == 1 ? "/a/" : "/a/b/") + std::to_string(i);
        FILE* f = std::fopen(name.c_str(), "wb");
        CHECK(f != nullptr);
        if (f) {
            std::fputs("doomed", f);
            std::fclose(f);
        }
    }
}

// A child that allocates and exits: 0 when it did so within seconds, 1 when
// it was still running then (it is killed). A plain fork, not fork_alone:
// this is the hang itself, looked for, and the wait for it is bounded.
static int child_hangs(double seconds)
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        void* volatile p = std::malloc(4096);
        std::free(p);
        _exit(0);
    }
    CHECK(pid > 0);
    if (pid <= 0)
        return 0;
    const double until = seconds_now() + seconds;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (seconds_now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return 1;
        }
        usleep(1000);
    }
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return 0;
}

// Hand-over, wait, fork, a few dozen times (the remover is started anew
// each time), over trees of one file to many.
static void test_no_thread_after_wait()
{
    const double until = seconds_now() + 60;
    int cycles = 0, lingering = 0, gone = 0, hangs = 0;
    for (; cycles < 40 && seconds_now() < until; ++cycles) {
        const std::string tree = g_dir + "/tree" + std::to_string(cycles);
        make_tree(tree, 1 + cycles * 7 % 60);
        platform_remove_tree_later(tree.c_str());
        platform_wait_for_removals();
        gone += !fs::exists(tree);
        lingering += threads_after_join(5) != 1;  // the slow end takes 20 ms
        hangs += child_hangs(10);
    }
    std::printf("%d cycles: %d with another thread after the wait, %d children hung\n", cycles, lingering, hangs);
    CHECK(cycles >= 10);
    CHECK_EQ(gone, cycles);
    CHECK_EQ(lingering, 0);
    CHECK_EQ(hangs, 0);
}

// Held removals: the remover waits before its first file, and the wait lets
// it go on to the end and ends it.
static void test_wait_lets_held_removals_go()
{
    const std::string tree = g_dir + "/held";
    make_tree(tree, 30);
    platform_hold_removals(1);
    platform_remove_tree_later(tree.c_str());
    usleep(50 * 1000);
    CHECK(fs::exists(tree + "/a/b/2"));
    platform_wait_for_removals();
    CHECK(!fs::exists(tree));
    CHECK_EQ(threads_after_join(5), 1);
    // More trees than the remover queues: the rest go at once, all are gone.
    for (int k = 0; k < 40; ++k) {
        make_tree(tree + std::to_string(k), 5);
        platform_remove_tree_later((tree + std::to_string(k)).c_str());
    }
    platform_wait_for_removals();
    int left = 0;
    for (int k = 0; k < 40; ++k)
        left += fs::exists(tree + std::to_string(k));
    CHECK_EQ(left, 0);
    CHECK_EQ(threads_after_join(5), 1);
}

// ---- folders the remover may not read, search or write in -------------------

// Each removal as a child's exit value: 0 when platform_remove_tree says
// nothing is left (the remover thread says nothing).
static int remove_now(const char* path)
{
    return platform_remove_tree(path) == 0 ? 0 : 1;
}

static int remove_later(const char* path)
{
    platform_remove_tree_later(path);
    platform_wait_for_removals();
    return 0;
}

// The superuser may read, search and write in any folder: as root the
// removal runs in a child become nobody, the tree made over to it first; as
// anyone else, here.
static int as_ordinary_user(int (*remove)(const char*), const std::string& path)
{
    if (geteuid() != 0)
        return remove(path.c_str());
    const pid_t pid = fork_alone();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(3);
        _exit(remove(path.c_str()));
    }
    int status = 0;
    CHECK(pid > 0 && waitpid(pid, &status, 0) == pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A name made for the user that removes it (nobody, when this runs as root).
static void made_for_remover(const std::string& path)
{
    if (geteuid() == 0)
        CHECK_EQ(lchown(path.c_str(), kNobody, kNobody), 0);
}

static void folder(const std::string& path)
{
    CHECK_EQ(mkdir(path.c_str(), 0700), 0);
    made_for_remover(path);
}

static void write_file(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    CHECK(f != nullptr);
    if (f) {
        std::fputs("kept history", f);
        std::fclose(f);
    }
}

static void file(const std::string& path)
{
    write_file(path);
    made_for_remover(path);
}

static int mode_of(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (int)(st.st_mode & 07777) : -1;
}

// undo/ of mode 0300 moved into a trash folder (of mode 0300 itself, as an
// undo.trash/ left from an earlier run may be), with folders inside that may
// not be read, searched or written in, one inside another, and a link to a
// folder of mode 0300 outside: each removal takes the tree whole, the link
// as a link, and leaves the outside folder and what is in it as they were.
static void test_locked_folders_removed()
{
    struct Case {
        const char* what;
        int (*remove)(const char*);
        int top;
    };
    const Case cases[] = {
        {"platform_remove_tree", remove_now, 0700},
        {"platform_remove_tree, a locked top", remove_now, 0300},
        {"the remover thread", remove_later, 0700},
        {"the remover thread, a locked top", remove_later, 0300},
        {"platform_remove_tree, a sealed top", remove_now, 0000},
        {"the remover thread, a sealed top", remove_later, 0000},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string at = g_dir + "/locked" + std::to_string(k++);
        const std::string tree = at + "/trash", undo = tree + "/undo", outside = at + "/outside";
        folder(at);
        folder(outside);
        file(outside + "/kept");
        folder(tree);
        folder(undo);
        file(undo + "/0");
        file(undo + "/1");
        CHECK_EQ(symlink(outside.c_str(), (undo + "/link").c_str()), 0);
        made_for_remover(undo + "/link");
        const char* inner[] = {"sealed", "search_only", "list_only", "read_only"};
        const int inner_mode[] = {0000, 0100, 0600, 0500};
        for (const char* name : inner) {
            folder(undo + "/" + name);
            file(undo + "/" + name + "/2");
        }
        folder(undo + "/sealed/deeper");
        file(undo + "/sealed/deeper/3");
        CHECK_EQ(chmod((undo + "/sealed/deeper").c_str(), 0300), 0);
        for (int i = 0; i < 4; ++i)
            CHECK_EQ(chmod((undo + "/" + inner[i]).c_str(), (mode_t)inner_mode[i]), 0);
        CHECK_EQ(chmod(undo.c_str(), 0300), 0);
        CHECK_EQ(chmod(tree.c_str(), (mode_t)c.top), 0);
        CHECK_EQ(chmod(outside.c_str(), 0300), 0);

        const int status = as_ordinary_user(c.remove, tree);
        const bool left = fs::exists(fs::symlink_status(tree));
        if (status != 0 || left)
            std::fprintf(stderr, "%s: exit %d, the tree %s\n", c.what, status, left ? "left" : "gone");
        CHECK_EQ(status, 0);
        CHECK(!left);
        CHECK_EQ(mode_of(outside), 0300);
        CHECK_EQ(mode_of(outside + "/kept"), 0644);
        CHECK_EQ(chmod(outside.c_str(), 0700), 0);
    }
}

// A folder of another user's inside the tree (made as root): the removal
// takes all else, says it could not finish, and leaves that folder as it is.
static void test_foreign_folder_left()
{
    if (geteuid() != 0) {
        std::fprintf(stderr, "test_foreign_folder_left: needs root to make another user's folder; skipped\n");
        return;
    }
    struct Case {
        int (*remove)(const char*);
        int status;
    };
    const Case cases[] = {{remove_now, 1}, {remove_later, 0}};
    int k = 0;
    for (const Case& c : cases) {
        const std::string at = g_dir + "/foreign" + std::to_string(k++);
        const std::string tree = at + "/trash", theirs = tree + "/theirs";
        folder(at);
        folder(tree);
        folder(tree + "/sealed");
        file(tree + "/sealed/0");
        CHECK_EQ(chmod((tree + "/sealed").c_str(), 0), 0);
        CHECK_EQ(mkdir(theirs.c_str(), 0700), 0);  // root's own
        write_file(theirs + "/1");
        CHECK_EQ(as_ordinary_user(c.remove, tree), c.status);
        CHECK(!fs::exists(tree + "/sealed"));
        CHECK(fs::exists(theirs + "/1"));
        CHECK_EQ(mode_of(theirs), 0700);
    }
}

// A trash folder (at/trash) that is, or becomes while its folder N is
// walked, a link to a folder of the player's outside holding its own N,
// sealed, with files: the removal of at/trash/N never reaches it, neither
// by the walk nor by the last removal of N's name, and its modes stay.
static void test_links_on_the_way_not_followed()
{
    struct Case {
        const char* what;
        int (*remove)(const char*);
        int swapped_mid_walk;
    };
    const Case cases[] = {
        {"platform_remove_tree, trash a link", remove_now, 0},
        {"the remover thread, trash a link", remove_later, 0},
        {"platform_remove_tree, trash swapped mid-walk", remove_now, 1},
        {"the remover thread, trash swapped mid-walk", remove_later, 1},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string at = g_dir + "/linked" + std::to_string(k++);
        const std::string trash = at + "/trash", outside = at + "/outside", theirs = outside + "/N";
        folder(at);
        folder(outside);
        folder(theirs);
        file(theirs + "/kept");
        folder(theirs + "/inner");
        file(theirs + "/inner/kept");
        if (c.swapped_mid_walk) {
            folder(trash);
            folder(trash + "/N");
            folder(trash + "/N/a");
            file(trash + "/N/a/swap_now");
            std::snprintf(g_swap_folder, sizeof g_swap_folder, "%s", trash.c_str());
            std::snprintf(g_swap_aside, sizeof g_swap_aside, "%s.gone", trash.c_str());
            std::snprintf(g_swap_target, sizeof g_swap_target, "%s", outside.c_str());
            // Emptied, so that a removal of N's name through the link goes.
            fs::remove(theirs + "/inner/kept");
            fs::remove(theirs + "/inner");
            fs::remove(theirs + "/kept");
        } else {
            CHECK_EQ(symlink(outside.c_str(), trash.c_str()), 0);
            made_for_remover(trash);
            CHECK_EQ(chmod((theirs + "/inner").c_str(), 0), 0);
        }
        CHECK_EQ(chmod(theirs.c_str(), 0500), 0);
        CHECK_EQ(chmod(outside.c_str(), 0700), 0);

        (void)as_ordinary_user(c.remove, trash + "/N");
        g_swap_folder[0] = 0;
        const bool kept = fs::exists(fs::symlink_status(theirs));
        CHECK(kept);
        if (!kept) {
            std::fprintf(stderr, "%s: the folder outside was removed\n", c.what);
            continue;
        }
        CHECK_EQ(mode_of(theirs), 0500);
        if (c.swapped_mid_walk) {
            CHECK(!fs::exists(fs::symlink_status(trash + ".gone/N")));
        } else {
            CHECK_EQ(mode_of(theirs + "/inner"), 0);
            CHECK_EQ(chmod(theirs.c_str(), 0700), 0);
            CHECK_EQ(chmod((theirs + "/inner").c_str(), 0700), 0);
            CHECK(fs::exists(theirs + "/kept"));
            CHECK(fs::exists(theirs + "/inner/kept"));
        }
        CHECK_EQ(chmod(theirs.c_str(), 0700), 0);
    }
}

int main()
{
    g_dir = (fs::temp_directory_path() / "kori_removals_XXXXXX").string();
    if (!mkdtemp(g_dir.data()))
        return 2;
    (void)umask(022);
    test_wait_lets_held_removals_go();
    test_no_thread_after_wait();
    if (geteuid() == 0)
        CHECK_EQ(chmod(g_dir.c_str(), 0711), 0);  // nobody reaches its own folders inside
    test_locked_folders_removed();
    test_foreign_folder_left();
    test_links_on_the_way_not_followed();
    std::error_code ec;
    fs::remove_all(g_dir, ec);
    return check_summary();
}
