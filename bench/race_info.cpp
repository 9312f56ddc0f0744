// Draw times of the race information tables on the headless platform: the
// university leg entries, standings and time analysis of a 20-team New Year
// race, the high-school leg entries, standings and time analysis of the
// spring ekiden (150 schools, 2,250 runners), and the opening of the time
// analysis with its 4.8 MB file read reported apart. Goals: every draw,
// sort included, 8 ms; the analysis opening 50 ms. Works in a temporary
// folder of its own.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bench/bench.h"
#include "core/game_values.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "race_info/info_rows.h"
#include "race_info/race_info.h"
#include "race_view/view_state.h"
#include "tests/game_screen.h"
#include "tests/temp_runtime.h"

// A step is 100 m, so a university leg of 213 steps is 21.3 km and a high-school leg of 100 steps
// is 10 km.
enum { LEGS = 10, STEPS = 213, SCHOOLS = 150, HS_LEGS = 7, HS_STEPS = 100 };

// These are static because the HsInfoRace built from them is used in main after make_spring_race
// has returned.
static int school_ids[HS_RACE_MAX_TEAMS], runner_ids[HS_RACE_MAX_RUNNERS], order[HS_RACE_MAX_TEAMS];
static int legs_now[HS_RACE_MAX_TEAMS];
static double distance_now[HS_RACE_MAX_TEAMS];

// Fills the world with a New Year race stopped in its sixth leg, using formulas instead of a
// simulation so that each run of the bench draws the same tables. Times, places and order agree: a
// higher university number is slower and stands lower.
static void make_univ_race()
{
    course_leg_count = LEGS;
    // Legs past the tenth get length 0, so no earlier course shows through.
    for (int k = 0; k < MAX_LEGS; ++k)
        course_leg_length[k] = k < LEGS ? STEPS : 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& t = universities[u];
        std::snprintf(t.name, sizeof t.name, "大学%02d", u);
        t.runs_new_year = u < 20;
        for (int k = 0; k < MAX_LEGS; ++k)
            for (int i = 0; i < MAX_LEG_STEPS; ++i)
                t.step_team_time[k][i] = 17.5 + 0.01 * u;
        // The identity order is already the right ranking, as step times rise by 0.01 s with each
        // university: 17.50 for 0, 17.53 for 3.
        university_order[u] = u;
        // Leg indexes count from 0, so 5 is the sixth leg. The distance is 5 * 213 * 100 + 1234 =
        // 107734 m, 12 full steps into that leg. Universities outside the race get -1 and 0.
        team_current_leg[u] = u < 20 ? 5 : -1;
        team_distance[u] = u < 20 ? 5 * STEPS * 100.0 + 1234.0 : 0.0;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.university = i % NUM_UNIVERSITIES;
        // Runners are laid out in rounds of one per university: i % NUM_UNIVERSITIES is the
        // university and i / NUM_UNIVERSITIES the slot within it. Slots fill grade 1 first, then
        // grade 2, and so on.
        r.grade = i / NUM_UNIVERSITIES / UNIV_RUNNERS_PER_GRADE + 1;
        std::snprintf(r.name, sizeof r.name, "選手%04d", i);
        int slot = i / NUM_UNIVERSITIES;
        for (int g = 0; g < UNIV_GRADES; ++g)
            r.new_year_leg[g] = -1;
        // The first ten slots of each of the 20 teams run the leg of the same number, so every leg
        // has exactly one runner per team. Places count from 0 and match the times: university 3
        // has place 3 and 3803 s.
        if (slot < LEGS && r.university < 20) {
            r.new_year_leg[r.grade - 1] = slot;
            r.new_year_leg_place[r.grade - 1] = r.university;
            r.new_year_leg_time[r.grade - 1] = 3800.0 + r.university;
        }
        for (int s = 0; s < MAX_LEG_STEPS; ++s)
            r.step_time[r.grade - 1][s] = 17.5 + 0.001 * ((s + i) % 13);
        // The different moduli keep the three bests from rising and falling together; 5000 m runs
        // from 830 to 866 s, the half from 3740 to 3782 s.
        r.best_5000 = 830 + i % 37;
        r.best_10000 = 1720 + i % 41;
        r.best_half = 3740 + i % 43;
    }
    // Clears the whole table first. Runner and leg need -1, since 0 is a valid index for both.
    for (int i = 0; i < RACE_ANALYSIS_RECORDS; ++i) {
        race_analysis[i] = RaceAnalysisRecord{};
        race_analysis[i].runner = race_analysis[i].leg = -1;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        RaceAnalysisRecord& a = race_analysis[i];
        // Records are indexed by runner number, and a runner without a leg carries -1 over.
        a.leg = r.new_year_leg[r.grade - 1];
        a.team = r.university;
        a.grade = r.grade;
        std::memcpy(a.name, r.name, NAME_LEN);
        // Values repeat every 97 runners, so the sort meets many ties. The raw time, at most 3788,
        // stays below the leg time.
        a.leg_time = 3800.0 + i % 97;
        a.raw_time = 3700.0 + i % 89;
    }
    view_leg_start_step = 0;
    view_3d = 1;
    current_year = 5;
}

// Lays the spring race over the same course globals and analysis records the university race used,
// so it may run only after the university draws and the writing of the analysis files.
static HsInfoRace make_spring_race()
{
    course_leg_count = HS_LEGS;
    for (int k = 0; k < MAX_LEGS; ++k)
        course_leg_length[k] = k < HS_LEGS ? HS_STEPS : 0;
    int n = 0;
    for (int k = 0; k < SCHOOLS; ++k) {
        // Takes every tenth school, 0 to 1490, so a team's position k in the field differs from
        // its school number. The order array holds positions, not school numbers.
        int h = 10 * k;
        school_ids[k] = h;
        order[k] = k;
        legs_now[k] = 3;
        // Three full legs plus 2345 m gives 32345 m, 23 full steps into the fourth leg.
        distance_now[k] = 3 * HS_STEPS * 100.0 + 2345.0;
        for (int c = 0; c < MAX_LEGS; ++c)
            for (int j = 0; j < MAX_LEG_STEPS; ++j)
                high_schools[h].step_team_time[c][j] = 18.0 + 0.01 * k;
    }
    // With the slot as the outer loop the runner numbers come out ascending: all first slots by
    // school, then all second slots.
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        for (int k = 0; k < SCHOOLS; ++k) {
            int id = slot * NUM_HIGH_SCHOOLS + school_ids[k];
            runner_ids[n++] = id;
            HighSchoolRunner& r = high_school_runners[id];
            r.school = school_ids[k];
            // Five runners a grade: legs 0 to 4 fall to first-years, legs 5 and 6 to second-years,
            // each stored under the runner's own grade.
            r.grade = slot / 5 + 1;
            for (int g = 0; g < HS_GRADES; ++g)
                r.spring_leg[g] = -1;
            if (slot < HS_LEGS) {
                r.spring_leg[r.grade - 1] = slot;
                r.spring_leg_place[r.grade - 1] = k;
                r.spring_leg_time[r.grade - 1] = 1800.0 + k;
            }
            for (int s = 0; s < MAX_LEG_STEPS; ++s)
                r.step_time[r.grade - 1][s] = 18.0 + 0.001 * ((s + id) % 13);
            r.best_1500 = 250.0 + id % 31;
            r.best_5000 = 900.0 + id % 37;
            r.best_10000 = 1900.0 + id % 41;
            RaceAnalysisRecord& a = race_analysis[id];
            a.leg = slot < HS_LEGS ? slot : -1;
            a.team = r.school;
            a.grade = r.grade;
            a.leg_time = 1800.0 + id % 97;
        }
    view_leg_start_step = 0;
    return HsInfoRace{SCHOOLS, school_ids, runner_ids, order, legs_now, distance_now, 0};
}

// True only if the file opened, every byte was written and the close succeeded. The close comes
// first in the test so that it happens even after a short write, and because buffered data may
// fail only then.
static bool write_whole(const char* path, const void* data, size_t size)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

int main()
{
    // mkdtemp replaces the template's ending in place, so dir then holds the real folder name.
    // After the chdir every relative path below lands in that folder.
    std::string dir = temp_template("kori_bench_race_info");
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0)
        return 1;
    // Opening a file for writing does not create its folders, so they must exist before
    // write_whole.
    std::filesystem::create_directories("data/kako/ekiden01");
    std::filesystem::create_directories("data/kako/ekidenima");
    if (open_game_screen() != 0)
        return 1;
    init_fixed_tables();

    make_univ_race();
    entry_table_leg = 3;
    entry_table_sort_key = 2;
    double entries = bench_median_ms(31, [](int) { draw_new_year_ekiden_leg_entries(0); });
    view_leg = 5;
    double standings = bench_median_ms(31, [](int) { draw_new_year_ekiden_leg_standings(); });
    analysis_leg = 3;
    analysis_sort_column = 1;
    double analysis = bench_median_ms(31, [](int) { draw_univ_time_analysis(1); });
    std::printf("race_info: New Year leg entries, 20 teams:        median %.2f ms (goal <= 8 ms)\n", entries);
    std::printf("race_info: New Year standings at the point:       median %.2f ms (goal <= 8 ms)\n", standings);
    std::printf("race_info: New Year time analysis, 1,600 sorted:  median %.2f ms (goal <= 8 ms)\n", analysis);

    if (!write_whole("data/kako/ekiden01/eikyou.dat", race_analysis, sizeof race_analysis) ||
        !write_whole("data/kako/ekiden01/eikyou2.dat", race_analysis_extra, sizeof race_analysis_extra)) {
        std::fprintf(stderr, "race_info: cannot write the analysis files in %s\n", dir.c_str());
        return 1;
    }
    AnalysisMember ny = {1, 0, 1, 0, nullptr};
    double read = bench_median_ms(11, [&ny](int) { read_analysis_files(ny); });
    // Read and draw are timed together, as on opening; the leg and sort column are still those set
    // for the draw above.
    double opening = bench_median_ms(11, [&ny](int) {
        read_analysis_files(ny);
        draw_univ_time_analysis(1);
    });
    std::printf("race_info: time analysis opening (read + draw):   median %.2f ms (goal <= 50 ms), read alone %.2f ms\n",
                opening, read);

    // Replaces the shared race state, so no university table can be drawn after this.
    HsInfoRace spring = make_spring_race();
    entry_table_leg = 3;
    entry_table_sort_key = 3;
    entry_table_page = 7;
    double hs_entries = bench_median_ms(31, [&spring](int) { draw_spring_ekiden_leg_entries(spring); });
    view_leg = 3;
    hs_standings_page = 7;
    double hs_standings = bench_median_ms(31, [&spring](int) { draw_spring_ekiden_leg_standings(spring); });
    analysis_leg = 2;
    analysis_page = 7;
    double hs_analysis = bench_median_ms(31, [&spring](int) { draw_hs_time_analysis(3, 0, spring); });
    std::printf("race_info: spring leg entries, 2,250 runners:     median %.2f ms (goal <= 8 ms)\n", hs_entries);
    std::printf("race_info: spring standings at the point:         median %.2f ms (goal <= 8 ms)\n", hs_standings);
    std::printf("race_info: spring time analysis, sort and draw:   median %.2f ms (goal <= 8 ms)\n", hs_analysis);

    DxLib_End();
    std::filesystem::remove_all(dir);
    return 0;
}
