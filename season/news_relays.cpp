// The news of the relays on the day after each: the university ekidens and
// the New Year qualifier from the live tables and the race snapshot, the
// high-school relays from the live histories and their summary and overview
// files. A file that cannot be read leaves its rows out (or, for a snapshot,
// shows the loader's message); the news screen never ends the game over it.
#include <cstdio>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "entry/hs_lineups.h"
#include "hs_archive/hs_archive.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "records/previous_races.h"
#include "season/news_screen.h"
#include "season/rank_sort.h"

// The text colour of the news rows. It is a function rather than a constant because DxLib's
// GetColor gives a value fit for the current screen mode, so it is asked at draw time.
static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static unsigned line_grey()
{
    return GetColor(100, 100, 100);
}

// A runner's entry of a per-grade array; `none` for a grade outside 1..4.
static int univ_at_grade(const UniversityRunner& r, const int (&a)[UNIV_GRADES], int none = -1)
{
    return r.grade >= 1 && r.grade <= UNIV_GRADES ? a[r.grade - 1] : none;
}

// The time counterpart of univ_at_grade: a grade outside 1..4 gives NO_TIME_D instead of reading
// past the array.
static double univ_time_at_grade(const UniversityRunner& r, const double (&a)[UNIV_GRADES])
{
    return r.grade >= 1 && r.grade <= UNIV_GRADES ? a[r.grade - 1] : NO_TIME_D;
}

// Index 0 is the latest edition. Places count from 0, so 0 is the winner and the printed place is
// one higher; a negative place is treated as not having taken part.
static int latest_place(const RaceHistory& h)
{
    return h.place_by_year[0];
}

// ---- university relays -----------------------------------------------------------

struct UnivRelayNews {
    // 10, 11 or 1. Besides finding the row, it selects the snapshot file, the page variable and
    // the special headlines.
    int race_code;
    // A pointer to member, so the same drawing code reads whichever race's history the row names.
    RaceHistory University::*history;
    int weather_month;
    int rows;
    // How many legs the prize column goes through, starting from leg index 0.
    int prize_legs;
    // Leg numbers and leg places are stored per grade and count from 0; the drawing code adds 1 to
    // the leg for display.
    int (UniversityRunner::*leg)[UNIV_GRADES];
    int (UniversityRunner::*place)[UNIV_GRADES];
    double (UniversityRunner::*time)[UNIV_GRADES];
    const char* seed_note;   // null: none
    // Falls between the last seeded row and the next. Rows start at 150 and are 24 apart, so with
    // eight seeded the ninth row is at 342 and the line at 338; with ten, the eleventh is at 390
    // and the line at 386.
    int seed_line_y;
    // Takes the name and then the streak count, while plain_headline takes the name alone. A
    // changed text must keep these format arguments in order.
    const char* streak_headline;
    const char* plain_headline;
};

// draw_relay_news picks these rows by index: 0 for October, 1 for November, 2 for New Year.
// Reordering them would put the wrong race on a date.
static const UnivRelayNews univ_relay_news[3] = {
    {10, &University::october_history, 10, 10, 6, &UniversityRunner::october_leg, &UniversityRunner::october_leg_place,
     &UniversityRunner::october_leg_time, nullptr, 0, "10月駅伝は%s %d連覇達成！！", "10月駅伝は%s"},
    {11, &University::november_history, 11, 15, 8, &UniversityRunner::november_leg,
     &UniversityRunner::november_leg_place, &UniversityRunner::november_leg_time,
     "上位8チームには来年のシード権が与えられました。", 338, "11月駅伝は%s %d連覇達成！！", "11月駅伝は%s"},
    {1, &University::new_year_history, 1, 20, 10, &UniversityRunner::new_year_leg, &UniversityRunner::new_year_leg_place,
     &UniversityRunner::new_year_leg_time, "上位10チームには来年のシード権と10月駅伝の出場権が与えられました。", 386,
     "正月駅伝は%s %d連覇達成！！", "正月駅伝は%s"},
};

static const UnivRelayNews* univ_news_of(int race_code)
{
    for (const UnivRelayNews& r : univ_relay_news)
        if (r.race_code == race_code)
            return &r;
    return nullptr;
}

// Finds who holds a place by a linear scan of the latest edition. If two universities share the
// place, the lower index is returned; -1 means nobody holds it.
static int first_university_at(RaceHistory University::*history, int place)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (latest_place(universities[u].*history) == place)
            return u;
    return -1;
}

// Draws one headline, the rarest achievement first: three titles, then the October and November
// pair, then a run of titles, then the plain win. A November winner who also won October gets the
// pair headline even when a streak is running.
static void draw_univ_headline(const UnivRelayNews& race)
{
    // Without a winner in the live history there is no name to print, so the headline is left out.
    const int w = first_university_at(race.history, 0);
    if (w < 0)
        return;
    const University& uni = universities[w];
    if (race.race_code == 1 && latest_place(uni.october_history) == 0 && latest_place(uni.november_history) == 0) {
        DrawFormatStringToHandle(0, 60, grey(), font_40, "正月駅伝も%s　今年度駅伝3冠達成！！！！", uni.name);
        return;
    }
    if (race.race_code == 11 && latest_place(uni.october_history) == 0) {
        DrawFormatStringToHandle(50, 60, grey(), font_40, "11月駅伝も%s　10月駅伝との2冠達成！！", uni.name);
        return;
    }
    // The count includes the edition just run, so a first title gives 1 and the plain text, and 2
    // is the first value announced as a streak.
    const int streak = count_title_streak(&(uni.*race.history));
    if (streak >= 2)
        DrawFormatStringToHandle(200, 60, grey(), font_40, race.streak_headline, uni.name, streak);
    else
        DrawFormatStringToHandle(300, 60, grey(), font_40, race.plain_headline, uni.name);
}

// Rows of the final order from the live history, with fame and the record
// mark (fame 1) or plain (fame 0).
static void draw_univ_final_order(const UnivRelayNews& race, int with_fame)
{
    // The row's height comes from the place, not from a running count, so a place nobody holds
    // leaves a gap and the seed line still falls at the right place.
    for (int p = 0; p < race.rows; ++p) {
        const int u = first_university_at(race.history, p);
        if (u < 0)
            continue;
        int h, m, s;
        split_race_time((universities[u].*race.history).time_by_year[0], &h, &m, &s);
        const int y = 150 + 24 * p;
        // In the fame variant the record mark can only appear on the winner's row. Both of its
        // formats take the same arguments, so the choice changes the text alone.
        if (!with_fame)
            DrawFormatStringToHandle(2, y, grey(), font_16, "%2d位 %s %2d時間%02d分%02d秒", p + 1, universities[u].name,
                                     h, m, s);
        else
            DrawFormatStringToHandle(2, y, grey(), font_16,
                                     p == 0 && course_record_broken == 1
                                         ? "%2d位　%s　%2d時間%02d分%02d秒 +%d名声 ※大会新"
                                         : "%2d位　%s　%2d時間%02d分%02d秒 +%d名声",
                                     p + 1, universities[u].name, h, m, s, fame_points_by_place[p]);
    }
}

static void draw_univ_leg_prizes(const UnivRelayNews& race)
{
    DrawStringToHandle(600, 130, "区間賞", grey(), font_16);
    // For each leg, takes the first runner whose leg at his present grade is this one and whose
    // place there is 0. A grade outside 1..4 yields -1 for both and never matches. The break keeps
    // a leg to one line when several runners share first place.
    for (int l = 0; l < race.prize_legs; ++l)
        for (int j = 0; j < UNIV_RUNNERS; ++j) {
            const UniversityRunner& r = university_runners[j];
            if (univ_at_grade(r, r.*race.leg) != l || univ_at_grade(r, r.*race.place) != 0)
                continue;
            // Leg times are shown in minutes without an hour part: 3725.8 seconds is cut to 3725
            // and printed as 62 minutes 05 seconds.
            const int t = trunc_to_int(univ_time_at_grade(r, r.*race.time));
            // The fame shown is entry 7 of the place table for each leg, the same entry the final
            // order prints beside eighth place.
            DrawFormatStringToHandle(500, 150 + 24 * l, grey(), font_16,
                                     leg_record_broken[l] == 1 ? "%2d区　%s(%d)%s　%02d分%02d秒 +%d名声 ※区間新"
                                                               : "%2d区　%s(%d)%s　%02d分%02d秒 +%d名声",
                                     l + 1, r.name, r.grade, university_name(r.university), t / 60, t % 60,
                                     fame_points_by_place[7]);
            break;
        }
}

// The New Year halves: legs [from, to) summed from the live step times over
// the loaded course, ranked independently of the final order.
static void draw_new_year_half(int x, const char* heading, int from, int to)
{
    DrawStringToHandle(x, 130, heading, grey(), font_16);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const University& uni = universities[u];
        double t = 0.0;
        for (int l = from; l < to; ++l) {
            // The course length is held within 0..MAX_LEG_STEPS before it bounds the loop, so a
            // bad length cannot drive the step index past that limit.
            int steps = course_leg_length[l];
            steps = steps < 0 ? 0 : steps > MAX_LEG_STEPS ? MAX_LEG_STEPS : steps;
            for (int s = 0; s < steps; ++s)
                t += uni.step_team_time[l][s];
        }
        // Universities with no place in the latest edition get a key just above 1000 hours, which
        // sorts them behind real times. Without it their sum could be 0 and they would lead the
        // table.
        university_order_keys[u] = latest_place(uni.new_year_history) >= 0 ? t : 3600001.0;
    }
    // The keys and the order are shared global scratch tables, overwritten by each call. The rows
    // below must therefore be drawn before the second half is computed.
    rank_ascending(university_order, university_order_keys, NUM_UNIVERSITIES);
    for (int p = 0; p < 20; ++p) {
        const int u = university_order[p];
        int h, m, s;
        split_race_time(university_order_keys[u], &h, &m, &s);
        DrawFormatStringToHandle(x, 150 + 24 * p, grey(), font_16, "%2d位 %s %2d時間%02d分%02d秒", p + 1,
                                 universities[u].name, h, m, s);
    }
}

void draw_news_team_result_summary(int race_code)
{
    const UnivSnapshotFile* file = univ_snapshot_file(race_code);
    // Only the three relays of univ_relay_news are accepted; another race code draws nothing, even
    // if a snapshot file exists for it.
    if (!file || !univ_news_of(race_code))
        return;
    // The page takes the reader's status itself: a file that cannot be
    // loaded shows its message and the game goes on.
    const SnapshotStatus status = read_univ_snapshot(*file);
    if (status != SNAPSHOT_LOADED) {
        DrawStringToHandle(300, 170, univ_snapshot_message(*file, status), grey(), font_16);
        return;
    }
    // Reached only after a successful load, since the summary is to show the race just read.
    // draw_univ_relay_news has by then checked that player_university is in range.
    draw_univ_team_ekiden_summary(player_university, race_code, 170);
}

static void draw_univ_relay_news(const UnivRelayNews& race)
{
    // New Year has three pages and its own page variable; the other two relays share result_page
    // with two pages. own_page is the last page in each case.
    const int page = race.race_code == 1 ? new_year_summary_page : result_page;
    const int own_page = race.race_code == 1 ? 2 : 1;
    // A nonzero result means the window went away during the log scan, so nothing more is drawn.
    if (draw_race_day_weather(current_year, race.weather_month, 5) != 0)
        return;
    // The headline stands over the overview and, for New Year, over the halves. The page of the
    // player's university has none.
    if (page == 0 || (race.race_code == 1 && page == 1))
        draw_univ_headline(race);
    if (page == 0) {
        if (race.seed_note) {
            DrawStringToHandle(2, 650, race.seed_note, grey(), font_16);
            DrawLine(0, race.seed_line_y, 400, race.seed_line_y, line_grey(), 1);
        }
        draw_univ_final_order(race, 1);
        draw_univ_leg_prizes(race);
    } else if (page == 1 && race.race_code == 1) {
        // The order is drawn without fame, which keeps the rows short enough to leave room for the
        // two columns at 370 and 700.
        draw_univ_final_order(race, 0);
        draw_new_year_half(370, "前半区間(1～5区)成績", 0, 5);
        draw_new_year_half(700, "後半区間(6～10区)成績", 5, 10);
    } else if (page == own_page && player_university >= 0 && player_university < NUM_UNIVERSITIES &&
               latest_place(universities[player_university].*race.history) != -1) {
        // Drawn only if the player's university has a place in the latest edition. Otherwise the
        // page keeps just the weather and the key hint.
        draw_news_team_result_summary(race.race_code);
    }
    if (race.race_code == 1)
        DrawStringToHandle(2, 668, "↑↓で区間賞も含めた概要表示と前後半別成績と自分の学校の成績表示の切替", grey(),
                           font_16);
    else
        DrawStringToHandle(100, 668, "↑↓で全体表示とあなたの大学の結果表示を切替", grey(), font_16);
}

// October 25: the ten who go to the New Year ekiden, the rest of the field,
// and the player's runners in the whole field's order.
static void draw_new_year_qualifier_news()
{
    if (draw_race_day_weather(current_year, 10, 15) != 0)
        return;
    if (result_page == 0) {
        DrawStringToHandle(200, 60, "正月駅伝予選会突破10校決定！！", grey(), font_40);
        // The first ten places fill the left column and the next twenty the right one, which
        // starts again at the top: place index 10 is at height 150 and index 29 at 150 + 24 * 19 =
        // 606.
        for (int p = 0; p < 30; ++p) {
            const int u = first_university_at(&University::new_year_qualifier_history, p);
            if (u < 0)
                continue;
            int h, m, s;
            split_race_time(universities[u].new_year_qualifier_history.time_by_year[0], &h, &m, &s);
            const int y = 150 + 24 * (p < 10 ? p : p - 10);
            if (p < 10)
                DrawFormatStringToHandle(10, y, grey(), font_16, "通過 %2d位　%s", p + 1, universities[u].name);
            else
                DrawFormatStringToHandle(510, y, grey(), font_16, "%2d位　%s", p + 1, universities[u].name);
            DrawFormatStringToHandle(p < 10 ? 260 : 720, y, grey(), font_16, "%2d時間%02d分%02d秒", h, m, s);
        }
    } else {
        // Static so that arrays for the whole field do not lie on the stack. Both are refilled at
        // each draw, so nothing carries over.
        static double keys[UNIV_RUNNERS];
        static int order[UNIV_RUNNERS];
        for (int j = 0; j < UNIV_RUNNERS; ++j) {
            const UniversityRunner& r = university_runners[j];
            // Only runners whose entry at their present grade is 0 bring a time into the ranking.
            // The places printed below rely on NO_TIME_D sorting behind real times.
            keys[j] = univ_at_grade(r, r.new_year_qualifier_entry) == 0
                          ? univ_time_at_grade(r, r.new_year_qualifier_time)
                          : NO_TIME_D;
        }
        // The whole field is ranked before the player's runners are picked out, so k + 1 is a
        // place among all runners and not within the team.
        rank_ascending(order, keys, UNIV_RUNNERS);
        DrawFormatStringToHandle(510, 50, grey(), font_16, "あなたの大学　%sの選手の結果",
                                 university_name(player_university));
        int n = 0;
        for (int k = 0; k < UNIV_RUNNERS && n < 12; ++k) {
            const UniversityRunner& r = university_runners[order[k]];
            if (r.university != player_university || univ_at_grade(r, r.new_year_qualifier_entry) != 0)
                continue;
            // n counts printed rows, not places, so the list has no gaps. Twelve rows at most run
            // from height 80 to 344.
            const int y = 80 + 24 * n++;
            const int t = trunc_to_int(keys[order[k]]);
            DrawFormatStringToHandle(510, y, grey(), font_16, "%4d位", k + 1);
            DrawFormatStringToHandle(580, y, grey(), font_16, "%s(%d)", r.name, r.grade);
            DrawFormatStringToHandle(710, y, grey(), font_16, "%02d分%02d秒", t / 60, t % 60);
            // The mark appears when the runner's best half marathon carries this race's own date,
            // October 15 of the current year, meaning the best was set here.
            if (r.best_half_date[0] == current_year && r.best_half_date[1] == 10 && r.best_half_date[2] == 15)
                DrawStringToHandle(790, y, "※PB", grey(), font_16);
        }
    }
    DrawStringToHandle(100, 668, "↑↓で全体表示とあなたの大学の結果表示を切替", grey(), font_16);
}

// ---- high-school relays -----------------------------------------------------------

struct HsRelayNews {
    int relay;   // HsRelay: index of hs_races
    RaceHistory HighSchool::*history;
    // The offset is added to the current year. The national ekiden is run on December 25 and
    // reported on January 5, so its weather lies in the previous year, hence -1.
    int weather_year_offset, weather_month, weather_day;
    // The prefecture and regional titles take the year, the area name and the school; the other
    // two take the year and the school. draw_hs_own_result passes its arguments to match, so both
    // must change together.
    const char* summary_title;
    int summary_legs;
    const char* fame_note;
    const char* fame_note2;   // null: none
    int hint_y;
    // the national and spring ekidens
    const char* streak_headline;
    int streak_x;
    const char* plain_headline;
    int plain_x;
    // Used only by the overview of the national and spring ekidens; the first two rows leave it
    // and the headlines empty because they have their own front pages.
    int prize_legs;
};

// By HsRelay.
static const HsRelayNews hs_relay_news[4] = {
    {HS_PREFECTURE_QUALIFIER, &HighSchool::prefecture_history, 0, 10, 25, "%s年高校駅伝%s予選  %s 結果概要", 7,
     "※各予選1位は100名声、2位50名声、3位30名声、4位22名声、5位19名声、6位16名声、7位13名声、8位10名声を獲得",
     "　さらに上位1/10までの順位だと10名声…10/10だと1名声を獲得、ただし最下位の方の端数の順位の学校は0名声", 688,
     nullptr, 0, nullptr, 0, 0},
    {HS_REGIONAL_MEET, &HighSchool::regional_history, 0, 11, 25, "%s年高校駅伝%s地区大会  %s 結果概要", 7,
     "※各地区1位は100名声、2位50名声、3位30名声を獲得", nullptr, 668, nullptr, 0, nullptr, 0, 0},
    {HS_NATIONAL_EKIDEN, &HighSchool::national_history, -1, 12, 25, "%s年全国高校駅伝  %s 結果概要", 7,
     "※1位は1000名声、2位700、3位600、4位500、5位400、6位300、7位200、8位100、9位以下は50～10名声を獲得", nullptr,
     668, "全国高校駅伝は%s %d連覇達成！！", 200, "全国高校駅伝は%s", 300, 7},
    {HS_SPRING_EKIDEN, &HighSchool::spring_history, 0, 3, 15, "%s年春の高校居間駅伝  %s 結果概要", 6,
     "※1位は100名声、2位70、3位60、4位50、5位40、6位30、7位20、8位10名声を獲得", nullptr, 668,
     "春の高校居間駅伝は%s %d連覇達成！！", 100, "春の高校居間駅伝は%s", 200, 6},
};

// The high-school twin of first_university_at: the lowest index wins a shared place, and -1 means
// nobody holds it.
static int first_school_at(RaceHistory HighSchool::*history, int place)
{
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k)
        if (latest_place(high_schools[k].*history) == place)
            return k;
    return -1;
}

static void draw_time_at(int x, int y, double seconds)
{
    int h, m, s;
    split_race_time(seconds, &h, &m, &s);
    DrawFormatStringToHandle(x, y, grey(), font_16, "%2d時間%02d分%02d秒", h, m, s);
}

static void draw_prefecture_winners()
{
    DrawStringToHandle(200, 60, "高校駅伝都道府県予選突破47校決定！！", grey(), font_40);
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k) {
        const HighSchool& hs = high_schools[k];
        const int p = hs.prefecture;
        // Only first places of the latest qualifier are listed. The range test matters because the
        // prefecture number sets the position on the screen.
        if (latest_place(hs.prefecture_history) != 0 || p < 0 || p >= NUM_PREFECTURES)
            continue;
        // Twenty prefectures fill a column, and each keeps its fixed cell whatever the order of
        // the schools. Prefecture index 25 goes to the second column at 360, height 150 + 24 * 5 =
        // 270.
        const int x = p < 20 ? 10 : p < 40 ? 360 : 710;
        const int y = 150 + 24 * (p < 20 ? p : p < 40 ? p - 20 : p - 40);
        DrawStringToHandle(x, y, hs.name, grey(), font_16);
        draw_time_at(x + 120, y, hs.prefecture_history.time_by_year[0]);
    }
}

// Goes from school to prefecture to region and checks both numbers, so callers may index regions
// with any result that is not -1.
static int region_of_school(int school)
{
    const int p = high_schools[school].prefecture;
    if (p < 0 || p >= NUM_PREFECTURES)
        return -1;
    const int r = prefectures[p].region;
    return r >= 0 && r < NUM_REGIONS ? r : -1;
}

static void draw_regional_berths()
{
    DrawStringToHandle(200, 60, "高校駅伝地区大会選考出場11校決定！！", grey(), font_40);
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k) {
        const int r = region_of_school(k);
        // Selected by the berth flag and not by place, so the time shown is that school's own
        // regional time, whatever its place was.
        if (high_schools[k].berth_via_regional != 1 || r < 0)
            continue;
        const int y = 150 + 24 * r;
        DrawFormatStringToHandle(10, y, grey(), font_16, "%s地区", regions[r].name);
        DrawStringToHandle(110, y, high_schools[k].name, grey(), font_16);
        draw_time_at(230, y, high_schools[k].regional_history.time_by_year[0]);
    }
}

static void draw_hs_ekiden_overview(const HsRelayNews& news)
{
    // The headline needs only the live history, so it appears even when the overview file below
    // cannot be used.
    const int w = first_school_at(news.history, 0);
    if (w >= 0) {
        const int streak = count_title_streak(&(high_schools[w].*news.history));
        if (streak >= 2)
            DrawFormatStringToHandle(news.streak_x, 60, grey(), font_40, news.streak_headline, high_schools[w].name,
                                     streak);
        else
            DrawFormatStringToHandle(news.plain_x, 60, grey(), font_40, news.plain_headline, high_schools[w].name);
    }
    // Only a whole file of the race just reported is shown: without one the
    // tables would show another race's rows.
    const HsRaceDesc& race = hs_races[news.relay];
    const HsEdition due = hs_edition_due(race, -1);
    int year = 0;
    const int read = read_race_overview(race.overview_file, due, &year);
    // A file of another edition is explained by a text; any other failure leaves the space under
    // the headline empty.
    if (read == HS_FILE_OTHER_EDITION)
        DrawStringToHandle(2, 150, hs_missing_edition_text(race, due), grey(), font_16);
    if (read != HS_FILE_READ)
        return;
    draw_overview_rows(nullptr, 0, news.prize_legs, grey());
}

static void draw_hs_own_result(const HsRelayNews& news)
{
    const int k = player_high_school;
    if (k < 0 || k >= NUM_HIGH_SCHOOLS)
        return;
    const HsRaceDesc& race = hs_races[news.relay];
    const int r = region_of_school(k);
    const int p = high_schools[k].prefecture;
    // The regional meet's edition is looked up by region, the other races' by the school's
    // prefecture.
    const HsEdition due = hs_edition_due(race, news.relay == HS_REGIONAL_MEET ? r : p);
    char path[128];
    // summary_file is itself a format that takes the school number, which gives each school its
    // own file.
    std::snprintf(path, sizeof path, race.summary_file, k);
    int year = 0;
    const int read = read_school_race_summary(path, k, due, &year);
    if (read == HS_FILE_OTHER_EDITION)
        DrawStringToHandle(300, 160, hs_missing_edition_text(race, due), grey(), font_16);
    if (read != HS_FILE_READ)
        return;  // no summary rather than another race's
    char title[200], y[16];
    // The title carries the year handed back by the reader, not current_year, so it agrees with
    // the file shown.
    year_text(y, sizeof y, year);
    if (news.relay == HS_PREFECTURE_QUALIFIER)
        std::snprintf(title, sizeof title, news.summary_title, y,
                      p >= 0 && p < NUM_PREFECTURES ? prefectures[p].name : "", high_schools[k].name);
    else if (news.relay == HS_REGIONAL_MEET)
        std::snprintf(title, sizeof title, news.summary_title, y, r >= 0 ? regions[r].name : "",
                      high_schools[k].name);
    else
        std::snprintf(title, sizeof title, news.summary_title, y, high_schools[k].name);
    DrawStringToHandle(300, 160, title, grey(), font_16);
    // Draws what read_school_race_summary has just loaded, so it must stay after the checks on
    // that read.
    draw_school_summary(k, news.summary_legs, 300, 180);
}

static void draw_hs_relay_news(const HsRelayNews& news)
{
    // The same early end as for the university relays: the notes below are skipped too when the
    // game is closing.
    if (draw_race_day_weather(current_year + news.weather_year_offset, news.weather_month, news.weather_day) != 0)
        return;
    if (result_page == 0) {
        if (news.relay == HS_PREFECTURE_QUALIFIER)
            draw_prefecture_winners();
        else if (news.relay == HS_REGIONAL_MEET)
            draw_regional_berths();
        else
            draw_hs_ekiden_overview(news);
    } else if (news.relay == HS_PREFECTURE_QUALIFIER || (player_high_school >= 0 && player_high_school < NUM_HIGH_SCHOOLS &&
                                   latest_place(high_schools[player_high_school].*news.history) != -1)) {
        // The prefecture qualifier comes here without a test of the latest place, while the other
        // races need one. That is why draw_hs_own_result checks the school's range itself.
        draw_hs_own_result(news);
    }
    DrawStringToHandle(0, 648, news.fame_note, grey(), font_16);
    if (news.fame_note2)
        DrawStringToHandle(0, 668, news.fame_note2, grey(), font_16);
    // The hint goes below the fame notes: at 688 when a second note takes 668, otherwise at 668
    // itself.
    DrawStringToHandle(100, news.hint_y, "↑↓で全体表示とあなたの高校の結果表示を切替", grey(), font_16);
}

// ---- the dates ----------------------------------------------------------------------

int draw_relay_news()
{
    // Each date is the news day of one race, ten days or so after it was run, and must also be
    // listed in news_page_count, or the arrow keys would not turn its pages.
    const int m = current_month, d = current_day;
    if (m == 10 && d == 15)
        draw_univ_relay_news(univ_relay_news[0]);
    else if (m == 11 && d == 15)
        draw_univ_relay_news(univ_relay_news[1]);
    else if (m == 1 && d == 15)
        draw_univ_relay_news(univ_relay_news[2]);
    else if (m == 10 && d == 25)
        draw_new_year_qualifier_news();
    else if (m == 11 && d == 5)
        draw_hs_relay_news(hs_relay_news[HS_PREFECTURE_QUALIFIER]);
    else if (m == 12 && d == 5)
        draw_hs_relay_news(hs_relay_news[HS_REGIONAL_MEET]);
    else if (m == 1 && d == 5)
        draw_hs_relay_news(hs_relay_news[HS_NATIONAL_EKIDEN]);
    else if (m == 3 && d == 25)
        draw_hs_relay_news(hs_relay_news[HS_SPRING_EKIDEN]);
    else
        return 0;
    // Says that the date belongs to a relay, not that the drawing was finished. The caller has to
    // look at game_mode to learn whether it was cut short.
    return 1;
}
