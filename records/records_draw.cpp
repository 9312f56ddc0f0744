/*
 * Reads winner records from a file and lays out leg rankings as rows of text, with thin wrappers
 * that choose the time format for each kind of time. The three time functions go through
 * draw_time, which has time_text write into a local buffer and draws the result at once. The
 * winners column streams its file record by record and reports a failed message pump to its
 * caller, while the top 10 rows draw straight from the caller's arrays.
 */
#include "records/records_draw.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/text.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "team/player_screen.h"

static void draw_time(int x, int y, unsigned colour, TimeForm form, double t)
{
    char text[40];
    DrawStringToHandle(x, y, time_text(text, sizeof text, form, t), colour, font_16);
}

void draw_track_time(int x, int y, unsigned colour, double t)
{
    draw_time(x, y, colour, TIME_MS, t);
}

void draw_leg_time(int x, int y, unsigned colour, int t)
{
    draw_time(x, y, colour, TIME_MS_02, t);
}

void draw_team_time(int x, int y, unsigned colour, double t)
{
    draw_time(x, y, colour, TIME_HMS, t);
}

int draw_winners_column(const char* path, int page, int year_shift, int year_x, int name_x, int time_x)
{
    FILE* f = platform_open_file(path, "rb");
    if (!f)
        return 1;
    unsigned grey = colour_grey();
    // Years as long long: a page or a year from a damaged file cannot overflow.
    long long first = 20LL * page + 1, last = 20LL * page + 20;
    // Counts rows drawn, not records read: every page reads from the start of the file, and
    // skipped records leave no gap.
    int rows = 0;
    int pumped = 1;
    WinnerRecord w;
    while (rows < 20 && std::fread(&w, sizeof w, 1, f) == 1) {
        // The name comes raw from the file, so it goes through end_file_text before it is drawn as
        // a string.
        end_file_text(w.winner, NAME_LEN);
        long long year = (long long)w.edition_year - year_shift;
        // With page 1 and year_shift 1 the window is 21..40, so edition years 22..41 are drawn.
        if (year >= first && year <= last) {
            int y = 100 + 30 * rows;
            if (year_x >= 0)
                DrawFormatStringToHandle(year_x, y, grey, font_16, "%d年度", w.edition_year);
            DrawStringToHandle(name_x, y, w.winner, grey, font_16);
            draw_team_time(time_x, y, grey, w.team_time);
            ++rows;
        }
        // Leaves the loop by break, not return, so that the file is still closed below.
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_QUIT;
            pumped = 0;
            break;
        }
    }
    std::fclose(f);
    return pumped;
}

void draw_leg_top10_rows(const int time[TOP10], const int year[TOP10], const char name[TOP10][NAME_LEN],
                         const int grade[TOP10], const char team[TOP10][NAME_LEN], int grades)
{
    unsigned grey = colour_grey();
    for (int k = 0; k < TOP10; ++k) {
        int y = 140 + 30 * k;
        char g[16], when[16];
        DrawFormatStringToHandle(200, y, grey, font_16, "%2d位", k + 1);
        draw_leg_time(250, y, grey, time[k]);
        DrawFormatStringToHandle(350, y, grey, font_16, "%s(%s) %s", name[k], grade_text(g, sizeof g, grade[k], 0, grades),
                                 team[k]);
        DrawFormatStringToHandle(700, y, grey, font_16, "%s年に記録", record_year_text(when, sizeof when, year[k], 0));
    }
}

