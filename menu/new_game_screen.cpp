/*
 * Draws the text pages a new game shows while it works or when it cannot go on. Each page is
 * cleared, drawn and flipped as a whole, and the failure pages then wait for a key. The history
 * refusal builds its lines one after another, moving y down by 30 for each, so optional lines
 * leave no gap. Its wording depends on whether the emptying had begun, whether the path is one of
 * the undo log's own names, and whether a save is on disk.
 */
#include "menu/new_game_screen.h"

#include <cstdio>

#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "menu/history_files.h"
#include "platform/platform.h"

void draw_progress_line(int x, int y, const char *text)
{
    ClearDrawScreen();
    DrawStringToHandle(x, y, text, GetColor(200, 200, 200), font_16);
    ScreenFlip();
}

void show_new_game_failure(int x, int y, const char *text)
{
    draw_progress_line(x, y, text);
    // The wait comes before the mode change, so the message can be read before the program ends.
    WaitKey();
    game_mode = GAME_MODE_QUIT;
}

void show_history_refusal(const HistoryRefusal *refusal, int partway)
{
    const unsigned red = GetColor(255, 0, 0);
    const unsigned grey = GetColor(200, 200, 200);
    // Only a save on disk can be said to remain, or be continued.
    const int saved = save_set_on_disk();
    // One buffer serves every line, so each has to be drawn before the next is composed. snprintf
    // cuts a long path short instead of running past the end.
    char line[256];
    int y = 100;
    // The history's log standing in the way (undo/, undo/kept.dat) is told
    // by its own name: no history file is at fault.
    const int log = undo_own_name(refusal->path);
    ClearDrawScreen();
    // Once the emptying has begun, a single path is named and the folder counts are not used;
    // partway therefore takes precedence over log.
    if (partway)
        std::snprintf(line, sizeof line, "%sに書き込めないため、新規スタートを中止しました", refusal->path);
    else if (log)
        std::snprintf(line, sizeof line, "控えの記録が読めないため、新規スタートできません");
    else
        std::snprintf(line, sizeof line, "%sの%d個のファイルに書き込めないため、新規スタートできません",
                      refusal->folder, refusal->in_folder);
    DrawStringToHandle(100, y, line, red, font_16);
    y += 30;
    if (!partway && log) {
        std::snprintf(line, sizeof line, log == UNDO_NAME_FOLDER ? "フォルダ：%s" : "ファイル：%s", refusal->path);
        DrawStringToHandle(100, y, line, grey, font_16);
        y += 30;
    } else if (!partway) {
        std::snprintf(line, sizeof line, "最初のファイル: %s", refusal->path);
        DrawStringToHandle(100, y, line, grey, font_16);
        y += 30;
        // count covers all folders and in_folder only the one named above: with 12 and 5, the line
        // reports 7 files elsewhere.
        if (refusal->count > refusal->in_folder) {
            std::snprintf(line, sizeof line, "ほかのフォルダでも%d個のファイルに書き込めません。",
                          refusal->count - refusal->in_folder);
            DrawStringToHandle(100, y, line, grey, font_16);
            y += 30;
        }
    }
    write_failure_cause(line, (int)sizeof line, refusal->err);
    DrawStringToHandle(100, y, line, grey, font_16);
    y += 30;
    write_failure_advice(line, (int)sizeof line, refusal->err);
    DrawStringToHandle(100, y, line, grey, font_16);
    y += 30;
    if (partway) {
        // Emptying can fail on its very first file, and then nothing is lost. Otherwise the way
        // back needs both the kept copies and a save to continue from; if either is absent, the
        // page says that the files cannot be restored.
        if (refusal->emptied == 0)
            std::snprintf(line, sizeof line, "前回のゲームの記録は、まだ何も消去していません。");
        else if (refusal->kept && saved)
            std::snprintf(line, sizeof line,
                          "前回のゲームの記録は%d個のファイルが消去済みですが、つづきから始めると元に戻ります。",
                          refusal->emptied);
        else
            std::snprintf(line, sizeof line, "前回のゲームの記録は%d個のファイルが消去済みで、元には戻せません。",
                          refusal->emptied);
        DrawStringToHandle(100, y, line, grey, font_16);
        y += 30;
        if (saved) {
            DrawStringToHandle(100, y, "セーブは前回のゲームのまま残っています。", grey, font_16);
            y += 30;
        }
    } else {
        // Without a save on disk the page speaks only of unchanged files, so it promises no save
        // that does not exist.
        DrawStringToHandle(100, y, saved ? "前回のゲームの記録とセーブはそのまま残っています。"
                                         : "ファイルは何も変更していません。",
                           grey, font_16);
        y += 30;
    }
    y += 30;
    DrawStringToHandle(100, y, "Hit Any Key", grey, font_16);
    ScreenFlip();
    WaitKey();
}
