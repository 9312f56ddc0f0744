// Memory hints for the world's large static tables: transparent huge pages and
// a pre-fault in helper threads while the title and the MENU wait. The helper
// threads never read or write the memory themselves: they only ask the kernel
// to map its pages (MADV_POPULATE_WRITE), which leaves every byte as it is, so
// game code may use the tables at any time and sees the same contents.
//
// The block is cut into 2 MB slices handed out from one shared counter. When
// the game needs the tables before the helpers are done (the player clicked at
// once), its own thread takes slices too until none is left, then joins: the
// wait is never longer than mapping the rest alone, which costs less than the
// page faults the game would take on its own.
#include "platform/platform.h"
#include "platform/internal.h"

#include <cstdint>
#include <cstdlib>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>

enum { MAX_PREFAULT_THREADS = 4 };
static const uintptr_t HUGE_PAGE = 2u << 20;

static char* block_base;
static size_t block_slices;     // whole 2 MB slices
static size_t next_slice;       // shared counter, taken atomically
static int stop_requested;      // no further slices once set
static pthread_t threads[MAX_PREFAULT_THREADS];
static int thread_started[MAX_PREFAULT_THREADS];

// Tests compare the plain path with this one; the game never sets it.
static int plain_memory()
{
    const char* v = std::getenv("KORI_TEST_PLAIN_MEMORY");
    return v && v[0] == '1';
}

int platform_cores()
{
    cpu_set_t set;
    int n = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return n < 1 ? 1 : n;
}

// Helpers leave one core to the game's own thread (one helper all the same
// where there is a single core: mapping beside the title's wait).
static int helper_count()
{
    int n = platform_cores() - 1;
    return n < 1 ? 1 : (n > MAX_PREFAULT_THREADS ? MAX_PREFAULT_THREADS : n);
}

// Maps slices until none is left or a stop is asked. One slice a call: each
// call holds the process's memory-map lock, and other allocations must not
// queue behind a long one.
static void map_slices()
{
#ifdef MADV_POPULATE_WRITE
    while (!__atomic_load_n(&stop_requested, __ATOMIC_RELAXED)) {
        size_t k = __atomic_fetch_add(&next_slice, 1, __ATOMIC_RELAXED);
        if (k >= block_slices)
            break;
        if (madvise(block_base + k * HUGE_PAGE, HUGE_PAGE, MADV_POPULATE_WRITE) != 0) {
            // An older kernel: the pages come on first touch as before.
            __atomic_store_n(&stop_requested, 1, __ATOMIC_RELAXED);
            break;
        }
    }
#endif
}

static void* helper_main(void*)
{
    map_slices();
    return nullptr;
}

static void join_helpers()
{
    for (int k = 0; k < MAX_PREFAULT_THREADS; ++k) {
        if (thread_started[k])
            pthread_join(threads[k], nullptr);
        thread_started[k] = 0;
    }
}

void platform_prepare_memory(void* start, size_t size)
{
    if (plain_memory() || size < HUGE_PAGE)
        return;
    // Only whole 2 MB pages inside the block; the ends stay on small pages.
    uintptr_t lo = ((uintptr_t)start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    uintptr_t hi = ((uintptr_t)start + size) & ~(HUGE_PAGE - 1);
    if (hi <= lo)
        return;
    join_helpers();
    block_base = reinterpret_cast<char*>(lo);
    size_t bytes = hi - lo;
#ifdef MADV_HUGEPAGE
    (void)madvise(block_base, bytes, MADV_HUGEPAGE);  // refused where huge pages are off: small pages then
#endif
    block_slices = bytes / HUGE_PAGE;
    __atomic_store_n(&next_slice, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&stop_requested, 0, __ATOMIC_RELAXED);
    int helpers = helper_count();
    for (int k = 0; k < helpers; ++k)
        thread_started[k] = pthread_create(&threads[k], nullptr, helper_main, nullptr) == 0;
}

void platform_wait_for_memory()
{
    map_slices();  // whatever is left, alongside the helpers
    join_helpers();
}

void platform_stop_memory_prefault()
{
    __atomic_store_n(&stop_requested, 1, __ATOMIC_RELAXED);
    join_helpers();
}
