// The previous-edition viewers of the three university ekidens, and the
// previous New Year qualifier and student half marathon: one browsing design
// over each race's family row.
#include "core/game_values.h"
#include "entry/course_page.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"

// univ_snapshot_files holds the codes 1, 10, 11, 101, 111 in this order.
const PreviousViewer new_year_ekiden_viewer = {
    PREVIOUS_EKIDEN, &univ_snapshot_files[0], &University::runs_new_year, &univ_races[UNIV_RACE_NEW_YEAR],
    "%d年正月駅伝", 0, new_year_ekiden_replay_loop, 1, nullptr, nullptr, 0, previous_ekiden_course_info_loop,
};
// Index 1 of univ_snapshot_files is where code 10 stands, so the file entry and the code must
// change together. The other fields have to name the same race.
const PreviousViewer october_ekiden_viewer = {
    PREVIOUS_EKIDEN, &univ_snapshot_files[1], &University::runs_october, &univ_races[UNIV_RACE_OCTOBER],
    "%d年10月駅伝", 0, october_ekiden_replay_loop, 10, nullptr, nullptr, 0, previous_ekiden_course_info_loop,
};
// Same design with index 2 and code 11.
const PreviousViewer november_ekiden_viewer = {
    PREVIOUS_EKIDEN, &univ_snapshot_files[2], &University::runs_november, &univ_races[UNIV_RACE_NOVEMBER],
    "%d年11月駅伝", 0, november_ekiden_replay_loop, 11, nullptr, nullptr, 0, previous_ekiden_course_info_loop,
};

// Draws a course sheet once and returns when the wait for leaving it ends. The sheets below share
// it, so each needs only its drawing function.
static void course_sheet_of(void (*draw)())
{
    draw();
    wait_course_page_back();
}

// The viewer row takes a function without arguments, so this wrapper binds the drawing to the
// wait.
static void new_year_qualifier_sheet()
{
    course_sheet_of(draw_previous_new_year_qualifier_course_info);
}

static void student_half_sheet()
{
    course_sheet_of(draw_previous_student_half_course_info);
}

// Unlike the ekidens, this row has no entry in univ_races and no replay loop. It supplies the
// addresses of its own view mode and university instead, so its browsing state is separate from
// that of the half marathon.
const PreviousViewer new_year_qualifier_viewer = {
    PREVIOUS_QUALIFIER, &univ_snapshot_files[3], &University::runs_new_year_qualifier, nullptr, "%d年正月の予選", 1,
    nullptr, 101, &qualifier_view_mode, &qualifier_view_university, 20, new_year_qualifier_sheet,
};
// This race has a snapshot of its own outside univ_snapshot_files and names no University member
// for the field.
const PreviousViewer student_half_viewer = {
    PREVIOUS_HALF, &student_half_snapshot, nullptr, nullptr, "%d年学生ハーフ", 0, nullptr, 0, &student_half_view_mode,
    &student_half_view_university, 16, student_half_sheet,
};

// Takes no arguments so that it can be handed to previous_viewer_loop; the functions below follow
// the same pattern.
void draw_previous_new_year_ekiden()
{
    draw_viewer_heading(new_year_ekiden_viewer);
    draw_viewer_table(new_year_ekiden_viewer);
}

void draw_previous_november_ekiden()
{
    draw_viewer_heading(november_ekiden_viewer);
    draw_viewer_table(november_ekiden_viewer);
}

void draw_previous_october_ekiden()
{
    draw_viewer_heading(october_ekiden_viewer);
    draw_viewer_table(october_ekiden_viewer);
}

void draw_previous_new_year_qualifier()
{
    draw_viewer_heading(new_year_qualifier_viewer);
    draw_viewer_table(new_year_qualifier_viewer);
}

void draw_previous_student_half()
{
    draw_viewer_heading(student_half_viewer);
    draw_viewer_table(student_half_viewer);
}

// The viewer row and the drawing function are passed separately and must belong to the same race.
void previous_new_year_ekiden_loop()
{
    previous_viewer_loop(new_year_ekiden_viewer, draw_previous_new_year_ekiden);
}

void previous_november_ekiden_loop()
{
    previous_viewer_loop(november_ekiden_viewer, draw_previous_november_ekiden);
}

void previous_october_ekiden_loop()
{
    previous_viewer_loop(october_ekiden_viewer, draw_previous_october_ekiden);
}

void previous_new_year_qualifier_loop()
{
    previous_viewer_loop(new_year_qualifier_viewer, draw_previous_new_year_qualifier);
}

void previous_student_half_loop()
{
    previous_viewer_loop(student_half_viewer, draw_previous_student_half);
}

// ---- course pages of the loaded race ---------------------------------------------

static void draw_last_race_course(const char* rule_line)
{
    // Reads the last_race_ course data, so the race must have been loaded first. A null rule line
    // is what the ekidens pass.
    draw_course_page(last_race_leg_count, last_race_leg_length, last_race_course_slopes, course_display_buffer,
                     rule_line);
}

void draw_previous_ekiden_course_info()
{
    draw_last_race_course(nullptr);
}

// All three ekiden rows can share this page because the course comes from the loaded race, not
// from the row.
void previous_ekiden_course_info_loop()
{
    course_sheet_of(draw_previous_ekiden_course_info);
}

void draw_previous_new_year_qualifier_course_info()
{
    draw_last_race_course("およそハーフマラソンの距離(21.1km)を走り、各チーム上位10名の合計タイムで競います(ハーフの記録として残ります)");
}

void draw_previous_student_half_course_info()
{
    draw_last_race_course("学生ハーフマラソン大会です。およそハーフマラソンの距離(21.1km)を走ります(ハーフの記録として残ります)");
}
