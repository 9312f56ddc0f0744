#include "menu/new_game_screen.h"

#include <cstdio>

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
    WaitKey();
    game_mode = GAME_MODE_QUIT;
}

void show_history_refusal(const HistoryRefusal *refusal, int partway)
{
    const unsigned red = GetColor(255, 0, 0);
    const unsigned grey = GetColor(200, 200, 200);
    char line[256];
    int y = 100;
    ClearDrawScreen();
    if (partway)
        std::snprintf(line, sizeof line, "%sに書き込めないため、新規スタートを中止しました", refusal->path);
    else
        std::snprintf(line, sizeof line, "%sの%d個のファイルに書き込めないため、新規スタートできません",
                      refusal->folder, refusal->in_folder);
    DrawStringToHandle(100, y, line, red, font_16);
    y += 30;
    if (!partway && refusal->count > refusal->in_folder) {
        std::snprintf(line, sizeof line, "ほかのフォルダでも%d個のファイルに書き込めません。",
                      refusal->count - refusal->in_folder);
        DrawStringToHandle(100, y, line, grey, font_16);
        y += 30;
    }
    write_failure_cause(line, (int)sizeof line, refusal->err);
    DrawStringToHandle(100, y, line, grey, font_16);
    y += 30;
    if (partway) {
        std::snprintf(line, sizeof line, "前回のゲームの記録は%d個のファイルが消去済みで、元には戻せません。",
                      refusal->emptied);
        DrawStringToHandle(100, y, line, grey, font_16);
        y += 30;
        DrawStringToHandle(100, y, "セーブは前回のゲームのまま残っています。", grey, font_16);
    } else {
        DrawStringToHandle(100, y, "前回のゲームの記録とセーブはそのまま残っています。", grey, font_16);
    }
    y += 60;
    DrawStringToHandle(100, y, "Hit Any Key", grey, font_16);
    ScreenFlip();
    WaitKey();
}
