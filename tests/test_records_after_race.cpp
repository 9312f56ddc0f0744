// The records screen after New Year ekidens run through the driver's
// after-race sequence: the winners file, the histories, the summaries and the
// record book it wrote are what the university categories show; and the
// records the live view compares with after the race, whatever writes of the
// record comparison were refused.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/settings.h"
#include "core/write_failure.h"
#include "platform/headless.h"
#include "race_view/univ_view.h"
#include "records/records_screen.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/read_file.h"
#include "tests/record_lines.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/univ_race_fixture.h"
#include "tests/word_sweep.h"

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

// A record-comparison file with a record on every leg and the race, and an
// impossible step (NaN) in leg 1's record. The race breaks leg 1's and leg
// 4's records only: every other record of the file is still there afterwards,
// and while the race is on, leg 1 shows no record line.
static void test_damaged_leg_record()
{
    lay_down_world();
    const UnivRaceDesc& race = new_year_race();
    static RecordComparison image;
    fill_record_comparison(image, 1, 3, 250.0, 200.0);
    image.leg_record_splits[0][0] = NAN;
    CHECK(write_bytes(race.comparison_file, std::string((const char*)&image, sizeof image)));
    // The record book: legs 1 and 4 open, every other leg and the race held.
    for (int l = 0; l < MAX_LEGS; ++l)
        new_year_leg_top10_time[l][0] = l == 0 || l == 3 ? NO_RECORD : 100;
    new_year_race_record_time = 100;

    char error[128];
    CHECK_EQ(headless_load_script_text("wait 3600000\n", "race", error, sizeof error), 0);
    current_year = 2;
    run_fixture_race();
    game_mode = GAME_MODE_PLAYING;
    CHECK_EQ(run_univ_after_race(race), 1);

    std::string bytes;
    CHECK(read_file(race.comparison_file, bytes) && bytes.size() == sizeof image);
    RecordComparison after;
    std::memcpy(&after, bytes.data(), sizeof after);
    for (int l = 0; l < MAX_LEGS; ++l) {
        const bool broken = l == 0 || l == 3;
        char holder[NAME_LEN];
        std::snprintf(holder, sizeof holder, broken ? "R%d" : "H%d", broken ? 40 * l : l);
        CHECK(std::strcmp(after.leg_record_split_holders[l], holder) == 0);
        CHECK_EQ(after.leg_record_split_years[l], broken ? 2 : 1);
        const double first = after.leg_record_splits[l][0];
        CHECK(first == (broken ? fixture_leg_time(0, l) / 2 : 250.0));
        const double second = after.leg_record_splits[l][1];
        CHECK(second == (broken ? fixture_leg_time(0, l) / 2 : 251.0));
    }
    CHECK_EQ(after.race_record_split_year, 1);
    CHECK(std::strcmp(after.race_record_split_team, "RT") == 0);
    for (int l = 0; l < MAX_LEGS; ++l)
        for (int s = 0; s < MAX_LEG_STEPS; ++s) {
            const double split = after.race_record_splits[l][s];
            CHECK(split == 200.0 + s % 5);
        }
    CHECK_EQ(sweep_damage_in_records(bytes, sizeof image), -1L);

    // The records as before the race, as the live view and the R screen
    // compare with them: leg 1's is none and draws no line; leg 2's draws.
    CHECK_EQ(leg_record_split_years[0], 0);
    CHECK(leg_record_split_holders[0][0] == 0 && leg_record_splits[0][0] == 0.0);
    CHECK_EQ(leg_record_split_years[1], 1);
    CHECK_EQ(race_record_split_year, 1);
    for (int leg = 0; leg < 2; ++leg) {
        ClearDrawScreen();
        draw_record_gap_lines("U00", 12.0, leg, "R0", 1, 3.0, UNIV_GRADES);
        keep_frame();
        CHECK(shows(0, 100, GREY, "+12秒=U00と大会記録(1年に記録 RT)との差"));
        if (leg == 0)
            CHECK(blank(0, 118, 1024, 140));
        else
            CHECK(shows(0, 120, GREY, "+3秒=R0(1)U00と区間記録(1年に記録 H1(3)T1)との差"));

        draw_record_standings(leg, course_leg_count, course_leg_length, 2);
        keep_frame();
        CHECK(shows(0, 60, GREY, "大会記録 RT(1年に記録)"));
        if (leg == 0)
            CHECK(blank(550, 58, 1024, 120));
        else
            CHECK(shows(550, 60, GREY, "区間記録 H1(3)T1(1年に記録)"));
    }
    std::remove(race.comparison_file);
    std::remove(race.comparison_last_file);
}

// A New Year ekiden whose record-comparison writes are all refused (a folder
// stands at each temporary): the copy to hikakukiroku_last.dat at the start,
// which keeps the copy of last year's race (year 1), and the file at each
// new record. After the race the live view compares with the records as they
// stood before this race (year 2), and the file still holds those. When the
// folders go before the after-race steps, the race record's write carries
// the leg record refused before it, and the copy is written again.
static void test_refused_record_writes()
{
    const UnivRaceDesc& race = new_year_race();
    static RecordComparison before, older, after;
    fill_record_comparison(before, 2, 3, 250.0, 200.0);
    fill_record_comparison(older, 1, 2, 260.0, 210.0);
    const std::string before_bytes((const char*)&before, sizeof before);
    const std::string older_bytes((const char*)&older, sizeof older);
    const std::string file_tmp = std::string(race.comparison_file) + ".tmp";
    const std::string last_tmp = std::string(race.comparison_last_file) + ".tmp";
    for (int cleared = 0; cleared < 2; ++cleared) {
        lay_down_world();
        CHECK(write_bytes(race.comparison_file, before_bytes));
        CHECK(write_bytes(race.comparison_last_file, older_bytes));
        // Leg 1's record and the race record fall, nothing else.
        for (int l = 0; l < MAX_LEGS; ++l)
            new_year_leg_top10_time[l][0] = l == 0 ? NO_RECORD : 100;
        new_year_race_record_time = NO_TIME;
        CHECK_EQ(mkdir(file_tmp.c_str(), 0755), 0);
        CHECK_EQ(mkdir(last_tmp.c_str(), 0755), 0);

        char error[128];
        CHECK_EQ(headless_load_script_text("wait 3600000\n", "race", error, sizeof error), 0);
        current_year = 3;
        run_fixture_race();
        CHECK_EQ(leg_record_split_years[0], 3);   // the race compares with its own new record
        if (cleared) {
            CHECK_EQ(rmdir(file_tmp.c_str()), 0);
            CHECK_EQ(rmdir(last_tmp.c_str()), 0);
        }
        game_mode = GAME_MODE_PLAYING;
        CHECK_EQ(run_univ_after_race(race), 1);
        forget_write_failure();

        for (int l : {0, 1}) {
            CHECK_EQ(leg_record_split_years[l], 2);
            CHECK_EQ(leg_record_split_grades[l], 3);
            CHECK(leg_record_splits[l][0] == 250.0);
        }
        CHECK_EQ(race_record_split_year, 2);
        CHECK(race_record_splits[0][0] == 200.0);
        ClearDrawScreen();
        draw_record_gap_lines("U00", 12.0, 0, "R0", 1, 3.0, UNIV_GRADES);
        keep_frame();
        CHECK(shows(0, 100, GREY, "+12秒=U00と大会記録(2年に記録 RT)との差"));
        CHECK(shows(0, 120, GREY, "+3秒=R0(1)U00と区間記録(2年に記録 H0(3)T0)との差"));
        draw_record_standings(0, course_leg_count, course_leg_length, 2);
        keep_frame();
        CHECK(shows(0, 60, GREY, "大会記録 RT(2年に記録)"));
        CHECK(shows(550, 60, GREY, "区間記録 H0(3)T0(2年に記録)"));

        std::string file, last;
        CHECK(read_file(race.comparison_file, file));
        CHECK(read_file(race.comparison_last_file, last));
        if (!cleared) {
            CHECK(file == before_bytes);
            CHECK(last == older_bytes);
            CHECK_EQ(rmdir(file_tmp.c_str()), 0);
            CHECK_EQ(rmdir(last_tmp.c_str()), 0);
            continue;
        }
        CHECK(last == before_bytes);
        CHECK_EQ(file.size(), sizeof after);
        std::memcpy(&after, file.data(), std::min(file.size(), sizeof after));
        CHECK_EQ(after.leg_record_split_years[0], 3);
        CHECK(std::strcmp(after.leg_record_split_holders[0], "R0") == 0);
        CHECK_EQ(after.leg_record_split_years[1], 2);
        CHECK_EQ(after.race_record_split_year, 3);
        CHECK(std::strcmp(after.race_record_split_team, "U19") == 0);
    }
    std::remove(race.comparison_file);
    std::remove(race.comparison_last_file);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    CHECK_EQ(open_game_screen(), 0);
    write_fixture_fame_table();
    player_university = 0;
    yearbook_all = 0;
    compact_race_snapshot = 1;
    test_damaged_leg_record();
    test_refused_record_writes();
    lay_down_world();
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
