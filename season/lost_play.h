// The history files cut back to the play of a save just loaded: what a play
// that was never saved wrote after it goes.
#pragma once

// Cuts every chronicle, runner yearbook, the coach's career, the weather log
// and the graduates file to the records the save's play had written (see
// play_holds_record). A file that cannot be cut is noted as a refused write
// and the rest go on.
void cut_lost_play_files();
