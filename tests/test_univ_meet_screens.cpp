// The screens of the university meets and road races on the headless
// platform with scripted input: the 5000 m entry roster with its fee check
// and header detour, the track results, the qualifier's roster with its
// twelve-runner check and its live view, and the student half's results.
// Shots go to KORI_BINARY_DIR/univ_meet_shots/ for review.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/runner_model.h"
#include "core/tables.h"
#include "meets/meet_common.h"
#include "meets/univ_meets.h"
#include "platform/headless.h"
#include "team/univ_roster.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/univ_meet_fixture.h"

static const unsigned kGrey = 0xC8C8C8u, kGreen = 0x00C800u, kYellow = 0xFFFF00u;

static std::string shot_dir;

static void shot(const char* name)
{
    save_screen_shot(shot_dir, name);
}

static void script(const std::string& text)
{
    char error[128];
    CHECK_EQ(headless_load_script_text(text.c_str(), "screens", error, sizeof error), 0);
}

// A world in which the player (university 30) picks his own runners.
static void coached_world(uint64_t seed, int month, int day)
{
    make_univ_meet_world(seed);
    set_meet_date(month, day);
    holiday_active = 0;
    no_university_coaching = 0;
    university_list_paged = 0;
    university_list_page = 0;
    runner_list_view = 5;
    university_list_sort_key = 0;
    result_page = 0;
}

static int own_entrants(int UniversityRunner::*flag, int value)
{
    int n = 0;
    for (const UniversityRunner& r : university_runners)
        n += r.university == player_university && r.*flag == value;
    return n;
}

static int own_qualifier_entrants()
{
    int n = 0;
    for (const UniversityRunner& r : university_runners)
        n += r.university == player_university && r.new_year_qualifier_entry[r.grade - 1] == 0;
    return n;
}

// The announcement takes a key, the roster's first key only starts it.
static const char kOpen[] = "tap SPACE\nwait 600\ntap SPACE\nwait 300\n";

static void test_5000m_entry_and_results()
{
    coached_world(21, 5, 5);
    universities[player_university].funds = 0;
    for (UniversityRunner& r : university_runners)
        r.training_target = 1500;

    // No funds: the computer's picks of the player's university are removed;
    // "全て出場" then going forward shows the fee message, which stays.
    script(std::string(kOpen) + "click 10 20\nwait 300\ntap ENTER\nwait 300\n");
    univ_5000m_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(shows(200, 200, "資金残高不足です。", kGrey));
    CHECK(shows(200, 300, "資金残高0に対して40人(1人1万円)の登録です。", kGrey));
    shot("fee_message");
    CHECK_EQ(own_entrants(&UniversityRunner::meet5000_entry, 1), 40);
    CHECK_EQ(entry_done, 1);
    int computer_funds = universities[0].funds;
    CHECK(computer_funds < 100);

    // Back on the roster: the header detour (MENU) leaves with game_mode 10,
    // no fee charged twice, no announcement.
    game_mode = GAME_MODE_PLAYING;
    universities[player_university].funds = 50;
    script("tap SPACE\nwait 300\nclick 10 5\nwait 300\n");
    univ_5000m_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_MENU);
    CHECK_EQ(universities[0].funds, computer_funds);
    CHECK_EQ(universities[player_university].funds, 50);
    CHECK(shows(0, 30, "対校戦5千ｍ", kGrey));
    CHECK(shows(2, 50, "出場", kGreen));
    shot("entry_5000m");

    // The roster's first row not entered, then forward: 39 paid.
    script("tap SPACE\nwait 300\nclick 20 55\nwait 300\ntap ENTER\nwait 300\n");
    univ_5000m_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(university_runners[list_row_runners[0]].meet5000_entry, 0);
    CHECK_EQ(universities[player_university].funds, 11);
    CHECK_EQ(universities[0].funds, computer_funds);

    // The meet and its results: page 0, Down to page 1.
    script("wait 300\ntap SPACE\nwait 300\ntap DOWN\nwait 300\ntap ENTER\nwait 300\n");
    run_univ_5000m_meet();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(result_page, 1);
    result_page = 0;
    draw_univ_5000m_results();
    CHECK(shows(10, 80, "対校戦1部", kGrey));
    CHECK(shows(510, 80, "対校戦2部", kGrey));
    CHECK(shows(10, 350, "対校戦3部", kGrey));
    CHECK(shows(510, 350, "対校戦4部", kGrey));
    CHECK(shows(10, 100, " 1位", kGrey));
    CHECK(shows(890, 0, "イベント終了＞＞", kGreen));
    shot("results_page0");
    result_page = 1;
    draw_univ_5000m_results();
    CHECK(shows(100, 50, "あなたの大学　Univ30の選手の結果(対校戦3部)", kGrey));
    int row = 0, marked = 0;
    for (int k = 0; k < UNIV_RUNNERS && row < 40; ++k) {
        int p = university_sort_ids[k];
        const UniversityRunner& r = university_runners[p];
        if (r.university != player_university || r.meet5000_entry != 1)
            continue;
        int x = row < 20 ? 100 : 600, y = 80 + 24 * (row % 20);
        if (is_personal_best_runner(p)) {
            CHECK(shows(x + 280, y, "※PB", kGrey));
            ++marked;
        }
        ++row;
    }
    CHECK_EQ(row, 39);
    shot("results_page1");
    CHECK(marked > 0);
}

// In debt and with nobody entered, going forward costs nothing and is taken.
static void test_forward_without_entrants()
{
    coached_world(24, 7, 5);
    universities[player_university].funds = -5;
    script(std::string(kOpen) + "tap ENTER\nwait 300\n");
    univ_10000m_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(own_entrants(&UniversityRunner::meet10000_entry, 1), 0);
    CHECK_EQ(universities[player_university].funds, -5);
    CHECK(shows(0, 30, "10000m記録会", kGrey));
}

static void test_qualifier_entry_and_view()
{
    coached_world(22, 10, 15);
    for (int u = 0; u < 10; ++u)
        universities[u].new_year_seed = 1;
    // "全て出場": 40 refused; "全て不出場", then the first twelve rows: accepted.
    script(std::string(kOpen) + "click 10 20\nwait 300\ntap ENTER\nwait 300\n");
    new_year_qualifier_entry_loop();
    CHECK(shows(200, 200, "出場選手は12名にしてください(タイム上位10名で計算されますが)", kGrey));
    CHECK(shows(200, 300, "現在40名の選手が選択されています", kGrey));
    shot("qualifier_40");
    game_mode = GAME_MODE_PLAYING;
    std::string s = "tap SPACE\nwait 300\nclick 80 20\nwait 300\n";
    for (int k = 0; k < 12; ++k)
        s += "click 20 " + std::to_string(55 + 18 * k) + "\nwait 300\n";
    s += "tap ENTER\nwait 300\n";
    script(s);
    new_year_qualifier_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(own_qualifier_entrants(), 12);
    for (int k = 0; k < 12; ++k) {
        const UniversityRunner& r = university_runners[list_row_runners[k]];
        CHECK_EQ(r.new_year_qualifier_entry[r.grade - 1], 0);
    }
    CHECK(shows(0, 30, "2年正月駅伝の予選", kGrey));

    // The refusal, once more in the 20-row view with its name list.
    university_list_paged = 1;
    draw_new_year_qualifier_entry();
    CHECK(shows(10, 670, "12人選択済", kGrey));
    shot("qualifier_paged");

    university_list_paged = 0;

    // The race, then its view: paused at clock 0, CTRL+→ to the finish, end.
    // The simulation's progress lines take some seconds of game time first.
    script("wait 10000\ntap SPACE\nwait 300\ntap SPACE\nwait 300\npress LCTRL\npress RIGHT\n"
           "wait 1500\nrelease RIGHT\nrelease LCTRL\nwait 300\ntap ENTER\nwait 300\ntap ENTER\nwait 300\n");
    run_new_year_qualifier();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(race_simulated, 1);
    CHECK(race_clock > 4 * 3600.0);
    CHECK(race_clock <= 360000.0);

    race_clock = 0.0;
    race_paused = 1;
    draw_new_year_qualifier_live_view();
    CHECK(shows(300, 300, "SPACEキーでスタート", kYellow, font_40, 40));
    CHECK(shows(300, 30, "経過時間：00時間00分00秒", kGrey));
    CHECK(shows(500, 65, "一時停止中", kYellow));
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        CHECK_EQ(team_distance[u], 0.0);
    shot("view_start");

    // After the finish: every team's official place and time, icons on the line.
    race_clock = 20000.0;
    race_paused = 0;
    draw_new_year_qualifier_live_view();
    int y = 100;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        if (universities[u].runs_new_year_qualifier != 1)
            continue;
        const RaceHistory& h = universities[u].new_year_qualifier_history;
        char place[16], time[40];
        std::snprintf(place, sizeof place, "%2d位", h.place_by_year[0] + 1);
        int t = (int)h.time_by_year[0];
        std::snprintf(time, sizeof time, "%02d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
        unsigned colour = h.place_by_year[0] < 3 ? 0xFF0000u : h.place_by_year[0] < 10 ? kYellow : kGrey;
        CHECK(shows(0, y, place, colour));
        CHECK(shows(280, y, time, kGrey));
        CHECK_EQ(team_distance[u], 0.0);
        y += 20;
    }
    shot("view_finished");
}

static void test_student_half_results()
{
    coached_world(23, 3, 5);
    holiday_active = 1;   // the computer enters the player's runners too
    for (int slot = 0; slot < 40; ++slot)
        university_runners[slot * NUM_UNIVERSITIES + player_university].fatigue = 0;
    student_half_entry_loop();
    holiday_active = 0;
    result_page = 0;
    script("wait 10000\ntap SPACE\nwait 300\ntap UP\nwait 300\nclick 900 5\nwait 300\n");
    run_student_half();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(result_page, 1);

    result_page = 0;
    draw_student_half_results();
    CHECK(shows(0, 30, "1年3月学生ハーフ", kGrey));
    CHECK(shows(10, 80, " 1位", kGrey, font_24, 24));
    CHECK(shows(10, 360, " 8位", kGrey, font_24, 24));
    CHECK(shows(2, 748, "※学生ハーフでは、4年生には名声ポイントは与えられませんm(__)m", kGrey));
    shot("half_page0");
    result_page = 1;
    draw_student_half_results();
    CHECK(shows(100, 50, "あなたの大学　Univ30の選手の結果", kGrey));
    int j = 0;
    for (int k = 0; k < UNIV_RUNNERS; ++k) {
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        if (r.university != player_university || r.student_half_entry[r.grade - 1] != 0)
            continue;
        char place[16];
        std::snprintf(place, sizeof place, "%4d位", k + 1);
        CHECK(shows(j < 20 ? 0 : 510, 80 + 24 * (j % 20), place, kGrey));
        ++j;
    }
    CHECK(j > 20);   // the right column in use
    shot("half_page1");
}

// The November qualifier takes exactly eight; its results list the teams.
static void test_november_qualifier_entry()
{
    coached_world(26, 6, 15);
    std::string s = std::string(kOpen);
    for (int k = 0; k < 7; ++k)
        s += "click 20 " + std::to_string(55 + 18 * k) + "\nwait 300\n";
    s += "tap ENTER\nwait 300\n";
    script(s);
    november_qualifier_entry_loop();
    CHECK(shows(200, 200, "出場選手は8名にしてください", kGrey));
    CHECK(shows(200, 300, "現在7名の選手が選択されています", kGrey));
    shot("november_7");
    game_mode = GAME_MODE_PLAYING;
    script("tap SPACE\nwait 300\nclick 20 181\nwait 300\ntap ENTER\nwait 300\n");
    november_qualifier_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    int n = 0;
    for (const UniversityRunner& r : university_runners)
        n += r.university == player_university && r.november_qualifier_entry[r.grade - 1] == 0;
    CHECK_EQ(n, 8);
    holiday_active = 1;
    run_november_qualifier();
    holiday_active = 0;
    result_page = 0;
    draw_november_qualifier_results();
    CHECK(shows(350, 50, "11月駅伝予選結果表示（上位7校通過）", kGrey));
    CHECK(shows(200, 80, "通過", kGrey));
    CHECK(shows(250, 200, " 7位", kGrey));
    shot("november_results");
}

// The course notes and the road-race pages of the loaded course; 戻る leaves.
static void test_course_pages()
{
    script("wait 300\ntap SPACE\nwait 300\nclick 20 25\n");
    show_track_10000m_course_info();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(shows(400, 100, "トラック10000mです", kGrey));
    CHECK(shows(0, 18, "戻る", kGreen));
    coached_world(25, 3, 5);
    holiday_active = 1;
    student_half_entry_loop();   // loads half03
    holiday_active = 0;
    script("wait 300\ntap SPACE\nwait 300\nclick 20 25\n");
    student_half_course_info_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(shows(10, 40, "全1区間　合計21.1km", kGrey));
    CHECK(shows(10, 60, "学生ハーフマラソン大会です。およそハーフマラソンの距離(21.1km)を走ります(ハーフの記録として残ります)",
                kGrey));
    CHECK(shows(50, 100, "距離21.1km", kGrey));
    shot("half_course");
    draw_new_year_qualifier_course_info();
    CHECK(shows(10, 60, "およそハーフマラソンの距離(21.1km)を走り、各チーム上位10名の合計タイムで競います(ハーフの記録として残ります)",
                kGrey));
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    init_fixed_tables();
    const char* bin = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(bin ? bin : ".") + "/univ_meet_shots";
    test_5000m_entry_and_results();
    test_forward_without_entrants();
    test_qualifier_entry_and_view();
    test_student_half_results();
    test_course_pages();
    test_november_qualifier_entry();
    return check_summary();
}
