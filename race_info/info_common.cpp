/*
 * Supplies small drawing, text, wrapping and waiting helpers to the race information screens,
 * along with guarded lookups of names, legs and race data. A read-only page draws itself once and
 * then sits in info_wait_back, which polls the click and the key and ends each pass through
 * info_pass_end. That last call pumps the window messages and turns a closed window into
 * GAME_MODE_QUIT, which also ends the wait.
 */
#include "race_info/info_common.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "race_view/univ_view.h"
#include "race_view/view_text.h"

void info_stripe(int y1, int y2)
{
    DrawBox(0, y1, 1023, y2, view_dark_green(), TRUE);
}

void info_red_frame(int x1, int y1, int x2, int y2)
{
    DrawBox(x1, y1, x2, y2, view_red(), FALSE);
    // Only the top and bottom edges move outward, so they become two pixels thick while the sides
    // stay at one.
    DrawBox(x1, y1 - 1, x2, y2 + 1, view_red(), FALSE);
}

void info_thick_line(int x1, int y1, int x2, int y2, unsigned colour)
{
    static const int dx[5] = {0, -1, 1, 0, 0}, dy[5] = {0, 0, 0, -1, 1};
    for (int k = 0; k < 5; ++k)
        DrawLine(x1 + dx[k], y1 + dy[k], x2 + dx[k], y2 + dy[k], colour);
}

int info_seconds(double t)
{
    return trunc_to_int(t);
}

void info_minutes_text(char* out, int size, double t)
{
    time_text(out, size, TIME_MS, t);
}

void info_minutes_text_02(char* out, int size, double t)
{
    time_text(out, size, TIME_MS_02, t);
}

void info_hours_text(char* out, int size, double t)
{
    time_text(out, size, TIME_HMS_2, t);
}

int info_wrap_back(int v, int last)
{
    // With last at 4, 3 gives 2 and 0 gives 4. A value out of range, such as 7, also lands on 4.
    return v <= 0 || v > last ? last : v - 1;
}

int info_wrap_forward(int v, int last)
{
    // With last at 4, 4 gives 0, and so does a negative value.
    return v >= last || v < 0 ? 0 : v + 1;
}

int info_pass_end()
{
    // The pause keeps a waiting loop from taking a whole processor core.
    Sleep(1);
    if (ProcessMessage() == -1) {
        game_mode = GAME_MODE_QUIT;
        return 1;
    }
    return game_mode == GAME_MODE_QUIT;
}

void info_wait_back(int x1, int y1, int x2, int y2, int key)
{
    while (game_mode != GAME_MODE_QUIT) {
        if (wait_click_in_rect(x1, y1, x2, y2) == 1)
            return;
        // A negative key skips the key test and leaves the click as the way to close the page.
        if (key >= 0 && wait_key_release(key))
            return;
        if (info_pass_end())
            return;
    }
}

void info_message(int x, int y, const char* text)
{
    ClearDrawScreen();
    view_text(x, y, view_grey(), font_16, "%s", text);
    ScreenFlip();
    WaitKey();
}

const UnivRaceDesc* info_univ_race(int race_code)
{
    for (const UnivRaceDesc& r : univ_races)
        if (r.race_code == race_code)
            return &r;
    return nullptr;
}

void info_univ_source(int replay, UnivRaceSource* source)
{
    if (replay)
        last_race_univ_source(source);
    else
        live_univ_source(source);
}

int info_univ_runner_leg(const UniversityRunner& r, int (UniversityRunner::*entry)[UNIV_GRADES])
{
    // The grade is checked before it becomes an index: grade 1 reads entry 0, and an empty slot
    // with grade 0 would read before the array.
    if (r.grade < 1 || r.grade > UNIV_GRADES)
        return -1;
    return (r.*entry)[r.grade - 1];
}

int info_hs_runner_leg(const HighSchoolRunner& r, int (HighSchoolRunner::*entry)[HS_GRADES])
{
    if (r.grade < 1 || r.grade > HS_GRADES)
        return -1;
    return (r.*entry)[r.grade - 1];
}

const char* info_univ_name(const University* teams, int u)
{
    return u >= 0 && u < NUM_UNIVERSITIES ? teams[u].name : "";
}

const char* info_school_name(const HighSchool* schools, int count, int s)
{
    return s >= 0 && s < count ? schools[s].name : "";
}
