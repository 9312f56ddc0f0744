// The high-school categories of the records screen: track top 10s, current
// bests, the national and spring ekiden records, seven-best averages,
// winners and the school rankings. Every drawing computes its list afresh.
#include "records/records_screen.h"

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "platform/platform.h"
#include "records/records_draw.h"
#include "records/records_rank.h"
#include "season/rank_sort.h"
#include "team/player_screen.h"
#include "team/race_record_page.h"

// Working storage of the rankings.
static double runner_keys[HS_RUNNERS];
// Runner numbers in ranked order. The current bests and the seven-best averages share it, so it
// holds only the latest ranking and must be refilled before each use.
static int runner_order[HS_RUNNERS];
// Sort keys indexed by school number: time sums for the averages, negated values for the
// descending rankings.
static double school_keys[NUM_HIGH_SCHOOLS];
// School numbers in ranked order, overwritten by each school ranking.
static int school_order_scratch[NUM_HIGH_SCHOOLS];

// The event of a category: 0 1500 m, 1 5000 m, 2 10000 m (0..2, 3..5, 14..16).
static int hs_event(int category)
{
    // Category 4 gives 4 - 3 = 1 and category 15 gives 15 - 14 = 1, both the 5000 m. Only the
    // track categories may be passed: 11 would give -3, which the two functions below would take
    // for the 10000 m.
    return category < 3 ? category : category < 6 ? category - 3 : category - 14;
}

static double hs_time_of(const HighSchoolRunner& r, int category)
{
    int event = hs_event(category);
    return event == 0 ? r.best_1500 : event == 1 ? r.best_5000 : r.best_10000;
}

// Returns a pointer into the runner's own data, read by the caller as year, month and day. It
// chooses by the same event test as hs_time_of, so a time and its date stay paired.
static const int* hs_date_of(const HighSchoolRunner& r, int category)
{
    int event = hs_event(category);
    return event == 0 ? r.best_1500_date : event == 1 ? r.best_5000_date : r.best_10000_date;
}

static void draw_track_top10(int category)
{
    static const char* const titles[3] = {"高校歴代1500mトップ10", "高校歴代5000mトップ10", "高校歴代10000mトップ10"};
    const HsTrackTopTen* lists[3] = {&hs_record_book.track1500_top10, &hs_record_book.track5000_top10,
                                     &hs_record_book.track10000_top10};
    // The category is the index itself, so only 0 to 2 may reach this function.
    const HsTrackTopTen& l = *lists[category];
    unsigned grey = colour_grey();
    DrawStringToHandle(300, 60, titles[category], grey, font_16);
    for (int i = 0; i < TOP10; ++i) {
        int y = 100 + 30 * i;
        DrawFormatStringToHandle(200, y, grey, font_16, "%2d位", i + 1);
        char g[16], date[64];
        draw_track_time(250, y, grey, l.time[i]);
        // The grade shown is the one stored with the record, unlike the current bests, which show
        // the runner's grade of today.
        DrawFormatStringToHandle(350, y, grey, font_16, "%s(%s)", l.runner[i], grade_text(g, sizeof g, l.grade[i], 0, HS_GRADES));
        DrawStringToHandle(510, y, l.school[i], grey, font_16);
        DrawFormatStringToHandle(650, y, grey, font_16, "%s記録", date_text(date, sizeof date, l.year[i], l.month[i], l.day[i]));
    }
}

// Fills order with runner numbers, fastest first. Every runner is ranked whatever the filter, so
// order needs room for HS_RUNNERS entries. The keys are left in runner_keys.
void rank_hs_runners(int category, int grade_filter, int* order)
{
    for (int r = 0; r < HS_RUNNERS; ++r) {
        const HighSchoolRunner& h = high_school_runners[r];
        // A filter of 0 takes all grades. Otherwise a runner of another grade gets the key for no
        // time instead of being dropped, which keeps the keys indexed by runner number.
        runner_keys[r] = grade_filter != 0 && h.grade != grade_filter ? NO_TIME_D : ranked_time(hs_time_of(h, category));
    }
    rank_ascending(order, runner_keys, HS_RUNNERS);
}

static void draw_current_bests(int category)
{
    static const char* const titles[3] = {"高校現役1500mbestトップ10", "高校現役5000mbestトップ10",
                                          "高校現役10000mbestトップ10"};
    unsigned grey = colour_grey(), green = colour_green();
    DrawStringToHandle(300, 60, titles[category - 3], grey, font_16);
    rank_hs_runners(category, records_hs_grade_filter, runner_order);
    for (int i = 0; i < RECORDS_LISTED; ++i) {
        int r = runner_order[i];
        const HighSchoolRunner& h = high_school_runners[r];
        int y = 100 + 30 * i;
        char name[NAME_LEN], day[64];
        const int* date = hs_date_of(h, category);
        DrawFormatStringToHandle(200, y, grey, font_16, "%2d位", i + 1);
        draw_track_time(250, y, grey, hs_time_of(h, category));
        DrawFormatStringToHandle(350, y, green, font_16, "%s(%d)", h.name, h.grade);
        DrawStringToHandle(510, y, hs_name(h.school, name), grey, font_16);
        DrawFormatStringToHandle(650, y, grey, font_16, "%s記録", date_text(day, sizeof day, date[0], date[1], date[2]));
        // Notes which runner stands on row i, so that a row can be traced back to its runner; it
        // has to stay in step with the rows drawn above.
        records_listed_runners[i] = r;
    }
    DrawStringToHandle(300, 751, "※学年は今現在の学年です。記録時の学年ではありません。", grey, font_16);
}

static void draw_ekiden_records(int category)
{
    const HsRaceRecord& rec = category == 11 ? hs_record_book.national_race_record : hs_record_book.spring_race_record;
    const HsLegTopTen& top = category == 11 ? hs_record_book.national_leg_top10 : hs_record_book.spring_leg_top10;
    // The team time and year are passed by address and the leg columns as arrays, so the view
    // refers to the record book instead of copying it. Any category other than 11 is treated as
    // the spring ekiden with six legs.
    RecordBookView b = {category == 11 ? 7 : 6,
                        category == 11 ? "年末駅伝チーム記録・区間記録" : "居間駅伝チーム記録・区間記録",
                        &rec.time, &rec.year, rec.team, top.time, top.year, top.name, top.grade, top.school,
                        nullptr, nullptr, nullptr, nullptr};
    draw_ekiden_record_book(b, "%s年", "%s年に記録");
}

// Walks the runners from fastest to slowest and adds each time to the runner's school until seven
// are counted, which finds the seven best of every school without a sort per school. The caller
// gets sums, not averages. The call overwrites runner_keys and runner_order.
void rank_hs_schools_by_best7(int category, int* order, double* sums)
{
    // Filter 0 on purpose of the ranking: all grades count here, whatever grade filter is set for
    // the current bests.
    rank_hs_runners(category, 0, runner_order);
    // Being static, the counts survive from the previous call and must be cleared with the sums
    // below.
    static int counts[NUM_HIGH_SCHOOLS];
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        sums[s] = 0.0, counts[s] = 0;
    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& h = high_school_runners[runner_order[i]];
        int s = h.school;
        // Passes over runners without a school in the table, which would index outside the arrays,
        // and those whose school already has its seven.
        if (s < 0 || s >= NUM_HIGH_SCHOOLS || counts[s] >= 7)
            continue;
        sums[s] += ranked_time(hs_time_of(h, category));
        ++counts[s];
    }
    // The ranking goes into order alone; sums stays indexed by school number, and draw_averages
    // relies on that when it reads school_keys[s].
    rank_ascending(order, sums, NUM_HIGH_SCHOOLS);
}

static void draw_averages(int category)
{
    static const char* const titles[3] = {"高校best上位7人平均1500", "高校best上位7人平均5000",
                                          "高校best上位7人平均1万"};
    unsigned grey = colour_grey();
    DrawStringToHandle(300, 60, titles[category - 14], grey, font_16);
    rank_hs_schools_by_best7(category, school_order_scratch, school_keys);
    // Forty places in two columns of twenty: i = 23 stands in the second column at x 600, y 100 +
    // 30 * 3 = 190, and is labelled 24位.
    for (int i = 0; i < 40; ++i) {
        int s = school_order_scratch[i];
        int x = i < 20 ? 200 : 600;
        int y = 100 + 30 * (i % 20);
        char name[NAME_LEN];
        DrawFormatStringToHandle(x, y, grey, font_16, "%2d位", i + 1);
        DrawStringToHandle(x + 50, y, hs_name(s, name), grey, font_16);
        // The average is formed only here; a sum of 6300 is shown as 900.
        draw_track_time(x + 180, y, grey, school_keys[s] / 7.0);
    }
}

static void draw_last_20_winners()
{
    unsigned grey = colour_grey();
    DrawStringToHandle(180, 60, "年末駅伝優勝校", grey, font_16);
    DrawStringToHandle(460, 60, "居間駅伝優勝校", grey, font_16);
    for (int k = 1; k <= 20; ++k) {
        int y = 100 + 30 * (k - 1);
        DrawFormatStringToHandle(180, y, grey, font_16, "%2d回前", k);
        DrawFormatStringToHandle(460, y, grey, font_16, "%2d回前", k);
        // Places count from 0, so 0 marks the winner, and index k - 1 is the edition k times ago.
        // The search goes on after a hit because the same pass looks for the winners of both
        // races, which may be different schools.
        for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
            const HighSchool& h = high_schools[s];
            char name[NAME_LEN];
            if (h.national_history.place_by_year[k - 1] == 0) {
                DrawStringToHandle(234, y, hs_name(s, name), grey, font_16);
                draw_team_time(340, y, grey, h.national_history.time_by_year[k - 1]);
            }
            if (h.spring_history.place_by_year[k - 1] == 0) {
                DrawStringToHandle(514, y, hs_name(s, name), grey, font_16);
                draw_team_time(620, y, grey, h.spring_history.time_by_year[k - 1]);
            }
        }
    }
}

// The first spring ekiden is run on March 15 of year 2: the files are read
// from March 25 of year 2 on.
int hs_winners_readable()
{
    // In year 2, March 24 gives 0, while March 25 and any day from April on give 1. From year 3 on
    // the month and day no longer matter.
    return current_year >= 3 ||
           (current_year == 2 && (current_month >= 4 || (current_month == 3 && current_day >= 25)));
}

// Returns 0 when a column reports failure and 1 otherwise; draw_hs_records_category hands this on
// to its caller.
static int draw_all_winners()
{
    unsigned grey = colour_grey();
    DrawFormatStringToHandle(460, 30, grey, font_16, "%d頁目(↑↓でページ変更)", records_winners_page + 1);
    DrawStringToHandle(250, 60, "年末駅伝優勝校", grey, font_16);
    DrawStringToHandle(530, 60, "居間駅伝優勝校", grey, font_16);
    // Before the first date the page shows just its headings, and this counts as success, so that
    // absent files are not reported as an error.
    if (!hs_winners_readable())
        return 1;
    if (!draw_winners_column("data/kako/ekidenkoukou/rekidaiyuushou.dat", records_winners_page, 0, 180, 250, 356))
        return 0;
    return draw_winners_column("data/kako/ekidenima/rekidaiyuushou.dat", records_winners_page, 1, -1, 530, 636);
}

// A descending ranking of the schools by an int field; a season count
// (seasons set) outside season_count_in_range ranks last.
static void rank_schools_descending(int (*value)(const HighSchool&), int* order, int seasons)
{
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        int v = value(high_schools[s]);
        // The sort only goes upwards, so values are negated: 12 becomes -12 and comes before -5.
        // An invalid season count gets 1.0, which stands behind every count of 0 or more.
        school_keys[s] = seasons && !season_count_in_range(v) ? 1.0 : -(double)v;
    }
    rank_ascending(order, school_keys, NUM_HIGH_SCHOOLS);
}

// These small readers are passed as function pointers, so that one ranking and one column routine
// serve every field.
static int fame_of(const HighSchool& h) { return h.fame; }
// Index 0 of ekiden_summary is the national ekiden and index 1 the spring one.
static int national_wins(const HighSchool& h) { return h.ekiden_summary[0][SUMMARY_WINS]; }
static int spring_wins(const HighSchool& h) { return h.ekiden_summary[1][SUMMARY_WINS]; }
static int national_entries(const HighSchool& h) { return h.ekiden_summary[0][SUMMARY_APPEARANCES]; }
static int spring_entries(const HighSchool& h) { return h.ekiden_summary[1][SUMMARY_APPEARANCES]; }

// Places 1..20 of a ranking: "%2d位" at x, the name at x + 50, the value at
// x + 170 (a season count out of range as dashes).
static void draw_ranking_column(int x, int (*value)(const HighSchool&), int seasons = 0)
{
    unsigned grey = colour_grey();
    // Ranks into the shared scratch array, so a column has to be drawn completely before the next
    // one is ranked, as the two columns of categories 23 and 24 are.
    rank_schools_descending(value, school_order_scratch, seasons);
    for (int i = 0; i < 20; ++i) {
        int s = school_order_scratch[i];
        int y = 100 + 30 * i;
        char name[NAME_LEN];
        DrawFormatStringToHandle(x, y, grey, font_16, "%2d位", i + 1);
        DrawStringToHandle(x + 50, y, hs_name(s, name), grey, font_16);
        // Read again from the school, since school_keys holds the negated or replaced value.
        int v = value(high_schools[s]);
        char text[16];
        DrawStringToHandle(x + 170, y, seasons ? season_count_text(text, sizeof text, v, 0) : number_text(text, sizeof text, v, v, v, 0),
                           grey, font_16);
    }
}

// Draws one category and returns 0 only when the list of all winners fails. A category not handled
// here draws nothing and still returns 1. Grouped cases pass the category on unchanged, because
// the drawing functions work out their own index from it.
int draw_hs_records_category(int category)
{
    unsigned grey = colour_grey();
    switch (category) {
    case 0: case 1: case 2:
        draw_track_top10(category);
        break;
    case 3: case 4: case 5:
        draw_current_bests(category);
        break;
    case 11: case 12:
        draw_ekiden_records(category);
        break;
    case 14: case 15: case 16:
        draw_averages(category);
        break;
    case 20:
        draw_last_20_winners();
        break;
    case 21:
        return draw_all_winners();
    case 22:
        DrawStringToHandle(250, 60, "名声ランキング", grey, font_16);
        draw_ranking_column(180, fame_of);
        break;
    case 23: case 24:
        DrawStringToHandle(490, 60, category == 23 ? "優勝回数ランキング" : "出場回数ランキング", grey, font_16);
        DrawStringToHandle(180, 80, "全国高校駅伝", grey, font_16);
        DrawStringToHandle(490, 80, "居間駅伝", grey, font_16);
        // The final 1 turns on the season count check and its dashes; the fame column above leaves
        // it at 0, since fame is not a count of seasons.
        draw_ranking_column(180, category == 23 ? national_wins : national_entries, 1);
        draw_ranking_column(490, category == 23 ? spring_wins : spring_entries, 1);
        break;
    default:
        break;
    }
    return 1;
}
