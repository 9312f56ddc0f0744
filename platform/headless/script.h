// The input script of the headless backend (format: see main_headless.cc).
#pragma once

void script_pump();                   // one message pump: deliver the script's next input
