// Tests that play as an ordinary user (the superuser may read and write
// anything) hand the temporary runtime folder to that user first, and take
// it back after.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/temp_runtime.h"

inline constexpr uid_t kNobody = 65534;

// Every name under the runtime folder root (the temporary one by default;
// links as links) owned by uid; false when one could not be.
inline bool hand_runtime_to(uid_t uid, const std::string& root = g_temp_runtime)
{
    bool ok = chmod(root.c_str(), 0755) == 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(root))
        ok = lchown(e.path().c_str(), uid, uid) == 0 && ok;
    return ok;
}

// A child about to play as an ordinary user, so that permissions bite: as
// the superuser the runtime folder is handed to nobody and the child
// becomes nobody; any other user plays as itself. False when that failed.
inline bool play_as_ordinary_user(const std::string& root = g_temp_runtime)
{
    if (geteuid() != 0)
        return true;
    return hand_runtime_to(kNobody, root) && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// Back in the parent: the runtime folder is the superuser's again.
inline void take_runtime_back(const std::string& root = g_temp_runtime)
{
    if (geteuid() == 0)
        hand_runtime_to(0, root);
}
