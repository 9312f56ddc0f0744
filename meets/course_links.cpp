// The course pages of the track meets and road races (not built yet): each
// returns to its caller at once.
#include "meets/univ_meets.h"

void show_track_5000m_course_info() {}
void show_track_10000m_course_info() {}
void new_year_qualifier_course_info_loop() {}
void student_half_course_info_loop() {}
