// The history's undo log where a record, a second name or a leftover in
// undo/ could lead the continue astray: a record whose check word does not
// match its bytes is never acted on; a history file the player gave a second
// name is only ever replaced or removed in a play, kept by a copy of its
// own, and the other name keeps its bytes; a file that grew and was then
// given a second name is cut back under its own name only; and a copy left
// in undo/ by a log that could not be moved away is never put back, even by
// a play killed between a record and its keep. The first play, of files
// given second names, goes through the real save and load; the rest lie in
// the log alone, and save and continue as the log meets them
// (tests/undo_log_fixture.h).
#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/history_tree.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/temp_runtime.h"
#include "tests/undo_log_fixture.h"
#include "tests/undo_records.h"

namespace fs = std::filesystem;

static const char YEARBOOK[] = "data/tenki/n_s_univ7.dat";
static const char NEXT_YEARBOOK[] = "data/tenki/n_s_univ8.dat";  // one byte away from YEARBOOK's name
static const char BACKUP[] = "backup";  // a player's folder beside data/

enum { KIND_LENGTH = 3, KIND_COPY = 4 };

static std::string bytes_of(const std::string& path)
{
    std::string bytes;
    return read_file(path, bytes) ? bytes : "(none)";
}

// The history every test starts from: yearbooks 1 to 8 and a chronicle.
static void saved_play()
{
    for (int i = 1; i <= 8; ++i)
        write_whole(("data/tenki/n_s_univ" + std::to_string(i) + ".dat").c_str(), std::string(113, (char)('a' + i)));
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "1年10月駅伝");
}

static void save()
{
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
}

// The continue as a new run of the game makes it: every file put back.
static void continue_game()
{
    undo_forget_memory();
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_put_back_refused, 0);
}

// The same, its put-back alone.
static void light_continue_game()
{
    undo_forget_memory();
    CHECK_EQ(light_continue(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_put_back_refused, 0);
}

// The number of the last record in undo/kept.dat of kind naming path (-1: none).
static long long record_number(const char* path, int kind)
{
    const std::string log = bytes_of(UNDO_LOG_NAME);
    long long found = -1;
    for (size_t n = 0; (n + 1) * sizeof(RawRecord) <= log.size(); ++n) {
        RawRecord r;
        std::memcpy(&r, log.data() + n * sizeof r, sizeof r);
        if (r.kind == kind && std::strncmp(r.path, path, sizeof r.path) == 0)
            found = (long long)n;
    }
    return found;
}

// ---- a record whose check word does not match ------------------------------------

// Records the game wrote for a play never saved, each with one byte changed
// after: the continue acts on none of them (the file each now names keeps
// its bytes) and tells the log damaged.
static void test_record_not_matching_its_check()
{
    struct Case {
        const char* name;
        const char* recorded;  // the file the game's record named
        int kind;
        size_t at;             // the byte changed, within the record
        char to;
        const char* now_named;  // the file the changed record names
    };
    static const Case cases[] = {
        {"a byte of the path, now naming another yearbook", YEARBOOK, KIND_COPY,
         offsetof(RawRecord, path) + sizeof "data/tenki/n_s_univ" - 1, '8', NEXT_YEARBOOK},
        {"the kind, a length made an absence", CHRONICLE_EKIDEN, KIND_LENGTH, offsetof(RawRecord, kind), 2,
         CHRONICLE_EKIDEN},
    };
    CHECK(undo_history_name(NEXT_YEARBOOK));
    write_whole(YEARBOOK, "replaced in a play never saved");
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年10月駅伝");
    std::string before[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const long long n = record_number(c.recorded, c.kind);
        CHECK(n > 0);
        FILE* f = std::fopen(UNDO_LOG_NAME, "r+b");
        CHECK(f != nullptr);
        if (f) {
            CHECK(std::fseek(f, (long)(n * UNDO_RECORD_BYTES + (long long)c.at), SEEK_SET) == 0);
            CHECK(std::fputc(c.to, f) == (unsigned char)c.to);
            std::fclose(f);
        }
        before[i] = bytes_of(c.now_named);
    }
    light_continue_game();
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_LOG_DAMAGED);
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (bytes_of(cases[i].now_named) != before[i])
            std::fprintf(stderr, "%s: %s acted on\n", cases[i].name, cases[i].now_named);
        CHECK(bytes_of(cases[i].now_named) == before[i]);
    }
}

// ---- second names -----------------------------------------------------------------

// Yearbooks the player gave a second name under backup/ (as a backup tool
// makes hard links), then changed by a play never saved in each way the
// game's writers change files: only a replace or a removal goes ahead (the
// file kept by a copy of its own); the rest is refused. The continue brings
// each back with the save's bytes, and the other name keeps its bytes
// throughout.
static void test_second_name_kept_apart()
{
    struct Case {
        const char* name;
        const char* path;
        int (*change)(const char* path);  // 0, or -1 with errno
        int refused;                      // refused with EMLINK
    };
    static const Case cases[] = {
        {"grown", "data/tenki/n_s_univ1.dat",
         [](const char* p) {
             FILE* f = platform_open_file(p, "ab");
             return f && std::fputs("grown", f) >= 0 && std::fclose(f) == 0 ? 0 : -1;
         },
         1},
        {"rewritten in place", "data/tenki/n_s_univ2.dat",
         [](const char* p) {
             FILE* f = platform_open_file(p, "w");
             return f && std::fputs("rewritten", f) >= 0 && std::fclose(f) == 0 ? 0 : -1;
         },
         1},
        {"cut in place", "data/tenki/n_s_univ3.dat", [](const char* p) { return platform_truncate_file(p, 10); }, 1},
        {"emptied", "data/tenki/n_s_univ4.dat", [](const char* p) { return platform_empty_file(p) == 1 ? 0 : -1; }, 1},
        {"replaced", "data/tenki/n_s_univ5.dat",
         [](const char* p) {
             static const char bytes[] = "replaced";
             FileBlock b = {bytes, sizeof bytes - 1};
             return write_file_blocks(p, &b, 1);
         },
         0},
        {"removed", "data/tenki/n_s_univ6.dat", [](const char* p) { return platform_remove_file(p); }, 0},
    };
    fs::create_directories(BACKUP);
    std::string saved[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string other = std::string(BACKUP) + "/" + c.name;
        saved[i] = bytes_of(c.path);
        CHECK_EQ(link(c.path, other.c_str()), 0);
        errno = 0;
        const int r = c.change(c.path);
        if (r != (c.refused ? -1 : 0) || (c.refused && errno != EMLINK))
            std::fprintf(stderr, "%s: %d, errno %d\n", c.name, r, errno);
        CHECK_EQ(r, c.refused ? -1 : 0);
        CHECK(!c.refused || errno == EMLINK);
        CHECK(bytes_of(other) == saved[i]);
    }
    forget_write_failure();
    continue_game();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string other = std::string(BACKUP) + "/" + c.name;
        if (bytes_of(c.path) != saved[i] || bytes_of(other) != saved[i])
            std::fprintf(stderr, "%s: not the save's bytes after the continue\n", c.name);
        CHECK(bytes_of(c.path) == saved[i]);
        CHECK(bytes_of(other) == saved[i]);
    }
    fs::remove_all(BACKUP);
}

// The chronicle grew in a play never saved, then the player gave it a second
// name: the continue cuts the history's name back to its length at the save,
// and the other name keeps every byte it grew by.
static void test_grown_then_second_name()
{
    const Tree before = data_tree();
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年10月駅伝");
    CHECK(record_number(CHRONICLE_EKIDEN, KIND_LENGTH) > 0);
    const std::string grown = bytes_of(CHRONICLE_EKIDEN), other = std::string(BACKUP) + "/nenpyou_ekiden.dat";
    CHECK("file:" + grown != before.at(CHRONICLE_EKIDEN));
    fs::create_directories(BACKUP);
    CHECK_EQ(link(CHRONICLE_EKIDEN, other.c_str()), 0);
    light_continue_game();
    check_same(before, "a grown file with a second name, continued");
    CHECK(bytes_of(other) == grown);
    fs::remove_all(BACKUP);
}

// ---- a copy left by a log that could not be moved away --------------------------------

// Sets or clears the immutable flag of path: 0, or -1 where the file system
// has none.
static int pin(const char* path, int on)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const int ok = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0)
        close(fd);
    return ok ? 0 : -1;
}

static void replace_yearbook()
{
    write_whole(YEARBOOK, "a play never saved");
}

// A file at undo.trash that the game may not remove (made immutable here)
// keeps undo/ from being moved away when a save starts the log anew: the
// earlier log's copy of the yearbook stays at the number the new log's copy
// of it takes. The play that replaces the yearbook again is killed at each
// probe (between the record and the keep among them), and each continue
// brings the history to the second save's, never the copy left behind.
static void test_left_copy_never_put_back()
{
    platform_wait_for_removals();
    fs::remove_all("undo.trash");
    write_whole("undo.trash", "the player's");
    if (pin("undo.trash", 1) != 0) {
        std::fprintf(stderr, "test_left_copy_never_put_back: no immutable files here; skipped\n");
        std::remove("undo.trash");
        return;
    }
    write_whole(YEARBOOK, "the play before the second save");
    char left[64];
    undo_copy_name(left, (int)sizeof left, record_number(YEARBOOK, KIND_COPY));
    const std::string left_bytes = bytes_of(left);
    CHECK(left_bytes != "(none)");
    light_save();
    const Tree at_save = data_tree();
    CHECK(bytes_of(left) == left_bytes);  // undo/ stayed
    int kills = 0, window = 0;
    for (int n = 1; n < 50; ++n) {
        // Each try meets the earlier log's copy at that number.
        if (!fs::exists(left))
            write_whole(left, left_bytes);
        const int killed = killed_at(n, replace_yearbook);
        kills += killed;
        const long long record = record_number(YEARBOOK, KIND_COPY);
        if (record >= 0) {
            char copy[64];
            undo_copy_name(copy, (int)sizeof copy, record);
            CHECK(std::strcmp(copy, left) == 0);  // the number the left copy holds
            window += killed && "file:" + bytes_of(YEARBOOK) == at_save.at(YEARBOOK);
        }
        light_continue_game();
        check_same(at_save, ("play killed at probe " + std::to_string(n)).c_str());
        if (!killed)
            break;
    }
    CHECK(kills >= 4);
    CHECK(window >= 1);  // killed between the yearbook's record and its keep
    CHECK_EQ(pin("undo.trash", 0), 0);
    platform_wait_for_removals();
    std::remove("undo.trash");
}

int main()
{
    alarm(300);
    if (!enter_journal_runtime())
        return 1;
    saved_play();
    save();
    test_second_name_kept_apart();
    test_grown_then_second_name();
    test_record_not_matching_its_check();
    test_left_copy_never_put_back();
    DxLib_End();
    return check_summary();
}
