// History files of the high-school relays: the school summaries, the race
// overview, the leg top 10 and the snapshot. Each file has one size; a reader
// takes nothing from a file of any other size. Whole files go through
// write_file_blocks, so a failed write keeps the old file; a reader takes a
// file only when it holds the edition asked for.
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/text.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race/edition.h"
#include "race/snapshot_header.h"
#include "season/calendar.h"

int hs_overview_places[NUM_HIGH_SCHOOLS];
double hs_overview_team_times[NUM_HIGH_SCHOOLS];
char hs_overview_leg_winner_names[MAX_LEGS][NAME_LEN];
int hs_overview_leg_winner_grades[MAX_LEGS];
char hs_overview_leg_winner_schools[MAX_LEGS][NAME_LEN];
double hs_overview_leg_winner_times[MAX_LEGS];
int hs_overview_record_broken;
int hs_overview_leg_records_broken[MAX_LEGS];

char hs_leg_top10_names[MAX_LEGS][TOP10][NAME_LEN];
int hs_leg_top10_grades[MAX_LEGS][TOP10];
char hs_leg_top10_schools[MAX_LEGS][TOP10][NAME_LEN];
double hs_leg_top10_times[MAX_LEGS][TOP10];

// One field of a file image at its offset, copied from or into its table.
struct ImageField {
    size_t offset;
    void* table;
    size_t size;
    int names = 0;  // a table of char[NAME_LEN] names: each ended within its field when read
};

static void fields_to_image(unsigned char* image, const ImageField* fields, int count)
{
    for (int i = 0; i < count; ++i)
        std::memcpy(image + fields[i].offset, fields[i].table, fields[i].size);
}

static void image_to_fields(const unsigned char* image, const ImageField* fields, int count)
{
    for (int i = 0; i < count; ++i) {
        std::memcpy(fields[i].table, image + fields[i].offset, fields[i].size);
        if (fields[i].names)
            end_file_texts((char*)fields[i].table, NAME_LEN, (int)(fields[i].size / NAME_LEN));
    }
}

// A whole file image: its fields, its size and where its year goes.
struct FileImage {
    const ImageField* fields;
    int count;
    size_t size;
    int* year;
};

static int write_file_image(const char* path, const FileImage& form, unsigned char* image)
{
    *form.year = current_year;
    fields_to_image(image, form.fields, form.count);
    const FileBlock block = {image, form.size};
    return write_file_blocks(path, &block, 1);
}

// Every form starts with the year it was written in.
static_assert(offsetof(SchoolRaceSummary, year) == 0 && offsetof(RaceOverview, year) == 0 &&
                  offsetof(LegTopTenFile, year) == 0,
              "history file years");

static int image_int(const unsigned char* image, size_t at)
{
    int v;
    std::memcpy(&v, image + at, sizeof v);
    return v;
}

static int saved_place(int school, const HsEdition& due)
{
    return (high_schools[school].*due.history).place_by_year[due.slot];
}

// places: 1 when the image's places are the save's (null: no places kept).
static int read_file_image(const char* path, const FileImage& form, unsigned char* image, const HsEdition& due,
                           int (*places)(const unsigned char*, const HsEdition&, int), int school, int* year)
{
    if (read_file_exact(path, image, (long)form.size) != 0)
        return HS_FILE_UNREADABLE;
    if (image_int(image, 0) != due.year || (due.history && places && !places(image, due, school)))
        return HS_FILE_OTHER_EDITION;
    image_to_fields(image, form.fields, form.count);
    if (year)
        *year = *form.year;
    return HS_FILE_READ;
}

// ---- the edition due -----------------------------------------------------------

HsEdition hs_edition_due(const HsRaceDesc& race, int area)
{
    HsEdition due = {latest_edition_year(race.event_kind, race.area_kind == HS_AREA_NONE ? -1 : area), race.history};
    // The first area's run shifts every school's history of an area relay:
    // on that day, until its own run, an area's last edition is one down
    // (a turn stopped between areas leaves it so in the save).
    const int* first = hs_race_done_flag(race, 0);
    const int* own = hs_race_done_flag(race, area);
    if (race.area_kind != HS_AREA_NONE && first && own && *first == 1 && *own != 1)
        due.slot = 1;
    return due;
}

const char* hs_missing_edition_text(const HsRaceDesc& race, const HsEdition& due)
{
    return missing_edition_text(due.year, race.title);
}

// ---- school summary ------------------------------------------------------------

static int summary_fields(int school, int* year, ImageField (&f)[8])
{
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return 0;
    f[0] = {offsetof(SchoolRaceSummary, year), year, 4};
    f[1] = {offsetof(SchoolRaceSummary, place), &hs_school_places[school], 4};
    f[2] = {offsetof(SchoolRaceSummary, team_time), &hs_school_team_times[school], 8};
    f[3] = {offsetof(SchoolRaceSummary, places_after_leg), hs_summary_places_after_leg[school],
            sizeof hs_summary_places_after_leg[school]};
    f[4] = {offsetof(SchoolRaceSummary, runner_names), hs_summary_runner_names[school],
            sizeof hs_summary_runner_names[school], 1};
    f[5] = {offsetof(SchoolRaceSummary, runner_grades), hs_summary_runner_grades[school],
            sizeof hs_summary_runner_grades[school]};
    f[6] = {offsetof(SchoolRaceSummary, leg_places), hs_summary_leg_places[school], sizeof hs_summary_leg_places[school]};
    f[7] = {offsetof(SchoolRaceSummary, leg_times), hs_summary_leg_times[school], sizeof hs_summary_leg_times[school]};
    return 1;
}

int write_school_race_summary(const char* path, int school)
{
    int year = 0;
    ImageField f[8];
    unsigned char image[sizeof(SchoolRaceSummary)];
    if (!summary_fields(school, &year, f))
        return -1;
    return write_file_image(path, {f, 8, sizeof image, &year}, image);
}

static int summary_place_agrees(const unsigned char* image, const HsEdition& due, int school)
{
    return image_int(image, offsetof(SchoolRaceSummary, place)) == saved_place(school, due);
}

int read_school_race_summary(const char* path, int school, const HsEdition& due, int* year)
{
    int y = 0;
    ImageField f[8];
    unsigned char image[sizeof(SchoolRaceSummary)];
    if (!summary_fields(school, &y, f))
        return HS_FILE_UNREADABLE;
    return read_file_image(path, {f, 8, sizeof image, &y}, image, due, summary_place_agrees, school, year);
}

// ---- race overview -------------------------------------------------------------

static int overview_year;

static const ImageField overview_fields[9] = {
    {offsetof(RaceOverview, year), &overview_year, 4},
    {offsetof(RaceOverview, places), hs_overview_places, sizeof hs_overview_places},
    {offsetof(RaceOverview, team_times), hs_overview_team_times, sizeof hs_overview_team_times},
    {offsetof(RaceOverview, leg_winner_names), hs_overview_leg_winner_names, sizeof hs_overview_leg_winner_names, 1},
    {offsetof(RaceOverview, leg_winner_grades), hs_overview_leg_winner_grades, sizeof hs_overview_leg_winner_grades},
    {offsetof(RaceOverview, leg_winner_schools), hs_overview_leg_winner_schools, sizeof hs_overview_leg_winner_schools,
     1},
    {offsetof(RaceOverview, leg_winner_times), hs_overview_leg_winner_times, sizeof hs_overview_leg_winner_times},
    {offsetof(RaceOverview, record_broken), &hs_overview_record_broken, 4},
    {offsetof(RaceOverview, leg_records_broken), hs_overview_leg_records_broken, sizeof hs_overview_leg_records_broken},
};

static const FileImage overview_form = {overview_fields, 9, sizeof(RaceOverview), &overview_year};
static unsigned char overview_image[sizeof(RaceOverview)];

int write_race_overview(const char* path)
{
    return write_file_image(path, overview_form, overview_image);
}

// Each school the file places (an area relay's file places its area's).
static int overview_places_agree(const unsigned char* image, const HsEdition& due, int)
{
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k) {
        const int p = image_int(image, offsetof(RaceOverview, places) + sizeof(int) * k);
        if (p != NO_PLACE && p != saved_place(k, due))
            return 0;
    }
    return 1;
}

int read_race_overview(const char* path, const HsEdition& due, int* year)
{
    return read_file_image(path, overview_form, overview_image, due, overview_places_agree, 0, year);
}

// ---- leg top 10 ----------------------------------------------------------------

static int top10_year;

static const ImageField top10_fields[5] = {
    {offsetof(LegTopTenFile, year), &top10_year, 4},
    {offsetof(LegTopTenFile, names), hs_leg_top10_names, sizeof hs_leg_top10_names, 1},
    {offsetof(LegTopTenFile, grades), hs_leg_top10_grades, sizeof hs_leg_top10_grades},
    {offsetof(LegTopTenFile, schools), hs_leg_top10_schools, sizeof hs_leg_top10_schools, 1},
    {offsetof(LegTopTenFile, times), hs_leg_top10_times, sizeof hs_leg_top10_times},
};

static const FileImage top10_form = {top10_fields, 5, sizeof(LegTopTenFile), &top10_year};
static unsigned char top10_image[sizeof(LegTopTenFile)];

int write_leg_top_ten_file(const char* path)
{
    return write_file_image(path, top10_form, top10_image);
}

int read_leg_top_ten_file(const char* path, const HsEdition& due, int* year)
{
    return read_file_image(path, top10_form, top10_image, due, nullptr, 0, year);
}

// ---- snapshot ------------------------------------------------------------------

int write_hs_race_snapshot(const char* path)
{
    for (int i = 0; i < hs_race_runner_count; ++i)
        std::memcpy(&hs_race_runners[i], &high_school_runners[hs_race_runner_ids[i]], sizeof(HighSchoolRunner));
    for (int k = 0; k < hs_race_team_count; ++k)
        std::memcpy(&hs_race_schools[k], &high_schools[hs_race_school_ids[k]], sizeof(HighSchool));
    const FileBlock blocks[12] = {
        {&current_year, 4},
        {&course_leg_count, 4},
        {course_slopes, sizeof course_slopes},
        {course_leg_length, sizeof course_leg_length},
        {&current_temperature, 4},
        {&current_wind, 4},
        {hs_race_runners, sizeof hs_race_runners},
        {hs_race_schools, sizeof hs_race_schools},
        {hs_race_runner_ids, sizeof hs_race_runner_ids},
        {hs_race_school_ids, sizeof hs_race_school_ids},
        {&course_record_broken, 4},
        {leg_record_broken, sizeof leg_record_broken},
    };
    static_assert(16 + sizeof course_slopes + sizeof course_leg_length == HS_SNAPSHOT_RUNNERS_AT, "snapshot header");
    return write_file_blocks(path, blocks, 12);
}

// The numbers of a field runner's copy that the viewers, tables and replays
// compute positions and texts from: his place and time in the relay the
// snapshot holds and his step times, all at his grade, and his best times;
// of a field school's copy its team time and step team times. Each is
// checked by its own offset and length: no check sees another field's
// bytes. A runner's results in the other relays and at earlier grades, and
// the school copies' relay histories, only describe the past: no screen of
// a snapshot computes with them, and they never refuse the file.
struct HsRunnerResult {
    int kind;   // HsRaceKind
    long long place_at, time_at;
};
#define HS_RUNNER_RESULT(kind, race)                                                                           \
    {kind, FILE_FIELD_AT(HighSchoolRunner, race##_leg_place), FILE_FIELD_AT(HighSchoolRunner, race##_leg_time)}
static const HsRunnerResult hs_runner_results[4] = {
    HS_RUNNER_RESULT(HS_KIND_NATIONAL, national),     HS_RUNNER_RESULT(HS_KIND_SPRING, spring),
    HS_RUNNER_RESULT(HS_KIND_PREFECTURE, prefecture), HS_RUNNER_RESULT(HS_KIND_REGIONAL, regional),
};
#undef HS_RUNNER_RESULT

static int field_numbers_in_range(FILE* f, int field, int n, int kind)
{
    const long long runner_at = HS_SNAPSHOT_RUNNERS_AT, stride = sizeof(HighSchoolRunner);
    const long long grade_at = runner_at + FILE_FIELD_AT(HighSchoolRunner, grade);
    int known = 0;
    for (const HsRunnerResult& race : hs_runner_results)
        if (race.kind == kind) {
            known = 1;
            if (!file_places_at_grade_in_range(f, runner_at + race.place_at, stride, field, grade_at, HS_GRADES) ||
                !file_times_at_grade_in_range(f, runner_at + race.time_at, stride, field, grade_at, HS_GRADES, 1))
                return 0;
        }
    if (!known)
        return 0;
    const long long bests[4] = {
        FILE_FIELD_AT(HighSchoolRunner, entry_1500),
        FILE_FIELD_AT(HighSchoolRunner, best_5000),
        FILE_FIELD_AT(HighSchoolRunner, best_1500),
        FILE_FIELD_AT(HighSchoolRunner, best_10000),
    };
    for (long long best : bests)
        if (!file_times_in_range(f, runner_at + best, stride, field, 1))
            return 0;
    const long long school_at = HS_SNAPSHOT_SCHOOLS_AT;
    return file_times_at_grade_in_range(f, runner_at + FILE_FIELD_AT(HighSchoolRunner, step_time), stride, field,
                                        grade_at, HS_GRADES, MAX_LEG_STEPS) &&
           file_times_in_range(f, school_at + FILE_FIELD_AT(HighSchool, race_team_time), sizeof(HighSchool), n, 1) &&
           file_times_in_range(f, school_at + FILE_FIELD_AT(HighSchool, step_team_time), sizeof(HighSchool), n,
                               FILE_FIELD_LEN(HighSchool, step_team_time, double));
}

// The year, then each field school copy's latest place against the save's
// place of the school its id names (the copies are taken after the places
// are entered).
static int snapshot_holds_edition(FILE* f, int n, const HsEdition& due)
{
    if (!file_ints_equal(f, 0, 0, 1, &due.year))
        return 0;
    if (!due.history)
        return 1;
    const HighSchool& first = high_schools[0];
    const long long place_at = HS_SNAPSHOT_SCHOOLS_AT + ((const char*)&(first.*due.history) - (const char*)&first) +
                               (long long)offsetof(RaceHistory, place_by_year);
    for (int k = 0; k < n; ++k) {
        int id;
        if (platform_read_at(f, &id, (int)sizeof id, HS_SNAPSHOT_SCHOOL_IDS_AT + 4LL * k) != 0 || id < 0 ||
            id >= NUM_HIGH_SCHOOLS)
            return 0;
        const int place = saved_place(id, due);
        if (!file_ints_equal(f, place_at + (long long)sizeof(HighSchool) * k, 0, 1, &place))
            return 0;
    }
    return 1;
}

int read_hs_race_snapshot(const char* path, int kind, int n, const HsEdition& due)
{
    n = n < 0 ? 0 : n > HS_RACE_MAX_TEAMS ? HS_RACE_MAX_TEAMS : n;
    FILE* f = platform_open_file(path, "rb");
    if (!f)
        return HS_SNAPSHOT_REFUSED;
    // The checks below read words all through the file, which is then read
    // whole: the disk is asked for all of it at once, in order.
    platform_read_whole_ahead(f);
    // The size and the numbers that index tables are checked before any copy
    // changes: the header, every pool and school number the copies keep (they
    // are saved with the game), the grade and school of the field's runners,
    // and the places and times that positions and texts are computed from.
    long long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    const long long runner_at = HS_SNAPSHOT_RUNNERS_AT, stride = sizeof(HighSchoolRunner);
    const int field = HS_RUNNERS_PER_SCHOOL * n;
    platform_window_reads(f);
    int ok = size == HS_SNAPSHOT_SIZE && snapshot_header_in_range(f, 1) &&
             file_ints_in_range(f, HS_SNAPSHOT_RUNNER_IDS_AT, 4, HS_RACE_MAX_RUNNERS, 0, HS_RUNNERS - 1) &&
             file_ints_in_range(f, HS_SNAPSHOT_SCHOOL_IDS_AT, 4, HS_RACE_MAX_TEAMS, 0, NUM_HIGH_SCHOOLS - 1) &&
             file_ints_in_range(f, runner_at + offsetof(HighSchoolRunner, grade), stride, field, 1, HS_GRADES) &&
             file_ints_in_range(f, runner_at + offsetof(HighSchoolRunner, school), stride, field, 0, NUM_HIGH_SCHOOLS - 1) &&
             field_numbers_in_range(f, field, n, kind);
    const int holds = ok && snapshot_holds_edition(f, n, due);
    platform_window_reads(nullptr);
    if (!ok || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return HS_SNAPSHOT_REFUSED;
    }
    if (!holds) {
        std::fclose(f);
        return HS_SNAPSHOT_OTHER_EDITION;
    }
    const FileBlock blocks[12] = {
        {&last_race_year, 4},
        {&last_race_leg_count, 4},
        {last_race_course_slopes, sizeof last_race_course_slopes},
        {last_race_leg_length, sizeof last_race_leg_length},
        {&last_race_temperature, 4},
        {&last_race_wind, 4},
        {hs_race_runners, sizeof hs_race_runners},
        {hs_race_schools, sizeof hs_race_schools},
        {last_race_hs_runner_ids, sizeof last_race_hs_runner_ids},
        {last_race_hs_school_ids, sizeof last_race_hs_school_ids},
        {&last_race_course_record_broken, 4},
        {last_race_leg_record_broken, sizeof last_race_leg_record_broken},
    };
    for (const FileBlock& b : blocks)
        ok = ok && std::fread((void*)b.data, 1, b.size, f) == b.size;
    std::fclose(f);
    end_hs_runner_texts(hs_race_runners, HS_RACE_MAX_RUNNERS);
    hold_shown_hs_runner_numbers(hs_race_runners, HS_RACE_MAX_RUNNERS);
    end_high_school_texts(hs_race_schools, HS_RACE_MAX_TEAMS);
    hold_shown_high_school_numbers(hs_race_schools, HS_RACE_MAX_TEAMS);
    if (!ok) {
        // Read in part: no course to browse.
        last_race_leg_count = 0;
        return HS_SNAPSHOT_EMPTIED;
    }
    return HS_SNAPSHOT_LOADED;
}
