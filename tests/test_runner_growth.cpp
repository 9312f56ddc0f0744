// Creation and growth of university and high-school runners under scripted
// random draws: drift, growth amounts, limit hits and breaks, messages,
// special training, side gains, and the invariants of long seeded runs.
#include <cstring>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "tests/check.h"
#include "tests/fake_platform.h"

// Drives the creation and growth of runners with scripted random draws and compares the resulting
// fields, draw bounds and messages with values worked out by hand. The scripted growth tests build
// one runner in a fixed slot, queue the draws in the order the growth code asks for them, run one
// step and read the same slot back. World tables, settings and the fake platform are globals, so a
// fixture has to run first and any setting or script that differs from its defaults comes after
// it. Seeded runs over many runners then check the rules that must hold whatever is drawn, and
// records with extreme values check the arithmetic.
enum { U = 5, H = 3 * NUM_HIGH_SCHOOLS + 7 };   // university 5, school 7

// Zero means the runner stands on his limit curve. The base power is read from the record as it is
// now, so a break that lowers it widens the margin although the curve itself has not moved.
static int margin_of(const UniversityRunner& r)
{
    return curve_value(r.curve_a) - limit_curve(distance_code(r.curve_b), r.base_running_power);
}

static int hs_margin_of(const HighSchoolRunner& r)
{
    return curve_value(r.curve_a) - limit_curve(distance_code(r.curve_b), r.base_running_power);
}

// Puts the shared world back to growth rule 1, year 1 and a player who is at neither the test
// university nor the test school. It leaves the growth patterns, the special training and the
// joint practice flags alone, so whoever changes those must set them back.
static void reset_world()
{
    fake::reset();
    growth_system_switch = 1;
    current_year = 1;
    player_university = 0;
    player_high_school = 0;
    holiday_active = 0;
    new_game_in_progress = 0;
    game_mode = GAME_MODE_PLAYING;
    special_training_effect = 0;
    provisional_limit = 0;
    limit_face_index = 33;
    // With no facility owned or effective, the growth sum holds just the coaching and the constant
    // part, which gives the 180 seen in the tests below.
    std::memset(facility_defs, 0, sizeof facility_defs);
    University& u = universities[U];
    u.coaching = 100;
    u.great_coach_bonus = 0;
    std::strcpy(u.name, "東西");
    HighSchool& s = high_schools[7];
    s.coaching = 100;
    s.great_coach_bonus = 0;
    std::strcpy(s.name, "名門");
}

// University runner U at distance code w, `margin` units above his limit curve.
static UniversityRunner& univ_fixture(int w, int margin, int target)
{
    reset_world();
    UniversityRunner& r = university_runners[U];
    std::memset(&r, 0, sizeof r);
    r.university = U;
    r.grade = 2;
    std::strcpy(r.name, "山田太郎");
    r.base_running_power = 98470;
    r.curve_b = w * 1e-4;
    // The curve is built from the same base power as the record's, so margin_of gives back exactly
    // `margin`. Were the 98470 here and the one above to differ, the expected values would shift
    // by the difference.
    r.curve_a = ((long long)limit_curve(w, 98470) + margin) * 1e-9;
    r.training_target = target;
    r.growth_limit = 1600;
    r.tenacity = r.spurt = r.solo_running = 50;
    // These two live in tables outside the record, so the memset does not reach them and a value
    // from an earlier test would carry over.
    university_growth_patterns[U] = 0;
    university_special_training[U] = 0;
    return r;
}

// The school counterpart of univ_fixture. His base power is 1000 higher, so his limit at the same
// code is 1000 higher too: 1918 against 918 at code 1600.
static HighSchoolRunner& hs_fixture(int w, int margin, int target)
{
    reset_world();
    HighSchoolRunner& r = high_school_runners[H];
    std::memset(&r, 0, sizeof r);
    // Slot H leaves remainder 7 when divided by the number of schools, so the school in the record
    // and the one derived from the slot agree until a test breaks the link.
    r.school = 7;
    r.grade = 2;
    std::strcpy(r.name, "鈴木一郎");
    r.base_running_power = 99470;
    r.curve_b = w * 1e-4;
    r.curve_a = ((long long)limit_curve(w, 99470) + margin) * 1e-9;
    r.training_target = target;
    r.growth_limit = 1600;
    return r;
}

// The text is compared only if there is one, so a missing message counts as a failed check instead
// of reading past the end of an empty list.
static void check_one_message(const char* expect)
{
    CHECK_EQ((int)fake::drawn_text.size(), 1);
    if (!fake::drawn_text.empty())
        CHECK(fake::drawn_text[0] == expect);
}

// ---- university growth -------------------------------------------------------

static void test_univ_drift()
{
    struct { int target, w, draw, bound, expect; } cases[] = {
        {1500, 1500, 0, 49, 1451}, {1500, 1500, 49, 49, 1500},
        {1500, 1600, 0, 49, 1599}, {1500, 1600, 49, 49, 1550},
        {1650, 1650, 0, 1, 1650},  {1650, 1650, 1, 1, 1649},
        {1650, 1648, 0, 1, 1649},  {1650, 1648, 1, 1, 1650},
        {1565, 1565, 0, 5, 1565},  {1565, 1565, 5, 5, 1560},
        {1565, 1563, 0, 5, 1564},  {1565, 1563, 5, 5, 1569},
        {1565, 1620, 49, 49, 1571},
    };
    // The bounds are inclusive. From 1600 toward 1500 a draw of 49 gives 1600 - 1 - 49 = 1550, and
    // from 1563 toward 1565 a draw of 5 gives 1563 + 1 + 5 = 1569, so a step may pass the target.
    for (auto& c : cases) {
        UniversityRunner& r = univ_fixture(c.w, 500, c.target);
        fake::script({999, c.draw, 99, 99});   // a drift-only step, then no side gain
        grow_univ_runner(U);
        CHECK_EQ(distance_code(r.curve_b), c.expect);
        // The second bound belongs to the drift draw, after the growth chance. The size is tested
        // first so that a step which stops early reports -1 instead of reading outside the list.
        CHECK_EQ(fake::rand_bounds.size() > 1 ? fake::rand_bounds[1] : -1, c.bound);
        CHECK_EQ(margin_of(r), 500);       // the margin moves with the limit curve
        CHECK_EQ(r.growth_steps, 0);
        CHECK_EQ(fake::rand_script_errors, 0);
    }
}

static void test_univ_growth_amounts()
{
    // coaching 100, no bonus, no facility, limit 1600: S = 180, g = int(0.2 (180 + x)).
    struct { int x, grade, year, pattern, facility, expect_g, expect_bound; } cases[] = {
        {0, 2, 1, 0, 0, 36, 180},
        {180, 2, 1, 0, 0, 72, 180},
        {0, 4, 1, 0, 0, 36, 180},       // no final-year factor in year 1
        {0, 4, 2, 0, 0, 41, 180},       // 36 x 66 / 57
        {0, 1, 1, 1, 0, 111, 180},      // growth power 310 in year 1
        {0, 2, 1, 1, 0, 10, 180},       // 30 in year 2
        {0, 2, 1, 0, 20, 40, 200},      // an owned facility raises S
    };
    // The product is cut to a whole number at the end: with a growth power of 310, 36 x 310 / 100
    // = 111.6 becomes 111, and with 30 it is 10.8, which becomes 10.
    for (auto& c : cases) {
        UniversityRunner& r = univ_fixture(1565, 1000, 1565);
        r.grade = c.grade;
        current_year = c.year;
        university_growth_patterns[U] = c.pattern;
        facility_defs[0].training_effect = c.facility;
        facility_defs[0].owned[U] = 1;
        // If this facility or the next one were counted by mistake, the bound would rise by 500,
        // far from the 180 or 200 expected.
        facility_defs[1].training_effect = 500;   // owned by another university only
        facility_defs[1].owned[U + 1] = 1;
        facility_defs[2].training_effect = 500;   // not a plain 1: not owned
        facility_defs[2].owned[U] = 2;
        int before = curve_value(r.curve_a);
        // The draws are the growth chance, which 59 still passes, then x, then the step of the
        // distance code. A last draw of 0 leaves a runner who is at 1565 on 1565.
        fake::script({59, c.x, 0});
        grow_univ_runner(U);
        CHECK_EQ(fake::rand_bounds[1], c.expect_bound);
        // The code did not move, so the limit did not either, and the fall of the curve value is
        // the growth amount alone.
        CHECK_EQ(before - curve_value(r.curve_a), c.expect_g);
        CHECK_EQ(r.growth_steps, 1);
        CHECK_EQ(r.limit_hits, 0);
    }
}

static void test_univ_limit_hit_and_break()
{
    // No break: the runner sits 0..10 above his limit.
    UniversityRunner& r = univ_fixture(1565, 30, 1565);
    // A growth of 36 would carry him from 30 above the limit to 6 below it, which makes this a
    // hit. The third draw then sets his new margin, the fourth moves the code and the fifth, 33,
    // just fails the break.
    fake::script({0, 0, 7, 0, 33});
    grow_univ_runner(U);
    CHECK_EQ(margin_of(r), 7);
    CHECK_EQ(r.limit_hits, 1);
    CHECK_EQ(r.limit_breaks, 0);
    CHECK(r.base_running_power == 98470);
    CHECK(fake::drawn_text.empty());

    // A break: base power drops, the curve is reset below the reference curve.
    univ_fixture(1565, 30, 1565);
    // The same hit, but 32 passes the break chance and two more draws follow. The base power falls
    // by 25 + 0, and the curve is set 4 + 1 below the limit that belongs to 98470.
    fake::script({0, 0, 7, 0, 32, 0, 4});
    grow_univ_runner(U);
    // In order: growth chance, x, margin after the hit, code step, break chance, fall of the base
    // power, depth of the curve reset. A draw added, dropped or moved in the growth code shows up
    // here first.
    std::vector<int> bounds = {999, 180, 10, 5, 99, 75, 9};
    CHECK(fake::rand_bounds == bounds);
    CHECK_EQ(r.limit_breaks, 1);
    CHECK(r.base_running_power == 98445);
    CHECK_EQ(curve_value(r.curve_a), limit_curve(1565, 98470) - 5);
    CHECK_EQ(rate_univ_base_power(U), 2);    // B after a break
    // The limit falls one for one with the base power, so 25 down for the limit and 5 down for the
    // curve leave 20.
    CHECK(margin_of(r) > 0);                  // the lower base power leaves room
    CHECK(fake::drawn_text.empty());          // not the player's university

    // From the third break on the chance is 10 in 100.
    struct { int breaks, draw, expect_breaks; } chances[] = {
        {2, 32, 3}, {2, 33, 2}, {3, 9, 4}, {3, 10, 3}, {7, 9, 8},
    };
    for (auto& c : chances) {
        // The returned reference is not needed: r already names slot U, and the fixture rewrites
        // that record in place. The count of breaks has to be set after it.
        univ_fixture(1565, 30, 1565);
        r.limit_breaks = c.breaks;
        fake::script({0, 0, 0, 0, c.draw, 0, 0});
        grow_univ_runner(U);
        CHECK_EQ(r.limit_breaks, c.expect_breaks);
    }
}

static void test_univ_break_messages()
{
    const char* expect = "東西大学の山田太郎(2)が走力の限界を突破(1回目)しました！！(Hit Enter Key)";
    struct { int player, new_game, holiday, shown; } cases[] = {
        {U, 0, 0, 1}, {U, 1, 0, 0}, {U, 0, 1, 0}, {0, 0, 0, 0},
    };
    // The message needs the player's own university, no new game and no holiday. The first row has
    // all three and each other row spoils one.
    for (auto& c : cases) {
        UniversityRunner& r = univ_fixture(1565, 30, 1565);
        player_university = c.player;
        new_game_in_progress = c.new_game;
        holiday_active = c.holiday;
        // Seven zeros cover the full path of a hit with a break, so whether the text appears
        // depends on the flags and not on the draws.
        fake::script({0, 0, 0, 0, 0, 0, 0});
        grow_univ_runner(U);
        CHECK_EQ(r.limit_breaks, 1);            // the break happens in every case
        CHECK_EQ((int)fake::drawn_text.size(), c.shown);
        if (c.shown) {
            CHECK(fake::drawn_text[0] == expect);
            CHECK_EQ(fake::wait_keys, 1);
        }
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    }

    // A name field without its NUL is cut at 12 bytes, and never inside a
    // two-byte character.
    struct { const char* field; const char* shown; } names[] = {
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKL"},
        {"ABCDEFGHIJK山", "ABCDEFGHIJK"},
    };
    for (auto& n : names) {
        UniversityRunner& r = univ_fixture(1565, 30, 1565);
        // Exactly NAME_LEN bytes are copied, unlike with strcpy, so the field ends up full and the
        // message code has to find the end by itself.
        std::memcpy(r.name, n.field, NAME_LEN);
        player_university = U;
        fake::script({0, 0, 0, 0, 0, 0, 0});
        grow_univ_runner(U);
        check_one_message((std::string("東西大学の") + n.shown + "(2)が走力の限界を突破(1回目)しました！！(Hit Enter Key)").c_str());
    }

    // The window goes while the message waits: nothing of the break, no side gain.
    struct { std::initializer_list<int> enter, pump; } failures[] = {
        {{0}, {-1}},             // in the main wait
        {{1, 1}, {-1, -1}},      // while ENTER is held, then in the main wait
    };
    // Both rows end with a failed pump. The second first reports ENTER as held, so the wait for
    // its release is left by the failure as well.
    for (auto& f : failures) {
        UniversityRunner& r = univ_fixture(1650, 30, 1650);
        player_university = U;
        for (int v : f.enter)
            fake::enter_script.push_back(v);
        for (int v : f.pump)
            fake::pump_script.push_back(v);
        // There are more zeros than a break needs. Had the side gains run for this 1650 target, a
        // zero would have raised solo running and tenacity, so the two checks for 50 below would
        // notice.
        fake::script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        grow_univ_runner(U);
        CHECK_EQ(game_mode, GAME_MODE_QUIT);
        // The hit is counted before the message is shown and stays counted. The break and the
        // lower base power would come after the wait, so neither is there.
        CHECK_EQ(r.limit_hits, 1);
        CHECK_EQ(r.limit_breaks, 0);
        CHECK(r.base_running_power == 98470);
        CHECK_EQ(r.solo_running, 50);
        CHECK_EQ(r.tenacity, 50);
    }
}

static void test_univ_special_training()
{
    struct { int effect, value; std::initializer_list<int> draws; int expect; } cases[] = {
        {0, 50, {32, 2, 1}, 56},
        {0, 50, {32, 0, 1}, 52},
        {0, 98, {0, 2, 1}, 99},        // capped
        {1, 79, {0, 1, 1}, 83},
        {1, 85, {0, 1, 1}, 86},        // at A and above: 0 or 1
        {2, 59, {0, 1, 1}, 63},
        {2, 60, {0, 0, 1}, 60},
        {0, 50, {0, 0, 0}, 99},        // awakening
        {7, 50, {0, 1}, 50},           // an unknown setting gives no gain and draws none
    };
    // The draws are the one-in-three chance, the size of the gain and the awakening, where 0 wins
    // and sets the attribute to 99. With setting 0, size draws of 0 and 2 add 2 and 6 to 50.
    for (auto& c : cases) {
        UniversityRunner& r = univ_fixture(1600, 300, 1565);
        university_special_training[U] = 1;
        special_training_effect = c.effect;
        r.uphill = c.value;
        for (int d : c.draws)
            fake::rand_script.push_back(d);
        double a = r.curve_a, b = r.curve_b;
        grow_univ_runner(U);
        CHECK_EQ(r.uphill, c.expect);
        // An empty queue shows that the step asked for as many draws as the row lists. That is how
        // the row with setting 7 proves that no size draw is made.
        CHECK(fake::rand_script.empty());
        // A runner in special training neither grows nor drifts in that step: curve, code and step
        // count stay as they were.
        CHECK(r.curve_a == a && r.curve_b == b);
        CHECK_EQ(r.growth_steps, 0);
    }

    // Two in three steps change nothing at all.
    UniversityRunner& r = univ_fixture(1600, 300, 1565);
    university_special_training[U] = 3;
    UniversityRunner before = r;
    fake::script({33});
    grow_univ_runner(U);
    // The whole record is compared, so a change to a field that no other check names would be
    // found too.
    CHECK(std::memcmp(&before, &r, sizeof r) == 0);
    CHECK_EQ((int)fake::rand_bounds.size(), 1);

    // Each kind raises its own attribute.
    for (int kind = 1; kind <= 10; ++kind) {
        UniversityRunner& q = univ_fixture(1600, 300, 1565);
        // The order of this list is the numbering of the kinds: kind 1 is the first entry and kind
        // 10 the last.
        int* fields[] = {&q.uphill, &q.downhill, &q.solo_running, &q.willpower, &q.charisma,
                         &q.wind_tolerance, &q.heat_tolerance, &q.cold_tolerance, &q.stability, &q.recovery};
        for (int* f : fields)
            *f = 10;
        university_special_training[U] = kind;
        // The third zero is an awakening, so the trained attribute jumps from 10 to 99. The other
        // nine must still be 10, which would expose a kind wired to the wrong field.
        fake::script({0, 0, 0});
        grow_univ_runner(U);
        for (int i = 0; i < 10; ++i)
            CHECK_EQ(*fields[i], i == kind - 1 ? 99 : 10);
    }

    // The awakening message: the player's runner, also during the new game.
    univ_fixture(1600, 300, 1565);
    // Set after the fixture, which has just switched the training off for this slot.
    university_special_training[U] = 1;
    player_university = U;
    new_game_in_progress = 1;
    fake::script({0, 0, 0});
    grow_univ_runner(U);
    check_one_message("山田太郎(2)が特訓で開眼しました！！(Hit Enter Key)");
    CHECK_EQ(r.uphill, 99);

    // ... but not on holiday; and a failed pump keeps the gain from landing.
    univ_fixture(1600, 300, 1565);
    university_special_training[U] = 1;
    player_university = U;
    holiday_active = 1;
    fake::script({0, 0, 0});
    grow_univ_runner(U);
    CHECK(fake::drawn_text.empty());
    CHECK_EQ(r.uphill, 99);

    univ_fixture(1600, 300, 1565);
    university_special_training[U] = 1;
    player_university = U;
    r.uphill = 50;
    // The draws promise an awakening to 99, but the gain is written after the message wait. With
    // the wait broken off, the 50 stays.
    fake::enter_script.push_back(0);
    fake::pump_script.push_back(-1);
    fake::script({0, 0, 0});
    grow_univ_runner(U);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(r.uphill, 50);
}

static void test_univ_side_gains()
{
    struct { int target, solo, tenacity, spurt; std::initializer_list<int> draws; int e_solo, e_ten, e_spurt; } cases[] = {
        {1650, 50, 50, 50, {999, 0, 9, 29}, 51, 51, 50},
        {1650, 50, 50, 50, {999, 0, 10, 30}, 50, 50, 50},
        {1650, 99, 92, 50, {999, 0, 0, 0}, 99, 93, 50},
        {1650, 50, 93, 50, {999, 0, 99, 0, 2}, 50, 94, 50},
        {1650, 50, 93, 50, {999, 0, 99, 0, 3}, 50, 93, 50},
        {1500, 50, 50, 92, {999, 0, 2}, 50, 50, 93},
        {1500, 50, 50, 93, {999, 0, 2, 3}, 50, 50, 93},
        {1500, 50, 50, 98, {999, 0, 0, 0}, 50, 50, 99},
        {1565, 120, 150, 130, {999, 0}, 99, 99, 99},   // caps hold for every target
    };
    // For a 1650 target the third draw decides solo running, where 9 wins and 10 fails, and the
    // fourth tenacity, where 29 wins and 30 fails. From 93 up a won gain needs one more draw,
    // which 2 passes and 3 does not. A 1500 target draws for spurt instead.
    for (auto& c : cases) {
        UniversityRunner& r = univ_fixture(1600, 300, c.target);
        r.solo_running = c.solo;
        r.tenacity = c.tenacity;
        r.spurt = c.spurt;
        for (int d : c.draws)
            fake::rand_script.push_back(d);
        // The leading 999 fails the growth chance, so these gains come with a plain drift step and
        // do not depend on growth. The 1565 row queues no gain draws, yet its values above 99 are
        // still cut.
        grow_univ_runner(U);
        CHECK_EQ(r.solo_running, c.e_solo);
        CHECK_EQ(r.tenacity, c.e_ten);
        CHECK_EQ(r.spurt, c.e_spurt);
        CHECK(fake::rand_script.empty());
    }
}

static void test_univ_mode0_growth()
{
    // S0 = 100, k = 10, x = 0: g = 10. Limit at growth_limit 1600 (918), X = 1932.
    UniversityRunner& r = univ_fixture(1600, 0, 1650);
    growth_system_switch = 0;
    // The curve stands 2500 - 918 = 1582 above the limit, and the growth of 10 leaves 1572.
    r.curve_a = 2500 * 1e-9;
    fake::script({0, 0, 0});
    grow_univ_runner(U);
    CHECK_EQ(fake::rand_bounds[1], 10);
    CHECK_EQ(fake::rand_bounds[2], 49);
    CHECK_EQ(distance_code(r.curve_b), 1601);
    // The margin is kept as a share of the room up to 2850, not as a number of units. At code 1601
    // the limit is 910 and the room 1940, so 1572 / 1932 of it is 1578 and the curve lands on
    // 2488.
    CHECK_EQ(curve_value(r.curve_a), 910 + (int)(1572.0 / 1932.0 * (2850 - 910)));
    CHECK_EQ(r.growth_steps, 1);

    // The great-coach correction and the facilities enter k: S0 = 100 + 50 + 20, k = 17, g = 17 + 3.
    univ_fixture(1600, 0, 1650);
    growth_system_switch = 0;
    r.curve_a = 2500 * 1e-9;
    universities[U].great_coach_bonus = 50;
    facility_defs[0].training_effect = 20;
    facility_defs[0].owned[U] = 1;
    fake::script({0, 3, 0});
    grow_univ_runner(U);
    CHECK_EQ(fake::rand_bounds[1], 17);
    // The bound shows k, and the x of 3 is added to it: 1582 - 20 = 1562, scaled to the new room
    // in the same way.
    CHECK_EQ(curve_value(r.curve_a), 910 + (int)(1562.0 / 1932.0 * (2850 - 910)));

    // Toward a lower target the code falls by 1..50.
    univ_fixture(1600, 0, 1500);
    growth_system_switch = 0;
    r.curve_a = 2500 * 1e-9;
    // The code goes to 1600 - 1 - 49 = 1550. The last draw answers the spurt chance of a 1500
    // target and fails it.
    fake::script({0, 0, 49, 99});
    grow_univ_runner(U);
    CHECK_EQ(distance_code(r.curve_b), 1550);

    // The limit at a growth limit of 1400 lies above 2850: the margin is kept.
    univ_fixture(1600, 0, 1650);
    growth_system_switch = 2;                  // any value but 1 is the older rule
    r.growth_limit = 1400;                     // limit 3788
    r.curve_a = 4000 * 1e-9;
    fake::script({0, 0, 0});
    grow_univ_runner(U);
    // The room 2850 - 3788 would be negative, so a share of it has no meaning. The margin 4000 -
    // 3788 - 10 = 202 is added to the limit at the new code unscaled.
    CHECK_EQ(curve_value(r.curve_a), limit_curve(1601, 98470) + 202);

    // A hit is tested at the growth limit.
    univ_fixture(1600, 0, 1650);
    growth_system_switch = 0;
    // Two above the limit of 918, less a growth of 10, falls below it. The margin is drawn as 3,
    // the scaling leaves it at 3, and the final 99 refuses the break.
    r.curve_a = 920 * 1e-9;
    fake::script({0, 0, 3, 0, 99});
    grow_univ_runner(U);
    CHECK_EQ(r.limit_hits, 1);
    CHECK_EQ(curve_value(r.curve_a), 910 + (int)(3.0 / 1932.0 * (2850 - 910)));
}

static void test_univ_negative_bound()
{
    // A great-coach correction far below zero: the draw's bound is negative and it draws 0.
    UniversityRunner& r = univ_fixture(1565, 1000, 1565);
    // The sum becomes 100 - 1000 + 80 = -820.
    universities[U].great_coach_bonus = -1000;
    fake::script({0, 0, 0});
    grow_univ_runner(U);
    CHECK_EQ(fake::rand_bounds[1], 0);
    CHECK_EQ(r.growth_steps, 1);
    // The amount is int(0.2 x -820) = -164, so the curve moves away from the limit to a margin of
    // 1164. It still counts as a growth step.
    CHECK_EQ(curve_value(r.curve_a), limit_curve(1565, 98470) + 1000 - (int)(0.2 * -820));
}

// ---- university creation -----------------------------------------------------

static void test_create_univ()
{
    // The 1-in-100 branch: w 1600, e 100.
    reset_world();
    UniversityRunner& r = university_runners[U];
    // The fill makes written and unwritten fields easy to tell apart: whatever creation skips
    // still reads 0x55555555.
    std::memset(&r, 0x55, sizeof r);
    r.university = U;
    r.grade = 1;
    std::strcpy(r.name, "Kato");
    // A school set beforehand, so the -1 found later must have been written by creation.
    university_runner_hs_careers[U].school = 12;
    // The first four draws are the pattern, the rare branch, the code (1550 + 50) and the margin
    // (100 + 0). Most ability draws are stored plus one, so 9 becomes a tenacity of 10. The draws
    // 0 and 1 after 39 are the condition above stability and its trend.
    fake::script({0, 0, 50, 0, 9, 19, 29, 39, 0, 1, 0, 1, 2, 3, 4, 5, 6, 7});
    create_univ_runner(U);
    CHECK_EQ(fake::rand_script_errors, 0);
    CHECK(fake::rand_script.empty());
    // The limit at code 1600 is 918 and the drawn margin 100.
    CHECK_EQ(curve_value(r.curve_a), 1018);
    CHECK_EQ(distance_code(r.curve_b), 1600);
    CHECK_EQ(r.growth_limit, 1600);            // no cap draw at 1600 or below
    CHECK_EQ(r.training_target, 1565);
    // The starting record comes from the curve and not from a draw: 1018e-9 x 5000 x 5000 + 0.16 x
    // 5000 = 825.45, cut to 825.
    CHECK_EQ(r.best_5000, 825);
    CHECK_EQ(r.recent_5000, 825);
    CHECK_EQ(r.entry_5000, 825);
    CHECK_EQ(r.best_10000, NO_RECORD);
    CHECK_EQ(r.recent_half, NO_RECORD);
    CHECK_EQ(r.tenacity, 10);
    CHECK_EQ(r.spurt, 20);
    CHECK_EQ(r.recovery, 30);
    CHECK_EQ(r.stability, 40);
    CHECK_EQ(r.condition, 40);
    CHECK_EQ(r.condition_trend, 1);
    CHECK_EQ(r.willpower, 1);
    CHECK_EQ(r.solo_running, 8);
    CHECK(r.base_running_power == 98470 && latest_base_power == 98470);
    CHECK_EQ(r.limit_breaks + r.limit_hits + r.growth_steps + r.injured + r.fatigue, 0);
    CHECK_EQ(r.graduation_year, 0);
    CHECK_EQ(university_runner_hs_careers[U].school, -1);
    CHECK_EQ(university_growth_patterns[U], 0);
    CHECK_EQ(r.memo[0] + r.memo[80], 0);
    CHECK_EQ(r.best_half_date[2] + r.recent_5000_date[0] + r.reserved_53704[23], 0);
    CHECK_EQ(r.new_year_leg_place[3], NO_PLACE);
    CHECK_EQ(r.league_half_place[0], NO_PLACE);
    CHECK_EQ(r.student_half_entry[2], NO_PLACE);
    CHECK(r.league_half_time[0] == NO_TIME_D && r.october_leg_time[3] == NO_TIME_D);
    CHECK(r.step_time[3][299] == NO_TIME_D && r.step_time[0][0] == NO_TIME_D);
    // Identity and the race scratch are the caller's.
    CHECK_EQ(r.university, U);
    CHECK(std::strcmp(r.name, "Kato") == 0);
    CHECK_EQ(r.meet_place, 0x55555555);
    // The theory time adds the offset and the spurt bonus to the same raw time.
    refresh_univ_theory_times(U);
    double raw = 1018e-9 * 5000 * 5000 + 0.16 * 5000;
    CHECK_EQ(r.theory_5000, (int)(raw + 0.0 + 20 * (-16.0 / 49.0) + compute_distance_offset(5000)));

    // The cap: w 1650, e 1700, drawn below the index: int(6445 / 4.5) = 1432.
    struct { int cap_draw, expect; } caps[] = {{32, 1432}, {33, 1650}};
    // In the usual branch the code is 1601 + 49 = 1650 and the margin 800 + 900 = 1700. The last
    // draw decides the cap: 32 brings it, 33 leaves the growth limit at the code.
    for (auto& c : caps) {
        reset_world();
        fake::script({0, 1, 49, 900, c.cap_draw});
        create_univ_runner(U);
        CHECK_EQ(r.growth_limit, c.expect);
        CHECK_EQ(curve_value(r.curve_a), limit_curve(1650, 98470) + 1700);
    }

    // The provisional limit lowers the starting base power.
    reset_world();
    provisional_limit = 200;
    fake::script({0, 0, 50, 0});
    create_univ_runner(U);
    CHECK(r.base_running_power == 98270);
    // A base power 200 lower takes the limit from 918 to 718, and the margin is drawn on top of
    // that.
    CHECK_EQ(curve_value(r.curve_a), 718 + 100);
}

static void test_create_univ_targets_and_patterns()
{
    // Mode 1: the first name byte, signed, remainder -2 gives the 5000 m.
    struct { unsigned char first; int expect; } names[] = {
        {0x89, 1500}, {0x82, 1565}, {'A', 1565}, {0, 1565}, {0x83, 1500}, {0xFF, 1565},
    };
    for (auto& c : names) {
        reset_world();
        // Read as a signed char, 0x89 is -119, which leaves -2 when divided by 3 and gives 1500.
        // 'A' is 65 and leaves +2, which is not the same and gives 1565. An empty name gives 0 and
        // 1565 as well.
        university_runners[U].name[0] = (char)c.first;
        university_runners[U].name[1] = 0;
        create_univ_runner(U);
        CHECK_EQ(university_runners[U].training_target, c.expect);
    }

    // Patterns: the first whose running sum of rates exceeds the draw.
    struct { int draw, expect; } patterns[] = {{0, 0}, {49, 0}, {50, 1}, {54, 1}, {55, 2}, {99, 10}};
    // The first two rates are 50 and 5, so the running sums are 50 and 55: 49 still falls in
    // pattern 0, 50 to 54 in pattern 1, and 55 starts pattern 2.
    for (auto& c : patterns) {
        reset_world();
        fake::script({c.draw});
        create_univ_runner(U);
        CHECK_EQ(university_growth_patterns[U], c.expect);
    }
    // The rates are shared by all later creations, so they are kept here and put back below. With
    // all of them zero no sum exceeds the draw, and the pattern must fall back to 0.
    int saved[20];
    std::memcpy(saved, growth_type_percentages, sizeof saved);
    std::memset(growth_type_percentages, 0, sizeof growth_type_percentages);
    reset_world();
    fake::script({0});
    create_univ_runner(U);
    CHECK_EQ(university_growth_patterns[U], 0);
    std::memcpy(growth_type_percentages, saved, sizeof saved);

    // Mode 0: an absolute curve value, its own cap and a random target.
    UniversityRunner& r = university_runners[U];
    reset_world();
    growth_system_switch = 0;
    // After the pattern and branch draws, 80 sets the code to 1680 and 499 the curve to 2000 +
    // 499. Then 32 allows the cap, 39 places it at 1619, and 19 is the last draw that gives a 1500
    // target.
    fake::script({0, 2, 80, 499, 32, 39, 19});
    create_univ_runner(U);
    CHECK_EQ(distance_code(r.curve_b), 1680);
    CHECK_EQ(curve_value(r.curve_a), 2499);
    CHECK_EQ(r.growth_limit, 1619);
    CHECK_EQ(r.training_target, 1500);

    reset_world();
    growth_system_switch = 0;
    // The fourth draw chooses between two starting curves: 49 gives 1500 here and 50 gives 2000 in
    // the next block. A last draw of 20 is the first that gives a 1650 target.
    fake::script({0, 1, 0, 49, 0, 20});      // the 2-in-100 branch: no cap at 1550
    create_univ_runner(U);
    CHECK_EQ(distance_code(r.curve_b), 1550);
    CHECK_EQ(curve_value(r.curve_a), 1500);
    CHECK_EQ(r.growth_limit, 1550);
    CHECK_EQ(r.training_target, 1650);

    reset_world();
    growth_system_switch = 0;
    fake::script({0, 1, 0, 50, 0, 20});
    create_univ_runner(U);
    CHECK_EQ(curve_value(r.curve_a), 2000);
}

static void test_create_univ_ranges()
{
    reset_world();
    // A fixed seed makes the run repeat exactly, so the limits on the counts below cannot fail by
    // chance.
    platform_seed_rand(12345);
    int low_branch = 0, capped = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.university = i % NUM_UNIVERSITIES;
        create_univ_runner(i);
        int w = distance_code(r.curve_b);
        int e = margin_of(r);
        // Codes above 1600 come from the usual branch, whose margin starts at 800, while the rare
        // one starts at 100. A growth limit may lie below the code but not above it.
        bool ok = w >= 1550 && w <= 1680 &&
                  (w > 1600 ? e >= 800 && e <= 1800 : e >= 100 && e <= 1800) &&
                  r.growth_limit <= w && r.growth_limit >= 1410 &&
                  r.tenacity >= 1 && r.tenacity <= 99 && r.spurt >= 1 && r.spurt <= 99 &&
                  r.stability >= 1 && r.condition >= r.stability && r.condition <= 100 &&
                  r.willpower >= 1 && r.solo_running <= 99 &&
                  university_growth_patterns[i] >= 0 && university_growth_patterns[i] <= 10;
        CHECK(ok);
        // Stops at the first bad runner, so that one broken rule does not report a failure for the
        // whole pool.
        if (!ok)
            break;
        low_branch += w <= 1600;
        capped += r.growth_limit < w;
    }
    CHECK(low_branch < 60);
    CHECK(capped > 300 && capped < 800);   // about a third of the 99 in 100
}

// ---- high-school creation and growth ---------------------------------------------

static void test_create_hs()
{
    reset_world();
    HighSchoolRunner& r = high_school_runners[H];
    std::memset(&r, 0x55, sizeof r);
    r.school = 7;
    // The code is 1550 + 50, the margin 100 + 700 and the target 1460 + 40. There is no growth
    // pattern draw as for the university runners.
    fake::script({0, 50, 700, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    create_hs_runner(H);
    CHECK(fake::rand_script.empty());
    CHECK_EQ(r.id, H);
    CHECK_EQ(curve_value(r.curve_a), 1918 + 800);
    CHECK_EQ(distance_code(r.curve_b), 1600);
    CHECK_EQ(r.growth_limit, 1600);
    CHECK_EQ(r.training_target, 1500);
    CHECK(r.base_running_power == 99470 && latest_base_power == 98470);
    // He gets a 1500 m record at the start, taken from his own curve through the school time
    // correction, while 5000 m and 10000 m stay without one.
    double t = apply_hs_time_curve(r.curve_a * 1500 * 1500 + r.curve_b * 1500, 1500);
    CHECK(r.best_1500 == t && r.entry_1500 == t);
    CHECK(r.best_5000 == NO_RECORD_D && r.best_10000 == NO_RECORD_D);
    CHECK_EQ(r.joint_practice_effort + r.joint_practice_growths + r.friendship + r.graduation_year, 0);
    CHECK_EQ(r.national_meet1500_place[2], NO_PLACE);
    CHECK_EQ(r.regional_leg[0], NO_PLACE);
    CHECK(r.national_meet5000_time[1] == NO_TIME_D && r.step_time[2][299] == NO_TIME_D);
    CHECK_EQ(r.school, 7);
    CHECK_EQ(r.destination_university, 0x55555555);

    platform_seed_rand(777);
    for (int i = 0; i < 3000; ++i) {
        // Every seventh slot is used, which spreads the 3000 runners over the pool. The pool has
        // to hold more than 2999 x 7 = 20993 runners.
        HighSchoolRunner& q = high_school_runners[i * 7];
        create_hs_runner(i * 7);
        int w = distance_code(q.curve_b);
        int e = hs_margin_of(q);
        bool ok = w >= 1550 && w <= 1680 && e >= 100 && e <= 1800 && q.training_target >= 1460 &&
                  q.training_target <= 1540 && q.growth_limit <= w && q.condition <= 100 &&
                  q.condition >= q.stability && q.downhill >= 1 && q.downhill <= 99;
        CHECK(ok);
        if (!ok)
            break;
    }
}

static void test_grow_hs()
{
    // Failing the 6-in-100 chance leaves the record untouched, also in a burst.
    HighSchoolRunner& r = hs_fixture(1600, 500, 1500);
    HighSchoolRunner before = r;
    joint_practice_burst = 1;
    joint_practice_grew = 0;
    // 59 is the last draw that passes and 60 the first that fails. Unlike a university runner, a
    // school runner does not even drift then.
    fake::script({60});
    grow_hs_runner(H);
    CHECK(std::memcmp(&before, &r, sizeof r) == 0);
    CHECK_EQ(joint_practice_grew, 0);

    // A growth in a burst sets the flag; outside a burst it does not.
    struct { int burst, grade, year, x, down, expect_g, expect_w, grew; } cases[] = {
        {1, 2, 1, 0, 0, 36, 1599, 1},
        {0, 2, 1, 180, 9, 72, 1590, 0},
        {0, 3, 1, 0, 0, 36, 1599, 0},   // no final-year factor in year 1
        {0, 3, 2, 0, 0, 48, 1599, 0},   // 36 x 36 / 27
    };
    // The code falls from 1600 by 1 plus the third draw, so 9 gives 1590. The margin falls by the
    // growth amount whatever the code does, as it moves with the limit.
    for (auto& c : cases) {
        hs_fixture(1600, 500, 1500);
        r.grade = c.grade;
        // Has to follow the fixture, which sets the year back to 1.
        current_year = c.year;
        joint_practice_burst = (unsigned char)c.burst;
        joint_practice_grew = 0;
        fake::script({59, c.x, c.down});
        grow_hs_runner(H);
        CHECK_EQ(hs_margin_of(r), 500 - c.expect_g);
        CHECK_EQ(distance_code(r.curve_b), c.expect_w);
        CHECK_EQ(joint_practice_grew, c.grew);
        CHECK_EQ(r.growth_steps, 1);
        CHECK_EQ(fake::rand_bounds[1], 180);
        CHECK_EQ(fake::rand_bounds[2], 9);
    }
    // reset_world does not touch this flag, so it is switched off by hand for the tests that
    // follow.
    joint_practice_burst = 0;

    // The school's great-coach correction is part of the bound: S = 20 + 100 + 80.
    hs_fixture(1600, 500, 1500);
    high_schools[7].great_coach_bonus = 20;
    fake::script({59, 200, 0});
    grow_hs_runner(H);
    CHECK_EQ(fake::rand_bounds[1], 200);
    // The amount is 0.2 x (200 + 200) = 80.
    CHECK_EQ(hs_margin_of(r), 500 - 80);

    // At his target the code moves away; below it, up toward it.
    hs_fixture(1500, 500, 1500);
    fake::script({0, 0, 0});
    grow_hs_runner(H);
    CHECK_EQ(distance_code(r.curve_b), 1499);
    // This step goes on from the first one without a new fixture: 1499 is now below the target, so
    // 1499 + 1 + 9 = 1509.
    fake::script({0, 0, 9});
    grow_hs_runner(H);
    CHECK_EQ(distance_code(r.curve_b), 1509);

    // Hit and break: base power only, no reset of the curve.
    hs_fixture(1600, 20, 1500);
    // A growth of 36 overruns the margin of 20, so the hit sets it to 4. 32 passes the break
    // chance, and 75 lowers the base power by 25 + 75 = 100.
    fake::script({0, 0, 4, 0, 32, 75});
    grow_hs_runner(H);
    CHECK_EQ(hs_margin_of(r), 4 + 100);      // measured against the lowered base power
    // The curve keeps its place above the old limit. All of the new room comes from the limit
    // going down by 100.
    CHECK_EQ(curve_value(r.curve_a), limit_curve(1599, 99470) + 4);
    CHECK_EQ(r.limit_hits, 1);
    CHECK_EQ(r.limit_breaks, 1);
    CHECK(r.base_running_power == 99370);
    CHECK(fake::drawn_text.empty());

    // The player's school: the message, then the break; a failed pump stops it.
    hs_fixture(1600, 20, 1500);
    player_high_school = 7;
    r.grade = 1;
    fake::script({0, 0, 4, 0, 0, 0});
    grow_hs_runner(H);
    check_one_message("名門高校の鈴木一郎(1)が走力の限界を突破(1回目)しました！！(Hit Enter Key)");
    CHECK_EQ(r.limit_breaks, 1);

    hs_fixture(1600, 20, 1500);
    player_high_school = 7;
    new_game_in_progress = 1;
    fake::script({0, 0, 4, 0, 0, 0});
    grow_hs_runner(H);
    CHECK(fake::drawn_text.empty());
    CHECK_EQ(r.limit_breaks, 1);

    hs_fixture(1600, 20, 1500);
    player_high_school = 7;
    fake::enter_script.push_back(0);
    fake::pump_script.push_back(-1);
    fake::script({0, 0, 4, 0, 0, 0});
    grow_hs_runner(H);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(r.limit_breaks, 0);
    CHECK(r.base_running_power == 99470);

    // A school number out of range falls back to the school of the pool slot.
    hs_fixture(1600, 500, 1500);
    r.school = 99999;
    high_schools[7].coaching = 200;
    fake::script({0, 0, 0});
    grow_hs_runner(H);
    // School 7 was given a coaching of 200, so 200 + 80 = 280 proves that the growth used the
    // school of the slot.
    CHECK_EQ(fake::rand_bounds[1], 280);
}

// A record with absurd values (a corrupt or hand-edited save) goes through
// every rule without undefined arithmetic (the sanitizers would stop here).
static void test_corrupt_records()
{
    const double curves[][2] = {{1e300, -1e300}, {-1e300, 1e300}, {0.0 / 0.0, 0.0 / 0.0}, {2e-6, 1e9}};
    const int ints[] = {2147483647, -2147483647 - 1};
    platform_seed_rand(5);
    for (auto& c : curves)
        for (int v : ints)
            for (int mode = 0; mode < 2; ++mode) {
                // Rebuilt for each combination, as 200 steps may have changed the record. The
                // absurd values go in after it, since the fixture would overwrite them.
                UniversityRunner& r = univ_fixture(1600, 100, v);
                growth_system_switch = mode;
                universities[U].coaching = v;
                r.curve_a = c[0];
                r.curve_b = c[1];
                r.university = v;
                r.grade = v;
                r.growth_limit = v;
                // The counters start at the largest int, where adding one more would be undefined.
                // They have to stop there, which the check after the loops confirms.
                r.limit_breaks = r.limit_hits = r.growth_steps = 2147483647;
                r.tenacity = r.spurt = r.solo_running = v;
                r.base_running_power = -c[0];
                university_growth_patterns[U] = v;
                for (int i = 0; i < 200; ++i) {
                    // An absurd training kind comes up in four of the 200 steps. The zero in
                    // between lets the normal growth rules run on the damaged record too.
                    university_special_training[U] = i % 50 == 0 ? v : 0;
                    grow_univ_runner(U);
                }
                refresh_univ_theory_times(U);
                CHECK(rate_univ_base_power(U) >= 0 && rate_univ_base_power(U) <= 5);

                HighSchoolRunner& h = hs_fixture(1600, 100, v);
                high_schools[7].great_coach_bonus = v;
                h.curve_a = c[0];
                h.curve_b = c[1];
                h.school = v;
                h.grade = v;
                h.growth_limit = v;
                h.limit_breaks = h.limit_hits = h.growth_steps = 2147483647;
                for (int i = 0; i < 200; ++i)
                    grow_hs_runner(H);
                CHECK(rate_hs_speed(H) >= 0 && rate_hs_stamina_univ_scale(H) <= 5);
            }
    CHECK_EQ(university_runners[U].growth_steps, 2147483647);
}

// ---- long seeded runs ------------------------------------------------------------

static void test_growth_invariants()
{
    reset_world();
    // The pool includes runners of the player's own university and school. A new game silences the
    // break messages but not the awakening message, which takes the holiday flag, so both are set.
    new_game_in_progress = 1;
    holiday_active = 1;
    platform_seed_rand(2024);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].coaching = 50 + u * 10;
        universities[u].great_coach_bonus = u % 3 == 0 ? 200 : 0;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.university = i % NUM_UNIVERSITIES;
        r.grade = 1 + i / 400;
        create_univ_runner(i);
        // One in five aims for 1650, which brings the solo running and tenacity gains into the run
        // and puts their caps to the test.
        if (i % 5 == 0)
            r.training_target = 1650;
        if (i % 97 == 0)
            university_special_training[i] = 1 + i % 10;
    }
    int violations = 0, breaks = 0;
    for (int round = 0; round < 40; ++round)
        for (int i = 0; i < UNIV_RUNNERS; ++i) {
            UniversityRunner& r = university_runners[i];
            // Kept from before the step, so that the difference afterwards counts this step's
            // breaks and not the runner's total.
            int before_breaks = r.limit_breaks;
            double a = r.curve_a, b = r.curve_b;
            grow_univ_runner(i);
            if (university_special_training[i] != 0 && (r.curve_a != a || r.curve_b != b))
                ++violations;
            // A hit puts the runner back at or above his limit, and a break lowers the limit
            // further than the curve, so no step may end below it.
            if (margin_of(r) < 0)
                ++violations;
            int w = distance_code(r.curve_b);
            // Wider than the 1550 to 1680 of a new runner, because steps toward the target can
            // pass it on either side.
            if (w < 1400 || w > 1700 || r.tenacity > 99 || r.solo_running > 99 || r.spurt > 99)
                ++violations;
            breaks += r.limit_breaks - before_breaks;
        }
    CHECK_EQ(violations, 0);
    // Shows that the run did reach limits and break them. Without it the margin check could pass
    // on runners who never came near.
    CHECK(breaks > 0);

    for (int i = 0; i < 5000; ++i) {
        // School and grade are set by hand before creation, which leaves the school as it finds
        // it.
        high_school_runners[i].school = i % NUM_HIGH_SCHOOLS;
        high_school_runners[i].grade = 1 + i % 3;
        create_hs_runner(i);
    }
    violations = 0;
    for (int round = 0; round < 60; ++round)
        for (int i = 0; i < 5000; ++i) {
            grow_hs_runner(i);
            if (hs_margin_of(high_school_runners[i]) < 0)
                ++violations;
        }
    CHECK_EQ(violations, 0);
    // Covers both long runs: with the two flags set, no step may have stopped for a message.
    CHECK(fake::drawn_text.empty());
}

int main()
{
    test_univ_drift();
    test_univ_growth_amounts();
    test_univ_limit_hit_and_break();
    test_univ_break_messages();
    test_univ_special_training();
    test_univ_side_gains();
    test_univ_mode0_growth();
    test_univ_negative_bound();
    test_create_univ();
    test_create_univ_targets_and_patterns();
    test_create_univ_ranges();
    test_create_hs();
    test_grow_hs();
    test_corrupt_records();
    test_growth_invariants();
    // The outcome of the checks becomes the exit status of the program.
    return check_summary();
}
