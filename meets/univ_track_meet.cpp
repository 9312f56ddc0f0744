// The university 5000 m and 10000 m meets: a closed-form time for every
// entrant, the ranking of the whole pool, league places, records, yearbooks
// and, at a league meet, points, fame and the chronicles; then the results.
#include <climits>
#include <cstdio>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "meets/meet_common.h"
#include "meets/univ_meets.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "season/header_row.h"

// The initialisers go by position, so a field added to or moved within UnivTrackMeet has to be
// matched in all three tables. The member pointers let the same steps read and write the 5000 m
// fields here and another distance's fields elsewhere.
const UnivTrackMeet univ_5000m_meet = {
    5000, 5000, 0.0, TRACK_5000, &UniversityRunner::meet5000_entry, 5, 5, 9, 5, 10, 1,
    &UniversityRunner::league_5000_time, &UniversityRunner::league_5000_place, 1, 1500, 48, 1, league_division,
    {"対校戦5千ｍ", "避暑地5千ｍ", "5000m記録会"},
    {"大学　対校戦5000m", "大学　避暑地5000m", "大学　5000m記録会"},
    {"対校戦%d部 5000m %d位 %3d分%02d秒 (%s %s)", "避暑地5000m %d位 %3d分%02d秒 (%s %s)",
     "5000m記録会 %d位 %3d分%02d秒 (%s %s)"},
    "大学 対校戦%d部5000m  (%s %s)",
};

// Here clears_league_points is 0, so the points of this league meet on 5/15 are added to those the
// 5000 m meet left on 5/5.
const UnivTrackMeet univ_10000m_meet = {
    10000, 10000, 0.0, TRACK_10000, &UniversityRunner::meet10000_entry, 5, 15, 8, 25, 15, 2,
    &UniversityRunner::league_10000_time, &UniversityRunner::league_10000_place, 0, 1565, 47, 0, league_division,
    {"対校戦1万ｍ", "避暑地1万ｍ", "10000m記録会"},
    {"大学　対校戦10000m", "大学　避暑地10000m", "大学　10000m記録会"},
    {"対校戦%d部 10000m %d位 %3d分%02d秒 (%s %s)", "避暑地10000m %d位 %3d分%02d秒 (%s %s)",
     "10000m記録会 %d位 %3d分%02d秒 (%s %s)"},
    "大学 対校戦%d部10000m  (%s %s)",
};

// The half's time adds the tenacity penalty of the time model at this
// distance, 3/98 x (21097.5 - 14999.999) / 100 a point; the results screen
// names the division the season was run in (the totals have moved them).
const UnivTrackMeet univ_half_meet = {
    21097.5, 21097, 1.8665819387755103, TRACK_HALF, &UniversityRunner::half_meet_entry, 5, 25, 8, 15, 15, 3,
    &UniversityRunner::league_half_time, &UniversityRunner::league_half_place, 0, 1650, 46, 1,
    previous_league_division,
    {"対校戦ハーフ", "避暑地ハーフ", "市民ハーフ"},
    {"大学　対校戦ハーフ", "大学　避暑地ハーフ", "大学　市民ハーフ"},
    {"対校戦%d部 ハーフ %d位 %3d分%02d秒 (%s %s)", "避暑地ハーフ %d位 %3d分%02d秒 (%s %s)",
     "市民ハーフ %d位 %3d分%02d秒 (%s %s)"},
    "大学 対校戦%d部ハーフ  (%s %s)",
};

// The result indexes the title and yearbook arrays of the table. It is worked out afresh from the
// current date on each call, so the date must not move while a meet is still being simulated.
int univ_meet_kind(const UnivTrackMeet& meet)
{
    if (current_month == meet.league_month && current_day == meet.league_day)
        return MEET_LEAGUE;
    if (current_month == meet.resort_month && current_day == meet.resort_day)
        return MEET_RESORT;
    return MEET_TIME_TRIAL;
}

// The meet at hand, for the callbacks of the shared steps.
static const UnivTrackMeet* meet = &univ_5000m_meet;

// Index into the per-grade arrays, or -1 for a grade outside 1..UNIV_GRADES. Callers have to test
// for -1 before indexing.
static int grade_slot(const UniversityRunner& r)
{
    return r.grade >= 1 && r.grade <= UNIV_GRADES ? r.grade - 1 : -1;
}

// Gives 0 for an unknown university or a division outside 1..4. Callers treat 0 as "no division",
// so the count arrays of five are indexed with 1..4 only.
static int division_of(int university)
{
    if (university < 0 || university >= NUM_UNIVERSITIES)
        return 0;
    int d = league_division[university];
    return d >= 1 && d <= 4 ? d : 0;
}

// Selects the entrants for the ranking and the yearbooks. The -> binds tighter than .*, so
// meet->entry is fetched first and then applied to the runner. Only the value 1 counts as entered.
static int entrant(int p)
{
    return university_runners[p].*meet->entry == 1;
}

static double meet_time_of(int p)
{
    return university_runners[p].meet_time;
}

static void compute_meet_times()
{
    double d = meet->distance_m;
    for (UniversityRunner& r : university_runners) {
        if (r.*meet->entry != 1)
            continue;
        // The runner's curve gives a base time b for the distance, and g stretches it in
        // proportion: with b = 900 and g = 0.02 the runner loses 18 seconds. Spurt takes off 16/49
        // of a second a point, so 49 points are worth 16 seconds.
        double b = r.curve_a * d * d + r.curve_b * d;
        r.leg_base_speed = d / b;
        double g = meet_factor_g(r.injured, r.condition, r.fatigue, r.wind_tolerance, r.heat_tolerance);
        double offset = compute_distance_offset(meet->offset_distance_m);
        // At the half, tenacity 99 costs nothing and tenacity 50 costs 49 x 1.8666, about 91.5
        // seconds. The two branches add their terms in a different order, so merging them could
        // change the last bits of a time.
        if (meet->tenacity_seconds != 0.0)
            r.meet_time = b * (1 + g) + (99 - r.tenacity) * meet->tenacity_seconds - r.spurt * (16.0 / 49.0) + offset;
        else
            r.meet_time = b * (1 + g) + offset - r.spurt * (16.0 / 49.0);
    }
}

// Every entrant of a division gets a place; a division outside 1..4 none.
static void set_league_places(int n)
{
    int count[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k < n; ++k) {
        UniversityRunner& r = university_runners[university_sort_ids[k]];
        // An entrant with a grade out of range is passed over before the count, so he leaves no
        // gap in the division's numbering.
        int g = grade_slot(r);
        if (g < 0)
            continue;
        (r.*meet->league_time)[g] = r.meet_time;
        int d = division_of(r.university);
        // The place is counted from 0 in ranking order: the third finisher of division 2 gets
        // 20002. Readers take the remainder by 10000 and add 1.
        if (d > 0)
            (r.*meet->league_place)[g] = d * 10000 + count[d]++;
    }
}

static void add_meet_fatigue(int kind)
{
    int add = kind == MEET_RESORT ? meet->resort_fatigue : meet->fatigue;
    for (UniversityRunner& r : university_runners)
        if (r.*meet->entry == 1)
            add_race_fatigue(&r.fatigue, add);
}

// Needs the places set earlier in simulate_meet. A league line shows the place within the
// division, taken from league_place, and the other kinds show the place in the whole field. The
// league format also takes the division as an extra first argument.
static void meet_yearbook_line(int p, char* text, int size)
{
    const UniversityRunner& r = university_runners[p];
    // Fractions of a second are cut off, not rounded: 899.9 becomes 899 and prints as 14分59秒.
    int t = trunc_to_int(r.meet_time);
    const char* temp = temperature_word(current_temperature);
    const char* wind = wind_word(current_wind);
    int kind = univ_meet_kind(*meet);
    int g = grade_slot(r);
    if (kind == MEET_LEAGUE) {
        int place = g < 0 ? 0 : (r.*meet->league_place)[g];
        std::snprintf(text, size, meet->yearbook_lines[kind], division_of(r.university), place % 10000 + 1, t / 60,
                      t % 60, temp, wind);
    } else {
        std::snprintf(text, size, meet->yearbook_lines[kind], r.meet_place + 1, t / 60, t % 60, temp, wind);
    }
}

static const char asterisks[] = "***********************************************";

// The first eight entrants of each division: 8, 7 .. 1 points and fame.
static void award_league_points(int n)
{
    if (meet->clears_league_points)
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            league_points[u] = 0;
    int count[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k < n; ++k) {
        int u = university_runners[university_sort_ids[k]].university;
        int d = division_of(u);
        // The loop goes on after a division has its eight scorers, because other divisions may
        // still have places to fill further down the ranking.
        if (d == 0 || count[d] >= 8)
            continue;
        // The count is raised after use, so the first of a division gets 8 - 0 = 8 points and the
        // eighth 8 - 7 = 1.
        int points = 8 - count[d]++;
        add_fame(league_points[u], points);
        add_fame(universities[u].fame, points);
    }
}

// The league lines of division d: the first eight of the division, those of
// university only (all when university is -1). The number of lines.
static int league_lines(FILE* f, int n, int d, int university)
{
    int lines = 0, k_d = 0;
    for (int k = 0; k < n && k_d < 8; ++k) {
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        if (d == 0 || division_of(r.university) != d)
            continue;
        // Counted before the university filter, so a school's own chronicle shows the true
        // division place: a lone scorer in fifth is printed as 5位, not 1位.
        ++k_d;
        if (university >= 0 && r.university != university)
            continue;
        // The time comes from the runner's book for this distance, not from meet_time, which is
        // why simulate_meet calls record_univ_meet_times before the chronicles.
        int t = r.*univ_track_books[meet->book].recent;
        chronicle_more(f, "%d位 %s大学 %s(%d) %d分%02d秒", k_d, universities[r.university].name, r.name, r.grade,
                       t / 60, t % 60);
        ++lines;
    }
    return lines;
}

static void league_block(FILE* f, int u, int n)
{
    int d = u >= 0 && u < NUM_UNIVERSITIES ? league_division[u] : 0;
    chronicle_first(f, meet->chronicle_header, d, temperature_word(current_temperature), wind_word(current_wind));
    // No lines means that nobody from this university was among the first eight of its division,
    // and the block then says so instead of staying empty.
    if (league_lines(f, n, division_of(u), u) == 0)
        chronicle_more(f, "%s大学は8位以内なし", universities[u].name);
    chronicle_end(f);
}

static int write_league_chronicles(int n)
{
    if (!write_univ_school_chronicles(league_block, n))
        return 0;
    // The league chronicle holds one headed block for each of the four divisions, with -1 letting
    // every university through, and is closed once after the last.
    FILE* f = chronicle_open(CHRONICLE_LEAGUE);
    for (int d = 1; d <= 4; ++d) {
        chronicle_first(f, meet->chronicle_header, d, temperature_word(current_temperature), wind_word(current_wind));
        league_lines(f, n, d, -1);
    }
    chronicle_end(f);
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

// Steps 1 to 15: 0 when the game is to end.
static int simulate_meet()
{
    int kind = univ_meet_kind(*meet);
    compute_meet_times();
    // The first n entries of university_sort_ids are taken as the entrants in finishing order. The
    // later steps walk that array, so it must not be sorted again before they are done.
    int n = rank_univ_pool(meet_time_of, entrant);
    if (kind == MEET_LEAGUE)
        set_league_places(n);
    // Covers the whole pool, not just the n entrants, so runners who did not enter also get a
    // meet_place, behind the field.
    for (int k = 0; k < UNIV_RUNNERS; ++k)
        university_runners[university_sort_ids[k]].meet_place = k;
    add_meet_fatigue(kind);
    record_univ_meet_times(meet->book, n, meet_time_of);
    if (!write_meet_yearbooks(asterisks, entrant, meet_yearbook_line))
        return 0;
    if (kind == MEET_LEAGUE) {
        award_league_points(n);
        if (!write_league_chronicles(n))
            return 0;
        // The test compares addresses, so a copy of the half's table would not trigger the totals.
        // They come last because they move universities between divisions, while the points and
        // chronicles above need the divisions the race was run in.
        if (meet == &univ_half_meet && !total_univ_league())
            return 0;
    }
    // Reached only when every step has finished; a return of 0 above leaves the flag as it was.
    race_simulated = 1;
    return 1;
}

static void run_track_meet(const UnivTrackMeet& m, void (*draw_results)())
{
    // Has to be set before run_meet_once, since the steps and callbacks take no table argument and
    // read this pointer instead.
    meet = &m;
    run_meet_once(simulate_meet, draw_results);
}

void run_univ_5000m_meet()
{
    run_track_meet(univ_5000m_meet, draw_univ_5000m_results);
}

void run_univ_10000m_meet()
{
    run_track_meet(univ_10000m_meet, draw_univ_10000m_results);
}

void run_univ_half_meet()
{
    run_track_meet(univ_half_meet, draw_univ_half_results);
}
