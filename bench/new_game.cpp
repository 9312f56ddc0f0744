// The whole generation of a scripted hard start, phase by phase, in a scratch
// runtime folder (the history files of the real one are left alone). The
// waits for the player are not part of it.
#include <cstdio>

#include "bench/bench.h"

#include "core/world.h"
#include "menu/freshmen.h"
#include "menu/history_files.h"
#include "menu/new_game_inputs.h"
#include "menu/new_game_opening.h"
#include "menu/new_game_script.h"
#include "menu/new_game_world.h"
#include "platform/platform.h"
#include "tests/new_game_fixture.h"

// One new game, phase by phase; 1 when it completed.
static int run_once(const char *label)
{
    double t[8];
    int ok = 1;
    t[0] = bench_now_ms();
    ok &= check_new_game_inputs();
    new_game_reset_phase();
    t[1] = bench_now_ms();
    empty_history_files();
    t[2] = bench_now_ms();
    new_game_names_phase();
    ok &= new_game_values_phase();
    t[3] = bench_now_ms();
    new_game_create_univ_phase();
    double fresh = bench_now_ms();
    ok &= assign_univ_freshmen();
    double univ_fresh = bench_now_ms() - fresh;
    new_game_create_hs_phase();
    t[4] = bench_now_ms() - univ_fresh;
    ok &= assign_hs_freshmen();
    set_opening_state();
    t[5] = bench_now_ms();
    StartChoices hard = {0, 0, 3, 100, 0};
    ok &= apply_start_choices(&hard);
    t[6] = bench_now_ms();
    ok &= finish_new_world(0);
    t[7] = bench_now_ms();

    std::printf("new game, hard start, %s (%s)\n", label, ok ? "complete" : "FAILED");
    std::printf("  input check, reset, facilities   %8.1f ms\n", t[1] - t[0]);
    std::printf("  emptying %d history files     %8.1f ms\n", (int)HISTORY_FILES_EMPTIED, t[2] - t[1]);
    std::printf("  names, slots, values, records    %8.1f ms\n", t[3] - t[2]);
    std::printf("  creation of 27,715 runners       %8.1f ms\n", t[4] - t[3]);
    std::printf("  freshman assignment              %8.1f ms\n", t[5] - t[4]);
    std::printf("  pre-growth and ratings           %8.1f ms\n", t[6] - t[5]);
    std::printf("  traits, ranking, chronicles      %8.1f ms\n", t[7] - t[6]);
    std::printf("  total                            %8.1f ms\n", t[7] - t[0]);
    return ok;
}

int main()
{
    std::string root = enter_scratch_runtime();
    platform_seed_rand(1);
    // The first run also pays for the first touch of the world tables
    // (about 700 MB of runner and school records); the second is what a
    // machine whose tables are already in memory spends.
    int ok = run_once("first in this process");
    ok &= run_once("tables already touched");
    leave_scratch_runtime(root);
    return ok ? 0 : 1;
}
