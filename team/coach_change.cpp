// The two coach changes and the funds question after a change of university.
#include "team/coach_change.h"

#include <cstdio>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/input.h"
#include "platform/platform.h"
#include "team/player_screen.h"
#include "team/screen_wait.h"

// Moves the player to another high school or university after a range check, an entry check and a
// yes/no question. A refused change shows a page and ends there; an accepted one is written to the
// chronicle by confirm_change before the caller stores the new index. The university path also
// offers to set the funds of the new university. A failed message pump during the question counts
// as a refusal and leaves game_mode at quit.
int wait_yes_no()
{
    for (;;) {
        if (wait_click_in_rect(400, 300, 464, 316) == 1)
            return 1;
        if (wait_click_in_rect(400, 500, 464, 516) == 1)
            return 0;
        Sleep(1);
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_QUIT;
            return -1;
        }
    }
}

static int ask_yes_no(int x, int y, const char* question)
{
    ClearDrawScreen();
    DrawStringToHandle(x, y, question, colour_grey(), font_16);
    // Both answers are drawn at the corners of the rectangles that wait_yes_no tests, so the
    // positions must change together.
    DrawStringToHandle(400, 300, "はい", colour_green(), font_16);
    DrawStringToHandle(400, 500, "いいえ", colour_green(), font_16);
    ScreenFlip();
    return wait_yes_no();
}

// A refusal page: lines in grey, then a key or click and the wait.
static void show_refusal(const char* const* lines, const int* xs, const int* ys, int count, int wait_ms)
{
    ClearDrawScreen();
    // Skipping an empty line leaves its position blank; the other lines keep their places because
    // xs and ys go by the same index.
    for (int i = 0; i < count; ++i)
        if (lines[i][0] != '\0')
            DrawStringToHandle(xs[i], ys[i], lines[i], colour_grey(), font_16);
    ScreenFlip();
    if (WaitKey() < 0) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    platform_wait_repeat(wait_ms);
}

// The question "…の監督を辞めて…の監督になりますか？"; on "はい" the two
// coach-career records. 1 when the change is to be made.
static int confirm_change(const char* old_name, const char* new_name, const char* kind)
{
    char text[160];
    snprintf(text, sizeof text, "%s%sの監督を辞めて%s%sの監督になりますか？", old_name, kind, new_name, kind);
    // The comparison with 1 matters: a failed pump gives -1, which a plain truth test would take
    // for a yes.
    if (ask_yes_no(210, 100, text) != 1)
        return 0;
    // CHRONICLE_APPOINTED is joined to the format string at compile time, so a percent sign in it
    // would be read as a conversion. Nothing takes the entry back, so the caller must make the
    // change once this returns 1.
    chronicle_entry(CHRONICLE_COACH_CAREER, "%s%sの監督を辞任し、%s%s" CHRONICLE_APPOINTED, old_name, kind, new_name,
                    kind);
    return 1;
}

void change_hs_coach()
{
    if (shown_high_school == player_high_school || shown_high_school < 0 || shown_high_school >= NUM_HIGH_SCHOOLS)
        return;
    // High schools are refused whenever the entry is done, whatever the date; the university check
    // looks at the date and the race as well.
    if (entry_done == 1) {
        static const char* const lines[2] = {"高校の場合はエントリー画面の時は監督交代できません", "Hit Any Key or click"};
        static const int xs[2] = {250, 400}, ys[2] = {200, 372};
        show_refusal(lines, xs, ys, 2, 300);
        return;
    }
    char old_name[NAME_LEN], new_name[NAME_LEN];
    if (confirm_change(hs_name(player_high_school, old_name), hs_name(shown_high_school, new_name), "高校"))
        player_high_school = shown_high_school;
}

// Runners of the university whose entry value of their grade equals the
// value: entry 0 of a qualifier array, or a 0-based leg of a relay.
enum { ENTRY_NOVEMBER_QUALIFIER, ENTRY_NEW_YEAR_QUALIFIER, ENTRY_OCTOBER, ENTRY_NOVEMBER, ENTRY_NEW_YEAR };

static int count_entered(int university, int which, int value)
{
    int n = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        // The grade test also protects the index below: grades 1 to UNIV_GRADES become 0 to
        // UNIV_GRADES - 1.
        if (r.university != university || r.grade < 1 || r.grade > UNIV_GRADES)
            continue;
        int g = r.grade - 1;
        int v = which == ENTRY_NOVEMBER_QUALIFIER   ? r.november_qualifier_entry[g]
                : which == ENTRY_NEW_YEAR_QUALIFIER ? r.new_year_qualifier_entry[g]
                : which == ENTRY_OCTOBER            ? r.october_leg[g]
                : which == ENTRY_NOVEMBER           ? r.november_leg[g]
                                                    : r.new_year_leg[g];
        if (v == value)
            n += 1;
    }
    return n;
}

// The first leg 1..course_leg_count without exactly one runner: 1 with the
// line, 0 when every leg has its runner.
static int leg_entry_incomplete(int university, int which, char line2[96])
{
    // The clamp keeps the loop within the possible legs. A count of zero or less checks nothing
    // and reports the entry as complete.
    int legs = course_leg_count < 0 ? 0 : course_leg_count > MAX_LEGS ? MAX_LEGS : course_leg_count;
    for (int leg = 1; leg <= legs; ++leg) {
        // Legs are stored from 0, so leg 3 on the screen is value 2. Both an empty leg and a
        // doubled one fail, and only the first bad leg is reported.
        int n = count_entered(university, which, leg - 1);
        if (n != 1) {
            snprintf(line2, 96, "%d区の選手が現在%d名選択されています", leg, n);
            return 1;
        }
    }
    return 0;
}

int univ_entry_incomplete(char line1[96], char line2[96], int* wait_ms)
{
    // The outputs are set before the first return, so the caller can read them on every path. The
    // leg checks leave line1 empty.
    line1[0] = line2[0] = '\0';
    *wait_ms = 200;
    int u = player_university;
    if (entry_done != 1 || no_university_coaching == 1 || u < 0 || u >= NUM_UNIVERSITIES)
        return 0;
    const University& v = universities[u];
    int m = current_month, d = current_day;
    if (m == 6 && d == 15 && v.november_seed != 1) {
        // The count must match exactly: 7 or 9 runners are refused alike. A seeded university
        // skips this test.
        int n = count_entered(u, ENTRY_NOVEMBER_QUALIFIER, 0);
        if (n == 8)
            return 0;
        snprintf(line1, 96, "出場選手は8名にしてください");
        snprintf(line2, 96, "現在%d名の選手が選択されています", n);
        return 1;
    }
    if (m == 10 && d == 15 && v.new_year_seed != 1) {
        int n = count_entered(u, ENTRY_NEW_YEAR_QUALIFIER, 0);
        if (n == 12)
            return 0;
        snprintf(line1, 96, "出場選手は12名にしてください(タイム上位10名で計算されますが)");
        snprintf(line2, 96, "現在%d名の選手が選択されています", n);
        *wait_ms = 300;
        return 1;
    }
    if (m == 10 && d == 5 && v.runs_october == 1)
        return leg_entry_incomplete(u, ENTRY_OCTOBER, line2);
    if (m == 11 && d == 5 && v.runs_november == 1)
        return leg_entry_incomplete(u, ENTRY_NOVEMBER, line2);
    if (m == 1 && d == 5 && v.runs_new_year == 1)
        return leg_entry_incomplete(u, ENTRY_NEW_YEAR, line2);
    return 0;
}

static void ask_funds(int u)
{
    char name[NAME_LEN], text[160];
    univ_name(u, name);
    snprintf(text, sizeof text, "%s大学の資金残高を変更しますか？　今は %d です", name, universities[u].funds);
    if (ask_yes_no(210, 100, text) != 1)
        return;
    ClearDrawScreen();
    DrawFormatStringToHandle(210, 360, colour_grey(), font_16, "%s大学の資金残高を変更します　今は %d です", name,
                             universities[u].funds);
    DrawStringToHandle(210, 380, "-5000～999999999の間で入力願います(ENTERで確定)", colour_grey(), font_16);
    // A result below the minimum is handled as a failed input: the funds stay as they were and the
    // game quits.
    int v = KeyInputNumber(210, 410, 999999999, -5000, FALSE);
    if (v < -5000) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    universities[u].funds = v;
    release_enter();
}

void change_univ_coach()
{
    int u = shown_university;
    if (u == player_university || u < 0 || u >= NUM_UNIVERSITIES)
        return;
    char line1[96], line2[96];
    int wait_ms;
    // This checks the university being left, so it must run before player_university changes.
    if (univ_entry_incomplete(line1, line2, &wait_ms)) {
        const char* lines[4] = {"他の学校の監督をする前に今の学校のエントリーを完了させてください", line1, line2,
                                "Hit Any Key"};
        static const int xs[4] = {200, 200, 200, 200}, ys[4] = {100, 200, 300, 400};
        show_refusal(lines, xs, ys, 4, wait_ms);
        return;
    }
    char old_name[NAME_LEN], new_name[NAME_LEN];
    if (!confirm_change(univ_name(player_university, old_name), univ_name(u, new_name), "大学"))
        return;
    // The change is complete before the funds question, so answering no there, or a failure,
    // doesn't undo it.
    player_university = u;
    ask_funds(u);
}
