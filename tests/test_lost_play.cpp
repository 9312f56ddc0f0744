// A play that was never saved: the October ekiden of year 2 run from a save,
// the game closed without saving, the save continued and the race run again.
// The winners file holds each edition once, the winners list shows only the
// editions this play ran, and the race compares with this play's records.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_values.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "records/records_draw.h"
#include "season/calendar.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/read_file.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/univ_field_fixture.h"

static const UnivRaceDesc& october()
{
    return univ_races[UNIV_RACE_OCTOBER];
}

static void run_october(int year)
{
    char err[160];
    CHECK_EQ(headless_load_script_text("tap ENTER\nwait 300\ntap ENTER\nwait 100000000\n", "idle", err, sizeof err), 0);
    current_year = year;
    current_month = 10;
    race_simulated = 0;
    run_october_ekiden();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
}

// What a save holds of the world that the race reads and changes: the
// universities and the race's record book. Kept in memory here, brought
// back as continuing the save does.
static University saved_universities[NUM_UNIVERSITIES];
static int saved_top10_time[MAX_LEGS][TOP10], saved_top10_year[MAX_LEGS][TOP10], saved_top10_grade[MAX_LEGS][TOP10];
static char saved_top10_name[MAX_LEGS][TOP10][NAME_LEN], saved_top10_team[MAX_LEGS][TOP10][NAME_LEN];
static int saved_race_time, saved_race_year;
static char saved_race_team[NAME_LEN];

static void save_world(bool back)
{
    const UnivRecordBook& b = october().book;
    struct {
        void *world, *saved;
        size_t size;
    } parts[] = {
        {universities, saved_universities, sizeof saved_universities},
        {b.top10_time, saved_top10_time, sizeof saved_top10_time},
        {b.top10_year, saved_top10_year, sizeof saved_top10_year},
        {b.top10_grade, saved_top10_grade, sizeof saved_top10_grade},
        {b.top10_name, saved_top10_name, sizeof saved_top10_name},
        {b.top10_team, saved_top10_team, sizeof saved_top10_team},
        {b.race_record_time, &saved_race_time, sizeof saved_race_time},
        {b.race_record_year, &saved_race_year, sizeof saved_race_year},
        {b.race_record_team, saved_race_team, sizeof saved_race_team},
    };
    for (auto& p : parts)
        back ? std::memcpy(p.world, p.saved, p.size) : std::memcpy(p.saved, p.world, p.size);
    race_simulated = 0;   // the save is taken before the race
    university_event_done = 0;
}

// The edition years of the winners file, in file order.
static std::string winner_years()
{
    std::string bytes, years;
    read_file(october().winners_file, bytes);
    for (size_t at = 0; at + sizeof(WinnerRecord) <= bytes.size(); at += sizeof(WinnerRecord)) {
        WinnerRecord w;
        std::memcpy(&w, bytes.data() + at, sizeof w);
        years += std::to_string(w.edition_year) + " ";
    }
    return years;
}

static void draw_october_winners()
{
    ClearDrawScreen();
    CHECK_EQ(draw_winners_column(october().winners_file, EVENT_OCTOBER_EKIDEN, 0, 0, 180, 250, 356), 1);
    keep_frame();
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 2;
    const UnivRaceDesc& race = october();
    make_univ_race_fixture(7);
    enter_fixture_field(race, 10, 6);
    for (const char* path : {race.comparison_file, race.comparison_last_file, race.winners_file})
        std::remove(path);
    platform_seed_rand(7);

    // Year 1's edition sets every record; the save is taken before year 2's.
    run_october(1);
    CHECK_EQ(race_record_split_year, 0);   // compared with no records before it
    current_day = 5;
    current_year = 2;
    save_world(false);
    CHECK_EQ(*race.book.race_record_year, 1);

    // The lost play: every record falls in year 2.
    *race.book.race_record_time = NO_TIME;
    for (int l = 0; l < MAX_LEGS; ++l)
        race.book.top10_time[l][0] = NO_RECORD;
    run_october(2);
    CHECK(winner_years() == "1 2 ");

    // The save continued: before the race, the winners list shows year 1 alone.
    save_world(true);
    CHECK_EQ(*race.book.race_record_year, 1);
    current_day = 5;
    draw_october_winners();
    CHECK(shows(180, 100, GREY, "1年度"));
    CHECK(blank(180, 130, 450, 148));

    // The race run again (and saved): the edition once; the race compared
    // with this play's records of year 1, not the lost play's.
    run_october(2);
    CHECK(winner_years() == "1 2 ");
    CHECK_EQ(race_record_split_year, 1);
    for (int l = 0; l < course_leg_count; ++l)
        CHECK_EQ(leg_record_split_years[l], 1);
    draw_october_winners();
    CHECK(shows(180, 100, GREY, "1年度"));
    CHECK(shows(180, 130, GREY, "2年度"));
    CHECK(blank(180, 160, 450, 178));
    return check_summary();
}
