// A prefecture qualifier run by its driver on a seeded world while every
// write of its record comparison is refused (a folder stands at each
// temporary): the copy to hikakukiroku_last0.dat at the start, which keeps
// an earlier race's copy, and the file at each new record. After the race
// the globals and the R screen's record lines hold the records as they stood
// before this race, and the file still holds those.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "core/write_failure.h"
#include "entry/hs_entry.h"
#include "entry/hs_lineups.h"
#include "race/hs_race.h"
#include "tests/read_file.h"
#include "tests/record_lines.h"
#include "tests/screen_text.h"
#include "tests/season_fixture.h"

int main()
{
    std::string root = enter_season_world(53);
    start_holiday(1, 4);
    const HsRaceDesc& race = hs_races[HS_PREFECTURE_QUALIFIER];
    char file[96], last[96];
    std::snprintf(file, sizeof file, race.comparison_file, 0);
    std::snprintf(last, sizeof last, race.comparison_last_file, 0);

    // Before this race: grade 3, 250 s a leg step; the earlier copy: grade 2.
    static RecordComparison before, older;
    fill_record_comparison(before, 1, 3, 250.0, 200.0);
    fill_record_comparison(older, 1, 2, 260.0, 210.0);
    const std::string before_bytes((const char*)&before, sizeof before);
    const std::string older_bytes((const char*)&older, sizeof older);
    CHECK(write_bytes(file, before_bytes));
    CHECK(write_bytes(last, older_bytes));
    const std::string file_tmp = std::string(file) + ".tmp", last_tmp = std::string(last) + ".tmp";
    CHECK_EQ(mkdir(file_tmp.c_str(), 0755), 0);
    CHECK_EQ(mkdir(last_tmp.c_str(), 0755), 0);

    // Every leg record and the race record of the prefecture fall.
    Prefecture& pref = prefectures[0];
    for (int l = 0; l < MAX_LEGS; ++l)
        (pref.*race.prefecture_leg_records).time[l] = NO_RECORD;
    pref.team_best_time[race.area_record_index] = NO_TIME;
    current_month = 10;
    current_day = 25;
    race_simulated = 0;
    game_mode = GAME_MODE_ADVANCE;
    prefecture_qualifier_entry_loop();
    run_prefecture_qualifier(0);
    CHECK(game_mode != GAME_MODE_QUIT);
    CHECK(hs_race_team_count > 0);
    CHECK_EQ(leg_record_broken[0], 1);
    CHECK_EQ(course_record_broken, 1);
    forget_write_failure();

    for (int l = 0; l < course_leg_count; ++l) {
        CHECK_EQ(leg_record_split_grades[l], 3);
        CHECK(leg_record_splits[l][0] == 250.0);
    }
    CHECK(race_record_splits[0][0] == 200.0);
    ClearDrawScreen();
    draw_record_standings(0, course_leg_count, course_leg_length, 2);
    keep_frame();
    CHECK(shows(0, 60, GREY, "大会記録 RT(1年に記録)"));
    CHECK(shows(550, 60, GREY, "区間記録 H0(3)T0(1年に記録)"));

    std::string bytes;
    CHECK(read_file(file, bytes) && bytes == before_bytes);
    CHECK_EQ(rmdir(file_tmp.c_str()), 0);
    CHECK_EQ(rmdir(last_tmp.c_str()), 0);
    leave_season_world(root);
    return check_summary();
}
