// The high-school live-view frame on a small hand-made field: slot t is
// school 100 + 7t, running every step in 20 + t seconds over three legs of
// 10, 0 and 12 steps; its runners 15t (leg 1) and 15t + 1 (leg 3). Checked:
// clock 0, the finish with parking and history places, record lines by year
// and race, the titles, the current order cut at the screen's bottom, the
// fixed-point individual order, the leg panel's total line, the 2n target
// ring and the Y key.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "core/tables.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "race_view/hs_frame.h"
#include "race_view/hs_view_loop.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/view_text_log.h"

// Rows of the order panel at x 880.
static int panel_rows()
{
    int n = 0;
    for (const Text& t : texts)
        n += t.x == 880 && t.y >= 320 && t.text.find("位 ") != std::string::npos;
    return n;
}

static const int kLegs[3] = {10, 0, 12};
static const int kSteps = 22;

static double step_seconds(int t) { return 20.0 + t; }

// A field of n teams for the race of that kind.
static void make_field(int n, int kind)
{
    const HsRaceDesc* race = nullptr;
    for (const HsRaceDesc& r : hs_races)
        if (r.kind == kind)
            race = &r;
    course_leg_count = 3;
    for (int k = 0; k < MAX_LEGS; ++k) {
        course_leg_length[k] = k < 3 ? kLegs[k] : 0;
        for (int i = 0; i < MAX_LEG_STEPS; ++i)
            course_slopes[k][i] = 0.01;
    }
    hs_race_team_count = n;
    hs_race_runner_count = 15 * n;
    for (int t = 0; t < n; ++t) {
        int id = 100 + 7 * t;
        hs_race_school_ids[t] = id;
        HighSchool& s = high_schools[id];
        std::snprintf(s.name, sizeof s.name, "S%d", t);
        for (int k = 0; k < MAX_LEGS; ++k)
            for (int i = 0; i < MAX_LEG_STEPS; ++i)
                s.step_team_time[k][i] = k < 3 && i < kLegs[k] ? step_seconds(t) : NO_TIME_D;
        (s.*race->history).place_by_year[0] = t;
        (s.*race->history).time_by_year[0] = kSteps * step_seconds(t);
        for (int j = 0; j < 15; ++j) {
            int i = 15 * t + j;
            hs_race_runner_ids[i] = 3000 + i;
            HighSchoolRunner& r = high_school_runners[3000 + i];
            std::snprintf(r.name, sizeof r.name, "R%d", i);
            r.school = id;
            r.grade = 2;
            r.fatigue = 40;
            for (int g = 0; g < HS_GRADES; ++g)
                (r.*race->entry)[g] = -1;
            (r.*race->entry)[1] = j == 0 ? 0 : j == 1 ? 2 : -1;
            (r.*race->leg_time)[1] = kLegs[j == 0 ? 0 : 2] * step_seconds(t);
            (r.*race->leg_place)[1] = t;
            for (int k = 0; k < MAX_LEG_STEPS; ++k)
                r.step_time[1][k] = step_seconds(t);
        }
    }
    for (int k = 0; k < MAX_LEGS; ++k)
        for (int i = 0; i < MAX_LEG_STEPS; ++i)
            race_record_splits[k][i] = 25.0;
    race_record_split_year = 1;
    for (int k = 0; k < MAX_LEGS; ++k)
        leg_record_split_years[k] = 1;
    current_year = 1;
    race_clock = 0.0;
    race_paused = 1;
    view_3d = 0;
    followed_team = 0;
    followed_place = -1;
    fixed_point_mode = fixed_point_order = fixed_point_direction = info_panel_shown = 0;
    runner_model_scale = 1.0;
    world_units_per_metre = 10.0;
    texts.clear();
}

static void frame(int kind)
{
    texts.clear();
    if (kind == HS_KIND_PREFECTURE)
        draw_prefecture_qualifier_live_view(3);
    else if (kind == HS_KIND_REGIONAL)
        draw_regional_meet_live_view(2);
    else if (kind == HS_KIND_NATIONAL)
        draw_national_hs_ekiden_live_view();
    else
        draw_spring_ekiden_live_view();
}

static void test_clock_zero_and_titles()
{
    schools_per_prefecture[3] = 6;
    std::snprintf(prefectures[3].name, sizeof prefectures[3].name, "Pref");
    std::snprintf(regions[2].name, sizeof regions[2].name, "Reg");
    make_field(6, HS_KIND_PREFECTURE);
    frame(HS_KIND_PREFECTURE);
    CHECK_EQ(view_3d, 1);
    for (int t = 0; t < 6; ++t)
        CHECK(hs_team_current_leg[t] == 0 && hs_team_distance[t] == 0.0 && hs_team_finished[t] == 0 &&
              hs_team_place[t] == t && school_order[t] == t);
    CHECK_EQ(view_leg_start_step, 0);
    CHECK(count("SPACEキーでスタート") == 1);
    const Text* title = find("1年高校駅伝Pref予選");
    CHECK(title && title->x == 0 && title->y == 0);
    CHECK_EQ(count("BackSpaceキーで2D/3D切替"), 0);
    CHECK_EQ(count("現在順位"), 1);
    CHECK_EQ(count(" 6位 S5"), 1);
    CHECK_EQ(panel_rows(), 6);
    // Card fatigue before the race's charge, no seed gap line.
    CHECK_EQ(count("疲労25 調子"), 1);
    CHECK_EQ(count("走者=1区 R0(2)"), 1);

    make_field(24, HS_KIND_REGIONAL);
    frame(HS_KIND_REGIONAL);
    CHECK(count("1年高校駅伝Reg地区大会") == 1);
    make_field(58, HS_KIND_NATIONAL);
    frame(HS_KIND_NATIONAL);
    CHECK(count("1年全国高校駅伝") == 1);
    make_field(150, HS_KIND_SPRING);
    frame(HS_KIND_SPRING);
    CHECK(count("1年春の高校居間駅伝") == 1);
    // 150 rows of the order: only the 22 inside the window are drawn.
    CHECK_EQ(panel_rows(), 22);
    CHECK(count("22位 S21") >= 1);
}

static void test_finish_and_parking()
{
    make_field(58, HS_KIND_NATIONAL);
    race_clock = 360000.0;
    race_paused = 0;
    followed_team = 4;
    frame(HS_KIND_NATIONAL);
    CHECK_EQ(view_leg_start_step, 58);
    double L = 100.0 * kSteps;
    CHECK(hs_team_distance[0] == L + 10.0 * 59 && hs_team_distance[57] == L + 10.0 * 2);
    for (int k = 0; k < 58; ++k)
        CHECK(school_order[k] == k && hs_team_place[k] == k && hs_team_current_leg[k] == -1);
    long long total = (long long)(kSteps * step_seconds(4));
    char line[64];
    std::snprintf(line, sizeof line, "総合5位 %lld時間%02lld分%02lld秒", total / 3600, total / 60 % 60, total % 60);
    CHECK_EQ(count(line), 1);
}

// Record lines from year 2, in the spring race from year 3; none past the finish.
static void test_record_lines_by_year()
{
    struct Case {
        int kind, year, lines;
    } cases[] = {
        {HS_KIND_NATIONAL, 1, 0}, {HS_KIND_NATIONAL, 2, 2}, {HS_KIND_PREFECTURE, 2, 2},
        {HS_KIND_REGIONAL, 2, 2}, {HS_KIND_SPRING, 2, 0},   {HS_KIND_SPRING, 3, 2},
    };
    for (const Case& c : cases) {
        int n = c.kind == HS_KIND_NATIONAL ? 58 : c.kind == HS_KIND_SPRING ? 150 : 6;
        schools_per_prefecture[3] = 6;
        make_field(n, c.kind);
        current_year = c.year;
        race_clock = 5 * step_seconds(0) + 1.0;   // team 0 at 5 steps of leg 1
        frame(c.kind);
        CHECK_EQ(count("+") + count("-"), c.lines);
        if (c.lines) {
            // 5 x 20 s against 5 x 25 s of the record: 25 s ahead.
            CHECK_EQ(count("-25秒=S0と大会記録(1年に記録 "), 1);
        }
    }
}

static void test_fixed_point_individual_order()
{
    make_field(6, HS_KIND_NATIONAL);
    fixed_point_mode = 1;
    fixed_point_order = 1;
    fixed_point_leg = 2;
    fixed_point_step = 3;
    fixed_point_distance = 1300.0;
    race_clock = 10 * step_seconds(2) + 3 * step_seconds(2) + 1.0;   // teams 0..2 past the point
    frame(HS_KIND_NATIONAL);
    const Text* title = find("定点個人順位");
    CHECK(title && title->x == 720);
    CHECK_EQ(count(" 1位 R1(2)S0"), 1);
    CHECK_EQ(count(" 3位 R31(2)S2"), 1);
    CHECK_EQ(count(" 4位 "), 0);
    fixed_point_order = 0;
    frame(HS_KIND_NATIONAL);
    CHECK_EQ(count("定点通過順位"), 1);
    CHECK_EQ(count(" 3位 S2"), 1);
    CHECK_EQ(count(" 4位 "), 0);
}

// The ring of 2n targets: forward and back round it for the fields of the
// four relays (a small prefecture, a region, the nation, spring, the largest
// prefecture), its ends, and the Y key.
static void test_target_ring()
{
    static const int fields[] = {1, 6, 36, 58, 150, 179};
    for (int n : fields) {
        followed_team = -1;
        followed_place = 0;
        // (place or team) after each 2: places 1..n - 1, teams 0..n - 1, place 0.
        int ring_errors = 0;
        for (int i = 1; i <= 2 * n; ++i) {
            hs_view_next_target(n);
            int k = i % (2 * n);
            ring_errors += k < n ? !(followed_team == -1 && followed_place == k)
                                 : !(followed_place == -1 && followed_team == k - n);
        }
        for (int i = 1; i <= 2 * n; ++i) {
            hs_view_previous_target(n);
            int k = (2 * n - i) % (2 * n);
            ring_errors += k < n ? !(followed_team == -1 && followed_place == k)
                                 : !(followed_place == -1 && followed_team == k - n);
        }
        CHECK_EQ(ring_errors, 0);
        // 8 from the leader: the last slot; 2 from the last place: slot 0.
        hs_view_previous_target(n);
        CHECK(followed_place == -1 && followed_team == n - 1);
        followed_team = -1;
        followed_place = n - 1;
        hs_view_next_target(n);
        CHECK(followed_place == -1 && followed_team == 0);
    }
    // A place beyond a small field (left by a larger view) steps onto the teams.
    followed_team = -1;
    followed_place = 30;
    hs_view_next_target(5);
    CHECK(followed_place == -1 && followed_team == 0);

    make_field(6, HS_KIND_NATIONAL);
    fixed_point_mode = 1;
    player_high_school = 100 + 7 * 4;
    hs_view_follow_player(6, hs_race_school_ids);
    CHECK(fixed_point_mode == 0 && followed_team == 4 && followed_place == -1);
    player_high_school = 99;
    hs_view_follow_player(6, hs_race_school_ids);
    CHECK(followed_team == 0 && followed_place == -1);
    // The field never counts more than the driver filled.
    CHECK_EQ(hs_view_team_count(HS_KIND_SPRING, 0), 6);
    hs_race_school_ids[3] = -5;
    CHECK_EQ(hs_view_team_count(HS_KIND_NATIONAL, 0), 3);
}

int main()
{
    CHECK_EQ(open_game_screen(), 0);
    init_fixed_tables();
    view_text_log = log_text;
    test_clock_zero_and_titles();
    test_finish_and_parking();
    test_record_lines_by_year();
    test_fixed_point_individual_order();
    test_target_ring();
    return check_summary();
}
