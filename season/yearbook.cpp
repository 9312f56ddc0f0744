// Runner yearbooks: each turn, one entry per runner whose yearbook is kept,
// stamped with the new date.
#include <cstdio>

#include "core/chronicle.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/undo_log.h"
#include "core/text.h"
#include "core/world.h"
#include "platform/platform.h"
#include "season/holiday.h"
#include "season/runner_rules.h"

static const char* ability_letter(int value)
{
    return rating_letters[rate_ability(value)];
}

static const char* rating_letter(int rating)
{
    return rating_letters[rating < 0 ? 0 : rating > 5 ? 5 : rating];
}

static const char* special_training_texts[10] = {
    "つるつる滑る登り坂", "人生は下り坂", "ひとり旅", "昭和の体罰は逆効果", "俺って最高！",
    "外で決死の台風中継", "冷房故障中", "寒中水泳", "瞑想", "栄養ドリンク一気飲み",
};

void write_univ_yearbook_entry(int runner)
{
    const UniversityRunner& r = university_runners[runner];
    char path[CHRONICLE_PATH_LEN];
    yearbook_university_runner_path(path, runner);
    FILE* f = chronicle_open(path);
    if (!f)
        return;

    char team[NAME_LEN] = "";
    if (r.university >= 0 && r.university < NUM_UNIVERSITIES)
        copy_text_cut(team, NAME_LEN, universities[r.university].name);
    int special = university_special_training[runner];
    if (r.injured != 0)
        chronicle_first(f, "%s大学 %d年生    【怪我あり】", team, r.grade);
    else if (special >= 1 && special <= 10)
        chronicle_first(f, "%s大学 %d年生  疲労%3d  調子%3d  練習目標 特訓：%s", team, r.grade, r.fatigue,
                        r.condition, special_training_texts[special - 1]);
    else
        chronicle_first(f, "%s大学 %d年生  疲労%3d  調子%3d  練習目標 %s", team, r.grade, r.fatigue, r.condition,
                        r.training_target == 1500   ? "トラック5千m"
                        : r.training_target == 1565 ? "トラック1万m"
                                                    : "ロード23km");

    const char* power = rating_letter(rate_univ_base_power(runner));
    int aptitude = distance_code(r.curve_b) - APTITUDE_CODE_MIN;
    char distance[8] = "err";
    if (aptitude >= 0 && aptitude < APTITUDE_CODES)
        std::snprintf(distance, sizeof distance, "%2dkm", aptitude_distance_km[aptitude]);
    chronicle_more(f, "基本走力%s 適性距離%s 登り%s 下り%s 単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s", power,
                   distance, ability_letter(r.uphill), ability_letter(r.downhill), ability_letter(r.solo_running),
                   ability_letter(r.willpower), ability_letter(r.charisma), ability_letter(r.wind_tolerance),
                   ability_letter(r.heat_tolerance), ability_letter(r.cold_tolerance),
                   ability_letter(r.stability), ability_letter(r.recovery));

    if (r.limit_breaks > 0)
        chronicle_more(f, "長距離粘り%s  スパート力%s  限界突破回数%2d回", ability_letter(r.tenacity),
                       ability_letter(r.spurt), r.limit_breaks);
    else
        chronicle_more(f, "長距離粘り%s  スパート力%s", ability_letter(r.tenacity), ability_letter(r.spurt));

    chronicle_more(f, "best5千%3d分%02d秒  best1万%3d分%02d秒  bestハーフ%3d分%02d秒", r.best_5000 / 60,
                   r.best_5000 % 60, r.best_10000 / 60, r.best_10000 % 60, r.best_half / 60, r.best_half % 60);
    chronicle_end(f);
}

void write_hs_yearbook_entry(int runner)
{
    const HighSchoolRunner& r = high_school_runners[runner];
    char path[CHRONICLE_PATH_LEN];
    yearbook_high_school_runner_path(path, runner);
    FILE* f = chronicle_open(path);
    if (!f)
        return;

    char school[NAME_LEN] = "";
    if (r.school >= 0 && r.school < NUM_HIGH_SCHOOLS)
        copy_text_cut(school, NAME_LEN, high_schools[r.school].name);
    if (r.injured == 1)
        chronicle_first(f, "%s高校 %d年生    【怪我あり】", school, r.grade);
    else if (r.limit_breaks > 0)
        chronicle_first(f, "%s高校 %d年生    疲労%3d  調子%3d  限界突破回数%2d回", school, r.grade, r.fatigue,
                        r.condition, r.limit_breaks);
    else
        chronicle_first(f, "%s高校 %d年生    疲労%3d  調子%3d", school, r.grade, r.fatigue, r.condition);

    chronicle_more(f, "スピード%s スタミナ%s 登り%s 下り%s 単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s",
                   rating_letter(r.speed_rating), rating_letter(r.stamina_rating), ability_letter(r.uphill),
                   ability_letter(r.downhill), ability_letter(r.solo_running), ability_letter(r.willpower),
                   ability_letter(r.charisma), ability_letter(r.wind_tolerance), ability_letter(r.heat_tolerance),
                   ability_letter(r.cold_tolerance), ability_letter(r.stability), ability_letter(r.recovery));

    int t1500 = trunc_to_int(r.best_1500), t5000 = trunc_to_int(r.best_5000), t10000 = trunc_to_int(r.best_10000);
    chronicle_more(f, "best1500%3d分%02d秒  best5千%3d分%02d秒  best1万%3d分%02d秒", t1500 / 60, t1500 % 60,
                   t5000 / 60, t5000 % 60, t10000 / 60, t10000 % 60);
    chronicle_end(f);
}

// Only every 100th entry reaches the screen, so only those are drawn.
int show_yearbook_progress(int c)
{
    int shown = c % 100 == 0;
    unsigned grey = GetColor(200, 200, 200);
    if (shown) {
        ClearDrawScreen();
        DrawFormatStringToHandle(400, 700, grey, font_16, "選手用年表に書き込み中…超絶時間がかかりますm(__)m %d", c);
    }
    if (holiday_active == 1) {
        if (shown)
            draw_holiday_notice();
        if (test_holiday_escape() < 0)
            return 0;
    }
    if (!shown)
        return 1;
    draw_holiday_date();
    ScreenFlip();
    Sleep(1);
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

// The runners whose yearbooks a turn writes, in the order written: the
// university runners (0 ..) before the high-school ones (UNIV_RUNNERS + ..).
// Picked in one pass: a second look at every runner of the world, the
// picking being bound by memory, cost the turn as much as telling the
// log of the few picked.
static int s_yearbook_runners[UNIV_RUNNERS + HS_RUNNERS];

static int pick_yearbook_runners()
{
    int n = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (yearbook_all == 1 || university_runners[i].university == player_university)
            s_yearbook_runners[n++] = i;
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (yearbook_all == 1 || high_school_runners[i].school == player_high_school)
            s_yearbook_runners[n++] = UNIV_RUNNERS + i;
    return n;
}

// A yearbook the disk refuses is noted and told at the turn's end; it costs
// only its own entry, every other runner still gets his. The yearbooks are
// told to the history's log first: their records reach the disk with one
// sync.
int write_runner_yearbooks()
{
    const int count = pick_yearbook_runners();
    char path[CHRONICLE_PATH_LEN];
    UndoAheadStep step;
    for (int k = 0; k < count; ++k) {
        const int r = s_yearbook_runners[k];
        if (r < UNIV_RUNNERS)
            yearbook_university_runner_path(path, r);
        else
            yearbook_high_school_runner_path(path, r - UNIV_RUNNERS);
        undo_keep_ahead(path, PLATFORM_CHANGE_GROWS);
    }
    (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
    int written = 1;
    for (int k = 0; k < count && written; ++k) {
        const int r = s_yearbook_runners[k];
        if (r < UNIV_RUNNERS)
            write_univ_yearbook_entry(r);
        else
            write_hs_yearbook_entry(r - UNIV_RUNNERS);
        written = show_yearbook_progress(k);
    }
    return written;
}
