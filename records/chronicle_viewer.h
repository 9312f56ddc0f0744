// The one viewer behind every chronicle, yearbook and the coach's career:
// 113-byte dated lines, 30 rows a page, each entry point keeping its own
// scroll position (saved with the game).
#pragma once

void show_coach_career();
void show_runner_chronicle(int runner, int is_university);
void show_univ_chronicle();
void show_hs_chronicle();
void show_ekiden_chronicle(int is_university);
void show_league_chronicle();

// One scroll key or wheel move applied to position p of a chronicle of n
// records: only the bound in the direction of the move is applied (0 above,
// 3 - n below).
int chronicle_scroll_up(int p, int amount, int n);
int chronicle_scroll_down(int p, int amount, int n);
