// save_game and load_game as the game calls them: the progress text, the
// message pump between files and the messages of a failed save or load.
#include <cstdio>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/write_failure.h"
#include "platform/platform.h"

static int pump_failed()
{
    return ProcessMessage() != 0;
}

static void show_text(const char *text)
{
    ClearDrawScreen();
    DrawStringToHandle(240, 372, text, GetColor(200, 200, 200), font_16);
    ScreenFlip();
}

static void show_message_and_wait(const char *text)
{
    show_text(text);
    WaitKey();
}

// A committed set whose files are not all in place yet: the continue cannot
// read it until the start-up or the load has finished it. The advice is what
// helps against what stopped the recovery.
static void show_waiting_set_and_wait()
{
    const unsigned grey = GetColor(200, 200, 200);
    ClearDrawScreen();
    DrawStringToHandle(240, 372, "セーブデータの書き換えが終わっていないため、まだ読み込めません", grey, font_16);
    DrawFormatStringToHandle(240, 392, grey, font_16, "データは壊れていません。%sから、",
                             write_failure_remedy(file_set_failure_errno()));
    DrawStringToHandle(240, 412, "もう一度「つづきから始める」を選んでください Hit any key", grey, font_16);
    ScreenFlip();
    WaitKey();
}

// Some history files could not be put back as they were at the save: every
// one is counted, the first named, and they stay kept for the next continue.
static void show_history_not_put_back()
{
    const unsigned grey = GetColor(200, 200, 200);
    char cause[128];
    write_failure_cause(cause, (int)sizeof cause, undo_failed_errno);
    ClearDrawScreen();
    DrawFormatStringToHandle(100, 300, GetColor(255, 0, 0), font_16,
                             "記録のファイル%d個を、セーブした時の内容に戻せませんでした", undo_put_back_failures);
    DrawFormatStringToHandle(100, 330, grey, font_16, "最初のファイル：%s", undo_failed_path);
    DrawStringToHandle(100, 360, cause, grey, font_16);
    DrawFormatStringToHandle(100, 390, grey, font_16, "%sから、もう一度「つづきから始める」を選ぶと、残りのファイルを戻します。",
                             write_failure_remedy(undo_failed_errno));
    DrawStringToHandle(100, 430, "Hit any key", grey, font_16);
    ScreenFlip();
    WaitKey();
}

int save_game()
{
    if (holiday_active != 1)
        show_text("走り込み中です…　長時間かかる可能性があります");
    if (pump_failed()) {
        game_mode = GAME_MODE_QUIT;
        return SAVE_PUMP_FAILED;
    }
    int result = save_game_files(pump_failed);
    forget_write_failure();  // a failed save is told below, in its own words
    if (result == SAVE_PUMP_FAILED) {
        game_mode = GAME_MODE_QUIT;
        return result;
    }
    if (result == SAVE_PARTIAL) {
        // The new set is committed but not all of it could be put in place:
        // the next start-up finishes it. The game goes on and can be saved again.
        show_message_and_wait("セーブを完了できませんでした。次回の起動時にセーブデータの書き換えを完了します Hit any key");
        return SAVE_PARTIAL;
    }
    if (result != SAVE_OK) {
        // The previous save set, if any, is as it was; the game goes on.
        show_message_and_wait(save_set_on_disk() ? "セーブに失敗しました。前回のセーブデータは残っています Hit any key"
                                                 : "セーブに失敗しました。セーブデータはまだありません Hit any key");
        return result;
    }
    if (pump_failed())
        game_mode = GAME_MODE_QUIT;
    return SAVE_OK;
}

void load_game()
{
    show_text("走り込み中です… 長時間かかる可能性があります");
    if (pump_failed()) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    load_failed = 0;
    int result = load_game_files(pump_failed);
    if (result == SAVE_PUMP_FAILED) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    if (result == SAVE_NO_SAVE) {
        show_message_and_wait("セーブデータが見つかりません Hit any key");
        load_failed = 1;
        return;
    }
    if (result == SAVE_PARTIAL) {
        show_waiting_set_and_wait();
        load_failed = 1;
        return;
    }
    if (result != SAVE_OK) {
        show_message_and_wait("セーブデータが壊れているため読み込めません Hit any key");
        load_failed = 1;
        return;
    }
    if (undo_put_back_failures > 0)
        show_history_not_put_back();
}
