// Whether files were written: a file as it stands on disk (its inode, size
// and time of change; a save writes new files and renames them in, an append
// changes the size), and the same for every file of the save set.
#pragma once

#include <sys/stat.h>

#include <string>

#include "core/save_game.h"
#include "tests/check.h"

// "-" when the file is missing.
inline std::string file_state(const char* path)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return "-";
    return std::to_string(st.st_ino) + "/" + std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec);
}

// Every file of the save set, each of which must be there.
inline std::string save_set_state()
{
    std::string all;
    for (int i = 0; i < 64; ++i) {
        const char* name = save_set_file_name(i);
        if (name[0]) {
            CHECK(file_state(name) != "-");
            all += std::string(name) + ":" + file_state(name) + " ";
        }
    }
    return all;
}
