// The after-race sequence of the three university ekidens on hand-laid races
// (New Year 20 teams x 10 legs, November 15 x 8, October 10 x 6) in a scratch
// runtime folder: the bytes each race writes per file, the whole sequence's
// time and the time of its file steps alone, and the compact and full
// snapshot forms.
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "bench/bench.h"
#include "core/chronicle.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"
#include "tests/univ_race_fixture.h"

// Runs each race shape once per snapshot form and prints what the after-race sequence costs. For
// each race the fixture lays the result, the whole sequence is timed in one go, and the sizes of
// the files it left are read from disk. Only then are its parts run again on the same race and
// timed apart, so their extra writes don't reach the byte figures. A file that can't be examined
// counts as 0 bytes, so one not yet written adds nothing to a sum.
static long long size_of(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long long)st.st_size : 0;
}

// Bytes of every chronicle and of the runner yearbooks of the race.
static long long chronicle_bytes()
{
    // Sums all university runners, not just those who raced, so the difference of two calls
    // catches whichever yearbooks grew.
    long long n = size_of(CHRONICLE_EKIDEN) + size_of(CHRONICLE_COACH_CAREER);
    char path[CHRONICLE_PATH_LEN];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        chronicle_university_path(path, u);
        n += size_of(path);
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        yearbook_university_runner_path(path, i);
        n += size_of(path);
    }
    return n;
}

struct RaceShape {
    UnivRaceIndex index;
    const char* name;
    int teams, legs;
};

int main()
{
    std::string root = enter_scratch_runtime();
    SetGraphMode(1024, 768, 16);
    DxLib_Init();
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    lay_down_world();
    player_university = 0;
    // At 0 this leaves out the mode that writes every runner's yearbook, which would swell both
    // the byte and the time figures.
    yearbook_all = 0;
    const RaceShape shapes[3] = {
        {UNIV_RACE_NEW_YEAR, "New Year", 20, 10},
        {UNIV_RACE_NOVEMBER, "November", 15, 8},
        {UNIV_RACE_OCTOBER, "October", 10, 6},
    };
    // Indexed by the form flag: [1] sums the compact pass, [0] the full one.
    long long season[2] = {0, 0};
    for (int compact = 1; compact >= 0; --compact) {
        compact_race_snapshot = compact;
        std::printf("-- snapshot form: %s\n", compact ? "compact" : "full");
        for (const RaceShape& shape : shapes) {
            const UnivRaceDesc& race = univ_races[shape.index];
            write_fixture_fame_table(race);
            // Taken afresh for each race, since the repeated chronicle and yearbook writes further
            // down lengthen these files after the previous race was counted.
            long long before = chronicle_bytes();
            run_fixture_race_of(race, shape.teams, shape.legs);
            double t0 = bench_now_ms();
            CHECK_EQ(run_univ_after_race(race), 1);
            double whole = bench_now_ms() - t0;

            const UnivSnapshotFile& snap = *univ_snapshot_file(race.race_code);
            // Four files count at their whole size; the winners' file counts only as the one
            // record it gains. The comparison file is left out of the sum and printed separately,
            // as a cost per record write.
            long long files = size_of(race.comparison_last_file) + size_of(race.analysis_file) +
                              size_of(race.analysis_extra_file) + size_of(snap.path) + sizeof(WinnerRecord);
            long long texts = chronicle_bytes() - before;
            season[compact] += files;
            std::printf("%s ekiden: hikakukiroku_last.dat %lld, eikyou.dat %lld, eikyou2.dat %lld, last.dat %lld, "
                        "rekidaiyuushou.dat +25: %lld bytes; chronicles and yearbooks +%lld; hikakukiroku.dat "
                        "%lld a record write\n",
                        shape.name, size_of(race.comparison_last_file), size_of(race.analysis_file),
                        size_of(race.analysis_extra_file), size_of(snap.path), files, texts,
                        size_of(race.comparison_file));

            // The steps apart: the files, the chronicles (many small
            // appends), the yearbooks, and the steps without any file.
            double t1 = bench_now_ms();
            // One pass, not a median. The snapshot is written before it is read, so the read meets
            // the form chosen for this pass.
            write_race_analysis(race);
            write_last_race_snapshot(snap);
            read_univ_snapshot(snap);
            restore_record_comparison(race.comparison_last_file);
            double files_ms = bench_now_ms() - t1;
            double chron = bench_median_ms(3, [&](int) { write_univ_race_chronicles(race); });
            double books = bench_median_ms(3, [&](int) { write_univ_race_yearbooks(race); });
            // Each repeat works on the state the last one left, so history shifts and fatigue is
            // added again; only the time is used.
            double steps = bench_median_ms(5, [&](int) {
                enter_univ_race_history(race, HISTORY_SHIFT);
                rank_univ_teams(race.entry_flag);
                enter_univ_race_history(race, HISTORY_ENTER);
                record_univ_race_record();
                update_univ_ekiden_summary(race);
                add_race_fatigue(race);
                set_new_year_seeds(race);
                set_univ_target_places(race);
                read_univ_race_fame_table(race);
                award_univ_race_fame(race);
                build_univ_position_tables();
            });
            std::printf("%s ekiden: sequence %.1f ms; files %.1f ms, chronicles %.1f ms, yearbooks %.1f ms; "
                        "steps without files %.1f ms (goal: under 20 ms)\n",
                        shape.name, whole, files_ms, chron, books, steps);
        }
    }
    std::printf("a season's three ekidens write %lld bytes compact, %lld full\n", season[1], season[0]);
    DxLib_End();
    leave_scratch_runtime(root);
    return check_summary() == 0 ? 0 : 1;
}
