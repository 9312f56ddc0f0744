// The runner card and the school card of the recruiting events.
#include "season/recruit_cards.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/platform.h"
#include "season/recruit_text.h"
#include "team/career_card.h"
#include "team/player_screen.h"
#include "team/school_links.h"
#include "team/school_screen.h"

// Draws the card of one high-school runner and the card of one school, and runs the loop in which
// each card waits for clicks. The globals shown_high_school_runner and shown_high_school pick the
// record, so they have to be set before a loop is entered. Each loop draws its card first and then
// polls; the school card is drawn again after a viewer or a recomputation. When the window goes
// away, game_mode becomes GAME_MODE_QUIT and the loop returns, so a caller has to look at
// game_mode afterwards. An index out of range gives a card with nothing but its back label.
static const char* letter(int value)
{
    int r = rate_ability(value);
    return rating_letters[r];
}

// Takes a rating that is already on the 0 to 5 scale, while letter takes a raw ability and rates
// it first; swapping the two would show a wrong letter. A rating outside the scale prints as
// nothing.
static const char* rating_letter(int rating)
{
    return rating >= 0 && rating <= 5 ? rating_letters[rating] : "";
}

// Has to pass before high_schools is indexed. A runner whose school fails it gets a card without a
// school name.
static int valid_school(int s)
{
    return s >= 0 && s < NUM_HIGH_SCHOOLS;
}

// The name of the region of a school's prefecture, "" when out of range.
static void region_name(int school, char (&out)[NAME_LEN])
{
    // Emptied first, so that each early return below leaves a valid string. The title "%s地区大会"
    // then simply reads "地区大会".
    out[0] = 0;
    if (!valid_school(school))
        return;
    // Two lookups, school to prefecture and prefecture to region, with each index checked before
    // it is used.
    int p = high_schools[school].prefecture;
    if (p < 0 || p >= NUM_PREFECTURES)
        return;
    int r = prefectures[p].region;
    if (r >= 0 && r < NUM_REGIONS)
        copy_text_cut(out, NAME_LEN, regions[r].name);
}

// Waits until the card's "戻る" is clicked. 0 when the window went away.
static int pump_or_quit()
{
    // One pass of a card's loop, not the whole wait. The sleep of 1 ms keeps the polling from
    // occupying a processor core.
    Sleep(1);
    // ProcessMessage gives nonzero when the window was closed or an error occurred. A negative
    // game_mode is turned into GAME_MODE_QUIT as well, which leaves callers a single value to
    // test.
    if (ProcessMessage() != 0 || game_mode < 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

// ---- runner card ---------------------------------------------------------------

struct RelayBlock {
    int x, y;
    const char* title;       // "%s" takes the region name
    // Screen positions, not offsets from x. The two track-meet blocks have no leg column; their
    // leg_x of 0 is never used.
    int leg_x, place_x, time_x;
    int place_width;
};

// Three rows below a block's title, grade 3 at the top.
static void draw_result_rows(const RelayBlock& b, const int* leg, const int* place, const double* time)
{
    // The arrays are indexed by grade - 1 while the screen runs downwards from grade 3. With b.y =
    // 250, grade 3 is element 2 at y 274 and grade 1 is element 0 at y 322. Without a leg array
    // the column's x is passed as -1.
    for (int g = 3; g >= 1; --g)
        draw_history_entry(b.x, b.y + 24 * (4 - g), g, leg ? b.leg_x : -1, leg ? leg[g - 1] : 0, b.place_x,
                           b.place_width, place[g - 1], b.time_x, time[g - 1]);
}

void draw_hs_runner_card()
{
    ClearDrawScreen();
    int h = shown_high_school_runner;
    // Drawn before the range check, so that a card without a runner still shows the label
    // hs_runner_card_loop waits for.
    text(10, 30, green(), "戻る");
    if (h < 0 || h >= HS_RUNNERS) {
        ScreenFlip();
        return;
    }
    const HighSchoolRunner& r = high_school_runners[h];
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, r.name);
    DrawFormatStringToHandle(300, 30, grey(), font_24, "%s (%d年)", name, r.grade);
    if (valid_school(r.school)) {
        char school[NAME_LEN];
        copy_text_cut(school, NAME_LEN, high_schools[r.school].name);
        DrawStringToHandle(550, 30, school, grey(), font_24);
    }
    // Speed and stamina are stored as ratings and go through rating_letter; the traits are raw
    // values and go through letter.
    DrawFormatStringToHandle(710, 20, grey(), font_16, "スピード%s スタミナ%s 登り%s 下り%s", rating_letter(r.speed_rating),
                             rating_letter(r.stamina_rating), letter(r.uphill), letter(r.downhill));
    DrawFormatStringToHandle(710, 40, grey(), font_16, "単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s", letter(r.solo_running),
                             letter(r.willpower), letter(r.charisma), letter(r.wind_tolerance), letter(r.heat_tolerance),
                             letter(r.cold_tolerance), letter(r.stability), letter(r.recovery));
    DrawFormatStringToHandle(300, 60, grey(), font_16, "ID %d", h);
    draw_health(r.injured, r.fatigue, r.condition);
    draw_limit_breaks(820, 60, r.limit_breaks);
    char entry[40];
    DrawFormatStringToHandle(300, 84, grey(), font_16, "入学時1500%s", best_time_text(entry, sizeof entry, r.entry_1500));
    draw_best_time(300, 108, "best1500", r.best_1500, r.best_1500_date);
    draw_best_time(650, 108, "best5千", r.best_5000, r.best_5000_date);
    draw_best_time(650, 132, "best1万", r.best_10000, r.best_10000_date);
    if (r.school == player_high_school)
        DrawFormatStringToHandle(400, 150, grey(), font_16, "一緒に練習成長回数%d回", r.joint_practice_growths);
    else
        DrawFormatStringToHandle(380, 150, grey(), font_16, "仲良し度 %d", r.friendship);
    text(300, 204, grey(), "メモ：");
    char memo[MEMO_LEN];
    copy_text_cut(memo, MEMO_LEN, r.memo);
    text(348, 204, grey(), memo);

    char region[NAME_LEN];
    region_name(r.school, region);
    // The draw_result_rows calls below pick these blocks by index, so the order matters. Only the
    // third title takes the region; the other formats ignore the extra argument.
    static const RelayBlock blocks[6] = {
        {300, 250, "年末駅伝予選", 332, 372, 430, 3},
        {559, 250, "年末駅伝", 591, 631, 673, 2},
        {300, 400, "%s地区大会", 332, 372, 430, 3},
        {559, 400, "居間駅伝", 591, 631, 689, 3},
        {300, 550, "全体1500", 0, 356, 430, 5},
        {559, 550, "全体5000", 0, 615, 689, 5},
    };
    for (const RelayBlock& b : blocks)
        DrawFormatStringToHandle(b.x, b.y, grey(), font_16, b.title, region);
    draw_result_rows(blocks[0], r.prefecture_leg, r.prefecture_leg_place, r.prefecture_leg_time);
    draw_result_rows(blocks[1], r.national_leg, r.national_leg_place, r.national_leg_time);
    draw_result_rows(blocks[2], r.regional_leg, r.regional_leg_place, r.regional_leg_time);
    draw_result_rows(blocks[3], r.spring_leg, r.spring_leg_place, r.spring_leg_time);
    draw_result_rows(blocks[4], nullptr, r.national_meet1500_place, r.national_meet1500_time);
    draw_result_rows(blocks[5], nullptr, r.national_meet5000_place, r.national_meet5000_time);

    text(0, 728, grey(), "※スピードとスタミナのランクは大学基準で表示しています。");
    text(0, 748, grey(),
         "単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力");
    ScreenFlip();
}

// The card is drawn once, since nothing in this loop changes it.
void hs_runner_card_loop()
{
    draw_hs_runner_card();
    for (;;) {
        if (wait_click_in_rect(10, 30, 90, 46) == 1)
            return;
        if (!pump_or_quit())
            return;
    }
}

// ---- school card ---------------------------------------------------------------

enum { RELAY_PREFECTURE = 0, RELAY_NATIONAL = 1, RELAY_REGIONAL = 2, RELAY_SPRING = 3 };

// Joins two separate numberings: code selects the title, the history and the viewers, summary
// selects the row of ekiden_summary. They differ for all four relays; the prefecture qualifier,
// for one, is code 0 but row 2.
struct SchoolRelay {
    int x;
    int code;            // race code of the viewers
    int summary;         // row of ekiden_summary
    int shows_appearances;
};

// Left to right: prefecture qualifier, regional meet, national, spring.
static const SchoolRelay school_relays[4] = {
    {150, RELAY_PREFECTURE, 2, 0},
    {300, RELAY_REGIONAL, 3, 1},
    {450, RELAY_NATIONAL, 0, 1},
    {600, RELAY_SPRING, 1, 1},
};

// Returns a reference into the school's own record, so no history is copied. A code other than the
// three named ones gives the spring history.
static const RaceHistory& relay_history(const HighSchool& s, int code)
{
    switch (code) {
    case RELAY_PREFECTURE:
        return s.prefecture_history;
    case RELAY_REGIONAL:
        return s.regional_history;
    case RELAY_NATIONAL:
        return s.national_history;
    default:
        return s.spring_history;
    }
}

static void draw_relay_block(const HighSchool& s, const SchoolRelay& b, const char* region)
{
    // Indexed by race code, not by position on the screen, so the order has to follow the RELAY_
    // values.
    static const char* const titles[4] = {"年末駅伝予選", "年末駅伝", "%s地区大会", "居間駅伝"};
    char title[64];
    std::snprintf(title, sizeof title, titles[b.code], region);
    draw_history_block(b.x, title, relay_history(s, b.code), s.ekiden_summary[b.summary],
                       b.shows_appearances ? SUMMARY_ALL : SUMMARY_WINS_BEST);
}

static void draw_roster(int school)
{
    int n = 0;
    // One pass over the pool per grade puts the highest grade first and keeps pool order within a
    // grade, without a sort. n runs on across the grades, so the sixth runner stands at 128 + 24 *
    // 5 = 248.
    for (int g = HS_GRADES; g >= 1; --g) {
        for (int i = 0; i < HS_RUNNERS; ++i) {
            const HighSchoolRunner& r = high_school_runners[i];
            if (r.school != school || r.grade != g)
                continue;
            char name[NAME_LEN];
            copy_text_cut(name, NAME_LEN, r.name);
            DrawFormatStringToHandle(890, 128 + 24 * n, grey(), font_16, "%s(%d)", name, g);
            ++n;
        }
    }
}

void draw_hs_school_card()
{
    ClearDrawScreen();
    text(10, 30, green(), "戻る");
    int school = shown_high_school;
    if (!valid_school(school)) {
        ScreenFlip();
        return;
    }
    const HighSchool& s = high_schools[school];
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, s.name);
    if (school != player_high_school)
        DrawStringToHandle(300, 30, name, grey(), font_24);
    else if (easy_start == 1)
        DrawFormatStringToHandle(300, 30, grey(), font_24, "%s(あなたが監督する高校)", name);
    else
        DrawFormatStringToHandle(300, 30, grey(), font_24, "%s(いばらの道からのあなたが監督する高校)", name);
    DrawFormatStringToHandle(300, 60, grey(), font_16, "ID %d", school);
    // Ranks and the target place are stored from 0; a stored 0 is shown as 1位.
    DrawFormatStringToHandle(380, 60, grey(), font_16, "名声 %d(全国%d位 都道府県内%d位)", s.fame,
                             s.fame_rank_national + 1, s.fame_rank_prefecture + 1);
    DrawFormatStringToHandle(300, 84, grey(), font_16, "目標順位 %d位", s.target_place + 1);
    // Widened before the addition so that the sum cannot overflow an int. The setting counts for
    // the player's own school only.
    long long coaching = (long long)s.coaching + (school == player_high_school ? great_coach_setting : 0);
    DrawFormatStringToHandle(420, 84, grey(), font_16, "育成力 %lld", coaching);
    draw_roster(school);
    char region[NAME_LEN];
    region_name(school, region);
    for (const SchoolRelay& b : school_relays)
        draw_relay_block(s, b, region);
    draw_hs_records(s);
    text(150, 600, green(), "名声順位・TOP7順位再計算");
    text(0, 688, grey(),
         "緑の「年末駅伝予選」「年末駅伝」を左クリック前回結果概要、右クリック校内記録、SHIFT+左で全体概要、SHIFT+右で大会記録");
    ScreenFlip();
}

// The viewer of one relay for the button held on its title.
static void open_relay_viewer(int code, int button, int shift)
{
    // Button 1 opens a result summary, another button the records. SHIFT widens either from the
    // shown school to the whole race.
    if (shift && button == 1)
        open_hs_race_result_summary(shown_high_school, code);
    else if (shift)
        open_hs_race_records(code);
    else if (button == 1)
        open_hs_team_result_summary(shown_high_school, code);
    else
        open_hs_own_records(code);
}

void hs_school_card_loop()
{
    draw_hs_school_card();
    for (;;) {
        if (wait_click_in_rect(10, 30, 90, 46) == 1)
            return;
        for (const SchoolRelay& b : school_relays) {
            // The x comes from the table that also places the columns, so a moved column takes its
            // click box along.
            int button = check_mouse_in_rect(b.x, 112, b.x + 96, 128);
            if (button == 0)
                continue;
            int shift = check_key_down(KEY_INPUT_LSHIFT) || check_key_down(KEY_INPUT_RSHIFT);
            open_relay_viewer(b.code, button, shift);
            // The viewer may have ended because the window closed. Returning before the redraw
            // hands the quit on to the caller.
            if (game_mode == GAME_MODE_QUIT || game_mode < 0)
                return;
            draw_hs_school_card();
            platform_wait_repeat(200);
        }
        if (wait_click_in_rect(150, 600, 358, 616) == 1) {
            // The card reads the ranks from the school record while drawing, so new ranks show
            // only after the redraw that follows.
            recompute_hs_rankings();
            draw_hs_school_card();
            platform_wait_repeat(200);
        }
        if (!pump_or_quit())
            return;
    }
}
