// The school screen's input loop: the header row, the tabs, the lists, the
// arrow keys and the search, the great-coach value, renames, uniform
// colours, the coach change, automatic mode, the rosters and the race
// buttons into the previous races and record pages.
#include "team/school_actions.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/models.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/write_failure.h"
#include "menu/picker_common.h"
#include "platform/platform.h"
#include "season/header_row.h"
#include "team/coach_change.h"
#include "team/hs_roster.h"
#include "team/joint_practice.h"
#include "team/player_actions.h"
#include "team/player_links.h"
#include "team/player_screen.h"
#include "team/race_record_page.h"
#include "team/school_links.h"
#include "team/school_screen.h"
#include "team/screen_wait.h"
#include "team/univ_roster.h"

// What a test asks of the pass.
enum { GO_ON = 0, LEAVE = 1 };

// Any result other than 1 counts as no click, so another mouse button on the same spot does
// nothing. The race buttons call check_mouse_in_rect directly because they tell the buttons apart.
static int left_click(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

static void redraw_and_wait()
{
    draw_school_screen();
    platform_wait_repeat(200);
}

static int shift_down()
{
    return check_key_down(KEY_INPUT_LSHIFT) == 1 || check_key_down(KEY_INPUT_RSHIFT) == 1;
}

// A message on a cleared screen, then a key or click.
static void show_message_page(const char* text)
{
    ClearDrawScreen();
    DrawStringToHandle(100, 100, text, colour_grey(), font_16);
    ScreenFlip();
    // DxLib's WaitKey returns a negative value on an error, such as the window being closed.
    // Callers test game_mode afterwards instead of a return value.
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
}

// ---- great-coach value --------------------------------------------------------

static void enter_great_coach_bonus()
{
    static const char* const lines[6] = {"クズ       -10", "普通         0", "少し名将   +10",
                                         "かなり名将 +20", "ズバリ名将 +30", "ENTERで確定、ESCでキャンセル"};
    unsigned grey = colour_grey();
    DrawBox(300, 150, 900, 350, GetColor(0, 50, 0), TRUE);
    DrawStringToHandle(310, 160, "補正値を-50～800の間で入力願います。", grey, font_16);
    DrawStringToHandle(310, 180, "参考までに、これまでは以下のような名将設定となっていました", grey, font_16);
    for (int i = 0; i < 6; ++i)
        DrawStringToHandle(310, 200 + 20 * i, lines[i], grey, font_16);
    DrawStringToHandle(310, 320, "＞＞", grey, font_16);
    // DxLib's KeyInputNumber returns one above the maximum when ESC cancels and one below the
    // minimum on an error. With the range in the prompt, that is 801 for a cancel and -51 for an
    // error, which the two tests below tell apart from an entered value.
    int v = KeyInputNumber(350, 320, GREAT_COACH_BONUS_MAX, GREAT_COACH_BONUS_MIN, TRUE);
    if (v < GREAT_COACH_BONUS_MIN) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    if (v > GREAT_COACH_BONUS_MAX) {
        draw_school_screen();
        return;
    }
    // The value is stored only once ENTER has been released; a zero from release_enter drops it
    // and skips the redraw.
    if (!release_enter())
        return;
    if (school_screen_kind == 0)
        high_schools[shown_high_school].great_coach_bonus = v;
    else
        universities[shown_university].great_coach_bonus = v;
    draw_school_screen();
}

// ---- rename -------------------------------------------------------------------

// Edits the name of the shown school in a text field of 12 bytes; ENTER keeps
// the text cut at a whole character, ESC the old name.
static void rename_school(int is_university)
{
    // The pointer leads to the name inside the school's own record, so the edit works in place and
    // nothing is copied back afterwards.
    char* field = is_university ? universities[shown_university].name : high_schools[shown_high_school].name;
    if (!rename_school_field(field, is_university ? univ_rename_hints : hs_rename_hints))
        return;
    // ENTER may still be down from the field: let it go before the loop,
    // where its release would mean 進む.
    if (!release_enter())
        return;
    redraw_and_wait();
}

// ---- uniform colours ----------------------------------------------------------

int store_uniform_colour(int is_university, int school, int upper, int r, int g, int b)
{
    // The colour goes into memory first and into the settings file second, so a failed write still
    // leaves the new colour in use for this session. The result is that of the write, 0 meaning
    // success, or -1 for a school outside the table, in which case nothing changes.
    if (is_university) {
        if (school < 0 || school >= NUM_UNIVERSITIES)
            return -1;
        // Picks the red, green and blue arrays of the upper or lower half; the same school index
        // then applies to the three of them.
        int* ch[3] = {upper ? university_uniform_upper_r : university_uniform_lower_r,
                      upper ? university_uniform_upper_g : university_uniform_lower_g,
                      upper ? university_uniform_upper_b : university_uniform_lower_b};
        ch[0][school] = r;
        ch[1][school] = g;
        ch[2][school] = b;
        // The model takes both halves in one call, so the half that did not change is passed again
        // from its stored colour. This has to follow the three assignments above.
        apply_uniform_colours(university_model_handles[school], university_uniform_upper_r[school],
                              university_uniform_upper_g[school], university_uniform_upper_b[school],
                              university_uniform_lower_r[school], university_uniform_lower_g[school],
                              university_uniform_lower_b[school]);
        return write_settings_file(SETTINGS_UNICOLOR);
    }
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return -1;
    int* ch[3] = {upper ? high_school_uniform_upper_r : high_school_uniform_lower_r,
                  upper ? high_school_uniform_upper_g : high_school_uniform_lower_g,
                  upper ? high_school_uniform_upper_b : high_school_uniform_lower_b};
    ch[0][school] = r;
    ch[1][school] = g;
    ch[2][school] = b;
    return write_settings_file(SETTINGS_UNICOLOR_KOUKOU);
}

static void change_uniform_colour(int upper)
{
    int r, g, b;
    // Any result other than 1 changes nothing and falls through to the redraw, which also wipes
    // the picker off the screen.
    if (choose_uniform_colour(&r, &g, &b) == 1) {
        int is_university = school_screen_kind == 1;
        int school = is_university ? shown_university : shown_high_school;
        if (store_uniform_colour(is_university, school, upper, r, g, b) != 0) {
            forget_write_failure();  // told here, in its own words
            show_message_page("ユニフォーム色のファイルを書き込めませんでした（色はこのまま使われます）　Hit Any Key");
        }
    }
    // Either the colour picker or the message page may have ended the game, so this test covers
    // both before anything is drawn.
    if (game_mode == GAME_MODE_QUIT)
        return;
    redraw_and_wait();
}

// ---- school search ------------------------------------------------------------

static void show_school(int school)
{
    // A school number outside the table leaves the shown school, list page and runner as they are.
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return;
    shown_high_school = school;
    // Pages count from 0 with 20 schools each: school 45 is on page 2, which lists 40 to 59.
    high_school_select_page = school / 20;
    int runner = first_hs_runner_of_school(school);
    // A school without a listed runner keeps the previously shown runner, since -1 would not be a
    // valid index.
    if (runner >= 0)
        shown_high_school_runner = runner;
}

static void search_school()
{
    int s = ask_school_search();
    // The end of the game is tested before the sign of s, so it cannot pass for a search that
    // found no school. Other negative results just redraw the screen.
    if (s == SEARCH_GAME_ENDED)
        return;
    if (s >= 0)
        show_school(s);
    draw_school_screen();
}

// ---- race buttons -------------------------------------------------------------

int univ_summary_open(int race_code)
{
    // The summary opens on the 15th of the race's month, in year 1 for codes 10 and 11 and in year
    // 2 for code 1, and stays open from then on. For code 11, 14 November of year 1 gives 0, while
    // 15 November and any day of December give 1.
    int y = current_year, m = current_month, d = current_day;
    switch (race_code) {
    case 10: return y >= 2 || (y == 1 && (m >= 11 || (m == 10 && d >= 15)));
    case 11: return y >= 2 || (y == 1 && (m == 12 || (m == 11 && d >= 15)));
    case 1: return y >= 3 || (y == 2 && (m >= 2 || (m == 1 && d >= 15)));
    default: return 0;
    }
}

// A browsing click never ends the game: without the previous-race file the
// page says so and the screen stays.
static int previous_race_file_found(int race_code)
{
    // A null path is treated like a missing file. The file is opened only to see whether it exists
    // and is closed at once; the page that follows does its own reading.
    const char* path = previous_univ_race_file(race_code);
    FILE* f = path ? platform_open_file(path, "rb") : nullptr;
    if (f) {
        std::fclose(f);
        return 1;
    }
    show_message_page("データが見つかりません。Hit Any Key");
    return 0;
}

// With all_four set, the mouse button and shift together choose among four pages. Without it only
// the left button works, and shift makes no difference.
struct UnivRaceButton {
    int x1, x2, race_code, all_four;
};

static const UnivRaceButton univ_race_buttons[5] = {
    {150, 246, 10, 1}, {300, 396, 111, 0}, {450, 546, 11, 1}, {600, 680, 101, 0}, {750, 846, 1, 1},
};

static void test_univ_race_buttons()
{
    for (const UnivRaceButton& b : univ_race_buttons) {
        int button = check_mouse_in_rect(b.x1, 112, b.x2, 128);
        if (button == 0)
            continue;
        int shift = shift_down();
        if (!b.all_four) {
            if (button != 1)
                continue;
            if (previous_race_file_found(b.race_code))
                open_univ_team_result_summary(shown_university, b.race_code);
        } else if (button == 1 && !shift) {
            // If the file is missing, the message page has replaced the school screen, so control
            // still runs on to the redraw at the end of the loop.
            if (previous_race_file_found(b.race_code))
                open_univ_team_result_summary(shown_university, b.race_code);
        } else if (button == 1) {
            // Before the opening date a shifted left click is ignored without a message, and the
            // screen needs no redraw.
            if (!univ_summary_open(b.race_code))
                continue;
            if (previous_race_file_found(b.race_code))
                open_univ_race_result_summary(b.race_code);
        } else if (!shift) {
            // Only the two left-click pages depend on the previous-race file; the records pages
            // open without that test.
            open_univ_own_records(b.race_code);
        } else {
            univ_race_records_loop(b.race_code);
            // The records page redraws the school screen and waits by itself after "戻る", so the
            // common ending would do both twice.
            continue;
        }
        if (game_mode == GAME_MODE_QUIT)
            return;
        redraw_and_wait();
    }
}

static void test_hs_race_buttons()
{
    // The two arrays run in parallel: the button at x 450 stands for race code 1, the one at 600
    // for code 3.
    static const int xs[4] = {150, 300, 450, 600};
    static const int codes[4] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        int button = check_mouse_in_rect(xs[i], 112, xs[i] + 96, 128);
        if (button == 0)
            continue;
        int shift = shift_down();
        // The shifted combinations are tested first, so the plain left click needs no shift test
        // of its own. What remains for the last branch is a click of another button without shift.
        if (button == 1 && shift)
            open_hs_race_result_summary(shown_high_school, codes[i]);
        else if (button == 2 && shift)
            open_hs_race_records(codes[i]);
        else if (button == 1)
            open_hs_team_result_summary(shown_high_school, codes[i]);
        else
            open_hs_own_records(codes[i]);
        if (game_mode == GAME_MODE_QUIT)
            return;
        redraw_and_wait();
    }
}

// ---- the pages ----------------------------------------------------------------

static int pick_runner(int kind)
{
    // Hands over to the player screen: the main loop runs it once this loop has returned on LEAVE.
    // The caller must already have set the shown runner of the matching kind.
    player_screen_kind = kind;
    screen_state = SCREEN_PLAYER;
    platform_wait_repeat(200);
    return LEAVE;
}

static int run_hs_tests()
{
    // Read once at the top; the tests that use it come before those that can show another school.
    int own = shown_high_school == player_high_school;
    if (own && left_click(600, 550, 1023, 566)) {
        toggle_joint_practice_mode();
        draw_school_screen();
    }
    // Tested after the toggle above, so a switch of the mode counts within the same pass.
    if (own && joint_practice_recruit_auto == 1) {
        // The picked runner is looked up only after a click, and a zero result lets the remaining
        // tests run on.
        if (left_click(610, 580, 1023, 596) && show_picked_hs_runner(joint_practice_runner))
            return LEAVE;
        if (left_click(610, 610, 1023, 626) && show_picked_hs_runner(recruit_target))
            return LEAVE;
    }
    if (left_click(300, 708, 428, 724))
        change_uniform_colour(1);
    if (left_click(500, 708, 628, 724))
        change_uniform_colour(0);
    if (left_click(0, 660, 80, 676))
        search_school();
    test_hs_race_buttons();
    if (left_click(150, 600, 358, 616)) {
        recompute_hs_rankings();
        redraw_and_wait();
    }
    if (left_click(0, 70, 160, 86)) {
        hs_roster_loop();
        // A runner may have been picked in the roster, which then has switched the state to the
        // player screen. Drawing the school screen would be out of place, so the loop is left at
        // once.
        if (screen_state == SCREEN_PLAYER)
            return LEAVE;
        draw_school_screen();
    }
    if (left_click(0, 128, 80, 144)) {
        show_school(player_high_school);
        redraw_and_wait();
    }
    if (check_key_down(KEY_INPUT_UP) == 1) {
        // Stepping up from the first school wraps to the last. The list page follows the school,
        // but the shown runner stays, unlike in show_school.
        shown_high_school = shown_high_school <= 0 ? NUM_HIGH_SCHOOLS - 1 : shown_high_school - 1;
        high_school_select_page = shown_high_school / 20;
        redraw_and_wait();
    }
    if (check_key_down(KEY_INPUT_DOWN) == 1) {
        shown_high_school = shown_high_school >= NUM_HIGH_SCHOOLS - 1 ? 0 : shown_high_school + 1;
        high_school_select_page = shown_high_school / 20;
        redraw_and_wait();
    }
    if (check_mouse_in_rect(0, 104, 32, 120) == 1) {
        // The page arrows turn the list only, wrapping at both ends; the shown school does not
        // change until a row is clicked.
        high_school_select_page = high_school_select_page <= 0 ? HS_LIST_PAGES - 1 : high_school_select_page - 1;
        redraw_and_wait();
    }
    if (check_mouse_in_rect(70, 104, 102, 120) == 1) {
        high_school_select_page = high_school_select_page >= HS_LIST_PAGES - 1 ? 0 : high_school_select_page + 1;
        redraw_and_wait();
    }
    for (int k = 0; k < 20; ++k) {
        int n = 20 * high_school_select_page + k;
        // The range test keeps the empty rows of a partly filled last page from answering. Row 5
        // of page 2 is school 45.
        if (n >= 0 && n < NUM_HIGH_SCHOOLS && left_click(0, 176 + 24 * k, 96, 192 + 24 * k)) {
            shown_high_school = n;
            redraw_and_wait();
            break;
        }
    }
    int list[HS_RUNNERS_PER_SCHOOL];
    // The list is built again at this point because the tests above may have changed the shown
    // school. Row k on the screen is list[k].
    int count = list_hs_runners(shown_high_school, list);
    for (int k = 0; k < count; ++k)
        if (left_click(890, 128 + 24 * k, 1034, 144 + 24 * k)) {
            shown_high_school_runner = list[k];
            return pick_runner(0);
        }
    if (left_click(300, 30, 492, 54))
        rename_school(0);
    return GO_ON;
}

static int run_univ_tests()
{
    if (left_click(190, 70, 286, 86)) {
        school_screen_view = school_screen_view == 1 ? 0 : 1;
        redraw_and_wait();
    }
    // The colour buttons belong to view 1 alone, while the race buttons further down and the
    // great-coach button belong to the other view.
    if (school_screen_view == 1 && left_click(300, 688, 492, 704))
        change_uniform_colour(1);
    if (school_screen_view == 1 && left_click(500, 688, 692, 704))
        change_uniform_colour(0);
    if (left_click(0, 70, 160, 86)) {
        univ_roster_loop();
        if (screen_state == SCREEN_PLAYER)
            return LEAVE;
        redraw_and_wait();
    }
    if (left_click(300, 30, 492, 54))
        rename_school(1);
    if (school_screen_view != 1)
        test_univ_race_buttons();
    if (check_key_down(KEY_INPUT_UP) == 1) {
        shown_university = shown_university <= 0 ? NUM_UNIVERSITIES - 1 : shown_university - 1;
        // The universities fill two pages of 20: number 19 is on page 0, number 20 on page 1.
        university_select_page = shown_university > 19 ? 1 : 0;
        redraw_and_wait();
    }
    if (check_key_down(KEY_INPUT_DOWN) == 1) {
        shown_university = shown_university >= NUM_UNIVERSITIES - 1 ? 0 : shown_university + 1;
        university_select_page = shown_university > 19 ? 1 : 0;
        redraw_and_wait();
    }
    // These arrows stop at the first and last page instead of wrapping as the high-school list
    // does.
    if (university_select_page > 0 && left_click(0, 104, 32, 120)) {
        university_select_page -= 1;
        redraw_and_wait();
    }
    if (university_select_page < 1 && left_click(70, 104, 102, 120)) {
        university_select_page += 1;
        redraw_and_wait();
    }
    // Any value other than 1 counts as the first page, so the number computed from a row stays
    // within 0 to 39.
    int upage = university_select_page == 1 ? 1 : 0;
    for (int k = 0; k < 20; ++k)
        if (left_click(0, 128 + 24 * k, 96, 144 + 24 * k)) {
            shown_university = 20 * upage + k;
            redraw_and_wait();
            break;
        }
    if (school_screen_runner_page > 0 && left_click(900, 104, 932, 120)) {
        school_screen_runner_page -= 1;
        redraw_and_wait();
    }
    if (school_screen_runner_page < 1 && left_click(970, 104, 1002, 120)) {
        school_screen_runner_page += 1;
        redraw_and_wait();
    }
    int list[UNIV_GRADES * UNIV_RUNNERS_PER_GRADE];
    int count = list_univ_runners(shown_university, list);
    int page = school_screen_runner_page == 1 ? 1 : 0;
    for (int k = 0; k < 20; ++k) {
        int p = 20 * page + k;
        // Only the first count entries of the list are filled, so p is compared with count before
        // list[p] can be read.
        if (p < count && left_click(890, 128 + 24 * k, 1034, 144 + 24 * k)) {
            shown_university_runner = list[p];
            return pick_runner(1);
        }
    }
    return GO_ON;
}

// The tests both pages share, up to the coach change.
static int run_common_tests()
{
    if (left_click(943, 30, 1023, 46)) {
        if (school_screen_kind == 1)
            open_univ_chronicle();
        else
            open_hs_chronicle();
        platform_wait_repeat(200);
        draw_school_screen();
    }
    // The header row may lead to another screen, ask for a redraw or need neither; in the last
    // case the tests below simply go on.
    int button = check_header_row(HEADER_SCHOOL);
    if (button != HEADER_NONE) {
        int result = header_row_switch(button);
        if (result == HEADER_LEAVE)
            return LEAVE;
        if (result == HEADER_STAY_REDRAW)
            draw_school_screen();
    }
    if (left_click(0, 50, 32, 66)) {
        // Both screens switch together, so the player screen opened later shows the same kind of
        // school.
        school_screen_kind = player_screen_kind = 0;
        draw_school_screen();
    }
    if (left_click(40, 50, 72, 66)) {
        school_screen_kind = player_screen_kind = 1;
        draw_school_screen();
    }
    // High schools have the button whatever the view is set to; a university has it only outside
    // view 1.
    if ((school_screen_kind == 0 || school_screen_view != 1) && left_click(510, 84, 606, 100))
        enter_great_coach_bonus();
    // The coach can be changed only at a school that is not the player's.
    if (!shown_school_is_players() && left_click(480, 30, 656, 46)) {
        if (school_screen_kind == 0)
            change_hs_coach();
        else
            change_univ_coach();
        if (game_mode != GAME_MODE_QUIT)
            draw_school_screen();
    }
    return GO_ON;
}

void school_screen_loop()
{
    // Draws once and waits for a first input, then polls in passes. A pass runs the common tests,
    // then those of the shown kind, then end_of_pass. The loop ends when a test returns LEAVE,
    // when the game quits or when end_of_pass returns zero.
    draw_school_screen();
    if (WaitKey() < 0) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    for (;;) {
        // Pages opened during a pass report the end of the game through game_mode, which is caught
        // here before anything is tested again.
        if (game_mode == GAME_MODE_QUIT)
            return;
        if (run_common_tests() == LEAVE)
            return;
        // The kind is read after the common tests because a click there can switch between high
        // schools and universities.
        int leave = school_screen_kind == 0 ? run_hs_tests() : run_univ_tests();
        if (leave == LEAVE)
            return;
        if (!end_of_pass())
            return;
    }
}
