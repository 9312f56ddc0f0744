// The replay of a previous high-school relay on a small snapshot (region 0:
// 6 schools, 7 legs of 2 km), loaded through its viewer and then drawn from
// the copies while the live world says otherwise: positions, places and
// parking at a step's exact end, at 1 s and past the finish; the places
// panel with equal times; R at the start, with the last team 1,234 m into leg
// 3 and after the finish; E by each key; the prefecture qualifier's field;
// the loop's set-up, resume and reset.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "core/models.h"
#include "core/settings.h"
#include "hs_archive/hs_archive.h"
#include "race/hs_race.h"
#include "race_info/race_info.h"
#include "race_view/hs_frame.h"
#include "race_view/univ_replay.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "tests/check.h"
#include "tests/frame_check.h"
#include "tests/game_screen.h"
#include "tests/hs_snapshot_fixture.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/view_text_log.h"

static const int STEPS = 20, TEAMS = 6;

// The texts at x in drawing order, joined by '|'.
static std::string column(int x)
{
    std::string s;
    for (const Text& t : texts)
        if (t.x == x && t.y > 140 && t.y < 700)
            s += t.text + "|";
    return s;
}

static void open_region0()
{
    previous_regional_meet_loop(0);
}

// Writes the snapshot, loads it through the viewer, then changes the live
// world so that only the copies give the expected figures.
static void load_replay()
{
    std::filesystem::create_directories("data/kako/tikutaikai");
    fill_small_field(STEPS);
    for (int i = 0; i < 90; ++i) {
        high_school_runners[i].fatigue = 40 + i / 15;
        if (i % 15 == 0 && (i / 15 == 0 || i / 15 == 4))
            high_school_runners[i].best_10000 = 59940.0;
    }
    current_temperature = 3;
    CHECK_EQ(write_hs_race_snapshot("data/kako/tikutaikai/last0.dat"), 0);
    std::snprintf(regions[0].name, NAME_LEN, "%s", "北");
    player_high_school = 12;
    CHECK_EQ(game_mode_after(open_region0, "wait 50\n"), GAME_MODE_QUIT);
    CHECK_EQ(last_race_leg_count, 7);
    for (int k = 0; k < TEAMS; ++k)
        for (int st = 0; st < STEPS; ++st)
            high_schools[10 + k].step_team_time[0][st] = 1.0;
    for (int i = 0; i < 90; ++i)
        high_school_runners[i].fatigue = 0;
    course_leg_count = 1;
    current_temperature = 1;
    std::snprintf(high_schools[12].name, NAME_LEN, "%s", "NEW");
    game_mode = GAME_MODE_PLAYING;
}

static void frame_at(double clock)
{
    race_clock = clock;
    texts.clear();
    draw_regional_meet_replay(0);
}

static void test_frame()
{
    followed_team = 2;
    followed_place = -1;
    fixed_point_mode = top_down_view = 0;
    info_panel_shown = fixed_point_direction = 0;
    runner_model_scale = 1.0;
    world_units_per_metre = 10.0;
    race_paused = 1;
    frame_at(0.0);
    CHECK(count("4年高校駅伝北地区大会") == 1 && count("SPACEキーでスタート") == 1 && count("酷暑") == 1);
    for (int t = 0; t < TEAMS; ++t) {
        CHECK(hs_team_distance[t] == 0.0 && hs_team_place[t] == t && school_order[t] == t &&
              hs_team_current_leg[t] == 0 && hs_team_finished[t] == 0);
        VECTOR p = MV1GetPosition(hs_model_handles[t]);
        CHECK(p.x == 0.0f && p.z == -50.0f - 50.0f * t);
    }
    // The copy's name in the labels; fatigue as stored on the card.
    CHECK(count(" 3位 S2") == 1 && count(" 3位 NEW") == 0);
    CHECK_EQ(count("疲労42 調子"), 1);
    CHECK_EQ(count("スペースキーで"), 1);

    // Slot 0 exactly at the end of its first step: on the next, at 100 m; at
    // the end of leg 1, on leg 2. Slots 1 and 2 tie: slot order.
    frame_at(20.0);
    CHECK(hs_team_distance[0] == 100.0 && hs_team_current_leg[0] == 0 && hs_team_place[0] == 0);
    CHECK(hs_team_distance[1] == hs_team_distance[2] && hs_team_place[1] == 1 && hs_team_place[2] == 2);
    frame_at(400.0);
    CHECK(hs_team_distance[0] == 2000.0 && hs_team_current_leg[0] == 1);
    frame_at(1.0);
    CHECK(view_leg_start_step == 0 && hs_team_distance[0] == 5.0);

    // Past the finish: parked 10 m apart from 20 m beyond the line in final
    // order, one row; a stored place outside the field is held to it.
    hs_race_schools[5].regional_history.place_by_year[0] = 99;
    frame_at(360000.0);
    const double line = 100.0 * 7 * STEPS;
    CHECK_EQ(view_leg_start_step, TEAMS);
    for (int t = 0; t < TEAMS; ++t) {
        CHECK(hs_team_finished[t] == 1 && hs_team_current_leg[t] == -1 && hs_team_place[t] == t &&
              school_order[t] == t && hs_team_distance[t] == line + 10.0 * (TEAMS - t + 1));
        CHECK(MV1GetPosition(hs_model_handles[t]).z == -50.0f);
    }
    CHECK_EQ(count("総合3位 0時間49分00秒"), 1);
    hs_race_schools[5].regional_history.place_by_year[0] = 5;

    // Leg 1 done by all (the last team at 500 s): slot 2's leg place and
    // time as stored, its overall place shared with slot 1.
    frame_at(600.0);
    CHECK_EQ(count("区間3位 7分00秒 総合2位"), 1);
    followed_team = 1;
    frame_at(600.0);
    CHECK_EQ(count("区間2位 7分00秒 総合2位"), 1);
    followed_team = 2;
}

static void standings_at(double clock, int leg)
{
    frame_at(clock);
    view_leg = leg;
    hs_standings_page = 0;
    texts.clear();
    draw_regional_meet_replay_leg_standings(0);
}

static void test_standings()
{
    standings_at(0.0, 0);
    CHECK_EQ(count("1区(2.0km) 0.0km地点(最後尾通過の地点)"), 1);
    CHECK(column(50) == "S0|S1|S2|S3|S4|S5|");
    CHECK(column(550) == "R0(1)|R15(1)|R30(1)|R45(1)|R60(1)|R75(1)|");
    CHECK_EQ(count(" 0分00秒"), 6);
    CHECK_EQ(count("1/1頁"), 1);
    standings_at(0.0, 1);
    CHECK_EQ(count("まだ最後尾がたどり着いていない区間です"), 1);

    // The last team (slot 5, 25 s a step) 1,234 m into leg 3.
    const double clock = (2 * STEPS + 12.34) * 25.0;
    standings_at(clock, 2);
    CHECK_EQ(count("3区(2.0km) 1.2km地点(最後尾通過の地点)"), 1);
    CHECK_EQ(count(" 0時間17分20秒"), 1);        // slot 0: 52 steps of 20 s
    CHECK_EQ(count(" 4分00秒"), 1);              // its leg-3 runner: 12 steps
    CHECK(column(700) == "S0|S1|NEW|S3|S4|S5|");  // runners' schools by today's names
    standings_at(clock, 1);
    CHECK_EQ(count("2区(2.0km)終了時点"), 1);
    CHECK_EQ(count(" 6分40秒"), 1);              // slot 0's stored leg time
    standings_at(clock, 3);
    CHECK_EQ(count("まだ最後尾がたどり着いていない区間です"), 1);
    standings_at(360000.0, 6);
    CHECK_EQ(count("7区(2.0km)終了時点"), 1);
    CHECK_EQ(count(" 0時間58分20秒"), 1);        // slot 5: 140 steps of 25 s
    CHECK_EQ(count("この地点"), 0);              // no record lines
}

static void test_entries()
{
    entry_table_leg = 0;
    entry_table_page = 0;
    struct Case {
        int key;
        const char* names;
    } cases[] = {
        {0, "R0(1)|R15(1)|R30(1)|R45(1)|R60(1)|R75(1)|"},
        {1, "R45(1)|R60(1)|R75(1)|R30(1)|R15(1)|R0(1)|"},
        {2, "R0(1)|R15(1)|R30(1)|R45(1)|R60(1)|R75(1)|"},
        {3, "R75(1)|R45(1)|R30(1)|R15(1)|R0(1)|R60(1)|"},
    };
    for (const Case& c : cases) {
        entry_table_sort_key = c.key;
        texts.clear();
        draw_regional_meet_replay_leg_entries(0);
        CHECK(column(2) == c.names);
    }
    CHECK(count("999分00秒") == 2 && count(" 40") == 1 && count(" 45") == 1);
    CHECK(count("NEW") == 1 && count("S2") == 0 && count("1区(2.0km)区間エントリー") == 1);
}

// The texts that hold part anywhere.
static int mentions(const char* part)
{
    int n = 0;
    for (const Text& t : texts)
        n += t.text.find(part) != std::string::npos;
    return n;
}

// The same copies as prefecture 5's qualifier with slot 2 (S2) from
// prefecture 6: S2 is outside the field (no place, position, model, label,
// standings or analysis row) and the others close up; as the regional meet
// it runs again.
static void test_prefecture_field()
{
    const int P = 5;
    schools_per_prefecture[P] = TEAMS;
    std::snprintf(prefectures[P].name, NAME_LEN, "%s", "南");
    for (int k = 0; k < TEAMS; ++k) {
        HighSchool& h = hs_race_schools[k];
        h.prefecture = k == 2 ? P + 1 : P;
        h.prefecture_history = h.regional_history;
        h.prefecture_history.place_by_year[0] = k < 2 ? k : k - 1;
    }
    for (int i = 0; i < 90; ++i) {
        HighSchoolRunner& r = hs_race_runners[i];
        std::memcpy(r.prefecture_leg, r.regional_leg, sizeof r.prefecture_leg);
        std::memcpy(r.prefecture_leg_time, r.regional_leg_time, sizeof r.prefecture_leg_time);
        for (int g = 0; g < HS_GRADES; ++g)
            r.prefecture_leg_place[g] = i / 15 < 2 ? i / 15 : i / 15 - 1;
        RaceAnalysisRecord& a = race_analysis[i];
        a.team = 10 + i / 15;
        a.leg = i % 15 < 7 ? i % 15 : -1;
        a.leg_time = 400.0 + i / 15;
    }
    followed_team = 0;
    followed_place = -1;
    fixed_point_mode = 0;
    const VECTOR parked = VGet(7.0f, 0.0f, 7.0f);
    MV1SetPosition(hs_model_handles[2], parked);

    struct Case {
        double clock;
        int places[TEAMS];
        const char* panel;
    };
    const Case cases[] = {
        {0.0, {0, 1, -1, 2, 3, 4}, "現在順位| 1位 S0| 2位 S1| 3位 S3| 4位 S4| 5位 S5|"},
        {600.0, {0, 1, -1, 2, 3, 4}, "現在順位| 1位 S0| 2位 S1| 3位 S3| 4位 S4| 5位 S5|"},
        {360000.0, {0, 1, -1, 2, 3, 4}, "現在順位| 1位 S0| 2位 S1| 3位 S3| 4位 S4| 5位 S5|"},
    };
    const int order[TEAMS] = {0, 1, 3, 4, 5, 2};
    for (const Case& c : cases) {
        race_clock = c.clock;
        texts.clear();
        draw_prefecture_qualifier_replay(P);
        CHECK_EQ(count("4年高校駅伝南予選"), 1);
        CHECK(column(880) == c.panel);
        CHECK_EQ(mentions("S2"), 0);
        CHECK(hs_field_team_count == TEAMS - 1 && hs_team_current_leg[2] == -1 && hs_team_distance[2] == 0.0 &&
              hs_team_finished[2] == 0);
        VECTOR p = MV1GetPosition(hs_model_handles[2]);
        CHECK(p.x == parked.x && p.z == parked.z);
        for (int k = 0; k < TEAMS; ++k)
            CHECK(hs_team_place[k] == c.places[k] && school_order[k] == order[k]);
    }
    // A target outside the field, past the slots or past the places shows the leader.
    const int targets[][2] = {{2, -1}, {99, -1}, {-7, -1}, {0, TEAMS - 1}, {0, 40}};
    for (const auto& tp : targets) {
        followed_team = tp[0];
        followed_place = tp[1];
        CHECK_EQ(hs_followed_team(TEAMS), order[0]);
    }
    followed_team = 0;
    followed_place = -1;
    // Parked in a row past the line, 10 m apart from 20 m, by field place.
    const double line = 100.0 * 7 * STEPS;
    CHECK_EQ(view_leg_start_step, TEAMS - 1);
    for (int k = 0; k < TEAMS - 1; ++k)
        CHECK(hs_team_distance[order[k]] == line + 10.0 * (TEAMS - k));

    // R and B at the finish: five teams, five runners, S2's left out.
    view_leg = 0;
    hs_standings_page = 0;
    texts.clear();
    draw_prefecture_qualifier_replay_leg_standings(P);
    CHECK(column(50) == "S0|S1|S3|S4|S5|" && column(550) == "R0(1)|R15(1)|R45(1)|R60(1)|R75(1)|");
    CHECK_EQ(field_team_count, TEAMS - 1);
    HsInfoRace race = {TEAMS, last_race_hs_school_ids, last_race_hs_runner_ids, school_order, hs_team_current_leg,
                       hs_team_distance, 1, hs_team_place};
    analysis_leg = 0;
    analysis_sort_column = 1;
    analysis_page = 0;
    draw_hs_replay_time_analysis(0, P, race);
    const int rows[6] = {0, 15, 45, 60, 75, -1};
    for (int r = 0; r < 6; ++r)
        CHECK_EQ(analysis_row_runners[r], rows[r]);

    // The regional meet counts every stored school.
    race_clock = 600.0;
    draw_regional_meet_replay(0);
    CHECK(hs_field_team_count == TEAMS && hs_team_place[2] == 2 && hs_team_current_leg[2] == 1);
}

// Slot's model drawn alone at the origin: a hash of the frame.
static uint64_t model_frame_hash(int slot)
{
    int m = hs_model_handles[slot];
    SetCameraPositionAndTarget_UpVecY(VGet(0.0f, 10.0f, -150.0f), VGet(0.0f, 10.0f, 0.0f));
    MV1SetPosition(m, VGet(0.0f, 0.0f, 0.0f));
    MV1SetScale(m, VGet(1.0f, 1.0f, 1.0f));
    MV1SetAttachAnimTime(m, hs_model_anims[slot], 0.0f);
    ClearDrawScreen();
    MV1DrawModel(m);
    return frame_hash();
}

// VTR from the viewer: set up on the player's school, its model in today's
// uniform, SHIFT+CTRL+→ adds
// 4,200 s; a second VTR of the visit resumes; " 戻る" and VTR start at 0.
static void test_loop()
{
    replay_setup_done = 0;
    race_clock = 77.0;
    race_paused = 0;
    followed_team = -1;
    followed_place = 3;
    high_school_uniform_upper_r[12] = 250;
    high_school_uniform_upper_g[12] = high_school_uniform_upper_b[12] = 10;
    high_school_uniform_lower_r[12] = high_school_uniform_lower_g[12] = 10;
    high_school_uniform_lower_b[12] = 250;
    texts.clear();
    CHECK_EQ(game_mode_after(open_region0, "wait 50\nclick 610 5\nwait 300\npress LSHIFT\npress LCTRL\n"
                                           "press RIGHT\nwait 300\nrelease RIGHT\nrelease LCTRL\nrelease LSHIFT\n"
                                           "wait 300\ntap 9\nwait 300\ntext 3\ntap ENTER\nwait 100\ntext 20\n"
                                           "tap ENTER\nwait 300\ntap ENTER\nwait 300\ntap ENTER\nwait 300\n"),
             GAME_MODE_QUIT);
    CHECK(replay_setup_done == 1 && race_paused == 1 && followed_team == 2 && followed_place == -1);
    CHECK(race_clock == 4200.0);
    // Slot 2's model wears school 12's colours already; other colours show.
    const uint64_t recoloured = model_frame_hash(2);
    apply_uniform_colours(hs_model_handles[2], 250, 10, 10, 10, 10, 250);
    CHECK(model_frame_hash(2) == recoloured);
    apply_uniform_colours(hs_model_handles[2], 10, 250, 10, 10, 250, 10);
    CHECK(model_frame_hash(2) != recoloured);
    CHECK(fixed_point_mode == 1 && fixed_point_leg == 2 && fixed_point_step == 20 && fixed_point_distance == 6000.0);
    CHECK_EQ(count("1から7までの範囲で入力願います(ESCでキャンセル)"), 1);
    texts.clear();
    CHECK_EQ(game_mode_after(open_region0, "wait 50\nclick 610 5\nwait 300\nclick 900 5\nwait 500\nclick 220 8\n"
                                           "wait 300\n"),
             GAME_MODE_ADVANCE);
    CHECK(replay_setup_done == 0 && count("経過時間：01時間10分00秒") > 0);
    CHECK_EQ(game_mode_after(open_region0, "wait 50\nclick 610 5\nwait 300\n"), GAME_MODE_QUIT);
    CHECK(replay_setup_done == 1 && race_clock == 0.0 && fixed_point_mode == 0);
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    std::error_code ec;
    const char* runtime = std::getenv("KORI_RUNTIME_DIR");
    std::filesystem::create_directory_symlink(std::filesystem::path(runtime) / "mmd", "mmd", ec);
    load_hs_models();
    view_text_log = log_text;
    load_replay();
    test_frame();
    test_standings();
    test_entries();
    test_prefecture_field();
    test_loop();
    return check_summary();
}
