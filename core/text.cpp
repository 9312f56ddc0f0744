#include "core/text.h"

#include <cstring>

bool is_cp932_lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

int cp932_fit(const char* s, int max)
{
    int n = 0;
    while (n < max && s[n] != '\0') {
        int width = is_cp932_lead((unsigned char)s[n]) && s[n + 1] != '\0' ? 2 : 1;
        if (n + width > max)
            break;
        n += width;
    }
    return n;
}

void end_file_text(char* field, int size)
{
    if (size <= 0)
        return;
    int n = 0;
    while (n < size - 1 && field[n] != '\0') {
        if (!is_cp932_lead((unsigned char)field[n]))
            n += 1;
        else if (n + 1 < size - 1 && field[n + 1] != '\0')
            n += 2;
        else
            break;  // a lead byte whose pair has no room, or no trail byte
    }
    field[n] = '\0';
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
        p += is_cp932_lead((unsigned char)*p) && p[1] != '\0' ? 2 : 1;
    }
    return false;
}
