// Every runner's yearbook kept (選手年表記録設定), written with a save on
// disk so that the history's log keeps what changes, on a whole new world in
// a scratch folder on holiday: the year rollover of March 25, whose new
// first-years' yearbooks (some 9,100, each holding an entry) are emptied or
// replaced, and a turn without event that writes every runner's yearbook
// (December 5). Each round follows a save of its own (its log's part), everything written
// on disk first; medians of ROUNDS. bench/journal_side_by_side.sh builds
// this file against each build's own libraries, so it uses only what every
// build with the log has.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "bench/bench.h"
#include "core/chronicle.h"
#include "season/rollover.h"
#include "season/turn.h"
#include "tests/season_fixture.h"
#include "tests/undo_log_fixture.h"

enum { ROUNDS = 3 };

static void yearbook_entry(const char* path)
{
    FILE* f = chronicle_open(path);
    chronicle_first(f, "椿ヶ丘高校 2年生");
    chronicle_more(f, "基本走力C");
    chronicle_end(f);
}

// Every runner's yearbook with an entry, then the log's part of a save (the
// world's tables play no part in what is timed), all on disk.
static void lay_and_save()
{
    char path[CHRONICLE_PATH_LEN];
    for (int i = 0; i < UNIV_RUNNERS + HS_RUNNERS; ++i) {
        if (i < UNIV_RUNNERS)
            yearbook_university_runner_path(path, i);
        else
            yearbook_high_school_runner_path(path, i - UNIV_RUNNERS);
        yearbook_entry(path);
    }
    light_save();
    // On disk: the scratch folder's file system alone is synced.
    const int fd = open(".", O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        (void)syncfs(fd);
        close(fd);
    }
}

int main()
{
    std::string root = enter_season_world(4242);
    start_holiday(98, 1);  // never ends during the bench
    yearbook_all = 1;
    int failed = 0;
    double rollover[ROUNDS], turn[ROUNDS];
    for (int r = 0; r < ROUNDS; ++r) {
        current_year = 1 + r, current_month = 3, current_day = 25;
        lay_and_save();
        game_mode = GAME_MODE_ADVANCE;
        const double t0 = bench_now_ms();
        run_year_rollover();
        rollover[r] = bench_now_ms() - t0;
        failed |= game_mode != GAME_MODE_ADVANCE;
    }
    for (int r = 0; r < ROUNDS; ++r) {
        current_year = 2, current_month = 12, current_day = 5;
        lay_and_save();
        game_mode = GAME_MODE_ADVANCE;
        const double t0 = bench_now_ms();
        advance_turn();
        turn[r] = bench_now_ms() - t0;
        failed |= turn_halted();
    }
    yearbook_all = 0;
    for (double* v : {rollover, turn})
        for (int i = 0; i < ROUNDS; ++i)
            for (int j = i + 1; j < ROUNDS; ++j)
                if (v[j] < v[i]) {
                    const double t = v[i];
                    v[i] = v[j];
                    v[j] = t;
                }
    if (failed) {
        std::printf("a rollover or a turn failed\n");
        leave_season_world(root);
        return 1;
    }
    std::printf("rollover, every runner's yearbook kept, after a save: median %.0f ms (%.0f-%.0f)\n",
                rollover[ROUNDS / 2], rollover[0], rollover[ROUNDS - 1]);
    std::printf("turn writing every runner's yearbook, after a save: median %.0f ms (%.0f-%.0f)\n", turn[ROUNDS / 2],
                turn[0], turn[ROUNDS - 1]);
    std::fflush(stdout);  // the scratch folder's removal may take long
    leave_season_world(root);
    return check_summary() == 0 ? 0 : 1;
}
