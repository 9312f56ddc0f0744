// The high-school career card and the high-school record body that the
// player screen's card draws in the same places.
#include "team/career_card.h"

#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "platform/platform.h"
#include "team/player_screen.h"

// Draws a high-school record at fixed pixel positions and waits for the click that leaves it. The
// two row helpers turn one stored time or race into text, draw_hs_record_body places them in a
// grid, and draw_hs_career_card adds the header around that body. The two entry points pick a
// record through a shared index and check its range first. Drawing and waiting are separate, so a
// caller draws a card and then calls wait_career_card_back.
void draw_best_time(int x, int y, const char* label, double t, const int date[3])
{
    char time[40], day[64];
    DrawFormatStringToHandle(x, y, colour_grey(), font_16, "%s%s(%s)", label, best_time_text(time, sizeof time, t),
                             date_text(day, sizeof day, date[0], date[1], date[2]));
}

void draw_history_entry(int x, int y, int grade, int leg_x, int leg, int place_x, int place_width, int place,
                        int time_x, double time)
{
    unsigned grey = colour_grey();
    // One buffer serves leg, place and time: each text is drawn before the next call overwrites
    // it, so two of them can't share one draw call.
    char text[40];
    DrawFormatStringToHandle(x, y, grey, font_16, "%d年", grade);
    // The two meet histories have no legs and pass -1 here with a dummy leg of 0.
    if (leg_x >= 0)
        DrawFormatStringToHandle(leg_x, y, grey, font_16, "%s区", shown_place_text(text, sizeof text, leg, MAX_LEGS - 1, 2));
    DrawFormatStringToHandle(place_x, y, grey, font_16, "%s位",
                             shown_place_text(text, sizeof text, place, MAX_FILE_PLACE, place_width));
    DrawStringToHandle(time_x, y, time_text(text, sizeof text, TIME_MS_02, time), grey, font_16);
}

void draw_hs_record_body(const HighSchoolRunner& r, unsigned memo_label_colour)
{
    unsigned grey = colour_grey();
    char time[40];
    DrawFormatStringToHandle(300, 84, grey, font_16, "入学時1500%s", best_time_text(time, sizeof time, r.entry_1500));
    draw_best_time(300, 108, "best1500", r.best_1500, r.best_1500_date);
    draw_best_time(650, 108, "best5千", r.best_5000, r.best_5000_date);
    draw_best_time(650, 132, "best1万", r.best_10000, r.best_10000_date);

    DrawStringToHandle(300, 204, "メモ：", memo_label_colour, font_16);
    DrawStringToHandle(348, 204, r.memo, grey, font_16);

    char region[NAME_LEN];
    DrawStringToHandle(300, 250, "年末駅伝予選", grey, font_16);
    DrawStringToHandle(559, 250, "年末駅伝", grey, font_16);
    DrawFormatStringToHandle(300, 400, grey, font_16, "%s地区大会", region_name_of_school(r.school, region));
    DrawStringToHandle(559, 400, "居間駅伝", grey, font_16);
    DrawStringToHandle(300, 550, "全体1500", grey, font_16);
    DrawStringToHandle(559, 550, "全体5000", grey, font_16);
    // The newest grade comes first. With three grades, grade 3 gets dy 24 and grade 1 gets dy 72,
    // so the rows start one line below each heading, while the arrays are indexed by grade - 1.
    for (int grade = HS_GRADES; grade >= 1; --grade) {
        int g = grade - 1;
        int dy = 24 * (HS_GRADES + 1 - grade);
        draw_history_entry(300, 250 + dy, grade, 332, r.prefecture_leg[g], 372, 3, r.prefecture_leg_place[g],
                         430, r.prefecture_leg_time[g]);
        draw_history_entry(559, 250 + dy, grade, 591, r.national_leg[g], 631, 2, r.national_leg_place[g], 673,
                         r.national_leg_time[g]);
        draw_history_entry(300, 400 + dy, grade, 332, r.regional_leg[g], 372, 3, r.regional_leg_place[g], 430,
                         r.regional_leg_time[g]);
        draw_history_entry(559, 400 + dy, grade, 591, r.spring_leg[g], 631, 3, r.spring_leg_place[g], 689,
                         r.spring_leg_time[g]);
        draw_history_entry(300, 550 + dy, grade, -1, 0, 356, 5, r.national_meet1500_place[g], 430,
                         r.national_meet1500_time[g]);
        draw_history_entry(559, 550 + dy, grade, -1, 0, 615, 5, r.national_meet5000_place[g], 689,
                         r.national_meet5000_time[g]);
    }
}

void draw_hs_career_card(const HighSchoolRunner& r)
{
    unsigned grey = colour_grey();
    char text[NAME_LEN];
    ClearDrawScreen();
    // The label's corner is the corner of the rectangle tested in wait_career_card_back; move both
    // together.
    DrawStringToHandle(10, 30, "戻る", colour_green(), font_16);
    DrawStringToHandle(300, 30, r.name, grey, font_24);
    DrawStringToHandle(550, 30, hs_name(r.school, text), grey, font_24);
    draw_hs_record_body(r, grey);
    ScreenFlip();
}

void draw_univ_runner_hs_career()
{
    // An invalid index leaves the previous picture on the screen, since nothing is cleared or
    // flipped.
    if (valid_univ_runner(shown_university_runner))
        draw_hs_career_card(university_runner_hs_careers[shown_university_runner]);
}

void draw_graduate_hs_career()
{
    if (graduate_view_row >= 0 && graduate_view_row < GRADUATE_VIEW_COUNT)
        draw_hs_career_card(graduate_view_hs_careers[graduate_view_row]);
}

void wait_career_card_back()
{
    while (game_mode != GAME_MODE_QUIT) {
        if (wait_click_in_rect(10, 30, 90, 46) == 1)
            return;
        Sleep(1);
        // The pump has to run in each pass to keep the window responding. Storing the quit mode
        // also tells the caller, which gets no return value, not to redraw.
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
    }
}
