// Which edition of a race a history file holds, told by what the file and the
// save hold, never by what this run remembers: the year the file stores
// against the edition due (latest_edition_year of season/calendar.h), and,
// where the save keeps the race's result, the places the file stores against
// the save's. A file of an earlier season, or one written by another play of
// this season that was lost before its save, is not the race it stands for.
#pragma once

#include <cstdio>

// 1 when count ints of an open file, one every stride bytes from offset, are
// expected[0..count) (positioned reads; the file position is left alone); 0
// when one differs or cannot be read.
int file_ints_equal(FILE* f, long long offset, long long stride, int count, const int* expected);

// The text a screen shows in place of a file that holds another edition of
// the race: "2年10月駅伝の記録はありません" (without a year when none has
// been run). Lives in a static buffer until the next call.
const char* missing_edition_text(int year, const char* race_title);
