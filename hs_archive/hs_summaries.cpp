// The result summaries (結果概要) of the last edition of a high-school relay:
// one school's result and the race's standings with its leg prizes and leg
// top 10s, read from the summary files the relay driver writes.
#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "hs_archive/hs_archive.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "records/previous_races.h"

// Shows how the last edition of a relay ended, either for one school or for the whole race. A race
// code is first turned into a descriptor, whose file patterns, combined with the school or its
// area, give the path to read. The read functions fill global hs_summary_*, hs_overview_* and
// hs_leg_top10_* tables and return a status; the draw functions then print from those tables. The
// loops check that status and choose a message page when the read fails. Because the tables are
// shared, each page must be drawn after the read that belongs to it.
const HsRaceDesc* hs_race_of_code(int race_code)
{
    for (const HsRaceDesc& r : hs_races)
        if (r.kind == race_code)
            return &r;
    return nullptr;
}

// Used both for drawing the rows and for the clickable prize rows, so the two stay in step: six
// legs for the spring race, seven for the others.
static int summary_legs(int race_code)
{
    return race_code == HS_KIND_SPRING ? 6 : 7;
}

// The area number of a school's per-area file (0 for one-file races).
static int school_area(const HsRaceDesc& race, int school)
{
    // A school with a prefecture outside the table counts as prefecture 0, so the lookups below
    // and the file names built from the result stay in range. A bad region number is likewise
    // replaced by 0.
    int prefecture = high_schools[school].prefecture;
    if (prefecture < 0 || prefecture >= NUM_PREFECTURES)
        prefecture = 0;
    if (race.area_kind == HS_AREA_PREFECTURE)
        return prefecture;
    if (race.area_kind == HS_AREA_REGION) {
        const int region = prefectures[prefecture].region;
        return region < 0 || region >= NUM_REGIONS ? 0 : region;
    }
    return 0;
}

// For a race without areas this would return the name of prefecture 0, so the title code calls it
// only for the prefecture and regional kinds.
static const char* area_name(const HsRaceDesc& race, int school)
{
    const int area = school_area(race, school);
    return race.area_kind == HS_AREA_REGION ? regions[area].name : prefectures[area].name;
}

// A centred two-line page with a key wait: the not-run and no-data pages.
static void message_page(const char* text)
{
    ClearDrawScreen();
    DrawStringToHandle(400, 300, text, color_grey(), font_16);
    DrawStringToHandle(400, 500, "Hit Any Key", color_grey(), font_16);
    ScreenFlip();
    // WaitKey returns a negative value on an error such as the window being closed; the game mode
    // is then set to quit so that the callers' loops unwind.
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
}

// Clears the screen, so it has to come before any other drawing on the page. The back label at (0,
// 18) is what the click test on (0, 18)-(50, 34) refers to; move both together.
static void draw_back(const char* title, int x)
{
    ClearDrawScreen();
    DrawStringToHandle(0, 18, "戻る", color_green(), font_16);
    DrawStringToHandle(x, 50, title, color_grey(), font_16);
}

// ---- one school's result ----------------------------------------------------------

// The school's summary file of the race's last edition: HS_FILE_READ when
// read whole.
static int read_team_summary(const HsRaceDesc& race, int school, int* year)
{
    char path[96];
    // The file is named by school, but the edition it must match is worked out from the school's
    // area. The result tables are global, and year is passed back for the title.
    std::snprintf(path, sizeof path, race.summary_file, school);
    return read_school_race_summary(path, school, hs_edition_due(race, school_area(race, school)), year);
}

static void missing_edition_page(const HsRaceDesc& race, int school)
{
    message_page(hs_missing_edition_text(race, hs_edition_due(race, school_area(race, school))));
}

// Clears the screen and draws title and rows but does not flip; both callers do that afterwards.
static void draw_team_page(int school, const HsRaceDesc& race, int year)
{
    char title[160], y[16];
    year_text(y, sizeof y, year);
    const char* name = high_schools[school].name;
    switch (race.kind) {
    case HS_KIND_PREFECTURE:
        std::snprintf(title, sizeof title, "%s年高校駅伝%s予選  %s 結果概要", y, area_name(race, school), name);
        break;
    case HS_KIND_NATIONAL:
        std::snprintf(title, sizeof title, "%s年全国高校駅伝　%s 結果概要", y, name);
        break;
    case HS_KIND_REGIONAL:
        std::snprintf(title, sizeof title, "%s年高校駅伝%s地区大会  %s 結果概要", y, area_name(race, school), name);
        break;
    default:
        std::snprintf(title, sizeof title, "%s年春の高校居間駅伝　%s 結果概要", y, name);
        break;
    }
    draw_back(title, race.kind == HS_KIND_NATIONAL ? 300 : 200);
    draw_school_summary(school, summary_legs(race.kind), 200, 80);
}

// Prints only from tables filled earlier by a summary read; it opens no file itself. A school
// outside the table draws nothing.
void draw_school_summary(int school, int legs, int x, int y)
{
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return;
    const unsigned grey = color_grey();
    char place[16], time[40], grade[16];
    // place and time need separate buffers here because both strings are arguments of one call.
    // Across separate draw calls the buffers can be reused, since each call has finished with its
    // text before the next one formats.
    DrawFormatStringToHandle(x, y, grey, font_16, "総合%s位 %s", place_text(place, sizeof place, hs_school_places[school]),
                             time_text(time, sizeof time, TIME_HMS, hs_school_team_times[school]));
    DrawStringToHandle(x, y + 30, "通過順位　選手名(学年)　区間順位　区間走破タイム", grey, font_16);
    // legs is capped at MAX_LEGS, the size of the per-leg tables. With y = 80 the first leg is
    // drawn at 140 and the seventh at 140 + 6 * 30 = 320.
    for (int k = 0; k < legs && k < MAX_LEGS; ++k) {
        const int row = y + 60 + 30 * k;
        DrawFormatStringToHandle(x, row, grey, font_16, "%2d区", k + 1);
        DrawFormatStringToHandle(x + 50, row, grey, font_16, "%s位",
                                 place_text(place, sizeof place, hs_summary_places_after_leg[school][k]));
        DrawFormatStringToHandle(x + 100, row, grey, font_16, "%s(%s)", hs_summary_runner_names[school][k],
                                 grade_text(grade, sizeof grade, hs_summary_runner_grades[school][k], 0, HS_GRADES));
        DrawFormatStringToHandle(x + 250, row, grey, font_16, "%s位",
                                 place_text(place, sizeof place, hs_summary_leg_places[school][k]));
        DrawStringToHandle(x + 300, row, time_text(time, sizeof time, TIME_HMS, hs_summary_leg_times[school][k]), grey,
                           font_16);
    }
}

void draw_hs_team_result_summary(int school, int race_code)
{
    const HsRaceDesc* race = hs_race_of_code(race_code);
    if (!race || school < 0 || school >= NUM_HIGH_SCHOOLS)
        return;
    int year = 0;
    // The status is not looked at here, so this draws whatever the tables hold;
    // hs_team_result_summary_loop is the entry that turns a failed read into a message.
    read_team_summary(*race, school, &year);
    draw_team_page(school, *race, year);
    ScreenFlip();
}

void hs_team_result_summary_loop(int school, int race_code)
{
    const HsRaceDesc* race = hs_race_of_code(race_code);
    if (!race || school < 0 || school >= NUM_HIGH_SCHOOLS)
        return;
    // history is a pointer to member that selects this race's record, and index 0 is the last
    // edition. Testing it before the file is opened lets a school that did not run get its own
    // message instead of the one for missing data.
    if ((high_schools[school].*race->history).place_by_year[0] == NO_PLACE) {
        message_page("前回大会は出場していません");
        return;
    }
    // A missing or cut file would show year 0 over another race's tables.
    int year = 0;
    const int read = read_team_summary(*race, school, &year);
    // Another edition's file is told apart from an unreadable one, so this status has to be tested
    // before the general failure below, which would otherwise swallow it.
    if (read == HS_FILE_OTHER_EDITION) {
        missing_edition_page(*race, school);
        return;
    }
    if (read != HS_FILE_READ) {
        message_page("データがありません");
        return;
    }
    draw_team_page(school, *race, year);
    ScreenFlip();
    wait_summary_back();
}

// ---- the whole race ---------------------------------------------------------------

int hs_race_summary_held(int race_code, int year, int month, int day)
{
    // Compares the game date with the first edition of each race. Prefecture: held from month 11
    // of year 1. Regional: from month 12 of year 1. National: from the start of year 2. Spring:
    // year 2, month 3, day 15 still gives 0 and day 16 gives 1. Once past that first date the
    // answer stays 1, and an unknown code gives 0.
    switch (race_code) {
    case HS_KIND_PREFECTURE: return !(year == 1 && month < 11);
    case HS_KIND_NATIONAL: return year != 1;
    case HS_KIND_REGIONAL: return !(year == 1 && month < 12);
    case HS_KIND_SPRING: return !(year == 1 || (year == 2 && (month < 3 || (month == 3 && day <= 15))));
    default: return 0;
    }
}

// 1 when school i belongs to the area of the given school's race.
static int in_area(const HsRaceDesc& race, int school, int i)
{
    // A race without areas accepts all schools. For a region, the school's own prefecture is
    // range-checked before it indexes the table, so a school with a bad prefecture belongs to no
    // region.
    if (race.area_kind == HS_AREA_NONE)
        return 1;
    const int p = high_schools[i].prefecture;
    if (race.area_kind == HS_AREA_PREFECTURE)
        return p == high_schools[school].prefecture;
    return p >= 0 && p < NUM_PREFECTURES && prefectures[p].region == school_area(race, school);
}

static int read_overview(const HsRaceDesc& race, int school, int* year)
{
    char path[96];
    // One file covers a whole area, so all schools of the same area read the same path. For a race
    // without areas the number is 0, and snprintf ignores it if the pattern has no conversion.
    std::snprintf(path, sizeof path, race.overview_file, school_area(race, school));
    return read_race_overview(path, hs_edition_due(race, school_area(race, school)), year);
}

static void draw_race_page(int school, const HsRaceDesc& race, int year)
{
    char title[160], y[16];
    year_text(y, sizeof y, year);
    switch (race.kind) {
    case HS_KIND_PREFECTURE:
        std::snprintf(title, sizeof title, "%s年高校駅伝%s予選 結果概要", y, area_name(race, school));
        break;
    case HS_KIND_NATIONAL: std::snprintf(title, sizeof title, "%s年全国高校駅伝 結果概要", y); break;
    case HS_KIND_REGIONAL:
        std::snprintf(title, sizeof title, "%s年高校駅伝%s地区大会 結果概要", y, area_name(race, school));
        break;
    default: std::snprintf(title, sizeof title, "%s年居間駅伝 結果概要", y); break;
    }
    draw_back(title, 300);
    draw_overview_rows(&race, school, summary_legs(race.kind), color_green());
}

void draw_overview_rows(const HsRaceDesc* race, int school, int prize_legs, unsigned prize_colour)
{
    const unsigned grey = color_grey();
    // A place nobody holds leaves its row empty.
    for (int p = 0; p < 10; ++p)
        for (int i = 0; i < NUM_HIGH_SCHOOLS; ++i) {
            // Stored places are zero-based: p = 0 prints as 1 at height 150 and p = 9 prints as 10
            // at 150 + 9 * 24 = 366. The first matching school takes the row and the break ends
            // the search, so two schools with equal places never overprint each other. The null
            // test must come first, as in_area needs a descriptor.
            if (hs_overview_places[i] != p || (race && !in_area(*race, school, i)))
                continue;
            char time[40];
            DrawFormatStringToHandle(2, 150 + 24 * p, grey, font_16,
                                     p == 0 && hs_overview_record_broken == 1 ? "%2d位　%s　%s ※大会新" : "%2d位　%s　%s",
                                     p + 1, high_schools[i].name,
                                     time_text(time, sizeof time, TIME_HMS_2, hs_overview_team_times[i]));
            break;
        }
    DrawStringToHandle(600, 130, "区間賞", grey, font_16);
    // These rows are click targets in hs_race_result_summary_loop, which repeats the 500, 150 and
    // 24 used here; a change of layout must be made in both places.
    for (int k = 0; k < prize_legs && k < MAX_LEGS; ++k) {
        char time[24], grade[16];
        DrawFormatStringToHandle(500, 150 + 24 * k, prize_colour, font_16,
                                 hs_overview_leg_records_broken[k] == 1 ? "%2d区　%s(%s)%s　%s ※区間新" : "%2d区　%s(%s)%s　%s",
                                 k + 1, hs_overview_leg_winner_names[k],
                                 grade_text(grade, sizeof grade, hs_overview_leg_winner_grades[k], 0, HS_GRADES),
                                 hs_overview_leg_winner_schools[k],
                                 time_text(time, sizeof time, TIME_MS_02, hs_overview_leg_winner_times[k]));
    }
}

void draw_hs_race_result_summary(int school, int race_code)
{
    const HsRaceDesc* race = hs_race_of_code(race_code);
    if (!race || school < 0 || school >= NUM_HIGH_SCHOOLS)
        return;
    int year = 0;
    read_overview(*race, school, &year);
    draw_race_page(school, *race, year);
    ScreenFlip();
}

// The top 10 of leg j; 1 when the whole loop is to end.
static int leg_page(int school, const HsRaceDesc& race, int j)
{
    // Draws from the top-ten tables already in memory, so the race loop must have read that file
    // first. A return of 0 means back to the race page; 1 makes the caller leave as well.
    const unsigned grey = color_grey();
    char title[32];
    std::snprintf(title, sizeof title, "%d区上位10人", j + 1);
    draw_back(title, 300);
    // Regional pages opened for a school of prefecture 0 list six rows; the remaining ones show
    // the full TOP10.
    const int rows = race.kind == HS_KIND_REGIONAL && high_schools[school].prefecture == 0 ? 6 : TOP10;
    for (int k = 0; k < rows; ++k) {
        char time[24], grade[16];
        DrawFormatStringToHandle(500, 150 + 24 * k, grey, font_16, "%2d位　%s(%s)%s　%s", k + 1, hs_leg_top10_names[j][k],
                                 grade_text(grade, sizeof grade, hs_leg_top10_grades[j][k], 0, HS_GRADES),
                                 hs_leg_top10_schools[j][k],
                                 time_text(time, sizeof time, TIME_MS_02, hs_leg_top10_times[j][k]));
    }
    ScreenFlip();
    for (;;) {
        // Quit is tested on every turn before waiting for input, so a request made elsewhere ends
        // the page without another click.
        if (game_mode == GAME_MODE_QUIT)
            return 1;
        if (wait_click_in_rect(0, 18, 50, 34) == 1)
            return 0;
        if (pump_page_loop() != 0)
            return 1;
    }
}

void hs_race_result_summary_loop(int school, int race_code)
{
    const HsRaceDesc* race = hs_race_of_code(race_code);
    if (!race || school < 0 || school >= NUM_HIGH_SCHOOLS)
        return;
    int year = 0;
    char path[96];
    // The path is built in advance, but nothing is opened until the date check below has passed.
    std::snprintf(path, sizeof path, race->top10_file, school_area(*race, school));
    // Not held yet, or its files missing or cut: nothing to show; either of
    // another edition: not the race's record.
    if (!hs_race_summary_held(race_code, current_year, current_month, current_day)) {
        message_page("データがありません");
        return;
    }
    // Both files must be good before anything is drawn. The overview is read only if the top ten
    // succeeded, and read then carries the status of whichever file decided the outcome, so one
    // pair of checks serves both.
    int read = read_leg_top_ten_file(path, hs_edition_due(*race, school_area(*race, school)), &year);
    if (read == HS_FILE_READ)
        read = read_overview(*race, school, &year);
    if (read == HS_FILE_OTHER_EDITION) {
        missing_edition_page(*race, school);
        return;
    }
    if (read != HS_FILE_READ) {
        message_page("データがありません");
        return;
    }
    draw_race_page(school, *race, year);
    ScreenFlip();
    // A nonzero result or a quit request ends the visit before the click loop starts.
    if (wait_fresh_press() != 0 || game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        if (wait_click_in_rect(0, 18, 50, 34) == 1)
            return;
        for (int j = 0; j < summary_legs(race_code); ++j)
            if (wait_click_in_rect(500, 150 + 24 * j, 1023, 166 + 24 * j) == 1) {
                if (leg_page(school, *race, j))
                    return;
                // The leg page cleared the screen, so the race page is drawn again. This also
                // reads the overview file again, while the top-ten tables stay as loaded.
                draw_hs_race_result_summary(school, race_code);
            }
        if (pump_page_loop() != 0 || game_mode == GAME_MODE_QUIT)
            return;
    }
}
