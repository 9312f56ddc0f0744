// The results screens of the university track meets: page 0 the best of the
// meet (the first eight of each division at a league meet, else overall),
// page 1 the player's runners.
#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/text.h"
#include "meets/meet_common.h"
#include "meets/univ_meets.h"
#include "platform/platform.h"
#include "season/header_row.h"
#include "team/player_screen.h"

// Draws the result screens of three meets with one set of functions: each public function hands
// its UnivTrackMeet to draw_track_results, which asks univ_meet_kind for the kind of meet and
// picks the page by it and by result_page. The meet supplies member pointers for the entry flag
// and the league place, but time and overall place come from meet_time and meet_place, which the
// three meets share. So these fields, and university_sort_ids for page 1, must still hold the meet
// being drawn.
static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static const char* team_name(int u)
{
    return u >= 0 && u < NUM_UNIVERSITIES ? universities[u].name : "";
}

static int league_place_of(const UnivTrackMeet& meet, const UniversityRunner& r)
{
    // A grade without a slot gives -1, which turns far negative once draw_league_blocks subtracts
    // the division, so the runner drops out there.
    if (r.grade < 1 || r.grade > UNIV_GRADES)
        return -1;
    return (r.*meet.league_place)[r.grade - 1];
}

static void split_time(double m, int& minutes, int& seconds)
{
    // Both parts are cut: 1712.25 gives 28 minutes and 32 seconds, and the fraction is left to the
    // caller.
    minutes = (int)(m / 60);
    seconds = (int)(m - 60 * minutes);
}

static void draw_league_blocks(const UnivTrackMeet& meet)
{
    static const int corners[4][2] = {{10, 100}, {510, 100}, {10, 370}, {510, 370}};
    for (int d = 1; d <= 4; ++d) {
        int x = corners[d - 1][0], y = corners[d - 1][1];
        DrawFormatStringToHandle(x, y - 20, grey(), font_16, "対校戦%d部", d);
        for (int p = 0; p < UNIV_RUNNERS; ++p) {
            const UniversityRunner& r = university_runners[p];
            // The index tests stand before shown_divisions is read: || stops at the first true one
            // and so keeps a bad university out of the array.
            if (r.*meet.entry != 1 || r.university < 0 || r.university >= NUM_UNIVERSITIES ||
                meet.shown_divisions[r.university] != d)
                continue;
            // The stored league place is division * 10000 plus the zero-based place: 20003 in
            // division 2 leaves 3, printed as 4. Places beyond the eighth fall outside 0 to 7 and
            // are skipped.
            int k = league_place_of(meet, r) - d * 10000;
            if (k < 0 || k > 7)
                continue;
            int minutes, seconds;
            split_time(r.meet_time, minutes, seconds);
            int yk = y + 20 * k;
            DrawFormatStringToHandle(x, yk, grey(), font_16, "%2d位", k + 1);
            DrawFormatStringToHandle(x + 40, yk, grey(), font_16, "%s(%d) %s", r.name,
                                     r.grade, team_name(r.university));
            DrawFormatStringToHandle(x + 300, yk, grey(), font_16, "%02d分%02d秒", minutes, seconds);
            // The thousandths after the cut seconds: 1712.25 gives 1712250 - 1712000 = 250.
            DrawFormatStringToHandle(x + 374, yk, grey(), font_12, "%03d",
                                     (int)(1000 * r.meet_time) - 1000 * (int)r.meet_time);
        }
    }
    DrawStringToHandle(100, 711, "※各部8位までの入賞者の所属大学は名声を獲得(1位8名声…8位1名声)", grey(), font_16);
}

static void draw_overall_best(const UnivTrackMeet& meet)
{
    int lines = 0;
    for (int k = 0; k < 8; ++k) {
        for (int p = 0; p < UNIV_RUNNERS; ++p) {
            const UniversityRunner& r = university_runners[p];
            if (r.*meet.entry != 1 || r.meet_place != k)
                continue;
            int minutes, seconds;
            split_time(r.meet_time, minutes, seconds);
            // lines moves on only when a runner is found, so a place nobody holds closes up
            // instead of leaving a gap.
            int y = 80 + 40 * lines++;
            DrawFormatStringToHandle(10, y, grey(), font_24, "%2d位", k + 1);
            DrawFormatStringToHandle(100, y, grey(), font_24, "%s(%d) %s", r.name, r.grade, team_name(r.university));
            DrawFormatStringToHandle(500, y, grey(), font_24, "%02d分%02d秒", minutes, seconds);
            break;
        }
    }
}

static void draw_own_runners(const UnivTrackMeet& meet, int league)
{
    int pu = player_university;
    if (pu < 0 || pu >= NUM_UNIVERSITIES)
        return;
    if (league)
        DrawFormatStringToHandle(100, 50, grey(), font_16, "あなたの大学　%sの選手の結果(対校戦%d部)",
                                 universities[pu].name, meet.shown_divisions[pu]);
    else
        DrawFormatStringToHandle(100, 50, grey(), font_16, "あなたの大学　%sの選手の結果", universities[pu].name);
    int i = 0;
    for (int k = 0; k < UNIV_RUNNERS && i < 40; ++k) {
        int p = university_sort_ids[k];
        const UniversityRunner& r = university_runners[p];
        if (r.*meet.entry != 1 || r.university != pu)
            continue;
        // Twenty rows fill a column: i = 23 goes to x 600, y 80 + 24 * 3 = 152.
        int x = i < 20 ? 100 : 600, y = 80 + 24 * (i % 20);
        ++i;
        // At a league meet the place counts within the division, as in 20003 - 20000 + 1 = 4.
        // Otherwise it is the position in the ranking of the whole field.
        int place = league ? league_place_of(meet, r) - meet.shown_divisions[pu] * 10000 + 1 : k + 1;
        int t = trunc_to_int(r.meet_time);
        DrawFormatStringToHandle(x, y, grey(), font_16, "%4d位", place);
        DrawFormatStringToHandle(x + 70, y, grey(), font_16, "%s(%d)", r.name, r.grade);
        DrawFormatStringToHandle(x + 200, y, grey(), font_16, "%02d分%02d秒", t / 60, t % 60);
        if (is_personal_best_runner(p))
            DrawStringToHandle(x + 280, y, "※PB", grey(), font_16);
    }
}

static void draw_track_results(const UnivTrackMeet& meet)
{
    // The kind also indexes titles, so that array must follow the order of the kinds.
    int kind = univ_meet_kind(meet);
    ClearDrawScreen();
    DrawStringToHandle(890, 0, "イベント終了＞＞", GetColor(0, 200, 0), font_16);
    DrawStringToHandle(0, 30, meet.titles[kind], grey(), font_16);
    DrawStringToHandle(150, 30, temperature_word(current_temperature), grey(), font_16);
    DrawStringToHandle(200, 30, wind_word(current_wind), grey(), font_16);
    if (result_page == 1)
        draw_own_runners(meet, kind == MEET_LEAGUE);
    else if (kind == MEET_LEAGUE)
        draw_league_blocks(meet);
    else
        draw_overall_best(meet);
    DrawStringToHandle(100, 751, "↑↓で全体上位表示とあなたの大学の結果表示を切替", grey(), font_16);
    ScreenFlip();
}

void draw_univ_5000m_results()
{
    draw_track_results(univ_5000m_meet);
}

void draw_univ_10000m_results()
{
    draw_track_results(univ_10000m_meet);
}

void draw_univ_half_results()
{
    draw_track_results(univ_half_meet);
}
