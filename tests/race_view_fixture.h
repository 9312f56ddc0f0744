// A small hand-made November race for the live-view tests: three legs of 10,
// 213 and 12 steps, fifteen universities in the field (1..15; 0 and 16..39
// stay out), university u running every step in 20 + u seconds, so the field
// runs in number order. Runners: pool slot 0 runs leg 1, slot 10 leg 2, slot
// 20 leg 3. Drawn text is kept in fx_texts.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "core/settings.h"
#include "core/tables.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"

// Builds a race whose results can be worked out by hand, by overwriting the game's global course,
// university, runner, clock and camera state. make_race_fixture does the filling: fx_step and
// fx_in_field decide times and membership, and fx_set_runner_leg gives a runner a leg. It then
// installs fx_log as the view's text hook, so that fx_find and fx_count_prefix can search what was
// drawn. A test that wants its own hook must set it after make_race_fixture.
enum { FX_LEGS = 3, FX_FIRST = 1, FX_TEAMS = 15 };
inline const int fx_leg_length[FX_LEGS] = {10, 213, 12};
// The sum of fx_leg_length, 10 + 213 + 12; change both together.
inline const int fx_course_steps = 235;

inline double fx_step(int u)
{
    return 20.0 + u;
}

inline bool fx_in_field(int u)
{
    return u >= FX_FIRST && u < FX_FIRST + FX_TEAMS;
}

struct FxText {
    int x, y;
    unsigned colour;
    std::string text;
};
inline std::vector<FxText> fx_texts;

inline void fx_log(int x, int y, unsigned colour, const char* text)
{
    fx_texts.push_back({x, y, colour, text});
}

// The first drawn text equal to `text`, or null.
inline const FxText* fx_find(const char* text)
{
    // The pointer refers into fx_texts, so a later logged text or a clear can leave it dangling.
    for (const FxText& t : fx_texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// The number of drawn texts that start with `prefix`.
inline int fx_count_prefix(const char* prefix)
{
    int n = 0;
    // A text shorter than the prefix compares unequal, so it is not counted; an empty prefix
    // counts every text.
    for (const FxText& t : fx_texts)
        n += t.text.compare(0, std::strlen(prefix), prefix) == 0;
    return n;
}

// Reads r.grade and r.university, so both must be set first, with the grade from 1 to UNIV_GRADES.
// Results go in the row of the current grade, and legs of the other grades are reset to -1.
inline void fx_set_runner_leg(UniversityRunner& r, int leg, double step_seconds)
{
    int g = r.grade - 1;
    for (int k = 0; k < UNIV_GRADES; ++k)
        r.november_leg[k] = -1;
    r.november_leg[g] = leg;
    int len = fx_leg_length[leg];
    for (int i = 0; i < MAX_LEG_STEPS; ++i)
        r.step_time[g][i] = i < len ? step_seconds : 0.0;
    // University 3 on leg index 0 gets 10 * 23 = 230 seconds.
    r.november_leg_time[g] = len * step_seconds;
    r.november_leg_place[g] = r.university - FX_FIRST;
}

inline void make_race_fixture()
{
    course_leg_count = FX_LEGS;
    for (int k = 0; k < MAX_LEGS; ++k) {
        course_leg_length[k] = k < FX_LEGS ? fx_leg_length[k] : 0;
        for (int i = 0; i < MAX_LEG_STEPS; ++i)
            course_slopes[k][i] = k == 0 ? 0.01 : k == 1 ? -0.0046 : 0.0;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& t = universities[u];
        std::snprintf(t.name, sizeof t.name, "Univ%d", u);
        t.runs_november = fx_in_field(u);
        // Each entry is the time of that one step, not a running total; steps past a leg's end,
        // unused legs and universities outside the field get NO_TIME_D.
        for (int k = 0; k < MAX_LEGS; ++k)
            for (int i = 0; i < MAX_LEG_STEPS; ++i)
                t.step_team_time[k][i] = fx_in_field(u) && k < FX_LEGS && i < fx_leg_length[k] ? fx_step(u) : NO_TIME_D;
        // Places count from 0: university 3 is at place 2 with 235 * 23 = 5405 seconds.
        t.november_history.place_by_year[0] = fx_in_field(u) ? u - FX_FIRST : -1;
        t.november_history.time_by_year[0] = fx_in_field(u) ? fx_course_steps * fx_step(u) : NO_TIME_D;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        std::memset(&r, 0, sizeof r);
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / NUM_UNIVERSITIES / UNIV_RUNNERS_PER_GRADE + 1;
        std::snprintf(r.name, sizeof r.name, "R%d", i);
        // After the memset a 0 here would mean the first leg, so -1 has to mark no leg.
        for (int k = 0; k < UNIV_GRADES; ++k)
            r.november_leg[k] = -1;
        // Runners are interleaved by university, so the quotient is the slot within a team; slots
        // 0, 10 and 20 divided by 10 give leg indexes 0, 1 and 2.
        int slot = i / NUM_UNIVERSITIES;
        if (fx_in_field(r.university) && (slot == 0 || slot == 10 || slot == 20))
            fx_set_runner_leg(r, slot / 10, fx_step(r.university));
        r.best_5000 = 825;
        r.best_10000 = 1710;
        r.best_half = 3725;
        r.fatigue = 60;
        r.condition = 50;
        r.curve_b = 0.16;
        r.tenacity = r.spurt = r.uphill = r.downhill = r.solo_running = 50;
        r.willpower = r.charisma = r.wind_tolerance = r.heat_tolerance = r.cold_tolerance = 50;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int k = 0; k < MAX_LEGS; ++k)
            leg_entry_rank_5000[u][k] = leg_entry_rank_10000[u][k] = leg_entry_rank_half[u][k] = u;
    current_year = 1;
    current_month = 11;
    current_temperature = 0;
    current_wind = 0;
    player_university = 3;
    race_clock = 0.0;
    race_paused = 1;
    view_3d = 1;
    top_down_view = 0;
    camera_x = camera_z = 0.0f;
    camera_height = 2500.0f;
    camera_heading = 1;
    // Copies player_university, so it must follow that assignment.
    followed_team = player_university;
    followed_place = -1;
    fixed_point_mode = fixed_point_leg = fixed_point_step = 0;
    fixed_point_distance = 0.0;
    fixed_point_order = fixed_point_direction = info_panel_shown = 0;
    world_units_per_metre = 10.0;
    runner_model_scale = 1.0;
    race_view_setting = 5;
    ability_display_mode = 0;
    fx_texts.clear();
    view_text_log = fx_log;
}

inline UnivRaceSource fx_source()
{
    UnivRaceSource s;
    live_univ_source(&s);
    return s;
}
