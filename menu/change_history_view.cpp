/*
 * Loads the change-history file whole into a heap buffer and shows it as a list of fixed-size
 * records, 30 rows to a page, until the user clicks 戻る or the game ends. The loader hands over the
 * buffer together with its record count, and the viewer frees it on leaving. Wheel and key input
 * change one global position, which is 0 or negative and survives between openings. Each change is
 * followed by a full redraw, which also handles window messages.
 */
#include "menu/change_history_view.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/world.h"
#include "menu/menu_common.h"
#include "platform/platform.h"

#define CHANGE_HISTORY_PATH "data/henkourireki.dat"

int change_history_position = 0;

enum { HISTORY_ROWS = 30, HISTORY_RECORD_SIZE = 113 };
// Records are copied byte for byte from the file into the struct, so padding or a resized field
// would misplace everything after it. The build stops instead.
static_assert(sizeof(ChronicleRecord) == HISTORY_RECORD_SIZE, "change-history record size");

int scroll_change_history(int position, int delta, int count)
{
    int lowest = 3 - count;
    if (lowest > 0)
        lowest = 0;
    int p = position + delta;
    if (p > 0)
        p = 0;
    if (p < lowest)
        p = lowest;
    return p;
}

// The first match wins, so the order matters: with both SHIFT and CTRL held an arrow moves 30
// lines, not 300, and up beats down when both are pressed under the same modifier.
int change_history_key_position(int position, int count, const HistoryKeys& k, int* acted)
{
    *acted = 1;
    if (k.ctrl && k.home)
        return 0;
    // 3 - count is the lower bound itself; passing it through the clamp turns it into 0 for files
    // of fewer than three lines.
    if (k.ctrl && k.end)
        return scroll_change_history(3 - count, 0, count);
    if (k.up && !k.shift && !k.ctrl)
        return scroll_change_history(position, 10, count);
    if (k.down && !k.shift && !k.ctrl)
        return scroll_change_history(position, -10, count);
    if (k.shift && k.up)
        return scroll_change_history(position, 30, count);
    if (k.shift && k.down)
        return scroll_change_history(position, -30, count);
    if (k.ctrl && k.up)
        return scroll_change_history(position, 300, count);
    if (k.ctrl && k.down)
        return scroll_change_history(position, -300, count);
    *acted = 0;
    return position;
}

static void show_history_message(const char* msg)
{
    ClearDrawScreen();
    DrawStringToHandle(240, 372, msg, color_grey(), font_16);
    ScreenFlip();
    WaitKey();
    platform_wait_repeat(300);
}

static void draw_change_history_page(const unsigned char* buffer, int count)
{
    unsigned grey = color_grey();
    DrawBox(0, 35, 1023, 36, grey, TRUE);
    for (int i = 0; i < count; ++i) {
        // All records are visited and those off the page skipped. At position -5, record 5 lands
        // in row 0 at y = 50 and record 34 in row 29 at y = 746.
        int r = change_history_position + i;
        if (r < 0 || r >= HISTORY_ROWS)
            continue;
        ChronicleRecord rec;
        // Records lie 113 bytes apart, so most do not start on an aligned address; copying avoids
        // reading fields through a misaligned pointer.
        std::memcpy(&rec, buffer + (size_t)i * HISTORY_RECORD_SIZE, HISTORY_RECORD_SIZE);
        int y = 50 + 24 * r;
        // Kind 0 opens a version's entry, with month and day holding the version number: 1 and 5
        // print as Ver1.05. Kind -1 is a line without a label, and any other kind leaves its row
        // blank.
        if (rec.kind == 0) {
            // Versions are 0..9 with minors 00..99; a file that the start-up
            // rewrite left in place may hold any other number: dashes.
            char major[16], minor[16];
            number_text(major, sizeof major, rec.month, 0, 9, 0);
            if (rec.day >= 0 && rec.day <= 99)
                std::snprintf(minor, sizeof minor, "%02d", rec.day);
            else
                std::snprintf(minor, sizeof minor, "--");
            DrawFormatStringToHandle(2, y, grey, font_16, "Ver%s.%s", major, minor);
            DrawStringToHandle(150, y, rec.text, grey, font_16);
        } else if (rec.kind == -1) {
            DrawStringToHandle(150, y, rec.text, grey, font_16);
        }
    }
    DrawBox(0, 0, 1023, 30, GetColor(0, 0, 0), TRUE);
    DrawStringToHandle(10, 10, "戻る", color_green(), font_16);
    DrawStringToHandle(60, 10,
                       "変更履歴　↑↓で10行 SHIFT+で30行 CTRL+で300行 マウスホイールでもスクロール CTRL+Homeで文頭 CTRL+Endで文末",
                       grey, font_16);
    ScreenFlip();
}

// Clears, pumps and draws the list; -1 (game_mode 1) when the window went.
static int redraw_change_history(const unsigned char* buffer, int count)
{
    ClearDrawScreen();
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return -1;
    }
    draw_change_history_page(buffer, count);
    return 0;
}

// Reads the whole file into a fresh buffer; the number of whole records, or
// 0 after showing why there is nothing (then no buffer is held).
static int load_change_history(unsigned char** out)
{
    *out = nullptr;
    FILE* f = platform_open_file(CHANGE_HISTORY_PATH, "rb");
    if (!f) {
        show_history_message("データが見つかりません。Hit Any Key");
        return 0;
    }
    // Stays -1 if seeking or telling fails. That case skips the empty-file branch and ends,
    // without an allocation, in the memory message below.
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    if (size == 0) {
        std::fclose(f);
        show_history_message("データが見つかりません。Hit Any Key");
        return 0;
    }
    unsigned char* buffer = size > 0 ? (unsigned char*)std::calloc((size_t)size, 1) : nullptr;
    if (!buffer) {
        std::fclose(f);
        show_history_message("メモリの確保に失敗しました　Hit Any Key");
        return 0;
    }
    size_t got = 0;
    if (std::fseek(f, 0, SEEK_SET) == 0)
        got = std::fread(buffer, 1, (size_t)size, f);
    std::fclose(f);
    // Only whole records count; a trailing part is left out.
    int count = (int)(got / HISTORY_RECORD_SIZE);
    if (count == 0) {
        std::free(buffer);
        show_history_message("データが見つかりません。Hit Any Key");
        return 0;
    }
    // The page drawing passes the record texts on as C strings, so this has to run before the
    // buffer is handed out.
    end_chronicle_texts(buffer, count);
    *out = buffer;
    return count;
}

void show_change_history()
{
    // Flipped to the screen before the file is read, so the notice stands while loading goes on.
    ClearDrawScreen();
    DrawBox(0, 0, 1023, 30, GetColor(0, 0, 0), TRUE);
    DrawStringToHandle(10, 10, "表示準備中です…しばらくお待ちください", color_grey(), font_16);
    ScreenFlip();

    unsigned char* buffer;
    int count = load_change_history(&buffer);
    if (count == 0)
        return;
    // A position kept from a longer file must still show something.
    change_history_position = scroll_change_history(change_history_position, 0, count);
    if (redraw_change_history(buffer, count) != 0) {
        std::free(buffer);
        return;
    }
    // The call returns the wheel movement since the previous call, so this one throws away turns
    // made before the list appeared.
    GetMouseWheelRotVol();
    for (;;) {
        if (wait_click_in_rect(10, 10, 74, 26) == 1)
            break;
        int wheel = GetMouseWheelRotVol();
        if (wheel != 0) {
            // Only the direction of the wheel counts: however far it turned, one pass moves two
            // lines, towards the start of the file when positive.
            change_history_position = scroll_change_history(change_history_position, wheel > 0 ? 2 : -2, count);
            if (redraw_change_history(buffer, count) != 0)
                break;
            continue;
        }
        HistoryKeys keys;
        keys.up = check_key_down(KEY_INPUT_UP);
        keys.down = check_key_down(KEY_INPUT_DOWN);
        keys.home = check_key_down(KEY_INPUT_HOME);
        keys.end = check_key_down(KEY_INPUT_END);
        keys.shift = check_key_down(KEY_INPUT_LSHIFT) || check_key_down(KEY_INPUT_RSHIFT);
        keys.ctrl = check_key_down(KEY_INPUT_LCONTROL) || check_key_down(KEY_INPUT_RCONTROL);
        int acted;
        int p = change_history_key_position(change_history_position, count, keys, &acted);
        if (acted) {
            change_history_position = p;
            // Runs even when the position is already at its bound, as acted reports the key and
            // not a movement. It sets the pace at which a held key repeats.
            platform_wait_repeat(200);
            if (redraw_change_history(buffer, count) != 0)
                break;
            continue;
        }
        // Reached only in a pass without wheel or key input; the other branches pump messages
        // through redraw_change_history.
        if (pump_page_loop() != 0 || game_is_ending())
            break;
    }
    // Every way out of the loop comes through here, including a closed window.
    std::free(buffer);
}
