// A new game's emptying looks at each history file once: the check before
// it, the records written ahead for the save on disk, the watcher and the
// emptying share that look, where each of them once looked again (some
// 118,000 looks for 29,566 files). A file that holds something is kept
// whole for the save: the records, the links ahead, the watcher's removal
// and the platform's emptying use what was found of it before rather than
// looking again. Counted at the C library's lstat and stat (the link wraps
// them).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/save_game.h"
#include "menu/history_files.h"
#include "tests/history_tree.h"
#include "tests/undo_play_fixture.h"

extern "C" int __real_lstat(const char* path, struct stat* st);
extern "C" int __real_stat(const char* path, struct stat* st);

static bool g_counting;
static std::map<std::string, int> g_looks;  // history files' looks, by name

static void count_look(const char* path)
{
    if (g_counting && undo_history_name(path))
        ++g_looks[path];
}

extern "C" int __wrap_lstat(const char* path, struct stat* st)
{
    count_look(path);
    return __real_lstat(path, st);
}

extern "C" int __wrap_stat(const char* path, struct stat* st)
{
    count_look(path);
    return __real_stat(path, st);
}

int main()
{
    if (!enter_journal_runtime())
        return 1;
    // Every history file there, empty, as after an earlier new game; a save
    // on disk, whose log keeps the emptying.
    CHECK(empty_history_files() >= 0);
    fresh_save();
    // The files the saved play wrote are kept whole before they are
    // emptied (the log looks at them again); the others are already empty.
    const Tree at_save = data_tree();
    new_run();
    g_looks.clear();
    g_counting = true;
    HistoryRefusal refusal;
    CHECK_EQ(check_history_files(&refusal), 0);
    undo_play_of_save_on_disk(save_set_on_disk());
    CHECK(empty_history_files(&refusal) >= 0);
    g_counting = false;
    int files = 0, most = 0, held_files = 0;
    long long looks = 0;
    std::string worst;
    for (const auto& [name, n] : g_looks) {
        ++files;
        const auto held = at_save.find(name);
        if (held != at_save.end() && held->second != "file:") {
            // A file that holds something is kept whole, linked into undo/
            // ahead: the check's look is its only one. The record, the link
            // and the platform's emptying use what the check found; the link
            // is looked at under its own name in undo/, and the removal and
            // the new file's open are looks of their own (unlink refuses a
            // folder, the open's descriptor tells what it opened).
            ++held_files;
            if (n != 1)
                std::printf("%s held something: looked at %d times, not once\n", name.c_str(), n);
            CHECK_EQ(n, 1);
            continue;
        }
        looks += n;
        if (n > most)
            most = n, worst = name;
    }
    if (most > 1 || getenv("SHOW"))
        std::printf("%lld looks at %d history files; %s looked at %d times\n", looks, files, worst.c_str(), most);
    CHECK_EQ(files, (int)HISTORY_FILES_EMPTIED);
    CHECK(held_files >= 2);  // the race's file and the yearbook, at least
    CHECK(most <= 1);
    // Emptied all the same.
    CHECK_EQ(platform_file_size(YEARBOOK), 0);
    return check_summary() == 0 ? 0 : 1;
}
