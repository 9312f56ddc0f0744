// The graduates list: the archive scan, the frame, the list and the card,
// and the input loop.
#include "team/graduates_list.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sys/types.h>

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/save_game.h"
#include "core/settings.h"
#include "core/runner_model.h"
#include "platform/platform.h"
#include "team/career_card.h"
#include "team/player_screen.h"
#include "team/screen_wait.h"
#include "team/roster_common.h"

// Browses the archive of graduates by university and graduation year and shows the card of one
// graduate. graduates_list_loop draws once and then polls clicks and keys; a new row, page,
// university or year is stored in a shared view variable, and redraw then scans the file afresh.
// scan_graduates fills the view arrays by slot, and the card and the high-school career read them,
// so a scan must come first. A failed message pump is passed on through game_mode.
int graduate_view_growth_types[GRADUATE_VIEW_COUNT];
int graduate_list_shown;

// One archived graduate: his university record, his high-school career copy
// and his growth pattern, back to back without padding.
enum {
    // The key is the head of a record up to and including graduation_year, so the scan can test a
    // graduate without reading all of his record.
    GRADUATE_RECORD_SIZE = (int)(sizeof(UniversityRunner) + sizeof(HighSchoolRunner) + sizeof(int)),
    GRADUATE_KEY_SIZE = (int)(offsetof(UniversityRunner, graduation_year) + sizeof(int)),
};
// The structs are read from the file as raw bytes, so a changed field or alignment would make
// existing archives unreadable; the build stops instead.
static_assert(GRADUATE_RECORD_SIZE == 72540, "graduate record size");
// The archive grows by 72,540 bytes a graduate: offsets past 2 GB must not wrap.
static_assert(sizeof(off_t) == 8, "64-bit file offsets");
// With university directly before graduation_year, a key that ends after the year holds both
// fields.
static_assert(offsetof(UniversityRunner, university) + sizeof(int) == offsetof(UniversityRunner, graduation_year),
              "graduate key fields");

// Reads one whole record through the shared read buffers and copies it to the slot only when all
// three parts have arrived. On failure it returns 0 and the slot keeps its earlier contents.
static int read_graduate_at(FILE* f, off_t at, int slot)
{
    if (fseeko(f, at, SEEK_SET) != 0)
        return 0;
    int ok = std::fread(&graduate_read_university_runner, sizeof graduate_read_university_runner, 1, f) == 1 &&
             std::fread(&graduate_read_hs_career, sizeof graduate_read_hs_career, 1, f) == 1;
    // The text calls run before the result is tested, so the shared buffers are treated even after
    // a short read, and before the copy, so the slot receives the treated texts.
    end_univ_runner_texts(&graduate_read_university_runner, 1);
    end_hs_runner_texts(&graduate_read_hs_career, 1);
    int growth = 0;
    if (!ok || std::fread(&growth, sizeof growth, 1, f) != 1)
        return 0;
    graduate_view_university_runners[slot] = graduate_read_university_runner;
    graduate_view_hs_careers[slot] = graduate_read_hs_career;
    graduate_view_growth_types[slot] = growth;
    return 1;
}

int scan_graduates()
{
    FILE* f = platform_open_file(GRADUATES_FILE, "rb");
    if (!f)
        return 0;
    // Only whole records count: a record cut short at the end of the file
    // (an interrupted append) is not a graduate, even when its key is there.
    off_t size = -1;
    if (fseeko(f, 0, SEEK_END) == 0)
        size = ftello(f);
    // A failed size query leaves -1 and ends here as no matches. The seek back is needed because
    // measuring moved the position to the end.
    if (size < 0 || fseeko(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return 0;
    }
    // Offsets of the last ten matches, a ring in file order.
    off_t found[GRADUATE_VIEW_COUNT];
    int matches = 0;
    off_t at = 0;
    unsigned char key[GRADUATE_KEY_SIZE];
    // For a file of 145,100 bytes, two records of 72,540 are scanned and the last 20 bytes are
    // ignored.
    while (size - at >= GRADUATE_RECORD_SIZE) {
        if (std::fread(key, sizeof key, 1, f) != 1)
            break;
        int university, year;
        // The key is a plain byte buffer that need not be aligned for an int, so the fields are
        // copied out instead of read through a cast pointer.
        std::memcpy(&university, key + offsetof(UniversityRunner, university), sizeof university);
        std::memcpy(&year, key + offsetof(UniversityRunner, graduation_year), sizeof year);
        if (university == graduate_view_university && year == graduate_view_year) {
            // The eleventh match overwrites entry 0, so the ring keeps the latest ten however many
            // there are.
            found[matches % GRADUATE_VIEW_COUNT] = at;
            matches += 1;
        }
        at += GRADUATE_RECORD_SIZE;
        // The key read moved the position by the key size only, so the next record is reached by
        // an absolute seek.
        if (fseeko(f, at, SEEK_SET) != 0)
            break;
        // The pump runs once per record to keep the window responding during a long scan. The file
        // must be closed before this early return.
        if (ProcessMessage() == -1) {
            std::fclose(f);
            game_mode = GAME_MODE_QUIT;
            return -1;
        }
    }
    int count = matches < GRADUATE_VIEW_COUNT ? matches : GRADUATE_VIEW_COUNT;
    // With 12 matches, first is 2: the loop reads entries 2 to 9 and then 0 and 1, which hold
    // matches 10 and 11, so the slots stay in file order.
    int first = matches - count;
    int read = 0;
    for (int k = 0; k < count; ++k)
        read += read_graduate_at(f, found[(first + k) % GRADUATE_VIEW_COUNT], k);
    std::fclose(f);
    // The result can exceed ten, as it is the number of matches. If a record can't be read again,
    // the smaller number read is returned, which keeps the list from being shown with a stale
    // slot.
    return read == count ? matches : read;
}

// ---- drawing -------------------------------------------------------------------

static void draw_frame()
{
    unsigned grey = colour_grey(), green = colour_green();
    char name[NAME_LEN];
    // Any page value but 1 counts as the first page. The loop uses the same rule, so a click picks
    // the university drawn on that row.
    int page = player_screen_univ_page == 1 ? 1 : 0;
    DrawStringToHandle(890, 0, "戻る(ENTER)＞＞", green, font_16);
    DrawStringToHandle(300, 708, "↑↓キーで選択選手変更", grey, font_16);
    DrawFormatStringToHandle(38, 104, grey, font_16, "%d/2", page + 1);
    DrawStringToHandle(0, 104, "前頁", page == 0 ? grey : green, font_16);
    DrawStringToHandle(70, 104, "次頁", page == 1 ? grey : green, font_16);
    for (int k = 0; k < 20; ++k) {
        // Row 3 of the second page is university 23.
        int u = page * 20 + k;
        DrawStringToHandle(0, 128 + 24 * k, univ_name(u, name), u == graduate_view_university ? grey : green,
                           font_16);
    }
}

static void draw_year_controls()
{
    unsigned grey = colour_grey(), green = colour_green();
    DrawStringToHandle(122, 65, "卒業年指定", green, font_16);
    DrawFormatStringToHandle(140, 85, grey, font_16, "%d年卒", graduate_view_year);
    DrawStringToHandle(122, 104, "前年", green, font_16);
    DrawStringToHandle(192, 104, "次年", green, font_16);
}

static void draw_card(int slot)
{
    const UniversityRunner& u = graduate_view_university_runners[slot];
    const HighSchoolRunner& c = graduate_view_hs_careers[slot];
    unsigned grey = colour_grey();
    char text[NAME_LEN];
    DrawFormatStringToHandle(300, 30, grey, font_24, "%s(%d年卒)", u.name, u.graduation_year);
    DrawStringToHandle(550, 30, univ_name(u.university, text), grey, font_24);
    DrawFormatStringToHandle(710, 20, grey, font_16, "スピード%s スタミナ%s 登り%s 下り%s", index_letter(u.speed_rating),
                             index_letter(u.stamina_rating), ability_letter(u.uphill), ability_letter(u.downhill));
    DrawFormatStringToHandle(710, 40, grey, font_16, "単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s",
                             ability_letter(u.solo_running), ability_letter(u.willpower), ability_letter(u.charisma),
                             ability_letter(u.wind_tolerance), ability_letter(u.heat_tolerance),
                             ability_letter(u.cold_tolerance), ability_letter(u.stability),
                             ability_letter(u.recovery));
    // The archive's numbers outside what the game writes show as dashes.
    char n[32], n2[32];
    // n is refilled for each text from here on. n2 serves the line with both tenacity and spurt:
    // with one buffer both would print the same number.
    DrawFormatStringToHandle(710, 60, grey, font_16, "基本走力%s", univ_base_power_text(n, sizeof n, u.curve_a, u.curve_b));
    DrawFormatStringToHandle(300, 60, grey, font_16, "通算ID %s", number_text(n, sizeof n, u.id, 0, MAX_NEXT_RUNNER_ID, 0));
    DrawFormatStringToHandle(300, 84, grey, font_16, "入学時5千%s", best_time_text(n, sizeof n, u.entry_5000));
    DrawStringToHandle(550, 84,
                       u.training_target == 1500   ? "練習目標 トラック5千m"
                       : u.training_target == 1565 ? "練習目標 トラック1万m"
                                                   : "練習目標 ロード23km",
                       grey, font_16);
    draw_univ_recent_and_best(u);
    DrawStringToHandle(300, 204, "メモ：", grey, font_16);
    DrawStringToHandle(348, 204, u.memo, grey, font_16);
    // The school is checked before it is used for a name. show_career makes the same test, so the
    // label drawn dark here doesn't react to a click.
    if (c.school < 0 || c.school >= NUM_HIGH_SCHOOLS) {
        DrawStringToHandle(300, 224, "出身高校: 不明", grey, font_16);
        DrawStringToHandle(550, 224, "高校時代の成績を表示", colour_dark_grey(), font_16);
    } else {
        DrawFormatStringToHandle(300, 224, grey, font_16, "出身高校: %s", hs_name(c.school, text));
        DrawStringToHandle(550, 224, "高校時代の成績を表示", colour_green(), font_16);
    }
    DrawFormatStringToHandle(120, 610, grey, font_16, "入学時%s", time_text(n, sizeof n, TIME_MS_02, u.entry_5000));
    static const char* const theory_labels[3] = {"理論値5000m  ", "理論値10000m ", "理論値ハーフ "};
    const int theory[3] = {u.theory_5000, u.theory_10000, u.theory_half};
    for (int i = 0; i < 3; ++i)
        DrawFormatStringToHandle(0, 670 + 20 * i, grey, font_16, "%s%s", theory_labels[i],
                                 time_text(n, sizeof n, TIME_MS_02, theory[i]));
    // No tenacity and spurt line for a tenacity above 99, nor for one below
    // any the game writes: two damaged values draw alike.
    if (u.tenacity >= 0 && u.tenacity <= 99)
        DrawFormatStringToHandle(570, 710, grey, font_16, "長距離粘り%s　スパート力%s",
                                 number_text(n, sizeof n, u.tenacity, 0, 99, 2), number_text(n2, sizeof n2, u.spurt, 0, 99, 2));
    DrawFormatStringToHandle(0, 730, grey, font_16, "実力変化回数 %s回",
                             number_text(n, sizeof n, u.growth_steps, 0, MAX_RUNNER_COUNT, 0));
    static const struct {
        int x;
        const char* label;
    } values[9] = {{250, "回復力"}, {330, "安定感"}, {410, "気強さ"}, {490, "カリス"},  {570, "風耐性"},
                   {650, "暑耐性"}, {730, "寒耐性"}, {810, "登り適性"}, {900, "下り適性"}};
    // The order must follow the labels above, since the index alone pairs a value with its label.
    const int v[9] = {u.recovery,       u.stability,      u.willpower, u.charisma, u.wind_tolerance,
                      u.heat_tolerance, u.cold_tolerance, u.uphill,    u.downhill};
    for (int i = 0; i < 9; ++i)
        DrawFormatStringToHandle(values[i].x, 730, grey, font_16, "%s%s", values[i].label,
                                 number_text(n, sizeof n, v[i], 0, 99, 2));
    DrawFormatStringToHandle(0, 750, grey, font_16, "限界突破回数 %s回",
                             number_text(n, sizeof n, u.limit_breaks, 0, MAX_RUNNER_COUNT, 0));
    DrawFormatStringToHandle(170, 750, grey, font_16, "限界直面回数 %s回",
                             number_text(n, sizeof n, u.limit_hits, 0, MAX_RUNNER_COUNT, 0));
    DrawFormatStringToHandle(470, 750, grey, font_16, "単独走%s", number_text(n, sizeof n, u.solo_running, 0, 99, 2));
    // The growth pattern is not part of the runner's record; it comes from the separate int at the
    // end of the archive record, kept under the same slot.
    DrawFormatStringToHandle(650, 750, grey, font_16, "成長タイプ%s",
                             number_text(n, sizeof n, graduate_view_growth_types[slot], 0, GROWTH_PATTERNS - 1, 2));
    draw_univ_history(u);
}

void draw_graduates_list()
{
    ClearDrawScreen();
    DrawStringToHandle(240, 372, "走り込み中です…", colour_grey(), font_16);
    // This flip puts the loading message up while the archive is read. The list is then built on
    // the cleared back screen and appears at the last flip.
    ScreenFlip();
    ClearDrawScreen();
    draw_frame();
    int matches = scan_graduates();
    // The pump failed and game_mode is already quit, so the half-built picture is not flipped.
    if (matches < 0)
        return;
    // Names and card need a full set of ten slots. With nine matches only the frame and the year
    // controls appear, and show_career does nothing.
    graduate_list_shown = matches >= GRADUATE_VIEW_COUNT;
    draw_year_controls();
    if (graduate_list_shown) {
        // A row out of range draws as the first one; graduate_view_row itself is left alone.
        int row = graduate_view_row >= 0 && graduate_view_row < GRADUATE_VIEW_COUNT ? graduate_view_row : 0;
        for (int i = 0; i < GRADUATE_VIEW_COUNT; ++i)
            DrawStringToHandle(112, 128 + 24 * i, graduate_view_university_runners[i].name,
                               i == row ? colour_grey() : colour_green(), font_16);
        draw_card(row);
    }
    ScreenFlip();
}

// ---- the loop ------------------------------------------------------------------

static int left_click(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

static void redraw(int wait_ms)
{
    // Drawing comes first and the wait after it, which spaces out the steps, since the loop soon
    // reaches the same key or click test again.
    draw_graduates_list();
    platform_wait_repeat(wait_ms);
}

// The graduation year prompt: 0 when it was cancelled (the list is left).
static int ask_year()
{
    ClearDrawScreen();
    DrawFormatStringToHandle(100, 200, colour_grey(), font_16,
                             "何年（2～%d）卒業の選手を表示しますか？（ESCキーでキャンセル、ENTERで確定）", current_year);
    ScreenFlip();
    int v = KeyInputNumber(100, 230, current_year, 2, TRUE);
    // The prompt's two special results lie outside the allowed range: below 2 is a failure and
    // quits the game, above current_year is a cancel. Both return 0, which makes the loop leave
    // the list.
    if (v < 2) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    if (v > current_year)
        return 0;
    graduate_view_year = v;
    redraw(300);
    return 1;
}

static void show_career()
{
    int row = graduate_view_row;
    // Without a full scan the slots may still hold graduates of an earlier choice, so the shown
    // flag is tested before the row.
    if (!graduate_list_shown || row < 0 || row >= GRADUATE_VIEW_COUNT)
        return;
    int school = graduate_view_hs_careers[row].school;
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return;
    draw_graduate_hs_career();
    wait_career_card_back();
    // The card replaced the list on the screen, so the list is drawn again, with a new scan,
    // unless the game is quitting.
    if (game_mode != GAME_MODE_QUIT)
        draw_graduates_list();
}

void graduates_list_loop()
{
    draw_graduates_list();
    // The first draw can fail in its scan, so the mode is checked before waiting for a key.
    if (game_mode == GAME_MODE_QUIT)
        return;
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
    if (game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        if (left_click(890, 0, 1023, 16)) {
            platform_wait_repeat(200);
            return;
        }
        if (wait_key_release(KEY_INPUT_RETURN) == 1) {
            platform_wait_repeat(200);
            return;
        }
        if (left_click(550, 224, 742, 240))
            show_career();
        if (check_key_down(KEY_INPUT_UP) == 1) {
            // The row wraps around: up from 0 gives 9, and down from 9 gives 0. The inequality
            // tests also bring a row outside the range back into it.
            graduate_view_row = graduate_view_row <= 0 ? GRADUATE_VIEW_COUNT - 1 : graduate_view_row - 1;
            redraw(200);
        }
        if (check_key_down(KEY_INPUT_DOWN) == 1) {
            graduate_view_row = graduate_view_row >= GRADUATE_VIEW_COUNT - 1 ? 0 : graduate_view_row + 1;
            redraw(200);
        }
        if (player_screen_univ_page > 0 && left_click(0, 104, 32, 120)) {
            // Turning the page changes only the names on offer; the chosen university stays until
            // a name is clicked.
            player_screen_univ_page -= 1;
            redraw(200);
        }
        if (player_screen_univ_page < 1 && left_click(70, 104, 102, 120)) {
            player_screen_univ_page += 1;
            redraw(200);
        }
        // The page is worked out after the paging clicks, so a name clicked later in the same pass
        // is matched to the page now drawn.
        int page = player_screen_univ_page == 1 ? 1 : 0;
        for (int k = 0; k < 20; ++k)
            if (left_click(0, 128 + 24 * k, 96, 144 + 24 * k)) {
                graduate_view_university = page * 20 + k;
                redraw(200);
                break;
            }
        if (graduate_view_year > 2 && left_click(122, 104, 154, 120)) {
            graduate_view_year -= 1;
            redraw(200);
        }
        if (left_click(192, 104, 224, 120)) {
            // Adding 1 to the largest int would overflow, which is undefined, so the year stops
            // there. The step back stops at 2, the prompt's lower limit.
            if (graduate_view_year < 2147483647)
                graduate_view_year += 1;
            redraw(200);
        }
        for (int n = 0; n < GRADUATE_VIEW_COUNT; ++n)
            if (left_click(112, 128 + 24 * n, 256, 144 + 24 * n)) {
                graduate_view_row = n;
                redraw(200);
                break;
            }
        // The prompt opens only on a click, because the right side is evaluated only when the left
        // is true.
        if (left_click(122, 65, 218, 81) && !ask_year())
            return;
        if (!end_of_pass())
            return;
    }
}
