// Emptying the previous game's history files at a new game.
#pragma once

enum { HISTORY_FILES_EMPTIED = 29566 };

// The files that keep a new game from emptying the history: the first of
// them, its folder and the errno of its refusal, how many refuse in all and
// how many of those lie in that folder.
struct HistoryRefusal {
    char path[96];
    char folder[96];
    int err;
    int count;
    int in_folder;
    int emptied;  // files already emptied when the emptying stopped at path
};

// Tries every history file without changing any: 0 when each can be emptied
// (a missing folder, whose files hold nothing, counts as emptied); otherwise
// the number of files that refuse, described in *refusal.
int check_history_files(HistoryRefusal *refusal);

// Truncates every chronicle, runner yearbook, the coach career, both
// graduates files, the weather log and every winners file (29,566 files),
// in a fixed order. The files of a missing folder are skipped (noted as a
// write failure) and counted in the result. A file that refuses otherwise
// stops the emptying there: -1, with it and the number of files emptied
// before it in *refusal (when given).
int empty_history_files(HistoryRefusal *refusal = nullptr);

// Tests only: called with each file's index before the emptying opens it.
extern void (*history_emptying_probe)(int index);
