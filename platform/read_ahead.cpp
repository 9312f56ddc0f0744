// One large read made by helper threads while the game's own thread works on
// what has already arrived: the save load checks each run of records while
// the next runs are still being copied in, and the copy itself, the larger
// part of a load, is shared between cores.
//
// The buffer is cut into runs handed out from one shared counter; a helper
// marks each run done once all its bytes are in. platform_read_arrived gives
// the bytes from the front whose runs are all done: the game touches no byte
// past that, and the helpers touch nothing but the runs they took. Where the
// process has one core, or no helper starts, the game's own thread reads the
// runs itself, in order, as it asks for them: the bytes are the same.
#include "platform/platform.h"
#include "platform/internal.h"

#include <cerrno>
#include <cstdio>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

// Helpers leave one core to the game's thread; beyond three the copy is
// bound by the memory, not by the cores.
enum { MAX_READ_HELPERS = 3, MAX_READ_RUNS = 8192 };
static const size_t READ_RUN = 256 * 1024;

static int read_fd = -1;
static char* read_buffer;
static size_t read_size;
static long long read_offset;
static size_t run_bytes;
static size_t run_count;
static size_t next_run;                        // shared counter of runs to take
static unsigned char run_done[MAX_READ_RUNS];  // set with release once a run is in
static size_t front;                           // runs done from the front (game's thread only)
static int read_failed;                        // a read error or an early end of the file
static pthread_t helpers[MAX_READ_HELPERS];
static int helper_started[MAX_READ_HELPERS];
static int helpers_running;

// Takes one run and reads it; 0 while there may be more to take.
static int read_next_run()
{
    size_t k = __atomic_fetch_add(&next_run, 1, __ATOMIC_RELAXED);
    if (k >= run_count || __atomic_load_n(&read_failed, __ATOMIC_RELAXED))
        return -1;
    size_t at = k * run_bytes;
    size_t n = read_size - at < run_bytes ? read_size - at : run_bytes;
    while (n > 0) {
        ssize_t got = pread(read_fd, read_buffer + at, n, (off_t)(read_offset + (long long)at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            __atomic_store_n(&read_failed, 1, __ATOMIC_RELEASE);
            return -1;
        }
        at += (size_t)got;
        n -= (size_t)got;
    }
    __atomic_store_n(&run_done[k], 1, __ATOMIC_RELEASE);
    return 0;
}

static void* helper_main(void*)
{
    while (read_next_run() == 0) {
    }
    return nullptr;
}

static int helper_count()
{
    int n = platform_cores() - 1;
    return n > MAX_READ_HELPERS ? MAX_READ_HELPERS : n;
}

static void pause_briefly(int spins)
{
    if (spins >= 64) {
        sched_yield();
        return;
    }
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

void platform_begin_read(FILE* f, void* buffer, size_t size, long long offset)
{
    platform_end_read();
    read_fd = f ? fileno(f) : -1;
    read_buffer = static_cast<char*>(buffer);
    read_size = size;
    read_offset = offset;
    run_bytes = READ_RUN;
    while ((size + run_bytes - 1) / run_bytes > MAX_READ_RUNS)
        run_bytes *= 2;
    run_count = (size + run_bytes - 1) / run_bytes;
    for (size_t k = 0; k < run_count; ++k)
        run_done[k] = 0;
    next_run = 0;
    front = 0;
    read_failed = read_fd < 0 || offset < 0;
    helpers_running = 0;
    if (read_failed || run_count < 2)
        return;
    for (int k = 0; k < helper_count(); ++k) {
        helper_started[k] = pthread_create(&helpers[k], nullptr, helper_main, nullptr) == 0;
        helpers_running |= helper_started[k];
    }
}

long long platform_read_arrived(size_t need)
{
    if (need > read_size)
        need = read_size;
    for (int spins = 0;; ++spins) {
        while (front < run_count && __atomic_load_n(&run_done[front], __ATOMIC_ACQUIRE))
            ++front;
        size_t at = front * run_bytes < read_size ? front * run_bytes : read_size;
        if (at >= need)
            return (long long)at;
        if (__atomic_load_n(&read_failed, __ATOMIC_ACQUIRE))
            return -1;
        if (helpers_running)
            pause_briefly(spins);
        else
            read_next_run();  // the next run in order: nobody else takes any
    }
}

int platform_end_read()
{
    // The counter past the end: no run is taken after this.
    __atomic_store_n(&next_run, run_count, __ATOMIC_RELAXED);
    for (int k = 0; k < MAX_READ_HELPERS; ++k) {
        if (helper_started[k])
            pthread_join(helpers[k], nullptr);
        helper_started[k] = 0;
    }
    helpers_running = 0;
    int ok = !read_failed;
    for (size_t k = 0; k < run_count && ok; ++k)
        ok = run_done[k];
    read_fd = -1;
    read_buffer = nullptr;
    read_size = 0;
    run_count = 0;
    front = 0;
    read_failed = 0;
    return ok ? 0 : -1;
}
