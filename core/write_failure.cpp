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

// The two lines under the file's name, for each place.
static const char *const told_lines[][2] = {
    {"ディスクの空きか書き込みの許可が足りません。進行中のターンはここで終わります。",
     "空きを作ってからセーブするか、このまま終了してください。"},
    {"ディスクの空きか書き込みの許可が足りません。この書き込みは行われませんでした。",
     "空きを作るか書き込みを許可してください。"},
    {"ディスクの空きか書き込みの許可が足りません。ゲームはこのまま始められます。",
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
    DrawStringToHandle(80, 345, told_lines[place][0], grey, font_16);
    DrawStringToHandle(80, 370, told_lines[place][1], grey, font_16);
    DrawStringToHandle(80, 410, "Hit Any Key", grey, font_16);
    ScreenFlip();
    forget_write_failure();
    return WaitKey() < 0 ? 0 : 1;
}
