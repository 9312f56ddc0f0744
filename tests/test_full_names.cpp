// Names and texts read from files that fill their whole field, with no NUL:
// every reader ends them within the field on a character boundary, and the
// screen that shows them prints the cut text and nothing after it. Each
// field holds "A" and then "あ" to its last byte, so the last character does
// not fit with the NUL and goes too.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "core/world.h"
#include "hs_archive/hs_archive.h"
#include "menu/change_history_view.h"
#include "menu/new_game_inputs.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race_info/info_rows.h"
#include "race_view/view_text.h"
#include "records/chronicle_viewer.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "records/record_pages.h"
#include "records/records_draw.h"
#include "season/graduates.h"
#include "team/graduates_list.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/hs_snapshot_fixture.h"
#include "tests/loadable_world.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/view_text_log.h"

// "A" and then "あ" (82 A0) up to the last byte of an odd-sized field.
static void fill_full(char* field, int size)
{
    // The lead byte pushes every two-byte character onto an odd offset, so in an odd-sized field
    // the last pair ends exactly on the last byte. With 21 bytes, "A" is at 0 and ten pairs take 1
    // to 20, leaving no NUL. An even size would leave the last byte unwritten.
    field[0] = 'A';
    for (int i = 1; i + 1 < size; i += 2) {
        field[i] = (char)0x82;
        field[i + 1] = (char)0xA0;
    }
}

// Takes a pointer to the first char of an array of fields and walks it flat, so a
// [legs][ranks][size] array is filled in one call with count = legs * ranks.
static void fill_all(char* fields, int size, int count)
{
    for (int i = 0; i < count; ++i)
        fill_full(fields + (size_t)i * size, size);
}

// What a full field of size bytes reads as: "A" and (size - 3) / 2 "あ".
static std::string cut_of(int size)
{
    // The NUL needs the last byte, which is the second half of the last pair, so that whole pair
    // goes. For 21 bytes, (21 - 3) / 2 = 9 pairs remain: 19 bytes of text with the NUL at offset
    // 19. The literal must compile to the same 82 A0 that fill_full writes, or no comparison can
    // match.
    std::string s = "A";
    for (int i = 0; i < (size - 3) / 2; ++i)
        s += "あ";
    return s;
}

static const std::string name = cut_of(NAME_LEN);

// Lays down a raw image of a record as the file's entire content, replacing any earlier file, so
// the readers meet exactly the bytes prepared in memory.
static void write_bytes(const char* path, const void* data, size_t n)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path, "wb");
    // The check only records a failed open, so the test below it still has to keep a null stream
    // away from fwrite and fclose.
    CHECK(f != nullptr);
    if (f) {
        // An item size of 1 makes fwrite return a byte count, so a short write shows up as a
        // mismatch with n.
        CHECK_EQ(std::fwrite(data, 1, n, f), n);
        std::fclose(f);
    }
}

// The attribute has the compiler check the arguments, from the second on, against the printf
// format in the first.
static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
static std::string format(const char* fmt, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    // Output longer than 511 bytes would be cut here and still be terminated, so expected texts
    // have to stay below that length.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// The text at (x, y) in the 16 px font, with two empty cells after it.
static bool shows_alone(int x, int y, const std::string& text, unsigned colour)
{
    // The two spaces belong to the compared text: if a reader let bytes after the cut through,
    // they would be drawn in those cells and the comparison would fail.
    return shows(x, y, (text + "  ").c_str(), colour);
}

static bool shows_alone_24(int x, int y, const std::string& text, unsigned colour)
{
    return shows(x, y, (text + "  ").c_str(), colour, font_24, 24);
}

// A window that is up again, for readers that pump messages as they go.
static void window_up()
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text("wait 1000\n", "names", err, sizeof err), 0);
}

// Loads the script before the screen starts, because the screen's own loop consumes it. The mode
// is set to PLAYING first, so the returned value is what the screen left behind.
static int run_screen(void (*screen)(), const char* script)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(script, "names", err, sizeof err), 0);
    game_mode = GAME_MODE_PLAYING;
    screen();
    return game_mode;
}

// ---- high-school relays: overview, leg top 10, school summary ---------------------

static int shown_school, shown_kind;

// run_screen takes a function without arguments, so the school and the race kind travel through
// the two statics above, which must be set before the call.
static void race_summary()
{
    hs_race_result_summary_loop(shown_school, shown_kind);
}

// Builds the image in a byte buffer and writes it as a whole. The buffer is static and reused for
// each race, hence the clearing on every call.
static void write_overview(const char* path)
{
    static unsigned char image[sizeof(RaceOverview)];
    std::memset(image, 0, sizeof image);
    RaceOverview& o = *(RaceOverview*)image;
    // Zero would be a real value for a place, so every school is set to -1 explicitly after the
    // memset.
    for (int i = 0; i < NUM_HIGH_SCHOOLS; ++i)
        o.places[i] = -1;
    o.year = 2;
    fill_all(&o.leg_winner_names[0][0], NAME_LEN, MAX_LEGS);
    fill_all(&o.leg_winner_schools[0][0], NAME_LEN, MAX_LEGS);
    for (int k = 0; k < MAX_LEGS; ++k) {
        o.leg_winner_grades[k] = 1 + k % 3;
        // Leg k gets 600 + k seconds, which the screen must show as 10 minutes and k seconds, so
        // each row has its own expected time.
        double t = 600.0 + k;
        // Copying the bytes works whatever the alignment of the time field in the record, and
        // needs no assignment through its declared type.
        std::memcpy(&o.leg_winner_times[k], &t, sizeof t);
    }
    write_bytes(path, image, sizeof image);
}

static void test_hs_relay_files()
{
    // The files written below carry year 2, one year before the current year set here.
    current_year = 3;
    current_month = 4;
    current_day = 5;
    shown_school = 0;   // prefecture 0, region 0: the area files numbered 0
    // Each race kind has its own file name pattern. The file for area 0 is written and then drawn
    // directly, without a script or a message loop.
    for (const HsRaceDesc& race : hs_races) {
        char path[128];
        std::snprintf(path, sizeof path, race.overview_file, 0);
        write_overview(path);
        draw_hs_race_result_summary(shown_school, race.kind);
        // The spring relay has 6 legs and the others 7. The file holds names for all MAX_LEGS, but
        // only the legs run are looked for on the screen.
        const int legs = race.kind == HS_KIND_SPRING ? 6 : 7;
        for (int k = 0; k < legs; ++k)
            CHECK(shows_alone(500, 150 + 24 * k,
                              format("%2d区　%s(%d)%s　10分%02d秒", k + 1, name.c_str(), 1 + k % 3, name.c_str(), k),
                              kTextGreen));
    }

    // The leg top 10 of the national ekiden, leg 1, through the summary's leg link.
    static unsigned char image[sizeof(LegTopTenFile)];
    std::memset(image, 0, sizeof image);
    LegTopTenFile& t = *(LegTopTenFile*)image;
    t.year = 2;
    // The names are indexed by leg and then by rank, so MAX_LEGS * TOP10 consecutive fields cover
    // the whole table.
    fill_all(&t.names[0][0][0], NAME_LEN, MAX_LEGS * TOP10);
    fill_all(&t.schools[0][0][0], NAME_LEN, MAX_LEGS * TOP10);
    for (int j = 0; j < MAX_LEGS; ++j)
        for (int k = 0; k < TOP10; ++k) {
            t.grades[j][k] = 3;
            // Rank k gets 700 + k seconds: 700 is 11 minutes 40 seconds, so the ten rows run from
            // 11:40 to 11:49.
            double v = 700.0 + k;
            std::memcpy(&t.times[j][k], &v, sizeof v);
        }
    const HsRaceDesc* national = hs_race_of_code(HS_KIND_NATIONAL);
    char path[128];
    std::snprintf(path, sizeof path, national->top10_file, 0);
    write_bytes(path, image, sizeof image);
    shown_kind = HS_KIND_NATIONAL;
    // The click lands on the row at y = 150, where the summary lists leg 1. The second wait gives
    // the top 10 time to be drawn before the script ends.
    run_screen(race_summary, "wait 50\nclick 600 150\nwait 50\n");
    CHECK(shows(300, 50, "1区上位10人", kTextGrey));
    for (int k = 0; k < TOP10; ++k)
        CHECK(shows_alone(500, 150 + 24 * k, format("%2d位　%s(3)%s　11分%02d秒", k + 1, name.c_str(), name.c_str(), 40 + k),
                          kTextGrey));

    // One school's summary.
    static unsigned char summary[sizeof(SchoolRaceSummary)];
    std::memset(summary, 0, sizeof summary);
    SchoolRaceSummary& s = *(SchoolRaceSummary*)summary;
    s.year = 2;
    fill_all(&s.runner_names[0][0], NAME_LEN, MAX_LEGS);
    for (int k = 0; k < MAX_LEGS; ++k)
        s.runner_grades[k] = 2;
    std::snprintf(path, sizeof path, national->summary_file, 0);
    write_bytes(path, summary, sizeof summary);
    draw_hs_team_result_summary(0, HS_KIND_NATIONAL);
    // The two spaces after the grade do the same work as in shows_alone.
    for (int k = 0; k < 7; ++k)
        CHECK(shows(300, 140 + 30 * k, (name + "(2)  ").c_str(), kTextGrey));
}

// ---- the record comparison, drawn by the R standings ---------------------------------

static void test_record_comparison()
{
    // The leg records are given year 5 and the race record year 6, so a text built from the wrong
    // record would also show the wrong year.
    static RecordComparison image;
    std::memset(&image, 0, sizeof image);
    fill_all(&image.leg_record_split_holders[0][0], NAME_LEN, MAX_LEGS);
    fill_all(&image.leg_record_split_teams[0][0], NAME_LEN, MAX_LEGS);
    fill_full(image.race_record_split_team, NAME_LEN);
    for (int l = 0; l < MAX_LEGS; ++l) {
        image.leg_record_split_years[l] = 5;
        image.leg_record_split_grades[l] = 4;
    }
    image.race_record_split_year = 6;
    current_year = 6;
    write_bytes("data/kako/ekiden01/hikakukiroku.dat", &image, sizeof image);
    CHECK_EQ(read_record_comparison("data/kako/ekiden01/hikakukiroku.dat"), 1);
    StandingsRows rows = {};
    rows.state = STANDINGS_PASSED;
    // Drawing every leg up to MAX_LEGS checks that each element of the holder and team arrays was
    // ended, not just the first.
    for (int leg = 0; leg < MAX_LEGS; ++leg) {
        StandingsScreen sc = {};
        sc.leg = leg;
        sc.leg_length = 100;
        sc.rows = &rows;
        sc.team_header = sc.runner_team_header = sc.footer = "";
        sc.record_lines = 1;
        sc.record_grades = UNIV_GRADES;
        // The log is emptied for each leg, otherwise find could return the text of the leg before
        // and hide a failure.
        texts.clear();
        // Logging is on only around the draw call, so the texts found below come from this one
        // screen.
        view_text_log = log_text;
        draw_standings_screen(sc);
        view_text_log = nullptr;
        const Text* race = find("大会記録 ");
        const Text* record = find("区間記録 ");
        // The whole string is compared, not just its prefix, so stray bytes between the cut name
        // and the bracket would fail. The null tests come first because find may have no match.
        CHECK(race && race->text == format("大会記録 %s(6年に記録)", name.c_str()));
        CHECK(record && record->text == format("区間記録 %s(4)%s(5年に記録)", name.c_str(), name.c_str()));
    }
}

// ---- snapshots, drawn by the previous-race viewers ------------------------------------

static void open_region0()
{
    previous_regional_meet_loop(0);
}

static void test_hs_snapshot()
{
    const char* path = "data/kako/tikutaikai/last0.dat";
    // The game's own writer makes this file, not write_bytes, so the directory is prepared here.
    std::filesystem::create_directories("data/kako/tikutaikai");
    fill_small_field(3);
    for (int k = 0; k < 6; ++k)
        fill_full(high_schools[10 + k].name, NAME_LEN);
    for (int i = 0; i < 90; ++i) {
        fill_full(high_school_runners[i].name, NAME_LEN);
        fill_full(high_school_runners[i].memo, MEMO_LEN);
    }
    CHECK_EQ(write_hs_race_snapshot(path), 0);
    player_high_school = 1000;
    // These globals keep the viewer's position between screens, so they are set to the first page
    // of the team view before it opens.
    last_race_view_mode = VIEW_UNIVERSITIES;
    last_race_view_leg = last_race_view_step = last_race_view_page = 0;
    // The script has no input that leaves the viewer, and the mode it is expected to end with is
    // QUIT.
    CHECK_EQ(run_screen(open_region0, "wait 50\n"), GAME_MODE_QUIT);
    CHECK(shows_alone_24(100, 200, name, kTextGreen));
    CHECK(shows_alone_24(270, 200, name + "(1)", kTextGrey));
    // The memo is checked in the array the snapshot was read into. Runner 89 is the last one
    // filled, so the end of the list is covered too.
    CHECK(hs_race_runners[89].memo == cut_of(MEMO_LEN));
    // Gives the live runners short, terminated names again, since fill_full left theirs without a
    // NUL for later code to read.
    for (int i = 0; i < 90; ++i)
        std::snprintf(high_school_runners[i].name, NAME_LEN, "R%d", i);
}

static void test_univ_snapshot()
{
    for (University& u : universities)
        u.runs_new_year = 0;
    University& u = universities[0];
    fill_full(u.name, NAME_LEN);
    u.runs_new_year = 1;
    fill_all(&u.new_year_leg_records.holder[0][0], NAME_LEN, MAX_LEGS);
    // Clearing every grade leaves runner 0, set up below, as the only runner with a grade, just as
    // university 0 is the only one marked for the New Year race.
    for (UniversityRunner& r : university_runners)
        r.grade = 0;
    UniversityRunner& r = university_runners[0];
    r.university = 0;
    r.grade = 2;
    r.new_year_leg[1] = 0;
    fill_full(r.name, NAME_LEN);
    fill_full(r.memo, MEMO_LEN);
    course_leg_count = 10;
    // Ten legs get a length, and the remaining entries are zeroed so that nothing from an earlier
    // course is left behind.
    for (int l = 0; l < MAX_LEGS; ++l)
        course_leg_length[l] = l < 10 ? 3 : 0;
    compact_race_snapshot = 0;
    current_month = 3;   // after this season's New Year ekiden
    current_day = 25;
    // Note the opposite conventions: the writer reports success with 0, the loader on the next
    // line with 1.
    CHECK_EQ(write_last_race_snapshot(univ_snapshot_files[0]), 0);
    CHECK_EQ(load_previous_univ_race(1), 1);
    last_race_view_mode = VIEW_UNIVERSITIES;
    last_race_view_leg = last_race_view_step = last_race_view_page = 0;
    draw_previous_new_year_ekiden();
    CHECK(shows_alone_24(100, 200, name, kTextGreen));
    CHECK(shows_alone_24(270, 200, name + "(2)", kTextGrey));
    // Holder 19 lies beyond the ten legs of the course, so this shows that the loader ends the
    // unused entries as well as those drawn.
    CHECK(last_race_universities[0].new_year_leg_records.holder[19] == name);
    CHECK(last_race_university_runners[0].memo == cut_of(MEMO_LEN));
}

// ---- winners, chronicles, the change history -----------------------------------------

static void test_winners()
{
    WinnerRecord w = {};
    w.edition_year = 1;
    fill_full(w.winner, NAME_LEN);
    w.team_time = 3600.0;
    write_bytes("data/kako/ekiden10/rekidaiyuushou.dat", &w, sizeof w);
    window_up();
    // Clears what earlier tests drew, so that the name found below can only come from this column.
    ClearDrawScreen();
    CHECK_EQ(draw_winners_column("data/kako/ekiden10/rekidaiyuushou.dat", 0, 0, 180, 250, 356), 1);
    CHECK(shows_alone(250, 100, name, kTextGrey));
}

// Writes two identical records, so that a reader that ended only the first text would be caught on
// the second row. The rest of each record stays zero.
static void write_text_records(const char* path, int kind)
{
    ChronicleRecord rec[2] = {};
    for (ChronicleRecord& c : rec) {
        c.kind = kind;
        c.month = 4;
        c.day = 5;
        fill_full(c.text, CHRONICLE_TEXT_LEN);
    }
    write_bytes(path, rec, sizeof rec);
}

// Chronicle texts have their own field size, so they need a cut of their own instead of name.
static const std::string line = cut_of(CHRONICLE_TEXT_LEN);

static void test_chronicles()
{
    write_text_records(CHRONICLE_COACH_CAREER, -1);
    // The list position is a global that outlives the screen. At 0 the first record is on the row
    // at y = 50 and the second 24 pixels below.
    coach_career_position = 0;
    run_screen(show_coach_career, "wait 50\n");
    CHECK(shows_alone(150, 50, line, kTextGrey));
    CHECK(shows_alone(150, 74, line, kTextGrey));

    write_text_records("data/henkourireki.dat", -1);
    change_history_position = 0;
    run_screen(show_change_history, "wait 50\n");
    CHECK(shows_alone(150, 50, line, kTextGrey));
}

// ---- analysis, graduates, name records: the texts read back ------------------------

static void test_records_read_back()
{
    static RaceAnalysisRecord analysis[RACE_ANALYSIS_RECORDS];
    for (RaceAnalysisRecord& a : analysis)
        fill_full(a.name, NAME_LEN);
    write_bytes("data/kako/ekidenkoukou/eikyou.dat", analysis, sizeof analysis);
    AnalysisMember m = {};
    m.race = 1;
    CHECK_EQ(read_analysis_files(m), 1);
    // Looking at the first and the last record shows that the reader walked the whole array.
    CHECK(race_analysis[0].name == name && race_analysis[RACE_ANALYSIS_RECORDS - 1].name == name);

    static GraduateRecord g;
    std::memset(&g, 0, sizeof g);
    // The two runners inside the record are reached by byte offset and cast, so the test does not
    // depend on the type the record declares for them.
    UniversityRunner& runner = *(UniversityRunner*)((char*)&g + offsetof(GraduateRecord, runner));
    HighSchoolRunner& career = *(HighSchoolRunner*)((char*)&g + offsetof(GraduateRecord, career));
    // Each chained assignment puts the same value in the record and in the viewer's selection, so
    // the scan finds this graduate: university 7, year 3.
    runner.university = graduate_view_university = 7;
    runner.graduation_year = graduate_view_year = 3;
    fill_full(runner.name, NAME_LEN);
    fill_full(runner.memo, MEMO_LEN);
    fill_full(career.name, NAME_LEN);
    write_bytes(GRADUATES_FILE, &g, sizeof g);
    window_up();
    CHECK_EQ(scan_graduates(), 1);
    CHECK(graduate_view_university_runners[0].name == name);
    CHECK(graduate_view_university_runners[0].memo == cut_of(MEMO_LEN));
    CHECK(graduate_view_hs_careers[0].name == name);
    static GraduateRecord back;
    CHECK_EQ(read_graduate_record(GRADUATES_FILE, 0, &back), 1);
    // Building a string from the field reads up to the first NUL, so a name that was not ended
    // would run into the bytes after it and differ.
    CHECK(std::string(((UniversityRunner*)((char*)&back + offsetof(GraduateRecord, runner)))->name) == name);

    static char records[3][NAME_RECORD_BYTES];
    fill_all(&records[0][0], NAME_RECORD_BYTES, 3);
    write_bytes("data/name/name_test.dat", records, sizeof records);
    static char read[3][NAME_RECORD_BYTES];
    CHECK_EQ(read_name_records("data/name/name_test.dat", read, 3), 1);
    // The expected text is the cut of a NAME_LEN field, so NAME_RECORD_BYTES must cut to the same
    // length for this to hold.
    CHECK(read[0] == name && read[2] == name);
}

// ---- the save set --------------------------------------------------------------------

// Each text field of the saved records and record books, named field by field
// from the records themselves: fn(what, field) for every char[] field, arrays
// of them walked element by element.
template <size_t N, typename Fn>
static void each(const char* what, char (&field)[N], Fn& fn)
{
    // Recursion ends here: for a char array this overload is more specialised than the one below,
    // and N is the size of the single field.
    fn(what, field, (int)N);
}

template <typename T, size_t N, typename Fn>
static void each(const char* what, T (&fields)[N], Fn& fn)
{
    // Peels off one dimension per call. An array of 20 names of 21 bytes gives 20 calls of fn with
    // size 21, never one call with 420.
    for (T& f : fields)
        each(what, f, fn);
}

// Passes the expression's own spelling as the name for reports, such as "u.name", and expects a
// variable called fn where it is used.
#define TEXT(field) each(#field, field, fn)

// One template serves the university and the high-school runners, since both have a name and a
// memo.
template <typename R, typename Fn>
static void runner_texts(R& r, Fn& fn)
{
    TEXT(r.name);
    TEXT(r.memo);
}

template <typename Fn>
static void university_texts(University& u, Fn& fn)
{
    TEXT(u.name);
    TEXT(u.new_year_leg_records.holder);
    TEXT(u.october_leg_records.holder);
    TEXT(u.november_leg_records.holder);
    for (UniversityTrackRecord& t : u.track_records)
        TEXT(t.holder);
    for (FreshmanTrackRecord& t : u.freshman_track_records)
        TEXT(t.holder);
    TEXT(u.new_year_freshman_leg_records.holder);
    TEXT(u.october_freshman_leg_records.holder);
    TEXT(u.november_freshman_leg_records.holder);
}

template <typename Fn>
static void high_school_texts(HighSchool& s, Fn& fn)
{
    TEXT(s.name);
    TEXT(s.national_leg_records.holder);
    TEXT(s.spring_leg_records.holder);
    TEXT(s.prefecture_leg_records.holder);
    TEXT(s.regional_leg_records.holder);
    for (SchoolTrackRecord& t : s.track_records)
        TEXT(t.holder);
}

// Prefectures and regions share these member names, so one template covers both.
template <typename Area, typename Fn>
static void area_texts(Area& a, Fn& fn)
{
    TEXT(a.name);
    TEXT(a.spare_names);
    TEXT(a.team_best_school);
    TEXT(a.national_leg_records.holder);
    TEXT(a.national_leg_records.holder_school);
    TEXT(a.spring_leg_records.holder);
    TEXT(a.spring_leg_records.holder_school);
    TEXT(a.qualifier_leg_records.holder);
    TEXT(a.qualifier_leg_records.holder_school);
    for (AreaTrackRecord& t : a.track_records) {
        TEXT(t.holder);
        TEXT(t.holder_school);
    }
}

// The same walk both fills the fields and checks them, so the two passes cannot differ. A new text
// field in a saved record has to be added here, or it is neither filled nor checked.
template <typename Fn>
static void saved_texts(Fn fn)
{
    for (UniversityRunner& r : university_runners)
        runner_texts(r, fn);
    for (UniversityRunner& r : last_race_university_runners)
        runner_texts(r, fn);
    for (UniversityRunner& r : graduate_view_university_runners)
        runner_texts(r, fn);
    runner_texts(graduate_read_university_runner, fn);
    for (HighSchoolRunner& r : high_school_runners)
        runner_texts(r, fn);
    for (HighSchoolRunner& r : university_runner_hs_careers)
        runner_texts(r, fn);
    for (HighSchoolRunner& r : hs_race_runners)
        runner_texts(r, fn);
    for (HighSchoolRunner& r : graduate_view_hs_careers)
        runner_texts(r, fn);
    runner_texts(graduate_read_hs_career, fn);
    for (University& u : universities)
        university_texts(u, fn);
    for (University& u : last_race_universities)
        university_texts(u, fn);
    for (HighSchool& s : high_schools)
        high_school_texts(s, fn);
    for (HighSchool& s : hs_race_schools)
        high_school_texts(s, fn);
    for (Prefecture& p : prefectures)
        area_texts(p, fn);
    for (Region& r : regions)
        area_texts(r, fn);
    for (FacilityDef& f : facility_defs) {
        TEXT(f.name);
        TEXT(f.description);
    }
    HsRecordBook& b = hs_record_book;
    for (HsTrackTopTen* t : {&b.track5000_top10, &b.track1500_top10, &b.track10000_top10}) {
        TEXT(t->runner);
        TEXT(t->school);
    }
    TEXT(b.national_leg_top10.name);
    TEXT(b.national_leg_top10.school);
    TEXT(b.spring_leg_top10.name);
    TEXT(b.spring_leg_top10.school);
    TEXT(b.national_race_record.team);
    TEXT(b.spring_race_record.team);
    TEXT(track5000_record_runner);
    TEXT(track5000_record_team);
    TEXT(track10000_record_runner);
    TEXT(track10000_record_team);
    TEXT(half_record_runner);
    TEXT(half_record_team);
    TEXT(track5000_top10_runner);
    TEXT(track5000_top10_team);
    TEXT(track10000_top10_runner);
    TEXT(track10000_top10_team);
    TEXT(half_top10_runner);
    TEXT(half_top10_team);
    TEXT(new_year_race_record_team);
    TEXT(new_year_leg_top10_name);
    TEXT(new_year_leg_top10_team);
    TEXT(new_year_freshman_leg_record_name);
    TEXT(new_year_freshman_leg_record_team);
    TEXT(october_race_record_team);
    TEXT(october_leg_top10_name);
    TEXT(october_leg_top10_team);
    TEXT(october_freshman_leg_record_name);
    TEXT(october_freshman_leg_record_team);
    TEXT(november_race_record_team);
    TEXT(november_leg_top10_name);
    TEXT(november_leg_top10_team);
    TEXT(november_freshman_leg_record_name);
    TEXT(november_freshman_leg_record_team);
}

#undef TEXT

static void test_save_set()
{
    make_plain_loadable_world(2);
    saved_texts([](const char*, char* field, int size) { fill_full(field, size); });
    // This field takes one two-byte character and has no room for a NUL. It does not begin with
    // "A", so it stays out of saved_texts and is checked separately.
    std::memcpy(rating_letters[5], "\x82\xA0", 2);
    // The fields go into the save files unended, and this test does not clear them before the
    // load, so a text the load failed to end is still without its NUL below.
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    // Every field ends within itself, cut before the character that the NUL displaced.
    std::set<std::string> unended;
    saved_texts([&](const char* what, char* field, int size) {
        // The memchr test must come first: comparing the field with a string reads up to a NUL and
        // would run past a field that has none.
        if (!std::memchr(field, 0, size) || field != cut_of(size))
            unended.insert(what);
    });
    // Prints the names before the check fails, since the check alone would not tell which fields
    // were left. The set reduces repeated elements and records to one line per name.
    for (const std::string& what : unended)
        std::fprintf(stderr, "not ended after the load: %s\n", what.c_str());
    CHECK(unended.empty());
    // Ending the field splits its only character, so what remains must be empty and not a lone 82.
    CHECK(rating_letters[5][0] == 0);

    // And the record pages draw them whole.
    draw_hs_own_records(0, 3);  // the school's spring ekiden leg records
    // The grade comes from the loaded record, because the expected text needs whatever the world
    // fixture put there.
    for (int j = 0; j < 6; ++j)
        CHECK(shows_alone(250, 140 + 30 * j, name + "(" + std::to_string(high_schools[0].spring_leg_records.grade[j]) + ")",
                          kTextGrey));
    draw_hs_race_records(0, 1);  // the national ekiden's leg bests
    for (int j = 0; j < 7; ++j) {
        // Rank 0 of each leg is the leg best, with the runner's name at x = 250 and the school at
        // x = 400 on the same row.
        CHECK(shows_alone(250, 140 + 30 * j,
                          name + "(" + std::to_string(hs_record_book.national_leg_top10.grade[j][0]) + ")", kTextGrey));
        CHECK(shows_alone(400, 140 + 30 * j, name, kTextGrey));
    }
}

int main()
{
    // The order matters: the temporary runtime is entered first, so the relative data paths used
    // by the tests resolve inside it, and the screen is opened only if that succeeded.
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    test_hs_relay_files();
    test_record_comparison();
    test_hs_snapshot();
    test_univ_snapshot();
    test_winners();
    test_chronicles();
    test_records_read_back();
    // Runs last because it builds a new world and overwrites the text fields of nearly all the
    // global records that the earlier tests set up.
    test_save_set();
    return check_summary();
}
