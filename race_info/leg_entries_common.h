// Cells and headers that the university and high-school leg-entry tables share.
#pragma once

// "%2d分%02d秒" of whole seconds, grey, 16 px.
void draw_entry_best(int x, int y, int seconds);
// The ten attribute letters from x 600, 20 px apart.
void draw_entry_attribute_letters(int y, const int values[10]);
// 疲労 調子 突破 of a row at 820, 860, 900 ("%3d", fatigue less the charge
// the race already added to it); each outside what the game gives as "---".
void draw_entry_counts(int y, int fatigue, int charge, int condition, int limit_breaks);
// 氏名(学年), the stacked ability pair ("スピスタ" or "走力距離"), the
// attribute heads, 疲労 調子 突破, the two footer lines and "戻る".
void draw_entry_headers(const char* pair, const char* keys_line);
// The key loop of the leg-entry tables: entry_table_leg (and, when paged,
// entry_table_page) brought into range, drawn, then E or "戻る" close, the
// arrows switch with wrap and the sort headers set the key (a paged table
// back to its first page), redrawing through redraw(arg).
void entry_table_loop(int last_leg, int last_page, int paged, void (*redraw)(const void*), const void* arg);
