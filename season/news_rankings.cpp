// The rankings of the news screen: the freshmen of April 5 (everyone and the
// player's two schools) and, from January 25 to March 15, the university
// runners of grades 1 to 3 by one attribute a date.
#include "core/game_values.h"
#include "platform/platform.h"
#include "season/news_screen.h"
#include "season/rank_sort.h"

// The origin high school of a university runner, or nullptr when unknown.
static const char* origin_school_name(int runner)
{
    int school = university_runner_hs_careers[runner].school;
    // The school index is checked before it is used, since a runner may have no known school;
    // callers must handle the nullptr.
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return nullptr;
    return high_schools[school].name;
}

// Fills the sort arrays that both freshman pages read. The ids are in rank order, while the keys
// stay indexed by runner, so the time at rank k is keys[ids[k]].
static void rank_freshmen()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        // Runners of other grades get NO_TIME_D so that the ascending sort leaves the first-years
        // in front, fastest first.
        university_sort_keys[i] = r.grade == 1 ? (double)r.entry_5000 : NO_TIME_D;
    }
    rank_ascending(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& r = high_school_runners[i];
        hs_sort_keys[i] = r.grade == 1 ? r.entry_1500 : NO_TIME_D;
    }
    rank_ascending(hs_sort_ids, hs_sort_keys, HS_RUNNERS);
}

// Minutes and seconds of a time cut to whole seconds.
static void draw_minutes_seconds(int x, int y, double seconds, unsigned color)
{
    int h, m, s;
    split_race_time(seconds, &h, &m, &s);
    // Hours are folded into the minutes: 3725 seconds split into 1, 2 and 5 and are shown as
    // 62分05秒.
    DrawFormatStringToHandle(x, y, color, font_16, "%2d分%02d秒", h * 60 + m, s);
}

static void draw_freshmen_everyone(unsigned grey)
{
    DrawStringToHandle(600, 60, "大学新入生5000ｍランキング", grey, font_16);
    // The ten rows have no grade test of their own; they rely on rank_freshmen having put the
    // first-years at the front.
    for (int k = 0; k < 10; ++k) {
        int i = university_sort_ids[k];
        const UniversityRunner& r = university_runners[i];
        int y = 100 + 24 * k;
        DrawFormatStringToHandle(480, y, grey, font_16, "%2d位", k + 1);
        draw_minutes_seconds(530, y, university_sort_keys[i], grey);
        DrawStringToHandle(630, y, r.name, grey, font_16);
        const char* origin = origin_school_name(i);
        // The origin school may be unknown, and a null pointer must not reach %s, so that case has
        // its own format.
        if (origin)
            DrawFormatStringToHandle(780, y, grey, font_16, "%s→%s", origin, university_name(r.university));
        else
            DrawFormatStringToHandle(780, y, grey, font_16, "出身高校不明→%s", university_name(r.university));
    }
    DrawStringToHandle(50, 60, "高校新入生1500ｍランキング", grey, font_16);
    for (int k = 0; k < 10; ++k) {
        int i = hs_sort_ids[k];
        const HighSchoolRunner& r = high_school_runners[i];
        int y = 100 + 24 * k;
        DrawFormatStringToHandle(10, y, grey, font_16, "%2d位", k + 1);
        draw_minutes_seconds(60, y, hs_sort_keys[i], grey);
        DrawStringToHandle(160, y, r.name, grey, font_16);
        DrawStringToHandle(310, y, high_school_name(r.school), grey, font_16);
    }
}

// Shows the player's own first-years without place numbers. They keep the order of the overall
// ranking, because the whole ranked list is walked and filtered.
static void draw_freshmen_own_schools(unsigned grey)
{
    DrawFormatStringToHandle(600, 60, grey, font_16, "%s大学新入生", university_name(player_university));
    int row = 0;
    for (int k = 0; k < UNIV_RUNNERS; ++k) {
        int i = university_sort_ids[k];
        const UniversityRunner& r = university_runners[i];
        if (r.grade != 1 || r.university != player_university)
            continue;
        // row moves on only for a runner who is drawn, so the list has no gaps however far apart
        // the runners stand in the ranking.
        int y = 100 + 24 * row++;
        draw_minutes_seconds(530, y, university_sort_keys[i], grey);
        DrawStringToHandle(630, y, r.name, grey, font_16);
        const char* origin = origin_school_name(i);
        DrawStringToHandle(780, y, origin ? origin : "出身高校不明", grey, font_16);
    }
    DrawFormatStringToHandle(50, 60, grey, font_16, "%s高校新入生", high_school_name(player_high_school));
    // The high school list starts again from the top of its own column.
    row = 0;
    for (int k = 0; k < HS_RUNNERS; ++k) {
        int i = hs_sort_ids[k];
        const HighSchoolRunner& r = high_school_runners[i];
        if (r.grade != 1 || r.school != player_high_school)
            continue;
        int y = 100 + 24 * row++;
        draw_minutes_seconds(60, y, hs_sort_keys[i], grey);
        DrawStringToHandle(160, y, r.name, grey, font_16);
    }
}

void draw_freshman_rankings()
{
    unsigned grey = GetColor(200, 200, 200);
    // Ranking comes first because both pages read the sort arrays, which draw_attribute_ranking
    // also overwrites with its own keys.
    rank_freshmen();
    // Page 1 is the player's schools; any other value shows everyone.
    if (result_page == 1)
        draw_freshmen_own_schools(grey);
    else
        draw_freshmen_everyone(grey);
    // A box one pixel wide serves as the divider between the high school half on the left and the
    // university half on the right.
    DrawBox(464, 60, 465, 330, GetColor(100, 100, 100), TRUE);
    DrawStringToHandle(100, 650, "↑↓で全体表示とあなたの学校の結果表示を切替", grey, font_16);
    DrawStringToHandle(400, 600, "今年も楽しみな新入生が入ってきました。", grey, font_16);
}

// ---- rankings of third-years and below ---------------------------------------

enum Attribute { ATTR_WILLPOWER, ATTR_CHARISMA, ATTR_WIND, ATTR_HEAT, ATTR_COLD, ATTR_SOLO };

// One ranking with the date it appears on. highest_first is 1 where a high value earns a place on
// the list and 0 where a low one does.
struct AttributeRanking {
    int month, day;
    int attribute;
    int highest_first;
    const char* lines[4];  // nullptr = no such line
};

// Wind, heat and cold list the runners who cope worst, so they rank the lowest tolerance first;
// the other three rank the highest value first. Dates must be unique, since the lookup keeps the
// last match.
static const AttributeRanking attribute_rankings[] = {
    {1, 25, ATTR_WILLPOWER, 1,
     {"関係者に聞いてわかった3年生以下ランキングが始まります。初回は気の強い選手たちです。",
      "集団走のペースが遅く感じた場合抜け出そうとしたり、逆にペースが速くても何とか踏みとどまったり、",
      "目標順位を下回った位置で走っていると無理に前半から飛ばそうとしたりします。",
      "集団走の場面ではプラスに働きますが、目標を下回った位置での単独走ではマイナスに働きます。"}},
    {2, 5, ATTR_CHARISMA, 1,
     {"関係者に聞いてわかった3年生以下ランキング今回はカリスマ性を備えた選手たちです。",
      "集団走の場合、どういったペースになるのかを決める重要な要素のようです。",
      "どうやらカリスマ性が高い選手のペースで集団は走ってしまうようです。", nullptr}},
    {2, 15, ATTR_WIND, 0,
     {"関係者に聞いてわかった3年生以下ランキング今回は風が苦手な選手たちです。",
      "この世界では風はすべて向かい風になってしまうようです。",
      "風が強いと本来の力を発揮できない選手たちです。", nullptr}},
    {2, 25, ATTR_HEAT, 0,
     {"関係者に聞いてわかった3年生以下ランキング今回は暑さに弱い選手たちです。",
      "気温が小暑以上で関係する能力のようです。",
      "気温が高いとへろへろになってしまう選手たちです。", nullptr}},
    {3, 5, ATTR_COLD, 0,
     {"関係者に聞いてわかった3年生以下ランキング今回は寒がりな選手たちです。",
      "気温が極寒で標高700m以上の環境でのみ影響する能力のようです。",
      "正月駅伝の山に少し関係しそうな能力です。", nullptr}},
    {3, 15, ATTR_SOLO, 1,
     {"関係者に聞いてわかった3年生以下ランキング最終回は単独走でも押していけるロード適性です。",
      "駅伝や学生ハーフ、正月駅伝予選会で関係する能力のようです。(トラック競技や市民ハーフ、登り下り5000mでは関係ありません)",
      "集団走の時には関係ありませんが、集団から離れたとき個人の力で本来の力を発揮できるかどうかはこれにかかっています。",
      nullptr}},
};

static int attribute_value(const UniversityRunner& r, int attribute)
{
    switch (attribute) {
    case ATTR_WILLPOWER: return r.willpower;
    case ATTR_CHARISMA: return r.charisma;
    case ATTR_WIND: return r.wind_tolerance;
    case ATTR_HEAT: return r.heat_tolerance;
    case ATTR_COLD: return r.cold_tolerance;
    // ATTR_SOLO comes through here, so a new attribute needs its own case or it would be ranked by
    // solo_running.
    default: return r.solo_running;
    }
}

// Looks up the ranking for the current date, sorts all university runners by its attribute and
// draws the first ten above-named by place, with the explanation lines over them.
void draw_attribute_ranking()
{
    const AttributeRanking* ranking = nullptr;
    for (const AttributeRanking& a : attribute_rankings)
        if (a.month == current_month && a.day == current_day)
            ranking = &a;
    // On a date without a ranking nothing is drawn and the sort arrays keep their contents.
    if (!ranking)
        return;
    // Fourth-years take the key that sorts last: 0 highest first (negated),
    // 1000 lowest first; attributes are 1..99.
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        // With highest first, a willpower of 80 becomes -80 and sorts before 60 at -60, and both
        // come before the 0.0 of an excluded runner. With lowest first, a tolerance of 12 stays 12
        // and comes well before 1000.
        if (ranking->highest_first)
            university_sort_keys[i] = r.grade >= 1 && r.grade <= 3 ? -(double)attribute_value(r, ranking->attribute) : 0.0;
        else
            university_sort_keys[i] = r.grade >= 1 && r.grade <= 3 ? (double)attribute_value(r, ranking->attribute) : 1000.0;
    }
    rank_ascending(university_sort_ids, university_sort_keys, UNIV_RUNNERS);

    unsigned grey = GetColor(200, 200, 200);
    for (int p = 1; p <= 10; ++p) {
        // p is the place shown, counted from 1, while the sorted ids count from 0. The attribute's
        // value is not shown.
        const UniversityRunner& r = university_runners[university_sort_ids[p - 1]];
        DrawFormatStringToHandle(400, 150 + 24 * (p - 1), grey, font_16, "%2d位 %s(%d) %s", p, r.name, r.grade,
                                 university_name(r.university));
    }
    // The four lines take y 60 to 120, which leaves them above the first ranking row at 150.
    // Entries with fewer lines end in nullptr and are skipped.
    for (int i = 0; i < 4; ++i)
        if (ranking->lines[i])
            DrawStringToHandle(2, 60 + 20 * i, ranking->lines[i], grey, font_16);
}
