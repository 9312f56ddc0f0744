// The numbers of the save set that the game computes with (abilities,
// condition, fatigue, coaching, salary, grants, camp days, facility effects,
// money and years, the coach's totals, the league's points and counts, the
// high-school best times) are checked at load: a set with one at INT_MIN,
// INT_MAX or -1 (NaN or an infinity for a double) is refused with the old
// set's files untouched and nothing of the world changed. Numbers that are
// only shown (records, their dates, win and appearance counts, histories,
// ids) still load, and the next turn runs on them. The set is the one a
// fresh new game saves, and it passes every check.
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/save_game.h"
#include "season/turn.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/season_fixture.h"

static const char* const kSaveFiles[] = {"save/save.dat", "save/save2.dat", "save/save3.dat", "save/save4.dat",
                                         "save/save5.dat"};

// What tells a file was written: size, change time and modification time.
struct FileStamp {
    long long size, mtime_ns, ctime_ns;
    bool operator==(const FileStamp& o) const
    {
        return size == o.size && mtime_ns == o.mtime_ns && ctime_ns == o.ctime_ns;
    }
};

static void stamp_files(FileStamp (&out)[5])
{
    for (int i = 0; i < 5; ++i) {
        struct stat st {};
        stat(kSaveFiles[i], &st);
        out[i] = {(long long)st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                  st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
    }
}

static uint64_t hash_files()
{
    uint64_t h = 1469598103934665603ULL;
    static char buf[1 << 20];
    for (const char* name : kSaveFiles) {
        FILE* f = std::fopen(name, "rb");
        if (!f)
            return 0;
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            h = hash_bytes(buf, n, h);
        std::fclose(f);
    }
    return h;
}

// A few words of every table and file the load would read, set in memory to
// values that are not on disk: a refused load must leave them.
static void set_markers()
{
    current_year = 77;
    universities[5].funds = 123457;
    high_schools[1740].fame = 4242;
    high_school_runners[26114].condition = 42;
    university_runners[0].fatigue = 31;
    university_growth_patterns[7] = 3;
    hs_record_book.national_race_record.year = 55;
}

// A refused load reads into the world as it goes and lets it go: no game
// runs on it, the scalars are as before the continue, and a table holds what
// it held or, where the read reached it, what start-up leaves there (zeros):
// never a value of the refused set.
static bool markers_kept()
{
    auto kept_or_zero = [](long v, long marker) { return v == marker || v == 0; };
    return game_mode == GAME_MODE_NONE && current_year == 77 && kept_or_zero(universities[5].funds, 123457) &&
           kept_or_zero(high_schools[1740].fame, 4242) && kept_or_zero(high_school_runners[26114].condition, 42) &&
           kept_or_zero(university_runners[0].fatigue, 31) && kept_or_zero(university_growth_patterns[7], 3) &&
           kept_or_zero(hs_record_book.national_race_record.year, 55);
}

struct Field {
    const char* name;
    int* field;
    int lo;   // the bounds a game can write: each loads
    int hi;
};

struct DoubleField {
    const char* name;
    double* field;
};

static bool full_byte_compare_done = false;

// Refused, with the files as they were and no game; the old value back.
template <typename T>
static void expect_refused(const char* name, T* field, T bad)
{
    T old{};
    if (!patch(field, bad, &old)) {
        std::fprintf(stderr, "cannot patch %s\n", name);
        CHECK(false);
        return;
    }
    FileStamp before[5], after[5];
    stamp_files(before);
    uint64_t hash_before = full_byte_compare_done ? 0 : hash_files();
    const T in_memory = *field;
    set_markers();
    int result = load_game_files(nullptr);
    if (result != SAVE_FAILED)
        std::fprintf(stderr, "%s at %g was not refused\n", name, (double)bad);
    CHECK_EQ(result, SAVE_FAILED);
    CHECK(markers_kept());
    // As before the continue, or start-up's zero where the read reached.
    const T zero{};
    CHECK(std::memcmp(field, &in_memory, sizeof(T)) == 0 || std::memcmp(field, &zero, sizeof(T)) == 0);
    stamp_files(after);
    for (int i = 0; i < 5; ++i)
        CHECK(before[i] == after[i]);
    if (!full_byte_compare_done) {
        CHECK(hash_files() == hash_before);
        full_byte_compare_done = true;
    }
    T ignored{};
    CHECK(patch(field, old, &ignored));
}

static void test_computed_numbers_refused()
{
    const int u = kSeasonPlayerUniversity;
    const int hs = kSeasonPlayerHighSchool;   // pool index 100 is slot 0 of the player's high school
    const Field fields[] = {
        {"university runner condition", &university_runners[17].condition, 0, 100},
        {"university runner condition trend", &university_runners[17].condition_trend, 0, 1},
        {"university runner injured", &university_runners[1599].injured, 0, 1},
        {"university runner fatigue", &university_runners[3].fatigue, 0, 1000000},
        {"university runner recovery", &university_runners[3].recovery, 1, 99},
        {"university runner stability", &university_runners[400].stability, 1, 99},
        {"university runner willpower", &university_runners[400].willpower, 1, 99},
        {"university runner charisma", &university_runners[401].charisma, 1, 99},
        {"university runner wind tolerance", &university_runners[402].wind_tolerance, 1, 99},
        {"university runner heat tolerance", &university_runners[403].heat_tolerance, 1, 99},
        {"university runner cold tolerance", &university_runners[404].cold_tolerance, 1, 99},
        {"university runner uphill", &university_runners[405].uphill, 1, 99},
        {"university runner downhill", &university_runners[406].downhill, 1, 99},
        {"university runner solo running", &university_runners[1599].solo_running, 1, 99},
        {"university runner tenacity", &university_runners[5].tenacity, 1, 99},
        {"university runner spurt", &university_runners[1599].spurt, 1, 99},
        {"university runner growth limit", &university_runners[9].growth_limit, -1000000, 1000000},
        {"high-school runner condition", &high_school_runners[hs].condition, 0, 100},
        {"high-school runner condition trend", &high_school_runners[hs].condition_trend, 0, 1},
        {"high-school runner injured", &high_school_runners[26114].injured, 0, 1},
        {"high-school runner fatigue", &high_school_runners[hs].fatigue, 0, 1000000},
        {"high-school runner recovery", &high_school_runners[hs].recovery, 1, 99},
        {"high-school runner stability", &high_school_runners[5000].stability, 1, 99},
        {"high-school runner willpower", &high_school_runners[5000].willpower, 1, 99},
        {"high-school runner solo running", &high_school_runners[26114].solo_running, 1, 99},
        {"high-school runner growth limit", &high_school_runners[77].growth_limit, -1000000, 1000000},
        {"high-school runner joint practice effort", &high_school_runners[hs].joint_practice_effort, 0, 1000000},
        {"high-school runner friendship", &high_school_runners[hs].friendship, 0, 100},
        {"university coaching", &universities[u].coaching, 0, 10000},
        {"university great-coach bonus", &universities[u].great_coach_bonus, -50, 800},
        {"university coach salary", &universities[39].coach_salary, -5000, 1000000},
        {"university board income", &universities[u].board_income, 0, 1000000},
        {"university alumni income", &universities[0].alumni_income, 0, 1000000},
        {"university summer camp days", &universities[u].summer_camp_days, 0, 40},
        {"high-school coaching", &high_schools[0].coaching, 0, 10000},
        {"high-school great-coach bonus", &high_schools[1740].great_coach_bonus, -50, 800},
        {"high-school best-seven national rank", &high_schools[hs].best7_rank_national[2], 0, 1740},
        {"high-school best-seven average", &high_schools[7].best7_average[1], 0, 360001},
        {"high-school best-seven prefecture rank", &high_schools[1740].best7_rank_prefecture[0], 0, 1740},
        {"facility training effect", &facility_defs[0].training_effect, 0, 100},
        {"facility scout effect", &facility_defs[3].scout_effect, 0, 100},
        {"facility recovery effect", &facility_defs[10].recovery_effect, 0, 100},
        {"facility price", &facility_defs[3].price, 0, 1000000},
        {"facility upkeep", &facility_defs[11].upkeep, 0, 1000000},
        {"facility service life", &facility_defs[1].service_life, 0, 1000},
        {"facility acquired year", &facility_defs[0].acquired_year[0], -1000, 9999},
        {"facility acquired year (last)", &facility_defs[99].acquired_year[39], -1000, 9999},
        {"coach total earnings", &coach_total_earnings, -2147473647, 2146483647},
        {"board ask total", &board_ask_total, 0, 2000000000},
        {"alumni ask total", &alumni_ask_total, 0, 2000000000},
        {"league points", &league_points[5], 0, 108},
        {"previous league points", &previous_league_points[39], 0, 108},
        {"league seasons in division 1", &league_seasons_division1[0], 0, 9999},
        {"league seasons in division 4", &league_seasons_division4[39], 0, 9999},
        {"league division-1 titles", &league_division1_titles[7], 0, 9999},
    };
    // Every field at the low end of what a game can write, then at the high
    // end: the set passes.
    const int n = sizeof fields / sizeof fields[0];
    for (int end = 0; end < 2; ++end) {
        int old[n];
        for (int i = 0; i < n; ++i)
            CHECK(patch(fields[i].field, end == 0 ? fields[i].lo : fields[i].hi, &old[i]));
        CHECK_EQ(check_save_set_values(), 0);
        for (int i = 0; i < n; ++i)
            patch(fields[i].field, old[i], &old[i]);
    }
    for (const Field& f : fields)
        for (int bad : {INT_MIN, INT_MAX, -1})
            if (bad < f.lo || bad > f.hi)
                expect_refused(f.name, f.field, bad);
    // The cases: the player's university's coaching at INT_MAX-5, a
    // high school's coaching at INT_MAX with its bonus 1 in range.
    expect_refused("university coaching", &universities[u].coaching, INT_MAX - 5);
    int old_bonus;
    CHECK(patch(&high_schools[0].great_coach_bonus, 1, &old_bonus));
    expect_refused("high-school coaching", &high_schools[0].coaching, INT_MAX);
    patch(&high_schools[0].great_coach_bonus, old_bonus, &old_bonus);

    const DoubleField doubles[] = {
        {"high-school runner best 5000", &high_school_runners[hs].best_5000},
        {"high-school runner best 1500", &high_school_runners[26114].best_1500},
        {"high-school runner best 10000", &high_school_runners[12].best_10000},
        {"high-school runner entry 1500", &high_school_runners[hs].entry_1500},
    };
    for (const DoubleField& f : doubles)
        for (double bad : {(double)NAN, (double)INFINITY, -(double)INFINITY, -1.0})
            expect_refused(f.name, f.field, bad);
}

// Between two settlements the funds run past the settlement's limits (asking
// the board for money adds the whole amount): such a save loads.
static void test_funds_past_settlement_limits_load()
{
    for (int v : {2100000000, INT_MAX, INT_MIN}) {
        int old;
        CHECK(patch(&universities[kSeasonPlayerUniversity].funds, v, &old));
        CHECK_EQ(load_game_files(nullptr), SAVE_OK);
        CHECK_EQ(universities[kSeasonPlayerUniversity].funds, v);
        patch(&universities[kSeasonPlayerUniversity].funds, old, &old);
    }
}

// An older save (runner 0's tenacity above 99) gets new tenacity and spurt
// from the migration: whatever another runner holds there loads.
static void test_old_traits_load()
{
    int old0, old5;
    CHECK(patch(&university_runners[0].tenacity, 150, &old0));
    CHECK(patch(&university_runners[5].spurt, INT_MIN, &old5));
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(university_runners[5].spurt >= 1 && university_runners[5].spurt <= 99);
    CHECK(university_runners[0].tenacity >= 1 && university_runners[0].tenacity <= 99);
    patch(&university_runners[0].tenacity, old0, &old0);
    patch(&university_runners[5].spurt, old5, &old5);
}

// Numbers only shown: all at one extreme at once, the set loads and the
// next turn runs on them.
static void test_shown_numbers_load(int value)
{
    const int u = kSeasonPlayerUniversity;
    const int hs = kSeasonPlayerHighSchool;
    int* const shown[] = {
        &university_runners[17].id,
        &university_runners[17].best_5000,
        &university_runners[17].best_5000_date[0],
        &university_runners[17].best_5000_date[1],
        &university_runners[17].limit_breaks,
        &university_runners[17].growth_steps,
        &high_school_runners[hs].id,
        &high_school_runners[hs].best_5000_date[2],
        &high_school_runners[hs].limit_breaks,
        &high_school_runners[hs].joint_practice_growths,
        &universities[u].ekiden_summary[0][SUMMARY_WINS],
        &universities[u].ekiden_summary[2][SUMMARY_APPEARANCES],
        &universities[u].new_year_history.place_by_year[1],
        &universities[u].track_records[0].time,
        &universities[u].track_records[0].year,
        &universities[u].track_records[0].month,
        &universities[u].team_best_time[0],
        &universities[u].new_year_leg_records.year[3],
        &high_schools[hs].ekiden_summary[0][SUMMARY_WINS],
        &high_schools[hs].national_history.place_by_year[2],
        &high_schools[hs].track_records[1].year,
        &track5000_record_time,
        &track5000_record_year,
        &half_top10_day[3],
        &new_year_leg_top10_time[0][0],
        &new_year_race_record_time,
        &league_best_finish[u],
        &hs_record_book.national_race_record.time,
    };
    int old[sizeof shown / sizeof shown[0]];
    int n = 0;
    for (int* f : shown)
        CHECK(patch(f, value, &old[n++]));
    double old_time;
    const double bad_time = value == -1 ? -1.0 : value == INT_MIN ? -(double)INFINITY : (double)NAN;
    CHECK(patch(&universities[u].new_year_history.time_by_year[1], bad_time, &old_time));
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(*shown[0], -1);   // an id out of reach: none (drawn as dashes)
    // The next turn (April 5 of year 1) runs on them, in holiday mode so
    // that no screen waits for the player.
    start_holiday(1, 4);
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    CHECK(current_month == 4 && current_day == 15);
    n = 0;
    for (int* f : shown)
        patch(f, old[n++], &old[0]);
    patch(&universities[u].new_year_history.time_by_year[1], old_time, &old_time);
}

int main()
{
    std::string root = enter_season_world(54);
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    // The set a new game writes passes every check.
    CHECK_EQ(check_save_set_values(), 0);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);

    test_computed_numbers_refused();
    test_old_traits_load();
    test_funds_past_settlement_limits_load();
    CHECK_EQ(check_save_set_values(), 0);
    for (int v : {INT_MIN, INT_MAX, -1})
        test_shown_numbers_load(v);

    leave_season_world(root);
    return check_summary();
}
