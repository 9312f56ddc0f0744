// save_game and load_game as the game calls them: the progress text, the
// message pump between files and the messages of a failed save or load.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/input.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/write_failure.h"
#include "menu/menu_common.h"
#include "menu/weather_log.h"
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

// Two choices below a screen's text, the first the way things stand: 1 when
// the player takes the second.
static int second_choice(const char *first, const char *second)
{
    const unsigned green = GetColor(0, 200, 0);
    DrawStringToHandle(100, 530, first, green, font_16);
    DrawStringToHandle(100, 570, second, green, font_16);
    ScreenFlip();
    if (wait_fresh_press() != 0)
        return 0;
    for (;;) {
        if (wait_click_in_rect(100, 530, 260, 546) == 1)
            return 0;
        if (wait_click_in_rect(100, 570, 260, 586) == 1)
            return 1;
        if (pump_page_loop() != 0)
            return 0;
    }
}

// Below the older save's screen: go on with this play, or end the game
// without saving it, the one way to do so (the MENU's 終了 saves, and a
// window's close box does nothing). 1 when the player ends it.
static int older_save_choice()
{
    return second_choice("このまま続ける", "セーブせずに終了");
}

// History files that could not be put back as they were at the save: every
// one is counted and the first named. refused: the continue stopped before
// anything was read, and goes on once the cause is removed (or, where it
// cannot be removed in place, in a copy of the game's folder on a disk that
// works); otherwise the files' bytes cannot be had back and the game goes on
// with them as they are. 1 when the player, refused for a log handed to a
// save not on disk, says no such save stands and has its hand-over cut.
static int show_history_not_put_back(int refused)
{
    const unsigned grey = GetColor(200, 200, 200);
    char cause[128];
    write_failure_cause(cause, (int)sizeof cause, undo_failed_errno);
    ClearDrawScreen();
    const int own = refused ? undo_own_name(undo_failed_path) : 0;
    if (own) {
        // The log's own folder or file stands in the way, not a history file.
        DrawStringToHandle(100, 300,
                           undo_failed_errno == WRITE_FAILURE_READ_DENIED
                               ? "控えの記録が読めないため、記録のファイルをセーブした時の内容に戻せませんでした"
                               : "控えの記録を使えないため、記録のファイルをセーブした時の内容に戻せませんでした",
                           GetColor(255, 0, 0), font_16);
        DrawFormatStringToHandle(100, 330, grey, font_16, own == UNDO_NAME_FOLDER ? "フォルダ：%s" : "ファイル：%s",
                                 undo_failed_path);
    } else {
        DrawFormatStringToHandle(100, 300, GetColor(255, 0, 0), font_16,
                                 refused ? "記録のファイル%d個を、セーブした時の内容に戻せませんでした"
                                         : "記録のファイル%d個は、セーブした時の内容に戻せませんでした",
                                 undo_put_back_failures);
        DrawFormatStringToHandle(100, 330, grey, font_16, "最初のファイル：%s", undo_failed_path);
    }
    DrawStringToHandle(100, 360, cause, grey, font_16);
    if (refused && undo_failed_errno == WRITE_FAILURE_HANDED_ELSEWHERE) {
        // The log was handed to a save that is not on disk: one committed
        // after this one (its save/ then replaced by an older copy), whose
        // save/ alone goes on from the history, or one that never finished,
        // which nothing on disk tells apart. The player knows which.
        DrawStringToHandle(100, 390, "ゲームはまだ読み込んでいません。そのセーブのsaveフォルダがあれば、戻して", grey, font_16);
        DrawStringToHandle(100, 410, "「つづきから始める」を選ぶと、そのセーブを続けられます（記録のファイルはそのセーブの内容です）。",
                           grey, font_16);
        DrawStringToHandle(100, 440, "そのセーブがどこにもなければ（セーブが途中で止まったなど）、「控えの記録を戻す」を選ぶと、",
                           grey, font_16);
        DrawStringToHandle(100, 460, "記録のファイルをこのセーブの時の内容に戻して始めます。", grey, font_16);
        return second_choice("メニューに戻る", "控えの記録を戻す");
    } else if (refused) {
        if (const char *remedy = put_back_remedy(undo_failed_errno)) {
            DrawFormatStringToHandle(100, 390, grey, font_16,
                                     "ゲームはまだ読み込んでいません。%sから、もう一度「つづきから始める」を選ぶと、", remedy);
            DrawStringToHandle(100, 410, "すべてのファイルをセーブした時の内容に戻してから始めます。", grey, font_16);
        } else {
            DrawStringToHandle(100, 390,
                               undo_failed_errno == EROFS
                                   ? "ゲームはまだ読み込んでいません。ゲームのフォルダごと書き込めるディスクにコピーし、"
                                   : "ゲームはまだ読み込んでいません。ゲームのフォルダごと別のディスクにコピーし、",
                               grey, font_16);
            DrawStringToHandle(100, 410,
                               "そこで「つづきから始める」を選ぶと、すべてのファイルをセーブした時の内容に戻してから始めます。",
                               grey, font_16);
        }
    } else {
        DrawStringToHandle(100, 390, "これらのファイルは今の内容のまま、ゲームを続けます。", grey, font_16);
    }
    DrawStringToHandle(100, 440, "Hit any key", grey, font_16);
    ScreenFlip();
    WaitKey();
    return 0;
}

// The older save's screen, top to bottom: its title and cause, which screens
// are this save's and which the files', the files against this save's date,
// the files if the latest save is of this game, if it is of a new game, the
// advice; the two choices below them.
enum {
    OLDER_SAVE_TITLE_Y = 150,
    OLDER_SAVE_SOURCES_Y = 205,
    OLDER_SAVE_CALENDAR_Y = 275,
    OLDER_SAVE_SAME_GAME_Y = 345,
    OLDER_SAVE_NEW_GAME_Y = 395,
    OLDER_SAVE_ADVICE_Y = 465,
};

// What the continue found and the player is to be told, though the game goes
// on: the save loaded is not the latest (the history is the latest save's),
// or the log could not be used whole.
static void show_history_told()
{
    const unsigned grey = GetColor(200, 200, 200);
    const unsigned red = GetColor(255, 0, 0);
    char cause[128];
    write_failure_cause(cause, (int)sizeof cause, undo_told_cause);
    ClearDrawScreen();
    switch (undo_told_cause) {
    case WRITE_FAILURE_OTHER_SAVE:
    case WRITE_FAILURE_ID_MISSING:
    case WRITE_FAILURE_ID_UNREADABLE: {
        // The save/ files of the latest save were replaced by this set's:
        // only a copy kept elsewhere brings them back. The screens that draw
        // the world are this save's; those that read the history files are
        // the latest save's, of this game or of another game started anew,
        // which nothing on disk tells apart. Whether a saved play went past
        // this save's date is read from the game's calendar (the weather
        // log, one record a turn left), never from the order of the saves:
        // a copy of a later date may be loaded over the play of an earlier
        // one. Saving this play appends its months after the files' own.
        const int later = weather_log_reaches(WEATHER_LOG_PATH, current_year, current_month, current_day);
        static const char *const sources[] = {
            "記録画面（大会記録・区間記録・過去20回優勝校など。歴代全優勝校のほか）と選手画面・学校画面は、",
            "このセーブの時のものです。年表・選手年表・歴代全優勝校・監督実績・過去天候確認・卒業生表示・前回大会と、",
            "レース中の大会記録・区間記録は、記録のファイルから読むため、最後のセーブの時のものです。",
        };
        // The files against this save's date: none of its plays went past it,
        // or one did; then what the latest save's races are if it is of
        // this game.
        static const char *const calendar[2][2] = {
            {
                "最後のセーブまでのプレイはどれもこのセーブの日付より先に進んでおらず、これらにその後の日付の分はありません。",
                "このプレイをセーブすると（終了時と4月5日の自動セーブも）、これらの後にこのプレイの分が続きます。",
            },
            {
                "最後のセーブまでのプレイにはこのセーブの日付より後まで進んだものがあり、これらにはその分も入っています。",
                "このプレイをセーブすると（終了時と4月5日の自動セーブも）、年表から卒業生表示までに同じ時期が二度入ります。",
            },
        };
        static const char *const same_game_races[2] = {
            "回のもので、このセーブより前の日付を別にプレイした回のこともあります。",
            "回のもので、このセーブより後の日付の回のこともあります。",
        };
        static const char *const new_game[] = {
            "最後のセーブが新規スタートした別のゲームなら、年表から卒業生表示まではそのゲームのもので、このゲームの分は",
            "もう戻りません（歴代全優勝校はそのゲームの優勝校だけ、過去20回優勝校はこのゲームのまま）。前回大会とレース中の",
            "記録は、そのゲームで行われた大会のほかはこのゲームのものです。",
        };
        DrawStringToHandle(100, OLDER_SAVE_TITLE_Y, "記録のファイルは、最後のセーブの時の内容です", red, font_16);
        DrawStringToHandle(100, OLDER_SAVE_TITLE_Y + 25, cause, grey, font_16);
        for (int i = 0; i < 3; ++i) {
            DrawStringToHandle(100, OLDER_SAVE_SOURCES_Y + 20 * i, sources[i], grey, font_16);
            DrawStringToHandle(100, OLDER_SAVE_NEW_GAME_Y + 20 * i, new_game[i], grey, font_16);
        }
        for (int i = 0; i < 2; ++i)
            DrawStringToHandle(100, OLDER_SAVE_CALENDAR_Y + 20 * i, calendar[later][i], grey, font_16);
        DrawStringToHandle(100, OLDER_SAVE_CALENDAR_Y + 40, "二度入った時期は、過去天候確認では先に入った方の天候を、卒業生表示では後に入った方の卒業生を表示します。", grey,
                           font_16);
        DrawStringToHandle(100, OLDER_SAVE_SAME_GAME_Y,
                           "最後のセーブが同じゲームなら、これらはこのゲームの記録です。前回大会とレース中の記録は大会ごとに最後に行われた",
                           grey, font_16);
        DrawStringToHandle(100, OLDER_SAVE_SAME_GAME_Y + 20, same_game_races[later], grey, font_16);
        DrawStringToHandle(100, OLDER_SAVE_ADVICE_Y,
                           "最後のセーブのsaveフォルダを別に残してあれば、「セーブせずに終了」で終え、それを戻してつづきから始められます。",
                           grey, font_16);
        DrawStringToHandle(100, OLDER_SAVE_ADVICE_Y + 20, "セーブデータを記録と一緒に残すには、ゲームのフォルダごとコピーしてください。", grey,
                           font_16);
        if (older_save_choice())
            game_mode = GAME_MODE_QUIT;
        return;
    }
    case WRITE_FAILURE_ID_RENEWED:
        // No log stood: nothing was kept to put back; the play from here is.
        DrawStringToHandle(100, 300, "セーブデータの識別ファイルを作り直しました", red, font_16);
        DrawStringToHandle(100, 330, cause, grey, font_16);
        DrawStringToHandle(100, 360, "控えの記録がないため、記録のファイルは今の内容のまま、ゲームを続けます。", grey, font_16);
        break;
    case WRITE_FAILURE_KEPT_NOT_FILE:
        DrawStringToHandle(100, 300, "記録のファイルは、セーブした時の内容に戻していません", red, font_16);
        DrawStringToHandle(100, 330, cause, grey, font_16);
        DrawStringToHandle(100, 360, "記録のファイルは今の内容のまま、ゲームを続けます。", grey, font_16);
        break;
    default:
        DrawStringToHandle(100, 300, "控えの記録に、使えない部分がありました", red, font_16);
        DrawStringToHandle(100, 330, cause, grey, font_16);
        if (undo_told_handed) {
            // The log was of the play this set saved: nothing to put back.
            DrawStringToHandle(100, 360, "控えの記録はこのセーブデータまでのプレイのもので、戻すファイルはありませんでした。",
                               grey, font_16);
            DrawStringToHandle(100, 380, "記録のファイルは今の内容のまま、ゲームを続けます。", grey, font_16);
            break;
        }
        // After files that could not be put back (told just before), only
        // the others are back.
        DrawStringToHandle(100, 360,
                           undo_put_back_failures > 0 ? "使えた控えで戻せるファイルは、セーブした時の内容に戻しました。"
                                                      : "使えた控えのファイルは、すべてセーブした時の内容に戻しました。",
                           grey, font_16);
        DrawStringToHandle(100, 380, "ほかの記録のファイルは今の内容のまま、ゲームを続けます。", grey, font_16);
        break;
    }
    DrawStringToHandle(100, 420, "Hit any key", grey, font_16);
    ScreenFlip();
    WaitKey();
}

static const char LOADING_TEXT[] = "走り込み中です… 長時間かかる可能性があります";

// While many history files are put back, the screen says so; once all are
// back, the loading text returns for the read of the save that follows.
static void show_put_back_progress(long long done, long long total)
{
    char line[128];
    std::snprintf(line, sizeof line, "記録のファイルを、セーブした時の内容に戻しています…　%lld / %lld", done, total);
    show_text(done < total ? line : LOADING_TEXT);
    (void)ProcessMessage();
}

// While the save files are read, the screen counts what has been read: a
// frame ten times a second (none that would wait for the screen's pace) and
// one at the end.
static void show_load_progress(long long done, long long total)
{
    if (done < total && platform_since_flip_ms() < 100)
        return;
    char line[160];
    std::snprintf(line, sizeof line, "走り込み中です…　セーブデータを読み込んでいます　%lld / %lld MB", done / 1000000,
                  total / 1000000);
    show_text(line);
    (void)ProcessMessage();
}

// A save refused before anything was committed, by the history's log
// (undo_refused_path) or by a step of its own (save_refused_path: a save
// file's temporary, the commit's marker, a folder of the set): the name that
// refused, the cause, what helps, and that the earlier set stands.
static void show_refused_save()
{
    const int by_log = undo_refused_path[0] != 0;
    const char *path = by_log ? undo_refused_path : save_refused_path;
    const int err = by_log ? undo_refused_errno : save_refused_errno;
    const unsigned grey = GetColor(200, 200, 200);
    char cause[128], advice[160];
    write_failure_cause(cause, (int)sizeof cause, err);
    std::snprintf(advice, sizeof advice, "%sから、もう一度セーブしてください。", write_failure_remedy(err));
    ClearDrawScreen();
    // The game's folder (its sync, for undo/'s name in it) is told as such.
    const int denied = err == WRITE_FAILURE_READ_DENIED;
    const int game_folder = std::strcmp(path, ".") == 0;
    const int own = by_log ? undo_own_name(path) : 0;
    // A history folder whose disk could not take what the play wrote there
    // (its file system's sync) is told by its name.
    const int history_folder = by_log && !game_folder && !own;
    // The save's own names are its files (each with an extension) and their
    // folders (save, settei).
    const char *last = std::strrchr(path, '/');
    const int folder = game_folder || own == UNDO_NAME_FOLDER || history_folder ||
                       (!by_log && !std::strchr(last ? last + 1 : path, '.'));
    const char *title = game_folder      ? (denied ? "ゲームのフォルダが読めないため、セーブしませんでした"
                                                   : "ゲームのフォルダに書き込めないため、セーブしませんでした")
                        : !by_log        ? "セーブデータを書き込めないため、セーブしませんでした"
                        : history_folder ? (denied ? "記録のフォルダが読めないため、セーブしませんでした"
                                                   : "記録のファイルをディスクに書き込めないため、セーブしませんでした")
                        : denied         ? "控えの記録が読めないため、セーブしませんでした"
                                         : "控えの記録に書き込めないため、セーブしませんでした";
    DrawStringToHandle(100, 300, title, GetColor(255, 0, 0), font_16);
    if (game_folder)
        DrawStringToHandle(100, 330, "フォルダ：ゲームのフォルダ", grey, font_16);
    else
        DrawFormatStringToHandle(100, 330, grey, font_16, folder ? "フォルダ：%s" : "ファイル：%s", path);
    DrawStringToHandle(100, 360, cause, grey, font_16);
    DrawStringToHandle(100, 390, advice, grey, font_16);
    DrawStringToHandle(100, 410,
                       save_set_on_disk() ? "前回のセーブデータは残っています。" : "セーブデータはまだありません。", grey,
                       font_16);
    DrawStringToHandle(100, 440, "Hit any key", grey, font_16);
    ScreenFlip();
    WaitKey();
}

// A file of the set is not as the save of the others wrote it (its id file
// records each file so): of another save, or changed since. Which file, and
// what brings a continue back. Nothing was read into the game, nothing on disk changed.
static void show_not_one_save()
{
    const unsigned grey = GetColor(200, 200, 200);
    ClearDrawScreen();
    DrawStringToHandle(100, 300, "セーブデータのファイルが一つのセーブのものでないため読み込めません", GetColor(255, 0, 0),
                       font_16);
    DrawFormatStringToHandle(100, 330, grey, font_16, "ファイル：%s", save_set_file_name(save_set_stranger));
    DrawStringToHandle(100, 360, "このファイルは、ほかのファイルと同じセーブで書かれた時の内容ではありません。", grey,
                       font_16);
    DrawStringToHandle(100, 390, "同じセーブの時のファイルをそろえてsaveフォルダに戻すと、つづきから始められます。", grey,
                       font_16);
    DrawStringToHandle(100, 410, "ゲームは読み込んでいません。saveフォルダも記録のファイルも、そのままです。", grey, font_16);
    DrawStringToHandle(100, 440, "Hit any key", grey, font_16);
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
    if (result != SAVE_OK && (undo_refused_path[0] || save_refused_path[0])) {
        show_refused_save();
        return result;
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
    show_text(LOADING_TEXT);
    if (pump_failed()) {
        game_mode = GAME_MODE_QUIT;
        return;
    }
    load_failed = 0;
    // The disk space the history's put-back frees waits until the save is read.
    undo_progress = show_put_back_progress;
    load_progress = show_load_progress;
    platform_hold_removals(1);
    int result = load_game_files(pump_failed);
    platform_hold_removals(0);
    undo_progress = nullptr;
    load_progress = nullptr;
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
    if (result == SAVE_HISTORY_KEPT) {
        if (show_history_not_put_back(1)) {
            // The hand-over cut, the continue goes on from the log's own
            // save; a cut refused is told as any refused put-back.
            const int err = undo_withdraw_hand_over();
            if (err == 0) {
                load_game();
                return;
            }
            undo_failed_errno = err;
            (void)show_history_not_put_back(1);
        }
        load_failed = 1;
        return;
    }
    if (result == SAVE_NOT_ONE_SAVE) {
        show_not_one_save();
        load_failed = 1;
        return;
    }
    if (result != SAVE_OK) {
        show_message_and_wait("セーブデータが壊れているため読み込めません Hit any key");
        load_failed = 1;
        return;
    }
    if (undo_put_back_failures > 0)
        show_history_not_put_back(0);
    if (undo_told_cause)
        show_history_told();
}
