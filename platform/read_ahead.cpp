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
    join_helpers(helpers, helper_started);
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

// ---- a file read in order through a small ring ------------------------------------
//
// The same helpers read the runs of a stream into the slots of a ring, run k
// into slot k % STREAM_SLOTS, and take a run only once the caller has given
// back the one that held its slot before: the file is read once, in order,
// several runs in flight, in memory the size of the ring. The caller takes
// the runs in order, each whole, as they arrive. Runs and slots change hands
// under one lock: a run is a megabyte, so the lock is taken a few hundred
// times a second at most.
//
// While the runs are in the page cache the caller copies them itself, one
// after another, and no helper starts: threads waking each other for every
// megabyte cost more than the copy, and on a busy machine far more. The
// first run that would wait for the disk starts the helpers, which then keep
// several runs in flight as the disk delivers them.
//
// Until the first piece that is not all in the page cache, the caller copies
// the stream in small pieces into one small buffer rather than into the
// ring: the buffer stays in the core's own cache, so the copy only reads
// memory and the caller's look at the piece finds it there (with 1 MB runs
// across the ring, each copy also wrote its megabyte out to memory). From
// that piece on, the ring takes over where the pieces ended.
enum { STREAM_SLOTS = 8 };
static const size_t STREAM_RUN = 1u << 20;
static const size_t STREAM_PIECE = 256u << 10;

static char stream_ring[STREAM_SLOTS][STREAM_RUN];
static pthread_mutex_t stream_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t stream_moved = PTHREAD_COND_INITIALIZER;  // a run arrived, a slot freed, or a stop
static int stream_fd = -1;
static long long stream_size;
static long long stream_offset;
static size_t stream_runs;
static size_t stream_next;                   // the next run a reader takes
static size_t stream_taken;                  // runs the caller has taken (its next run is stream_taken)
static size_t stream_given;                  // runs the caller has given back (their slots are free)
static size_t stream_in[STREAM_SLOTS];       // 1 + the run a slot holds whole, 0 while none
static int stream_failed;
static int stream_stopped;
static int stream_by_pieces;                 // the caller copies cached pieces into stream_piece
static char stream_piece[STREAM_PIECE];
static int stream_may_help;                  // helpers may still start (a run waited for the disk)
static pthread_t stream_helpers[MAX_READ_HELPERS];
static int stream_started[MAX_READ_HELPERS];
static int stream_helpers_running;

static size_t stream_run_bytes(size_t k)
{
    long long left = stream_size - (long long)(k * STREAM_RUN);
    return left < (long long)STREAM_RUN ? (size_t)left : STREAM_RUN;
}

// Reads run k into its slot, with the lock not held: 0, or -1 at an error or
// an early end of the file.
static int stream_read_run(size_t k)
{
    char* at = stream_ring[k % STREAM_SLOTS];
    size_t n = stream_run_bytes(k);
    long long from = stream_offset + (long long)(k * STREAM_RUN);
    while (n > 0) {
        ssize_t got = platform_counted_pread(stream_fd, at, n, from);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return -1;
        at += got;
        from += got;
        n -= (size_t)got;
    }
    return 0;
}

// Takes the next run when its slot is free (waits for it while the caller
// holds it); with the lock held. 0 with *k set, -1 when nothing is left.
static int stream_take(size_t* k)
{
    for (;;) {
        if (stream_stopped || stream_failed || stream_next >= stream_runs)
            return -1;
        if (stream_next < stream_given + STREAM_SLOTS) {
            *k = stream_next++;
            return 0;
        }
        pthread_cond_wait(&stream_moved, &stream_lock);
    }
}

static void stream_filled(size_t k, int ok);

// Reads run k (taken under the lock, which is held again on return) and
// tells the others.
static void stream_fill(size_t k)
{
    pthread_mutex_unlock(&stream_lock);
    int ok = stream_read_run(k) == 0;
    pthread_mutex_lock(&stream_lock);
    stream_filled(k, ok);
}

// Run k is in its slot (ok) or could not be read; with the lock held.
static void stream_filled(size_t k, int ok)
{
    if (ok)
        stream_in[k % STREAM_SLOTS] = k + 1;
    else
        stream_failed = 1;
    pthread_cond_broadcast(&stream_moved);
}

static void* stream_helper_main(void*)
{
    pthread_mutex_lock(&stream_lock);
    size_t k;
    while (stream_take(&k) == 0)
        stream_fill(k);
    pthread_mutex_unlock(&stream_lock);
    return nullptr;
}

void platform_begin_stream(FILE* f, long long size, long long offset)
{
    platform_end_stream();
    stream_fd = f ? fileno(f) : -1;
    stream_size = size < 0 ? 0 : size;
    stream_offset = offset;
    stream_runs = (size_t)((stream_size + (long long)STREAM_RUN - 1) / (long long)STREAM_RUN);
    stream_next = 0;
    stream_taken = 0;
    stream_given = 0;
    for (size_t& s : stream_in)
        s = 0;
    stream_failed = stream_fd < 0 || offset < 0 || size < 0;
    stream_stopped = 0;
    stream_helpers_running = 0;
    stream_may_help = !stream_failed && stream_runs >= 2;
    stream_by_pieces = !stream_failed;
}

// The caller's next piece copied from the page cache into the small buffer:
// its length, 0 at the end of the stream, -1 when not all of it is cached
// (the pieces stop there). The ring has not been used yet: the stream is
// moved on past the piece, so that the ring starts where the pieces ended.
static long long stream_next_piece(const char** bytes)
{
    if (stream_size == 0)
        return 0;
    const size_t n = stream_size < (long long)STREAM_PIECE ? (size_t)stream_size : STREAM_PIECE;
    if (!platform_cached_pread(stream_fd, stream_piece, n, stream_offset)) {
        stream_by_pieces = 0;
        return -1;
    }
    stream_offset += (long long)n;
    stream_size -= (long long)n;
    stream_runs = (size_t)((stream_size + (long long)STREAM_RUN - 1) / (long long)STREAM_RUN);
    stream_may_help = stream_runs >= 2;
    *bytes = stream_piece;
    return (long long)n;
}

// The caller's own run k (taken under the lock, which is held again on
// return): copied from the page cache when all of it is there; else the
// helpers start on the runs after it and the caller reads it from the disk.
static void stream_fill_own(size_t k)
{
    pthread_mutex_unlock(&stream_lock);
    const size_t n = stream_run_bytes(k);
    const long long from = stream_offset + (long long)(k * STREAM_RUN);
    int ok = platform_cached_pread(stream_fd, stream_ring[k % STREAM_SLOTS], n, from);
    pthread_mutex_lock(&stream_lock);
    if (ok) {
        stream_filled(k, 1);
        return;
    }
    if (stream_may_help) {
        stream_may_help = 0;
        stream_helpers_running = start_helpers(stream_helpers, stream_started, stream_helper_main);
    }
    stream_fill(k);
}

long long platform_stream_next(const char** bytes)
{
    pthread_mutex_lock(&stream_lock);
    if (stream_by_pieces) {
        const long long n = stream_next_piece(bytes);
        if (n >= 0) {
            pthread_mutex_unlock(&stream_lock);
            return n;
        }
        // The piece waits for the disk: so does the ring's first run, which
        // starts there. (A second look at the cache could find the pages the
        // first look's read-ahead brought in, and the caller would go on
        // reading alone.)
        if (stream_may_help) {
            stream_may_help = 0;
            stream_helpers_running = start_helpers(stream_helpers, stream_started, stream_helper_main);
        }
    }
    // The run taken before is given back: its slot may take the next run.
    if (stream_given < stream_taken) {
        stream_in[stream_given % STREAM_SLOTS] = 0;
        ++stream_given;
        pthread_cond_broadcast(&stream_moved);
    }
    long long result = 0;
    const size_t k = stream_taken;
    for (;;) {
        if (k >= stream_runs && !stream_failed)
            break;
        if (stream_in[k % STREAM_SLOTS] == k + 1) {
            result = (long long)stream_run_bytes(k);
            *bytes = stream_ring[k % STREAM_SLOTS];
            stream_taken = k + 1;
            break;
        }
        if (stream_failed) {
            result = -1;
            break;
        }
        size_t own;
        if (!stream_helpers_running && stream_take(&own) == 0)
            stream_fill_own(own);  // cached, or one core: the caller reads the runs itself, in order
        else
            pthread_cond_wait(&stream_moved, &stream_lock);
    }
    pthread_mutex_unlock(&stream_lock);
    return result;
}

int platform_end_stream()
{
    pthread_mutex_lock(&stream_lock);
    stream_stopped = 1;
    pthread_cond_broadcast(&stream_moved);
    pthread_mutex_unlock(&stream_lock);
    join_helpers(stream_helpers, stream_started);
    const int ok = !stream_failed && stream_taken == stream_runs;
    stream_helpers_running = 0;
    stream_may_help = 0;
    stream_by_pieces = 0;
    stream_fd = -1;
    stream_size = 0;
    stream_runs = 0;
    stream_next = 0;
    stream_taken = 0;
    stream_given = 0;
    stream_failed = 0;
    return ok ? 0 : -1;
}
