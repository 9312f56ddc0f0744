// Tests that play as an ordinary user (the superuser may read and write
// anything) hand the temporary runtime folder to that user first, and take
// it back after.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/temp_runtime.h"

inline constexpr uid_t kNobody = 65534;

// Every name under the temporary runtime folder (links as links) owned by
// uid; false when one could not be.
inline bool hand_runtime_to(uid_t uid)
{
    bool ok = chmod(g_temp_runtime.c_str(), 0755) == 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(g_temp_runtime))
        ok = lchown(e.path().c_str(), uid, uid) == 0 && ok;
    return ok;
}
