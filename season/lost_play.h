// The history files cut back to the play of a save just loaded: what a play
// that was never saved wrote after it goes.
#pragma once

// Cuts every chronicle, runner yearbook, the coach's career, the weather log
// and the graduates file to the records the save's play had written (see
// play_holds_record). A file that cannot be cut is noted as a refused write
// and the rest go on.
void cut_lost_play_files();

// One chronicle or yearbook file; writer is the side of the date's event
// that writes its race entries (WRITTEN_BY_*). 0, or -1 when it could not be cut.
int cut_lost_play_chronicle(const char* path, int writer);
