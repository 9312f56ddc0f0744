// The history under data/ belongs to the latest save, through the real save
// and load, on the October ekiden of year 2.
//
// A play that was never saved: the race run from a save taken before it
// (year 1's having run), the game closed without saving (its files kept, the
// save loaded again), the race run again and saved. The continue puts the
// files back as the save found them: the winners file holds each edition
// once, the records screen's 歴代全優勝校 shows only the editions this play
// ran, the chronicle holds the race once, and the race compares with this
// play's records.
//
// Another save's play: save A taken before the race, A's play runs it and is
// saved as B, then the player puts A's set back and its play runs the race
// again. That play writes on after B's history: the winners file and the
// chronicle both hold year 2's edition twice, in the order run, the records
// screen lists the file's rows, and the race compares with the records the
// comparison file holds (B's).
#include <cstdio>
#include <cstring>
#include <string>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "core/save_ranges.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "records/records_screen.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/read_file.h"
#include "tests/save_set_links.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/univ_field_fixture.h"
#include "tests/winner_years.h"

static const UnivRaceDesc& october()
{
    return univ_races[UNIV_RACE_OCTOBER];
}

// The race on the date and flags in memory (a loaded save's or the test's).
static void run_october()
{
    char err[160];
    CHECK_EQ(headless_load_script_text("tap ENTER\nwait 300\ntap ENTER\nwait 100000000\n", "idle", err, sizeof err), 0);
    CHECK_EQ(race_simulated, 0);
    game_mode = GAME_MODE_PLAYING;
    run_october_ekiden();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(race_simulated, 1);
}

// 記録画面 → 大学 → 歴代全優勝校: the October column's rows, "<year>年度" at
// x 180 from y 100, 30 apart, up to the first empty row.
static std::string october_winner_rows()
{
    char err[128];
    CHECK_EQ(headless_load_script_text("wait 3600000\n", "records", err, sizeof err), 0);
    game_mode = GAME_MODE_PLAYING;
    records_screen_kind = 1;
    records_screen_category = 21;
    records_winners_page = 0;
    draw_records_screen();
    keep_frame();
    std::string rows;
    for (int row = 0; row < 20; ++row) {
        const int y = 100 + 30 * row;
        if (blank(180, y, 450, y + 18))
            break;
        int shown = 0;
        for (int year = 1; year <= 3 && !shown; ++year) {
            char text[16];
            std::snprintf(text, sizeof text, "%d年度", year);
            if (shows(180, y, GREY, text)) {
                rows += std::to_string(year) + " ";
                shown = 1;
            }
        }
        if (!shown)
            rows += "? ";
    }
    return rows;
}

// Year 1's race date, no history of the race on file.
static void start_october_world()
{
    const UnivRaceDesc& race = october();
    make_univ_race_fixture(7);
    enter_fixture_field(race, 10, 6);
    compact_race_snapshot = 1;
    make_world_loadable();
    for (const char* path : {race.comparison_file, race.comparison_last_file, race.winners_file, CHRONICLE_EKIDEN})
        std::remove(path);
    platform_seed_rand(7);
    current_month = 10;
    current_day = 5;
    race_simulated = 0;
    university_event_done = 0;
}

// The play after a save sets every record anew: each falls in its year.
static void clear_record_times()
{
    const UnivRaceDesc& race = october();
    *race.book.race_record_time = NO_TIME;
    for (int l = 0; l < MAX_LEGS; ++l)
        race.book.top10_time[l][0] = NO_RECORD;
}

// The years of the race's headings in the university chronicle (the October
// ekiden is its only writer here), in file order: "1 2 ".
static std::string chronicle_years()
{
    std::string bytes, years;
    read_file(CHRONICLE_EKIDEN, bytes);
    for (size_t at = 0; at + sizeof(ChronicleRecord) <= bytes.size(); at += sizeof(ChronicleRecord)) {
        ChronicleRecord c;
        std::memcpy(&c, bytes.data() + at, sizeof c);
        if (c.kind >= 1)
            years += std::to_string(c.kind) + " ";
    }
    return years;
}

static void test_continued_save()
{
    const UnivRaceDesc& race = october();
    start_october_world();

    // Year 1's edition on its date sets every record.
    run_october();
    CHECK_EQ(race_record_split_year, 0);   // compared with no records before it
    CHECK_EQ(*race.book.race_record_year, 1);

    // The save, taken on year 2's race date before the race.
    current_year = 2;
    race_simulated = 0;
    university_event_done = 0;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    const long long chronicle_at_save = platform_file_size(CHRONICLE_EKIDEN);

    // The lost play: every record falls in year 2.
    clear_record_times();
    run_october();
    CHECK(winner_years(race.winners_file) == "1 2 ");
    CHECK_EQ(*race.book.race_record_year, 2);
    CHECK(october_winner_rows() == "1 2 ");
    const long long chronicle_lost = platform_file_size(CHRONICLE_EKIDEN);
    CHECK(chronicle_lost > chronicle_at_save);

    // Closed without saving, the save continued: before the race the
    // records screen shows year 1 alone.
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(current_year == 2 && current_month == 10 && current_day == 5);
    CHECK_EQ(*race.book.race_record_year, 1);
    CHECK(october_winner_rows() == "1 ");
    CHECK_EQ(platform_file_size(CHRONICLE_EKIDEN), chronicle_at_save);   // 大学駅伝年表

    // The race run again and saved: the edition once, compared with this
    // play's records of year 1, not the lost play's.
    run_october();
    CHECK(winner_years(race.winners_file) == "1 2 ");
    CHECK_EQ(platform_file_size(CHRONICLE_EKIDEN), chronicle_lost);
    CHECK_EQ(race_record_split_year, 1);
    for (int l = 0; l < course_leg_count; ++l)
        CHECK_EQ(leg_record_split_years[l], 1);
    CHECK(october_winner_rows() == "1 2 ");
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);

    // That save loaded: the same one row of each edition.
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(winner_years(race.winners_file) == "1 2 ");
    CHECK(october_winner_rows() == "1 2 ");
}

static void test_other_save_runs_again()
{
    const UnivRaceDesc& race = october();
    start_october_world();
    run_october();

    // Save A, on year 2's race date before the race, put aside by the player.
    current_year = 2;
    race_simulated = 0;
    university_event_done = 0;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    link_save_set(".", "set_a");

    // A's play runs the race (every record falls in year 2) and is saved: B.
    clear_record_times();
    run_october();
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    CHECK(winner_years(race.winners_file) == "1 2 ");
    CHECK(chronicle_years() == "1 2 ");

    // A put back and loaded: B's history stays, and the list shows its rows.
    link_save_set("set_a", ".");
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(current_year == 2 && race_simulated == 0);
    CHECK_EQ(*race.book.race_record_year, 1);
    CHECK(chronicle_years() == "1 2 ");
    CHECK(october_winner_rows() == "1 2 ");

    // A's play runs the race again: both files append it, as run.
    run_october();
    CHECK(winner_years(race.winners_file) == "1 2 2 ");
    CHECK(chronicle_years() == "1 2 2 ");
    CHECK(october_winner_rows() == "1 2 2 ");
    // Compared with the records the file held at its start: B's, of year 2.
    CHECK_EQ(race_record_split_year, 2);
    for (int l = 0; l < course_leg_count; ++l)
        CHECK_EQ(leg_record_split_years[l], 2);
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 2;
    test_continued_save();
    test_other_save_runs_again();
    return check_summary();
}
