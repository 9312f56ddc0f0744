#pragma once

// Rewrites data/henkourireki.dat (relative to the working folder) from the
// release notes built into the program. A file that cannot be written leaves
// the previous one in place; the start goes on either way.
void write_change_history();
