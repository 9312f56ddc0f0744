// Text of the race views: every line goes through view_text, which formats
// it, draws it in a font (VIEW_FONT_DEFAULT: the library's default font) and
// hands it to view_text_log when a test has set it.
#pragma once

enum { VIEW_FONT_DEFAULT = -1 };

extern void (*view_text_log)(int x, int y, unsigned colour, const char* text);

void view_text(int x, int y, unsigned colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// A text in a font scaled by `scale` both ways, logged like view_text.
void view_extend_text(int x, int y, double scale, unsigned colour, int font, const char* text);

unsigned view_grey();     // (200,200,200)
unsigned view_green();    // (0,200,0)
unsigned view_yellow();   // (255,255,0)
unsigned view_red();      // (255,0,0)
unsigned view_dark_grey();   // (100,100,100)
unsigned view_dark_green();  // (0,50,0)

// An altitude cut toward zero to 0.1 m, the sign kept even for -0.x: "-0.4".
void format_altitude(char* out, int size, double metres);
