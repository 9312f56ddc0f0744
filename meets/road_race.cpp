// The university road races on the race engine: the New Year qualifier (a
// team score from each university's ten leading runners, the New Year
// field) and the student half marathon (fame for the first eight). Both run
// the engine's step with the road-race rules: each runner on his own clock,
// narrower pack gaps, no orders, no experience factor, no analysis.
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "entry/course.h"
#include "meets/meet_common.h"
#include "meets/univ_meets.h"
#include "menu/new_game_screen.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "season/header_row.h"

#define ROAD_RACE_STEP(prefix)                                                                                \
    UnivStepRules{&UniversityRunner::prefix##_entry, &UniversityRunner::prefix##_time, 0, 0,                   \
                  {{1.5, 1.0, 0.5}, {1.5, 1.0, 0.5}}, {9999, 999, 199}, 0, 0, 0, 0}

const UnivStepRules new_year_qualifier_step = ROAD_RACE_STEP(new_year_qualifier);
const UnivStepRules student_half_step = ROAD_RACE_STEP(student_half);

// What the after-race steps shared with the ekidens read of a road race;
// the ekidens' record books and files stay empty.
static UnivRaceDesc make_qualifier_race()
{
    UnivRaceDesc d{};
    d.race_code = 101;
    d.folder = "yosen01";
    d.course_caller = COURSE_NEW_YEAR_QUALIFIER;
    d.entry_flag = &University::runs_new_year_qualifier;
    d.step = new_year_qualifier_step;
    d.leg_place = &UniversityRunner::new_year_qualifier_place;
    d.history = &University::new_year_qualifier_history;
    d.field_size = 30;
    d.outside_team_time = NO_TIME_D;
    d.fatigue_charge = 25;
    d.yearbook_line = "正月駅伝予選 %d位 %3d分%02d秒 (%s %s) チームは%d位";
    d.chronicle_header = "大学 正月駅伝予選  (%s %s)";
    return d;
}

// A 10000 m on the track: no course, no steps.
static UnivRaceDesc make_november_qualifier_race()
{
    UnivRaceDesc d{};
    d.race_code = 111;
    d.folder = "yosen11";
    d.entry_flag = &University::runs_november_qualifier;
    d.step.entry = &UniversityRunner::november_qualifier_entry;
    d.step.leg_time = &UniversityRunner::november_qualifier_time;
    d.leg_place = &UniversityRunner::november_qualifier_place;
    d.history = &University::november_qualifier_history;
    d.field_size = 32;
    d.outside_team_time = NO_TIME_D;
    d.fatigue_charge = 20;
    d.yearbook_line = "11月駅伝予選 %d位 %3d分%02d秒 (%s %s) チームは%d位";
    d.chronicle_header = "大学 11月駅伝予選  (%s %s)";
    return d;
}

static UnivRaceDesc make_student_half_race()
{
    UnivRaceDesc d{};
    d.folder = "half03";
    d.course_caller = COURSE_STUDENT_HALF;
    d.step = student_half_step;
    d.leg_place = &UniversityRunner::student_half_place;
    d.fatigue_charge = 25;
    d.fame_file = "data/meisei/half03.txt";
    d.fame_missing = "half03.txtの読み込みに失敗";
    return d;
}

static const UnivRaceDesc qualifier_race = make_qualifier_race();
static const UnivRaceDesc student_half_race = make_student_half_race();
static const UnivRaceDesc november_qualifier_race = make_november_qualifier_race();

static const UnivRaceDesc* road = &qualifier_race;

static int grade_slot(const UniversityRunner& r)
{
    return r.grade >= 1 && r.grade <= UNIV_GRADES ? r.grade - 1 : -1;
}

static double race_time_of(int p)
{
    const UniversityRunner& r = university_runners[p];
    int g = grade_slot(r);
    return g < 0 ? NO_TIME_D : (r.*road->step.leg_time)[g];
}

// The runner's place in the race, -1 when he did not run.
static int race_place(const UniversityRunner& r)
{
    int g = grade_slot(r);
    return g < 0 || (r.*road->step.entry)[g] < 0 ? NO_PLACE : (r.*road->leg_place)[g];
}

static int ran_race(int p)
{
    int g = grade_slot(university_runners[p]);
    return g >= 0 && (university_runners[p].*road->step.entry)[g] != -1;
}

// ---- the race ------------------------------------------------------------------------

// The team score after the commit of a step: the durations of each field
// university's ten runners furthest ahead in the arrival order of the step.
void add_qualifier_team_scores(int l, int s)
{
    int counted[NUM_UNIVERSITIES] = {};
    double sum[NUM_UNIVERSITIES] = {};
    for (int i = 0; i < univ_leg_runner_count; ++i) {
        const UniversityRunner& r = university_runners[univ_step_order[i]];
        int u = r.university;
        if (u < 0 || u >= NUM_UNIVERSITIES || universities[u].runs_new_year_qualifier != 1 || counted[u] >= 10)
            continue;
        universities[u].race_team_time += r.current_step_time;
        sum[u] += r.current_step_time;
        if (++counted[u] == 10)
            universities[u].step_team_time[l][s] = sum[u];
    }
}

static void start_road_race()
{
    if (road == &qualifier_race)
        for (University& u : universities) {
            u.race_team_time = u.runs_new_year_qualifier == 1 ? 0.0 : NO_TIME_D;
            for (int l = 0; l < MAX_LEGS; ++l)
                for (int s = 0; s < MAX_LEG_STEPS; ++s)
                    u.step_team_time[l][s] = NO_TIME_D;
        }
    for (UniversityRunner& r : university_runners) {
        r.broke_away = 0;
        r.dropped = 0;
        r.group_leader = 0;
    }
}

// Ranking, places and the records of the distance after the race.
static int enter_race_results(int book)
{
    int n = rank_univ_pool(race_time_of, ran_race);
    for (int k = 0; k < n; ++k) {
        UniversityRunner& r = university_runners[university_sort_ids[k]];
        (r.*road->leg_place)[r.grade - 1] = k;
    }
    record_univ_meet_times(book, n, race_time_of);
    return n;
}

// Every leg in 100 m steps with the progress line; 0 when the game ends.
static int run_road_legs(int& n)
{
    n = 0;
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        prepare_univ_race_leg(road->step, l);
        for (int s = 0; s < course_leg_length[l] && s < MAX_LEG_STEPS; ++s) {
            run_univ_race_step(road->step, l, s);
            if (road == &qualifier_race)
                add_qualifier_team_scores(l, s);
            draw_univ_race_progress(l + 1, s);
            if (ProcessMessage() != 0) {
                game_mode = GAME_MODE_QUIT;
                return 0;
            }
        }
        n = enter_race_results(TRACK_HALF);
    }
    return 1;
}


static const char* team_name(int u)
{
    return u >= 0 && u < NUM_UNIVERSITIES ? universities[u].name : "";
}

// ---- the New Year qualifier ---------------------------------------------------------

// The ekiden's field from the team order: the first places teams of the
// qualifier's field, and every seed.
static void set_qualified_field(int University::*runs, int University::*seed, int University::*field, int places)
{
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        University& u = universities[university_order[k]];
        // Only a team of the field can take one of the places.
        u.*runs = k < places && u.*field == 1;
    }
    for (University& u : universities)
        if (u.*seed == 1)
            u.*runs = 1;
}

void set_new_year_qualifier_field()
{
    set_qualified_field(&University::runs_new_year, &University::new_year_seed, &University::runs_new_year_qualifier,
                        10);
}

static void add_entrant_fatigue()
{
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        if (ran_race(p))
            add_race_fatigue(&university_runners[p].fatigue, road->fatigue_charge);
    }
}

static void qualifier_yearbook_line(int p, char* text, int size)
{
    const UniversityRunner& r = university_runners[p];
    int t = trunc_to_int(race_time_of(p));
    int team_place = r.university >= 0 && r.university < NUM_UNIVERSITIES
                         ? (universities[r.university].*road->history).place_by_year[0]
                         : NO_PLACE;
    std::snprintf(text, size, road->yearbook_line, race_place(r) + 1, t / 60, t % 60,
                  temperature_word(current_temperature), wind_word(current_wind), team_place + 1);
}

static const char qualifier_frame[] = "★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★";

static void qualifier_ekiden_chronicle()
{
    FILE* f = chronicle_open(CHRONICLE_EKIDEN);
    chronicle_first(f, road->chronicle_header, temperature_word(current_temperature), wind_word(current_wind));
    for (int k = 0; k < road->field_size; ++k)
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            const RaceHistory& h = universities[u].*road->history;
            if (h.place_by_year[0] != k)
                continue;
            int hh, mm, ss;
            team_hms(h.time_by_year[0], hh, mm, ss);
            chronicle_more(f, "総合%2d位 %s大学 %d時間%02d分%02d秒", k + 1, universities[u].name, hh, mm, ss);
            break;
        }
    chronicle_end(f);
}

// The chronicle lines of university u's runners among the first count of the
// ranking; the number of lines.
static int runner_lines(FILE* f, int u, int count)
{
    int lines = 0;
    for (int k = 0; k < count; ++k) {
        int p = university_sort_ids[k];
        const UniversityRunner& r = university_runners[p];
        if (r.university != u || race_place(r) < 0)
            continue;
        int t = trunc_to_int(race_time_of(p));
        chronicle_more(f, "%d位 %s(%d) %d分%02d秒", k + 1, r.name, r.grade, t / 60, t % 60);
        ++lines;
    }
    return lines;
}

static void qualifier_block(FILE* f, int u, int n)
{
    const University& uni = universities[u];
    const RaceHistory& h = uni.*road->history;
    chronicle_first(f, road->chronicle_header, temperature_word(current_temperature), wind_word(current_wind));
    if (h.place_by_year[0] == NO_PLACE) {
        chronicle_more(f, "%s大学はシードなので予選免除", uni.name);
        chronicle_end(f);
        return;
    }
    int hh, mm, ss;
    team_hms(h.time_by_year[0], hh, mm, ss);
    chronicle_more(f, "総合%d位 %s大学 %d時間%02d分%02d秒", h.place_by_year[0] + 1, uni.name, hh, mm, ss);
    runner_lines(f, u, n);
    chronicle_end(f);
}


static void enter_qualifier_history()
{
    enter_univ_race_history(*road, HISTORY_SHIFT);
    rank_univ_teams(road->entry_flag);
    enter_univ_race_history(*road, HISTORY_ENTER);
}

// Yearbooks, the ekiden chronicle and the school chronicles: 0 when the game ends.
static int write_qualifier_chronicles(int n)
{
    if (!write_meet_yearbooks(qualifier_frame, ran_race, qualifier_yearbook_line))
        return 0;
    qualifier_ekiden_chronicle();
    return write_univ_school_chronicles(qualifier_block, n);
}

// ---- the November qualifier ------------------------------------------------------------

// Steps 1 to 12: times, order, records, team scores, history, snapshot,
// fatigue, the November field and the chronicles. 0 when the game ends.
static int simulate_november_qualifier()
{
    const double d = 10000.0;
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        UniversityRunner& r = university_runners[p];
        if (!ran_race(p))
            continue;
        double base = r.curve_a * d * d + r.curve_b * d;
        r.leg_base_speed = d / base;
        double g = meet_factor_g(r.injured, r.condition, r.fatigue, r.wind_tolerance, r.heat_tolerance);
        r.november_qualifier_time[r.grade - 1] = base * (1 + g);
    }
    int n = enter_race_results(TRACK_10000);
    for (University& u : universities)
        u.race_team_time = u.runs_november_qualifier == 1 ? 0.0 : NO_TIME_D;
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& r = university_runners[p];
        if (ran_race(p) && r.university >= 0 && r.university < NUM_UNIVERSITIES &&
            universities[r.university].runs_november_qualifier == 1)
            universities[r.university].race_team_time += race_time_of(p);
    }
    enter_qualifier_history();
    write_last_race_snapshot(*univ_snapshot_file(111));
    add_entrant_fatigue();
    set_qualified_field(&University::runs_november, &University::november_seed, &University::runs_november_qualifier,
                        7);
    if (!write_qualifier_chronicles(n))
        return 0;
    race_simulated = 1;
    return 1;
}

void run_november_qualifier()
{
    road = &november_qualifier_race;
    run_meet_once(simulate_november_qualifier, draw_november_qualifier_results);
}

// ---- the student half marathon ------------------------------------------------------

static const char half_frame[] = "***********************************************";

static void half_yearbook_line(int p, char* text, int size)
{
    const UniversityRunner& r = university_runners[p];
    int t = trunc_to_int(race_time_of(p));
    std::snprintf(text, size, "学生ハーフ %d位 %3d分%02d秒 (%s %s)", race_place(r) + 1, t / 60, t % 60,
                  temperature_word(current_temperature), wind_word(current_wind));
}

// Places 1 to 8 earn their line of the fame table, except for a fourth-year.
static void award_half_fame(int n)
{
    for (int k = 0; k < 8 && k < n; ++k) {
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        if (r.grade <= 3 && r.university >= 0 && r.university < NUM_UNIVERSITIES)
            add_fame(universities[r.university].fame, fame_points_by_place[k]);
    }
}

static void half_block(FILE* f, int u, int n)
{
    chronicle_first(f, "大学 学生ハーフ  (%s %s)", temperature_word(current_temperature), wind_word(current_wind));
    if (runner_lines(f, u, n < 8 ? n : 8) == 0)
        chronicle_more(f, "%s大学は8位以内なし", team_name(u));
    chronicle_end(f);
}

// ---- the driver both races share ------------------------------------------------------

// Everything before the view or the results screen: 0 when the race stopped
// (a course or fame file missing, or the game ending).
static int simulate_road_race()
{
    int qualifier = road == &qualifier_race;
    if (!load_course((CourseCaller)road->course_caller))
        return 0;
    // The fame table is read with the course: a missing one stops the race
    // before any result is written.
    if (!qualifier && read_fame_table(road->fame_file, fame_points_by_place) != 0) {
        show_new_game_failure(100, 100, road->fame_missing);
        return 0;
    }
    start_road_race();
    int n;
    if (!run_road_legs(n))
        return 0;
    if (qualifier) {
        enter_qualifier_history();
        // The qualifier's snapshot holds last season's field and the fatigue before the race.
        write_last_race_snapshot(*univ_snapshot_file(101));
        add_entrant_fatigue();
        set_new_year_qualifier_field();
        if (!write_qualifier_chronicles(n))
            return 0;
    } else {
        write_last_race_snapshot(student_half_snapshot);
        add_entrant_fatigue();
        if (!write_meet_yearbooks(half_frame, ran_race, half_yearbook_line))
            return 0;
        award_half_fame(n);
        if (!write_univ_school_chronicles(half_block, n))
            return 0;
    }
    race_clock = 0.0;
    race_paused = 1;
    race_simulated = 1;
    return 1;
}

void run_new_year_qualifier()
{
    road = &qualifier_race;
    if (race_simulated != 1 && !simulate_road_race())
        return;
    new_year_qualifier_view_loop();
}

void run_student_half()
{
    road = &student_half_race;
    if (race_simulated != 1 && !simulate_road_race())
        return;
    if (holiday_active == 1)
        return;
    univ_results_loop(draw_student_half_results, student_half_course_info_loop);
}
