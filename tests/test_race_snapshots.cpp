// One real race of each kind in the first season of a new world, on short
// fixture courses, each snapshot read back through its viewer's reader: the
// November qualifier on the track (before any course was loaded, and again
// after the New Year ekiden left its course loaded), the New Year qualifier
// on the road, the New Year ekiden and a high-school prefecture qualifier.
// The files hold numbers at the very bounds the readers keep: the year 1,
// the track race's 0 legs, a leg of MAX_LEG_STEPS steps, slopes of
// MAX_COURSE_SLOPE either way, the weather words 0 and 4, places of -1, step
// times of 0 and the 3600001 s of the teams outside the New Year field, so a
// bound made one step tighter refuses one of them. Each file read back keeps
// every field of every record as the file holds it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/race_numbers.h"
#include "core/text.h"
#include "entry/hs_lineups.h"
#include "meets/univ_meets.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "race_info/info_rows.h"
#include "race_info/info_common.h"
#include "records/previous_viewer.h"
#include "tests/read_file.h"
#include "tests/season_fixture.h"

// A course of legs legs: the first of first_steps steps that climbs and falls
// at the bound, the others of two gentle steps.
static void write_course(const char* folder, int legs, int first_steps)
{
    const std::string count = std::string("data/kukansuu/") + folder;
    const std::string slopes = std::string("data/hyoukousa/") + folder;
    fs::create_directories(count);
    fs::create_directories(slopes);
    FILE* f = std::fopen((count + "/kukansuu.txt").c_str(), "w");
    CHECK(f != nullptr);
    if (f) {
        std::fprintf(f, "%d\n", legs);
        std::fclose(f);
    }
    for (int l = 0; l < legs; ++l) {
        char name[32];
        std::snprintf(name, sizeof name, "/%02d.txt", l + 1);
        f = std::fopen((slopes + name).c_str(), "w");
        CHECK(f != nullptr);
        if (!f)
            continue;
        if (l == 0) {
            std::fprintf(f, "%.17g\n%.17g\n", MAX_COURSE_SLOPE, -MAX_COURSE_SLOPE);
            for (int s = 2; s < first_steps; ++s)
                std::fprintf(f, "0.01\n");
        } else {
            std::fprintf(f, "0.01\n-0.01\n");
        }
        std::fclose(f);
    }
}

// What the reader left in memory, block by block, against the file's bytes:
// every field of every record as the file holds it. A difference names the
// block, its record and the byte of the record. What follows the end of a
// text is not compared: the reader ends each text as the save set's load
// does (end_file_text), which is where what becomes of those bytes is decided.
struct ReadBlock {
    const char* name;
    const void* data;
    long long size;
    long long record;                            // record size (the block's size for one record)
    void (*end_texts)(void*, int) = nullptr;     // ends the texts of so many file records
};

static void end_univ_runner_copies(void* r, int n) { end_univ_runner_texts((UniversityRunner*)r, n); }
static void end_hs_runner_copies(void* r, int n) { end_hs_runner_texts((HighSchoolRunner*)r, n); }
static void end_university_copies(void* r, int n) { end_university_texts((University*)r, n); }
static void end_high_school_copies(void* r, int n) { end_high_school_texts((HighSchool*)r, n); }
static void end_analysis_names(void* r, int n)
{
    for (int i = 0; i < n; ++i)
        end_file_text(((RaceAnalysisRecord*)r)[i].name, NAME_LEN);
}

// The header every snapshot starts with: the year and the course.
static const ReadBlock header_blocks[] = {
    {"year", &last_race_year, 4, 4},
    {"legs", &last_race_leg_count, 4, 4},
    {"slopes", last_race_course_slopes, sizeof last_race_course_slopes, sizeof last_race_course_slopes},
    {"lengths", last_race_leg_length, sizeof last_race_leg_length, sizeof last_race_leg_length},
    {"temperature", &last_race_temperature, 4, 4},
    {"wind", &last_race_wind, 4, 4},
};

static void check_read_back(const char* path, std::initializer_list<ReadBlock> body, bool snapshot = true)
{
    std::vector<ReadBlock> blocks;
    if (snapshot)
        blocks.assign(std::begin(header_blocks), std::end(header_blocks));
    blocks.insert(blocks.end(), body.begin(), body.end());
    std::string file;
    FILE* f = std::fopen(path, "rb");
    CHECK(f != nullptr);
    if (!f)
        return;
    char buf[1 << 16];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        file.append(buf, n);
    std::fclose(f);
    long long at = 0, differing = 0;
    for (const ReadBlock& b : blocks) {
        CHECK(at + b.size <= (long long)file.size());
        if (at + b.size > (long long)file.size())
            return;
        const unsigned char* mem = (const unsigned char*)b.data;
        std::vector<uint64_t> records((size_t)(b.size + 7) / 8);   // aligned for the records
        unsigned char* want = (unsigned char*)records.data();
        std::memcpy(want, file.data() + at, (size_t)b.size);
        if (b.end_texts)
            b.end_texts(want, (int)(b.size / b.record));
        for (long long i = 0; i < b.size; ++i)
            if (mem[i] != want[i] && ++differing <= 5)
                std::fprintf(stderr, "%s: %s record %lld byte %lld reads %d, file %d\n", path, b.name, i / b.record,
                             i % b.record, mem[i], want[i]);
        at += b.size;
    }
    CHECK_EQ(at, (long long)file.size());
    CHECK_EQ(differing, 0);
}

// A university snapshot read back: the full form whole, the compact form's
// runner records (the reader makes the blank slots after them itself).
static void check_univ_read_back(int race_code)
{
    const UnivSnapshotFile& file = *univ_snapshot_file(race_code);
    long long runners = UNIV_RUNNERS;
    if (platform_file_size(file.path) != snapshot_full_size())
        runners = file.compact_count;
    check_read_back(file.path, {
        {"runner", last_race_university_runners, runners * (long long)sizeof(UniversityRunner), sizeof(UniversityRunner),
         end_univ_runner_copies},
        {"university", last_race_universities, sizeof last_race_universities, sizeof(University), end_university_copies},
        {"record broken", &last_race_course_record_broken, 4, 4},
        {"leg records broken", last_race_leg_record_broken, sizeof last_race_leg_record_broken, 4},
    });
}

// The time analysis of the race just run, read back by the B screen's reader
// (its main file, and the university's extra file): every record as written.
static void check_analysis_read_back(const AnalysisMember& m, const char* path, const char* extra)
{
    CHECK_EQ(read_analysis_files(m), 1);
    check_read_back(path, {{"analysis", race_analysis, sizeof race_analysis, sizeof(RaceAnalysisRecord), end_analysis_names}}, false);
    if (extra)
        check_read_back(extra, {{"analysis extra", race_analysis_extra, sizeof race_analysis_extra,
                                 sizeof(RaceAnalysisExtra)}}, false);
}

// A high-school history file read by its reader and written again by its
// writer: the very bytes of the file, but for what follows the end of a text
// (at each of the given name tables: offset, count).
struct NameTables {
    size_t offset;
    int count;
};

static void check_read_write_back(const char* path, int (*read)(const char*), int (*write)(const char*),
                                  std::initializer_list<NameTables> names)
{
    std::string before, after;
    CHECK(read_file(path, before));
    CHECK_EQ(read(path), 1);
    const std::string again = std::string(path) + ".again";
    CHECK_EQ(write(again.c_str()), 0);
    CHECK(read_file(again.c_str(), after));
    for (const NameTables& n : names)
        end_file_texts(&before[n.offset], NAME_LEN, n.count);
    long differing = 0;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i] && ++differing <= 5)
            std::fprintf(stderr, "%s: byte %zu reads back as %d, file %d\n", path, i, (unsigned char)after[i],
                         (unsigned char)before[i]);
    CHECK_EQ(after.size(), before.size());
    CHECK_EQ(differing, 0L);
}

static int summary_school = -1;

// The date of a race, nothing of it run yet.
static void race_day(int month, int day)
{
    current_month = month;
    current_day = day;
    race_simulated = 0;
    game_mode = GAME_MODE_ADVANCE;
}

static bool has_slopes_at_bound()
{
    return last_race_course_slopes[0][0] == MAX_COURSE_SLOPE && last_race_course_slopes[0][1] == -MAX_COURSE_SLOPE;
}

// The track race: no course in its header, whatever course is loaded.
static void november_qualifier(const char* when, int year)
{
    std::fprintf(stderr, "November qualifier %s\n", when);
    race_day(6, 15);
    november_qualifier_entry_loop();
    run_november_qualifier();
    CHECK_EQ(race_simulated, 1);
    last_race_leg_count = 99;
    CHECK_EQ(read_univ_snapshot(*univ_snapshot_file(111)), SNAPSHOT_LOADED);
    check_univ_read_back(111);
    CHECK_EQ(last_race_year, year);
    CHECK_EQ(last_race_leg_count, 0);
    CHECK_EQ(last_race_leg_length[0], 0);
    CHECK(last_race_course_slopes[0][0] == 0.0);
    CHECK_EQ(last_race_temperature, 4);
    CHECK_EQ(last_race_wind, 4);
}

static void new_year_qualifier()
{
    race_day(10, 15);
    new_year_qualifier_entry_loop();
    run_new_year_qualifier();
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(read_univ_snapshot(*univ_snapshot_file(101)), SNAPSHOT_LOADED);
    check_univ_read_back(101);
    CHECK_EQ(last_race_leg_count, 1);
    CHECK_EQ(last_race_leg_length[0], MAX_LEG_STEPS);
    CHECK(has_slopes_at_bound());
}

static void new_year_ekiden()
{
    ++current_year;   // January 5 comes in the next year of the game
    race_day(1, 5);
    int next_leg[NUM_UNIVERSITIES] = {};
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_new_year = u < 20;
    for (UniversityRunner& r : university_runners) {
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.new_year_leg[g] = NO_PLACE;
        const int u = r.university;
        if (u >= 0 && u < 20 && r.grade >= 1 && r.grade <= UNIV_GRADES && next_leg[u] < 10)
            r.new_year_leg[r.grade - 1] = next_leg[u]++;
    }
    run_new_year_ekiden();
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(read_univ_snapshot(*univ_snapshot_file(1)), SNAPSHOT_LOADED);
    check_univ_read_back(1);
    const UnivRaceDesc* race = info_univ_race(1);
    CHECK(race != nullptr);
    if (race)
        check_analysis_read_back({1, 1, 1, 0, nullptr}, race->analysis_file, race->analysis_extra_file);
    CHECK_EQ(last_race_leg_count, 10);
    CHECK(has_slopes_at_bound());
    int outside = 0;
    for (const University& u : last_race_universities)
        outside += u.race_team_time == MAX_FILE_TIME;
    CHECK_EQ(outside, 20);
}

static void prefecture_qualifier()
{
    race_day(10, 25);
    current_temperature = 0;
    current_wind = 0;
    run_prefecture_qualifier(0);
    char path[96];
    std::snprintf(path, sizeof path, hs_races[HS_PREFECTURE_QUALIFIER].snapshot_file, 0);
    // The viewer reads the prefecture's schools as its field.
    schools_per_prefecture[0] = hs_race_team_count;
    const int teams = hs_viewer_team_count(prefecture_qualifier_viewer, 0);
    CHECK(teams > 0);
    CHECK_EQ(read_hs_race_snapshot(path, HS_KIND_PREFECTURE, teams, HsEdition{current_year, nullptr}), HS_SNAPSHOT_LOADED);
    check_read_back(path, {
        {"runner", hs_race_runners, sizeof hs_race_runners, sizeof(HighSchoolRunner), end_hs_runner_copies},
        {"school", hs_race_schools, sizeof hs_race_schools, sizeof(HighSchool), end_high_school_copies},
        {"runner ids", last_race_hs_runner_ids, sizeof last_race_hs_runner_ids, 4},
        {"school ids", last_race_hs_school_ids, sizeof last_race_hs_school_ids, 4},
        {"record broken", &last_race_course_record_broken, 4, 4},
        {"leg records broken", last_race_leg_record_broken, sizeof last_race_leg_record_broken, 4},
    });
    check_analysis_read_back({0, 1, 0, 0, nullptr}, "data/kako/yosenkoukou/eikyou0.dat", nullptr);
    CHECK_EQ(last_race_year, 1);
    CHECK_EQ(last_race_leg_count, 7);
    CHECK(has_slopes_at_bound());
    CHECK(last_race_temperature == 0 && last_race_wind == 0);
    // The school summaries, the overview and the leg top 10 read back and
    // written again by the game keep what the race wrote.
    const HsRaceDesc& race = hs_races[HS_PREFECTURE_QUALIFIER];
    std::snprintf(path, sizeof path, race.overview_file, 0);
    check_read_write_back(path, [](const char* p) { return read_race_overview(p, HsEdition{current_year, nullptr}, nullptr); }, write_race_overview,
                          {{offsetof(RaceOverview, leg_winner_names), MAX_LEGS},
                           {offsetof(RaceOverview, leg_winner_schools), MAX_LEGS}});
    std::snprintf(path, sizeof path, race.top10_file, 0);
    check_read_write_back(path, [](const char* p) { return read_leg_top_ten_file(p, HsEdition{current_year, nullptr}, nullptr); },
                          write_leg_top_ten_file,
                          {{offsetof(LegTopTenFile, names), MAX_LEGS * TOP10},
                           {offsetof(LegTopTenFile, schools), MAX_LEGS * TOP10}});
    for (int k : {0, hs_race_team_count - 1}) {
        summary_school = hs_race_school_ids[k];
        std::snprintf(path, sizeof path, race.summary_file, summary_school);
        check_read_write_back(path, [](const char* p) { return read_school_race_summary(p, summary_school, HsEdition{current_year, nullptr}, nullptr); },
                              [](const char* p) { return write_school_race_summary(p, summary_school); },
                              {{offsetof(SchoolRaceSummary, runner_names), MAX_LEGS}});
    }
    current_temperature = 4;
    current_wind = 4;
}

int main()
{
    std::string root = enter_season_world(53);
    write_course("yosen01", 1, MAX_LEG_STEPS);
    write_course("ekiden01", 10, 2);
    write_course("ekidenkoukou", 7, 2);
    start_holiday(1, 4);
    current_temperature = 4;
    current_wind = 4;
    CHECK_EQ(course_leg_count, 0);   // a new game has loaded no course

    november_qualifier("before any course", 1);
    new_year_qualifier();
    // The high-school race first: the university analysis file then holds
    // its team numbers in the records no university runner took.
    prefecture_qualifier();
    new_year_ekiden();
    november_qualifier("after the New Year ekiden", 2);

    leave_season_world(root);
    return check_summary();
}
