// Files of the wrong kind where the game reads: a folder or a FIFO in place of
// a runner model, a settings file or a save file is taken as a file that
// cannot be read, at once (no endless wait in the open of a FIFO, no size of
// a folder taken for its contents). A link is read through but never
// written through.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "core/settings.h"
#include "core/world.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/temp_runtime.h"

enum Kind { FOLDER, FIFO };

static const char* kind_name(Kind k)
{
    return k == FOLDER ? "folder" : "FIFO";
}

// Puts a folder or a FIFO (with nobody at its other end) at path.
static void make_kind(const char* path, Kind kind)
{
    std::remove(path);
    int made = kind == FOLDER ? mkdir(path, 0755) : mkfifo(path, 0644);
    CHECK_EQ(made, 0);
}

static void remove_kind(const char* path, Kind kind)
{
    CHECK_EQ(kind == FOLDER ? rmdir(path) : unlink(path), 0);
}

static void test_open()
{
    for (Kind kind : {FOLDER, FIFO}) {
        make_kind("odd", kind);
        for (const char* mode : {"rb", "r", "wb", "ab"}) {
            FILE* f = platform_open_file("odd", mode);
            CHECK(f == nullptr);
            if (f) {
                std::fprintf(stderr, "  a %s opened with \"%s\"\n", kind_name(kind), mode);
                std::fclose(f);
            }
        }
        CHECK_EQ(platform_empty_file("odd"), -1);
        remove_kind("odd", kind);
    }
    // A regular file opens in every mode, and appending appends.
    FILE* f = platform_open_file("plain", "wb");
    CHECK(f != nullptr);
    if (f) {
        std::fputs("ab", f);
        std::fclose(f);
    }
    f = platform_open_file("plain", "ab");
    CHECK(f != nullptr);
    if (f) {
        std::fputs("c", f);
        std::fclose(f);
    }
    char got[8] = {};
    f = platform_open_file("plain", "rb");
    CHECK(f != nullptr);
    if (f) {
        CHECK_EQ(std::fread(got, 1, sizeof got, f), 3u);
        std::fclose(f);
    }
    CHECK(std::strcmp(got, "abc") == 0);

    // A link is read through, never written through: the file it points
    // to keeps its contents.
    CHECK_EQ(symlink("plain", "linked"), 0);
    f = platform_open_file("linked", "rb");
    CHECK(f != nullptr);
    if (f)
        std::fclose(f);
    for (const char* mode : {"wb", "ab"}) {
        errno = 0;
        f = platform_open_file("linked", mode);
        CHECK(f == nullptr && errno == ELOOP);
        if (f)
            std::fclose(f);
    }
    CHECK_EQ(platform_empty_file("linked"), -1);
    errno = 0;
    CHECK(platform_truncate_file("linked", 1) == -1 && errno == ELOOP);
    CHECK_EQ(platform_file_size("plain"), 3);

    // Nor through a second name of the file (a hard link): writing, cutting
    // and emptying are refused, reading is not.
    CHECK_EQ(link("plain", "second"), 0);
    for (const char* mode : {"wb", "ab"}) {
        errno = 0;
        f = platform_open_file("second", mode);
        CHECK(f == nullptr && errno == EMLINK);
        if (f)
            std::fclose(f);
    }
    errno = 0;
    CHECK(platform_empty_file("second") == -1 && errno == EMLINK);
    errno = 0;
    CHECK(platform_truncate_file("second", 1) == -1 && errno == EMLINK);
    CHECK_EQ(platform_can_empty_file("second"), EMLINK);
    f = platform_open_file("second", "rb");
    CHECK(f != nullptr);
    if (f)
        std::fclose(f);
    CHECK_EQ(platform_file_size("plain"), 3);
    std::remove("second");

    // A whole file written through a temporary takes the name from a link
    // (the file it pointed to keeps its contents) and keeps the mode of the
    // file it replaces.
    FileBlock block = {"xyz!", 4};
    CHECK_EQ(write_file_blocks("linked", &block, 1), 0);
    struct stat st;
    CHECK(lstat("linked", &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 4);
    CHECK_EQ(platform_file_size("plain"), 3);
    CHECK_EQ(chmod("plain", 0640), 0);
    CHECK_EQ(write_file_blocks("plain", &block, 1), 0);
    CHECK(stat("plain", &st) == 0 && (st.st_mode & 07777) == 0640 && st.st_size == 4);
    std::remove("linked");
    std::remove("plain");
}

static void test_models()
{
    CHECK_EQ(mkdir("mmd", 0755), 0);
    for (Kind kind : {FOLDER, FIFO}) {
        for (const char* path : {"mmd/test01.pmx", "mmd/test01.vmd"}) {
            make_kind(path, kind);
            CHECK_EQ(MV1LoadModel(path), -1);
            remove_kind(path, kind);
        }
    }
}

static void test_settings()
{
    const char* path = settings_file_path(SETTINGS_KEGA);
    for (Kind kind : {FOLDER, FIFO}) {
        make_kind(path, kind);
        injury_fatigue_threshold = -5;
        CHECK_EQ(read_or_create_settings_file(SETTINGS_KEGA), 0);
        CHECK(injury_fatigue_threshold != -5);   // the default
        struct stat st;
        CHECK_EQ(stat(path, &st), 0);
        if (kind == FOLDER)
            remove_kind(path, kind);
        else
            std::remove(path);   // the defaults were written in the FIFO's place

        make_kind("settei/windowmode.dat", kind);
        CHECK_EQ(read_window_mode_file(), 0);
        remove_kind("settei/windowmode.dat", kind);
    }
}

// What takes a file's name while it is emptied, as another program would:
// once the watcher is told, or after the look the caller hands over. The
// emptying refuses it with nothing of it lost; "other" holds the bytes
// that must stay.
enum Took { SECOND_NAME, LINK, TOOK_FOLDER };
static Took g_took;
static int g_told;

static void write_bytes(const char* path, const char* bytes)
{
    FILE* f = std::fopen(path, "wb");
    CHECK(f != nullptr);
    if (f) {
        CHECK(std::fputs(bytes, f) >= 0);
        std::fclose(f);
    }
}

static void take_name(const char* path)
{
    CHECK_EQ(std::remove(path), 0);
    if (g_took == SECOND_NAME) {
        CHECK_EQ(link("other", path), 0);
    } else if (g_took == LINK) {
        CHECK_EQ(symlink("other", path), 0);
    } else {
        CHECK_EQ(mkdir(path, 0755), 0);
    }
}

static int take_name_when_told(const char* path, int change, long long)
{
    if (change == PLATFORM_CHANGE_EMPTIED && g_told++ == 0)
        take_name(path);
    return 0;
}

static void test_name_taken_while_emptied()
{
    static const struct {
        Took took;
        int err;
    } cases[] = {{SECOND_NAME, EMLINK}, {LINK, ELOOP}, {TOOK_FOLDER, EISDIR}};
    for (int told = 0; told < 2; ++told) {
        for (const auto& c : cases) {
            write_bytes("other", "other's");
            write_bytes("held", "held bytes");
            g_took = c.took;
            g_told = 0;
            PlatformFileInfo known;
            CHECK_EQ(platform_file_info("held", &known), 0);
            if (told) {
                platform_watch_changes(take_name_when_told, nullptr);
            } else {
                take_name("held");
            }
            errno = 0;
            const int held = platform_empty_file("held", &known);
            const int err = errno;
            platform_watch_changes(nullptr, nullptr);
            if (held != -1 || err != c.err)
                std::fprintf(stderr, "  took the name %s (%d): %d, errno %d\n", told ? "when told" : "after the look",
                             (int)c.took, held, err);
            CHECK_EQ(held, -1);
            CHECK_EQ(err, c.err);
            CHECK_EQ(platform_file_size("other"), 7);
            if (c.took == TOOK_FOLDER)
                CHECK_EQ(rmdir("held"), 0);
            else
                CHECK_EQ(std::remove("held"), 0);
            CHECK_EQ(std::remove("other"), 0);
        }
    }
}

// A sparse regular file of the given size.
static void make_sized(const char* path, long long size)
{
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CHECK(fd >= 0);
    if (fd >= 0) {
        CHECK_EQ(ftruncate(fd, (off_t)size), 0);
        close(fd);
    }
}

static void test_save_files()
{
    const char* save5 = "save/save5.dat";
    for (Kind kind : {FOLDER, FIFO}) {
        // The first file: no save to load.
        make_kind(save5, kind);
        game_mode = GAME_MODE_NONE;
        CHECK_EQ(load_game_files(nullptr), SAVE_NO_SAVE);
        remove_kind(save5, kind);

        // A later file: the set is refused, the game as it was.
        make_sized(save5, 90627490);
        make_kind("save/save.dat", kind);
        current_year = 77;
        CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
        CHECK_EQ(current_year, 77);
        remove_kind("save/save.dat", kind);
        std::remove(save5);

        // The commit marker: nothing to finish.
        make_kind(SAVE_COMMIT_MARKER, kind);
        CHECK(recover_save_set() != FILE_SET_DONE);
        if (kind == FOLDER)
            rmdir(SAVE_COMMIT_MARKER);
    }
}

int main()
{
    // An open that waits on a FIFO for ever ends the test here.
    alarm(120);
    if (!enter_temp_runtime())
        return 1;
    test_name_taken_while_emptied();  // first: it sets the watcher, none other here
    test_open();
    test_models();
    test_settings();
    test_save_files();
    return check_summary();
}
