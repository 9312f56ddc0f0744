// The gate of "進む(ENTER)＞＞" on the news screen: the turn may start only
// once the player's joint practice and recruiting are settled. In manual mode
// they must have been made (or switched off); in auto mode the turn makes them
// with the runners chosen, so the choices must be valid.
#include "core/game_values.h"
#include "platform/platform.h"
#include "season/news_screen.h"

static int valid_hs_runner(int runner)
{
    return runner >= 0 && runner < HS_RUNNERS;
}

// The first runner of a school in pool order whose grade is at most
// max_grade (or exactly 3 when third_year); the school's first runner when
// none fits, and -1 when the school has none at all.
static int first_runner_of_school(int school, int max_grade, int third_year)
{
    int first = -1;
    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& r = high_school_runners[i];
        if (r.school != school)
            continue;
        if (third_year ? r.grade == 3 : r.grade <= max_grade)
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

// A runner of another school to recruit: school 0, or 1 when the player
// coaches school 0, and its first runner of grade 1 or 2.
static void pick_recruit_candidate(NewsAdvanceCheck* c)
{
    c->school = player_high_school == 0 ? 1 : 0;
    c->runner = first_runner_of_school(c->school, 2, 0);
}

static void pick_own_runner(NewsAdvanceCheck* c, int third_year)
{
    c->school = player_high_school;
    c->runner = first_runner_of_school(c->school, HS_GRADES, third_year);
}

// The most recent choice of a list, with his school, when there is one.
static int pick_recent(const int* recent, NewsAdvanceCheck* c)
{
    int runner = recent[0];
    if (!valid_hs_runner(runner))
        return 0;
    c->runner = runner;
    c->school = high_school_runners[runner].school;
    return 1;
}

static NewsAdvanceCheck judge_manual()
{
    NewsAdvanceCheck c = {NEWS_ADVANCE_GO, -1, -1};
    if (recruit_done == 0 && no_recruiting != 1) {
        c.verdict = NEWS_RECRUIT_OPEN;
        if (!pick_recent(recent_recruit_targets, &c))
            pick_recruit_candidate(&c);
        return c;
    }
    if (joint_practice_done == 0 && no_joint_practice != 1) {
        c.verdict = NEWS_JOINT_PRACTICE_OPEN;
        if (!pick_recent(recent_joint_practice_runners, &c))
            pick_own_runner(&c, 0);
    }
    return c;
}

static NewsAdvanceCheck judge_auto()
{
    NewsAdvanceCheck c = {NEWS_ADVANCE_GO, -1, -1};
    if (no_joint_practice != 1) {
        // A chosen index outside the pool counts as nobody of the player's school.
        int runner = joint_practice_runner;
        if (!valid_hs_runner(runner) || high_school_runners[runner].school != player_high_school) {
            c.verdict = NEWS_JOINT_RUNNER_OTHER_SCHOOL;
            pick_own_runner(&c, 0);
            return c;
        }
        if (current_month == 3 && current_day == 25 && high_school_runners[runner].grade <= 2 &&
            joint_practice_done == 0) {
            c.verdict = NEWS_JOINT_RUNNER_NOT_THIRD_YEAR;
            pick_own_runner(&c, 1);
            return c;
        }
    }
    if (no_recruiting != 1) {
        // A chosen index outside the pool is refused like one of the own school.
        int runner = recruit_target;
        if (!valid_hs_runner(runner) || high_school_runners[runner].school == player_high_school) {
            c.verdict = NEWS_RECRUIT_TARGET_OWN_SCHOOL;
            pick_recruit_candidate(&c);
            return c;
        }
        if (high_school_runners[runner].grade == 3) {
            c.verdict = NEWS_RECRUIT_TARGET_THIRD_YEAR;
            pick_recruit_candidate(&c);
            return c;
        }
    }
    return c;
}

NewsAdvanceCheck judge_news_advance()
{
    return joint_practice_recruit_auto == 1 ? judge_auto() : judge_manual();
}

static const char* const message_recruit_open[4] = {"他の高校の2年生以下を熱烈勧誘しましょう！", "", "", ""};
static const char* const message_joint_open[4] = {"自分の高校の選手と一緒に練習しましょう！", "", "", ""};
static const char* const message_joint_other_school[4] = {
    "一緒に練習する選手が他校の選手になってしまっています。",
    "自分の学校の選手を選択しましょう。",
    "一緒に練習する選手を変更するには、",
    "一緒に練習したい選手の選手画面で「一緒に練習」をクリックしてください。",
};
static const char* const message_joint_not_third_year[4] = {
    "今日は卒業記念に3年生と一緒に練習しましょう。",
    "",
    "一緒に練習する選手を変更するには、",
    "一緒に練習したい選手の選手画面で「一緒に練習」をクリックしてください。",
};
static const char* const message_recruit_own_school[4] = {
    "熱烈勧誘する選手が自分の学校の選手になってしまっています。",
    "他校の2年生以下の選手を選択しましょう。",
    "熱烈勧誘する選手を変更するには、",
    "熱烈勧誘したい選手の選手画面で「熱烈勧誘」をクリックしてください。",
};
static const char* const message_recruit_third_year[4] = {
    "熱烈勧誘する選手が3年生になってしまっています。",
    "他校の2年生以下の選手を選択しましょう。",
    "熱烈勧誘する選手を変更するには、",
    "熱烈勧誘したい選手の選手画面で「熱烈勧誘」をクリックしてください。",
};

const char* const* news_advance_message(int verdict, int* manual_box)
{
    *manual_box = verdict == NEWS_RECRUIT_OPEN || verdict == NEWS_JOINT_PRACTICE_OPEN;
    switch (verdict) {
    case NEWS_RECRUIT_OPEN: return message_recruit_open;
    case NEWS_JOINT_PRACTICE_OPEN: return message_joint_open;
    case NEWS_JOINT_RUNNER_OTHER_SCHOOL: return message_joint_other_school;
    case NEWS_JOINT_RUNNER_NOT_THIRD_YEAR: return message_joint_not_third_year;
    case NEWS_RECRUIT_TARGET_OWN_SCHOOL: return message_recruit_own_school;
    case NEWS_RECRUIT_TARGET_THIRD_YEAR: return message_recruit_third_year;
    default: return nullptr;
    }
}

// The message over the current frame, flipped.
static void draw_advance_message(int verdict)
{
    int manual_box = 0;
    const char* const* lines = news_advance_message(verdict, &manual_box);
    unsigned grey = GetColor(200, 200, 200);
    unsigned panel = GetColor(0, 50, 0);
    if (manual_box) {
        DrawBox(280, 160, 800, 240, panel, TRUE);
        DrawStringToHandle(300, 180, lines[0], grey, font_16);
        DrawStringToHandle(300, 200, "Hit any key or click", grey, font_16);
    } else {
        DrawBox(200, 350, 1000, 530, panel, TRUE);
        for (int i = 0; i < 4; ++i)
            if (lines[i][0])
                DrawStringToHandle(210, 360 + 25 * i, lines[i], grey, font_16);
        DrawStringToHandle(500, 500, "Hit any key or click", grey, font_16);
    }
    ScreenFlip();
}

void run_news_advance_check()
{
    NewsAdvanceCheck c = judge_news_advance();
    if (c.verdict == NEWS_ADVANCE_GO) {
        platform_wait_repeat(200);
        game_mode = GAME_MODE_ADVANCE;
        return;
    }
    draw_advance_message(c.verdict);
    if (WaitKey() < 0) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    platform_wait_repeat(400);
    if (c.runner >= 0) {
        shown_high_school = c.school;
        shown_high_school_runner = c.runner;
    }
    player_screen_kind = 0;
    screen_state = SCREEN_PLAYER;
}
