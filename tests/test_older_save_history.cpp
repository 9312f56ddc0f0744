// The older save's screen says what the player then meets on each record
// screen, checked against what the files hold and what the screens draw.
// Save A; a play on to save L; A put back and continued: every history the
// game appends to (the chronicles, the runner yearbooks, the winners lists,
// the coach's career, the weather log, the graduates) holds L's months, and
// once A's play of the same months is saved (the MENU's 終了 or April 5's
// autosave), holds them twice; the previous-race files hold the last race of
// each kind. When the latest save is of a new game, the appended histories
// are that game's alone, while the previous-race files it has not run again
// are still A's game's. Each record screen is drawn at A, at the latest save
// and after the continue: the screen names it among this save's when it
// draws as at A, among the files' when it draws as at the latest save; what
// 過去天候確認 and 卒業生表示 show for a time held twice is as the screen
// says. A checkpoint of a later date loaded after an older copy's play was
// saved over it is told that the files hold nothing after its date.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/write_failure.h"
#include "menu/history_files.h"
#include "menu/weather_viewer.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "records/chronicle_viewer.h"
#include "records/record_pages.h"
#include "records/records_screen.h"
#include "team/graduates_list.h"
#include "team/player_screen.h"
#include "team/school_screen.h"
#include "season/graduates.h"
#include "season/weather.h"
#include "tests/check.h"
#include "tests/read_file.h"
#include "tests/save_set_links.h"
#include "tests/screen_text.h"
#include "tests/undo_log_fixture.h"
#include "tests/undo_play_fixture.h"

namespace fs = std::filesystem;

static const char WINNERS[] = "data/kako/ekiden10/rekidaiyuushou.dat";
static const char PREVIOUS_RACE[] = "data/kako/ekiden10/last.dat";

static std::string path_of(void (*make)(char (&)[CHRONICLE_PATH_LEN], int), int n)
{
    char path[CHRONICLE_PATH_LEN];
    make(path, n);
    return path;
}

// Each history the game appends to, and the name its screen has.
struct Appended {
    std::string path;
    const char* shown_as;
};

static std::vector<Appended> appended()
{
    return {
        {CHRONICLE_EKIDEN, "年表"},
        {CHRONICLE_HS_EKIDEN, "年表"},
        {CHRONICLE_LEAGUE, "年表"},
        {path_of(chronicle_university_path, 3), "年表"},
        {path_of(chronicle_high_school_path, 7), "年表"},
        {path_of(yearbook_university_runner_path, 0), "選手年表"},
        {path_of(yearbook_high_school_runner_path, 5), "選手年表"},
        {WINNERS, "歴代優勝"},
        {CHRONICLE_COACH_CAREER, "監督実績"},
        {WEATHER_LOG_FILE, "天候の記録"},
        {GRADUATES_FILE, "卒業生"},
    };
}

// What each appended history holds, in appended()'s order.
static std::vector<std::string> contents()
{
    std::vector<std::string> held;
    for (const Appended& a : appended())
        held.push_back(read_text(a.path.c_str()));
    return held;
}

// One turn's writes, through the game's writers, on the game's date and in
// the weather given: an entry in every appended history and the
// previous-race file written whole (unless no race is run).
static void play_turn(int month, const char* race, int temperature = 0, int wind = 0)
{
    current_month = month;
    current_day = 15;
    current_temperature = temperature;
    current_wind = wind;
    for (const Appended& a : appended())
        if (a.path != WINNERS && a.path != WEATHER_LOG_FILE && a.path != GRADUATES_FILE)
            chronicle_entry(a.path.c_str(), "%d月の記録", month);
    const char winner[NAME_LEN] = "大学";
    CHECK_EQ(append_winner(WINNERS, winner, 3600.0 + month), 0);
    CHECK_EQ(append_weather_log(), 0);
    CHECK_EQ(append_graduates(GRADUATES_FILE), 1);
    if (race)
        write_whole(PREVIOUS_RACE, race);
}

// A history of nothing yet, for a case of its own.
static void clear_histories()
{
    for (const Appended& a : appended())
        std::remove(a.path.c_str());
    std::remove(PREVIOUS_RACE);
}

// The world's records the 記録画面 draws, as a play leaves them: the
// October ekiden's record and first leg's best, and its last winner, one of
// each play (0 the save's, 1 a later play's or a new game's).
static void world_records_of(int play)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int k = 0; k < HISTORY_EDITIONS; ++k) {
            universities[u].october_history.place_by_year[k] = -1;
            universities[u].october_history.time_by_year[k] = 360001.0;
        }
    universities[1 + play].october_history.place_by_year[0] = 0;
    universities[1 + play].october_history.time_by_year[0] = 7657.0 + 10 * play;
    october_race_record_time = 7600 + 20 * play;
    october_leg_top10_time[0][0] = 1700 + 5 * play;
    std::snprintf(october_leg_top10_name[0][0], NAME_LEN, "%s", play ? "後の選手" : "前の選手");
    university_runners[1].best_5000 = 820 + play;
    // University 0's ten fourth-years, graduates of the third year at each
    // rollover's write, named by the play.
    for (int k = 0; k < 10; ++k) {
        UniversityRunner& r = university_runners[UNIV_RUNNERS - 1 - k];
        r.university = 0;
        r.grade = 4;
        r.graduation_year = 3;
        std::snprintf(r.name, NAME_LEN, "%s%d", play ? "L" : "A", k);
    }
    // Every university in its league division, as the game gives them (a
    // save without any is of the earlier version, given them at its load).
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        league_division[u] = u / 10 + 1;
}

// ---- the record screens, drawn

using Frame = std::vector<uint32_t>;

// Runs a screen on a script that ends while it waits for the player: what
// it drew stays on the frame. The game goes on playing (a save of it loads).
static void run_screen(void (*screen)(), const char* script = "wait 300\n")
{
    char err[128];
    CHECK_EQ(headless_load_script_text(script, "screen", err, sizeof err), 0);
    game_mode = GAME_MODE_PLAYING;
    screen();
    game_mode = GAME_MODE_PLAYING;
}

static Frame frame()
{
    return Frame(&g_framebuffer[0][0], &g_framebuffer[0][0] + SCREEN_W * SCREEN_H);
}

// A screen drawn, below the date and weather of the day.
static Frame drawn_below_date(void (*screen)())
{
    run_screen(screen);
    Frame f = frame();
    std::fill(f.begin(), f.begin() + 50 * SCREEN_W, 0u);
    return f;
}

// A page of the university 記録画面.
static Frame records_page(int category)
{
    records_screen_kind = 1;
    records_screen_category = category;
    records_winners_page = 0;
    return drawn_below_date(draw_records_screen);
}

// The university 学校画面 and 選手画面 of the October ekiden's winner.
static Frame school_screen()
{
    school_screen_kind = 1;
    school_screen_view = 0;
    shown_university = 1;
    return drawn_below_date(draw_school_screen);
}

static Frame player_screen()
{
    player_screen_kind = 1;
    player_screen_univ_page = 0;
    shown_university_runner = 1;
    shown_university = university_runners[1].university;
    return drawn_below_date(draw_player_screen);
}

// 卒業生表示 of university 0's graduates of the third year.
static Frame graduates_screen()
{
    graduate_view_university = 0;
    graduate_view_year = 3;
    graduate_view_row = 0;
    player_screen_univ_page = 0;
    run_screen(draw_graduates_list);
    return frame();
}

static Frame waiting_screen(void (*screen)(), const char* script = "wait 300\n")
{
    run_screen(screen, script);
    return frame();
}

// 過去天候確認 of the third year's May 15 (a date the plays below leave).
static const char MAY_15[] = "wait 50\nclick 130 70\ntext 3\ntap ENTER\ntext 5\ntap ENTER\ntext 15\ntap ENTER\nwait 500\n";
static const char JULY_15[] = "wait 50\nclick 130 70\ntext 3\ntap ENTER\ntext 7\ntap ENTER\ntext 15\ntap ENTER\nwait 500\n";

// Each record screen as the older save's screen names it, and how it is
// drawn.
struct RecordScreen {
    const char* name;
    Frame (*draw)();
};

static const RecordScreen kScreens[] = {
    {"大会記録", [] { return records_page(11); }},
    {"区間記録", [] { return waiting_screen([] { show_univ_leg_top10(10, 0); }); }},
    {"過去20回優勝校", [] { return records_page(20); }},
    {"歴代全優勝校", [] { return records_page(21); }},
    {"年表", [] { return waiting_screen([] { show_ekiden_chronicle(1); }); }},
    {"選手年表", [] { return waiting_screen([] { show_runner_chronicle(0, 1); }); }},
    {"監督実績", [] { return waiting_screen(show_coach_career); }},
    {"過去天候確認", [] { return waiting_screen(show_past_weather, MAY_15); }},
    {"卒業生表示", graduates_screen},
    {"学校画面", school_screen},
    {"選手画面", player_screen},
};
static const int kScreenCount = (int)(sizeof kScreens / sizeof kScreens[0]);

static std::vector<Frame> draw_screens()
{
    std::vector<Frame> shots;
    for (const RecordScreen& s : kScreens)
        shots.push_back(s.draw());
    return shots;
}

// ---- the older save's screen

// Its lines, top to bottom: which screens are this save's and which the
// files'; the files against this save's date (none of their plays went past
// it, or one did); if the latest save is of this game; if it is of a new
// game; the advice.
static const char* const kSources[] = {
    "記録画面（大会記録・区間記録・過去20回優勝校など。歴代全優勝校のほか）と選手画面・学校画面は、",
    "このセーブの時のものです。年表・選手年表・歴代全優勝校・監督実績・過去天候確認・卒業生表示・前回大会と、",
    "レース中の大会記録・区間記録は、記録のファイルから読むため、最後のセーブの時のものです。",
};
static const char* const kCalendar[2][3] = {
    {
        "最後のセーブまでのプレイはどれもこのセーブの日付より先に進んでおらず、これらにその後の日付の分はありません。",
        "このプレイをセーブすると（終了時と4月5日の自動セーブも）、これらの後にこのプレイの分が続きます。",
        "二度入った時期は、過去天候確認では先に入った方の天候を、卒業生表示では後に入った方の卒業生を表示します。",
    },
    {
        "最後のセーブまでのプレイにはこのセーブの日付より後まで進んだものがあり、これらにはその分も入っています。",
        "このプレイをセーブすると（終了時と4月5日の自動セーブも）、年表から卒業生表示までに同じ時期が二度入ります。",
        "二度入った時期は、過去天候確認では先に入った方の天候を、卒業生表示では後に入った方の卒業生を表示します。",
    },
};
static const char* const kSameGame[2][2] = {
    {
        "最後のセーブが同じゲームなら、これらはこのゲームの記録です。前回大会とレース中の記録は大会ごとに最後に行われた",
        "回のもので、このセーブより前の日付を別にプレイした回のこともあります。",
    },
    {
        "最後のセーブが同じゲームなら、これらはこのゲームの記録です。前回大会とレース中の記録は大会ごとに最後に行われた",
        "回のもので、このセーブより後の日付の回のこともあります。",
    },
};
static const char* const kNewGame[] = {
    "最後のセーブが新規スタートした別のゲームなら、年表から卒業生表示まではそのゲームのもので、このゲームの分は",
    "もう戻りません（歴代全優勝校はそのゲームの優勝校だけ、過去20回優勝校はこのゲームのまま）。前回大会とレース中の",
    "記録は、そのゲームで行われた大会のほかはこのゲームのものです。",
};

// What the screen says of the screens: the part of its first sentence
// (this save's) and of its second (the files').
static std::string said_of_this_save()
{
    const std::string both = std::string(kSources[0]) + kSources[1];
    return both.substr(0, both.find("このセーブの時のものです。"));
}

static std::string said_of_the_files()
{
    const std::string all = std::string(kSources[0]) + kSources[1] + kSources[2];
    return all.substr(all.find("このセーブの時のものです。"));
}

// The length of the CP932 character at text[at].
static size_t char_length(const std::string& text, size_t at)
{
    const unsigned char c = (unsigned char)text[at];
    return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc) ? 2 : 1;
}

// 1 when text names the screen as an item of its list: between two of the
// list's marks, not as one left out ("…のほか") nor inside a longer name
// (選手年表 holds 年表). The race view's records are not the 記録画面's.
static bool names(std::string text, const char* name)
{
    const std::string live = "レース中の大会記録・区間記録", n = name;
    for (size_t at; (at = text.find(live)) != std::string::npos;)
        text.erase(at, live.size());
    std::string before;
    for (size_t at = 0; at < text.size(); at += char_length(text, at)) {
        if (text.compare(at, n.size(), n) == 0) {
            const size_t end = at + n.size();
            const std::string after = text.substr(end, 2);
            const bool opens =
                before.empty() || before == "（" || before == "、" || before == "・" || before == "。" || before == "と";
            const bool closes = after == "・" || after == "、" || after == "）" || after == "と" || after == "は" ||
                                text.compare(end, 4, "など") == 0;
            if (opens && closes)
                return true;
        }
        before = text.substr(at, char_length(text, at));
    }
    return false;
}

// A continued through the real load, このまま続ける taken: the screen was
// shown, with the files against the save's date as later says.
static void continue_older(const char* copy, int later)
{
    link_save_set(copy, ".");
    new_run();
    char err[128];
    CHECK_EQ(headless_load_script_text("wait 1000\nclick 150 538\nwait 300\n", "older", err, sizeof err), 0);
    game_mode = GAME_MODE_NONE;
    load_game();
    CHECK_EQ(load_failed, 0);
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_OTHER_SAVE);
    CHECK(game_mode != GAME_MODE_QUIT);
    struct Line {
        int y;
        const char* text;
    };
    const Line lines[] = {
        {205, kSources[0]},        {225, kSources[1]},        {245, kSources[2]},
        {275, kCalendar[later][0]}, {295, kCalendar[later][1]}, {315, kCalendar[later][2]},
        {345, kSameGame[later][0]}, {365, kSameGame[later][1]},
        {395, kNewGame[0]},         {415, kNewGame[1]},         {435, kNewGame[2]},
        {465, "最後のセーブのsaveフォルダを別に残してあれば、「セーブせずに終了」で終え、それを戻してつづきから始められます。"},
        {485, "セーブデータを記録と一緒に残すには、ゲームのフォルダごとコピーしてください。"},
    };
    for (const Line& l : lines)
        if (!shows(100, l.y, l.text, kTextGrey)) {
            std::fprintf(stderr, "not on the screen at y %d: %s\n", l.y, l.text);
            CHECK(false);
        }
    CHECK(shows(100, 150, "記録のファイルは、最後のセーブの時の内容です", kTextRed));
    CHECK(shows(100, 530, "このまま続ける", kTextGreen));
    CHECK(shows(100, 570, "セーブせずに終了", kTextGreen));
    game_mode = GAME_MODE_PLAYING;
}

// Each record screen after the continue against itself at the save loaded
// and at the latest save: drawn as at the one, not as at the other, and
// named where the screen says so.
static void check_screens_said(const std::vector<Frame>& at_save, const std::vector<Frame>& at_latest, const char* which)
{
    const std::vector<Frame> now = draw_screens();
    for (int i = 0; i < kScreenCount; ++i) {
        const char* name = kScreens[i].name;
        const bool as_save = now[i] == at_save[i], as_latest = now[i] == at_latest[i];
        const bool said_save = names(said_of_this_save(), name), said_files = names(said_of_the_files(), name);
        if (as_save == as_latest || as_save != said_save || as_latest != said_files)
            std::fprintf(stderr, "%s, %s: drawn as at the save %d, as at the latest save %d; said of this save %d, of the files %d\n",
                         which, name, as_save, as_latest, said_save, said_files);
        CHECK(as_save != as_latest);
        CHECK_EQ(said_save, as_save);
        CHECK_EQ(said_files, as_latest);
    }
}

static bool in_lines(const char* const* lines, int count, const char* name)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += lines[i];
    return text.find(name) != std::string::npos;
}

// A of April 15 of the third year, its records the save's, saved by saving
// on a history of its own.
static void save_a(void (*saving)())
{
    clear_histories();
    current_year = 3;
    current_month = 4;
    current_day = 15;
    world_records_of(0);
    fresh_save(saving);
}

static void test_same_game()
{
    save_a(save);
    const std::vector<std::string> at_a = contents();
    const std::vector<Frame> shots_a = draw_screens();
    link_save_set(".", "copy_a");

    // L: May's turn in 小暑 強風, saved (A's set stays on disk: the world of
    // L is never read back).
    world_records_of(1);
    play_turn(5, "L's race", 1, 3);
    light_save();
    const std::vector<std::string> at_l = contents();
    const std::vector<Frame> shots_l = draw_screens();

    // A continued: L went past A's date (May 15 is on 過去天候確認).
    continue_older("copy_a", 1);
    CHECK(contents() == at_l);
    CHECK(read_text(PREVIOUS_RACE) == "L's race");
    check_screens_said(shots_a, shots_l, "the same game");

    // A's May played in 小暑 中風 and saved: May twice in every appended
    // history, each named where the screen says that saving puts a time in
    // twice; the previous race is A's alone.
    play_turn(5, "A's race", 1, 2);
    light_save();
    int i = 0;
    for (const Appended& a : appended()) {
        const std::string& before = at_a[i];
        const std::string may = at_l[i].substr(before.size());
        // The weather log's second May is of A's weather, the graduates'
        // of A's world.
        const std::string now = read_text(a.path.c_str());
        const bool twice = !may.empty() && now.size() == before.size() + 2 * may.size() &&
                           now.compare(0, before.size() + may.size(), before + may) == 0 &&
                           (a.path == WEATHER_LOG_FILE || a.path == GRADUATES_FILE || now == before + may + may);
        if (!twice)
            std::fprintf(stderr, "%s: May twice %d\n", a.path.c_str(), twice);
        CHECK(twice);
        ++i;
    }
    CHECK(read_text(PREVIOUS_RACE) == "A's race");
    CHECK(in_lines(kCalendar[1], 2, "終了時と4月5日の自動セーブ"));
    CHECK(in_lines(kCalendar[1], 2, "年表から卒業生表示までに同じ時期が二度入ります"));
    // 過去天候確認 of the date held twice shows the weather first put in,
    // L's, as the screen says.
    run_screen(show_past_weather, MAY_15);
    CHECK(shows(0, 30, "3年5月15日", kTextGrey));
    CHECK(shows(180, 30, "強風", kTextGrey));
    CHECK(in_lines(kCalendar[1] + 2, 1, "先に入った方の天候"));
    // 卒業生表示 of the year held twice shows the graduates last put in,
    // A's play's, as the screen says.
    graduates_screen();
    CHECK(shows(112, 128, "A9", kTextGrey));
    CHECK(!shows(112, 128, "L9", kTextGrey));
    CHECK(in_lines(kCalendar[1] + 2, 1, "卒業生表示では後に入った方の卒業生"));
}

// A checkpoint C of July, saved beyond A; A continued and its May saved over
// C's history. C continued: nothing in the files is of its date or later,
// and the screen says so, not that later races are there.
static void test_later_checkpoint()
{
    save_a(save);
    link_save_set(".", "copy_a");
    play_turn(5, "C's May race", 1, 3);
    play_turn(6, "C's June race", 1, 1);
    current_month = 7;
    current_day = 15;
    save();
    link_save_set(".", "copy_c");

    continue_older("copy_a", 1);
    play_turn(5, "A's May race", 1, 2);
    light_save();

    continue_older("copy_c", 0);
    CHECK_EQ(current_month, 7);
    // The race file is of May, before C's date; C's own date shows nothing
    // on 過去天候確認; the May held twice shows C's play's, the first.
    CHECK(read_text(PREVIOUS_RACE) == "A's May race");
    run_screen(show_past_weather, JULY_15);
    CHECK(!shows(0, 30, "3年7月15日", kTextGrey));
    run_screen(show_past_weather, MAY_15);
    CHECK(shows(180, 30, "強風", kTextGrey));
    CHECK(!in_lines(kSameGame[0], 2, "後の日付"));
    CHECK(in_lines(kSameGame[0], 2, "このセーブより前の日付を別にプレイした回"));
    fs::remove_all("copy_c");
}

static void test_new_game_latest()
{
    // A's game, saved in July with its June race; a new game over it with
    // other records in its world, its May played (no race run) and saved.
    save_a(light_save);
    play_turn(6, "A's game's race");
    current_month = 7;
    save();
    const std::vector<Frame> shots_a = draw_screens();
    link_save_set(".", "copy_a");
    CHECK_EQ(empty_history_files(), 0);
    world_records_of(1);
    current_month = 4;
    chronicle_entry(CHRONICLE_COACH_CAREER, "%s", "新しいゲームの監督就任");
    play_turn(5, nullptr);
    light_save();
    const std::vector<Frame> shots_new = draw_screens();

    continue_older("copy_a", 0);
    // The appended histories are the new game's, and the screen says that
    // A's are gone: 歴代全優勝校 lists the new game's winner alone, while
    // 過去20回優勝校 is A's world's.
    CHECK(in_lines(kNewGame, 2, "そのゲームのもので、") && in_lines(kNewGame, 2, "このゲームの分はもう戻りません"));
    check_screens_said(shots_a, shots_new, "a new game");
    CHECK(in_lines(kNewGame, 2, "歴代全優勝校はそのゲームの優勝校だけ、過去20回優勝校はこのゲームのまま"));
    CHECK(read_text(PREVIOUS_RACE) == "A's game's race");
    CHECK(in_lines(kNewGame, 3, "前回大会とレース中の記録は、そのゲームで行われた大会のほかはこのゲームのもの"));
}

int main()
{
    if (!enter_journal_runtime())
        return 1;
    fs::create_directories("data/kako/ekiden10");
    university_runners[0].grade = 4;  // a graduate at each rollover's write
    test_same_game();
    fs::remove_all("copy_a");
    test_later_checkpoint();
    fs::remove_all("copy_a");
    test_new_game_latest();
    fs::remove_all("copy_a");
    DxLib_End();
    return check_summary();
}
