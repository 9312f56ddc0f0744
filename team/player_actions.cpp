// The player screen's input loop: the header row, the tabs, the lists and
// the search, the arrow keys, rename and memo, the training targets and
// copy-all, and the controls of joint practice and recruiting.
#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/text.h"
#include "platform/platform.h"
#include "menu/picker_common.h"
#include "menu/school_search.h"
#include "season/header_row.h"
#include "team/ability_editor.h"
#include "team/career_card.h"
#include "team/joint_practice.h"
#include "team/player_actions.h"
#include "team/player_links.h"
#include "team/player_screen.h"

// Runs the player screen, where each pass tests input against the global selection and then draws
// the frame anew from it. The header row comes first, then the controls both tabs share, then the
// tests of the tab named by player_screen_kind. Those tests change the shown school, runner and
// pages in place and answer GO_ON or LEAVE. LEAVE makes the loop return, mostly after screen_state
// has been set, while a failed message pump is passed on through game_mode. One remembered list
// position travels through the passes for the arrow keys.
enum { HS_LAST_POSITION = HS_RUNNERS_PER_SCHOOL - 1, UNIV_LAST_POSITION = UNIV_GRADES * UNIV_RUNNERS_PER_GRADE - 1 };

// What a test asks of the pass.
enum { GO_ON = 0, LEAVE = 1 };

static int left_click(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

// Draw once, wait until everything is released, then until anything is
// pressed. 0 when the message pump failed (game_mode 1).
static int wait_screen_entry()
{
    draw_player_screen();
    if (wait_release_then_press() == 0)
        return 1;
    game_mode = GAME_MODE_QUIT;
    return 0;
}

// ---- rename and memo ---------------------------------------------------------

// Edits a name (12 bytes) or memo (80 bytes) of a runner in a text field.
// ENTER keeps the text cut at a whole character, ESC the old text.
static void edit_runner_text(char* field, int n, const char* runner_name, int memo)
{
    // Sized for a memo, the longer of the two texts, because names are typed into the same buffer.
    char typed[MEMO_LEN + 1] = "";
    unsigned grey = colour_grey();
    // n is the byte limit without the terminator; the first TRUE allows ESC to cancel.
    int h = MakeKeyInput(n, TRUE, FALSE, FALSE);
    // Without an input handle there is nothing to edit, so the old text stays and the screen goes
    // on.
    if (h < 0)
        return;
    SetActiveKeyInput(h);
    SetKeyInputString(field, h);
    int state;
    for (;;) {
        ClearDrawScreen();
        DrawFormatStringToHandle(300, 150, grey, font_16, memo ? "%sのメモ" : "%sの名前変更", runner_name);
        DrawStringToHandle(300, 180,
                           memo ? "全角40文字以内で入力してください（ESCでキャンセル、ENTERで確定）"
                                : "全角6文字以内で入力してください（ESCでキャンセル、ENTERで確定）",
                           grey, font_16);
        state = CheckKeyInput(h);
        // CheckKeyInput gives 0 while typing goes on, 1 for ENTER, 2 for ESC and -1 for an error.
        if (state == -1 || state == 1 || state == 2)
            break;
        DrawKeyInputModeString(640, 480);
        DrawKeyInputString(280, 417, h);
        ScreenFlip();
        // The field runs its own loop, so it has to pump window messages itself; a failure is
        // turned into the same state as an input error.
        if (ProcessMessage() == -1) {
            state = -1;
            break;
        }
    }
    // The handle is released on this path too, before the quit is passed on.
    if (state == -1 || ProcessMessage() == -1) {
        DeleteKeyInput(h);
        game_mode = GAME_MODE_QUIT;
        return;
    }
    // The text must be fetched before DeleteKeyInput discards it. Only ENTER with a successful
    // read writes the field, and n + 1 is the field's full size with its terminator.
    if (state == 1 && GetKeyInputString(typed, h) == 0)
        copy_text_cut(field, n + 1, typed);
    DeleteKeyInput(h);
    // ENTER may still be down from the field: let it go before the loop,
    // where its release would mean 進む.
    if (state == 1)
        wait_key_release(KEY_INPUT_RETURN);
    // The wait for the key release can also end with a negative game_mode, which is turned into
    // GAME_MODE_QUIT here for the main loop's checks.
    if (game_mode < 0 || ProcessMessage() == -1) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    ClearDrawScreen();
    DrawStringToHandle(300, 180, "少々お待ちください…", grey, font_16);
    ScreenFlip();
    WaitTimer(1000);
}

static void rename_shown_runner(int memo)
{
    // The index is checked before a reference is formed, so with no valid runner shown the click
    // does nothing.
    if (player_screen_kind == 0 && valid_hs_runner(shown_high_school_runner)) {
        HighSchoolRunner& r = high_school_runners[shown_high_school_runner];
        if (memo)
            edit_runner_text(r.memo, MEMO_LEN - 1, r.name, 1);
        else
            edit_runner_text(r.name, NAME_LEN - 1, r.name, 0);
    } else if (player_screen_kind == 1 && valid_univ_runner(shown_university_runner)) {
        UniversityRunner& u = university_runners[shown_university_runner];
        if (memo)
            edit_runner_text(u.memo, MEMO_LEN - 1, u.name, 1);
        else
            edit_runner_text(u.name, NAME_LEN - 1, u.name, 0);
    }
}

// ---- school search -----------------------------------------------------------

int ask_school_search()
{
    // The answer has three forms: SEARCH_GAME_ENDED when the game must stop, a negative number
    // when no school was chosen, or a school index.
    int r = read_school_search_text();
    if (r < 0)
        return SEARCH_GAME_ENDED;
    if (r == 0)
        return -1;
    // ENTER may still be down from the box: wait for its release only then.
    wait_key_release(KEY_INPUT_RETURN);
    if (game_mode < 0) {
        game_mode = GAME_MODE_QUIT;
        return SEARCH_GAME_ENDED;
    }
    return find_school_by_search();
}

static int search_school()
{
    int s = ask_school_search();
    // Tested ahead of the general negative case, so that the end of the game is not taken for a
    // search without a result.
    if (s == SEARCH_GAME_ENDED)
        return LEAVE;
    if (s < 0)
        return GO_ON;
    shown_high_school = s;
    // A school without runners still becomes the shown school, while the shown runner stays who he
    // was.
    int first = first_hs_runner_of_school(s);
    if (first >= 0)
        shown_high_school_runner = first;
    // Whole division turns the school index into its list page, so the school found is among the
    // rows displayed.
    player_screen_hs_page = s / SCHOOLS_PER_PAGE;
    player_screen_kind = 0;
    screen_state = SCREEN_PLAYER;
    return LEAVE;
}

// ---- arrow keys --------------------------------------------------------------

static int position_in_list(const int* list, int n, int runner, int last)
{
    for (int k = 0; k < n; ++k)
        if (list[k] == runner)
            return k;
    // The shown runner can be missing from the list, for example after choosing a school that has
    // none; stepping then goes on from the remembered position.
    return last;
}

void step_hs_runner(int direction, int* last)
{
    int list[HS_RUNNERS_PER_SCHOOL];
    int n = list_hs_runners(shown_high_school, list);
    int p = position_in_list(list, n, shown_high_school_runner, *last);
    p += direction;
    // The high-school list stops at both ends instead of wrapping: up from position 0 stays at 0,
    // and down from the last position stays there.
    if (p < 0)
        p = 0;
    if (p > HS_LAST_POSITION)
        p = HS_LAST_POSITION;
    *last = p;
    // A position past the school's actual count is remembered but leaves the shown runner alone,
    // since list holds only n valid entries.
    if (p < n)
        shown_high_school_runner = list[p];
}

void step_univ_runner(int direction, int* last)
{
    int list[UNIV_LAST_POSITION + 1];
    int n = list_univ_runners(shown_university, list);
    int p = position_in_list(list, n, shown_university_runner, *last);
    // Unlike the high-school list, this one wraps over the full number of positions: up from 0
    // goes to UNIV_LAST_POSITION and down from there to 0.
    if (direction < 0)
        p = p <= 0 ? UNIV_LAST_POSITION : p - 1;
    else
        p = p >= UNIV_LAST_POSITION || p < 0 ? 0 : p + 1;
    *last = p;
    if (p < n) {
        shown_university_runner = list[p];
        // Keeps the runner page in step with the arrows, so position RUNNERS_PER_PAGE already
        // turns to page 1.
        player_screen_runner_page = p >= RUNNERS_PER_PAGE ? 1 : 0;
    }
}

// ---- training targets --------------------------------------------------------

// Left walks トラック5千m, トラック1万m, ロード23km, the ten special trainings
// and back to トラック5千m; right walks the same ring backwards.
void cycle_training_target(int* special, int* target, int backwards)
{
    // A special value of 0 means the distance target applies; 1 to 10 choose a special training
    // and leave the target stored beneath. Going forward, 1500, 1565 and 1650 lead to special 1,
    // and special 10 returns to 1500. With special 0 and a target other than those three, neither
    // direction changes anything.
    int s = *special, t = *target;
    if (!backwards) {
        if (s == 0) {
            if (t == 1500)
                *target = 1565;
            else if (t == 1565)
                *target = 1650;
            else if (t == 1650)
                *special = 1;
        } else if (s >= 1 && s <= 9) {
            *special = s + 1;
        } else {
            *special = 0;
            *target = 1500;
        }
    } else {
        // Mirrors the forward ring: 1500 goes to special 10, and special 1 falls to the last
        // branch, which restores 1650.
        if (s == 0) {
            if (t == 1500)
                *special = 10;
            else if (t == 1565)
                *target = 1500;
            else if (t == 1650)
                *target = 1565;
        } else if (s >= 2 && s <= 10) {
            *special = s - 1;
        } else {
            *special = 0;
            *target = 1650;
        }
    }
}

static void copy_training_to_all(int runner)
{
    // Read once before the loop, which also writes to this runner when he belongs to the player's
    // university.
    int target = university_runners[runner].training_target;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].university == player_university) {
            // The special training has to go back to 0 for everyone, because a non-zero value
            // would take the place of the copied target.
            university_special_training[i] = 0;
            university_runners[i].training_target = target;
        }
    ClearDrawScreen();
    DrawStringToHandle(400, 400, "所属選手全て同じ練習にしました(Hit Any Key)", colour_grey(), font_16);
    ScreenFlip();
    if (WaitKey() < 0) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    platform_wait_repeat(200);
}

// ---- high-school tab ---------------------------------------------------------

static void show_school_first_runner(int school)
{
    shown_high_school = school;
    // With no runner at the school, the previous runner stays shown although the school has
    // changed.
    int first = first_hs_runner_of_school(school);
    if (first >= 0)
        shown_high_school_runner = first;
}

static int run_hs_tests(int* last)
{
    // A cancelled or fruitless search answers GO_ON, and the remaining tests of the pass still
    // run.
    if (left_click(0, 660, 80, 676) && search_school() == LEAVE)
        return LEAVE;
    if (left_click(600, 672, 1023, 688))
        toggle_joint_practice_mode();
    if (joint_practice_recruit_auto == 1) {
        // The two target lines react only in auto mode. show_picked_hs_runner answers 0 for an
        // unset target, so such a click falls through to the later tests.
        if (left_click(610, 702, 1023, 718) && show_picked_hs_runner(joint_practice_runner))
            return LEAVE;
        if (left_click(610, 732, 1023, 748) && show_picked_hs_runner(recruit_target))
            return LEAVE;
    }
    for (int i = 0; i < RECENT_CHOICES; ++i)
        if (valid_hs_runner(recent_joint_practice_runners[i]) &&
            left_click(830, 350 + 20 * i, 926, 366 + 20 * i)) {
            show_picked_hs_runner(recent_joint_practice_runners[i]);
            return LEAVE;
        }
    for (int i = 0; i < RECENT_CHOICES; ++i)
        if (valid_hs_runner(recent_recruit_targets[i]) && left_click(830, 490 + 20 * i, 1023, 506 + 20 * i)) {
            show_picked_hs_runner(recent_recruit_targets[i]);
            return LEAVE;
        }
    if (left_click(300, 150, 380, 166))
        press_joint_practice_button();
    if (left_click(0, 70, 160, 86)) {
        open_hs_roster();
        if (screen_state == SCREEN_PLAYER)
            return LEAVE;
    }
    // The player's school is used both as an index and to work out the page, so it must be in
    // range before either.
    if (left_click(0, 128, 80, 144) && player_high_school >= 0 && player_high_school < NUM_HIGH_SCHOOLS) {
        show_school_first_runner(player_high_school);
        player_screen_hs_page = player_high_school / SCHOOLS_PER_PAGE;
    }
    if (left_click(550, 30, 694, 54)) {
        platform_wait_repeat(200);
        screen_state = SCREEN_SCHOOL;
        return LEAVE;
    }
    if (left_click(300, 30, 492, 54))
        rename_shown_runner(0);
    if (left_click(300, 204, 348, 220))
        rename_shown_runner(1);
    if (check_key_down(KEY_INPUT_UP)) {
        step_hs_runner(-1, last);
        platform_wait_repeat(200);
    }
    if (check_key_down(KEY_INPUT_DOWN)) {
        step_hs_runner(1, last);
        platform_wait_repeat(200);
    }
    if (check_mouse_in_rect(0, 104, 32, 120) == 1) {
        int p = player_screen_hs_page;
        // Pages wrap: back from page 0 goes to the last one, and a page number out of range is
        // brought back to the last one as well.
        player_screen_hs_page = p <= 0 || p >= PLAYER_HS_PAGES ? PLAYER_HS_PAGES - 1 : p - 1;
        platform_wait_repeat(200);
    }
    if (check_mouse_in_rect(70, 104, 102, 120) == 1) {
        int p = player_screen_hs_page;
        // The forward counterpart goes from the last page to 0, and also from any number out of
        // range to 0.
        player_screen_hs_page = p < 0 || p >= PLAYER_HS_PAGES - 1 ? 0 : p + 1;
        platform_wait_repeat(200);
    }
    for (int k = 0; k < SCHOOLS_PER_PAGE; ++k)
        if (left_click(0, 176 + 24 * k, 96, 192 + 24 * k)) {
            // Multiplied in 64 bits so that no page number can overflow. The row is added to the
            // page start, and rows beyond the last school are ignored.
            long long s = (long long)player_screen_hs_page * SCHOOLS_PER_PAGE + k;
            if (s >= 0 && s < NUM_HIGH_SCHOOLS) {
                show_school_first_runner((int)s);
                platform_wait_repeat(200);
            }
            break;
        }
    for (int k = 0; k < HS_RUNNERS_PER_SCHOOL; ++k)
        if (left_click(112, 128 + 24 * k, 256, 144 + 24 * k)) {
            int list[HS_RUNNERS_PER_SCHOOL];
            // An empty row keeps the shown runner, yet its position is still stored for the arrow
            // keys.
            if (k < list_hs_runners(shown_high_school, list))
                shown_high_school_runner = list[k];
            *last = k;
            platform_wait_repeat(200);
            break;
        }
    return GO_ON;
}

// ---- university tab ----------------------------------------------------------

static int origin_school(int runner)
{
    int s = university_runner_hs_careers[runner].school;
    // The career's school index is checked here once, so callers need only test for a negative
    // result.
    return s >= 0 && s < NUM_HIGH_SCHOOLS ? s : -1;
}

static int run_univ_tests(int* last)
{
    int runner = shown_university_runner;
    int valid = valid_univ_runner(runner);
    // The order of the conditions matters: valid has to hold before origin_school uses runner as
    // an array index.
    if (left_click(300, 224, 524, 240) && valid && origin_school(runner) >= 0) {
        shown_high_school = origin_school(runner);
        // The origin is a high school, so the school screen must be switched to that kind even
        // though this is the university tab.
        school_screen_kind = 0;
        screen_state = SCREEN_SCHOOL;
        return LEAVE;
    }
    if (left_click(550, 224, 742, 240) && valid && origin_school(runner) >= 0) {
        draw_univ_runner_hs_career();
        // The card is drawn a single time and then waits for the way back; the wait is skipped
        // when the game is already ending.
        if (game_mode != GAME_MODE_QUIT)
            wait_career_card_back();
    }
    if (left_click(0, 70, 160, 86)) {
        open_univ_roster();
        if (screen_state == SCREEN_PLAYER)
            return LEAVE;
        platform_wait_repeat(200);
    }
    if (left_click(550, 30, 694, 54)) {
        platform_wait_repeat(200);
        screen_state = SCREEN_SCHOOL;
        return LEAVE;
    }
    // Training can be changed only for the player's own university; checking valid first keeps a
    // bad index out of the array.
    int own = valid && university_runners[runner].university == player_university;
    // Offered only while a distance target is active, since copy_training_to_all copies that
    // target and not a special training.
    if (own && university_special_training[runner] == 0 && left_click(760, 84, 936, 100))
        copy_training_to_all(runner);
    // One rectangle serves both buttons: result 1, the left button, walks the ring forward, and
    // result 2, the right one, walks it backwards.
    if (own && check_mouse_in_rect(550, 84, 726, 100) == 1) {
        platform_wait_repeat(200);
        cycle_training_target(&university_special_training[runner], &university_runners[runner].training_target, 0);
    }
    if (own && check_mouse_in_rect(550, 84, 726, 100) == 2) {
        platform_wait_repeat(200);
        cycle_training_target(&university_special_training[runner], &university_runners[runner].training_target, 1);
    }
    if (left_click(300, 30, 492, 54))
        rename_shown_runner(0);
    if (left_click(300, 204, 348, 220))
        rename_shown_runner(1);
    if (check_key_down(KEY_INPUT_UP)) {
        step_univ_runner(-1, last);
        platform_wait_repeat(200);
    }
    if (check_key_down(KEY_INPUT_DOWN)) {
        step_univ_runner(1, last);
        platform_wait_repeat(200);
    }
    // University pages stop at 0 and 1 here, whereas the high-school pages wrap round.
    if (left_click(0, 104, 32, 120) && player_screen_univ_page > 0) {
        player_screen_univ_page -= 1;
        platform_wait_repeat(200);
    }
    if (left_click(70, 104, 102, 120) && player_screen_univ_page < 1) {
        player_screen_univ_page += 1;
        platform_wait_repeat(200);
    }
    for (int k = 0; k < SCHOOLS_PER_PAGE; ++k)
        if (left_click(0, 128 + 24 * k, 96, 144 + 24 * k)) {
            long long u = (long long)player_screen_univ_page * SCHOOLS_PER_PAGE + k;
            if (u >= 0 && u < NUM_UNIVERSITIES) {
                shown_university = (int)u;
                int first = first_univ_runner_of_school((int)u);
                // A university without runners becomes the shown one but keeps the previous runner
                // on display.
                if (first >= 0)
                    shown_university_runner = first;
            }
            platform_wait_repeat(200);
            break;
        }
    if (left_click(122, 104, 154, 120) && player_screen_runner_page > 0) {
        player_screen_runner_page -= 1;
        platform_wait_repeat(200);
    }
    if (left_click(192, 104, 224, 120) && player_screen_runner_page < 1) {
        player_screen_runner_page += 1;
        platform_wait_repeat(200);
    }
    for (int k = 0; k < RUNNERS_PER_PAGE; ++k)
        if (left_click(112, 128 + 24 * k, 256, 144 + 24 * k)) {
            int list[UNIV_LAST_POSITION + 1];
            int n = list_univ_runners(shown_university, list);
            // The row counts from the start of the current runner page: on page 1, row 2 is
            // position RUNNERS_PER_PAGE + 2.
            long long p = (long long)player_screen_runner_page * RUNNERS_PER_PAGE + k;
            if (p >= 0 && p < n)
                shown_university_runner = list[p];
            // The position is remembered even when no runner fills it, but only within the range
            // the arrow keys can step through.
            if (p >= 0 && p <= UNIV_LAST_POSITION)
                *last = (int)p;
            platform_wait_repeat(200);
            break;
        }
    return GO_ON;
}

// ---- the loop ----------------------------------------------------------------

static void run_common_tests()
{
    if (edit_mode == 1 && left_click(430, 0, 510, 16)) {
        if (player_screen_kind == 0)
            hs_ability_editor_loop();
        else if (player_screen_kind == 1)
            univ_ability_editor_loop();
    }
    // Both kinds change together, so a school screen opened later shows the same sort of school.
    // As this runs before the tab tests, the new tab already receives input in the same pass.
    if (left_click(0, 50, 32, 66)) {
        player_screen_kind = 0;
        school_screen_kind = 0;
    }
    if (left_click(40, 50, 72, 66)) {
        player_screen_kind = 1;
        school_screen_kind = 1;
    }
    // The second argument tells the two runner pools apart, 0 for high school and 1 for
    // university, because an index alone does not.
    if (left_click(930, 180, 1010, 196)) {
        if (player_screen_kind == 0 && valid_hs_runner(shown_high_school_runner))
            open_runner_chronicle(shown_high_school_runner, 0);
        else if (player_screen_kind == 1 && valid_univ_runner(shown_university_runner))
            open_runner_chronicle(shown_university_runner, 1);
    }
}

void player_screen_loop()
{
    // Lives as long as the loop and is shared by both tabs; it matters only when the shown runner
    // is not in the current list.
    int last = 0;
    if (!wait_screen_entry())
        return;
    for (;;) {
        // Actions such as renaming return nothing, so an end of the game inside them is noticed
        // through game_mode.
        if (game_mode == GAME_MODE_QUIT)
            return;
        int button = check_header_row(HEADER_PLAYER);
        if (button != HEADER_NONE && header_row_switch(button) == HEADER_LEAVE)
            return;
        run_common_tests();
        // Any other value of player_screen_kind runs no tab tests, and the loop simply goes on
        // drawing.
        int leave = GO_ON;
        if (player_screen_kind == 0)
            leave = run_hs_tests(&last);
        else if (player_screen_kind == 1)
            leave = run_univ_tests(&last);
        if (leave == LEAVE)
            return;
        Sleep(1);
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
        // Drawn after the tests, so the frame shows what this pass changed.
        draw_player_screen();
        if (game_mode == GAME_MODE_QUIT)
            return;
    }
}
