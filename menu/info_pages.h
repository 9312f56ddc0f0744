// The two read-only pages of the MENU: the season's schedule and the notes on
// how high school and university differ. Each waits for a key or click.
#pragma once

void show_annual_schedule();
void show_school_kinds_help();

// Row r (0..35) of the schedule: the turn and the two events ("" = none).
struct ScheduleRow {
    const char* turn;
    const char* high_school;
    const char* university;
};
enum { SCHEDULE_ROWS = 36 };
extern const ScheduleRow annual_schedule_rows[SCHEDULE_ROWS];

// The current-turn line of the schedule page into out ("" before a game).
void format_schedule_current_turn(char* out, int out_size);
