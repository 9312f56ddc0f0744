// The records screen after New Year ekidens run through the driver's
// after-race sequence: the winners file, the histories, the summaries and the
// record book it wrote are what the university categories show.
#include <cstdio>
#include <string>

#include "core/settings.h"
#include "platform/headless.h"
#include "records/records_screen.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/univ_race_fixture.h"

static void draw_category(int category)
{
    char error[128];
    CHECK_EQ(headless_load_script_text("wait 3600000\n", "records", error, sizeof error), 0);
    game_mode = GAME_MODE_PLAYING;
    records_screen_kind = 1;
    records_screen_category = category;
    draw_records_screen();
    keep_frame();
}

static std::string team_time(double t)
{
    int s = (int)t;
    char text[32];
    std::snprintf(text, sizeof text, "%d時間%02d分%02d秒", s / 3600, (s % 3600) / 60, s % 60);
    return text;
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    CHECK_EQ(open_game_screen(), 0);
    lay_down_world();
    write_fixture_fame_table();
    player_university = 0;
    yearbook_all = 0;
    compact_race_snapshot = 1;
    const UnivRaceDesc& race = new_year_race();
    std::remove(race.winners_file);

    // Three editions, on January 5 of years 2, 3 and 4.
    for (int year = 2; year <= 4; ++year) {
        char error[128];
        CHECK_EQ(headless_load_script_text("wait 3600000\n", "race", error, sizeof error), 0);
        run_fixture_race();
        current_year = year;
        current_month = 1;
        current_day = 5;
        game_mode = GAME_MODE_PLAYING;
        CHECK_EQ(run_univ_after_race(race), 1);
    }
    current_day = 15;

    // All winners: the New Year column pairs edition Y with the school year Y - 1.
    records_winners_page = 0;
    draw_category(21);
    const std::string winning = team_time(universities[19].new_year_history.time_by_year[0]);
    for (int row = 0; row < 3; ++row) {
        CHECK(shows(794, 100 + 30 * row, GREY, "U19"));
        CHECK(shows(900, 100 + 30 * row, GREY, winning.c_str()));
    }
    CHECK(blank(794, 190, 1024, 768));
    CHECK(blank(150, 95, 780, 768));  // no October or November edition yet

    // The last 20 editions from the histories: rows 1..3 of the New Year column.
    draw_category(20);
    for (int k = 1; k <= 3; ++k) {
        CHECK(shows(794, 70 + 30 * k, GREY, "U19"));
        CHECK(shows(900, 70 + 30 * k, GREY, winning.c_str()));
    }
    CHECK(blank(794, 190, 1024, 768));

    // Titles and appearances from the summaries.
    draw_category(23);
    CHECK(shows(850, 100, GREY, "U19"));
    CHECK(shows(970, 100, GREY, "3"));
    draw_category(24);
    CHECK_TEXTS(
        {850, 100, GREY, "U00"},  // twenty universities ran three times: index order
        {970, 100, GREY, "3"},
        {850, 670, GREY, "U19"});

    // The record book: the race record and each leg's record.
    draw_category(13);
    char text[64];
    int t = new_year_race_record_time;
    std::snprintf(text, sizeof text, "チーム記録 %d時間%02d分%02d秒", t / 3600, (t % 3600) / 60, t % 60);
    CHECK(shows(200, 100, GREY, text));
    CHECK(t < NO_TIME);
    for (int l = 0; l < 10; ++l) {
        int leg = new_year_leg_top10_time[l][0];
        CHECK(leg < NO_RECORD);
        std::snprintf(text, sizeof text, "%02d分%02d秒", leg / 60, leg % 60);
        CHECK(shows(250, 140 + 30 * l, GREEN, text));
        std::snprintf(text, sizeof text, "%d年に記録", new_year_leg_top10_year[l][0]);
        CHECK(shows(700, 140 + 30 * l, GREY, text));
    }
    return check_summary();
}
