// A player's copy of the save set (every file of the set and its id) made
// with hard links: a save's commit renames new files over the names, so the
// copy keeps the set as it was. link_save_set(".", "set_a") puts the set
// aside; link_save_set("set_a", ".") puts it back.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/save_layout.h"
#include "core/undo_log.h"
#include "tests/check.h"

inline void link_save_set(const char* from, const char* to)
{
    namespace fs = std::filesystem;
    for (int i = 0; i <= NUM_SAVE_FILES; ++i) {
        const std::string name = i < NUM_SAVE_FILES ? save_set_file_name(i) : SAVE_ID_FILE;
        const fs::path src = fs::path(from) / name, dst = fs::path(to) / name;
        std::error_code ec;
        fs::create_directories(dst.parent_path(), ec);
        std::remove(dst.c_str());
        if (fs::exists(src))
            CHECK_EQ(link(src.c_str(), dst.c_str()), 0);
    }
}
