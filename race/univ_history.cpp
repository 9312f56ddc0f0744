#include "race/univ_history.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/save_game.h"
#include "core/text.h"
#include "core/tokens.h"
#include "core/write_failure.h"
#include "platform/platform.h"
#include "race/edition.h"
#include "season/calendar.h"

// ---- record comparison ---------------------------------------------------------

double leg_record_splits[MAX_LEGS][MAX_LEG_STEPS];
int leg_record_split_years[MAX_LEGS];
char leg_record_split_holders[MAX_LEGS][NAME_LEN];
char leg_record_split_teams[MAX_LEGS][NAME_LEN];
int leg_record_split_grades[MAX_LEGS];
double race_record_splits[MAX_LEGS][MAX_LEG_STEPS];
int race_record_split_year;
char race_record_split_team[NAME_LEN];

static const FileBlock record_comparison_blocks[8] = {
    {leg_record_splits, sizeof leg_record_splits},
    {leg_record_split_years, sizeof leg_record_split_years},
    {leg_record_split_holders, sizeof leg_record_split_holders},
    {leg_record_split_teams, sizeof leg_record_split_teams},
    {leg_record_split_grades, sizeof leg_record_split_grades},
    {race_record_splits, sizeof race_record_splits},
    {&race_record_split_year, sizeof race_record_split_year},
    {race_record_split_team, sizeof race_record_split_team},
};

static RecordComparison pre_race_records;   // as copied at this race's start

static void image_to_globals(const RecordComparison& image)
{
    const unsigned char* p = (const unsigned char*)&image;
    for (const FileBlock& b : record_comparison_blocks) {
        std::memcpy((void*)b.data, p, b.size);
        p += b.size;
    }
}

// A record whose step durations hold a time no race gives (they are summed
// into the record lines and the live view's record markers) is lost alone:
// emptied as a record not set yet (durations 0, year 0, no names), while the
// file's other records are kept, compared with and written back. A year or
// grade is only shown: kept as read (the record lines draw one beyond any
// the game writes as dashes) and written back so.
static void empty_damaged_records(RecordComparison& image)
{
    static double splits[MAX_LEGS][MAX_LEG_STEPS];
    unsigned char* p = (unsigned char*)&image;
    const size_t legs_at = offsetof(RecordComparison, leg_record_splits);
    const size_t race_at = offsetof(RecordComparison, race_record_splits);
    std::memcpy(splits, p + legs_at, sizeof splits);
    for (int l = 0; l < MAX_LEGS; ++l) {
        if (!race_times_in_range(splits[l], MAX_LEG_STEPS)) {
            std::memset(splits[l], 0, sizeof splits[l]);
            image.leg_record_split_years[l] = 0;
            image.leg_record_split_grades[l] = 0;
            std::memset(image.leg_record_split_holders[l], 0, NAME_LEN);
            std::memset(image.leg_record_split_teams[l], 0, NAME_LEN);
        }
    }
    std::memcpy(p + legs_at, splits, sizeof splits);
    std::memcpy(splits, p + race_at, sizeof splits);
    if (!race_times_in_range(&splits[0][0], MAX_LEGS * MAX_LEG_STEPS)) {
        std::memset(p + race_at, 0, sizeof splits);
        image.race_record_split_year = 0;
        std::memset(image.race_record_split_team, 0, NAME_LEN);
    }
}

// The file as the globals would hold it: 1 when read whole.
static int read_comparison_image(const char* file, RecordComparison& image)
{
    if (read_file_exact(file, &image, sizeof image) != 0)
        return 0;
    empty_damaged_records(image);
    end_file_texts(&image.leg_record_split_holders[0][0], NAME_LEN, MAX_LEGS);
    end_file_texts(&image.leg_record_split_teams[0][0], NAME_LEN, MAX_LEGS);
    end_file_text(image.race_record_split_team, NAME_LEN);
    return 1;
}

int read_record_comparison(const char* file)
{
    static RecordComparison image;
    if (!read_comparison_image(file, image))
        return 0;
    image_to_globals(image);
    return 1;
}

int write_record_comparison(const char* file)
{
    return write_file_blocks(file, record_comparison_blocks, 8);
}

void copy_record_comparison(const char* file, const char* last_file)
{
    if (!read_comparison_image(file, pre_race_records))
        std::memset(&pre_race_records, 0, sizeof pre_race_records);
    image_to_globals(pre_race_records);
    write_record_comparison(last_file);
}

// The copy on disk is this race's pre-race copy or an older one, never a
// newer one: the records come back from memory.
void restore_record_comparison(const char* last_file)
{
    static RecordComparison on_disk;
    image_to_globals(pre_race_records);
    if (!read_comparison_image(last_file, on_disk) || std::memcmp(&on_disk, &pre_race_records, sizeof on_disk) != 0)
        write_record_comparison(last_file);
}

// ---- winners -------------------------------------------------------------------

int append_winner_record(const char* path, RaceHistory University::*history)
{
    int winner = -1;
    for (int u = 0; u < NUM_UNIVERSITIES && winner < 0; ++u)
        if ((universities[u].*history).place_by_year[0] == 0)
            winner = u;
    if (winner < 0)
        return 0;
    return append_winner(path, universities[winner].name, (universities[winner].*history).time_by_year[0]);
}

int append_winner(const char* path, const char* name, double team_time)
{
    WinnerRecord rec;
    std::memset(&rec, 0, sizeof rec);
    rec.edition_year = current_year;
    std::memcpy(rec.winner, name, NAME_LEN);
    rec.winner[NAME_LEN - 1] = 0;
    rec.team_time = team_time;

    FILE* f = open_record_append(path, (int)sizeof rec);
    if (!f)
        return -1;
    int err = std::fwrite(&rec, 1, sizeof rec, f) == sizeof rec ? 0 : failed_call_errno();
    if (std::fclose(f) != 0 && !err)
        err = failed_call_errno();
    int ok = !err;
    if (!ok)
        note_write_failure(path, err);
    return ok ? 0 : -1;
}

// ---- snapshot files ------------------------------------------------------------

const UnivSnapshotFile univ_snapshot_files[5] = {
    {1, "data/kako/ekiden01/last.dat", "data/kako/ekiden01/last.datの読み込みに失敗", &UniversityRunner::new_year_leg,
     &UniversityRunner::new_year_leg_place, RACE_RUNNERS_NEW_YEAR, race_runners_new_year, 0, 0, EVENT_NEW_YEAR_EKIDEN,
     &University::new_year_history, "正月駅伝", 0},
    {10, "data/kako/ekiden10/last.dat", "data/kako/ekiden10/last.datの読み込みに失敗", &UniversityRunner::october_leg,
     &UniversityRunner::october_leg_place, RACE_RUNNERS_OCTOBER, race_runners_october, 0, 0, EVENT_OCTOBER_EKIDEN,
     &University::october_history, "10月駅伝", 0},
    {11, "data/kako/ekiden11/last.dat", "data/kako/ekiden11/last.datの読み込みに失敗",
     &UniversityRunner::november_leg, &UniversityRunner::november_leg_place, RACE_RUNNERS_NOVEMBER,
     race_runners_november, 0, 0, EVENT_NOVEMBER_EKIDEN,
     &University::november_history, "11月駅伝", 0},
    {101, "data/kako/yosen01/last.dat", "data/kako/yosen01/last.datの読み込みに失敗",
     &UniversityRunner::new_year_qualifier_entry, &UniversityRunner::new_year_qualifier_place,
     RACE_RUNNERS_NEW_YEAR_QUALIFIER, race_runners_new_year_qualifier, 0, 0, EVENT_NEW_YEAR_QUALIFIER,
     &University::new_year_qualifier_history, "正月駅伝予選", 1},
    {111, "data/kako/yosen11/last.dat", "data/kako/yosen11/last.datの読み込みに失敗",
     &UniversityRunner::november_qualifier_entry, &UniversityRunner::november_qualifier_place,
     RACE_RUNNERS_NOVEMBER_QUALIFIER, race_runners_november_qualifier, 0, 1, EVENT_NOVEMBER_QUALIFIER,
     &University::november_qualifier_history, "11月駅伝予選", 0},
};

// The half has no compact buffer: it is always written whole.
const UnivSnapshotFile student_half_snapshot = {
    0, "data/kako/half03/last.dat", "data/kako/half03/last.datの読み込みに失敗", &UniversityRunner::student_half_entry,
    &UniversityRunner::student_half_place, 0, nullptr, 1, 0, EVENT_STUDENT_HALF, nullptr, "学生ハーフ", 0,
};

const UnivSnapshotFile* univ_snapshot_file(int race_code)
{
    for (const UnivSnapshotFile& f : univ_snapshot_files)
        if (f.race_code == race_code)
            return &f;
    return nullptr;
}

const char* previous_univ_race_file(int race_code)
{
    const UnivSnapshotFile* f = univ_snapshot_file(race_code);
    return f ? f->path : nullptr;
}

long long snapshot_size(int runner_count)
{
    return SNAPSHOT_HEADER_SIZE + (long long)runner_count * (long long)sizeof(UniversityRunner) +
           SNAPSHOT_UNIVERSITIES_SIZE + SNAPSHOT_FLAGS_SIZE;
}

const UniversityRunner blank_university_runner = {};

void make_blank_runner(UniversityRunner& r, const UnivSnapshotFile& file)
{
    std::memcpy(&r, &blank_university_runner, sizeof r);
    for (int g = 0; g < UNIV_GRADES; ++g) {
        (r.*file.entry)[g] = NO_PLACE;
        (r.*file.place)[g] = NO_PLACE;
    }
}

static int in_race(const UniversityRunner& r, const UnivSnapshotFile& file)
{
    return r.grade >= 1 && r.grade <= UNIV_GRADES && (r.*file.entry)[r.grade - 1] != NO_PLACE;
}

int write_last_race_snapshot(const UnivSnapshotFile& file)
{
    int full = file.always_full || compact_race_snapshot != 1 || !file.buffer;
    if (!full) {
        int n = 0;
        for (int i = 0; i < UNIV_RUNNERS; ++i)
            n += in_race(university_runners[i], file);
        full = n > file.compact_count;
    }
    if (!full) {
        int n = 0;
        for (int i = 0; i < UNIV_RUNNERS; ++i)
            if (in_race(university_runners[i], file))
                std::memcpy(&file.buffer[n++], &university_runners[i], sizeof(UniversityRunner));
        for (; n < file.compact_count; ++n)
            make_blank_runner(file.buffer[n], file);
    }
    // The track race has no course: it writes none rather than the one an
    // earlier race left loaded.
    static const int no_legs = 0, no_lengths[MAX_LEGS] = {};
    static const double no_slopes[MAX_LEGS][MAX_LEG_STEPS] = {};
    const FileBlock blocks[10] = {
        {&current_year, sizeof current_year},
        {file.track ? &no_legs : &course_leg_count, sizeof course_leg_count},
        {file.track ? no_slopes : course_slopes, sizeof course_slopes},
        {file.track ? no_lengths : course_leg_length, sizeof course_leg_length},
        {&current_temperature, sizeof current_temperature},
        {&current_wind, sizeof current_wind},
        {full ? (const void*)university_runners : (const void*)file.buffer,
         (full ? UNIV_RUNNERS : file.compact_count) * sizeof(UniversityRunner)},
        {universities, sizeof universities},
        {&course_record_broken, sizeof course_record_broken},
        {leg_record_broken, sizeof leg_record_broken},
    };
    return write_file_blocks(file.path, blocks, 10);
}

static void empty_previous_race(const UnivSnapshotFile& file)
{
    last_race_year = 0;
    last_race_leg_count = 0;
    std::memset(last_race_course_slopes, 0, sizeof last_race_course_slopes);
    std::memset(last_race_leg_length, 0, sizeof last_race_leg_length);
    last_race_temperature = 0;
    last_race_wind = 0;
    for (UniversityRunner& r : last_race_university_runners)
        make_blank_runner(r, file);
    std::memset(last_race_universities, 0, sizeof last_race_universities);
    last_race_course_record_broken = 0;
    std::memset(last_race_leg_record_broken, 0, sizeof last_race_leg_record_broken);
}

static int read_block(FILE* f, void* out, size_t size)
{
    return std::fread(out, 1, size, f) == size;
}

// The numbers of a runner copy that the viewers, tables and replays compute
// positions and texts from: his place and time in the race the snapshot
// holds and his step times, all at his grade, and his best times. Each is
// checked by its own offset and length: no check sees another field's bytes.
// His results in the other races and at earlier grades are copied from the
// save set and only describe the past: no screen of a snapshot computes with
// them, and they never refuse the file.
struct UnivRunnerResult {
    int race_code;
    long long place_at, time_at;
};
#define UNIV_RUNNER_RESULT(code, race)                                                                         \
    {code, FILE_FIELD_AT(UniversityRunner, race##_place), FILE_FIELD_AT(UniversityRunner, race##_time)}
static const UnivRunnerResult univ_runner_results[6] = {
    UNIV_RUNNER_RESULT(1, new_year_leg),         UNIV_RUNNER_RESULT(10, october_leg),
    UNIV_RUNNER_RESULT(11, november_leg),        UNIV_RUNNER_RESULT(101, new_year_qualifier),
    UNIV_RUNNER_RESULT(111, november_qualifier), UNIV_RUNNER_RESULT(0, student_half),
};
#undef UNIV_RUNNER_RESULT

static int runner_numbers_in_range(FILE* f, long long at, int race_code)
{
    const long long grade_at = at + FILE_FIELD_AT(UniversityRunner, grade);
    for (const UnivRunnerResult& race : univ_runner_results)
        if (race.race_code == race_code &&
            (!file_places_at_grade_in_range(f, at + race.place_at, 0, 1, grade_at, UNIV_GRADES) ||
             !file_times_at_grade_in_range(f, at + race.time_at, 0, 1, grade_at, UNIV_GRADES, 1)))
            return 0;
    const long long bests[3] = {FILE_FIELD_AT(UniversityRunner, best_5000), FILE_FIELD_AT(UniversityRunner, best_10000),
                                FILE_FIELD_AT(UniversityRunner, best_half)};
    for (long long best : bests)
        if (!file_ints_in_range(f, at + best, 0, 1, 0, (int)MAX_FILE_TIME))
            return 0;
    return file_times_at_grade_in_range(f, at + FILE_FIELD_AT(UniversityRunner, step_time), 0, 1, grade_at, UNIV_GRADES,
                                        MAX_LEG_STEPS);
}

// The header, each runner copy's grade (0 = an empty slot) and university,
// the numbers above of the runner copies, and each university copy's team
// time and step team times, which the positions are computed from. The
// copies' race histories only describe earlier editions: the screens draw
// an impossible one as dashes, and it never refuses the file. Every check of
// a copy is made before the next copy's: the checks walk the file once, in
// order, where a field checked through all the copies before the next field
// would walk the tables once for each field.
static int snapshot_in_range(FILE* f, int runners, const UnivSnapshotFile& file)
{
    if (!snapshot_header_in_range(f, file.track ? 0 : 1))
        return 0;
    const long long stride = sizeof(UniversityRunner);
    for (int i = 0; i < runners; ++i) {
        const long long at = SNAPSHOT_HEADER_SIZE + stride * i;
        if (!file_ints_in_range(f, at + offsetof(UniversityRunner, grade), 0, 1, 0, UNIV_GRADES) ||
            !file_ints_in_range(f, at + offsetof(UniversityRunner, university), 0, 1, 0, NUM_UNIVERSITIES - 1) ||
            !runner_numbers_in_range(f, at, file.race_code))
            return 0;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const long long at = SNAPSHOT_HEADER_SIZE + stride * runners + (long long)sizeof(University) * u;
        if (!file_times_in_range(f, at + FILE_FIELD_AT(University, race_team_time), 0, 1, 1) ||
            !file_times_in_range(f, at + FILE_FIELD_AT(University, step_team_time), 0, 1,
                                 FILE_FIELD_LEN(University, step_team_time, double)))
            return 0;
    }
    return 1;
}

// 1 when a whole snapshot holds the edition of year: its year, and for a race
// whose places the save keeps, every university's place in it (the copies
// are taken after the places are entered).
static int snapshot_holds_edition(FILE* f, int runners, const UnivSnapshotFile& file, int year)
{
    if (!file_ints_equal(f, 0, 0, 1, &year))
        return 0;
    if (!file.history)
        return 1;
    int places[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        places[u] = (universities[u].*file.history).place_by_year[0];
    const University& first = universities[0];
    const long long history_at = (const char*)&(first.*file.history) - (const char*)&first;
    const long long at = SNAPSHOT_HEADER_SIZE + (long long)sizeof(UniversityRunner) * runners + history_at +
                         (long long)offsetof(RaceHistory, place_by_year);
    return file_ints_equal(f, at, sizeof(University), NUM_UNIVERSITIES, places);
}

SnapshotStatus read_univ_snapshot(const UnivSnapshotFile& file)
{
    return read_univ_snapshot_of(file, latest_edition_year(file.event_kind, -1));
}

SnapshotStatus read_univ_snapshot_of(const UnivSnapshotFile& file, int year)
{
    FILE* f = platform_open_file(file.path, "rb");
    if (!f)
        return SNAPSHOT_MISSING;
    // The checks read words all through the file, which is then read whole:
    // the disk is asked for all of it at once, in order.
    platform_read_whole_ahead(f);
    long long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    int compact = !file.always_full && file.buffer && size == snapshot_size(file.compact_count);
    const int runners = compact ? file.compact_count : UNIV_RUNNERS;
    platform_window_reads(f);
    const int in_range = (compact || size == snapshot_full_size()) && snapshot_in_range(f, runners, file);
    const int holds = in_range && snapshot_holds_edition(f, runners, file, year);
    platform_window_reads(nullptr);
    if (!in_range || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return SNAPSHOT_REFUSED;
    }
    if (!holds) {
        std::fclose(f);
        return SNAPSHOT_OTHER_EDITION;
    }
    int ok = read_block(f, &last_race_year, sizeof last_race_year) &&
             read_block(f, &last_race_leg_count, sizeof last_race_leg_count) &&
             read_block(f, last_race_course_slopes, sizeof last_race_course_slopes) &&
             read_block(f, last_race_leg_length, sizeof last_race_leg_length) &&
             read_block(f, &last_race_temperature, sizeof last_race_temperature) &&
             read_block(f, &last_race_wind, sizeof last_race_wind);
    if (ok && compact) {
        ok = read_block(f, file.buffer, file.compact_count * sizeof(UniversityRunner));
        if (ok) {
            end_univ_runner_texts(file.buffer, file.compact_count);
            std::memcpy(last_race_university_runners, file.buffer, file.compact_count * sizeof(UniversityRunner));
            for (int i = file.compact_count; i < UNIV_RUNNERS; ++i)
                make_blank_runner(last_race_university_runners[i], file);
        }
    } else if (ok) {
        ok = read_block(f, last_race_university_runners, sizeof last_race_university_runners);
    }
    ok = ok && read_block(f, last_race_universities, sizeof last_race_universities) &&
         read_block(f, &last_race_course_record_broken, sizeof last_race_course_record_broken) &&
         read_block(f, last_race_leg_record_broken, sizeof last_race_leg_record_broken);
    std::fclose(f);
    if (!ok) {
        empty_previous_race(file);   // part of it may have been read
        return SNAPSHOT_REFUSED;
    }
    // The blanks after a compact snapshot's copies hold no text and no number
    // beyond its reach: only the copies are ended and held.
    const int copies = compact ? file.compact_count : UNIV_RUNNERS;
    end_univ_runner_texts(last_race_university_runners, copies);
    hold_shown_univ_runner_numbers(last_race_university_runners, copies);
    end_university_texts(last_race_universities, NUM_UNIVERSITIES);
    hold_shown_university_numbers(last_race_universities, NUM_UNIVERSITIES);
    return SNAPSHOT_LOADED;
}

int load_previous_univ_race(int race_code)
{
    const UnivSnapshotFile* file = univ_snapshot_file(race_code);
    return file ? load_univ_snapshot(*file) : 0;
}

const char* univ_snapshot_message(const UnivSnapshotFile& file, SnapshotStatus status)
{
    if (status == SNAPSHOT_OTHER_EDITION) {
        const int year = latest_edition_year(file.event_kind, -1);
        return missing_edition_text(year > 0 ? year + file.title_year_offset : 0, file.title);
    }
    return file.read_failure;
}

int load_univ_snapshot(const UnivSnapshotFile& file)
{
    const SnapshotStatus status = read_univ_snapshot(file);
    if (status == SNAPSHOT_LOADED)
        return 1;
    ClearDrawScreen();
    DrawStringToHandle(100, 100, univ_snapshot_message(file, status), GetColor(200, 200, 200), font_16);
    ScreenFlip();
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
    return 0;
}

// ---- fame tables ---------------------------------------------------------------

void add_fame(int& fame, int points)
{
    long long v = (long long)fame + points;
    fame = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

int read_fame_table(const char* path, int values[NUM_UNIVERSITIES])
{
    for (int i = 0; i < NUM_UNIVERSITIES; ++i)
        values[i] = 0;
    return read_line_values(path, values, sizeof values[0], NUM_UNIVERSITIES, LINE_LAST_VALUE);
}
