// The game binary: the real window through SDL2. The game finds its data,
// settings and saves beside itself, so it runs in the folder that holds the
// program wherever it was started from.
#include <climits>
#include <cstring>
#include <unistd.h>

#include "core/win_main.h"

static void enter_program_folder()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return;
    path[n] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash)
        return;
    *slash = '\0';
    if (path[0] != '\0')
        (void)chdir(path);
}

int main()
{
    enter_program_folder();
    return win_main();
}
