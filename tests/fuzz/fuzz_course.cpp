// Course files: the first byte chooses the race, the bytes up to the first NUL
// are its leg count file, and what follows is every leg's slope file.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "entry/course.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (size == 0)
        return 0;
    CourseCaller caller = (CourseCaller)(data[0] % COURSE_CALLERS);
    const uint8_t* rest = data + 1;
    size_t n = size - 1;
    const uint8_t* nul = (const uint8_t*)std::memchr(rest, 0, n);
    size_t count_size = nul ? (size_t)(nul - rest) : n;
    char path[256];
    std::snprintf(path, sizeof path, "data/kukansuu/%s/kukansuu.txt", course_folder(caller));
    fuzz_write(path, rest, count_size);
    const uint8_t* slopes = nul ? nul + 1 : rest + n;
    size_t slopes_size = nul ? n - count_size - 1 : 0;
    for (int leg = 1; leg <= 20; ++leg) {
        std::snprintf(path, sizeof path, "data/hyoukousa/%s/%02d.txt", course_folder(caller), leg);
        fuzz_write(path, slopes, slopes_size);
    }
    load_course(caller);
    return 0;
}
