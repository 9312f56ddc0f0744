// Memory hints for the world's large static tables: transparent huge pages and
// a pre-fault in helper threads while the title and the MENU wait. The helper
// threads never read or write the memory themselves: they only ask the kernel
// to map its pages (MADV_POPULATE_WRITE), which leaves every byte as it is, so
// game code may use the tables at any time and sees the same contents.
#include "platform/platform.h"

#include <cstdint>
#include <cstdlib>
#include <pthread.h>
#include <sys/mman.h>

enum { PREFAULT_THREADS = 4 };
static const uintptr_t HUGE_PAGE = 2u << 20;

struct PrefaultPart {
    char* start;
    size_t size;
};

static PrefaultPart parts[PREFAULT_THREADS];
static pthread_t threads[PREFAULT_THREADS];
static int thread_started[PREFAULT_THREADS];
static int stop_requested;  // read by the helpers between slices

// Tests compare the plain path with this one; the game never sets it.
static int plain_memory()
{
    const char* v = std::getenv("KORI_TEST_PLAIN_MEMORY");
    return v && v[0] == '1';
}

static void* prefault_part(void* arg)
{
#ifdef MADV_POPULATE_WRITE
    const PrefaultPart* p = static_cast<const PrefaultPart*>(arg);
    // One huge page a call: each call holds the process's memory-map lock,
    // and start-up's own allocations must not queue behind a long one.
    const size_t slice = HUGE_PAGE;
    for (size_t at = 0; at < p->size && !__atomic_load_n(&stop_requested, __ATOMIC_RELAXED); at += slice) {
        size_t n = p->size - at < slice ? p->size - at : slice;
        if (madvise(p->start + at, n, MADV_POPULATE_WRITE) != 0)
            break;  // an older kernel: the pages come on first touch as before
    }
#else
    (void)arg;
#endif
    return nullptr;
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
    char* base = reinterpret_cast<char*>(lo);
    size_t bytes = hi - lo;
#ifdef MADV_HUGEPAGE
    (void)madvise(base, bytes, MADV_HUGEPAGE);  // refused where huge pages are off: small pages then
#endif
    platform_wait_for_memory();
    __atomic_store_n(&stop_requested, 0, __ATOMIC_RELAXED);
    size_t share = (bytes / PREFAULT_THREADS + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    for (int k = 0; k < PREFAULT_THREADS; ++k) {
        size_t from = share * k;
        parts[k].start = base + from;
        parts[k].size = from >= bytes ? 0 : (bytes - from < share ? bytes - from : share);
        thread_started[k] = parts[k].size > 0 && pthread_create(&threads[k], nullptr, prefault_part, &parts[k]) == 0;
    }
}

void platform_stop_memory_prefault()
{
    __atomic_store_n(&stop_requested, 1, __ATOMIC_RELAXED);
    platform_wait_for_memory();
}

void platform_wait_for_memory()
{
    for (int k = 0; k < PREFAULT_THREADS; ++k) {
        if (thread_started[k])
            pthread_join(threads[k], nullptr);
        thread_started[k] = 0;
    }
}
