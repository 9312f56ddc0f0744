/*
 * Shows two read-only text pages, both laid out from constant tables: one pass draws the text, the
 * screen is flipped and WaitKey holds it. The schedule page also prints the current turn, which it
 * builds from the game's date while a game is running. Both pages end with a 300 ms wait, so that
 * the press that closes them is less likely to be taken up by the menu behind.
 */
#include "menu/info_pages.h"

#include <cstdio>

#include "core/game_values.h"
#include "menu/menu_common.h"
#include "platform/platform.h"

// Three turns to a month, starting in April: row 20 is 20 / 3 = 6 months on, with remainder 2, so
// 10月下旬. An empty cell must be "" and not null, because the drawing code looks at its first
// character.
const ScheduleRow annual_schedule_rows[SCHEDULE_ROWS] = {
    {"4月上旬", "1500m記録会", ""},
    {"4月中旬", "5000m記録会", ""},
    {"4月下旬", "10000m記録会", ""},
    {"5月上旬", "", "対校戦5000m"},
    {"5月中旬", "", "対校戦10000m"},
    {"5月下旬", "", "対校戦ハーフ"},
    {"6月上旬", "1500m記録会", ""},
    {"6月中旬", "", "11月駅伝予選会"},
    {"6月下旬", "5000m記録会", ""},
    {"7月上旬", "", "5000m記録会"},
    {"7月中旬", "", "10000m記録会"},
    {"7月下旬", "全国高校体育大会1500m", "市民ハーフ"},
    {"8月上旬", "全国高校体育大会5000m", "夏合宿"},
    {"8月中旬", "", "避暑地ハーフ"},
    {"8月下旬", "", "避暑地10000m"},
    {"9月上旬", "", "避暑地5000m"},
    {"9月中旬", "10000m記録会", ""},
    {"9月下旬", "5000m記録会", ""},
    {"10月上旬", "", "10月駅伝"},
    {"10月中旬", "", "正月駅伝予選会"},
    {"10月下旬", "全国高校駅伝都道府県予選", "10000m記録会"},
    {"11月上旬", "", "11月駅伝"},
    {"11月中旬", "5000m記録会", "市民ハーフ"},
    {"11月下旬", "高校駅伝地区大会", "10000m記録会"},
    {"12月上旬", "", ""},
    {"12月中旬", "", ""},
    {"12月下旬", "全国高校駅伝(年末駅伝)", ""},
    {"1月上旬", "", "正月駅伝"},
    {"1月中旬", "※高校は施設の管理は不要", "施設更新(スカウト雇うなども)"},
    {"1月下旬", "", ""},
    {"2月上旬", "1500m記録会", ""},
    {"2月中旬", "5000m記録会", ""},
    {"2月下旬", "10000m記録会", ""},
    {"3月上旬", "", "学生ハーフ"},
    {"3月中旬", "春の高校居間駅伝", ""},
    {"3月下旬", "選手獲得イベント", "選手獲得イベント"},
};

// The three turns of a month are known by the days 5, 15 and 25: year 2, month 10, day 15 gives
// 現在2年10月中旬. Any other day leaves the line empty. out must have room for at least one character,
// since the terminator is written first.
void format_schedule_current_turn(char* out, int out_size)
{
    out[0] = '\0';
    if (game_mode < GAME_MODE_PLAYING)
        return;
    if (current_day == 5)
        std::snprintf(out, (size_t)out_size, "現在%d年%d月上旬", current_year, current_month);
    else if (current_day == 15)
        std::snprintf(out, (size_t)out_size, "現在%d年%d月中旬", current_year, current_month);
    else if (current_day == 25)
        std::snprintf(out, (size_t)out_size, "現在%d年%d月下旬", current_year, current_month);
}

void show_annual_schedule()
{
    unsigned grey = color_grey();
    ClearDrawScreen();
    char now[64];
    format_schedule_current_turn(now, (int)sizeof now);
    if (now[0])
        DrawStringToHandle(300, 0, now, grey, font_16);
    DrawStringToHandle(760, 0, "Hit any key で戻る", grey, font_16);
    // Bands go behind the even rows only and are drawn before any text, which would otherwise be
    // covered. They use the same 45 + 20 * r as the rows, so the two formulas have to change
    // together.
    for (int r = 0; r < SCHEDULE_ROWS; r += 2) {
        int y = 45 + 20 * r;
        DrawBox(0, y, 1023, y + 20, GetColor(0, 50, 0), TRUE);
    }
    DrawStringToHandle(150, 25, "高校", grey, font_16);
    DrawStringToHandle(600, 25, "大学", grey, font_16);
    for (int r = 0; r < SCHEDULE_ROWS; ++r) {
        const ScheduleRow& row = annual_schedule_rows[r];
        int y = 45 + 20 * r;
        DrawStringToHandle(10, y, row.turn, grey, font_16);
        if (row.high_school[0])
            DrawStringToHandle(150, y, row.high_school, grey, font_16);
        if (row.university[0])
            DrawStringToHandle(600, y, row.university, grey, font_16);
    }
    ScreenFlip();
    WaitKey();
    platform_wait_repeat(300);
}

struct HelpLine {
    int x, y;
    const char* text;
};

// Positions are fixed by hand: headings at x 300, body lines at x 0 and 20 pixels apart, with 30
// before a heading that follows body text. A line added in the middle means moving every later y
// down.
static const HelpLine school_kinds_help_lines[] = {
    {300, 10, "高校と大学のシステム上の違いについて"},
    {300, 70, "☆ 練習"},
    {0, 90, "高校の練習は1ターンについて1人だけ手動で選んで「一緒に練習」をします。成長機会が優遇されます。"},
    {0, 110, "なお、「一緒に練習」をしない選手も自動で成長します。また、大学のような距離の設定はできません。"},
    {0, 130, "大学の練習は各選手トラック5千・1万、ロード23km、各特訓の中から選んで設定し、それに基づき自動で練習します。"},
    {300, 160, "☆ スカウト"},
    {0, 180, "中学生へのスカウト活動には「熱烈勧誘」はありません。"},
    {0, 200, "高校生へのスカウト活動は、他の高校の選手に1ターンに1人だけ「熱烈勧誘」することで行います。"},
    {0, 220, "「熱烈勧誘」すると仲良し度が上がり、3月下旬の新入生獲得イベントに好影響を与えます。"},
    {0, 240, "また、自分の高校の選手は自分の大学に優先的に入学させることができます。"},
    {300, 270, "☆ 資金や施設"},
    {0, 290, "高校では資金や施設の心配は不要です(システムがありません)"},
    {0, 310, "大学では資金繰りや施設、スタッフとの契約の必要があり、施設・スタッフ契約更新は1月中旬に行います。"},
    {300, 340, "☆ スピードとスタミナのランク付け"},
    {0, 360, "高校のスピードは1500m、スタミナは10000mを走ったとした場合の理論値からランク付けしています"},
    {0, 380, "このランク付けの結果、高校生の場合はスピードスタミナ両方ともがSランクになることもあるようです。"},
    {0, 400, "大学のスピードは1500m、スタミナは42195mを走ったとした場合の理論値からランク付けしています"},
    {0, 420, "このランク付けの結果、大学生の場合はスピードスタミナ両方ともがSやAになることはないようです。"},
    {0, 440, "トラック5000mの練習をしているとスピードに偏りますし、ロード23kmだとスタミナに偏ります。"},
    {0, 460, "なお、高校生のタイムは、大学生と同じ計算方法でタイムを算出した後に高校生ぽくなるよう補正しています。"},
};

void show_school_kinds_help()
{
    unsigned grey = color_grey();
    // Drawn over the last frame: the dark green box covers all of it.
    DrawBox(0, 0, 1023, 768, GetColor(0, 50, 0), TRUE);
    for (const HelpLine& line : school_kinds_help_lines)
        DrawStringToHandle(line.x, line.y, line.text, grey, font_16);
    DrawStringToHandle(400, 748, "Hit any key or Click", grey, font_16);
    ScreenFlip();
    WaitKey();
    platform_wait_repeat(300);
}
