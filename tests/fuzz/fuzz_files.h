// What the fuzz harnesses share: a private working folder laid out like the
// runtime folder, and writing the fuzzer's bytes to a file the reader under
// test opens by name.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/game_values.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/read_file.h"

inline std::string g_fuzz_workdir;
inline bool g_fuzz_workdir_in_memory = false;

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

// A crash, a timeout or a kill ends the fuzzer without its atexit, and a
// folder left in /dev/shm holds memory until the machine restarts. A shell
// started apart from the process (its parent gone at once, so that a kill of
// the process and its children leaves it running) waits for the end of a
// pipe only this process writes to, which comes however the process ends,
// then removes the folder. Between the spawn and the shell only the system
// runs: no lock another thread holds is needed.
inline void fuzz_remove_at_end(const std::string& dir)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        std::abort();
    posix_spawn_file_actions_t acts;
    posix_spawn_file_actions_init(&acts);
    posix_spawn_file_actions_adddup2(&acts, fds[0], 3);
    posix_spawn_file_actions_addopen(&acts, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acts, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acts, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    const char* argv[] = {"sh", "-c", "(cat <&3 >/dev/null; exec rm -rf -- \"$1\") &", "sh", dir.c_str(), nullptr};
    pid_t pid;
    const int spawned = posix_spawn(&pid, "/bin/sh", &acts, &attr, (char* const*)argv, environ);
    posix_spawn_file_actions_destroy(&acts);
    posix_spawnattr_destroy(&attr);
    close(fds[0]);
    int status;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid)
        std::abort();
    // fds[1] stays open until the process ends.
}

// Removes the folders parent/<stem>_<pid>_?????? of processes no longer
// alive: those of a run that ended before its remover could start, or whose
// remover was killed with it. Nothing else in parent is touched.
inline void fuzz_remove_stale(const std::string& parent, const char* stem)
{
    DIR* d = opendir(parent.c_str());
    if (!d)
        return;
    const size_t stem_len = std::strlen(stem);
    while (const dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (std::strncmp(name, stem, stem_len) != 0 || name[stem_len] != '_')
            continue;
        const char* digits = name + stem_len + 1;
        if (*digits < '0' || *digits > '9')
            continue;
        char* end;
        errno = 0;
        const long pid = std::strtol(digits, &end, 10);
        if (errno || pid <= 0 || *end != '_' || std::strlen(end + 1) != 6)
            continue;
        if (kill((pid_t)pid, 0) == 0 || errno != ESRCH)
            continue;   // alive, or not ours to ask about
        std::error_code ec;
        std::filesystem::remove_all(parent + "/" + name, ec);
    }
    closedir(d);
}

// A folder of this process's own, parent/<stem>_<pid>_XXXXXX, removed when
// the process ends however it ends; stale ones of the same stem go first.
inline std::string fuzz_private_folder(const std::string& parent, const char* stem)
{
    fuzz_remove_stale(parent, stem);
    std::string dir = parent + "/" + stem + "_" + std::to_string(getpid()) + "_XXXXXX";
    if (!mkdtemp(dir.data()))
        std::abort();
    fuzz_remove_at_end(dir);
    return dir;
}

// The folder lies in memory (/dev/shm) where there is one, unless asked
// otherwise (a save set of 800 MB): a file written for each input then costs
// no journal and no write-back.
inline void fuzz_enter_workdir(bool in_memory = true)
{
    static bool entered = false;
    if (entered)
        return;
    entered = true;
    std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::error_code ec;
    if (in_memory && !std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0)
        parent = "/dev/shm";
    const std::string base = fuzz_private_folder(parent.string(), "kori_fuzz");
    g_fuzz_workdir = base;
    g_fuzz_workdir_in_memory = parent == "/dev/shm";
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

// A shipped file of the source tree's assets/ (rel under it), whole.
inline std::string fuzz_asset(const char* rel)
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    std::string bytes;
    if (!read_file(std::string(src ? src : KORI_FUZZ_SOURCE_DIR) + "/assets/" + rel, bytes))
        std::abort();
    return bytes;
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

// Shipped files of assets/data/ (rel under it) laid down where the game
// reads them, under data/; their bytes kept in kept[], to be put back.
inline void fuzz_lay_shipped(const char* const* rel, int count, std::string* kept)
{
    for (int k = 0; k < count; ++k) {
        const std::string path = std::string("data/") + rel[k];
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        kept[k] = fuzz_asset(path.c_str());
        fuzz_write(path.c_str(), (const uint8_t*)kept[k].data(), kept[k].size());
    }
}

// Fills n bytes with the input repeated (out[i] = data[i % size]) by copying
// what is filled onto what follows: a few calls, where a loop of the
// harness's own, traced by the fuzzer, would cost more than the reader.
inline void fuzz_repeat(uint8_t* out, size_t n, const uint8_t* data, size_t size)
{
    if (n == 0 || size == 0)
        return;
    size_t filled = size < n ? size : n;
    std::memcpy(out, data, filled);
    while (filled < n) {
        const size_t more = filled < n - filled ? filled : n - filled;
        std::memcpy(out + filled, out, more);
        filled += more;
    }
}

// Lays the input over a whole file image as patches: each 12 bytes are a
// 4-byte offset (taken modulo the image's size less 8) and the 8 bytes put
// there. The numbers of a large file then come from a small input.
inline uint32_t fuzz_patch_offset(const uint8_t* patch, size_t image_size)
{
    uint32_t off;
    std::memcpy(&off, patch, 4);
    return off % (uint32_t)(image_size - 8);
}

inline void fuzz_patch(std::string& image, const uint8_t* data, size_t size)
{
    if (image.size() < 8)
        return;
    for (size_t at = 0; at + 12 <= size; at += 12)
        std::memcpy(image.data() + fuzz_patch_offset(data + at, image.size()), data + at + 4, 8);
}

// A whole file laid down once and patched where it lies for each input (the
// patches as fuzz_patch lays them), its bytes put back after the reader ran:
// no input rewrites a file of many MB, and a reader that reads the file
// finds it as a patched whole file would be. The file is mapped shared, so
// that a patch costs no call into the system.
struct FuzzPatchedFile {
    const char* path;
    std::string image;
    uint8_t* mapped = nullptr;
    std::vector<uint32_t> touched;  // offsets of the 8-byte patches laid
    std::string cached;             // where fuzz_lay_read_file laid it; empty: at path
    long long laid_s = 0;           // when it was laid there
};

// Writes the file's image at path and maps that file for the patches.
inline void fuzz_map_image(FuzzPatchedFile& file, const char* path)
{
    fuzz_write(path, (const uint8_t*)file.image.data(), file.image.size());
    const int fd = open(path, O_RDWR);
    if (fd < 0)
        std::abort();
    void* at = mmap(nullptr, file.image.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (at == MAP_FAILED)
        std::abort();
    file.mapped = (uint8_t*)at;
}

inline void fuzz_lay_file(FuzzPatchedFile& file, const std::string& image)
{
    file.image = image;
    file.touched.clear();
    fuzz_map_image(file, file.path);
}

// A file of many MB that each input's reader reads whole is laid as
// fuzz_lay_file lays it, but, where the work folder lies in /dev/shm, in a
// folder of its own in the temporary folder, its path in the work folder a
// link to it: /dev/shm keeps a file in pages of 4 KB, a disk file system's
// cache may keep it in larger ones, and a snapshot of 60 MB was read three
// times as fast from there.
inline std::string g_fuzz_cache_dir;

inline void fuzz_remove_cache_dir()
{
    std::error_code ec;
    std::filesystem::remove_all(g_fuzz_cache_dir, ec);
}

inline long long fuzz_seconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec;
}

inline void fuzz_lay_read_file(FuzzPatchedFile& file, const std::string& image)
{
    if (!g_fuzz_workdir_in_memory) {
        fuzz_lay_file(file, image);
        return;
    }
    if (g_fuzz_cache_dir.empty()) {
        g_fuzz_cache_dir = fuzz_private_folder(std::filesystem::temp_directory_path().string(), "kori_fuzz_cache");
        std::atexit(fuzz_remove_cache_dir);
    }
    static int laid = 0;
    file.cached = g_fuzz_cache_dir + "/" + std::to_string(laid++);
    file.image = image;
    file.touched.clear();
    fuzz_map_image(file, file.cached.c_str());
    file.laid_s = fuzz_seconds();
    std::error_code ec;
    std::filesystem::remove(file.path, ec);
    if (symlink(file.cached.c_str(), file.path) != 0)
        std::abort();
}

// The patches dirty the pages of a file laid on the disk, and the system
// writes pages out some time after they were dirtied (30 s by default):
// every half minute the whole file would go to the disk. Called between
// inputs, this lays a copy over it every 10 s; the old one, gone before it
// was due, is never written.
inline void fuzz_renew_read_file(FuzzPatchedFile& file)
{
    if (file.cached.empty() || fuzz_seconds() - file.laid_s < 10)
        return;
    uint8_t* old = file.mapped;
    const std::string fresh = file.cached + ".new";
    fuzz_map_image(file, fresh.c_str());
    if (std::rename(fresh.c_str(), file.cached.c_str()) != 0)
        std::abort();
    munmap(old, file.image.size());
    file.laid_s = fuzz_seconds();
}

inline void fuzz_patch_in_place(FuzzPatchedFile& file, const uint8_t* data, size_t size)
{
    if (file.image.size() < 8)
        return;
    for (size_t at = 0; at + 12 <= size; at += 12) {
        const uint32_t off = fuzz_patch_offset(data + at, file.image.size());
        std::memcpy(file.mapped + off, data + at + 4, 8);
        file.touched.push_back(off);
    }
}

inline void fuzz_unpatch(FuzzPatchedFile& file)
{
    for (uint32_t off : file.touched)
        std::memcpy(file.mapped + off, file.image.data() + off, 8);
    file.touched.clear();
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
