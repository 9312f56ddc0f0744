// Numbers read from history files that no game writes (a year before the
// first or after the calendar's last, a month, day or grade outside its range,
// a count or time no race gives): for every such field that reaches a
// screen, two different impossible values written into an otherwise sound
// file draw the very same screen (the field as dashes), and a sound value
// draws as the game draws it. The history files outlive the save set, so a
// year later than the loaded game's own is a sound one.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/world.h"
#include "hs_archive/hs_archive.h"
#include "menu/change_history_view.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race_info/info_rows.h"
#include "race_info/race_info.h"
#include "records/chronicle_viewer.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "team/career_card.h"
#include "team/graduates_list.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/hs_snapshot_fixture.h"
#include "tests/race_view_fixture.h"
#include "tests/read_file.h"
#include "tests/screen_text.h"
#include "tests/team_fixture.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

// The length-based string constructor keeps zero bytes inside the structs, which a plain C string
// would cut short. The call goes to the std::string overload of the same name, so this is no
// recursion. A failed write is reported here, not later as a puzzling screen.
static void write_bytes(const char* path, const void* data, size_t n)
{
    CHECK(write_bytes(path, std::string((const char*)data, n)));
}

// ---- the high-school summaries (school screen's 高校 page, previous races) ------

enum { SUMMARY_SCHOOL = 1740 };

// Fills a sound summary first and then overwrites one field, so a difference on the screen can
// come only from that field. The static struct keeps its contents between calls, and refilling it
// stops one value from leaking into the next write.
static void write_team_summary(double v, int field)
{
    fs::create_directories("data/kako/ekidenkoukou");
    current_year = 8;   // April of year 8: the national ekiden of year 7 is the last one run
    current_month = 4;
    current_day = 5;
    high_schools[SUMMARY_SCHOOL].national_history.place_by_year[0] = 2;
    std::snprintf(high_schools[SUMMARY_SCHOOL].name, NAME_LEN, "%s", "S");
    static SchoolRaceSummary s;
    fill_school_summary(s);
    // The cast loses nothing for the values in the table: a double holds INT_MIN and INT_MAX
    // exactly, so both reach the file as written.
    if (field == 0)
        s.year = (int)v;
    else
        s.runner_grades[0] = (int)v;
    write_bytes("data/kako/ekidenkoukou/last_gaiyou_koukougoto1740.dat", &s, sizeof s);
}

// The loop is driven by a script that only waits, so no input moves the page before the frame is
// taken.
static void show_team_summary()
{
    load_script("wait 50\n");
    game_mode = GAME_MODE_ADVANCE;
    hs_team_result_summary_loop(SUMMARY_SCHOOL, HS_KIND_NATIONAL);
}

// The spring relay of March of year 2 seen in April: school 5 first, leg
// prizes and the leg top 10s.
static void write_race_summary(double v, int field)
{
    fs::create_directories("data/kako/ekidenima");
    current_year = 2;
    current_month = 4;
    current_day = 5;
    std::snprintf(high_schools[5].name, NAME_LEN, "%s", "A");
    static RaceOverview o;
    // Cleared at each call because the static struct still holds the value written the time
    // before.
    std::memset(&o, 0, sizeof o);
    o.year = 2;
    for (int i = 0; i < NUM_HIGH_SCHOOLS; ++i) {
        // Places count from 0, so school 5 is the winner and -1 marks a school without a place.
        // The save's history gets the same places as the file, so the two agree about this
        // edition.
        o.places[i] = i == 5 ? 0 : -1;
        high_schools[i].spring_history.place_by_year[0] = o.places[i];   // the save's places of that edition
        o.team_times[i] = 7509.9;
    }
    for (int k = 0; k < MAX_LEGS; ++k) {
        std::snprintf(o.leg_winner_names[k], NAME_LEN, "%s", "W");
        std::snprintf(o.leg_winner_schools[k], NAME_LEN, "%s", "A");
        o.leg_winner_grades[k] = 3;
        // 600 s is what the expected text shows as 10分00秒. The grade cases look for it beside the
        // changed grade, so altering it here means altering the table too.
        o.leg_winner_times[k] = 600.0;
    }
    static LegTopTenFile t;
    std::memset(&t, 0, sizeof t);
    t.year = 2;
    for (int j = 0; j < MAX_LEGS; ++j)
        for (int k = 0; k < TOP10; ++k) {
            std::snprintf(t.names[j][k], NAME_LEN, "%s", "T");
            std::snprintf(t.schools[j][k], NAME_LEN, "%s", "B");
            t.grades[j][k] = 1;
            // The times rise with k, which keeps the ten in order. The first line therefore has
            // 600.0 s and is the one the table expects as 1位 with 10分00秒.
            t.times[j][k] = 600.0 + k;
        }
    // Leg index 0 is changed in both files because the expected lines are those of leg 1. Both
    // files are written whatever the field, so the one not under test is sound again after an
    // earlier case.
    if (field == 0)
        o.year = (int)v;
    else if (field == 1)
        o.leg_winner_grades[0] = (int)v;
    else
        t.grades[0][0] = (int)v;
    write_bytes("data/kako/ekidenima/last_gaiyou_zenkoku.dat", &o, sizeof o);
    write_bytes("data/kako/ekidenima/last_kukantop10_zenkoku.dat", &t, sizeof t);
}

static void show_race_summary()
{
    load_script("wait 50\n");
    game_mode = GAME_MODE_ADVANCE;
    hs_race_result_summary_loop(0, HS_KIND_SPRING);
}

// Enters through the same loop as the summary and reaches the top 10 by a scripted click. The wait
// before the click gives the summary time to come up, and the one after it lets the new page be
// drawn before the loop ends.
static void show_leg_top10()
{
    load_script("wait 50\nclick 600 150\nwait 50\n");
    game_mode = GAME_MODE_ADVANCE;
    hs_race_result_summary_loop(0, HS_KIND_SPRING);
}

// ---- the high-school snapshot: pack numbers on the runners' tab ----------------

static void write_pack_snapshot(double v, int)
{
    // The snapshot is written from the global runners, not from a struct of its own, so the
    // impossible number has to be planted in the fixture before write_hs_race_snapshot is called.
    fs::create_directories("data/kako/tikutaikai");
    fill_small_field(3);
    for (int i = 0; i < 90; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        // The row is picked by the runner's own grade, counted from 0. Runners 0, 15, 30, 45, 60
        // and 75 get the value at the first three steps, and the other 84 get 0.
        for (int st = 0; st < 3; ++st)
            r.step_group[r.grade - 1][st] = i % 15 == 0 ? (int)v : 0;
    }
    CHECK_EQ(write_hs_race_snapshot("data/kako/tikutaikai/last0.dat"), 0);
}

// Sets the remembered view before opening the page, so it comes up on the runners' tab at leg
// index 0, step 1, unscrolled. These globals outlive a call, and a different tab or scroll would
// make the frames incomparable.
static void show_pack_snapshot()
{
    std::snprintf(regions[0].name, NAME_LEN, "%s", "北");
    player_high_school = 12;
    last_race_view_mode = VIEW_RUNNERS;
    last_race_view_leg = 0;
    last_race_view_step = 1;
    last_race_view_page = last_race_view_scroll = 0;
    load_script("wait 50\n");
    game_mode = GAME_MODE_ADVANCE;
    previous_regional_meet_loop(0);
}

// ---- the record comparison: the R screen's and the live view's record lines ----

enum { REC_RACE_YEAR, REC_LEG_YEAR, REC_LEG_GRADE, REC_RACE_SPLITS, REC_LEG_SPLITS };
// Shared by the writer and both readers, so the standings and the live lines are tested on the
// same bytes.
static const char* const comparison_path = "data/kako/ekiden11/hikakukiroku.dat";

// The record comparison is saved from globals: the fixture is rebuilt, sound records are laid over
// it, one field is spoilt and the result is written out. The leg fields are spoilt at index 1
// because both show functions look at that leg.
static void write_comparison(double v, int field)
{
    fs::create_directories("data/kako/ekiden11");
    make_race_fixture();
    current_year = 5;
    for (int l = 0; l < MAX_LEGS; ++l) {
        // With 20 s a split, the sums at leg index 1, step 5 are easy to follow. The leg record is
        // 5 x 20 = 100 s, shown as 01分40秒. The race record adds the 200 s of the first leg and
        // comes to 300 s, shown as 0時間05分00秒.
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            leg_record_splits[l][s] = race_record_splits[l][s] = 20.0;
        leg_record_split_years[l] = 2;
        leg_record_split_grades[l] = 4;
        std::snprintf(leg_record_split_holders[l], NAME_LEN, "%s", "LH");
        std::snprintf(leg_record_split_teams[l], NAME_LEN, "%s", "LT");
    }
    race_record_split_year = 3;
    std::snprintf(race_record_split_team, NAME_LEN, "%s", "RT");
    switch (field) {
    case REC_RACE_YEAR: race_record_split_year = (int)v; break;
    case REC_LEG_YEAR: leg_record_split_years[1] = (int)v; break;
    case REC_LEG_GRADE: leg_record_split_grades[1] = (int)v; break;
    // The race record is a running sum over the legs, so its splits are replaced throughout. The
    // leg record needs just the splits of leg index 1.
    case REC_RACE_SPLITS:
        for (int l = 0; l < MAX_LEGS; ++l)
            for (int s = 0; s < MAX_LEG_STEPS; ++s)
                race_record_splits[l][s] = v;
        break;
    default:
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            leg_record_splits[1][s] = v;
        break;
    }
    CHECK_EQ(write_record_comparison(comparison_path), 0);
    // Wipes the years from memory once they are on disk. The show functions must then get them
    // back through read_record_comparison, and a read that left them out would show year 0 instead
    // of the expected one.
    std::memset(leg_record_split_years, 0, sizeof leg_record_split_years);
    race_record_split_year = 0;
}

static void show_record_standings()
{
    // The reader reports success with 1, while the writer above reports it with 0. The read must
    // come before compute_record_lines, which has no file argument and works from the loaded
    // records.
    CHECK_EQ(read_record_comparison(comparison_path), 1);
    static StandingsRows rows;
    rows.state = STANDINGS_PASSED;
    static StandingsScreen sc;
    // The screen struct is static, so it is reset to its defaults before the fields are set. Leg 1
    // and step 5 must stay the same as in show_record_gap_lines for the worked sums to hold for
    // both.
    sc = StandingsScreen{};
    sc.leg = 1;
    sc.leg_length = fx_leg_length[1];
    sc.rows = &rows;
    sc.team_header = sc.runner_team_header = sc.footer = "";
    sc.record_lines = 1;
    sc.record_grades = UNIV_GRADES;
    compute_record_lines(FX_LEGS, fx_leg_length, 1, 5, &sc.records);
    draw_standings_screen(sc);
}

static void show_record_gap_lines()
{
    CHECK_EQ(read_record_comparison(comparison_path), 1);
    // These lines are drawn straight onto the screen with no page around them. Without the clear,
    // remains of the previous picture would enter the frame comparison.
    ClearDrawScreen();
    const UnivRaceSource s = fx_source();
    // Runners are stored slot by slot, so slot 10 of university 3 is 10 * NUM_UNIVERSITIES + 3,
    // the same index pool(3, 10) gives.
    const int runner = 10 * NUM_UNIVERSITIES + 3;   // leg 2 of university 3
    // The gap is the team's time less the record's. The sound case expects +45秒 against a record
    // of 300 s, so university 3 stands at about 345 s there; a plus sign means slower than the
    // record.
    draw_record_gap_lines("Univ3", race_record_gap(s, universities[3].step_team_time, 1, 5), 1, "R", 2,
                          leg_record_gap(university_runners[runner].step_time[1], 1, 5), UNIV_GRADES);
    ScreenFlip();
}

// ---- the chronicles (年表, schools' chronicles, coach career, yearbooks) --------

static void write_chronicle(double v, int field)
{
    fs::create_directories("data");
    current_year = 5;
    static ChronicleRecord recs[3];
    std::memset(recs, 0, sizeof recs);
    // For a dated entry, kind carries the year itself: 3 is drawn as 3年. Special values of the
    // same field mark a continuation line and an empty record, which is why the year case writes
    // to kind.
    recs[0].kind = 3;
    recs[0].month = 4;
    // The day is drawn as a third of the month, not as a number: 15 gives 中旬 and 25 gives 下旬. Day
    // 1 is among the impossible values and must come out as dashes.
    recs[0].day = 15;
    std::snprintf(recs[0].text, sizeof recs[0].text, "%s", "E");
    recs[1].kind = CHRONICLE_CONTINUATION;
    std::snprintf(recs[1].text, sizeof recs[1].text, "%s", "F");
    recs[2].kind = CHRONICLE_EMPTY;
    if (field == 0)
        recs[0].kind = (int)v;
    else if (field == 1)
        recs[0].month = (int)v;
    else
        recs[0].day = (int)v;
    write_bytes(CHRONICLE_COACH_CAREER, recs, sizeof recs);
}

// The position is put back to 0 so that the dated entry stands on the top line, where the table
// looks for it.
static void show_chronicle()
{
    coach_career_position = 0;
    load_script("wait 50\n");
    game_mode = GAME_MODE_ADVANCE;
    show_coach_career();
}

// ---- the time analysis (eikyou.dat): the B screen ------------------------------

static int pool(int u, int slot)
{
    // One slot of every university lies together, so neighbouring indices are different
    // universities and a step of NUM_UNIVERSITIES goes to the same university's next slot.
    return slot * NUM_UNIVERSITIES + u;
}

// Leg 2's runners of the fixture's November race, grade 2, an uphill
// correction of 3.7 s each.
static void write_analysis(double v, int field)
{
    fs::create_directories("data/kako/ekiden11");
    make_race_fixture();
    static RaceAnalysisRecord recs[RACE_ANALYSIS_RECORDS];
    std::memset(recs, 0, sizeof recs);
    // Zero is a usable index for both a runner and a leg, so the cleared records are marked -1.
    // Otherwise the unused ones would read as runner 0 on the first leg.
    for (RaceAnalysisRecord& a : recs)
        a.runner = a.leg = -1;
    for (int u = FX_FIRST; u < FX_FIRST + FX_TEAMS; ++u) {
        RaceAnalysisRecord& a = recs[pool(u, 10)];
        a.runner = pool(u, 10);
        a.team = u;
        a.leg = 1;
        std::snprintf(a.name, NAME_LEN, "A%d", u);
        a.grade = 2;
        // Raw times rise with u while leg times fall, so sorting by one gives the reverse of
        // sorting by the other. The expected row, A15, depends on this and on the sort column set
        // in show_analysis.
        a.raw_time = 3000.0 + u;
        a.leg_time = 3300.0 - u;
        a.uphill_effect = 3.7;
        if (field == 0)
            a.grade = (int)v;
        else
            a.uphill_effect = v;
    }
    write_bytes("data/kako/ekiden11/eikyou.dat", recs, sizeof recs);
    static RaceAnalysisExtra extra[RACE_ANALYSIS_RECORDS];
    // The second file goes with the first and is written as zeros, since the static array is never
    // filled.
    write_bytes("data/kako/ekiden11/eikyou2.dat", extra, sizeof extra);
}

// Loads the two files and then sets by hand the view state a live race would have left, because
// the drawing function is called directly and not through a page loop.
static void show_analysis()
{
    static const AnalysisMember november = {1, 0, 11, 0, nullptr};
    CHECK_EQ(read_analysis_files(november), 1);
    analysis_leg = 1;
    analysis_scroll_x = 0;
    analysis_sort_column = 1;
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        // Puts the race's teams first, then university 0, then the rest at their own index. If
        // FX_FIRST is 1, each university appears exactly once: 1 to FX_TEAMS, 0, then FX_TEAMS + 1
        // onwards.
        university_order[k] = k < FX_TEAMS ? FX_FIRST + k : k == FX_TEAMS ? 0 : k;
        // Legs count from 0, so teams in the field are on the third leg and the leg being
        // analysed, index 1, lies behind them. Others get -1.
        team_current_leg[k] = fx_in_field(k) ? 2 : -1;
    }
    // Despite its name, this is given the number of teams here, not a step.
    view_leg_start_step = FX_TEAMS;
    draw_univ_time_analysis(11);
}

// ---- the graduates' cards (data/r/r.dat) ---------------------------------------

enum {
    // These numbers travel through FieldCase::which to the switch in write_graduate. GRAD_HS_TIME
    // has no label there and takes the default branch, so a new enumerator without its own case
    // would change the high-school time instead.
    GRAD_ID, GRAD_ENTRY, GRAD_BEST, GRAD_BEST_YEAR, GRAD_BEST_MONTH, GRAD_BEST_DAY, GRAD_THEORY, GRAD_LIMIT_BREAKS,
    GRAD_LIMIT_HITS, GRAD_GROWTH_STEPS, GRAD_TENACITY, GRAD_SPURT, GRAD_RECOVERY, GRAD_SOLO, GRAD_GROWTH_TYPE,
    GRAD_HS_BEST, GRAD_HS_BEST_MONTH, GRAD_HS_LEG, GRAD_HS_PLACE, GRAD_HS_TIME,
};

// Builds one sound graduate from two fixture runners, spoils one field and stores the same person
// several times over. University 3 and graduation year 2 must match what open_graduates selects,
// or the list would not find them.
static void write_graduate(double v, int field)
{
    fs::create_directories("data/r");
    fill_team_fixture();
    current_year = 3;
    static UniversityRunner u;
    static HighSchoolRunner h;
    u = university_runners[3];
    h = high_school_runners[0];
    u.university = 3;
    u.graduation_year = 2;
    u.id = 400;
    u.entry_5000 = 900;
    // Times over 5000 m are whole seconds: 830 is drawn as 13分50秒, and the entry time of 900 as
    // 15分00秒.
    u.best_5000 = u.recent_5000 = 830;
    u.theory_5000 = 820;
    const int date[3] = {2, 7, 5};
    std::memcpy(u.best_5000_date, date, sizeof date);
    u.limit_breaks = 1;
    u.limit_hits = 2;
    u.growth_steps = 30;
    u.tenacity = u.spurt = u.recovery = u.solo_running = 50;
    clear_hs_history(h);
    h.school = 5;
    h.best_1500 = 250.0;
    std::memcpy(h.best_1500_date, date, sizeof date);
    // Leg and place count from 0 and are drawn one higher: a stored leg of 6 shows as 7区 and a
    // stored place of 98 as 99位.
    h.prefecture_leg[0] = 2;
    h.prefecture_leg_place[0] = 4;
    h.prefecture_leg_time[0] = 1000.0;
    int growth = 7;
    // Converting a double outside the range of int is undefined in C++, and some cases pass NaN,
    // infinity or 1e10. NaN fails both comparisons and so gives 0 as well. Those cases belong to
    // the two double fields, which take v itself and ignore i.
    const int i = v >= INT_MIN && v <= INT_MAX ? (int)v : 0;   // the int fields take whole values
    switch (field) {
    case GRAD_ID: u.id = i; break;
    case GRAD_ENTRY: u.entry_5000 = i; break;
    case GRAD_BEST: u.best_5000 = i; break;
    case GRAD_BEST_YEAR: u.best_5000_date[0] = i; break;
    case GRAD_BEST_MONTH: u.best_5000_date[1] = i; break;
    case GRAD_BEST_DAY: u.best_5000_date[2] = i; break;
    case GRAD_THEORY: u.theory_5000 = i; break;
    case GRAD_LIMIT_BREAKS: u.limit_breaks = i; break;
    case GRAD_LIMIT_HITS: u.limit_hits = i; break;
    case GRAD_GROWTH_STEPS: u.growth_steps = i; break;
    case GRAD_TENACITY: u.tenacity = i; break;
    case GRAD_SPURT: u.spurt = i; break;
    case GRAD_RECOVERY: u.recovery = i; break;
    case GRAD_SOLO: u.solo_running = i; break;
    case GRAD_GROWTH_TYPE: growth = i; break;
    case GRAD_HS_BEST: h.best_1500 = v; break;
    case GRAD_HS_BEST_MONTH: h.best_1500_date[1] = i; break;
    case GRAD_HS_LEG: h.prefecture_leg[0] = i; break;
    case GRAD_HS_PLACE: h.prefecture_leg_place[0] = i; break;
    default: h.prefecture_leg_time[0] = v; break;
    }
    // The list and its cards show once ten graduates of the year are there.
    FILE* f = std::fopen(GRADUATES_FILE, "wb");
    CHECK(f != nullptr);
    // Each graduate is three pieces in a row: the university runner, the high-school runner and
    // the growth type as an int. The reader depends on this order and these sizes. As the entries
    // are identical, the tested value shows whichever row is picked.
    for (int k = 0; f && k < GRADUATE_VIEW_COUNT; ++k) {
        CHECK_EQ(std::fwrite(&u, sizeof u, 1, f), 1u);
        CHECK_EQ(std::fwrite(&h, sizeof h, 1, f), 1u);
        CHECK_EQ(std::fwrite(&growth, sizeof growth, 1, f), 1u);
    }
    if (f)
        std::fclose(f);
}

// Selects the university and year that write_graduate gave its graduates, and the first row.
static void open_graduates()
{
    graduate_view_university = 3;
    graduate_view_year = 2;
    graduate_view_row = 0;
    load_script("wait 60000\n");
}

static void show_graduate_card()
{
    open_graduates();
    draw_graduates_list();
}

// The list is drawn first, as it is when a player gets to this page. The career page takes no
// argument, so which graduate it shows comes from shared state.
static void show_graduate_hs_career()
{
    open_graduates();
    draw_graduates_list();
    draw_graduate_hs_career();
}

// ---- the change history (data/henkourireki.dat left by an older start) ---------

static void write_change_history(double v, int field)
{
    fs::create_directories("data");
    static ChronicleRecord recs[2];
    std::memset(recs, 0, sizeof recs);
    // The chronicle record serves here for a version number: month is the part before the point
    // and day the part after it, drawn with two digits. Month 0 and day 59 give Ver0.59, and day 7
    // gives Ver0.07. So 0 is a sound month here, unlike in a chronicle.
    recs[0].kind = 0;
    recs[0].month = 0;
    recs[0].day = 59;
    std::snprintf(recs[0].text, sizeof recs[0].text, "%s", "C");
    recs[1].kind = -1;
    std::snprintf(recs[1].text, sizeof recs[1].text, "%s", "D");
    if (field == 0)
        recs[0].month = (int)v;
    else
        recs[0].day = (int)v;
    write_bytes("data/henkourireki.dat", recs, sizeof recs);
}

// Starts from the top again, so the entry under test is on the first line at y 50.
static void show_changes()
{
    change_history_position = 0;
    load_script("wait 50\n");
    game_mode = GAME_MODE_ADVANCE;
    show_change_history();
}

// ---- the table -----------------------------------------------------------------

struct FieldCase {
    // One row is one field: how to write it, how to show it, and three values. The values are
    // doubles so that one type carries both int limits as well as NaN and infinity. With a
    // negative x the texts are null and just the frames are compared.
    const char* field;                // file and field
    void (*write)(double v, int field);
    int which;                        // the field, to write
    void (*show)();
    double bad1, bad2, sound;
    int x, y;                         // where the field's text stands (16 px grey), or x < 0
    const char* sound_text;           // as a sound value draws it
    const char* bad_text;             // as both impossible values draw it
    unsigned colour = kTextGrey;
};

// An infinite double, used for times and effects; negated, it also gives the case below any range.
static const double inf = HUGE_VAL;

// Many sound values sit right at the edge of the range with an impossible one just beyond: year
// 9999 against 10000, month 12 against 13, growth type 19 against 20. The sound effect values also
// pin the rounding, which drops the fraction: 3.7 is drawn as +3秒 and -2.5 as -2秒.
static const FieldCase cases[] = {
    {"summary runner grade", write_team_summary, 1, show_team_summary, INT_MIN, 4, 3, 300, 140, "R0(3)", "R0(--)"},
    {"overview leg winner grade", write_race_summary, 1, show_race_summary, -1, INT_MAX, 2, 500, 150,
     " 1区　W(2)A　10分00秒", " 1区　W(--)A　10分00秒", kTextGreen},
    {"leg top 10 grade", write_race_summary, 2, show_leg_top10, 4, INT_MIN, 1, 500, 150, " 1位　T(1)B　10分00秒",
     " 1位　T(--)B　10分00秒"},
    {"snapshot pack number", write_pack_snapshot, 0, show_pack_snapshot, INT_MAX, -7, 3, -1, 0, nullptr, nullptr},
    {"record comparison race year", write_comparison, REC_RACE_YEAR, show_record_standings, INT_MIN, 10000, 9999, 0,
     60, "大会記録 RT(9999年に記録)", "大会記録 RT(--年に記録)"},
    {"record comparison race year, live", write_comparison, REC_RACE_YEAR, show_record_gap_lines, INT_MAX, -1, 0,
     -1, 0, nullptr, nullptr},
    {"record comparison leg year", write_comparison, REC_LEG_YEAR, show_record_standings, INT_MIN, INT_MAX, 2, 550,
     60, "区間記録 LH(4)LT(2年に記録)", "区間記録 LH(4)LT(--年に記録)"},
    {"record comparison leg year, live", write_comparison, REC_LEG_YEAR, show_record_gap_lines, -1, 10000, 9999, -1,
     0, nullptr, nullptr},
    {"record comparison leg grade", write_comparison, REC_LEG_GRADE, show_record_standings, 5, INT_MIN, 1, 550, 60,
     "区間記録 LH(1)LT(2年に記録)", "区間記録 LH(--)LT(2年に記録)"},
    {"record comparison leg grade, live", write_comparison, REC_LEG_GRADE, show_record_gap_lines, -1, INT_MAX, 3,
     -1, 0, nullptr, nullptr},
    {"record comparison race splits", write_comparison, REC_RACE_SPLITS, show_record_standings, 3600000.0,
     MAX_FILE_TIME, 20.0, 160, 100, " 0時間05分00秒", "--時間--分--秒"},
    {"record comparison race splits, live", write_comparison, REC_RACE_SPLITS, show_record_gap_lines, 3600000.0,
     MAX_FILE_TIME, 20.0, 0, 100, "+45秒=Univ3と大会記録(3年に記録 RT)との差",
     "--分--秒=Univ3と大会記録(3年に記録 RT)との差"},
    {"record comparison leg splits", write_comparison, REC_LEG_SPLITS, show_record_standings, 3600000.0,
     MAX_FILE_TIME, 20.0, 810, 100, "01分40秒", "--分--秒"},
    {"record comparison leg splits, live", write_comparison, REC_LEG_SPLITS, show_record_gap_lines, 3600000.0,
     MAX_FILE_TIME, 20.0, -1, 0, nullptr, nullptr},
    {"chronicle year", write_chronicle, 0, show_chronicle, INT_MIN, INT_MAX, 3, 2, 50, "3年4月中旬", "--年4月中旬"},
    {"chronicle year of a later game than the loaded one", write_chronicle, 0, show_chronicle, 10000, 0, 9999, 2, 50,
     "9999年4月中旬", "--年4月中旬"},
    {"chronicle month", write_chronicle, 1, show_chronicle, INT_MAX, 13, 12, 2, 50, "3年12月中旬", "3年--月中旬"},
    {"chronicle month below", write_chronicle, 1, show_chronicle, 0, -1, 1, 2, 50, "3年1月中旬", "3年--月中旬"},
    {"chronicle day", write_chronicle, 2, show_chronicle, 1, INT_MIN, 25, 2, 50, "3年4月下旬", "3年4月--"},
    {"time analysis grade", write_analysis, 0, show_analysis, 0, INT_MAX, 4, 2, 150, "A15(4)", "A15(--)"},
    {"time analysis effect", write_analysis, 1, show_analysis, NAN, inf, -2.5, 460, 150, "-2秒", "--秒"},
    {"time analysis effect beyond any time", write_analysis, 1, show_analysis, 1e300, -4e6, 3.7, 460, 150, "+3秒",
     "--秒"},
    {"graduate id", write_graduate, GRAD_ID, show_graduate_card, -1, INT_MIN, 400, 300, 60, "通算ID 400",
     "通算ID --"},
    {"graduate entry 5000", write_graduate, GRAD_ENTRY, show_graduate_card, -1, INT_MIN, 900, 300, 84,
     "入学時5千 15分00秒", "入学時5千---分--秒"},
    {"graduate best 5000", write_graduate, GRAD_BEST, show_graduate_card, -1, INT_MIN, 830, 650, 108,
     "best5千 13分50秒(2年7月5日)", "best5千---分--秒(2年7月5日)"},
    {"graduate best date year", write_graduate, GRAD_BEST_YEAR, show_graduate_card, INT_MAX, 10000, 9999, 650, 108,
     "best5千 13分50秒(9999年7月5日)", "best5千 13分50秒(--年7月5日)"},
    {"graduate best date month", write_graduate, GRAD_BEST_MONTH, show_graduate_card, -1, 13, 12, 650, 108,
     "best5千 13分50秒(2年12月5日)", "best5千 13分50秒(2年--月5日)"},
    {"graduate best date day", write_graduate, GRAD_BEST_DAY, show_graduate_card, 99, INT_MIN, 31, 650, 108,
     "best5千 13分50秒(2年7月31日)", "best5千 13分50秒(2年7月--日)"},
    {"graduate theory 5000", write_graduate, GRAD_THEORY, show_graduate_card, -1, INT_MAX, 820, 0, 670,
     "理論値5000m  13分40秒", "理論値5000m  --分--秒"},
    {"graduate limit breaks", write_graduate, GRAD_LIMIT_BREAKS, show_graduate_card, INT_MIN, -1, 1, 0, 750,
     "限界突破回数 1回", "限界突破回数 --回"},
    {"graduate limit hits", write_graduate, GRAD_LIMIT_HITS, show_graduate_card, INT_MAX, -1, 2, 170, 750,
     "限界直面回数 2回", "限界直面回数 --回"},
    {"graduate growth steps", write_graduate, GRAD_GROWTH_STEPS, show_graduate_card, INT_MIN, INT_MAX, 30, 0, 730,
     "実力変化回数 30回", "実力変化回数 --回"},
    {"graduate tenacity", write_graduate, GRAD_TENACITY, show_graduate_card, INT_MIN, INT_MAX, 50, -1, 0, nullptr,
     nullptr},
    {"graduate spurt", write_graduate, GRAD_SPURT, show_graduate_card, INT_MIN, 100, 50, 570, 710,
     "長距離粘り50　スパート力50", "長距離粘り50　スパート力--"},
    {"graduate recovery", write_graduate, GRAD_RECOVERY, show_graduate_card, INT_MAX, -1, 50, 250, 730, "回復力50",
     "回復力--"},
    {"graduate solo running", write_graduate, GRAD_SOLO, show_graduate_card, 100, INT_MIN, 50, 470, 750, "単独走50",
     "単独走--"},
    {"graduate growth type", write_graduate, GRAD_GROWTH_TYPE, show_graduate_card, -1, 20, 19, 650, 750,
     "成長タイプ19", "成長タイプ--"},
    {"graduate high-school best 1500", write_graduate, GRAD_HS_BEST, show_graduate_hs_career, NAN, -1.0, 250.0,
     300, 108, "best1500  4分10秒(2年7月5日)", "best1500---分--秒(2年7月5日)"},
    {"graduate high-school best date month", write_graduate, GRAD_HS_BEST_MONTH, show_graduate_hs_career, INT_MIN,
     INT_MAX, 1, 300, 108, "best1500  4分10秒(2年1月5日)", "best1500  4分10秒(2年--月5日)"},
    {"graduate high-school leg", write_graduate, GRAD_HS_LEG, show_graduate_hs_career, -2, INT_MAX, 6, 332, 322,
     " 7区", "--区"},
    {"graduate high-school place", write_graduate, GRAD_HS_PLACE, show_graduate_hs_career, -2, INT_MAX, 98, 372, 322,
     " 99位", "---位"},
    {"graduate high-school time", write_graduate, GRAD_HS_TIME, show_graduate_hs_career, -inf, 1e10, 61.0, 430, 322,
     "01分01秒", "--分--秒"},
    {"change history major", write_change_history, 0, show_changes, INT_MIN, -1, 0, 2, 50, "Ver0.59", "Ver--.59"},
    {"change history minor", write_change_history, 1, show_changes, INT_MAX, 100, 7, 2, 50, "Ver0.07", "Ver0.--"},
};

// Two whole screens are enough for three pictures: frame_a keeps the first impossible value, while
// frame_b takes the second and is then reused for the sound one.
static uint32_t frame_a[SCREEN_H][SCREEN_W], frame_b[SCREEN_H][SCREEN_W];

// The file is written anew before each showing, so no picture depends on the value before it. The
// copy uses sizeof frame_a because frame is a pointer here, and its own sizeof would be the size
// of that pointer.
static void shown_with(const FieldCase& c, double v, uint32_t (*frame)[SCREEN_W])
{
    c.write(v, c.which);
    c.show();
    std::memcpy(frame, g_framebuffer, sizeof frame_a);
}

// Looks at the picture on the screen now, not at a saved frame, so it must be called before the
// next shown_with draws over it.
static bool shows_text(const FieldCase& c, const char* text)
{
    return shows(c.x, c.y, text, c.colour);
}

static void test_impossible_values_draw_alike()
{
    for (const FieldCase& c : cases) {
        shown_with(c, c.bad1, frame_a);
        // The dashes are looked for after the first impossible value only; the frame comparison
        // then extends the result to the second. The test on x comes first so that a null text is
        // never passed on.
        const bool bad_text = c.x < 0 || shows_text(c, c.bad_text);
        shown_with(c, c.bad2, frame_b);
        const bool alike = std::memcmp(frame_a, frame_b, sizeof frame_a) == 0;
        shown_with(c, c.sound, frame_b);
        // Guards against an empty success: if the field were not on the screen at all, the two
        // impossible values would also draw alike. The sound value must therefore change the
        // picture.
        const bool sound_differs = std::memcmp(frame_a, frame_b, sizeof frame_a) != 0;
        const bool sound_text = c.x < 0 || shows_text(c, c.sound_text);
        // The line names the field and which of the four conditions failed, since the checks below
        // are the same for every row of the table.
        if (!alike || !sound_differs || !bad_text || !sound_text)
            std::fprintf(stderr, "field: %s (alike %d, sound drawn apart %d, dashes %d, sound text %d)\n", c.field, alike,
                        sound_differs, bad_text, sound_text);
        CHECK(alike);
        CHECK(sound_differs);
        CHECK(bad_text);
        CHECK(sound_text);
    }
}

int main()
{
    // The order matters: the writers use relative paths under data/, so the temporary runtime is
    // entered before anything else. If that fails, the screen is not opened and no file is
    // written.
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    test_impossible_values_draw_alike();
    return check_summary();
}
