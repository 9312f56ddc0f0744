// The driver of the university ekidens: prepares the race, lets the coach
// give his orders (New Year ekiden), simulates every leg in 100 m steps with
// a progress line after each, enters the leg results, runs the after-race
// steps and hands over to the live view.
#include <cstring>

#include "core/runner_model.h"
#include "core/undo_log.h"
#include "entry/course.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_instructions.h"
#include "race/univ_race.h"

static unsigned grey()
{
    return GetColor(200, 200, 200);
}

// Runners of a leg of the race, by their entry at their grade.
static int entry_leg(const UnivRaceDesc& race, const UniversityRunner& r)
{
    if (r.grade < 1 || r.grade > UNIV_GRADES)
        return -1;
    return (r.*race.step.entry)[r.grade - 1];
}

void set_up_univ_race_field(const UnivRaceDesc& race)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = universities[u];
        uni.race_team_time = uni.*race.entry_flag == 1 ? 0.0 : race.outside_team_time;
        for (int l = 0; l < MAX_LEGS; ++l)
            for (int s = 0; s < MAX_LEG_STEPS; ++s)
                uni.step_team_time[l][s] = NO_TIME_D;
    }
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        university_runners[p].broke_away = 0;
        university_runners[p].dropped = 0;
        university_runners[p].group_leader = 0;
    }
    for (int i = 0; i < RACE_ANALYSIS_RECORDS; ++i) {
        RaceAnalysisRecord& an = race_analysis[i];
        an.runner = -1;
        an.leg = -1;
        an.uphill_effect = an.downhill_effect = an.injury_effect = an.fatigue_effect = 0.0;
        an.condition_effect = an.wind_effect = an.heat_effect = an.cold_effect = 0.0;
        an.experience_effect = an.solo_effect = an.early_push_effect = an.group_fatigue_effect = 0.0;
        an.push_fatigue_effect = an.spurt_effect = an.group_effect = an.group_debt = 0.0;
        an.surge_debt = an.leg_time = 0.0;
        race_analysis_extra[i] = RaceAnalysisExtra{};
    }
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        double d = course_leg_length[l] * 100.0;
        for (int p = 0; p < UNIV_RUNNERS; ++p) {
            const UniversityRunner& r = university_runners[p];
            if (entry_leg(race, r) != l)
                continue;
            RaceAnalysisRecord& an = race_analysis[p];
            an.runner = p;
            an.team = r.university;
            an.leg = l;
            std::memcpy(an.name, r.name, NAME_LEN);
            an.name[NAME_LEN - 1] = '\0';
            an.grade = r.grade;
            an.raw_time = r.curve_a * d * d + r.curve_b * d + compute_distance_offset(d);
        }
    }
}

// Every cell first to -1, so no screen reads a runner of an earlier race.
static void fill_leg_runner_by_university(const UnivRaceDesc& race)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int l = 0; l < MAX_LEGS; ++l)
            leg_runner_by_university[u][l] = -1;
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& r = university_runners[p];
        int l = entry_leg(race, r);
        if (l >= 0 && l < course_leg_count && l < MAX_LEGS && r.university >= 0 && r.university < NUM_UNIVERSITIES)
            leg_runner_by_university[r.university][l] = p;
    }
}

// Coach calls, orders and their luck: only the New Year ekiden. False when a
// screen's message pump failed.
bool set_up_univ_race_instructions(const UnivRaceDesc& race)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int l = 0; l < MAX_LEGS; ++l)
            coach_call_requested[u][l] = 0;
    for (int l = 1; l < course_leg_count && l < MAX_LEGS; ++l)
        coach_call_release_start[l] = course_leg_length[l] - 6;
    roll_coach_call_levels();
    coach_call_release_seconds[0] = 1;
    coach_call_release_seconds[1] = 3;
    coach_call_release_seconds[2] = 5;
    coach_call_release_steps = 5;
    coach_call_store_seconds[0] = coach_call_store_seconds[1] = coach_call_store_seconds[2] = 1;
    fill_leg_runner_by_university(race);
    // The summary shows this race's dash orders and trance, never last year's.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        dash_ordered[u] = 0;
        no_dash_order[u] = 0;
        start_dash_euphoria[u] = 0;
    }

    bool player_orders = player_university >= 0 && player_university < NUM_UNIVERSITIES &&
                         universities[player_university].*race.entry_flag == 1 && holiday_active != 1 &&
                         no_university_coaching == 0;
    if (player_orders) {
        coach_call_order_loop();
        if (game_mode == GAME_MODE_QUIT)
            return false;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        for (int l = 0; l < MAX_LEGS; ++l) {
            fast_start_enabled[u][l] = 0;
            holding_back_enabled[u][l] = 0;
            fast_start_triggered[u][l] = 0;
            holding_back_triggered[u][l] = 0;
        }
    }
    fill_leg_runner_by_university(race);
    if (player_orders) {
        pace_order_loop();
        if (game_mode == GAME_MODE_QUIT)
            return false;
    }
    roll_pace_order_luck();
    return true;
}

void draw_univ_race_progress(int leg_number, int count)
{
    ClearDrawScreen();
    DrawFormatStringToHandle(300, 200, grey(), font_16, "%d区の走路を準備中です…  %d", leg_number, count);
    if (holiday_active == 1) {
        DrawFormatStringToHandle(300, 400, grey(), font_16, "%d年%d月までルンルン休暇中(ESCキーで中断)",
                                 holiday_end_year, holiday_end_month);
        DrawFormatStringToHandle(300, 440, grey(), font_16, "現在%d年%d月", current_year, current_month);
    }
    ScreenFlip();
}

// The whole race, leg by leg. False when the game has to end.
static bool run_legs(const UnivRaceDesc& race)
{
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        prepare_univ_race_leg(race.step, l);
        for (int s = 0; s < course_leg_length[l] && s < MAX_LEG_STEPS; ++s) {
            run_univ_race_step(race.step, l, s);
            if (game_mode == GAME_MODE_QUIT)
                return false;
        }
        draw_univ_race_progress(l + 1, course_leg_length[l]);
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return false;
        }
        record_univ_leg_results(l);
    }
    return true;
}

void run_univ_ekiden(const UnivRaceDesc& race)
{
    univ_race = &race;
    if (race_simulated == 1) {
        univ_live_view_loop();
        return;
    }
    // The last race's comparison goes aside first: a step of the history's
    // log of its own, as the after-race files are one later.
    {
        UndoAheadStep step;
        undo_keep_ahead(race.comparison_last_file, PLATFORM_CHANGE_REPLACED);
        (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
        copy_record_comparison(race.comparison_file, race.comparison_last_file);
    }
    course_record_broken = 0;
    for (int l = 0; l < MAX_LEGS; ++l)
        leg_record_broken[l] = 0;
    followed_team = -1;
    followed_place = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        university_model_anim_clocks[u] = 0.0f;

    if (!load_course((CourseCaller)race.course_caller))
        return;
    // A missing fame table ends the race before any result is written.
    if (!read_univ_race_fame_table(race))
        return;
    set_up_univ_race_field(race);
    if (race.step.instructions && !set_up_univ_race_instructions(race))
        return;
    if (!run_legs(race))
        return;
    if (!run_univ_after_race(race))
        return;
    start_univ_live_view();
    univ_live_view_loop();
}

void run_new_year_ekiden()
{
    run_univ_ekiden(univ_races[UNIV_RACE_NEW_YEAR]);
}

void run_october_ekiden()
{
    run_univ_ekiden(univ_races[UNIV_RACE_OCTOBER]);
}

void run_november_ekiden()
{
    run_univ_ekiden(univ_races[UNIV_RACE_NOVEMBER]);
}
