// The high-school summaries (a school's summary, the race overview, the leg
// top 10) and the time analysis (eikyou.dat, eikyou2.dat) with one word no
// game writes: each 4-byte word (each double) of one record in turn set to
// INT_MIN (NaN) in one copy and to INT_MAX (-1e300) in another. Both copies
// are refused alike, or every screen drawn from them is the very same frame:
// the school's and the race's summary pages, a leg's top 10 and the relay
// news drawing them, the B screen over all its columns and sort keys; no
// file written meanwhile holds either value.
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "entry/hs_lineups.h"
#include "hs_archive/hs_archive.h"
#include "platform/headless.h"
#include "race/hs_race.h"
#include "race/univ_race.h"
#include "race_info/info_rows.h"
#include "race_info/race_info.h"
#include "season/news_screen.h"
#include "tests/check.h"
#include "tests/frame_check.h"
#include "tests/game_screen.h"
#include "tests/hs_snapshot_fixture.h"
#include "tests/race_view_fixture.h"
#include "tests/read_file.h"
#include "tests/temp_runtime.h"
#include "tests/word_sweep.h"

namespace fs = std::filesystem;

static void write_whole(const char* path, const void* data, size_t n)
{
    CHECK(write_bytes(path, std::string((const char*)data, n)));
}

static void shown_page(void (*loop)(), const char* script, std::vector<uint64_t>& h)
{
    char err[128];
    CHECK_EQ(headless_load_script_text(script, "page", err, sizeof err), 0);
    game_mode = GAME_MODE_ADVANCE;
    loop();
    h.push_back(frame_hash());
    game_mode = GAME_MODE_PLAYING;
}

// ---- a school's summary of the national relay ----------------------------------

enum { SCHOOL = 1740 };
static const char* const summary_path = "data/kako/ekidenkoukou/last_gaiyou_koukougoto1740.dat";

static void write_summary()
{
    fs::create_directories("data/kako/ekidenkoukou");
    current_year = 8;   // the news day of the summary's national ekiden (December 25 of year 7)
    current_month = 1;
    current_day = 5;
    high_schools[SCHOOL].national_history.place_by_year[0] = 2;   // the summary's place
    std::snprintf(high_schools[SCHOOL].name, NAME_LEN, "%s", "S");
    static SchoolRaceSummary s;
    fill_school_summary(s);
    write_whole(summary_path, &s, sizeof s);
}

static bool read_summary()
{
    int year = 0;
    // The edition the screens ask for on the file's date, places aside.
    const int due = hs_edition_due(hs_races[HS_NATIONAL_EKIDEN], -1).year;
    return read_school_race_summary(summary_path, SCHOOL, HsEdition{due, nullptr}, &year) == 1;
}

// The relay news of a day, on a page (0 the race, 1 the player's school).
static void shown_news(int month, int day, int page, std::vector<uint64_t>& h)
{
    const int m = current_month, d = current_day;
    current_month = month;
    current_day = day;
    result_page = page;
    ClearDrawScreen();
    CHECK_EQ(draw_relay_news(), 1);
    h.push_back(frame_hash());
    CHECK(game_mode != GAME_MODE_QUIT);
    current_month = m;
    current_day = d;
}

static void summary_screens(std::vector<uint64_t>& h)
{
    shown_page([] { hs_team_result_summary_loop(SCHOOL, HS_KIND_NATIONAL); }, "wait 50\n", h);
    player_high_school = SCHOOL;
    high_schools[SCHOOL].national_history.place_by_year[0] = 2;
    shown_news(1, 5, 1, h);
}

// ---- the spring relay's overview and leg top 10 ---------------------------------

static const char* const overview_path = "data/kako/ekidenima/last_gaiyou_zenkoku.dat";
static const char* const top10_path = "data/kako/ekidenima/last_kukantop10_zenkoku.dat";

static void write_overview()
{
    fs::create_directories("data/kako/ekidenima");
    current_year = 2;   // April after the spring relay of March of year 2
    current_month = 4;
    current_day = 5;
    static RaceOverview o;
    std::memset(&o, 0, sizeof o);
    o.year = 2;
    for (int i = 0; i < NUM_HIGH_SCHOOLS; ++i) {
        o.places[i] = i < 12 ? 11 - i : -1;
        high_schools[i].spring_history.place_by_year[0] = o.places[i];
        o.team_times[i] = i < 12 ? 7600.0 - i : 360001.0;
    }
    for (int i = 0; i < 12; ++i)
        std::snprintf(high_schools[i].name, NAME_LEN, "H%d", i);
    for (int k = 0; k < MAX_LEGS; ++k) {
        std::snprintf(o.leg_winner_names[k], NAME_LEN, "W%d", k);
        std::snprintf(o.leg_winner_schools[k], NAME_LEN, "%s", "A");
        o.leg_winner_grades[k] = 3;
        o.leg_winner_times[k] = 600.0 + k;
    }
    write_whole(overview_path, &o, sizeof o);
    static LegTopTenFile t;
    std::memset(&t, 0, sizeof t);
    t.year = 2;
    for (int j = 0; j < MAX_LEGS; ++j)
        for (int k = 0; k < TOP10; ++k) {
            std::snprintf(t.names[j][k], NAME_LEN, "T%d", k);
            std::snprintf(t.schools[j][k], NAME_LEN, "%s", "B");
            t.grades[j][k] = 1 + k % 3;
            t.times[j][k] = 600.0 + k;
        }
    write_whole(top10_path, &t, sizeof t);
}

static bool read_overview()
{
    int year = 0;
    const int due = hs_edition_due(hs_races[HS_SPRING_EKIDEN], -1).year;
    return read_race_overview(overview_path, HsEdition{due, nullptr}, &year) == 1 &&
           read_leg_top_ten_file(top10_path, HsEdition{due, nullptr}, &year) == 1;
}

static void overview_screens(std::vector<uint64_t>& h)
{
    shown_page([] { hs_race_result_summary_loop(0, HS_KIND_SPRING); }, "wait 50\n", h);
    shown_page([] { hs_race_result_summary_loop(0, HS_KIND_SPRING); }, "wait 50\nclick 600 150\nwait 50\n", h);
    shown_news(3, 25, 0, h);
}

// ---- the November relay's time analysis: the B screen --------------------------

enum { ANALYSED = 10 * NUM_UNIVERSITIES + 3 };   // leg 2's runner of university 3
static const char* const analysis_path = "data/kako/ekiden11/eikyou.dat";
static const char* const extra_path = "data/kako/ekiden11/eikyou2.dat";

static void write_analysis()
{
    fs::create_directories("data/kako/ekiden11");
    make_race_fixture();
    view_text_log = nullptr;
    static RaceAnalysisRecord recs[RACE_ANALYSIS_RECORDS];
    std::memset(recs, 0, sizeof recs);
    for (RaceAnalysisRecord& a : recs)
        a.runner = a.leg = -1;
    static RaceAnalysisExtra extra[RACE_ANALYSIS_RECORDS];
    std::memset(extra, 0, sizeof extra);
    for (int u = FX_FIRST; u < FX_FIRST + FX_TEAMS; ++u) {
        const int i = 10 * NUM_UNIVERSITIES + u;
        RaceAnalysisRecord& a = recs[i];
        a.runner = i;
        a.team = u;
        a.leg = 1;
        std::snprintf(a.name, NAME_LEN, "A%d", u);
        a.grade = 2;
        a.raw_time = 3000.0 + u;
        a.leg_time = 3300.0 - u;
        const size_t first = offsetof(RaceAnalysisRecord, uphill_effect);
        for (size_t at = first, k = 0; at < offsetof(RaceAnalysisRecord, leg_time); at += sizeof(double), ++k) {
            const double effect = 1.5 + (double)k + u;
            std::memcpy((char*)&a + at, &effect, sizeof effect);
        }
        extra[i].tenacity_effect = 2.5 + u;
    }
    write_whole(analysis_path, recs, sizeof recs);
    write_whole(extra_path, extra, sizeof extra);
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        university_order[k] = k < FX_TEAMS ? FX_FIRST + k : k == FX_TEAMS ? 0 : k;
        team_current_leg[k] = fx_in_field(k) ? 2 : -1;
    }
    view_leg_start_step = FX_TEAMS;
}

static bool read_analysis()
{
    static const AnalysisMember november = {1, 0, 11, 0, nullptr};
    return read_analysis_files(november) == 1;
}

static void analysis_screens(std::vector<uint64_t>& h)
{
    analysis_leg = 1;
    // Each sort key on the first columns, then every column.
    analysis_scroll_x = 0;
    for (int column = 0; column < 20; ++column) {
        analysis_sort_column = column;
        draw_univ_time_analysis(11);
        h.push_back(frame_hash());
    }
    analysis_sort_column = 1;
    for (int x : {-800, -1600}) {
        analysis_scroll_x = x;
        draw_univ_time_analysis(11);
        h.push_back(frame_hash());
    }
}

static int sweep(const SweepFile& file, const char* record, long at, size_t size,
                 std::initializer_list<SweepDoubles> doubles, int sample, unsigned seed)
{
    return sweep_file_record(file, record, at, size, doubles, sample, seed);
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    const int sample = 60;

    write_summary();
    CHECK(read_summary());
    CHECK_EQ(sweep({summary_path, read_summary, summary_screens}, "summary", 0, sizeof(SchoolRaceSummary),
                   {{offsetof(SchoolRaceSummary, team_time), 1}, {offsetof(SchoolRaceSummary, leg_times), MAX_LEGS}},
                   sample, 71),
             0);

    write_overview();
    CHECK(read_overview());
    const SweepFile overview = {overview_path, read_overview, overview_screens};
    CHECK_EQ(sweep(overview, "overview", 0, sizeof(RaceOverview),
                   {{offsetof(RaceOverview, team_times), NUM_HIGH_SCHOOLS},
                    {offsetof(RaceOverview, leg_winner_times), MAX_LEGS}},
                   sample, 72),
             0);
    const SweepFile top10 = {top10_path, read_overview, overview_screens};
    CHECK_EQ(sweep(top10, "leg top 10", 0, sizeof(LegTopTenFile),
                   {{offsetof(LegTopTenFile, times), MAX_LEGS * TOP10}}, sample, 73),
             0);

    write_analysis();
    CHECK(read_analysis());
    const SweepFile analysis = {analysis_path, read_analysis, analysis_screens};
    CHECK_EQ(sweep(analysis, "analysis record", (long)sizeof(RaceAnalysisRecord) * ANALYSED,
                   sizeof(RaceAnalysisRecord),
                   {{offsetof(RaceAnalysisRecord, raw_time),
                     (sizeof(RaceAnalysisRecord) - offsetof(RaceAnalysisRecord, raw_time)) / sizeof(double)}},
                   sample, 74),
             0);
    const SweepFile extra = {extra_path, read_analysis, analysis_screens};
    CHECK_EQ(sweep(extra, "analysis extra", (long)sizeof(RaceAnalysisExtra) * ANALYSED, sizeof(RaceAnalysisExtra),
                   {{0, sizeof(RaceAnalysisExtra) / sizeof(double)}}, sample, 75),
             0);
    return check_summary();
}
