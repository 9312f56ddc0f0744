// The university categories of the records screen: track top 10s with the
// first-year records, current bests and latest times, the three ekidens'
// records, ten-best averages, winners and the university rankings. Every
// drawing computes its list afresh.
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
static double runner_keys[UNIV_RUNNERS];
// Overwritten by each runner ranking, whether for the lists or for the averages, so its content
// holds only until the next one.
static int runner_order[UNIV_RUNNERS];
static double univ_keys[NUM_UNIVERSITIES];
// Shared by the averages and by every draw_ranking call; each fills it again before reading it.
static int univ_order[NUM_UNIVERSITIES];

// The time of a category: 0 best 5000 m, 1 best 10000 m, 2 best half,
// 3..5 the latest of the same (categories 3..8 and 14..19).
static int univ_time_kind(int category)
{
    // Category 7 gives 7 - 3 = 4 and category 18 gives 18 - 14 = 4, both the latest 10000 m.
    // Categories 9..13 have no time kind and must not be passed.
    return category < 9 ? category - 3 : category - 14;
}

// Serves as ranking key, drawn time and summand alike, so a list cannot be ordered by one time and
// show another.
static int univ_time_of(const UniversityRunner& r, int category)
{
    switch (univ_time_kind(category)) {
    case 0: return r.best_5000;
    case 1: return r.best_10000;
    case 2: return r.best_half;
    case 3: return r.recent_5000;
    case 4: return r.recent_10000;
    default: return r.recent_half;
    }
}

// Must keep the same case order as univ_time_of, or a time would appear with another distance's
// date. The array holds year, month and day in that order.
static const int* univ_date_of(const UniversityRunner& r, int category)
{
    switch (univ_time_kind(category)) {
    case 0: return r.best_5000_date;
    case 1: return r.best_10000_date;
    case 2: return r.best_half_date;
    case 3: return r.recent_5000_date;
    case 4: return r.recent_10000_date;
    default: return r.recent_half_date;
    }
}

// One university track book as the page reads it.
struct TrackBookView {
    // The pointers refer to the world's own books and the arrays are not copied; only the
    // first-year time and date are held by value. A view is meant for one drawing.
    const char* title;
    const char* freshman_title;
    const int* time;
    const int* year;
    const int* month;
    const int* day;
    // Points to rows of NAME_LEN characters, so runner[i] is the name at place i + 1.
    const char (*runner)[NAME_LEN];
    const char (*team)[NAME_LEN];
    const int* grade;
    int freshman_time, freshman_year, freshman_month, freshman_day;
    const char* freshman_runner;
    const char* freshman_team;
};

// The initialisers are positional: their order must match the fields of TrackBookView, and since
// many fields share a type, a swap would still compile.
static TrackBookView track_book(int category)
{
    if (category == 0)
        return {"大学歴代5000mトップ10", "1年生記録5000m", track5000_top10_time, track5000_top10_year,
                track5000_top10_month, track5000_top10_day, track5000_top10_runner, track5000_top10_team,
                track5000_top10_grade, track5000_record_time, track5000_record_year, track5000_record_month,
                track5000_record_day, track5000_record_runner, track5000_record_team};
    if (category == 1)
        return {"大学歴代10000mトップ10", "1年生記録10000m", track10000_top10_time, track10000_top10_year,
                track10000_top10_month, track10000_top10_day, track10000_top10_runner, track10000_top10_team,
                track10000_top10_grade, track10000_record_time, track10000_record_year, track10000_record_month,
                track10000_record_day, track10000_record_runner, track10000_record_team};
    // Reached by every category other than 0 and 1; the only caller passes 0..2, so this is
    // category 2.
    return {"大学歴代ハーフトップ10", "1年生記録ハーフ", half_top10_time, half_top10_year, half_top10_month,
            half_top10_day, half_top10_runner, half_top10_team, half_top10_grade, half_record_time,
            half_record_year, half_record_month, half_record_day, half_record_runner, half_record_team};
}

// "%s(%d)" with a name at 350, a school name at 510 and a date at 650.
static void draw_runner_columns(int y, unsigned name_colour, const char* name_field, int grade,
                                const char* team_field, int year, int month, int day)
{
    // Only the name takes the caller's colour, which lets the clickable lists show it in green;
    // school and date stay grey.
    unsigned grey = colour_grey();
    char g[16], date[64];
    DrawFormatStringToHandle(350, y, name_colour, font_16, "%s(%s)", name_field, grade_text(g, sizeof g, grade, 0, UNIV_GRADES));
    DrawStringToHandle(510, y, team_field, grey, font_16);
    DrawFormatStringToHandle(650, y, grey, font_16, "%s記録", date_text(date, sizeof date, year, month, day));
}

static void draw_track_top10(int category)
{
    // The ten places are stored already in order, so unlike the current lists this page sorts
    // nothing and only walks the book.
    TrackBookView b = track_book(category);
    unsigned grey = colour_grey();
    DrawStringToHandle(300, 60, b.title, grey, font_16);
    for (int i = 0; i < TOP10; ++i) {
        int y = 100 + 30 * i;
        DrawFormatStringToHandle(200, y, grey, font_16, "%2d位", i + 1);
        draw_track_time(250, y, grey, b.time[i]);
        draw_runner_columns(y, grey, b.runner[i], b.grade[i], b.team[i], b.year[i], b.month[i], b.day[i]);
    }
    DrawStringToHandle(300, 500, b.freshman_title, grey, font_16);
    draw_track_time(250, 530, grey, b.freshman_time);
    // The first-year record has no stored grade and passes a fixed 1. Its row at y = 530 lies
    // clear of the top 10, which ends at y = 370.
    draw_runner_columns(530, grey, b.freshman_runner, 1, b.freshman_team, b.freshman_year, b.freshman_month,
                        b.freshman_day);
    DrawStringToHandle(300, 751, "※学年は記録時の学年です。", grey, font_16);
}

void rank_univ_runners(int category, int grade_filter, int* order)
{
    // The filter is ignored outside 3..5, so draw_runner_times can pass the stored filter for
    // every category, including the latest times, which have no grade buttons.
    int filtered = category >= 3 && category <= 5 && grade_filter != 0;
    for (int r = 0; r < UNIV_RUNNERS; ++r) {
        const UniversityRunner& u = university_runners[r];
        // Filtered runners are not removed but get the no-time key. The order therefore always
        // covers all UNIV_RUNNERS indices, and the caller's array must have room for them.
        runner_keys[r] = filtered && u.grade != grade_filter ? NO_TIME_D : ranked_time(univ_time_of(u, category));
    }
    rank_ascending(order, runner_keys, UNIV_RUNNERS);
}

static void draw_runner_times(int category)
{
    static const char* const titles[6] = {"大学現役5000mbestトップ10", "大学現役10000mbestトップ10",
                                          "大学現役ハーフbestトップ10", "大学現役5000m直近トップ10",
                                          "大学現役10000m直近トップ10", "大学現役ハーフ直近トップ10"};
    // Categories 3..5 are the ones whose rows open the player screen, so only they are drawn in
    // green and stored for clicking.
    int listed = category <= 5;
    unsigned grey = colour_grey();
    DrawStringToHandle(300, 60, titles[category - 3], grey, font_16);
    // The ranking is computed anew at each drawing, so a changed filter or a new time shows at the
    // next redraw.
    rank_univ_runners(category, records_univ_grade_filter, runner_order);
    for (int i = 0; i < RECORDS_LISTED; ++i) {
        int r = runner_order[i];
        const UniversityRunner& u = university_runners[r];
        const int* date = univ_date_of(u, category);
        int y = 100 + 30 * i;
        char team[NAME_LEN];
        DrawFormatStringToHandle(200, y, grey, font_16, "%2d位", i + 1);
        // The time is read from the runner, not from the sort key, which may hold the no-time
        // value instead.
        draw_track_time(250, y, grey, univ_time_of(u, category));
        draw_runner_columns(y, listed ? colour_green() : grey, u.name, u.grade, univ_name(u.university, team),
                            date[0], date[1], date[2]);
        // Row i here is the row that test_runner_rows tests at y = 100 + 30 i, so this index must
        // be the runner just drawn.
        if (listed)
            records_listed_runners[i] = r;
    }
    DrawStringToHandle(300, 751, "※学年は今現在の学年です。記録時の学年ではありません。", grey, font_16);
}

// Sorts all runners once instead of once per university. Walking that order from the fastest, the
// first ten met of a university are its ten best, and later ones are skipped. The call overwrites
// runner_order and univ_keys.
void rank_universities_by_best10(int category, int* order, long long* sums)
{
    rank_univ_runners(category, 0, runner_order);
    int counts[NUM_UNIVERSITIES] = {};
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        sums[u] = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[runner_order[i]];
        int u = r.university;
        // The university number is tested before it indexes counts; the order of the three
        // conditions must stay.
        if (u < 0 || u >= NUM_UNIVERSITIES || counts[u] >= 10)
            continue;
        // Adds the same ranked_time value that served as the sort key, so the sums agree with the
        // order in which runners were picked.
        sums[u] += (long long)ranked_time(univ_time_of(r, category));
        ++counts[u];
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        univ_keys[u] = (double)sums[u];
    rank_ascending(order, univ_keys, NUM_UNIVERSITIES);
}

static void draw_averages(int category)
{
    static const char* const titles[6] = {"大学best上位10人平均5千", "大学best上位10人平均1万",
                                          "大学best上位10人平均ハーフ", "大学直近上位10人平均5千",
                                          "大学直近上位10人平均1万", "大学直近上位10人平均ハーフ"};
    unsigned grey = colour_grey();
    long long sums[NUM_UNIVERSITIES];
    DrawStringToHandle(300, 60, titles[category - 14], grey, font_16);
    // order receives the places while sums stays indexed by university, so the rows below read
    // sums[u] and not sums[i].
    rank_universities_by_best10(category, univ_order, sums);
    for (int i = 0; i < NUM_UNIVERSITIES; ++i) {
        int u = univ_order[i];
        // Two columns of 20 places: i = 25 goes to x = 600 and y = 100 + 30 * 5 = 250.
        int x = i < 20 ? 200 : 600;
        int y = 100 + 30 * (i % 20);
        char name[NAME_LEN];
        DrawFormatStringToHandle(x, y, grey, font_16, "%2d位", i + 1);
        DrawStringToHandle(x + 50, y, univ_name(u, name), grey, font_16);
        // The division is done in integers before the conversion: a sum of 8409 shows as 840, not
        // 840.9.
        draw_track_time(x + 180, y, grey, (double)(sums[u] / 10));
    }
}

// The three ekidens as the winners pages list them: October, November, New Year.
static RaceHistory University::*const race_histories[3] = {&University::october_history,
                                                            &University::november_history,
                                                            &University::new_year_history};

// Results are kept per university and not per race, so each row looks through all universities for
// the winner of each ekiden. Row k stands for the edition k times back and reads index k - 1.
static void draw_last_20_winners()
{
    static const char* const titles[3] = {"10月駅伝優勝校", "11月駅伝優勝校", "正月駅伝優勝校"};
    unsigned grey = colour_grey();
    for (int c = 0; c < 3; ++c)
        DrawStringToHandle(180 + 280 * c, 60, titles[c], grey, font_16);
    for (int k = 1; k <= 20; ++k) {
        int y = 100 + 30 * (k - 1);
        for (int c = 0; c < 3; ++c)
            DrawFormatStringToHandle(180 + 280 * c, y, grey, font_16, "%2d回前", k);
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            for (int c = 0; c < 3; ++c) {
                // c picks the history through a member pointer and also the column, so
                // race_histories and titles must stay in the same order.
                const RaceHistory& h = universities[u].*race_histories[c];
                // Places count from 0 in the history, so 0 is the winner and every other value is
                // passed over.
                if (h.place_by_year[k - 1] != 0)
                    continue;
                char name[NAME_LEN];
                DrawStringToHandle(234 + 280 * c, y, univ_name(u, name), grey, font_16);
                draw_team_time(340 + 280 * c, y, grey, h.time_by_year[k - 1]);
            }
    }
}

// The first New Year ekiden is run on January 5 of year 2.
int univ_winners_readable()
{
    // In year 2, January 14 still gives 0 and January 15 gives 1; from February of that year the
    // day no longer matters.
    return current_year >= 3 ||
           (current_year == 2 && (current_month >= 2 || (current_month == 1 && current_day >= 15)));
}

static int draw_all_winners()
{
    unsigned grey = colour_grey();
    int p = records_winners_page;
    DrawFormatStringToHandle(460, 30, grey, font_16, "%d頁目(↑↓でページ変更)", p + 1);
    DrawStringToHandle(250, 60, "10月駅伝優勝校", grey, font_16);
    DrawStringToHandle(530, 60, "11月駅伝優勝校", grey, font_16);
    DrawStringToHandle(794, 60, "正月駅伝優勝校", grey, font_16);
    // The headings are already drawn and nothing has failed, so the empty page counts as complete
    // and returns 1.
    if (!univ_winners_readable())
        return 1;
    // The && stops at the first column whose message pump failed, so no further file is opened.
    // The New Year column shifts by 1 because that race falls in the next calendar year: page 0
    // takes years 1..20 for October and November but 2..21 for New Year. Only the first column
    // prints the year, the others pass -1.
    return draw_winners_column("data/kako/ekiden10/rekidaiyuushou.dat", p, 0, 180, 250, 356) &&
           draw_winners_column("data/kako/ekiden11/rekidaiyuushou.dat", p, 0, -1, 530, 636) &&
           draw_winners_column("data/kako/ekiden01/rekidaiyuushou.dat", p, 1, -1, 794, 900);
}

// Places 1..count of a descending ranking of the universities by value:
// "%2d位" at x, the name at x + 50, the value at x + 170; places 21..40 from
// x + 500. A season count (seasons set) outside season_count_in_range ranks
// last and shows as dashes.
static void draw_ranking(int x, int count, int (*value)(const University&), int seasons = 0)
{
    unsigned grey = colour_grey();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int v = value(universities[u]);
        // The sort is ascending, so values are negated: 5 wins give -5 and come before 3 wins with
        // -3. An out-of-range season count gets 1.0, which lies behind even a count of zero.
        univ_keys[u] = seasons && !season_count_in_range(v) ? 1.0 : -(double)v;
    }
    rank_ascending(univ_order, univ_keys, NUM_UNIVERSITIES);
    for (int i = 0; i < count; ++i) {
        int u = univ_order[i];
        // The second column is used only when count exceeds 20, as in the fame ranking.
        int cx = x + (i < 20 ? 0 : 500);
        int y = 100 + 30 * (i % 20);
        char name[NAME_LEN];
        DrawFormatStringToHandle(cx, y, grey, font_16, "%2d位", i + 1);
        DrawStringToHandle(cx + 50, y, univ_name(u, name), grey, font_16);
        int v = value(universities[u]);
        char text[16];
        // Season counts and plain numbers are formatted by different functions; the flag must
        // match the one used for the keys above, or a count ranked last could show as a normal
        // number.
        DrawStringToHandle(cx + 170, y, seasons ? season_count_text(text, sizeof text, v, 0) : number_text(text, sizeof text, v, v, v, 0),
                           grey, font_16);
    }
}

// These small readers exist to be passed to draw_ranking, which calls them once for the key and
// again for the drawn value.
static int fame_of(const University& u) { return u.fame; }
// ekiden_summary rows: New Year 0, October 1, November 2.
static int october_wins(const University& u) { return u.ekiden_summary[1][SUMMARY_WINS]; }
static int november_wins(const University& u) { return u.ekiden_summary[2][SUMMARY_WINS]; }
static int new_year_wins(const University& u) { return u.ekiden_summary[0][SUMMARY_WINS]; }
static int october_entries(const University& u) { return u.ekiden_summary[1][SUMMARY_APPEARANCES]; }
static int november_entries(const University& u) { return u.ekiden_summary[2][SUMMARY_APPEARANCES]; }
static int new_year_entries(const University& u) { return u.ekiden_summary[0][SUMMARY_APPEARANCES]; }

int draw_univ_records_category(int category)
{
    unsigned grey = colour_grey();
    RecordBookView book;
    switch (category) {
    case 0: case 1: case 2:
        draw_track_top10(category);
        break;
    case 3: case 4: case 5: case 6: case 7: case 8:
        draw_runner_times(category);
        break;
    case 11: case 12: case 13:
        // Turns the category into the race code: 11 becomes 10, 12 becomes 11 and 13 becomes 1.
        // The book must be filled before it is drawn on the next line.
        univ_record_book(category == 11 ? 10 : category == 12 ? 11 : 1, &book);
        draw_ekiden_record_book(book, "%s年", "%s年に記録");
        break;
    case 14: case 15: case 16: case 17: case 18: case 19:
        draw_averages(category);
        break;
    case 20:
        draw_last_20_winners();
        break;
    case 21:
        // The only category that reads files and so the only one that can return 0; all others
        // fall through to the 1 at the end.
        return draw_all_winners();
    case 22:
        DrawStringToHandle(250, 60, "名声ランキング", grey, font_16);
        draw_ranking(180, NUM_UNIVERSITIES, fame_of);
        break;
    case 23: case 24: {
        int wins = category == 23;
        DrawStringToHandle(490, 60, wins ? "優勝回数ランキング" : "出場回数ランキング", grey, font_16);
        DrawStringToHandle(180, 80, "10月駅伝", grey, font_16);
        DrawStringToHandle(490, 80, "11月駅伝", grey, font_16);
        DrawStringToHandle(800, 80, "正月駅伝", grey, font_16);
        // Three rankings stand 310 apart, so each is limited to 20 places: place 21 would start at
        // x + 500 and run into the neighbouring columns.
        draw_ranking(180, 20, wins ? october_wins : october_entries, 1);
        draw_ranking(490, 20, wins ? november_wins : november_entries, 1);
        draw_ranking(800, 20, wins ? new_year_wins : new_year_entries, 1);
        break;
    }
    // Categories 9 and 10 have no page; they leave the area below the frame empty and still return
    // 1, so the frame is flipped.
    default:
        break;
    }
    return 1;
}
