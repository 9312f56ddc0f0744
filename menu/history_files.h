// Emptying the previous game's history files at a new game.
#pragma once

enum { HISTORY_FILES_EMPTIED = 29566 };

// Truncates every chronicle, runner yearbook, the coach career, both
// graduates files, the weather log and every winners file (29,566 files),
// in a fixed order. Returns the number of files that could not be created
// (a missing folder); those are skipped.
int empty_history_files();
