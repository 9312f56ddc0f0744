// The ability editors of edit mode: the base power and distance aptitude
// stores, and the editor pages driven through their number boxes.
#include <climits>
#include <cmath>
#include <cstring>

#include "core/runner_model.h"
#include "core/settings.h"
#include "platform/internal.h"
#include "team/ability_editor.h"
#include "tests/check.h"
#include "tests/team_fixture.h"

static void test_curve_stores()
{
    const int K = 98470;
    double a = 1.3e-6, b = 0.1575, limit = 12345;
    AbilityCurve c = derive_ability_curve(a, b, K);
    CHECK_EQ(c.v, 1575);
    CHECK_EQ(c.g, (int)(0.0333 * (1575 * 1575) - 114.25 * 1575 + K));
    // The shown value stored again keeps the curve up to truncation.
    double a2 = a, limit2 = limit;
    store_base_power(&a2, &limit2, c, c.a - c.g, K);
    CHECK(std::fabs(a2 * 1e9 - a * 1e9) <= 1.0);

    // Slower than the provisional limit: the limit goes back to it.
    provisional_limit = 100;
    store_base_power(&a2, &limit2, c, -50, K);
    CHECK_EQ(limit2, (double)(K - 100));
    // Faster: the limit follows the value, about x + K.
    store_base_power(&a2, &limit2, c, -3000, K);
    CHECK(std::fabs(limit2 - (-3000 + K)) < 2.0);
    CHECK_EQ(curve_value(a2), c.g - 3000);
    provisional_limit = 0;

    // Distance aptitude 0 and 249: the codes 1450 and 1699, the base power
    // shown stays as it was.
    for (int x : {0, 249}) {
        double a3 = a, b3 = b;
        store_distance_aptitude(&a3, &b3, 5000.0, c, x);
        CHECK_EQ(b3, (x + 1450) * 0.0001);
        AbilityCurve after = derive_ability_curve(a3, b3, K);
        CHECK(std::abs((after.a - after.g) - (c.a - c.g)) <= 2);
    }
}

static void test_univ_editor_page()
{
    fill_team_fixture();
    int r = 3;
    shown_university_runner = r;
    UniversityRunner& u = university_runners[r];
    refresh_univ_theory_times(r);
    int theory = u.theory_5000;
    // Growth power 0 and 1500, the injury clicked twice, an attribute typed,
    // one prompt left with ESC, then 戻る.
    load_script("click 140 255\ntext 0\ntap ENTER\nwait 300\n"
                "click 360 105\nwait 300\nclick 360 105\nwait 300\n"
                "click 140 295\ntext 99\ntap ENTER\nwait 300\n"
                "click 20 15\n");
    u.injured = 0;
    u.theory_5000 = -1;
    univ_ability_editor_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(u.growth_limit, 1680);
    CHECK_EQ(u.injured, 0);
    CHECK_EQ(u.tenacity, 99);
    CHECK(u.theory_5000 > 0);

    load_script("click 140 255\ntext 1500\ntap ENTER\nwait 300\n"
                "click 140 325\ntext 5\ntap ESC\nwait 300\n"
                "click 20 15\n");
    u.tenacity = 60;
    refresh_univ_theory_times(r);
    u.theory_5000 = -1;
    univ_ability_editor_loop();
    CHECK_EQ(u.growth_limit, 180);
    CHECK_EQ(u.spurt, 60);
    CHECK_EQ(u.theory_5000, theory);   // recomputed after the cancelled prompt, unchanged

    // A distance aptitude typed on the page: code 1450.
    load_script("click 140 205\ntext 0\ntap ENTER\nwait 300\nclick 20 15\n");
    univ_ability_editor_loop();
    CHECK_EQ(u.curve_b, 1450 * 0.0001);
    CHECK(u.theory_5000 != theory);
}

static void test_hs_editor_page()
{
    fill_team_fixture();
    int r = 7;
    shown_high_school_runner = r;
    HighSchoolRunner& h = high_school_runners[r];
    h.speed_rating = h.stamina_rating = 9;
    // A fatigue, a condition, an attribute row and a base power.
    load_script("click 560 105\ntext 42\ntap ENTER\nwait 300\n"
                "click 760 105\ntext 100\ntap ENTER\nwait 300\n"
                "click 140 355\ntext 1\ntap ENTER\nwait 300\n"
                "click 140 155\ntext -1000\ntap ENTER\nwait 300\n"
                "click 20 15\n");
    hs_ability_editor_loop();
    CHECK_EQ(h.fatigue, 42);
    CHECK_EQ(h.condition, 100);
    CHECK_EQ(h.uphill, 1);
    AbilityCurve c = derive_ability_curve(h.curve_a, h.curve_b, 99470);
    CHECK(std::abs((c.a - c.g) - (-1000)) <= 1);
    CHECK_EQ(h.speed_rating, rate_hs_speed(r));
    CHECK_EQ(h.stamina_rating, rate_hs_stamina(r));
    CHECK(h.speed_rating != 9);
}

// The counts (実力変化回数, 限界直面回数, 限界突破回数) draw any value the game
// cannot write alike: INT_MIN, INT_MAX and none (-1) give one frame, and a
// real count another.
static void test_counts_drawn_bounded()
{
    fill_team_fixture();
    shown_university_runner = 3;
    shown_high_school_runner = 7;
    UniversityRunner& u = university_runners[3];
    HighSchoolRunner& h = high_school_runners[7];
    static uint32_t frames[2][3][SCREEN_H][SCREEN_W];
    const int values[3][3] = {{INT_MIN, INT_MAX, -1}, {INT_MAX, -1, INT_MIN}, {5, 6, 7}};
    for (int page = 0; page < 2; ++page)
        for (int k = 0; k < 3; ++k) {
            int* counts[2][3] = {{&u.growth_steps, &u.limit_hits, &u.limit_breaks},
                                 {&h.growth_steps, &h.limit_hits, &h.limit_breaks}};
            for (int i = 0; i < 3; ++i)
                *counts[page][i] = values[k][i];
            load_script("click 20 15\n");
            if (page == 0)
                univ_ability_editor_loop();
            else
                hs_ability_editor_loop();
            std::memcpy(frames[page][k], g_framebuffer, sizeof frames[page][k]);
        }
    for (int page = 0; page < 2; ++page) {
        CHECK(std::memcmp(frames[page][0], frames[page][1], sizeof frames[page][0]) == 0);
        CHECK(std::memcmp(frames[page][0], frames[page][2], sizeof frames[page][0]) != 0);
    }
    game_mode = GAME_MODE_PLAYING;
}

int main()
{
    start_platform();
    test_curve_stores();
    test_univ_editor_page();
    test_hs_editor_page();
    test_counts_drawn_bounded();
    DxLib_End();
    return check_summary();
}
