// The high-school record pages: own records, race records, leg top 10s.
#include "records/record_pages.h"

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "entry/course_page.h"
#include "platform/platform.h"
#include "records/records_draw.h"
#include "team/player_screen.h"

// Draws the high-school record pages: one school's own records in a race, the records of a race
// over its area or the whole country, and the ten best times of a leg. Each page clears the
// screen, paints its heading and rows and flips; the loops then wait for it to be left. Race codes
// run from 0 to 3: prefecture qualifier, national ekiden, regional meet, spring ekiden. A school,
// code or leg out of range leaves a page with only its 戻る label.
static void start_page()
{
    ClearDrawScreen();
    DrawStringToHandle(0, 18, "戻る", colour_green(), font_16);
}

static void end_page()
{
    ScreenFlip();
}

// Guards the indexing of high_schools: the loops pass shown_high_school on as it stands, so a
// number outside the table has to be stopped here.
static int valid_school(int school)
{
    return school >= 0 && school < NUM_HIGH_SCHOOLS;
}

// The legs of a high-school race: 6 for the spring ekiden, 7 for the others.
static int hs_legs(int race_code)
{
    return race_code == 3 ? 6 : 7;
}

// "総合タイム %d年 [team ]%d時間%02d分%02d秒" of a whole-second time at (x, y)
// (the team when given).
static void draw_total(int x, int y, int year, const char* team, int t)
{
    char when[16], time[40];
    record_year_text(when, sizeof when, year, 0);
    time_text(time, sizeof time, TIME_HMS, t);
    if (team)
        DrawFormatStringToHandle(x, y, colour_grey(), font_16, "総合タイム %s年 %s %s", when, team, time);
    else
        DrawFormatStringToHandle(x, y, colour_grey(), font_16, "総合タイム %s年 %s", when, time);
}

// "%2d年" and "%s(%d)" of a leg record's year and holder's grade.
static void draw_year_and_holder(int y, int year, const char* holder, int grade)
{
    char when[16], g[16];
    DrawFormatStringToHandle(150, y, colour_grey(), font_16, "%s年", record_year_text(when, sizeof when, year, 2));
    DrawFormatStringToHandle(250, y, colour_grey(), font_16, "%s(%s)", holder, grade_text(g, sizeof g, grade, 0, HS_GRADES));
}

void draw_hs_own_records(int school, int race_code)
{
    start_page();
    if (valid_school(school) && race_code >= 0 && race_code <= 3) {
        // Maps the race code to its slot in team_best_year and team_best_time, which follow
        // another order: code 0 reads slot 2, code 1 slot 0, code 2 slot 3 and code 3 slot 1.
        static const int best_index[4] = {2, 0, 3, 1};
        const HighSchool& s = high_schools[school];
        unsigned grey = colour_grey();
        char name[NAME_LEN], area[NAME_LEN];
        hs_name(school, name);
        if (race_code == 0)
            DrawFormatStringToHandle(200, 50, grey, font_16, "高校駅伝%s予選　%sの高校記録",
                                     prefecture_name_of_school(school, area), name);
        else if (race_code == 2)
            DrawFormatStringToHandle(200, 50, grey, font_16, "高校駅伝%s地区大会　%sの高校記録",
                                     region_name_of_school(school, area), name);
        else
            DrawFormatStringToHandle(200, 50, grey, font_16,
                                     race_code == 1 ? "全国高校駅伝　%sの高校記録" : "居間駅伝　%sの高校記録", name);
        int i = best_index[race_code];
        draw_total(200, 80, s.team_best_year[i], nullptr, s.team_best_time[i]);
        DrawStringToHandle(200, 110, "記録年　選手名(学年)　区間走破タイム", grey, font_16);
        // This table is in race code order, so the code itself is the index here; best_index must
        // not be used for it.
        const LegRecordSet* sets[4] = {&s.prefecture_leg_records, &s.national_leg_records, &s.regional_leg_records,
                                       &s.spring_leg_records};
        const LegRecordSet& r = *sets[race_code];
        // Rows start at y 140 and step by 30, so a seven-leg race ends at y 320 and the spring
        // ekiden, with six, at y 290.
        for (int j = 0; j < hs_legs(race_code); ++j) {
            int y = 140 + 30 * j;
            DrawFormatStringToHandle(100, y, grey, font_16, "%2d区", j + 1);
            draw_year_and_holder(y, r.year[j], r.holder[j], r.grade[j]);
            draw_team_time(450, y, colour_grey(), r.time[j]);
        }
    }
    end_page();
}

void hs_own_records_loop(int race_code)
{
    draw_hs_own_records(shown_high_school, race_code);
    wait_course_page_back();
}

// One leg row of the race records.
static void draw_race_record_leg(int j, int year, const char* holder, int grade, const char* school, int time)
{
    unsigned grey = colour_grey();
    int y = 140 + 30 * j;
    DrawFormatStringToHandle(100, y, grey, font_16, "%2d区", j + 1);
    draw_year_and_holder(y, year, holder, grade);
    DrawStringToHandle(400, y, school, grey, font_16);
    draw_team_time(550, y, colour_grey(), time);
}

// The qualifier records of the school's prefecture or region.
static void draw_area_records(int year, const char* school, int time, const AreaLegRecordSet& r)
{
    // Only race codes 0 and 2 come here, and both races have seven legs, so the loop below can use
    // a fixed 7.
    draw_total(200, 80, year, school, time);
    DrawStringToHandle(200, 110, "記録年　選手名(学年)　所属高校　区間走破タイム", colour_grey(), font_16);
    for (int j = 0; j < 7; ++j)
        draw_race_record_leg(j, r.year[j], r.holder[j], r.grade[j], r.holder_school[j], r.time[j]);
}

// Takes entry 0 of each leg's top ten as the leg record, so the page is right only while those
// lists are kept best first. The number of legs comes from the caller: 7 for the national race, 6
// for the spring one.
static void draw_book_records(const HsRaceRecord& record, const HsLegTopTen& top, int legs)
{
    draw_total(200, 80, record.year, record.team, record.time);
    DrawStringToHandle(200, 110, "記録年　選手名(学年)　所属高校　区間走破タイム", colour_grey(), font_16);
    for (int j = 0; j < legs; ++j)
        draw_race_record_leg(j, top.year[j][0], top.name[j][0], top.grade[j][0], top.school[j][0], top.time[j][0]);
}

void draw_hs_race_records(int school, int race_code)
{
    start_page();
    // The school must be valid even for codes 1 and 3, although their records do not depend on it,
    // because its prefecture is read before the race is chosen.
    if (valid_school(school) && race_code >= 0 && race_code <= 3) {
        unsigned grey = colour_grey();
        int p = high_schools[school].prefecture;
        // The region is reached through the prefecture. A prefecture out of range gives -1, which
        // the test r >= 0 below turns away, so neither table is indexed with a bad number.
        int r = p >= 0 && p < NUM_PREFECTURES ? prefectures[p].region : -1;
        if (race_code == 0 && p >= 0 && p < NUM_PREFECTURES) {
            DrawFormatStringToHandle(200, 50, grey, font_16, "高校駅伝%s予選　記録", prefectures[p].name);
            const Prefecture& a = prefectures[p];
            draw_area_records(a.team_best_year[2], a.team_best_school[2], a.team_best_time[2],
                              a.qualifier_leg_records);
        } else if (race_code == 2 && r >= 0 && r < NUM_REGIONS) {
            DrawFormatStringToHandle(200, 50, grey, font_16, "高校駅伝%s地区大会　記録", regions[r].name);
            // The region keeps its team best for this race in slot 2, just as the prefecture does,
            // while a school keeps its own regional best in slot 3.
            const Region& a = regions[r];
            draw_area_records(a.team_best_year[2], a.team_best_school[2], a.team_best_time[2],
                              a.qualifier_leg_records);
        } else if (race_code == 1) {
            DrawStringToHandle(200, 50, "全国高校駅伝　記録", grey, font_16);
            draw_book_records(hs_record_book.national_race_record, hs_record_book.national_leg_top10, 7);
        } else if (race_code == 3) {
            DrawStringToHandle(200, 50, "居間駅伝　記録", grey, font_16);
            draw_book_records(hs_record_book.spring_race_record, hs_record_book.spring_leg_top10, 6);
        }
    }
    end_page();
}

void hs_race_records_loop(int race_code)
{
    draw_hs_race_records(shown_high_school, race_code);
    wait_course_page_back();
}

void show_hs_leg_top10(int race_code, int leg)
{
    start_page();
    // Only the national (1) and spring (3) races have top tens. Legs count from 0 and the limit
    // follows the race: leg 6 is accepted for code 1 and refused for code 3.
    if ((race_code == 1 || race_code == 3) && leg >= 0 && leg < hs_legs(race_code)) {
        const HsLegTopTen& top = race_code == 1 ? hs_record_book.national_leg_top10 : hs_record_book.spring_leg_top10;
        DrawFormatStringToHandle(200, 100, colour_grey(), font_16,
                                 race_code == 1 ? "年末駅伝　%d区歴代10傑" : "居間駅伝　%d区歴代10傑", leg + 1);
        draw_leg_top10_rows(top.time[leg], top.year[leg], top.name[leg], top.grade[leg], top.school[leg], HS_GRADES);
    }
    end_page();
    wait_course_page_back();
}
