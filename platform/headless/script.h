// The input script of the headless backend (format: see main_headless.cc).
#pragma once

void script_pump();                   // one message pump: deliver the script's next input
const char* script_pending_shot();    // name of the shot the next flip should save, or null
void script_shot_taken();
