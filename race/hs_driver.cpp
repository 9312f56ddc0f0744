// The driver of the high-school relays: builds the field, simulates the whole
// race leg by leg with a progress line after each, enters the results and
// records, writes the history files, then fatigue, target places or
// qualification, yearbooks, fame, chronicles and the tables of the view, and
// hands over to the live view outside holiday mode.
#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/game_values.h"
#include "core/models.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tokens.h"
#include "core/undo_log.h"
#include "entry/course.h"
#include "entry/hs_lineups.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race_view/hs_frame.h"
#include "race_view/view_loop.h"
#include "race_view/view_state.h"
#include "season/runner_rules.h"

// Both counts are set by build_hs_race_field and bound the valid front part of hs_race_school_ids
// and hs_race_runner_ids; entries past them are left over from an earlier field.
int hs_race_team_count;
int hs_race_runner_count;

enum { HS_PATH_LEN = 256, HS_RACE_FATIGUE = 15 };

// Rebuilt with each field, so that the scan over all runners tests a school with one lookup
// instead of a search through the field.
static int school_in_race[NUM_HIGH_SCHOOLS];        // 1 for the schools of the field
static int race_fame_points[HS_RACE_MAX_TEAMS];     // by place, read with the course

static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static const char* area_name(const HsRaceDesc& race, int area)
{
    if (race.area_kind == HS_AREA_PREFECTURE && area >= 0 && area < NUM_PREFECTURES)
        return prefectures[area].name;
    if (race.area_kind == HS_AREA_REGION && area >= 0 && area < NUM_REGIONS)
        return regions[area].name;
    return "";
}

// The -1 for a prefecture out of range equals no region index, so such a school lies in no region.
static int region_of_prefecture(int p)
{
    return p >= 0 && p < NUM_PREFECTURES ? prefectures[p].region : -1;
}

// 1 when the school lies in the race's area (every school for the national
// and spring races).
static int school_in_area(const HsRaceDesc& race, int area, int school)
{
    // The index is checked before high_schools is read, so a player without a school (a negative
    // index) is in no area.
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return 0;
    int p = high_schools[school].prefecture;
    if (race.area_kind == HS_AREA_PREFECTURE)
        return p == area;
    if (race.area_kind == HS_AREA_REGION)
        return region_of_prefecture(p) == area;
    return 1;
}

// The prediction, the coach's career, the position tables and the view
// belong to the player's area only (his school's prefecture or its region,
// whether or not the school runs).
int hs_race_in_player_area(const HsRaceDesc& race, int area)
{
    // A race without areas counts as the player's before his school is looked at, so it holds even
    // when player_high_school is out of range.
    return race.area_kind == HS_AREA_NONE || school_in_area(race, area, player_high_school);
}

// Null for an area out of range. run_hs_relay checks the range before it reads the flag;
// hs_relay_areas_ahead reads it directly, so its areas count must not exceed the table. The races
// without areas share the one flag race_simulated.
int* hs_race_done_flag(const HsRaceDesc& race, int area)
{
    if (race.area_kind == HS_AREA_PREFECTURE)
        return area >= 0 && area < NUM_PREFECTURES ? &prefecture_qualifier_done[area] : nullptr;
    if (race.area_kind == HS_AREA_REGION)
        return area >= 0 && area < NUM_REGIONS ? &regional_meet_done[area] : nullptr;
    return &race_simulated;
}

// The format comes from the race description and n is the number put into it: the area for most
// files, the school for a summary. A path longer than the buffer is cut.
static void race_path(char (&path)[HS_PATH_LEN], const char* format, int n)
{
    std::snprintf(path, sizeof path, format, n);
}

// ---- field -------------------------------------------------------------------------

int build_hs_race_field()
{
    // hs_race and hs_race_area must be set before the call. The field is rebuilt from nothing each
    // time, and a return of 0 means there is no race to run.
    const HsRaceDesc& race = *hs_race;
    int area = race.area_kind == HS_AREA_NONE ? -1 : hs_race_area;
    int n = list_hs_race_field(race.relay, area, hs_race_school_ids, HS_RACE_MAX_TEAMS);
    // The count is held to the array size whatever the listing returns, because the loops over the
    // field trust it as their bound.
    hs_race_team_count = n < HS_RACE_MAX_TEAMS ? n : HS_RACE_MAX_TEAMS;
    std::memset(school_in_race, 0, sizeof school_in_race);
    for (int k = 0; k < hs_race_team_count; ++k)
        school_in_race[hs_race_school_ids[k]] = 1;
    hs_race_runner_count = 0;
    // Runners are taken in index order from every school of the field, whether or not they were
    // entered for a leg. Later steps therefore have to test runner_leg before they use a result.
    for (int i = 0; i < HS_RUNNERS && hs_race_runner_count < HS_RACE_MAX_RUNNERS; ++i) {
        int s = high_school_runners[i].school;
        if (s >= 0 && s < NUM_HIGH_SCHOOLS && school_in_race[s])
            hs_race_runner_ids[hs_race_runner_count++] = i;
    }
    return hs_race_team_count;
}

// The runner's leg in this race, or -1.
static int runner_leg(const HighSchoolRunner& r)
{
    // The per-grade arrays start at grade 1, so a grade outside 1 to HS_GRADES must not reach the
    // index below. A leg of 0 or more from here also tells callers that grade - 1 is a valid
    // index.
    if (r.grade < 1 || r.grade > HS_GRADES)
        return NO_PLACE;
    // The race description holds a pointer to the member with this race's entries, so the same
    // code serves each relay. A second-year runner reads element 1.
    return (r.*hs_race->entry)[r.grade - 1];
}

// The first field runner who won leg l; -1 when none.
static int leg_winner(int l)
{
    // Places count from 0, so 0 is the leg's winner. The places must have been entered by
    // record_hs_leg_results; with equal winners the one earlier in the runner list is taken.
    for (int i = 0; i < hs_race_runner_count; ++i) {
        const HighSchoolRunner& r = high_school_runners[hs_race_runner_ids[i]];
        if (runner_leg(r) == l && (r.*hs_race->leg_place)[r.grade - 1] == 0)
            return hs_race_runner_ids[i];
    }
    return -1;
}

// ---- screens -------------------------------------------------------------------------

// A progress screen: the text, the holiday lines, a flip and a pump. 0 when
// the window went away (game_mode 1).
static int show_progress(const char* format, const char* name, int leg_number)
{
    ClearDrawScreen();
    DrawFormatStringToHandle(300, 200, grey(), font_16, format, name, leg_number);
    if (holiday_active == 1) {
        DrawFormatStringToHandle(300, 400, grey(), font_16, "%d年%d月までルンルン休暇中(ESCキーで中断)",
                                 holiday_end_year, holiday_end_month);
        DrawFormatStringToHandle(300, 440, grey(), font_16, "現在%d年%d月", current_year, current_month);
    }
    ScreenFlip();
    // A 0 from here is passed up through the callers to run_hs_relay, which then neither sets the
    // done flag nor opens the view.
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

static void show_prediction(const HsRaceDesc& race, int area)
{
    switch (race.kind) {
    case HS_KIND_PREFECTURE: show_prefecture_qualifier_prediction(area); break;
    case HS_KIND_REGIONAL: show_regional_meet_prediction(area); break;
    case HS_KIND_NATIONAL: show_national_hs_ekiden_prediction(); break;
    default: show_spring_ekiden_prediction(); break;
    }
}

// The race's fame table, read with the course so that a missing table ends
// the race before any result is written: message, key wait, game_mode 1.
static int read_hs_fame_table(const HsRaceDesc& race)
{
    // Cleared first so that places past the lines read are worth 0 points instead of those of the
    // race before. The line count is capped to the table for the same reason of size as the field.
    std::memset(race_fame_points, 0, sizeof race_fame_points);
    int lines = race.fame_lines < HS_RACE_MAX_TEAMS ? race.fame_lines : HS_RACE_MAX_TEAMS;
    if (read_line_values(race.fame_file, race_fame_points, sizeof race_fame_points[0], lines, LINE_EVERY_VALUE) == 0)
        return 1;
    ClearDrawScreen();
    DrawStringToHandle(100, 100, race.fame_missing, grey(), font_16);
    ScreenFlip();
    WaitKey();
    game_mode = GAME_MODE_QUIT;
    return 0;
}

// ---- before the race -------------------------------------------------------------------

static void set_uniform_colours()
{
    // Model slot k belongs to the school in field slot k, so the colours have to be set again
    // whenever the field changes.
    for (int k = 0; k < hs_race_team_count; ++k) {
        int s = hs_race_school_ids[k];
        apply_uniform_colours(hs_model_handles[k], high_school_uniform_upper_r[s], high_school_uniform_upper_g[s],
                              high_school_uniform_upper_b[s], high_school_uniform_lower_r[s],
                              high_school_uniform_lower_g[s], high_school_uniform_lower_b[s]);
    }
}

// Clears what the last race left in the schools and runners of this field, then fills the analysis
// row of each runner with a leg. It needs the course loaded, since the raw times depend on the leg
// lengths.
static void prepare_race(int clear_analysis)
{
    for (int k = 0; k < hs_race_team_count; ++k) {
        HighSchool& school = high_schools[hs_race_school_ids[k]];
        school.race_team_time = 0.0;
        for (int l = 0; l < MAX_LEGS; ++l)
            for (int s = 0; s < MAX_LEG_STEPS; ++s)
                school.step_team_time[l][s] = NO_TIME_D;
    }
    for (int i = 0; i < hs_race_runner_count; ++i) {
        HighSchoolRunner& r = high_school_runners[hs_race_runner_ids[i]];
        r.broke_away = 0;
        r.dropped = 0;
        r.group_leader = 0;
    }
    // race_analysis has one row per runner of the whole country and is shared by the areas of an
    // event. It is emptied only with the first area, so the rows of areas already run stay when
    // the next one is prepared.
    if (clear_analysis)
        for (RaceAnalysisRecord& an : race_analysis) {
            // Runner and leg get -1 because 0 is a valid index for both. The block cleared after
            // them is one stretch of memory, so the effect fields must stay between uphill_effect
            // and leg_time in the struct; one moved outside would keep its old value.
            an.runner = -1;
            an.leg = -1;
            // every effect from uphill_effect to leg_time
            std::memset(&an.uphill_effect, 0,
                        offsetof(RaceAnalysisRecord, leg_time) + sizeof an.leg_time -
                            offsetof(RaceAnalysisRecord, uphill_effect));
        }
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        // Leg length is counted in steps of 100, the same count run_legs loops over: a leg of 80
        // steps gives d = 8000.
        double d = course_leg_length[l] * 100.0;
        for (int i = 0; i < hs_race_runner_count; ++i) {
            int p = hs_race_runner_ids[i];
            const HighSchoolRunner& r = high_school_runners[p];
            if (runner_leg(r) != l)
                continue;
            RaceAnalysisRecord& an = race_analysis[p];
            an.runner = p;
            an.team = r.school;
            an.leg = l;
            std::memcpy(an.name, r.name, NAME_LEN);
            // The copy takes the full NAME_LEN bytes, so the last one is set to 0 in case the
            // source fills the field without an end.
            an.name[NAME_LEN - 1] = 0;
            an.grade = r.grade;
            // The runner's own curve gives a * d * d + b * d, which the shared time curve then
            // adjusts for the distance. With a = 0 and b = 0.18, d = 5000 goes in as 900.
            an.raw_time = apply_hs_time_curve(r.curve_a * d * d + r.curve_b * d, d);
        }
    }
}

// The whole race, leg by leg. 0 when the game has to end.
static int run_legs(const HsRaceDesc& race, const char* name)
{
    // Each leg is prepared, run step by step, announced and only then entered in the results. The
    // next leg starts after that, and leg_winner finds nobody for a leg until its results are in.
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        prepare_hs_race_leg(l);
        for (int s = 0; s < course_leg_length[l] && s < MAX_LEG_STEPS; ++s) {
            run_hs_race_step(l, s);
            // A step can end the game; the check after each one stops the race there, without the
            // progress screen or the results of the unfinished leg.
            if (game_mode == GAME_MODE_QUIT)
                return 0;
        }
        if (!show_progress(race.progress_leg, name, l + 1))
            return 0;
        record_hs_leg_results(l);
    }
    return 1;
}

// ---- history files ---------------------------------------------------------------------

static void write_summaries(const HsRaceDesc& race)
{
    // Reads the tables made by build_hs_race_summaries, so that has to run first. There is one
    // file per school, hence the school number in the path.
    char path[HS_PATH_LEN];
    for (int k = 0; k < hs_race_team_count; ++k) {
        int s = hs_race_school_ids[k];
        race_path(path, race.summary_file, s);
        write_school_race_summary(path, s);
    }
}

static void write_overview(const HsRaceDesc& race, int area)
{
    // The tables cover every school, not just the field, so all are set to no place and no time
    // first. Otherwise schools of another area would appear in this one's file.
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        hs_overview_places[s] = NO_PLACE;
        hs_overview_team_times[s] = NO_TIME_D;
    }
    for (int k = 0; k < hs_race_team_count; ++k) {
        int s = hs_race_school_ids[k];
        // Index 0 is the current edition, which holds this race's place only once
        // rank_hs_race_field has run.
        hs_overview_places[s] = (high_schools[s].*race.history).place_by_year[0];
        hs_overview_team_times[s] = high_schools[s].race_team_time;
    }
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        // A leg nobody won keeps its blank name, grade 0 and no time. For a winner, grade - 1 is a
        // valid index, because runner_leg has already refused other grades.
        int p = leg_winner(l);
        hs_overview_leg_winner_names[l][0] = 0;
        hs_overview_leg_winner_grades[l] = 0;
        hs_overview_leg_winner_schools[l][0] = 0;
        hs_overview_leg_winner_times[l] = NO_TIME_D;
        if (p < 0)
            continue;
        const HighSchoolRunner& r = high_school_runners[p];
        std::memcpy(hs_overview_leg_winner_names[l], r.name, NAME_LEN);
        hs_overview_leg_winner_grades[l] = r.grade;
        std::memcpy(hs_overview_leg_winner_schools[l], high_schools[r.school].name, NAME_LEN);
        hs_overview_leg_winner_times[l] = (r.*race.leg_time)[r.grade - 1];
    }
    hs_overview_record_broken = course_record_broken;
    std::memcpy(hs_overview_leg_records_broken, leg_record_broken, sizeof hs_overview_leg_records_broken);
    char path[HS_PATH_LEN];
    race_path(path, race.overview_file, area);
    write_race_overview(path);
}

static void write_leg_top_ten(const HsRaceDesc& race, int area)
{
    // Rows are blanked before filling, since a leg with fewer than ten finishers would otherwise
    // show names from the race before.
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l)
        for (int k = 0; k < TOP10; ++k) {
            hs_leg_top10_names[l][k][0] = 0;
            hs_leg_top10_grades[l][k] = 0;
            hs_leg_top10_schools[l][k][0] = 0;
            hs_leg_top10_times[l][k] = NO_TIME_D;
        }
    for (int i = 0; i < hs_race_runner_count; ++i) {
        const HighSchoolRunner& r = high_school_runners[hs_race_runner_ids[i]];
        int l = runner_leg(r);
        if (l < 0 || l >= course_leg_count || l >= MAX_LEGS)
            continue;
        // The place counts from 0 and is used directly as the row, so no sorting is needed: the
        // third on a leg has place 2 and goes to row 2. Runners without a place or past the tenth
        // are skipped.
        int k = (r.*race.leg_place)[r.grade - 1];
        if (k < 0 || k >= TOP10)
            continue;
        std::memcpy(hs_leg_top10_names[l][k], r.name, NAME_LEN);
        hs_leg_top10_grades[l][k] = r.grade;
        std::memcpy(hs_leg_top10_schools[l][k], high_schools[r.school].name, NAME_LEN);
        hs_leg_top10_times[l][k] = (r.*race.leg_time)[r.grade - 1];
    }
    char path[HS_PATH_LEN];
    race_path(path, race.top10_file, area);
    write_leg_top_ten_file(path);
}

static void append_hs_winner(const HsRaceDesc& race, int area)
{
    // Looks for the school with place 0 and stops after it, so a race adds at most one line to the
    // winners file. Without such a school the file is not touched.
    for (int k = 0; k < hs_race_team_count; ++k) {
        const HighSchool& school = high_schools[hs_race_school_ids[k]];
        if ((school.*race.history).place_by_year[0] != 0)
            continue;
        char path[HS_PATH_LEN];
        race_path(path, race.winners_file, area);
        append_winner(path, school.name, (school.*race.history).time_by_year[0]);
        return;
    }
}

// ---- after the race --------------------------------------------------------------------

static void add_fatigue()
{
    for (int i = 0; i < hs_race_runner_count; ++i) {
        HighSchoolRunner& r = high_school_runners[hs_race_runner_ids[i]];
        // The field also lists reserves without a leg, who did not run and so gain no fatigue.
        if (runner_leg(r) < 0)
            continue;
        add_race_fatigue(&r.fatigue, HS_RACE_FATIGUE);
    }
}

void set_hs_target_places()
{
    // Every school in the country starts from 7, which also covers those outside the field and
    // below eighth place.
    for (HighSchool& school : high_schools)
        school.target_place = 7;
    for (int k = 0; k < 8 && k < hs_race_team_count; ++k) {
        // The target lies at least one place above the finish, less a random amount, and stops at
        // 0. The school at k = 5 with a roll of 3 gets 5 - 1 - 3 = 1; the winner's sum is always
        // negative and becomes 0.
        int t = k - 1 - GetRand(4);
        high_schools[school_order[k]].target_place = t < 0 ? 0 : t;
    }
}

void set_prefecture_qualification()
{
    // Both flags are written for the whole field, so a school outside the first six loses what it
    // held from before. The winner gets both, and the next five only the regional one. Schools not
    // in the field keep their flags.
    for (int k = 0; k < hs_race_team_count; ++k) {
        HighSchool& school = high_schools[school_order[k]];
        school.qualified_national = k == 0;
        school.qualified_regional = k < 6;
    }
}

// The berth passes down the order to the first school without one; a field
// of berth holders only gives none.
void give_regional_berth(int region)
{
    // The marks of the last season are cleared for all schools with region 0 only. The regions
    // must therefore be run from 0 upwards, or a berth given earlier in the same event would lose
    // its mark.
    if (region == 0)
        for (HighSchool& school : high_schools)
            school.berth_via_regional = 0;
    for (int k = 0; k < hs_race_team_count; ++k) {
        HighSchool& school = high_schools[school_order[k]];
        // If the first two already hold a national berth and the third does not, the third gets it
        // and the loop ends, so a region hands out one berth at most.
        if (school.qualified_national == 0) {
            school.qualified_national = 1;
            school.berth_via_regional = 1;
            return;
        }
    }
}

static int write_yearbooks(const HsRaceDesc& race, const char* name)
{
    int c = 0;
    for (int i = 0; i < hs_race_runner_count; ++i) {
        int p = hs_race_runner_ids[i];
        const HighSchoolRunner& r = high_school_runners[p];
        int leg = runner_leg(r);
        // Unless yearbook_all is 1, only runners of the player's school get a line.
        // tell_race_files repeats this test and has to be changed together with it.
        if (leg < 0 || (yearbook_all != 1 && r.school != player_high_school))
            continue;
        int g = r.grade - 1;
        // The fraction of a second is dropped before the split: 845.9 becomes 845, printed as 14
        // minutes and 5 seconds. Places and legs are stored from 0, so the line adds 1 to them.
        int t = trunc_to_int((r.*race.leg_time)[g]);
        int team_place = (high_schools[r.school].*race.history).place_by_year[0];
        char path[CHRONICLE_PATH_LEN], line[CHRONICLE_TEXT_LEN * 2];
        yearbook_high_school_runner_path(path, p);
        std::snprintf(line, sizeof line, race.yearbook_line, name, leg + 1, (r.*race.leg_place)[g] + 1, t / 60,
                      t % 60, weather_word(temperature_words, current_temperature),
                      weather_word(wind_words, current_wind), team_place + 1);
        append_race_yearbook(path, line);
        if (!show_yearbook_progress(c++))
            return 0;
    }
    return 1;
}

int every_school_fame(int place, int n)
{
    // The field is cut into bands of a tenth, each worth one point less. With 47 schools m is 4:
    // places 0 to 3 give 10, places 4 to 7 give 9, and place 46 gives 10 - 11, raised to 0. The
    // lower limit of 1 keeps fields under ten schools from dividing by zero.
    int m = n / 10 > 1 ? n / 10 : 1;
    int points = 10 - place / m;
    return points > 0 ? points : 0;
}

static void award_fame(const HsRaceDesc& race)
{
    // Three awards add up: points by final place, a prize for each leg won, and in some races
    // points for the whole field. A school that won three legs gets the leg prize three times.
    const int n = hs_race_team_count;
    for (int k = 0; k < n && k < race.fame_lines && k < HS_RACE_MAX_TEAMS; ++k)
        add_fame(high_schools[school_order[k]].fame, race_fame_points[k]);
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        int p = leg_winner(l);
        if (p >= 0)
            add_fame(high_schools[high_school_runners[p].school].fame, race.leg_prize_fame);
    }
    if (race.every_school_fame)
        for (int i = 0; i < n; ++i)
            add_fame(high_schools[school_order[i]].fame, every_school_fame(i, n));
}

// ---- chronicles ------------------------------------------------------------------------

static void race_chronicle(const HsRaceDesc& race, const char* name)
{
    // Zero places means the race has no entry here; the return comes before the chronicle is
    // opened. tell_race_files uses the same condition.
    if (race.race_chronicle_places <= 0)
        return;
    FILE* f = chronicle_open(CHRONICLE_HS_EKIDEN);
    chronicle_first(f, race.race_chronicle_header, name, weather_word(temperature_words, current_temperature),
                    weather_word(wind_words, current_wind));
    for (int k = 0; k < race.race_chronicle_places && k < hs_race_team_count; ++k) {
        const HighSchool& school = high_schools[school_order[k]];
        int h, m, s;
        team_hms(school.race_team_time, h, m, s);
        // Only the winner's line can carry the course record mark, as the flag tells that the
        // record fell but not to whom.
        if (k == 0 && course_record_broken == 1)
            chronicle_more(f, "総合%2d位 %s高校 %d時間%02d分%02d秒 ※大会新", k + 1, school.name, h, m, s);
        else
            chronicle_more(f, "総合%2d位 %s高校 %d時間%02d分%02d秒", k + 1, school.name, h, m, s);
    }
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        int p = leg_winner(l);
        if (p < 0)
            continue;
        const HighSchoolRunner& r = high_school_runners[p];
        int t = trunc_to_int((r.*race.leg_time)[r.grade - 1]);
        if (leg_record_broken[l] == 1)
            chronicle_more(f, "%2d区区間賞 %s(%d) %s %2d分%02d秒 ※区間新", l + 1, r.name, r.grade,
                           high_schools[r.school].name, t / 60, t % 60);
        else
            chronicle_more(f, "%2d区区間賞 %s(%d) %s %2d分%02d秒", l + 1, r.name, r.grade, high_schools[r.school].name,
                           t / 60, t % 60);
    }
    chronicle_end(f);
}

static void school_block(FILE* f, const HsRaceDesc& race, const char* name, int s)
{
    // Takes over f: both ways out hand it to chronicle_end, so the caller must not use it
    // afterwards.
    const HighSchool& school = high_schools[s];
    const RaceHistory& h = school.*race.history;
    chronicle_first(f, race.school_chronicle_header, name, weather_word(temperature_words, current_temperature),
                    weather_word(wind_words, current_wind));
    // A school of the area that did not run gets a short entry and leaves here, before the summary
    // tables are read for it.
    if (h.place_by_year[0] == NO_PLACE) {
        chronicle_more(f, "%s高校は出場できず", school.name);
        chronicle_end(f);
        return;
    }
    // this edition's summary tables, as built for the files: the file may
    // still hold an earlier edition (a refused write)
    int hh, mm, ss;
    team_hms(h.time_by_year[0], hh, mm, ss);
    chronicle_more(f, "総合%d位 %s高校 %d時間%02d分%02d秒", h.place_by_year[0] + 1, school.name, hh, mm, ss);
    // The number of legs comes from the race description rather than from the loaded course. Each
    // row pairs the team's place after the leg with the runner's own place on it.
    for (int l = 0; l < race.chronicle_legs && l < MAX_LEGS; ++l) {
        int t = trunc_to_int(hs_summary_leg_times[s][l]);
        chronicle_more(f, "%d区 通過順位 %d位  個人区間 %d位  %s(%d) %d分%02d秒", l + 1,
                       hs_summary_places_after_leg[s][l] + 1, hs_summary_leg_places[s][l] + 1,
                       hs_summary_runner_names[s][l], hs_summary_runner_grades[s][l], t / 60, t % 60);
    }
    chronicle_end(f);
}

static int write_chronicles(const HsRaceDesc& race, int area, const char* name)
{
    race_chronicle(race, name);
    // The player's school is written twice, once to the coach's career and once more to its own
    // chronicle in the loop over the area.
    if (player_high_school >= 0 && player_high_school < NUM_HIGH_SCHOOLS && hs_race_in_player_area(race, area))
        school_block(chronicle_open(CHRONICLE_COACH_CAREER), race, name, player_high_school);
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        if (!school_in_area(race, area, s))
            continue;
        char path[CHRONICLE_PATH_LEN];
        chronicle_high_school_path(path, s);
        school_block(chronicle_open(path), race, name, s);
        // Pumped after each school because an area can hold many chronicles; closing the window
        // stops here with the later schools unwritten.
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return 0;
        }
    }
    return 1;
}

// ---- view --------------------------------------------------------------------------------

// The view opens paused at 0 on the player's school when it runs, else on
// the leader, with the models' animations from their start.
static void set_view_start()
{
    int player_slot = -1;
    for (int k = 0; k < hs_race_team_count; ++k)
        if (hs_race_school_ids[k] == player_high_school)
            player_slot = k;
    start_race_view(player_slot);
    for (int k = 0; k < HS_RACE_MAX_TEAMS; ++k)
        hs_model_anim_clocks[k] = 0.0f;
}

static void open_view(const HsRaceDesc& race, int area)
{
    // Called after a new race and also for one already run, so the holiday and area tests sit here
    // for both.
    if (holiday_active != 1 && hs_race_in_player_area(race, area))
        hs_live_view_loop(race.kind, area);
}

// ---- the driver ------------------------------------------------------------------------

// The history files the race on the field built writes, told to the
// history's log (their records written, not yet synced).
static void tell_race_files(const HsRaceDesc& race, int area)
{
    char path[HS_PATH_LEN], chronicle[CHRONICLE_PATH_LEN];
    // These paths must match the ones written later, since a file left out here is not covered by
    // the shared sync. The files written anew are told as replaced; winners, yearbooks and
    // chronicles only gain text at the end and are told as growing.
    for (const char* file : {race.comparison_file, race.comparison_last_file, race.analysis_file, race.overview_file,
                             race.top10_file, race.snapshot_file}) {
        race_path(path, file, area);
        undo_keep_ahead(path, PLATFORM_CHANGE_REPLACED);
    }
    for (int k = 0; k < hs_race_team_count; ++k) {
        race_path(path, race.summary_file, hs_race_school_ids[k]);
        undo_keep_ahead(path, PLATFORM_CHANGE_REPLACED);
    }
    race_path(path, race.winners_file, area);
    undo_keep_ahead(path, PLATFORM_CHANGE_GROWS);
    for (int i = 0; i < hs_race_runner_count; ++i) {
        const int p = hs_race_runner_ids[i];
        const HighSchoolRunner& r = high_school_runners[p];
        if (runner_leg(r) < 0 || (yearbook_all != 1 && r.school != player_high_school))
            continue;
        yearbook_high_school_runner_path(chronicle, p);
        undo_keep_ahead(chronicle, PLATFORM_CHANGE_GROWS);
    }
    if (race.race_chronicle_places > 0)
        undo_keep_ahead(CHRONICLE_HS_EKIDEN, PLATFORM_CHANGE_GROWS);
    // Told without the area test that write_chronicles makes, so it may be announced for a race
    // that does not write to it.
    undo_keep_ahead(CHRONICLE_COACH_CAREER, PLATFORM_CHANGE_GROWS);
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        if (school_in_area(race, area, s)) {
            chronicle_high_school_path(chronicle, s);
            undo_keep_ahead(chronicle, PLATFORM_CHANGE_GROWS);
        }
}

// Leaves hs_race, hs_race_area and the field set to the last area looked at. run_hs_relay sets
// them again for its own area, so nothing may rely on them in between.
void hs_relay_areas_ahead(const HsRaceDesc& race, int areas)
{
    for (int a = 0; a < areas; ++a) {
        hs_race = &race;
        hs_race_area = a;
        // The done flag is tested first, so an area already run is not built again, and an empty
        // field announces no files.
        if (*hs_race_done_flag(race, a) != 1 && build_hs_race_field() > 0)
            tell_race_files(race, a);
    }
    (void)undo_ahead_on_disk();
}

// Everything after the last leg, in its order. 0 when the game has to end.
static int run_after_race(const HsRaceDesc& race, int area, const char* name)
{
    // True once per event: for a race without areas, or for area 0. The history moves by one
    // edition then, so area 0 has to come first, before the other areas enter their places in slot
    // 0.
    const int first_area = race.area_kind == HS_AREA_NONE || area == 0;
    char path[HS_PATH_LEN];

    if (first_area)
        shift_hs_race_history();
    // Ranking comes before the rest because school_order and the place in slot 0 are read by the
    // files, the rules, the fame and the chronicles below.
    rank_hs_race_field();
    race_path(path, race.analysis_file, area);
    const FileBlock analysis = {race_analysis, sizeof race_analysis};
    write_last_race_file(path, &analysis, 1);
    record_hs_race_records();

    if (!show_progress(race.progress_files, name, 0))
        return 0;
    // Fills the summary tables used twice: now for the files and later by school_block for the
    // chronicles.
    build_hs_race_summaries();
    write_summaries(race);
    if (!show_progress(race.progress_files, name, 0))
        return 0;
    write_overview(race, area);
    if (!show_progress(race.progress_files, name, 0))
        return 0;
    write_leg_top_ten(race, area);
    if (!show_progress(race.progress_files, name, 0))
        return 0;
    append_hs_winner(race, area);
    if (!show_progress(race.progress_snapshot, name, 0))
        return 0;
    race_path(path, race.snapshot_file, area);
    write_hs_race_snapshot(path);
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }

    add_fatigue();
    // The rule after the race depends on its description: new targets, qualification from a
    // prefecture, or one berth from a region. Each reads school_order, so the field must still be
    // the ranked one.
    if (race.after_rule == HS_AFTER_TARGET_PLACES)
        set_hs_target_places();
    else if (race.after_rule == HS_AFTER_QUALIFY)
        set_prefecture_qualification();
    else if (race.after_rule == HS_AFTER_REGIONAL_BERTH)
        give_regional_berth(area);
    if (!write_yearbooks(race, name))
        return 0;
    award_fame(race);
    race_path(path, race.comparison_last_file, area);
    // Reads the same file that run_hs_relay_field named as the target of copy_record_comparison
    // before the race; the two calls belong together.
    restore_record_comparison(path);
    if (!write_chronicles(race, area, name))
        return 0;

    if (race.area_kind == HS_AREA_NONE || hs_race_in_player_area(race, area)) {
        ClearDrawScreen();
        DrawStringToHandle(200, 372, "順位推移グラフ用の変数に代入しながら走り込み中です…", grey(), font_16);
        ScreenFlip();
        // Built only where the view can open, from the field still in memory, so no other field
        // may be built between the race and this call.
        build_hs_position_tables(hs_race_schools, hs_race_school_ids, hs_race_team_count, hs_race_runners,
                                 hs_race_runner_count, race.entry, course_leg_count, course_leg_length);
    }
    return 1;
}

// The race of a field: from the records compared with to its files
// written. 1 when written (its view may open).
static int run_hs_relay_field(const HsRaceDesc& race, int area)
{
    const char* name = area_name(race, area);
    char path[HS_PATH_LEN], last_path[HS_PATH_LEN];
    race_path(path, race.comparison_file, area);
    race_path(last_path, race.comparison_last_file, area);
    copy_record_comparison(path, last_path);
    course_record_broken = 0;
    // All MAX_LEGS flags are cleared, not only those of this course, because the overview copies
    // the whole array.
    for (int l = 0; l < MAX_LEGS; ++l)
        leg_record_broken[l] = 0;
    followed_team = -1;
    followed_place = 0;

    // A missing course or fame table ends the race before any result is written.
    if (!load_course((CourseCaller)race.course_caller))
        return 0;
    if (!read_hs_fame_table(race))
        return 0;
    if (holiday_active != 1 && hs_race_in_player_area(race, area))
        show_prediction(race, area);
    set_uniform_colours();
    prepare_race(race.area_kind == HS_AREA_NONE || area == 0);
    if (!run_legs(race, name))
        return 0;
    return run_after_race(race, area, name);
}

void run_hs_relay(const HsRaceDesc& race, int area)
{
    // An area out of range returns before any shared state changes, and it also ensures that the
    // done flag pointer below is not null.
    if (race.area_kind == HS_AREA_PREFECTURE && (area < 0 || area >= NUM_PREFECTURES))
        return;
    if (race.area_kind == HS_AREA_REGION && (area < 0 || area >= NUM_REGIONS))
        return;
    hs_race = &race;
    hs_race_area = race.area_kind == HS_AREA_NONE ? 0 : area;
    int* done = hs_race_done_flag(race, area);
    // A race already run is not simulated again; the call only opens its view.
    if (*done == 1) {
        open_view(race, area);
        return;
    }
    // An empty field writes nothing.
    if (build_hs_race_field() == 0)
        return;
    // The race's step: its files' records reach the disk with one sync
    // before the first is written. Inside an event's step (every area's
    // race told ahead) it is part of that step. It ends once the files are
    // written: the view's time is no race's.
    int written;
    {
        UndoAheadStep step;
        tell_race_files(race, area);
        (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
        written = run_hs_relay_field(race, area);
    }
    // A race cut short leaves the done flag unset, so it does not count as run.
    if (!written)
        return;
    set_view_start();
    *done = 1;
    open_view(race, area);
}
