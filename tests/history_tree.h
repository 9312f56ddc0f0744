// Every name under a folder of the runtime (data/ by default) as the tests
// of the history's undo log compare it: a file's bytes (and its second
// name, should it have one), a link's target, a folder.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "core/file_io.h"
#include "tests/check.h"
#include "tests/read_file.h"

using Tree = std::map<std::string, std::string>;

inline Tree data_tree(const char* root = "data")
{
    namespace fs = std::filesystem;
    Tree t;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(root, ec)))
        return t;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path p = it->path();
        const fs::file_status st = fs::symlink_status(p);
        std::string bytes;
        struct stat s;
        if (fs::is_symlink(st))
            t[p.string()] = "link:" + fs::read_symlink(p).string();
        else if (fs::is_regular_file(st) && read_file(p.string(), bytes))
            t[p.string()] = (lstat(p.c_str(), &s) == 0 && s.st_nlink > 1 ? "second name, file:" : "file:") + bytes;
        else if (fs::is_directory(st))
            t[p.string()] = "folder";
        else
            t[p.string()] = "other";
    }
    return t;
}

// The names whose contents differ, for the failure's message.
inline std::string differences(const Tree& a, const Tree& b)
{
    std::string out;
    int n = 0;
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        if ((it == b.end() || it->second != bytes) && n++ < 8)
            out += " " + name + (it == b.end() ? " (gone)" : " (changed)");
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name) && n++ < 8)
            out += " " + name + " (new)";
    return out;
}

inline void check_same(const Tree& want, const char* when, const char* root = "data")
{
    const Tree now = data_tree(root);
    if (now != want)
        std::fprintf(stderr, "%s: %s/ differs:%s\n", when, root, differences(want, now).c_str());
    CHECK(now == want);
}

inline void write_whole(const char* path, const std::string& bytes)
{
    FileBlock b = {bytes.data(), bytes.size()};
    CHECK_EQ(write_file_blocks(path, &b, 1), 0);
}
