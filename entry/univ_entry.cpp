// The October and November ekiden entries and the screen they share with the
// New Year entry.
#include "entry/univ_entry.h"

#include "core/game_values.h"
#include "core/input.h"
#include "core/text.h"
#include "entry/course_page.h"
#include "menu/picker_common.h"
#include "platform/platform.h"
#include "season/header_row.h"
#include "team/player_screen.h"
#include "team/univ_roster.h"

// Runs the entry screen of a university ekiden from a UnivEkidenRace record that names the field
// flag, the leg member, the course and optional callbacks. univ_ekiden_entry_loop prepares the
// race while entry_done is 0, then opens the screen only if the player coaches a university in the
// field. The screen loop polls its hot-spots until the player leaves for another screen, advances
// with a complete line-up or quits. shown_race remembers the record for redraw and cell callbacks,
// which take no race argument. Quitting travels through game_mode.
static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static unsigned green()
{
    return GetColor(0, 200, 0);
}

int player_coaches_university()
{
    return holiday_active != 1 && no_university_coaching != 1;
}

// The range test guards the index. race.in_field is a pointer to member, so one test serves all
// the races.
static int player_in_field(const UnivEkidenRace& race)
{
    return player_university >= 0 && player_university < NUM_UNIVERSITIES &&
           universities[player_university].*race.in_field == 1;
}

// ---- preparation -----------------------------------------------------------------

int show_entry_announcement(const char* title)
{
    DrawBox(280, 170, 800, 270, GetColor(0, 50, 0), TRUE);
    DrawStringToHandle(300, 180, title, grey(), font_24);
    DrawStringToHandle(300, 215, "次の画面で出場選手を決定してください", grey(), font_16);
    DrawStringToHandle(300, 245, "Hit any key or click", grey(), font_16);
    ScreenFlip();
    // Either failure counts as quitting; after a failed WaitKey the second wait is skipped.
    if (WaitKey() < 0 || platform_wait_repeat(400) < 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

// Every early return leaves entry_done at 0, so the next call to the loop starts the preparation
// again from the top.
static int prepare_entry(const UnivEkidenRace& race)
{
    if (player_in_field(race) && player_coaches_university() && !show_entry_announcement(race.announcement))
        return 0;
    if (race.progress_frame)
        race.progress_frame();
    if (!load_course(race.course))
        return 0;
    // Has to precede the line-ups, which write only the runners they choose; legs left from before
    // would otherwise remain.
    clear_univ_legs(race.legs);
    if (!race.computer_lineups())
        return 0;
    // The New Year line-ups cover every university in the field, the player's included. His
    // runners go back to -1 here so that he picks them himself; in holiday mode or without
    // coaching the computer's choice stands.
    if (holiday_active == 0 && no_university_coaching != 1)
        for (int i = 0; i < UNIV_RUNNERS; ++i)
            if (university_runners[i].university == player_university)
                if (int* slot = univ_leg_slot(i, race.legs))
                    *slot = -1;
    if (race.explanation_page && !race.explanation_page())
        return 0;
    entry_done = 1;
    return 1;
}

// ---- drawing -----------------------------------------------------------------------

static const UnivEkidenRace* shown_race = &october_ekiden_race;

void draw_entry_header_row()
{
    // These x positions are repeated as click rectangles in test_entry_header_row, and the last
    // one in entry_advance_requested, so the three must change together.
    static const struct {
        int x;
        const char* label;
    } buttons[6] = {{0, "MENU"},      {50, "選手画面"},  {130, "学校画面"},
                    {210, "前回大会"}, {290, "記録画面"}, {890, "大会へ進む＞＞"}};
    for (const auto& b : buttons)
        DrawStringToHandle(b.x, 0, b.label, green(), font_16);
}

void draw_univ_entry_leg_cell(int runner, int y)
{
    // The callback receives only a runner and a row position, so the leg member comes from
    // shown_race, which has to be set before the rows are drawn.
    const int* slot = univ_leg_slot(runner, shown_race->legs);
    if (!slot)
        return;
    if (*slot == -1)
        DrawStringToHandle(2, y, "不出場", green(), font_16);
    else
        DrawFormatStringToHandle(2, y, green(), font_16, "%2d区", *slot + 1);
}

void draw_univ_entry_ability_view()
{
    draw_univ_list_headers();
    draw_univ_list_rows(player_university, 0, draw_univ_entry_leg_cell);
}

// Who runs each of the race's summary legs; a second runner on a leg covers
// the first name with "複数選択中".
static void draw_leg_summary(const UnivEkidenRace& race)
{
    for (int i = 0; i < race.summary_legs; ++i) {
        // Five legs to a line: i = 7 lands at x 410, y 740.
        int x = 10 + 200 * (i % 5), y = i < 5 ? 700 : 740;
        DrawFormatStringToHandle(x, y, grey(), font_16, "%d区", i + 1);
        int shown = 0;
        for (int r = 0; r < UNIV_RUNNERS; ++r) {
            const UniversityRunner& u = university_runners[r];
            const int* slot = univ_leg_slot(r, race.legs);
            if (u.university != player_university || !slot || *slot != i)
                continue;
            if (shown++ == 0) {
                DrawFormatStringToHandle(x + 40, y, grey(), font_16, "%s(%d)", u.name, u.grade);
            } else {
                // The box runs 35 pixels into the next column. That column is drawn in a later
                // pass of the outer loop, so its label is not erased.
                DrawBox(x + 40, y, x + 235, y + 16, GetColor(0, 0, 0), TRUE);
                DrawStringToHandle(x + 40, y, "複数選択中", grey(), font_16);
            }
        }
    }
}

void draw_univ_ekiden_entry(const UnivEkidenRace& race)
{
    // Set before anything is drawn, because the leg cells drawn further down read it.
    shown_race = &race;
    ClearDrawScreen();
    draw_entry_header_row();
    DrawStringToHandle(600, 0, "コース紹介", green(), font_16);
    draw_univ_list_size_button(race.size_button_x);
    // screen_title is itself the format string and needs exactly one %d, for the year.
    DrawFormatStringToHandle(0, 30, grey(), font_16, race.screen_title, current_year);
    DrawStringToHandle(150, 30, temperature_word(current_temperature), grey(), font_16);
    DrawStringToHandle(200, 30, wind_word(current_wind), grey(), font_16);
    if (race.draw_view)
        race.draw_view();
    else
        draw_univ_entry_ability_view();
    if (university_list_paged == 1)
        draw_leg_summary(race);
    ScreenFlip();
}

// Takes no argument so that it can be passed as the redraw callback of the list controls.
void redraw_univ_entry()
{
    draw_univ_ekiden_entry(*shown_race);
}

// ---- the loop ----------------------------------------------------------------------

static int left_click(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

static void redraw_and_wait()
{
    redraw_univ_entry();
    platform_wait_repeat(200);
}

// Returns 1 when a button has chosen another screen, and the entry loop then returns too.
// entry_done is left alone, so while it stays 1 a later call skips the preparation and the legs
// picked so far are kept.
int test_entry_header_row()
{
    static const struct {
        int x1, x2, screen;
    } buttons[5] = {{0, 32, SCREEN_MENU},
                    {50, 114, SCREEN_PLAYER},
                    {130, 194, SCREEN_SCHOOL},
                    {210, 274, SCREEN_PREVIOUS_RACE},
                    {290, 354, SCREEN_RECORDS}};
    for (const auto& b : buttons) {
        if (!left_click(b.x1, 0, b.x2, 16))
            continue;
        platform_wait_repeat(200);
        screen_state = b.screen;
        // Moves the shown university and high school to those of the last shown runners; an index
        // outside its pool leaves the school as it was.
        if (b.screen == SCREEN_PLAYER) {
            int r = shown_university_runner, h = shown_high_school_runner;
            if (r >= 0 && r < UNIV_RUNNERS)
                shown_university = university_runners[r].university;
            if (h >= 0 && h < HS_RUNNERS)
                shown_high_school = high_school_runners[h].school;
        }
        game_mode = GAME_MODE_PLAYING;
        return 1;
    }
    return 0;
}

int entry_advance_requested()
{
    if (left_click(890, 0, 1023, 16))
        return 1;
    // Enter is ignored while the window is inactive, and the typed characters are dropped so that
    // they do not pile up. The mouse test above has already run by then.
    if (window_inactive()) {
        ClearInputCharBuf();
        return 0;
    }
    return wait_key_release(KEY_INPUT_RETURN) == 1;
}

// Every leg of the loaded course needs exactly one of the player's runners;
// 1 when so, else the message for the first leg that has not.
static int line_up_complete(const UnivEkidenRace& race)
{
    for (int leg = 0; leg < course_leg_count; ++leg) {
        int n = 0;
        for (int r = 0; r < UNIV_RUNNERS; ++r) {
            const int* slot = univ_leg_slot(r, race.legs);
            // Adds 1 or 0. A runner who is not entered holds -1 and can match no leg, and a null
            // slot is tested before it is read.
            n += university_runners[r].university == player_university && slot && *slot == leg;
        }
        // Both an empty leg and a doubled one fall through to the message, which gives the count.
        if (n == 1)
            continue;
        ClearDrawScreen();
        DrawFormatStringToHandle(200, 300, grey(), font_16, "%d区の選手が現在%d名選択されています", leg + 1, n);
        DrawStringToHandle(200, 400, "Hit Any Key", grey(), font_16);
        ScreenFlip();
        if (WaitKey() < 0)
            game_mode = GAME_MODE_QUIT;
        redraw_and_wait();
        return 0;
    }
    return 1;
}

static void test_default_view_spots()
{
    if (left_click(600, 0, 680, 16)) {
        ekiden_course_info_loop();
        redraw_and_wait();
    }
    test_univ_list_sort_spots(redraw_univ_entry);
}

// Left: the next leg, past the last to 不出場; right: the previous, from
// 不出場 round to the last leg. Held buttons repeat at the redraw's pace.
static void test_leg_cells(const UnivEkidenRace& race)
{
    int rows = univ_list_rows();
    for (int r = 0; r < rows; ++r) {
        int y = univ_list_row_y(r);
        int* slot = univ_leg_slot(univ_list_row_runner(r), race.legs);
        if (!slot)
            continue;
        // With ten legs, 8 goes to 9, 9 to -1 and -1 to 0; the right button below runs the same
        // ring backwards, from -1 to 9. The rectangle lies over the text of
        // draw_univ_entry_leg_cell.
        if (check_mouse_in_rect(2, y, 50, y + 16) == 1) {
            *slot = *slot + 1 > course_leg_count - 1 ? -1 : *slot + 1;
            redraw_and_wait();
        }
        if (check_mouse_in_rect(2, y, 50, y + 16) == 2) {
            *slot = *slot - 1 < -1 ? course_leg_count - 1 : *slot - 1;
            redraw_and_wait();
        }
    }
}

static void entry_screen_loop(const UnivEkidenRace& race)
{
    draw_univ_ekiden_entry(race);
    if (!wait_screen_start() || game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        if (test_entry_header_row())
            return;
        // The line-up is checked only on a request to advance, since a failed check replaces the
        // screen with its message. The loop then carries on.
        if (entry_advance_requested() && line_up_complete(race)) {
            platform_wait_repeat(200);
            return;
        }
        // A race brings its own hot-spots together with its own view; without them the default
        // spots match the default view.
        if (race.test_view_spots)
            race.test_view_spots();
        else
            test_default_view_spots();
        test_leg_cells(race);
        for (int r = 0; r < univ_list_rows(); ++r)
            if (open_univ_list_name(univ_list_row_y(r), univ_list_row_runner(r)))
                return;
        test_univ_list_size_button(race.size_button_x, redraw_univ_entry);
        test_univ_list_paging(redraw_univ_entry);
        Sleep(1);
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return;
        }
        // The hot-spot callbacks return nothing, so a quit inside them shows only in game_mode.
        if (game_mode == GAME_MODE_QUIT)
            return;
    }
}

void univ_ekiden_entry_loop(const UnivEkidenRace& race)
{
    shown_race = &race;
    // Preparation comes before the player test, so the computer line-ups are made even when he has
    // no team in the race and no screen follows.
    if (entry_done == 0 && !prepare_entry(race))
        return;
    if (!player_in_field(race) || !player_coaches_university())
        return;
    entry_screen_loop(race);
}

// ---- the two races -----------------------------------------------------------------

static int october_lineups()
{
    // The wrapper gives the assignment the int result that prepare_entry expects; the constant 1
    // means this step never stops the preparation.
    assign_october_computer_legs();
    return 1;
}

static int november_lineups()
{
    assign_november_computer_legs();
    return 1;
}

// The values are positional. The nulls mean no progress frame and no explanation page, and they
// select the default view and hot-spots.
const UnivEkidenRace october_ekiden_race = {
    10, &University::runs_october, &UniversityRunner::october_leg, COURSE_OCTOBER, "大学　10月駅伝", "%d年10月駅伝", 6, 435,
    nullptr, october_lineups, nullptr, nullptr, nullptr,
};

const UnivEkidenRace november_ekiden_race = {
    11, &University::runs_november, &UniversityRunner::november_leg, COURSE_NOVEMBER, "大学　11月駅伝", "%d年11月駅伝", 8, 435,
    nullptr, november_lineups, nullptr, nullptr, nullptr,
};

void october_ekiden_entry_loop()
{
    univ_ekiden_entry_loop(october_ekiden_race);
}

void november_ekiden_entry_loop()
{
    univ_ekiden_entry_loop(november_ekiden_race);
}

// Draws one frame outside the loop; it also switches shown_race, so a following redraw_univ_entry
// shows October.
void draw_october_ekiden_entry()
{
    draw_univ_ekiden_entry(october_ekiden_race);
}

void draw_november_ekiden_entry()
{
    draw_univ_ekiden_entry(november_ekiden_race);
}
