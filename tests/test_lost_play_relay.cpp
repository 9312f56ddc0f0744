// A regional high-school relay run again after a play that was never saved,
// through the real save and load: year 1's meet sets the region's records,
// the game is saved before year 2's, a lost play runs it (every record then
// falls in year 2) and the save is loaded again. The meet run again writes
// its edition once in the region's winners file and the coach's career, and
// compares with the records this play set, year 1's: the globals the live
// view and the R screen draw from, and the lines they draw.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/chronicle.h"
#include "core/save_game.h"
#include "entry/hs_entry.h"
#include "entry/hs_lineups.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race_view/univ_view.h"
#include "race_view/view_text.h"
#include "tests/read_file.h"
#include "tests/record_lines.h"
#include "tests/screen_text.h"
#include "tests/season_fixture.h"
#include "tests/view_text_log.h"
#include "tests/winner_years.h"

static const HsRaceDesc& meet()
{
    return hs_races[HS_REGIONAL_MEET];
}

// Region 0's file of the meet.
static std::string region0(const char* format)
{
    char path[96];
    std::snprintf(path, sizeof path, format, 0);
    return path;
}

// The meet of region 0 on the date and flags in memory.
static void run_meet()
{
    CHECK_EQ(regional_meet_done[0], 0);
    game_mode = GAME_MODE_ADVANCE;
    regional_meet_entry_loop();
    run_regional_meet(0);
    CHECK(game_mode != GAME_MODE_QUIT);
    CHECK_EQ(regional_meet_done[0], 1);
}

static const RecordComparison& comparison_on_disk()
{
    static RecordComparison c;
    std::memset(&c, 0, sizeof c);
    std::string bytes;
    CHECK(read_file(region0(meet().comparison_file), bytes) && bytes.size() == sizeof c);
    if (bytes.size() == sizeof c)
        std::memcpy(&c, bytes.data(), sizeof c);
    return c;
}

// Every record of the course in c set in year.
static bool all_of_year(const RecordComparison& c, int year)
{
    bool all = c.race_record_split_year == year;
    for (int l = 0; l < course_leg_count; ++l)
        all = all && c.leg_record_split_years[l] == year;
    return all;
}

// The globals the views draw from hold record image c.
static void check_globals_hold(const RecordComparison& c)
{
    CHECK_EQ(race_record_split_year, c.race_record_split_year);
    CHECK(std::strcmp(race_record_split_team, c.race_record_split_team) == 0);
    CHECK(std::memcmp(race_record_splits, c.race_record_splits, sizeof race_record_splits) == 0);
    for (int l = 0; l < course_leg_count; ++l) {
        CHECK_EQ(leg_record_split_years[l], c.leg_record_split_years[l]);
        CHECK(std::strcmp(leg_record_split_holders[l], c.leg_record_split_holders[l]) == 0);
        CHECK(std::strcmp(leg_record_split_teams[l], c.leg_record_split_teams[l]) == 0);
        CHECK_EQ(leg_record_split_grades[l], c.leg_record_split_grades[l]);
        CHECK(std::memcmp(leg_record_splits[l], c.leg_record_splits[l], sizeof leg_record_splits[l]) == 0);
    }
}

static bool drew(const std::string& text)
{
    for (const Text& t : texts)
        if (t.text.find(text) != std::string::npos)
            return true;
    return false;
}

// The lines of the R screen and of the live view's followed team on every
// leg cite the records of c, set in year 1.
static void check_record_lines(const RecordComparison& c)
{
    char want[160];
    view_text_log = log_text;
    for (int l = 0; l < course_leg_count; ++l) {
        texts.clear();
        draw_record_standings(l, course_leg_count, course_leg_length, 2);
        std::snprintf(want, sizeof want, "大会記録 %s(1年に記録)", c.race_record_split_team);
        CHECK(drew(want));
        std::snprintf(want, sizeof want, "区間記録 %s(%d)%s(1年に記録)", c.leg_record_split_holders[l],
                      c.leg_record_split_grades[l], c.leg_record_split_teams[l]);
        CHECK(drew(want));

        texts.clear();
        draw_record_gap_lines("S", 0.0, l, "R", 1, 0.0, HS_GRADES);
        std::snprintf(want, sizeof want, "と大会記録(1年に記録 %s)との差", c.race_record_split_team);
        CHECK(drew(want));
        std::snprintf(want, sizeof want, "と区間記録(1年に記録 %s(%d)%s)との差", c.leg_record_split_holders[l],
                      c.leg_record_split_grades[l], c.leg_record_split_teams[l]);
        CHECK(drew(want));
    }
    view_text_log = nullptr;
}

int main()
{
    std::string root = enter_season_world(77);
    start_holiday(2, 4);
    // The six first schools of each prefecture of region 0 run its meet.
    int entered[NUM_PREFECTURES] = {};
    for (HighSchool& h : high_schools) {
        int p = h.prefecture;
        h.qualified_regional = p >= 0 && p < NUM_PREFECTURES && prefectures[p].region == 0 && entered[p]++ < 6;
    }
    for (const char* format : {meet().comparison_file, meet().comparison_last_file})
        std::remove(region0(format).c_str());

    // Year 1's meet on its date sets every record of the region.
    current_month = 11;
    current_day = 25;
    run_meet();
    static RecordComparison year1;
    year1 = comparison_on_disk();
    CHECK(all_of_year(year1, 1));

    // The save, taken on year 2's meet date before the meet.
    current_year = 2;
    regional_meet_done[0] = 0;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    const long long career_at_save = platform_file_size(CHRONICLE_COACH_CAREER);

    // The lost play: every record of the region falls in year 2.
    Region& g = regions[0];
    for (int l = 0; l < MAX_LEGS; ++l)
        (g.*meet().region_leg_records).time[l] = NO_RECORD;
    g.team_best_time[meet().area_record_index] = NO_TIME;
    run_meet();
    CHECK(all_of_year(comparison_on_disk(), 2));
    const long long career_lost = platform_file_size(CHRONICLE_COACH_CAREER);
    CHECK(career_lost > career_at_save);   // the player's school runs in the region

    // Closed without saving, the save continued and the meet run again: it
    // compares with the records this play set in year 1.
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(current_year == 2 && current_month == 11 && current_day == 25);
    CHECK_EQ(g.team_best_year[meet().area_record_index], 1);
    CHECK_EQ(platform_file_size(CHRONICLE_COACH_CAREER), career_at_save);
    run_meet();
    CHECK_EQ(platform_file_size(CHRONICLE_COACH_CAREER), career_lost);
    CHECK(winner_years(region0(meet().winners_file).c_str()) == "1 2 ");
    check_globals_hold(year1);
    check_record_lines(year1);

    leave_season_world(root);
    return check_summary();
}
