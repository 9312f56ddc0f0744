// The course page (コース紹介): one band per leg with its length, height range
// and height profile, a 0..30 km grid and the race's total length, drawn from
// whatever course is loaded. The road-race pages are the same page with one
// more line of text at (10,60).
#pragma once

#include "core/world.h"

// Heights in metres at the end of every step, one running sum from the start
// of leg 1 that carries on from leg to leg, into heights[leg][step] (entries
// past a leg's length are left alone); then the page with "戻る", the total,
// the grid and the bands, and extra_line (when not null) in grey at (10,60).
// Flips. Serves any course: the loaded one or a past race's copy.
void draw_course_page(int legs, const int* leg_length, const double (*slopes)[MAX_LEG_STEPS],
                      double (*heights)[MAX_LEG_STEPS], const char* extra_line);

// The page stays until a left click on "戻る" (0,18)-(50,34): first every key
// and button is released, then one is pressed, then only that click leaves.
// A failed message pump sets game_mode 1 and returns.
void wait_course_page_back();

// The loaded course (course_leg_count, course_leg_length, course_slopes); the
// heights go to course_display_buffer.
void draw_ekiden_course_info();
void ekiden_course_info_loop();
