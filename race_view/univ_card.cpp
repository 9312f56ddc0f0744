// The followed team's lines at the top of the 3-D view (leg position,
// altitude, speed, record gaps), the gap lines and the runner card.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "platform/platform.h"

// "+%d分%d秒", "+%d秒", "-%d分%d秒" or "-%d秒" of a gap in whole seconds.
void format_gap(char* out, int size, double seconds)
{
    // The test is written negated so that NaN fails it as well. gap_to_record returns NaN for an
    // unusable record, and that must become the dashes before any conversion to an integer.
    if (!(seconds >= -MAX_FILE_TIME && seconds <= MAX_FILE_TIME)) {
        std::snprintf(out, (size_t)size, "--分--秒");
        return;
    }
    // The sign comes from the whole seconds, not from the input: a d of -75 prints "-1分15秒", while
    // a gap that comes out as 0 prints with "+".
    long long d = trunc_to_int(seconds);
    long long a = d < 0 ? -d : d;
    if (a / 60 > 0)
        std::snprintf(out, (size_t)size, "%s%lld分%lld秒", d < 0 ? "-" : "+", a / 60, a % 60);
    else
        std::snprintf(out, (size_t)size, "%s%lld秒", d < 0 ? "-" : "+", a % 60);
}

// The two lines stand alone: a missing race record drops only the first, while a null runner, a
// leg out of range or a missing leg record drops only the second. Both gaps are own time minus
// record, so "+" means behind the record.
void draw_record_gap_lines(const char* team, double team_gap, int leg, const char* runner, int grade,
                           double runner_gap, int record_grades)
{
    char gap[48], year[16], holder_grade[16];
    unsigned grey = view_grey();
    // A record of year 0 is none (not set yet, or lost to damage): no gap to it.
    if (race_record_split_year != 0) {
        format_gap(gap, sizeof gap, team_gap);
        view_text(0, 100, grey, font_16, "%s=%sと大会記録(%s年に記録 %s)との差", gap, team,
                  record_year_text(year, sizeof year, race_record_split_year, 0), race_record_split_team);
    }
    // The range of leg is tested before it indexes the year table, so the order of these
    // conditions matters.
    if (!runner || leg < 0 || leg >= MAX_LEGS || leg_record_split_years[leg] == 0)
        return;
    format_gap(gap, sizeof gap, runner_gap);
    view_text(0, 120, grey, font_16, "%s=%s(%d)%sと区間記録(%s年に記録 %s(%s)%s)との差", gap, runner, grade, team,
              record_year_text(year, sizeof year, leg_record_split_years[leg], 0),
              leg_record_split_holders[leg],
              grade_text(holder_grade, sizeof holder_grade, leg_record_split_grades[leg], 0, record_grades),
              leg_record_split_teams[leg]);
}

// The gap of a time to a record's, NaN when the record's splits add up to a
// time no race gives (as the R screen's record lines show them).
static double gap_to_record(double own, double record)
{
    // Only the record's sum is checked, not the team's or runner's own. The NaN travels on to
    // format_gap, which prints dashes for it.
    return race_time_in_range(record) ? own - record : NAN;
}

// Adds up both sides over the same 100 m steps: each earlier leg in full, then the first steps_in
// steps of the current leg. The two times therefore belong to the same point of the course, and a
// step still being run counts for neither. The caller must pass a leg and step count within the
// tables.
double race_record_gap(const UnivRaceSource& s, const double (*step_team_time)[MAX_LEG_STEPS], int leg, int steps_in)
{
    double mine = 0.0, record = 0.0;
    for (int k = 0; k < leg; ++k)
        for (int i = 0; i < s.leg_length[k]; ++i) {
            mine += step_team_time[k][i];
            record += race_record_splits[k][i];
        }
    for (int i = 0; i < steps_in; ++i) {
        mine += step_team_time[leg][i];
        record += race_record_splits[leg][i];
    }
    return gap_to_record(mine, record);
}

// The same comparison within one leg, against the holder of that leg's record, with the clock
// starting at zero at the leg's first step.
double leg_record_gap(const double* step_time, int leg, int steps_in)
{
    double own = 0.0, holder = 0.0;
    for (int i = 0; i < steps_in; ++i) {
        own += step_time[i];
        holder += leg_record_splits[leg][i];
    }
    return gap_to_record(own, holder);
}

static void draw_record_lines(const UnivRaceKind& kind, const UnivRaceSource& s, int t, int leg, int steps_in)
{
    const University& team = s.teams[t];
    double gap = race_record_gap(s, team.step_team_time, leg, steps_in);
    int runner = univ_leg_runner(kind, s, t, leg);
    // Without a runner for the leg the team's race-record line is still drawn; the null name makes
    // draw_record_gap_lines stop before the runner line.
    if (runner < 0) {
        draw_record_gap_lines(team.name, gap, leg, nullptr, 0, 0.0, UNIV_GRADES);
        return;
    }
    const UniversityRunner& r = s.runners[runner];
    // Step times are kept per grade and grades count from 1, so the current grade's row is grade -
    // 1.
    draw_record_gap_lines(team.name, gap, leg, r.name, r.grade, leg_record_gap(r.step_time[r.grade - 1], leg, steps_in),
                          UNIV_GRADES);
}

// A gap line to the team at position `other` of the order, when neither
// team has finished.
static void draw_gap(int x, const char* format, int t, int other, int ahead)
{
    if (other < 0 || other >= NUM_UNIVERSITIES)
        return;
    // `other` is a 0-based position in the order, while the distance and finish arrays go by team
    // slot, so it is translated first.
    int o = university_order[other];
    if (team_finished[t] || team_finished[o])
        return;
    // `ahead` picks the direction of the subtraction so that the gap to a team in front, or to one
    // behind, comes out positive. For the leader, the line to the top compares the team with
    // itself and shows 0.
    double gap = ahead ? team_distance[o] - team_distance[t] : team_distance[t] - team_distance[o];
    view_text(x, 75, view_grey(), VIEW_FONT_DEFAULT, format, trunc_to_int(gap));
}

void draw_univ_top_block(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    if (fixed_point_mode == 1)
        return;
    int t = univ_followed_team();
    if (t < 0)
        return;
    // When a place is followed, that place is used directly; otherwise the team's own computed
    // place is looked up.
    int p = followed_place != -1 ? followed_place : team_place[t];
    unsigned grey = view_grey();
    if (!team_finished[t]) {
        double x;
        int leg = univ_leg_at(s, team_distance[t], &x);
        if (leg >= 0) {
            // n is the number of whole 100 m steps run in this leg, and leg lengths are counted in
            // the same steps. At x = 3450, n is 34 and km is 3, so "3.4km" is shown; a length of
            // 215 steps reads "21.5km".
            int n = (int)(x / 100.0);
            int km = (int)(x / 1000.0);
            int len = s.leg_length[leg];
            view_text(300, 55, grey, VIEW_FONT_DEFAULT, "%d区 %d.%dkm/%d.%dkm", leg + 1, km, n - 10 * km, len / 10,
                      len % 10);
            char alt[32];
            format_altitude(alt, sizeof alt, team_altitude[t]);
            view_text(500, 55, grey, font_16, "標高%sm(%+.2lf)", alt, team_slope[t]);
            // Speed is 100 m divided by the team's time for the step it is now in, so it changes
            // from step to step. It is left out at the start line.
            if (team_distance[t] > 0.1)
                view_text(0, 80, grey, font_16, "%.3lfm/s", 100.0 / s.teams[t].step_team_time[leg][n]);
            if (s.year > kind.record_lines_after_year)
                draw_record_lines(kind, s, t, leg, n);
        }
    }
    if (p < 0 || p >= NUM_UNIVERSITIES)
        return;
    if (p >= 1)
        draw_gap(400, "前%dm", t, p - 1, 1);
    if (p < univ_last_place(kind))
        draw_gap(500, "後%dm", t, p + 1, 0);
    draw_gap(600, "トップから%dm", t, 0, 1);
    // Teams inside the boundary are compared with the first team outside it, the others with the
    // last one inside. With b = 10, p = 9 (10th) gets the label 11 and position 10, giving a
    // negative gap when that team is behind; p = 10 (11th) gets the label 10 and position 9. The
    // doubled percent sign leaves a %d for draw_gap to fill.
    int b = kind.seed_boundary;
    if (b > 0) {
        char format[32];
        std::snprintf(format, sizeof format, "%d位から%%dm", p <= b - 1 ? b + 1 : b);
        draw_gap(770, format, t, p <= b - 1 ? b : b - 1, 1);
    }
}

void draw_univ_card(const UnivRaceKind& kind, const UnivRaceSource& s, int t, int ax)
{
    int leg = team_current_leg[t];
    int runner = univ_leg_runner(kind, s, t, leg);
    // The card sits below a block of 40 pixels per leg, so with 10 legs B is 400 and the two boxes
    // cover y 600 to 760.
    int B = 40 * s.leg_count;
    int x = ax + 2;
    unsigned grey = view_grey();
    DrawBox(ax, B + 200, ax + 240, B + 280, view_dark_green(), TRUE);
    if (runner >= 0) {
        const UniversityRunner& r = s.runners[runner];
        view_text(x, B + 200, grey, font_16, "走者=%d区 %s(%d)", leg + 1, r.name, r.grade);
        char fatigue[16], condition[16], breaks[16];
        number_text(condition, sizeof condition, r.condition, 0, RUNNER_CONDITION_MAX, 0);
        number_text(breaks, sizeof breaks, r.limit_breaks, 0, MAX_RUNNER_COUNT, 0);
        // An injured runner gets a shorter line, and the fatigue there is passed with a charge of
        // 0, whatever the race kind says.
        if (r.injured == 1)
            view_text(x, B + 220, grey, font_16, "怪我有 疲労%s 調子%s", fatigue_text(fatigue, sizeof fatigue, r.fatigue, 0, 0),
                      condition);
        else
            view_text(x, B + 220, grey, font_16, "疲労%s調子%s 突破%s粘%sスパ%s",
                      fatigue_text(fatigue, sizeof fatigue, r.fatigue,
                                   kind.subtract_fatigue ? kind.race->fatigue_charge : 0, 0),
                      condition, breaks, univ_ability_letter(r.tenacity), univ_ability_letter(r.spurt));
        if (ability_display_mode == 0) {
            view_text(x, B + 240, grey, font_16, "スピ%s スタ%s 登%s 下%s 単%s", univ_rating_letter(r.speed_rating),
                      univ_rating_letter(r.stamina_rating), univ_ability_letter(r.uphill),
                      univ_ability_letter(r.downhill), univ_ability_letter(r.solo_running));
        } else {
            // The distance code is shifted to a table index and checked before the lookup; a code
            // outside the table shows "距離err" instead.
            int c = distance_code(r.curve_b) - APTITUDE_CODE_MIN;
            const char* power = univ_rating_letter(s.rate_base_power(runner));
            if (c >= 0 && c < APTITUDE_CODES)
                view_text(x, B + 240, grey, font_16, "走力%s 距離%2d 登%s 下%s 単%s", power, aptitude_distance_km[c],
                          univ_ability_letter(r.uphill), univ_ability_letter(r.downhill),
                          univ_ability_letter(r.solo_running));
            else
                view_text(x, B + 240, grey, font_16, "走力%s 距離err 登%s 下%s 単%s", power,
                          univ_ability_letter(r.uphill), univ_ability_letter(r.downhill),
                          univ_ability_letter(r.solo_running));
        }
        view_text(x, B + 260, grey, font_16, "気%s カリ%s 風%s 暑%s 寒%s", univ_ability_letter(r.willpower),
                  univ_ability_letter(r.charisma), univ_ability_letter(r.wind_tolerance),
                  univ_ability_letter(r.heat_tolerance), univ_ability_letter(r.cold_tolerance));
    }
    // This box must be painted before draw_univ_bests, whose line goes into its top row at B +
    // 280. The fixed note starts one row lower and appears even without a runner.
    DrawBox(ax, B + 280, ax + 240, B + 360, view_dark_green(), TRUE);
    view_text(x, B + 300, grey, font_16, "※未走破選手は距離ごとの");
    view_text(x, B + 320, grey, font_16, "　持ちタイムと同じ区間の");
    view_text(x, B + 340, grey, font_16, "　出場選手中の順位を表示");
    if (runner >= 0)
        draw_univ_bests(s, runner, t, leg, x, B + 280);
}

void draw_univ_bests(const UnivRaceSource& s, int runner, int t, int leg, int x, int y)
{
    const UniversityRunner& r = s.runners[runner];
    // A leg outside the table falls back to column 0, which keeps the three rank lookups in
    // bounds.
    int k = leg >= 0 && leg < MAX_LEGS ? leg : 0;
    // Best times are in seconds and print as minutes and seconds run together, and the stored
    // ranks count from 0: 835 seconds with rank 0 prints "1355-1".
    view_text(x, y, view_grey(), font_16, "%d%02d-%d %d%02d-%d %d%02d-%d", r.best_5000 / 60, r.best_5000 % 60,
              leg_entry_rank_5000[t][k] + 1, r.best_10000 / 60, r.best_10000 % 60, leg_entry_rank_10000[t][k] + 1,
              r.best_half / 60, r.best_half % 60, leg_entry_rank_half[t][k] + 1);
}
