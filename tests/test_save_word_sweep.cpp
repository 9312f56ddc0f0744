// Every word of one record of each table of the save set, damaged in the
// files with INT_MIN in one copy and INT_MAX in the other (NaN and -1e300 for
// a double), goes through the real load: either both copies are refused, or
// both load and every screen that draws the record draws the very same
// frames, and the turn after writes neither value into the save set or the
// yearbooks. No field is named: the words are taken from the record's size
// and its runs of doubles. The settings files are swept the same way through
// their reader. The fast run takes a seeded sample of the words and runs the
// turn on a few of them; KORI_SWEEP_ALL=1 takes every word and runs the turn
// on each.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/save_game.h"
#include "core/settings.h"
#include "platform/internal.h"
#include "records/records_screen.h"
#include "season/news_screen.h"
#include "season/recruit_cards.h"
#include "season/turn.h"
#include "team/ability_editor.h"
#include "team/hs_roster.h"
#include "team/player_screen.h"
#include "team/school_screen.h"
#include "team/univ_roster.h"
#include "tests/frame_check.h"
#include "tests/loadable_world.h"
#include "tests/season_fixture.h"
#include "tests/team_fixture.h"
#include "tests/word_sweep.h"

namespace fs = std::filesystem;

// The record's school and runner shown on every screen that draws them.
static int univ_runner, hs_runner;

// Every screen that draws a runner, a school or the facilities of the
// player's teams, hashed together.
static uint64_t draw_screens()
{
    uint64_t h = 1469598103934665603ULL;
    game_mode = GAME_MODE_PLAYING;
    load_script("wait 100000\n");
    shown_university = player_university;
    shown_high_school = player_high_school;
    shown_university_runner = univ_runner;
    shown_high_school_runner = hs_runner;
    for (int kind = 0; kind < 2; ++kind) {
        player_screen_kind = kind;
        draw_player_screen();
        h = frame_hash(h);
        for (int view = 0; view < 2; ++view) {
            school_screen_kind = kind;
            school_screen_view = view;
            draw_school_screen();
            h = frame_hash(h);
        }
    }
    draw_hs_roster(player_high_school);
    h = frame_hash(h);
    ClearDrawScreen();
    draw_univ_roster(player_university);
    h = frame_hash(h);
    draw_hs_runner_card();
    h = frame_hash(h);
    draw_hs_school_card();
    h = frame_hash(h);
    ClearDrawScreen();
    draw_league_final_table();
    h = frame_hash(h);
    for (int kind = 0; kind < 2; ++kind)
        for (int category : {0, 3, 11, 23}) {
            records_screen_kind = kind;
            records_screen_category = category;
            records_hs_grade_filter = records_univ_grade_filter = 0;
            draw_records_screen();
            h = frame_hash(h);
        }
    load_script("click 20 15\n");
    univ_ability_editor_loop();
    h = frame_hash(h);
    load_script("click 20 15\n");
    hs_ability_editor_loop();
    h = frame_hash(h);
    game_mode = GAME_MODE_PLAYING;
    return h;
}

// Where a file of the save set holds a record's word: file and offset.
struct Place {
    std::string file;
    long offset;
};

static Place place_of(const void* record)
{
    int file;
    long offset;
    CHECK_EQ(locate_saved_field(record, &file, &offset), 0);
    return {save_set_file_name(file), offset};
}

static bool write_at(const Place& p, long at, const void* bytes, size_t n)
{
    drop_set_record();
    FILE* f = std::fopen(p.file.c_str(), "r+b");
    if (!f)
        return false;
    bool ok = std::fseek(f, p.offset + at, SEEK_SET) == 0 && std::fwrite(bytes, 1, n, f) == n;
    return std::fclose(f) == 0 && ok;
}

static std::string read_at(const Place& p, size_t n)
{
    std::string out(n, '\0');
    FILE* f = std::fopen(p.file.c_str(), "rb");
    if (!f)
        return "";
    size_t got = std::fseek(f, p.offset, SEEK_SET) == 0 ? std::fread(&out[0], 1, n, f) : 0;
    std::fclose(f);
    out.resize(got);
    return out;
}

// The history and yearbook files under data/tenki and data/kako with their
// sizes: what the turn appends to them is what it wrote.
static std::map<std::string, uintmax_t> text_file_sizes()
{
    std::map<std::string, uintmax_t> sizes;
    for (const char* dir : {"data/tenki", "data/kako"}) {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_regular_file())
                sizes[e.path().string()] = e.file_size();
    }
    return sizes;
}

// Whether what the turn wrote into those files (appended, or a file written
// anew) holds a damage value.
static bool damage_in_written_texts(fs::file_time_type since, const std::map<std::string, uintmax_t>& before)
{
    for (const char* dir : {"data/tenki", "data/kako"}) {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
            if (!e.is_regular_file() || e.last_write_time() < since)
                continue;
            std::string text = read_text(e.path().string());
            auto it = before.find(e.path().string());
            size_t from = it != before.end() && it->second < text.size() ? (size_t)it->second : 0;
            long at = sweep_damage_in_text(text.substr(from));
            if (at >= 0) {
                std::printf("  %s holds a damage value at %zu\n", e.path().c_str(), from + (size_t)at);
                return true;
            }
        }
    }
    return false;
}

// A record swept: its name, where the set holds it, its size and all its
// words (to search what is written afterwards).
struct SweptRecord {
    const char* what;
    const void* memory;
    Place place;
    size_t size;
    std::vector<SweepWord> all;
    std::vector<SweepText> texts;   // kept as read after their ends
};

// One word of one record to damage.
struct Hit {
    const SweptRecord* record;
    SweepWord word;
};

struct Outcome {
    int loaded;
    uint64_t frames;
    bool written_on;   // a file written after the turn holds a damage value
};

// One damaged copy: each hit's word in the files takes damage which, the set
// is loaded, the screens drawn and (with_turn) a turn run; what the turn
// wrote and what a save would write are searched for the damage.
static Outcome run_copy(const std::vector<Hit>& hits, int which, bool with_turn)
{
    std::vector<const SweptRecord*> records;
    for (const Hit& h : hits)
        if (std::find(records.begin(), records.end(), h.record) == records.end())
            records.push_back(h.record);
    std::vector<std::string> kept;
    for (const SweptRecord* r : records) {
        kept.push_back(read_at(r->place, r->size));
        std::string damaged = kept.back();
        for (const Hit& h : hits)
            if (h.record == r)
                sweep_poke(&damaged[0], h.word, which);
        CHECK(write_at(r->place, 0, damaged.data(), damaged.size()));
    }
    Outcome out{0, 0, false};
    int result = load_game_files(nullptr);
    CHECK(result == SAVE_OK || result == SAVE_FAILED);
    if (result == SAVE_OK) {
        out.loaded = 1;
        out.frames = draw_screens();
        if (with_turn) {
            fs::file_time_type since = fs::file_time_type::clock::now();
            const std::map<std::string, uintmax_t> before = text_file_sizes();
            platform_seed_rand(99);
            load_script("wait 100000\n");
            start_holiday(1, 4);
            game_mode = GAME_MODE_ADVANCE;
            advance_turn();
            CHECK(current_month == 4 && current_day == 15);
            CHECK(season_file_exists(("data/tenki/n_s_univ" + std::to_string(univ_runner) + ".dat").c_str()));
            CHECK(season_file_exists(("data/tenki/n_s_koukou" + std::to_string(hs_runner) + ".dat").c_str()));
            holiday_active = 0;
            // A save writes the tables' bytes as they are in memory; what
            // follows a text's end is kept as read, and no screen reads it.
            for (const SweptRecord* r : records)
                out.written_on |= sweep_damage_in_words(without_text_tails(std::string((const char*)r->memory, r->size),
                                                                           r->size, r->texts),
                                                        r->size, r->all) >= 0;
            out.written_on |= damage_in_written_texts(since, before);
        }
    }
    for (size_t i = 0; i < records.size(); ++i)
        CHECK(write_at(records[i]->place, 0, kept[i].data(), kept[i].size()));
    return out;
}

// A load reads the whole set (seconds): the words go in batches, each word
// of a batch damaged at once in both copies. A batch that both copies load
// alike, with nothing written on, holds every word of it; any other is split
// until each word stands alone (a word both copies refuse is alike too).
// Returns the words found unlike.
static int sweep_batch(const std::vector<Hit>& hits, bool with_turn)
{
    Outcome a = run_copy(hits, 0, with_turn);
    Outcome b = run_copy(hits, 1, with_turn);
    bool alike = a.loaded == b.loaded && a.frames == b.frames && !a.written_on && !b.written_on;
    if (alike && (a.loaded || hits.size() == 1))
        return 0;
    if (hits.size() == 1) {
        const SweepWord& w = hits[0].word;
        std::printf("%s word %zu%s: %s\n", hits[0].record->what, w.offset, w.is_double ? " (double)" : "",
                    a.loaded != b.loaded           ? "one copy refused, the other loaded"
                    : a.written_on || b.written_on ? "written on after a turn"
                                                   : "frames differ");
        return 1;
    }
    size_t half = hits.size() / 2;
    return sweep_batch({hits.begin(), hits.begin() + (long)half}, with_turn) +
           sweep_batch({hits.begin() + (long)half, hits.end()}, with_turn);
}

static std::vector<SweptRecord> swept;   // reserved: the hits point into it
static std::vector<Hit> all_hits;

// written_both: ints at whose offsets the game itself writes INT_MIN and
// INT_MAX alike (two copies then rightly draw apart); they are left out.
template <class T>
static void sweep_record(const char* what, const T* record, std::initializer_list<SweepDoubles> doubles,
                         std::initializer_list<SweepText> texts, int sample, unsigned seed,
                         std::initializer_list<size_t> written_both = {})
{
    auto left_out = [&](const SweepWord& w) {
        return std::find(written_both.begin(), written_both.end(), w.offset) != written_both.end();
    };
    std::vector<SweepWord> all = sweep_words(sizeof(T), doubles, 0, 0);
    all.erase(std::remove_if(all.begin(), all.end(), left_out), all.end());
    swept.push_back({what, record, place_of(record), sizeof(T), all, texts});
    for (const SweepWord& w : sweep_words(sizeof(T), doubles, sample, seed))
        if (!left_out(w))
            all_hits.push_back({&swept.back(), w});
}

#define DOUBLES(T, f, n) SweepDoubles{offsetof(T, f), n}
// A text field; a char[n][NAME_LEN] array of names; one name in each of
// three sub-records.
#define TEXT(T, f) SweepText{offsetof(T, f), sizeof(((T*)nullptr)->f)}
#define NAMES(T, f) SweepText{offsetof(T, f), NAME_LEN, sizeof(((T*)nullptr)->f) / NAME_LEN}
#define EACH_NAME(T, a, f) SweepText{offsetof(T, a[0].f), NAME_LEN, 3, sizeof(((T*)nullptr)->a[0])}
#define AREA_TEXTS(T)                                                                                           \
    TEXT(T, name), NAMES(T, spare_names), NAMES(T, team_best_school), NAMES(T, national_leg_records.holder),    \
        NAMES(T, national_leg_records.holder_school), NAMES(T, spring_leg_records.holder),                      \
        NAMES(T, spring_leg_records.holder_school), NAMES(T, qualifier_leg_records.holder),                     \
        NAMES(T, qualifier_leg_records.holder_school), EACH_NAME(T, track_records, holder),                     \
        EACH_NAME(T, track_records, holder_school)

static void sweep_save_set(int sample)
{
    swept.reserve(16);
    using UR = UniversityRunner;
    using HR = HighSchoolRunner;
    sweep_record("UniversityRunner", &university_runners[univ_runner],
                 {DOUBLES(UR, curve_a, 2), DOUBLES(UR, leg_base_speed, 3), DOUBLES(UR, fatigue_debt, 1),
                  DOUBLES(UR, new_year_leg_time, 4), DOUBLES(UR, october_leg_time, 4),
                  DOUBLES(UR, november_leg_time, 4), DOUBLES(UR, new_year_qualifier_time, 4),
                  DOUBLES(UR, november_qualifier_time, 4), DOUBLES(UR, student_half_time, 4),
                  DOUBLES(UR, league_5000_time, 4), DOUBLES(UR, league_10000_time, 4),
                  DOUBLES(UR, league_half_time, 4), DOUBLES(UR, meet_time, 1),
                  DOUBLES(UR, step_time, 4 * 4 * MAX_LEG_STEPS), DOUBLES(UR, base_running_power, 1)},
                 {TEXT(UR, name), TEXT(UR, memo)}, sample, 1);
    sweep_record("HighSchoolRunner", &high_school_runners[hs_runner],
                 {DOUBLES(HR, curve_a, 2), DOUBLES(HR, leg_base_speed, 3), DOUBLES(HR, early_push_debt, 1),
                  DOUBLES(HR, national_leg_time, 3), DOUBLES(HR, spring_leg_time, 3),
                  DOUBLES(HR, prefecture_leg_time, 3), DOUBLES(HR, regional_leg_time, 3),
                  DOUBLES(HR, national_meet5000_time, 3), DOUBLES(HR, national_meet1500_time, 3),
                  DOUBLES(HR, meet_time, 1), DOUBLES(HR, step_time, 3 * MAX_LEG_STEPS),
                  DOUBLES(HR, entry_1500, 4), DOUBLES(HR, base_running_power, 1)},
                 {TEXT(HR, name), TEXT(HR, memo)}, sample, 2);
    const size_t history = HISTORY_EDITIONS;
    sweep_record("University", &universities[player_university],
                 {DOUBLES(University, new_year_history.time_by_year, history),
                  DOUBLES(University, october_history.time_by_year, history),
                  DOUBLES(University, november_history.time_by_year, history),
                  DOUBLES(University, new_year_qualifier_history.time_by_year, history),
                  DOUBLES(University, november_qualifier_history.time_by_year, history),
                  DOUBLES(University, race_team_time, 1 + MAX_LEGS * MAX_LEG_STEPS)},
                 {TEXT(University, name), NAMES(University, new_year_leg_records.holder),
                  NAMES(University, october_leg_records.holder), NAMES(University, november_leg_records.holder),
                  EACH_NAME(University, track_records, holder), EACH_NAME(University, freshman_track_records, holder),
                  NAMES(University, new_year_freshman_leg_records.holder),
                  NAMES(University, october_freshman_leg_records.holder),
                  NAMES(University, november_freshman_leg_records.holder)},
                 sample, 3,
                 // The funds run to either end of the int range between two
                 // settlements (camp days, reserves drawn, negotiations).
                 {offsetof(University, funds)});
    sweep_record("HighSchool", &high_schools[player_high_school],
                 {DOUBLES(HighSchool, national_history.time_by_year, history),
                  DOUBLES(HighSchool, spring_history.time_by_year, history),
                  DOUBLES(HighSchool, prefecture_history.time_by_year, history),
                  DOUBLES(HighSchool, regional_history.time_by_year, history),
                  DOUBLES(HighSchool, track_records[0].time, 1), DOUBLES(HighSchool, track_records[1].time, 1),
                  DOUBLES(HighSchool, track_records[2].time, 1),
                  DOUBLES(HighSchool, race_team_time, 1 + MAX_LEGS * MAX_LEG_STEPS)},
                 {TEXT(HighSchool, name), NAMES(HighSchool, national_leg_records.holder),
                  NAMES(HighSchool, spring_leg_records.holder), NAMES(HighSchool, prefecture_leg_records.holder),
                  NAMES(HighSchool, regional_leg_records.holder), EACH_NAME(HighSchool, track_records, holder)},
                 sample, 4);
    sweep_record("FacilityDef", &facility_defs[0], {},
                 {TEXT(FacilityDef, name), {offsetof(FacilityDef, description), FACILITY_NAME_LEN, 3}}, sample, 5);
    const int prefecture = high_schools[player_high_school].prefecture;
    sweep_record("Prefecture", &prefectures[prefecture],
                 {DOUBLES(Prefecture, spare_times, AREA_SPARES), DOUBLES(Prefecture, track_records[0].time, 1),
                  DOUBLES(Prefecture, track_records[1].time, 1), DOUBLES(Prefecture, track_records[2].time, 1)},
                 {AREA_TEXTS(Prefecture)}, sample, 6);
    sweep_record("Region", &regions[prefectures[prefecture].region],
                 {DOUBLES(Region, spare_times, AREA_SPARES), DOUBLES(Region, track_records[0].time, 1),
                  DOUBLES(Region, track_records[1].time, 1), DOUBLES(Region, track_records[2].time, 1)},
                 {AREA_TEXTS(Region)}, sample, 7);
    sweep_record("HsRecordBook", &hs_record_book,
                 {DOUBLES(HsRecordBook, track5000_top10.time, TOP10), DOUBLES(HsRecordBook, track1500_top10.time, TOP10),
                  DOUBLES(HsRecordBook, track10000_top10.time, TOP10)},
                 {NAMES(HsRecordBook, track5000_top10.runner), NAMES(HsRecordBook, track5000_top10.school),
                  NAMES(HsRecordBook, track1500_top10.runner), NAMES(HsRecordBook, track1500_top10.school),
                  NAMES(HsRecordBook, track10000_top10.runner), NAMES(HsRecordBook, track10000_top10.school),
                  NAMES(HsRecordBook, national_leg_top10.name), NAMES(HsRecordBook, national_leg_top10.school),
                  NAMES(HsRecordBook, spring_leg_top10.name), NAMES(HsRecordBook, spring_leg_top10.school),
                  TEXT(HsRecordBook, national_race_record.team), TEXT(HsRecordBook, spring_race_record.team)},
                 sample, 8);
    // The fast run damages its sample of every record in one batch, with a
    // turn; the long run each record's words in batches of its own.
    int unlike = 0;
    if (!sweep_all_words()) {
        unlike = sweep_batch(all_hits, true);
    } else {
        const size_t batch = 256;
        for (size_t i = 0; i < all_hits.size(); i += batch)
            unlike += sweep_batch(
                {all_hits.begin() + (long)i, all_hits.begin() + (long)std::min(all_hits.size(), i + batch)}, true);
    }
    std::printf("%zu words of %zu records, %d unlike\n", all_hits.size(), swept.size(), unlike);
    CHECK_EQ(unlike, 0);
}

// The words of the settings files that take any int: the 名将 value, the
// 能力表示 switch and the BL entries after the four the race reads.
struct AnyIntWords {
    int file;
    size_t first, end;   // byte offsets
};
static const AnyIntWords any_int_words[] = {
    {SETTINGS_MEISHOU, 0, 4},
    {SETTINGS_SOURYOKUHYOJI, 0, 4},
    {SETTINGS_BL, 16, 400},
};

static bool takes_any_int(int file, size_t offset)
{
    for (const AnyIntWords& a : any_int_words)
        if (a.file == file && offset >= a.first && offset < a.end)
            return true;
    return false;
}

// The settings files: each word of each file damaged alike, the file read
// again by its reader. The two copies must leave the very same values (so
// every screen draws alike), and writing them again must not write either
// damage value; a word that takes any int is kept as the file holds it.
static void sweep_settings(int sample)
{
    for (int file = 0; file < SETTINGS_FILE_COUNT; ++file) {
        const char* path = settings_file_path(file);
        read_or_create_settings_file(file);
        std::string kept = read_text(path);
        std::vector<SweepWord> words = sweep_words(kept.size(), {}, sample, 10 + file);
        if (file == SETTINGS_BL)   // always one unread BL entry among the sample
            words.push_back(SweepWord{396, false});
        int unlike = 0;
        for (const SweepWord& w : words) {
            std::string values[2], damaged[2];
            for (int which = 0; which < 2; ++which) {
                damaged[which] = kept;
                sweep_poke(&damaged[which][0], w, which);
                write_text(path, damaged[which]);
                read_or_create_settings_file(file);
                // What the reader left, as the file would be written again.
                write_settings_file(file);
                values[which] = read_text(path);
            }
            if (takes_any_int(file, w.offset)) {
                if (values[0] != damaged[0] || values[1] != damaged[1]) {
                    std::printf("%s word %zu: any int not kept\n", path, w.offset);
                    ++unlike;
                }
            } else if (values[0] != values[1] || sweep_damage_in_records(values[0], 4) >= 0) {
                std::printf("%s word %zu: read unlike or kept\n", path, w.offset);
                ++unlike;
            }
        }
        CHECK_EQ(unlike, 0);
        write_text(path, kept);
        read_or_create_settings_file(file);
    }
}

// The example of the yearbooks: a university runner of the player at a
// limit-break count of INT_MAX and a 5000 m best of INT_MIN, a high-school
// runner at INT_MAX breaks; after the turn their yearbooks hold what the
// game writes for none (no break line, "999分00秒").
static void test_yearbook_example()
{
    const Place u = place_of(&university_runners[univ_runner]);
    const Place h = place_of(&high_school_runners[hs_runner]);
    const int max = INT_MAX, min = INT_MIN;
    const std::string u_kept = read_at(u, sizeof(UniversityRunner)), h_kept = read_at(h, sizeof(HighSchoolRunner));
    CHECK(write_at(u, offsetof(UniversityRunner, limit_breaks), &max, 4));
    CHECK(write_at(u, offsetof(UniversityRunner, best_5000), &min, 4));
    CHECK(write_at(h, offsetof(HighSchoolRunner, limit_breaks), &max, 4));
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    load_script("wait 100000\n");
    start_holiday(1, 4);
    game_mode = GAME_MODE_ADVANCE;
    advance_turn();
    holiday_active = 0;
    std::string univ = read_text("data/tenki/n_s_univ" + std::to_string(univ_runner) + ".dat");
    std::string hs = read_text("data/tenki/n_s_koukou" + std::to_string(hs_runner) + ".dat");
    CHECK_EQ(sweep_damage_in_text(univ), -1);
    CHECK_EQ(sweep_damage_in_text(hs), -1);
    CHECK(univ.find("best5\x90\xe7" "999\x95\xaa" "00\x95\x62") != std::string::npos);   // best5千999分00秒
    CHECK(write_at(u, 0, u_kept.data(), u_kept.size()));
    CHECK(write_at(h, 0, h_kept.data(), h_kept.size()));
}

// Words the load holds draw as the game's own "none" for them: a count the
// game adds one to from 0, a season's wins and appearances, an entry mark
// (0 entered, -1 not). A copy with each word damaged and a copy with each
// word at its "none" load and draw the very same frames.
static void test_held_words_draw_none()
{
    struct Held {
        Place record;
        size_t offset;
        int damage, none;
    };
    const Place u = place_of(&university_runners[univ_runner]);
    const Place h = place_of(&high_school_runners[hs_runner]);
    const Place s = place_of(&universities[player_university]);
    const int grade = university_runners[univ_runner].grade - 1;
    const Held held[] = {
        {u, offsetof(UniversityRunner, limit_breaks), INT_MIN, 0},
        {u, offsetof(UniversityRunner, limit_hits), INT_MAX, 0},
        {u, offsetof(UniversityRunner, growth_steps), -1, 0},
        {u, offsetof(UniversityRunner, new_year_qualifier_entry) + 4 * grade, 1, -1},
        {u, offsetof(UniversityRunner, november_qualifier_entry) + 4 * grade, INT_MAX, -1},
        {u, offsetof(UniversityRunner, student_half_entry) + 4 * grade, INT_MIN, -1},
        {h, offsetof(HighSchoolRunner, limit_breaks), INT_MIN, 0},
        {h, offsetof(HighSchoolRunner, growth_steps), -1, 0},
        {h, offsetof(HighSchoolRunner, joint_practice_growths), INT_MIN, 0},
        {s, offsetof(University, ekiden_summary[1][SUMMARY_WINS]), INT_MIN, 0},
        {s, offsetof(University, ekiden_summary[1][SUMMARY_APPEARANCES]), -1, 0},
    };
    const std::string u_kept = read_at(u, sizeof(UniversityRunner)), h_kept = read_at(h, sizeof(HighSchoolRunner));
    const std::string s_kept = read_at(s, sizeof(University));
    uint64_t frames[2];
    for (int copy = 0; copy < 2; ++copy) {
        for (const Held& w : held)
            CHECK(write_at(w.record, (long)w.offset, copy ? &w.none : &w.damage, 4));
        CHECK_EQ(load_game_files(nullptr), SAVE_OK);
        frames[copy] = draw_screens();
    }
    CHECK(frames[0] == frames[1]);
    CHECK(write_at(u, 0, u_kept.data(), u_kept.size()));
    CHECK(write_at(h, 0, h_kept.data(), h_kept.size()));
    CHECK(write_at(s, 0, s_kept.data(), s_kept.size()));
}

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // the long run reports as it goes
    std::string root = enter_season_world(57);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].university == player_university) {
            univ_runner = i;
            break;
        }
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (high_school_runners[i].school == player_high_school) {
            hs_runner = i;
            break;
        }
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    test_yearbook_example();
    test_held_words_draw_none();
    sweep_settings(4);
    sweep_save_set(4);
    leave_season_world(root);
    return check_summary();
}
