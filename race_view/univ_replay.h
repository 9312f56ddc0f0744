// The 3-D replays of the previous university ekidens, from the last-race
// copies that the race's viewer has loaded: one key loop per race, left
// through "戻る" or ENTER back to the viewer.
#pragma once

// 0: the next replay starts afresh (clock 0, paused, camera on the player's
// university or the leader); the first replay sets it. The viewers clear it
// when they are left, so a second "VTR再生" of one visit resumes.
extern int replay_setup_done;

void october_ekiden_replay_loop();
void november_ekiden_replay_loop();
void new_year_ekiden_replay_loop();
