// The high-school roster: drawing, ordering and its input loop.
#include "team/hs_roster.h"

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "platform/platform.h"
#include "team/player_screen.h"
#include "team/screen_wait.h"
#include "team/rankings.h"
#include "team/roster_common.h"

// Shows one school's runners as a sorted table and turns clicks into a new sort key or a jump to
// the player screen. Gathering, keying and sorting happen in order_hs_roster, which takes the key
// from the global runner_list_view, so a click on a sort label stores its key there and draws
// again. Drawing also records in list_row_runners which runner stands in each row. The input loop
// reads its name clicks from that table, so draw_hs_roster has to run before the rows are tested.
static void hs_traits(const HighSchoolRunner& r, int traits[10])
{
    // The order is a contract: attribute_sort_value and draw_roster_traits receive the ten values
    // by position, so swapping two here would mix up columns and sort keys.
    const int v[10] = {r.uphill,         r.downhill,       r.solo_running,   r.willpower, r.charisma,
                       r.wind_tolerance, r.heat_tolerance, r.cold_tolerance, r.stability, r.recovery};
    for (int i = 0; i < 10; ++i)
        traits[i] = v[i];
}

static double estimate(const HighSchoolRunner& r, double d)
{
    // The quadratic has no constant term, so distance 1500 gives curve_a * 2,250,000 + curve_b *
    // 1500 before the high-school time curve adjusts it.
    return apply_hs_time_curve(r.curve_a * d * d + r.curve_b * d, d);
}

double hs_roster_sort_value(int runner, int key)
{
    const HighSchoolRunner& r = high_school_runners[runner];
    int traits[10];
    switch (key) {
    case 0: return r.best_10000;
    case 1: return r.best_5000;
    case 2: return r.best_1500;
    // Turns the grade round, so a third-year gets 0 and a first-year 2.
    case 5: return 3.0 - r.grade;
    case 6: return estimate(r, 1500);
    case 7: return estimate(r, 10000);
    default:
        hs_traits(r, traits);
        return attribute_sort_value(key, r.limit_breaks, r.fatigue, r.condition, traits);
    }
}

// The caller's list must have room for HS_RUNNERS_PER_SCHOOL entries. A school outside the range
// gives 0 and leaves the list untouched.
int order_hs_roster(int school, int list[15])
{
    int n = 0;
    int key = runner_list_view;
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return 0;
    // The scan stops once a full squad is found, which also keeps n inside the caller's list.
    for (int i = 0; i < HS_RUNNERS && n < HS_RUNNERS_PER_SCHOOL; ++i) {
        if (high_school_runners[i].school != school)
            continue;
        hs_sort_ids[n] = i;
        hs_sort_keys[n] = key >= 0 && key <= 20 ? hs_roster_sort_value(i, key) : 0;
        n += 1;
    }
    sort_ids_by_key(hs_sort_ids, hs_sort_keys, n);
    // The sorted ids sit in a global work array that the next call fills again, so the caller gets
    // its own copy.
    for (int k = 0; k < n; ++k)
        list[k] = hs_sort_ids[k];
    return n;
}

static void draw_time(int x, int y, double t)
{
    char text[40];
    DrawStringToHandle(x, y, best_time_text(text, sizeof text, t), colour_grey(), font_16);
}

void draw_hs_roster_sort_labels(int key)
{
    unsigned grey = colour_grey(), green = colour_green();
    draw_common_sort_labels(key, "スピ", "スタ");
    DrawStringToHandle(235, 30, "学年順", key == 5 ? grey : green, font_16);
    // These three labels share their x positions with time_spots in hs_roster_sort_spot; moving a
    // label means moving its hot-spot too.
    DrawStringToHandle(580, 30, "best1万順", key == 0 ? grey : green, font_12);
    DrawStringToHandle(670, 30, "best5千順", key == 1 ? grey : green, font_12);
    DrawStringToHandle(760, 30, "best1500順", key == 2 ? grey : green, font_12);
}

void draw_hs_roster_row(int runner, int y)
{
    unsigned grey = colour_grey(), green = colour_green();
    const HighSchoolRunner& r = high_school_runners[runner];
    DrawFormatStringToHandle(70, y, green, font_16, "%s(%d)", r.name, r.grade);
    DrawStringToHandle(202, y, index_letter(r.speed_rating), grey, font_16);
    DrawStringToHandle(212, y, index_letter(r.stamina_rating), grey, font_16);
    int traits[10];
    hs_traits(r, traits);
    draw_roster_traits(y, r.injured, r.fatigue, r.condition, traits, r.limit_breaks);
    draw_time(580, y, r.best_10000);
    draw_time(670, y, r.best_5000);
    draw_time(760, y, r.best_1500);
}

void draw_hs_roster(int school)
{
    unsigned grey = colour_grey(), green = colour_green();
    char name[NAME_LEN];
    int list[HS_RUNNERS_PER_SCHOOL];
    int count = order_hs_roster(school, list);
    ClearDrawScreen();
    DrawFormatStringToHandle(10, 550, grey, font_24, "%s高校の選手一覧画面です", hs_name(school, name));
    DrawStringToHandle(0, 18, "戻る", green, font_16);
    draw_hs_roster_sort_labels(runner_list_view);
    for (int r = 0; r < HS_RUNNERS_PER_SCHOOL; ++r)
        draw_roster_band(r, 50 + 30 * r);
    // Rows beyond the count must read -1, or a click on an empty row would still open the runner a
    // longer list had left there.
    for (int p = 0; p < HS_RUNNERS_PER_SCHOOL; ++p)
        list_row_runners[p] = -1;
    for (int p = 0; p < count; ++p) {
        list_row_runners[p] = list[p];
        draw_hs_roster_row(list[p], 50 + 30 * p);
    }
    ScreenFlip();
}

// The hot-spots in test order: 6, 7, 5, the three times, 9, 10, 11..20, 8.
int hs_roster_sort_spot(int i, SortSpot* spot)
{
    static const SortSpot time_spots[3] = {{0, 580, 30, 664, 46}, {1, 670, 30, 754, 46}, {2, 760, 30, 844, 46}};
    // Skips entry 3 of the shared table and returns it last: i = 6 gives entry 4, i = 17 gives
    // entry 15, and i = 18 goes back to entry 3.
    if (i < 3) {
        *spot = common_sort_spots[i];
    } else if (i < 6) {
        *spot = time_spots[i - 3];
    } else if (i < 18) {
        *spot = common_sort_spots[i - 2];   // 9, 10, 11 .. 20
    } else if (i == 18) {
        *spot = common_sort_spots[3];       // 8
    } else {
        return 0;
    }
    return 1;
}

void hs_roster_loop()
{
    int school = shown_high_school;
    draw_hs_roster(school);
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
    if (game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        if (wait_click_in_rect(0, 18, 50, 34) == 1)
            return;
        SortSpot s;
        for (int i = 0; hs_roster_sort_spot(i, &s); ++i)
            if (wait_click_in_rect(s.x1, s.y1, s.x2, s.y2) == 1) {
                // The key is stored before the redraw because both the ordering and the grey label
                // read it from runner_list_view.
                runner_list_view = s.key;
                draw_hs_roster(school);
                platform_wait_repeat(200);
            }
        for (int r = 0; r < HS_RUNNERS_PER_SCHOOL; ++r) {
            int runner = list_row_runners[r];
            // The index is checked before the click test, so empty rows never react. Row 2 covers
            // y 110 to 126, the text line drawn at 50 + 30 * 2.
            if (runner >= 0 && runner < HS_RUNNERS && wait_click_in_rect(70, 50 + 30 * r, 198, 66 + 30 * r) == 1) {
                shown_high_school_runner = runner;
                platform_wait_repeat(200);
                game_mode = GAME_MODE_PLAYING;
                screen_state = SCREEN_PLAYER;
                player_screen_kind = 0;
                // Taken from the runner's own record, so the player screen shows the school he
                // belongs to.
                shown_high_school = high_school_runners[runner].school;
                return;
            }
        }
        if (!end_of_pass())
            return;
    }
}
