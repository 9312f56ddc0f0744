// The calendar's last turn: a game saved on a date of year 9999, and what
// the game shows and keeps once holiday mode has met the refused turn of
// December 25.
#pragma once

#include <string>

#include "core/world.h"
#include "tests/save_set_state.h"
#include "tests/screen_text.h"

inline const char* const kLastYearText = "9999年で暦は終わりです。これ以上進めません";

// A game on the news screen on that date, saved; the state of its set.
inline std::string save_game_on(int year, int month, int day)
{
    current_year = year, current_month = month, current_day = day;
    holiday_active = 0;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    return save_set_state();
}

// The refusal's message over the frame, the date still December 25 of year
// 9999, holiday mode over and the game on the news screen in game_mode 10.
inline void check_stopped_at_calendar_end()
{
    CHECK(shows(300, 180, kLastYearText, kTextGrey));
    CHECK(current_year == 9999 && current_month == 12 && current_day == 25);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
}
