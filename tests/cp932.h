// CP932 byte tests shared by the tests of text files and records.
#pragma once

#include <string>

inline bool is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool is_trail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// True when s is a whole sequence of printable CP932 characters: ASCII 0x20..0x7E,
// half-width kana 0xA1..0xDF, or a lead byte followed by a trail byte.
inline bool valid_cp932(const std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = (unsigned char)s[i];
        if (c >= 0x20 && c <= 0x7E)
            continue;
        if (c >= 0xA1 && c <= 0xDF)
            continue;
        if (!is_lead(c) || i + 1 >= s.size() || !is_trail((unsigned char)s[i + 1]))
            return false;
        ++i;
    }
    return true;
}
