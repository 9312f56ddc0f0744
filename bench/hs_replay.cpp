// The replays of the previous high-school relays: the spring ekiden's
// snapshot (150 schools, six legs) read back (timed apart) and its position
// and entry-rank tables rebuilt (goal 50 ms); a replay frame of the spring
// field and of a 179-school prefecture qualifier with the whole pack in
// view (goal 8 ms); the replay's E
// and R tables of the spring field (goal 10 ms). Run from the runtime folder
// (models at mmd/test00.pmx); the snapshots go to the temporary folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench.h"
#include "bench/view_bench.h"
#include "core/game_values.h"
#include "core/models.h"
#include "core/tables.h"
#include "hs_archive/hs_archive.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race_info/race_info.h"
#include "race_view/view_state.h"

static const int spring_legs[6] = {80, 84, 80, 79, 52, 52};
static const int prefecture_legs[7] = {100, 30, 81, 81, 50, 50, 30};

// A field of n schools in the world as the driver leaves it, over the legs.
static void lay_field(const HsRaceDesc& race, int n, int legs, const int* steps)
{
    course_leg_count = legs;
    for (int k = 0; k < MAX_LEGS; ++k) {
        course_leg_length[k] = k < legs ? steps[k] : 0;
        for (int i = 0; i < MAX_LEG_STEPS; ++i)
            course_slopes[k][i] = 0.002 * ((i * 5 + k) % 9 - 4);
    }
    hs_race_team_count = n;
    hs_race_runner_count = 15 * n;
    for (int t = 0; t < n; ++t) {
        hs_race_school_ids[t] = 3 * t;
        HighSchool& s = high_schools[3 * t];
        s.prefecture = 0;
        std::snprintf(s.name, sizeof s.name, "校%03d", t % 1000);
        double total = 0.0;
        for (int k = 0; k < MAX_LEGS; ++k)
            for (int i = 0; i < MAX_LEG_STEPS; ++i) {
                s.step_team_time[k][i] = k < legs ? 17.5 + 0.002 * ((i * 11 + t * 7) % 23) : NO_TIME_D;
                total += k < legs && i < steps[k] ? s.step_team_time[k][i] : 0.0;
            }
        (s.*race.history).place_by_year[0] = t;
        (s.*race.history).time_by_year[0] = total;
        for (int j = 0; j < 15; ++j) {
            const int id = 15 * t + j;
            hs_race_runner_ids[t * 15 + j] = id;
            HighSchoolRunner& r = high_school_runners[id];
            std::snprintf(r.name, sizeof r.name, "走者%04d", id % 10000);
            r.school = 3 * t;
            r.grade = 1 + j % 3;
            for (int g = 0; g < HS_GRADES; ++g) {
                (r.*race.entry)[g] = j < legs ? j : -1;
                (r.*race.leg_place)[g] = t;
                (r.*race.leg_time)[g] = 1500.0 + t;
            }
            for (int i = 0; i < MAX_LEG_STEPS; ++i)
                r.step_time[r.grade - 1][i] = 17.5 + 0.003 * ((i + id) % 19);
            r.best_1500 = 230.0 + (id * 37 % 400) * 0.1;
            r.best_5000 = 850.0 + (id * 53 % 700) * 0.1;
            r.best_10000 = id % 9 == 0 ? 59940.0 : 1800.0 + (id * 71 % 900) * 0.1;
        }
    }
    last_race_year = current_year = 3;
}

// Writes the field's snapshot and reads it back: the read's milliseconds.
static double reload(const HsRaceDesc& race, int n, int legs, const int* steps, const char* name)
{
    lay_field(race, n, legs, steps);
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    if (write_hs_race_snapshot(path.c_str()) != 0)
        std::fprintf(stderr, "hs_replay: cannot write %s\n", path.c_str());
    double read = bench_median_ms(3, [&](int) { read_hs_race_snapshot(path.c_str(), race.kind, n, HsEdition{current_year, race.history}); });
    std::filesystem::remove(path);
    return read;
}

static double rebuild(const HsRaceDesc& race, int n)
{
    return bench_median_ms(9, [&](int) {
        build_hs_position_tables(hs_race_schools, last_race_hs_school_ids, n, hs_race_runners, 15 * n, race.entry,
                                 last_race_leg_count, last_race_leg_length);
    });
}

int main()
{
    if (!open_view_bench("hs_replay", 0))
        return 1;
    const HsRaceDesc& spring = *hs_race_of_code(HS_KIND_SPRING);
    const HsRaceDesc& prefecture = *hs_race_of_code(HS_KIND_PREFECTURE);

    double read = reload(spring, 150, 6, spring_legs, "bench_hs_replay_spring.dat");
    double build = rebuild(spring, 150);
    std::printf("hs_replay: spring snapshot (150 schools), rebuild:         median %.2f ms (goal <= 50 ms); the read %.1f ms "
                "apart\n",
                build, read);
    // Mid-race: the last team on leg 3 (point standings), the leader on leg 4.
    set_bench_view(3200.0);
    double spring_frame = bench_median_ms(31, [](int) { draw_spring_ekiden_replay(); });
    entry_table_leg = 2;
    entry_table_sort_key = 3;
    entry_table_page = 0;
    double entries = bench_median_ms(21, [](int) { draw_spring_ekiden_replay_leg_entries(); });
    view_leg = 2;
    hs_standings_page = 0;
    double standings = bench_median_ms(21, [](int) { draw_spring_ekiden_replay_leg_standings(); });

    schools_per_prefecture[0] = HS_RACE_MAX_TEAMS;
    reload(prefecture, HS_RACE_MAX_TEAMS, 7, prefecture_legs, "bench_hs_replay_prefecture.dat");
    rebuild(prefecture, HS_RACE_MAX_TEAMS);
    // The whole pack from above just after the start: every model in view.
    set_bench_view(1.0);
    top_down_view = 1;
    camera_height = 1800.0f;
    double prefecture_frame = bench_median_ms(31, [](int) { draw_prefecture_qualifier_replay(0); });

    std::printf("hs_replay: replay frame, 150 schools (spring):             median %.2f ms (goal <= 8 ms)\n", spring_frame);
    std::printf("hs_replay: replay frame, 179 schools in view (prefecture): median %.2f ms (goal <= 8 ms)\n",
                prefecture_frame);
    std::printf("hs_replay: E, spring leg 3 by 10000 m best:                median %.2f ms (goal <= 10 ms)\n", entries);
    std::printf("hs_replay: R, spring leg 3 at the last team's point:       median %.2f ms (goal <= 10 ms)\n", standings);
    delete_runner_models();
    DxLib_End();
    return 0;
}
