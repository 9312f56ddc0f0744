// The news screen between turns: the date and its weather, the header row,
// the news of the date in the upper part, its three notice lines, and
// "進む(ENTER)＞＞", which checks the turn's joint practice and recruiting
// before the next turn starts.
#pragma once

#include "core/world.h"

// The page of January 15 (0 overview with leg prizes, 1 halves, 2 the
// player's university). Not saved; shared with the previous-race viewers.
extern int new_year_summary_page;

// Clears, draws the whole screen for the current date and page, and flips.
// Ends without flipping when the game ends during the draw (game_mode 1).
void draw_news_screen();

// The loop that game_main_root runs while screen_state is 3.
void news_screen_loop();

// The race-day weather line of a date from the weather log, at (0,120) and
// (180,120); nothing when the log does not hold the date. 0, or -1 when the
// window went away during the scan (game_mode is then 1 and the draw must end
// without flipping).
int draw_race_day_weather(int year, int month, int day);

// Consecutive titles of a school in a race: the leading editions won.
int count_title_streak(const RaceHistory* history);

// A time cut to whole seconds, split into hours, minutes and seconds.
void split_race_time(double seconds, int* hours, int* minutes, int* secs);

// Names that tolerate a number outside the tables (an empty name then).
const char* university_name(int university);
const char* high_school_name(int school);

// ---- the advance check of "進む(ENTER)＞＞" ----------------------------------

enum NewsAdvanceVerdict {
    NEWS_ADVANCE_GO = 0,
    NEWS_RECRUIT_OPEN,                  // manual: recruiting not made yet
    NEWS_JOINT_PRACTICE_OPEN,           // manual: joint practice not made yet
    NEWS_JOINT_RUNNER_OTHER_SCHOOL,     // auto: practice partner of another school
    NEWS_JOINT_RUNNER_NOT_THIRD_YEAR,   // auto: March 25 wants a third-year
    NEWS_RECRUIT_TARGET_OWN_SCHOOL,     // auto: target of the player's own school
    NEWS_RECRUIT_TARGET_THIRD_YEAR,     // auto: target in his final year
};

struct NewsAdvanceCheck {
    int verdict;  // NewsAdvanceVerdict
    int school;   // the school and runner the player screen opens on
    int runner;
};

// Decides, from the turn's flags and choices, whether the next turn may start
// and otherwise which runner the player screen is to show. No side effects.
NewsAdvanceCheck judge_news_advance();

// The lines of a verdict's message (four; an empty one is ""), and whether it
// is drawn in the small box of manual mode (1) or the large one of auto mode.
const char* const* news_advance_message(int verdict, int* manual_box);

// Runs the check: game_mode 55 after 200 ms, or the message over the current
// frame, a key or click, 400 ms, and the player screen on the runner.
void run_news_advance_check();

// ---- content of the dates ----------------------------------------------------

// The date's three notice lines at (2,708), (2,728) and (2,748).
void draw_news_notices();
// The fixed texts of May 5 (the league) and August 5 (the summer camp).
void draw_news_fixed_texts();
// April 5: the freshman rankings (page by result_page).
void draw_freshman_rankings();
// January 25 to March 15: the ranking of the date's attribute.
void draw_attribute_ranking();
// May 15 and 25: the league standings, with the shared places stored.
void draw_league_standings();
// June 5: the final league table of the season.
void draw_league_final_table();
// The days after the relays and the New Year qualifier (10/15, 10/25, 11/5,
// 11/15, 12/5, 1/5, 1/15, 3/25): their results, paged. 0 on any other date.
int draw_relay_news();
// The player's university's result of a relay (race codes 10, 11, 1) read
// from its snapshot; the loader's message when the file cannot be read.
void draw_news_team_result_summary(int race_code);
// June 25: the November ekiden qualifiers.
void draw_november_qualifier_table();
