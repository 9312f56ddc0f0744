#include "core/write_failure.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/text.h"
#include "platform/platform.h"

static int s_noted;
static char s_path[256];

void note_write_failure(const char *path)
{
    if (s_noted)
        return;
    s_noted = 1;
    copy_text_cut(s_path, sizeof s_path, path ? path : "");
}

int write_failure_noted()
{
    return s_noted;
}

void forget_write_failure()
{
    s_noted = 0;
    s_path[0] = 0;
}

int tell_write_failure()
{
    if (!s_noted)
        return 1;
    DrawBox(60, 300, 964, 440, GetColor(0, 50, 0), TRUE);
    DrawFormatStringToHandle(80, 315, GetColor(255, 0, 0), font_16, "%sの書き込みに失敗しました", s_path);
    unsigned grey = GetColor(200, 200, 200);
    DrawStringToHandle(80, 345, "ディスクの空きか書き込みの許可が足りません。進行中のターンはここで終わります。", grey, font_16);
    DrawStringToHandle(80, 370, "空きを作ってからセーブするか、このまま終了してください。", grey, font_16);
    DrawStringToHandle(80, 410, "Hit Any Key", grey, font_16);
    ScreenFlip();
    forget_write_failure();
    return WaitKey() < 0 ? 0 : 1;
}
