// The race information screens on the small hand-made November race of the
// live-view tests: the leg-entry rows and keys, the standings rows at the
// clocks that matter, the time analysis on byte-exact analysis files, the
// graphs' figures, the instruction summary, and the loops driven by scripted
// input on the headless backend.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/tables.h"
#include "platform/headless.h"
#include "race_info/info_rows.h"
#include "race_info/race_info.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/race_view_fixture.h"

namespace fs = std::filesystem;

static void load_script(const char* text)
{
    char error[256];
    CHECK_EQ(headless_load_script_text(text, "test", error, sizeof error), 0);
}

static int pool(int u, int slot)
{
    return slot * NUM_UNIVERSITIES + u;
}

// ---- leg entries

static void test_univ_leg_entry_rows()
{
    make_race_fixture();
    const UnivRaceDesc& nov = univ_races[UNIV_RACE_NOVEMBER];
    int rows[UNIV_ENTRY_MAX_ROWS];
    // Key 0: university number order.
    CHECK_EQ(univ_leg_entry_rows(nov, university_runners, 1, 0, rows, UNIV_ENTRY_MAX_ROWS), FX_TEAMS);
    for (int r = 0; r < FX_TEAMS; ++r)
        CHECK_EQ(rows[r], pool(FX_FIRST + r, 10));
    // Key 1 with equal bests keeps pool order; a faster one moves up.
    university_runners[pool(9, 10)].best_5000 = 800;
    CHECK_EQ(univ_leg_entry_rows(nov, university_runners, 1, 1, rows, UNIV_ENTRY_MAX_ROWS), FX_TEAMS);
    CHECK_EQ(rows[0], pool(9, 10));
    CHECK_EQ(rows[1], pool(1, 10));
    // No 10000 m best (59940) sorts last under key 2.
    university_runners[pool(2, 10)].best_10000 = 59940;
    univ_leg_entry_rows(nov, university_runners, 1, 2, rows, UNIV_ENTRY_MAX_ROWS);
    CHECK_EQ(rows[FX_TEAMS - 1], pool(2, 10));
    // An empty copy slot (grade 0) never counts, whatever its leg array says.
    university_runners[pool(20, 5)].grade = 0;
    university_runners[pool(20, 5)].november_leg[0] = 1;
    CHECK_EQ(univ_leg_entry_rows(nov, university_runners, 1, 0, rows, UNIV_ENTRY_MAX_ROWS), FX_TEAMS);
}

static void test_univ_leg_entries_screen()
{
    make_race_fixture();
    university_runners[pool(2, 10)].best_10000 = 59940;
    entry_table_leg = 1;
    entry_table_sort_key = 2;
    draw_november_ekiden_leg_entries();
    CHECK(fx_find("999分00秒") != nullptr);
    CHECK(fx_find(" 35") != nullptr);              // fatigue 60 less the November charge
    CHECK(fx_find(" 60") == nullptr);
    CHECK(fx_find("2区(21.3km)区間エントリー") != nullptr);
    const FxText* head = fx_find("1万best");
    CHECK(head && head->colour == view_green());   // sort headers stay green
    fx_texts.clear();
    draw_new_year_ekiden_leg_entries(1);             // before the race: stored fatigue (no New Year entrants here)
    CHECK(fx_find("走力") == nullptr && fx_find("スピ") == nullptr);
    ability_display_mode = 1;
    fx_texts.clear();
    draw_november_ekiden_leg_entries();
    CHECK(fx_find("走") != nullptr && fx_find("離") != nullptr);
    // Replays show the copies' fatigue unchanged.
    std::memcpy(last_race_university_runners, university_runners, sizeof university_runners);
    std::memcpy(last_race_universities, universities, sizeof universities);
    last_race_leg_count = FX_LEGS;
    for (int k = 0; k < MAX_LEGS; ++k)
        last_race_leg_length[k] = course_leg_length[k];
    fx_texts.clear();
    draw_november_ekiden_replay_leg_entries();
    CHECK(fx_find(" 60") != nullptr && fx_find(" 35") == nullptr);

    // The loop: a leg left from a longer race becomes leg 1; keys wrap; the
    // sort header sets the key; E closes.
    entry_table_leg = 9;
    load_script("tap LEFT\nwait 50\ntap LEFT\nwait 50\nclick 270 130\nwait 50\ntap E\n");
    november_ekiden_leg_entries_loop();
    CHECK_EQ(entry_table_leg, 1);
    CHECK_EQ(entry_table_sort_key, 1);
    entry_table_leg = 2;
    load_script("tap RIGHT\nwait 50\nclick 20 35\n");
    october_ekiden_leg_entries_loop();
    CHECK_EQ(entry_table_leg, 0);
    game_mode = GAME_MODE_PLAYING;
}

int main()
{
    CHECK_EQ(open_game_screen(), 0);
    game_mode = GAME_MODE_PLAYING;
    test_univ_leg_entry_rows();
    test_univ_leg_entries_screen();
    return check_summary();
}
