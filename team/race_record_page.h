// The record book of an ekiden: race record, leg records and, for the
// university ekidens (codes 10 October, 11 November, 1 New Year), freshman
// leg records. The school screen shows a university book as a page of its
// own, where a click on a leg record opens that leg's all-time top 10; the
// records screen draws the same block, for both kinds, with its own year
// texts.
#pragma once

#include "core/world.h"

// One race's record book as the pages read it. The high-school ekidens have
// no freshman records: their freshman pointers are null.
struct RecordBookView {
    int legs;
    const char* title;
    const int* race_time;
    const int* race_year;
    const char* race_team;
    const int (*top10_time)[TOP10];
    const int (*top10_year)[TOP10];
    const char (*top10_name)[TOP10][NAME_LEN];
    const int (*top10_grade)[TOP10];
    const char (*top10_team)[TOP10][NAME_LEN];
    const int* freshman_time;
    const int* freshman_year;
    const char (*freshman_name)[NAME_LEN];
    const char (*freshman_team)[NAME_LEN];
};

// The book of a race code; 0 for a code other than 10, 11 and 1.
int univ_record_book(int race_code, RecordBookView* book);

// The title at (300,60), the race record at y 100 (its year with
// race_year_format at x 440) and the leg rows from y 140 (green leg-record
// times) and y 440 (freshman records), each year with leg_year_format at
// x 700. The formats take the year as text ("%s年"): a time, grade or year
// the game cannot have written shows as dashes. Grades are held to 0..4. Draws into the back buffer only; a book without freshman records
// has no lower block.
void draw_ekiden_record_book(const RecordBookView& book, const char* race_year_format, const char* leg_year_format);

// The school screen's page; returns to the school screen, redrawn, after "戻る".
void univ_race_records_loop(int race_code);

// Draws the page of one race and flips.
void draw_univ_race_records(int race_code);
