// Joint practice and recruiting on the player screen's high-school tab under
// a seeded generator and virtual time: the once-a-turn flags, the March 25
// rules, the 5 % success, bursts doubling 1, 2, 4 ..., friendship capped at
// 100, the recent lists and the auto-mode choices.
#include <functional>

#include "core/runner_model.h"
#include "platform/headless.h"
#include "team/joint_practice.h"
#include "tests/check.h"
#include "tests/team_fixture.h"

// Dialogs wait for a key; ENTER also passes a limit-break message.
static void keys_for_dialogs()
{
    std::string s;
    for (int i = 0; i < 3000; ++i)
        s += "tap ENTER\n";
    load_script(s.c_str());
}

// The first seed for which the draws made after seeding satisfy pred.
static int seed_where(const std::function<bool()>& pred)
{
    for (int seed = 1; seed < 1000000; ++seed) {
        platform_seed_rand((uint64_t)seed);
        if (pred())
            return seed;
    }
    return -1;
}

static const int OWN = 10 * NUM_HIGH_SCHOOLS + 7;       // a third-year of the player's school
static const int OWN_FIRST = 7;                          // a first-year
static const int OTHER = 100;                            // a first-year of school 100
static const int OTHER_THIRD = 10 * NUM_HIGH_SCHOOLS + 100;

static void press_on(int runner)
{
    shown_high_school_runner = runner;
    keys_for_dialogs();
    press_joint_practice_button();
}

static void test_practice_chance_and_flags()
{
    fill_team_fixture();
    // A draw of 4 succeeds, a draw of 5 fails (not March 25).
    int seed_fail = seed_where([] { return GetRand(99) == 5; });
    int seed_win = seed_where([] { return GetRand(99) == 4; });
    platform_seed_rand((uint64_t)seed_fail);
    high_school_runners[OWN_FIRST].joint_practice_effort = 2;
    press_on(OWN_FIRST);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(high_school_runners[OWN_FIRST].joint_practice_effort, 3);
    CHECK_EQ((int)joint_practice_done, 1);
    CHECK_EQ(recent_joint_practice_runners[0], OWN_FIRST);
    CHECK_EQ((int)joint_practice_burst, 0);

    // Once a turn: a second click changes nothing.
    platform_seed_rand((uint64_t)seed_win);
    press_on(OWN_FIRST);
    CHECK_EQ(high_school_runners[OWN_FIRST].joint_practice_effort, 3);
    CHECK_EQ(recent_joint_practice_runners[1], -1);

    joint_practice_done = 0;
    platform_seed_rand((uint64_t)seed_win);
    int growths = high_school_runners[OWN_FIRST].joint_practice_growths;
    press_on(OWN_FIRST);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(high_school_runners[OWN_FIRST].joint_practice_effort, 0);
    CHECK(high_school_runners[OWN_FIRST].joint_practice_growths > growths);
    CHECK_EQ(recent_joint_practice_runners[0], OWN_FIRST);
    CHECK_EQ(recent_joint_practice_runners[1], OWN_FIRST);
    CHECK_EQ((int)joint_practice_done, 1);
    CHECK_EQ((int)joint_practice_grew, 0);
}

static void test_march_25()
{
    fill_team_fixture();
    current_month = 3;
    current_day = 25;
    // A first-year of the own school: the graduation message, nothing used up.
    press_on(OWN_FIRST);
    CHECK_EQ((int)joint_practice_done, 0);
    CHECK_EQ(high_school_runners[OWN_FIRST].joint_practice_effort, 0);
    CHECK_EQ(recent_joint_practice_runners[0], -1);
    // A third-year succeeds whatever the draw.
    int seed = seed_where([] { return GetRand(99) == 99; });
    platform_seed_rand((uint64_t)seed);
    high_school_runners[OWN].joint_practice_effort = 4;
    press_on(OWN);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(high_school_runners[OWN].joint_practice_effort, 0);
    CHECK(high_school_runners[OWN].joint_practice_growths >= 1);
    CHECK_EQ(recent_joint_practice_runners[0], OWN);
    CHECK_EQ((int)joint_practice_done, 1);
}

// The attempts a burst makes before its first growth decide its series:
// series of t, 2t, 4t ... until one holds an attempt that takes place. An
// attempt that does not take place draws once (0..999, 60 or more).
static int expected_attempts(int seed, int t)
{
    platform_seed_rand((uint64_t)seed);
    int first = 1;
    while (GetRand(999) >= 60)
        ++first;
    int total = 0, series = 0;
    while (total < first) {
        total += t;
        t *= 2;
        ++series;
    }
    return total * 100 + series;
}

static void test_burst_series()
{
    fill_team_fixture();
    // Seeds whose first growth comes on attempt 2..3 (series 1, 2) and 4..7
    // (series 1, 2, 4): each attempt is shown for 1000 ms of virtual time and
    // each series opens with a dialog.
    for (int first_growth : {1, 3, 6}) {
        int seed = seed_where([first_growth] {
            for (int i = 1; i < first_growth; ++i)
                if (GetRand(999) < 60)
                    return false;
            return GetRand(999) < 60;
        });
        int e = expected_attempts(seed, 1);
        int attempts = e / 100, series = e % 100;
        high_school_runners[OTHER].joint_practice_effort = 0;
        int before = high_school_runners[OTHER].joint_practice_growths;
        keys_for_dialogs();
        platform_seed_rand((uint64_t)seed);
        uint64_t t0 = headless_clock_ms();
        int grown = run_joint_practice_burst(OTHER, 1);
        long long elapsed = (long long)(headless_clock_ms() - t0);
        CHECK(grown >= 1);
        CHECK_EQ(high_school_runners[OTHER].joint_practice_growths, before + grown);
        // Each dialog waits for its key and at most 400 ms more.
        int ok = elapsed >= attempts * 1000LL && elapsed < attempts * 1000LL + series * 400LL + 500;
        CHECK(ok);
        if (!ok)
            std::fprintf(stderr, "  first growth %d: %lld ms for %d attempts in %d series\n", first_growth, elapsed,
                         attempts, series);
    }
    // A saved-up effort of 20 starts with a series of 20.
    int seed = seed_where([] {
        for (int i = 0; i < 20; ++i)
            if (GetRand(999) < 60)
                return i >= 10;
        return false;
    });
    high_school_runners[OTHER].joint_practice_effort = 20;
    keys_for_dialogs();
    platform_seed_rand((uint64_t)seed);
    uint64_t t0 = headless_clock_ms();
    CHECK(run_joint_practice_burst(OTHER, 1) >= 1);
    long long shown = (long long)(headless_clock_ms() - t0);
    CHECK(shown >= 20000 && shown < 20900);
    // Without messages (the turn's auto mode) nothing waits.
    platform_seed_rand((uint64_t)seed);
    t0 = headless_clock_ms();
    CHECK(run_joint_practice_burst(OTHER, 0) >= 1);
    CHECK_EQ((long long)(headless_clock_ms() - t0), 0LL);
}

static void test_recruiting()
{
    fill_team_fixture();
    // The 1 % draw with its top gain of 30 on a friendship of 90 gives 100.
    int seed = seed_where([] { return GetRand(99) == 0 && GetRand(10) == 10; });
    platform_seed_rand((uint64_t)seed);
    high_school_runners[OTHER].friendship = 90;
    press_on(OTHER);
    CHECK_EQ(high_school_runners[OTHER].friendship, 100);
    CHECK_EQ((int)recruit_done, 1);
    CHECK_EQ(recent_recruit_targets[0], OTHER);
    // Once a turn.
    press_on(OTHER);
    CHECK_EQ(recent_recruit_targets[1], -1);
    // Gains of 0..2 otherwise, and a gain of 0 still uses the turn up.
    recruit_done = 0;
    seed = seed_where([] { return GetRand(99) != 0 && GetRand(2) == 0; });
    platform_seed_rand((uint64_t)seed);
    high_school_runners[OTHER + 1].friendship = 5;
    press_on(OTHER + 1);
    CHECK_EQ(high_school_runners[OTHER + 1].friendship, 5);
    CHECK_EQ((int)recruit_done, 1);
    // A third-year of another school cannot be wooed.
    recruit_done = 0;
    press_on(OTHER_THIRD);
    CHECK_EQ((int)recruit_done, 0);
    CHECK_EQ(high_school_runners[OTHER_THIRD].friendship, 0);

    // Five entries at most, newest first.
    for (int i = 0; i < 7; ++i)
        push_recent_runner(recent_recruit_targets, 200 + i);
    for (int i = 0; i < RECENT_CHOICES; ++i)
        CHECK_EQ(recent_recruit_targets[i], 206 - i);
}

static void test_auto_mode()
{
    fill_team_fixture();
    joint_practice_recruit_auto = 1;
    joint_practice_done = 1;
    current_month = 3;
    current_day = 25;
    // Any own runner becomes the practice target, also on March 25.
    press_on(OWN_FIRST);
    CHECK_EQ(joint_practice_runner, OWN_FIRST);
    press_on(OTHER);
    CHECK_EQ(recruit_target, OTHER);
    press_on(OTHER_THIRD);
    CHECK_EQ(recruit_target, OTHER);
    CHECK_EQ(recent_joint_practice_runners[0], -1);
    CHECK_EQ(high_school_runners[OWN_FIRST].joint_practice_effort, 0);
    // The mode line switches back and keeps both targets and flags.
    keys_for_dialogs();
    toggle_joint_practice_mode();
    CHECK_EQ(joint_practice_recruit_auto, 0);
    CHECK_EQ(joint_practice_runner, OWN_FIRST);
    CHECK_EQ((int)joint_practice_done, 1);
    joint_practice_recruit_auto = 5;   // any other value counts as manual and becomes 0
    toggle_joint_practice_mode();
    CHECK_EQ(joint_practice_recruit_auto, 0);

    // A link opens the screen on that runner, whatever school is shown.
    shown_high_school = 0;
    CHECK_EQ(show_picked_hs_runner(OTHER_THIRD), 1);
    CHECK_EQ(shown_high_school, 100);
    CHECK_EQ(shown_high_school_runner, OTHER_THIRD);
    CHECK_EQ(show_picked_hs_runner(-1), 0);
}

// The window going away during a burst ends it at once.
static void test_window_gone()
{
    fill_team_fixture();
    int seed = seed_where([] { return GetRand(99) == 0; });
    platform_seed_rand((uint64_t)seed);
    shown_high_school_runner = OWN_FIRST;
    load_script("");
    press_joint_practice_button();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ((int)joint_practice_burst, 0);
    CHECK_EQ(run_joint_practice_burst(OWN_FIRST, 1), -1);
    game_mode = GAME_MODE_PLAYING;
}

int main()
{
    start_platform();
    test_practice_chance_and_flags();
    test_march_25();
    test_burst_series();
    test_recruiting();
    test_auto_mode();
    test_window_gone();
    DxLib_End();
    return check_summary();
}
