// The university roster: drawing, ordering and its input loop.
#include "team/univ_roster.h"

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "team/player_actions.h"
#include "team/player_screen.h"
#include "team/screen_wait.h"
#include "team/rankings.h"
#include "team/roster_common.h"

int university_list_paged;
int university_list_page;

enum { ROSTER_ROWS = 40 };

// The ten values go by position to attribute_sort_value and draw_roster_traits, in the same order
// as the ten letters in target_label, so a change of order here must be made there too.
static void univ_traits(const UniversityRunner& r, int traits[10])
{
    const int v[10] = {r.uphill,         r.downhill,       r.solo_running,   r.willpower, r.charisma,
                       r.wind_tolerance, r.heat_tolerance, r.cold_tolerance, r.stability, r.recovery};
    for (int i = 0; i < 10; ++i)
        traits[i] = v[i];
}

double univ_roster_sort_value(int runner, int key)
{
    // All keys sort in one direction, so values where more is better are negated to end up on the
    // same side as the fast times. Likewise a fourth-year's grade gives 4 - 4 = 0 and a
    // first-year's 3.
    const UniversityRunner& r = university_runners[runner];
    int recent = university_list_sort_key == 1;
    int traits[10];
    switch (key) {
    case 0: return recent ? r.recent_half : r.best_half;
    case 1: return recent ? r.recent_10000 : r.best_10000;
    case 2: return recent ? r.recent_5000 : r.best_5000;
    case 3: return -(double)r.tenacity;
    case 4: return -(double)r.spurt;
    case 5: return 4.0 - r.grade;
    case 6:
        if (ability_display_mode == 0)
            return r.theory_1500;
        return univ_base_power_number(r.curve_a, r.curve_b);
    // curve_b is scaled up and its sign turned before the cut to a whole number: -0.0625 gives
    // 625.
    case 7: return ability_display_mode == 0 ? r.theory_marathon : trunc_to_int(r.curve_b * -10000.0);
    default:
        univ_traits(r, traits);
        return attribute_sort_value(key, r.limit_breaks, r.fatigue, r.condition, traits);
    }
}

double (*univ_list_sort_hook)(int runner);
void (*univ_list_row_hook)(int runner, int y);

// Sorts the runners of all universities together, then picks this university's in sorted order.
// Entries of list past the returned count are left unset, so callers must stop at the count.
int order_univ_roster(int university, int list[40])
{
    int key = runner_list_view;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        university_sort_ids[i] = i;
        // A hook replaces the chosen key completely and is called for every runner id, not just
        // those of the university being listed.
        if (univ_list_sort_hook)
            university_sort_keys[i] = univ_list_sort_hook(i);
        else
            university_sort_keys[i] = key >= 0 && key <= 20 ? univ_roster_sort_value(i, key) : 0;
    }
    sort_ids_by_key(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
    int n = 0;
    // The ROSTER_ROWS bound keeps list from overflowing; runners of the university beyond the
    // fortieth would be left out.
    for (int k = 0; k < UNIV_RUNNERS && n < ROSTER_ROWS; ++k)
        if (university_runners[university_sort_ids[k]].university == university)
            list[n++] = university_sort_ids[k];
    return n;
}

// ---- drawing -------------------------------------------------------------------

static int roster_paged()
{
    return university_list_paged == 1;
}

static int roster_page()
{
    // Values other than 1 read as page 0, so a row slot computed from the page stays within 0..39.
    return university_list_page == 1 ? 1 : 0;
}

static int row_y(int r)
{
    // The last row lies at y 50 + 30 * 19 = 620 when paged and at 50 + 18 * 39 = 752 with all 40
    // shown.
    return roster_paged() ? 50 + 30 * r : 50 + 18 * r;
}

void draw_univ_list_headers()
{
    draw_univ_list_headers_grey(runner_list_view);
}

void draw_univ_list_headers_grey(int grey_key)
{
    // Green marks a header that can be picked and grey the one in force. grey_key only chooses the
    // colour; whether the time, grade, 粘り and スパ headers are drawn at all depends on
    // runner_list_view.
    unsigned grey = colour_grey(), green = colour_green();
    int key = grey_key, recent = university_list_sort_key == 1;
    draw_common_sort_labels(key, ability_display_mode == 0 ? "スピ" : "走力", ability_display_mode == 0 ? "スタ" : "距離");
    if (runner_list_view >= 0 && runner_list_view <= 20) {
        DrawStringToHandle(235, 30, "学年順", key == 5 ? grey : green, font_16);
        DrawStringToHandle(580, 30, recent ? "直近ハーフ順" : "bestハーフ順", key == 0 ? grey : green, font_12);
        DrawStringToHandle(670, 30, recent ? "直近1万順" : "best1万順", key == 1 ? grey : green, font_12);
        DrawStringToHandle(760, 30, recent ? "直近5千順" : "best5千順", key == 2 ? grey : green, font_12);
        DrawStringToHandle(850, 30, "粘り", key == 3 ? grey : green, font_12);
        DrawStringToHandle(890, 30, "スパ", key == 4 ? grey : green, font_12);
    }
    DrawStringToHandle(380, 15, "best表示", recent ? green : grey, font_12);
    DrawStringToHandle(530, 15, "直近表示", recent ? grey : green, font_12);
}

void draw_univ_list_size_button(int x)
{
    unsigned grey = colour_grey(), green = colour_green();
    if (roster_paged()) {
        DrawStringToHandle(x, 0, "40人表示へ", green, font_16);
        DrawFormatStringToHandle(700, 0, grey, font_16, "↑↓で頁切替 %d頁目", university_list_page + 1);
    } else {
        DrawStringToHandle(x, 0, "20人表示へ", green, font_16);
    }
}

static void draw_header()
{
    DrawStringToHandle(0, 18, "戻る", colour_green(), font_16);
    draw_univ_list_headers();
    draw_univ_list_size_button(435);
}

// Special training comes before the distance target: 3 gives special_labels[2], "単". Only at 0
// does training_target decide, where a value other than 1500 and 1565 shows as "23k"; a special
// value outside 0..10 gives an empty label.
static const char* target_label(int runner)
{
    static const char* const special_labels[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};
    int s = university_special_training[runner];
    if (s >= 1 && s <= 10)
        return special_labels[s - 1];
    if (s != 0)
        return "";
    int t = university_runners[runner].training_target;
    return t == 1500 ? "5千" : t == 1565 ? "1万" : "23k";
}

static void draw_time(int x, int y, int t)
{
    char text[40];
    DrawStringToHandle(x, y, best_time_text(text, sizeof text, t), colour_grey(), font_16);
}

void draw_univ_list_letters(int runner, int y)
{
    const UniversityRunner& r = university_runners[runner];
    unsigned grey = colour_grey();
    if (ability_display_mode == 0) {
        DrawStringToHandle(202, y, index_letter(r.speed_rating), grey, font_16);
        DrawStringToHandle(212, y, index_letter(r.stamina_rating), grey, font_16);
    } else {
        DrawStringToHandle(190, y, index_letter(rate_univ_base_power(runner)), grey, font_16);
        // Subtracting the lowest code turns the distance code into a table index; a code outside
        // the table leaves the number blank instead of reading past its ends.
        int i = distance_code(r.curve_b) - APTITUDE_CODE_MIN;
        if (i >= 0 && i < APTITUDE_CODES)
            DrawFormatStringToHandle(202, y, grey, font_16, "%2d", aptitude_distance_km[i]);
    }
}

void draw_univ_list_row(int runner, int y, int targets_editable)
{
    const UniversityRunner& r = university_runners[runner];
    unsigned grey = colour_grey(), green = colour_green();
    // The colours follow what univ_roster_loop accepts: while a new game is in progress neither
    // names nor targets react to clicks, so both turn grey.
    int locked = new_game_in_progress != 0;
    DrawFormatStringToHandle(70, y, locked ? grey : green, font_16, "%s(%d)", r.name, r.grade);
    draw_univ_list_letters(runner, y);
    int traits[10];
    univ_traits(r, traits);
    draw_roster_traits(y, r.injured, r.fatigue, r.condition, traits, r.limit_breaks);
    DrawStringToHandle(300, y, target_label(runner), targets_editable && !locked && r.university == player_university ? green : grey,
                       font_16);
    int recent = university_list_sort_key == 1;
    draw_time(580, y, recent ? r.recent_half : r.best_half);
    draw_time(670, y, recent ? r.recent_10000 : r.best_10000);
    draw_time(760, y, recent ? r.recent_5000 : r.best_5000);
    DrawStringToHandle(858, y, ability_letter(r.tenacity), grey, font_16);
    DrawStringToHandle(898, y, ability_letter(r.spurt), grey, font_16);
}

int univ_list_rows()
{
    return roster_paged() ? 20 : ROSTER_ROWS;
}

int univ_list_row_y(int r)
{
    return row_y(r);
}

// Besides drawing, this records which runner stands in each list slot, and univ_list_row_runner
// reads that for clicks. A change of order, page or size therefore needs a redraw before the next
// click test.
void draw_univ_list_rows(int university, int targets_editable, void (*draw_cell)(int runner, int y))
{
    int list[ROSTER_ROWS];
    int count = order_univ_roster(university, list);
    int rows = univ_list_rows();
    for (int r = 0; r < rows; ++r)
        draw_roster_band(r, row_y(r));
    // Cleared first, so that rows below a short roster give -1 and not a runner from the list
    // drawn before.
    for (int p = 0; p < ROSTER_ROWS; ++p)
        list_row_runners[p] = -1;
    int page = roster_page();
    // Slots count through the whole list, not the page. On page 1 slot 23 is drawn on row 3 at y
    // 140, while slots 0..19 are recorded but get no y and are skipped.
    for (int p = 0; p < count; ++p) {
        if (roster_paged() && page == 0 && p > 19)
            break;
        list_row_runners[p] = list[p];
        int y = -1;
        if (!roster_paged())
            y = row_y(p);
        else if (p >= 20 * page)
            y = row_y(p - 20 * page);
        if (y < 0)
            continue;
        if (univ_list_row_hook)
            univ_list_row_hook(list[p], y);
        else
            draw_univ_list_row(list[p], y, targets_editable);
        if (draw_cell)
            draw_cell(list[p], y);
    }
}

void draw_univ_roster(int university)
{
    ClearDrawScreen();
    draw_header();
    draw_univ_list_rows(university, 1, nullptr);
    ScreenFlip();
}

// ---- the loop ------------------------------------------------------------------

static int left_click(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

// The redraw callbacks take no argument, so the loop leaves its university here before it tests
// any hot-spot.
static int roster_university;

static void redraw_roster()
{
    draw_univ_roster(roster_university);
}

// The pause after the redraw keeps a button that is still held from counting as another click at
// once.
static void redraw_and_wait(void (*redraw)())
{
    redraw();
    platform_wait_repeat(200);
}

// Turns a screen row into a list slot: row 5 on page 1 is slot 25. The page must be the one last
// drawn, or the slot names another runner.
int univ_list_row_runner(int r)
{
    int p = roster_paged() ? r + 20 * roster_page() : r;
    return p >= 0 && p < ROSTER_ROWS ? list_row_runners[p] : -1;
}

void test_univ_list_sort_spots(void (*redraw)())
{
    struct TimeSpot {
        int key, x1, x2;
    };
    // The x ranges begin where draw_univ_list_headers_grey draws the labels, so the two must be
    // moved together.
    static const TimeSpot time_spots[5] = {{0, 580, 664}, {1, 670, 754}, {2, 760, 844}, {3, 850, 874}, {4, 890, 914}};
    if (left_click(380, 15, 444, 30)) {
        university_list_sort_key = 0;
        redraw_and_wait(redraw);
    }
    if (left_click(530, 15, 594, 30)) {
        university_list_sort_key = 1;
        redraw_and_wait(redraw);
    }
    // The spots are tested in a fixed order, with the five time spots squeezed in after the third
    // common one. A hit does not end the pass; the remaining spots are still tested.
    for (int i = 0; i < 16; ++i) {
        const SortSpot& s = common_sort_spots[i];
        if (left_click(s.x1, s.y1, s.x2, s.y2)) {
            runner_list_view = s.key;
            redraw_and_wait(redraw);
        }
        if (i != 2)
            continue;
        // After 学年順 come the three time keys, 粘り and スパ.
        for (const TimeSpot& t : time_spots)
            if (left_click(t.x1, 30, t.x2, 46)) {
                runner_list_view = t.key;
                redraw_and_wait(redraw);
            }
    }
}

void test_univ_list_size_button(int x, void (*redraw)())
{
    if (left_click(x, 0, x + 96, 16)) {
        // The page number is kept, so going to 40 rows and back shows the same page again.
        university_list_paged = roster_paged() ? 0 : 1;
        redraw_and_wait(redraw);
    }
}

void test_univ_list_paging(void (*redraw)())
{
    if (!roster_paged())
        return;
    // Both keys in one pass make flip 2, which turns the page over and back.
    int flip = wait_key_release(KEY_INPUT_UP) == 1;
    flip += wait_key_release(KEY_INPUT_DOWN) == 1;
    // Two pages: either key turns to the other one, each press once.
    for (int i = 0; i < flip; ++i) {
        university_list_page = roster_page() == 0 ? 1 : 0;
        redraw_and_wait(redraw);
    }
}

// Empty rows (-1) are refused before the mouse is looked at. On 1 the caller has to leave its
// loop, since the new screen_state is acted on outside it.
int open_univ_list_name(int y, int runner)
{
    if (runner < 0 || !left_click(70, y, 198, y + 16))
        return 0;
    shown_university_runner = runner;
    platform_wait_repeat(200);
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_PLAYER;
    player_screen_kind = 1;
    shown_university = university_runners[runner].university;
    return 1;
}

static void step_target(int runner, int backwards)
{
    // Both fields are passed by address because a target is held in two places, as target_label
    // reads them: the special training number and the distance target.
    cycle_training_target(&university_special_training[runner], &university_runners[runner].training_target,
                          backwards);
}

void univ_roster_loop()
{
    int u = shown_university;
    // A number out of range shows university 0 but leaves shown_university as it was.
    if (u < 0 || u >= NUM_UNIVERSITIES)
        u = 0;
    draw_univ_roster(u);
    // The first picture stays until a key is pressed; a negative result means the wait failed and
    // ends the game.
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
    if (game_mode == GAME_MODE_QUIT)
        return;
    roster_university = u;
    for (;;) {
        if (left_click(0, 18, 50, 34))
            return;
        test_univ_list_sort_spots(redraw_roster);
        test_univ_list_size_button(435, redraw_roster);
        test_univ_list_paging(redraw_roster);
        if (new_game_in_progress == 0) {
            // Read after the size and paging tests, so that rows match the picture now on screen.
            int rows = univ_list_rows();
            for (int r = 0; r < rows; ++r)
                if (open_univ_list_name(row_y(r), univ_list_row_runner(r)))
                    return;
            // Targets react only on the player's own university. Result 1 steps the target
            // forwards and 2 backwards, each with its own redraw.
            for (int r = 0; u == player_university && r < rows; ++r) {
                int y = row_y(r), runner = univ_list_row_runner(r);
                if (runner < 0)
                    continue;
                if (check_mouse_in_rect(300, y, 330, y + 16) == 1) {
                    platform_wait_repeat(200);
                    step_target(runner, 0);
                    draw_univ_roster(u);
                }
                if (check_mouse_in_rect(300, y, 330, y + 16) == 2) {
                    platform_wait_repeat(200);
                    step_target(runner, 1);
                    draw_univ_roster(u);
                }
            }
        }
        if (!end_of_pass())
            return;
    }
}
