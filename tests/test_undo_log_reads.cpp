// What the history's log costs in reads, counted at the platform's reads of
// undo/kept.dat: a start-up looks at the log's last block alone (where it
// ends in no hand-over), and a continue that puts a long play back reads
// each record once, not once to find the owner, once into memory and once
// more to put it back.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/history_names.h"
#include "tests/history_tree.h"
#include "tests/undo_play_fixture.h"

static long long g_log_bytes, g_log_reads;

static void count_log_read(int fd, long long, long long size)
{
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return;
    path[n] = 0;
    const char* slash = std::strrchr(path, '/');
    if (std::strcmp(slash ? slash + 1 : path, "kept.dat") != 0)
        return;
    g_log_bytes += size;
    ++g_log_reads;
}

static void start_counting()
{
    g_log_bytes = g_log_reads = 0;
    platform_read_probe = count_log_read;
}

// A run of numbered history files large enough for a log of several blocks.
static const HistoryName& numbered_files()
{
    for (const HistoryName& e : history_names)
        if (e.count >= 700 && std::strchr(e.name, '%'))
            return e;
    return history_names[0];
}

static void numbered_path(const HistoryName& e, int i, char* out, int size)
{
    std::snprintf(out, (size_t)size, e.name, e.first + i);
}

static void grow(const char* path)
{
    FILE* f = platform_open_file(path, "ab");
    CHECK(f != nullptr);
    if (!f)
        return;
    CHECK_EQ(std::fwrite("grown", 5, 1, f), 1u);
    CHECK_EQ(std::fclose(f), 0);
}

int main()
{
    if (!enter_journal_runtime())
        return 1;
    const HistoryName& files = numbered_files();
    CHECK(files.count >= 700);
    char path[HISTORY_NAME_MAX];
    numbered_path(files, 0, path, (int)sizeof path);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Saved with 700 files holding something; the play after the save
    // replaces half of them and grows the others: a record each, some three
    // blocks of the reader.
    fresh_save([] {
        const HistoryName& e = numbered_files();
        char p[HISTORY_NAME_MAX];
        for (int i = 0; i < 700; ++i) {
            numbered_path(e, i, p, (int)sizeof p);
            write_whole(p, std::string(40 + i % 7, 's'));
        }
        light_save();
    });
    const Tree at_save = data_tree();
    for (int i = 0; i < 700; ++i) {
        numbered_path(files, i, path, (int)sizeof path);
        if (i % 2)
            write_whole(path, std::string(90, 'p'));
        else
            grow(path);
    }
    const long long log_bytes = platform_file_size(UNDO_LOG_NAME);
    const long long block = 256LL * UNDO_RECORD_BYTES;
    CHECK(log_bytes > 2 * block);

    // The start-up: the log's last block, no more (it ends in no hand-over).
    start_counting();
    new_run();
    platform_read_probe = nullptr;
    if (g_log_bytes > block)
        std::printf("the start-up read %lld bytes of a %lld-byte log in %lld reads\n", g_log_bytes, log_bytes,
                    g_log_reads);
    CHECK(g_log_bytes <= block);

    // The continue puts the play back reading the log once: its records
    // once, and the last block's look at whether it was handed over.
    start_counting();
    CHECK_EQ(light_continue(), SAVE_OK);
    platform_read_probe = nullptr;
    CHECK_EQ(undo_put_back_failures, 0);
    if (g_log_bytes > log_bytes + block)
        std::printf("the continue read %lld bytes of a %lld-byte log in %lld reads\n", g_log_bytes, log_bytes,
                    g_log_reads);
    CHECK(g_log_bytes <= log_bytes + block);
    check_same(at_save, "the continue of a long play");
    return check_summary() == 0 ? 0 : 1;
}
