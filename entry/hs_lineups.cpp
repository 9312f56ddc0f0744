// Leg entries, fields and computer line-ups of the high-school relays.
//
// A line-up plan is a list of passes; each pass ranks a school's runners by
// their raw time model at one distance (sentinel keys push the injured, and
// the runners a relay keeps out, behind everyone) and hands the school's next
// places to the first runners not yet placed. Only the order within a school
// matters, so each school is ranked by itself: the same line-ups as one
// ranking of the whole pool with ties in pool order, for a fraction of the
// work.
#include "entry/hs_lineups.h"

#include "core/game_values.h"
#include "core/runner_model.h"
#include "platform/platform.h"
#include "team/rankings.h"

// ---- leg entries and fields ----------------------------------------------------

int* hs_relay_legs(HighSchoolRunner& runner, int relay)
{
    switch (relay) {
    case HS_PREFECTURE_QUALIFIER: return runner.prefecture_leg;
    case HS_REGIONAL_MEET: return runner.regional_leg;
    case HS_NATIONAL_EKIDEN: return runner.national_leg;
    default: return runner.spring_leg;
    }
}

int* hs_current_leg(int runner, int relay)
{
    if (runner < 0 || runner >= HS_RUNNERS)
        return nullptr;
    HighSchoolRunner& r = high_school_runners[runner];
    if (r.grade < 1 || r.grade > HS_GRADES)
        return nullptr;
    return &hs_relay_legs(r, relay)[r.grade - 1];
}

int hs_school_in_field(int relay, int school)
{
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return 0;
    const HighSchool& s = high_schools[school];
    switch (relay) {
    case HS_PREFECTURE_QUALIFIER: return 1;
    case HS_REGIONAL_MEET: return s.qualified_regional == 1;
    case HS_NATIONAL_EKIDEN: return s.qualified_national == 1;
    case HS_SPRING_EKIDEN: return s.invited_spring == 1;
    default: return 0;
    }
}

// The prefecture or region one race of the relay covers; -1 for none.
static int area_of_school(int relay, int school)
{
    int p = high_schools[school].prefecture;
    if (p < 0 || p >= NUM_PREFECTURES)
        return -1;
    if (relay == HS_PREFECTURE_QUALIFIER)
        return p;
    int g = prefectures[p].region;
    return g >= 0 && g < NUM_REGIONS ? g : -1;
}

int list_hs_race_field(int relay, int area, int* schools, int max)
{
    int by_area = area >= 0 && (relay == HS_PREFECTURE_QUALIFIER || relay == HS_REGIONAL_MEET);
    int n = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        if (!hs_school_in_field(relay, s) || (by_area && area_of_school(relay, s) != area))
            continue;
        if (n < max)
            schools[n] = s;
        n += 1;
    }
    return n;
}

// ---- plans and keys --------------------------------------------------------------

enum { PLAN_MAX_PASSES = 4, PASS_MAX_PLACES = 4 };

// Counter values first .. first + count - 1 map to legs[0 .. count - 1] (0-based).
struct LineupPass {
    int distance;
    int first;
    int count;
    int legs[PASS_MAX_PLACES];
};

struct LineupPlan {
    int passes;
    LineupPass pass[PLAN_MAX_PASSES];
};

// Best three at 9000 m on legs 1, 3, 4; the best left at 3000 m on leg 2;
// the next two at 5000 m on legs 7 and 6; the best left at 3000 m on leg 5.
static const LineupPlan seven_leg_plan = {
    4, {{9000, 0, 3, {0, 2, 3}}, {3000, 3, 1, {1}}, {5000, 4, 2, {6, 5}}, {3000, 6, 1, {4}}}};

// Best four at 8000 m on legs 2, 4, 3, 1; the next two at 5200 m on legs 5, 6.
static const LineupPlan spring_plan = {2, {{8000, 0, 4, {1, 3, 2, 0}}, {5200, 4, 2, {4, 5}}}};

// Behind every real time; the spring's third-years behind the injured too.
static const double SPRING_THIRD_YEAR_KEY = 9360001.0;

// The sentinel key of a runner for the whole build, 0 when he is ranked by time.
static double sentinel_key(int relay, const HighSchoolRunner& r)
{
    if (relay == HS_SPRING_EKIDEN && r.grade == 3)
        return SPRING_THIRD_YEAR_KEY;   // the grade is tested before health
    if (r.injured == 1)
        return NO_TIME_D;
    // The regional exclusion: a national-qualified school's runners who ran
    // this season's prefecture qualifier (the computer's rule only).
    if (relay == HS_REGIONAL_MEET && high_schools[r.school].qualified_national == 1 &&
        r.prefecture_leg[r.grade - 1] != -1)
        return NO_TIME_D;
    return 0;
}

// ---- the build ---------------------------------------------------------------------

// What the passes read of each runner, copied once per build (the records are
// large and scattered; the passes then work on these small tables).
static int runner_school[HS_RUNNERS];       // -1: not ranked (bad grade or school)
static double runner_a[HS_RUNNERS];
static double runner_b[HS_RUNNERS];
static double runner_sentinel[HS_RUNNERS];
static unsigned char runner_placed[HS_RUNNERS];
static int school_first[NUM_HIGH_SCHOOLS + 1];   // a school's runners: hs_sort_ids[first .. next first)
static unsigned char school_in_field[NUM_HIGH_SCHOOLS];

static int pump_ok()
{
    Sleep(1);
    if (ProcessMessage() == -1) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

static void copy_runners(int relay)
{
    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& r = high_school_runners[i];
        runner_school[i] = -1;
        if (r.grade < 1 || r.grade > HS_GRADES || r.school < 0 || r.school >= NUM_HIGH_SCHOOLS)
            continue;
        runner_school[i] = r.school;
        runner_a[i] = r.curve_a;
        runner_b[i] = r.curve_b;
        runner_sentinel[i] = sentinel_key(relay, r);
        runner_placed[i] = hs_relay_legs(high_school_runners[i], relay)[r.grade - 1] != -1;
    }
}

// hs_sort_ids holds every school's runners together, in pool order.
static void group_by_school()
{
    for (int s = 0; s <= NUM_HIGH_SCHOOLS; ++s)
        school_first[s] = 0;
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (runner_school[i] >= 0)
            school_first[runner_school[i] + 1] += 1;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        school_first[s + 1] += school_first[s];
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        prefecture_school_order[s] = school_first[s];   // fill positions for now
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (runner_school[i] >= 0)
            hs_sort_ids[prefecture_school_order[runner_school[i]]++] = i;
}

static void run_pass(int relay, const LineupPass& pass)
{
    double d = pass.distance;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        int first = school_first[s], n = school_first[s + 1] - first;
        int* ids = hs_sort_ids + first;
        double* keys = hs_sort_keys + first;
        for (int k = 0; k < n; ++k) {
            int i = ids[k];
            keys[k] = runner_sentinel[i] != 0 ? runner_sentinel[i] : runner_a[i] * d * d + runner_b[i] * d;
        }
        sort_ids_by_key(ids, keys, n);   // a NaN from a damaged record ranks last
        int& counter = prefecture_school_order[s];
        for (int k = 0; k < n; ++k) {
            int i = ids[k];
            if (runner_placed[i])
                continue;
            int place = counter - pass.first;
            if (place < 0 || place >= pass.count)
                continue;   // this pass has no place for the counter: leave both alone
            if (school_in_field[s]) {
                HighSchoolRunner& r = high_school_runners[i];
                hs_relay_legs(r, relay)[r.grade - 1] = pass.legs[place];
                runner_placed[i] = 1;
            }
            counter += 1;
        }
    }
}

int build_hs_computer_lineups(int relay)
{
    const LineupPlan& plan = relay == HS_SPRING_EKIDEN ? spring_plan : seven_leg_plan;
    copy_runners(relay);
    group_by_school();
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        prefecture_school_order[s] = 0;
        school_in_field[s] = (unsigned char)hs_school_in_field(relay, s);
    }
    if (!pump_ok())
        return 0;
    for (int p = 0; p < plan.passes; ++p) {
        run_pass(relay, plan.pass[p]);
        if (!pump_ok())
            return 0;
    }
    return 1;
}

void invite_spring_schools()
{
    recompute_hs_rankings();
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        int rank = high_schools[s].fame_rank_national;
        high_schools[s].invited_spring = rank >= 0 && rank < SPRING_INVITED_SCHOOLS ? 1 : 0;
    }
}
