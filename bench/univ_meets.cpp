// The university meets and road races on a seeded world: a 5000 m time trial
// and a city half (times, ranking, places, fatigue, records; no yearbook or
// chronicle file),
// the New Year qualifier's and the student half's simulation on their shipped
// courses (the steps and the team score, without the progress screens and
// files), and one redraw of the entry roster.
#include <cstdio>

#include "bench/bench.h"
#include "entry/course.h"
#include "meets/univ_meets.h"
#include "platform/platform.h"
#include "tests/game_screen.h"
#include "tests/univ_meet_fixture.h"

static void meet_world(int seed)
{
    make_univ_meet_world(seed);
    set_meet_date(7, 5);
    player_university = -1;   // no yearbooks
    for (UniversityRunner& r : university_runners)
        r.meet5000_entry = 1;
}

// The steps and scores of a road race whose entries are in.
static void run_steps(const UnivStepRules& rules, int team_score)
{
    for (int l = 0; l < course_leg_count; ++l) {
        prepare_univ_race_leg(rules, l);
        for (int s = 0; s < course_leg_length[l]; ++s) {
            run_univ_race_step(rules, l, s);
            if (team_score)
                add_qualifier_team_scores(l, s);
        }
    }
}

int main()
{
    if (open_game_screen() != 0)
        return 1;
    double meet = bench_median_of(21, [](int i) {
        meet_world(200 + i);
        double a = bench_now_ms();
        run_univ_5000m_meet();
        return bench_now_ms() - a;
    });
    std::printf("5000 m meet, 1600 entrants, steps 1-9: median %.2f ms (goal: under 2 ms)\n", meet);
    double half = bench_median_of(21, [](int i) {
        meet_world(250 + i);
        set_meet_date(7, 25);
        for (UniversityRunner& r : university_runners)
            r.half_meet_entry = 1;
        double a = bench_now_ms();
        run_univ_half_meet();
        return bench_now_ms() - a;
    });
    std::printf("half-marathon meet (city), 1600 entrants, no files: median %.2f ms (goal: under 5 ms)\n", half);

    if (!load_course(COURSE_NEW_YEAR_QUALIFIER)) {
        std::printf("cannot load the yosen01 course\n");
        return 1;
    }
    double qualifier = bench_median_of(11, [](int i) {
        make_univ_meet_world(300 + i);
        set_meet_date(10, 15);
        for (int u = 0; u < 10; ++u)
            universities[u].new_year_seed = 1;
        new_year_qualifier_entry_loop();
        for (University& u : universities) {
            u.race_team_time = u.runs_new_year_qualifier == 1 ? 0.0 : NO_TIME_D;
            for (int s = 0; s < MAX_LEG_STEPS; ++s)
                u.step_team_time[0][s] = NO_TIME_D;
        }
        double a = bench_now_ms();
        run_steps(new_year_qualifier_step, 1);
        return bench_now_ms() - a;
    });
    std::printf("New Year qualifier, 360 runners, %d steps: median %.2f ms (goal: under 15 ms)\n",
                course_leg_length[0], qualifier);

    if (!load_course(COURSE_STUDENT_HALF)) {
        std::printf("cannot load the half03 course\n");
        return 1;
    }
    double student_half = bench_median_of(11, [](int i) {
        make_univ_meet_world(400 + i);
        set_meet_date(3, 5);
        for (UniversityRunner& r : university_runners) {
            r.fatigue = 0;
            r.injured = 0;
        }
        student_half_entry_loop();   // grades 1 to 3: 1200 entrants
        double a = bench_now_ms();
        run_steps(student_half_step, 0);
        return bench_now_ms() - a;
    });
    std::printf("student half, 1200 runners, %d steps: median %.2f ms (goal: under 25 ms)\n", course_leg_length[0],
                student_half);

    meet_world(500);
    player_university = 3;
    double roster = bench_median_of(21, [](int) {
        double a = bench_now_ms();
        draw_univ_5000m_entry();
        return bench_now_ms() - a;
    });
    std::printf("5000 m entry roster, one redraw: median %.2f ms (goal: under 2 ms)\n", roster);
    return 0;
}
