#include "core/text.h"

#include <cstring>

#include "platform/text_codec.h"

int cp932_fit(const char* s, int max)
{
    int n = 0;
    while (n < max && s[n] != '\0') {
        const unsigned char* c = (const unsigned char*)s + n;
        int width = cp932_char_len(c);
        // A lead byte that would end the text goes, whether its trail byte
        // is cut off or missing: nothing put after it may join it. One
        // followed by a byte that is no trail byte stays a byte of its own.
        if (cp932_stray_lead(c) ? n + 1 >= max || c[1] == '\0' : n + width > max)
            break;
        n += width;
    }
    return n;
}

// A byte that starts no character of the game's text: no lead byte of a
// whole pair, no ASCII or half-width katakana byte.
static bool starts_no_char(const unsigned char* c)
{
    return cp932_stray_lead(c) || c[0] == 0x7F || c[0] == 0x80 || c[0] == 0xA0 || c[0] >= 0xFD;
}

void end_file_text(char* field, int size)
{
    if (size <= 0)
        return;
    const int fit = cp932_fit(field, size - 1);
    int n = 0;
    while (n < fit && !starts_no_char((const unsigned char*)field + n))
        n += cp932_char_len((const unsigned char*)field + n);
    // A whole text ended by its NUL is kept with every byte after it, as the
    // game wrote them (no screen reads past the end).
    if (field[n] == '\0')
        return;
    memset(field + n, 0, (size_t)(size - n));
}

void end_file_texts(char* fields, int size, int count)
{
    for (int i = 0; i < count; ++i)
        end_file_text(fields + (size_t)i * (size_t)size, size);
}

int copy_text_cut(char* dst, int dst_size, const char* src)
{
    if (dst_size <= 0)
        return 0;
    int n = cp932_fit(src, dst_size - 1);
    memmove(dst, src, (size_t)n);
    dst[n] = '\0';
    return n;
}

bool text_contains(const char* haystack, const char* needle)
{
    size_t len = strlen(needle);
    if (len == 0)
        return true;
    for (const char* p = haystack; *p != '\0';) {
        if (strncmp(p, needle, len) == 0)
            return true;
        p += cp932_char_len((const unsigned char*)p);
    }
    return false;
}
