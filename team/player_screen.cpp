// The player screen's drawing: the common frame, the high-school tab with
// the joint-practice and recruiting controls, the university tab with the
// training target, and the card of the shown runner.
#include "team/player_screen.h"

#include <cstring>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/save_game.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/text.h"
#include "platform/platform.h"
#include "season/header_row.h"
#include "team/career_card.h"

// In the lists and tabs below, grey marks the entry now shown and green the others; dark grey
// marks a control that cannot be used at the moment.
unsigned colour_grey() { return GetColor(200, 200, 200); }
unsigned colour_green() { return GetColor(0, 200, 0); }
unsigned colour_dark_grey() { return GetColor(100, 100, 100); }
unsigned colour_red() { return GetColor(255, 0, 0); }
unsigned colour_yellow() { return GetColor(255, 255, 0); }

// ---- lists and names ---------------------------------------------------------

// The pools are scanned by the school fields: the drafts of a new game and
// of every rollover put first-years into freed slots of any school.
// Runners gathered by grade in one pass over a pool, then listed highest
// grade first; each grade keeps ascending pool index.
struct GradeBuckets {
    // Sized by the university constants but filled for high schools too, so HS_GRADES must not
    // exceed UNIV_GRADES, nor HS_RUNNERS_PER_GRADE the second dimension.
    int runners[UNIV_GRADES][UNIV_GRADES * UNIV_RUNNERS_PER_GRADE];
    int counts[UNIV_GRADES];
};

// A runner whose grade is outside 1..grades, or whose grade already has per_grade entries, is
// dropped without a sign. That cap also bounds what list_buckets writes: at most grades *
// per_grade entries.
static void bucket_runner(GradeBuckets* b, int grade, int grades, int per_grade, int runner)
{
    if (grade >= 1 && grade <= grades && b->counts[grade - 1] < per_grade)
        b->runners[grade - 1][b->counts[grade - 1]++] = runner;
}

// With three grades and counts {2, 0, 1}, the grade 3 runner goes to list[0], the two of grade 1
// to list[1] and list[2], and 3 is returned. Entries from the returned count on are left
// unwritten, so callers must not read them.
static int list_buckets(const GradeBuckets* b, int grades, int* list)
{
    int n = 0;
    for (int grade = grades; grade >= 1; --grade)
        for (int k = 0; k < b->counts[grade - 1]; ++k)
            list[n++] = b->runners[grade - 1][k];
    return n;
}

int list_hs_runners(int school, int list[HS_RUNNERS_PER_SCHOOL])
{
    // The counts must start at zero, as bucket_runner uses them both as fill level and as write
    // position.
    GradeBuckets b = {};
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return 0;
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (high_school_runners[i].school == school)
            bucket_runner(&b, high_school_runners[i].grade, HS_GRADES, HS_RUNNERS_PER_GRADE, i);
    return list_buckets(&b, HS_GRADES, list);
}

// Works as list_hs_runners does, with a scan of the whole pool on each call, so a runner who
// changes school or grade shows up in the next list without any index to keep up to date.
int list_univ_runners(int university, int list[UNIV_GRADES * UNIV_RUNNERS_PER_GRADE])
{
    GradeBuckets b = {};
    if (university < 0 || university >= NUM_UNIVERSITIES)
        return 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].university == university)
            bucket_runner(&b, university_runners[i].grade, UNIV_GRADES, UNIV_RUNNERS_PER_GRADE, i);
    return list_buckets(&b, UNIV_GRADES, list);
}

// Goes by pool order, not list order: with a first-year in slot 3 and a third-year in slot 8 of
// the same school it returns 3, while list_hs_runners puts 8 first. The grade test is the one
// bucket_runner makes, so for a school in range the runner returned is also in that school's list.
// -1 means the school has no such runner.
int first_hs_runner_of_school(int school)
{
    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& r = high_school_runners[i];
        if (r.school == school && r.grade >= 1 && r.grade <= HS_GRADES)
            return i;
    }
    return -1;
}

int first_univ_runner_of_school(int university)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        if (r.university == university && r.grade >= 1 && r.grade <= UNIV_GRADES)
            return i;
    }
    return -1;
}

// Copies the full NAME_LEN bytes, so the buffer must be at least that long whatever the name's
// length. The buffer itself is returned, which lets the call stand inside a draw call; using one
// buffer for two names in the same call would leave only one of them. A school out of range gives
// an empty string.
const char* hs_name(int school, char buffer[NAME_LEN])
{
    buffer[0] = '\0';
    if (school >= 0 && school < NUM_HIGH_SCHOOLS)
        std::memcpy(buffer, high_schools[school].name, NAME_LEN);
    return buffer;
}

const char* univ_name(int university, char buffer[NAME_LEN])
{
    buffer[0] = '\0';
    if (university >= 0 && university < NUM_UNIVERSITIES)
        std::memcpy(buffer, universities[university].name, NAME_LEN);
    return buffer;
}

const char* prefecture_name_of_school(int school, char buffer[NAME_LEN])
{
    buffer[0] = '\0';
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return buffer;
    int p = high_schools[school].prefecture;
    if (p >= 0 && p < NUM_PREFECTURES)
        std::memcpy(buffer, prefectures[p].name, NAME_LEN);
    return buffer;
}

// Follows school to prefecture to region and tests each index before using it, since a bad link at
// any step would read outside the next table. The buffer then stays empty.
const char* region_name_of_school(int school, char buffer[NAME_LEN])
{
    buffer[0] = '\0';
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return buffer;
    int p = high_schools[school].prefecture;
    if (p < 0 || p >= NUM_PREFECTURES)
        return buffer;
    int g = prefectures[p].region;
    if (g >= 0 && g < NUM_REGIONS)
        std::memcpy(buffer, regions[g].name, NAME_LEN);
    return buffer;
}

// ---- letters -----------------------------------------------------------------

const char* index_letter(int index)
{
    // Static, so the returned pointer outlives the call, and one slot per index, so that a single
    // format call can hold several letters at once. With one shared slot, every letter on a card
    // line would read as the last one written.
    static char letters[6][2];
    if (index < 0 || index > 5)
        return "";
    letters[index][0] = rating_letters[index][0];
    letters[index][1] = '\0';
    return letters[index];
}

// For raw ability values, which rate_ability first turns into an index. Ratings already stored as
// an index go to index_letter directly; mixing up the two would show a wrong or empty letter.
static const char* value_letter(int value)
{
    return index_letter(rate_ability(value));
}

// ---- common frame ------------------------------------------------------------

static void draw_common_frame()
{
    unsigned grey = colour_grey(), green = colour_green();
    draw_header_row(HEADER_PLAYER);
    draw_date_and_weather();
    // The tab that is open is grey and the other green; a player_screen_kind other than 0 or 1
    // leaves both green.
    DrawStringToHandle(0, 50, "高校", player_screen_kind == 0 ? grey : green, font_16);
    DrawStringToHandle(40, 50, "大学", player_screen_kind == 1 ? grey : green, font_16);
    DrawStringToHandle(0, 70, "所属選手タイム一覧", green, font_16);
    DrawStringToHandle(930, 180, "年表表示", green, font_16);
    if (edit_mode == 1 && (player_screen_kind == 0 || player_screen_kind == 1))
        DrawStringToHandle(430, 0, "能力編集", green, font_16);
}

// Explains the abbreviations of draw_trait_line in the same order, so a change to one line needs
// the same change to the other.
static const char* const legend_text =
    "単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力";

// The two top lines of a card with their letters, and the id line items
// both cards share: injury, fatigue, condition.
static void draw_trait_line(int solo, int will, int charisma, int wind, int heat, int cold, int stability,
                            int recovery)
{
    DrawFormatStringToHandle(710, 40, colour_grey(), font_16, "単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s",
                             value_letter(solo), value_letter(will), value_letter(charisma), value_letter(wind),
                             value_letter(heat), value_letter(cold), value_letter(stability),
                             value_letter(recovery));
}

// Shared by both cards, which leave this stretch of the row at y 60 free for it. Any nonzero
// injured value counts as injured, and fatigue turns yellow at the threshold itself, not one above
// it.
void draw_health(int injured, int fatigue, int condition)
{
    if (injured == 0)
        DrawStringToHandle(550, 60, "怪我なし", colour_grey(), font_16);
    else
        DrawStringToHandle(550, 60, "怪我あり", colour_red(), font_16);
    char text[16];
    // Fatigue only grows by saturating sums and falls to 0; condition moves
    // within 0..100.
    DrawFormatStringToHandle(630, 60, fatigue >= injury_fatigue_threshold ? colour_yellow() : colour_grey(), font_16,
                             "疲労%s", number_text(text, sizeof text, fatigue, 0, 2147483647, 3));
    DrawFormatStringToHandle(710, 60, colour_grey(), font_16, "調子%s", number_text(text, sizeof text, condition, 0, 100, 3));
}

// Draws nothing at zero, so the number shown starts at 1. The position is a parameter because the
// two cards place the text differently.
void draw_limit_breaks(int x, int y, int limit_breaks)
{
    char text[16];
    if (limit_breaks != 0)
        DrawFormatStringToHandle(x, y, colour_grey(), font_16, "限界突破回数%s回",
                                 number_text(text, sizeof text, limit_breaks, 1, MAX_RUNNER_COUNT, 2));
}

// ---- high-school tab ---------------------------------------------------------

static void draw_mode_line()
{
    static const char* const auto_texts[3] = {"一緒に練習・熱烈勧誘オートモード中", "一緒に練習オートモード中",
                                              "熱烈勧誘オートモード中"};
    static const char* const manual_texts[3] = {"一緒に練習・熱烈勧誘マニュアルモード中",
                                                "一緒に練習マニュアルモード中", "熱烈勧誘マニュアルモード中"};
    // Must come before the choice of k below, which has no entry for both activities being off.
    if (no_joint_practice == 1 && no_recruiting == 1) {
        DrawStringToHandle(600, 672, "一緒に練習・熱烈勧誘とも「しない」設定です", colour_grey(), font_16);
        return;
    }
    // The index is 0 with both activities on, 1 with only joint practice and 2 with only
    // recruiting. It is the switched-off activity that is tested: no_joint_practice at 1 gives 2,
    // the text that names recruiting alone. Both text tables keep this order.
    int k = no_joint_practice == 1 ? 2 : no_recruiting == 1 ? 1 : 0;
    const char* text = joint_practice_recruit_auto == 1 ? auto_texts[k] : manual_texts[k];
    DrawStringToHandle(600, 672, text, colour_green(), font_16);
}

static void draw_recent_lists()
{
    unsigned grey = colour_grey(), green = colour_green();
    char school[NAME_LEN];
    DrawStringToHandle(830, 330, "練習履歴", grey, font_16);
    DrawStringToHandle(830, 470, "勧誘履歴", grey, font_16);
    // Rows are 20 apart, so the first list has room for six: a seventh would land at 350 + 120 =
    // 470, on the heading of the second list.
    for (int i = 0; i < RECENT_CHOICES; ++i) {
        int p = recent_joint_practice_runners[i];
        // The stored number is tested before it indexes the pool; an entry that no longer names a
        // valid runner is drawn as having no data, and its row keeps its place.
        if (valid_hs_runner(p)) {
            const HighSchoolRunner& r = high_school_runners[p];
            DrawFormatStringToHandle(830, 350 + 20 * i, green, font_16, "%s(%d)",
                                     r.name, r.grade);
        } else {
            DrawStringToHandle(830, 350 + 20 * i, "データなし", grey, font_16);
        }
        int q = recent_recruit_targets[i];
        if (valid_hs_runner(q)) {
            const HighSchoolRunner& r = high_school_runners[q];
            // The school is added here because recruiting targets come from other schools, while
            // joint practice is offered only for the player's own.
            DrawFormatStringToHandle(830, 490 + 20 * i, green, font_16, "%s(%d) %s",
                                     r.name, r.grade, hs_name(r.school, school));
        } else {
            DrawStringToHandle(830, 490 + 20 * i, "データなし", grey, font_16);
        }
    }
}

// The runner's own school, not the shown one, decides which control appears: joint practice for
// player_high_school, recruiting for every other school.
static void draw_hs_controls(const HighSchoolRunner& r)
{
    unsigned grey = colour_grey(), green = colour_green(), dark = colour_dark_grey();
    // The done flags darken a control only in manual mode; in auto mode it stays green whatever
    // the flag says.
    int manual = joint_practice_recruit_auto != 1;
    if (r.school == player_high_school) {
        DrawStringToHandle(300, 150, "一緒に練習", joint_practice_done && manual ? dark : green, font_16);
        DrawFormatStringToHandle(400, 150, grey, font_16, "一緒に練習努力数 %d(成長%d回)", r.joint_practice_effort,
                                 r.joint_practice_growths);
    } else {
        DrawStringToHandle(300, 150, "熱烈勧誘", recruit_done && manual ? dark : green, font_16);
        // Drawn over the text above at the same spot, so from grade 3 on the control looks
        // unavailable in auto and manual mode alike, whether or not recruiting has been done.
        if (r.grade >= 3)
            DrawStringToHandle(300, 150, "熱烈勧誘", dark, font_16);
        DrawFormatStringToHandle(380, 150, grey, font_16, "仲良し度 %d", r.friendship);
    }
}

static void draw_auto_targets()
{
    if (joint_practice_recruit_auto != 1)
        return;
    char school[NAME_LEN];
    // Each line depends on its own switch and its own runner, so one can appear without the other,
    // and each keeps its y when the other is absent.
    if (no_joint_practice == 0 && valid_hs_runner(joint_practice_runner)) {
        const HighSchoolRunner& r = high_school_runners[joint_practice_runner];
        DrawFormatStringToHandle(610, 702, colour_green(), font_16, "%s(%d) と一緒に練習中",
                                 r.name, r.grade);
    }
    if (no_recruiting == 0 && valid_hs_runner(recruit_target)) {
        const HighSchoolRunner& r = high_school_runners[recruit_target];
        DrawFormatStringToHandle(610, 732, colour_green(), font_16, "%s(%d)%s を熱烈勧誘中",
                                 r.name, r.grade, hs_name(r.school, school));
    }
}

// The caller must have checked the index with valid_hs_runner, as it goes straight into the pool.
static void draw_hs_card(int runner)
{
    const HighSchoolRunner& r = high_school_runners[runner];
    unsigned grey = colour_grey(), green = colour_green();
    char text[NAME_LEN];
    DrawFormatStringToHandle(300, 30, green, font_24, "%s (%d年)", r.name, r.grade);
    // The name comes from shown_high_school, not from the runner, so the two shown values have to
    // be changed together or the card would pair a runner with another school.
    DrawStringToHandle(550, 30, hs_name(shown_high_school, text), green, font_24);
    // Speed and stamina are stored as letter indices, while uphill and downhill are raw values
    // that value_letter must rate first.
    DrawFormatStringToHandle(710, 20, grey, font_16, "スピード%s スタミナ%s 登り%s 下り%s",
                             index_letter(r.speed_rating), index_letter(r.stamina_rating), value_letter(r.uphill),
                             value_letter(r.downhill));
    draw_trait_line(r.solo_running, r.willpower, r.charisma, r.wind_tolerance, r.heat_tolerance, r.cold_tolerance,
                    r.stability, r.recovery);
    DrawFormatStringToHandle(300, 60, grey, font_16, "ID %d", runner);
    draw_health(r.injured, r.fatigue, r.condition);
    draw_limit_breaks(820, 60, r.limit_breaks);
    draw_hs_record_body(r, green);
}

static void draw_hs_tab()
{
    unsigned grey = colour_grey(), green = colour_green();
    char text[NAME_LEN];
    int runner = shown_high_school_runner;
    if (valid_hs_runner(runner))
        draw_hs_controls(high_school_runners[runner]);
    DrawStringToHandle(0, 660, "高校名検索", green, font_16);
    DrawStringToHandle(10, 688, "↑↓キーで選択選手変更", grey, font_16);
    draw_mode_line();
    draw_auto_targets();
    DrawStringToHandle(0, 104, "前頁", green, font_16);
    DrawStringToHandle(70, 104, "次頁", green, font_16);
    DrawStringToHandle(0, 128, "自分の高校", green, font_16);
    DrawFormatStringToHandle(5, 152, grey, font_16, "%d/%d", shown_number(player_screen_hs_page), PLAYER_HS_PAGES);
    for (int k = 0; k < SCHOOLS_PER_PAGE; ++k) {
        // Worked out in 64 bits so that a very large page number cannot overflow the product. The
        // range test comes before the cast to int, and rows past the last school stay blank.
        long long s = (long long)player_screen_hs_page * SCHOOLS_PER_PAGE + k;
        if (s < 0 || s >= NUM_HIGH_SCHOOLS)
            continue;
        DrawStringToHandle(0, 176 + 24 * k, hs_name((int)s, text), s == shown_high_school ? grey : green, font_16);
    }
    draw_recent_lists();
    // Must hold HS_GRADES * HS_RUNNERS_PER_GRADE entries, the most that list_hs_runners can write.
    int list[HS_RUNNERS_PER_SCHOOL];
    int n = list_hs_runners(shown_high_school, list);
    for (int k = 0; k < n; ++k) {
        const HighSchoolRunner& r = high_school_runners[list[k]];
        DrawFormatStringToHandle(112, 128 + 24 * k, list[k] == runner ? grey : green, font_16, "%s(%d)",
                                 r.name, r.grade);
    }
    DrawStringToHandle(0, 728, "大きい字の選手名クリックで選手名変更", grey, font_16);
    DrawStringToHandle(0, 748, legend_text, grey, font_16);
    // With no valid runner shown, the lists and hints still appear; only the card and the controls
    // at the top are left out.
    if (valid_hs_runner(runner))
        draw_hs_card(runner);
}

// ---- university tab ----------------------------------------------------------

static const char* const special_training_texts[10] = {
    "練習目標 特訓：つるつる滑る登り坂", "練習目標 特訓：人生は下り坂",   "練習目標 特訓：ひとり旅",
    "練習目標 特訓：昭和の体罰は逆効果", "練習目標 特訓：俺って最高！",   "練習目標 特訓：外で決死の台風中継",
    "練習目標 特訓：冷房故障中",         "練習目標 特訓：寒中水泳",       "練習目標 特訓：瞑想",
    "練習目標 特訓：栄養ドリンク一気飲み"};

// Only the exact values 1500 and 1565 name a track target; any other value, 1501 included, reads
// as the road target.
static const char* target_text(int target)
{
    return target == 1500 ? "練習目標 トラック5千m" : target == 1565 ? "練習目標 トラック1万m" : "練習目標 ロード23km";
}

static void draw_training_target(int runner)
{
    const UniversityRunner& u = university_runners[runner];
    // Special training is looked at only for the player's own university. Runners elsewhere show
    // their basic target in grey, as it cannot be changed from here.
    if (u.university != player_university) {
        DrawStringToHandle(550, 84, target_text(u.training_target), colour_grey(), font_16);
        return;
    }
    int s = university_special_training[runner];
    // Zero means no special training, so the basic target shows. Numbers 1 to 10 map to entries 0
    // to 9, so 4 reads the text at index 3. A number outside 0..10 draws nothing rather than
    // reading past the table.
    if (s == 0)
        DrawStringToHandle(550, 84, target_text(u.training_target), colour_green(), font_16);
    else if (s >= 1 && s <= 10)
        DrawStringToHandle(550, 84, special_training_texts[s - 1], colour_green(), font_16);
}

// Widens the whole-number time to the double that draw_best_time takes, so the callers can pass
// the runner's fields as they are.
void draw_univ_time(int x, int y, const char* label, int t, const int date[3])
{
    draw_best_time(x, y, label, (double)t, date);
}

void draw_univ_recent_and_best(const UniversityRunner& u)
{
    draw_univ_time(300, 108, "直近5千", u.recent_5000, u.recent_5000_date);
    draw_univ_time(300, 132, "直近1万", u.recent_10000, u.recent_10000_date);
    draw_univ_time(300, 156, "直近ハーフ", u.recent_half, u.recent_half_date);
    draw_univ_time(650, 108, "best5千", u.best_5000, u.best_5000_date);
    draw_univ_time(650, 132, "best1万", u.best_10000, u.best_10000_date);
    draw_univ_time(650, 156, "bestハーフ", u.best_half, u.best_half_date);
}

static void draw_univ_history_row(int x, int y, int grade, int leg_x, int leg, int place_x, int place, int time_x,
                                  double time)
{
    draw_history_entry(x, y, grade, leg_x, leg, place_x, 2, place, time_x, time);
}

// A league place is division * 10000 + the 0-based place in the division
// (divisions 1..4), or -1 (none, drawn "0部 0位").
static void draw_league_row(int x, int y, int grade, int place_x, int place, int time_x, double time)
{
    unsigned grey = colour_grey();
    char d[16], p[16], t[40];
    DrawFormatStringToHandle(x, y, grey, font_16, "%d年", grade);
    // The encoding 20004 splits into division 2 and place 4, which is fifth as places count from
    // 0. For -1 the division truncates to 0 and the remainder stays -1. A value such as 5000 would
    // also give division 0, which looks valid on its own, so the whole value is tested first.
    int sound = place == -1 || (place >= 10000 && place < 50000);
    int division = place / 10000;
    // For an unsound value the upper bounds become -1 and -2, below any lower bound, so neither
    // part can pass as a real division or place.
    DrawFormatStringToHandle(place_x, y, grey, font_16, "%s部 %s位", number_text(d, sizeof d, division, 0, sound ? 4 : -1, 0),
                             shown_place_text(p, sizeof p, place - division * 10000, sound ? 9999 : -2, 0));
    DrawStringToHandle(time_x, y, time_text(t, sizeof t, TIME_MS_02, time), grey, font_16);
}

void draw_univ_history(const UniversityRunner& u)
{
    unsigned grey = colour_grey();
    static const struct {
        int x, y;
        const char* heading;
    } headings[9] = {{300, 250, "10月駅伝"},   {559, 250, "11月駅伝"},   {818, 250, "正月駅伝"},
                     {300, 400, "11月駅伝予選"}, {559, 400, "正月駅伝予選"}, {818, 400, "学生ハーフ"},
                     {300, 550, "対校戦5000"}, {559, 550, "対校戦10000"}, {818, 550, "対校戦ハーフ"}};
    // The headings form a grid of three columns and three rows; the x and y of each are repeated
    // in the row calls below, so moving a block means changing both.
    for (const auto& h : headings)
        DrawStringToHandle(h.x, h.y, h.heading, grey, font_16);
    for (int grade = UNIV_GRADES; grade >= 1; --grade) {
        int g = grade - 1;
        // The highest grade sits 24 below the heading and each lower grade 24 further down. Blocks
        // are 150 apart, so five rows fit (the last at 120) before the next heading would be
        // touched.
        int dy = 24 * (UNIV_GRADES + 1 - grade);
        draw_univ_history_row(300, 250 + dy, grade, 332, u.october_leg[g], 372, u.october_leg_place[g], 414,
                              u.october_leg_time[g]);
        draw_univ_history_row(559, 250 + dy, grade, 591, u.november_leg[g], 631, u.november_leg_place[g], 673,
                              u.november_leg_time[g]);
        draw_univ_history_row(818, 250 + dy, grade, 850, u.new_year_leg[g], 890, u.new_year_leg_place[g], 932,
                              u.new_year_leg_time[g]);
        // Qualifier and student half rows have no leg to show, so they pass -1 as the leg's x and
        // 0 as the leg. Their place and time columns are set at other offsets than those of the
        // relay rows.
        draw_univ_history_row(300, 400 + dy, grade, -1, 0, 372, u.november_qualifier_place[g], 430,
                              u.november_qualifier_time[g]);
        draw_univ_history_row(559, 400 + dy, grade, -1, 0, 631, u.new_year_qualifier_place[g], 689,
                              u.new_year_qualifier_time[g]);
        draw_univ_history_row(818, 400 + dy, grade, -1, 0, 890, u.student_half_place[g], 948,
                              u.student_half_time[g]);
        // League places carry the division inside the number, so they need their own row function;
        // through draw_univ_history_row, 20004 would be treated as a plain place.
        draw_league_row(300, 550 + dy, grade, 330, u.league_5000_place[g], 430, u.league_5000_time[g]);
        draw_league_row(559, 550 + dy, grade, 589, u.league_10000_place[g], 689, u.league_10000_time[g]);
        draw_league_row(818, 550 + dy, grade, 848, u.league_half_place[g], 948, u.league_half_time[g]);
    }
}

static void draw_univ_ability_line(int runner)
{
    const UniversityRunner& u = university_runners[runner];
    unsigned grey = colour_grey();
    // Mode 0 shows the stored speed and stamina ratings. Any other mode replaces them with base
    // power and a suitable distance, both worked out anew at each drawing.
    if (ability_display_mode == 0) {
        DrawFormatStringToHandle(710, 20, grey, font_16, "スピード%s スタミナ%s 登り%s 下り%s",
                                 index_letter(u.speed_rating), index_letter(u.stamina_rating),
                                 value_letter(u.uphill), value_letter(u.downhill));
        return;
    }
    // The table covers codes 1450..1700; any other code reads "err".
    int code = distance_code(u.curve_b);
    // This test also guards the table index: the lowest code reads entry 0, and a code below it
    // would give a negative index.
    if (code >= APTITUDE_CODE_MIN && code <= APTITUDE_CODE_MAX)
        DrawFormatStringToHandle(710, 20, grey, font_16, "基本走力%s 適性距離%2dkm 登り%s 下り%s",
                                 index_letter(rate_univ_base_power(runner)), aptitude_distance_km[code - APTITUDE_CODE_MIN],
                                 value_letter(u.uphill), value_letter(u.downhill));
    else
        DrawFormatStringToHandle(710, 20, grey, font_16, "基本走力%s 適性距離err 登り%s 下り%s",
                                 index_letter(rate_univ_base_power(runner)), value_letter(u.uphill),
                                 value_letter(u.downhill));
}

// Takes the pool index rather than the runner because special training, base power and the
// high-school career are looked up by that same index in or through other tables. The caller must
// have tested it with valid_univ_runner.
static void draw_univ_card(int runner)
{
    const UniversityRunner& u = university_runners[runner];
    unsigned grey = colour_grey(), green = colour_green();
    char text[NAME_LEN];
    DrawFormatStringToHandle(300, 30, green, font_24, "%s (%d年)", u.name, u.grade);
    DrawStringToHandle(550, 30, univ_name(shown_university, text), green, font_24);
    draw_univ_ability_line(runner);
    draw_trait_line(u.solo_running, u.willpower, u.charisma, u.wind_tolerance, u.heat_tolerance, u.cold_tolerance,
                    u.stability, u.recovery);
    DrawFormatStringToHandle(780, 60, grey, font_16, "長距離粘り%s", value_letter(u.tenacity));
    DrawFormatStringToHandle(880, 60, grey, font_16, "スパート力%s", value_letter(u.spurt));
    char id[16];
    // The first number is the pool slot, which a rollover can give to a new runner; the second is
    // the id stored with the runner himself.
    DrawFormatStringToHandle(300, 60, grey, font_16, "ID %d (通算ID %s)", runner,
                             number_text(id, sizeof id, u.id, 0, MAX_NEXT_RUNNER_ID, 0));
    draw_health(u.injured, u.fatigue, u.condition);
    draw_limit_breaks(650, 180, u.limit_breaks);
    // Offered only for a runner of the player's university without special training, the same case
    // in which draw_training_target shows a basic target in green.
    if (u.university == player_university && university_special_training[runner] == 0)
        DrawStringToHandle(760, 84, "全選手この練習にする", green, font_16);
    draw_training_target(runner);
    char entry[40];
    DrawFormatStringToHandle(300, 84, grey, font_16, "入学時5千%s", best_time_text(entry, sizeof entry, u.entry_5000));
    draw_univ_recent_and_best(u);
    DrawStringToHandle(300, 204, "メモ：", green, font_16);
    DrawStringToHandle(348, 204, u.memo, grey, font_16);
    int origin = university_runner_hs_careers[runner].school;
    // A runner without a usable origin school gets the grey text and a dark link; this test also
    // has to pass before the number may be used as a high school.
    if (origin == -1 || origin < 0 || origin >= NUM_HIGH_SCHOOLS) {
        DrawStringToHandle(300, 224, "出身高校: 不明", grey, font_16);
        DrawStringToHandle(550, 224, "高校時代の成績を表示", colour_dark_grey(), font_16);
    } else {
        // The buffer held the university's name until here; that text is already drawn, so it can
        // be overwritten.
        DrawFormatStringToHandle(300, 224, green, font_16, "出身高校: %s", hs_name(origin, text));
        DrawStringToHandle(550, 224, "高校時代の成績を表示", green, font_16);
    }
    draw_univ_history(u);
}

static void draw_univ_tab()
{
    unsigned grey = colour_grey(), green = colour_green();
    char text[NAME_LEN];
    if (growth_system_switch == 1) {
        DrawStringToHandle(10, 688, "↑↓キーで選択選手変更、練習目標を左右クリックで練習内容変更", grey, font_16);
        DrawStringToHandle(10, 708, "(練習目標を特訓にしている間は基本走力は上昇しません)", grey, font_16);
    } else {
        DrawStringToHandle(10, 688,
                           "↑↓キーで選択選手変更、練習目標を左右クリックで練習内容変更(トラック1万はうまく機能してないかも)",
                           grey, font_16);
        DrawStringToHandle(10, 708,
                           "(練習目標を特訓にしている間は基本走力は上昇しません。限界突破はトラック5千・1万だとしにくいみたい)",
                           grey, font_16);
    }
    // The page count is fixed at 2 in the text and in the grey tests for pages 0 and 1, so more
    // universities or a smaller page size would need changes here as well.
    DrawFormatStringToHandle(38, 104, grey, font_16, "%d/2", shown_number(player_screen_univ_page));
    DrawStringToHandle(0, 104, "前頁", player_screen_univ_page == 0 ? grey : green, font_16);
    DrawStringToHandle(70, 104, "次頁", player_screen_univ_page == 1 ? grey : green, font_16);
    for (int k = 0; k < SCHOOLS_PER_PAGE; ++k) {
        long long u = (long long)player_screen_univ_page * SCHOOLS_PER_PAGE + k;
        if (u < 0 || u >= NUM_UNIVERSITIES)
            continue;
        DrawStringToHandle(0, 128 + 24 * k, univ_name((int)u, text), u == shown_university ? grey : green, font_16);
    }
    DrawFormatStringToHandle(160, 104, grey, font_16, "%d/2", shown_number(player_screen_runner_page));
    DrawStringToHandle(122, 104, "前頁", player_screen_runner_page == 0 ? grey : green, font_16);
    DrawStringToHandle(192, 104, "次頁", player_screen_runner_page == 1 ? grey : green, font_16);
    int runner = shown_university_runner;
    int list[UNIV_GRADES * UNIV_RUNNERS_PER_GRADE];
    int n = list_univ_runners(shown_university, list);
    for (int k = 0; k < RUNNERS_PER_PAGE; ++k) {
        // The runner page shifts the window over the sorted list: on page 1, row 0 is entry
        // RUNNERS_PER_PAGE. The test against n matters because the array is uninitialised from n
        // on; a school with few runners just leaves rows blank.
        long long p = (long long)player_screen_runner_page * RUNNERS_PER_PAGE + k;
        if (p < 0 || p >= n)
            continue;
        const UniversityRunner& u = university_runners[list[p]];
        DrawFormatStringToHandle(112, 128 + 24 * k, list[p] == runner ? grey : green, font_16, "%s(%d)",
                                 u.name, u.grade);
    }
    // The longer hint on distance goes with the other ability display, the only one that shows a
    // suitable distance.
    if (ability_display_mode == 0)
        DrawStringToHandle(0, 728, "大きい字の選手名クリックで選手名変更", grey, font_16);
    else
        DrawStringToHandle(0, 728,
                           "大きい字の選手名クリックで選手名変更　※長距離粘りが低いと適性距離が15km以上でも15km以上のタイムは伸びないかも",
                           grey, font_16);
    DrawStringToHandle(0, 748, legend_text, grey, font_16);
    if (valid_univ_runner(runner))
        draw_univ_card(runner);
}

// Builds the whole picture anew on each call, so a changed table value shows at the next one.
// Clearing must come first and ScreenFlip last, since the flip is what brings the finished picture
// to the window. With a kind other than 0 or 1 only the common frame appears.
void draw_player_screen()
{
    ClearDrawScreen();
    draw_common_frame();
    if (player_screen_kind == 0)
        draw_hs_tab();
    else if (player_screen_kind == 1)
        draw_univ_tab();
    ScreenFlip();
}
