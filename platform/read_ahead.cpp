// One large read made by helper threads while the game's own thread works on
// what has already arrived: the save load holds each run of records in the
// thread that copied it in, while the game's own thread takes runs too, so
// that the copy and the holds, the larger part of a load, are shared between
// cores.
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
static void (*read_each)(char* bytes, size_t n);  // what a run's reader does with it, or null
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
    memory_before_write(read_buffer + at, n);
    while (n > 0) {
        ssize_t got = platform_counted_pread(read_fd, read_buffer + at, n, read_offset + (long long)at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            __atomic_store_n(&read_failed, 1, __ATOMIC_RELEASE);
            return -1;
        }
        at += (size_t)got;
        n -= (size_t)got;
    }
    if (read_each) {
        const size_t start = k * run_bytes;
        read_each(read_buffer + start, at - start);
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

// Starts the helpers with main: 1 when at least one runs.
static int start_helpers(pthread_t* threads, int* started, void* (*main)(void*))
{
    int any = 0;
    for (int k = 0; k < helper_count(); ++k) {
        started[k] = pthread_create(&threads[k], nullptr, main, nullptr) == 0;
        any |= started[k];
    }
    return any;
}

static void join_helpers(pthread_t* threads, int* started)
{
    for (int k = 0; k < MAX_READ_HELPERS; ++k) {
        if (started[k])
            pthread_join(threads[k], nullptr);
        started[k] = 0;
    }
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
    platform_begin_read_each(f, buffer, size, offset, 1, nullptr);
}

void platform_begin_read_each(FILE* f, void* buffer, size_t size, long long offset, size_t unit,
                              void (*each)(char* bytes, size_t n))
{
    platform_end_read();
    read_fd = f ? fileno(f) : -1;
    read_buffer = static_cast<char*>(buffer);
    read_size = size;
    read_offset = offset;
    read_each = each;
    if (unit < 1)
        unit = 1;
    run_bytes = READ_RUN / unit * unit;
    if (run_bytes < unit)
        run_bytes = unit;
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
    memory_read_next(buffer, size);
    helpers_running = start_helpers(helpers, helper_started, helper_main);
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
        // The caller reads runs too while any are left; alone, it reads them
        // in order (nobody else takes any).
        if (read_next_run() == 0)
            spins = 0;
        else if (helpers_running)
            pause_briefly(spins);
    }
}

int platform_end_read()
{
    // The counter past the end: no run is taken after this.
    __atomic_store_n(&next_run, run_count, __ATOMIC_RELAXED);
    join_helpers(helpers, helper_started);
    helpers_running = 0;
    int ok = !read_failed;
    for (size_t k = 0; k < run_count && ok; ++k)
        ok = run_done[k];
    read_fd = -1;
    read_buffer = nullptr;
    read_each = nullptr;
    read_size = 0;
    run_count = 0;
    front = 0;
    read_failed = 0;
    return ok ? 0 : -1;
}

// ---- a file looked at in spans by the threads that read them -----------------------
//
// Each reader has a buffer of a span, small enough to stay in its core's cache
// while the look goes over the bytes it just read.
static const size_t LOOK_SPAN_MAX = 1u << 20;
static char look_buffers[MAX_READ_HELPERS + 1][LOOK_SPAN_MAX];
static int look_fd = -1;
static long long look_size;
static size_t look_span;
static size_t look_spans;
static size_t look_next;      // shared counter of spans to take
static int look_stopped;      // 1 a look said stop, 2 a read failed
static long long look_done;   // bytes looked at
static int look_slots;        // buffers handed to helpers
static int (*look_fn)(long long k, const char* bytes, size_t n);
static pthread_t look_helpers[MAX_READ_HELPERS];
static int look_started[MAX_READ_HELPERS];

// Takes one span, reads it into buffer and looks at it; 0 while there may be
// more to take.
static int look_next_span(char* buffer)
{
    const size_t k = __atomic_fetch_add(&look_next, 1, __ATOMIC_RELAXED);
    if (k >= look_spans || __atomic_load_n(&look_stopped, __ATOMIC_RELAXED))
        return -1;
    const long long start = (long long)(k * look_span);
    const long long left = look_size - start;
    const size_t n = left < (long long)look_span ? (size_t)left : look_span;
    size_t in = 0;
    while (in < n) {
        ssize_t got = platform_counted_pread(look_fd, buffer + in, n - in, start + (long long)in);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            __atomic_store_n(&look_stopped, 2, __ATOMIC_RELAXED);
            return -1;
        }
        in += (size_t)got;
    }
    if (look_fn((long long)k, buffer, n) != 0) {
        int none = 0;
        __atomic_compare_exchange_n(&look_stopped, &none, 1, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED);
        return -1;
    }
    __atomic_fetch_add(&look_done, (long long)n, __ATOMIC_RELAXED);
    return 0;
}

static void* look_helper_main(void*)
{
    const int slot = __atomic_fetch_add(&look_slots, 1, __ATOMIC_RELAXED);
    while (look_next_span(look_buffers[slot]) == 0) {
    }
    return nullptr;
}

int platform_look_at_file(FILE* f, long long size, size_t span, int (*look)(long long k, const char* bytes, size_t n),
                          void (*progress)(long long done))
{
    const int fd = f ? fileno(f) : -1;
    if (fd < 0 || size < 0 || span == 0 || span > LOOK_SPAN_MAX || !look)
        return -1;
    look_fd = fd;
    look_size = size;
    look_span = span;
    look_spans = (size_t)((size + (long long)span - 1) / (long long)span);
    look_next = 0;
    look_stopped = 0;
    look_done = 0;
    look_slots = 0;
    look_fn = look;
    if (look_spans >= 2)
        start_helpers(look_helpers, look_started, look_helper_main);
    while (look_next_span(look_buffers[MAX_READ_HELPERS]) == 0)
        if (progress)
            progress(__atomic_load_n(&look_done, __ATOMIC_RELAXED));
    join_helpers(look_helpers, look_started);
    const int stopped = look_stopped;
    const long long done = look_done;
    look_fd = -1;
    look_fn = nullptr;
    if (progress)
        progress(done);
    if (stopped)
        return stopped == 1 ? 1 : -1;
    return done == size ? 0 : -1;
}
