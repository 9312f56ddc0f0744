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
//
// A load reads straight into the tables, often before the mapping is done:
// its reader threads map a slice they are about to fill when no helper has
// taken it, and wait for the helper that has (two threads faulting in one
// huge page each gather one, and one is dropped: when free memory is all
// page cache, that is compaction done twice). The helpers take the slices
// the read comes to next before the others, so that the read ends as the
// mapping does.
#include "platform/platform.h"
#include "platform/internal.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

enum { MAX_PREFAULT_THREADS = 4, MAX_SLICES = 1024 };
static const uintptr_t HUGE_PAGE = 2u << 20;

// A slice is free until a thread takes it to map, then mapped; a slice past
// MAX_SLICES is left to the page faults.
enum { SLICE_FREE = 0, SLICE_TAKEN = 1, SLICE_MAPPED = 2 };

static char* block_base;
static size_t block_slices;     // whole 2 MB slices
static int slice_state[MAX_SLICES];  // words, so that a reader can sleep on one
static size_t next_slice;       // where the helpers look for a free slice, in address order
static size_t wanted_next;      // the read's next slices: taken first
static size_t wanted_end;
static int stop_requested;      // no further slices once set
static int populate_refused;    // an older kernel: pages come on first touch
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

// Maps slice k when it is still free: 1 when this call took it. One slice a
// call: each holds the process's memory-map lock, and other allocations must
// not queue behind a long one.
static int map_slice(size_t k)
{
    int free_state = SLICE_FREE;
    if (!__atomic_compare_exchange_n(&slice_state[k], &free_state, SLICE_TAKEN, false, __ATOMIC_ACQ_REL,
                                     __ATOMIC_ACQUIRE))
        return 0;
#ifdef MADV_POPULATE_WRITE
    if (!__atomic_load_n(&populate_refused, __ATOMIC_RELAXED) &&
        madvise(block_base + k * HUGE_PAGE, HUGE_PAGE, MADV_POPULATE_WRITE) != 0)
        __atomic_store_n(&populate_refused, 1, __ATOMIC_RELAXED);
#endif
    __atomic_store_n(&slice_state[k], SLICE_MAPPED, __ATOMIC_RELEASE);
    syscall(SYS_futex, &slice_state[k], FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    return 1;
}

// The next free slice a helper should map: the read's next ones first, then
// the rest in address order; block_slices when none is left.
static size_t free_slice()
{
    for (;;) {
        size_t k = __atomic_load_n(&wanted_next, __ATOMIC_ACQUIRE);
        const size_t end = __atomic_load_n(&wanted_end, __ATOMIC_ACQUIRE);
        if (k >= end)
            break;
        if (__atomic_compare_exchange_n(&wanted_next, &k, k + 1, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE) &&
            __atomic_load_n(&slice_state[k], __ATOMIC_ACQUIRE) == SLICE_FREE)
            return k;
    }
    for (;;) {
        const size_t k = __atomic_fetch_add(&next_slice, 1, __ATOMIC_RELAXED);
        if (k >= block_slices || __atomic_load_n(&slice_state[k], __ATOMIC_ACQUIRE) == SLICE_FREE)
            return k;
    }
}

// Maps slices until none is left or a stop is asked.
static void map_slices()
{
#ifdef MADV_POPULATE_WRITE
    while (!__atomic_load_n(&stop_requested, __ATOMIC_RELAXED) &&
           !__atomic_load_n(&populate_refused, __ATOMIC_RELAXED)) {
        const size_t k = free_slice();
        if (k >= block_slices)
            break;
        map_slice(k);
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
    block_slices = bytes / HUGE_PAGE < (size_t)MAX_SLICES ? bytes / HUGE_PAGE : (size_t)MAX_SLICES;
    for (size_t k = 0; k < block_slices; ++k)
        slice_state[k] = SLICE_FREE;
    __atomic_store_n(&next_slice, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&wanted_end, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&wanted_next, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&stop_requested, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&populate_refused, 0, __ATOMIC_RELAXED);
    int helpers = helper_count();
    for (int k = 0; k < helpers; ++k)
        thread_started[k] = pthread_create(&threads[k], nullptr, helper_main, nullptr) == 0;
}

// The slices [*first, *end) that [start, start + size) overlaps; 0 when none.
static int slices_of(const void* start, size_t size, size_t* first, size_t* end)
{
    const uintptr_t a = (uintptr_t)start, base = (uintptr_t)block_base;
    const uintptr_t top = base + block_slices * HUGE_PAGE;
    if (!block_slices || size == 0 || a >= top || a + size <= base)
        return 0;
    *first = a > base ? (a - base) / HUGE_PAGE : 0;
    *end = a + size >= top ? block_slices : (a + size - base + HUGE_PAGE - 1) / HUGE_PAGE;
    return 1;
}

void memory_read_next(const void* start, size_t size)
{
    size_t first, end;
    if (!slices_of(start, size, &first, &end))
        return;
    // Closed first. A helper that still pairs an old start with the new end
    // takes a slice of the block all the same: only the order is off.
    __atomic_store_n(&wanted_end, 0, __ATOMIC_RELEASE);
    __atomic_store_n(&wanted_next, first, __ATOMIC_RELEASE);
    __atomic_store_n(&wanted_end, end, __ATOMIC_RELEASE);
}

void memory_before_write(void* start, size_t size)
{
    size_t first, end;
    if (!slices_of(start, size, &first, &end))
        return;
    for (size_t k = first; k < end; ++k) {
        if (__atomic_load_n(&slice_state[k], __ATOMIC_ACQUIRE) == SLICE_MAPPED || map_slice(k))
            continue;
        // A helper is mapping it: mapping it here too would gather a second
        // huge page only to drop it. Asleep meanwhile: a slice takes
        // milliseconds when memory must be gathered, and the cores are the
        // mapping's.
        while (__atomic_load_n(&slice_state[k], __ATOMIC_ACQUIRE) == SLICE_TAKEN)
            syscall(SYS_futex, &slice_state[k], FUTEX_WAIT_PRIVATE, SLICE_TAKEN, nullptr, nullptr, 0);
    }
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
