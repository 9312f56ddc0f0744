// A year of turns from a new game, the way the main loop runs them in
// holiday mode with joint practice and recruiting in auto mode: April 5 of
// year 1 to April 5 of year 2 with the finances and the rollover, 36
// weather-log records in play order, the holiday ending on its month with the
// news screen, and one autosave that stores game_mode 55.
#include <cstdint>
#include <string>

#include "core/save_game.h"
#include "platform/headless.h"
#include "season/draft.h"
#include "season/graduates.h"
#include "season/weather.h"
#include "tests/season_fixture.h"

static int32_t le32(const std::string& s, size_t at)
{
    const unsigned char* p = (const unsigned char*)s.data() + at;
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

int main()
{
    std::string root = enter_season_world(2026);

    // The player's picks for auto mode: a first-year of his own high school
    // (he is still there after the rollover) and a first-year of another.
    joint_practice_recruit_auto = 1;
    no_joint_practice = no_recruiting = 0;
    joint_practice_runner = recruit_target = -1;
    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& r = high_school_runners[i];
        if (r.grade == 1 && r.school == kSeasonPlayerHighSchool && joint_practice_runner < 0)
            joint_practice_runner = i;
        if (r.grade == 1 && r.school == kSeasonPlayerHighSchool + 1 && recruit_target < 0)
            recruit_target = i;
    }
    CHECK(joint_practice_runner >= 0 && recruit_target >= 0);
    // Holiday mode until April of the next year.
    start_holiday(1, 4);
    bool saved_early = false;
    bool practised = false;
    int new_year_field = -1;
    const long long earnings = coach_total_earnings;
    const int salary = universities[player_university].coach_salary;
    int turns = run_season_loop(
        40,
        [](int n) {
            if (n == 35)
                answer_holiday_close();
        },
        [&](int n) {
            // Turn 19 is October 15: the New Year qualifier set the field.
            if (n == 19) {
                new_year_field = 0;
                for (const University& u : universities)
                    new_year_field += u.runs_new_year;
            }
            if (n < 35)
                saved_early |= season_file_exists("save/save.dat");
            if (n == 34)
                practised = recent_joint_practice_runners[0] == joint_practice_runner;
        });
    CHECK_EQ(turns, 36);
    CHECK(current_year == 2 && current_month == 4 && current_day == 5);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(!saved_early);
    CHECK(recruit_done == 0 && joint_practice_done == 0);
    // He practised with the player's first-year every turn; after the March 25
    // rollover that runner is a second-year and still on the recent list.
    CHECK(practised);
    CHECK(recent_joint_practice_runners[0] == joint_practice_runner);
    CHECK_EQ(high_school_runners[joint_practice_runner].grade, 2);
    // January 15 settled the money (the coach earned his salary) and March 25
    // rolled the year over (400 graduates filed).
    CHECK_EQ((long long)coach_total_earnings, earnings + salary);
    CHECK_EQ(graduate_record_count(GRADUATES_FILE), (long long)UNIV_FRESHMEN);

    // October 5 raced the new game's ten October universities; November 5
    // its eight seeds and the seven qualifiers of June 15, and the eight best
    // are next year's seeds.
    int october_places = 0, november_places = 0, november_seeds = 0;
    for (const University& u : universities) {
        october_places += u.october_history.place_by_year[0] >= 0 && u.october_history.place_by_year[0] < 10;
        november_places += u.november_history.place_by_year[0] >= 0;
        november_seeds += u.november_seed;
    }
    // January 5 ran the New Year ekiden with the field of twenty.
    int new_year_places = 0;
    for (const University& u : universities)
        new_year_places += u.new_year_history.place_by_year[0] >= 0 && u.new_year_history.place_by_year[0] < 20;
    CHECK_EQ(new_year_places, 20);
    CHECK_EQ(read_text("data/kako/ekiden01/rekidaiyuushou.dat").size(), 25u);
    CHECK_EQ(october_places, 10);
    CHECK_EQ(november_places, 15);
    CHECK_EQ(november_seeds, 8);
    CHECK_EQ(read_text("data/kako/ekiden10/rekidaiyuushou.dat").size(), 25u);
    CHECK(season_file_exists("data/kako/ekiden11/last.dat"));
    CHECK_EQ(read_text("data/kako/ekiden11/rekidaiyuushou.dat").size(), 25u);
    // The season's meets: the New Year field of twenty, and the league
    // chronicle with the four division headings of May 5 and of May 15.
    CHECK_EQ(new_year_field, 20);
    std::string league = read_text("data/kako/nenpyou_inkare.dat");
    CHECK(!league.empty() && league.size() % 113 == 0);
    int headings[16] = {};
    for (size_t at = 0; at + 113 <= league.size(); at += 113)
        if (le32(league, at) == 1 && le32(league, at + 4) == 5)
            ++headings[le32(league, at + 8) % 16];
    CHECK_EQ(headings[5], 4);
    CHECK_EQ(headings[15], 4);

    // The weather log: one record per turn, the dates just played in order.
    std::string log = read_text(WEATHER_LOG_FILE);
    CHECK_EQ(log.size(), 36u * WEATHER_LOG_RECORD_SIZE);
    int y = 1, m = 4, d = 5;
    for (size_t at = 0; at + 20 <= log.size(); at += 20) {
        CHECK(le32(log, at) == y && le32(log, at + 4) == m && le32(log, at + 8) == d);
        int t = le32(log, at + 12), w = le32(log, at + 16);
        CHECK(t >= 0 && t <= 4 && w >= 0 && w <= 4);
        if ((m == 8 && d != 5) || (m == 9 && d == 5))
            CHECK(t == 0 && w == 0);
        step_game_date(&y, &m, &d);
    }

    // The autosave holds game_mode 55: loading it plays April 5 at once.
    CHECK(season_file_exists("save/save.dat"));
    game_mode = GAME_MODE_PLAYING;
    current_month = 7;
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK(current_year == 2 && current_month == 4 && current_day == 5);

    leave_season_world(root);
    return check_summary();
}
