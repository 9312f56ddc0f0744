// Pre-race predictions of the four high-school relays: the field ordered by
// the raw base times of its entered runners, and the leg-prize winners.
#include "entry/prediction.h"

#include "core/game_values.h"
#include "core/input.h"
#include "entry/hs_lineups.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "season/rank_sort.h"

int hs_prediction_winners[MAX_LEGS];
int hs_prediction_school_ids[HS_RACE_MAX_TEAMS];
int hs_prediction_runner_ids[HS_RACE_MAX_RUNNERS];
int hs_prediction_runner_count = 0;

enum { LISTED_TOP = 20 };

// The field position of every school, -1 when it is not listed.
static int school_position[NUM_HIGH_SCHOOLS];

static void map_school_positions(const int* schools, int n)
{
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        school_position[s] = -1;
    // From the back, so that a school listed twice counts at its first place.
    for (int j = n - 1; j >= 0; --j)
        if (schools[j] >= 0 && schools[j] < NUM_HIGH_SCHOOLS)
            school_position[schools[j]] = j;
}

static int relay_legs()
{
    return course_leg_count < 0 ? 0 : course_leg_count > MAX_LEGS ? MAX_LEGS : course_leg_count;
}

void compute_hs_prediction(int relay, const int* schools, int n, const int* runners, int runner_count)
{
    n = n < 0 ? 0 : n > HS_RACE_MAX_TEAMS ? HS_RACE_MAX_TEAMS : n;
    if (runner_count > HS_RUNNERS_PER_SCHOOL * n)
        runner_count = HS_RUNNERS_PER_SCHOOL * n;
    map_school_positions(schools, n);
    const int legs = relay_legs();
    double team_times[HS_RACE_MAX_TEAMS] = {};
    double best[MAX_LEGS];
    for (int k = 0; k < MAX_LEGS; ++k) {
        hs_prediction_winners[k] = -1;
        best[k] = NO_TIME_D;
    }
    for (int k = 0; k < runner_count; ++k) {
        hs_sort_keys[k] = NO_TIME_D;
        const int r = runners[k];
        const int* leg = hs_current_leg(r, relay);
        if (!leg || *leg < 0 || *leg >= legs)
            continue;
        const HighSchoolRunner& runner = high_school_runners[r];
        int s = runner.school;
        int position = s >= 0 && s < NUM_HIGH_SCHOOLS ? school_position[s] : -1;
        if (position < 0)
            continue;   // not a school of this field: he adds nothing
        double d = course_leg_length[*leg] * 100.0;
        double t = runner.curve_a * d * d + runner.curve_b * d;
        hs_sort_keys[k] = t;
        team_times[position] += t;
        if (t < best[*leg]) {
            best[*leg] = t;
            hs_prediction_winners[*leg] = r;
        }
    }
    rank_ascending(school_order, team_times, n);
    for (int i = 0; i < n; ++i)
        team_sort_keys[i] = team_times[school_order[i]];
}

static const char* area_name(int relay, int area)
{
    if (relay == HS_PREFECTURE_QUALIFIER && area >= 0 && area < NUM_PREFECTURES)
        return prefectures[area].name;
    if (relay == HS_REGIONAL_MEET && area >= 0 && area < NUM_REGIONS)
        return regions[area].name;
    return "";
}

static void draw_title(int relay, int area)
{
    const unsigned grey = color_grey();
    switch (relay) {
    case HS_PREFECTURE_QUALIFIER:
        DrawFormatStringToHandle(300, 20, grey, font_24, "高校駅伝%s予選直前順位予想！！", area_name(relay, area));
        break;
    case HS_REGIONAL_MEET:
        DrawFormatStringToHandle(300, 20, grey, font_24, "高校駅伝%s地区直前順位予想！！", area_name(relay, area));
        break;
    case HS_NATIONAL_EKIDEN: DrawStringToHandle(300, 20, "全国高校駅伝直前順位予想！！", grey, font_24); break;
    default: DrawStringToHandle(300, 20, "居間駅伝直前順位予想！！", grey, font_24); break;
    }
}

void draw_hs_prediction(int relay, int title_area, const int* schools, int n)
{
    n = n < 0 ? 0 : n > HS_RACE_MAX_TEAMS ? HS_RACE_MAX_TEAMS : n;
    const unsigned grey = color_grey();
    ClearDrawScreen();
    draw_title(relay, title_area);
    draw_base_prediction_texts();
    for (int i = 0; i < n; ++i) {
        const int s = schools[school_order[i]];
        const char* name = s >= 0 && s < NUM_HIGH_SCHOOLS ? high_schools[s].name : "";
        if (i < LISTED_TOP)
            DrawFormatStringToHandle(2, 120 + 20 * i, grey, font_16, "%2d位 %s", i + 1, name);
        else if (s == player_high_school)
            DrawFormatStringToHandle(2, 580, grey, font_16, "%2d位 %s", i + 1, name);
    }
    DrawStringToHandle(400, 100, "区間賞予想", grey, font_16);
    for (int k = 0; k < relay_legs(); ++k) {
        const int w = hs_prediction_winners[k];
        if (w < 0) {
            draw_leg_prize_line(k, nullptr, 0, nullptr);
            continue;
        }
        const HighSchoolRunner& r = high_school_runners[w];
        draw_leg_prize_line(k, r.name, r.grade, high_schools[r.school].name);
    }
    DrawStringToHandle(0, 0, "※高校の駅伝の予想画面からは戻れませんm(__)m", grey, font_16);
    DrawStringToHandle(890, 0, "進む(ENTER)＞＞", color_green(), font_16);
    ScreenFlip();
}

int list_hs_prediction_field(int relay, int area)
{
    int n = 0;
    hs_prediction_runner_count = 0;
    // An area outside the relay's prefectures or regions has no field (area
    // -1 would list the whole country).
    int by_area = relay == HS_PREFECTURE_QUALIFIER || relay == HS_REGIONAL_MEET;
    int areas = relay == HS_PREFECTURE_QUALIFIER ? NUM_PREFECTURES : NUM_REGIONS;
    if (by_area && (area < 0 || area >= areas))
        return 0;
    n = list_hs_race_field(relay, area, hs_prediction_school_ids, HS_RACE_MAX_TEAMS);
    if (n > HS_RACE_MAX_TEAMS)
        n = HS_RACE_MAX_TEAMS;
    map_school_positions(hs_prediction_school_ids, n);
    for (int r = 0; r < HS_RUNNERS && hs_prediction_runner_count < HS_RACE_MAX_RUNNERS; ++r) {
        int s = high_school_runners[r].school;
        if (s >= 0 && s < NUM_HIGH_SCHOOLS && school_position[s] >= 0)
            hs_prediction_runner_ids[hs_prediction_runner_count++] = r;
    }
    return n;
}

// Forward only; entered right after the flip, so an ENTER held on arrival
// acts once released.
static void wait_hs_prediction()
{
    for (;;) {
        if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN) == 1)
            return;
        if (pump_page_loop() != 0)
            return;
    }
}

// The field is listed here by the rule the relay's driver lists it (the
// field's flags, the area, at most 179 schools, their runners in pool order);
// the computation and the screen take any such list.
static void show_hs_prediction(int relay, int area)
{
    int n = list_hs_prediction_field(relay, area);
    compute_hs_prediction(relay, hs_prediction_school_ids, n, hs_prediction_runner_ids, hs_prediction_runner_count);
    draw_hs_prediction(relay, area, hs_prediction_school_ids, n);
    wait_hs_prediction();
}

void show_prefecture_qualifier_prediction(int prefecture)
{
    show_hs_prediction(HS_PREFECTURE_QUALIFIER, prefecture);
}

void show_regional_meet_prediction(int region)
{
    show_hs_prediction(HS_REGIONAL_MEET, region);
}

void show_national_hs_ekiden_prediction()
{
    show_hs_prediction(HS_NATIONAL_EKIDEN, -1);
}

void show_spring_ekiden_prediction()
{
    show_hs_prediction(HS_SPRING_EKIDEN, -1);
}
