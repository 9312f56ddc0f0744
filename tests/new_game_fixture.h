// A scratch runtime folder for the new-game tests: the folders the program
// expects, the shipped runner-name records, course and fame files and small
// initial-value files written here, so a test never touches the build's runtime folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/temp_runtime.h"

#include "platform/headless.h"
#include "tests/read_file.h"

namespace fs = std::filesystem;

inline const char* const kRaceFolders[] = {"ekiden01", "ekiden10", "ekiden11", "yosen01", "yosen11",
                                           "half03", "yosenkoukou", "tikutaikai", "ekidenkoukou", "ekidenima"};

inline void write_text(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// Initial values: universities fall from 3000 by 60 a place, high schools
// range over 1..300; coaching around 100.
inline void write_initial_values()
{
    std::string fame, coaching;
    for (int u = 0; u < 40; ++u) {
        fame += std::to_string(3000 - 60 * u) + "\n";
        coaching += std::to_string(90 + u % 20) + "\n";
    }
    write_text("data/meisei/shokiti.txt", fame);
    write_text("data/ikuseiryoku/shokiti.txt", coaching);
    fame.clear();
    coaching.clear();
    for (int k = 0; k < 1741; ++k) {
        fame += std::to_string(1 + (k * 37) % 300) + "\n";
        coaching += std::to_string(80 + k % 41) + "\n";
    }
    write_text("data/meisei/shokiti_koukou.txt", fame);
    write_text("data/ikuseiryoku/shokiti_koukou.txt", coaching);
}

// Makes the folder, enters it and returns its path.
inline std::string enter_scratch_runtime()
{
    std::string tmpl = temp_template("kori_newgame");
    const char* dir = mkdtemp(tmpl.data());
    if (!dir) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    fs::path root = dir;
    for (const char* d : {"data/name", "data/meisei", "data/ikuseiryoku", "data/kako", "data/tenki", "data/r"})
        fs::create_directories(root / d);
    for (const char* d : kRaceFolders)
        fs::create_directories(root / "data/kako" / d);
    // The shipped name records: from the sources, or from the runtime folder
    // the program was started in (make bench).
    const char* src = std::getenv("KORI_SOURCE_DIR");
    fs::path names = src ? fs::path(src) / "assets/data/name" : fs::current_path() / "data/name";
    for (const char* f : {"name_mae.dat", "name_ato.dat"}) {
        std::error_code ec;
        fs::copy_file(names / f, root / "data/name" / f, ec);
        if (ec) {
            std::fprintf(stderr, "cannot copy %s: %s\n", (names / f).c_str(), ec.message().c_str());
            std::exit(2);
        }
    }
    // The shipped course and fame files, for the races a season runs (the
    // initial values are written over below).
    fs::path data = src ? fs::path(src) / "assets/data" : fs::current_path() / "data";
    for (const char* d : {"kukansuu", "hyoukousa", "meisei"}) {
        std::error_code ec;
        fs::copy(data / d, root / "data" / d, fs::copy_options::recursive, ec);
        if (ec) {
            std::fprintf(stderr, "cannot copy %s: %s\n", (data / d).c_str(), ec.message().c_str());
            std::exit(2);
        }
    }
    if (chdir(dir) != 0) {
        std::perror("chdir");
        std::exit(2);
    }
    write_initial_values();
    return root.string();
}

inline void leave_scratch_runtime(const std::string& root)
{
    // The game's remover works in the runtime folder, by relative names.
    platform_wait_for_removals();
    if (chdir("/") == 0)
        fs::remove_all(root);
}

// Input for screens that wait for a key: one tap of ENTER.
inline void script_one_key()
{
    char err[128];
    headless_load_script_text("tap ENTER\n", "key", err, sizeof err);
}

// No input for a long while: the window stays up through loops that pump.
inline void script_idle()
{
    char err[128];
    headless_load_script_text("wait 3600000\n", "idle", err, sizeof err);
}
