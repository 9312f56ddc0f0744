// Every word of one record of the history files that the game reads, shows
// and writes back or appends to, damaged in two copies (tests/word_sweep.h):
// the record comparison, the winners lists, the chronicles, the weather log
// and the graduates file (the high-school relays' record tables are swept
// with the other race history files). Both copies must draw the same frames
// on every screen that shows the record, and what the game writes afterwards
// (the rewritten record comparison, the appended records) may hold neither
// damage value. KORI_SWEEP_ALL=1 takes every word (the long test).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "hs_archive/hs_archive.h"
#include "menu/weather_log.h"
#include "menu/weather_viewer.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "race_view/univ_view.h"
#include "records/chronicle_viewer.h"
#include "records/records_screen.h"
#include "season/graduates.h"
#include "season/news_screen.h"
#include "season/weather.h"
#include "team/career_card.h"
#include "team/graduates_list.h"
#include "tests/check.h"
#include "tests/frame_check.h"
#include "tests/game_screen.h"
#include "tests/read_file.h"
#include "tests/record_lines.h"
#include "tests/team_fixture.h"
#include "tests/temp_runtime.h"
#include "tests/univ_race_fixture.h"
#include "tests/word_sweep.h"

static std::string bytes_of(const void* p, size_t n)
{
    return std::string((const char*)p, n);
}

// ---- record comparison ---------------------------------------------------------

static RecordComparison sound_comparison;

#define COMPARISON_DOUBLES                                                                                     \
    {{offsetof(RecordComparison, leg_record_splits), MAX_LEGS * MAX_LEG_STEPS},                                 \
     {offsetof(RecordComparison, race_record_splits), MAX_LEGS * MAX_LEG_STEPS}}

// The leg a word of the record belongs to (0 for the race record's year and team).
static int comparison_leg(size_t off)
{
    if (off < offsetof(RecordComparison, leg_record_split_years))
        return (int)(off / 8 / MAX_LEG_STEPS);
    if (off < offsetof(RecordComparison, leg_record_split_holders))
        return (int)((off - offsetof(RecordComparison, leg_record_split_years)) / 4);
    if (off < offsetof(RecordComparison, leg_record_split_teams))
        return (int)((off - offsetof(RecordComparison, leg_record_split_holders)) / NAME_LEN);
    if (off < offsetof(RecordComparison, leg_record_split_grades))
        return (int)((off - offsetof(RecordComparison, leg_record_split_teams)) / NAME_LEN);
    if (off < offsetof(RecordComparison, race_record_splits))
        return (int)((off - offsetof(RecordComparison, leg_record_split_grades)) / 4);
    if (off < offsetof(RecordComparison, race_record_split_year))
        return (int)((off - offsetof(RecordComparison, race_record_splits)) / 8 / MAX_LEG_STEPS);
    return 0;
}

// The R screen's record lines and the live view's record gap lines of leg 0
// and of the damaged word's leg, on a course of 20 legs of 300 steps, so that
// every step of the file is in a sum.
static uint64_t comparison_frames(int leg)
{
    static UnivRaceSource src;
    src = UnivRaceSource{};
    src.teams = universities;
    src.runners = university_runners;
    src.leg_count = MAX_LEGS;
    static int lengths[MAX_LEGS];
    for (int l = 0; l < MAX_LEGS; ++l)
        src.leg_length[l] = lengths[l] = MAX_LEG_STEPS;
    static double steps[MAX_LEGS][MAX_LEG_STEPS];
    for (int l = 0; l < MAX_LEGS; ++l)
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            steps[l][s] = 230.0;
    uint64_t h = 1;
    for (int lg : {0, leg}) {
        draw_record_standings(lg, MAX_LEGS, lengths, 150);
        h = frame_hash(h);
        ClearDrawScreen();
        draw_record_gap_lines("U00", race_record_gap(src, steps, lg, 150), lg, "R0", 1,
                              leg_record_gap(steps[lg], lg, 150), UNIV_GRADES);
        h = frame_hash(h);
    }
    return h;
}

// The words only shown: the years and grades of the records. The reader
// keeps them as the file holds them, and the game writes them back so.
static bool comparison_word_kept(size_t off)
{
    const size_t years = offsetof(RecordComparison, leg_record_split_years);
    const size_t grades = offsetof(RecordComparison, leg_record_split_grades);
    return (off >= years && off < years + sizeof(int) * MAX_LEGS) ||
           (off >= grades && off < grades + sizeof(int) * MAX_LEGS) ||
           off == offsetof(RecordComparison, race_record_split_year);
}

// One copy: read and drawn; then a New Year ekiden on it that breaks the
// records of legs 1..10 and the race record (the file is rewritten), and the
// pre-race records drawn again. The frames' hash; no damage in either file
// but a year or grade of a record the race left, kept where it was.
static uint64_t run_comparison_copy(const std::string& image, int leg, size_t damaged_at)
{
    const UnivRaceDesc& race = new_year_race();
    current_year = 5;
    CHECK(write_bytes(race.comparison_file, image));
    CHECK_EQ(read_record_comparison(race.comparison_file), 1);
    uint64_t h = comparison_frames(leg);
    lay_down_world();
    current_year = 5;
    run_fixture_race();
    rank_univ_teams(race.entry_flag);
    record_univ_race_record();
    CHECK_EQ(course_record_broken, 1);
    restore_record_comparison(race.comparison_last_file);
    h = comparison_frames(leg) ^ (h * 31);
    for (const char* path : {race.comparison_file, race.comparison_last_file}) {
        std::string written;
        CHECK(read_file(path, written));
        // The names' bytes after their ends are kept as read.
        const std::string shown = without_text_tails(
            written, sizeof(RecordComparison),
            {{offsetof(RecordComparison, leg_record_split_holders), NAME_LEN, MAX_LEGS},
             {offsetof(RecordComparison, leg_record_split_teams), NAME_LEN, MAX_LEGS},
             {offsetof(RecordComparison, race_record_split_team), NAME_LEN}});
        long at = sweep_damage_in_records(shown, sizeof(RecordComparison), COMPARISON_DOUBLES);
        if (at >= 0 && (size_t)at == damaged_at && comparison_word_kept(damaged_at))
            CHECK(written.compare(damaged_at, 4, image, damaged_at, 4) == 0);
        else if (at >= 0)
            std::fprintf(stderr, "%s holds damage at %ld\n", path, at);
        CHECK(at < 0 || ((size_t)at == damaged_at && comparison_word_kept(damaged_at)));
    }
    return h;
}

static void sweep_record_comparison()
{
    fill_record_comparison(sound_comparison, 3, 2, 250.0, 200.0);
    const auto words = sweep_words(sizeof(RecordComparison), COMPARISON_DOUBLES, 32, 57);
    int failures = 0;
    for (const SweepWord& w : words) {
        uint64_t frames[2];
        for (int which = 0; which < 2; ++which) {
            RecordComparison copy = sound_comparison;
            sweep_poke(&copy, w, which);
            frames[which] = run_comparison_copy(bytes_of(&copy, sizeof copy), comparison_leg(w.offset), w.offset);
        }
        if (frames[0] != frames[1] && failures++ < 10)
            std::fprintf(stderr, "record comparison: word at %zu draws two frames\n", w.offset);
        CHECK(frames[0] == frames[1]);
    }
}

// ---- files the game appends to: winners, chronicles, weather log ----------------

// A file of three records of one type, the middle one damaged at w.
template <class Record>
static std::string three_records(const Record (&recs)[3], const SweepWord& w, int which)
{
    Record copy[3] = {recs[0], recs[1], recs[2]};
    sweep_poke(&copy[1], w, which);
    return bytes_of(copy, sizeof copy);
}

// What the game appended to path after its first bytes (whole records): no
// damage value in it.
static void check_appended(const char* path, size_t before, size_t record_size,
                           std::initializer_list<SweepDoubles> doubles)
{
    std::string bytes;
    CHECK(read_file(path, bytes) && bytes.size() > before && (bytes.size() - before) % record_size == 0);
    CHECK_EQ(sweep_damage_in_records(bytes.substr(before), record_size, doubles), -1L);
}

static void run_screen(const char* script, void (*screen)())
{
    char error[128];
    CHECK_EQ(headless_load_script_text(script, "screen", error, sizeof error), 0);
    game_mode = GAME_MODE_ADVANCE;
    screen();
}

template <class Record>
static void sweep_appended_file(const char* what, const Record (&recs)[3], std::initializer_list<SweepDoubles> doubles,
                                const char* path, uint64_t (*frames)(), void (*append)())
{
    // The screens draw the records: the sound file and an empty one draw apart.
    CHECK(write_bytes(path, bytes_of(recs, sizeof recs)));
    const uint64_t sound = frames();
    CHECK(write_bytes(path, ""));
    CHECK(frames() != sound);
    int failures = 0;
    for (const SweepWord& w : sweep_words(sizeof(Record), doubles, 12, 57)) {
        uint64_t h[2];
        for (int which = 0; which < 2; ++which) {
            const std::string image = three_records(recs, w, which);
            CHECK(write_bytes(path, image));
            h[which] = frames();
            append();
            check_appended(path, image.size(), sizeof(Record), doubles);
        }
        if (h[0] != h[1] && failures++ < 10)
            std::fprintf(stderr, "%s: word at %zu draws two frames\n", what, w.offset);
        CHECK(h[0] == h[1]);
    }
}

static uint64_t winners_frames()
{
    uint64_t h = 1;
    for (int kind = 0; kind < 2; ++kind) {
        char error[128];
        CHECK_EQ(headless_load_script_text("wait 3600000\n", "records", error, sizeof error), 0);
        game_mode = GAME_MODE_PLAYING;
        current_year = 5;
        records_screen_kind = kind;
        records_screen_category = 21;
        records_winners_page = 0;
        draw_records_screen();
        h = frame_hash(h);
    }
    return h;
}

static void sweep_winners()
{
    WinnerRecord recs[3];
    std::memset(recs, 0, sizeof recs);
    for (int k = 0; k < 3; ++k) {
        recs[k].edition_year = k + 1;
        std::snprintf(recs[k].winner, NAME_LEN, "W%d", k);
        recs[k].team_time = 6000.0 + k;
    }
    for (const char* path : {"data/kako/ekiden01/rekidaiyuushou.dat", "data/kako/ekidenkoukou/rekidaiyuushou.dat"}) {
        static const char* appended;
        appended = path;
        sweep_appended_file("winners", recs, {{offsetof(WinnerRecord, team_time), 1}}, path, winners_frames,
                            [] {
                                static const char name[NAME_LEN] = "NEW";
                                CHECK_EQ(append_winner(appended, name, 6100.0), 0);
                            });
    }
}

static uint64_t chronicle_frames()
{
    coach_career_position = 0;
    run_screen("wait 50\n", show_coach_career);
    return frame_hash();
}

static void sweep_chronicles()
{
    ChronicleRecord recs[3];
    std::memset(recs, 0, sizeof recs);
    recs[0] = {3, 4, 15, "E"};
    recs[1] = {4, 5, 25, "F"};
    recs[2] = {CHRONICLE_EMPTY, 0, 0, ""};
    current_year = 5;
    sweep_appended_file("chronicle", recs, {}, CHRONICLE_COACH_CAREER, chronicle_frames,
                        [] { chronicle_entry(CHRONICLE_COACH_CAREER, "%s", "NEW"); });
}

static uint64_t weather_frames()
{
    current_year = 5;
    run_screen("wait 50\nclick 130 70\ntext 2\ntap ENTER\ntext 4\ntap ENTER\ntext 15\ntap ENTER\nwait 500\n",
               show_past_weather);
    uint64_t h = frame_hash();
    char error[128];
    CHECK_EQ(headless_load_script_text("wait 3600000\n", "news", error, sizeof error), 0);
    ClearDrawScreen();
    CHECK_EQ(draw_race_day_weather(2, 4, 15), 0);
    return frame_hash(h);
}

static void sweep_weather_log()
{
    const WeatherLogRecord recs[3] = {{2, 4, 5, 1, 1}, {2, 4, 15, 3, 4}, {2, 4, 25, 2, 2}};
    sweep_appended_file("weather log", recs, {}, WEATHER_LOG_PATH, weather_frames, [] {
        current_year = 5;
        current_month = 4;
        current_day = 5;
        current_temperature = 2;
        current_wind = 3;
        CHECK_EQ(append_weather_log(), 0);
    });
}

// ---- graduates (data/r/r.dat) --------------------------------------------------

static GraduateRecord sound_graduate;

// Ten graduates of university 3 in year 2 (the list shows once ten are
// there); the selected first one damaged.
static uint64_t graduate_frames(const GraduateRecord& first)
{
    FILE* f = std::fopen(GRADUATES_FILE, "wb");
    CHECK(f != nullptr);
    for (int k = 0; f && k < GRADUATE_VIEW_COUNT; ++k)
        CHECK_EQ(std::fwrite(k == 0 ? &first : &sound_graduate, sizeof first, 1, f), 1u);
    if (f)
        std::fclose(f);
    graduate_view_university = 3;
    graduate_view_year = 2;
    graduate_view_row = 0;
    char error[128];
    CHECK_EQ(headless_load_script_text("wait 60000\n", "graduates", error, sizeof error), 0);
    current_year = 5;
    ClearDrawScreen();
    draw_graduates_list();
    uint64_t h = frame_hash();
    ClearDrawScreen();
    draw_graduates_list();
    draw_graduate_hs_career();
    return frame_hash(h);
}

#define UNIV_DOUBLES(field, n) {offsetof(GraduateRecord, runner) + offsetof(UniversityRunner, field), n}
#define HS_DOUBLES(field, n) {offsetof(GraduateRecord, career) + offsetof(HighSchoolRunner, field), n}

static void sweep_graduates()
{
    fill_team_fixture();
    std::filesystem::create_directories("data/r");
    GraduateRecord& g = sound_graduate;
    std::memset(&g, 0, sizeof g);
    g.runner = university_runners[3];
    g.runner.university = 3;
    g.runner.graduation_year = 2;
    g.runner.grade = 4;
    g.runner.id = 400;
    g.runner.entry_5000 = 900;
    g.runner.best_5000 = g.runner.recent_5000 = 830;
    g.runner.theory_5000 = 820;
    g.career = high_school_runners[0];
    g.career.school = 5;
    g.career.best_1500 = 250.0;
    g.growth_pattern = 7;
    const uint64_t sound = graduate_frames(g);
    const int U = UNIV_GRADES, H = HS_GRADES, S = MAX_LEG_STEPS;
    const auto words = sweep_words(
        sizeof(GraduateRecord),
        {UNIV_DOUBLES(curve_a, 2), UNIV_DOUBLES(leg_base_speed, 3), UNIV_DOUBLES(fatigue_debt, 1),
         UNIV_DOUBLES(new_year_leg_time, U), UNIV_DOUBLES(october_leg_time, U), UNIV_DOUBLES(november_leg_time, U),
         UNIV_DOUBLES(new_year_qualifier_time, U), UNIV_DOUBLES(november_qualifier_time, U),
         UNIV_DOUBLES(student_half_time, U), UNIV_DOUBLES(league_5000_time, U), UNIV_DOUBLES(league_10000_time, U),
         UNIV_DOUBLES(league_half_time, U), UNIV_DOUBLES(meet_time, 1), UNIV_DOUBLES(step_time, 4 * U * S),
         UNIV_DOUBLES(base_running_power, 1), HS_DOUBLES(curve_a, 2), HS_DOUBLES(leg_base_speed, 3),
         HS_DOUBLES(early_push_debt, 1), HS_DOUBLES(national_leg_time, H), HS_DOUBLES(spring_leg_time, H),
         HS_DOUBLES(prefecture_leg_time, H), HS_DOUBLES(regional_leg_time, H), HS_DOUBLES(national_meet5000_time, H),
         HS_DOUBLES(national_meet1500_time, H), HS_DOUBLES(meet_time, 1), HS_DOUBLES(step_time, H * S),
         HS_DOUBLES(entry_1500, 4), HS_DOUBLES(base_running_power, 1)},
        40, 57);
    int failures = 0;
    for (const SweepWord& w : words) {
        uint64_t h[2];
        for (int which = 0; which < 2; ++which) {
            static GraduateRecord copy;
            copy = sound_graduate;
            sweep_poke(&copy, w, which);
            h[which] = graduate_frames(copy);
        }
        if (h[0] != h[1] && failures++ < 40)
            std::fprintf(stderr, "graduate: word at %zu draws two frames\n", w.offset);
        CHECK(h[0] == h[1]);
    }
    CHECK(sound != graduate_frames(GraduateRecord{}));
}

int main(int argc, char** argv)
{
    if (!enter_temp_runtime())
        return 1;
    CHECK_EQ(open_game_screen(), 0);
    char error[128];
    CHECK_EQ(headless_load_script_text("wait 100000000\n", "sweep", error, sizeof error), 0);
    write_fixture_fame_table();
    const struct {
        const char* name;
        void (*run)();
    } sweeps[] = {{"record_comparison", sweep_record_comparison}, {"winners", sweep_winners},
                  {"chronicles", sweep_chronicles},             {"weather_log", sweep_weather_log},
                  {"graduates", sweep_graduates}};
    for (const auto& sweep : sweeps)
        if (argc < 2 || std::strcmp(argv[1], sweep.name) == 0)
            sweep.run();
    return check_summary();
}
