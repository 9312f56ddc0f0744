// The computer line-ups of the high-school relays as tables of hand-made
// schools (plan order, ties, injured fill-ins, schools outside the field, the
// regional exclusion, the spring's third-years, grades outside 1..3), the
// pump failure, the spring invitation at its boundary, the field lists, and
// the four preparations on a seeded new-game world in holiday mode.
#include <cstring>
#include <string>
#include <vector>

#include "core/runner_model.h"
#include "entry/hs_entry.h"
#include "entry/hs_lineups.h"
#include "tests/check.h"
#include "tests/season_fixture.h"
#include "tests/season_scratch.h"

static int pool(int school, int slot)
{
    return slot * NUM_HIGH_SCHOOLS + school;
}

// Every runner alike (equal keys everywhere), seated by the pool layout,
// healthy, with no leg entry; every school in every field.
static void plain_world()
{
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.school = i % NUM_HIGH_SCHOOLS;
        r.grade = 1 + (i / NUM_HIGH_SCHOOLS) / HS_RUNNERS_PER_GRADE;
        r.curve_a = 4.5e-6;
        r.curve_b = 0.1575;
        r.injured = 0;
        for (int g = 0; g < HS_GRADES; ++g)
            r.prefecture_leg[g] = r.regional_leg[g] = r.national_leg[g] = r.spring_leg[g] = -1;
    }
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        high_schools[s].prefecture = s % NUM_PREFECTURES;
        high_schools[s].qualified_regional = high_schools[s].qualified_national = 1;
        high_schools[s].invited_spring = 1;
    }
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        prefectures[p].region = p % NUM_REGIONS;
}

// The 1-based leg of every slot of a school in the relay (0 = not running).
static std::vector<int> legs_of(int relay, int school)
{
    std::vector<int> legs;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot) {
        int* leg = hs_current_leg(pool(school, slot), relay);
        legs.push_back(leg ? *leg + 1 : -99);
    }
    return legs;
}

static void check_legs(int relay, int school, std::vector<int> want, int line)
{
    std::vector<int> got = legs_of(relay, school);
    if (got != want) {
        std::string g, w;
        for (int i = 0; i < HS_RUNNERS_PER_SCHOOL; ++i) {
            g += std::to_string(got[i]) + " ";
            w += std::to_string(want[i]) + " ";
        }
        std::fprintf(stderr, "line %d, school %d: legs %s, want %s\n", line, school, g.c_str(), w.c_str());
    }
    CHECK(got == want);
}

// Slot k of the school runs d metres in b_k * d seconds, b rising with k:
// slot 0 is the fastest at every distance.
static void graded_school(int school)
{
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot) {
        HighSchoolRunner& r = high_school_runners[pool(school, slot)];
        r.curve_a = 0;
        r.curve_b = 0.200 + 0.001 * slot;
    }
}

static void test_seven_leg_plan()
{
    plain_world();
    // School 10: slot 2 is the best at 3000 m (426 s against 600) but only
    // third at 9000 m (1818 s between 1809 and 1827): pass 1 takes him.
    graded_school(10);
    high_school_runners[pool(10, 2)].curve_a = 1e-5;
    high_school_runners[pool(10, 2)].curve_b = 0.112;
    // School 11: all alike; ties go to the lower pool index.
    // School 12: four healthy runners (slots 11..14, slot 14 the fastest);
    // the injured fill legs 7, 6, 5 by pool index.
    graded_school(12);
    for (int slot = 0; slot < 11; ++slot)
        high_school_runners[pool(12, slot)].injured = 1;
    for (int slot = 11; slot < 15; ++slot)
        high_school_runners[pool(12, slot)].curve_b = 0.3 - 0.001 * slot;
    // School 13: a runner with a grade outside 1..3 is never read or placed.
    high_school_runners[pool(13, 0)].grade = 4;
    high_school_runners[pool(13, 1)].grade = -1;
    std::memset(high_school_runners[pool(13, 0)].prefecture_leg, 0x55, sizeof(int) * HS_GRADES);
    // School 14: injured runners beyond the seven places never run.
    high_school_runners[pool(14, 3)].injured = 1;
    // School 15: a curve that is not a number (a damaged record) ranks last,
    // behind the injured too.
    high_school_runners[pool(15, 0)].curve_a = __builtin_nan("");
    for (int slot = 7; slot < 15; ++slot)
        high_school_runners[pool(15, slot)].injured = 1;

    game_mode = GAME_MODE_ADVANCE;
    CHECK_EQ(build_hs_computer_lineups(HS_PREFECTURE_QUALIFIER), 1);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    check_legs(HS_PREFECTURE_QUALIFIER, 10, {1, 3, 4, 2, 7, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0}, __LINE__);
    check_legs(HS_PREFECTURE_QUALIFIER, 11, {1, 3, 4, 2, 7, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0}, __LINE__);
    check_legs(HS_PREFECTURE_QUALIFIER, 12, {7, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 3, 1}, __LINE__);
    check_legs(HS_PREFECTURE_QUALIFIER, 13, {-99, -99, 1, 3, 4, 2, 7, 6, 5, 0, 0, 0, 0, 0, 0}, __LINE__);
    CHECK_EQ(high_school_runners[pool(13, 0)].prefecture_leg[0], 0x55555555);
    check_legs(HS_PREFECTURE_QUALIFIER, 14, {1, 3, 4, 0, 2, 7, 6, 5, 0, 0, 0, 0, 0, 0, 0}, __LINE__);
    check_legs(HS_PREFECTURE_QUALIFIER, 15, {0, 1, 3, 4, 2, 7, 6, 5, 0, 0, 0, 0, 0, 0, 0}, __LINE__);
    // Only this relay's entries of the current grade were written.
    CHECK_EQ(high_school_runners[pool(10, 0)].national_leg[0], -1);
    CHECK_EQ(high_school_runners[pool(10, 0)].regional_leg[0], -1);
    CHECK_EQ(high_school_runners[pool(10, 12)].prefecture_leg[0], -1);
    CHECK_EQ(high_school_runners[pool(10, 12)].prefecture_leg[2], -1);
    CHECK_EQ(prefecture_school_order[10], 7);
}

static void test_field_and_exclusion()
{
    plain_world();
    // National: school 20 has no berth. It keeps -1 everywhere though its
    // counter runs through all seven places.
    high_schools[20].qualified_national = 0;
    CHECK_EQ(build_hs_computer_lineups(HS_NATIONAL_EKIDEN), 1);
    check_legs(HS_NATIONAL_EKIDEN, 20, std::vector<int>(15, 0), __LINE__);
    CHECK_EQ(prefecture_school_order[20], 7);
    check_legs(HS_NATIONAL_EKIDEN, 21, {1, 3, 4, 2, 7, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0}, __LINE__);

    // Regional: school 30 holds a national berth; slots 0..6 ran its
    // prefecture qualifier and slots 8 and 9 are injured. The six healthy
    // others take legs 1, 3, 4, 2, 7, 6; leg 5 goes to slot 0, the lowest
    // pool index of the sentinel runners. School 31 has no berth: its
    // qualifier runners are not excluded. School 32 did not qualify.
    for (int school : {30, 31})
        for (int slot = 0; slot < 7; ++slot)
            *hs_current_leg(pool(school, slot), HS_PREFECTURE_QUALIFIER) = slot;
    high_schools[31].qualified_national = 0;
    high_schools[32].qualified_regional = 0;
    high_school_runners[pool(30, 8)].injured = 1;
    high_school_runners[pool(30, 9)].injured = 1;
    CHECK_EQ(build_hs_computer_lineups(HS_REGIONAL_MEET), 1);
    check_legs(HS_REGIONAL_MEET, 30, {5, 0, 0, 0, 0, 0, 0, 1, 0, 0, 3, 4, 2, 7, 6}, __LINE__);
    check_legs(HS_REGIONAL_MEET, 31, {1, 3, 4, 2, 7, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0}, __LINE__);
    check_legs(HS_REGIONAL_MEET, 32, std::vector<int>(15, 0), __LINE__);
    // The exclusion did not touch the prefecture entries it read.
    CHECK_EQ(*hs_current_leg(pool(30, 6), HS_PREFECTURE_QUALIFIER), 6);
}

static void test_spring_plan()
{
    plain_world();
    // School 40: slot 10, a third-year, is the fastest of all; first-years
    // 0..4 are injured, second-years 5..9 healthy. The four best take legs 2,
    // 4, 3, 1 at 8000 m, then slot 9 leg 5 and the injured slot 0 leg 6.
    graded_school(40);
    high_school_runners[pool(40, 10)].curve_b = 0.1;
    for (int slot = 0; slot < 5; ++slot)
        high_school_runners[pool(40, slot)].injured = 1;
    // School 41 all alike: slots 0..3 on legs 2, 4, 3, 1, then 4 and 5.
    // An injured third-year ranks behind injured first-years too (school 42).
    for (int slot = 0; slot < 10; ++slot)
        high_school_runners[pool(42, slot)].injured = slot < 6;
    high_school_runners[pool(42, 14)].injured = 1;
    high_school_runners[pool(42, 14)].curve_b = 0.01;
    CHECK_EQ(build_hs_computer_lineups(HS_SPRING_EKIDEN), 1);
    check_legs(HS_SPRING_EKIDEN, 40, {6, 0, 0, 0, 0, 2, 4, 3, 1, 5, 0, 0, 0, 0, 0}, __LINE__);
    check_legs(HS_SPRING_EKIDEN, 41, {2, 4, 3, 1, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}, __LINE__);
    check_legs(HS_SPRING_EKIDEN, 42, {5, 6, 0, 0, 0, 0, 2, 4, 3, 1, 0, 0, 0, 0, 0}, __LINE__);
    // No third-year of any school got a spring leg.
    int third_years_placed = 0;
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (high_school_runners[i].grade == 3)
            third_years_placed += high_school_runners[i].spring_leg[2] != -1;
    CHECK_EQ(third_years_placed, 0);
}

static void test_pump_failure()
{
    plain_world();
    load_season_script("quit\n");
    game_mode = GAME_MODE_ADVANCE;
    CHECK_EQ(build_hs_computer_lineups(HS_PREFECTURE_QUALIFIER), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    check_legs(HS_PREFECTURE_QUALIFIER, 0, std::vector<int>(15, 0), __LINE__);
    load_season_script("wait 3600000\n");
    game_mode = GAME_MODE_ADVANCE;
}

static void test_invitation_and_fields()
{
    plain_world();
    // Fame falls with the school number; school 200 ties with school 149 at
    // the boundary and loses it to the lower number.
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        high_schools[s].fame = 10000 - s;
        high_schools[s].invited_spring = 1;
    }
    high_schools[200].fame = high_schools[149].fame;
    invite_spring_schools();
    CHECK_EQ(high_schools[149].fame_rank_national, 149);
    CHECK_EQ(high_schools[200].fame_rank_national, 150);
    CHECK_EQ(high_schools[149].invited_spring, 1);
    CHECK_EQ(high_schools[200].invited_spring, 0);
    CHECK_EQ(high_schools[150].invited_spring, 0);
    CHECK_EQ(high_schools[0].invited_spring, 1);
    int invited = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        invited += high_schools[s].invited_spring;
    CHECK_EQ(invited, 150);
    int schools[NUM_HIGH_SCHOOLS];
    CHECK_EQ(list_hs_race_field(HS_SPRING_EKIDEN, -1, schools, NUM_HIGH_SCHOOLS), 150);
    CHECK_EQ(schools[149], 149);

    // Field lists in ascending school number, by prefecture or region.
    CHECK_EQ(list_hs_race_field(HS_PREFECTURE_QUALIFIER, 5, schools, HS_RACE_MAX_TEAMS), 37);
    CHECK(schools[0] == 5 && schools[1] == 52 && schools[36] == 5 + 36 * 47);
    CHECK_EQ(list_hs_race_field(HS_PREFECTURE_QUALIFIER, -1, schools, NUM_HIGH_SCHOOLS), NUM_HIGH_SCHOOLS);
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        high_schools[s].qualified_regional = s % 47 == 3 && s < 6 * 47;   // six of prefecture 3, region 3
    CHECK_EQ(list_hs_race_field(HS_REGIONAL_MEET, 3, schools, HS_RACE_MAX_TEAMS), 6);
    CHECK_EQ(list_hs_race_field(HS_REGIONAL_MEET, 4, schools, HS_RACE_MAX_TEAMS), 0);
    // More schools than room: the count is still every school that belongs.
    CHECK_EQ(list_hs_race_field(HS_PREFECTURE_QUALIFIER, 0, schools, 2), 38);
    CHECK(!hs_school_in_field(HS_NATIONAL_EKIDEN, -1) && !hs_school_in_field(HS_NATIONAL_EKIDEN, NUM_HIGH_SCHOOLS));
}

// ---- the four preparations on a new-game world ------------------------------

static void write_course(const char* folder, int legs)
{
    fs::create_directories(std::string("data/kukansuu/") + folder);
    fs::create_directories(std::string("data/hyoukousa/") + folder);
    write_text(std::string("data/kukansuu/") + folder + "/kukansuu.txt", std::to_string(legs) + "\n");
    for (int l = 1; l <= legs; ++l) {
        char name[128];
        std::snprintf(name, sizeof name, "data/hyoukousa/%s/%02d.txt", folder, l);
        std::string steps;
        for (int k = 0; k < 50; ++k)
            steps += "0.0000\n";
        write_text(name, steps);
    }
}

struct LegSnapshot {
    int legs[HS_RELAYS][HS_GRADES];
};
static LegSnapshot before[HS_RUNNERS];

static void take_snapshot()
{
    for (int i = 0; i < HS_RUNNERS; ++i)
        for (int relay = 0; relay < HS_RELAYS; ++relay)
            std::memcpy(before[i].legs[relay], hs_relay_legs(high_school_runners[i], relay), sizeof(int) * HS_GRADES);
}

// Every field school one runner on each leg and -1 elsewhere, every other
// school -1, nothing else changed; returns the number of field schools.
static int check_preparation(int relay, int legs)
{
    static int on_leg[NUM_HIGH_SCHOOLS][MAX_LEGS];
    static int others[NUM_HIGH_SCHOOLS];
    std::memset(on_leg, 0, sizeof on_leg);
    std::memset(others, 0, sizeof others);
    int changed_elsewhere = 0;
    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& r = high_school_runners[i];
        int* leg = hs_current_leg(i, relay);
        if (leg && *leg >= 0 && *leg < legs)
            ++on_leg[r.school][*leg];
        else if (!leg || *leg != -1)
            ++others[r.school];
        for (int q = 0; q < HS_RELAYS; ++q)
            for (int g = 0; g < HS_GRADES; ++g)
                if (!(q == relay && g == r.grade - 1))
                    changed_elsewhere += hs_relay_legs(high_school_runners[i], q)[g] != before[i].legs[q][g];
    }
    int field = 0, bad_school = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        int in = hs_school_in_field(relay, s);
        field += in;
        int ok = others[s] == 0;
        for (int l = 0; l < legs; ++l)
            ok = ok && on_leg[s][l] == (in ? 1 : 0);
        bad_school += !ok;
    }
    CHECK_EQ(bad_school, 0);
    CHECK_EQ(changed_elsewhere, 0);
    return field;
}

static void run_entry(void (*entry)())
{
    game_mode = GAME_MODE_ADVANCE;
    entry_done = 0;
    entry();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(entry_done, 1);
}

static void test_preparations_on_new_world()
{
    std::string root = enter_season_world(24);
    write_course("ekidenkoukou", 7);
    write_course("ekidenima", 6);
    // Every earlier grade carries an old entry that must survive.
    for (int i = 0; i < HS_RUNNERS; ++i)
        for (int q = 0; q < HS_RELAYS; ++q)
            for (int g = 0; g < HS_GRADES; ++g)
                hs_relay_legs(high_school_runners[i], q)[g] = g == high_school_runners[i].grade - 1 ? 3 : 5;
    start_holiday(1, 3);

    take_snapshot();
    run_entry(prefecture_qualifier_entry_loop);
    CHECK_EQ(check_preparation(HS_PREFECTURE_QUALIFIER, 7), NUM_HIGH_SCHOOLS);

    // As the qualifiers would leave it: the first six schools of every
    // prefecture go on to their region, the first of them also to the nation.
    int seen[NUM_PREFECTURES] = {};
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        int p = high_schools[s].prefecture;
        high_schools[s].qualified_regional = seen[p] < 6;
        high_schools[s].qualified_national = seen[p] == 0;
        ++seen[p];
    }
    int extra = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS && extra < NUM_REGIONS; ++s)
        if (high_schools[s].qualified_regional && !high_schools[s].qualified_national) {
            high_schools[s].qualified_national = 1;
            ++extra;
        }
    take_snapshot();
    run_entry(regional_meet_entry_loop);
    CHECK_EQ(check_preparation(HS_REGIONAL_MEET, 7), NUM_PREFECTURES * 6);
    // The computer's regional line-ups of national-qualified schools keep
    // their qualifier runners out while seven others are healthy.
    int excluded_used = 0;
    static int healthy_others[NUM_HIGH_SCHOOLS];
    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& o = high_school_runners[i];
        healthy_others[o.school] += o.injured != 1 && o.prefecture_leg[o.grade - 1] == -1;
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& r = high_school_runners[i];
        excluded_used += high_schools[r.school].qualified_national == 1 && healthy_others[r.school] >= 7 &&
                         r.prefecture_leg[r.grade - 1] != -1 && r.regional_leg[r.grade - 1] != -1;
    }
    CHECK_EQ(excluded_used, 0);

    take_snapshot();
    run_entry(national_hs_ekiden_entry_loop);
    CHECK_EQ(check_preparation(HS_NATIONAL_EKIDEN, 7), 58);

    take_snapshot();
    run_entry(spring_ekiden_entry_loop);
    CHECK_EQ(check_preparation(HS_SPRING_EKIDEN, 6), SPRING_INVITED_SCHOOLS);
    int third_years = 0;
    for (int i = 0; i < HS_RUNNERS; ++i)
        third_years += high_school_runners[i].grade == 3 && high_school_runners[i].spring_leg[2] != -1;
    CHECK_EQ(third_years, 0);

    // In holiday mode the player's school, when in the field, runs the
    // computer's line-up: the prefecture qualifier always has it.
    CHECK(hs_school_in_field(HS_PREFECTURE_QUALIFIER, player_high_school));
    int placed = 0;
    for (int i = 0; i < HS_RUNNERS; ++i)
        placed += high_school_runners[i].school == player_high_school &&
                  *hs_current_leg(i, HS_PREFECTURE_QUALIFIER) != -1;
    CHECK_EQ(placed, 7);
    holiday_active = 0;
    leave_season_world(root);
}

int main()
{
    SetGraphMode(1024, 768, 16);
    DxLib_Init();
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    load_season_script("wait 3600000\n");
    test_seven_leg_plan();
    test_field_and_exclusion();
    test_spring_plan();
    test_pump_failure();
    test_invitation_and_fields();
    DxLib_End();
    test_preparations_on_new_world();
    return check_summary();
}
