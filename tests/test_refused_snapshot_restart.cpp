// The previous October ekiden after its snapshot write was refused: the menu,
// the viewer and its overall summary show the same frames in the run where
// the write failed and in a new process that loads the save (the folder in
// the way gone by then), and they tell this year's record as missing rather
// than draw last year's race, or another play's race of this year, as it.
// The second process is this program run again with --after.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "core/save_game.h"
#include "core/save_ranges.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_race.h"
#include "records/previous_races.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/temp_runtime.h"
#include "tests/univ_field_fixture.h"

namespace fs = std::filesystem;

static const char* const kSnapshot = "data/kako/ekiden10/last.dat";
static const char* const kSnapshotTmp = "data/kako/ekiden10/last.dat.tmp";

// 前回大会 → 前回10月駅伝 → 全体概要表示, each frame shot into dir.
static void draw_previous_october(const std::string& dir)
{
    fs::create_directories(dir);
    headless_set_shot_dir(dir.c_str());
    char err[160];
    CHECK_EQ(headless_load_script_text("tap SPACE\nwait 300\nshot menu\n"
                                       "click 420 175\nwait 300\nshot viewer\n"
                                       "click 420 8\nwait 300\nshot summary\n",
                                       "previous", err, sizeof err),
             0);
    screen_state = SCREEN_PREVIOUS_RACE;
    last_race_menu_from_scouting = 0;
    game_mode = GAME_MODE_PLAYING;
    previous_race_menu_loop();
    game_mode = GAME_MODE_PLAYING;
}

// The second process: the save loaded into a fresh world, the same screens.
static int after_restart(const char* dir)
{
    if (open_game_screen() != 0)
        return 2;
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    draw_previous_october(dir);
    return check_summary();
}

// The October ekiden of the fixture field (ten teams, six legs) on 10/5.
static void run_october(uint64_t seed)
{
    char err[160];
    CHECK_EQ(headless_load_script_text("tap ENTER\nwait 300\ntap ENTER\nwait 100000000\n", "idle", err, sizeof err), 0);
    platform_seed_rand(seed);
    race_simulated = 0;
    university_event_done = 0;
    game_mode = GAME_MODE_PLAYING;
    run_october_ekiden();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(race_simulated, 1);
}

static void october_places(int* places)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        places[u] = universities[u].october_history.place_by_year[0];
}

// The year-2 race run with its snapshot refused, the screens drawn, the game
// saved, the folder removed, the screens drawn again by a new process.
static void check_refused_then_restart(const char* name, const char* self, uint64_t seed)
{
    std::fprintf(stderr, "case: %s\n", name);
    CHECK_EQ(mkdir(kSnapshotTmp, 0755), 0);
    const std::string before = read_text(kSnapshot);
    run_october(seed);
    CHECK(read_text(kSnapshot) == before);   // the write was refused

    const std::string run_dir = std::string("shots_") + name + "_run";
    const std::string restart_dir = std::string("shots_") + name + "_restart";
    draw_previous_october(run_dir);

    // This year's record is told missing: exactly the message frame.
    ClearDrawScreen();
    DrawStringToHandle(100, 100, "2年10月駅伝の記録はありません", GetColor(200, 200, 200), font_16);
    CHECK_EQ(headless_save_png("missing.png"), 0);
    CHECK(read_text(run_dir + "/viewer.png") == read_text("missing.png"));

    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    CHECK_EQ(rmdir(kSnapshotTmp), 0);
    // Spawned, not forked: the remover may still be at work after the save.
    char after[] = "--after";
    char* argv[] = {const_cast<char*>(self), after, const_cast<char*>(restart_dir.c_str()), nullptr};
    pid_t pid = -1;
    std::fflush(nullptr);
    CHECK_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, environ), 0);
    int status = -1;
    CHECK(pid > 0 && waitpid(pid, &status, 0) == pid);
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* shot : {"menu", "viewer", "summary"}) {
        const std::string a = read_text(run_dir + "/" + shot + ".png");
        CHECK(!a.empty());
        if (a != read_text(restart_dir + "/" + shot + ".png"))
            std::fprintf(stderr, "  %s differs after the restart\n", shot);
        CHECK(a == read_text(restart_dir + "/" + shot + ".png"));
    }
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--after") == 0)
        return after_restart(argv[2]);
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0 || !enter_temp_runtime() || open_game_screen() != 0)
        return 2;
    self[n] = 0;

    // Year 1's race stands in the snapshot; year 2 on the race's date.
    make_univ_race_fixture(41);
    current_month = 10;
    current_day = 5;
    enter_fixture_field(univ_races[UNIV_RACE_OCTOBER], 10, 6);
    compact_race_snapshot = 1;
    make_world_loadable();
    run_october(40);
    const std::string last_year = read_text(kSnapshot);
    CHECK(!last_year.empty());
    current_year = 2;
    check_refused_then_restart("last_year", self, 41);

    // Two plays of year 2 from the save just made: one writes its race and
    // is lost before its save, the other's write is refused.
    int other[NUM_UNIVERSITIES], ours[NUM_UNIVERSITIES];
    run_october(7);
    october_places(other);
    const std::string other_play = read_text(kSnapshot);
    CHECK(other_play.size() > 4 && other_play[0] == 2 && other_play.compare(1, 3, std::string(3, '\0')) == 0);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    check_refused_then_restart("other_play", self, 8);
    october_places(ours);
    CHECK(std::memcmp(other, ours, sizeof ours) != 0);
    return check_summary();
}
