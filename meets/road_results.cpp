// The results of the student half marathon (page 0 the first eight with the
// fame they earned) and of the November qualifier (page 0 the teams); page 1
// of both the player's runners.
#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/text.h"
#include "meets/meet_common.h"
#include "meets/univ_meets.h"
#include "platform/platform.h"
#include "season/header_row.h"
#include "team/player_screen.h"

// Draws the two road result screens from results already stored on the runners and universities;
// nothing is computed or awarded here. Each public draw function clears the screen, writes the
// header, lets result_page choose between the overall page and draw_own_runners, and flips.
// draw_own_runners serves both races through member pointers to the entry and time arrays, which
// hold one slot per grade. It needs university_sort_ids to hold the order of the race shown, so
// the ranking must be made before page 1 is drawn.
static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static int ran_half(const UniversityRunner& r)
{
    // In these slots 0 means entered, so the test is for 0 and not for truth. The grade is checked
    // first because it indexes the array.
    return r.grade >= 1 && r.grade <= UNIV_GRADES && r.student_half_entry[r.grade - 1] == 0;
}

static void draw_first_eight()
{
    int i = 0;
    // f is the zero-based place, searched for across the whole pool. Rows count with i instead, so
    // a place nobody holds leaves no gap: without a third, the fourth is drawn at 80 + 40 * 2 =
    // 160.
    for (int f = 0; f < 8; ++f)
        for (int p = 0; p < UNIV_RUNNERS; ++p) {
            const UniversityRunner& r = university_runners[p];
            if (!ran_half(r) || r.student_half_place[r.grade - 1] != f)
                continue;
            const char* team = r.university >= 0 && r.university < NUM_UNIVERSITIES ? universities[r.university].name : "";
            double t = r.student_half_time[r.grade - 1];
            // The parts are cut, not rounded: 3930.7 gives 1 hour, 330.7 / 60 = 5 minutes and 30
            // seconds.
            int h = (int)(t / 3600), m = (int)((t - 3600 * h) / 60), s = (int)(t - 3600 * h - 60 * m);
            int y = 80 + 40 * i++;
            DrawFormatStringToHandle(10, y, grey(), font_24, "%2d位", f + 1);
            DrawFormatStringToHandle(100, y, grey(), font_24, "%s(%d) %s", r.name, r.grade, team);
            DrawFormatStringToHandle(500, y, grey(), font_24, "%d時間%02d分%02d秒", h, m, s);
            if (r.grade <= 3)
                DrawFormatStringToHandle(700, y, grey(), font_24, "%sに+%d名声", team, fame_points_by_place[f]);
            break;
        }
}

// The player's runners of the race in the order of the ranking, 20 a column.
static void draw_own_runners(int (UniversityRunner::*entry)[UNIV_GRADES], double (UniversityRunner::*time)[UNIV_GRADES])
{
    int pu = player_university;
    if (pu < 0 || pu >= NUM_UNIVERSITIES)
        return;
    DrawFormatStringToHandle(100, 50, grey(), font_16, "あなたの大学　%sの選手の結果", universities[pu].name);
    int j = 0;
    // k runs through the whole ranking and gives the overall place, while j counts only the rows
    // drawn and stops at 40, two full columns.
    for (int k = 0; k < UNIV_RUNNERS && j < 40; ++k) {
        int p = university_sort_ids[k];
        const UniversityRunner& r = university_runners[p];
        if (r.university != pu || r.grade < 1 || r.grade > UNIV_GRADES || (r.*entry)[r.grade - 1] != 0)
            continue;
        // Row 19 ends the left column at y 536; row 20 starts the right one at x 510, y 80.
        int x = j < 20 ? 0 : 510, y = j < 20 ? 80 + 24 * j : 80 + 24 * (j - 20);
        ++j;
        // No hours are split off here, so 3930 seconds shows as 65 minutes 30.
        int t = trunc_to_int((r.*time)[r.grade - 1]);
        DrawFormatStringToHandle(x, y, grey(), font_16, "%4d位", k + 1);
        DrawFormatStringToHandle(x + 70, y, grey(), font_16, "%s(%d)", r.name, r.grade);
        DrawFormatStringToHandle(x + 200, y, grey(), font_16, "%02d分%02d秒", t / 60, t % 60);
        if (is_personal_best_runner(p))
            DrawStringToHandle(x + 280, y, "※PB", grey(), font_16);
    }
}

void draw_student_half_results()
{
    unsigned green = GetColor(0, 200, 0);
    ClearDrawScreen();
    DrawStringToHandle(890, 0, "イベント終了＞＞", green, font_16);
    DrawStringToHandle(800, 30, "コース紹介", green, font_16);
    DrawFormatStringToHandle(0, 30, grey(), font_16, "%d年%d月学生ハーフ", current_year, current_month);
    DrawStringToHandle(150, 30, temperature_word(current_temperature), grey(), font_16);
    DrawStringToHandle(200, 30, wind_word(current_wind), grey(), font_16);
    if (result_page == 1)
        draw_own_runners(&UniversityRunner::student_half_entry, &UniversityRunner::student_half_time);
    else
        draw_first_eight();
    DrawStringToHandle(100, 701, "↑↓で全体表示とあなたの大学の結果表示を切替", grey(), font_16);
    DrawStringToHandle(2, 748, "※学生ハーフでは、4年生には名声ポイントは与えられませんm(__)m", grey(), font_16);
    ScreenFlip();
}

static void draw_qualifier_teams()
{
    DrawStringToHandle(350, 50, "11月駅伝予選結果表示（上位7校通過）", grey(), font_16);
    // Unlike in draw_first_eight, the row follows the place itself, so a missing place leaves its
    // line empty; i = 31 lands at y 700.
    for (int i = 0; i < 32; ++i)
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            const RaceHistory& h = universities[u].november_qualifier_history;
            if (h.place_by_year[0] != i)
                continue;
            int y = 80 + 20 * i, t = trunc_to_int(h.time_by_year[0]);
            if (i < 7)
                DrawStringToHandle(200, y, "通過", grey(), font_16);
            DrawFormatStringToHandle(250, y, grey(), font_16, "%2d位", i + 1);
            DrawStringToHandle(300, y, universities[u].name, grey(), font_16);
            // For t = 15130 this prints 4 hours, 730 / 60 = 12 minutes and 10 seconds.
            DrawFormatStringToHandle(420, y, grey(), font_16, "%d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
            break;
        }
}

void draw_november_qualifier_results()
{
    ClearDrawScreen();
    DrawStringToHandle(890, 0, "イベント終了＞＞", GetColor(0, 200, 0), font_16);
    DrawStringToHandle(0, 30, "11月駅伝予選", grey(), font_16);
    DrawStringToHandle(150, 30, temperature_word(current_temperature), grey(), font_16);
    DrawStringToHandle(200, 30, wind_word(current_wind), grey(), font_16);
    if (result_page == 1)
        draw_own_runners(&UniversityRunner::november_qualifier_entry, &UniversityRunner::november_qualifier_time);
    else
        draw_qualifier_teams();
    DrawStringToHandle(100, 751, "↑↓で全体表示とあなたの大学の結果表示を切替", grey(), font_16);
    ScreenFlip();
}
