// The previous high-school relays: the result summaries read from the
// driver's files (distinct values at the unaligned doubles, files of another
// size, the date test).
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/game_values.h"
#include "core/write_failure.h"
#include "core/world.h"
#include "entry/hs_lineups.h"
#include "hs_archive/hs_archive.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race/hs_race.h"
#include "race/univ_race.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/hs_snapshot_fixture.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"

static int summary_school;
static int summary_code;

static void team_summary()
{
    hs_team_result_summary_loop(summary_school, summary_code);
}

static void race_summary()
{
    hs_race_result_summary_loop(summary_school, summary_code);
}

static void write_bytes(const char* path, const void* data, size_t n)
{
    FILE* f = std::fopen(path, "wb");
    CHECK(f != nullptr);
    if (f) {
        CHECK_EQ(std::fwrite(data, 1, n, f), n);
        std::fclose(f);
    }
}

static void test_team_summary()
{
    std::filesystem::create_directories("data/kako/ekidenkoukou");
    const int s = 1740;
    current_year = 8;   // after the national ekiden of December 25 of year 7
    current_month = 1;
    current_day = 5;
    high_schools[s].national_history.place_by_year[0] = 2;
    // A file image with distinct values, its leg times at the unaligned 516.
    unsigned char image[sizeof(SchoolRaceSummary)] = {};
    int year = 7, place = 2, after[MAX_LEGS], grades[MAX_LEGS], leg_places[MAX_LEGS];
    double team = 7509.9, legs[MAX_LEGS];
    for (int k = 0; k < MAX_LEGS; ++k) {
        after[k] = 10 - k;
        grades[k] = 1 + k % 3;
        leg_places[k] = 20 + k;
        legs[k] = k == 0 ? 3725.4 : 600.0 + k;
    }
    std::memcpy(image, &year, 4);
    std::memcpy(image + 4, &place, 4);
    std::memcpy(image + 8, &team, 8);
    std::memcpy(image + 16, after, sizeof after);
    for (int k = 0; k < MAX_LEGS; ++k)
        std::snprintf((char*)image + 96 + NAME_LEN * k, NAME_LEN, "R%d", k);
    std::memcpy(image + 356, grades, sizeof grades);
    std::memcpy(image + 436, leg_places, sizeof leg_places);
    std::memcpy(image + 516, legs, sizeof legs);
    const char* path = "data/kako/ekidenkoukou/last_gaiyou_koukougoto1740.dat";
    write_bytes(path, image, sizeof image);
    summary_school = s;
    summary_code = HS_KIND_NATIONAL;
    game_mode_after(team_summary, "wait 50\n");
    CHECK(shows(200, 80, "総合 3位 2時間05分09秒", kTextGrey));
    CHECK(shows(500, 140, "1時間02分05秒", kTextGrey));
    CHECK(shows(450, 140, "21位", kTextGrey));
    CHECK_EQ(hs_summary_runner_grades[s][4], 2);
    CHECK(hs_summary_leg_times[s][6] == 606.0);
    // A cut file: the no-data page, and the tables keep what they held.
    write_bytes(path, image, sizeof image - 1);
    hs_summary_leg_times[s][6] = 1.0;
    game_mode_after(team_summary, "wait 50\n");
    CHECK(shows(400, 300, "データがありません", kTextGrey));
    CHECK(hs_summary_leg_times[s][6] == 1.0);
    // A school that did not run: its own message, whatever the file.
    high_schools[s].national_history.place_by_year[0] = NO_PLACE;
    game_mode_after(team_summary, "wait 50\n");
    CHECK(shows(400, 300, "前回大会は出場していません", kTextGrey));
}

static void test_race_summary()
{
    struct Case {
        int code, y, m, d, want;
    } cases[] = {
        {0, 1, 10, 25, 0}, {0, 1, 11, 5, 1}, {1, 1, 12, 25, 0}, {1, 2, 1, 5, 1}, {2, 1, 11, 25, 0},
        {2, 1, 12, 5, 1},  {3, 2, 3, 15, 0}, {3, 2, 3, 25, 1},  {3, 1, 12, 5, 0}, {3, 3, 1, 5, 1},
    };
    for (const Case& c : cases)
        CHECK_EQ(hs_race_summary_held(c.code, c.y, c.m, c.d), c.want);

    // The spring race of March of year 2, in April: overview with a gap at
    // place 1, a top 10 whose times stand at the unaligned 6004.
    current_year = 2;
    current_month = 4;
    current_day = 5;
    std::filesystem::create_directories("data/kako/ekidenima");
    static unsigned char overview[sizeof(RaceOverview)];
    std::memset(overview, 0, sizeof overview);
    int year = 2;
    std::memcpy(overview, &year, 4);
    for (int i = 0; i < NUM_HIGH_SCHOOLS; ++i) {
        int p = i == 5 ? 0 : i == 9 ? 2 : -1;
        double t = i == 5 ? 7509.9 : 8000.0;
        std::memcpy(overview + 4 + 4 * i, &p, 4);
        std::memcpy(overview + 6968 + 8 * i, &t, 8);
    }
    int one = 1;
    std::memcpy(overview + 21656, &one, 4);
    write_bytes("data/kako/ekidenima/last_gaiyou_zenkoku.dat", overview, sizeof overview);
    high_schools[5].spring_history.place_by_year[0] = 0;   // the save's places of that edition
    high_schools[9].spring_history.place_by_year[0] = 2;
    static unsigned char top10[sizeof(LegTopTenFile)];
    std::memset(top10, 0, sizeof top10);
    std::memcpy(top10, &year, 4);
    for (int j = 0; j < MAX_LEGS; ++j)
        for (int k = 0; k < TOP10; ++k) {
            double t = 3725.4 + k;
            std::memcpy(top10 + 6004 + 8 * (TOP10 * j + k), &t, 8);
        }
    write_bytes("data/kako/ekidenima/last_kukantop10_zenkoku.dat", top10, sizeof top10);
    std::snprintf(high_schools[5].name, NAME_LEN, "%s", "A");
    summary_school = 0;
    summary_code = HS_KIND_SPRING;
    game_mode_after(race_summary, "wait 50\n");
    CHECK(shows(2, 150, " 1位　A　 2時間05分09秒 ※大会新", kTextGrey));
    CHECK(blank(2, 174, 400, 190));
    CHECK(shows(300, 50, "2年居間駅伝 結果概要", kTextGrey));
    // The leg page of leg 2: minutes not wrapped at 60.
    game_mode_after(race_summary, "wait 50\nclick 600 180\nwait 50\n");
    CHECK(shows(300, 50, "2区上位10人", kTextGrey));
    CHECK(hs_leg_top10_times[1][3] == 3728.4);
    // A cut top 10: no data rather than another race's tables.
    write_bytes("data/kako/ekidenima/last_kukantop10_zenkoku.dat", top10, sizeof top10 - 8);
    game_mode_after(race_summary, "wait 50\n");
    CHECK(shows(400, 300, "データがありません", kTextGrey));
    // Not held yet: no data without a look at the files.
    current_year = 2;
    current_month = 3;
    current_day = 15;
    write_bytes("data/kako/ekidenima/last_kukantop10_zenkoku.dat", top10, sizeof top10);
    game_mode_after(race_summary, "wait 50\n");
    CHECK(shows(400, 300, "データがありません", kTextGrey));
}

// Numbers no race can give in every numeric field of the summary, overview
// and top 10 files: drawn as dashes, never computed into an overflow.
static const int kBadPlaces[] = {-2, INT_MAX, INT_MIN, 100000};
static const double kBadTimes[] = {-1.0, NAN, INFINITY, -INFINITY, 1e300, -1e300, -1e30, 2147483648.0};

static void test_extreme_numbers()
{
    const int s = 1740;
    const char* path = "data/kako/ekidenkoukou/last_gaiyou_koukougoto1740.dat";
    for (int c = 0; c < 8; ++c) {
        const int place = kBadPlaces[c % 4];
        const double time = kBadTimes[c];
        unsigned char image[sizeof(SchoolRaceSummary)] = {};
        int year = 7, saved_place = 2;   // the school's own place is the save's
        current_year = 8;
        current_month = 1;
        current_day = 5;
        std::memcpy(image, &year, 4);
        std::memcpy(image + 4, &saved_place, 4);
        std::memcpy(image + 8, &time, 8);
        for (int k = 0; k < MAX_LEGS; ++k) {
            std::memcpy(image + 16 + 4 * k, &place, 4);
            std::memcpy(image + 436 + 4 * k, &place, 4);
            std::memcpy(image + 516 + 8 * k, &time, 8);
        }
        write_bytes(path, image, sizeof image);
        high_schools[s].national_history.place_by_year[0] = 2;
        summary_school = s;
        summary_code = HS_KIND_NATIONAL;
        game_mode_after(team_summary, "wait 50\n");
        CHECK(shows(200, 80, "総合 3位 --時間--分--秒", kTextGrey));
        CHECK(shows(250, 140 + 30 * 6, "--位", kTextGrey));
        CHECK(shows(450, 140, "--位", kTextGrey));
        CHECK(shows(500, 140 + 30 * 6, "--時間--分--秒", kTextGrey));
    }

    // The spring race of March of year 2 seen in April: school 5 first with a
    // time no race gives, and every leg prize and top 10 time as bad.
    current_year = 2;
    current_month = 4;
    current_day = 5;
    std::snprintf(high_schools[5].name, NAME_LEN, "%s", "A");
    for (double time : kBadTimes) {
        static RaceOverview overview;
        std::memset(&overview, 0, sizeof overview);
        overview.year = 2;
        for (int i = 0; i < NUM_HIGH_SCHOOLS; ++i) {
            overview.places[i] = i == 5 ? 0 : kBadPlaces[i % 4];
            high_schools[i].spring_history.place_by_year[0] = overview.places[i];   // as the save holds them
        }
        overview.team_times[5] = time;
        for (int k = 0; k < MAX_LEGS; ++k)
            overview.leg_winner_times[k] = time;
        write_bytes("data/kako/ekidenima/last_gaiyou_zenkoku.dat", &overview, sizeof overview);
        static LegTopTenFile top10;
        std::memset(&top10, 0, sizeof top10);
        top10.year = 2;
        for (int j = 0; j < MAX_LEGS; ++j)
            for (int k = 0; k < TOP10; ++k)
                top10.times[j][k] = time;
        write_bytes("data/kako/ekidenima/last_kukantop10_zenkoku.dat", &top10, sizeof top10);
        summary_school = 0;
        summary_code = HS_KIND_SPRING;
        game_mode_after(race_summary, "wait 50\n");
        CHECK(shows(2, 150, " 1位　A　--時間--分--秒", kTextGrey));
        CHECK(shows(500, 150, " 1区　(0)　--分--秒", kTextGreen));
        game_mode_after(race_summary, "wait 50\nclick 600 150\nwait 50\n");
        CHECK(shows(500, 150 + 24 * 9, "10位　(0)　--分--秒", kTextGrey));
    }
}

// ---- the viewer ------------------------------------------------------------------

static void open_region0()
{
    previous_regional_meet_loop(0);
}

static void test_viewer()
{
    std::filesystem::create_directories("data/kako/tikutaikai");
    const char* path = "data/kako/tikutaikai/last0.dat";
    write_small_snapshot(path);
    std::snprintf(regions[0].name, NAME_LEN, "%s", "北");
    player_high_school = 12;
    last_race_view_mode = VIEW_UNIVERSITIES;
    last_race_view_leg = 0;
    last_race_view_step = 0;
    CHECK_EQ(game_mode_after(open_region0, "wait 50\n"), GAME_MODE_QUIT);
    CHECK_EQ(last_race_year, 4);
    CHECK_EQ(last_race_leg_count, 7);
    // Running sums from 0 and stable places: slot 1 before slot 2 on equal times.
    CHECK(team_elapsed_by_step[3][1][0] == 4 * 23.0);
    CHECK_EQ(team_position_by_step[0][0][0], 0);
    CHECK_EQ(team_position_by_step[1][0][2], 1);
    CHECK_EQ(team_position_by_step[2][0][2], 2);
    CHECK_EQ(team_position_by_step[5][6][2], 5);
    // Entry ranks by the exact times, ties in slot order.
    CHECK_EQ(leg_entry_rank_1500[3][2], 0);
    CHECK_EQ(leg_entry_rank_1500[4][2], 1);
    CHECK_EQ(leg_entry_rank_1500[5][2], 2);
    CHECK_EQ(leg_entry_rank_5000[5][0], 5);
    CHECK_EQ(leg_entry_rank_10000[5][0], 0);
    // At the start every team time is 0: the schools in slot order, the
    // player's framed in red; six rows, then empty ones.
    CHECK(shows(0, 0, "4年北地区大会", kTextGrey));
    CHECK(shows(100, 200, "S0", kTextGreen, font_24, 24));
    CHECK_EQ(last_race_row_school[2], 12);
    CHECK_EQ(last_race_row_school[6], -1);
    CHECK_EQ(g_framebuffer[200 + 96 - 2][500], 0xFF0000u);
    CHECK(g_framebuffer[200 + 48 - 2][500] != 0xFF0000u);
    // One page only: UP and DOWN keep it; the runner view shows today's name.
    std::snprintf(high_schools[12].name, NAME_LEN, "%s", "NEW");
    CHECK_EQ(game_mode_after(open_region0, "wait 50\npress UP\nwait 250\nrelease UP\nclick 120 178\nwait 300\n"),
             GAME_MODE_QUIT);
    CHECK_EQ(last_race_view_page, 0);
    CHECK_EQ(last_race_view_mode, VIEW_RUNNERS);
    CHECK(shows(306, 200 + 96, "NEW", kTextGrey, font_24, 24));
    last_race_view_mode = VIEW_UNIVERSITIES;

    // A cut snapshot: the message, back to the menu, the copies untouched.
    FILE* f = std::fopen(path, "r+b");
    CHECK(f != nullptr);
    if (f) {
        CHECK_EQ(ftruncate(fileno(f), HS_SNAPSHOT_SIZE - 1), 0);
        std::fclose(f);
    }
    last_race_year = 99;
    CHECK_EQ(game_mode_after(open_region0, "wait 50\n"), GAME_MODE_QUIT);
    CHECK(shows(100, 100, "data/kako/tikutaikai/last0.datの読み込みに失敗", kTextGrey));
    CHECK_EQ(last_race_year, 99);
    CHECK_EQ(game_mode_after(open_region0, "wait 50\ntap SPACE\nwait 50\n"), GAME_MODE_ADVANCE);
    // A field copy with a grade outside 1..3, a runner's pool number or the
    // year out of range: refused as a cut file, the copies untouched.
    for (int damage = 0; damage < 3; ++damage) {
        write_small_snapshot(path);
        high_school_runners[40].grade = damage == 0 ? 0 : 1;
        CHECK_EQ(write_hs_race_snapshot(path), 0);
        f = std::fopen(path, "r+b");
        const int bad = damage == 1 ? HS_RUNNERS : 0;
        if (damage > 0 && f)
            CHECK(std::fseek(f, damage == 1 ? HS_SNAPSHOT_RUNNER_IDS_AT + 4 * 2684 : 0, SEEK_SET) == 0 &&
                  std::fwrite(&bad, 4, 1, f) == 1);
        if (f)
            std::fclose(f);
        last_race_year = 99;
        CHECK_EQ(game_mode_after(open_region0, "wait 50\ntap SPACE\nwait 50\n"), GAME_MODE_ADVANCE);
        CHECK(shows(100, 100, "data/kako/tikutaikai/last0.datの読み込みに失敗", kTextGrey));
        CHECK_EQ(last_race_year, 99);
    }

    // A slope, place or time no race can give in the copies the viewer
    // computes from: refused the same way, before any copy changes. A school
    // copy's relay history only describes editions already run: an
    // impossible entry there never refuses the file.
    enum { STEP_TEAM, TEAM_TIME, HISTORY_PLACE, HISTORY_TIME, STEP, LEG_PLACE, LEG_TIME, BEST, SLOPE };
    struct Damage {
        int field;
        double value;
    } damages[] = {
        {STEP_TEAM, -1e30}, {STEP_TEAM, NAN},    {TEAM_TIME, INFINITY}, {HISTORY_PLACE, INT_MAX},
        {HISTORY_PLACE, -2}, {HISTORY_TIME, -INFINITY}, {STEP, NAN},    {STEP, 1e300},
        {LEG_PLACE, INT_MIN}, {LEG_TIME, -1.0}, {BEST, 1e300},          {SLOPE, NAN},
        {SLOPE, -INFINITY},  {SLOPE, 2.0},         {SLOPE, 0.1137},
    };
    for (const Damage& d : damages) {
        fill_small_field(3);
        HighSchool& school = high_schools[10];
        HighSchoolRunner& runner = high_school_runners[40];
        switch (d.field) {
        case STEP_TEAM: school.step_team_time[0][1] = d.value; break;
        case TEAM_TIME: school.race_team_time = d.value; break;
        case HISTORY_PLACE: high_schools[12].regional_history.place_by_year[0] = (int)d.value; break;
        case HISTORY_TIME: high_schools[11].regional_history.time_by_year[0] = d.value; break;
        case STEP: runner.step_time[runner.grade - 1][2] = d.value; break;
        case LEG_PLACE: runner.regional_leg_place[runner.grade - 1] = (int)d.value; break;
        case LEG_TIME: runner.regional_leg_time[runner.grade - 1] = d.value; break;
        case BEST: runner.best_1500 = d.value; break;
        case SLOPE: course_slopes[6][2] = d.value; break;
        }
        CHECK_EQ(write_hs_race_snapshot(path), 0);
        school.race_team_time = 0.0;
        course_slopes[6][2] = 0.0;
        last_race_year = 99;
        if (d.field == HISTORY_PLACE || d.field == HISTORY_TIME) {
            CHECK_EQ(read_hs_race_snapshot(path, HS_KIND_REGIONAL, 6, HsEdition{current_year, nullptr}), HS_SNAPSHOT_LOADED);
            CHECK(last_race_year != 99);
            continue;
        }
        CHECK_EQ(game_mode_after(open_region0, "wait 50\ntap SPACE\nwait 50\n"), GAME_MODE_ADVANCE);
        CHECK(shows(100, 100, "data/kako/tikutaikai/last0.datの読み込みに失敗", kTextGrey));
        CHECK_EQ(last_race_year, 99);
    }
    // The same field with sound numbers loads.
    write_small_snapshot(path);
    CHECK_EQ(read_hs_race_snapshot(path, HS_KIND_REGIONAL, 6, HsEdition{current_year, nullptr}), HS_SNAPSHOT_LOADED);

    // Every runner's results in the other relays and at his earlier grades,
    // and his step times of other grades, are copied from the save set and
    // only describe the past: impossible ones never refuse the snapshot, and
    // its school and runner views and its replay draw them without fault.
    struct PastDamage {
        const char* name;
        int other_relay;   // 0: the regional meet's own field at an earlier grade
        double value;
    } past[] = {
        {"another relay's place INT_MAX, time NaN", 1, NAN},
        {"another relay's place INT_MIN, time 1e300", 1, 1e300},
        {"an earlier grade's place INT_MAX, time NaN", 0, NAN},
        {"an earlier grade's place -2, time -1e300", 0, -1e300},
    };
    for (const PastDamage& d : past) {
        std::printf("past result: %s\n", d.name);
        fill_small_field(3);
        for (int i = 0; i < 90; ++i) {
            HighSchoolRunner& r = high_school_runners[i];
            const int place = d.value > 0 ? INT_MIN : d.value < 0 ? -2 : INT_MAX;
            for (int g = 0; g < HS_GRADES; ++g) {
                if (d.other_relay) {
                    r.national_leg_place[g] = r.spring_leg_place[g] = r.prefecture_leg_place[g] = place;
                    r.national_leg_time[g] = r.spring_leg_time[g] = r.prefecture_leg_time[g] = d.value;
                } else if (g < r.grade - 1) {
                    r.regional_leg_place[g] = place;
                    r.regional_leg_time[g] = d.value;
                }
                if (g != r.grade - 1)
                    for (int st = 0; st < MAX_LEG_STEPS; ++st)
                        r.step_time[g][st] = d.value;
            }
        }
        CHECK_EQ(write_hs_race_snapshot(path), 0);
        last_race_year = 99;
        CHECK_EQ(game_mode_after(open_region0, "wait 50\npress UP\nwait 250\nrelease UP\nclick 120 178\nwait 300\n"),
                 GAME_MODE_QUIT);
        CHECK_EQ(last_race_year, 4);
        CHECK(!shows(100, 100, "data/kako/tikutaikai/last0.datの読み込みに失敗", kTextGrey));
        CHECK(shows(306, 200 + 96, "S2", kTextGrey, font_24, 24));
        last_race_view_mode = VIEW_UNIVERSITIES;
        CHECK_EQ(game_mode_after(open_region0, "wait 50\nclick 610 5\nwait 300\ntap SPACE\nwait 300\n"),
                 GAME_MODE_QUIT);
        CHECK_EQ(last_race_year, 4);
    }
}

// A refused snapshot write leaves last year's file under its name (a folder
// stands at the temporary's path): the viewer says that this year's record
// is not there, until a later write succeeds.
static void test_refused_snapshot()
{
    std::filesystem::create_directories("data/kako/tikutaikai");
    const char* path = "data/kako/tikutaikai/last0.dat";
    current_year = 4;
    write_small_snapshot(path);
    current_year = 5;
    CHECK(std::filesystem::create_directory("data/kako/tikutaikai/last0.dat.tmp"));
    CHECK_EQ(write_hs_race_snapshot(path), -1);
    forget_write_failure();
    last_race_year = 99;
    CHECK_EQ(game_mode_after(open_region0, "wait 50\n"), GAME_MODE_QUIT);
    CHECK(shows(100, 100, "5年高校駅伝地区大会の記録はありません", kTextGrey));
    CHECK_EQ(last_race_year, 99);   // not last year's 4
    std::filesystem::remove("data/kako/tikutaikai/last0.dat.tmp");
    CHECK_EQ(write_hs_race_snapshot(path), 0);
    CHECK_EQ(game_mode_after(open_region0, "wait 50\n"), GAME_MODE_QUIT);
    CHECK(!shows(100, 100, "5年高校駅伝地区大会の記録はありません", kTextGrey));
    CHECK_EQ(last_race_year, 5);
    // This year's file of another play (the save holds another place of a
    // school of the field) is not this play's race either.
    high_schools[12].regional_history.place_by_year[0] = 4;
    last_race_year = 99;
    CHECK_EQ(game_mode_after(open_region0, "wait 50\n"), GAME_MODE_QUIT);
    CHECK(shows(100, 100, "5年高校駅伝地区大会の記録はありません", kTextGrey));
    CHECK_EQ(last_race_year, 99);
    high_schools[12].regional_history.place_by_year[0] = 2;
}

// A turn of the prefecture qualifiers stopped after area 0 (a refused write
// ends it there): the first area's run shifted every school's history, and
// an area not yet run still reads its files of last year, by its places as
// they now stand one down.
static void test_halted_area_turn()
{
    const HsRaceDesc& race = hs_races[HS_PREFECTURE_QUALIFIER];
    const int school = 1000, area = 3;
    std::filesystem::create_directories("data/kako/yosenkoukou");
    for (HighSchool& h : high_schools)
        h.prefecture_history.place_by_year[0] = NO_PLACE;
    high_schools[school].prefecture = area;
    high_schools[school].prefecture_history.place_by_year[0] = 4;
    // Last year's run of the area, on its date.
    current_year = 5, current_month = 10, current_day = 25;
    university_event_done = 1;
    prefecture_qualifier_done[area] = 1;
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k)
        hs_overview_places[k] = k == school ? 4 : NO_PLACE;
    char overview[96], summary[96];
    std::snprintf(overview, sizeof overview, race.overview_file, area);
    std::snprintf(summary, sizeof summary, race.summary_file, school);
    hs_school_places[school] = 4;
    CHECK_EQ(write_race_overview(overview), 0);
    CHECK_EQ(write_school_race_summary(summary, school), 0);
    // This year's date: area 0 ran and shifted the histories, area 3 did not.
    current_year = 6;
    std::memset(prefecture_qualifier_done, 0, sizeof prefecture_qualifier_done);
    hs_race = &race;
    shift_hs_race_history();
    prefecture_qualifier_done[0] = 1;
    CHECK_EQ(hs_edition_due(race, area).year, 5);
    CHECK_EQ(read_race_overview(overview, hs_edition_due(race, area), nullptr), HS_FILE_READ);
    CHECK_EQ(read_school_race_summary(summary, school, hs_edition_due(race, area), nullptr), HS_FILE_READ);
    // Once the area has run, its files of last year are another edition.
    prefecture_qualifier_done[area] = 1;
    CHECK_EQ(read_race_overview(overview, hs_edition_due(race, area), nullptr), HS_FILE_OTHER_EDITION);
    std::memset(prefecture_qualifier_done, 0, sizeof prefecture_qualifier_done);
    university_event_done = 0;
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    test_halted_area_turn();
    test_team_summary();
    test_race_summary();
    test_extreme_numbers();
    test_viewer();
    test_refused_snapshot();
    return check_summary();
}
