// The chronicle viewer: a file of 113-byte records read whole into one
// buffer, shown 30 rows a page and scrolled by keys and the wheel.
#include "records/chronicle_viewer.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "menu/menu_common.h"
#include "platform/platform.h"

enum { CHRONICLE_ROWS = 30, TITLE_LEN = 260 };

static const char* const scroll_help = "↑↓で10行スクロール　SHIFT+で30行　CTRL+で300行　マウスホイールでもスクロール";

// Positions are computed in 64 bits and brought back here, so adding a step near the limits of int
// cannot overflow.
static int clamp_int(long long v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

// A position p is the screen row of record 0, so it is negative once the text has been scrolled.
// Up adds to it and stops at 0: from -25 a step of 30 gives 5, which becomes 0.
int chronicle_scroll_up(int p, int amount, int n)
{
    long long v = (long long)p + amount;
    (void)n;
    return v > 0 ? 0 : clamp_int(v);
}

// The lowest position puts the last record on row 2, since p + n - 1 = 2 gives 3 - n. With 100
// records, a step of 10 from -90 would give -100 and is held at -97. With one or two records the
// limit is above 0, and the text moves down to it instead.
int chronicle_scroll_down(int p, int amount, int n)
{
    long long v = (long long)p - amount, end = 3LL - n;
    return v < end ? clamp_int(end) : clamp_int(v);
}

// A cleared page with the message, a key wait and 300 ms more.
static void chronicle_message(const char* msg)
{
    ClearDrawScreen();
    DrawStringToHandle(240, 372, msg, color_grey(), font_16);
    ScreenFlip();
    // A negative result from WaitKey is an error or a closing window, so the game is told to quit;
    // the caller still returns normally.
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
    platform_wait_repeat(300);
}

static const char* const not_found = "データが見つかりません。Hit Any Key";
static const char* const no_memory = "メモリの確保に失敗しました　Hit Any Key";

static void draw_chronicle(const unsigned char* buf, int n, int p, const char* title)
{
    const unsigned grey = color_grey();
    ClearDrawScreen();
    DrawBox(0, 35, 1023, 36, grey, 1);
    // Only the records on rows 0..29 are looked at.
    const long long first = p < 0 ? -(long long)p : 0, last = (long long)CHRONICLE_ROWS - p;
    for (long long i = first; i < n && i < last; ++i) {
        const long long row = p + i;
        ChronicleRecord rec;
        // Copied out because the buffer is plain bytes and a record may start at an address that
        // does not suit its type.
        std::memcpy(&rec, buf + (size_t)i * sizeof rec, sizeof rec);
        // An empty record still takes up its row, so a gap stays in the page.
        if (rec.kind == CHRONICLE_EMPTY)
            continue;
        int y = 50 + 24 * (int)row;
        // A continuation belongs to the entry above it and shows its text without a date.
        if (rec.kind != CHRONICLE_CONTINUATION) {
            char date[48];
            DrawStringToHandle(2, y, turn_date_text(date, sizeof date, rec.kind, rec.month, rec.day), grey, font_16);
        }
        DrawStringToHandle(150, y, rec.text, grey, font_16);
    }
    DrawBox(0, 0, 1023, 30, GetColor(0, 0, 0), 1);
    DrawStringToHandle(10, 10, "戻る", color_green(), font_16);
    DrawStringToHandle(100, 10, title, grey, font_16);
    DrawStringToHandle(890, 731, "CTRL+Homeで文頭", grey, font_16);
    DrawStringToHandle(890, 751, "CTRL+Endで文末", grey, font_16);
    ScreenFlip();
}

static int key(int code)
{
    return check_key_down(code);
}

// One poll's scroll keys: the new position, or p when none acted (*acted 0).
static int chronicle_keys(int p, int n, int* acted)
{
    const int ctrl = key(KEY_INPUT_LCONTROL) || key(KEY_INPUT_RCONTROL);
    const int shift = key(KEY_INPUT_LSHIFT) || key(KEY_INPUT_RSHIFT);
    *acted = 1;
    // Tested before the arrows, so a jump to either end wins over a scroll in the same poll.
    if (ctrl && key(KEY_INPUT_HOME))
        return 0;
    // The same limit as in chronicle_scroll_down.
    if (ctrl && key(KEY_INPUT_END))
        return clamp_int(3LL - n);
    // Up is tested before down within each step size, and SHIFT before CTRL, so SHIFT and CTRL
    // together scroll by 30.
    const int up = key(KEY_INPUT_UP), down = key(KEY_INPUT_DOWN);
    if (!shift && !ctrl && up)
        return chronicle_scroll_up(p, 10, n);
    if (!shift && !ctrl && down)
        return chronicle_scroll_down(p, 10, n);
    if (shift && up)
        return chronicle_scroll_up(p, 30, n);
    if (shift && down)
        return chronicle_scroll_down(p, 30, n);
    if (ctrl && up)
        return chronicle_scroll_up(p, 300, n);
    if (ctrl && down)
        return chronicle_scroll_down(p, 300, n);
    *acted = 0;
    return p;
}

// The viewer itself over one file; position is the instance's variable.
static void show_chronicle(const char* path, const char* title, int* position)
{
    // Shown first because the whole file is read before the first page can be drawn.
    ClearDrawScreen();
    DrawBox(0, 0, 1023, 30, GetColor(0, 0, 0), 1);
    DrawStringToHandle(10, 10, "表示準備中です…しばらくお待ちください", color_grey(), font_16);
    ScreenFlip();

    // Callers with nothing valid to show pass a null path and get the not-found message. They also
    // pass a null position, which is not touched on that way out.
    FILE* f = path ? platform_open_file(path, "rb") : nullptr;
    if (!f) {
        chronicle_message(not_found);
        return;
    }
    // Stays -1 when the seek fails, which the size test below then turns into the no_memory
    // message.
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    if (size == 0) {
        std::fclose(f);
        chronicle_message(not_found);
        return;
    }
    // Only whole records are shown; a file the size of which cannot be told
    // or beyond 2 GB is not loaded.
    if (size < 0 || size > INT_MAX || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        chronicle_message(no_memory);
        return;
    }
    // A trailing part of a record is dropped: 300 bytes hold 2 records of 113 and leave 74 unread.
    const int n = (int)(size / (long)sizeof(ChronicleRecord));
    const size_t bytes = (size_t)n * sizeof(ChronicleRecord);
    // A file of 1 to 112 bytes ends here, so the allocation below is not made with size 0.
    if (n == 0) {
        std::fclose(f);
        chronicle_message(not_found);
        return;
    }
    // The buffer belongs to this function, and each way out from here on has to free it.
    unsigned char* buf = (unsigned char*)std::calloc(bytes, 1);
    if (!buf) {
        std::fclose(f);
        chronicle_message(no_memory);
        return;
    }
    // A short read counts as failure, so a partly filled buffer is not shown.
    int ok = std::fread(buf, 1, bytes, f) == bytes;
    std::fclose(f);
    if (!ok) {
        std::free(buf);
        chronicle_message(not_found);
        return;
    }
    // Has to come before the first draw, which passes each record's text on as a C string.
    end_chronicle_texts(buf, n);

    // Scrolling works on a copy; each exit from the loops writes it back, so the next visit opens
    // at the same place. The saved value is not checked against n, and draw_chronicle skips
    // whatever falls outside the file.
    int p = *position;
    for (;;) {
        if (ProcessMessage() == -1) {
            game_mode = GAME_MODE_QUIT;
            break;
        }
        draw_chronicle(buf, n, p, title);
        // Polls without redrawing until the position is acted on; the break then leads to one new
        // draw in the outer loop.
        for (;;) {
            int wheel = GetMouseWheelRotVol();
            if (wait_click_in_rect(10, 10, 74, 26) == 1) {
                *position = p;
                std::free(buf);
                return;
            }
            // Only the direction counts: a poll scrolls 2 rows however far the wheel turned.
            if (wheel > 0) {
                p = chronicle_scroll_up(p, 2, n);
                break;
            }
            if (wheel < 0) {
                p = chronicle_scroll_down(p, 2, n);
                break;
            }
            int acted = 0;
            p = chronicle_keys(p, n, &acted);
            if (acted) {
                // Paces a held key to one step per 200 ms; the wheel needs no such wait.
                platform_wait_repeat(200);
                break;
            }
            if (pump_page_loop() != 0) {
                *position = p;
                std::free(buf);
                return;
            }
        }
    }
    *position = p;
    std::free(buf);
}

void show_coach_career()
{
    show_chronicle(CHRONICLE_COACH_CAREER,
                   "あなたの監督としての実績　↑↓で10行スクロール　SHIFT+で30行　CTRL+で300行　マウスホイールでもスクロール",
                   &coach_career_position);
}

void show_runner_chronicle(int runner, int is_university)
{
    char path[CHRONICLE_PATH_LEN], title[TITLE_LEN];
    const char* help = "↑↓で10行 SHIFT+で30行 CTRL+で300行 マウスホイールでもスクロール";
    // The flag has to be exactly 1 or 0. Another value, a runner outside the table or a runner
    // without a valid school falls through to the last call, which shows the not-found message.
    if (is_university == 1 && runner >= 0 && runner < UNIV_RUNNERS) {
        const UniversityRunner& r = university_runners[runner];
        // Checked before the school's name is looked up, because this number is used as an index.
        if (r.university >= 0 && r.university < NUM_UNIVERSITIES) {
            yearbook_university_runner_path(path, runner);
            std::snprintf(title, sizeof title, "%s大学　%s(%d年)　%s", universities[r.university].name, r.name,
                          r.grade, help);
            // Each runner has a scroll position of their own, and so do each university and each
            // high school below.
            show_chronicle(path, title, &university_runner_chronicle_positions[runner]);
            return;
        }
    } else if (is_university == 0 && runner >= 0 && runner < HS_RUNNERS) {
        const HighSchoolRunner& r = high_school_runners[runner];
        if (r.school >= 0 && r.school < NUM_HIGH_SCHOOLS) {
            yearbook_high_school_runner_path(path, runner);
            std::snprintf(title, sizeof title, "%s高校　%s(%d年)　%s", high_schools[r.school].name, r.name, r.grade,
                          help);
            show_chronicle(path, title, &hs_runner_chronicle_positions[runner]);
            return;
        }
    }
    show_chronicle(nullptr, "", nullptr);
}

static void show_named_chronicle(const char* path, const char* name, int* position)
{
    char title[TITLE_LEN];
    std::snprintf(title, sizeof title, "%sの年表　%s", name, scroll_help);
    show_chronicle(path, title, position);
}

void show_univ_chronicle()
{
    // An index outside the table is turned away before it is used for the path, the name and the
    // position.
    const int u = shown_university;
    if (u < 0 || u >= NUM_UNIVERSITIES) {
        show_chronicle(nullptr, "", nullptr);
        return;
    }
    char path[CHRONICLE_PATH_LEN];
    chronicle_university_path(path, u);
    show_named_chronicle(path, universities[u].name, &university_chronicle_positions[u]);
}

void show_hs_chronicle()
{
    const int s = shown_high_school;
    if (s < 0 || s >= NUM_HIGH_SCHOOLS) {
        show_chronicle(nullptr, "", nullptr);
        return;
    }
    char path[CHRONICLE_PATH_LEN];
    chronicle_high_school_path(path, s);
    show_named_chronicle(path, high_schools[s].name, &high_school_chronicle_positions[s]);
}

void show_ekiden_chronicle(int is_university)
{
    if (is_university == 1)
        show_named_chronicle(CHRONICLE_EKIDEN, "大学駅伝", &ekiden_chronicle_position);
    else if (is_university == 0)
        show_named_chronicle(CHRONICLE_HS_EKIDEN, "高校駅伝", &hs_ekiden_chronicle_position);
    else
        show_chronicle(nullptr, "", nullptr);
}

void show_league_chronicle()
{
    // One fixed file, so unlike the school pages there is no index to check.
    show_named_chronicle(CHRONICLE_LEAGUE, "対校戦", &league_chronicle_position);
}
