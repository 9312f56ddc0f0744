// The history's undo log during play, traced: a save, then a month of the
// real game's turns on holiday. Every change of a history file comes after
// the log is on disk at its whole length (its records synced; undo/ and the
// game's folder synced after undo/ was made), after every name put in undo/
// is durable (a file moved or linked there: undo/ synced; copied there: the
// copy synced too), and no history file leaves its name for undo/ before the
// log is on disk. The month is then continued: data/ is the save's again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/undo_log.h"
#include "tests/history_tree.h"
#include "tests/season_fixture.h"
#include "tests/undo_log_fixture.h"

// ---- what the game asks of the file system, in order --------------------------

static long g_event;                 // a clock of the traced calls
static int g_syncs;                  // the syncs asked for while traced
static dev_t g_log_dev;              // the log synced last: its file and length
static ino_t g_log_ino;
static off_t g_log_synced;
static long g_undo_synced, g_game_synced;  // undo/'s and the game folder's last syncs
static long g_undo_entry, g_undo_made;      // the last name put in undo/, undo/ made
static std::set<ino_t> g_copies_unsynced;   // copies written into undo/, contents not synced
static int g_tracing;

static bool same(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

extern "C" int fsync(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return -1;
    ++g_event;
    g_syncs += g_tracing;
    struct stat log, undo, game;
    if (stat(UNDO_LOG_NAME, &log) == 0 && same(st, log)) {
        g_log_dev = st.st_dev;
        g_log_ino = st.st_ino;
        g_log_synced = st.st_size;
    }
    if (stat(UNDO_FOLDER_NAME, &undo) == 0 && same(st, undo))
        g_undo_synced = g_event;
    if (stat(".", &game) == 0 && same(st, game))
        g_game_synced = g_event;
    g_copies_unsynced.erase(st.st_ino);
    return 0;
}

static bool in_undo(const char* path)
{
    return std::strncmp(path, "undo/", 5) == 0;
}

static int g_failures;

static void failed(const char* what, const char* path)
{
    if (++g_failures <= 10)
        std::fprintf(stderr, "%s: %s\n", what, path);
}

// The log is on disk at its whole length.
static bool log_on_disk()
{
    struct stat log;
    if (stat(UNDO_LOG_NAME, &log) != 0)
        return true;  // nothing is kept
    return log.st_dev == g_log_dev && log.st_ino == g_log_ino && log.st_size == g_log_synced;
}

// A history file about to leave its name for undo/ (moved there by the
// log): its record is on disk first.
static void name_put_in_undo(const char* from, const char* to)
{
    if (!g_tracing || !in_undo(to))
        return;
    g_undo_entry = ++g_event;
    if (undo_history_name(from) && !log_on_disk())
        failed("moved into undo/ before its record was on disk", from);
    const size_t n = std::strlen(from);
    struct stat st;
    if (n > 4 && std::strcmp(from + n - 4, ".tmp") == 0 && in_undo(from) && stat(from, &st) == 0)
        g_copies_unsynced.insert(st.st_ino);  // a copy's contents, written there
}

extern "C" int rename(const char* from, const char* to)
{
    name_put_in_undo(from, to);
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int link(const char* from, const char* to)
{
    name_put_in_undo(from, to);
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int mkdir(const char* path, mode_t mode)
{
    if (g_tracing && std::strcmp(path, UNDO_FOLDER_NAME) == 0)
        g_undo_made = ++g_event;
    return mkdirat(AT_FDCWD, path, mode);
}

static std::set<std::string> g_changed;  // the history files changed
static int g_taken;                       // of which made, or taken whole into undo/ (moved, or linked there)

static void change_seen(const char* path, int change)
{
    if (!g_tracing || !undo_history_name(path))
        return;
    g_changed.insert(path);
    struct stat st;
    if (change != PLATFORM_CHANGE_GROWS && change != PLATFORM_CHANGE_CUT && (stat(path, &st) != 0 || st.st_nlink > 1))
        ++g_taken;
    if (!log_on_disk())
        failed("changed while the log was not on disk", path);
    if (g_undo_entry > g_undo_synced)
        failed("changed while a name put in undo/ was not on disk", path);
    if (g_undo_made > g_game_synced || g_undo_made > g_undo_synced)
        failed("changed while undo/ just made was not on disk", path);
    if (!g_copies_unsynced.empty())
        failed("changed while a copy in undo/ was not synced", path);
}

int main()
{
    // The syncs are asked for, and seen here.
    unsetenv("KORI_TEST_NO_SYNC");
    std::string root = enter_season_world(31);
    // The autumn's month: the qualifiers, the regional meets, their files.
    current_month = 10;
    current_day = 25;
    start_undo_log();
    light_save();
    const Tree at_save = data_tree();

    // A month on holiday, every change traced.
    platform_change_probe = change_seen;
    g_tracing = 1;
    start_holiday(0, 12);
    answer_holiday_close();
    const int turns = run_season_loop(40, [](int) {}, [](int) {});
    g_tracing = 0;
    platform_change_probe = nullptr;
    std::fprintf(stderr, "%d turns, %d history files changed (%d made or taken whole), %d syncs, %d changes out of order\n",
                 turns, (int)g_changed.size(), g_taken, g_syncs, g_failures);
    CHECK(turns >= 3);
    CHECK(g_changed.size() >= 50);  // the trace saw the month's writes
    CHECK(g_taken >= 1);
    CHECK_EQ(g_failures, 0);
    // The steps that know their files sync the log once for all of them.
    CHECK(g_syncs * 20 < (int)g_changed.size());
    // An event's races (every prefecture's qualifier) are one step of it:
    // a turn syncs a few times, not once a race.
    CHECK(g_syncs <= 8 * turns);

    // Continued: the history is the save's.
    CHECK_EQ(light_continue(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    const Tree back = data_tree();
    int differ = 0;
    for (const auto& [name, bytes] : back)
        if (!at_save.count(name) || at_save.at(name) != bytes)
            if (++differ <= 5)
                std::fprintf(stderr, "differs from the save: %s\n", name.c_str());
    for (const auto& [name, bytes] : at_save)
        if (!back.count(name) && ++differ <= 5)
            std::fprintf(stderr, "missing: %s\n", name.c_str());
    CHECK_EQ(differ, 0);
    leave_season_world(root);
    return check_summary();
}
