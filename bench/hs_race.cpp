// The high-school relays on a seeded new world in holiday mode, over the
// shipped courses and fame tables: the national race's simulation (field,
// leg preparation, steps, leg results) and its whole driver in CPU time; the
// 47 prefecture qualifiers, the 11 regional meets and the spring ekiden's
// simulation. The history files are written again on their own afterwards,
// so their time and bytes are shown apart from the drivers'.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "bench/bench.h"
#include "core/file_io.h"
#include "entry/hs_entry.h"
#include "entry/hs_lineups.h"
#include "race/hs_race.h"
#include "race/univ_race.h"
#include "season/turn.h"
#include "tests/season_fixture.h"

static double cpu_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// The simulation alone (steps 8 and 9 without the screens): field, legs, leg results.
static double simulate(const HsRaceDesc& race, int area)
{
    hs_race = &race;
    hs_race_area = area;
    double a = bench_now_ms();
    build_hs_race_field();
    for (int k = 0; k < hs_race_team_count; ++k)
        high_schools[hs_race_school_ids[k]].race_team_time = 0.0;
    for (int l = 0; l < course_leg_count; ++l) {
        prepare_hs_race_leg(l);
        for (int s = 0; s < course_leg_length[l]; ++s)
            run_hs_race_step(l, s);
        record_hs_leg_results(l);
    }
    return bench_now_ms() - a;
}

// The files of the race just run, written again: CPU time and bytes.
static double rewrite_files(const HsRaceDesc& race, int area, long long* bytes)
{
    char path[256];
    double a = cpu_ms();
    std::snprintf(path, sizeof path, race.snapshot_file, area);
    write_hs_race_snapshot(path);
    std::snprintf(path, sizeof path, race.analysis_file, area);
    const FileBlock analysis = {race_analysis, sizeof race_analysis};
    write_file_blocks(path, &analysis, 1);
    std::snprintf(path, sizeof path, race.overview_file, area);
    write_race_overview(path);
    std::snprintf(path, sizeof path, race.top10_file, area);
    write_leg_top_ten_file(path);
    for (int k = 0; k < hs_race_team_count; ++k) {
        std::snprintf(path, sizeof path, race.summary_file, hs_race_school_ids[k]);
        write_school_race_summary(path, hs_race_school_ids[k]);
    }
    *bytes += HS_SNAPSHOT_SIZE + (long long)sizeof race_analysis + sizeof(RaceOverview) + sizeof(LegTopTenFile) +
              (long long)sizeof(SchoolRaceSummary) * hs_race_team_count + 2LL * 96697;
    return cpu_ms() - a;
}

int main(int argc, char** argv)
{
    // "national": the national race alone (its qualifiers left out)
    const bool national_only = argc > 1 && std::string(argv[1]) == "national";
    std::string root = enter_season_world(5151);
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        high_schools[s].prefecture = s * NUM_PREFECTURES / NUM_HIGH_SCHOOLS;
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        prefectures[p].region = p * NUM_REGIONS / NUM_PREFECTURES;
    start_holiday(2, 4);
    // A loaded game holds the race copies in memory already: touch their pages
    // so that the first snapshot does not count the page faults of a new process.
    std::memset(hs_race_runners, 0, sizeof hs_race_runners);
    std::memset(hs_race_schools, 0, sizeof hs_race_schools);

    double pref_cpu = 0, pref_wall = 0, pref_files = 0, reg_cpu = 0, reg_wall = 0, reg_files = 0;
    long long pref_bytes = 0, reg_bytes = 0;
    if (national_only) {
        for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
            high_schools[s].qualified_national = s % 30 == 0;
    } else {
    // October 25: the entries first, then the 47 drivers timed together
    current_month = 10;
    current_day = 25;
    clear_turn_flags();
    game_mode = GAME_MODE_ADVANCE;
    prefecture_qualifier_entry_loop();
    double c = cpu_ms(), w = bench_now_ms();
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        run_prefecture_qualifier(p);
    pref_cpu = cpu_ms() - c;
    pref_wall = bench_now_ms() - w;
    for (int p = 0; p < NUM_PREFECTURES; ++p) {
        hs_race = &hs_races[HS_PREFECTURE_QUALIFIER];
        hs_race_area = p;
        build_hs_race_field();
        pref_files += rewrite_files(hs_races[HS_PREFECTURE_QUALIFIER], p, &pref_bytes);
    }

    // November 25
    current_month = 11;
    clear_turn_flags();
    game_mode = GAME_MODE_ADVANCE;
    regional_meet_entry_loop();
    c = cpu_ms();
    w = bench_now_ms();
    for (int r = 0; r < NUM_REGIONS; ++r)
        run_regional_meet(r);
    reg_cpu = cpu_ms() - c;
    reg_wall = bench_now_ms() - w;
    for (int r = 0; r < NUM_REGIONS; ++r) {
        hs_race = &hs_races[HS_REGIONAL_MEET];
        hs_race_area = r;
        build_hs_race_field();
        reg_files += rewrite_files(hs_races[HS_REGIONAL_MEET], r, &reg_bytes);
    }

    }

    // December 25: the simulation alone, then the whole driver
    current_month = 12;
    clear_turn_flags();
    game_mode = GAME_MODE_ADVANCE;
    national_hs_ekiden_entry_loop();
    double sims[7];
    for (int i = 0; i < 7; ++i)
        sims[i] = simulate(hs_races[HS_NATIONAL_EKIDEN], 0);
    std::sort(sims, sims + 7);
    double c = cpu_ms(), w = bench_now_ms();
    run_national_hs_ekiden();
    double nat_cpu = cpu_ms() - c, nat_wall = bench_now_ms() - w;
    long long nat_bytes = 0;
    double nat_files = rewrite_files(hs_races[HS_NATIONAL_EKIDEN], 0, &nat_bytes);
    int national_teams = hs_race_team_count;

    // March 15: the spring simulation
    current_month = 3;
    current_day = 15;
    clear_turn_flags();
    game_mode = GAME_MODE_ADVANCE;
    spring_ekiden_entry_loop();
    double spring[7];
    for (int i = 0; i < 7; ++i)
        spring[i] = simulate(hs_races[HS_SPRING_EKIDEN], 0);
    std::sort(spring, spring + 7);

    std::printf("national high-school ekiden, %d schools: simulation median %.1f ms (goal: under 5 ms)\n",
                national_teams, sims[3]);
    std::printf("  whole driver in holiday mode: %.1f ms CPU, %.1f ms wall (goal: under 30 ms CPU without the files)\n",
                nat_cpu, nat_wall);
    std::printf("  its history files written again: %.1f ms CPU for %.1f MB; the driver without them: %.1f ms CPU\n",
                nat_files, nat_bytes / 1e6, nat_cpu - nat_files);
    std::printf("47 prefecture qualifiers: %.1f ms CPU, %.1f ms wall (goal: under 250 ms CPU without the files)\n",
                pref_cpu, pref_wall);
    std::printf("  their history files written again: %.1f ms CPU for %.1f MB; the drivers without them: %.1f ms CPU\n",
                pref_files, pref_bytes / 1e6, pref_cpu - pref_files);
    std::printf("11 regional meets: %.1f ms CPU, %.1f ms wall (goal: under 40 ms CPU without the files)\n", reg_cpu,
                reg_wall);
    std::printf("  their history files written again: %.1f ms CPU for %.1f MB; the drivers without them: %.1f ms CPU\n",
                reg_files, reg_bytes / 1e6, reg_cpu - reg_files);
    std::printf("spring ekiden, %d schools: simulation median %.1f ms (goal: under 15 ms)\n", hs_race_team_count,
                spring[3]);
    leave_season_world(root);
    return 0;
}
