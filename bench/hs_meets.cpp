// The high-school track meets on a seeded new world in holiday mode: the
// 5000 m time trial's whole driver without files (the player's school left
// out, so no yearbook is written): times, the ranking of the 26,115 runners,
// places, fatigue, bests and records; then the national 5000 m of August 5
// with its fame table, yearbooks and the 1741 school chronicles, shown apart.
#include <cstdio>

#include "bench/bench.h"
#include "meets/hs_meets.h"
#include "season/turn.h"
#include "tests/season_fixture.h"

static int fatigue0[HS_RUNNERS];

// The entries of the date from the same fatigue every run.
static void enter_meet(int month, int day)
{
    for (int p = 0; p < HS_RUNNERS; ++p)
        high_school_runners[p].fatigue = fatigue0[p];
    current_month = month;
    current_day = day;
    clear_turn_flags();
    game_mode = GAME_MODE_ADVANCE;
    hs_5000m_entry_loop();
}

int main()
{
    std::string root = enter_season_world(5252);
    start_holiday(2, 4);
    for (int p = 0; p < HS_RUNNERS; ++p)
        fatigue0[p] = high_school_runners[p].fatigue;
    int player = player_high_school;
    player_high_school = -1;

    int entrants = 0;
    double trial = bench_median_of(21, [&](int) {
        enter_meet(4, 15);
        entrants = 0;
        for (const HighSchoolRunner& r : high_school_runners)
            entrants += r.meet5000_entry == 1;
        double a = bench_now_ms();
        run_hs_5000m_meet();
        return bench_now_ms() - a;
    });
    std::printf("high-school 5000 m time trial, %d entrants of 26115, no files: median %.2f ms (goal: under 20 ms)\n",
                entrants, trial);

    player_high_school = player;
    enter_meet(8, 5);
    double a = bench_now_ms();
    run_hs_5000m_meet();
    double national = bench_now_ms() - a;
    std::printf("national 5000 m with fame, yearbooks and 1741 school chronicles (file I/O included): %.1f ms\n",
                national);
    leave_season_world(root);
    return game_mode == GAME_MODE_QUIT ? 1 : 0;
}
