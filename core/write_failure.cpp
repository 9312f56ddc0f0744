#include "core/write_failure.h"

#include <cerrno>
#include <cstdio>

#include "core/game_values.h"
#include "core/text.h"
#include "platform/platform.h"

static int s_noted;
static char s_path[256];
static int s_errno;

void note_write_failure(const char *path, int err)
{
    if (s_noted)
        return;
    s_noted = 1;
    s_errno = err;
    copy_text_cut(s_path, sizeof s_path, path ? path : "");
}

int failed_call_errno()
{
    return errno > 0 ? errno : -1;
}

int write_failure_noted()
{
    return s_noted;
}

void forget_write_failure()
{
    s_noted = 0;
    s_path[0] = 0;
    s_errno = 0;
}

void write_failure_cause(char *out, int size, int err)
{
    const char *cause = nullptr;
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        cause = "ディスクの空きが足りません。";
        break;
    case EACCES:
    case EPERM:
        cause = "書き込みの許可がありません。";
        break;
    case EROFS:
        cause = "読み込み専用のファイルシステムです。";
        break;
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
        cause = "ファイルの場所にフォルダがあります。";
        break;
    case ENOTDIR:
        cause = "フォルダの場所にファイルがあります。";
        break;
    case ENOENT:
        cause = "書き込む先のフォルダがありません。";
        break;
    case EIO:
        cause = "ディスクの読み書きでエラーが起きました。";
        break;
    case ENAMETOOLONG:
        cause = "ファイルの名前が長すぎます。";
        break;
    }
    if (cause)
        copy_text_cut(out, size, cause);
    else if (err > 0)
        std::snprintf(out, (size_t)size, "書き込みできませんでした（エラー番号%d）。", err);
    else
        copy_text_cut(out, size, "書き込みできませんでした。");
}

// The two lines under the file's name, for each place: the first follows
// the cause.
static const char *const told_lines[][2] = {
    {"進行中のターンはここで終わります。", "空きを作ってからセーブするか、このまま終了してください。"},
    {"この書き込みは行われませんでした。", "空きを作るか書き込みを許可してください。"},
    {"ゲームはこのまま始められます。",
     "空きを作るか書き込みを許可しないと、セーブや記録の書き込みも失敗することがあります。"},
};

int tell_write_failure(int place)
{
    if (!s_noted)
        return 1;
    if (place < WRITE_TOLD_IN_TURN || place > WRITE_TOLD_AT_START)
        place = WRITE_TOLD_ON_SCREEN;
    if (place == WRITE_TOLD_AT_START)
        ClearDrawScreen();
    DrawBox(60, 300, 964, 440, GetColor(0, 50, 0), TRUE);
    DrawFormatStringToHandle(80, 315, GetColor(255, 0, 0), font_16, "%sの書き込みに失敗しました", s_path);
    unsigned grey = GetColor(200, 200, 200);
    char cause[128];
    write_failure_cause(cause, (int)sizeof cause, s_errno);
    DrawFormatStringToHandle(80, 345, grey, font_16, "%s%s", cause, told_lines[place][0]);
    DrawStringToHandle(80, 370, told_lines[place][1], grey, font_16);
    DrawStringToHandle(80, 410, "Hit Any Key", grey, font_16);
    ScreenFlip();
    forget_write_failure();
    return WaitKey() < 0 ? 0 : 1;
}
