// The high-school 1500 m, 5000 m and 10000 m meets: a closed-form time for
// every entrant, the ranking of the whole pool, national places, fatigue,
// personal bests, the all-time top 10, school, prefecture and region records,
// yearbooks and, at a national race, fame and the chronicles; then the results.
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/tokens.h"
#include "meets/hs_meets.h"
#include "meets/meet_common.h"
#include "meets/univ_meets.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "season/header_row.h"
#include "team/player_screen.h"
#include "team/rankings.h"

enum { HS_TRACK_5000, HS_TRACK_1500, HS_TRACK_10000 };

const HsTrackMeet hs_5000m_meet = {
    5000, &HighSchoolRunner::meet5000_entry, 8, 5, &HighSchoolRunner::national_meet5000_place,
    &HighSchoolRunner::national_meet5000_time, "data/meisei/zentai5000.txt",
    "data/meisei/zentai5000.txtの読み込みに失敗", "高校 全体5000m  (%s %s)", 10, &HighSchoolRunner::best_5000,
    &HighSchoolRunner::best_5000_date, &HsRecordBook::track5000_top10, HS_TRACK_5000,
    {"5000m記録会", "全体5000m"},
    {"高校　5000m記録会", "高校　全体5000m"},
    {"5000m記録会 %d位 %3d分%02d秒 (%s %s)", "高校 全体5000m %d位 %3d分%02d秒 (%s %s)"},
    show_track_5000m_course_info,
};

const HsTrackMeet hs_1500m_meet = {
    1500, &HighSchoolRunner::meet1500_entry, 7, 25, &HighSchoolRunner::national_meet1500_place,
    &HighSchoolRunner::national_meet1500_time, "data/meisei/zentai1500.txt",
    "data/meisei/zentai1500.txtの読み込みに失敗", "高校 全体1500m  (%s %s)", 5, &HighSchoolRunner::best_1500,
    &HighSchoolRunner::best_1500_date, &HsRecordBook::track1500_top10, HS_TRACK_1500,
    {"1500m記録会", "全体1500m"},
    {"高校　1500m記録会", "高校　全体1500m"},
    {"1500m記録会 %d位 %3d分%02d秒 (%s %s)", "高校 全体1500m %d位 %3d分%02d秒 (%s %s)"},
    show_track_1500m_course_info,
};

// A time trial only: no national race.
const HsTrackMeet hs_10000m_meet = {
    10000, &HighSchoolRunner::meet10000_entry, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 15,
    &HighSchoolRunner::best_10000, &HighSchoolRunner::best_10000_date, &HsRecordBook::track10000_top10,
    HS_TRACK_10000,
    {"10000m記録会", "10000m記録会"},
    {"高校　10000m記録会", "高校　10000m記録会"},
    {"10000m記録会 %d位 %3d分%02d秒 (%s %s)", "10000m記録会 %d位 %3d分%02d秒 (%s %s)"},
    show_track_10000m_course_info,
};

int hs_meet_pb_runners[HS_RUNNERS_PER_SCHOOL] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

int hs_meet_is_national(const HsTrackMeet& meet)
{
    return meet.national_month != 0 && current_month == meet.national_month && current_day == meet.national_day;
}

// The meet at hand, for the callbacks of the shared steps.
static const HsTrackMeet* meet = &hs_5000m_meet;

static int entrant(int p)
{
    return high_school_runners[p].*meet->entry == 1;
}

static int grade_slot(const HighSchoolRunner& r)
{
    return r.grade >= 1 && r.grade <= HS_GRADES ? r.grade - 1 : -1;
}

static void set_today(int (&date)[3])
{
    date[0] = current_year;
    date[1] = current_month;
    date[2] = current_day;
}

// Times and the ranking of the whole pool; the number of entrants, who head it.
static int time_and_rank()
{
    const double d = meet->distance_m;
    int n = 0;
    for (int p = 0; p < HS_RUNNERS; ++p) {
        HighSchoolRunner& r = high_school_runners[p];
        hs_sort_ids[p] = p;
        hs_sort_keys[p] = NO_TIME_D;
        if (r.*meet->entry != 1)
            continue;
        double b = apply_hs_time_curve(r.curve_a * d * d + r.curve_b * d, d);
        r.leg_base_speed = d / b;
        double v = r.leg_base_speed;
        double g = meet_factor_g(r.injured, r.condition, r.fatigue, r.wind_tolerance, r.heat_tolerance);
        r.meet_time = (d / v) * g + d / v;
        hs_sort_keys[p] = r.meet_time;
        ++n;
    }
    sort_ids_by_key(hs_sort_ids, hs_sort_keys, HS_RUNNERS);
    return n;
}

static int finish_position[HS_RUNNERS];

// Places, national results, fatigue and personal bests in one pass in pool
// order (the stability draws follow it), since every pass over the pool
// costs a page per runner.
static void places_and_bests(int n, int national)
{
    for (int k = 0; k < HS_RUNNERS; ++k)
        finish_position[hs_sort_ids[k]] = k;
    int pb = 0;
    for (int& k : hs_meet_pb_runners)
        k = -1;
    for (int p = 0; p < HS_RUNNERS; ++p) {
        HighSchoolRunner& r = high_school_runners[p];
        int k = finish_position[p];
        r.meet_place = k;
        if (k >= n)
            continue;
        int g = grade_slot(r);
        if (national && g >= 0) {
            (r.*meet->national_time)[g] = r.meet_time;
            (r.*meet->national_place)[g] = k;
        }
        add_race_fatigue(&r.fatigue, meet->fatigue);
        if (!(r.meet_time < r.*meet->best))
            continue;
        r.*meet->best = r.meet_time;
        set_today(r.*meet->best_date);
        r.stability += GetRand(3) + 3;
        if (r.stability > 99)
            r.stability = 99;
        if (r.school == player_high_school && pb < HS_RUNNERS_PER_SCHOOL)
            hs_meet_pb_runners[pb++] = p;
    }
}

static const char* school_name(int s)
{
    return s >= 0 && s < NUM_HIGH_SCHOOLS ? high_schools[s].name : "";
}

// A time equal to a listed one goes below it; 0 when the table did not take it.
static int enter_top10(HsTrackTopTen& t, const HighSchoolRunner& r)
{
    int m = 0;
    while (m < TOP10 && !(r.meet_time < t.time[m]))
        ++m;
    if (m == TOP10)
        return 0;
    for (int j = TOP10 - 1; j > m; --j) {
        t.time[j] = t.time[j - 1];
        t.year[j] = t.year[j - 1];
        t.month[j] = t.month[j - 1];
        t.day[j] = t.day[j - 1];
        std::memcpy(t.runner[j], t.runner[j - 1], NAME_LEN);
        std::memcpy(t.school[j], t.school[j - 1], NAME_LEN);
        t.grade[j] = t.grade[j - 1];
    }
    t.time[m] = r.meet_time;
    t.year[m] = current_year;
    t.month[m] = current_month;
    t.day[m] = current_day;
    // Whole fields, so the saved bytes after a name are always zero.
    std::memset(t.runner[m], 0, NAME_LEN);
    std::memset(t.school[m], 0, NAME_LEN);
    copy_text_cut(t.runner[m], NAME_LEN, r.name);
    copy_text_cut(t.school[m], NAME_LEN, school_name(r.school));
    t.grade[m] = r.grade;
    return 1;
}

static void take_area_record(AreaTrackRecord& a, const HighSchoolRunner& r)
{
    if (!(r.meet_time < a.time))
        return;
    a.time = r.meet_time;
    a.year = current_year;
    a.month = current_month;
    a.day = current_day;
    copy_text_cut(a.holder, NAME_LEN, r.name);
    copy_text_cut(a.holder_school, NAME_LEN, school_name(r.school));
    a.grade = r.grade;
}

// The top 10, then the school, prefecture and region records in finishing
// order. Only a school's first entrant in that order can take any of them
// (a record falls to a strictly lower time), so only those are visited.
static void records(int n)
{
    HsTrackTopTen& top = hs_record_book.*meet->top10;
    // Times ascend, so once one misses the table every later one does too.
    for (int k = 0; k < n && enter_top10(top, high_school_runners[hs_sort_ids[k]]); ++k) {
    }
    static unsigned char seen[NUM_HIGH_SCHOOLS];
    std::memset(seen, 0, sizeof seen);
    int schools = 0;
    for (int k = 0; k < n && schools < NUM_HIGH_SCHOOLS; ++k) {
        const HighSchoolRunner& r = high_school_runners[hs_sort_ids[k]];
        if (r.school < 0 || r.school >= NUM_HIGH_SCHOOLS || seen[r.school])
            continue;
        seen[r.school] = 1;
        ++schools;
        HighSchool& s = high_schools[r.school];
        SchoolTrackRecord& own = s.track_records[meet->record];
        if (r.meet_time < own.time) {
            own.time = r.meet_time;
            own.year = current_year;
            own.month = current_month;
            own.day = current_day;
            copy_text_cut(own.holder, NAME_LEN, r.name);
            own.grade = r.grade;
        }
        if (s.prefecture < 0 || s.prefecture >= NUM_PREFECTURES)
            continue;
        Prefecture& pref = prefectures[s.prefecture];
        take_area_record(pref.track_records[meet->record], r);
        if (pref.region >= 0 && pref.region < NUM_REGIONS)
            take_area_record(regions[pref.region].track_records[meet->record], r);
    }
}

static void yearbook_line(int p, char* text, int size)
{
    const HighSchoolRunner& r = high_school_runners[p];
    int t = trunc_to_int(r.meet_time);
    std::snprintf(text, size, meet->yearbook_lines[hs_meet_is_national(*meet)], r.meet_place + 1, t / 60, t % 60,
                  temperature_word(current_temperature), wind_word(current_wind));
}

static const char asterisks[] = "***********************************************";

// Line i of the fame table goes to the school of the entrant at place i;
// lines past the last entrant count for nobody. 0 when the table is missing
// (the message shown, game_mode 1).
static int award_fame(int n)
{
    static int points[NUM_HIGH_SCHOOLS];
    std::memset(points, 0, sizeof points);
    if (read_line_values(meet->fame_file, points, sizeof points[0], NUM_HIGH_SCHOOLS, LINE_EVERY_VALUE) != 0) {
        ClearDrawScreen();
        DrawStringToHandle(100, 100, meet->fame_missing, GetColor(200, 200, 200), font_16);
        ScreenFlip();
        WaitKey();
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    for (int k = 0; k < n && k < NUM_HIGH_SCHOOLS; ++k) {
        int s = high_school_runners[hs_sort_ids[k]].school;
        if (s >= 0 && s < NUM_HIGH_SCHOOLS)
            add_fame(high_schools[s].fame, points[k]);
    }
    return 1;
}

// A school's national entry: its runners among the first 100, or the line
// that it has none.
static void national_block(FILE* f, int s, int n)
{
    chronicle_first(f, meet->chronicle_header, temperature_word(current_temperature), wind_word(current_wind));
    int lines = 0;
    for (int k = 0; k < n && k < 100; ++k) {
        const HighSchoolRunner& r = high_school_runners[hs_sort_ids[k]];
        int g = grade_slot(r);
        if (r.school != s || g < 0 || (r.*meet->national_place)[g] < 0)
            continue;
        int t = trunc_to_int((r.*meet->national_time)[g]);
        chronicle_more(f, "%d位 %s高校 %s(%d) %d分%02d秒", k + 1, school_name(s), r.name, r.grade, t / 60, t % 60);
        ++lines;
    }
    if (lines == 0)
        chronicle_more(f, "%s高校は100位以内なし", school_name(s));
    chronicle_end(f);
}

// Steps 1 to 14: 0 when the game is to end.
static int simulate_meet()
{
    ClearDrawScreen();
    DrawStringToHandle(240, 372, "走り込み中です…", GetColor(200, 200, 200), font_16);
    ScreenFlip();
    int national = hs_meet_is_national(*meet);
    int n = time_and_rank();
    places_and_bests(n, national);
    records(n);
    if (!write_hs_meet_yearbooks(asterisks, entrant, yearbook_line))
        return 0;
    if (national && (!award_fame(n) || !write_hs_school_chronicles(national_block, n)))
        return 0;
    race_simulated = 1;
    return 1;
}

static void run_hs_meet(const HsTrackMeet& m, void (*draw_results)())
{
    meet = &m;
    run_meet_once(simulate_meet, draw_results);
}

void run_hs_1500m_meet()
{
    run_hs_meet(hs_1500m_meet, draw_hs_1500m_results);
}

void run_hs_5000m_meet()
{
    run_hs_meet(hs_5000m_meet, draw_hs_5000m_results);
}

void run_hs_10000m_meet()
{
    run_hs_meet(hs_10000m_meet, draw_hs_10000m_results);
}
