// University race history files: the record comparison, winners and snapshot
// formats byte for byte, the one snapshot reader with the sizes it refuses,
// the fame-table rules, and the after-race steps on a hand-made New Year race.
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/settings.h"
#include "race/univ_history.h"
#include "tests/check.h"
#include "tests/fake_platform.h"
#include "tests/read_file.h"
#include "tests/temp_runtime.h"

static int int_at(const std::string& b, size_t off)
{
    int v = 0;
    if (off + 4 <= b.size())
        std::memcpy(&v, b.data() + off, 4);
    return v;
}

static double double_at(const std::string& b, size_t off)
{
    double v = 0;
    if (off + 8 <= b.size())
        std::memcpy(&v, b.data() + off, 8);
    return v;
}

// The whole file in one read (the snapshots run to 88 MB).
static bool read_file(const char* path, std::string& out)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    out.resize(size < 0 ? 0 : (size_t)size);
    bool ok = size >= 0 && std::fread(out.data(), 1, out.size(), f) == out.size();
    std::fclose(f);
    return ok;
}

static bool file_exists(const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

// ---- record comparison ---------------------------------------------------------

static void test_record_comparison()
{
    const char* file = "data/kako/ekiden01/hikakukiroku.dat";
    const char* last = "data/kako/ekiden01/hikakukiroku_last.dat";

    // Another race's rows in memory; no file yet: the race starts empty and
    // the copy is still written.
    leg_record_split_years[3] = 99;
    race_record_split_year = 99;
    copy_record_comparison(file, last);
    CHECK_EQ(leg_record_split_years[3], 0);
    CHECK_EQ(race_record_split_year, 0);
    std::string b;
    CHECK(read_file(last, b));
    CHECK_EQ(b.size(), 96697u);
    CHECK(!file_exists(file));

    // Every field at its offset.
    leg_record_splits[1][2] = 12.5;
    leg_record_split_years[19] = 7;
    std::strcpy(leg_record_split_holders[1], "holder");
    std::strcpy(leg_record_split_teams[19], "team");
    leg_record_split_grades[2] = 3;
    race_record_splits[19][299] = 33.25;
    race_record_split_year = 8;
    std::strcpy(race_record_split_team, "twelve chars");
    CHECK_EQ(write_record_comparison(file), 0);
    CHECK(read_file(file, b));
    CHECK_EQ(b.size(), 96697u);
    CHECK(double_at(b, (1 * 300 + 2) * 8) == 12.5);
    CHECK_EQ(int_at(b, 48000 + 19 * 4), 7);
    CHECK(b.compare(48080 + 13, 7, std::string("holder\0", 7)) == 0);
    CHECK(b.compare(48340 + 19 * 13, 5, std::string("team\0", 5)) == 0);
    CHECK_EQ(int_at(b, 48600 + 2 * 4), 3);
    CHECK(double_at(b, 48680 + (19 * 300 + 299) * 8) == 33.25);
    CHECK_EQ(int_at(b, 96680), 8);
    CHECK(b.compare(96684, 13, std::string("twelve chars\0", 13)) == 0);

    // Read back; sizes one byte off and an empty file count as missing.
    race_record_split_year = 0;
    CHECK_EQ(read_record_comparison(file), 1);
    CHECK_EQ(race_record_split_year, 8);
    for (size_t size : {size_t(96696), size_t(96698), size_t(0)}) {
        std::string odd = b;
        odd.resize(size, '\x01');
        CHECK(write_bytes("data/kako/ekiden10/hikakukiroku.dat", odd));
        race_record_split_year = 5;
        CHECK_EQ(read_record_comparison("data/kako/ekiden10/hikakukiroku.dat"), 0);
        CHECK_EQ(race_record_split_year, 5);
    }
    // A step duration no race gives costs its own record only: that leg's
    // record, or the race record, reads as one not set yet; the rest of the
    // file reads as written.
    struct BadSplit {
        size_t off;
        double value;
        int leg;   // the record it damages, -1 for the race record
    } bad_splits[] = {
        {0, NAN, 0}, {8 * 301, -1e30, 1}, {8 * 5999, INFINITY, 19}, {48680, -INFINITY, -1}, {48680 + 8 * 17, 1e300, -1},
        {48680 + 8 * 5999, -1.0, -1},
    };
    for (const BadSplit& x : bad_splits) {
        std::string odd = b;
        std::memcpy(odd.data() + x.off, &x.value, 8);
        CHECK(write_bytes("data/kako/ekiden10/hikakukiroku.dat", odd));
        CHECK_EQ(read_record_comparison("data/kako/ekiden10/hikakukiroku.dat"), 1);
        CHECK_EQ(race_record_split_year, x.leg < 0 ? 0 : 8);
        CHECK(race_record_splits[19][299] == (x.leg < 0 ? 0.0 : 33.25));
        CHECK_EQ(std::strcmp(race_record_split_team, x.leg < 0 ? "" : "twelve chars"), 0);
        CHECK_EQ(std::strcmp(leg_record_split_holders[1], x.leg == 1 ? "" : "holder"), 0);
        CHECK(leg_record_splits[1][2] == (x.leg == 1 ? 0.0 : 12.5));
        CHECK_EQ(leg_record_split_years[19], x.leg == 19 ? 0 : 7);
        CHECK_EQ(std::strcmp(leg_record_split_teams[19], x.leg == 19 ? "" : "team"), 0);
        CHECK_EQ(leg_record_split_grades[2], 3);
        for (int l = 0; l < MAX_LEGS; ++l)
            CHECK(race_times_in_range(leg_record_splits[l], MAX_LEG_STEPS));
        CHECK(race_times_in_range(&race_record_splits[0][0], MAX_LEGS * MAX_LEG_STEPS));
    }
    // A year or grade no game writes is only shown: read as written (the
    // record lines draw it as dashes) and written back so.
    {
        std::string odd = b;
        const int bad[4][2] = {{48000 + 19 * 4, INT_MAX}, {96680, INT_MIN}, {48600 + 2 * 4, 5}, {48000, -2}};
        for (const auto& w : bad)
            std::memcpy(odd.data() + w[0], &w[1], 4);
        CHECK(write_bytes("data/kako/ekiden10/hikakukiroku.dat", odd));
        CHECK_EQ(read_record_comparison("data/kako/ekiden10/hikakukiroku.dat"), 1);
        CHECK_EQ(leg_record_split_years[19], INT_MAX);
        CHECK_EQ(race_record_split_year, INT_MIN);
        CHECK_EQ(leg_record_split_grades[2], 5);
        CHECK_EQ(leg_record_split_years[0], -2);
        CHECK_EQ(std::strcmp(leg_record_split_teams[19], "team"), 0);
        CHECK(race_record_splits[19][299] == 33.25);
        CHECK_EQ(write_record_comparison("data/kako/ekiden10/hikakukiroku.dat"), 0);
        std::string back;
        CHECK(read_file("data/kako/ekiden10/hikakukiroku.dat", back));
        CHECK(back == odd);
    }

    // A race start with the file: the pre-race copy holds it; the restore
    // brings it back after the race changed the globals.
    copy_record_comparison(file, last);
    CHECK_EQ(race_record_split_year, 8);
    race_record_split_year = 2;
    CHECK_EQ(write_record_comparison(file), 0);
    restore_record_comparison(last);
    CHECK_EQ(race_record_split_year, 8);

    // An unreadable copy gives way to the pre-race copy in memory, which is
    // written to it again.
    race_record_split_year = 2;
    CHECK(write_bytes(last, "short"));
    restore_record_comparison(last);
    CHECK_EQ(race_record_split_year, 8);
    CHECK(read_file(last, b));
    CHECK_EQ(b.size(), 96697u);
    CHECK_EQ(int_at(b, 96680), 8);
}

// ---- winners -------------------------------------------------------------------

static void test_winners()
{
    const char* path = "data/kako/ekiden10/rekidaiyuushou.dat";
    for (University& u : universities)
        u.october_history.place_by_year[0] = NO_PLACE;
    // Nobody holds place 0: nothing is appended.
    CHECK_EQ(append_winner_record(path, &University::october_history), 0);
    CHECK(!file_exists(path));
    for (int year = 1; year <= 3; ++year) {
        current_year = year;
        for (University& u : universities)
            u.october_history.place_by_year[0] = NO_PLACE;
        int w = 10 + year;
        universities[w].october_history.place_by_year[0] = 0;
        universities[w + 1].october_history.place_by_year[0] = 0;   // a later one is not taken
        universities[w].october_history.time_by_year[0] = 20000.5 + year;
        CHECK_EQ(append_winner_record(path, &University::october_history), 0);
    }
    std::string b;
    CHECK(read_file(path, b));
    CHECK_EQ(b.size(), 75u);
    CHECK_EQ(int_at(b, 50), 3);
    CHECK(std::strcmp(b.data() + 54, universities[13].name) == 0);
    CHECK(double_at(b, 67) == 20003.5);
}

// ---- snapshots -----------------------------------------------------------------

static void clear_entries()
{
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g) {
            r.new_year_leg[g] = r.october_leg[g] = r.november_leg[g] = NO_PLACE;
            r.new_year_qualifier_entry[g] = r.november_qualifier_entry[g] = r.student_half_entry[g] = NO_PLACE;
        }
}

// n entrants of the race, spread over the pool from index 3 on.
static void enter_runners(const UnivSnapshotFile& file, int n)
{
    clear_entries();
    for (int k = 0; k < n; ++k) {
        UniversityRunner& r = university_runners[3 + k * 7 % 1590];
        (r.*file.entry)[r.grade - 1] = k % 10;
    }
}

static void test_snapshots()
{
    current_year = 4;   // December 15: every university race of the year has run
    current_month = 12;
    current_day = 15;
    course_leg_count = 10;
    course_leg_length[9] = 123;
    current_temperature = 2;
    current_wind = 3;
    course_record_broken = 1;
    leg_record_broken[19] = 1;
    universities[39].fame = 777;

    struct Case {
        int code, compact;
        long long size;
    } cases[] = {
        {1, 1, 13097140}, {10, 1, 5562900}, {11, 1, 8791860}, {101, 1, 21707700}, {111, 1, 16110836},
        {1, 0, 88439540}, {10, 0, 88439540}, {11, 0, 88439540},
    };
    for (const Case& c : cases) {
        const UnivSnapshotFile& file = *univ_snapshot_file(c.code);
        compact_race_snapshot = c.compact;
        enter_runners(file, file.compact_count);
        CHECK_EQ(write_last_race_snapshot(file), 0);
        std::string b;
        CHECK(read_file(file.path, b));
        CHECK_EQ((long long)b.size(), c.size);
        CHECK_EQ(snapshot_size(c.compact ? file.compact_count : UNIV_RUNNERS), c.size);
        // The track qualifier writes no course, whatever course is loaded.
        const bool track = c.code == 111;
        CHECK_EQ(int_at(b, 0), 4);
        CHECK_EQ(int_at(b, 4), track ? 0 : 10);
        CHECK_EQ(int_at(b, 48008 + 9 * 4), track ? 0 : 123);
        CHECK_EQ(int_at(b, 48088), 2);
        CHECK_EQ(int_at(b, 48092), 3);
        size_t u = 48096 + (size_t)(c.compact ? file.compact_count : 1600) * sizeof(UniversityRunner);
        CHECK_EQ(int_at(b, u + 39 * sizeof(University) + offsetof(University, fame)), 777);
        CHECK_EQ(int_at(b, u + 2285760), 1);
        CHECK_EQ(int_at(b, u + 2285764 + 19 * 4), 1);
        // Slot 0 is the first entrant, pool index 3.
        CHECK_EQ(int_at(b, 48096 + offsetof(UniversityRunner, id)), university_runners[c.compact ? 3 : 0].id);

        // Read back under the other setting: the size tells the form.
        compact_race_snapshot = !c.compact;
        CHECK_EQ(read_univ_snapshot(file), SNAPSHOT_LOADED);
        CHECK_EQ(last_race_year, 4);
        CHECK_EQ(last_race_leg_count, track ? 0 : 10);
        CHECK_EQ(last_race_leg_length[9], track ? 0 : 123);
        CHECK_EQ(last_race_universities[39].fame, 777);
        CHECK_EQ(last_race_leg_record_broken[19], 1);
        CHECK_EQ(last_race_university_runners[0].id, university_runners[c.compact ? 3 : 0].id);
        if (c.compact) {
            const UniversityRunner& blank = last_race_university_runners[file.compact_count];
            CHECK_EQ(blank.grade, 0);
            CHECK_EQ(blank.name[0], 0);
            CHECK_EQ((blank.*file.entry)[0], -1);
            CHECK_EQ((blank.*file.place)[3], -1);
            CHECK_EQ(last_race_university_runners[1599].grade, 0);
        } else {
            CHECK_EQ(last_race_university_runners[1599].id, university_runners[1599].id);
        }
    }

    // 199 entrants: the last compact slot is a blank, not a stale runner.
    const UnivSnapshotFile& ny = *univ_snapshot_file(1);
    compact_race_snapshot = 1;
    enter_runners(ny, 199);
    CHECK_EQ(write_last_race_snapshot(ny), 0);
    std::string b;
    CHECK(read_file(ny.path, b));
    CHECK_EQ(b.size(), 13097140u);
    size_t slot199 = 48096 + 199 * sizeof(UniversityRunner);
    CHECK_EQ(int_at(b, slot199 + offsetof(UniversityRunner, grade)), 0);
    CHECK_EQ(int_at(b, slot199 + offsetof(UniversityRunner, new_year_leg) + 8), -1);
    CHECK_EQ(int_at(b, slot199 + offsetof(UniversityRunner, new_year_leg_place)), -1);
    CHECK_EQ(int_at(b, slot199 + offsetof(UniversityRunner, id)), 0);

    // 201 entrants do not fit: the full form.
    enter_runners(ny, 201);
    CHECK_EQ(write_last_race_snapshot(ny), 0);
    CHECK(read_file(ny.path, b));
    CHECK_EQ(b.size(), 88439540u);

    // The half is always full.
    CHECK_EQ(write_last_race_snapshot(student_half_snapshot), 0);
    CHECK(read_file(student_half_snapshot.path, b));
    CHECK_EQ(b.size(), 88439540u);

    // Refused sizes: one byte off either form, and empty. The message of the
    // code, a key wait, failure, game_mode unchanged.
    enter_runners(ny, 200);
    CHECK_EQ(write_last_race_snapshot(ny), 0);
    std::string good;
    CHECK(read_file(ny.path, good));
    for (long long size : {13097139LL, 13097141LL, 88439539LL, 88439541LL, 0LL}) {
        std::string odd = good;
        odd.resize((size_t)size, '\0');
        CHECK(write_bytes(ny.path, odd));
        CHECK_EQ(read_univ_snapshot(ny), SNAPSHOT_REFUSED);
        CHECK_EQ(last_race_leg_count, 10);   // the copies are left as they were
        fake::reset();
        game_mode = GAME_MODE_PLAYING;
        CHECK_EQ(load_previous_univ_race(1), 0);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK_EQ(fake::wait_keys, 1);
        CHECK(fake::drawn_text.size() == 1 && fake::drawn_text[0] == "data/kako/ekiden01/last.datの読み込みに失敗");
    }
    std::remove(univ_snapshot_file(111)->path);
    CHECK_EQ(read_univ_snapshot(*univ_snapshot_file(111)), SNAPSHOT_MISSING);

    // A word that indexes tables out of range: refused like a file of the
    // wrong size, the copies left as they were, the race's message shown.
    struct Bad {
        size_t off;
        int value;
    } bad[] = {
        {0, 0}, {0, 10000}, {0, INT_MAX}, {4, 21}, {4, 0}, {4, -1}, {48008 + 4, 301}, {48008 + 76, -1},
        {48088, 5}, {48092, -1},
        {48096 + 5 * sizeof(UniversityRunner) + offsetof(UniversityRunner, grade), 5},
        {48096 + 199 * sizeof(UniversityRunner) + offsetof(UniversityRunner, grade), -1},
        {48096 + 5 * sizeof(UniversityRunner) + offsetof(UniversityRunner, university), 40},
        {48096 + 199 * sizeof(UniversityRunner) + offsetof(UniversityRunner, university), -1},   // a blank slot's too
    };
    CHECK_EQ(read_univ_snapshot(ny), SNAPSHOT_REFUSED);   // still the last odd size
    const int shown_grade = last_race_university_runners[5].grade;
    for (const Bad& x : bad) {
        std::string odd = good;
        std::memcpy(odd.data() + x.off, &x.value, 4);
        CHECK(write_bytes(ny.path, odd));
        CHECK_EQ(read_univ_snapshot(ny), SNAPSHOT_REFUSED);
        CHECK_EQ(last_race_leg_count, 10);
        CHECK_EQ(last_race_university_runners[5].grade, shown_grade);
        fake::reset();
        game_mode = GAME_MODE_PLAYING;
        CHECK_EQ(load_previous_univ_race(1), 0);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK(fake::drawn_text.size() == 1 && fake::drawn_text[0] == "data/kako/ekiden01/last.datの読み込みに失敗");
    }
    // A slope, place or time no race can give where the viewers, tables and
    // replays compute from it: refused the same way.
    // The race's own place and time and the step times are checked at the
    // runner's grade only.
    const size_t runner5 = 48096 + 5 * sizeof(UniversityRunner), univ3 = 48096 + 200 * sizeof(UniversityRunner) +
                                                                          3 * sizeof(University);
    const int own = int_at(good, runner5 + offsetof(UniversityRunner, grade)) - 1;
    CHECK(own >= 0 && own < UNIV_GRADES);
    const int other = (own + 1) % UNIV_GRADES;
    const size_t own_steps = runner5 + offsetof(UniversityRunner, step_time) + 8 * MAX_LEG_STEPS * own;
    struct BadNumber {
        size_t off;
        double value;
        int as_int;
    } bad_numbers[] = {
        {8, NAN, 0},
        {8 + 8 * (9 * MAX_LEG_STEPS + 122), -INFINITY, 0},
        {8 + 8 * 17, 1.5, 0},
        {own_steps + 8 * 7, -1e30, 0},
        {own_steps + 8 * (MAX_LEG_STEPS - 1), NAN, 0},
        {runner5 + offsetof(UniversityRunner, new_year_leg_time) + 8 * own, INFINITY, 0},
        {runner5 + offsetof(UniversityRunner, new_year_leg_time) + 8 * own, -1.0, 0},
        {runner5 + offsetof(UniversityRunner, new_year_leg_place) + 4 * own, INT_MAX, 1},
        {runner5 + offsetof(UniversityRunner, new_year_leg_place) + 4 * own, INT_MIN, 1},
        {runner5 + offsetof(UniversityRunner, new_year_leg_place) + 4 * own, -2, 1},
        {runner5 + offsetof(UniversityRunner, best_5000), INT_MIN, 1},
        {runner5 + offsetof(UniversityRunner, best_half), -1, 1},
        {univ3 + offsetof(University, step_team_time), -1e30, 0},
        {univ3 + offsetof(University, step_team_time) + 8 * (MAX_LEGS * MAX_LEG_STEPS - 1), 1e300, 0},
        {univ3 + offsetof(University, race_team_time), NAN, 0},
    };
    // The good file with one number changed.
    auto write_with = [&](const BadNumber& x) {
        std::string odd = good;
        if (x.as_int) {
            const int v = (int)x.value;
            std::memcpy(odd.data() + x.off, &v, 4);
        } else {
            std::memcpy(odd.data() + x.off, &x.value, 8);
        }
        CHECK(write_bytes(ny.path, odd));
    };
    for (const BadNumber& x : bad_numbers) {
        write_with(x);
        CHECK_EQ(read_univ_snapshot(ny), SNAPSHOT_REFUSED);
        CHECK_EQ(last_race_leg_count, 10);
        CHECK_EQ(last_race_university_runners[5].grade, shown_grade);
    }
    // A university copy's race histories only describe editions already run:
    // an impossible entry, of any of its races and any edition, never
    // refuses the file.
    const size_t history_places = offsetof(RaceHistory, place_by_year);
    const size_t history_times = offsetof(RaceHistory, time_by_year);
    const BadNumber past[] = {
        {univ3 + offsetof(University, new_year_history) + history_places + 4, INT_MAX, 1},
        {univ3 + offsetof(University, october_history) + history_places + 4 * 50, INT_MIN, 1},
        {univ3 + offsetof(University, november_qualifier_history) + history_times + 8 * 99, -1e300, 0},
        {univ3 + offsetof(University, new_year_qualifier_history) + history_times, NAN, 0},
        {univ3 + offsetof(University, november_history) + history_times + 8, 4000000.0, 0},
        // A runner copy's results in the other races and at his other
        // grades, and his step times of other grades, are copied from the
        // save set and only describe the past: they never refuse it either.
        {runner5 + offsetof(UniversityRunner, student_half_time) + 8 * own, -1.0, 0},
        {runner5 + offsetof(UniversityRunner, october_leg_time) + 8 * own, NAN, 0},
        {runner5 + offsetof(UniversityRunner, october_leg_place) + 4 * own, INT_MIN, 1},
        {runner5 + offsetof(UniversityRunner, november_qualifier_place) + 4 * own, INT_MAX, 1},
        {runner5 + offsetof(UniversityRunner, new_year_leg_place) + 4 * other, INT_MAX, 1},
        {runner5 + offsetof(UniversityRunner, new_year_leg_time) + 8 * other, 1e300, 0},
        {runner5 + offsetof(UniversityRunner, step_time) + 8 * (MAX_LEG_STEPS * other + 3), NAN, 0},
    };
    for (const BadNumber& x : past) {
        write_with(x);
        last_race_leg_count = 0;
        CHECK_EQ(read_univ_snapshot(ny), SNAPSHOT_LOADED);
        CHECK_EQ(last_race_leg_count, 10);
    }
    CHECK(write_bytes(ny.path, good));
    CHECK_EQ(load_previous_univ_race(1), 1);
    CHECK_EQ(last_race_leg_count, 10);
    CHECK(previous_univ_race_file(2) == nullptr);
    CHECK(std::strcmp(previous_univ_race_file(111), "data/kako/yosen11/last.dat") == 0);
}

// A whole snapshot of another edition than the last one this play ran (an
// earlier season's, or this season's of another play: a university's place
// in it is not the save's) is not loaded as it: the copies stay, and the
// viewer says that this season's record of the race is not there.
static void test_other_editions()
{
    const UnivSnapshotFile& october = *univ_snapshot_file(10);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].october_history.place_by_year[0] = u < 20 ? u : NO_PLACE;
    compact_race_snapshot = 1;
    enter_runners(october, 10);
    struct EditionCase {
        const char* what;
        int year, month, day, place_of_u0;
        SnapshotStatus status;
    } cases[] = {
        {"last season's file, after this season's race", 1, 10, 15, 0, SNAPSHOT_OTHER_EDITION},
        {"this season's file of another play", 2, 10, 15, 5, SNAPSHOT_OTHER_EDITION},
        {"this play's file", 2, 10, 15, 0, SNAPSHOT_LOADED},
        {"this play's file, before its race next season", 2, 4, 5, 0, SNAPSHOT_OTHER_EDITION},
        {"last season's file, before this season's race", 1, 4, 5, 0, SNAPSHOT_LOADED},
    };
    for (const EditionCase& c : cases) {
        std::fprintf(stderr, "case: %s\n", c.what);
        current_year = c.year;
        universities[0].october_history.place_by_year[0] = c.place_of_u0;
        CHECK_EQ(write_last_race_snapshot(october), 0);
        universities[0].october_history.place_by_year[0] = 0;
        current_year = 2;
        current_month = c.month;
        current_day = c.day;
        university_event_done = race_simulated = 0;
        last_race_leg_count = 99;
        CHECK_EQ(read_univ_snapshot(october), c.status);
        if (c.status == SNAPSHOT_LOADED)
            continue;
        CHECK_EQ(last_race_leg_count, 99);
        fake::reset();
        game_mode = GAME_MODE_PLAYING;
        CHECK_EQ(load_previous_univ_race(10), 0);
        CHECK_EQ(fake::wait_keys, 1);
        const char* want = c.month == 10 ? "2年10月駅伝の記録はありません" : "1年10月駅伝の記録はありません";
        CHECK(fake::drawn_text.size() == 1 && fake::drawn_text[0] == want);
    }

    // The New Year qualifier of year 2 is missing: it is named by the New
    // Year ekiden it qualifies for, as its viewer ("3年正月の予選") and its
    // summary ("2年に行われた3年正月駅伝予選") name it.
    const UnivSnapshotFile& qualifier = *univ_snapshot_file(101);
    enter_runners(qualifier, 10);
    current_year = 1;
    CHECK_EQ(write_last_race_snapshot(qualifier), 0);
    current_year = 2;
    current_month = 11;
    current_day = 5;
    fake::reset();
    game_mode = GAME_MODE_PLAYING;
    CHECK_EQ(load_previous_univ_race(101), 0);
    CHECK(fake::drawn_text.size() == 1 && fake::drawn_text[0] == "3年正月駅伝予選の記録はありません");
}

// ---- fame tables ---------------------------------------------------------------

static void test_fame_tables()
{
    struct Case {
        const char* text;
        int line;
        int value;
    } cases[] = {
        {"5\n6\n", 1, 6},
        {"10,20\n", 0, 20},
        {"-3\n", 0, -3},
        {"12.7\n", 0, 12},
        {"no digit\n", 0, 0},
        {"1\r\n2\r\n3\r\n", 2, 3},
        {"7,x\n", 0, 7},                  // a later field without a digit keeps the value
        {"名声 15 点\n", 0, 15},            // text around it is skipped
        {"99999999999\n", 0, 2147483647},  // saturates
        {"8", 0, 8},                       // no line feed at the end
    };
    int values[NUM_UNIVERSITIES];
    const char* path = "data/meisei/test_fame.txt";
    for (const Case& c : cases) {
        CHECK(write_bytes(path, c.text));
        CHECK_EQ(read_fame_table(path, values), 0);
        CHECK_EQ(values[c.line], c.value);
    }
    // Twenty lines: places 21 to 40 get nothing. A 41st line is ignored.
    std::string twenty;
    for (int k = 1; k <= 20; ++k)
        twenty += std::to_string(k * 10) + "\n";
    CHECK(write_bytes(path, twenty));
    CHECK_EQ(read_fame_table(path, values), 0);
    CHECK_EQ(values[19], 200);
    CHECK_EQ(values[20], 0);
    std::string many;
    for (int k = 1; k <= 41; ++k)
        many += "1\n";
    CHECK(write_bytes(path, many));
    CHECK_EQ(read_fame_table(path, values), 0);
    CHECK_EQ(values[39], 1);
    // 100 characters end a field: the rest of the line is a new field.
    CHECK(write_bytes(path, "5" + std::string(99, ' ') + "6\n"));
    CHECK_EQ(read_fame_table(path, values), 0);
    CHECK_EQ(values[0], 6);
    CHECK(write_bytes(path, "5" + std::string(98, ' ') + "6\n"));
    CHECK_EQ(read_fame_table(path, values), 0);
    CHECK_EQ(values[0], 56);
    values[3] = 9;
    CHECK_EQ(read_fame_table("data/meisei/missing.txt", values), -1);
    CHECK_EQ(values[3], 0);

    int fame = 2147483600;
    add_fame(fame, 100);
    CHECK_EQ(fame, 2147483647);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.id = 1000 + i;
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / 400 + 1;
        std::snprintf(r.name, NAME_LEN, "R%d", i);
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        std::snprintf(universities[u].name, NAME_LEN, "U%02d", u);

    test_record_comparison();
    test_winners();
    test_snapshots();
    test_other_editions();
    test_fame_tables();
    return check_summary();
}
