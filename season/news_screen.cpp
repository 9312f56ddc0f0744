/*
 * Draws the screen shown between turns and runs its input loop. Each draw clears the back buffer,
 * picks the content by the current month and day, and flips at the end. The loop draws once, then
 * redraws only when a page key or a header button calls for it. The page lives in result_page or,
 * on January 15, in new_year_summary_page. A closed window is passed along through game_mode,
 * which the draw and the loop both check before going on.
 */
#include "season/news_screen.h"

#include "core/game_values.h"
#include "core/input.h"
#include "menu/weather_log.h"
#include "platform/platform.h"
#include "season/header_row.h"

int new_year_summary_page = 0;

const char* university_name(int university)
{
    if (university < 0 || university >= NUM_UNIVERSITIES)
        return "";
    return universities[university].name;
}

const char* high_school_name(int school)
{
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return "";
    return high_schools[school].name;
}

void split_race_time(double seconds, int* hours, int* minutes, int* secs)
{
    // Zero, negative, NaN and too large values all become 0, since casting them out of int range
    // would be undefined. 3725.9 gives 1 hour, 2 minutes, 5 seconds.
    int t = seconds > 0.0 && seconds < 2147483647.0 ? (int)seconds : 0;
    *hours = t / 3600;
    *minutes = t / 60 % 60;
    *secs = t % 60;
}

static int pump_messages()
{
    // Handed to the log scan as a callback, so the window keeps answering while the file is read.
    return ProcessMessage();
}

int draw_race_day_weather(int year, int month, int day)
{
    WeatherLogRecord rec;
    int found = find_weather_record(WEATHER_LOG_PATH, year, month, day, &rec, pump_messages);
    if (found == -1) {
        game_mode = GAME_MODE_QUIT;
        return -1;
    }
    if (found == 1) {
        unsigned grey = GetColor(200, 200, 200);
        DrawFormatStringToHandle(0, 120, grey, font_16, "開催日の天候　%s", temperature_word(rec.temperature));
        DrawStringToHandle(180, 120, wind_word(rec.wind), grey, font_16);
    }
    return 0;
}

int count_title_streak(const RaceHistory* history)
{
    int streak = 0;
    // The length test comes first, so a school that won every stored edition stops at
    // HISTORY_EDITIONS without reading beyond the array.
    while (streak < HISTORY_EDITIONS && history->place_by_year[streak] == 0)
        ++streak;
    return streak;
}

// The number of pages of the current date: 0 (arrow keys do nothing), 2 on
// the dates paged by result_page, 3 on January 15.
static int news_page_count()
{
    int m = current_month, d = current_day;
    if (m == 1 && d == 15)
        return 3;
    if ((m == 4 && d == 5) || (m == 10 && d == 15) || (m == 10 && d == 25) || (m == 11 && d == 5) ||
        (m == 11 && d == 15) || (m == 12 && d == 5) || (m == 1 && d == 5) || (m == 3 && d == 25))
        return 2;
    return 0;
}

static void draw_news_content()
{
    int m = current_month, d = current_day;
    if (m == 4 && d == 5)
        draw_freshman_rankings();
    else if (m == 5 && (d == 15 || d == 25))
        draw_league_standings();
    else if (m == 6 && d == 5)
        draw_league_final_table();
    else if (m == 6 && d == 25)
        draw_november_qualifier_table();
    else if ((m == 1 && d == 25) || m == 2 || (m == 3 && d <= 15))
        draw_attribute_ranking();
    else if (draw_relay_news() && game_mode == GAME_MODE_QUIT)
        return;
    draw_news_fixed_texts();
}

void draw_news_screen()
{
    // A page number from a damaged save reads as the first page.
    if (result_page < 0 || result_page > 1)
        result_page = 0;
    if (new_year_summary_page < 0 || new_year_summary_page > 2)
        new_year_summary_page = 0;

    ClearDrawScreen();
    draw_date_and_weather();
    draw_header_row(HEADER_NEWS);
    // Only a change to quit during this draw skips the flip; a mode that was already quit does
    // not.
    int mode_before = game_mode;
    draw_news_content();
    if (game_mode == GAME_MODE_QUIT && mode_before != GAME_MODE_QUIT)
        return;  // the window went away during the weather-log scan
    DrawLine(0, 705, 1024, 705, GetColor(100, 100, 100), 1);
    draw_news_notices();
    ScreenFlip();
}

// UP and DOWN on the paged dates, acting once released. 1 when the page changed.
static int check_news_page_keys()
{
    int pages = news_page_count();
    if (pages == 0)
        return 0;
    // The same page count that bounds the keys selects the variable they change. Both directions
    // wrap: UP from page 0 of 3 goes to 2, DOWN from 2 to 0.
    int* page = pages == 3 ? &new_year_summary_page : &result_page;
    if (wait_key_release(KEY_INPUT_UP)) {
        *page = *page - 1 < 0 ? pages - 1 : *page - 1;
        return 1;
    }
    if (wait_key_release(KEY_INPUT_DOWN)) {
        *page = *page + 1 > pages - 1 ? 0 : *page + 1;
        return 1;
    }
    return 0;
}

void news_screen_loop()
{
    draw_news_screen();
    if (game_mode == GAME_MODE_QUIT)
        return;
    // Input left over from the previous screen has to be let go first, so it does not act here.
    if (wait_release_then_press() != 0) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    while (game_mode != GAME_MODE_QUIT) {
        int button = check_header_row(HEADER_NEWS);
        if (button == HEADER_ADVANCE) {
            run_news_advance_check();
            return;
        }
        if (button != HEADER_NONE) {
            int result = header_row_switch(button);
            if (result == HEADER_LEAVE)
                return;
            if (result == HEADER_STAY_REDRAW)
                draw_news_screen();
        }
        if (check_news_page_keys())
            draw_news_screen();
        // Gives up the processor for a moment in each pass, as the loop otherwise polls without
        // pause.
        Sleep(1);
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
    }
}
