// The university race record page: the race's record book, whichever
// university the school screen shows.
#include "team/race_record_page.h"

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "platform/platform.h"
#include "team/player_screen.h"
#include "team/screen_wait.h"
#include "team/school_links.h"
#include "team/school_screen.h"

// Maps a race code to a view of pointers into the world's record arrays and draws a record book
// from that view, so one drawing routine serves any ekiden that can fill it. The page loop takes
// the leg count from the view, draws the page, then polls for clicks until "戻る" or until
// end_of_pass returns zero. No record is copied: each redraw reads the arrays again. The leg rows
// and their click areas use the same 30-pixel step from y 140, so the two must be changed
// together.
int univ_record_book(int race_code, RecordBookView* book)
{
    // The values are matched to RecordBookView by position alone. Several neighbours share a type,
    // such as the top 10 times and years, so two swapped entries would still compile and show the
    // wrong column.
    if (race_code == 10)
        *book = {6, "10月駅伝チーム記録・区間記録、下段は一年生記録", &october_race_record_time,
                 &october_race_record_year, october_race_record_team, october_leg_top10_time,
                 october_leg_top10_year, october_leg_top10_name, october_leg_top10_grade, october_leg_top10_team,
                 october_freshman_leg_record_time, october_freshman_leg_record_year,
                 october_freshman_leg_record_name, october_freshman_leg_record_team};
    else if (race_code == 11)
        *book = {8, "11月駅伝チーム記録・区間記録、下段は一年生記録", &november_race_record_time,
                 &november_race_record_year, november_race_record_team, november_leg_top10_time,
                 november_leg_top10_year, november_leg_top10_name, november_leg_top10_grade,
                 november_leg_top10_team, november_freshman_leg_record_time, november_freshman_leg_record_year,
                 november_freshman_leg_record_name, november_freshman_leg_record_team};
    else if (race_code == 1)
        *book = {10, "正月駅伝チーム記録・区間記録、下段は一年生記録", &new_year_race_record_time,
                 &new_year_race_record_year, new_year_race_record_team, new_year_leg_top10_time,
                 new_year_leg_top10_year, new_year_leg_top10_name, new_year_leg_top10_grade, new_year_leg_top10_team,
                 new_year_freshman_leg_record_time, new_year_freshman_leg_record_year,
                 new_year_freshman_leg_record_name, new_year_freshman_leg_record_team};
    else
        return 0;
    return 1;
}

// The school screen opens the page only with the three codes; any other
// reads as the New Year ekiden, as it always has.
static RecordBookView record_book_of(int race_code)
{
    RecordBookView b;
    // A refused code leaves b unfilled, so the second call has to fill it before the return.
    if (!univ_record_book(race_code, &b))
        univ_record_book(1, &b);
    // The view is returned by value, but its pointers lead to global arrays and stay usable by the
    // caller.
    return b;
}

static void draw_leg_row(int y, int leg, int time, const char* name_field, int grade, const char* team_field,
                         int year, unsigned time_colour, const char* year_format)
{
    unsigned grey = colour_grey();
    // One buffer serves the time, grade and year in turn. Each draw call uses its text before the
    // next one overwrites it, so a single call cannot take two texts from it.
    char text[40];
    DrawFormatStringToHandle(200, y, grey, font_16, "%2d区", leg + 1);
    DrawStringToHandle(250, y, time_text(text, sizeof text, TIME_MS_02, time), time_colour, font_16);
    DrawFormatStringToHandle(350, y, grey, font_16, "%s(%s) %s", name_field, grade_text(text, sizeof text, grade, 0, UNIV_GRADES),
                             team_field);
    DrawFormatStringToHandle(700, y, grey, font_16, year_format, record_year_text(text, sizeof text, year, 0));
}

void draw_ekiden_record_book(const RecordBookView& b, const char* race_year_format, const char* leg_year_format)
{
    unsigned grey = colour_grey(), green = colour_green();
    DrawStringToHandle(300, 60, b.title, grey, font_16);
    char text[40];
    DrawFormatStringToHandle(200, 100, grey, font_16, "チーム記録 %s", time_text(text, sizeof text, TIME_HMS, *b.race_time));
    DrawFormatStringToHandle(440, 100, grey, font_16, race_year_format, record_year_text(text, sizeof text, *b.race_year, 0));
    DrawStringToHandle(500, 100, b.race_team, grey, font_16);
    for (int k = 0; k < b.legs; ++k) {
        // Entry 0 of a leg's top 10 is the leg record. With ten legs the last row is at 140 + 30 *
        // 9 = 410, just above the freshman block at 440.
        draw_leg_row(140 + 30 * k, k, b.top10_time[k][0], b.top10_name[k][0], b.top10_grade[k][0],
                     b.top10_team[k][0], b.top10_year[k][0], green, leg_year_format);
        // A null time pointer stands for the whole freshman block. These records carry no grade
        // array, so grade 1 is passed.
        if (b.freshman_time)
            draw_leg_row(440 + 30 * k, k, b.freshman_time[k], b.freshman_name[k], 1, b.freshman_team[k],
                         b.freshman_year[k], grey, leg_year_format);
    }
}

void draw_univ_race_records(int race_code)
{
    ClearDrawScreen();
    DrawStringToHandle(10, 30, "戻る", colour_green(), font_16);
    draw_ekiden_record_book(record_book_of(race_code), "%s年に記録", "%s年");
    ScreenFlip();
}

void univ_race_records_loop(int race_code)
{
    int legs = record_book_of(race_code).legs;
    draw_univ_race_records(race_code);
    for (;;) {
        if (wait_click_in_rect(10, 30, 58, 46) == 1)
            break;
        // Only the time column of the upper block is clickable: leg 3 (k = 2) answers from y 200
        // to 216.
        for (int k = 0; k < legs; ++k)
            if (wait_click_in_rect(250, 140 + 30 * k, 378, 156 + 30 * k) == 1) {
                open_univ_leg_top10(race_code, k);
                draw_univ_race_records(race_code);
                // This leaves the leg loop only; the page stays open and the pass ends normally.
                break;
            }
        // A zero leaves without drawing the school screen; only "戻る" reaches the redraw below.
        if (!end_of_pass())
            return;
    }
    draw_school_screen();
    platform_wait_repeat(200);
}
