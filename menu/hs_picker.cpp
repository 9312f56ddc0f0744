/*
 * Lets the player pick one high school and edit any of them, by mouse and keyboard. hs_picker_loop
 * draws the page and then repeats hs_picker_pass, which tests the hot-spots in a fixed order, acts
 * on the first one hit and redraws. The choice lives in the globals shown_high_school and
 * high_school_select_page, which are read for drawing and editing through helpers that keep them
 * in range. Edits go straight into the school, runner and colour tables, and a squad exchange or a
 * fame change is followed by a new ranking.
 */
#include "menu/hs_picker.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/models.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/world.h"
#include "menu/colour_picker.h"
#include "menu/picker_common.h"
#include "platform/platform.h"

// Rounds up, so that a last page that is not full still counts: 41 schools would give (41 + 19) /
// 20 = 3 pages.
enum { HS_PAGES = (NUM_HIGH_SCHOOLS + 19) / 20 };

// Only the school field of each runner changes; the records keep their slots in
// high_school_runners, so indexes held elsewhere still point at the same runner.
void exchange_hs_squads(int a, int b)
{
    if (a == b)
        return;
    for (HighSchoolRunner& r : high_school_runners) {
        // The else matters: a runner just moved from a to b must not be tested against b in the
        // same pass, or he would be sent straight back.
        if (r.school == a)
            r.school = b;
        else if (r.school == b)
            r.school = a;
    }
}

// Searches the stored ranks, so the answer is only as fresh as the last ranking. If two schools
// held the same place, the one with the lower index would be returned.
int hs_at_national_place(int place)
{
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        if (high_schools[s].best7_rank_national[0] == place)
            return s;
    return -1;
}

// Each prefecture counts its places from 0, so the place alone is ambiguous and the prefecture has
// to match as well.
int hs_at_prefecture_place(int prefecture, int place)
{
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        if (high_schools[s].prefecture == prefecture && high_schools[s].best7_rank_prefecture[0] == place)
            return s;
    return -1;
}

// Hands the shared check the first runner's school field together with the record size, so that it
// can step from runner to runner without knowing the struct.
int draw_hs_squad_check_failure()
{
    return draw_squad_check_failure(&high_school_runners[0].school, sizeof(HighSchoolRunner), HS_RUNNERS,
                                    NUM_HIGH_SCHOOLS, HS_RUNNERS_PER_SCHOOL, high_schools[0].name, sizeof(HighSchool),
                                    "高校");
}

void show_high_school(int s)
{
    shown_high_school = s;
    // Twenty schools to a page: school 45 is on page 2, in row 5, both counted from 0.
    high_school_select_page = s / 20;
    // If the school has no runner in grades 1 to 3, the loop runs out and shown_high_school_runner
    // keeps its former value.
    for (int j = 0; j < HS_RUNNERS; ++j)
        if (high_school_runners[j].school == s && high_school_runners[j].grade >= 1 &&
            high_school_runners[j].grade <= 3) {
            shown_high_school_runner = j;
            return;
        }
}

// An index out of range is read as school 0; the global itself is left as it was.
static int shown_school()
{
    int s = shown_high_school;
    return s >= 0 && s < NUM_HIGH_SCHOOLS ? s : 0;
}

static int shown_page()
{
    int p = high_school_select_page;
    return p >= 0 && p < HS_PAGES ? p : 0;
}

void draw_hs_picker()
{
    unsigned grey = grey_colour(), green = green_colour();
    int s = shown_school();
    const HighSchool& h = high_schools[s];
    ClearDrawScreen();
    int model = hs_model_handles[0];
    // One model serves whichever school is shown, so its colours have to be set again before each
    // preview is drawn.
    apply_uniform_colours(model, high_school_uniform_upper_r[s], high_school_uniform_upper_g[s],
                          high_school_uniform_upper_b[s], high_school_uniform_lower_r[s],
                          high_school_uniform_lower_g[s], high_school_uniform_lower_b[s]);
    draw_uniform_preview(model, 340.0f, -110.0f, 590.0f);
    DrawStringToHandle(890, 0, "この高校で決定", green, font_16);
    DrawStringToHandle(10, 0, "左のリストから高校を選んで、決まったら右上の決定をクリックしてください", grey, font_16);
    DrawStringToHandle(0, 70, "所属選手タイム一覧(工事中)", GetColor(100, 100, 100), font_16);
    DrawStringToHandle(300, 708, "上のユニ色変更", green, font_16);
    DrawStringToHandle(500, 708, "下のユニ色変更", green, font_16);
    DrawFormatStringToHandle(300, 30, green, font_24, "%s", h.name);
    DrawFormatStringToHandle(300, 60, grey, font_16, "ID %d", s);
    DrawStringToHandle(0, 660, "高校名検索", green, font_16);
    DrawStringToHandle(300, 748, "↑↓キーで選択高校変更", grey, font_16);
    DrawStringToHandle(0, 104, "前頁", green, font_16);
    DrawStringToHandle(70, 104, "次頁", green, font_16);
    int page = shown_page();
    DrawFormatStringToHandle(5, 152, grey, font_16, "%d/%d", page + 1, HS_PAGES);
    for (int i = 0; i < 20; ++i) {
        int k = page * 20 + i;
        // The last page may have fewer than 20 schools; the rows beyond them stay blank. The shown
        // school is grey, the ones that can be chosen are green.
        if (k < NUM_HIGH_SCHOOLS)
            DrawFormatStringToHandle(0, 176 + 24 * i, k == s ? grey : green, font_16, "%s", high_schools[k].name);
    }
    // Ranks are stored from 0 and shown from 1, here and in the best-seven line below.
    DrawFormatStringToHandle(380, 60, green, font_16, "名声 %d(全国%d位 都道府県内%d位)", h.fame,
                             h.fame_rank_national + 1, h.fame_rank_prefecture + 1);
    DrawStringToHandle(150, 350, "全国順位で選手総入替", green, font_16);
    DrawStringToHandle(400, 350, "都道府県順位で選手総入替", green, font_16);
    DrawStringToHandle(150, 380, "1500m入学時上位7名平均", grey, font_16);
    // The average is held in seconds: 275 is shown as 4分35秒.
    DrawFormatStringToHandle(370, 380, grey, font_16, "%2d分%02d秒", h.best7_average[0] / 60, h.best7_average[0] % 60);
    DrawFormatStringToHandle(450, 380, grey, font_16, "(全国%d位 都道府県内%d位)", h.best7_rank_national[0] + 1,
                             h.best7_rank_prefecture[0] + 1);
    ScreenFlip();
}

// The progress line, the rankings again and a redraw.
static void rerank_and_redraw()
{
    // Flipped before the ranking starts, so that the message is on the screen while the work runs.
    // The page is drawn last because it prints the new ranks.
    DrawStringToHandle(240, 372, "走り込み中です…", grey_colour(), font_16);
    ScreenFlip();
    recompute_hs_rankings();
    draw_hs_picker();
}

// Squad exchange with the school at a place typed by the player, nationally
// or within the school's prefecture; 0 when the squad check failed and the
// game ends.
static int exchange_by_place(int national)
{
    int s = shown_school();
    const HighSchool& h = high_schools[s];
    int pref = h.prefecture;
    int bound = NUM_HIGH_SCHOOLS;
    char line[200];
    if (national) {
        std::snprintf(line, sizeof line, "現在全国%d位ですが、1から1741までの範囲で入力願います(ESCでキャンセル)",
                      h.best7_rank_national[0] + 1);
    } else {
        // The prefecture is checked before it is used as an index; a bound of 0 then ends the
        // exchange below, before any question is asked.
        bound = pref >= 0 && pref < NUM_PREFECTURES ? schools_per_prefecture[pref] : 0;
        std::snprintf(line, sizeof line,
                      "現在都道府県内 %d位ですが、1から%dまでの範囲で入力願います(ESCでキャンセル)",
                      h.best7_rank_prefecture[0] + 1, bound);
    }
    if (bound < 1)
        return 1;  // a prefecture out of range: no place to exchange with
    int n = ask_number(national ? "全国何位の高校と選手を総入れ替えしますか？"
                                : "都道府県内 何位の高校と選手を総入れ替えしますか？",
                       line, 1, bound);
    // An answer below 1 means that no place was chosen. The page is redrawn only if the game goes
    // on; the caller tests for the ending itself, so 1 is returned either way.
    if (n < 1) {
        if (!picker_game_ending())
            draw_hs_picker();
        return 1;
    }
    // The player types places from 1 and the tables hold them from 0: typing 3 looks for place 2.
    // Typing the school's own place finds the school itself, and the exchange then does nothing.
    int partner = national ? hs_at_national_place(n - 1) : hs_at_prefecture_place(pref, n - 1);
    if (partner >= 0)
        exchange_hs_squads(s, partner);
    // The check runs on the squads as they stand after the exchange. Its message is drawn but not
    // flipped, hence the flip here before the wait for a key.
    if (draw_hs_squad_check_failure()) {
        ScreenFlip();
        WaitKey();
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    rerank_and_redraw();
    return 1;
}

// An answer below 1 keeps the old fame, but the ranking and the redraw follow in both cases, which
// also brings the picker page back.
static void change_fame()
{
    HighSchool& h = high_schools[shown_school()];
    char line[160];
    std::snprintf(line, sizeof line, "現在 %d ですが、1から100000までの範囲で入力願います(ESCでキャンセル)", h.fame);
    int v = ask_number("名声を変更できます", line, 1, 100000);
    if (v >= 1)
        h.fame = v;
    rerank_and_redraw();
}

static void change_uniform_colour(int upper)
{
    int s = shown_school();
    // Any result other than 1 leaves the colours and the settings file untouched.
    if (pick_uniform_color() == 1) {
        if (upper) {
            high_school_uniform_upper_r[s] = picked_colour_r;
            high_school_uniform_upper_g[s] = picked_colour_g;
            high_school_uniform_upper_b[s] = picked_colour_b;
        } else {
            high_school_uniform_lower_r[s] = picked_colour_r;
            high_school_uniform_lower_g[s] = picked_colour_g;
            high_school_uniform_lower_b[s] = picked_colour_b;
        }
        // When the file cannot be written the colours stay for this run.
        write_settings_file(SETTINGS_UNICOLOR_KOUKOU);
    }
    draw_hs_picker();
    platform_wait_repeat(200);
    picker_pump();
}

// Redraw, then the 200 ms debounce and a pump, so that a held key or button
// is seen as it is now; 1 to go on with the loop.
static int redraw_and_wait()
{
    draw_hs_picker();
    platform_wait_repeat(200);
    return picker_pump();
}

// One pass over the hot-spots. Returns 1 to go on, 0 to leave the loop.
static int hs_picker_pass()
{
    if (wait_click_in_rect(890, 0, 1023, 16) == 1)
        return 0;
    if (wait_click_in_rect(150, 350, 310, 366) == 1)
        return exchange_by_place(1) && !picker_game_ending();
    // Both conditions must hold to go on: the squad check passed, and the window was not closed
    // during the question.
    if (wait_click_in_rect(400, 350, 592, 366) == 1)
        return exchange_by_place(0) && !picker_game_ending();
    if (wait_click_in_rect(380, 60, 700, 76) == 1) {
        change_fame();
        return !picker_game_ending();
    }
    // Remembers which of the two colour buttons was hit. The lower one is tested only when the
    // upper one was not, so a click counts for one half of the uniform.
    int upper = wait_click_in_rect(300, 708, 428, 724) == 1;
    if (upper || wait_click_in_rect(500, 708, 628, 724) == 1) {
        change_uniform_colour(upper);
        return !picker_game_ending();
    }
    if (wait_click_in_rect(0, 660, 80, 676) == 1) {
        int found = run_school_search_box();
        // -2 ends the picker; any other negative result means no school to show, and the page is
        // simply redrawn.
        if (found == -2)
            return 0;
        if (found >= 0)
            show_high_school(found);
        draw_hs_picker();
        return 1;
    }
    if (check_key_down(KEY_INPUT_UP) || check_key_down(KEY_INPUT_DOWN)) {
        int s = shown_school();
        // The selection wraps at both ends, and up wins if both keys are down. The page follows
        // it: going up from school 20 to 19 turns from page 1 back to page 0.
        if (check_key_down(KEY_INPUT_UP))
            shown_high_school = s == 0 ? NUM_HIGH_SCHOOLS - 1 : s - 1;
        else
            shown_high_school = s == NUM_HIGH_SCHOOLS - 1 ? 0 : s + 1;
        high_school_select_page = shown_high_school / 20;
        return redraw_and_wait();
    }
    // Turning the page leaves the shown school alone, so the list can be on a page that does not
    // contain it.
    if (check_mouse_in_rect(0, 104, 32, 120) == 1 || check_mouse_in_rect(70, 104, 102, 120) == 1) {
        int p = shown_page();
        if (check_mouse_in_rect(0, 104, 32, 120) == 1)
            high_school_select_page = p == 0 ? HS_PAGES - 1 : p - 1;
        else
            high_school_select_page = p == HS_PAGES - 1 ? 0 : p + 1;
        return redraw_and_wait();
    }
    int page = shown_page();
    for (int i = 0; i < 20; ++i) {
        int k = page * 20 + i;
        // The rectangles must match the rows as draw_hs_picker places them: row 2 is drawn at y
        // 224 and takes clicks from 224 to 240. Blank rows of the last page are passed over.
        if (k < NUM_HIGH_SCHOOLS && wait_click_in_rect(0, 176 + 24 * i, 96, 192 + 24 * i) == 1) {
            shown_high_school = k;
            return redraw_and_wait();
        }
    }
    if (wait_click_in_rect(300, 30, 492, 54) == 1) {
        // A result of 0 from the rename leaves the picker without another redraw.
        if (!rename_school_field(high_schools[shown_school()].name, hs_rename_hints))
            return 0;
        return redraw_and_wait();
    }
    // Reached when nothing was hit; messages are pumped here so that the window stays responsive
    // between passes.
    if (picker_game_ending() || !picker_pump())
        return 0;
    return !picker_game_ending();
}

void hs_picker_loop()
{
    draw_hs_picker();
    if (!wait_screen_start() || picker_game_ending())
        return;
    while (hs_picker_pass())
        ;
}
