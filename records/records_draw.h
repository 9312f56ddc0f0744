// Drawing pieces of the records screen and the record pages: the time
// formats, a column of a winners file (rekidaiyuushou.dat), the rows of a
// leg's all-time top 10.
#pragma once

#include "core/world.h"

// Opens path ("rb") and draws, on rows y = 100, 130, ..., each record whose
// edition_year - year_shift lies in 20 * page + 1 .. 20 * page + 20, in file
// order, at most 20 rows: "%d年度" at year_x (when year_x >= 0), the winner
// at name_x and the team time at time_x. Whole records only; a file that is
// missing or cannot be read gives an empty column. The message pump runs
// after every record read: 0 when it failed (game_mode is then 1), else 1.
int draw_winners_column(const char* path, int page, int year_shift, int year_x, int name_x, int time_x);

// The formats of the records screen and its pages, times cut to whole
// seconds: "%2d分%02d秒" (minutes not wrapped), "%02d分%02d秒" and
// "%d時間%02d分%02d秒"; a time no race can give shows as dashes (time_text).
void draw_track_time(int x, int y, unsigned colour, double t);
void draw_leg_time(int x, int y, unsigned colour, int t);
void draw_team_time(int x, int y, unsigned colour, double t);

// Rows k = 0..9 at y 140 + 30k: "%2d位", the leg time, "%s(%d) %s" with the
// runner, his grade (0..grades) and his school or university, "%d年に記録";
// a grade or year the game cannot have written shows as dashes.
void draw_leg_top10_rows(const int time[TOP10], const int year[TOP10], const char name[TOP10][NAME_LEN],
                         const int grade[TOP10], const char team[TOP10][NAME_LEN], int grades);
