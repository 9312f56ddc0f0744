// History files of the university races under data/kako/: the record
// comparison (hikakukiroku.dat and its pre-race copy), the time analysis
// (eikyou.dat, eikyou2.dat), the race snapshot (last.dat) with its one reader,
// the winners list (rekidaiyuushou.dat), and the fame tables of the races.
//
// All files are raw little-endian dumps without header. Whole files are
// written through write_file_blocks (a failed write keeps the old file);
// readers tell a file's form by its size and refuse any other size.
#pragma once

#include <cstddef>
#include <cstdio>

#include "core/tables.h"
#include "core/world.h"
#include "race/snapshot_header.h"
#include "race/univ_race.h"

// ---- record comparison (hikakukiroku.dat, 96,697 bytes) ------------------------

// The leg-record holders' and the race-record team's step durations that the
// live view compares the running race with.
extern double leg_record_splits[MAX_LEGS][MAX_LEG_STEPS];
extern int leg_record_split_years[MAX_LEGS];
extern char leg_record_split_holders[MAX_LEGS][NAME_LEN];
extern char leg_record_split_teams[MAX_LEGS][NAME_LEN];
extern int leg_record_split_grades[MAX_LEGS];
extern double race_record_splits[MAX_LEGS][MAX_LEG_STEPS];
extern int race_record_split_year;
extern char race_record_split_team[NAME_LEN];

// The file image of the eight globals, in their order, without padding.
#pragma pack(push, 1)
struct RecordComparison {
    double leg_record_splits[MAX_LEGS][MAX_LEG_STEPS];
    int leg_record_split_years[MAX_LEGS];
    char leg_record_split_holders[MAX_LEGS][NAME_LEN];
    char leg_record_split_teams[MAX_LEGS][NAME_LEN];
    int leg_record_split_grades[MAX_LEGS];
    double race_record_splits[MAX_LEGS][MAX_LEG_STEPS];
    int race_record_split_year;
    char race_record_split_team[NAME_LEN];
};
#pragma pack(pop)
static_assert(sizeof(RecordComparison) == 96697, "RecordComparison size");
static_assert(offsetof(RecordComparison, leg_record_split_years) == 48000, "RecordComparison.leg_record_split_years");
static_assert(offsetof(RecordComparison, leg_record_split_holders) == 48080, "RecordComparison.leg_record_split_holders");
static_assert(offsetof(RecordComparison, leg_record_split_teams) == 48340, "RecordComparison.leg_record_split_teams");
static_assert(offsetof(RecordComparison, leg_record_split_grades) == 48600, "RecordComparison.leg_record_split_grades");
static_assert(offsetof(RecordComparison, race_record_splits) == 48680, "RecordComparison.race_record_splits");
static_assert(offsetof(RecordComparison, race_record_split_year) == 96680, "RecordComparison.race_record_split_year");
static_assert(offsetof(RecordComparison, race_record_split_team) == 96684, "RecordComparison.race_record_split_team");

// Race start: clears the globals, reads file (hikakukiroku.dat) when it is
// there, keeps the result in memory as the pre-race copy and writes it to
// last_file (hikakukiroku_last.dat). A race without its file therefore starts
// from empty rows, never from another race's records. From here to the
// restore the globals are this race's records: a new record changes them and
// writes them to file, never reading file first (after a refused write it
// holds older records than the globals).
void copy_record_comparison(const char* file, const char* last_file);

// Reads a whole 96,697-byte file into the globals: 1 when read; 0 when it is
// missing, has another size or cannot be read (the globals keep their
// contents). A record (a leg's, or the race's) with a step duration no race
// gives (race_times_in_range) is read as a record not set yet (year 0: no
// record line draws it); the others are read as written, years and grades
// too (a record line draws one no game writes as dashes).
int read_record_comparison(const char* file);

// Writes the globals to file: 0 on success, -1 on failure (old file kept).
int write_record_comparison(const char* file);

// After the race: the records as they stood before it, from the pre-race
// copy taken at its start. last_file, when it does not hold that copy (its
// write at the start was refused: it then holds an earlier race's), is
// written again.
void restore_record_comparison(const char* last_file);

// ---- winners (rekidaiyuushou.dat, 25-byte records) -----------------------------

#pragma pack(push, 1)
struct WinnerRecord {
    int edition_year;
    char winner[NAME_LEN];
    double team_time;
};
#pragma pack(pop)
static_assert(sizeof(WinnerRecord) == 25, "WinnerRecord size");
static_assert(offsetof(WinnerRecord, winner) == 4 && offsetof(WinnerRecord, team_time) == 17, "WinnerRecord offsets");

// Appends this edition's winner (the first university in number order with
// place 0 in history) as one whole record. An edition that nobody won (no
// field) appends nothing. 0 on success or nothing to write, -1 on failure.
int append_winner_record(const char* path, RaceHistory University::*history);
// Appends one whole record of this edition's winner, name and team time.
int append_winner(const char* path, const char* name, double team_time);

// ---- race snapshot (last.dat) --------------------------------------------------

enum {
    SNAPSHOT_UNIVERSITIES_SIZE = (int)sizeof(University) * NUM_UNIVERSITIES,
    SNAPSHOT_FLAGS_SIZE = 4 + 4 * MAX_LEGS,
};

// One race's snapshot file and the runner arrays its compact form selects by.
struct UnivSnapshotFile {
    int race_code;                                 // 1, 10, 11, 101, 111; 0 = student half
    const char* path;
    const char* read_failure;                      // message when it cannot be loaded
    int (UniversityRunner::*entry)[UNIV_GRADES];   // -1 = not in this race
    int (UniversityRunner::*place)[UNIV_GRADES];
    int compact_count;                             // N: runners of the compact form
    UniversityRunner* buffer;                      // N records
    int always_full;                               // 1: the full form whatever the setting
    int track;                                     // 1: run on the track, no course (0 legs)
    int event_kind;                                // SeasonEventKind: the edition due
    RaceHistory University::*history;              // the places the save keeps; null: none
    const char* title;                             // "10月駅伝": the race in messages
    int title_year_offset;                         // its name's year over the year it ran (1: the
                                                   // New Year qualifier, named by its New Year)
};

// The five races that previous-race viewers load by race code, and the half.
extern const UnivSnapshotFile univ_snapshot_files[5];
extern const UnivSnapshotFile student_half_snapshot;

// The file of a race code; null for any other code.
const UnivSnapshotFile* univ_snapshot_file(int race_code);
const char* previous_univ_race_file(int race_code);

// Sizes of the two forms.
long long snapshot_size(int runner_count);
inline long long snapshot_full_size() { return snapshot_size(UNIV_RUNNERS); }

// Writes the snapshot of the race just run, with the course as loaded for it,
// or, for the race on the track, no course (0 legs, slopes and lengths 0,
// whatever course an earlier race left loaded). The compact form (chosen by
// compact_race_snapshot) holds the N slots in pool order of the runners with
// an entry, blank records after them; a field with more than N entrants is
// written in the full form. 0 on success, -1 on failure (old file kept).
int write_last_race_snapshot(const UnivSnapshotFile& file);

enum SnapshotStatus {
    SNAPSHOT_LOADED = 0,
    SNAPSHOT_MISSING = 1,     // no file
    SNAPSHOT_REFUSED = 2,     // a size of neither form, a word out of range, or a failed read
    SNAPSHOT_OTHER_EDITION = 3,   // whole, but not the edition due (or not this play's)
};

// Reads a snapshot into the previous-race copies (last_race_*), the form told
// by the file's size. Compact slots past the entrants hold blank records.
// Never draws. Before anything is copied, the words that index tables are
// read from the file: the year (1..MAX_SAVED_YEAR), the leg count (1..20;
// 0..20 for the race on the track, whose older files carry another course),
// the leg lengths (0..300), the weather words (0..4), and each runner copy's
// grade (0..4, 0 = empty slot) and university; then the course slopes and the
// places and times that positions and texts are computed from (each runner
// copy's place and time in this race and his step times, at his grade, and
// his best times; each university copy's team time and step team times), in
// the ranges of core/race_numbers.h. A runner copy's results in the other
// races and at earlier grades and the university copies' race histories are
// not checked: they only describe the past, and the screens draw an
// impossible one as dashes. A missing file, one of
// neither size, or one with such a word out of range leaves the copies as
// they were, and so does a file of another edition: one whose year is not
// the edition due (latest_edition_year of the race) or, for a race whose
// places the save keeps, one whose universities' places in it are not the
// save's (another play of that season). A read that fails part way leaves
// them an empty race.
SnapshotStatus read_univ_snapshot(const UnivSnapshotFile& file);
// The same for the edition of a given year (the race just run: current_year).
SnapshotStatus read_univ_snapshot_of(const UnivSnapshotFile& file, int year);

// The message of a status other than SNAPSHOT_LOADED: the race's read
// failure, or for another edition that the record of the edition due is not
// there.
const char* univ_snapshot_message(const UnivSnapshotFile& file, SnapshotStatus status);

// read_univ_snapshot of a race code with that message and a key wait when
// it cannot be loaded: 1 when the copies hold the race, 0 otherwise.
// game_mode is left as it is (1 when the window went away).
int load_previous_univ_race(int race_code);
// The same for any snapshot file (the student half has no race code).
int load_univ_snapshot(const UnivSnapshotFile& file);

// All zero: grade 0, empty name. A blank slot of a snapshot is this record
// with -1 in the race's entry and place arrays at every grade.
extern const UniversityRunner blank_university_runner;
void make_blank_runner(UniversityRunner& r, const UnivSnapshotFile& file);

// ---- fame tables (data/meisei/*.txt) -------------------------------------------

// Reads a fame table into values[0..39] (all 0 first): line k holds the fame of
// place k, in the number tokens of core/tokens.h; a later value of a line
// replaces the earlier one. 0 when read, -1 when the file cannot be opened or
// read.
int read_fame_table(const char* path, int values[NUM_UNIVERSITIES]);

// Adds fame, saturating at the int range.
void add_fame(int& fame, int points);

// ---- chronicle helpers shared by the relay races --------------------------------

// The line of 43 stars that frames a yearbook result.
extern const char yearbook_stars[];
// A runner's race result in his yearbook: stars, the line, stars, the blank
// line (the line is cut to 100 bytes on a character boundary).
void append_race_yearbook(const char* path, const char* line);
// Entry i of a weather word table, entry 0 for an index outside 0..4.
const char* weather_word(const char (&words)[5][WEATHER_WORD_LEN], int i);
// Hours, minutes and seconds of a team time cut to whole seconds.
void team_hms(double time, int& h, int& m, int& s);

// ---- after-race steps of the university ekidens ------------------------------------

// Each university's target place as it stood for the New Year ekiden just run.
extern int last_new_year_target_place[NUM_UNIVERSITIES];
// Order of the universities by a partial time (keys in university_order_keys).
extern int university_split_order[NUM_UNIVERSITIES];

// The race's fame table, read when its course is loaded so that a missing
// table ends the race before any result is written: on failure the message,
// a key wait, game_mode 1 and 0. Award_univ_race_fame uses what it read.
int read_univ_race_fame_table(const UnivRaceDesc& race);
int univ_race_fame_table_read(const UnivRaceDesc& race);

// The race's eikyou.dat and eikyou2.dat. 0, or -1 when a write failed.
int write_race_analysis(const UnivRaceDesc& race);

// The whole after-race sequence after the last leg, in its order. 0 when a
// step ended the game (game_mode 1; nothing later ran), 1 otherwise.
int run_univ_after_race(const UnivRaceDesc& race);

// The steps of the sequence that are not the engine's.
enum { HISTORY_SHIFT = 1, HISTORY_ENTER = 2 };
void enter_univ_race_history(const UnivRaceDesc& race, int half);   // steps 1 and 3
void update_univ_ekiden_summary(const UnivRaceDesc& race);
void add_race_fatigue(const UnivRaceDesc& race);
void set_new_year_seeds(const UnivRaceDesc& race);
void set_november_seeds(const UnivRaceDesc& race);
void set_univ_target_places(const UnivRaceDesc& race);
int write_univ_race_yearbooks(const UnivRaceDesc& race);     // 0: game ended
// The history files the after-race sequence writes, told to the history's
// log first, in the step the sequence is (made by the caller): their
// records reach the disk with one sync.
void keep_univ_race_files_ahead(const UnivRaceDesc& race);
void award_univ_race_fame(const UnivRaceDesc& race);
int write_univ_race_chronicles(const UnivRaceDesc& race);    // 0: game ended
