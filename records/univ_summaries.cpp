// The result summaries (結果概要) of the previous edition of a university race:
// one university's result and the whole race's, drawn from the last-race
// copies (the caller loads them).
#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "records/previous_races.h"
#include "season/news_screen.h"
#include "season/rank_sort.h"

// Draws result pages for five races through one table: summary_race picks a row by race code, and
// the row's member pointers tell the shared drawing code which history, leg, place and time arrays
// to read. Rows with an entry flag go down the leg-by-leg ekiden path, the others down the
// qualifier path. The two loop functions draw a page and then wait for input, while the draw
// functions return at once. Drawing isn't read-only: it overwrites the shared ranking arrays and
// the elapsed times kept in the last-race copies, so nothing should rely on those across a call.
struct SummaryRace {
    int code;
    RaceHistory University::*history;
    int University::*entry_flag;                 // null: a qualifier
    int (UniversityRunner::*leg)[UNIV_GRADES];   // the leg, or the qualifier entry (0 = ran)
    int (UniversityRunner::*place)[UNIV_GRADES];
    double (UniversityRunner::*time)[UNIV_GRADES];
    const char* team_title;
    const char* race_title;
    int rows;                                    // final standings, or the qualifier team size
};

// A null entry flag goes with a null race title here, which is why qualifiers have a team page but
// no whole-race page. The title formats don't all take the same arguments: the row for 101 needs
// two years before the name, so a changed format needs its snprintf call changed too.
static const SummaryRace summary_races[5] = {
    {1, &University::new_year_history, &University::runs_new_year, &UniversityRunner::new_year_leg,
     &UniversityRunner::new_year_leg_place, &UniversityRunner::new_year_leg_time, "%d年正月駅伝　%s 結果概要",
     "%d年正月駅伝 結果概要", 20},
    {10, &University::october_history, &University::runs_october, &UniversityRunner::october_leg,
     &UniversityRunner::october_leg_place, &UniversityRunner::october_leg_time, "%d年10月駅伝　%s 結果概要",
     "%d年10月駅伝 結果概要", 10},
    {11, &University::november_history, &University::runs_november, &UniversityRunner::november_leg,
     &UniversityRunner::november_leg_place, &UniversityRunner::november_leg_time, "%d年11月駅伝　%s 結果概要",
     "%d年11月駅伝 結果概要", 15},
    {101, &University::new_year_qualifier_history, nullptr, &UniversityRunner::new_year_qualifier_entry,
     &UniversityRunner::new_year_qualifier_place, &UniversityRunner::new_year_qualifier_time,
     "%d年に行われた%d年正月駅伝予選　%s 結果概要", nullptr, 12},
    {111, &University::november_qualifier_history, nullptr, &UniversityRunner::november_qualifier_entry,
     &UniversityRunner::november_qualifier_place, &UniversityRunner::november_qualifier_time,
     "%d年11月駅伝予選　%s 結果概要", nullptr, 8},
};

// Gives null for a code not in the table; callers test for that before using the row.
static const SummaryRace* summary_race(int code)
{
    for (const SummaryRace& r : summary_races)
        if (r.code == code)
            return &r;
    return nullptr;
}

// A runner copy's field at his grade; `none` for a blank slot.
static int at_grade(const UniversityRunner& r, int (UniversityRunner::*field)[UNIV_GRADES], int none = -1)
{
    // Grades count from 1 and the arrays from 0, so grade 3 reads index 2. The default of -1 can't
    // equal a leg or a place, both of which start at 0, so a blank slot drops out of the
    // comparisons.
    return r.grade >= 1 && r.grade <= UNIV_GRADES ? (r.*field)[r.grade - 1] : none;
}

static double time_at_grade(const UniversityRunner& r, double (UniversityRunner::*field)[UNIV_GRADES])
{
    return r.grade >= 1 && r.grade <= UNIV_GRADES ? (r.*field)[r.grade - 1] : NO_TIME_D;
}

static int legs_loaded()
{
    // The count comes from loaded data, so it is held to 0..MAX_LEGS before it bounds loops that
    // index arrays by leg.
    return last_race_leg_count < 0 ? 0 : last_race_leg_count > MAX_LEGS ? MAX_LEGS : last_race_leg_count;
}

static int steps_of(int leg)
{
    // Only the step count is clamped, not the leg, so the caller must pass a leg below
    // legs_loaded().
    int n = last_race_leg_length[leg];
    return n < 0 ? 0 : n > MAX_LEG_STEPS ? MAX_LEG_STEPS : n;
}

static void split_hms(double time, int* h, int* m, int* s)
{
    // The fraction is dropped before splitting, so the parts add up: 3725.9 becomes 3725, giving 1
    // hour, 2 minutes and 5 seconds.
    int t = trunc_to_int(time);
    *h = t / 3600;
    *m = (t - 3600 * *h) / 60;
    *s = t - 3600 * *h - 60 * *m;
}

static void draw_back_and_title(int x, const char* title)
{
    // This wipes whatever was drawn before, so it has to come first on a page. The back label's
    // corner at (0, 18) is also that of the click rectangle in the wait loops; move both together.
    ClearDrawScreen();
    DrawStringToHandle(0, 18, "戻る", color_green(), font_16);
    DrawStringToHandle(x, 50, title, color_grey(), font_16);
}

// ---- one university's result ------------------------------------------------------

static void draw_team_ekiden(int university, const SummaryRace& race, int dy)
{
    const unsigned grey = color_grey();
    // Static storage is shared between calls, but every slot is rewritten before each ranking.
    static double keys[UNIV_RUNNERS];
    double team_keys[NUM_UNIVERSITIES];
    // With no legs loaded these starting values reach the headline, which then shows place 0 and a
    // zero time.
    int final_place = -1;
    double final_time = 0.0;
    const int legs = legs_loaded();
    for (int l = 0; l < legs; ++l) {
        // the team times at the end of leg l and the university's place
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            University& uni = last_race_universities[u];
            // A university that did not enter starts from NO_TIME_D instead of 0; starting from 0
            // with no step times it would rank ahead of the real teams.
            double t = uni.*race.entry_flag == 1 ? 0.0 : NO_TIME_D;
            // The sum restarts at leg 0 for each l, so it is the running total: for l = 2 it
            // covers legs 0, 1 and 2.
            for (int k = 0; k <= l; ++k)
                for (int s = 0; s < steps_of(k); ++s)
                    t += uni.step_team_time[k][s];
            uni.race_team_time = t;
            team_keys[u] = t;
        }
        rank_ascending(university_order, team_keys, NUM_UNIVERSITIES);
        int place = 0;
        // The ranking lists universities by place, so the place is found by searching for the id.
        // It counts from 0 and is printed plus one.
        while (place < NUM_UNIVERSITIES && university_order[place] != university)
            ++place;
        // Overwritten on each leg, so after the loop these hold the overall result.
        final_place = place;
        final_time = team_keys[university];
        // the leg times of leg l and the university's runner's place among them
        for (int j = 0; j < UNIV_RUNNERS; ++j) {
            UniversityRunner& r = last_race_university_runners[j];
            // A match also proves the grade is in range, since a blank slot gives -1 and l is
            // never negative. The step_time index below depends on that.
            if (at_grade(r, race.leg) == l) {
                double t = 0.0;
                for (int s = 0; s < steps_of(l); ++s)
                    t += r.step_time[r.grade - 1][s];
                r.leg_elapsed = t;
            } else {
                r.leg_elapsed = NO_TIME_D;
            }
            keys[j] = r.leg_elapsed;
        }
        // Runners of all universities are ranked together, so a position in this list is the place
        // on the leg.
        rank_ascending(university_sort_ids, keys, UNIV_RUNNERS);
        const int y = dy + 140 + 30 * l;
        DrawFormatStringToHandle(200, y, grey, font_16, "%2d区", l + 1);
        DrawFormatStringToHandle(250, y, grey, font_16, "%2d位", place + 1);
        int runner = -1;
        for (int j = 0; j < UNIV_RUNNERS && runner < 0; ++j) {
            const UniversityRunner& r = last_race_university_runners[j];
            if (r.university == university && at_grade(r, race.leg) == l)
                runner = j;
        }
        // A leg without the university's runner leaves his cells empty.
        for (int pos = 0; runner >= 0 && pos < UNIV_RUNNERS; ++pos) {
            if (university_sort_ids[pos] != runner)
                continue;
            const UniversityRunner& r = last_race_university_runners[runner];
            int h, m, s;
            split_hms(r.leg_elapsed, &h, &m, &s);
            DrawFormatStringToHandle(300, y, grey, font_16, "%s(%d)", r.name, r.grade);
            DrawFormatStringToHandle(450, y, grey, font_16, "%2d位", pos + 1);
            DrawFormatStringToHandle(500, y, grey, font_16, "%d時間%02d分%02d秒", h, m, s);
            break;
        }
    }
    int h, m, s;
    split_hms(final_time, &h, &m, &s);
    // Drawn after the loop because it needs the last leg's totals, though it sits above the first
    // row, at dy + 80 against dy + 140.
    DrawFormatStringToHandle(200, dy + 80, grey, font_16, "総合%2d位 %d時間%02d分%02d秒", final_place + 1, h, m, s);
    DrawStringToHandle(200, dy + 110, "通過順位　選手名(学年)　区間順位　区間走破タイム", grey, font_16);
}

static void draw_team_qualifier(int university, const SummaryRace& race)
{
    const unsigned grey = color_grey();
    const University& uni = last_race_universities[university];
    // The copy's history entry as read: one no race gives shows as dashes.
    char place[16], time[40];
    DrawFormatStringToHandle(200, 80, grey, font_16,
                             race.code == 101 ? "上位10人合計%s位 %s" : "8人合計%s位 %s",
                             place_text(place, sizeof place, (uni.*race.history).place_by_year[0]),
                             time_text(time, sizeof time, TIME_HMS, (uni.*race.history).time_by_year[0]));
    static double keys[UNIV_RUNNERS];
    for (int j = 0; j < UNIV_RUNNERS; ++j) {
        const UniversityRunner& r = last_race_university_runners[j];
        // Entry 0 means the runner ran, and his place is the key, so the ranking lists the team's
        // runners from best to worst. Everyone else gets NO_TIME_D, the mark that ends the row
        // loop below.
        keys[j] = r.university == university && at_grade(r, race.leg) == 0 ? (double)at_grade(r, race.place, 0)
                                                                             : NO_TIME_D;
    }
    rank_ascending(university_sort_ids, keys, UNIV_RUNNERS);
    // Only the university's runners get a row.
    for (int k = 0; k < race.rows && keys[university_sort_ids[k]] != NO_TIME_D; ++k) {
        const UniversityRunner& r = last_race_university_runners[university_sort_ids[k]];
        const int y = 140 + 30 * k;
        int h, m, s;
        split_hms(time_at_grade(r, race.time), &h, &m, &s);
        DrawFormatStringToHandle(200, y, grey, font_16, "%3d位", at_grade(r, race.place, 0) + 1);
        DrawFormatStringToHandle(300, y, grey, font_16, "%s(%d)", r.name, r.grade);
        DrawFormatStringToHandle(500, y, grey, font_16, "%d時間%02d分%02d秒", h, m, s);
    }
}

void draw_univ_team_result_summary(int university, int race_code)
{
    const SummaryRace* race = summary_race(race_code);
    if (!race || university < 0 || university >= NUM_UNIVERSITIES)
        return;
    char title[160];
    // Row 101 names both the year the race was held and the following one: a last_race_year of 3
    // prints 3 and then 4.
    if (race->code == 101)
        std::snprintf(title, sizeof title, race->team_title, last_race_year, last_race_year + 1,
                      universities[university].name);
    else
        std::snprintf(title, sizeof title, race->team_title, last_race_year, universities[university].name);
    draw_back_and_title(race->entry_flag ? 300 : 200, title);
    if (race->entry_flag)
        draw_team_ekiden(university, *race, 0);
    else
        draw_team_qualifier(university, *race);
    ScreenFlip();
}

// Neither clears nor flips the screen, so the caller does both and can place this block among its
// own drawing. Qualifiers are refused, as they have no legs. The offset title_y - 50 keeps the
// full page's spacing: a title at 50 gives offset 0, and the headline falls 30 below the title.
void draw_univ_team_ekiden_summary(int university, int race_code, int title_y)
{
    const SummaryRace* race = summary_race(race_code);
    if (!race || !race->entry_flag || university < 0 || university >= NUM_UNIVERSITIES)
        return;
    char title[160];
    std::snprintf(title, sizeof title, race->team_title, last_race_year, universities[university].name);
    DrawStringToHandle(300, title_y, title, color_grey(), font_16);
    draw_team_ekiden(university, *race, title_y - 50);
}

void wait_summary_back()
{
    // A nonzero result ends the wait before the back label is ever checked.
    if (wait_fresh_press() != 0 || game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        if (wait_click_in_rect(0, 18, 50, 34) == 1)
            return;
        // Leaving this way looks the same to the caller as a click on the back label; only
        // game_mode tells that the game is quitting.
        if (pump_page_loop() != 0 || game_mode == GAME_MODE_QUIT)
            return;
    }
}

// For a qualifier only the live history decides whether the team ran. The null test on the entry
// flag must stay ahead of its use, because reading through a null member pointer is undefined.
void univ_team_result_summary_loop(int university, int race_code)
{
    const SummaryRace* race = summary_race(race_code);
    if (!race || university < 0 || university >= NUM_UNIVERSITIES)
        return;
    // Did not run: so says the live history, or the race file (an older
    // save put back may say it ran where the newer file's race did not).
    if ((universities[university].*race->history).place_by_year[0] == NO_PLACE ||
        (race->entry_flag && last_race_universities[university].*race->entry_flag != 1)) {
        ClearDrawScreen();
        DrawStringToHandle(400, 300, "前回大会は出場していません", color_grey(), font_16);
        DrawStringToHandle(400, 500, "Hit Any Key", color_grey(), font_16);
        ScreenFlip();
        // A negative result means the wait itself failed, so it is turned into a quit for the
        // callers to see.
        if (WaitKey() < 0)
            game_mode = GAME_MODE_QUIT;
        return;
    }
    draw_univ_team_result_summary(university, race_code);
    wait_summary_back();
}

// ---- the whole race -----------------------------------------------------------------

static void draw_final_standings(const SummaryRace& race, int flags)
{
    const unsigned grey = color_grey();
    for (int p = 0; p < race.rows; ++p)
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            const University& uni = last_race_universities[u];
            // Stored places count from 0. The line's height follows p, so a place nobody holds
            // leaves a gap, and if two universities share a place only the first found is shown.
            if ((uni.*race.history).place_by_year[0] != p)
                continue;
            char time[40];
            // The record mark needs a nonzero flags, first place and a broken course record; the
            // half-standings page passes 0 and so never shows it.
            const char* format = !flags ? "%2d位 %s %s"
                                 : p == 0 && last_race_course_record_broken == 1 ? "%2d位　%s　%s ※大会新"
                                                                                 : "%2d位　%s　%s";
            DrawFormatStringToHandle(2, 150 + 24 * p, grey, font_16, format, p + 1, uni.name,
                                     time_text(time, sizeof time, TIME_HMS_2, (uni.*race.history).time_by_year[0]));
            break;
        }
}

static void draw_leg_prizes(const SummaryRace& race)
{
    const unsigned grey = color_grey();
    DrawStringToHandle(600, 130, "区間賞", grey, font_16);
    for (int l = 0; l < legs_loaded(); ++l)
        for (int j = 0; j < UNIV_RUNNERS; ++j) {
            const UniversityRunner& r = last_race_university_runners[j];
            // Place 0 is the leg's winner. The break below keeps one line per leg, so only the
            // first of several joint winners appears.
            if (at_grade(r, race.leg) != l || at_grade(r, race.place) != 0)
                continue;
            // Minutes are not carried into hours here: 3725 seconds prints as 62 minutes 05
            // seconds.
            const int t = trunc_to_int(time_at_grade(r, race.time));
            const char* team =
                r.university >= 0 && r.university < NUM_UNIVERSITIES ? last_race_universities[r.university].name : "";
            DrawFormatStringToHandle(500, 150 + 24 * l, grey, font_16,
                                     last_race_leg_record_broken[l] == 1 ? "%2d区　%s(%d)%s　%02d分%02d秒 ※区間新"
                                                                         : "%2d区　%s(%d)%s　%02d分%02d秒",
                                     l + 1, r.name, r.grade, team, t / 60, t % 60);
            break;
        }
}

// Standings over legs [from, to) of the New Year ekiden's runners.
static void draw_half_standings(const SummaryRace& race, int x, const char* heading, int from, int to)
{
    const unsigned grey = color_grey();
    DrawStringToHandle(x, 130, heading, grey, font_16);
    double keys[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const University& uni = last_race_universities[u];
        double t = 0.0;
        // The end is bounded by the loaded legs too: with 7 loaded, the range 5 to 10 adds legs 5
        // and 6 only.
        for (int l = from; l < to && l < legs_loaded(); ++l)
            for (int s = 0; s < steps_of(l); ++s)
                t += uni.step_team_time[l][s];
        // A university without a place gets 3600000 seconds, or 1000 hours, to sort it behind the
        // placed teams; its own sum could be 0 and would come first.
        keys[u] = (uni.*race.history).place_by_year[0] >= 0 ? t : 3600000.0;
    }
    rank_ascending(university_order, keys, NUM_UNIVERSITIES);
    for (int r = 0; r < 20; ++r) {
        const int u = university_order[r];
        // Keys are stored by rank here, while the local array is indexed by university.
        university_order_keys[r] = keys[u];
        int h, m, s;
        split_hms(keys[u], &h, &m, &s);
        DrawFormatStringToHandle(x, 150 + 24 * r, grey, font_16, "%2d位 %s %2d時間%02d分%02d秒", r + 1,
                                 last_race_universities[u].name, h, m, s);
    }
}

void draw_univ_race_result_summary(int race_code)
{
    const SummaryRace* race = summary_race(race_code);
    if (!race || !race->race_title)
        return;
    char title[80];
    std::snprintf(title, sizeof title, race->race_title, last_race_year);
    draw_back_and_title(300, title);
    // The news screen shares the page word; its third page shows page 0 here.
    const int page = race->code == 1 && new_year_summary_page == 1 ? 1 : 0;
    if (page == 0) {
        draw_final_standings(*race, 1);
        draw_leg_prizes(*race);
    } else {
        draw_final_standings(*race, 0);
        // Leg indexes count from 0 and the end is excluded, so 0 to 5 covers the legs headed 1 to
        // 5, and 5 to 10 those headed 6 to 10.
        draw_half_standings(*race, 370, "前半区間(1～5区)成績", 0, 5);
        draw_half_standings(*race, 700, "後半区間(6～10区)成績", 5, 10);
    }
    if (race->code == 1)
        DrawStringToHandle(2, 668, "↑↓で区間賞も含めた概要表示と前半成績・後半成績の表示の切替", color_grey(), font_16);
    ScreenFlip();
}

void univ_race_result_summary_loop(int race_code)
{
    draw_univ_race_result_summary(race_code);
    if (wait_fresh_press() != 0 || game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        if (wait_click_in_rect(0, 18, 50, 34) == 1)
            return;
        // Only this race has a second page, so the arrow keys are ignored for the others.
        if (race_code == 1) {
            if (wait_key_release(KEY_INPUT_UP)) {
                // Steps back with wrap-around: 1 goes to 0, and 0 goes to 1. A value of 2 left by
                // the news screen goes to 1.
                new_year_summary_page = new_year_summary_page - 1 < 0 ? 1 : new_year_summary_page - 1;
                draw_univ_race_result_summary(race_code);
            }
            if (wait_key_release(KEY_INPUT_DOWN)) {
                // Steps forward with wrap-around: 0 goes to 1, and 1 or a leftover 2 goes to 0.
                // The page is redrawn at once because the loop draws nothing otherwise.
                new_year_summary_page = new_year_summary_page + 1 > 1 ? 0 : new_year_summary_page + 1;
                draw_univ_race_result_summary(race_code);
            }
        }
        if (pump_page_loop() != 0 || game_mode == GAME_MODE_QUIT)
            return;
    }
}
