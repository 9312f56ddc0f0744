// Small waits the team screens' loops share.
#pragma once

// The end of a loop pass: sleep 1 ms and pump messages. 0 when the loop is
// to return (the pump failed, which sets game_mode 1, or game_mode is 1).
int end_of_pass();

// After ENTER closed an input box: waits for its release only while it is
// still down, so the screen never waits for a second press. 0 when the
// message pump failed meanwhile (game_mode is then 1).
int release_enter();
