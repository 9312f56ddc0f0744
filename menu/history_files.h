// Emptying the previous game's history files at a new game.
#pragma once

enum { HISTORY_FILES_EMPTIED = 29566 };

// The files that keep a new game from emptying the history: the first of
// them, its folder and the errno of its refusal (WRITE_FAILURE_NO_INODES when
// its file system has no inode left for it), how many refuse in all and how
// many of those lie in that folder.
struct HistoryRefusal {
    char path[96];
    char folder[96];
    int err;
    int count;
    int in_folder;
    int emptied;  // files that held something and were emptied before the emptying stopped at path
    int kept;  // 1 when the files emptied before a stop are kept aside, so that continuing the earlier save brings them back
};

// Looks at every history file as the emptying will meet it, without
// changing or creating any: 0 when each can be emptied (a missing folder,
// whose files hold nothing, counts as emptied) and the files to be created
// find inodes and space; otherwise the number of files that refuse,
// described in *refusal. A link at a file's name refuses: the emptying
// never writes through one. Where the emptying will be kept for the save
// on disk (core/undo_log.h), what the undo log takes counts too: a file
// that refuses for want of room on undo/'s file system is told with the
// folder "undo".
int check_history_files(HistoryRefusal *refusal);

// Truncates every chronicle, runner yearbook, the coach career, both
// graduates files, the weather log and every winners file (29,566 files),
// in a fixed order. The files of a missing folder are skipped (noted as a
// write failure) and counted in the result. A file that refuses otherwise
// stops the emptying there: -1, with it and the number of files emptied
// before it that held something in *refusal (when given). A refusal by the
// undo log given in *refusal is not also noted as a write failure: its
// screen tells it once.
int empty_history_files(HistoryRefusal *refusal = nullptr);

// Tests only: called with each file's index before the emptying opens it.
extern void (*history_emptying_probe)(int index);
