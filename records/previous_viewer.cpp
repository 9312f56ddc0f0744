// What the previous university race viewers share.
#include "records/previous_viewer.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/saved_words.h"
#include "core/runner_model.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "records/previous_races.h"
#include "season/header_row.h"
#include "season/rank_sort.h"

// Runs the browsing loop for a stored race; the fields of a PreviousViewer row decide which tabs,
// buttons and subpages it offers. The table drawing first re-sorts the universities or runner
// copies by their step times up to the view point, then prints rows from the resulting order
// arrays. The view point, tab, page numbers and section are globals, so the input handling changes
// them and calls the draw callback to show the result. The snapshot has to be loaded and this
// state brought into range before the first draw, because both serve as array indexes. High-school
// rows branch off to their own loading, ordering and row drawing.
int previous_runner_leg(const PreviousViewer& v, const UniversityRunner& r)
{
    if (r.grade < 1 || r.grade > UNIV_GRADES)
        return -1;
    // The entry field is a pointer to an array member, so the same line reads a different array
    // for each race. A runner in grade 3 reads element 2.
    return (r.*v.file->entry)[r.grade - 1];
}

static int leg_length_of(int leg)
{
    // A leg outside the race counts as 0 steps, so sums over it add nothing and callers need no
    // check of their own.
    if (leg < 0 || leg >= last_race_leg_count || leg >= MAX_LEGS)
        return 0;
    int n = last_race_leg_length[leg];
    // The cap keeps a loaded length inside the step arrays, which hold MAX_LEG_STEPS entries per
    // leg.
    return n < 0 ? 0 : n > MAX_LEG_STEPS ? MAX_LEG_STEPS : n;
}

int shown_leg_length()
{
    return leg_length_of(last_race_view_leg);
}

// draw_one_university_rows fills VIEW_PAGES table entries and then reads the one at
// road_race_view_row, so a row restored from a save must obey the same bound.
static_assert((int)VIEW_PAGES == (int)ROAD_RACE_VIEW_ROWS, "the saved rows the load holds in range are the viewer's pages");

static int in_range(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

void bring_view_state_into_range()
{
    // The leg is tested first because the step's limit is the length of that leg. A step equal to
    // the length is valid and means the end of the leg. If either test fails, both values go back
    // to the start of the race.
    if (!in_range(last_race_view_leg, 0, last_race_leg_count - 1) ||
        !in_range(last_race_view_step, 0, shown_leg_length())) {
        last_race_view_leg = 0;
        last_race_view_step = 0;
    }
    last_race_view_page = 0;
    last_race_view_scroll = 0;
    last_race_view_range_scroll = 0;
    // Read after the possible reset above, so the section is checked against the leg that will be
    // shown.
    const int L = shown_leg_length();
    // A section must lie inside the leg and cover at least one step. On a leg of 50 steps, a
    // leftover section 40 to 60 falls back to 0 to 1.
    if (last_race_view_range_end > L || last_race_view_range_start < 0 ||
        last_race_view_range_start >= last_race_view_range_end) {
        last_race_view_range_start = 0;
        last_race_view_range_end = 1;
    }
    // The modes, rows and universities of the other views: to their starts.
    bring_previous_view_into_range();
}

int previous_hs_viewer_area;

int open_previous_viewer(const PreviousViewer& v)
{
    // The high-school loader takes over completely here; the range check below is not run for
    // these rows.
    if (v.hs)
        return open_hs_viewer(v, previous_hs_viewer_area);
    if (!load_univ_snapshot(*v.file))
        return 0;
    // This has to follow the load, since the leg count and lengths it checks against belong to the
    // race just loaded.
    bring_view_state_into_range();
    return 1;
}

// The sum of a step-time row over steps [from, to) of a leg.
static double sum_steps(const double* row, int from, int to)
{
    double s = 0.0;
    // The end is exclusive: from 0 to 3 adds elements 0, 1 and 2. Both ends are held inside the
    // row, and an empty span gives 0.0.
    for (int k = from < 0 ? 0 : from; k < to && k < MAX_LEG_STEPS; ++k)
        s += row[k];
    return s;
}

// Adds the whole of the earlier legs and the part of the shown leg already run. At leg index 2 and
// step 35, that is legs 0 and 1 in full plus steps 0 to 34 of leg 2.
void order_universities_at_view_point(const PreviousViewer& v)
{
    const int leg = last_race_view_leg, k = last_race_view_step;
    double keys[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = last_race_universities[u];
        // Universities that did not enter start from NO_TIME_D instead of zero. The university
        // view depends on them ranking behind the entrants, because it prints the index in the
        // order as the place.
        double t = v.entry_flag && uni.*v.entry_flag == 1 ? 0.0 : NO_TIME_D;
        for (int l = 0; l < leg; ++l)
            t += sum_steps(uni.step_team_time[l], 0, leg_length_of(l));
        t += sum_steps(uni.step_team_time[leg < 0 || leg >= MAX_LEGS ? 0 : leg], 0, k);
        // This overwrites the team time in the loaded copy, so after a draw it holds the time at
        // the view point.
        uni.race_team_time = t;
        keys[u] = t;
    }
    rank_ascending(university_order, keys, NUM_UNIVERSITIES);
    // The sorted keys run parallel to university_order, so neighbouring entries give the gap
    // between neighbouring places.
    for (int i = 0; i < NUM_UNIVERSITIES; ++i)
        university_order_keys[i] = keys[university_order[i]];
}

// With section set, the time covers only the steps between the two section points; otherwise it
// runs from the start of the leg to the view point.
void order_runners_at_view_point(const PreviousViewer& v, int section)
{
    const int leg = last_race_view_leg;
    const int from = section ? last_race_view_range_start : 0;
    const int to = section ? last_race_view_range_end : last_race_view_step;
    // Static storage keeps this array off the stack. Each call rewrites every element, so nothing
    // carries over.
    static double keys[UNIV_RUNNERS];
    for (int j = 0; j < UNIV_RUNNERS; ++j) {
        UniversityRunner& r = last_race_university_runners[j];
        // A match also proves the grade is valid: a bad grade yields -1, which cannot equal a leg
        // in range. That makes the grade - 1 index below correct.
        if (previous_runner_leg(v, r) == leg) {
            // The sum is stored in the runner copy as well as in the keys, because draw_runner_row
            // prints leg_elapsed.
            r.leg_elapsed = sum_steps(r.step_time[r.grade - 1], from, to);
            keys[j] = r.leg_elapsed;
        } else {
            r.leg_elapsed = NO_TIME_D;
            keys[j] = NO_TIME_D;
        }
    }
    rank_ascending(university_sort_ids, keys, UNIV_RUNNERS);
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_sort_keys[i] = keys[university_sort_ids[i]];
}

// The section goes back to the first 100 m because its bounds were chosen for the old leg and may
// exceed the length of the new one.
static void change_leg(int leg, int step)
{
    last_race_view_leg = leg;
    last_race_view_step = step;
    last_race_view_range_start = 0;
    last_race_view_range_end = 1;
}

void move_view_point(int dir, int amount)
{
    const int L = shown_leg_length(), leg = last_race_view_leg;
    int& step = last_race_view_step;
    if (dir > 0) {
        // Moving forward stops at the end of the leg before going on. With 213 steps, ten on from
        // 210 lands on 213, and only the next press opens step 0 of the following leg. At the end
        // of the last leg nothing moves.
        if (step + amount < L)
            step += amount;
        else if (step == L) {
            if (leg + 1 < last_race_leg_count)
                change_leg(leg + 1, 0);
        } else
            step = L;
    } else {
        // One step back stops at 0; ten or a hundred leave the leg from step 10 or 100 down.
        if (step > (amount == 1 ? 0 : amount))
            step -= amount;
        else if (leg > 0)
            change_leg(leg - 1, leg_length_of(leg - 1));
        else
            step = 0;
    }
}

static void step_within(int& value, int dir, int top)
{
    value += dir;
    if (value < 0)
        value = 0;
    if (value > top)
        value = top;
}

// The high-school pages wrap round.
static void step_round(int& value, int dir, int top)
{
    // With a top of 4, one step down from page 4 gives 0 and one step up from page 0 gives 4.
    value += dir;
    if (value < 0)
        value = top;
    if (value > top)
        value = 0;
}

void move_view_page(const PreviousViewer& v, int dir)
{
    if (v.hs) {
        const int L = hs_viewer_last_page();
        // The conditional selects the variable itself, not a copy, so step_round changes the page
        // of the current tab and leaves the other two alone.
        step_round(last_race_view_mode == VIEW_UNIVERSITIES ? last_race_view_page
                   : last_race_view_mode == VIEW_RUNNERS    ? last_race_view_scroll
                                                            : last_race_view_range_scroll,
                   dir, L);
        return;
    }
    switch (last_race_view_mode) {
    // Page index 3 is the last, giving four pages of ten places.
    case VIEW_UNIVERSITIES: step_within(last_race_view_page, dir, 3); break;
    case VIEW_RUNNERS:
        // One university's list pages through road_race_view_row and the full list through
        // last_race_view_scroll, so the full list keeps its page while the filter is on.
        if (v.view_all && *v.view_all == 0)
            step_within(road_race_view_row, dir, VIEW_PAGES - 1);
        else
            step_within(last_race_view_scroll, dir, VIEW_PAGES - 1);
        break;
    case VIEW_SECTION: step_within(last_race_view_range_scroll, dir, VIEW_PAGES - 1); break;
    }
}

void draw_viewer_heading(const PreviousViewer& v)
{
    const unsigned grey = color_grey(), green = color_green();
    // The heading clears the screen, so it must be drawn before the table, whose function ends
    // with the flip.
    ClearDrawScreen();
    DrawStringToHandle(210, 0, " 戻る ", green, font_16);
    if (v.kind == PREVIOUS_EKIDEN || v.hs)
        DrawStringToHandle(400, 0, "全体概要表示", green, font_16);
    if (v.replay)
        DrawStringToHandle(600, 0, "VTR再生", green, font_16);
    DrawStringToHandle(800, 30, "コース紹介", green, font_16);
    if (v.hs)
        draw_hs_viewer_title(v);
    else
        DrawFormatStringToHandle(0, 30, grey, font_16, v.title, last_race_year + v.title_year_offset);
    DrawStringToHandle(128, 30, temperature_word(last_race_temperature), grey, font_16);
    DrawStringToHandle(180, 30, wind_word(last_race_wind), grey, font_16);
    DrawStringToHandle(10, 735, "↑↓キーでページ切り替え", grey, font_16);
    DrawStringToHandle(10, 751, "←→キーで表示地点100mずつ変更、SHIFTキー同時押しで1kmずつ、CTRLキー同時押しで10kmずつ",
                       grey, font_16);

    const int leg = last_race_view_leg, k = last_race_view_step, L = shown_leg_length();
    if (last_race_view_mode == VIEW_SECTION) {
        // Positions count in 100 m steps, so dividing by 10 gives kilometres and the remainder
        // gives tenths. A section from 107 to 150 reads 10.7 km to 15.0 km, distance 4.3 km.
        const int a = last_race_view_range_start, b = last_race_view_range_end, d = b - a;
        DrawFormatStringToHandle(250, 30, grey, font_24, "%2d区 %2d.%dkm地点～%2d.%dkm地点 距離%d.%dkm", leg + 1,
                                 a / 10, a % 10, b / 10, b % 10, d / 10, d % 10);
    } else {
        // Each slope value is the rise over one 100 m step as a fraction, so the sum times 100 is
        // metres climbed since the start of the race. A step of 0.05 adds 5 m and shows as +5.0.
        double rise = 0.0;
        for (int l = 0; l < leg; ++l)
            rise += sum_steps(last_race_course_slopes[l], 0, leg_length_of(l));
        if (leg >= 0 && leg < MAX_LEGS)
            rise += sum_steps(last_race_course_slopes[leg], 0, k);
        // The slope shown is that of the step just covered, k - 1. At step 0 nothing has been
        // covered yet, so it is 0.
        const double slope = k > 0 && leg >= 0 && leg < MAX_LEGS ? 100.0 * last_race_course_slopes[leg][k - 1] : 0.0;
        DrawFormatStringToHandle(250, 30, grey, font_24, "%2d区 %2d.%dkm地点(%2d.%dkm)   標高%dm(%+.1f)", leg + 1,
                                 k / 10, k % 10, L / 10, L % 10, trunc_to_int(100.0 * rise), slope);
    }

    // Tabs: the half has no university view.
    const char* tabs[3] = {v.hs ? "高校順表示" : "大学順表示", "個人順表示", "定点間個人"};
    // The tab number is also the VIEW_ value of its mode. The positions and starting tab must
    // match the click test in previous_viewer_loop.
    for (int t = v.kind == PREVIOUS_HALF ? 1 : 0; t < 3; ++t)
        DrawStringToHandle(10 + 100 * t, 170, tabs[t], t == last_race_view_mode ? grey : green, font_16);
    // One button position serves two tabs with different actions; the viewer loop repeats these
    // conditions to decide which one a click means.
    if (last_race_view_mode == VIEW_SECTION)
        DrawStringToHandle(310, 170, "表示定点変更", green, font_16);
    else if (last_race_view_mode == VIEW_RUNNERS && v.view_all)
        DrawStringToHandle(310, 170, "表示大学設定", green, font_16);
}

void draw_group_symbols(const PreviousViewer& v, const UniversityRunner& r, int y)
{
    (void)v;
    const int k = last_race_view_step;
    // At step 0 no step has been run, so there is no symbol to show. The remaining tests guard the
    // grade and step indexes used below.
    if (k <= 0 || k > MAX_LEG_STEPS || r.grade < 1 || r.grade > UNIV_GRADES)
        return;
    const int g = r.grade - 1;
    draw_step_symbols(r.step_group[g][k - 1], r.step_broke_away[g][k - 1], r.step_dropped[g][k - 1], y);
}

void draw_step_symbols(int group, int broke_away, int dropped, int y)
{
    const unsigned grey = color_grey();
    // A pack number is 1..the runners of the largest field; 0 is no pack.
    char text[16];
    if (group != 0)
        DrawFormatStringToHandle(0, y + 4, grey, font_16, "%s集", number_text(text, sizeof text, group, 1, HS_RACE_MAX_RUNNERS, 0));
    if (broke_away > 0)
        DrawStringToHandle(0, y + 4, "出", grey, font_16);
    if (dropped > 0)
        DrawStringToHandle(0, y + 4, "落", grey, font_16);
}

void draw_gap(int x, int y, double ahead, double time)
{
    // If either time is not a real one, a difference would mean nothing, so dashes are drawn
    // instead.
    if (!race_time_in_range(ahead) || !race_time_in_range(time)) {
        DrawStringToHandle(x, y, "--秒", color_grey(), font_24);
        return;
    }
    const int d = trunc_to_int(time - ahead);
    // A gap of 83 seconds gives m = 1 and s = 23 and is drawn as +1分23秒; below a minute only the
    // seconds appear.
    const int m = d / 60, s = d - 60 * m;
    if (m == 0)
        DrawFormatStringToHandle(x, y, color_grey(), font_24, "%+02d秒", s);
    else
        DrawFormatStringToHandle(x, y, color_grey(), font_24, "%+d分%02d秒", m, s);
}

void draw_team_time(int y, double time)
{
    char text[40];
    DrawStringToHandle(590, y, time_text(text, sizeof text, TIME_HMS_2, time), color_grey(), font_24);
    // The cast binds before the multiplication, so whole seconds are taken off and the thousandths
    // remain. A time of 3723.5 gives 3723500 - 3723000 = 500, drawn as .500.
    if (race_time_in_range(time))
        DrawFormatStringToHandle(772, y, color_grey(), font_16, ".%03d",
                                 (int)((long long)(time * 1000.0) - (long long)time * 1000));
    else
        DrawStringToHandle(772, y, ".---", color_grey(), font_16);
}

// One runner row at y: place, name, university, gap to the runner ranked
// directly ahead, time.
static void draw_runner_row(const PreviousViewer& v, int pos, int y, int symbols)
{
    // Here pos is an index into the full ranking, so order_runners_at_view_point must have run for
    // the current view point.
    const UniversityRunner& r = last_race_university_runners[university_sort_ids[pos]];
    const unsigned grey = color_grey();
    DrawFormatStringToHandle(40, y, grey, font_24, "%2d位", pos + 1);
    if (symbols)
        draw_group_symbols(v, r, y);
    DrawFormatStringToHandle(112, y, grey, font_24, "%s(%d)", r.name, r.grade);
    if (r.university >= 0 && r.university < NUM_UNIVERSITIES)
        DrawFormatStringToHandle(306, y, grey, font_24, "%s", last_race_universities[r.university].name);
    // The leader has nobody ahead and gets no gap. In the one-university view the runner ahead may
    // belong to another university, because pos stays the overall place.
    if (pos > 0)
        draw_gap(476, y, university_sort_keys[pos - 1], university_sort_keys[pos]);
    draw_team_time(y, r.leg_elapsed);
}

void draw_runner_rows(const PreviousViewer& v, int section, int scroll, int symbols)
{
    order_runners_at_view_point(v, section);
    for (int i = scroll * 10; i < scroll * 10 + 10 && i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = last_race_university_runners[university_sort_ids[i]];
        // Runners of other legs share the ranking with a NO_TIME_D key, so the test leaves their
        // rows blank. Page index 2 covers places 21 to 30.
        if (previous_runner_leg(v, r) == last_race_view_leg)
            draw_runner_row(v, i, 200 + 48 * (i - scroll * 10), symbols);
    }
}

// The runner view of one university: page tables of ten of its runners over
// the whole ranking, then the rows of the shown page.
static void draw_one_university_rows(const PreviousViewer& v, int university)
{
    order_runners_at_view_point(v, 0);
    // -1 marks a page whose first or last ranking position has not been found yet.
    for (int p = 0; p < VIEW_PAGES; ++p)
        road_race_view_runners[p] = road_race_view_runners_2[p] = -1;
    int count = 0;
    for (int pos = 0; pos < UNIV_RUNNERS; ++pos) {
        const UniversityRunner& r = last_race_university_runners[university_sort_ids[pos]];
        if (r.university != university || previous_runner_leg(v, r) != last_race_view_leg)
            continue;
        const int page = count / 10;
        // Stops before the page index runs past the two tables.
        if (page >= VIEW_PAGES)
            break;
        // The first and the tenth runner of a page fix the span of the overall ranking in which
        // its rows are found.
        if (count % 10 == 0)
            road_race_view_runners[page] = pos;
        if (count % 10 == 9)
            road_race_view_runners_2[page] = pos;
        ++count;
    }
    // Closes the pages that did not fill up. With 23 runners, page 2 keeps its start and ends at
    // the last position, while pages 3 and up get the last position for both ends.
    for (int p = count / 10; p < VIEW_PAGES; ++p) {
        if (road_race_view_runners[p] < 0)
            road_race_view_runners[p] = UNIV_RUNNERS - 1;
        road_race_view_runners_2[p] = UNIV_RUNNERS - 1;
    }
    const int s = road_race_view_row;
    // The division rounds up to the number of pages in use: 23 runners give 3, so page index 3 and
    // above draw nothing. Without this, a filler page could show the runner in the last position.
    const int empty = s >= (count + 9) / 10;
    int n = 0;
    for (int pos = road_race_view_runners[s]; !empty && pos <= road_race_view_runners_2[s] && n < 10; ++pos) {
        const UniversityRunner& r = last_race_university_runners[university_sort_ids[pos]];
        if (r.university != university || previous_runner_leg(v, r) != last_race_view_leg)
            continue;
        draw_runner_row(v, pos, 200 + 48 * n, 1);
        ++n;
    }
}

// The runner tab of a viewer: every runner, or one university's in the road races.
void draw_runner_view(const PreviousViewer& v)
{
    // A null view_all means the race has no university filter, so the pointer is tested before it
    // is read. Pack symbols are left out of the ekiden runner rows.
    if (v.view_all && *v.view_all == 0)
        draw_one_university_rows(v, *v.view_university);
    else
        draw_runner_rows(v, 0, last_race_view_scroll, v.kind != PREVIOUS_EKIDEN);
}

static int held(int key)
{
    return check_key_down(key);
}

void viewer_arrow_keys(const PreviousViewer& v, void (*draw)())
{
    if (window_inactive())
        return;
    const int shift = held(KEY_INPUT_LSHIFT) || held(KEY_INPUT_RSHIFT);
    const int ctrl = held(KEY_INPUT_LCONTROL) || held(KEY_INPUT_RCONTROL);
    struct Row {
        int key, need_shift, need_ctrl, dir, amount;
    } rows[] = {
        {KEY_INPUT_RIGHT, 0, 0, 1, 1}, {KEY_INPUT_LEFT, 0, 0, -1, 1},   {KEY_INPUT_RIGHT, 1, 0, 1, 10},
        {KEY_INPUT_LEFT, 1, 0, -1, 10}, {KEY_INPUT_RIGHT, 0, 1, 1, 100}, {KEY_INPUT_LEFT, 0, 1, -1, 100},
    };
    for (const Row& row : rows) {
        // The single-step rows require both modifiers to be up; otherwise shift with an arrow
        // would move by 1 as well as by 10.
        const int plain = !row.need_shift && !row.need_ctrl;
        if (!held(row.key) || (plain && (shift || ctrl)) || (row.need_shift && !shift) || (row.need_ctrl && !ctrl))
            continue;
        move_view_point(row.dir, row.amount);
        draw();
        platform_wait_repeat(200);
    }
    if (held(KEY_INPUT_UP)) {
        move_view_page(v, -1);
        draw();
        platform_wait_repeat(200);
    }
    if (held(KEY_INPUT_DOWN)) {
        move_view_page(v, 1);
        draw();
        platform_wait_repeat(200);
    }
}

// A number box answer outside min..max is a cancel (ESC gives max + 1, a
// window that went away min - 1).
static int ask_number(const char* line1, const char* line2, int min, int max)
{
    ClearDrawScreen();
    DrawStringToHandle(200, 150, line1, color_grey(), font_16);
    DrawStringToHandle(200, 170, line2, color_grey(), font_16);
    // The maximum is passed before the minimum, which is the order DxLib expects.
    int n = KeyInputNumber(200, 200, max, min, TRUE);
    // -1 can stand for a cancel because both callers ask for numbers of 0 or more.
    return n >= min && n <= max ? n : -1;
}

void ask_view_section(void (*draw)())
{
    const int L = shown_leg_length();
    char line[160];
    // A leg without steps has no valid section, so no box is opened and the page is just redrawn.
    if (L >= 1) {
        std::snprintf(line, sizeof line, "0から%dまでの範囲で入力願います(ESCでキャンセル)", L - 1);
        // The start stops one step short of the end of the leg and the end begins one step after
        // the start, so the section is never empty. With 213 steps, a start of 107 allows ends
        // from 108 to 213.
        int start = ask_number("始点を100m単位で入力してください（例:10.7km地点なら107）", line, 0, L - 1);
        if (start >= 0) {
            std::snprintf(line, sizeof line, "%dから%dまでの範囲で入力願います(ESCでキャンセル)", start + 1, L);
            int end = ask_number("終点を100m単位で入力してください（例:15.0km地点なら150）", line, start + 1, L);
            if (end >= 0) {
                // Both bounds are written together once both answers are valid, so a new start is
                // never paired with an old end.
                last_race_view_range_start = start;
                last_race_view_range_end = end;
            }
        }
    }
    // The redraw is needed after a cancel too, because ask_number has cleared the screen.
    draw();
    platform_wait_repeat(200);
}

void draw_university_view(const PreviousViewer& v)
{
    const unsigned grey = color_grey(), green = color_green();
    const int ekiden = v.kind == PREVIOUS_EKIDEN;
    if (ekiden)
        DrawStringToHandle(10, 719, "大学名をクリックで概要表示", grey, font_16);
    // Old picks are wiped first, so a row left empty on this page cannot open a university from
    // the page drawn before.
    for (int r = 0; r < 10; ++r)
        previous_ekiden_view_picks[r] = -1;
    order_universities_at_view_point(v);
    const int page = last_race_view_page;
    int row = 0;
    for (int i = page * 10; i < page * 10 + 10 && i < NUM_UNIVERSITIES; ++i) {
        const int u = university_order[i];
        if (!v.entry_flag || last_race_universities[u].*v.entry_flag != 1)
            continue;
        const int y = 200 + 48 * (i - page * 10);
        DrawFormatStringToHandle(40, y, ekiden ? green : grey, font_24, "%2d位", i + 1);
        DrawFormatStringToHandle(100, y, ekiden ? green : grey, font_24, "%s", last_race_universities[u].name);
        if (ekiden) {
            // The viewer loop turns a clicked row back into a university through this table. Row
            // numbers and screen rows agree because entrants come first in the order.
            previous_ekiden_view_picks[row++] = u;
            for (int j = 0; j < UNIV_RUNNERS; ++j) {
                const UniversityRunner& r = last_race_university_runners[j];
                if (r.university == u && previous_runner_leg(v, r) == last_race_view_leg) {
                    DrawFormatStringToHandle(270, y, grey, font_24, "%s(%d)", r.name, r.grade);
                    draw_group_symbols(v, r, y);
                    // One runner per university is shown for the leg, so the search ends at the
                    // first match.
                    break;
                }
            }
        }
        if (i > 0)
            draw_gap(ekiden ? 476 : 440, y, university_order_keys[i - 1], university_order_keys[i]);
        draw_team_time(y, university_order_keys[i]);
    }
}

void draw_viewer_table(const PreviousViewer& v)
{
    // Stays -1 when the current tab has no table, which also suppresses the page number.
    int page = -1;
    switch (last_race_view_mode) {
    case VIEW_UNIVERSITIES:
        if (v.hs) {
            draw_hs_school_view(v);
            page = last_race_view_page;
        } else if (v.entry_flag) {
            draw_university_view(v);
            page = last_race_view_page;
        }
        break;
    case VIEW_RUNNERS:
        if (v.hs)
            draw_hs_runner_rows(v, 0, last_race_view_scroll);
        else
            draw_runner_view(v);
        // The number has to come from the same variable that move_view_page changes under this
        // filter.
        page = v.view_all && *v.view_all == 0 ? road_race_view_row : last_race_view_scroll;
        break;
    case VIEW_SECTION:
        if (v.hs)
            draw_hs_runner_rows(v, 1, last_race_view_range_scroll);
        else
            draw_runner_rows(v, 1, last_race_view_range_scroll, 0);
        page = last_race_view_range_scroll;
        break;
    }
    if (page >= 0)
        DrawFormatStringToHandle(900, 170, color_grey(), font_16, "%d頁目", page + 1);
    ScreenFlip();
}

// "表示大学設定": all entrants, or one university; no cancel.
static void choose_view_university(const PreviousViewer& v)
{
    const unsigned grey = color_grey(), green = color_green();
    int listed[NUM_UNIVERSITIES], n = 0;
    // The half has no entry flag to test, so it lists every university; other races list only
    // entrants. The listed array maps a screen row back to the university number.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (v.kind == PREVIOUS_HALF || (v.entry_flag && last_race_universities[u].*v.entry_flag == 1))
            listed[n++] = u;
    ClearDrawScreen();
    DrawStringToHandle(400, 60, "全ての出場大学", green, font_16);
    for (int i = 0; i < n; ++i)
        DrawFormatStringToHandle(400, 100 + v.list_step * i, green, font_16, "%s", last_race_universities[listed[i]].name);
    DrawStringToHandle(200, 10, "表示する大学を選択してください", grey, font_16);
    ScreenFlip();
    if (wait_click_in_rect(400, 60, 528, 76) == 1) {
        *v.view_all = 1;
        return;
    }
    for (;;) {
        for (int i = 0; i < n; ++i) {
            const int y = 100 + v.list_step * i;
            if (wait_click_in_rect(400, y, 528, y + 16) == 1) {
                *v.view_all = 0;
                *v.view_university = listed[i];
                return;
            }
        }
        // A nonzero result leaves the page with the earlier choice unchanged.
        if (pump_page_loop() != 0)
            return;
        if (wait_click_in_rect(400, 60, 528, 76) == 1) {
            *v.view_all = 1;
            return;
        }
    }
}

static int clicked(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

// The wait of a page drawn alone, then the viewer again after 200 ms.
static void after_page(void (*draw)())
{
    draw();
    platform_wait_repeat(200);
}

void previous_viewer_loop(const PreviousViewer& v, void (*draw)())
{
    if (!open_previous_viewer(v))
        return;
    // Rows with a race description need their position tables rebuilt from the copies just loaded,
    // before the first draw.
    if (v.race)
        build_position_tables_of(*v.race, last_race_universities, last_race_university_runners, last_race_leg_count,
                                 last_race_leg_length);
    draw();
    if (wait_fresh_press() != 0)
        return;
    const int ekiden = v.kind == PREVIOUS_EKIDEN;
    for (;;) {
        if (clicked(210, 0, 274, 16)) {
            // Leaving by the back button makes the next replay start afresh. Leaving because the
            // game is ending skips this.
            if (ekiden || v.hs)
                replay_setup_done = 0;
            return;
        }
        // A null replay means the race has none; the pointer is tested before the click, matching
        // the heading, which then draws no button.
        if (v.replay && clicked(600, 0, 728, 16)) {
            v.replay();
            after_page(draw);
        }
        // A page opened above may have ended the game, so this is tested before further clicks are
        // handled.
        if (game_is_ending())
            return;
        if (clicked(800, 30, 896, 46)) {
            v.course_sheet();
            after_page(draw);
        }
        if (game_is_ending())
            return;
        if (ekiden && clicked(400, 0, 528, 16)) {
            // Race code 1 has a summary loop that does its own waiting; for the other ekidens the
            // page is drawn once and the wait is run separately.
            if (v.race_code == 1) {
                univ_race_result_summary_loop(1);
            } else {
                draw_univ_race_result_summary(v.race_code);
                wait_summary_back();
            }
            after_page(draw);
        }
        if (v.hs && clicked(400, 0, 528, 16)) {
            open_hs_viewer_summary(v, -1);
            after_page(draw);
        }
        if (v.hs && last_race_view_mode == VIEW_UNIVERSITIES)
            for (int r = 0; r < 10 && !game_is_ending(); ++r) {
                const int s = last_race_row_school[r];
                // The range test drops empty rows, marked -1, before the click test. The rectangle
                // follows the row spacing of 48, so row 2 spans y 296 to 320.
                if (s >= 0 && s < NUM_HIGH_SCHOOLS && clicked(100, 200 + 48 * r, 244, 224 + 48 * r)) {
                    open_hs_viewer_summary(v, s);
                    after_page(draw);
                }
            }
        if (ekiden && last_race_view_mode == VIEW_UNIVERSITIES)
            for (int r = 0; r < 10 && !game_is_ending(); ++r) {
                // Read again for each row, because opening a summary redraws the viewer and
                // refills the picks.
                const int u = previous_ekiden_view_picks[r];
                if (u >= 0 && u < NUM_UNIVERSITIES && clicked(100, 200 + 48 * r, 244, 224 + 48 * r)) {
                    univ_team_result_summary_loop(u, v.race_code);
                    after_page(draw);
                }
            }
        if (game_is_ending())
            return;
        viewer_arrow_keys(v, draw);
        for (int t = v.kind == PREVIOUS_HALF ? 1 : 0; t < 3; ++t)
            if (clicked(10 + 100 * t, 170, 90 + 100 * t, 186)) {
                // Only the mode changes, so the view point and the page of each tab survive a
                // switch.
                last_race_view_mode = t;
                after_page(draw);
            }
        if (last_race_view_mode == VIEW_RUNNERS && v.view_all && clicked(310, 170, 406, 186)) {
            choose_view_university(v);
            // The university choice also returns when its pump fails, so the end of the game is
            // checked before drawing again.
            if (game_is_ending())
                return;
            after_page(draw);
        }
        if (last_race_view_mode == VIEW_SECTION && clicked(310, 170, 406, 186))
            ask_view_section(draw);
        // The pass ends with the page pump; a nonzero result or an ending game closes the viewer.
        if (pump_page_loop() != 0 || game_is_ending())
            return;
    }
}
