// The university record pages: a leg's all-time top 10 and a university's
// own records of an ekiden.
#include "records/record_pages.h"

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "entry/course_page.h"
#include "platform/platform.h"
#include "records/records_draw.h"
#include "team/player_screen.h"
#include "team/race_record_page.h"

// Clears, draws and flips once, then stays in wait_course_page_back until the player goes back.
// The back label is drawn before the arguments are checked, so a bad race code or leg still gives
// a page that can be left.
void show_univ_leg_top10(int race_code, int leg)
{
    ClearDrawScreen();
    DrawStringToHandle(0, 18, "戻る", colour_green(), font_16);
    RecordBookView b;
    // The order matters: b is filled by univ_record_book, so b.legs may be read only after that
    // call has accepted the race code.
    if (univ_record_book(race_code, &b) && leg >= 0 && leg < b.legs) {
        // Only 10, 11 and 1 are expected here, so whatever is neither 10 nor 11 takes the New Year
        // title.
        const char* title = race_code == 10   ? "10月駅伝　%d区歴代10傑"
                            : race_code == 11 ? "11月駅伝　%d区歴代10傑"
                                              : "正月駅伝　%d区歴代10傑";
        DrawFormatStringToHandle(200, 100, colour_grey(), font_16, title, leg + 1);
        draw_leg_top10_rows(b.top10_time[leg], b.top10_year[leg], b.top10_name[leg], b.top10_grade[leg],
                            b.top10_team[leg], UNIV_GRADES);
    }
    ScreenFlip();
    wait_course_page_back();
}

void draw_univ_own_records(int university, int race_code)
{
    ClearDrawScreen();
    DrawStringToHandle(0, 18, "戻る", colour_green(), font_16);
    // Both arguments are checked before universities is indexed; otherwise the page keeps only its
    // back label.
    int known = race_code == 10 || race_code == 11 || race_code == 1;
    if (known && university >= 0 && university < NUM_UNIVERSITIES) {
        const University& u = universities[university];
        unsigned grey = colour_grey();
        char name[NAME_LEN];
        const char* title;
        // best indexes team_best_year and team_best_time, which run New Year 0, October 1,
        // November 2 and so follow neither the race codes nor the calendar.
        int best, legs;
        const LegRecordSet* records;
        const FreshmanLegRecordSet* freshman;
        if (race_code == 10) {
            title = "10月駅伝　%sの大学記録", best = 1, legs = 6;
            // Pointers into the university's own record sets let one loop below draw all three
            // ekidens; title, best, legs and both pointers must be set together in each branch.
            records = &u.october_leg_records, freshman = &u.october_freshman_leg_records;
        } else if (race_code == 11) {
            title = "11月駅伝　%sの大学記録", best = 2, legs = 8;
            records = &u.november_leg_records, freshman = &u.november_freshman_leg_records;
        } else {
            title = "正月駅伝　%sの大学記録", best = 0, legs = 10;
            records = &u.new_year_leg_records, freshman = &u.new_year_freshman_leg_records;
        }
        DrawFormatStringToHandle(300, 50, grey, font_16, title, univ_name(university, name));
        // These buffers are reused for every row. That works because each text is drawn before the
        // next is written, and no single call uses one buffer twice.
        char when[16], time[40], g[16];
        DrawFormatStringToHandle(200, 80, grey, font_16, "総合タイム %s年 %s",
                                 record_year_text(when, sizeof when, u.team_best_year[best], 0),
                                 time_text(time, sizeof time, TIME_HMS, u.team_best_time[best]));
        DrawStringToHandle(200, 110, "記録年　選手名(学年)　区間走破タイム、右は一年生大学記録", grey, font_16);
        for (int j = 0; j < legs; ++j) {
            // Leg j is drawn at y = 140 + 30 j, the overall record on the left and the first-year
            // record on the right; the tenth leg ends up at y = 410.
            int y = 140 + 30 * j;
            DrawFormatStringToHandle(100, y, grey, font_16, "%2d区", j + 1);
            DrawFormatStringToHandle(150, y, grey, font_16, "%s年", record_year_text(when, sizeof when, records->year[j], 2));
            DrawFormatStringToHandle(250, y, grey, font_16, "%s(%s)", records->holder[j],
                                     grade_text(g, sizeof g, records->grade[j], 0, UNIV_GRADES));
            draw_team_time(450, y, colour_grey(), records->time[j]);
            DrawFormatStringToHandle(600, y, grey, font_16, "%s年", record_year_text(when, sizeof when, freshman->year[j], 2));
            // A first-year record needs no stored grade, so the 1 is fixed.
            DrawFormatStringToHandle(700, y, grey, font_16, "%s(%d)", freshman->holder[j], 1);
            draw_team_time(900, y, colour_grey(), freshman->time[j]);
        }
    }
    ScreenFlip();
}

// Takes the university from shown_university, which must be set before the call. The page is drawn
// once and not refreshed while waiting.
void univ_own_records_loop(int race_code)
{
    draw_univ_own_records(shown_university, race_code);
    wait_course_page_back();
}
