// The prefecture qualifiers, regional meets and spring ekiden on a seeded new
// world, run through the turn's event of their dates in holiday mode with the
// shipped courses and fame tables: done flags, qualification flags and
// berths, one file set per area, the analysis of every prefecture in the
// last one, and the spring field of 150 with its chronicle; then a missing
// qualifier fame table that stops the turn at its first prefecture.
#include <cstring>
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "core/save_game.h"
#include "race/hs_race.h"
#include "race/univ_race.h"
#include "season/calendar.h"
#include "season/turn.h"
#include "tests/read_file.h"
#include "tests/season_fixture.h"

static std::string area_file(const char* format, int area)
{
    char path[128];
    std::snprintf(path, sizeof path, format, area);
    return path;
}

static int lines_of(const std::string& path)
{
    return (int)(file_bytes(path) / 113);
}

static void run_date(int month, int day)
{
    current_month = month;
    current_day = day;
    clear_turn_flags();
    game_mode = GAME_MODE_ADVANCE;
    run_event_of_date();
}

static void october_qualifiers()
{
    const HsRaceDesc& race = hs_races[0];
    run_date(10, 25);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    int done = 0, national = 0, regional = 0, sets = 0, winners = 0;
    for (int p = 0; p < NUM_PREFECTURES; ++p) {
        done += prefecture_qualifier_done[p];
        sets += file_bytes(area_file(race.overview_file, p)) == 21740 &&
                file_bytes(area_file(race.top10_file, p)) == 7604 &&
                file_bytes(area_file(race.comparison_file, p)) == 96697 &&
                file_bytes(area_file(race.comparison_last_file, p)) == 96697 &&
                file_bytes(area_file(race.analysis_file, p)) == 4805160 &&
                file_bytes(area_file(race.snapshot_file, p)) == 60195044;
        winners += file_bytes(area_file(race.winners_file, p)) == 25;
    }
    for (const HighSchool& h : high_schools) {
        national += h.qualified_national;
        regional += h.qualified_regional;
        CHECK(h.prefecture_history.place_by_year[0] >= 0);
    }
    CHECK_EQ(done, 47);
    CHECK_EQ(sets, 47);
    CHECK_EQ(winners, 47);
    CHECK_EQ(national, 47);
    CHECK_EQ(regional, 282);
    // every prefecture's runners are in the last analysis file
    std::string bytes;
    CHECK(read_file(area_file(race.analysis_file, 46), bytes));
    int entered = 0;
    for (size_t at = 0; at + sizeof(RaceAnalysisRecord) <= bytes.size(); at += sizeof(RaceAnalysisRecord)) {
        int runner;
        std::memcpy(&runner, bytes.data() + at, 4);
        entered += runner >= 0;
    }
    CHECK_EQ(entered, NUM_HIGH_SCHOOLS * 7);
    // the player's school chronicle: its block with seven leg lines
    char path[CHRONICLE_PATH_LEN];
    chronicle_high_school_path(path, kSeasonPlayerHighSchool);
    CHECK(lines_of(path) >= 10);
}

static void november_meets()
{
    const HsRaceDesc& race = hs_races[1];
    for (HighSchool& h : high_schools)
        h.berth_via_regional = 1;   // last season's, all cleared at region 0
    run_date(11, 25);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    int done = 0, national = 0, berths = 0, sets = 0, ran = 0;
    for (int r = 0; r < NUM_REGIONS; ++r) {
        done += regional_meet_done[r];
        sets += file_bytes(area_file(race.overview_file, r)) == 21740 &&
                file_bytes(area_file(race.winners_file, r)) == 25 &&
                file_bytes(area_file(race.snapshot_file, r)) == 60195044;
    }
    for (const HighSchool& h : high_schools) {
        national += h.qualified_national;
        berths += h.berth_via_regional;
        ran += h.regional_history.place_by_year[0] >= 0;
        if (h.berth_via_regional)
            CHECK(h.regional_history.place_by_year[0] >= 0 && h.qualified_regional == 1);
    }
    CHECK_EQ(done, 11);
    CHECK_EQ(sets, 11);
    CHECK_EQ(national, 58);
    CHECK_EQ(berths, 11);
    CHECK_EQ(ran, 282);
}

static void spring_ekiden()
{
    const HsRaceDesc& race = hs_races[3];
    static int target[NUM_HIGH_SCHOOLS], fatigue[HS_RUNNERS];
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        target[s] = high_schools[s].target_place;
    for (int i = 0; i < HS_RUNNERS; ++i)
        fatigue[i] = high_school_runners[i].fatigue;
    int race_lines = lines_of(CHRONICLE_HS_EKIDEN);
    run_date(3, 15);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(hs_race_team_count, 150);
    CHECK_EQ(file_bytes(race.snapshot_file), 60195044);
    CHECK_EQ(file_bytes(race.winners_file), 25);
    int same_target = 0, ran = 0, third_years_charged = 0, outsider = -1;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        same_target += high_schools[s].target_place == target[s];
        ran += high_schools[s].spring_history.place_by_year[0] >= 0;
        if (outsider < 0 && high_schools[s].invited_spring == 0)
            outsider = s;
    }
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (high_school_runners[i].grade == 3)
            third_years_charged += high_school_runners[i].fatigue != fatigue[i];
    CHECK_EQ(same_target, NUM_HIGH_SCHOOLS);
    CHECK_EQ(ran, 150);
    CHECK_EQ(third_years_charged, 0);
    // 20 places and six leg prizes between the header and the blank line
    CHECK_EQ(lines_of(CHRONICLE_HS_EKIDEN), race_lines + 28);
    char path[CHRONICLE_PATH_LEN];
    chronicle_high_school_path(path, outsider);
    std::string bytes;
    read_file(path, bytes);
    std::string want = std::string(high_schools[outsider].name) + "高校は出場できず";
    CHECK(bytes.size() >= 3 * 113 && want == bytes.c_str() + bytes.size() - 2 * 113 + 12);
}

// Without yosenkoukou.txt the first prefecture shows its message and ends
// the game; no later prefecture runs and no result or winner is written.
static void missing_qualifier_fame_table()
{
    std::remove("data/meisei/yosenkoukou.txt");
    const HsRaceDesc& race = hs_races[0];
    long winners = file_bytes(area_file(race.winners_file, 0));
    int place = high_schools[0].prefecture_history.place_by_year[0];
    script_one_key();
    run_date(10, 25);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(hs_race_area, 0);
    int done = 0;
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        done += prefecture_qualifier_done[p];
    CHECK_EQ(done, 0);
    CHECK_EQ(file_bytes(area_file(race.winners_file, 0)), winners);
    CHECK_EQ(high_schools[0].prefecture_history.place_by_year[0], place);
}

int main()
{
    std::string root = enter_season_world(3003);
    // prefectures in blocks of about 37 schools, regions in blocks of prefectures
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        high_schools[s].prefecture = s * NUM_PREFECTURES / NUM_HIGH_SCHOOLS;
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        prefectures[p].region = p * NUM_REGIONS / NUM_PREFECTURES;
    start_holiday(2, 4);
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);

    october_qualifiers();
    november_meets();
    spring_ekiden();

    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    missing_qualifier_fame_table();

    leave_season_world(root);
    return check_summary();
}
