// The screens of the high-school track meets: the entry (every fit runner of
// every school entered once a date, then the player's switches on his
// school's roster) and the results (the country's first eight, or the
// player's school with its personal bests).
#include "core/game_values.h"
#include "core/input.h"
#include "core/runner_model.h"
#include "entry/hs_entry.h"
#include "entry/univ_entry.h"
#include "meets/hs_meets.h"
#include "menu/picker_common.h"
#include "platform/platform.h"
#include "season/header_row.h"
#include "team/hs_roster.h"
#include "team/player_screen.h"
#include "team/roster_common.h"
#include "team/screen_wait.h"

// Runs the entry and result screens of the high-school track meets through one set of functions,
// with an HsTrackMeet supplying what differs between the distances. While entry_done is 0 the
// whole pool gets its entry flags; only then does a coaching player see his roster and change
// them. Drawing the entry also fills list_row_runners, which the input loop uses to turn a clicked
// row into a runner, so a change is followed by a redraw. The results read the places, times and
// personal-best list left by the meet run, which must come first.
enum { ROWS = HS_RUNNERS_PER_SCHOOL, ROW_Y = 50, ROW_STEP = 30 };

// Guards the entry screen, which names the school and lists its roster by player_high_school; with
// a value such as -1 no roster is shown.
static int player_school_valid()
{
    return player_high_school >= 0 && player_high_school < NUM_HIGH_SCHOOLS;
}

// Either flag at 1 skips the announcement and the roster screen, but the pool is still entered.
static int player_coaches_high_school()
{
    return holiday_active != 1 && no_high_school_coaching != 1;
}

// ---- entry -----------------------------------------------------------------------------

static const HsTrackMeet* shown = &hs_5000m_meet;

static void set_own_entries(const HsTrackMeet& m, int on)
{
    // The flag is reached through the meet's member pointer, so one loop serves all three
    // distances. There is no fitness test: 全て出場 also enters runners whom enter_fit_runners left
    // out.
    for (HighSchoolRunner& r : high_school_runners)
        if (r.school == player_high_school)
            r.*m.entry = on;
}

static int own_entrants(const HsTrackMeet& m)
{
    // Counts over the pool by school, not over the displayed rows; a flag counts only when it is
    // exactly 1, the same test the meet run uses.
    int n = 0;
    for (const HighSchoolRunner& r : high_school_runners)
        n += r.school == player_high_school && r.*m.entry == 1;
    return n;
}

static void draw_entry(const HsTrackMeet& m)
{
    // Remembered for redraw_and_wait, which takes no meet and would otherwise repaint an earlier
    // one.
    shown = &m;
    unsigned grey = colour_grey(), green = colour_green();
    char name[NAME_LEN];
    ClearDrawScreen();
    DrawFormatStringToHandle(10, 550, grey, font_24, "%s高校の出場選手選択画面です", hs_name(player_high_school, name));
    draw_entry_header_row();
    DrawStringToHandle(600, 0, "コース紹介", green, font_16);
    DrawStringToHandle(0, 30, m.labels[hs_meet_is_national(m)], grey, font_16);
    DrawStringToHandle(150, 30, temperature_word(current_temperature), grey, font_16);
    DrawStringToHandle(200, 30, wind_word(current_wind), grey, font_16);
    DrawStringToHandle(0, 17, "全て出場", green, font_12);
    DrawStringToHandle(70, 17, "全て不出場", green, font_12);
    draw_hs_roster_sort_labels(runner_list_view);
    for (int k = 0; k < ROWS; ++k)
        draw_roster_band(k, ROW_Y + ROW_STEP * k);
    int list[HS_RUNNERS_PER_SCHOOL];
    int count = order_hs_roster(player_high_school, list);
    // Rows past the roster's end get -1, so the click loop skips them instead of switching a
    // runner left from an earlier list.
    for (int k = 0; k < ROWS; ++k)
        list_row_runners[k] = k < count ? list[k] : -1;
    for (int k = 0; k < count; ++k) {
        int y = ROW_Y + ROW_STEP * k;
        DrawStringToHandle(2, y, high_school_runners[list[k]].*m.entry == 1 ? "出場" : "不出場", green, font_16);
        draw_hs_roster_row(list[k], y);
    }
    DrawFormatStringToHandle(10, 670, grey, font_16, "%d人選択済", own_entrants(m));
    ScreenFlip();
}

static void redraw_and_wait()
{
    draw_entry(*shown);
    platform_wait_repeat(200);
}

static void entry_screen(const HsTrackMeet& m)
{
    draw_entry(m);
    if (!wait_screen_start())
        return;
    while (game_mode != GAME_MODE_QUIT) {
        if (test_hs_entry_header_row())
            return;
        // Leaving this way keeps the flags as they stand; with a negative game_mode the wait is
        // skipped and the return is immediate.
        if (entry_advance_requested()) {
            if (game_mode >= 0)
                platform_wait_repeat(200);
            return;
        }
        if (wait_click_in_rect(0, 17, 60, 29) == 1) {
            set_own_entries(m, 1);
            redraw_and_wait();
        }
        if (wait_click_in_rect(70, 17, 130, 29) == 1) {
            set_own_entries(m, 0);
            redraw_and_wait();
        }
        if (wait_click_in_rect(600, 0, 680, 16) == 1) {
            m.course_page();
            redraw_and_wait();
        }
        // The spots end when hs_roster_sort_spot returns 0. The redraw after a new key rebuilds
        // list_row_runners, so the row test below works on the rows now on screen.
        SortSpot spot;
        for (int i = 0; hs_roster_sort_spot(i, &spot); ++i)
            if (wait_click_in_rect(spot.x1, spot.y1, spot.x2, spot.y2) == 1) {
                runner_list_view = spot.key;
                redraw_and_wait();
            }
        // Either button toggles; a held one toggles again at every redraw.
        for (int k = 0; k < ROWS; ++k) {
            int p = list_row_runners[k];
            // Row 2 starts at 50 + 30 * 2 = 110, so its button answers from y 110 to 126. An empty
            // row is passed over before the pool is indexed.
            int y = ROW_Y + ROW_STEP * k;
            if (p < 0 || p >= HS_RUNNERS || check_mouse_in_rect(2, y, 50, y + 16) == 0)
                continue;
            int& flag = high_school_runners[p].*m.entry;
            flag = flag == 1 ? 0 : 1;
            redraw_and_wait();
        }
        if (test_hs_entry_names())
            return;
        if (game_mode < 0 || !end_of_pass())
            return;
    }
}

// Every runner of every school who is fit (fatigue 15 or less, not injured).
static void enter_fit_runners(const HsTrackMeet& m)
{
    // Assigns both ways, so flags left from an earlier meet at this distance are cleared too:
    // fatigue 15 without injury gives 1, fatigue 16 or an injury gives 0.
    for (HighSchoolRunner& r : high_school_runners)
        r.*m.entry = r.fatigue <= 15 && r.injured != 1 ? 1 : 0;
}

static void hs_meet_entry_loop(const HsTrackMeet& m)
{
    shown = &m;
    // The automatic entry happens once, so coming back to the screen does not undo the player's
    // switches. If the announcement returns 0, entry_done stays 0 and the next call begins with
    // the announcement again.
    if (entry_done == 0) {
        if (player_coaches_high_school() && !show_entry_announcement(m.announcements[hs_meet_is_national(m)]))
            return;
        enter_fit_runners(m);
        entry_done = 1;
    }
    if (!player_coaches_high_school() || !player_school_valid())
        return;
    entry_screen(m);
}

void hs_1500m_entry_loop()
{
    hs_meet_entry_loop(hs_1500m_meet);
}

void hs_5000m_entry_loop()
{
    hs_meet_entry_loop(hs_5000m_meet);
}

void hs_10000m_entry_loop()
{
    hs_meet_entry_loop(hs_10000m_meet);
}

void draw_hs_1500m_entry()
{
    draw_entry(hs_1500m_meet);
}

void draw_hs_5000m_entry()
{
    draw_entry(hs_5000m_meet);
}

void draw_hs_10000m_entry()
{
    draw_entry(hs_10000m_meet);
}

// ---- results -----------------------------------------------------------------------------

// The first eight entrants by meet_place, in one pass over the pool.
static void draw_best_eight(const HsTrackMeet& m)
{
    int at[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    for (int p = 0; p < HS_RUNNERS; ++p) {
        const HighSchoolRunner& r = high_school_runners[p];
        // Places count from 0. The entry test matters when fewer than eight ran, because the meet
        // run also gives non-entrants places, behind the last entrant.
        if (r.*m.entry == 1 && r.meet_place >= 0 && r.meet_place < 8 && at[r.meet_place] < 0)
            at[r.meet_place] = p;
    }
    unsigned grey = colour_grey();
    int row = 0;
    for (int k = 0; k < 8; ++k) {
        if (at[k] < 0)
            continue;
        const HighSchoolRunner& r = high_school_runners[at[k]];
        char school[NAME_LEN];
        // A time of 245.7 gives 4 minutes, then 245.7 - 240 = 5.7 cut to 5, shown as 04分05秒.
        int minutes = trunc_to_int(r.meet_time / 60);
        int seconds = trunc_to_int(r.meet_time - 60.0 * minutes);
        // Rows advance only for places that are filled, so the list has no gaps while the label
        // still shows the true place.
        int y = 80 + 40 * row++;
        DrawFormatStringToHandle(10, y, grey, font_24, "%2d位", k + 1);
        DrawFormatStringToHandle(100, y, grey, font_24, "%s(%d) %s", r.name, r.grade, hs_name(r.school, school));
        DrawFormatStringToHandle(500, y, grey, font_24, "%02d分%02d秒", minutes, seconds);
    }
}

static int is_hs_personal_best(int p)
{
    // Unused slots of the list hold -1, which matches no pool index.
    for (int k : hs_meet_pb_runners)
        if (k == p)
            return 1;
    return 0;
}

// The player's entrants in finishing order (places are distinct).
static void draw_own_results(const HsTrackMeet& m)
{
    unsigned grey = colour_grey();
    char name[NAME_LEN];
    DrawFormatStringToHandle(100, 50, grey, font_16, "あなたの高校　%sの選手の結果", hs_name(player_high_school, name));
    int own[HS_RUNNERS_PER_SCHOOL];
    int n = 0;
    for (int p = 0; p < HS_RUNNERS && n < HS_RUNNERS_PER_SCHOOL; ++p) {
        const HighSchoolRunner& r = high_school_runners[p];
        if (r.school != player_high_school || r.*m.entry != 1)
            continue;
        // Insertion sort: each runner found moves the worse places up one slot. Places 40, 12 and
        // 25 met in that order end as 12, 25, 40.
        int j = n++;
        for (; j > 0 && high_school_runners[own[j - 1]].meet_place > r.meet_place; --j)
            own[j] = own[j - 1];
        own[j] = p;
    }
    for (int j = 0; j < n; ++j) {
        const HighSchoolRunner& r = high_school_runners[own[j]];
        // Twenty rows to a column: j = 21 goes to the second column at x 600, y 80 + 24 * 1 = 104.
        int x = j < 20 ? 100 : 600, y = 80 + 24 * (j % 20);
        int t = trunc_to_int(r.meet_time);
        DrawFormatStringToHandle(x, y, grey, font_16, "%4d位", r.meet_place + 1);
        DrawFormatStringToHandle(x + 70, y, grey, font_16, "%s(%d)", r.name, r.grade);
        DrawFormatStringToHandle(x + 200, y, grey, font_16, "%02d分%02d秒", t / 60, t % 60);
        if (is_hs_personal_best(own[j]))
            DrawStringToHandle(x + 280, y, "※PB", grey, font_16);
    }
}

static void draw_results(const HsTrackMeet& m)
{
    unsigned grey = colour_grey();
    int national = hs_meet_is_national(m);
    ClearDrawScreen();
    DrawStringToHandle(890, 0, "イベント終了＞＞", colour_green(), font_16);
    DrawStringToHandle(0, 30, m.labels[national], grey, font_16);
    DrawStringToHandle(150, 30, temperature_word(current_temperature), grey, font_16);
    DrawStringToHandle(200, 30, wind_word(current_wind), grey, font_16);
    if (result_page == 1)
        draw_own_results(m);
    else
        draw_best_eight(m);
    if (national)
        DrawStringToHandle(10, 731, "全体上位100名の所属高校には名声ポイントが与えられます(1位100、2位99…100位1)", grey,
                           font_16);
    DrawStringToHandle(100, 751, "↑↓で全体上位表示とあなたの高校の結果表示を切替", grey, font_16);
    ScreenFlip();
}

void draw_hs_1500m_results()
{
    draw_results(hs_1500m_meet);
}

void draw_hs_5000m_results()
{
    draw_results(hs_5000m_meet);
}

void draw_hs_10000m_results()
{
    draw_results(hs_10000m_meet);
}
