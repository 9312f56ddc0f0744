// A save and a continue as the history's undo log meets them, without the
// save set: the commit's hand-over (the new id told, the id file written as
// the commit puts it in place, the log started for it) and the put-back that
// load_game_files does before it reads anything. A real save writes some
// 800 MB of world tables and a real load reads them back; a case whose fault
// lies in the log alone, not in the set, its commit, the load's checks or
// its screens, needs no more than this.
#pragma once

#include "core/save_game.h"
#include "core/undo_log.h"
#include "tests/check.h"

// save_game_files' steps for the log: undo_save_coming, the commit, undo_saved.
inline void light_save()
{
    SaveId id;
    CHECK_EQ(new_save_id(&id), 0);
    undo_save_coming(id);
    CHECK_EQ(write_save_id_file(id), 0);
    undo_saved(id);
}

// load_game_files' put-back, in the same run (a new run forgets the log's
// memory first: undo_forget_memory). SAVE_OK, or SAVE_HISTORY_KEPT when the
// put-back was refused; undo_put_back_failures set as the load sets it.
inline int light_continue()
{
    undo_put_back_failures = undo_put_back_for_load();
    return undo_put_back_refused ? SAVE_HISTORY_KEPT : SAVE_OK;
}
