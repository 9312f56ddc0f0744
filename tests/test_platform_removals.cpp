// The remover thread: once platform_wait_for_removals returns, every tree
// handed over is gone and no thread of the remover is left in the process,
// so a fork right after it (as the kill tests of the undo log do) copies no
// lock that a thread the child lacks held. The remover's end is made slow
// here, so that a wait that returns before the thread is gone shows every
// time, not only when it lands in the few microseconds of a thread's exit.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "tests/check.h"
#include "tests/fork_alone.h"

namespace fs = std::filesystem;

static std::string g_dir;

// This program's own rmdir, taken by the remover's steps in place of the C
// library's: the first folder a thread removes gives it a last step of 20 ms
// as it exits, after everything it does under the remover's lock.
struct SlowExit {
    ~SlowExit() { usleep(20 * 1000); }
};

extern "C" int rmdir(const char* path)
{
    static thread_local SlowExit slow;
    (void)&slow;
    return unlinkat(AT_FDCWD, path, AT_REMOVEDIR);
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

int main()
{
    g_dir = (fs::temp_directory_path() / "kori_removals_XXXXXX").string();
    if (!mkdtemp(g_dir.data()))
        return 2;
    test_wait_lets_held_removals_go();
    test_no_thread_after_wait();
    std::error_code ec;
    fs::remove_all(g_dir, ec);
    return check_summary();
}
