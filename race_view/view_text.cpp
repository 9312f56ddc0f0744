/*
 * Formats and draws the text of the race views and passes each drawn string to an optional log
 * hook, with helpers for the colours and for altitudes.
 */
#include "race_view/view_text.h"

#include <cstdarg>
#include <cstdio>

#include "core/runner_model.h"
#include "platform/platform.h"

void (*view_text_log)(int x, int y, unsigned colour, const char* text);

void view_text(int x, int y, unsigned colour, int font, const char* format, ...)
{
    char text[512];
    va_list ap;
    va_start(ap, format);
    // Longer text is cut to 511 bytes plus the terminator.
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    if (font == VIEW_FONT_DEFAULT)
        DrawString(x, y, text, colour);
    else
        DrawStringToHandle(x, y, text, colour, font);
    if (view_text_log)
        view_text_log(x, y, colour, text);
}

void view_extend_text(int x, int y, double scale, unsigned colour, int font, const char* text)
{
    DrawExtendStringToHandle(x, y, scale, scale, text, colour, font);
    // The log gets the unscaled position and no scale.
    if (view_text_log)
        view_text_log(x, y, colour, text);
}

unsigned view_grey() { return GetColor(200, 200, 200); }
unsigned view_green() { return GetColor(0, 200, 0); }
unsigned view_yellow() { return GetColor(255, 255, 0); }
unsigned view_red() { return GetColor(255, 0, 0); }
unsigned view_dark_grey() { return GetColor(100, 100, 100); }
unsigned view_dark_green() { return GetColor(0, 50, 0); }

void format_altitude(char* out, int size, double metres)
{
    // Working in whole tenths avoids rounding up: -0.47 gives -4, then magnitude 4 and "-0.4". The
    // sign is written separately because -4 / 10 is 0 and would lose it.
    long long tenths = trunc_to_int(metres * 10.0);
    long long magnitude = tenths < 0 ? -tenths : tenths;
    std::snprintf(out, (size_t)size, "%s%lld.%lld", tenths < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}
