// The record page of a university ekiden (codes 10 October, 11 November,
// 1 New Year): race record, leg records and freshman leg records; a click on
// a leg record opens that leg's all-time top 10. Returns to the school
// screen, redrawn, after "戻る".
#pragma once

void univ_race_records_loop(int race_code);

// Draws the page of one race and flips.
void draw_univ_race_records(int race_code);
