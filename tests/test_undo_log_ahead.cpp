// A step's files told to the history's log ahead, through the log's own
// calls and the platform's writes: a file to be replaced or emptied keeps
// its name, with its copy in undo/ as a second name, until its change; the
// step's end (or its refusal) takes back the second names of the files that
// did not change, so that each can be written in place again; a kill in
// between leaves the next run able to write it too; and the continue gives
// back the save's bytes in every case.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "entry/course.h"
#include "menu/history_files.h"
#include "tests/history_tree.h"
#include "tests/undo_play_fixture.h"

static int names_of(const char* path)
{
    struct stat st;
    return lstat(path, &st) == 0 ? (int)st.st_nlink : 0;
}

// The file can be written in place: cut, then appended to.
static void writable_in_place(const char* path, const char* what)
{
    if (platform_truncate_file(path, 10) != 0)
        std::fprintf(stderr, "%s: %s refused a cut in place\n", what, path);
    CHECK_EQ(platform_truncate_file(path, 10), 0);
    FILE* f = platform_open_file(path, "ab");
    CHECK(f != nullptr);
    if (f)
        std::fclose(f);
}

enum StepEnd { ENDED, DROPPED, KILLED };

struct Case {
    const char* what;
    StepEnd end;
    int replaced;  // the race file was replaced before the end
};

static void run_case(const Case& c)
{
    const Tree at_save = fresh_save();
    {
        UndoAheadStep step;
        CHECK_EQ(undo_keep_ahead(RACE_FILE, PLATFORM_CHANGE_REPLACED), 0);
        CHECK_EQ(undo_keep_ahead(YEARBOOK, PLATFORM_CHANGE_EMPTIED), 0);
        CHECK_EQ(undo_keep_ahead(CHRONICLE_EKIDEN, PLATFORM_CHANGE_GROWS), 0);
        CHECK_EQ(undo_ahead_on_disk(), 0);
        // Linked, not moved: both still at their names.
        CHECK_EQ(names_of(RACE_FILE), 2);
        CHECK_EQ(names_of(YEARBOOK), 2);
        if (c.replaced) {
            write_whole(RACE_FILE, std::string(300, 'r'));
            CHECK_EQ(names_of(RACE_FILE), 1);
        }
        if (c.end == DROPPED)
            step.drop();
        else if (c.end == KILLED)
            new_run();  // a kill: the next run knows only the disk
    }  // ended here
    if (c.end == DROPPED && !c.replaced)
        CHECK_EQ(platform_file_size(UNDO_LOG_NAME), (long long)UNDO_RECORD_BYTES);  // back to its owner alone
    // Ended or dropped, the second names are gone; after a kill they go
    // when the next run first writes there.
    if (c.end != KILLED)
        CHECK_EQ(names_of(YEARBOOK), 1);
    writable_in_place(YEARBOOK, c.what);
    if (!c.replaced) {
        if (c.end != KILLED)
            CHECK_EQ(names_of(RACE_FILE), 1);
        writable_in_place(RACE_FILE, c.what);
    }
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年1月駅伝");
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    const Tree back = data_tree();
    if (back != at_save)
        std::fprintf(stderr, "%s: the history is not the save's after the continue\n", c.what);
    CHECK(back == at_save);
}

// A saved game whose undo/ is gone before anything changed (its log's
// folder not yet synced) and a new run with no save on disk: nothing is kept,
// so a step's files told ahead find nothing to wait for.
static void step_after_the_log_went()
{
    (void)fresh_save();
    CHECK_EQ(platform_remove_file(SAVE_ID_FILE), 0);
    CHECK_EQ(platform_remove_tree(UNDO_FOLDER_NAME), 0);
    undo_forget_memory();
    undo_play_of_save_on_disk(0);
    {
        UndoAheadStep step;
        CHECK_EQ(undo_keep_ahead(RACE_FILE, PLATFORM_CHANGE_REPLACED), 0);
        const int on_disk = undo_ahead_on_disk();
        if (on_disk != 0)
            std::fprintf(stderr, "a step with no log was refused at %s (%d)\n", undo_refused_path, undo_refused_errno);
        CHECK_EQ(on_disk, 0);
    }
    write_whole(RACE_FILE, std::string(300, 'n'));
}

// Steps inside a step (an event's races, told ahead all at once): an inner
// step ended or refused leaves the outer step's copies at their second
// names, for the files still to change; the outer step's end takes them.
static void steps_inside_a_step()
{
    const Tree at_save = fresh_save();
    {
        UndoAheadStep outer;
        CHECK_EQ(undo_keep_ahead(RACE_FILE, PLATFORM_CHANGE_REPLACED), 0);
        CHECK_EQ(undo_keep_ahead(YEARBOOK, PLATFORM_CHANGE_EMPTIED), 0);
        CHECK_EQ(undo_ahead_on_disk(), 0);
        for (int refused = 0; refused < 2; ++refused) {
            {
                UndoAheadStep inner;
                CHECK_EQ(undo_keep_ahead(RACE_FILE, PLATFORM_CHANGE_REPLACED), 0);
                CHECK_EQ(undo_keep_ahead(CHRONICLE_EKIDEN, PLATFORM_CHANGE_GROWS), 0);
                CHECK_EQ(undo_ahead_on_disk(), 0);
                if (refused)
                    inner.drop();
            }
            CHECK_EQ(names_of(RACE_FILE), 2);
            CHECK_EQ(names_of(YEARBOOK), 2);
        }
        write_whole(RACE_FILE, std::string(300, 'r'));
        chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年1月駅伝");
    }
    CHECK_EQ(names_of(YEARBOOK), 1);
    writable_in_place(YEARBOOK, "a step inside a step");
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK(data_tree() == at_save);
}

// A file replaced whole in a step, its copy linked ahead: its name is gone
// when the rename comes, so the new file is never renamed over it (ext4
// flushes a file renamed over another in the rename itself, behind all the
// disk has to write); a rename that fails puts the file back at its name,
// with no second name left to stand in the way of its writes in place. A
// replace no step told of moves the file into undo/ at its change: a rename
// that fails then puts it back just the same.
static int g_names_at_replace;
static void note_names_at_replace(const char* path, int change)
{
    if (change == PLATFORM_CHANGE_REPLACED && std::strcmp(path, RACE_FILE) == 0)
        g_names_at_replace = names_of(RACE_FILE);
}

static void replace_takes_a_free_name()
{
    static const struct {
        const char* what;
        int fails;  // the rename refused: the temporary is missing
        int ahead;  // told in a step first
    } cases[] = {{"a replace", 0, 1},
                 {"a replace whose rename fails", 1, 1},
                 {"a replace told of no step whose rename fails", 1, 0}};
    for (const auto& c : cases) {
        const Tree at_save = fresh_save();
        std::string held;
        CHECK(read_file(RACE_FILE, held));
        std::optional<UndoAheadStep> step;
        step.emplace();
        if (c.ahead) {
            CHECK_EQ(undo_keep_ahead(RACE_FILE, PLATFORM_CHANGE_REPLACED), 0);
            CHECK_EQ(undo_ahead_on_disk(), 0);
        }
        g_names_at_replace = -1;
        platform_change_probe = note_names_at_replace;
        if (c.fails)
            CHECK(platform_replace_file("data/kako/ekiden10/gone.tmp", RACE_FILE) != 0);
        else
            write_whole(RACE_FILE, std::string(300, 'r'));
        platform_change_probe = nullptr;
        if (g_names_at_replace != 0)
            std::fprintf(stderr, "%s: the file had %d names as it was replaced\n", c.what, g_names_at_replace);
        CHECK_EQ(g_names_at_replace, 0);
        std::string now;
        CHECK(read_file(RACE_FILE, now));
        CHECK(now == (c.fails ? held : std::string(300, 'r')));
        CHECK_EQ(names_of(RACE_FILE), 1);
        step.reset();  // the step ends
        writable_in_place(RACE_FILE, c.what);
        CHECK_EQ(light_continue_game(), SAVE_OK);
        CHECK_EQ(undo_put_back_failures, 0);
        CHECK(data_tree() == at_save);
    }
}

// Renames onto a name that holds a file, counted while g_counting.
static int g_counting, g_renames_over;
extern "C" int rename(const char* from, const char* to)
{
    struct stat st;
    if (g_counting && lstat(to, &st) == 0)
        ++g_renames_over;
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

// A file replaced again in a play, the save's bytes kept whole in undo/:
// the play's own file at its name is not renamed over (ext4 would flush
// the new file in the rename) but exchanged with the new one and removed,
// and the continue gives back the save's. A file the log does not keep
// is renamed over as ever, so that a power cut leaves its old bytes or the
// new ones.
static void replaced_again_is_exchanged()
{
    static const struct {
        const char* what;
        const char* path;
        int over;  // renames over a file expected
    } cases[] = {{"a history file replaced again", RACE_FILE, 0}, {"a file the log does not keep", "outside.dat", 1}};
    for (const auto& c : cases) {
        const Tree at_save = fresh_save();
        write_whole(c.path, std::string(300, 'p'));
        g_renames_over = 0;
        g_counting = 1;
        write_whole(c.path, std::string(200, 'q'));
        g_counting = 0;
        if (g_renames_over != c.over)
            std::fprintf(stderr, "%s: %d renames over a file\n", c.what, g_renames_over);
        CHECK_EQ(g_renames_over, c.over);
        std::string now;
        CHECK(read_file(c.path, now));
        CHECK(now == std::string(200, 'q'));
        CHECK(!std::filesystem::exists(std::string(c.path) + ".tmp"));
        CHECK_EQ(light_continue_game(), SAVE_OK);
        CHECK_EQ(undo_put_back_failures, 0);
        CHECK(data_tree() == at_save);
        std::filesystem::remove("outside.dat");
    }
}

// The syncs asked for (the suite's shortcut lifted where they are counted).
static int g_syncs;
extern "C" int fsync(int)
{
    ++g_syncs;
    return 0;
}

// A course's echo files (one a leg, history files) are one step: their
// records reach the disk with the log's sync and undo/'s (the copies'
// second names), not with a sync or two each; each echo is replaced whole,
// and left alone by a load that echoes the same; the continue gives the
// save's echoes back.
static void course_echoes_in_one_step()
{
    std::filesystem::create_directories("data/kukansuu/ekiden10");
    write_whole("data/kukansuu/ekiden10/kukansuu.txt", "6\n");
    char path[64];
    for (int leg = 1; leg <= COURSE_LEGS_OCTOBER; ++leg) {
        std::snprintf(path, sizeof path, "data/hyoukousa/ekiden10/%02d.txt", leg);
        write_whole(path, "0.05\n-0.025\n");
        std::snprintf(path, sizeof path, "data/hyoukousa/ekiden10/test%02d.txt", leg);
        write_whole(path, "the echo of an earlier race");
    }
    const Tree at_save = fresh_save();
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年10月駅伝");  // the play's log stands
    setenv("KORI_TEST_NO_SYNC", "0", 1);
    g_syncs = 0;
    CHECK(load_course(COURSE_OCTOBER));
    const int syncs = g_syncs;
    setenv("KORI_TEST_NO_SYNC", "1", 1);
    if (syncs > 2)
        std::fprintf(stderr, "a course's %d echoes took %d syncs\n", (int)COURSE_LEGS_OCTOBER, syncs);
    CHECK(syncs <= 2);
    std::string echo;
    CHECK(read_file("data/hyoukousa/ekiden10/test06.txt", echo));
    CHECK(echo == "kukanbangou=5 gyousuu=0 0.0500000000\nkukanbangou=5 gyousuu=1 -0.0250000000\n");
    CHECK(!std::filesystem::exists("data/hyoukousa/ekiden10/test06.txt.tmp"));
    // Loaded again (a race a prefecture): the echoes stand as they are,
    // neither written nor synced.
    struct stat before, after;
    CHECK_EQ(lstat("data/hyoukousa/ekiden10/test01.txt", &before), 0);
    setenv("KORI_TEST_NO_SYNC", "0", 1);
    g_syncs = 0;
    CHECK(load_course(COURSE_OCTOBER));
    CHECK_EQ(g_syncs, 0);
    setenv("KORI_TEST_NO_SYNC", "1", 1);
    CHECK_EQ(lstat("data/hyoukousa/ekiden10/test01.txt", &after), 0);
    CHECK(before.st_ino == after.st_ino && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
          before.st_mtim.tv_sec == after.st_mtim.tv_sec);
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK(data_tree() == at_save);
}

// Another program takes a file's name between its record and its link into
// undo/ (a link to a file elsewhere, a file with a name of its own there, a
// file of another length): the copy's name never stays on what took the
// name, and the emptying meets it as it would with no step told ahead (a
// link or a second name refused, anything else kept whole first).
enum Swap { TO_LINK, TO_SECOND_NAME, TO_LONGER };
static Swap g_swap;
static int g_swapped;
static const char OUTSIDE[] = "outside.dat";

// Written as another program writes: the game's watcher is not told.
static void write_outside(const char* path, const std::string& bytes)
{
    FILE* f = std::fopen(path, "wb");
    CHECK(f != nullptr);
    if (f) {
        CHECK_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }
}

static void swap_yearbook()
{
    if (g_swapped++)
        return;
    std::filesystem::remove(YEARBOOK);
    if (g_swap == TO_LINK) {
        write_outside(OUTSIDE, "other");
        CHECK_EQ(symlink("../../outside.dat", YEARBOOK), 0);
    } else if (g_swap == TO_SECOND_NAME) {
        write_outside(YEARBOOK, std::string(200, 'o'));
        CHECK_EQ(link(YEARBOOK, OUTSIDE), 0);
    } else {
        write_outside(YEARBOOK, std::string(500, 'l'));
    }
}

// What undo/ holds besides its log: each name's bytes, "" for a name that
// is no regular file of its own.
static std::vector<std::string> undo_copies()
{
    std::vector<std::string> copies;
    for (const auto& e : std::filesystem::directory_iterator(UNDO_FOLDER_NAME)) {
        if (e.path().filename() == "kept.dat")
            continue;
        std::string bytes;
        const bool own = e.is_regular_file() && !e.is_symlink() && e.hard_link_count() == 1;
        copies.push_back(own && read_file(e.path().string(), bytes) ? bytes : "");
    }
    return copies;
}

// Every name in undo/ besides its log is a copy of its own (told by what).
static void copies_are_own(const char* what)
{
    const std::vector<std::string> copies = undo_copies();
    if (std::find(copies.begin(), copies.end(), "") != copies.end())
        std::fprintf(stderr, "%s: a name in undo/ is no copy of its own\n", what);
    CHECK(std::find(copies.begin(), copies.end(), "") == copies.end());
}

static void swapped_before_its_link()
{
    static const struct {
        Swap swap;
        const char* what;
        int err;  // the emptying's refusal, 0 when it empties
    } cases[] = {
        {TO_LINK, "a link took the yearbook's name", ELOOP},
        {TO_SECOND_NAME, "a file with a second name took the yearbook's name", EMLINK},
        {TO_LONGER, "a longer file took the yearbook's name", 0},
    };
    for (const auto& c : cases) {
        (void)fresh_save();
        std::optional<UndoAheadStep> step;
        step.emplace();
        CHECK_EQ(undo_keep_ahead(YEARBOOK, PLATFORM_CHANGE_EMPTIED), 0);
        g_swap = c.swap;
        g_swapped = 0;
        undo_probe = swap_yearbook;  // first called once the records are on disk
        CHECK_EQ(undo_ahead_on_disk(), 0);
        undo_probe = nullptr;
        CHECK(g_swapped > 0);
        copies_are_own(c.what);
        errno = 0;
        const int held = platform_empty_file(YEARBOOK);
        const int err = errno;
        if (c.err) {
            CHECK_EQ(held, -1);
            CHECK_EQ(err, c.err);
            std::string outside;
            CHECK(read_file(OUTSIDE, outside));
            CHECK(outside == (c.swap == TO_LINK ? std::string("other") : std::string(200, 'o')));
        } else {
            CHECK_EQ(held, 1);
            CHECK_EQ(platform_file_size(YEARBOOK), 0);
            const std::vector<std::string> copies = undo_copies();
            CHECK(std::find(copies.begin(), copies.end(), std::string(500, 'l')) != copies.end());
        }
        step.reset();  // the step ends
        std::filesystem::remove(YEARBOOK);
        std::filesystem::remove(OUTSIDE);
    }
}

// Another program takes a file's name after its copy is linked into undo/
// and before its change, the emptying going by the look taken before (as a
// new game's does): the name goes as the file's would, with nothing written
// through a link and a file's other name untouched, and the emptying goes
// on; a folder there refuses it, told by its name, and the copy stays the
// save's file. The continue gives the save's history back.
enum Taker { TAKER_LINK, TAKER_SECOND_NAME, TAKER_OWN_FILE, TAKER_FOLDER };

static void taken_after_its_link()
{
    static const struct {
        Taker taker;
        const char* what;
        int err;  // the emptying's refusal, 0 when it empties
    } cases[] = {
        {TAKER_LINK, "a link took the yearbook's name", 0},
        {TAKER_SECOND_NAME, "a file with a second name took the yearbook's name", 0},
        {TAKER_OWN_FILE, "a file of its own took the yearbook's name", 0},
        {TAKER_FOLDER, "a folder took the yearbook's name", EISDIR},
    };
    for (const auto& c : cases) {
        const Tree at_save = fresh_save();
        PlatformFileInfo known;
        CHECK_EQ(platform_file_info(YEARBOOK, &known), 0);
        std::optional<UndoAheadStep> step;
        step.emplace();
        CHECK_EQ(undo_keep_ahead(YEARBOOK, PLATFORM_CHANGE_EMPTIED, &known), 0);
        CHECK_EQ(undo_ahead_on_disk(), 0);
        CHECK_EQ(names_of(YEARBOOK), 2);
        CHECK_EQ(std::remove(YEARBOOK), 0);
        if (c.taker == TAKER_LINK) {
            write_outside(OUTSIDE, "other");
            CHECK_EQ(symlink("../../outside.dat", YEARBOOK), 0);
        } else if (c.taker == TAKER_SECOND_NAME) {
            write_outside(OUTSIDE, std::string(200, 'o'));
            CHECK_EQ(link(OUTSIDE, YEARBOOK), 0);
        } else if (c.taker == TAKER_OWN_FILE) {
            write_outside(YEARBOOK, std::string(500, 'l'));
        } else if (c.taker == TAKER_FOLDER) {
            CHECK_EQ(mkdir(YEARBOOK, 0755), 0);
        }
        undo_refused_path[0] = 0;
        errno = 0;
        const int held = platform_empty_file(YEARBOOK, &known);
        const int err = errno;
        if (held != (c.err ? -1 : 1) || (c.err && err != c.err))
            std::fprintf(stderr, "%s: the emptying gave %d, errno %d\n", c.what, held, err);
        if (c.err) {
            CHECK_EQ(held, -1);
            CHECK_EQ(err, c.err);
            CHECK(std::strcmp(undo_refused_path, YEARBOOK) == 0);
            CHECK_EQ(rmdir(YEARBOOK), 0);
        } else {
            CHECK_EQ(held, 1);
            struct stat st;
            CHECK(lstat(YEARBOOK, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 && st.st_nlink == 1);
        }
        std::string outside;
        if (c.taker == TAKER_LINK || c.taker == TAKER_SECOND_NAME) {
            CHECK(read_file(OUTSIDE, outside));
            CHECK(outside == (c.taker == TAKER_LINK ? std::string("other") : std::string(200, 'o')));
        }
        copies_are_own(c.what);
        step.reset();  // the step ends
        std::filesystem::remove(OUTSIDE);
        CHECK_EQ(light_continue_game(), SAVE_OK);
        CHECK_EQ(undo_put_back_failures, 0);
        if (!(data_tree() == at_save))
            std::fprintf(stderr, "%s: the continue did not give the save's history back\n", c.what);
        CHECK(data_tree() == at_save);
    }
}

// A new game's emptying is a step of the log that ends with it, on success
// as on a refusal: a later step is a step of its own, whose file told but
// not changed loses its second name in undo/ at its end; and after the new
// game's first save (the log started anew) the next step's copies are
// linked ahead again, so that a replace costs no sync of its own.
static void steps_after_a_new_game()
{
    static const char ECHO[] = "data/hyoukousa/ekiden10/test01.txt";  // no new game empties it
    fresh_save([] {
        write_whole(ECHO, "the echo of an earlier race");
        light_save();
    });
    new_run();
    CHECK(empty_history_files() >= 0);
    {
        UndoAheadStep step;
        CHECK_EQ(undo_keep_ahead(ECHO, PLATFORM_CHANGE_REPLACED), 0);
        CHECK_EQ(undo_ahead_on_disk(), 0);
        CHECK_EQ(names_of(ECHO), 2);
    }
    if (names_of(ECHO) != 1)
        std::fprintf(stderr, "after a new game, a step's file told and not changed kept its second name\n");
    CHECK_EQ(names_of(ECHO), 1);
    writable_in_place(ECHO, "a step after a new game");
    // The new game's first save.
    write_whole(RACE_FILE, std::string(300, 'n'));
    light_save();
    const Tree at_save = data_tree();
    {
        UndoAheadStep step;
        CHECK_EQ(undo_keep_ahead(RACE_FILE, PLATFORM_CHANGE_REPLACED), 0);
        CHECK_EQ(undo_ahead_on_disk(), 0);
        if (names_of(RACE_FILE) != 2)
            std::fprintf(stderr, "after a new game's first save, a step's copy was not linked ahead\n");
        CHECK_EQ(names_of(RACE_FILE), 2);
        setenv("KORI_TEST_NO_SYNC", "0", 1);
        g_syncs = 0;
        write_whole(RACE_FILE, std::string(200, 'm'));
        const int syncs = g_syncs;
        setenv("KORI_TEST_NO_SYNC", "1", 1);
        CHECK_EQ(syncs, 0);
    }
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK(data_tree() == at_save);
    std::filesystem::remove(ECHO);
}

int main()
{
    if (!enter_journal_runtime())
        return 1;
    static const Case cases[] = {
        {"a step ended, nothing changed", ENDED, 0},
        {"a step ended after a replace", ENDED, 1},
        {"a step refused before its first change", DROPPED, 0},
        {"a step refused after a replace", DROPPED, 1},
        {"a kill before any change", KILLED, 0},
        {"a kill after a replace", KILLED, 1},
    };
    for (const Case& c : cases)
        run_case(c);
    replace_takes_a_free_name();
    replaced_again_is_exchanged();
    step_after_the_log_went();
    steps_inside_a_step();
    course_echoes_in_one_step();
    swapped_before_its_link();
    taken_after_its_link();
    steps_after_a_new_game();
    DxLib_End();
    return check_summary();
}
