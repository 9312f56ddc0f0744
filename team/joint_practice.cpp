// Joint practice and recruiting: the once-a-turn actions of the player
// screen's high-school tab, the auto-mode choices and the shared burst.
#include "team/joint_practice.h"

#include <climits>
#include <cstdio>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "platform/platform.h"
#include "team/player_screen.h"

// A series never grows past this many attempts, so doubling cannot overflow
// (a series that long has failed with a chance of 0.94^(2^20)).
enum { MAX_BURST_SERIES = 1 << 20 };

static int game_ended()
{
    // Negative modes count as an end as well as GAME_MODE_QUIT, so the burst stops for either.
    return game_mode == GAME_MODE_QUIT || game_mode < 0;
}

// The end of both dialogs: flip, wait for a key, click or pad button, 400 ms.
static void flip_and_wait_key()
{
    ScreenFlip();
    if (WaitKey() < 0) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    platform_wait_repeat(400);
}

void show_small_dialog(const char* message)
{
    unsigned grey = colour_grey();
    DrawBox(280, 170, 800, 240, GetColor(0, 50, 0), TRUE);
    DrawStringToHandle(300, 180, message, grey, font_16);
    DrawStringToHandle(300, 200, "Hit any key or click", grey, font_16);
    flip_and_wait_key();
}

void show_progress_message(const char* message)
{
    // Uses the same box as show_small_dialog but goes on by itself after a second, so a long
    // series needs no key press for each attempt.
    DrawBox(280, 170, 800, 240, GetColor(0, 50, 0), TRUE);
    DrawStringToHandle(300, 180, message, colour_grey(), font_16);
    ScreenFlip();
    WaitTimer(1000);
}

static void show_mode_dialog(const char* const lines[4])
{
    unsigned grey = colour_grey();
    DrawBox(200, 350, 1000, 530, GetColor(0, 50, 0), TRUE);
    // Reads exactly four strings and sets them at y 360, 385, 410 and 435, above the hint at 500.
    for (int i = 0; i < 4; ++i)
        DrawStringToHandle(210, 360 + 25 * i, lines[i], grey, font_16);
    DrawStringToHandle(500, 500, "Hit any key or click", grey, font_16);
    flip_and_wait_key();
}

void push_recent_runner(int* list, int runner)
{
    // Works from the tail so that no entry is overwritten before it has moved on. Duplicates are
    // not looked for: a runner chosen twice takes two places.
    for (int i = RECENT_CHOICES - 1; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = runner;
}

int run_joint_practice_burst(int runner, int messages)
{
    if (!valid_hs_runner(runner))
        return 0;
    HighSchoolRunner& r = high_school_runners[runner];
    // The stored effort sets only the length of the first series. An effort of 3 gives series of
    // 3, 6, 12 and so on attempts until one brings growth; the field itself is left for the caller
    // to reset.
    int t = r.joint_practice_effort > 0 ? r.joint_practice_effort : 1;
    char text[64];
    for (;;) {
        // Checked at the head of each series, so it limits a large stored effort as well as the
        // doubled value.
        if (t > MAX_BURST_SERIES)
            t = MAX_BURST_SERIES;
        if (messages) {
            snprintf(text, sizeof text, "実を結ばせるため %d回特訓します！", t);
            show_small_dialog(text);
            if (game_ended())
                return -1;
        }
        int grown = 0;
        for (int v = 1; v <= t; ++v) {
            joint_practice_burst = 1;
            // Cleared before each attempt, otherwise one growth would be counted again for the
            // attempts after it.
            joint_practice_grew = 0;
            grow_hs_runner(runner);
            if (game_ended())
                return -1;
            if (joint_practice_grew == 1) {
                // The ratings are renewed right after each growth, so later attempts in the same
                // series start with them up to date.
                r.speed_rating = rate_hs_speed(runner);
                r.stamina_rating = rate_hs_stamina(runner);
                count_up(&r.joint_practice_growths);
                ++grown;
                if (messages)
                    snprintf(text, sizeof text, "%d/%d 練習の効果があったようです！", v, t);
            } else if (messages) {
                snprintf(text, sizeof text, "%d/%d", v, t);
            }
            if (messages) {
                show_progress_message(text);
                if (game_ended())
                    return -1;
            }
        }
        // A series always runs through its t attempts, even after a growth, so the result can be
        // more than 1.
        if (grown > 0)
            return grown;
        t *= 2;
    }
}

static int is_march_25()
{
    return current_month == 3 && current_day == 25;
}

// Manual joint practice with an own runner: once a turn, a 5 % chance (a
// third-year on March 25 always), a burst on success.
static void practise_together(int runner)
{
    HighSchoolRunner& r = high_school_runners[runner];
    // The two refusals return before joint_practice_done is set, so being turned away does not use
    // up the turn's practice.
    if (joint_practice_done) {
        show_small_dialog("1ターンに1回、1人しか一緒に練習できませんm(__)m");
        return;
    }
    if (is_march_25() && r.grade <= 2) {
        show_small_dialog("卒業記念に3年生と一緒に練習しましょう！");
        return;
    }
    int draw = GetRand(99);
    // GetRand(99) yields 0 to 99, so five of the hundred draws succeed.
    if (draw < 5 || (r.grade == 3 && is_march_25())) {
        int grown = run_joint_practice_burst(runner, 1);
        // A result of -1 means the game ended during the burst: no message is shown and the effort
        // is kept, but the bookkeeping below still runs.
        if (grown >= 0) {
            char text[64];
            snprintf(text, sizeof text, "%d回成長しました！！", grown);
            show_small_dialog(text);
            r.joint_practice_effort = 0;
        }
    } else {
        show_small_dialog("今回は効果がなかったですが、地道な努力が実を結びます");
        // Each miss lengthens the first series of a later burst: after four misses from 0, the
        // next success starts with four attempts.
        count_up(&r.joint_practice_effort);
    }
    push_recent_runner(recent_joint_practice_runners, runner);
    // The burst leaves its two flags set, so they are cleared here for both outcomes.
    joint_practice_burst = 0;
    joint_practice_grew = 0;
    joint_practice_done = 1;
}

// Manual recruiting of another school's first- or second-year: once a turn,
// a friendship gain of 0..2, or 20..30 with a chance of 1 %.
static void woo_runner(int runner)
{
    HighSchoolRunner& r = high_school_runners[runner];
    if (recruit_done) {
        show_small_dialog("1ターンに1回、1人しか熱烈勧誘できませんm(__)m");
        return;
    }
    if (r.grade >= 3) {
        show_small_dialog("2年生以下にしか熱烈勧誘できませんm(__)m");
        return;
    }
    // The first draw decides between the rare jump of 20 to 30 and the usual 0 to 2. Even a gain
    // of 0 uses up the turn's recruiting.
    int gain = GetRand(99) == 0 ? 20 + GetRand(10) : GetRand(2);
    show_small_dialog(gain == 0   ? "今回はあまり話を聞いていないようでした"
                      : gain == 1 ? "ある程度興味を持ってくれたようです"
                      : gain == 2 ? "熱心に話を聞いてくれました！"
                                  : "とても仲良くなれました！！！");
    push_recent_runner(recent_recruit_targets, runner);
    // Compares before adding, so friendship stops at 100: with a gain of 20, a value of 95 exceeds
    // 80 and becomes 100, while 70 becomes 90.
    r.friendship = r.friendship > 100 - gain ? 100 : r.friendship + gain;
    recruit_done = 1;
}

// Auto mode: the button only picks the runner the turn acts on.
static void choose_auto_target(int runner)
{
    const HighSchoolRunner& r = high_school_runners[runner];
    char text[96];
    // The school alone decides which target changes. Neither the once-a-turn flags nor friendship
    // are touched, so a target can be changed as often as wanted.
    if (r.school == player_high_school) {
        joint_practice_runner = runner;
        snprintf(text, sizeof text, "一緒に練習する選手を %s(%d) に変更しました", r.name, r.grade);
    } else if (r.grade >= 3) {
        show_small_dialog("2年生以下にしか熱烈勧誘できませんm(__)m");
        return;
    } else {
        recruit_target = runner;
        snprintf(text, sizeof text, "熱烈勧誘する選手を %s(%d) に変更しました", r.name, r.grade);
    }
    show_small_dialog(text);
}

void press_joint_practice_button()
{
    int runner = shown_high_school_runner;
    if (!valid_hs_runner(runner))
        return;
    // Auto mode is tested first, so in that mode a click never practises or recruits directly.
    if (joint_practice_recruit_auto == 1)
        choose_auto_target(runner);
    else if (high_school_runners[runner].school == player_high_school)
        practise_together(runner);
    else
        woo_runner(runner);
}

void toggle_joint_practice_mode()
{
    static const char* const to_auto[4] = {
        "一緒に練習・熱烈勧誘をオートモードに切り替えました",
        "毎ターン「一緒に練習」「熱烈勧誘」をクリックしなくても自動で勧誘・練習します。",
        "一緒に練習・熱烈勧誘する選手を変更するには、",
        "練習・勧誘したい選手の選手画面で「一緒に練習」「熱烈勧誘」をクリックしてください。"};
    static const char* const to_manual[4] = {
        "一緒に練習・熱烈勧誘をマニュアルモードに切り替えました",
        "毎ターン「一緒に練習」「熱烈勧誘」をクリックする必要があります。", "一緒に練習・熱烈勧誘するには、",
        "練習・勧誘したい選手の選手画面で「一緒に練習」「熱烈勧誘」をクリックしてください。"};
    // Any value other than 0 switches back to manual, so the flag holds 0 or 1 after every toggle.
    if (joint_practice_recruit_auto == 0) {
        joint_practice_recruit_auto = 1;
        show_mode_dialog(to_auto);
    } else {
        joint_practice_recruit_auto = 0;
        show_mode_dialog(to_manual);
    }
}

int show_picked_hs_runner(int runner)
{
    if (!valid_hs_runner(runner))
        return 0;
    int school = high_school_runners[runner].school;
    shown_high_school_runner = runner;
    // A runner whose school is out of range is still shown, but the shown school stays as it was,
    // so it remains a usable index.
    if (school >= 0 && school < NUM_HIGH_SCHOOLS)
        shown_high_school = school;
    player_screen_kind = 0;
    screen_state = SCREEN_PLAYER;
    platform_wait_repeat(200);
    return 1;
}
