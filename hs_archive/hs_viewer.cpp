// The previous high-school relay viewers: the four rows of the previous-race
// viewer that read a high-school snapshot. Here are what differs from the
// university rows: the loading of the copies, the school rows, the runner
// rows with today's school names, and the pages that wrap.
#include <cstdio>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/tables.h"
#include "hs_archive/hs_archive.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "season/rank_sort.h"

// Lets the shared previous-race viewer show high-school relays. open_hs_viewer loads a snapshot
// into the global copies, sets the shown area and team count, and builds the position tables; it
// must succeed before the row functions are used. On each draw the schools or runners are
// re-sorted for the currently viewed leg and step, then one page of up to ten rows is printed. The
// public loops check and store the area and pass control to previous_viewer_loop, which calls back
// through parameterless draw functions.
struct HsViewerRow {
    int race_code;                               // HsRaceKind
    const char* failure;                         // %d = the area
};

// Indexed by the row number given to HS_VIEWER, not by race code: regional is row 1 and national
// row 2, while their codes are 2 and 1. The failure text is also a format string; the two area
// races print the area number and the other two ignore it.
static const HsViewerRow hs_rows[4] = {
    {HS_KIND_PREFECTURE, "data/kako/yosenkoukou/last%d.datの読み込みに失敗"},
    {HS_KIND_REGIONAL, "data/kako/tikutaikai/last%d.datの読み込みに失敗"},
    {HS_KIND_NATIONAL, "data/kako/ekidenkoukou/last.datの読み込みに失敗"},
    {HS_KIND_SPRING, "data/kako/ekidenima/last.datの読み込みに失敗"},
};

#define HS_VIEWER(row, title, replay)                                                                              \
    {PREVIOUS_HS_EKIDEN, nullptr, nullptr, nullptr, title, 0, replay, 0, nullptr, nullptr, 0,                      \
     previous_ekiden_course_info_loop, &hs_rows[row]}

// "VTR再生" of the area viewers replays the area shown.
static void replay_prefecture() { prefecture_qualifier_replay_loop(previous_hs_viewer_area); }
// The viewer row stores a function without parameters, so the area has to come from
// previous_hs_viewer_area, which the public loops set before the viewer starts.
static void replay_region() { regional_meet_replay_loop(previous_hs_viewer_area); }

// The area titles take a year and a name, the other two only a year; draw_hs_viewer_title must
// supply arguments to match.
const PreviousViewer prefecture_qualifier_viewer = HS_VIEWER(0, "%d年%s予選", replay_prefecture);
const PreviousViewer regional_meet_viewer = HS_VIEWER(1, "%d年%s地区大会", replay_region);
const PreviousViewer national_hs_ekiden_viewer = HS_VIEWER(2, "%d年全国高校駅伝", national_hs_ekiden_replay_loop);
const PreviousViewer spring_ekiden_viewer = HS_VIEWER(3, "%d年春の高校居間駅伝", spring_ekiden_replay_loop);

// School id shown on each of the ten rows of the current page, or -1 for an empty row, refreshed
// whenever the school view is drawn.
int last_race_row_school[10];

// The race shown: its area (prefecture or region) and its team count.
static int shown_area;
// Set by open_hs_viewer alone and used as the bound of every loop over the field, so it describes
// the loaded copies; drawing a member changes only shown_area.
static int shown_teams;

static const HsRaceDesc& shown_race(const PreviousViewer& v)
{
    // Dereferenced without a test: each race code in hs_rows needs a descriptor in hs_races.
    return *hs_race_of_code(v.hs->race_code);
}

int hs_viewer_race_code(const PreviousViewer& v)
{
    return v.hs->race_code;
}

int hs_viewer_team_count(const PreviousViewer& v, int area)
{
    switch (v.hs->race_code) {
    case HS_KIND_PREFECTURE: {
        // An area outside the table has no teams. The prefecture count is then held between 0 and
        // HS_RACE_MAX_TEAMS, the size of the sort buffer in order_hs_schools_at_view_point.
        const int n = area >= 0 && area < NUM_PREFECTURES ? schools_per_prefecture[area] : 0;
        return n < 0 ? 0 : n > HS_RACE_MAX_TEAMS ? HS_RACE_MAX_TEAMS : n;
    }
    case HS_KIND_REGIONAL: return area >= 0 && area < NUM_REGIONS ? regional_meet_team_counts[area] : 0;
    case HS_KIND_NATIONAL: return 58;
    default: return 150;
    }
}

int hs_viewer_last_page()
{
    // Pages count from zero. 58 teams give 57 / 10 = 5, 60 still give 5 and 61 give 6; an empty
    // field stays on page 0.
    return shown_teams > 0 ? (shown_teams - 1) / 10 : 0;
}

int hs_runner_leg(const PreviousViewer& v, const HighSchoolRunner& r)
{
    // Leg entries are stored per school year, so grade - 1 is the index. A grade outside 1 to
    // HS_GRADES returns -1, which also marks the runner as not on any valid leg.
    if (r.grade < 1 || r.grade > HS_GRADES)
        return -1;
    return (r.*shown_race(v).entry)[r.grade - 1];
}

// Returns 1 when the copies are ready and 0 after showing an error page. Area and team count are
// set first because the reader needs the count and the title uses the area.
int open_hs_viewer(const PreviousViewer& v, int area)
{
    const HsRaceDesc& race = shown_race(v);
    shown_area = area;
    shown_teams = hs_viewer_team_count(v, area);
    char path[96];
    std::snprintf(path, sizeof path, race.snapshot_file, area);
    const HsEdition due = hs_edition_due(race, area);
    const int read = read_hs_race_snapshot(path, race.kind, shown_teams, due);
    if (read != HS_SNAPSHOT_LOADED) {
        // The menu stays: a missing or damaged snapshot is no reason to quit.
        char message[128];
        if (read == HS_SNAPSHOT_OTHER_EDITION)
            std::snprintf(message, sizeof message, "%s", hs_missing_edition_text(race, due));
        else
            std::snprintf(message, sizeof message, v.hs->failure, area);
        ClearDrawScreen();
        DrawStringToHandle(100, 100, message, color_grey(), font_16);
        ScreenFlip();
        if (WaitKey() < 0)
            game_mode = GAME_MODE_QUIT;
        return 0;
    }
    // The viewed leg, step and page can be left over from another race, so they are brought into
    // range once the new copies are in, before anything is drawn with them.
    bring_view_state_into_range();
    ClearDrawScreen();
    DrawStringToHandle(200, 372, "順位推移グラフ用の変数に代入しながら走り込み中です…", color_grey(), font_16);
    ScreenFlip();
    // The position tables are built from the copies just loaded, so this cannot move ahead of the
    // read. The notice is flipped first so that it is visible while the work runs.
    build_hs_position_tables(hs_race_schools, last_race_hs_school_ids, shown_teams, hs_race_runners,
                             HS_RUNNERS_PER_SCHOOL * shown_teams, race.entry, last_race_leg_count,
                             last_race_leg_length);
    return 1;
}

void draw_hs_viewer_title(const PreviousViewer& v)
{
    const unsigned grey = color_grey();
    switch (v.hs->race_code) {
    case HS_KIND_PREFECTURE:
        // An area outside the table shows the name of entry 0 instead of reading beyond the array.
        DrawFormatStringToHandle(0, 0, grey, font_16, v.title, last_race_year,
                                 prefectures[shown_area < 0 || shown_area >= NUM_PREFECTURES ? 0 : shown_area].name);
        break;
    case HS_KIND_REGIONAL:
        DrawFormatStringToHandle(0, 0, grey, font_16, v.title, last_race_year,
                                 regions[shown_area < 0 || shown_area >= NUM_REGIONS ? 0 : shown_area].name);
        break;
    default: DrawFormatStringToHandle(0, 0, grey, font_16, v.title, last_race_year); break;
    }
}

static int leg_steps(int leg)
{
    // A leg the race does not have counts as zero steps, and a stored length is cut to
    // MAX_LEG_STEPS, so callers can use the result directly as a loop bound on the step arrays.
    if (leg < 0 || leg >= last_race_leg_count || leg >= MAX_LEGS)
        return 0;
    const int n = last_race_leg_length[leg];
    return n < 0 ? 0 : n > MAX_LEG_STEPS ? MAX_LEG_STEPS : n;
}

// The first runner copy of the field of that school on the shown leg, or -1.
static int leg_runner_of(const PreviousViewer& v, int school)
{
    // Searches only the slots of the loaded field, as later ones do not belong to this race. -1 is
    // normal when a school has nobody entered on the leg; the row then shows no runner.
    for (int j = 0; j < HS_RUNNERS_PER_SCHOOL * shown_teams; ++j)
        if (hs_race_runners[j].school == school && hs_runner_leg(v, hs_race_runners[j]) == last_race_view_leg)
            return j;
    return -1;
}

static void draw_symbols(const HighSchoolRunner& r, int y)
{
    const int k = last_race_view_step;
    // The step is a count of steps run, so the symbols come from index k - 1. At step 0 nothing
    // has happened yet and nothing is drawn.
    if (k <= 0 || k > MAX_LEG_STEPS || r.grade < 1 || r.grade > HS_GRADES)
        return;
    const int g = r.grade - 1;
    draw_step_symbols(r.step_group[g][k - 1], r.step_broke_away[g][k - 1], r.step_dropped[g][k - 1], y);
}

static void red_frame(int y)
{
    const unsigned red = color_red();
    // Two outlines one pixel apart make a thicker frame; FALSE leaves the box unfilled so the row
    // text stays readable.
    DrawBox(0, y - 2, 1023, y + 26, red, FALSE);
    DrawBox(0, y - 3, 1023, y + 27, red, FALSE);
}

// Adds up each team's time from the start to the viewed point and ranks the field by it. Viewing
// leg index 2 at step 30 sums legs 0 and 1 in full plus steps 0 to 29 of leg 2. The totals
// overwrite race_team_time in the copies, which draw_hs_school_view then prints.
void order_hs_schools_at_view_point()
{
    const int leg = last_race_view_leg, k = last_race_view_step;
    static double keys[HS_RACE_MAX_TEAMS];
    // Clears all slots, not just the current field, so no total from a larger race viewed earlier
    // remains.
    for (HighSchool& s : hs_race_schools)
        s.race_team_time = NO_TIME_D;
    for (int t = 0; t < shown_teams; ++t) {
        HighSchool& s = hs_race_schools[t];
        double time = 0.0;
        for (int l = 0; l < leg && l < MAX_LEGS; ++l)
            for (int st = 0; st < leg_steps(l); ++st)
                time += s.step_team_time[l][st];
        for (int st = 0; leg >= 0 && leg < MAX_LEGS && st < k && st < MAX_LEG_STEPS; ++st)
            time += s.step_team_time[leg][st];
        s.race_team_time = time;
        keys[t] = time;
    }
    // school_order then holds field slots from fastest to slowest; it does not hold school ids.
    rank_ascending(school_order, keys, shown_teams);
}

void draw_hs_school_view(const PreviousViewer& v)
{
    const unsigned grey = color_grey(), green = color_green();
    DrawStringToHandle(10, 719, "高校名をクリックで概要表示", grey, font_16);
    for (int& r : last_race_row_school)
        r = -1;
    order_hs_schools_at_view_point();
    const int page = last_race_view_page;
    int row = 0;
    // i is the overall rank and row the line on the page. On page 2 the first team is i = 20,
    // printed as 21 at height 200.
    for (int i = page * 10; i < shown_teams && row < 10; ++i, ++row) {
        const int t = school_order[i];
        const int school = last_race_hs_school_ids[t];
        const int y = 200 + 48 * row;
        last_race_row_school[row] = school;
        if (school == player_high_school)
            red_frame(y);
        DrawFormatStringToHandle(40, y, grey, font_24, "%2d位", i + 1);
        DrawFormatStringToHandle(100, y, green, font_24, "%s", hs_race_schools[t].name);
        const int j = leg_runner_of(v, school);
        if (j >= 0) {
            DrawFormatStringToHandle(270, y, grey, font_24, "%s(%d)", hs_race_runners[j].name, hs_race_runners[j].grade);
            draw_symbols(hs_race_runners[j], y);
        }
        // The gap is to the team one rank ahead, even when that team is on the previous page; only
        // the leader has none.
        if (i > 0)
            draw_gap(476, y, hs_race_schools[school_order[i - 1]].race_team_time, hs_race_schools[t].race_team_time);
        draw_team_time(y, hs_race_schools[t].race_team_time);
    }
}

void order_hs_runners_at_view_point(const PreviousViewer& v, int section)
{
    const int leg = last_race_view_leg;
    // With section set, only the steps from range start up to but not including range end count;
    // otherwise the time runs from the beginning of the leg to the viewed step. A range of 10 to
    // 20 adds steps 10 to 19.
    const int from = section ? last_race_view_range_start : 0;
    const int to = section ? last_race_view_range_end : last_race_view_step;
    const int count = HS_RUNNERS_PER_SCHOOL * shown_teams;
    for (HighSchoolRunner& r : hs_race_runners)
        r.leg_elapsed = NO_TIME_D;
    for (int j = 0; j < count; ++j) {
        HighSchoolRunner& r = hs_race_runners[j];
        if (hs_runner_leg(v, r) == leg) {
            double t = 0.0;
            for (int s = from < 0 ? 0 : from; s < to && s < MAX_LEG_STEPS; ++s)
                t += r.step_time[r.grade - 1][s];
            r.leg_elapsed = t;
        }
        // Runners on other legs keep NO_TIME_D as their key; draw_hs_runner_rows skips any it
        // meets.
        hs_sort_keys[j] = r.leg_elapsed;
    }
    static double keys[HS_RACE_MAX_RUNNERS];
    // The keys are copied because the last loop writes hs_sort_keys in rank order while still
    // reading the unsorted values. Keys 30, 10, 20 give ids 1, 2, 0 and sorted keys 10, 20, 30, so
    // neighbouring entries can be subtracted for the gaps.
    for (int j = 0; j < count; ++j)
        keys[j] = hs_sort_keys[j];
    rank_ascending(hs_sort_ids, keys, count);
    for (int i = 0; i < count; ++i)
        hs_sort_keys[i] = keys[hs_sort_ids[i]];
}

void draw_hs_runner_rows(const PreviousViewer& v, int section, int scroll)
{
    order_hs_runners_at_view_point(v, section);
    const unsigned grey = color_grey();
    int drawn = 0;
    // A school has one runner per leg, so ranks beyond shown_teams are not needed. The height
    // follows i rather than drawn, so a skipped runner leaves its line blank and the rank still
    // matches the position.
    for (int i = scroll * 10; i < shown_teams && drawn < 10; ++i) {
        const HighSchoolRunner& r = hs_race_runners[hs_sort_ids[i]];
        if (hs_runner_leg(v, r) != last_race_view_leg)
            continue;
        const int y = 200 + 48 * (i - scroll * 10);
        ++drawn;
        if (r.school == player_high_school)
            red_frame(y);
        DrawFormatStringToHandle(40, y, grey, font_24, "%2d位", i + 1);
        if (!section)
            draw_symbols(r, y);
        DrawFormatStringToHandle(112, y, grey, font_24, "%s(%d)", r.name, r.grade);
        // The name comes from the current school table, not from the copy, unlike the school view.
        DrawFormatStringToHandle(306, y, grey, font_24, "%s", high_schools[r.school].name);
        if (i > 0)
            draw_gap(476, y, hs_sort_keys[i - 1], hs_sort_keys[i]);
        draw_team_time(y, r.leg_elapsed);
    }
}

void open_hs_viewer_summary(const PreviousViewer& v, int school)
{
    // A negative school asks for the whole race. The summary still needs a school to find the
    // area, so the first one of the loaded field stands for it.
    if (school < 0)
        hs_race_result_summary_loop(last_race_hs_school_ids[0], v.hs->race_code);
    else
        hs_team_result_summary_loop(school, v.hs->race_code);
}

// ---- the four members --------------------------------------------------------------

static int shown_member_area;

static void draw_prefecture()
{
    draw_previous_prefecture_qualifier(shown_member_area);
}

static void draw_region()
{
    draw_previous_regional_meet(shown_member_area);
}

// Sets shown_area itself so that the title is right whichever member was drawn before. It loads
// nothing; the table comes from the copies as they are.
static void draw_member(const PreviousViewer& v, int area)
{
    shown_area = area;
    draw_viewer_heading(v);
    draw_viewer_table(v);
}

void draw_previous_prefecture_qualifier(int prefecture)
{
    draw_member(prefecture_qualifier_viewer, prefecture);
}

void draw_previous_regional_meet(int region)
{
    draw_member(regional_meet_viewer, region);
}

void draw_previous_national_hs_ekiden()
{
    draw_member(national_hs_ekiden_viewer, 0);
}

void draw_previous_spring_ekiden()
{
    draw_member(spring_ekiden_viewer, 0);
}

void previous_prefecture_qualifier_loop(int prefecture)
{
    // An area outside the table returns before any state changes, so the areas stored by an
    // earlier visit survive.
    if (prefecture < 0 || prefecture >= NUM_PREFECTURES)
        return;
    // Two globals are needed: this one feeds the parameterless draw callback, while
    // previous_hs_viewer_area tells the replay which area to run.
    shown_member_area = prefecture;
    previous_hs_viewer_area = prefecture;
    previous_viewer_loop(prefecture_qualifier_viewer, draw_prefecture);
}

void previous_regional_meet_loop(int region)
{
    if (region < 0 || region >= NUM_REGIONS)
        return;
    shown_member_area = region;
    previous_hs_viewer_area = region;
    previous_viewer_loop(regional_meet_viewer, draw_region);
}

void previous_national_hs_ekiden_loop()
{
    // This race has no areas. Resetting the shared area to 0 keeps the last prefecture or region
    // from carrying over.
    previous_hs_viewer_area = 0;
    previous_viewer_loop(national_hs_ekiden_viewer, draw_previous_national_hs_ekiden);
}

void previous_spring_ekiden_loop()
{
    previous_hs_viewer_area = 0;
    previous_viewer_loop(spring_ekiden_viewer, draw_previous_spring_ekiden);
}
