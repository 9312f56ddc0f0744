// The course of the race at hand: the leg-count file and the per-leg slope
// files of one race folder, read into course_leg_count, course_leg_length and
// course_slopes (core/game_values.h), with an echo file written beside each
// slope file that shows how every value was read.
#pragma once

// Who loads: the race folder and the three failure messages follow from it.
enum CourseCaller {
    COURSE_NEW_YEAR,            // ekiden01, entry screen and race run
    COURSE_OCTOBER,             // ekiden10
    COURSE_NOVEMBER,            // ekiden11
    COURSE_NEW_YEAR_QUALIFIER,  // yosen01
    COURSE_STUDENT_HALF,        // half03
    COURSE_HS_ENTRY,            // ekidenkoukou, the three high-school entry screens
    COURSE_HS_RACE,             // ekidenkoukou, their race runs
    COURSE_SPRING_ENTRY,        // ekidenima, entry screen
    COURSE_SPRING_RACE,         // ekidenima, race run
    COURSE_CALLERS
};

// The legs of each race's course, as its leg-count file must give them: leg
// NN's slope file and its echo are numbered 01 up to these.
enum {
    COURSE_LEGS_NEW_YEAR = 10,           // ekiden01
    COURSE_LEGS_OCTOBER = 6,             // ekiden10
    COURSE_LEGS_NOVEMBER = 8,            // ekiden11
    COURSE_LEGS_NEW_YEAR_QUALIFIER = 1,  // yosen01
    COURSE_LEGS_STUDENT_HALF = 1,        // half03
    COURSE_LEGS_HS = 7,                  // ekidenkoukou
    COURSE_LEGS_SPRING = 6,              // ekidenima
};

// Loads the caller's course. True on success. On failure the caller's message
// has been shown, a key waited for and game_mode set to 1; the caller returns
// at once. Lengths and slopes are cleared first, so an empty line is a flat
// step and nothing of an earlier race survives. A leg count other than the
// race's own, a slope file without a step, an unreadable file or an echo file
// that cannot be written are failures.
bool load_course(CourseCaller caller);

// The race folder of a caller ("ekiden01" ...) and its leg count.
const char* course_folder(CourseCaller caller);
int course_expected_legs(CourseCaller caller);
