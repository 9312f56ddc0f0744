// Race snapshots (last.dat) with one word no game writes: for the runner
// copy on the card, the team copy followed, the header and the words after
// the copies, each 4-byte word (each double) in turn is set to INT_MIN (NaN)
// in one copy of the file and to INT_MAX (-1e300) in another. Both copies
// must be refused alike, or open to the very same frames on every screen that
// draws the snapshot: the viewer's three tabs and summaries, the replay's
// frame, E, R, B and G; no file the screens write holds either value.
//
// The university side is the November relay of race_view_fixture.h in its
// compact form; the high-school side the regional meet of
// hs_snapshot_fixture.h. The same readers serve every race of each side.
// Plus the reported case: fatigue and condition of -5 and INT_MIN on the card
// and in E draw alike, as dashes, the limit-break count as the game's none;
// and each held count and attribute drawing as the value the game writes for
// none there.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/settings.h"
#include "hs_archive/hs_archive.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "race_info/race_info.h"
#include "race_view/univ_replay.h"
#include "race_view/univ_view.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "tests/check.h"
#include "tests/frame_check.h"
#include "tests/hs_snapshot_fixture.h"
#include "tests/race_view_fixture.h"
#include "tests/race_view_screen.h"
#include "tests/read_file.h"
#include "tests/screen_text.h"
#include "tests/word_sweep.h"

namespace fs = std::filesystem;

// A loop screen shown for one frame, then the window goes.
static void shown_loop(void (*loop)())
{
    char err[128];
    headless_load_script_text("wait 50\n", "loop", err, sizeof err);
    loop();
    game_mode = GAME_MODE_PLAYING;
}

// Every sampled word of the record of size bytes at `at` in the side's file.
static void sweep_record(const SweepFile& side, const char* record, long at, size_t size,
                         std::initializer_list<SweepDoubles> doubles, int sample, unsigned seed)
{
    CHECK_EQ(sweep_file_record(side, record, at, size, doubles, sample, seed), 0);
}

// ---- the university snapshot: the November relay -----------------------------------

static const char* const univ_path = "data/kako/ekiden11/last.dat";
enum { CARD_UNIVERSITY = 3, CARD_RUNNER = 10 * NUM_UNIVERSITIES + CARD_UNIVERSITY };   // leg 2 of university 3

static const UnivRaceDesc& november_desc()
{
    for (const UnivRaceDesc& r : univ_races)
        if (r.race_code == 11)
            return r;
    return univ_races[0];
}

static bool load_univ()
{
    return read_univ_snapshot(*univ_snapshot_file(11)) == SNAPSHOT_LOADED;
}

static void univ_screens(std::vector<uint64_t>& h)
{
    build_position_tables_of(november_desc(), last_race_universities, last_race_university_runners,
                             last_race_leg_count, last_race_leg_length);
    player_university = CARD_UNIVERSITY;
    // The viewer's tabs at 500 m into leg 2, and the section over its first 5 steps.
    last_race_view_leg = 1;
    last_race_view_step = 5;
    last_race_view_page = last_race_view_scroll = last_race_view_range_scroll = 0;
    last_race_view_range_start = 0;
    last_race_view_range_end = 5;
    for (int mode : {VIEW_UNIVERSITIES, VIEW_RUNNERS, VIEW_SECTION}) {
        last_race_view_mode = mode;
        draw_previous_november_ekiden();
        h.push_back(frame_hash());
    }
    draw_univ_race_result_summary(11);
    h.push_back(frame_hash());
    draw_univ_team_result_summary(CARD_UNIVERSITY, 11);
    h.push_back(frame_hash());
    // The replay on university 3 with its leg-2 runner on the card, and
    // after the finish.
    race_paused = 1;
    followed_team = CARD_UNIVERSITY;
    followed_place = -1;
    for (double clock : {300.0, 360000.0}) {
        race_clock = clock;
        draw_november_ekiden_replay();
        h.push_back(frame_hash());
    }
    race_clock = 300.0;
    draw_november_ekiden_replay();
    entry_table_leg = 1;
    entry_table_page = 0;
    for (int key = 0; key < 4; ++key) {
        entry_table_sort_key = key;
        draw_november_ekiden_replay_leg_entries();
        h.push_back(frame_hash());
    }
    view_leg = 0;
    draw_november_ekiden_replay_leg_standings();
    h.push_back(frame_hash());
    analysis_leg = 1;
    draw_univ_replay_time_analysis(11);
    h.push_back(frame_hash());
    shown_loop([] { show_position_graph(CARD_UNIVERSITY, 1, 1, 300.0 * 100.0 / fx_step(CARD_UNIVERSITY)); });
    h.push_back(frame_hash());
}

static long univ_runner_slot = -1, univ_runner_count = 0;

static void write_univ_snapshot(void (*damage)() = nullptr)
{
    fs::create_directories("data/kako/ekiden11");
    make_race_fixture();
    current_month = 12;   // after the November ekiden: its last edition
    current_day = 5;
    if (damage)
        damage();
    compact_race_snapshot = 1;
    CHECK_EQ(write_last_race_snapshot(*univ_snapshot_file(11)), 0);
    // The compact form: the entrants in pool order.
    univ_runner_count = univ_snapshot_file(11)->compact_count;
    univ_runner_slot = -1;
    for (int i = 0, n = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        if (r.grade >= 1 && r.grade <= UNIV_GRADES && r.november_leg[r.grade - 1] != -1) {
            if (i == CARD_RUNNER)
                univ_runner_slot = n;
            ++n;
        }
    }
    CHECK(univ_runner_slot >= 0);
    CHECK_EQ(file_bytes(univ_path), snapshot_size(univ_runner_count));
}

#define DOUBLES(T, f) SweepDoubles{offsetof(T, f), sizeof(T::f) / sizeof(double)}
#define TRACK_TIME(k) \
    SweepDoubles{offsetof(HighSchool, track_records) + (k) * sizeof(SchoolTrackRecord) + offsetof(SchoolTrackRecord, time), 1}
#define HISTORY_TIMES(T, h) \
    SweepDoubles{offsetof(T, h) + offsetof(RaceHistory, time_by_year), sizeof(RaceHistory::time_by_year) / sizeof(double)}

static void test_univ_words(int sample)
{
    write_univ_snapshot();
    CHECK(load_univ());
    const SweepFile side = {univ_path, load_univ, univ_screens};
    const long runners_at = SNAPSHOT_HEADER_SIZE;
    const long teams_at = runners_at + (long)sizeof(UniversityRunner) * univ_runner_count;
    sweep_record(side, "runner copy", runners_at + (long)sizeof(UniversityRunner) * univ_runner_slot,
                 sizeof(UniversityRunner),
                 {DOUBLES(UniversityRunner, curve_a), DOUBLES(UniversityRunner, curve_b),
                  DOUBLES(UniversityRunner, leg_base_speed), DOUBLES(UniversityRunner, current_step_time),
                  DOUBLES(UniversityRunner, leg_elapsed), DOUBLES(UniversityRunner, fatigue_debt),
                  DOUBLES(UniversityRunner, new_year_leg_time), DOUBLES(UniversityRunner, october_leg_time),
                  DOUBLES(UniversityRunner, november_leg_time), DOUBLES(UniversityRunner, new_year_qualifier_time),
                  DOUBLES(UniversityRunner, november_qualifier_time), DOUBLES(UniversityRunner, student_half_time),
                  DOUBLES(UniversityRunner, league_5000_time), DOUBLES(UniversityRunner, league_10000_time),
                  DOUBLES(UniversityRunner, league_half_time), DOUBLES(UniversityRunner, meet_time),
                  DOUBLES(UniversityRunner, step_time), DOUBLES(UniversityRunner, step_wind_loss),
                  DOUBLES(UniversityRunner, step_heat_loss), DOUBLES(UniversityRunner, step_cold_loss),
                  DOUBLES(UniversityRunner, base_running_power)},
                 sample, 57);
    sweep_record(side, "university copy", teams_at + (long)sizeof(University) * CARD_UNIVERSITY, sizeof(University),
                 {DOUBLES(University, race_team_time), DOUBLES(University, step_team_time),
                  HISTORY_TIMES(University, new_year_history),
                  HISTORY_TIMES(University, october_history),
                  HISTORY_TIMES(University, november_history),
                  HISTORY_TIMES(University, new_year_qualifier_history),
                  HISTORY_TIMES(University, november_qualifier_history)},
                 sample, 58);
    sweep_record(side, "header", 0, SNAPSHOT_HEADER_SIZE, {{8, MAX_LEGS * MAX_LEG_STEPS}}, sample, 59);
    sweep_record(side, "flags", teams_at + SNAPSHOT_UNIVERSITIES_SIZE, SNAPSHOT_FLAGS_SIZE, {}, sample, 60);
}

// ---- the high-school snapshot: the regional meet of region 0 -----------------------

static const char* const hs_path = "data/kako/tikutaikai/last0.dat";
enum { HS_STEPS = 3, CARD_SLOT = 2, CARD_HS_RUNNER = 15 * CARD_SLOT + 1 };   // leg 2 of slot 2 (school 12)

static bool load_hs()
{
    return read_hs_race_snapshot(hs_path, HS_KIND_REGIONAL, 6, HsEdition{current_year, nullptr}) == HS_SNAPSHOT_LOADED &&
           open_hs_viewer(regional_meet_viewer, 0) == 1;
}

static void hs_screens(std::vector<uint64_t>& h)
{
    player_high_school = 10 + CARD_SLOT;
    last_race_view_leg = 1;
    last_race_view_step = 1;
    last_race_view_page = last_race_view_scroll = last_race_view_range_scroll = 0;
    last_race_view_range_start = 0;
    last_race_view_range_end = 2;
    for (int mode : {VIEW_UNIVERSITIES, VIEW_RUNNERS, VIEW_SECTION}) {
        last_race_view_mode = mode;
        draw_previous_regional_meet(0);
        h.push_back(frame_hash());
    }
    race_paused = 1;
    followed_team = CARD_SLOT;
    followed_place = -1;
    for (double clock : {70.0, 360000.0}) {
        race_clock = clock;
        draw_regional_meet_replay(0);
        h.push_back(frame_hash());
    }
    race_clock = 70.0;
    draw_regional_meet_replay(0);
    entry_table_leg = 1;
    entry_table_page = 0;
    for (int key = 0; key < 4; ++key) {
        entry_table_sort_key = key;
        draw_regional_meet_replay_leg_entries(0);
        h.push_back(frame_hash());
    }
    view_leg = 0;
    hs_standings_page = 0;
    draw_regional_meet_replay_leg_standings(0);
    h.push_back(frame_hash());
    shown_loop([] { show_position_graph(CARD_SLOT, 0, 1, 70.0 * 100.0 / small_snapshot_step(CARD_SLOT)); });
    h.push_back(frame_hash());
}

static void write_hs(void (*damage)() = nullptr)
{
    fs::create_directories("data/kako/tikutaikai");
    fill_small_field(HS_STEPS);
    std::snprintf(regions[0].name, NAME_LEN, "%s", "北");
    for (int i = 0; i < 90; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.fatigue = 40;
        r.condition = 60;
        r.limit_breaks = 1;
        r.uphill = r.downhill = r.solo_running = r.willpower = r.charisma = 50;
        r.wind_tolerance = r.heat_tolerance = r.cold_tolerance = r.stability = r.recovery = 50;
    }
    if (damage)
        damage();
    CHECK_EQ(write_hs_race_snapshot(hs_path), 0);
}

static void test_hs_words(int sample)
{
    write_hs();
    CHECK(load_hs());
    const SweepFile side = {hs_path, load_hs, hs_screens};
    sweep_record(side, "runner copy", HS_SNAPSHOT_RUNNERS_AT + (long)sizeof(HighSchoolRunner) * CARD_HS_RUNNER,
                 sizeof(HighSchoolRunner),
                 {DOUBLES(HighSchoolRunner, curve_a), DOUBLES(HighSchoolRunner, curve_b),
                  DOUBLES(HighSchoolRunner, leg_base_speed), DOUBLES(HighSchoolRunner, current_step_time),
                  DOUBLES(HighSchoolRunner, leg_elapsed), DOUBLES(HighSchoolRunner, early_push_debt),
                  DOUBLES(HighSchoolRunner, national_leg_time), DOUBLES(HighSchoolRunner, spring_leg_time),
                  DOUBLES(HighSchoolRunner, prefecture_leg_time), DOUBLES(HighSchoolRunner, regional_leg_time),
                  DOUBLES(HighSchoolRunner, national_meet5000_time), DOUBLES(HighSchoolRunner, national_meet1500_time),
                  DOUBLES(HighSchoolRunner, meet_time), DOUBLES(HighSchoolRunner, step_time),
                  DOUBLES(HighSchoolRunner, entry_1500), DOUBLES(HighSchoolRunner, best_5000),
                  DOUBLES(HighSchoolRunner, best_1500), DOUBLES(HighSchoolRunner, best_10000),
                  DOUBLES(HighSchoolRunner, base_running_power)},
                 sample, 61);
    sweep_record(side, "school copy", HS_SNAPSHOT_SCHOOLS_AT + (long)sizeof(HighSchool) * CARD_SLOT,
                 sizeof(HighSchool),
                 {DOUBLES(HighSchool, race_team_time), DOUBLES(HighSchool, step_team_time),
                  HISTORY_TIMES(HighSchool, national_history),
                  HISTORY_TIMES(HighSchool, spring_history),
                  HISTORY_TIMES(HighSchool, prefecture_history),
                  HISTORY_TIMES(HighSchool, regional_history), TRACK_TIME(0), TRACK_TIME(1), TRACK_TIME(2)},
                 sample, 62);
    sweep_record(side, "header", 0, SNAPSHOT_HEADER_SIZE, {{8, MAX_LEGS * MAX_LEG_STEPS}}, sample, 63);
    sweep_record(side, "ids and flags", HS_SNAPSHOT_RUNNER_IDS_AT, HS_SNAPSHOT_SIZE - HS_SNAPSHOT_RUNNER_IDS_AT, {},
                 sample, 64);
}

// ---- the reported case: -5 and INT_MIN on the card and in E ------------------------

static int damage_value;

static void draw_univ_card_and_entries(std::vector<uint64_t>& h)
{
    univ_screens(h);
    race_clock = 300.0;
    draw_november_ekiden_replay();
    entry_table_leg = 1;
    entry_table_sort_key = 0;
    fx_texts.clear();
    draw_november_ekiden_replay_leg_entries();
}

static void test_reported_counts()
{
    std::vector<uint64_t> frames[2];
    for (int k = 0; k < 2; ++k) {
        damage_value = k == 0 ? -5 : INT_MIN;
        write_univ_snapshot([] {
            UniversityRunner& r = university_runners[CARD_RUNNER];
            r.fatigue = r.condition = r.limit_breaks = damage_value;
        });
        CHECK(load_univ());
        draw_univ_card_and_entries(frames[k]);
        frames[k].push_back(frame_hash());
        // E: his fatigue and condition as dashes, his limit breaks held to
        // the game's none, 0; never a negative count.
        int dashes = 0, negative = 0;
        for (const FxText& t : fx_texts) {
            dashes += t.text == "---";
            negative += t.x == 900 && t.text.find('-') != std::string::npos;
        }
        CHECK_EQ(dashes, 2);
        CHECK_EQ(negative, 0);
    }
    CHECK(frames[0] == frames[1]);

    std::vector<uint64_t> hs_frames[2];
    for (int k = 0; k < 2; ++k) {
        damage_value = k == 0 ? INT_MIN : -5;
        write_hs([] {
            HighSchoolRunner& r = high_school_runners[CARD_HS_RUNNER];
            r.fatigue = r.condition = r.limit_breaks = damage_value;
        });
        CHECK(load_hs());
        hs_screens(hs_frames[k]);
        race_clock = 70.0;
        draw_regional_meet_replay(0);
        hs_frames[k].push_back(frame_hash());
    }
    CHECK(hs_frames[0] == hs_frames[1]);

    // A finished team's place in the race the copy holds, parked after the
    // finish by it (a word the seeded sample passes by).
    for (int k = 0; k < 2; ++k) {
        frames[k].clear();
        damage_value = k == 0 ? INT_MIN : INT_MAX;
        write_univ_snapshot([] { universities[CARD_UNIVERSITY].november_history.place_by_year[0] = damage_value; });
        CHECK(load_univ());
        univ_screens(frames[k]);
    }
    CHECK(frames[0] == frames[1]);
}

// A held number draws its own no-value form, never a figure of the damage:
// each value no game writes draws the very frames of the value the game
// writes for none there (the counts' 0; an attribute's 0, the blank
// record's, drawn as dashes; tenacity kept as read draws as that 0 too).
static size_t held_offset;
static int held_value;

static void test_held_draw_as_none()
{
    static const struct {
        const char* name;
        size_t offset;
        int none;
        int beyond;   // just past what any game writes
    } cases[] = {
        {"limit breaks", offsetof(UniversityRunner, limit_breaks), 0, MAX_RUNNER_COUNT + 1},
        {"limit hits", offsetof(UniversityRunner, limit_hits), 0, MAX_RUNNER_COUNT + 1},
        {"growth steps", offsetof(UniversityRunner, growth_steps), 0, MAX_RUNNER_COUNT + 1},
        {"uphill", offsetof(UniversityRunner, uphill), 0, 100},
        {"recovery", offsetof(UniversityRunner, recovery), 0, 100},
        {"tenacity", offsetof(UniversityRunner, tenacity), 0, 100},
    };
    for (const auto& c : cases) {
        held_offset = c.offset;
        std::vector<uint64_t> none_frames;
        for (int v : {c.none, -5, INT_MIN, INT_MAX, c.beyond}) {
            held_value = v;
            write_univ_snapshot([] {
                std::memcpy((char*)&university_runners[CARD_RUNNER] + held_offset, &held_value, sizeof held_value);
            });
            CHECK(load_univ());
            std::vector<uint64_t> frames;
            draw_univ_card_and_entries(frames);
            if (v == c.none) {
                none_frames = frames;
            } else if (frames != none_frames) {
                std::fprintf(stderr, "%s at %d draws apart from its none\n", c.name, v);
                CHECK(frames == none_frames);
            }
        }
    }
}

int main()
{
    const char* shots = open_race_view_screen("snapshot_words");
    if (!shots)
        return 1;
    load_hs_models();
    const int sample = 30;
    test_reported_counts();
    test_held_draw_as_none();
    test_univ_words(sample);
    test_hs_words(sample);
    return check_summary();
}
