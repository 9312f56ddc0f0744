// The after-race sequence on the headless screen in holiday mode: the yearbook
// progress with both holiday lines, ESC ending holiday mode while the later
// steps still run, and the message of a missing fame table with nothing of
// the race written. Shots go to KORI_BINARY_DIR/univ_history_shots/.
#include <cstdlib>
#include <string>

#include "core/chronicle.h"
#include "core/settings.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/temp_runtime.h"
#include "tests/univ_race_fixture.h"

static std::string g_shots;

static void load_script(const char* text)
{
    char error[128];
    CHECK(headless_load_script_text(text, "holiday", error, sizeof error) == 0);
}

// Lit pixels of the last frame drawn in a band of text starting at (x, y).
static int lit_in_band(int x, int y)
{
    int n = 0;
    for (int yy = y; yy < y + 16 && yy < SCREEN_H; ++yy)
        for (int xx = x; xx < x + 200 && xx < SCREEN_W; ++xx)
            n += (g_framebuffer[yy][xx] & 0xFFFFFF) != 0;
    return n;
}

static long file_size(const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return -1;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fclose(f);
    return n;
}

static void start_holiday_race(int year)
{
    run_fixture_race();
    current_year = year;
    holiday_active = 1;
    holiday_end_year = 9;
    holiday_end_month = 4;
    screen_state = SCREEN_HOLIDAY;
    game_mode = GAME_MODE_PLAYING;
}

int main()
{
    const char* bin = std::getenv("KORI_BINARY_DIR");
    g_shots = std::string(bin ? bin : ".") + "/univ_history_shots";
    CHECK_EQ(std::system(("mkdir -p " + g_shots).c_str()), 0);
    headless_set_shot_dir(g_shots.c_str());
    if (!enter_temp_runtime())
        return 1;
    CHECK_EQ(open_game_screen(), 0);
    lay_down_world();
    write_fixture_fame_table();
    player_university = 0;
    yearbook_all = 0;
    compact_race_snapshot = 1;
    const UnivRaceDesc& race = new_year_race();

    // The first yearbook line reaches the screen with both holiday lines;
    // the window goes at that flip and the sequence ends there.
    start_holiday_race(1);
    load_script("wait 3600000\n");
    headless_set_max_frames(1);
    CHECK_EQ(run_univ_after_race(race), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    headless_take_shot("yearbook_progress_holiday");
    CHECK(lit_in_band(400, 700) > 50);   // 選手用年表に書き込み中…
    CHECK(lit_in_band(140, 200) > 50);   // …までルンルン休暇中(ESCキーで中断)
    CHECK(lit_in_band(140, 240) > 50);   // 現在%d年%d月%d日
    CHECK(lit_in_band(100, 100) == 0);
    headless_set_max_frames(0);

    // ESC during the yearbooks: the message and a key, holiday mode ends with
    // the news screen next, and the fame and chronicles still follow.
    start_holiday_race(2);
    long chronicle = file_size(CHRONICLE_EKIDEN);
    int fame = universities[19].fame;
    long yearbook0 = file_size("data/tenki/n_s_univ0.dat");
    load_script("press ESC\nwait 20\nrelease ESC\nwait 20\ntap A\nwait 3600000\n");
    CHECK_EQ(run_univ_after_race(race), 1);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK(universities[19].fame > fame);
    CHECK(file_size(CHRONICLE_EKIDEN) > chronicle);
    CHECK_EQ(file_size("data/tenki/n_s_univ0.dat"), yearbook0 + 4 * 113);   // the yearbooks went on
    CHECK_EQ(file_size("data/tenki/n_s_univ360.dat"), 4 * 113);

    // No fame table: its message, a key, the end of the game; no result,
    // yearbook or winner of this race is written.
    start_holiday_race(3);
    std::rename(race.fame_file, "data/meisei/moved.txt");
    long winners = file_size(race.winners_file);
    long yearbook = file_size("data/tenki/n_s_univ0.dat");
    int place = universities[19].new_year_history.place_by_year[0];
    load_script("wait 20\ntap A\nwait 3600000\n");
    CHECK_EQ(run_univ_after_race(race), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    headless_take_shot("fame_table_missing");
    CHECK(lit_in_band(100, 100) > 50);   // ekiden01.txtの読み込みに失敗
    CHECK(lit_in_band(400, 700) == 0);
    CHECK_EQ(file_size(race.winners_file), winners);
    CHECK_EQ(file_size("data/tenki/n_s_univ0.dat"), yearbook);
    CHECK_EQ(universities[19].new_year_history.place_by_year[0], place);
    return check_summary();
}
