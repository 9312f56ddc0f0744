// The turn advance on a whole new world in a scratch runtime folder: one
// turn without an event, then a year of turns in holiday mode with the
// events not in the game skipped (the finances and the rollover run); the
// autosave of April 5 is timed apart.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bench/bench.h"
#include "core/save_game.h"
#include "season/turn.h"
#include "tests/season_fixture.h"

// Bytes of every file under a folder of the runtime.
static long long folder_bytes(const char* dir)
{
    long long n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file(ec))
            n += (long long)e.file_size(ec);
    return n;
}

int main()
{
    std::string root = enter_season_world(4242);
    start_holiday(98, 1);   // never ends during the bench

    // One turn without an event (December 5), repeated on the same date.
    double plain = bench_median_ms(15, [](int) {
        current_year = 1, current_month = 12, current_day = 5;
        game_mode = GAME_MODE_ADVANCE;
        advance_turn();
    });
    std::printf("turn without event (holiday mode): median %.1f ms (goal: under 30 ms)\n", plain);
    // KORI_BENCH_ONLY=turn: that figure alone.
    if (const char* only = std::getenv("KORI_BENCH_ONLY"); only && std::strcmp(only, "turn") == 0) {
        leave_season_world(root);
        return check_summary() == 0 ? 0 : 1;
    }

    // A year from April 5: 35 turns (the annual finances of January 15
    // among them), then the turn of March 25 with the rollover and the
    // freshman lists. That last turn is played as year 0, so that its new
    // date, April 5 of year 1, takes no autosave: the autosave is timed alone.
    current_year = 1, current_month = 4, current_day = 5;
    double t0 = bench_now_ms(), slowest = 0;
    for (int i = 0; i < 35; ++i) {
        game_mode = GAME_MODE_ADVANCE;
        double s = bench_now_ms();
        advance_turn();
        slowest = std::max(slowest, bench_now_ms() - s);
    }
    double year35 = bench_now_ms() - t0;
    CHECK(current_month == 3 && current_day == 25);
    current_year = 0;
    game_mode = GAME_MODE_ADVANCE;
    double s = bench_now_ms();
    advance_turn();
    double last = bench_now_ms() - s;
    CHECK(current_year == 0 && current_month == 4 && current_day == 5);
    s = bench_now_ms();
    write_freshman_lists();
    double lists = bench_now_ms() - s;
    s = bench_now_ms();
    save_game();
    double save = bench_now_ms() - s;
    std::printf("35 turns April 5 .. March 15: %.0f ms (%.1f ms a turn, slowest %.1f ms)\n", year35, year35 / 35,
                slowest);
    std::printf("turn of March 25 (rollover and freshman lists, no autosave): %.0f ms; freshman lists alone: %.0f ms\n",
                last, lists);
    std::printf("year of 36 turns without the autosave: %.0f ms\n", year35 + last);
    // What the season's races left in the history files (the race files are
    // replaced by every edition, the chronicles and yearbooks grow).
    std::printf("history files after the season: data/kako %lld bytes, data/tenki %lld bytes\n",
                folder_bytes("data/kako"), folder_bytes("data/tenki"));
    // The autosave's disk time varies by far the most.
    std::printf("autosave of April 5, alone: %.0f ms\n", save);

    // The turn without event with a yearbook entry for every runner: last,
    // as its 27,715 files a turn keep the disk busy for a while after.
    yearbook_all = 1;
    double every = bench_median_ms(3, [](int) {
        current_year = 2, current_month = 12, current_day = 5;
        game_mode = GAME_MODE_ADVANCE;
        advance_turn();
    });
    yearbook_all = 0;
    std::printf("turn without event, yearbooks of every runner: median %.0f ms\n", every);

    leave_season_world(root);
    return check_summary() == 0 ? 0 : 1;
}
