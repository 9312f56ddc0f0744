// The course notes of the track meets and the course pages of the two road
// races: the ekiden course page of the loaded course with one line about the
// race.
#include "core/game_values.h"
#include "entry/course_page.h"
#include "meets/univ_meets.h"
#include "platform/platform.h"

static void show_track_note(const char* note, int x = 400)
{
    ClearDrawScreen();
    DrawStringToHandle(0, 18, "戻る", GetColor(0, 200, 0), font_16);
    DrawStringToHandle(x, 100, note, GetColor(200, 200, 200), font_16);
    ScreenFlip();
    wait_course_page_back();
}

void show_track_1500m_course_info()
{
    show_track_note("トラック1500mです");
}

void show_track_5000m_course_info()
{
    show_track_note("トラック5000mです");
}

void show_track_10000m_course_info()
{
    show_track_note("トラック10000mです");
}

void show_univ_half_course_info()
{
    show_track_note("ハーフマラソン大会です。コースは平坦です。");
}

void show_november_qualifier_course_info()
{
    show_track_note("トラック10000mです。8人の合計タイムで競い、上位7チームが本選に出場できます。", 200);
}

void draw_new_year_qualifier_course_info()
{
    draw_course_page(course_leg_count, course_leg_length, course_slopes, course_display_buffer,
                     "およそハーフマラソンの距離(21.1km)を走り、各チーム上位10名の合計タイムで競います(ハーフの記録として残ります)");
}

void draw_student_half_course_info()
{
    draw_course_page(course_leg_count, course_leg_length, course_slopes, course_display_buffer,
                     "学生ハーフマラソン大会です。およそハーフマラソンの距離(21.1km)を走ります(ハーフの記録として残ります)");
}

void new_year_qualifier_course_info_loop()
{
    draw_new_year_qualifier_course_info();
    wait_course_page_back();
}

void student_half_course_info_loop()
{
    draw_student_half_course_info();
    wait_course_page_back();
}
