// Runs a test inside a fresh copy of the runtime folder's writable parts
// (settei/, save/, data/), removed again at exit, so tests never touch the
// shared runtime folder or each other.
#pragma once

#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::string g_temp_runtime;

// A template for mkdtemp: prefix_XXXXXX in the temporary folder (TMPDIR, else
// /tmp), where every test and benchmark writes its scratch folders.
inline std::string temp_template(const char *prefix)
{
    return (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
}

inline void remove_temp_runtime()
{
    if (!g_temp_runtime.empty()) {
        platform_wait_for_removals();  // a removal of the game's under way in the folder
        std::error_code ec;
        std::filesystem::remove_all(g_temp_runtime, ec);
    }
}

inline bool enter_temp_runtime()
{
    namespace fs = std::filesystem;
    const char *rt = std::getenv("KORI_RUNTIME_DIR");
    if (!rt) {
        std::fprintf(stderr, "KORI_RUNTIME_DIR is not set\n");
        return false;
    }
    std::string base = temp_template("kori_test");
    if (!mkdtemp(base.data()))
        return false;
    g_temp_runtime = base;
    std::atexit(remove_temp_runtime);
    std::error_code ec;
    for (const char *d : {"settei", "save", "data"}) {
        fs::copy(fs::path(rt) / d, fs::path(base) / d, fs::copy_options::recursive, ec);
        if (ec) {
            std::fprintf(stderr, "copying %s: %s\n", d, ec.message().c_str());
            return false;
        }
    }
    return chdir(base.c_str()) == 0;
}
