// The New Year qualifier's live view: a flat picture of the course on which
// each university advances as one runner icon at the average pace of its ten
// leading runners, with the elapsed time, pause and playback speed.
#include "core/game_values.h"
#include "core/input.h"
#include "core/text.h"
#include "team/player_screen.h"
#include <cstring>
#include "meets/univ_meets.h"
#include "menu/picker_common.h"
#include "platform/platform.h"
#include "season/header_row.h"
#include "team/screen_wait.h"

// Per university: icon position in pixels from the course start, finished
// flag and shown place.
static int icon_position[NUM_UNIVERSITIES];
// Set by set_shown_places on each draw and read by draw_rows, which picks between the provisional
// and the final figures.
static int team_finished[NUM_UNIVERSITIES];
// Counted from 0, with -1 for a university outside the field; draw_rows adds 1 for display.
static int shown_place[NUM_UNIVERSITIES];

// In seconds, which makes 100 hours.
static const double MAX_CLOCK = 360000.0;

static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static int in_field(int u)
{
    return universities[u].runs_new_year_qualifier == 1;
}

// One step is 100 m and takes 5 pixels in this view, so a course of 211 steps is 21.1 km and 1055
// pixels long.
static int course_steps()
{
    int n = 0;
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l)
        n += course_leg_length[l];
    return n;
}

// Where a university stands at clock c. A team whose ten-runner average has
// passed the finish keeps its icon on the finish line; its team_distance
// stays 0, which marks it finished.
static void place_team(int u, double c)
{
    // These defaults stand for a university outside the field, so the sort and the scroll can read
    // every entry.
    icon_position[u] = 0;
    team_current_leg[u] = -1;
    team_distance[u] = 0.0;
    if (!in_field(u))
        return;
    double t = 0.0;
    int i = 0;
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l)
        for (int s = 0; s < course_leg_length[l] && s < MAX_LEG_STEPS; ++s, ++i) {
            // step_team_time holds the summed durations of ten runners, so a tenth of it is the
            // average for this step.
            double step = universities[u].step_team_time[l][s] / 10;
            if (c < t + step) {
                team_current_leg[u] = l;
                icon_position[u] = 5 * i;
                // The icon moves in whole steps, but the distance is interpolated for the ranking.
                // With 50 steps done at t = 900 and a step of 18 s, clock 909 gives icon position
                // 250 and a distance of 5000 + 50 = 5050 m.
                team_distance[u] = 100.0 * i + 100.0 * (c - t) / step;
                return;
            }
            t += step;
        }
    icon_position[u] = 5 * i;
}

// g is the horizontal scroll in pixels, shared with draw_rows. Lines stand 24 pixels to the right
// of an icon's x at the same distance: with g = 0, the 1 km line is at 324 and an icon there at
// 300.
static void draw_course_lines(int g)
{
    int from_start = 0;
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        // k restarts with each leg, so the labels count kilometres within the leg while from_start
        // shifts their position.
        for (int k = 1; 10 * k <= course_leg_length[l]; ++k) {
            int x = 5 * (from_start + 10 * k) + 274 + g;
            // Lines scrolled this far left are skipped, which keeps them out of the place and name
            // columns.
            if (x <= 250)
                continue;
            DrawBox(x, 100, x + 2, 733, GetColor(100, 100, 100), TRUE);
            DrawFormatStringToHandle(x - 16, 735, grey(), font_16, "%dkm", k);
        }
        // Advanced before the finish line is placed, so that line falls at the end of this leg.
        from_start += course_leg_length[l];
        int x = g + 5 * from_start + 274;
        if (x > 250) {
            DrawBox(x, 100, x + 2, 733, GetColor(255, 255, 0), TRUE);
            DrawStringToHandle(x - 32, 80, "ゴール", grey(), font_16);
        }
    }
}

// Places by distance covered; the finished teams stand before the others.
static void set_shown_places(double c)
{
    // Insertion sort from the greatest distance down. The strict comparison keeps teams with equal
    // distances in university order.
    int order[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        order[u] = u;
    for (int i = 1; i < NUM_UNIVERSITIES; ++i) {
        int id = order[i], j = i;
        for (; j > 0 && team_distance[order[j - 1]] < team_distance[id]; --j)
            order[j] = order[j - 1];
        order[j] = id;
    }
    int finished = 0;
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        int u = order[k];
        shown_place[u] = in_field(u) ? k : -1;
        // At the start every distance is 0 as well, so the clock test keeps the whole field from
        // counting as finished.
        team_finished[u] = in_field(u) && c > 1 && team_distance[u] < 0.001;
        finished += team_finished[u];
    }
    // Finished teams have distance 0 and sort behind the running ones, so the running teams are
    // shifted by the number finished. With three finished, the leading running team goes from 0 to
    // 3 and is shown fourth. This needs the full count, hence a second loop.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (in_field(u))
            shown_place[u] += finished;
}

// Takes a place counted from 1. The yellow limit of 10 matches the number of places
// set_new_year_qualifier_field gives out.
static unsigned place_colour(int place)
{
    return place <= 3 ? GetColor(255, 0, 0) : place <= 10 ? GetColor(255, 255, 0) : grey();
}

// y advances for field teams alone, in the same 20-pixel rows as the bands drawn before.
static void draw_rows(double c, int g)
{
    int y = 100;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        if (!in_field(u))
            continue;
        const University& uni = universities[u];
        const char* name = uni.name;
        int x = g + icon_position[u] + 250;
        if (!team_finished[u] && c > 0.1) {
            // The label is sized at 8 pixels per byte with a 16-pixel gap: a six-byte name starts
            // 64 pixels left of the icon.
            int n = (int)std::strlen(name);
            DrawBox(x - 8 * n - 16, y, x, y + 18, GetColor(0, 0, 0), TRUE);
            DrawStringToHandle(x - 8 * n - 16, y, name, grey(), font_16);
        }
        DrawTurnGraph(x, y, image_hito16, TRUE);
        // Painted after the icon and its label, so the black boxes cover whatever has scrolled
        // into the left columns.
        DrawBox(40, y, 136, y + 16, GetColor(0, 0, 0), TRUE);
        DrawStringToHandle(40, y, name, grey(), font_16);
        DrawBox(0, y, 32, y + 16, GetColor(0, 0, 0), TRUE);
        if (c > 0.1) {
            if (team_finished[u]) {
                // A finished team shows the result already entered in its history before the view
                // opened, not the place estimated from the averages.
                int place = uni.new_year_qualifier_history.place_by_year[0] + 1;
                DrawFormatStringToHandle(0, y, place_colour(place), font_16, "%2d位", place);
                DrawBox(280, y, 392, y + 16, GetColor(0, 0, 0), TRUE);
                int t = (int)uni.new_year_qualifier_history.time_by_year[0];
                // For example, 37925 seconds is drawn as 10 hours, 32 minutes and 05 seconds.
                DrawFormatStringToHandle(280, y, grey(), font_16, "%02d時間%02d分%02d秒", t / 3600, t % 3600 / 60,
                                         t % 60);
            } else {
                DrawFormatStringToHandle(0, y, place_colour(shown_place[u] + 1), font_16, "%2d位", shown_place[u] + 1);
            }
        }
        y += 20;
    }
}

// Paints back to front: bands, course lines, then rows. All teams must be placed before the scroll
// is known, and set_shown_places must run before draw_rows.
void draw_new_year_qualifier_live_view()
{
    double c = race_clock;
    unsigned green = GetColor(0, 200, 0);
    ClearDrawScreen();
    DrawStringToHandle(890, 0, "イベント終了＞＞", green, font_16);
    DrawStringToHandle(800, 30, "コース紹介", green, font_16);
    DrawFormatStringToHandle(0, 30, grey(), font_16, "%d年%d月正月予選", current_year, current_month);
    DrawStringToHandle(150, 30, temperature_word(current_temperature), grey(), font_16);
    DrawStringToHandle(200, 30, wind_word(current_wind), grey(), font_16);
    DrawStringToHandle(10, 751,
                       "スペースキーで一時停止/再開、←→キーで経過時間1分ずつ変更、SHIFTキー同時押しで10分、"
                       "CTRLキー同時押しで1時間",
                       grey(), font_16);
    DrawStringToHandle(0, 80, "※順位は速報値に基づく暫定です　上位10人の平均タイムで疑似表示しています ", grey(), font_16);
    // Each unit is taken from what the larger ones leave: 3725.5 s gives 1 hour, 2 minutes and 5
    // seconds.
    int h = (int)(c / 3600), m = (int)((c - 3600 * h) / 60), s = (int)(c - 3600 * h - 60 * m);
    DrawFormatStringToHandle(300, 30, grey(), font_16, "経過時間：%02d時間%02d分%02d秒", h, m, s);
    if (race_paused == 1)
        DrawStringToHandle(500, 65, "一時停止中", GetColor(255, 255, 0), font_16);
    else
        DrawFormatStringToHandle(500, 65, grey(), font_16, "↑↓で再生速度調整(%+d)", replay_speed_level);

    int band = 0;
    for (int u = 0, y = 100; u < NUM_UNIVERSITIES; ++u) {
        if (!in_field(u))
            continue;
        if (band++ % 2 == 0)
            DrawBox(0, y, 1023, y + 20, GetColor(0, 50, 0), TRUE);
        y += 20;
    }

    int lead = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        place_team(u, c);
        if (in_field(u) && icon_position[u] > lead)
            lead = icon_position[u];
    }
    int end = 5 * course_steps();
    // The first test wins near the finish and fixes the finish line at x = 974: on a 1055-pixel
    // course, a lead of 356 gives g = -355. Before that the view stays still up to a lead of 450,
    // then follows the leader at x = 700.
    int g = lead > end - 700 ? 700 - end : lead <= 450 ? 0 : 450 - lead;
    draw_course_lines(g);
    set_shown_places(c);
    draw_rows(c, g);
    // simulate_road_race leaves the clock at 0 and paused, so this prompt opens the view. It also
    // returns when the player pauses and winds back to the start.
    if (race_paused == 1 && c < 0.00001) {
        DrawBox(300, 300, 700, 340, GetColor(0, 0, 0), TRUE);
        DrawStringToHandle(300, 300, "SPACEキーでスタート", GetColor(255, 255, 0), font_40);
    }
    ScreenFlip();
}

// ---- the loop ---------------------------------------------------------------------------

static void clamp_clock()
{
    // Used by both the keys and the playback, so the clock stays between 0 and MAX_CLOCK.
    race_clock = race_clock < 0.0 ? 0.0 : race_clock > MAX_CLOCK ? MAX_CLOCK : race_clock;
}

// 1 when the player confirms the end of the event, 0 to go back to the view
// (or when the game is ending).
static int confirm_end()
{
    unsigned green = GetColor(0, 200, 0);
    ClearDrawScreen();
    DrawStringToHandle(100, 100, "本当にイベントを終了してよろしいですか？", grey(), font_16);
    DrawStringToHandle(400, 200, "はい(ENTER)", green, font_16);
    DrawStringToHandle(400, 400, "いいえ", green, font_16);
    ScreenFlip();
    // The question is drawn once; the loop just polls the two answers.
    for (;;) {
        if (wait_click_in_rect(400, 200, 496, 216) == 1 || wait_key_release(KEY_INPUT_RETURN) == 1)
            return 1;
        if (wait_click_in_rect(400, 400, 528, 416) == 1)
            return 0;
        // An ending game also returns 1, so the view loop leaves instead of going back to drawing.
        if (game_mode < 0 || !end_of_pass())
            return 1;
    }
}

static void clock_keys()
{
    int right = check_key_down(KEY_INPUT_RIGHT), left = check_key_down(KEY_INPUT_LEFT);
    if (!right && !left)
        return;
    int shift = check_key_down(KEY_INPUT_LSHIFT) || check_key_down(KEY_INPUT_RSHIFT);
    int ctrl = check_key_down(KEY_INPUT_LCONTROL) || check_key_down(KEY_INPUT_RCONTROL);
    // Ctrl takes precedence when Shift is held too.
    double step = ctrl ? 3600.0 : shift ? 600.0 : 60.0;
    if (right) {
        race_clock += step;
        clamp_clock();
        // The wait spaces out the jumps while the key stays down.
        platform_wait_repeat(200);
    }
    if (left) {
        race_clock -= step;
        clamp_clock();
        platform_wait_repeat(200);
    }
}

void new_year_qualifier_view_loop()
{
    // In holiday mode the view is skipped before anything is drawn.
    if (holiday_active == 1)
        return;
    draw_new_year_qualifier_live_view();
    if (!wait_screen_start())
        return;
    while (game_mode != GAME_MODE_QUIT) {
        draw_new_year_qualifier_live_view();
        if (window_inactive()) {
            ClearInputCharBuf();
        } else {
            if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN) == 1) {
                // A negative game_mode leaves without asking. If the player declines, the pass
                // carries on and the view is redrawn on the next one.
                if (game_mode < 0 || confirm_end())
                    return;
            }
            if (wait_click_in_rect(800, 30, 896, 46) == 1) {
                new_year_qualifier_course_info_loop();
                platform_wait_repeat(200);
            }
            clock_keys();
            if (check_key_down(KEY_INPUT_UP)) {
                // The level is held between -9 and 9, the range the clock step below depends on.
                replay_speed_level = replay_speed_level + 1 > 9 ? 9 : replay_speed_level + 1;
                platform_wait_repeat(200);
            }
            if (check_key_down(KEY_INPUT_DOWN)) {
                replay_speed_level = replay_speed_level - 1 < -9 ? -9 : replay_speed_level - 1;
                platform_wait_repeat(200);
            }
            if (check_key_down(KEY_INPUT_SPACE)) {
                race_paused = race_paused == 1 ? 0 : 1;
                platform_wait_repeat(200);
            }
        }
        // Outside the input branch, so playback goes on while the window is inactive.
        if (race_paused != 1) {
            double before = race_clock;
            // Seconds of race time per pass: 1.9 at level 9, 1.0 at level 0 and 0.1 at level -9,
            // so even the slowest level moves forward.
            race_clock += 1 + 0.1 * replay_speed_level;
            clamp_clock();
            if (race_clock != before)
                platform_keep_pace();  // a moving clock keeps the passes' pace
        }
        if (!end_of_pass())
            return;
    }
}
