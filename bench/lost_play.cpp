// The cut of a lost play's records that every load runs, in a scratch
// runtime folder on a save of October 5 of year 2 (the ekiden not run):
// with the yearbooks of the player's runners only (40 university and a few
// high-school files; the others missing) and with every runner's yearbook
// (27,715 files), each ending in the entry of the save's date with nothing
// to cut, and once with a lost race block at every file's end.
#include <cstdio>

#include "bench/bench.h"
#include "core/chronicle.h"
#include "core/world.h"
#include "season/calendar.h"
#include "season/lost_play.h"
#include "tests/new_game_fixture.h"

static void yearbook_entry(const char* path, int race)
{
    FILE* f = chronicle_open(path);
    chronicle_first(f, "椿ヶ丘大学 1年生");
    chronicle_more(f, "基本走力C");
    chronicle_more(f, "best5千 14分00秒");
    chronicle_end(f);
    if (race) {
        f = chronicle_open(path);
        chronicle_more(f, "★★★");
        chronicle_more(f, "10月駅伝 1区 3位");
        chronicle_end(f);
    }
}

static void lay_yearbooks(int univ, int hs, int race)
{
    char path[CHRONICLE_PATH_LEN];
    for (int i = 0; i < univ; ++i) {
        yearbook_university_runner_path(path, i);
        yearbook_entry(path, race);
    }
    for (int i = 0; i < hs; ++i) {
        yearbook_high_school_runner_path(path, i);
        yearbook_entry(path, race);
    }
}

static void time_cut(const char* what)
{
    double ms = bench_median_ms(5, [](int) { cut_lost_play_files(); });
    std::printf("%-44s %8.1f ms\n", what, ms);
}

int main()
{
    enter_scratch_runtime();
    current_year = 2;
    current_month = 10;
    current_day = 5;
    time_cut("no history files");
    lay_yearbooks(40, 15, 0);
    time_cut("player's yearbooks (55 files)");
    lay_yearbooks(UNIV_RUNNERS, HS_RUNNERS, 0);
    time_cut("every runner's yearbook (27,715 files)");
    lay_yearbooks(UNIV_RUNNERS, HS_RUNNERS, 1);
    double t0 = bench_now_ms();
    cut_lost_play_files();
    std::printf("%-44s %8.1f ms\n", "every yearbook with a lost block cut", bench_now_ms() - t0);
    return 0;
}
