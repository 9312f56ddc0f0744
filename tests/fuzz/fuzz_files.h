// What the fuzz harnesses share: a private working folder laid out like the
// runtime folder, and writing the fuzzer's bytes to a file the reader under
// test opens by name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/game_values.h"
#include "platform/headless.h"
#include "platform/platform.h"

inline std::string g_fuzz_workdir;

// The headless runner's script for the next reader: one that ends with a
// viewer still open lets the window go, and the viewer returns.
inline void fuzz_script(const char* text)
{
    char error[128];
    if (headless_load_script_text(text, "fuzz", error, sizeof error) != 0)
        std::abort();
}

// A scrolling viewer's keys, one script chosen by a harness's input.
inline const char* const fuzz_scroll_scripts[4] = {
    "wait 50\n",
    "wait 50\ntap DOWN\nwait 300\ntap UP\nwait 300\n",
    "wait 50\npress LCTRL\ntap END\nrelease LCTRL\nwait 300\npress LSHIFT\ntap UP\nrelease LSHIFT\nwait 300\n",
    "wait 50\npress LCTRL\ntap DOWN\nrelease LCTRL\nwait 300\npress LCTRL\ntap HOME\nrelease LCTRL\nwait 300\n",
};

// The folder goes at exit: a save set written into it is hundreds of MB.
inline void fuzz_remove_workdir()
{
    std::error_code ec;
    std::filesystem::remove_all(g_fuzz_workdir, ec);
}

inline void fuzz_enter_workdir()
{
    static bool entered = false;
    if (entered)
        return;
    entered = true;
    std::string base = (std::filesystem::temp_directory_path() / "kori_fuzz_XXXXXX").string();
    if (!mkdtemp(base.data()))
        std::abort();
    g_fuzz_workdir = base;
    std::atexit(fuzz_remove_workdir);
    if (chdir(base.c_str()) != 0)
        std::abort();
    for (const char* d : {"settei", "save", "data/kako/ekiden01", "data/kako/ekiden10", "data/kako/ekiden11",
                          "data/kako/yosen01", "data/kako/yosen11", "data/kako/half03", "data/kako/yosenkoukou",
                          "data/kako/tikutaikai", "data/kako/ekidenkoukou", "data/kako/ekidenima", "data/meisei",
                          "data/tenki", "data/r", "data/name"})
        std::filesystem::create_directories(d);
    for (const char* race : {"ekiden01", "ekiden10", "ekiden11", "yosen01", "half03", "ekidenkoukou", "ekidenima"}) {
        std::filesystem::create_directories(std::string("data/kukansuu/") + race);
        std::filesystem::create_directories(std::string("data/hyoukousa/") + race);
    }
    // A script that ends at once: the window is gone, so a reader's message
    // and key wait return instead of waiting for a key no one presses.
    fuzz_script("wait 1\n");
}

inline void fuzz_write(const char* path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        std::abort();
    if (size && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

// Lays the input over a whole file image as patches: each 12 bytes are a
// 4-byte offset (taken modulo the image's size less 8) and the 8 bytes put
// there. The numbers of a large file then come from a small input.
inline void fuzz_patch(std::string& image, const uint8_t* data, size_t size)
{
    if (image.size() < 8)
        return;
    for (size_t at = 0; at + 12 <= size; at += 12) {
        uint32_t off;
        std::memcpy(&off, data + at, 4);
        off %= (uint32_t)(image.size() - 8);
        std::memcpy(image.data() + off, data + at + 4, 8);
    }
}

// The headless screen with the fonts the pages draw in, opened once: the
// harnesses that draw what a reader read.
inline void fuzz_open_screen()
{
    static bool open = false;
    if (open)
        return;
    open = true;
    if (DxLib_Init() != 0)
        std::abort();
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    font_40 = CreateFontToHandle(nullptr, 40, 3);
}
