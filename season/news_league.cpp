// The university tables of the news screen: the league standings after its
// first two meets, the final table of the season, and the qualifiers of the
// November ekiden.
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "platform/platform.h"
#include "season/finance.h"
#include "season/news_screen.h"
#include "season/rank_sort.h"

// Ten rows of 20 px fill 200 px, so an upper panel starting at y 120 ends at 320, clear of the
// lower titles at 370.
enum { LEAGUE_DIVISIONS = 4, DIVISION_TEAMS = 10 };

// Top-left corner of each division's panel; its title stands 20 px above.
static const int division_panel_x[LEAGUE_DIVISIONS] = {10, 510, 10, 510};
static const int division_panel_y[LEAGUE_DIVISIONS] = {120, 120, 390, 390};

static void draw_division_titles(unsigned grey)
{
    // Divisions count from 1 in the data and the titles, but the panel arrays count from 0, hence
    // d - 1.
    for (int d = 1; d <= LEAGUE_DIVISIONS; ++d)
        DrawFormatStringToHandle(division_panel_x[d - 1], division_panel_y[d - 1] - 20, grey, font_16, "対校戦%d部", d);
}

static void draw_league_row(int x, int y, int place, int university, int points, unsigned grey)
{
    DrawFormatStringToHandle(x, y, grey, font_16, "%2d位", place);
    DrawStringToHandle(x + 40, y, university_name(university), grey, font_16);
    char text[16];
    DrawFormatStringToHandle(x + 160, y, grey, font_16, "%s点", number_text(text, sizeof text, points, 0, LEAGUE_POINTS_MAX, 2));
}

// Ranks and draws one division after another, and also stores the places in league_standing_places
// as it goes. The drawing and the stored places therefore come from the same pass.
void draw_league_standings()
{
    if (league_division[0] == 0)
        return;  // the divisions are not filled yet
    unsigned grey = GetColor(200, 200, 200);
    DrawStringToHandle(300, 60, "大学対校戦途中経過", grey, font_16);
    draw_division_titles(grey);
    for (int d = 1; d <= LEAGUE_DIVISIONS; ++d) {
        // Negated points make an ascending sort put the highest first. Teams of other divisions
        // get 1.0, which falls behind even a member with 0 points. The order and key arrays are
        // refilled for each division.
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            university_order_keys[u] = league_division[u] == d ? -(double)league_points[u] : 1.0;
        rank_ascending(university_order, university_order_keys, NUM_UNIVERSITIES);
        // Equal points share the place of the first of them; the next one
        // takes its own position (1, 1, 3).
        int position = 0, open_place = 0, open_points = 0;
        for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
            int u = university_order[k];
            // The sorted list still holds all universities, so outsiders are passed over without
            // using up a position.
            if (league_division[u] != d)
                continue;
            ++position;
            int place;
            // Without the position test, a leader with 0 points would match the initial
            // open_points and be given place 0. Points of 30, 30 and 25 give positions 1, 2, 3 and
            // places 1, 1, 3.
            if (position > 1 && league_points[u] == open_points) {
                place = open_place;
            } else {
                place = position;
                open_place = place;
                open_points = league_points[u];
            }
            league_standing_places[u] = place;
            // The row follows the position and not the place, so tied teams stand under each
            // other: in division 1 the two teams in place 1 are drawn at y 120 and 140.
            draw_league_row(division_panel_x[d - 1], division_panel_y[d - 1] + 20 * (position - 1), place, u,
                            league_points[u], grey);
        }
    }
    DrawStringToHandle(2, 645, "各種目1位を8点、2位を7点、3位は6…8位1点で計算しています", grey, font_16);
}

// Unlike the running standings, this sorts nothing and writes no state; it draws the places
// already stored for the previous season.
void draw_league_final_table()
{
    if (previous_league_division[0] == 0)
        return;  // no season has ended yet
    unsigned grey = GetColor(200, 200, 200);
    unsigned line = GetColor(100, 100, 100);
    DrawStringToHandle(300, 60, "大学対校戦総合成績発表！！", grey, font_16);
    draw_division_titles(grey);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int d = previous_league_division[u];
        int place = previous_league_place[u];
        // Rows follow the stored places; a place outside a division's ten
        // rows (a damaged save) is not drawn.
        if (d < 1 || d > LEAGUE_DIVISIONS || place < 1 || place > DIVISION_TEAMS)
            continue;
        // The stored place picks the row directly, so places must be unique within a division or
        // two teams would be drawn on top of each other.
        draw_league_row(division_panel_x[d - 1], division_panel_y[d - 1] + 20 * (place - 1), place, u,
                        previous_league_points[u], grey);
    }
    // The lines mark promotion and relegation and depend on the panel corners and the 20 px rows.
    // In an upper panel, row 2 starts at 140 and row 3 at 160, so 158 parts the top two; 278 parts
    // row 8 at 260 from row 9 at 280. Division 1 has no upper line and division 4 no lower one.
    DrawLine(10, 278, 210, 278, line, 1);
    DrawLine(510, 158, 710, 158, line, 1);
    DrawLine(510, 278, 710, 278, line, 1);
    DrawLine(10, 428, 210, 428, line, 1);
    DrawLine(10, 548, 210, 548, line, 1);
    DrawLine(510, 428, 710, 428, line, 1);
    DrawStringToHandle(2, 625, "上位2チームは昇格、下位2チームは降格です", grey, font_16);
    DrawStringToHandle(2, 645, "各種目1位を8点、2位を7点、3位は6…8位1点で計算しています", grey, font_16);
    DrawStringToHandle(2, 665, "同点の場合は抽選で順位を決定しました　　　1部所属の8位までの学校のみ名声を得られます", grey,
                       font_16);
    DrawStringToHandle(2, 685,
                       "1部1位の学校は150名声、2位は100、3位は80、4位は50、5位は40、6位は30、7位は20、8位は10名声を獲得",
                       grey, font_16);
}

void draw_november_qualifier_table()
{
    unsigned grey = GetColor(200, 200, 200);
    DrawStringToHandle(300, 60, "11月駅伝予選突破7校決定！！", grey, font_40);
    // Stored places count from 0: p 0 to 6 are the seven qualifiers, and p 7 is the runner-up,
    // shown as 8位.
    for (int p = 0; p < 8; ++p) {
        int y = 150 + 24 * p;
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            const RaceHistory& h = universities[u].november_qualifier_history;
            // Each place is searched for among all universities; the first holder is drawn and the
            // search stops. A place that nobody holds leaves its row blank.
            if (h.place_by_year[0] != p)
                continue;
            DrawFormatStringToHandle(200, y, grey, font_16, p < 7 ? "通過 %2d位　%s" : "次点 %2d位　%s", p + 1,
                                     universities[u].name);
            int hours, minutes, secs;
            split_race_time(h.time_by_year[0], &hours, &minutes, &secs);
            DrawFormatStringToHandle(450, y, grey, font_16, "%2d時間%02d分%02d秒", hours, minutes, secs);
            break;
        }
    }
}
