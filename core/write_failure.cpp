#include "core/write_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "core/text.h"
#include "platform/platform.h"

static int s_noted;
static char s_path[256];
static int s_errno;

int refine_space_errno(const char *path, int err)
{
    if (err != ENOSPC || !path)
        return err;
    // The folder the file was to be made in; a folder still to be made
    // would have been made in the one above it.
    char folder[256];
    copy_text_cut(folder, (int)sizeof folder, path);
    for (;;) {
        char *slash = std::strrchr(folder, '/');
        if (!slash)
            copy_text_cut(folder, (int)sizeof folder, ".");
        else
            slash[slash == folder ? 1 : 0] = 0;
        FolderRoom room;
        const int looked = platform_folder_room(folder, &room);
        if (looked == 0)
            return room.free_inodes == 0 ? WRITE_FAILURE_NO_INODES : err;
        if (looked != ENOENT || !slash || slash == folder)
            return err;
    }
}

void note_write_failure(const char *path, int err)
{
    if (s_noted)
        return;
    s_noted = 1;
    s_errno = refine_space_errno(path, err);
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

// The kinds of cause, each with its own advice.
enum {
    CAUSE_SPACE,       // the disk or the quota is full
    CAUSE_PERMISSION,  // no permission to write
    CAUSE_READ_PERMISSION,  // no permission to read
    CAUSE_READ_ONLY,   // a read-only file system
    CAUSE_IN_THE_WAY,  // something of another kind stands at the name
    CAUSE_NO_FOLDER,   // the folder is missing
    CAUSE_LOG_FULL,    // the undo log holds no more files until the next save
    CAUSE_NETWORK,     // a disk reached over the network did not answer as it should
    CAUSE_OTHER,
    NUM_CAUSE_KINDS
};

static int cause_kind(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case WRITE_FAILURE_NO_INODES:
        return CAUSE_SPACE;
    case EACCES:
    case EPERM:
        return CAUSE_PERMISSION;
    case WRITE_FAILURE_READ_DENIED:
        return CAUSE_READ_PERMISSION;
    case EROFS:
        return CAUSE_READ_ONLY;
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ENOTDIR:
    case ELOOP:
    case EMLINK:
    case ENXIO:
    case ENODEV:
        return CAUSE_IN_THE_WAY;
    case ENOENT:
        return CAUSE_NO_FOLDER;
    case WRITE_FAILURE_LOG_FULL:
        return CAUSE_LOG_FULL;
    case ESTALE:
    case ETIMEDOUT:
    case EREMOTEIO:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
        return CAUSE_NETWORK;
    }
    return CAUSE_OTHER;
}

void write_failure_cause(char *out, int size, int err)
{
    const char *cause = nullptr;
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        cause = "ディスクの空きが足りません。";
        break;
    case WRITE_FAILURE_NO_INODES:
        cause = "ディスクに作れるファイルの数が足りません。";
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
    case ELOOP:
    case EMLINK:  // a file with a second name: a hard link
        cause = "ファイルの場所にリンクがあります。";
        break;
    case ENXIO:
    case ENODEV:
        cause = "ファイルの場所にデバイスやパイプがあります。";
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
    case EMFILE:
    case ENFILE:
        cause = "開いているファイルが多すぎます。";
        break;
    case EFBIG:
        cause = "ファイルが大きすぎます。";
        break;
    case EBUSY:
    case ETXTBSY:
        cause = "ファイルやフォルダが使用中です。";
        break;
    case EXDEV:
        cause = "ファイルを別のファイルシステムへ移せません。";
        break;
    case EINVAL:
        cause = "このファイルシステムでは、その名前や書き込みが使えません。";
        break;

    case WRITE_FAILURE_LOG_FULL:
        cause = "セーブしてから書き換えた記録のファイルが多すぎて、元に戻す控えを取れません。";
        break;
    case ENODATA:  // a kept length past the file's end
    case WRITE_FAILURE_SHORTER:
        cause = "ファイルがセーブした時より短くなっていて、元の内容に戻せません。";
        break;
    case WRITE_FAILURE_KEPT_NOT_FILE:
        cause = "セーブした時の内容の控えが、ゲームの作ったファイルではありません。";
        break;
    case WRITE_FAILURE_LOG_DAMAGED:
        cause = "控えの記録（undo/kept.dat）の一部が、ゲームの書いた内容ではありません。";
        break;
    case WRITE_FAILURE_NOT_HISTORY:
        cause = "控えの記録が、ゲームの書く記録のファイルではない名前を指しています。";
        break;
    case WRITE_FAILURE_ID_UNREADABLE:
        cause = "セーブデータの識別ファイル（save/saveid.dat）が読めません。";
        break;
    case WRITE_FAILURE_OTHER_SAVE:
        cause = "このセーブデータは、最後にセーブしたものではありません。";
        break;
    case WRITE_FAILURE_LOG_CUT:
        cause = "控えの記録（undo/kept.dat）が、記録の途中で切れています。";
        break;
    case WRITE_FAILURE_ID_MISSING:
        cause = "セーブデータの識別ファイル（save/saveid.dat）がありません。";
        break;
    case WRITE_FAILURE_READ_DENIED:
        cause = "読み込みの許可がありません。";
        break;
    case WRITE_FAILURE_KEPT_CUT:
        cause = "セーブした時の内容の控えが、途中で切れています。";
        break;
    case WRITE_FAILURE_ID_RENEWED:
        cause = "セーブデータの識別ファイル（save/saveid.dat）が読めないため、作り直しました。";
        break;
    case WRITE_FAILURE_HANDED_ELSEWHERE:
        cause = "控えの記録は、このセーブより後のセーブ（ディスクにはありません）に渡されています。";
        break;
    }
    if (cause_kind(err) == CAUSE_NETWORK)
        cause = "ネットワーク上のディスクとの読み書きに失敗しました。";
    if (cause)
        copy_text_cut(out, size, cause);
    else if (err > 0)
        std::snprintf(out, (size_t)size, "書き込みできませんでした（エラー番号%d）。", err);
    else
        copy_text_cut(out, size, "書き込みできませんでした。");
}

// The line after the cause, for each place: what the failure cost there.
static const char *const told_costs[] = {
    "進行中のターンはここで終わります。",
    "この書き込みは行われませんでした。",
    "ゲームはこのまま始められます。",
};

// What helps against each kind of cause, as a clause that the words of the
// place go on from.
static const char *const remedies[NUM_CAUSE_KINDS] = {
    "空きを作って",
    "書き込みを許可して",
    "読み書きを許可して",
    "書き込めるようにして",
    "その場所にあるものを移して",
    "フォルダを作って",
    "セーブして",
    "ネットワークの接続を確かめて",
    "原因を取り除いて",
};

// At the start nothing is to be saved yet: what the cause will go on costing.
static const char *const start_risks[NUM_CAUSE_KINDS] = {
    "空きを作らないと、セーブや記録の書き込みも失敗することがあります。",
    "書き込みを許可しないと、セーブや記録の書き込みも失敗することがあります。",
    "読み書きを許可しないと、記録の書き込みも失敗します。",
    "書き込めるようにしないと、セーブや記録の書き込みも失敗することがあります。",
    "その場所にあるものを移すまで、このファイルは書き込まれません。",
    "フォルダを作らないと、セーブや記録の書き込みも失敗することがあります。",
    "セーブするまで、記録の書き込みは失敗します。",
    "ネットワークの接続を確かめないと、セーブや記録の書き込みも失敗することがあります。",
    "原因を取り除かないと、セーブや記録の書き込みも失敗することがあります。",
};

const char *write_failure_remedy(int err)
{
    return remedies[cause_kind(err)];
}

const char *put_back_remedy(int err)
{
    // A disk error, a read-only file system, or what this file system cannot
    // take (a name, a length): the folder copied to a disk that works helps.
    switch (err) {
    case EIO:
    case EROFS:
    case EINVAL:
    case ENAMETOOLONG:
    case EFBIG:
        return nullptr;
    }
    return write_failure_remedy(err);
}

void write_failure_advice(char *out, int size, int err)
{
    std::snprintf(out, (size_t)size, "%sください。", write_failure_remedy(err));
}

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
    DrawFormatStringToHandle(80, 345, grey, font_16, "%s%s", cause, told_costs[place]);
    if (place == WRITE_TOLD_IN_TURN && cause_kind(s_errno) == CAUSE_LOG_FULL)
        DrawStringToHandle(80, 370, "セーブすると、続けて記録を書き込めます。", grey, font_16);
    else if (place == WRITE_TOLD_IN_TURN)
        DrawFormatStringToHandle(80, 370, grey, font_16, "%sからセーブするか、このまま終了してください。",
                                 write_failure_remedy(s_errno));
    else if (place == WRITE_TOLD_ON_SCREEN) {
        char advice[128];
        write_failure_advice(advice, (int)sizeof advice, s_errno);
        DrawStringToHandle(80, 370, advice, grey, font_16);
    } else
        DrawStringToHandle(80, 370, start_risks[cause_kind(s_errno)], grey, font_16);
    DrawStringToHandle(80, 410, "Hit Any Key", grey, font_16);
    ScreenFlip();
    forget_write_failure();
    return WaitKey() < 0 ? 0 : 1;
}
