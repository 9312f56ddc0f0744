/*
 * Shows the world being edited and turns clicks and arrow keys into changes of the shared game
 * arrays, which the next redraw reads back. univ_picker_loop repeats univ_picker_pass; a pass acts
 * on the first hot-spot that was hit and reports whether to go on. The draw functions and the hit
 * tests hold the same coordinates separately, so a moved label needs its rectangle moved too. Each
 * draw_univ_picker ranks the universities anew, and the place shown and the squad exchange rely on
 * that order. The normal way out is confirm_world, which sets the funds once its checks pass.
 */
#include "menu/univ_picker.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/models.h"
#include "core/settings.h"
#include "core/world.h"
#include "menu/colour_picker.h"
#include "menu/facilities.h"
#include "menu/picker_common.h"
#include "platform/platform.h"
#include "team/univ_roster.h"

// The dormitories and the sports-scholarship systems are the two ranges of
// the catalogue a university owns at most one of.
enum {
    // The cycles step with k + 1 and first_owned scans upwards, so the ids within each range must
    // stay consecutive, with no other facility placed between them.
    DORM_FIRST = FACILITY_DORM_ECO,
    DORM_LAST = FACILITY_DORM_LUXURY,
    SYSTEM_FIRST = FACILITY_SPORTS_ADMISSION,
    SYSTEM_LAST = FACILITY_ALLOWANCE,
    CROSS_COUNTRY = FACILITY_CROSS_COUNTRY,
    CAMP_LODGE = FACILITY_CAMP_LODGE,
    UNIV_SQUAD = 40,
};

static int owns(int facility, int university)
{
    return facility_defs[facility].owned[university] == 1;
}

// The first owned facility of first..last, or -1.
static int first_owned(int first, int last, int university)
{
    for (int f = first; f <= last; ++f)
        if (owns(f, university))
            return f;
    return -1;
}

static int years_left(int facility, int university)
{
    const FacilityDef& d = facility_defs[facility];
    // A facility acquired in year -2 with a service life of 10 has -2 + 10 - 1 = 7 years left in
    // year 1.
    return d.acquired_year[university] + d.service_life - current_year;
}

// Sorts the runners first, then adds up times per university in that order, then sorts the sums.
// The results stay in the shared arrays until the next call, so university_half_place and
// exchange_by_place see changed squads only after another ranking.
void rank_universities_by_half()
{
    // Runners by desk half-marathon time, stable (insertion sort keeps pool order).
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        // Slots below i are already sorted and slot i is written in this round, so what the arrays
        // held before does not matter.
        double key = university_runners[i].theory_half;
        int k = i;
        while (k > 0 && university_sort_keys[k - 1] > key) {
            university_sort_keys[k] = university_sort_keys[k - 1];
            university_sort_ids[k] = university_sort_ids[k - 1];
            --k;
        }
        university_sort_keys[k] = key;
        university_sort_ids[k] = i;
    }
    double sums[NUM_UNIVERSITIES] = {0};
    int counted[NUM_UNIVERSITIES] = {0};
    for (int k = 0; k < UNIV_RUNNERS; ++k) {
        int u = university_runners[university_sort_ids[k]].university;
        // The runners come fastest first, so the first ten met of a university are its ten best
        // and later ones are skipped. The range test keeps a runner without a valid university
        // from writing outside sums and counted.
        if (u < 0 || u >= NUM_UNIVERSITIES || counted[u] >= 10)
            continue;
        sums[u] += university_sort_keys[k];
        ++counted[u];
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int k = u;
        while (k > 0 && university_order_keys[k - 1] > sums[u]) {
            university_order_keys[k] = university_order_keys[k - 1];
            university_order[k] = university_order[k - 1];
            --k;
        }
        university_order_keys[k] = sums[u];
        university_order[k] = u;
    }
}

int university_half_place(int university)
{
    // The place is 0-based, so callers add 1 for display. A number that is not in the order also
    // yields 0, the same as the leader.
    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        if (university_order[k] == university)
            return k;
    return 0;
}

void exchange_univ_squads(int a, int b)
{
    if (a == b)
        return;
    // Each runner is tested once, and the else keeps one just moved to b from being sent straight
    // back to a.
    for (UniversityRunner& r : university_runners) {
        if (r.university == a)
            r.university = b;
        else if (r.university == b)
            r.university = a;
    }
}

int draw_univ_squad_check_failure()
{
    return draw_squad_check_failure(&university_runners[0].university, sizeof(UniversityRunner), UNIV_RUNNERS,
                                     NUM_UNIVERSITIES, UNIV_SQUAD, universities[0].name, sizeof(University), "大学");
}

void cycle_dormitory(int university)
{
    // Works as a ring: when the last dormitory is owned, it is cleared and nothing follows, and
    // the next click starts at DORM_FIRST. The acquisition years are left as they are.
    int k = first_owned(DORM_FIRST, DORM_LAST, university);
    if (k < 0) {
        facility_defs[DORM_FIRST].owned[university] = 1;
        return;
    }
    facility_defs[k].owned[university] = 0;
    if (k < DORM_LAST)
        facility_defs[k + 1].owned[university] = 1;
}

void cycle_scholarship_system(int university)
{
    int k = first_owned(SYSTEM_FIRST, SYSTEM_LAST, university);
    // next is -1 after the last system, which means none: the old one is cleared below and no new
    // one is set.
    int next = k < 0 ? SYSTEM_FIRST : (k < SYSTEM_LAST ? k + 1 : -1);
    if (k >= 0)
        facility_defs[k].owned[university] = 0;
    if (next >= 0) {
        facility_defs[next].owned[university] = 1;
        facility_defs[next].acquired_year[university] = 1;
    }
}

void recompute_university_funds()
{
    // What each owned facility adds to the opening funds of 2000.
    static const int extra[NUM_FACILITIES_DEFINED] = {0, 1000, 1000, 12000, 0, 5000, 11000, 0, 0, 0, 600, 1200};
    // extra is indexed by facility id and so must keep the order of facility_defs. Owning
    // facilities 1 and 5 gives 2000 + 1000 + 5000 = 8000; funds held before are overwritten.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int funds = 2000;
        for (int f = 0; f < NUM_FACILITIES_DEFINED; ++f)
            if (owns(f, u))
                funds += extra[f];
        universities[u].funds = funds;
    }
}

int univ_confirmation_failures(char messages[6][160])
{
    // At most one message for each seed count and one for each of the four divisions can arise, 1
    // + 1 + 4, which is why six rows are enough.
    int n = 0, new_year = 0, november = 0;
    for (const University& u : universities) {
        new_year += u.new_year_seed == 1;
        november += u.november_seed == 1;
    }
    if (new_year != 10)
        std::snprintf(messages[n++], 160, "正月駅伝のシード校数が %d 校になってしまっています　10校にしてください",
                      new_year);
    if (november != 8)
        std::snprintf(messages[n++], 160, "11月駅伝のシード校数が %d 校になってしまっています　8校にしてください",
                      november);
    for (int d = 1; d <= 4; ++d) {
        int count = 0;
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            count += league_division[u] == d;
        if (count != 10)
            std::snprintf(messages[n++], 160, "対校戦 %d部の学校数が %d 校になってしまっています　10校にしてください",
                          d, count);
    }
    return n;
}

// ---- drawing -----------------------------------------------------------------

static void draw_facility_row(int y, int facility, int university, const char* none_text)
{
    const FacilityDef& d = facility_defs[facility];
    if (owns(facility, university))
        DrawFormatStringToHandle(150, y, green_colour(), font_16, "%s(あと%d年)", d.name,
                                 years_left(facility, university));
    else if (none_text)
        DrawStringToHandle(150, y, none_text, green_colour(), font_16);
    else
        DrawFormatStringToHandle(150, y, green_colour(), font_16, "%sなし", d.name);
}

static void draw_univ_panel(int u)
{
    unsigned grey = grey_colour(), green = green_colour();
    const University& un = universities[u];
    draw_uniform_preview(university_model_handles[u], 320.0f, -70.0f, 600.0f);
    DrawFormatStringToHandle(200, 80, green, font_16, "対校戦 %d部所属", league_division[u]);
    DrawStringToHandle(300, 688, "上のユニフォーム色変更", green, font_16);
    DrawStringToHandle(500, 688, "下のユニフォーム色変更", green, font_16);
    DrawStringToHandle(500, 668, "大きい字の大学名クリックで大学名変更", grey, font_16);
    DrawFormatStringToHandle(380, 60, green, font_16, "理事会・OB会年間おねだり可能額 各%d", un.board_income);
    DrawFormatStringToHandle(380, 80, green, font_16, "名声 %d", un.fame);
    // The shown value is the stored coaching plus the training effect of each owned facility;
    // un.coaching itself is not changed.
    int coaching = un.coaching;
    for (int f = 0; f < NUM_FACILITIES; ++f)
        if (owns(f, u))
            coaching += facility_defs[f].training_effect;
    DrawFormatStringToHandle(580, 80, grey, font_16, "育成力 %d", coaching);
    if (un.new_year_seed == 1)
        DrawStringToHandle(600, 120, "正月駅伝シード(10月駅伝出場権もあり)", grey, font_16);
    if (un.november_seed == 1)
        DrawStringToHandle(600, 144, "11月駅伝シード", grey, font_16);
    DrawStringToHandle(600, 180, un.new_year_seed == 1 ? "正月駅伝シードなしに変更する" : "正月駅伝シードありに変更する",
                       green, font_16);
    DrawStringToHandle(600, 210, un.november_seed == 1 ? "11月駅伝シードなしに変更する" : "11月駅伝シードありに変更する",
                       green, font_16);
    DrawStringToHandle(600, 250, "ハーフ机上計算タイム上位10名平均での順位", grey, font_16);
    // The label speaks of an average while the ranking uses sums; with ten runners counted for
    // each university both give the same order.
    DrawFormatStringToHandle(970, 250, grey, font_16, "%d位", university_half_place(u) + 1);
    DrawStringToHandle(970, 270, "変更", green, font_16);
    int dorm = first_owned(DORM_FIRST, DORM_LAST, u);
    if (dorm >= 0) {
        DrawFormatStringToHandle(150, 112, green, font_16, "%s(使用可能年数あと%d年)", facility_defs[dorm].name,
                                 years_left(dorm, u));
        DrawStringToHandle(530, 112, "年変", green, font_16);
    } else {
        DrawStringToHandle(150, 112, "寮なし", green, font_16);
    }
    int system = first_owned(SYSTEM_FIRST, SYSTEM_LAST, u);
    if (system >= 0)
        draw_facility_row(142, system, u, nullptr);
    else
        DrawStringToHandle(150, 142, "スポーツ特待制度なし", green, font_16);
    // The row follows from the id's distance to the dietitian, 30 pixels a step. univ_edit_action
    // tests the rows at 172 to 262 and the camp lodge at 292, so the order of these ids is part of
    // the layout.
    for (int f = FACILITY_DIETITIAN; f <= CAMP_LODGE; ++f)
        draw_facility_row(172 + 30 * (f - FACILITY_DIETITIAN), f, u, nullptr);
    for (int f = CROSS_COUNTRY; f <= CAMP_LODGE; ++f)
        if (owns(f, u))
            DrawStringToHandle(530, 262 + 30 * (f - CROSS_COUNTRY), "年変", green, font_16);
    DrawStringToHandle(150, 322, "年間維持費一覧(施設を変更した場合、おねだり可能額も変更した方がよいかも)", grey,
                       font_16);
    // Even ids go to the left column and odd ids to the right: facility 5 lands at x 650, y 412.
    for (int f = 0; f < NUM_FACILITIES_DEFINED; ++f)
        DrawFormatStringToHandle(150 + 500 * (f % 2), 352 + 30 * (f / 2), grey, font_16, "%s %d",
                                 facility_defs[f].name, facility_defs[f].upkeep);
}

void draw_univ_picker()
{
    unsigned grey = grey_colour(), green = green_colour();
    int u = shown_university;
    ClearDrawScreen();
    // Must come before the panel, which prints the place; a squad exchange since the last draw may
    // have changed it.
    rank_universities_by_half();
    if (school_screen_view == 1)
        draw_univ_panel(u);
    DrawStringToHandle(890, 0, "この大学で決定", green, font_16);
    DrawStringToHandle(10, 0, "左のリストから大学を選んで、決まったら右上の決定をクリックしてください", grey, font_16);
    DrawFormatStringToHandle(300, 30, green, font_24, "%s", universities[u].name);
    DrawFormatStringToHandle(300, 60, grey, font_16, "ID %d", u);
    DrawStringToHandle(0, 70, "所属選手タイム一覧", green, font_16);
    DrawStringToHandle(300, 708, "↑↓キーで選択大学変更", grey, font_16);
    DrawStringToHandle(100, 728, "監督をする大学を決めたら右上の「この大学で決定」をクリックしてください", grey, font_16);
    DrawStringToHandle(100, 748, "緑色の文字をクリックでいろいろ変更できる箇所があります", grey, font_16);
    int page = university_select_page == 1 ? 1 : 0;
    DrawFormatStringToHandle(38, 104, grey, font_16, "%d/2", page + 1);
    DrawStringToHandle(0, 104, "前頁", page == 0 ? grey : green, font_16);
    DrawStringToHandle(70, 104, "次頁", page == 0 ? green : grey, font_16);
    for (int i = 0; i < 20; ++i) {
        int k = page * 20 + i;
        DrawFormatStringToHandle(0, 128 + 24 * i, k == u ? grey : green, font_16, "%s", universities[k].name);
    }
    ScreenFlip();
}

// ---- actions -------------------------------------------------------------------

// The confirm button's checks; 1 when they all passed and the funds are set.
static int confirm_world()
{
    char messages[6][160];
    int n = univ_confirmation_failures(messages);
    // Each failure gets a page of its own and waits for a key, so several problems appear one
    // after another. WaitKey gives -1 when the window goes, and that ends the game instead of
    // returning to the picker.
    for (int i = 0; i < n; ++i) {
        ClearDrawScreen();
        DrawStringToHandle(100, 300, messages[i], grey_colour(), font_16);
        DrawStringToHandle(300, 500, "Hit any key", grey_colour(), font_16);
        ScreenFlip();
        if (WaitKey() == -1) {
            game_mode = GAME_MODE_QUIT;
            return 0;
        }
        platform_wait_repeat(200);
    }
    if (n > 0)
        return 0;
    // Reached only when no check failed; until then the funds stay as they were through the edits.
    recompute_university_funds();
    return 1;
}

static void change_acquired_year(int facility, int u)
{
    FacilityDef& d = facility_defs[facility];
    char line[160];
    // The earliest year still leaves two years of use in year 1: a service life of 10 gives lo =
    // -7, and -7 + 10 - 1 = 2.
    int lo = 3 - d.service_life;
    if (lo > 0)
        return;  // no year to choose: the number box would never accept a value
    std::snprintf(line, sizeof line, "現在 %d 年取得ですが、%dから%dまでの範囲で入力願います(ESCでキャンセル)",
                  d.acquired_year[u], lo, 0);
    int v = ask_number("取得した年を変更できます", line, lo, 0);
    if (v >= lo && v <= 0)
        d.acquired_year[u] = v;
}

// Squad exchange with the university at a place of the half ranking; 0 when
// the squad check failed and the game ends.
static int exchange_by_place(int u)
{
    char line[160];
    int place = university_half_place(u) + 1;
    std::snprintf(line, sizeof line, "現在%d位ですが、1から40までの範囲で入力願います(ESCでキャンセル)", place);
    int n = ask_number("何位の大学と選手を総入れ替えしますか？", line, 1, NUM_UNIVERSITIES);
    // No exchange, but still 1: the caller then redraws over the number box.
    if (n < 1)
        return 1;
    // The typed place is 1-based and the order 0-based. The shown university's own place finds u
    // itself, and exchange_univ_squads then does nothing.
    exchange_univ_squads(u, university_order[n - 1]);
    if (draw_univ_squad_check_failure()) {
        ScreenFlip();
        WaitKey();
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

static void change_uniform_colour(int u, int upper)
{
    // Any result other than 1 leaves the stored colours, the model and the settings file
    // untouched.
    if (pick_uniform_color() == 1) {
        if (upper) {
            university_uniform_upper_r[u] = picked_colour_r;
            university_uniform_upper_g[u] = picked_colour_g;
            university_uniform_upper_b[u] = picked_colour_b;
        } else {
            university_uniform_lower_r[u] = picked_colour_r;
            university_uniform_lower_g[u] = picked_colour_g;
            university_uniform_lower_b[u] = picked_colour_b;
        }
        // The model wears the stored colours, the other half unchanged.
        apply_uniform_colours(university_model_handles[u], university_uniform_upper_r[u],
                              university_uniform_upper_g[u], university_uniform_upper_b[u],
                              university_uniform_lower_r[u], university_uniform_lower_g[u],
                              university_uniform_lower_b[u]);
        // When the file cannot be written the colours stay for this run.
        write_settings_file(SETTINGS_UNICOLOR);
    }
}

static int toggled(int v)
{
    // Anything but 1 counts as off and turns to 1, in line with owns and the seed counts.
    return v == 1 ? 0 : 1;
}

// The first of count rectangles (x1, y1 + step*k)-(x2, y1 + step*k + 16)
// clicked with the left button, or -1.
static int clicked_row(int x1, int y1, int x2, int step, int count)
{
    for (int k = 0; k < count; ++k)
        if (wait_click_in_rect(x1, y1 + step * k, x2, y1 + step * k + 16) == 1)
            return k;
    return -1;
}

// The edits of the hot-spots from the division to the seeds, in their order.
// 1 when one acted, 0 when none was clicked, -1 when the game ends.
static int univ_edit_action(int u)
{
    University& un = universities[u];
    char line[160];
    int row;
    // The else-if chain lets one hot-spot act per pass. Returning 0 at its end is what lets
    // univ_picker_pass go on to its remaining hot-spots.
    if (wait_click_in_rect(200, 80, 328, 96) == 1) {
        league_division[u] = league_division[u] + 1 > 4 ? 1 : league_division[u] + 1;
    } else if ((row = clicked_row(150, 172, 470, 30, 4)) >= 0) {
        facility_defs[FACILITY_DIETITIAN + row].owned[u] = toggled(facility_defs[FACILITY_DIETITIAN + row].owned[u]);
    } else if (wait_click_in_rect(530, 262, 578, 278) == 1) {
        if (owns(CROSS_COUNTRY, u))
            change_acquired_year(CROSS_COUNTRY, u);
    } else if (wait_click_in_rect(150, 292, 470, 308) == 1) {
        facility_defs[CAMP_LODGE].owned[u] = toggled(facility_defs[CAMP_LODGE].owned[u]);
    } else if (wait_click_in_rect(530, 292, 578, 308) == 1) {
        if (owns(CAMP_LODGE, u))
            change_acquired_year(CAMP_LODGE, u);
    } else if (wait_click_in_rect(530, 112, 578, 128) == 1) {
        int dorm = first_owned(DORM_FIRST, DORM_LAST, u);
        if (dorm >= 0)
            change_acquired_year(dorm, u);
    } else if (wait_click_in_rect(150, 112, 470, 128) == 1) {
        cycle_dormitory(u);
    } else if (wait_click_in_rect(150, 142, 470, 158) == 1) {
        cycle_scholarship_system(u);
    } else if (wait_click_in_rect(380, 60, 700, 76) == 1) {
        std::snprintf(line, sizeof line, "現在各 %d ですが、1000から100000までの範囲で入力願います(ESCでキャンセル)",
                      un.board_income);
        int v = ask_number("おねだり可能額を変更できます", line, 1000, 100000);
        if (v >= 1000) {
            // One entry sets both incomes, since the panel shows a single figure for the two.
            un.board_income = v;
            un.alumni_income = v;
        }
    } else if (wait_click_in_rect(380, 80, 508, 96) == 1) {
        std::snprintf(line, sizeof line, "現在 %d ですが、1から100000までの範囲で入力願います(ESCでキャンセル)", un.fame);
        int v = ask_number("名声を変更できます", line, 1, 100000);
        if (v >= 1)
            un.fame = v;
    } else if (wait_click_in_rect(970, 270, 1018, 286) == 1) {
        if (!exchange_by_place(u))
            return -1;
    } else if (wait_click_in_rect(600, 180, 840, 196) == 1) {
        un.new_year_seed = toggled(un.new_year_seed);
        // The October right follows the New Year seed both ways: switching the seed off takes the
        // right away as well. The November seed has no such partner.
        un.runs_october = un.new_year_seed;
    } else if (wait_click_in_rect(600, 210, 840, 226) == 1) {
        un.november_seed = toggled(un.november_seed);
    } else {
        return 0;
    }
    return picker_game_ending() ? -1 : 1;
}

// Redraw, then the 200 ms debounce and a pump, so that a held key or button
// is seen as it is now; 1 to go on with the loop.
static int redraw_and_wait()
{
    draw_univ_picker();
    platform_wait_repeat(200);
    return picker_pump();
}

// One pass over the hot-spots. Returns 1 to go on, 0 to leave the loop.
static int univ_picker_pass()
{
    int u = shown_university;
    if (wait_click_in_rect(890, 0, 1023, 16) == 1) {
        // Both a confirmed world and a closing game leave the loop; game_mode tells the caller
        // which it was. A failed check goes on to a redraw, because the failure pages replaced the
        // picker.
        if (confirm_world() || picker_game_ending())
            return 0;
        draw_univ_picker();
        return 1;
    }
    int edit = univ_edit_action(u);
    if (edit != 0) {
        if (edit < 0)
            return 0;
        draw_univ_picker();
        return 1;
    }
    int upper = wait_click_in_rect(300, 688, 492, 704) == 1;
    if (upper || wait_click_in_rect(500, 688, 692, 704) == 1) {
        change_uniform_colour(u, upper);
        return picker_game_ending() ? 0 : redraw_and_wait();
    }
    if (wait_click_in_rect(0, 70, 160, 86) == 1) {
        univ_roster_loop();
        if (picker_game_ending())
            return 0;
        draw_univ_picker();
        return 1;
    }
    if (wait_click_in_rect(300, 30, 492, 54) == 1)
        return rename_school_field(universities[u].name, univ_rename_hints) ? redraw_and_wait() : 0;
    if (check_key_down(KEY_INPUT_UP) || check_key_down(KEY_INPUT_DOWN)) {
        // Both ends wrap: up from 0 goes to the last university and down from the last to 0. With
        // both keys held, up wins.
        int next = check_key_down(KEY_INPUT_UP) ? (u == 0 ? NUM_UNIVERSITIES - 1 : u - 1)
                                                : (u == NUM_UNIVERSITIES - 1 ? 0 : u + 1);
        shown_university = next;
        // The list page follows the selection, so that the shown university stays visible: 19 is
        // on page 0, 20 on page 1.
        university_select_page = next >= 20 ? 1 : 0;
        return redraw_and_wait();
    }
    if (wait_click_in_rect(0, 104, 32, 120) == 1) {
        if (university_select_page > 0)
            --university_select_page;
        return redraw_and_wait();
    }
    if (wait_click_in_rect(70, 104, 102, 120) == 1) {
        if (university_select_page < 1)
            ++university_select_page;
        return redraw_and_wait();
    }
    int row = clicked_row(0, 128, 96, 24, 20);
    if (row >= 0) {
        // The inverse of the list drawing: row 3 on the second page selects 20 + 3 = 23.
        shown_university = (university_select_page == 1 ? 20 : 0) + row;
        return redraw_and_wait();
    }
    // An idle pass still pumps, and leaves when picker_pump fails; the ending is tested again
    // afterwards because it may have come during the pump.
    if (picker_game_ending() || !picker_pump())
        return 0;
    return !picker_game_ending();
}

void univ_picker_loop()
{
    draw_univ_picker();
    if (!wait_screen_start() || picker_game_ending())
        return;
    while (univ_picker_pass())
        ;
}
