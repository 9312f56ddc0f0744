// The race information screens on the small hand-made November race of the
// live-view tests: the leg-entry rows and keys, the standings rows at the
// clocks that matter, the time analysis on byte-exact analysis files, the
// graphs' figures, the instruction summary, and the loops driven by scripted
// input on the headless backend.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "core/tables.h"
#include "core/write_failure.h"
#include "race/univ_history.h"
#include "race/univ_instructions.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race_info/info_common.h"
#include "race_info/info_pages.h"
#include "race_info/info_rows.h"
#include "race_info/race_info.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/race_view_fixture.h"
#include "tests/read_file.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

static void load_script(const char* text)
{
    char error[256];
    CHECK_EQ(headless_load_script_text(text, "test", error, sizeof error), 0);
}

static int pool(int u, int slot)
{
    return slot * NUM_UNIVERSITIES + u;
}

// ---- leg entries

static void test_univ_leg_entry_rows()
{
    make_race_fixture();
    const UnivRaceDesc& nov = univ_races[UNIV_RACE_NOVEMBER];
    int rows[UNIV_ENTRY_MAX_ROWS];
    // Key 0: university number order.
    CHECK_EQ(univ_leg_entry_rows(nov, university_runners, 1, 0, rows, UNIV_ENTRY_MAX_ROWS), FX_TEAMS);
    for (int r = 0; r < FX_TEAMS; ++r)
        CHECK_EQ(rows[r], pool(FX_FIRST + r, 10));
    // Key 1 with equal bests keeps pool order; a faster one moves up.
    university_runners[pool(9, 10)].best_5000 = 800;
    CHECK_EQ(univ_leg_entry_rows(nov, university_runners, 1, 1, rows, UNIV_ENTRY_MAX_ROWS), FX_TEAMS);
    CHECK_EQ(rows[0], pool(9, 10));
    CHECK_EQ(rows[1], pool(1, 10));
    // No 10000 m best (59940) sorts last under key 2.
    university_runners[pool(2, 10)].best_10000 = 59940;
    univ_leg_entry_rows(nov, university_runners, 1, 2, rows, UNIV_ENTRY_MAX_ROWS);
    CHECK_EQ(rows[FX_TEAMS - 1], pool(2, 10));
    // An empty copy slot (grade 0) never counts, whatever its leg array says.
    university_runners[pool(20, 5)].grade = 0;
    university_runners[pool(20, 5)].november_leg[0] = 1;
    CHECK_EQ(univ_leg_entry_rows(nov, university_runners, 1, 0, rows, UNIV_ENTRY_MAX_ROWS), FX_TEAMS);
}

static void test_univ_leg_entries_screen()
{
    make_race_fixture();
    university_runners[pool(2, 10)].best_10000 = 59940;
    entry_table_leg = 1;
    entry_table_sort_key = 2;
    draw_november_ekiden_leg_entries();
    CHECK(fx_find("999分00秒") != nullptr);
    CHECK(fx_find(" 35") != nullptr);              // fatigue 60 less the November charge
    CHECK(fx_find(" 60") == nullptr);
    CHECK(fx_find("2区(21.3km)区間エントリー") != nullptr);
    // A limit-break count of none (-1, what the load leaves of an impossible
    // one) draws as dashes, as the other screens draw it.
    CHECK(fx_find("---") == nullptr);
    fx_texts.clear();
    for (UniversityRunner& r : university_runners)
        r.limit_breaks = -1;
    draw_november_ekiden_leg_entries();
    CHECK(fx_find("---") != nullptr && fx_find(" -1") == nullptr);
    for (UniversityRunner& r : university_runners)
        r.limit_breaks = 0;
    const FxText* head = fx_find("1万best");
    CHECK(head && head->colour == view_green());   // sort headers stay green
    fx_texts.clear();
    // The New Year table: stored fatigue before the race, less 35 after it.
    for (int u = FX_FIRST; u < FX_FIRST + FX_TEAMS; ++u)
        university_runners[pool(u, 10)].new_year_leg[1] = 1;
    draw_new_year_ekiden_leg_entries(1);
    CHECK(fx_find(" 60") != nullptr && fx_find(" 25") == nullptr);
    fx_texts.clear();
    draw_new_year_ekiden_leg_entries(0);
    CHECK(fx_find(" 25") != nullptr && fx_find(" 60") == nullptr);
    ability_display_mode = 1;
    fx_texts.clear();
    draw_november_ekiden_leg_entries();
    CHECK(fx_find("走") != nullptr && fx_find("離") != nullptr);
    // Replays show the copies' fatigue unchanged.
    std::memcpy(last_race_university_runners, university_runners, sizeof university_runners);
    std::memcpy(last_race_universities, universities, sizeof universities);
    last_race_leg_count = FX_LEGS;
    for (int k = 0; k < MAX_LEGS; ++k)
        last_race_leg_length[k] = course_leg_length[k];
    fx_texts.clear();
    draw_november_ekiden_replay_leg_entries();
    CHECK(fx_find(" 60") != nullptr && fx_find(" 35") == nullptr);

    // The loop: a leg left from a longer race becomes leg 1; keys wrap; the
    // sort header sets the key; E closes.
    entry_table_leg = 9;
    load_script("tap LEFT\nwait 50\ntap LEFT\nwait 50\nclick 270 130\nwait 50\ntap E\n");
    november_ekiden_leg_entries_loop();
    CHECK_EQ(entry_table_leg, 1);
    CHECK_EQ(entry_table_sort_key, 1);
    entry_table_leg = 2;
    load_script("tap RIGHT\nwait 50\nclick 20 35\n");
    october_ekiden_leg_entries_loop();
    CHECK_EQ(entry_table_leg, 0);
    game_mode = GAME_MODE_PLAYING;
}


// ---- standings

// The view state with every team of the field running in number order, the
// rearmost (university 15) at `metres` on `leg`, and `finished` teams home.
static void set_view(int leg, double metres, int finished, int is_3d)
{
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        university_order[k] = k < FX_TEAMS ? FX_FIRST + k : k == FX_TEAMS ? 0 : k;
        team_current_leg[k] = fx_in_field(k) ? leg : -1;
        team_distance[k] = fx_in_field(k) ? metres : 0.0;
    }
    view_leg_start_step = finished;
    view_3d = is_3d;
}

static void test_univ_standings_rows()
{
    make_race_fixture();
    const UnivRaceDesc& nov = univ_races[UNIV_RACE_NOVEMBER];
    UnivRaceSource s = fx_source();
    static StandingsRows rows;
    // Clock 0: leg 1 at 0.0 km, all times 0, teams and runners in index order.
    set_view(0, 0.0, 0, 1);
    compute_univ_standings(nov, s, 0, &rows);
    CHECK_EQ(field_team_count, FX_TEAMS);
    CHECK_EQ(rows.state, STANDINGS_ON_LEG);
    CHECK(rows.point_km == 0 && rows.point_tenths == 0 && rows.steps == 0);
    CHECK_EQ(rows.count, FX_TEAMS);
    for (int i = 0; i < FX_TEAMS; ++i) {
        CHECK_EQ(rows.teams[i], FX_FIRST + i);
        CHECK(rows.team_times[i] == 0.0);
        CHECK_EQ(rows.runners[i], pool(FX_FIRST + i, 0));
    }
    compute_univ_standings(nov, s, 1, &rows);
    CHECK_EQ(rows.state, STANDINGS_AHEAD);
    CHECK_EQ(rows.count, 0);
    // The rearmost team 2,345 m into leg 2: leg 1 at its end with the stored
    // places, leg 2 at 2.3 km over 23 steps, leg 3 ahead.
    set_view(1, 1000.0 + 2345.0, 0, 1);
    for (int k = 1; k < FX_TEAMS; ++k)
        team_current_leg[university_order[k - 1]] = 2;   // only the last one matters
    compute_univ_standings(nov, s, 0, &rows);
    CHECK_EQ(rows.state, STANDINGS_PASSED);
    CHECK_EQ(rows.runners[4], pool(5, 0));
    CHECK(rows.runner_times[4] == 10 * fx_step(5));
    compute_univ_standings(nov, s, 1, &rows);
    CHECK_EQ(rows.state, STANDINGS_ON_LEG);
    CHECK(rows.point_km == 2 && rows.point_tenths == 3 && rows.steps == 23);
    CHECK(rows.team_times[0] == 33 * fx_step(1));
    CHECK(rows.runner_times[FX_TEAMS - 1] == 23 * fx_step(15));
    CHECK_EQ(rows.runners[0], pool(1, 10));
    compute_univ_standings(nov, s, 2, &rows);
    CHECK_EQ(rows.state, STANDINGS_AHEAD);
    // Exactly at the end of leg 1: on leg 2 at 0.0 km.
    set_view(1, 1000.0, 0, 1);
    compute_univ_standings(nov, s, 1, &rows);
    CHECK(rows.state == STANDINGS_ON_LEG && rows.steps == 0 && rows.team_times[0] == 10 * fx_step(1));
    // The 2-D map puts the finished teams behind the running ones.
    set_view(2, 23000.0, 5, 0);
    university_order[FX_TEAMS - 5 - 1] = 7;
    team_current_leg[7] = 1;
    compute_univ_standings(nov, s, 1, &rows);
    CHECK_EQ(rows.state, STANDINGS_ON_LEG);
    // All home, in both orders: every leg at its end (never order[-1]).
    for (int is_3d = 0; is_3d < 2; ++is_3d) {
        set_view(-1, 0.0, FX_TEAMS, is_3d);
        compute_univ_standings(nov, s, 2, &rows);
        CHECK_EQ(rows.state, STANDINGS_PASSED);
        CHECK(rows.steps == 12 && rows.team_times[0] == fx_course_steps * fx_step(1));
    }
    // Equal times keep the lower university first.
    for (int k = 0; k < MAX_LEG_STEPS; ++k)
        universities[9].step_team_time[0][k] = universities[2].step_team_time[0][k] = 5.0;
    compute_univ_standings(nov, s, 0, &rows);
    CHECK(rows.teams[0] == 2 && rows.teams[1] == 9);
}

static void test_univ_standings_loop()
{
    make_race_fixture();
    set_view(-1, 0.0, FX_TEAMS, 1);
    // A leg left from a longer race opens on leg 1; ← wraps to the last; R closes.
    view_leg = 9;
    load_script("tap LEFT\nwait 50\ntap R\n");
    fx_texts.clear();
    november_ekiden_leg_standings_loop();
    CHECK_EQ(view_leg, 2);
    CHECK(fx_find("3区(1.2km)終了時点　チーム通過順位・個人区間順位") != nullptr);
    load_script("tap RIGHT\nwait 50\nrclick 20 35\nwait 50\nclick 20 35\n");
    november_ekiden_leg_standings_loop();
    CHECK_EQ(view_leg, 0);
    game_mode = GAME_MODE_PLAYING;
}

static void test_univ_standings_record_lines()
{
    struct Case {
        int year, replay, new_year, shown;
    } cases[] = {{1, 0, 0, 0}, {2, 0, 0, 1}, {5, 1, 0, 0}, {2, 0, 1, 0}, {3, 0, 1, 1}};
    for (const Case& c : cases) {
        make_race_fixture();
        std::memcpy(last_race_universities, universities, sizeof universities);
        std::memcpy(last_race_university_runners, university_runners, sizeof university_runners);
        last_race_leg_count = FX_LEGS;
        for (int k = 0; k < MAX_LEGS; ++k)
            last_race_leg_length[k] = course_leg_length[k];
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            universities[u].runs_new_year = last_race_universities[u].runs_new_year = fx_in_field(u);
        current_year = c.year;
        set_view(1, 1500.0, 0, 1);
        for (int j = 0; j < MAX_LEG_STEPS; ++j)
            for (int k = 0; k < MAX_LEGS; ++k)
                race_record_splits[k][j] = leg_record_splits[k][j] = 18.0;
        race_record_split_year = 1;   // records set in year 1 (year 0: none, no lines)
        for (int k = 0; k < MAX_LEGS; ++k)
            leg_record_split_years[k] = 1;
        view_leg = 1;
        if (c.new_year)
            draw_new_year_ekiden_leg_standings();
        else if (c.replay)
            draw_november_ekiden_replay_leg_standings();
        else
            draw_november_ekiden_leg_standings();
        CHECK_EQ(fx_find("この地点") != nullptr, c.shown == 1);
        if (c.shown) {
            CHECK(fx_find(" 1時間10分30秒") != nullptr);   // 235 steps of 18 s
            CHECK(fx_find("01分30秒") != nullptr);         // 5 steps of leg 2
        }
    }
}


// ---- time analysis

static void put_int(std::string& b, size_t at, int v)
{
    std::memcpy(&b[at], &v, 4);
}

static void put_double(std::string& b, size_t at, double v)
{
    std::memcpy(&b[at], &v, 8);
}

// The November analysis files, byte by byte: leg 2's runners with raw time
// 3000 + u at offset 32, leg time 3300 - u at 176, grade 2 at 28; two
// corrections and one tenacity term.
static void write_analysis_fixture(long long short_by = 0)
{
    std::string b(ANALYSIS_FILE_SIZE, '\0');
    for (int i = 0; i < RACE_ANALYSIS_RECORDS; ++i) {
        put_int(b, 184 * (size_t)i, -1);
        put_int(b, 184 * (size_t)i + 8, -1);
    }
    for (int u = FX_FIRST; u < FX_FIRST + FX_TEAMS; ++u) {
        size_t at = 184 * (size_t)pool(u, 10);
        put_int(b, at, pool(u, 10));
        put_int(b, at + 4, u);
        put_int(b, at + 8, 1);
        std::snprintf(&b[at + 12], 13, "A%d", u);
        put_int(b, at + 28, 2);
        put_double(b, at + 32, 3000.0 + u);
        put_double(b, at + 176, 3300.0 - u);
    }
    put_double(b, 184 * (size_t)pool(1, 10) + 40, -0.7);   // uphill
    put_double(b, 184 * (size_t)pool(2, 10) + 48, 3.7);    // downhill
    b.resize(b.size() - (size_t)short_by);
    CHECK(write_bytes("data/kako/ekiden11/eikyou.dat", b));
    std::string e(ANALYSIS_EXTRA_FILE_SIZE, '\0');
    put_double(e, 48 * (size_t)pool(5, 10), -3.7);
    CHECK(write_bytes("data/kako/ekiden11/eikyou2.dat", e));
}

static const AnalysisMember nov_live = {1, 0, 11, 0, nullptr};

static void test_analysis_files()
{
    make_race_fixture();
    write_analysis_fixture(1);
    CHECK_EQ(read_analysis_files(nov_live), 0);   // one byte short
    AnalysisMember bad = {1, 0, 12, 0, nullptr};
    CHECK_EQ(read_analysis_files(bad), 0);        // no such race
    write_analysis_fixture();
    CHECK_EQ(read_analysis_files(nov_live), 1);
    const RaceAnalysisRecord& a = race_analysis[pool(3, 10)];
    CHECK(a.team == 3 && a.leg == 1 && a.grade == 2 && std::strcmp(a.name, "A3") == 0);
    CHECK(a.raw_time == 3003.0 && a.leg_time == 3297.0);
    CHECK(race_analysis_extra[pool(5, 10)].tenacity_effect == -3.7);
    // An extra file of another size counts as missing: zeros.
    CHECK(write_bytes("data/kako/ekiden11/eikyou2.dat", std::string(100, '\x7f')));
    CHECK_EQ(read_analysis_files(nov_live), 1);
    CHECK(race_analysis_extra[pool(5, 10)].tenacity_effect == 0.0);
    write_analysis_fixture();
    CHECK_EQ(read_analysis_files(nov_live), 1);
    // A refused write (a folder stands at each temporary's path) cannot leave
    // the earlier race's files to be read as this one's, in this run or any
    // later one: they are gone, and a later write that succeeds reads back.
    const UnivRaceDesc* november = nullptr;
    for (const UnivRaceDesc& r : univ_races)
        if (std::strcmp(r.analysis_file, "data/kako/ekiden11/eikyou.dat") == 0)
            november = &r;
    CHECK(november != nullptr);
    if (november) {
        read_analysis_files(nov_live);
        CHECK_EQ(mkdir("data/kako/ekiden11/eikyou.dat.tmp", 0755), 0);
        CHECK_EQ(mkdir("data/kako/ekiden11/eikyou2.dat.tmp", 0755), 0);
        CHECK_EQ(write_race_analysis(*november), -1);
        forget_write_failure();
        CHECK(!std::filesystem::exists("data/kako/ekiden11/eikyou.dat"));
        CHECK(!std::filesystem::exists("data/kako/ekiden11/eikyou2.dat"));
        CHECK_EQ(read_analysis_files(nov_live), 0);
        CHECK_EQ(rmdir("data/kako/ekiden11/eikyou.dat.tmp"), 0);
        CHECK_EQ(rmdir("data/kako/ekiden11/eikyou2.dat.tmp"), 0);
        CHECK_EQ(write_race_analysis(*november), 0);
        CHECK_EQ(read_analysis_files(nov_live), 1);
        // A folder standing at the file's own name is never removed.
        std::filesystem::remove("data/kako/ekiden11/eikyou2.dat");
        CHECK_EQ(mkdir("data/kako/ekiden11/eikyou2.dat", 0755), 0);
        CHECK_EQ(write_race_analysis(*november), -1);
        forget_write_failure();
        CHECK(std::filesystem::is_directory("data/kako/ekiden11/eikyou2.dat"));
        CHECK_EQ(rmdir("data/kako/ekiden11/eikyou2.dat"), 0);
        write_analysis_fixture();
    }

    char t[32];
    struct {
        double v;
        const char* text;
    } effects[] = {{-0.7, "+0秒"}, {0.7, "+0秒"}, {3.7, "+3秒"}, {-3.7, "-3秒"}};
    for (auto& c : effects) {
        analysis_effect_text(t, sizeof t, c.v);
        CHECK(std::strcmp(t, c.text) == 0);
    }
}

static void test_analysis_rows()
{
    make_race_fixture();
    write_analysis_fixture();
    CHECK_EQ(read_analysis_files(nov_live), 1);
    analysis_leg = 1;
    set_view(-1, 0.0, FX_TEAMS, 1);
    int f = analysis_field_size(nov_live);
    CHECK_EQ(f, FX_TEAMS);
    CHECK_EQ(analysis_leg_done(nov_live, f), 1);
    struct {
        int column, first, last;
    } sorts[] = {{1, 15, 1}, {2, 1, 15}, {0, 1, 15}, {3, 1, 15}, {4, 1, 2}, {18, 5, 15}, {19, 5, 2}};
    for (auto& c : sorts) {
        analysis_sort_column = c.column;
        CHECK_EQ(compute_analysis_rows(nov_live, f), FX_TEAMS);
        CHECK_EQ(analysis_row_runners[0], pool(c.first, 10));
        CHECK_EQ(analysis_row_runners[FX_TEAMS - 1], pool(c.last, 10));
        CHECK_EQ(analysis_row_runners[FX_TEAMS], -1);
    }
    // The rearmost running team still on leg 2: refused, no rows.
    set_view(1, 2000.0, 0, 1);
    CHECK_EQ(analysis_leg_done(nov_live, f), 0);
    draw_univ_time_analysis(11);
    CHECK(fx_find("分析画面は全員が走り終わった区間でないと表示できません") != nullptr);
    CHECK_EQ(analysis_row_runners[0], -1);
    // 2-D map with five teams home: the rearmost running one is at F - 1 - 5.
    set_view(2, 23000.0, 5, 0);
    CHECK_EQ(analysis_leg_done(nov_live, f), 1);
    university_order[FX_TEAMS - 6] = 7;
    team_current_leg[7] = 1;
    CHECK_EQ(analysis_leg_done(nov_live, f), 0);

    // The page at full scroll: the last three columns at 360, 460, 560.
    set_view(-1, 0.0, FX_TEAMS, 1);
    analysis_scroll_x = -1600;
    analysis_sort_column = 19;
    fx_texts.clear();
    draw_univ_time_analysis(11);
    const FxText* ten = fx_find("長距粘り");
    const FxText* test = fx_find("計算test");
    const FxText* total = fx_find("補正値計");
    CHECK(ten && ten->x == 360 && test && test->x == 460 && total && total->x == 560);
    CHECK(total && total->colour == view_grey() && ten && ten->colour == view_green());
    CHECK(fx_find("-3秒") != nullptr);                 // the tenacity term of university 5
    CHECK(fx_find("50分03秒") != nullptr);             // 計算test of university 3 (raw time only)
    analysis_scroll_x = 0;
}

// Every number of the analysis file at each extreme, drawn over every
// column and sorted by every key: an effect no race gives (NaN, the
// infinities, beyond the longest time) reads as dashes, nothing overflows.
static void test_analysis_numbers()
{
    make_race_fixture();
    const double inf = HUGE_VAL, nan = std::nan("");
    struct Case {
        int grade;
        double v;
        const char* effect;
    } cases[] = {
        {-1, -1.0, "-1秒"}, {INT_MAX, inf, "--秒"}, {INT_MIN, -inf, "--秒"},
        {0, nan, "--秒"},   {2, 1e300, "--秒"},     {2, -1e300, "--秒"},
    };
    for (const Case& c : cases) {
        write_analysis_fixture();
        std::string b, e;
        CHECK(read_file("data/kako/ekiden11/eikyou.dat", b) && read_file("data/kako/ekiden11/eikyou2.dat", e));
        for (int u = FX_FIRST; u < FX_FIRST + FX_TEAMS; ++u) {
            size_t at = 184 * (size_t)pool(u, 10);
            put_int(b, at + 28, c.grade);
            for (size_t d = 32; d < 184; d += 8)
                put_double(b, at + d, c.v);
            put_double(e, 48 * (size_t)pool(u, 10), c.v);
        }
        put_int(b, 184 * (size_t)pool(FX_FIRST, 10) + 4, c.grade);   // a team no race has
        CHECK(write_bytes("data/kako/ekiden11/eikyou.dat", b) && write_bytes("data/kako/ekiden11/eikyou2.dat", e));
        CHECK_EQ(read_analysis_files(nov_live), 1);
        analysis_leg = 1;
        set_view(-1, 0.0, FX_TEAMS, 1);
        for (int scroll : {0, -1600})
            for (int column = 0; column <= 19; ++column) {
                analysis_scroll_x = scroll;
                analysis_sort_column = column;
                fx_texts.clear();
                draw_univ_time_analysis(11);
            }
        CHECK(fx_find(c.effect) != nullptr);   // the tenacity term at -1600
    }
    analysis_scroll_x = 0;
    analysis_sort_column = 1;
}

// One correction out of reach (NaN, beyond the longest time) is kept as the
// file holds it and never summed: that runner's 補正値計 and 計算test draw as
// dashes and rank after every real total; an effect column ranks it last too.
static void test_analysis_correction_out_of_reach()
{
    make_race_fixture();
    const double nan = std::nan("");
    for (double bad : {1e300, -1e300, nan}) {
        write_analysis_fixture();
        std::string b;
        CHECK(read_file("data/kako/ekiden11/eikyou.dat", b));
        const int p = pool(4, 10);
        put_double(b, 184 * (size_t)p + 40, bad);   // uphill
        CHECK(write_bytes("data/kako/ekiden11/eikyou.dat", b));
        CHECK_EQ(read_analysis_files(nov_live), 1);
        const double kept = race_analysis[p].uphill_effect;
        CHECK(std::memcmp(&kept, &bad, sizeof kept) == 0);
        CHECK_EQ(race_analysis[p].team, 4);
        analysis_leg = 1;
        set_view(-1, 0.0, FX_TEAMS, 1);
        for (int column : {19, 3}) {
            analysis_sort_column = column;
            CHECK_EQ(compute_analysis_rows(nov_live, FX_TEAMS), FX_TEAMS);
            CHECK_EQ(analysis_row_runners[FX_TEAMS - 1], p);
        }
        analysis_sort_column = 19;
        analysis_scroll_x = -1600;
        fx_texts.clear();
        draw_univ_time_analysis(11);
        const int y = 150 + INFO_ROW_PITCH * (FX_TEAMS - 1);
        int total_dashes = 0, check_dashes = 0, far_sums = 0;
        for (const FxText& t : fx_texts) {
            total_dashes += t.x == 560 && t.y == y && t.text == "--秒";
            check_dashes += t.x == 460 && t.y == y && t.text == "--分--秒";
            far_sums += t.text.find("35999") != std::string::npos;
        }
        CHECK_EQ(total_dashes, 1);
        CHECK_EQ(check_dashes, 1);
        CHECK_EQ(far_sums, 0);
    }
    analysis_scroll_x = 0;
    analysis_sort_column = 1;
}

static void test_analysis_loop()
{
    make_race_fixture();
    write_analysis_fixture();
    set_view(-1, 0.0, FX_TEAMS, 1);
    analysis_leg = 7;                      // left from a longer race
    analysis_scroll_x = 0;
    speed_graph_main_runner = -1;
    // Nine left scrolls stop at -1600; a right click before any left click
    // asks for the main runner; a header click sorts; B closes.
    std::string script;
    for (int k = 0; k < 9; ++k)
        script += "click 360 75\nwait 50\n";
    script += "rclick 270 155\nwait 50\ntap SPACE\nwait 300\nclick 380 130\nwait 50\ntap B\n";
    load_script(script.c_str());
    fx_texts.clear();
    univ_time_analysis_loop(11);
    CHECK_EQ(analysis_leg, 0);
    CHECK_EQ(analysis_scroll_x, -1600);
    CHECK(fx_find("まずはグラフのメインの選手を左クリックで選択してください。Hit Any Key") != nullptr);
    CHECK_EQ(analysis_sort_column, 18);    // 長距粘り at 1960 - 1600
    // A left click on a leg time opens his speed graph; a right click with a
    // main runner of another leg asks for the main runner again.
    analysis_scroll_x = 0;
    analysis_leg = 1;
    load_script("click 270 155\nwait 50\nclick 10 10\nwait 300\ntap B\n");
    fx_texts.clear();
    univ_time_analysis_loop(11);
    CHECK(speed_graph_main_runner == analysis_row_runners[0] && speed_graph_main_runner >= 0);
    CHECK_EQ(fx_count_prefix("2区(21.3km) スピード推移グラフ"), 1);
    speed_graph_main_runner = pool(1, 0);  // a runner off the shown leg
    load_script("rclick 270 155\nwait 50\ntap SPACE\nwait 300\ntap B\n");
    fx_texts.clear();
    univ_time_analysis_loop(11);
    CHECK(fx_find("まずはグラフのメインの選手を左クリックで選択してください。Hit Any Key") != nullptr);
    // A missing file: the message, and back.
    std::remove("data/kako/ekiden11/eikyou.dat");
    load_script("wait 50\ntap SPACE\n");
    fx_texts.clear();
    univ_time_analysis_loop(11);
    CHECK(fx_find("データが見つかりません。Hit Any Key") != nullptr);
    analysis_scroll_x = 0;
    analysis_sort_column = 1;
    game_mode = GAME_MODE_PLAYING;
}


// ---- pages and the speed graph

static bool starts_with(const char* s, const char* head)
{
    return std::strncmp(s, head, std::strlen(head)) == 0;
}

// The pages' lines fit 1024 px at 16 px from x 2; entries pad their term
// to seven full-width cells, continuations start with seven U+3000, notes
// with "※" continued by one U+3000.
static void test_page_lines()
{
    const char* pad7 = "　　　　　　　";
    for (int k = 0; k < GLOSSARY_LINES; ++k) {
        const char* l = glossary_lines[k];
        CHECK(2 + 8 * (int)std::strlen(l) <= 1024);
        if (k >= 15 && k <= 17)
            CHECK(starts_with(l, pad7) && !starts_with(l + 14, "　"));
        else if (k >= 22)
            CHECK((starts_with(l, "※") && !starts_with(l + 2, "　")) || (starts_with(l, "　") && !starts_with(l + 2, "　")));
        else
            CHECK(starts_with(l + 12, "　") && !starts_with(l + 14, "　"));   // 7 cells: 14 bytes
    }
    CHECK(std::strcmp(glossary_lines[14], "集団走　　　　集団のペース-自分の本来のペース") == 0);
    for (int k = 0; k < PACE_NOTE_LINES; ++k)
        CHECK(2 + 8 * (int)std::strlen(pace_note_lines[k]) <= 1024);
    for (int k = 0; k < COACH_CALL_NOTE_LINES; ++k)
        CHECK(2 + 8 * (int)std::strlen(coach_call_note_lines[k]) <= 1024);
    CHECK(std::strstr(pace_note_lines[6], "50%") && std::strstr(pace_note_lines[7], "60秒") &&
          std::strstr(pace_note_lines[7], "30秒") && std::strstr(pace_note_lines[8], "120秒") &&
          std::strstr(pace_note_lines[9], "3.00秒") && std::strstr(pace_note_lines[10], "85%") &&
          std::strstr(pace_note_lines[11], "15%"));
    // B and a right click leave the pages open; the left click closes.
    load_script("tap B\nwait 50\nrclick 20 15\nwait 50\nclick 20 15\n");
    fx_texts.clear();
    show_time_analysis_glossary();
    CHECK(fx_find("タイム分析画面の用語説明") != nullptr && headless_script_line() == 0);
    load_script("rclick 10 10\nwait 50\nclick 10 10\n");
    show_coach_call_notes();
    CHECK_EQ(headless_script_line(), 0);
    game_mode = GAME_MODE_PLAYING;
}

static void test_speed_graph()
{
    double t[MAX_LEG_STEPS];
    for (int j = 0; j < 58; ++j)
        t[j] = 20.0;
    t[3] = 12.5;    // 8 m/s
    SpeedStats st;
    compute_speed_stats(t, 58, &st);
    CHECK(st.ok && st.top == 8.0 && st.low == 5.0);
    CHECK(std::fabs(st.average - 5800.0 / (57 * 20.0 + 12.5)) < 1e-9);
    t[10] = NO_TIME_D;
    compute_speed_stats(t, 58, &st);
    CHECK(st.ok && st.low < 0.005);            // shows 0.00
    t[11] = 0.0;
    compute_speed_stats(t, 58, &st);
    CHECK(!st.ok && st.average == 0.0);        // no division by a zero step
    compute_speed_stats(t, 0, &st);
    CHECK(!st.ok);
    CHECK(speed_graph_x(0, 300) == 100 && speed_graph_x(10, 300) == 130 && speed_graph_x(300, 300) == 1000);
    CHECK(speed_graph_y(3.0) == 700 && speed_graph_y(8.0) == 100 && speed_graph_y(100.0 / NO_TIME_D) == 1059);
    CHECK(speed_graph_y(std::nan("")) == 100000 && speed_graph_y(HUGE_VAL) == -100000 &&
          speed_graph_y(-HUGE_VAL) == 100000);

    // On screen: a 300-step leg labels 5 to 30 km; a main runner with no
    // usable step shows the frame and 0.00 figures.
    make_race_fixture();
    write_analysis_fixture();
    CHECK_EQ(read_analysis_files(nov_live), 1);
    course_leg_length[1] = 300;
    analysis_leg = 1;
    speed_graph_main_runner = pool(1, 10);
    load_script("click 10 10\n");
    fx_texts.clear();
    show_speed_graph(1, 0, 11, -1);
    CHECK(fx_find("5km") && fx_find("30km") && fx_count_prefix("比較選手") == 0);
    CHECK(fx_find("平均速度 0.00m/s  最大速度 0.00m/s  最小速度 0.00m/s") != nullptr);
    course_leg_length[1] = 213;
    load_script("click 10 10\n");
    fx_texts.clear();
    show_speed_graph(1, 0, 11, pool(2, 10));
    CHECK(fx_find("平均速度 4.76m/s  最大速度 4.76m/s  最小速度 4.76m/s") != nullptr);   // 21 s a step
    CHECK(fx_find("比較選手 R402(2年) Univ2") != nullptr);
    CHECK(fx_find("2区(21.3km) スピード推移グラフ　R401(2年) Univ1 ") != nullptr);
    game_mode = GAME_MODE_PLAYING;
}


// ---- position graph

static int texts_at_x(int x)
{
    int n = 0;
    for (const FxText& t : fx_texts)
        n += t.x == x;
    return n;
}

static void test_position_graph()
{
    make_race_fixture();
    static PositionPlot plot;
    for (int c = 0; c < MAX_LEGS; ++c)
        for (int j = 0; j < MAX_LEG_STEPS; ++j)
            team_position_by_step[3][c][j] = c == 0 ? 4 : c == 1 ? 2 + j % 3 : 1;
    // Exactly at the end of leg 1: its ten steps and its end line.
    compute_position_plot(3, FX_LEGS, course_leg_length, 1000.0, &plot);
    CHECK(plot.steps == 10 && plot.best == 4 && plot.worst == 4 && plot.current == 4);
    compute_position_plot(3, FX_LEGS, course_leg_length, 1099.9, &plot);
    CHECK_EQ(plot.steps, 10);
    // A finished team: the whole course, current = the final place.
    compute_position_plot(3, FX_LEGS, course_leg_length, 1e9, &plot);
    CHECK(plot.steps == fx_course_steps && plot.best == 1 && plot.worst == 4 && plot.current == 1);
    // Lengths from a file are held to 300 steps; a team index out of range plots nothing.
    int odd[2] = {5000, -3};
    compute_position_plot(3, 2, odd, 1e9, &plot);
    CHECK_EQ(plot.steps, MAX_LEG_STEPS);
    compute_position_plot(HS_RACE_MAX_TEAMS, FX_LEGS, course_leg_length, 1e9, &plot);
    CHECK_EQ(plot.steps, 0);

    // The same place at every step: flat, no grid line; the leg end drawn.
    load_script("tap G\n");
    fx_texts.clear();
    show_position_graph(3, 1, 0, 1000.0);
    CHECK(fx_find("順位推移グラフ　Univ3大学") && fx_find("現在順位 5位　最高順位 5位  最低順位 5位") && fx_find("1区"));
    CHECK_EQ(texts_at_x(50), 0);
    // Spread below 30: every grid line labelled; 30 or more: tens only.
    struct {
        int worst, labels;
    } spreads[] = {{30, 5}, {34, 3}};   // best 1: places 5..25 or 10, 20, 30 (y inside 101..699)
    for (auto& c : spreads) {
        for (int j = 0; j < MAX_LEG_STEPS; ++j)
            team_position_by_step[3][1][j] = j % 2 ? 0 : c.worst - 1;
        load_script("rclick 10 10\nwait 50\nclick 10 10\n");
        fx_texts.clear();
        show_position_graph(3, 1, 0, 1e9);
        CHECK_EQ(texts_at_x(50), c.labels);
    }
    // A team index outside the field's tables: an empty graph, no name looked up.
    load_script("tap G\n");
    show_position_graph(HS_RACE_MAX_TEAMS, 0, 1, 1e9);
    load_script("tap G\n");
    show_position_graph(-1, 0, 0, 1e9);
    // Before the first 100 m: no place known.
    load_script("tap G\n");
    fx_texts.clear();
    show_position_graph(3, 1, 0, 50.0);
    CHECK(fx_find("現在順位 -位　最高順位 -位  最低順位 -位") != nullptr && texts_at_x(2) == 0);
    game_mode = GAME_MODE_PLAYING;
}


// ---- New Year instruction summary

static int texts_at(int x, int y)
{
    int n = 0;
    for (const FxText& t : fx_texts)
        n += t.x == x && t.y == y;
    return n;
}

static const FxText* text_at(int x, int y)
{
    for (const FxText& t : fx_texts)
        if (t.x == x && t.y == y)
            return &t;
    return nullptr;
}

static void test_instruction_summary()
{
    make_race_fixture();
    enum { U = 3 };
    course_leg_count = 10;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        for (int g = 0; g < UNIV_GRADES; ++g)
            university_runners[i].new_year_leg[g] = -1;
    for (int i = 0; i < 10; ++i) {
        leg_runner_by_university[U][i] = pool(U, i);
        university_runners[pool(U, i)].new_year_leg[0] = i;
        university_runners[pool(4, i)].new_year_leg[0] = i;    // same bests: no push down
        fast_start_enabled[U][i] = holding_back_enabled[U][i] = 1;
        fast_start_triggered[U][i] = holding_back_triggered[U][i] = 0;
    }
    university_runners[pool(5, 2)].new_year_leg[0] = 2;
    university_runners[pool(5, 2)].best_5000 = 800;
    CHECK_EQ(instruction_best_rank(pool(U, 2), U, 2, 0), 2);
    CHECK_EQ(instruction_best_rank(pool(U, 2), U, 2, 1), 1);
    CHECK_EQ(instruction_best_rank(pool(U, 3), U, 3, 0), 1);

    // Start dash cases, in their order of test.
    struct {
        int dash, no_dash, made, done;
        const char* text;
        bool trance;
    } dashes[] = {
        {1, 0, 0, 0, "1区 %s(%d)　「スタート直後に飛び出せ」の指示あり", false},
        {1, 0, 0, 1, "1区 %s(%d)　「スタート直後に飛び出せ」の指示あり", true},
        {0, 1, 1, 1, "1区 %s(%d)　「スタート直後は飛び出すな」の指示あり", false},
        {0, 0, 1, 1, "1区 %s(%d)　指示なしで選手の判断で飛び出した", true},
        {0, 0, 0, 1, "1区 %s(%d)　指示なしで飛び出さなかった", false},
        {0, 0, 1, 0, "1区 %s(%d)　指示なし", false},
    };
    for (auto& c : dashes) {
        dash_ordered[U] = c.dash;
        no_dash_order[U] = c.no_dash;
        start_dash_order[U] = c.made;
        const char* trance;
        CHECK(std::strcmp(start_dash_text(U, c.done, &trance), c.text) == 0);
        CHECK_EQ(trance != nullptr, c.trance);
    }

    // On leg 3: legs 2 done, 3 not; both orders triggered on leg 2; leg 4's order off.
    team_current_leg[U] = 2;
    team_finished[U] = 0;
    fast_start_triggered[U][1] = holding_back_triggered[U][1] = 1;
    wave_flag[U][1] = 1;
    fast_start_enabled[U][3] = 0;
    current_temperature = 4;
    load_script("rclick 10 10\nwait 50\nclick 10 10\n");
    fx_texts.clear();
    show_instruction_summary(U);
    CHECK(fx_find("Univ3の選手達が決めたチーム目標順位は1位です") != nullptr);
    const FxText* a = text_at(880, 180);
    const FxText* b = text_at(880, 200);
    CHECK(a && a->text == "→発動した" && b && b->text == "→発動せず");
    CHECK(text_at(965, 180) && text_at(965, 180)->text == "→成功");
    CHECK_EQ(texts_at(880, 240) + texts_at(880, 260), 0);          // leg 3 not done
    CHECK(text_at(100, 300) && text_at(100, 300)->text == "指示せず" && texts_at(200, 300) == 0);
    CHECK(text_at(200, 220) && text_at(200, 220)->text == "13分45秒(2位)");
    CHECK_EQ(texts_at(980, 400), 1);                                 // leg 6 in the cold
    CHECK_EQ(texts_at(980, 460), 0);                                 // leg 7
    // Finished: outcomes on every leg; temperature 0: nothing at x 980.
    team_current_leg[U] = -1;
    team_finished[U] = 1;
    current_temperature = 0;
    load_script("click 10 10\n");
    fx_texts.clear();
    show_instruction_summary(U);
    CHECK(text_at(880, 660) && text_at(880, 660)->text == "→発動せず");
    CHECK_EQ(texts_at(880, 300), 0);                                 // the order that is off
    int at980 = 0;
    for (const FxText& t : fx_texts)
        at980 += t.x == 980;
    CHECK_EQ(at980, 0);
    game_mode = GAME_MODE_PLAYING;
}


// ---- high-school tables

static const int HS_FIRST = 100, HS_LEGS = 3;
static const int hs_leg_length[HS_LEGS] = {10, 40, 12};
static int hs_ids[HS_RACE_MAX_TEAMS], hs_runner_list[HS_RACE_MAX_RUNNERS], hs_order[HS_RACE_MAX_TEAMS];
static int hs_legs_now[HS_RACE_MAX_TEAMS];
static double hs_distance_now[HS_RACE_MAX_TEAMS];

static double hs_step(int k)
{
    return 20.0 + 0.5 * k;
}

// n schools from 100 on, team k running every step in 20 + k/2 s; slot j
// of each school runs leg j (j < 3) in the prefecture qualifier.
static HsInfoRace make_hs_fixture(int n)
{
    make_race_fixture();
    course_leg_count = HS_LEGS;
    for (int c = 0; c < MAX_LEGS; ++c)
        course_leg_length[c] = c < HS_LEGS ? hs_leg_length[c] : 0;
    for (int k = 0; k < n; ++k) {
        int h = HS_FIRST + k;
        hs_ids[k] = h;
        hs_order[k] = k;
        std::snprintf(high_schools[h].name, NAME_LEN, "S%d", h);
        for (int c = 0; c < MAX_LEGS; ++c)
            for (int j = 0; j < MAX_LEG_STEPS; ++j)
                high_schools[h].step_team_time[c][j] = c < HS_LEGS && j < hs_leg_length[c] ? hs_step(k) : NO_TIME_D;
    }
    int i = 0;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        for (int k = 0; k < n; ++k) {
            int id = slot * NUM_HIGH_SCHOOLS + HS_FIRST + k;
            hs_runner_list[i++] = id;
            HighSchoolRunner& r = high_school_runners[id];
            std::memset(&r, 0, sizeof r);
            r.school = HS_FIRST + k;
            r.grade = slot / 5 + 1;
            std::snprintf(r.name, NAME_LEN, "H%d", id);
            r.best_1500 = 250.0;
            r.best_5000 = 900.0;
            r.best_10000 = 1900.0;
            r.fatigue = 40;
            for (int g = 0; g < HS_GRADES; ++g)
                r.prefecture_leg[g] = -1;
            if (slot < HS_LEGS) {
                int g = r.grade - 1;
                r.prefecture_leg[g] = slot;
                r.prefecture_leg_place[g] = k;
                r.prefecture_leg_time[g] = hs_leg_length[slot] * hs_step(k);
                for (int j = 0; j < MAX_LEG_STEPS; ++j)
                    r.step_time[g][j] = j < hs_leg_length[slot] ? hs_step(k) : 0.0;
            }
        }
    player_high_school = HS_FIRST + 2;
    return HsInfoRace{n, hs_ids, hs_runner_list, hs_order, hs_legs_now, hs_distance_now, 0};
}

static void set_hs_view(int n, int leg, double metres, int finished)
{
    for (int k = 0; k < n; ++k) {
        hs_legs_now[k] = leg;
        hs_distance_now[k] = metres;
    }
    view_leg_start_step = finished;
}

static void test_hs_leg_entries()
{
    HsInfoRace race = make_hs_fixture(45);
    const HsRelayFields& f = hs_relay_fields[0];
    int rows[20];
    CHECK_EQ(hs_leg_entry_rows(race, f, 1, 0, 0, rows), 20);
    CHECK(rows[0] == NUM_HIGH_SCHOOLS + HS_FIRST && rows[19] == NUM_HIGH_SCHOOLS + HS_FIRST + 19);
    CHECK_EQ(hs_leg_entry_rows(race, f, 1, 0, 2, rows), 5);
    high_school_runners[NUM_HIGH_SCHOOLS + HS_FIRST + 30].best_1500 = 240.0;
    high_school_runners[NUM_HIGH_SCHOOLS + HS_FIRST + 4].best_10000 = 59940.0;
    CHECK_EQ(hs_leg_entry_rows(race, f, 1, 1, 0, rows), 20);
    CHECK(rows[0] == NUM_HIGH_SCHOOLS + HS_FIRST + 30 && rows[1] == NUM_HIGH_SCHOOLS + HS_FIRST);
    CHECK_EQ(hs_leg_entry_rows(race, f, 1, 3, 2, rows), 5);
    CHECK_EQ(rows[4], NUM_HIGH_SCHOOLS + HS_FIRST + 4);      // no best sorts last

    entry_table_leg = 1;
    entry_table_sort_key = 3;
    entry_table_page = 2;
    fx_texts.clear();
    draw_prefecture_qualifier_leg_entries(7, race);
    CHECK(fx_find("3/3頁") && fx_find("999分00秒") && fx_find(" 25"));   // fatigue 40 - 15
    const FxText* key = fx_find("1万best");
    const FxText* other = fx_find("5千best");
    CHECK(key && key->colour == view_grey() && other && other->colour == view_green());
    CHECK(fx_find("2区(4.0km)区間エントリー") != nullptr);
    CHECK(fx_find("---") == nullptr);
    for (HighSchoolRunner& r : high_school_runners)
        r.limit_breaks = -1;
    fx_texts.clear();
    draw_prefecture_qualifier_leg_entries(7, race);
    CHECK(fx_find("---") != nullptr && fx_find(" -1") == nullptr);
    for (HighSchoolRunner& r : high_school_runners)
        r.limit_breaks = 0;
    // A 6-school field after page 3: page 1; ↑ on page 1 wraps to the last;
    // a header click goes back to page 1.
    HsInfoRace six = make_hs_fixture(6);
    load_script("tap UP\nwait 50\ntap E\n");
    regional_meet_leg_entries_loop(0, six);
    CHECK_EQ(entry_table_page, 0);
    entry_table_page = 1;
    load_script("tap DOWN\nwait 50\ntap DOWN\nwait 50\nclick 270 130\nwait 50\ntap E\n");
    prefecture_qualifier_leg_entries_loop(7, race);
    CHECK(entry_table_page == 0 && entry_table_sort_key == 1);
    game_mode = GAME_MODE_PLAYING;
}

static void test_hs_standings()
{
    const int n = 58;
    HsInfoRace race = make_hs_fixture(n);
    const HsRelayFields& f = hs_relay_fields[0];
    static StandingsRows rows;
    set_hs_view(n, 0, 0.0, 0);
    compute_hs_standings(race, f, 0, &rows);
    CHECK(field_team_count == n && rows.state == STANDINGS_ON_LEG && rows.steps == 0 && rows.count == n);
    CHECK(rows.teams[57] == 57 && rows.team_times[57] == 0.0 && rows.runners[0] == HS_FIRST);
    compute_hs_standings(race, f, 1, &rows);
    CHECK(rows.state == STANDINGS_AHEAD && rows.count == 0);
    // Rearmost 2,345 m into leg 2.
    set_hs_view(n, 2, 9000.0, 3);
    hs_legs_now[57] = 1;
    hs_distance_now[57] = 1000.0 + 2345.0;
    compute_hs_standings(race, f, 0, &rows);
    CHECK(rows.state == STANDINGS_PASSED && rows.runners[5] == HS_FIRST + 5 && rows.runner_times[5] == 10 * hs_step(5));
    compute_hs_standings(race, f, 1, &rows);
    CHECK(rows.state == STANDINGS_ON_LEG && rows.point_km == 2 && rows.point_tenths == 3 && rows.steps == 23);
    CHECK(rows.team_times[57] == 33 * hs_step(57) && rows.runner_times[0] == 23 * hs_step(0));
    compute_hs_standings(race, f, 2, &rows);
    CHECK_EQ(rows.state, STANDINGS_AHEAD);
    // Exactly at the end of leg 1: on leg 2 at 0.0 km.
    hs_distance_now[57] = 1000.0;
    compute_hs_standings(race, f, 1, &rows);
    CHECK(rows.state == STANDINGS_ON_LEG && rows.steps == 0);
    // All home: every leg at its end.
    set_hs_view(n, -1, 7000.0, n);
    compute_hs_standings(race, f, 2, &rows);
    CHECK(rows.state == STANDINGS_PASSED && rows.steps == 12 && rows.runners[57] == 2 * NUM_HIGH_SCHOOLS + HS_FIRST + 57);

    // The screen: page 3 of 3 with 18 rows; record lines from year 2.
    hs_standings_page = 2;
    view_leg = 2;
    race_record_split_year = 1;
    for (int year = 1; year <= 2; ++year) {
        current_year = year;
        fx_texts.clear();
        draw_national_hs_ekiden_leg_standings(race);
        CHECK_EQ(fx_find("この地点") != nullptr, year == 2);
    }
    CHECK(fx_find("3/3頁") && fx_find("58位") && fx_count_prefix("59位") == 0 && fx_find("高校名"));
    // Reopening a smaller field on page 3: page 1; a stored leg of 9: leg 1.
    HsInfoRace small = make_hs_fixture(20);
    set_hs_view(20, -1, 7000.0, 20);
    view_leg = 9;
    load_script("tap DOWN\nwait 50\ntap LEFT\nwait 50\ntap R\n");
    prefecture_qualifier_leg_standings_loop(7, small);
    CHECK(hs_standings_page == 0 && view_leg == 2);
    game_mode = GAME_MODE_PLAYING;
}


static void test_hs_analysis()
{
    const int n = 45;
    HsInfoRace race = make_hs_fixture(n);
    // Leg 2's runners: leg time 700 - k; everyone else off the leg.
    std::string b(ANALYSIS_FILE_SIZE, '\0');
    for (int i = 0; i < RACE_ANALYSIS_RECORDS; ++i)
        put_int(b, 184 * (size_t)i + 8, -1);
    for (int k = 0; k < n; ++k) {
        size_t at = 184 * (size_t)(NUM_HIGH_SCHOOLS + HS_FIRST + k);
        put_int(b, at + 4, HS_FIRST + k);
        put_int(b, at + 8, 1);
        put_int(b, at + 28, 1);
        put_double(b, at + 176, 700.0 - k);
    }
    CHECK(write_bytes("data/kako/yosenkoukou/eikyou7.dat", b));
    AnalysisMember m = {0, 0, 0, 7, &race};
    CHECK_EQ(read_analysis_files(m), 1);
    AnalysisMember far = {0, 0, 0, 47, &race};
    CHECK_EQ(read_analysis_files(far), 0);          // no 48th prefecture
    set_hs_view(n, -1, 7000.0, n);
    analysis_leg = 1;
    CHECK_EQ(analysis_field_size(m), n);
    CHECK_EQ(analysis_leg_done(m, n), 1);
    analysis_sort_column = 1;
    analysis_page = 2;
    CHECK_EQ(compute_analysis_rows(m, n), 5);
    CHECK_EQ(analysis_row_runners[4], NUM_HIGH_SCHOOLS + HS_FIRST);   // the slowest last
    // Column 19 is a university key: list order, no header in grey.
    analysis_sort_column = 19;
    analysis_page = 0;
    CHECK_EQ(compute_analysis_rows(m, n), 20);
    CHECK_EQ(analysis_row_runners[0], NUM_HIGH_SCHOOLS + HS_FIRST);
    fx_texts.clear();
    draw_hs_time_analysis(0, 7, race);
    int grey_heads = 0;
    for (const FxText& t : fx_texts)
        grey_heads += t.y == 125 && t.colour == view_grey() && t.text != "氏名(学年)" && t.text != "計算test";
    CHECK_EQ(grey_heads, 0);
    CHECK(fx_find("1/3頁") != nullptr);
    // The rearmost team still on leg 2: refused.
    set_hs_view(n, 2, 7000.0, 0);
    hs_legs_now[n - 1] = 1;
    CHECK_EQ(analysis_leg_done(m, n), 0);
    fx_texts.clear();
    draw_hs_time_analysis(0, 7, race);
    CHECK(fx_find("←→で表示区間切り替えBキーで戻る") != nullptr);
    // The page wraps on ↑; a header click goes back to page 1.
    set_hs_view(n, -1, 7000.0, n);
    load_script("tap UP\nwait 50\ntap B\n");
    hs_time_analysis_loop(0, 7, race);
    CHECK_EQ(analysis_page, 2);
    load_script("click 270 130\nwait 50\ntap B\n");
    hs_time_analysis_loop(0, 7, race);
    CHECK(analysis_page == 0 && analysis_sort_column == 1);
    game_mode = GAME_MODE_PLAYING;
}


// ---- screenshots of every screen, called directly

static std::string shot_dir;

static void shot(const char* name)
{
    fs::create_directories(shot_dir);
    CHECK_EQ(headless_save_png((shot_dir + "/" + name + ".png").c_str()), 0);
}

static int pixels_of(unsigned colour, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += g_framebuffer[y][x] == colour;
    return n;
}

// Pixels of text ink of a colour: the same hue, at least 3/4 of its strength.
static int ink_of(unsigned colour, int x1, int y1, int x2, int y2)
{
    int n = 0, r = colour >> 16 & 255, g = colour >> 8 & 255, b = colour & 255;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            unsigned p = g_framebuffer[y][x];
            int pr = p >> 16 & 255, pg = p >> 8 & 255, pb = p & 255;
            n += pr * 4 >= r * 3 && pg * 4 >= g * 3 && pb * 4 >= b * 3 && pr <= r && pg <= g && pb <= b &&
                 (r == 0) == (pr == 0) && (g == 0) == (pg == 0) && (b == 0) == (pb == 0);
        }
    return n;
}

// A table screen: the dark green stripe under the first row, the double red
// frame's two top edges at frame_y and above it, the grey title.
static void check_table_shot(const char* name, int stripe_y, int frame_x, int frame_y, int title_x)
{
    shot(name);
    CHECK(pixels_of(view_dark_green(), 0, stripe_y, 1023, stripe_y + 19) > 5000);
    CHECK(g_framebuffer[frame_y][frame_x] == view_red() && g_framebuffer[frame_y - 1][frame_x] == view_red());
    CHECK(ink_of(view_grey(), title_x, 2, title_x + 400, 26) > 50);
}

static void test_screen_shots()
{
    const char* bin = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(bin ? bin : fs::current_path().c_str()) + "/race_info_shots";
    make_race_fixture();
    entry_table_leg = 1;
    entry_table_sort_key = 0;
    draw_november_ekiden_leg_entries();
    check_table_shot("univ_leg_entries", 148, 512, 148 + 50, 300);   // university 3 on the third row

    set_view(1, 1000.0 + 2345.0, 0, 1);
    current_year = 2;
    view_leg = 1;
    draw_november_ekiden_leg_standings();
    check_table_shot("univ_standings", 148, 1000, 148 + 50, 2);
    CHECK(g_framebuffer[198][250] == view_red());                     // the left frame too

    write_analysis_fixture();
    set_view(-1, 0.0, FX_TEAMS, 1);
    analysis_leg = 1;
    analysis_sort_column = 0;
    analysis_scroll_x = 0;
    load_script("tap B\n");
    univ_time_analysis_loop(11);
    check_table_shot("univ_analysis", 148, 1000, 148 + 50, 300);
    CHECK(ink_of(view_green(), 260, 150, 340, 166) > 20);           // the clickable leg time

    load_script("click 20 15\n");
    show_time_analysis_glossary();
    shot("glossary");
    CHECK(ink_of(view_grey(), 2, 50, 1023, 760) > 5000);

    course_leg_length[1] = 213;
    for (int j = 0; j < 213; ++j)
        university_runners[pool(1, 10)].step_group[1][j] = j / 20 % 2;
    speed_graph_main_runner = pool(1, 10);
    load_script("click 10 10\n");
    show_speed_graph(1, 0, 11, pool(2, 10));
    shot("speed_graph");
    CHECK(pixels_of(GetColor(0, 100, 255), 100, 100, 1000, 700) > 300);
    CHECK(pixels_of(view_red(), 100, 100, 1000, 700) > 300);

    for (int c = 0; c < MAX_LEGS; ++c)
        for (int j = 0; j < MAX_LEG_STEPS; ++j)
            team_position_by_step[3][c][j] = (c * 7 + j / 10) % 12;
    load_script("tap G\n");
    show_position_graph(3, 1, 0, 1e9);
    shot("position_graph");
    CHECK(pixels_of(view_green(), 100, 100, 1010, 700) > 500);

    course_leg_count = 10;
    for (int i = 0; i < 10; ++i) {
        leg_runner_by_university[3][i] = pool(3, i);
        fast_start_enabled[3][i] = i % 2;
        holding_back_enabled[3][i] = 1;
    }
    team_current_leg[3] = 5;
    team_finished[3] = 0;
    load_script("click 10 10\n");
    show_instruction_summary(3);
    shot("instruction_summary");
    CHECK(pixels_of(view_grey(), 0, 698, 1023, 700) > 500);           // the last block's box ends at y 699
    load_script("click 10 10\n");
    show_pace_instruction_notes();
    shot("pace_notes");
    load_script("click 10 10\n");
    show_coach_call_notes();
    shot("coach_call_notes");

    HsInfoRace race = make_hs_fixture(45);
    entry_table_leg = 1;
    entry_table_page = 0;
    draw_prefecture_qualifier_leg_entries(7, race);
    check_table_shot("hs_leg_entries", 148, 512, 148 + 50, 300);      // school 102 on the third row
    set_hs_view(45, 2, 9000.0, 0);
    hs_legs_now[44] = 1;
    hs_distance_now[44] = 3345.0;
    view_leg = 1;
    hs_standings_page = 0;
    draw_prefecture_qualifier_leg_standings(7, race);
    check_table_shot("hs_standings", 148, 1000, 148 + 50, 2);
    game_mode = GAME_MODE_PLAYING;
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    CHECK_EQ(open_game_screen(), 0);
    game_mode = GAME_MODE_PLAYING;
    test_univ_leg_entry_rows();
    test_univ_leg_entries_screen();
    test_univ_standings_rows();
    test_univ_standings_loop();
    test_univ_standings_record_lines();
    test_analysis_files();
    test_analysis_rows();
    test_analysis_numbers();
    test_analysis_correction_out_of_reach();
    test_analysis_loop();
    test_page_lines();
    test_speed_graph();
    test_position_graph();
    test_instruction_summary();
    test_hs_leg_entries();
    test_hs_standings();
    test_hs_analysis();
    test_screen_shots();
    return check_summary();
}
