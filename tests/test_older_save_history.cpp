// The older save's screen says what the player then meets in each history,
// checked against what the files hold. Save A; a play on to save L; A put
// back and continued: every history the game appends to (the chronicles,
// the runner yearbooks, the winners lists, the coach's career, the weather
// log, the graduates) holds L's months, and once A's play of the same months
// is saved (the MENU's 終了 or April 5's autosave), holds them twice; the
// previous-race files hold the last race of each kind. When the latest save
// is of a new game, the appended histories are that game's alone, while the
// previous-race files it has not run again are still A's game's. The screen
// names each of them where it tells what happens to it.
#include <cstdio>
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
#include "platform/headless.h"
#include "platform/platform.h"
#include "race/univ_history.h"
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

// One turn's writes, through the game's writers, on the game's date: an
// entry in every appended history and the previous-race file written whole.
static void play_turn(int month, const char* race)
{
    current_month = month;
    current_day = 15;
    for (const Appended& a : appended())
        if (a.path != WINNERS && a.path != WEATHER_LOG_FILE && a.path != GRADUATES_FILE)
            chronicle_entry(a.path.c_str(), "%d月の記録", month);
    const char winner[NAME_LEN] = "大学";
    CHECK_EQ(append_winner(WINNERS, winner, 3600.0 + month), 0);
    CHECK_EQ(append_weather_log(), 0);
    CHECK_EQ(append_graduates(GRADUATES_FILE), 1);
    write_whole(PREVIOUS_RACE, race);
}

// The lines of the screen: at y 355, 375, 395 what saving this play does on
// a latest save of the same game; at 420, 440, 460 on one of a new game, and
// in either case.
static const char* const kLines[] = {
    "最後のセーブが同じゲームなら、年表・選手年表・歴代優勝・監督実績・天候の記録・卒業生と、",
    "前回大会・レース中の大会記録・区間記録には、このセーブより後の大会の結果も入っています。",
    "このプレイをセーブすると（終了時と4月5日の自動セーブも）、年表から卒業生までに同じ時期が二度入ります。",
    "最後のセーブが新規スタートした別のゲームなら、年表から卒業生まではそのゲームのもので、このゲームの分は",
    "もう戻りません。前回大会とレース中の記録は、そのゲームで行われた大会のほかはこのゲームのものです。",
    "記録画面の大会記録・区間記録は、どちらの場合もこのセーブの時のものです。",
};

// A continued through the real load, このまま続ける taken: the screen was shown.
static void continue_older()
{
    link_save_set("copy_a", ".");
    new_run();
    char err[128];
    CHECK_EQ(headless_load_script_text("wait 1000\nclick 150 538\nwait 300\n", "older", err, sizeof err), 0);
    game_mode = GAME_MODE_NONE;
    load_game();
    CHECK_EQ(load_failed, 0);
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_OTHER_SAVE);
    CHECK(game_mode != GAME_MODE_QUIT);
    for (int i = 0; i < (int)(sizeof kLines / sizeof kLines[0]); ++i)
        if (!shows(100, i < 3 ? 355 + 20 * i : 420 + 20 * (i - 3), kLines[i], kTextGrey)) {
            std::fprintf(stderr, "line %d is not on the screen\n", i);
            CHECK(false);
        }
    CHECK(shows(100, 485, "最後のセーブのsaveフォルダを別に残してあれば、「セーブせずに終了」で終え、それを戻してつづきから始められます。",
                kTextGrey));
    CHECK(shows(100, 505, "セーブデータを記録と一緒に残すには、ゲームのフォルダごとコピーしてください。", kTextGrey));
}

static bool in_lines(int first, int count, const char* name)
{
    std::string text;
    for (int i = first; i < first + count; ++i)
        text += kLines[i];
    return text.find(name) != std::string::npos;
}

static void test_same_game()
{
    fresh_save(save);
    current_month = 4;
    const std::vector<std::string> at_a = contents();
    link_save_set(".", "copy_a");

    // L: May's turn, saved (A's set stays on disk: it is the same world).
    play_turn(5, "L's race");
    light_save();
    const std::vector<std::string> at_l = contents();

    continue_older();
    // The histories are L's: the month after A is in them already.
    CHECK(contents() == at_l);
    CHECK(read_text(PREVIOUS_RACE) == "L's race");

    // A's May played and saved: May twice in every appended history, each
    // named where the screen says that saving puts a time in twice; the
    // previous race is A's alone.
    play_turn(5, "A's race");
    light_save();
    int i = 0;
    for (const Appended& a : appended()) {
        const std::string& before = at_a[i];
        const std::string may = at_l[i].substr(before.size());
        const bool twice = !may.empty() && read_text(a.path.c_str()) == before + may + may;
        if (!twice || !in_lines(0, 1, a.shown_as))
            std::fprintf(stderr, "%s: May twice %d, named %d\n", a.path.c_str(), twice, in_lines(0, 1, a.shown_as));
        CHECK(twice);
        CHECK(in_lines(0, 1, a.shown_as));
        ++i;
    }
    CHECK(read_text(PREVIOUS_RACE) == "A's race");
    // The list runs from 年表 to 卒業生: those get May twice; 前回大会 is
    // told apart.
    CHECK(in_lines(2, 1, "終了時と4月5日の自動セーブ"));
    CHECK(in_lines(2, 1, "年表から卒業生までに同じ時期が二度入ります"));
    CHECK(in_lines(1, 1, "前回大会"));
}

static void test_new_game_latest()
{
    // A's game, saved with its race; a new game over it, saved before it runs
    // that race.
    fresh_save();
    play_turn(6, "A's game's race");
    save();
    link_save_set(".", "copy_a");
    CHECK_EQ(empty_history_files(), 0);
    current_month = 4;
    chronicle_entry(CHRONICLE_COACH_CAREER, "%s", "新しいゲームの監督就任");
    light_save();
    const std::vector<std::string> at_new = contents();

    continue_older();
    // The appended histories are the new game's (nothing of A's game: only
    // the new game's coach's career holds anything), and the screen says
    // that A's are gone; the previous race is A's game's, and the screen
    // says so.
    const std::vector<std::string> now = contents();
    CHECK(now == at_new);
    int i = 0;
    for (const Appended& a : appended())
        CHECK_EQ(now[i++].empty(), a.path != CHRONICLE_COACH_CAREER);
    CHECK(in_lines(3, 2, "そのゲームのもので、") && in_lines(3, 2, "このゲームの分はもう戻りません"));
    CHECK(read_text(PREVIOUS_RACE) == "A's game's race");
    CHECK(in_lines(3, 2, "前回大会とレース中の記録は、そのゲームで行われた大会のほかはこのゲームのもの"));
}

int main()
{
    if (!enter_journal_runtime())
        return 1;
    fs::create_directories("data/kako/ekiden10");
    university_runners[0].grade = 4;  // a graduate at each rollover's write
    test_same_game();
    fs::remove_all("copy_a");
    test_new_game_latest();
    fs::remove_all("copy_a");
    DxLib_End();
    return check_summary();
}
