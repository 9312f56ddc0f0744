// A small played history for the journal's tests that save and continue
// through the real save and load: a saved play (a race's file, a yearbook,
// a chronicle) and a play after it (a chronicle grows, two files are
// replaced, one emptied, one made), a new run of the game, and a step run
// in a child as an ordinary user.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/history_tree.h"
#include "tests/runtime_owner.h"
#include "tests/undo_log_fixture.h"

inline constexpr char RACE_FILE[] = "data/kako/ekiden10/last.dat";
inline constexpr char YEARBOOK[] = "data/tenki/n_s_univ7.dat";
inline constexpr char MADE[] = "data/kako/yosen01/last.dat";

inline void saved_play()
{
    write_whole(RACE_FILE, std::string(5000, 'a'));
    write_whole(YEARBOOK, std::string(113, 'y'));
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "1年10月駅伝");
}

inline void lost_play()
{
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年10月駅伝");
    write_whole(RACE_FILE, std::string(4000, 'b'));
    write_whole(YEARBOOK, std::string(226, 'z'));
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);
    write_whole(MADE, "made");
}

inline void save()
{
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
}

// A new run of the game up to its title: the set's recovery, the log's start.
inline void new_run()
{
    undo_forget_memory();
    CHECK(recover_save_set() != FILE_SET_PENDING);
    start_undo_log();
}

// A continue as a new run of the game makes it.
inline int continue_game()
{
    new_run();
    return load_game_files(nullptr);
}

// The same, its put-back alone.
inline int light_continue_game()
{
    new_run();
    return light_continue();
}

// A fresh history and log, saved (as the log meets a save, unless saving is
// given): the tree at the save.
inline Tree fresh_save(void (*saving)() = light_save)
{
    platform_wait_for_removals();
    for (const char* left : {"undo", "undo.trash", "undo.old"}) {
        std::error_code ec;
        std::filesystem::remove_all(left, ec);
    }
    std::remove(MADE);
    undo_forget_memory();
    saved_play();
    saving();
    return data_tree();
}

inline SaveId saved_id()
{
    SaveId id;
    CHECK_EQ(read_save_id(&id), 0);
    return id;
}

// step run in a child as an ordinary user, which locks name (a file or a
// folder of the log's) and ends with 0 when all went as the player meets
// it; then the runtime folder is taken back and name unlocked. what names
// the case in a report of any other end.
inline void check_child_with_locked(void (*step)(), const char* name, const char* what)
{
    const int status = in_child(step);
    if (status != 0)
        std::fprintf(stderr, "%s: the child ended with %d\n", what, status);
    CHECK_EQ(status, 0);
    take_runtime_back();
    CHECK_EQ(chmod(name, std::filesystem::is_directory(name) ? 0755 : 0644), 0);
}
