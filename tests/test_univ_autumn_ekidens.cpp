// The October and November ekidens: the engine without orders (the group gaps
// of leg 1, no leg-start order or pump, no order term), whole seeded races on
// the shipped ekiden10 and ekiden11 courses through their drivers, and the
// progress lines of a holiday race. Shots go to KORI_BINARY_DIR/shots/univ_autumn/.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/tables.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_instructions.h"
#include "race/univ_race.h"
#include "tests/check.h"
#include "tests/frame_check.h"
#include "tests/game_screen.h"
#include "tests/temp_runtime.h"
#include "tests/univ_field_fixture.h"

static const UnivRaceDesc& october()
{
    return univ_races[UNIV_RACE_OCTOBER];
}

static const UnivRaceDesc& november()
{
    return univ_races[UNIV_RACE_NOVEMBER];
}

static void idle_script()
{
    char err[160];
    CHECK_EQ(headless_load_script_text("tap ENTER\nwait 300\ntap ENTER\nwait 100000000\n", "idle", err, sizeof err), 0);
}

// Two equal runners of universities 0 and 1 alone on a flat leg `leg` of 30
// steps (h = 15, t2 = 20, t5 = 25) in the race's entry arrays.
static void two_runners(const UnivRaceDesc& race, int leg)
{
    make_univ_race_fixture(1);
    current_wind = 0;
    enter_fixture_field(race, 0, 0);
    course_leg_count = leg + 1;
    for (int l = 0; l < MAX_LEGS; ++l) {
        course_leg_length[l] = l <= leg ? 30 : 0;
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            course_slopes[l][s] = 0.0;
    }
    for (int u = 0; u < 2; ++u) {
        UniversityRunner& r = university_runners[u];
        r.condition = 100;
        r.fatigue = 0;
        r.curve_a = 1.1e-6;
        r.curve_b = 0.16;
        r.charisma = 50;
        r.solo_running = 100;   // no running-alone term after step 1
        (r.*race.step.entry)[r.grade - 1] = leg;
        universities[u].target_place = 39;
    }
}

// Runner 1 arrives `behind` seconds after runner 0 at the end of step s:
// does he join runner 0's pack?
static int joins(const UnivRaceDesc& race, int leg, int s, double behind)
{
    two_runners(race, leg);
    prepare_univ_race_leg(race.step, leg);
    universities[0].race_team_time = 1000.0;
    universities[1].race_team_time = 1000.0 + behind;
    run_univ_race_step(race.step, leg, s);
    return university_runners[1].step_group[0][s] == 1;
}

// The group gap by race and stretch: 7.0 / 3.5 / 0.5 on leg 1 of the October
// and November ekidens, 3.5 / 3.5 / 0.5 on the New Year's; 3.0 / 1.5 / 0.5
// on later legs of all three.
static void test_group_gaps()
{
    struct Case {
        int leg, step;
        double behind;
        int new_year, autumn;
    } cases[] = {
        {0, 0, 5.0, 0, 1},   {0, 14, 6.9, 0, 1},  {0, 14, 7.1, 0, 0},  {0, 15, 3.4, 1, 1},
        {0, 15, 5.0, 0, 0},  {0, 20, 3.4, 1, 1},  {0, 21, 0.4, 1, 1},  {0, 21, 0.6, 0, 0},
        {1, 0, 2.9, 1, 1},   {1, 0, 3.1, 0, 0},   {1, 15, 1.4, 1, 1},  {1, 15, 1.6, 0, 0},
    };
    const int races[] = {UNIV_RACE_NEW_YEAR, UNIV_RACE_OCTOBER, UNIV_RACE_NOVEMBER};
    for (const Case& c : cases)
        for (int race : races) {
            int want = race == UNIV_RACE_NEW_YEAR ? c.new_year : c.autumn;
            int got = joins(univ_races[race], c.leg, c.step, c.behind);
            CHECK_EQ(got, want);
            if (got != want)
                std::fprintf(stderr, "  race %d leg %d step %d behind %.1f\n", race, c.leg, c.step, c.behind);
        }
}

// No leg-start order and no pump in these races: university_order and
// opening_pack_step_time are what they were until the ranking, and a gone
// window stops a New Year leg start, not an October one.
static void test_no_leg_start_order()
{
    for (const UnivRaceDesc* race : {&october(), &november()}) {
        make_univ_race_fixture(3);
        enter_fixture_field(*race, race == &october() ? 10 : 15, 4);
        course_leg_count = 4;
        for (int l = 0; l < 4; ++l)
            course_leg_length[l] = 12;
        univ_race = race;
        set_up_univ_race_field(*race);
        for (int k = 0; k < NUM_UNIVERSITIES; ++k)
            university_order[k] = 39 - k;
        opening_pack_step_time = 123.0;
        for (int l = 0; l < 4; ++l) {
            prepare_univ_race_leg(race->step, l);
            for (int s = 0; s < 12; ++s)
                run_univ_race_step(race->step, l, s);
            record_univ_leg_results(l);
        }
        CHECK(opening_pack_step_time == 123.0);
        for (int k = 0; k < NUM_UNIVERSITIES; ++k)
            CHECK_EQ(university_order[k], 39 - k);
        CHECK(universities[0].race_team_time > 0.0 && universities[0].race_team_time < 2000.0);
        CHECK(universities[20].race_team_time == NO_TIME_D);

        g_window_gone = 1;
        game_mode = GAME_MODE_PLAYING;
        prepare_univ_race_leg(race->step, 1);
        run_univ_race_step(race->step, 1, 0);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        run_univ_race_step(univ_races[UNIV_RACE_NEW_YEAR].step, 1, 0);
        CHECK_EQ(game_mode, GAME_MODE_QUIT);
        game_mode = GAME_MODE_PLAYING;
        idle_script();
    }
}

// ---- whole races through the drivers ------------------------------------------------

static std::vector<char> read_all(const char* path)
{
    std::vector<char> out;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return out;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

static long file_size(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long)st.st_size : -1;
}

// The world and every file the race writes.
static uint64_t race_hash(const UnivRaceDesc& race)
{
    uint64_t h = univ_race_world_hash(race);
    char snapshot[64];
    std::snprintf(snapshot, sizeof snapshot, "data/kako/%s/last.dat", race.folder);
    for (const char* path : {race.comparison_file, race.analysis_file, race.analysis_extra_file, race.winners_file,
                             (const char*)snapshot, CHRONICLE_EKIDEN, CHRONICLE_COACH_CAREER,
                             "data/kako/nenpyou_univ0.dat", "data/kako/nenpyou_univ30.dat"}) {
        std::vector<char> bytes = read_all(path);
        h = hash_bytes(bytes.data(), bytes.size(), h);
    }
    return h;
}

static void remove_race_files(const UnivRaceDesc& race)
{
    for (const char* path : {race.comparison_file, race.comparison_last_file, race.winners_file, CHRONICLE_EKIDEN,
                             CHRONICLE_COACH_CAREER})
        std::remove(path);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        char path[CHRONICLE_PATH_LEN];
        chronicle_university_path(path, u);
        std::remove(path);
    }
}

// A fresh fixture world with the race's field; the player's university 30
// is outside it.
static void fresh_race(const UnivRaceDesc& race, uint64_t seed, int teams, int seeds)
{
    make_univ_race_fixture(seed);
    current_month = race.race_code;
    enter_fixture_field(race, teams, race.race_code == 10 ? 6 : 8);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].november_seed = u < seeds;
    compact_race_snapshot = 1;
    remove_race_files(race);
    platform_seed_rand(seed);
}

// Runs the race outside holiday mode: its live view ends on ENTER, ENTER.
static void run_race(const UnivRaceDesc& race)
{
    idle_script();
    race.race_code == 10 ? run_october_ekiden() : run_november_ekiden();
}

static void test_seeded_race(const UnivRaceDesc& race, int teams, int legs, long compact_size)
{
    fresh_race(race, 41, teams, race.race_code == 11 ? 8 : 0);
    int fatigue0 = university_runners[fixture_leg_slot(0, 0) * NUM_UNIVERSITIES].fatigue;
    int fatigue_out = university_runners[35].fatigue;
    run_race(race);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(course_leg_count, legs);
    uint64_t first = race_hash(race);

    CHECK_EQ(file_size(race.winners_file), 25);
    char snapshot[64];
    std::snprintf(snapshot, sizeof snapshot, "data/kako/%s/last.dat", race.folder);
    CHECK_EQ(file_size(snapshot), compact_size);
    CHECK_EQ(file_size(race.analysis_file), 4805160);
    CHECK_EQ(university_runners[fixture_leg_slot(0, 0) * NUM_UNIVERSITIES].fatigue, fatigue0 + 25);
    CHECK_EQ(university_runners[35].fatigue, fatigue_out);
    int winners = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const RaceHistory& h = universities[u].*race.history;
        winners += h.place_by_year[0] == 0;
        if (u >= teams) {
            CHECK(h.place_by_year[0] == -1 && h.time_by_year[0] == NO_TIME_D);
            CHECK(universities[u].race_team_time == NO_TIME_D);
        } else {
            CHECK(h.place_by_year[0] >= 0 && h.place_by_year[0] < teams);
        }
    }
    CHECK_EQ(winners, 1);
    // The snapshot read back holds 360001.0 for a university outside the field.
    CHECK_EQ(load_previous_univ_race(race.race_code), 1);
    CHECK(last_race_universities[35].race_team_time == NO_TIME_D);
    CHECK(last_race_universities[0].race_team_time > 0.0 && last_race_universities[0].race_team_time < NO_TIME_D);
    CHECK_EQ(last_race_leg_count, legs);

    // The same seed gives the same world and files; a second edition adds a winner.
    fresh_race(race, 41, teams, race.race_code == 11 ? 8 : 0);
    run_race(race);
    CHECK(race_hash(race) == first);
    race_simulated = 0;
    ++current_year;
    run_race(race);
    CHECK_EQ(file_size(race.winners_file), 50);

    // The full snapshot when the compact one is switched off.
    fresh_race(race, 41, teams, race.race_code == 11 ? 8 : 0);
    compact_race_snapshot = 0;
    run_race(race);
    CHECK_EQ(file_size(snapshot), 88439540);
}

// A New Year race's orders, calls and dash left set change nothing in an
// October race.
static void test_stale_instructions()
{
    fresh_race(october(), 51, 10, 0);
    run_race(october());
    uint64_t clean = race_hash(october());

    fresh_race(october(), 51, 10, 0);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        for (int l = 0; l < MAX_LEGS; ++l) {
            fast_start_triggered[u][l] = 1;
            holding_back_triggered[u][l] = 1;
            coach_call_requested[u][l] = 1;
            coach_call_level[u][l] = 2;
            wave_flag[u][l] = 1;
            recovery_flag[u][l] = 1;
            fast_start_enabled[u][l] = 1;
            holding_back_enabled[u][l] = 1;
        }
        start_dash_order[u] = 1;
        dash_ordered[u] = 1;
        start_dash_euphoria[u] = 1;
    }
    opening_pack_step_time = 20.0;
    run_race(october());
    CHECK(race_hash(october()) == clean);
    std::memset(fast_start_triggered, 0, sizeof fast_start_triggered);
    std::memset(holding_back_triggered, 0, sizeof holding_back_triggered);
    std::memset(coach_call_requested, 0, sizeof coach_call_requested);
    std::memset(start_dash_order, 0, sizeof start_dash_order);
    std::memset(dash_ordered, 0, sizeof dash_ordered);
    std::memset(start_dash_euphoria, 0, sizeof start_dash_euphoria);
}

// ---- holiday ---------------------------------------------------------------------------

static std::string shot_dir()
{
    std::string shots = "shots";
    if (const char* bin = std::getenv("KORI_BINARY_DIR"))
        shots = std::string(bin) + "/shots/univ_autumn";
    std::system(("mkdir -p " + shots).c_str());
    return shots;
}

// The frame on screen is exactly the progress line with the holiday lines.
static bool frame_is_progress(int leg_number, int count)
{
    return frame_redraws_as([&] { draw_univ_race_progress(leg_number, count); });
}

// Lit pixels in a band of text starting at (x, y).
static int lit_in_band(int x, int y)
{
    int lit = 0;
    for (int yy = y; yy < y + 16; ++yy)
        for (int xx = x; xx < SCREEN_W; ++xx)
            lit += (g_framebuffer[yy][xx] & 0xFFFFFF) != 0;
    return lit;
}

static void test_holiday(const UnivRaceDesc& race, int teams, int legs, const char* shot)
{
    char err[160];
    // The window goes after the last leg's progress line: that line, with the
    // holiday lines, is the last frame.
    fresh_race(race, 61, teams, race.race_code == 11 ? 8 : 0);
    holiday_active = 1;
    holiday_end_year = 3;
    holiday_end_month = 6;
    idle_script();
    headless_set_max_frames(legs);
    race.race_code == 10 ? run_october_ekiden() : run_november_ekiden();
    headless_set_max_frames(0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(race_simulated, 0);
    headless_set_shot_dir(shot_dir().c_str());
    headless_take_shot(shot);
    CHECK(file_size((shot_dir() + "/" + shot + ".png").c_str()) > 0);
    CHECK(frame_is_progress(legs, course_leg_length[legs - 1]));
    CHECK(lit_in_band(300, 200) > 0 && lit_in_band(300, 400) > 0 && lit_in_band(300, 440) > 0);
    CHECK(file_size(race.winners_file) < 0);   // nothing of the race written

    // ESC during the race: the message, a key, holiday mode ends, the race completes.
    fresh_race(race, 62, teams, race.race_code == 11 ? 8 : 0);
    holiday_active = 1;
    game_mode = GAME_MODE_PLAYING;
    CHECK_EQ(headless_load_script_text("frames 2\npress ESC\nwait 20\nrelease ESC\nwait 20\ntap A\ntap ENTER\nwait 300\ntap ENTER\nwait 100000000\n",
                                       "esc", err, sizeof err),
             0);
    race.race_code == 10 ? run_october_ekiden() : run_november_ekiden();
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(file_size(race.winners_file), 25);
    idle_script();
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 2;
    idle_script();
    test_group_gaps();
    test_no_leg_start_order();
    test_seeded_race(october(), 10, 6, 5562900);
    test_seeded_race(november(), 15, 8, 8791860);
    test_stale_instructions();
    test_holiday(october(), 10, 6, "october_leg6_holiday");
    test_holiday(november(), 15, 8, "november_leg8_holiday");
    return check_summary();
}
