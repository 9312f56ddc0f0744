// Colours and the text call shared by the recruiting screens and cards.
#pragma once

#include "core/game_values.h"
#include "platform/platform.h"

inline unsigned grey()
{
    return GetColor(200, 200, 200);
}

inline unsigned green()
{
    return GetColor(0, 200, 0);
}

// Text in the 16 px font.
inline void text(int x, int y, unsigned color, const char* s)
{
    DrawStringToHandle(x, y, s, color, font_16);
}
