// Opens the headless screen with the four fonts the game makes at start, for
// tests that draw game screens.
#pragma once

#include "core/game_values.h"
#include "platform/platform.h"

inline int open_game_screen()
{
    if (SetGraphMode(1024, 768, 16, 60) != 0 || DxLib_Init() != 0)
        return -1;
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    font_40 = CreateFontToHandle(nullptr, 40, 3);
    return 0;
}
