// The speed graph (スピード推移グラフ): a runner's speed over every 100 m of
// the analysed leg, thick for the main runner, thin for the one compared;
// blue alone, red in a group.
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "race_info/info_common.h"
#include "race_info/info_rows.h"
#include "race_view/view_text.h"

// Turns stored 100 m split times into speeds and plots them against distance. show_speed_graph
// settles the leg and its length, speed_runner finds a runner's splits and groups, and
// compute_speed_stats accepts or rejects the splits. Only accepted ones reach draw_speed_line,
// which divides by each time without a further test. speed_graph_x places both the kilometre grid
// and the curves, so the two stay aligned. The page reads analysis_leg and
// speed_graph_main_runner, which must be set before it opens.
void compute_speed_stats(const double* times, int steps, SpeedStats* out)
{
    *out = SpeedStats{0, 0.0, 0.0, 0.0};
    if (steps <= 0 || steps > MAX_LEG_STEPS)
        return;
    double total = 0.0, top = -10000.0, low = 10000.0;
    for (int j = 0; j < steps; ++j) {
        double t = times[j];
        // A zero, negative or NaN time fails this test and leaves ok at 0, so the runner gets no
        // curve and no division meets it.
        if (!(t > 0.0))
            return;
        // The average is distance over summed time, not the mean of the speeds: splits of 20 s and
        // 25 s give 200 / 45 = 4.44 m/s, while 5 and 4 would average 4.5.
        total += t;
        double v = 100.0 / t;
        top = v > top ? v : top;
        low = v < low ? v : low;
    }
    if (!(total > 0.0))
        return;
    *out = SpeedStats{1, steps * 100.0 / total, top, low};
}

int speed_graph_x(int i, int steps)
{
    // The leg spans 900 pixels whatever its length: with 50 steps each takes 18, so step 10 falls
    // at 280. steps must be above 0.
    return (int)(100.0 + i * (900.0 / steps));
}

int speed_graph_y(double speed)
{
    // 3 m/s lies at 700 and each further m/s is 120 pixels higher, so 5.5 m/s gives 400. The
    // limits keep the conversion to int defined for extreme speeds.
    double y = 700.0 - (speed - 3.0) * 120.0;
    // A speed that is no number lies off the foot of the graph, as a stop does.
    return y < -100000.0 ? -100000 : y <= 100000.0 ? (int)y : 100000;
}

// A runner of the graph: his step times and groups at his grade, and the
// names shown; times null when his record cannot be used.
struct SpeedRunner {
    const double* times;
    const int* groups;
    const char* name;
    int grade;
    const char* team;
};

// Looks up pool index i, which is also the record index in race_analysis. An index or grade out of
// range returns null times, and the caller then draws the axes without a curve.
static SpeedRunner speed_runner(int is_university, int is_replay, int race, int i)
{
    SpeedRunner s = {nullptr, nullptr, "", 0, ""};
    if (i < 0 || i >= RACE_ANALYSIS_RECORDS)
        return s;
    const RaceAnalysisRecord& a = race_analysis[i];
    if (is_university) {
        const UniversityRunner* r = nullptr;
        if (!is_replay) {
            r = i < UNIV_RUNNERS ? &university_runners[i] : nullptr;
        } else {
            const UnivRaceDesc* desc = info_univ_race(race);
            r = &last_race_university_runners[0];
            // Stored university runners are not found by pool index: the analysis record gives the
            // team, and the runner that team entered for analysis_leg is the one wanted.
            for (int k = 0; desc && k < UNIV_RUNNERS; ++k) {
                const UniversityRunner& c = last_race_university_runners[k];
                if (c.university == a.team && info_univ_runner_leg(c, desc->step.entry) == analysis_leg) {
                    r = &c;
                    break;
                }
            }
        }
        if (!r || r->grade < 1 || r->grade > UNIV_GRADES)
            return s;
        return SpeedRunner{r->step_time[r->grade - 1], r->step_group[r->grade - 1], r->name, r->grade,
                           info_univ_name(universities, r->university)};
    }
    const HighSchoolRunner* r = &high_school_runners[i];
    if (is_replay) {
        r = &hs_race_runners[0];
        // Entry k of last_race_hs_runner_ids belongs to entry k of hs_race_runners, so finding the
        // pool index finds the stored copy.
        for (int k = 0; k < HS_RACE_MAX_RUNNERS; ++k)
            if (last_race_hs_runner_ids[k] == i) {
                r = &hs_race_runners[k];
                break;
            }
    }
    if (r->grade < 1 || r->grade > HS_GRADES)
        return s;
    // The splits are picked by the runner's own grade, but the name, grade and team shown come
    // from the analysis record.
    return SpeedRunner{r->step_time[r->grade - 1], r->step_group[r->grade - 1], a.name, a.grade,
                       info_school_name(high_schools, NUM_HIGH_SCHOOLS, a.team)};
}

static void draw_speed_line(const SpeedRunner& r, int steps, int thick)
{
    unsigned red = view_red(), blue = GetColor(0, 100, 255);
    for (int j = 1; j < steps; ++j) {
        // Split j - 1 is plotted at the end of its 100 m, so with 50 steps the first segment runs
        // from x 118 to 136. A leg of one step has no segment.
        int x1 = speed_graph_x(j, steps), x2 = speed_graph_x(j + 1, steps);
        int y1 = speed_graph_y(100.0 / r.times[j - 1]), y2 = speed_graph_y(100.0 / r.times[j]);
        unsigned colour = r.groups[j - 1] != 0 ? red : blue;
        if (thick)
            info_thick_line(x1, y1, x2, y2, colour);
        else
            DrawLine(x1, y1, x2, y2, colour);
    }
}

void show_speed_graph(int is_university, int is_replay, int race, int compare_runner)
{
    int leg = analysis_leg >= 0 && analysis_leg < MAX_LEGS ? analysis_leg : 0;
    int steps = is_replay ? last_race_leg_length[leg] : course_leg_length[leg];
    steps = steps < 0 ? 0 : steps > MAX_LEG_STEPS ? MAX_LEG_STEPS : steps;
    SpeedRunner main = speed_runner(is_university, is_replay, race, speed_graph_main_runner);
    SpeedStats stats = {0, 0.0, 0.0, 0.0};
    if (main.times)
        compute_speed_stats(main.times, steps, &stats);
    unsigned grey = view_grey(), dark = view_dark_grey();
    ClearDrawScreen();
    view_text(0, 5, view_green(), font_16, "戻る");
    view_text(100, 80, GetColor(0, 100, 255), font_16, "青色の線→単独走");
    view_text(270, 80, view_red(), font_16, "赤色の線→集団走");
    view_text(510, 80, grey, font_16, "太い線→メインの選手  細い線→比較の選手");
    SpeedRunner other = {nullptr, nullptr, "", 0, ""};
    // A high-school runner's grade is the time analysis file's.
    char grade[16];
    const int grades = is_university ? UNIV_GRADES : HS_GRADES;
    if (compare_runner != -1) {
        other = speed_runner(is_university, is_replay, race, compare_runner);
        view_text(102, 100, grey, font_16, "比較選手 %s(%s年) %s", other.name,
                  grade_text(grade, sizeof grade, other.grade, 1, grades), other.team);
    }
    view_text(100, 20, grey, font_24, "%d区(%d.%dkm) スピード推移グラフ　%s(%s年) %s ", leg + 1, steps / 10, steps % 10,
              main.name, grade_text(grade, sizeof grade, main.grade, 1, grades), main.team);
    view_text(100, 50, grey, font_24, "平均速度 %.2lfm/s  最大速度 %.2lfm/s  最小速度 %.2lfm/s", stats.average, stats.top,
              stats.low);
    view_text(2, 92, grey, font_16, "%.1lfm/s", 8.0);
    view_text(2, 692, grey, font_16, "%.1lfm/s", 3.0);
    if (steps > 0) {
        int end = speed_graph_x(steps, steps);
        DrawLine(100, 700, end, 700, grey);
        DrawLine(100, 100, 100, 700, grey);
        for (int i = 10; i <= steps; i += 10) {
            DrawLine(speed_graph_x(i, steps), 100, speed_graph_x(i, steps), 700, dark);
            if (i % 50 == 0)
                view_text(speed_graph_x(i, steps) - 8, 718, grey, font_16, "%dkm", i / 10);
        }
        // Lines at 4 to 7 m/s: k = 0 gives y 580, the height speed_graph_y(4.0) returns.
        for (int k = 0; k < 4; ++k) {
            int y = 580 - 120 * k;
            DrawLine(100, y, end, y, dark);
            view_text(2, y - 8, grey, font_16, "%.1lfm/s", 4.0 + k);
        }
    } else {
        DrawLine(100, 700, 100, 700, grey);
        DrawLine(100, 100, 100, 700, grey);
    }
    if (stats.ok)
        draw_speed_line(main, steps, 1);
    SpeedStats other_stats = {0, 0.0, 0.0, 0.0};
    if (other.times)
        compute_speed_stats(other.times, steps, &other_stats);
    // Drawn after the thick line so that the thin one stays visible where they cross.
    if (other_stats.ok)
        draw_speed_line(other, steps, 0);
    ScreenFlip();
    info_wait_back(0, 5, 50, 21, -1);
}
