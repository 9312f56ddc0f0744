// Writes of the game's files that failed. The writers note the failure (the
// first one until it is told); the turn ends at its next safe point, tells
// the player and skips the autosave; a screen tells it after its pass. A
// failed write is never taken for success and never ends the game.
#pragma once

void note_write_failure(const char *path);
int write_failure_noted();

// Shows the noted failure over the last frame and waits for a key, then
// forgets it. 0 when the window went away during the wait.
int tell_write_failure();
void forget_write_failure();
