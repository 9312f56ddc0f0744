// A save and a continue as the history's undo log meets them, without the
// save set: the commit's hand-over (the new id told, the id file written as
// the commit puts it in place, the log started for it) and the put-back that
// load_game_files does before it reads anything. A real save writes some
// 800 MB of world tables and a real load reads them back; a case whose fault
// lies in the log alone, not in the set, its commit, the load's checks or
// its screens, needs no more than this.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/file_io.h"

#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/loadable_world.h"
#include "tests/temp_runtime.h"

// Where the journal's tests play: a temporary copy of the runtime folder,
// the platform started with a font for the screens, the history folders
// their plays write into, and a world that saves and loads whole. False
// when the folder could not be made.
inline bool enter_journal_runtime()
{
    if (!enter_temp_runtime())
        return false;
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    for (const char* folder : {"data/kako/ekiden10", "data/kako/yosen01", "data/tenki", "data/r", "data/hyoukousa/ekiden10"})
        std::filesystem::create_directories(folder);
    make_plain_loadable_world(2);
    return true;
}

// save_game_files' steps for the log: undo_save_coming, the commit, undo_saved.
inline void light_save()
{
    SaveId id;
    CHECK_EQ(new_save_id(&id), 0);
    // As the game's save: the new id waits on disk at its temporary name
    // before the log learns of it (a start that finds it there knows the
    // commit never came), and its rename is the commit.
    char temp[64];
    std::snprintf(temp, sizeof temp, "%s.tmp", SAVE_ID_FILE);
    FILE* f = platform_create_file(temp);
    CHECK(f != nullptr);
    if (!f)
        return;
    CHECK_EQ(platform_write_to_disk(f, id.bytes, SAVE_ID_BYTES), 0);
    CHECK_EQ(platform_sync_file(f), 0);
    CHECK_EQ(std::fclose(f), 0);
    CHECK_EQ(undo_save_coming(id), 0);
    CHECK_EQ(platform_rename_file(temp, SAVE_ID_FILE), 0);
    CHECK_EQ(platform_sync_folder("save"), 0);
    undo_saved(id);
}

// load_game_files' put-back, in the same run (a new run forgets the log's
// memory first: undo_forget_memory). SAVE_OK, or SAVE_HISTORY_KEPT when the
// put-back was refused; undo_put_back_failures set as the load sets it.
inline int light_continue()
{
    SaveId id = {};
    const int id_state = read_save_id(&id);
    undo_put_back_failures = undo_put_back_for_load(id_state, id);
    return undo_put_back_refused ? SAVE_HISTORY_KEPT : SAVE_OK;
}

// Runs step in a child killed at its n-th probe (of the log, or of a save
// set's commit; 0: never): 1 when it was killed.
inline int killed_at(int n, void (*step)())
{
    static int kill_at, probes;
    const pid_t pid = fork_alone();
    if (pid == 0) {
        kill_at = n;
        probes = 0;
        undo_probe = [] {
            if (++probes == kill_at)
                kill(getpid(), SIGKILL);
        };
        file_set_probe = [](int) {
            if (++probes == kill_at)
                kill(getpid(), SIGKILL);
        };
        step();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
