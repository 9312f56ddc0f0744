// Two seasons played from a new game in holiday mode, the autosave loaded
// back: every number of the save set that the screens only show lies in the
// range its screen draws as a number, so no screen of a played game draws
// dashes.
#include <string>

#include "core/race_numbers.h"
#include "core/save_game.h"
#include "platform/headless.h"
#include "season/finance.h"
#include "tests/season_fixture.h"

// Counts the failed range tests of the whole run. It limits the printing in expect and has no part
// in the exit code.
static int faults = 0;

// The range tests all end here, so CHECK by itself would point at the same source line for each of
// them. The printed name and index tell which value failed.
static void expect(bool ok, const char* what, int index)
{
    // The && raises the counter on a failure and not otherwise, so the first 20 failures are
    // printed and the 21st is not. CHECK below still receives every result.
    if (!ok && ++faults <= 20)
        std::printf("out of the shown range: %s (%d)\n", what, index);
    CHECK(ok);
}

// Judges each part of the date by itself. Month 0 and day 0 pass because an unset date is drawn as
// 0年0月0日. A month of 0 with day 30 passes too, and so does 30 February, since the day is not
// matched to its month.
static bool date_ok(int year, int month, int day)
{
    return record_year_in_range(year) && (month == 0 || month_in_range(month)) && (day == 0 || day_in_range(day));
}

// Places and legs are stored counting from 0, with -1 for none, so hi is the highest index allowed
// and not a count. A stored place of 4 is drawn as 5位, and -1 as 0位.
static bool place_ok(int place, int hi) { return place >= -1 && place <= hi; }

// Packs a division and a place counted from 0 into one number: 10004 is division 1, fifth place.
// The bounds admit divisions 1 to 4, that is 10000 to 49999, and leave the place part unchecked.
// Here too -1 means none.
static bool league_place_ok(int place) { return place == -1 || (place >= 10000 && place < 50000); }

// check_world calls this for the high-school runners and again for the high-school careers of the
// university runners. A printed "hs" name with index 12 can therefore come from either array.
static void check_hs_runner(const HighSchoolRunner& r, int i)
{
    // Fatigue has no upper limit here; a negative value is what fails.
    expect(r.fatigue >= 0, "hs fatigue", i);
    expect(r.condition >= 0 && r.condition <= 100, "hs condition", i);
    expect(r.limit_breaks >= 0 && r.limit_breaks <= MAX_RUNNER_COUNT, "hs limit_breaks", i);
    expect(race_time_in_range(r.entry_1500), "hs entry_1500", i);
    expect(race_time_in_range(r.best_1500) && race_time_in_range(r.best_5000) && race_time_in_range(r.best_10000),
           "hs best times", i);
    expect(date_ok(r.best_1500_date[0], r.best_1500_date[1], r.best_1500_date[2]), "hs best_1500_date", i);
    expect(date_ok(r.best_5000_date[0], r.best_5000_date[1], r.best_5000_date[2]), "hs best_5000_date", i);
    expect(date_ok(r.best_10000_date[0], r.best_10000_date[1], r.best_10000_date[2]), "hs best_10000_date", i);
    // Goes through all grades, including those a runner has not reached or raced in, so the marks
    // for no leg, no place and no time have to pass as well.
    for (int g = 0; g < HS_GRADES; ++g) {
        // The limit is MAX_LEGS - 1 because legs count from 0: a stored 2 is drawn as 3区.
        expect(place_ok(r.national_leg[g], MAX_LEGS - 1) && place_ok(r.spring_leg[g], MAX_LEGS - 1) &&
                   place_ok(r.prefecture_leg[g], MAX_LEGS - 1) && place_ok(r.regional_leg[g], MAX_LEGS - 1),
               "hs legs", i);
        expect(place_ok(r.national_leg_place[g], MAX_FILE_PLACE) && place_ok(r.spring_leg_place[g], MAX_FILE_PLACE) &&
                   place_ok(r.prefecture_leg_place[g], MAX_FILE_PLACE) &&
                   place_ok(r.regional_leg_place[g], MAX_FILE_PLACE) &&
                   place_ok(r.national_meet1500_place[g], MAX_FILE_PLACE) &&
                   place_ok(r.national_meet5000_place[g], MAX_FILE_PLACE),
               "hs places", i);
        expect(race_time_in_range(r.national_leg_time[g]) && race_time_in_range(r.spring_leg_time[g]) &&
                   race_time_in_range(r.prefecture_leg_time[g]) && race_time_in_range(r.regional_leg_time[g]) &&
                   race_time_in_range(r.national_meet1500_time[g]) && race_time_in_range(r.national_meet5000_time[g]),
               "hs race times", i);
    }
}

static void check_univ_runner(const UniversityRunner& r, int i)
{
    // The id is a number of its own, not the index i that is printed beside it on a failure.
    expect(r.id >= 0 && r.id <= MAX_NEXT_RUNNER_ID, "id", i);
    expect(r.fatigue >= 0, "fatigue", i);
    expect(r.condition >= 0 && r.condition <= 100, "condition", i);
    expect(r.limit_breaks >= 0 && r.limit_breaks <= MAX_RUNNER_COUNT, "limit_breaks", i);
    // Best and recent times are whole seconds in int fields (850 is 14分10秒), while the race times
    // further down are doubles. Each kind has its own array, so the values keep their type up to
    // the range test.
    const int times[] = {r.entry_5000, r.best_5000, r.best_10000, r.best_half, r.recent_5000, r.recent_10000,
                         r.recent_half};
    for (int t : times)
        expect(race_time_in_range(t), "best or recent time", i);
    // Each pointer leads to three ints in the order year, month, day, and the loop reads all three
    // through it. A field added to this list must have that layout.
    const int* dates[] = {r.best_5000_date, r.best_10000_date, r.best_half_date, r.recent_5000_date,
                          r.recent_10000_date, r.recent_half_date};
    for (const int* d : dates)
        expect(date_ok(d[0], d[1], d[2]), "best or recent date", i);
    for (int g = 0; g < UNIV_GRADES; ++g) {
        expect(place_ok(r.october_leg[g], MAX_LEGS - 1) && place_ok(r.november_leg[g], MAX_LEGS - 1) &&
                   place_ok(r.new_year_leg[g], MAX_LEGS - 1),
               "legs", i);
        expect(place_ok(r.october_leg_place[g], MAX_FILE_PLACE) && place_ok(r.november_leg_place[g], MAX_FILE_PLACE) &&
                   place_ok(r.new_year_leg_place[g], MAX_FILE_PLACE) &&
                   place_ok(r.november_qualifier_place[g], MAX_FILE_PLACE) &&
                   place_ok(r.new_year_qualifier_place[g], MAX_FILE_PLACE) &&
                   place_ok(r.student_half_place[g], MAX_FILE_PLACE),
               "places", i);
        // These places carry the division in the number, as 20002 for division 2, third place, so
        // they need league_place_ok and not the plain limit used for the other places.
        expect(league_place_ok(r.league_5000_place[g]) && league_place_ok(r.league_10000_place[g]) &&
                   league_place_ok(r.league_half_place[g]),
               "league places", i);
        const double race_times[] = {r.october_leg_time[g],        r.november_leg_time[g],   r.new_year_leg_time[g],
                                     r.november_qualifier_time[g], r.new_year_qualifier_time[g],
                                     r.student_half_time[g],       r.league_5000_time[g],    r.league_10000_time[g],
                                     r.league_half_time[g]};
        for (double t : race_times)
            expect(race_time_in_range(t), "race time", i);
    }
}

// A template so that any set with time, year and grade arrays of MAX_LEGS entries fits. The caller
// passes the top grade of its side, UNIV_GRADES or HS_GRADES.
template <class Set>
static void check_leg_records(const Set& s, int grades, int i)
{
    for (int k = 0; k < MAX_LEGS; ++k) {
        expect(race_time_in_range(s.time[k]) && record_year_in_range(s.year[k]), "leg record", i);
        // Grades are drawn as stored, 3 as (3), so the top grade itself is in range. 0 passes as
        // well.
        expect(s.grade[k] >= 0 && s.grade[k] <= grades, "leg record grade", i);
    }
}

// A freshman record is tested for time and year alone, without the grade that check_leg_records
// reads.
static void check_freshman_leg_records(const FreshmanLegRecordSet& s, int i)
{
    for (int k = 0; k < MAX_LEGS; ++k)
        expect(race_time_in_range(s.time[k]) && record_year_in_range(s.year[k]), "freshman leg record", i);
}

// Place and time share one expectation, and the index passed on is the school's. A report of
// "history" thus leaves open which edition failed and on which of the two values.
static void check_history(const RaceHistory& h, int i)
{
    for (int k = 0; k < HISTORY_EDITIONS; ++k)
        expect(place_ok(h.place_by_year[k], MAX_FILE_PLACE) && race_time_in_range(h.time_by_year[k]), "history", i);
}

static void check_ekiden_summary(const int (&row)[3], int i)
{
    expect(season_count_in_range(row[SUMMARY_WINS]) && season_count_in_range(row[SUMMARY_APPEARANCES]), "summary count",
           i);
    // The upper limit is the mark for having no best place, so the mark itself passes. University
    // rows are held to the same limit as high-school rows.
    expect(place_ok(row[SUMMARY_BEST_PLACE], NO_BEST_PLACE_HS), "summary best place", i);
}

// The league arrays are globals indexed by university, so u must be the index of v in
// universities, or the two halves of this check would look at different schools.
static void check_university(const University& v, int u)
{
    expect(v.coach_salary >= SALARY_LOW && v.coach_salary <= SALARY_HIGH, "coach_salary", u);
    // Lists addresses and not objects, so the histories are read in place and not copied into the
    // initializer list.
    for (const RaceHistory* h : {&v.new_year_history, &v.october_history, &v.november_history,
                                 &v.new_year_qualifier_history, &v.november_qualifier_history})
        check_history(*h, u);
    // The index has two meanings: one of three relays for the summaries and team bests, one of
    // three distances for the track records. One loop serves both because both counts are 3.
    for (int e = 0; e < 3; ++e) {
        check_ekiden_summary(v.ekiden_summary[e], u);
        expect(race_time_in_range(v.team_best_time[e]) && record_year_in_range(v.team_best_year[e]), "team best", u);
        const UniversityTrackRecord& r = v.track_records[e];
        expect(race_time_in_range(r.time) && r.grade >= 0 && r.grade <= UNIV_GRADES && date_ok(r.year, r.month, r.day),
               "track record", u);
        const FreshmanTrackRecord& f = v.freshman_track_records[e];
        expect(race_time_in_range(f.time) && date_ok(f.year, f.month, f.day), "freshman track record", u);
    }
    check_leg_records(v.new_year_leg_records, UNIV_GRADES, u);
    check_leg_records(v.october_leg_records, UNIV_GRADES, u);
    check_leg_records(v.november_leg_records, UNIV_GRADES, u);
    check_freshman_leg_records(v.new_year_freshman_leg_records, u);
    check_freshman_leg_records(v.october_freshman_leg_records, u);
    check_freshman_leg_records(v.november_freshman_leg_records, u);
    expect(season_count_in_range(league_division1_titles[u]) && season_count_in_range(league_seasons_division1[u]) &&
               season_count_in_range(league_seasons_division2[u]) &&
               season_count_in_range(league_seasons_division3[u]) && season_count_in_range(league_seasons_division4[u]),
           "league counts", u);
    // Packed like a league place, but the place counts from 1 and 0 means no finish yet. 20003
    // splits into 2 and 3, division 2, third place. 20000 fails on its place and 50001 on its
    // division.
    int b = league_best_finish[u];
    expect(b == 0 || (b / 10000 >= 1 && b / 10000 <= 4 && b % 10000 >= 1 && b % 10000 <= 10), "league best", u);
    expect(previous_league_points[u] >= 0 && previous_league_points[u] <= LEAGUE_POINTS_MAX, "league points", u);
}

static void check_high_school(const HighSchool& h, int s)
{
    for (const RaceHistory* r : {&h.national_history, &h.spring_history, &h.prefecture_history, &h.regional_history})
        check_history(*r, s);
    // High schools have four relays but three track distances, hence this loop and a second one
    // below.
    for (int e = 0; e < 4; ++e) {
        check_ekiden_summary(h.ekiden_summary[e], s);
        expect(race_time_in_range(h.team_best_time[e]) && record_year_in_range(h.team_best_year[e]), "hs team best", s);
    }
    for (int e = 0; e < 3; ++e) {
        const SchoolTrackRecord& r = h.track_records[e];
        expect(race_time_in_range(r.time) && r.grade >= 0 && r.grade <= HS_GRADES && date_ok(r.year, r.month, r.day),
               "hs track record", s);
        expect(race_time_in_range(h.best7_average[e]), "best7 average", s);
        // Ranks count from 0, so the last one is NUM_HIGH_SCHOOLS - 1. The prefecture rank gets
        // the same limit, a loose one, since a prefecture cannot have more schools than the whole
        // list.
        expect(place_ok(h.best7_rank_national[e], NUM_HIGH_SCHOOLS - 1) &&
                   place_ok(h.best7_rank_prefecture[e], NUM_HIGH_SCHOOLS - 1),
               "best7 ranks", s);
    }
    check_leg_records(h.national_leg_records, HS_GRADES, s);
    check_leg_records(h.spring_leg_records, HS_GRADES, s);
    check_leg_records(h.prefecture_leg_records, HS_GRADES, s);
    check_leg_records(h.regional_leg_records, HS_GRADES, s);
}

// The pointers are parallel columns of one list: entry k of each belongs to the same record. Their
// length is not visible here, so callers must pass at least TOP10 entries in each.
static void check_univ_book(const int* time, const int* year, const int* month, const int* day, const int* grade)
{
    for (int k = 0; k < TOP10; ++k)
        expect(race_time_in_range(time[k]) && date_ok(year[k], month[k], day[k]) && grade[k] >= 0 &&
                   grade[k] <= UNIV_GRADES,
               "university track top 10", k);
}

// In the top tens the first index is the leg and the second the rank. The parameter types fix a
// row at TOP10 entries, but the caller must see to it that there are MAX_LEGS rows.
static void check_relay_book(int race_time, int race_year, const int (*time)[TOP10], const int (*year)[TOP10],
                             const int (*grade)[TOP10], int grades, const int* freshman_time,
                             const int* freshman_year)
{
    expect(race_time_in_range(race_time) && record_year_in_range(race_year), "race record", 0);
    for (int k = 0; k < MAX_LEGS; ++k) {
        for (int j = 0; j < TOP10; ++j)
            expect(race_time_in_range(time[k][j]) && record_year_in_range(year[k][j]) && grade[k][j] >= 0 &&
                       grade[k][j] <= grades,
                   "leg top 10", k);
        // High-school books pass null for both freshman arrays. The time pointer alone is tested,
        // so a caller that gives it must give the years too.
        if (freshman_time)
            expect(race_time_in_range(freshman_time[k]) && record_year_in_range(freshman_year[k]),
                   "freshman leg record", k);
    }
}

// This list holds its times as doubles, so it cannot go through check_univ_book, whose time column
// is int.
static void check_hs_track_book(const HsTrackTopTen& l)
{
    for (int k = 0; k < TOP10; ++k) {
        double t = l.time[k];
        expect(race_time_in_range(t) && date_ok(l.year[k], l.month[k], l.day[k]) && l.grade[k] >= 0 &&
                   l.grade[k] <= HS_GRADES,
               "high-school track top 10", k);
    }
}

// Reads the global save state and changes nothing, so its checks may stand in any order.
static void check_world()
{
    // Lifetime earnings may be negative (-300 is drawn as a number), so the lower bound is a
    // constant and not 0 as for the two totals below.
    expect(coach_total_earnings >= EARNINGS_LOW && coach_total_earnings <= EARNINGS_HIGH, "coach_total_earnings", 0);
    expect(board_ask_total >= 0 && board_ask_total <= FUNDS_LIMIT, "board_ask_total", 0);
    expect(alumni_ask_total >= 0 && alumni_ask_total <= FUNDS_LIMIT, "alumni_ask_total", 0);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        check_university(universities[u], u);
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        check_high_school(high_schools[s], s);
    // Both arrays share one index: entry i of the careers is the high-school past of university
    // runner i.
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        check_univ_runner(university_runners[i], i);
        check_hs_runner(university_runner_hs_careers[i], i);
    }
    for (int i = 0; i < HS_RUNNERS; ++i)
        check_hs_runner(high_school_runners[i], i);
    check_univ_book(track5000_top10_time, track5000_top10_year, track5000_top10_month, track5000_top10_day,
                    track5000_top10_grade);
    check_univ_book(track10000_top10_time, track10000_top10_year, track10000_top10_month, track10000_top10_day,
                    track10000_top10_grade);
    check_univ_book(half_top10_time, half_top10_year, half_top10_month, half_top10_day, half_top10_grade);
    // These three records are tested by their dates alone.
    expect(date_ok(track5000_record_year, track5000_record_month, track5000_record_day) &&
               date_ok(track10000_record_year, track10000_record_month, track10000_record_day) &&
               date_ok(half_record_year, half_record_month, half_record_day),
           "first-year track records", 0);
    check_relay_book(october_race_record_time, october_race_record_year, october_leg_top10_time,
                     october_leg_top10_year, october_leg_top10_grade, UNIV_GRADES, october_freshman_leg_record_time,
                     october_freshman_leg_record_year);
    check_relay_book(november_race_record_time, november_race_record_year, november_leg_top10_time,
                     november_leg_top10_year, november_leg_top10_grade, UNIV_GRADES,
                     november_freshman_leg_record_time, november_freshman_leg_record_year);
    check_relay_book(new_year_race_record_time, new_year_race_record_year, new_year_leg_top10_time,
                     new_year_leg_top10_year, new_year_leg_top10_grade, UNIV_GRADES,
                     new_year_freshman_leg_record_time, new_year_freshman_leg_record_year);
    const HsRecordBook& b = hs_record_book;
    check_hs_track_book(b.track1500_top10);
    check_hs_track_book(b.track5000_top10);
    check_hs_track_book(b.track10000_top10);
    check_relay_book(b.national_race_record.time, b.national_race_record.year, b.national_leg_top10.time,
                     b.national_leg_top10.year, b.national_leg_top10.grade, HS_GRADES, nullptr, nullptr);
    check_relay_book(b.spring_race_record.time, b.spring_race_record.year, b.spring_leg_top10.time,
                     b.spring_leg_top10.year, b.spring_leg_top10.grade, HS_GRADES, nullptr, nullptr);
}

int main()
{
    // The returned root has to be kept until the end, where leave_season_world takes it.
    std::string root = enter_season_world(54);
    joint_practice_recruit_auto = 1;
    start_holiday(2, 4);
    // The callback answers the close of the holiday at n = 71, and 72 turns are expected in all.
    // If the number of turns in two seasons changes, both numbers have to follow.
    int turns = run_season_loop(
        80,
        [](int n) {
            if (n == 71)
                answer_holiday_close();
        },
        [](int) {});
    CHECK_EQ(turns, 72);
    CHECK(current_year == 3 && current_month == 4 && current_day == 5);
    // Some records were set: the checks below see real values, not only a new game's.
    CHECK(october_race_record_year >= 1 && hs_record_book.national_race_record.year >= 1);
    // The file must exist before the load. The load comes before check_world so that the tested
    // values are those that went through the save file, not those that play left in memory.
    CHECK(season_file_exists("save/save.dat"));
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    check_world();
    leave_season_world(root);
    return check_summary();
}
