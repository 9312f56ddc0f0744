// A seeded first New Year ekiden on a new world, run by the driver in holiday
// mode over the shipped course and fame table: the record comparison file is
// created by the first leg records while the globals end as they stood before
// the race, the snapshot shows the runners before their race fatigue, and
// every history file has its size.
#include "race/univ_history.h"
#include "tests/season_fixture.h"

static long file_size(const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return -1;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fclose(f);
    return n;
}

int main()
{
    std::string root = enter_season_world(2027);
    // The shipped course and fame table of the race.
    const char* src = std::getenv("KORI_SOURCE_DIR");
    std::error_code ec;
    for (const char* d : {"data/kukansuu/ekiden01", "data/hyoukousa/ekiden01"}) {
        fs::create_directories(d);
        fs::copy(fs::path(src ? src : ".") / "assets" / d, d,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        CHECK(!ec);
    }
    fs::copy_file(fs::path(src ? src : ".") / "assets/data/meisei/ekiden01.txt", "data/meisei/ekiden01.txt",
                  fs::copy_options::overwrite_existing, ec);
    CHECK(!ec);

    // The field: universities 0..19, the first ten runners of each on legs 1..10.
    current_month = 1;
    current_day = 5;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_new_year = u < 20;
    int next_leg[NUM_UNIVERSITIES] = {};
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        UniversityRunner& r = university_runners[p];
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.new_year_leg[g] = NO_PLACE;
        int u = r.university;
        if (u >= 0 && u < 20 && r.grade >= 1 && r.grade <= 4 && next_leg[u] < 10)
            r.new_year_leg[r.grade - 1] = next_leg[u]++;
    }
    int fatigue_before = university_runners[0].fatigue;
    int entered0 = university_runners[0].university < 20;
    compact_race_snapshot = 1;
    start_holiday(5, 4);
    race_simulated = 0;
    game_mode = GAME_MODE_ADVANCE;

    run_new_year_ekiden();
    CHECK_EQ(race_simulated, 1);
    CHECK(game_mode != GAME_MODE_QUIT);

    const UnivRaceDesc& race = univ_races[UNIV_RACE_NEW_YEAR];
    CHECK_EQ(file_size(race.comparison_file), 96697);
    CHECK_EQ(file_size(race.comparison_last_file), 96697);
    CHECK_EQ(file_size(race.analysis_file), 4805160);
    CHECK_EQ(file_size(race.analysis_extra_file), 1253520);
    CHECK_EQ(file_size("data/kako/ekiden01/last.dat"), 13097140);
    CHECK_EQ(file_size(race.winners_file), 25);

    // Every leg record of the first edition is in the file, none in memory.
    for (int l = 0; l < 10; ++l) {
        CHECK_EQ(leg_record_broken[l], 1);
        CHECK_EQ(leg_record_split_years[l], 0);
    }
    CHECK_EQ(course_record_broken, 1);
    CHECK_EQ(read_record_comparison(race.comparison_file), 1);
    CHECK_EQ(leg_record_split_years[9], current_year);
    CHECK_EQ(race_record_split_year, current_year);

    // The snapshot before fatigue: the copies hold it after the chronicles.
    if (entered0) {
        CHECK_EQ(last_race_university_runners[0].id, university_runners[0].id);
        CHECK_EQ(last_race_university_runners[0].fatigue, fatigue_before);
        CHECK_EQ(university_runners[0].fatigue, fatigue_before + 35);
    }
    CHECK_EQ(last_race_university_runners[200].grade, 0);
    int winners = 0;
    for (const University& u : universities)
        winners += u.new_year_history.place_by_year[0] == 0;
    CHECK_EQ(winners, 1);

    leave_season_world(root);
    return check_summary();
}
