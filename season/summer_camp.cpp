// The summer camp: its preparation, the camp roster and the confirmation.
#include "season/summer_camp.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "entry/univ_entry.h"
#include "menu/picker_common.h"
#include "platform/platform.h"
#include "team/univ_roster.h"

// Settles how many days each university camps and which runners go. The first call with entry_done
// at 0 fills in every university and runner, then asks the player for his days; later calls keep
// those choices and go straight to his roster. There, clicks change summer_camp_entry and redraw,
// and advancing leads to a check of injuries and funds before the final question. A lost window is
// passed up through game_mode, which callers must look at, since the loop returns nothing. The
// cost is only compared with the funds here, not taken from them.
enum { CAMP_LODGE_FACILITY = 11, LODGE_CAMP_DAYS = MAX_SUMMER_CAMP_DAYS, PLAIN_CAMP_DAYS = 30 };

static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static unsigned green()
{
    return GetColor(0, 200, 0);
}

// An index outside the universities gets the plain 30 days, so the facility's owner table is never
// read out of range.
int longest_summer_camp(int university)
{
    if (university < 0 || university >= NUM_UNIVERSITIES)
        return PLAIN_CAMP_DAYS;
    return facility_defs[CAMP_LODGE_FACILITY].owned[university] == 1 ? LODGE_CAMP_DAYS : PLAIN_CAMP_DAYS;
}

// The range test lets the code behind this check index universities with player_university
// directly.
static int player_chooses()
{
    return player_coaches_university() && player_university >= 0 && player_university < NUM_UNIVERSITIES;
}

// The days prompt (prompt is the first line's format), the number box without
// cancel, then ENTER down and up; the days go to the player's university.
// 0 when the window went away (game_mode 1).
static int ask_camp_days(const char* prompt)
{
    // The days are stored only after the number is in range and ENTER has been confirmed, so a
    // failed prompt leaves the earlier value in place.
    University& u = universities[player_university];
    int longest = longest_summer_camp(player_university);
    ClearDrawScreen();
    DrawFormatStringToHandle(0, 200, grey(), font_16, prompt, longest);
    DrawStringToHandle(0, 230, "後ほど参加者を決定しますが、人数×日数分の費用が必要です。", grey(), font_16);
    DrawFormatStringToHandle(0, 260, grey(), font_16, "現在の資金残高は %d です。", u.funds);
    ScreenFlip();
    int days = KeyInputNumber(100, 290, longest, 0, FALSE);
    // The number box has no cancel, so a value outside 0..longest is handled like a lost window
    // and ends the game.
    if (days < 0 || days > longest || !wait_enter_down_and_up()) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    u.summer_camp_days = days;
    return 1;
}

static int prepare_camp()
{
    // Every university gets its longest camp first, the player's included; his answer then
    // replaces that default. If he does not coach, the default stands.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].summer_camp_days = longest_summer_camp(u);
    if (player_chooses() && !ask_camp_days("大学の夏合宿の日数を決めてください（0～%d）"))
        return 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].summer_camp_entry = 1;
    // Computer teams send everyone, while the player starts with nobody selected and picks his
    // campers himself.
    if (player_chooses())
        for (int i = 0; i < UNIV_RUNNERS; ++i)
            if (university_runners[i].university == player_university)
                university_runners[i].summer_camp_entry = 0;
    // Set last, so that a prompt broken off above does not count as a finished preparation.
    entry_done = 1;
    return 1;
}

// ---- the camp roster -----------------------------------------------------------------

static int count_campers()
{
    int n = 0;
    // Each comparison yields 0 or 1, so adding the combined condition counts the runners.
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        n += university_runners[i].university == player_university && university_runners[i].summer_camp_entry == 1;
    return n;
}

static void draw_camp_cell(int runner, int y)
{
    DrawStringToHandle(2, y, university_runners[runner].summer_camp_entry == 1 ? "参加" : "不参加", green(), font_16);
}

void draw_summer_camp()
{
    ClearDrawScreen();
    draw_entry_header_row();
    draw_univ_list_size_button(435);
    DrawStringToHandle(0, 17, "全て参加", green(), font_12);
    DrawStringToHandle(70, 17, "全て不参加", green(), font_12);
    draw_univ_list_headers();
    draw_univ_list_rows(player_university, 0, draw_camp_cell);
    if (university_list_paged == 1)
        DrawFormatStringToHandle(10, 670, grey(), font_16, "%d人選択済", count_campers());
    else
        DrawFormatStringToHandle(0, 30, grey(), font_16, "夏合宿参加申込%d人", count_campers());
    ScreenFlip();
}

static void redraw_and_wait()
{
    draw_summer_camp();
    platform_wait_repeat(200);
}

static int left_click(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

// Injured runners are entered as well; confirm_camp then turns the whole roster down until they
// are taken out.
static void set_all_campers(int entry)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].university == player_university)
            university_runners[i].summer_camp_entry = entry;
}

// A refusal page, a key, then the roster again.
static void refuse(const char* line1, const char* line2)
{
    ClearDrawScreen();
    DrawStringToHandle(200, 200, line1, grey(), font_16);
    if (line2)
        DrawStringToHandle(0, 300, line2, grey(), font_16);
    DrawStringToHandle(200, 400, "Hit Any Key", grey(), font_16);
    ScreenFlip();
    // A failed wait still redraws the roster. The caller gets CAMP_STAY, and camp_roster_loop
    // notices the quit mode at the end of its pass.
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
    redraw_and_wait();
}

enum { CAMP_STAY, CAMP_SETTLED, CAMP_QUIT };

// Injuries first, then the money; then はい or いいえ. いいえ asks the days
// again and goes back to the roster.
static int confirm_camp()
{
    // The first injured camper found is enough to refuse, and the page does not name him.
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        if (r.university == player_university && r.summer_camp_entry == 1 && r.injured == 1) {
            refuse("怪我をしている選手は参加できません。", nullptr);
            return CAMP_STAY;
        }
    }
    const University& u = universities[player_university];
    int c = count_campers(), days = u.summer_camp_days;
    // Each camper costs 1 per day, so 20 runners for 30 days cost 600 and are refused with funds
    // of 599. The product is widened first so it cannot overflow an int.
    long long cost = (long long)c * days;
    // A camp that costs nothing is always affordable, even with debts.
    if (cost > 0 && u.funds < cost) {
        char line[160];
        std::snprintf(line, sizeof line, "資金残高%dに対して%d人×%d日=%lldの費用になっています。", u.funds, c, days, cost);
        refuse("資金残高不足です。", line);
        return CAMP_STAY;
    }
    ClearDrawScreen();
    DrawFormatStringToHandle(100, 100, grey(), font_16, "%d人が%d日間の合宿に参加することでよろしいでしょうか？", c, days);
    DrawStringToHandle(400, 200, "はい(ENTER)", green(), font_16);
    DrawStringToHandle(400, 400, "いいえ", green(), font_16);
    ScreenFlip();
    for (;;) {
        if (left_click(400, 200, 496, 216) || wait_key_release(KEY_INPUT_RETURN) == 1)
            return CAMP_SETTLED;
        if (left_click(400, 400, 528, 416)) {
            // Only the days are asked again; the chosen runners stay as they were. The new cost is
            // checked the next time the player advances.
            if (!ask_camp_days("夏合宿の日数を決めてください（0～%d）"))
                return CAMP_QUIT;
            draw_summer_camp();
            return CAMP_STAY;
        }
        Sleep(1);
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return CAMP_QUIT;
        }
    }
}

static void toggle_camper(int runner)
{
    int& e = university_runners[runner].summer_camp_entry;
    // Any value other than 1 counts as not taking part and becomes 1.
    e = e == 1 ? 0 : 1;
    redraw_and_wait();
}

static void camp_roster_loop()
{
    draw_summer_camp();
    if (!wait_screen_start() || game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        if (test_entry_header_row())
            return;
        if (entry_advance_requested()) {
            int verdict = confirm_camp();
            // A settled camp and a quit both leave the roster; only game_mode tells them apart for
            // the caller.
            if (verdict != CAMP_STAY)
                return;
        }
        if (left_click(0, 17, 60, 29)) {
            set_all_campers(1);
            redraw_and_wait();
        }
        if (left_click(70, 17, 130, 29)) {
            set_all_campers(0);
            redraw_and_wait();
        }
        test_univ_list_sort_spots(draw_summer_camp);
        int rows = univ_list_rows();
        for (int r = 0; r < rows; ++r) {
            int y = univ_list_row_y(r), runner = univ_list_row_runner(r);
            // Rows without a runner are skipped because toggle_camper uses the number as an index
            // without checking it.
            if (runner < 0)
                continue;
            if (check_mouse_in_rect(2, y, 50, y + 16) == 1)
                toggle_camper(runner);
            if (check_mouse_in_rect(2, y, 50, y + 16) == 2)
                toggle_camper(runner);
        }
        for (int r = 0; r < rows; ++r)
            if (open_univ_list_name(univ_list_row_y(r), univ_list_row_runner(r)))
                return;
        test_univ_list_size_button(435, draw_summer_camp);
        test_univ_list_paging(draw_summer_camp);
        Sleep(1);
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
        // Catches a quit that was set during this pass while the message pump itself still
        // succeeded, such as a failed key wait on a refusal page.
        if (game_mode == GAME_MODE_QUIT)
            return;
    }
}

void summer_camp_loop()
{
    if (entry_done == 0 && !prepare_camp())
        return;
    // Without a team to choose for, the camp is complete after the preparation and no roster is
    // shown.
    if (!player_chooses())
        return;
    camp_roster_loop();
}
